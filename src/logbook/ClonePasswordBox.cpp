#include "ClonePasswordBox.h"

#include <common/frmInputBox.h>
#include <platform/Prompt.h>

#include <QLabel>
#include <QLineEdit>

QString AskClonePassword(QWidget* parent)
{
    frmInputBox box(parent);
    box.setWindowTitle(QStringLiteral("Enter Credit Card Password"));
    box.lblMessage->setText(QStringLiteral("You must enter your Credit Card password when Cloning a Logbook Entry "
                                           "that contains a Credit Card.\r\n\r\nPlease enter your password below or "
                                           "type the word SKIP to continue without cloning the Credit Card."));
    box.txtText->setEchoMode(QLineEdit::Password);
    // A box closed by its frame answers as Cancel does.
    Prompt::showModal(&box);
    return box.answer().value_or(QString());
}
