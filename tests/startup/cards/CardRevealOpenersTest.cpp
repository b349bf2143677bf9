/*
 * Checks when OpenShowEncCC and OpenShowEncCCP open their windows and when they show a refusal
 * instead. The outcome depends on the logon flags, the Logbook rights of the user in gConciergeID
 * and, for a single card, the record id. Refusals are read back from the scripted prompt, and
 * opened windows are caught by its modal handler.
 */
#include <startup/cards/CardRevealOpeners.h>
#include <startup/cards/frmShowEncCC.h>
#include <startup/cards/frmShowEncCCP.h>

#include "CardUser.h"
#include "StaffLogon.h"

#include <QLineEdit>

namespace {

class CardRevealOpenersTest : public CardUserTest
{
protected:
    void SetUp() override
    {
        CardUserTest::SetUp();
        // Rights are looked up by this id, so ANNO must already exist in Zedodidur.
        gConciergeID = Sql::scalar(db(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = 'ANNO'"))->toInt();
        // With both flags off, only the rights row can grant access.
        StoreLogonFlags(false, false);
    }

    // Inserts a new row for the current gConciergeID, so SetUp must have set it first.
    void grantLogbookRights(const QString& rights)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Logbook) VALUES (?, ?)"), {gConciergeID, rights}));
    }
};

// Minimal caller with a profile id but no stored cards, enough for the profile window to be
// opened.
class NoCards : public ProfileCardCaller
{
public:
    qint32 cardProfileId() const override { return 1; }
    QList<StoredCard> storedCards() const override { return {}; }
    void showCard(int, const QString&, const QString&) override {}
    QString viewReason() const override { return {}; }
    void setViewPassword(const QString&) override {}
    void setProfileCCID(const QString&) override {}
};

TEST_P(CardRevealOpenersTest, RevealWindowsOpenOnlyWithTheDecryptRights)
{
    const QString refusedCard = QStringLiteral("You are not authorized to Decrypt Credit Card Numbers.");
    const QString refusedProfile = QStringLiteral("You are not authorized to Decrypt Profile Credit Card Numbers.");
    NoCards cards;

    // No rights row at all, then position 18 granted but 19 not.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    OpenShowEncCC({QStringLiteral("L"), 5, QString()}, nullptr);
    OpenShowEncCCP(cards, nullptr);
    EXPECT_EQ(prompt.texts(), (QStringList{refusedCard, refusedProfile}));

    grantLogbookRights(QStringLiteral("0000000000000000010"));
    prompt.clear();
    QString shownRecord;
    // Answers the modal window in place of a user and keeps its object name, which shows which
    // opener got through.
    prompt.onModal([&](QObject* window) {
        shownRecord = window->objectName();
        return int(QDialog::Accepted);
    });
    // One answer is enough: position 18 admits the card window, and only the profile window, which
    // needs 19, is refused.
    prompt.answer(Prompt::Answer::Ok);
    OpenShowEncCC({QStringLiteral("F"), 5, QString()}, nullptr);
    OpenShowEncCCP(cards, nullptr);
    EXPECT_EQ(shownRecord, QStringLiteral("frmShowEncCC"));
    EXPECT_EQ(prompt.texts(), QStringList{refusedProfile});

    // Administrators need no rights; restricted users never get them.
    StoreLogonFlags(true, gRestricted);
    prompt.clear();
    prompt.onModal([&](QObject* window) {
        shownRecord = window->objectName();
        return int(QDialog::Accepted);
    });
    OpenShowEncCCP(cards, nullptr);
    EXPECT_EQ(shownRecord, QStringLiteral("frmShowEncCCP"));
    // The user is still an administrator and still holds position 18, so this refusal shows that
    // the restricted flag overrides both.
    StoreLogonFlags(gAuthorized, true);
    prompt.answer(Prompt::Answer::Ok);
    OpenShowEncCC({QStringLiteral("L"), 5, QString()}, nullptr);
    EXPECT_EQ(prompt.texts(), QStringList{refusedCard});
}

TEST_P(CardRevealOpenersTest, AnUnsavedRecordIsRefused)
{
    // Administrator status rules out a rights refusal, leaving the record id of 0 as the cause.
    StoreLogonFlags(true, gRestricted);
    prompt.answer(Prompt::Answer::Ok);
    OpenShowEncCC({QStringLiteral("L"), 0, QString()}, nullptr);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Entry must be <Saved> before the credit card may be decrypted.")});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

} // namespace

QUORVEL_DB_TEST_SUITE(CardRevealOpenersTest);
