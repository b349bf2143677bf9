#include "frmRecordView.h"

#include <common/CardMasking.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <platform/FileModes.h>
#include <platform/Prompt.h>

#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRecordView::frmRecordView(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRecordView"));
    setWindowTitle(QStringLiteral("Logbook Record"));
    // Shown as it leaves the program, so what is selected and copied out of the box is masked too.
    txtRecord = DesignParts::named(new QPlainTextEdit(MaskOutgoingText(text)), QStringLiteral("txtRecord"));
    txtRecord->setReadOnly(true);
    txtRecord->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdSaveAs = DesignParts::button(QStringLiteral("cmdSaveAs"), QStringLiteral("Save As"));
    cmdClose = DesignParts::button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveAs);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtRecord, 1);
    layout->addLayout(buttons);
    resize(640, 480);
    connect(cmdSaveAs, &QPushButton::clicked, this, &frmRecordView::cmdSaveAs_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmRecordView::cmdSaveAs_Click()
{
    const QString path = Prompt::chooseFile(
        {true, QStringLiteral("Save As"), DeskSaveFolder(), QStringLiteral("Text Files (*.txt);;All Files (*)")});
    if (path.isEmpty())
        return;
    QFile file(path);
    const bool opened = FileModes::open(file, QIODevice::WriteOnly | QIODevice::Truncate);
    if (!opened || file.write(MaskOutgoingText(txtRecord->toPlainText()).toUtf8()) < 0) {
        Prompt::msgBox(QStringLiteral("The record could not be saved to ") + path + QStringLiteral("."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    }
}
