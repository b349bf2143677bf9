/*
 * Builds a dialog that decrypts the one card number handed over in m_handOff. A click on the
 * decrypt button goes through a chain of gates in cmdShowCCN_Click: the refusal check, the
 * readiness of reason and password, the password try and the written view record. Only after the
 * last gate does the plain number reach the third, read-only box. The reveal works once per
 * window, since the cipher text is then emptied and the button disabled.
 */
#include "frmShowEncCC.h"

#include "CardRevealSteps.h"
#include "CardViewRecords.h"
#include "CardViewerPassword.h"

#include <common/Clock.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/modCryption.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmShowEncCC::frmShowEncCC(const CardHandOff& handOff, QWidget* parent) : QDialog(parent), m_handOff(handOff)
{
    setObjectName(QStringLiteral("frmShowEncCC"));
    setWindowTitle(QStringLiteral("Decrypt the Credit Card Number"));

    lblCaption = CardRevealHeading(QStringLiteral("Decrypt the Credit Card Number"), this);
    imgAbout = CardRevealPicture(this);
    cmdShowCCN = new QPushButton(QStringLiteral("Decrypt CC Number"), this);
    cmdShowCCN->setObjectName(QStringLiteral("cmdShowCCN"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    const QString labels[3] = {QStringLiteral("Reason for Viewing CC Number:"), QStringLiteral("Enter Password:"),
                               QStringLiteral("Credit Card Number:")};
    const int lengths[3] = {100, 25, 25};
    // cmdShowCCN has to exist before this loop, because each box is handed a pointer to it.
    for (int i = 0; i < 3; ++i) {
        txtActualCCN[i] = CardRevealBox(QStringLiteral("txtActualCCN") + QString::number(i), lengths[i], this, cmdShowCCN);
        lblActualCCN[i] = new QLabel(labels[i], this);
        lblActualCCN[i]->setObjectName(QStringLiteral("lblActualCCN") + QString::number(i));
        lblActualCCN[i]->setBuddy(txtActualCCN[i]);
    }
    txtActualCCN[1]->setEchoMode(QLineEdit::Password);
    txtActualCCN[2]->setReadOnly(true);

    connect(cmdShowCCN, &QPushButton::clicked, this, &frmShowEncCC::cmdShowCCN_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmShowEncCC::cmdExit_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption, 1);
    top->addWidget(imgAbout);
    auto* fields = new QGridLayout;
    // The rows follow this order while the arrays keep their own indexes: row 0 shows element 1
    // (password), row 1 element 0 (reason), row 2 element 2 (number). The tab order below uses the
    // same sequence, so change both together.
    const int order[3] = {1, 0, 2};
    for (int row = 0; row < 3; ++row) {
        fields->addWidget(lblActualCCN[order[row]], row, 0);
        fields->addWidget(txtActualCCN[order[row]], row, 1);
    }
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShowCCN);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    setTabOrder(txtActualCCN[1], txtActualCCN[0]);
    setTabOrder(txtActualCCN[0], txtActualCCN[2]);
    setTabOrder(txtActualCCN[2], cmdShowCCN);
    setTabOrder(cmdShowCCN, cmdExit);
    txtActualCCN[1]->setFocus();
}

void frmShowEncCC::cmdShowCCN_Click()
{
    if (CardRevealRefused(CardReveal::OneCard))
        return;
    QLineEdit* reason = txtActualCCN[0];
    QLineEdit* password = txtActualCCN[1];
    if (!ReadyToCheckViewPassword(reason, password, this))
        return;

    gLastActivity = Clock::now();
    const TryOutcome outcome = TryCardViewerPassword(password->text());
    if (outcome != TryOutcome::Accepted) {
        if (outcome == TryOutcome::Wrong || outcome == TryOutcome::LockedNow)
            InsertLogbookCCV(false, m_handOff.recordId, m_handOff.source, reason->text());
        // A true result ends the window; on false the typed password stays in its box and gets the
        // focus for another try.
        if (ReportRefusedViewPassword(outcome)) {
            cmdExit_Click();
            return;
        }
        password->setFocus();
        return;
    }
    // No number is shown without its view record.
    if (!InsertLogbookCCV(true, m_handOff.recordId, m_handOff.source, reason->text()))
        return;
    txtActualCCN[2]->setText(DecryptCCData(m_handOff.cipherText, m_handOff.recordId));
    // Emptying the cipher text and disabling the button go together: a further click would write
    // another view record with nothing left to decrypt.
    m_handOff.cipherText.clear();
    cmdShowCCN->setEnabled(false);
}

// Ends with accept() whether or not a number was shown, so the dialog result says nothing about a
// reveal.
void frmShowEncCC::cmdExit_Click() { accept(); }
