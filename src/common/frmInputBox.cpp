/*
 * Asks for one line of text. OK and the Enter key both end in cmdOK_Click, which keeps the trimmed
 * text and accepts; Cancel drops the answer and rejects. The optional answer tells an empty text
 * that was confirmed from no answer at all.
 */
#include "frmInputBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInputBox::frmInputBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputBox"));
    setWindowTitle(QStringLiteral("Input Box"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setMinimumSize(299, 105);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setFixedSize(75, 23);
        // Neither button takes Enter as an automatic default; the event filter handles that key in
        // the text box.
        button->setAutoDefault(false);
    }
    txtText = new QLineEdit(this);
    txtText->setObjectName(QStringLiteral("txtText"));
    txtText->installEventFilter(this);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(lblMessage, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(txtText, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmInputBox::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInputBox::cmdCancel_Click);
    // Typing goes into the text box from the start.
    txtText->setFocus();
}

bool frmInputBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key, Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtText_KeyDown(13);
            // The event ends here, so neither the line edit nor the dialog acts on the same key
            // press again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmInputBox::cmdOK_Click()
{
    // A text of blanks only becomes an empty string, which is still an answer.
    m_answer = txtText->text().trimmed();
    accept();
}

void frmInputBox::cmdCancel_Click()
{
    // Clears what an earlier OK may have left when the dialog is used again.
    m_answer.reset();
    reject();
}

void frmInputBox::txtText_KeyDown(int keyCode)
{
    // 13 is the code of the Enter key; other codes do nothing.
    if (keyCode == 13)
        cmdOK_Click();
}
