#include "frmShowRecord.h"

#include "CardMasking.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// 45 twips around the text box.
constexpr int kMargin = 3;

} // namespace

frmShowRecord::frmShowRecord(const QString& record, QWidget* parent) : QDialog(parent), m_record(record)
{
    setObjectName(QStringLiteral("frmShowRecord"));
    setWindowTitle(QStringLiteral("  Data Transfer Display"));
    cmdCopy = new QPushButton(QStringLiteral("Copy and Close"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    txtRecord = new QPlainTextEdit(this);
    txtRecord->setObjectName(QStringLiteral("txtRecord"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    buttons->addStretch(1);
    // The layout keeps the box at its place and gives it the rest of the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addLayout(buttons);
    layout->addWidget(txtRecord, 1);
    resize(600, 400);

    connect(cmdCopy, &QPushButton::clicked, this, &frmShowRecord::cmdCopy_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmShowRecord::cmdClose_Click);
}

void frmShowRecord::Form_Load()
{
    m_loaded = true;
    // The text is there to be copied out of the program: its card numbers are masked.
    txtRecord->setPlainText(MaskOutgoingText(m_record));
}

void frmShowRecord::cmdCopy_Click()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    QApplication::processEvents();
    clipboard->setText(MaskOutgoingText(txtRecord->toPlainText()));
    accept();
}

void frmShowRecord::cmdClose_Click()
{
    reject();
}

void frmShowRecord::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}
