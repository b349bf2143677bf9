/*
 * Checks the viewer password and then passes the decrypted cards of a profile to the caller
 * through ProfileCardCaller; the dialog itself shows no number. cmdShowCCN_Click runs the refusal,
 * lock and password-change checks first, tries the password, and then loops over the caller's
 * cards, asking for a view record before each decryption. A wrong password goes through the same
 * loop, so it is recorded card by card while nothing is decrypted.
 */
#include "frmShowEncCCP.h"

#include "CardRevealCaller.h"
#include "CardRevealSteps.h"
#include "CardViewRecords.h"
#include "CardViewerPassword.h"

#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/modCryption.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Column 4 names the card when it is filled, else column 5.
QString cardIdOf(const StoredCard& card)
{
    // The trim serves the test only: an id made of blanks counts as empty and gives way to the
    // fallback, while a filled id is returned with its spaces.
    return card.cardId.trimmed().isEmpty() ? card.fallbackCardId : card.cardId;
}

} // namespace

frmShowEncCCP::frmShowEncCCP(ProfileCardCaller& caller, QWidget* parent) : QDialog(parent), m_caller(caller)
{
    setObjectName(QStringLiteral("frmShowEncCCP"));
    setWindowTitle(QStringLiteral("Decrypt the Profiled Credit Cards"));

    lblCaption = CardRevealHeading(QStringLiteral("Decrypt the Profiled Credit Cards"), this);
    imgAbout = CardRevealPicture(this);
    cmdShowCCN = new QPushButton(QStringLiteral("Decrypt CC Number"), this);
    cmdShowCCN->setObjectName(QStringLiteral("cmdShowCCN"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    txtActualCCN[1] = CardRevealBox(QStringLiteral("txtActualCCN1"), 25, this, cmdShowCCN);
    txtActualCCN[1]->setEchoMode(QLineEdit::Password);
    lblActualCCN = new QLabel(QStringLiteral("Enter Password:"), this);
    lblActualCCN->setObjectName(QStringLiteral("lblActualCCN1"));
    lblActualCCN->setBuddy(txtActualCCN[1]);

    connect(cmdShowCCN, &QPushButton::clicked, this, &frmShowEncCCP::cmdShowCCN_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmShowEncCCP::cmdExit_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption, 1);
    top->addWidget(imgAbout);
    auto* field = new QHBoxLayout;
    field->addWidget(lblActualCCN);
    field->addWidget(txtActualCCN[1], 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdShowCCN);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(field);
    layout->addLayout(buttons);
    setMinimumWidth(420);
    txtActualCCN[1]->setFocus();
}

void frmShowEncCCP::cmdShowCCN_Click()
{
    if (CardRevealRefused(CardReveal::ProfileCards) || RefuseWhileCardDataLocked())
        return;
    QLineEdit* password = txtActualCCN[1];
    if (SendFirstViewToPasswordChange(this)) {
        password->clear();
        password->setFocus();
        return;
    }
    if (password->text().trimmed().isEmpty()) {
        Prompt::msgBox(kEnterViewPasswordMessage);
        password->setFocus();
        return;
    }
    if (SendToViewPasswordChange(password, this))
        return;

    gLastActivity = Clock::now();
    const TryOutcome outcome = TryCardViewerPassword(password->text());
    // These two outcomes stop before the caller is asked for its cards, and no view record is
    // written here for them. The other outcomes go on to the loop.
    if (outcome == TryOutcome::LockedOut || outcome == TryOutcome::Failed) {
        if (ReportRefusedViewPassword(outcome))
            cmdExit_Click();
        return;
    }
    const bool matches = outcome == TryOutcome::Accepted;
    m_caller.setViewPassword(password->text());
    const qint32 profileId = m_caller.cardProfileId();
    const QString reason = m_caller.viewReason();
    const QList<StoredCard> cards = m_caller.storedCards();
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QString cardId = cardIdOf(cards.at(i));
        // The caller is told the id on each pass, also for a card that is then not shown.
        m_caller.setProfileCCID(cardId);
        // No card is shown without its view record.
        if (!InsertProfileCCV(matches, profileId, qint32(Vb::toNumber(cardId)), reason) || !matches)
            continue;
        // Reached only with an accepted password and a written record. Number and expiry are both
        // decrypted with the profile id, not the card id.
        const QString number = DecryptCCData(cards.at(i).numberCipher, profileId);
        const QString expiry = DecryptCCData(cards.at(i).expiryCipher, profileId);
        // The index is the card's place in the list, so a skipped card leaves a gap: with three
        // cards and no record for the second, the calls carry 0 and 2.
        m_caller.showCard(int(i), number, expiry);
    }
    // After a wrong password the report decides: false keeps the window open for another try, true
    // falls through to the close. An accepted password closes the window even when the list was
    // empty.
    if (!matches && !ReportRefusedViewPassword(outcome)) {
        password->setFocus();
        return;
    }
    cmdExit_Click();
}

void frmShowEncCCP::cmdExit_Click() { accept(); }
