/*
 * Drives the card reveal windows and the password change window against a test database and checks
 * both what the user sees and what is written down. A test encrypts a card under a record number,
 * hands it to a window, fills the boxes and calls the button handler directly, then reads the view
 * tables, FailedLogOns and the activity log. Lock-outs are counted in the database, so tries in
 * separate windows add up. Answers to message boxes are queued on prompt before the click that
 * raises them, and globals name the user and workstation.
 */
#include <startup/cards/CardRevealOpeners.h>
#include <startup/cards/CardRevealSteps.h>
#include <startup/cards/CardViewRecords.h>
#include <startup/cards/CardViewerPassword.h>
#include <startup/cards/frmChangePWCC.h>
#include <startup/cards/frmShowEncCC.h>
#include <startup/cards/frmShowEncCCP.h>

#include "CardUser.h"
#include "QueryRows.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <platform/db/SharedClock.h>
#include <startup/FactoryAccount.h>
#include <startup/OptionReaders.h>
#include <startup/modCryption.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// The plain number a reveal must give back. Tests encrypt it with a record number (15, 8 or 31)
// and hand the window that same number, so the two change together.
const QString kCardRevealCard = QStringLiteral("4111111111111111");

// The logbook entry window's card grid, as the profile viewer sees it.
class FakeCardCaller : public ProfileCardCaller
{
public:
    qint32 cardProfileId() const override { return 31; }
    QList<StoredCard> storedCards() const override { return cards; }
    void showCard(int index, const QString& number, const QString& expiry) override { shown[index] = {number, expiry}; }
    // The profile window gets its reason here rather than from a box, so this text must turn up as
    // Reason in the records of successful views.
    QString viewReason() const override { return QStringLiteral("Guest's folio"); }
    void setViewPassword(const QString& password) override { typedPassword = password; }
    void setProfileCCID(const QString& cardId) override { cardIds << cardId; }

    QList<StoredCard> cards;
    // Stays empty until a reveal succeeds; value(0) on an empty map gives an empty pair, which
    // lets a test ask for a card that has not been shown.
    QMap<int, QPair<QString, QString>> shown;
    QString typedPassword;
    QStringList cardIds;
};

class CardRevealTest : public CardUserTest
{
protected:
    void SetUp() override
    {
        // The base creates Ann's row first: the password update and the ConciergeID lookup below
        // both work on it, and an UPDATE that matches no row would still succeed.
        CardUserTest::SetUp();
        setViewPassword(QStringLiteral("Harbor42"));
        // Ann holds both reveal rights, positions 18 and 19 of the Logbook rights.
        gConciergeID =
            Sql::scalar(db(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = 'ANNO'"))->toInt();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Logbook) VALUES (?, ?)"),
                              {gConciergeID, QStringLiteral("000000000000000001100")}));
    }
    void TearDown() override
    {
        // The lock-out test installs clocks that capture its local start by reference. They are
        // replaced here because start no longer exists once the test body has returned, also when
        // an ASSERT left it early.
        Clock::setNow({});
        SharedClock::setNow({});
        CardUserTest::TearDown();
    }

    struct ViewRow
    {
        int recordId;
        bool viewed;
        QString source;
        QString reason;
    };

    // Returns the view log in the order of its key, so rows[2] is the third try. It also checks
    // workstation and user of the rows it reads, so it does not suit records made after a test has
    // switched those globals.
    QList<ViewRow> logbookViews()
    {
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT LogbookID, Viewed, MsgSource, Workstation, Zedodidur, LogDateTime, Reason "
                                                        "FROM LogbookCCV ORDER BY LogbookCCVID"));
        QList<ViewRow> rows;
        while (query.next()) {
            EXPECT_EQ(query.value(3).toString(), QStringLiteral("DESK-2"));
            EXPECT_EQ(query.value(4).toString(), kName);
            EXPECT_EQ(query.value(5).toString().size(), 16);
            rows.append({query.value(0).toInt(), query.value(1).toInt() != 0, query.value(2).toString(), query.value(6).toString()});
        }
        return rows;
    }

    // Plays one try: reason in box 0, password in box 1, then the handler behind the button. The
    // number, if revealed, appears in box 2. A try that ends in a message needs its answer queued
    // beforehand.
    void attempt(frmShowEncCC& window, const QString& reason, const QString& password)
    {
        window.txtActualCCN[0]->setText(reason);
        window.txtActualCCN[1]->setText(password);
        window.cmdShowCCN_Click();
    }
};

TEST_P(CardRevealTest, WrongPasswordsAreRecordedAndTheRightOneRevealsAndRecords)
{
    frmShowEncCC window({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
    // Two tries stay one short of the third that would close the window, so the same window can go
    // on to the right password.
    for (int i = 0; i < 2; ++i) {
        prompt.answer(Prompt::Answer::Ok);
        attempt(window, QStringLiteral("Guest's request"), QStringLiteral("Harbor41"));
        EXPECT_TRUE(window.txtActualCCN[2]->text().isEmpty());
        EXPECT_EQ(window.focusWidget(), window.txtActualCCN[1]);
    }
    EXPECT_EQ(prompt.texts(), QStringList(2, kViewPasswordMismatchMessage));
    QList<ViewRow> rows = logbookViews();
    ASSERT_EQ(rows.size(), 2);
    for (const ViewRow& row : rows) {
        EXPECT_FALSE(row.viewed);
        EXPECT_EQ(row.recordId, 15);
        EXPECT_EQ(row.source, QStringLiteral("L"));
        EXPECT_EQ(row.reason, QStringLiteral("~~ Invalid Password"));
    }

    // No answer is queued, as a successful reveal raises no message. The lower-case spelling must
    // match Harbor42, since the comparison ignores case.
    attempt(window, QStringLiteral("Guest's request"), QStringLiteral("harbor42"));
    EXPECT_EQ(window.txtActualCCN[2]->text(), kCardRevealCard);
    // With the number on screen the button is switched off, so another press cannot record the
    // same view twice.
    EXPECT_FALSE(window.cmdShowCCN->isEnabled());
    rows = logbookViews();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[2].viewed);
    EXPECT_EQ(rows[2].reason, QStringLiteral("Guest's request"));
    SaveWindowShot(&window, QStringLiteral("frmShowEncCC"));

    const QStringList lines = activityLines();
    // One line for each try: 0 and 1 are the failures, 2 is the reveal. What stands between "on: "
    // and " at PC Named" is left unchecked.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("User: Ann O'Neil Failed to view a credit card for the Logbook entry (15) on: ")));
    EXPECT_TRUE(
        lines[2].startsWith(QStringLiteral("User: Ann O'Neil Viewed a credit card for the Logbook entry (15) on: ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(" at PC Named: DESK-2")));
}

// The third wrong password closes the viewer; card viewing is then refused to that user at that
// workstation, in any window and after reopening one, until the lock time has passed.
TEST_P(CardRevealTest, ThreeWrongPasswordsCloseTheViewerAndRefuseViewingHereForFifteenMinutes)
{
    // A fixed start lets the age of the lock be set exactly below. Later steps move SharedClock
    // alone, which shows that the lock is measured by that clock.
    const QDateTime start(QDate(2031, 5, 6), QTime(9, 30));
    Clock::setNow([&start] { return start; });
    SharedClock::setNow([&start] { return start; });
    {
        frmShowEncCC window({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
        for (int i = 0; i < 3; ++i) {
            prompt.answer(Prompt::Answer::Ok);
            attempt(window, QStringLiteral("Folio"), QStringLiteral("Tide") + QString::number(i));
        }
        EXPECT_EQ(window.result(), QDialog::Accepted); // closed
    }
    EXPECT_EQ(prompt.texts(),
              (QStringList{kViewPasswordMismatchMessage, kViewPasswordMismatchMessage, kCardViewingLockedOutMessage}));
    // Three view records, one for each try. FailedLogOns then has three V rows for the tries and a
    // W row written when the lock starts; QueryRows joins the columns of a row with a bar.
    EXPECT_EQ(logbookViews().size(), 3);
    // The wrong tries as the lock counts them: nothing of what was typed.
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT MsgSource, Workstation, LogonName, Password, EncPW FROM "
                                             "FailedLogOns ORDER BY MsgSource")),
              (QStringList{QStringLiteral("V|DESK-2|ANNO||"), QStringLiteral("V|DESK-2|ANNO||"),
                           QStringLiteral("V|DESK-2|ANNO||"), QStringLiteral("W|DESK-2|ANNO||")}));

    // Reopened, even the right password is refused untested and unrecorded.
    prompt.clear();
    // One answer for the click in the reopened window and one for each of the two openers.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    {
        frmShowEncCC window({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
        attempt(window, QStringLiteral("Folio"), QStringLiteral("Harbor42"));
        EXPECT_TRUE(window.txtActualCCN[2]->text().isEmpty());
    }
    FakeCardCaller caller;
    OpenShowEncCC({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)}, nullptr);
    OpenShowEncCCP(caller, nullptr);
    EXPECT_EQ(prompt.texts(), QStringList(3, kCardViewingLockedOutMessage));
    // The openers refuse before they open anything, so the prompt has seen no modal window.
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
    EXPECT_EQ(logbookViews().size(), 3);

    // The lock is this user's at every workstation.
    gComputerName = QStringLiteral("DESK-3");
    EXPECT_TRUE(CardViewingLockedOut());
    gComputerName = QStringLiteral("DESK-2");
    // The lock goes by user name: BOBB at the same workstation is free while ANNO is held at both.
    gUserProfile = QStringLiteral("BOBB");
    EXPECT_FALSE(CardViewingLockedOut());
    gUserProfile = QStringLiteral("ANNO");
    // Minute 14 is still inside the lock and minute 16 is past it; the exact end at 15 is not
    // tried.
    SharedClock::setNow([&start] { return start.addSecs(14 * 60); });
    EXPECT_TRUE(CardViewingLockedOut());
    SharedClock::setNow([&start] { return start.addSecs(16 * 60); });
    frmShowEncCC window({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
    attempt(window, QStringLiteral("Folio"), QStringLiteral("Harbor42"));
    EXPECT_EQ(window.txtActualCCN[2]->text(), kCardRevealCard);
}

// Every window that takes the card-viewer password counts toward the one lock, the password
// change window included, where a guess would otherwise be free.
TEST_P(CardRevealTest, EveryWindowThatTakesThePasswordCountsTowardOneLock)
{
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    frmShowEncCC one({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
    attempt(one, QStringLiteral("Folio"), QStringLiteral("Tide1"));
    FakeCardCaller caller;
    caller.cards.append({EncryptCCData(kCardRevealCard, 31), EncryptCCData(QStringLiteral("12/29"), 31), QString(),
                         QStringLiteral("101")});
    frmShowEncCCP profile(caller);
    profile.txtActualCCN[1]->setText(QStringLiteral("Tide2"));
    profile.cmdShowCCN_Click();

    frmChangePWCC change;
    // The window is not shown here, so its activation step is called by hand before the boxes are
    // filled.
    change.Form_Activate();
    change.txtPassword->setText(QStringLiteral("Tide3"));
    // The new password is acceptable and typed the same twice, so the wrong current one is the
    // sole ground for refusal. It is the third wrong password and meets the lock.
    change.txtNewPassword->setText(QStringLiteral("Sunset9"));
    change.txtVerify->setText(QStringLiteral("Sunset9"));
    prompt.answer(Prompt::Answer::Ok);
    change.cmdOK_Click();
    EXPECT_EQ(change.result(), QDialog::Rejected);
    EXPECT_EQ(prompt.texts(),
              (QStringList{kViewPasswordMismatchMessage, kViewPasswordMismatchMessage, kCardViewingLockedOutMessage}));
    EXPECT_TRUE(CardViewingLockedOut());
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Harbor42"), column(QStringLiteral("CCViewPW"))));
}

// Four tries on one window: blank reason, empty password, the logon name as password, then a good
// one. The first three must leave no view record, which is why just one row is expected at the
// end.
TEST_P(CardRevealTest, MissingInputAndTheLogonNameRecordNothing)
{
    frmShowEncCC window({kCardSourceLostFound, 8, EncryptCCData(kCardRevealCard, 8)});
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // Two spaces count as no reason. The password is right, so the reason alone stops the reveal.
    attempt(window, QStringLiteral("  "), QStringLiteral("Harbor42"));
    EXPECT_EQ(window.focusWidget(), window.txtActualCCN[0]);
    attempt(window, QStringLiteral("Lost card"), QString());
    EXPECT_EQ(window.focusWidget(), window.txtActualCCN[1]);
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Please enter the Reason why you wish to see the actual Credit Card Number.  Thank you."),
                           QStringLiteral("Please enter the Password you created to view the Unmasked Credit Card Information.  Thank you.")}));

    // The logon name sends the user to choose a card-viewer password first.
    bool changeShown = false;
    // Stands in for the user when a modal window opens. It notes whether that is the change window
    // and returns Rejected, as if the user had cancelled it.
    prompt.onModal([&](QObject* shown) {
        changeShown = qobject_cast<frmChangePWCC*>(shown) != nullptr;
        return int(QDialog::Rejected);
    });
    // anno is Ann's logon name in lower case. Her view password is Harbor42, yet this opens the
    // change window rather than counting as a wrong password.
    attempt(window, QStringLiteral("Lost card"), QStringLiteral("anno"));
    EXPECT_TRUE(changeShown);
    EXPECT_TRUE(window.txtActualCCN[1]->text().isEmpty());
    EXPECT_TRUE(logbookViews().isEmpty());

    // A lost-and-found item is recorded as such but worded as a logbook entry.
    attempt(window, QStringLiteral("Lost card"), QStringLiteral("Harbor42"));
    EXPECT_EQ(window.txtActualCCN[2]->text(), kCardRevealCard);
    const QList<ViewRow> rows = logbookViews();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].source, QStringLiteral("F"));
    EXPECT_TRUE(activityLines().constLast().contains(QStringLiteral("for the Logbook entry (8)")));
}

// On a new site the factory manager's card-viewer password is still the site's factory password,
// which nobody typing a card is told: the first card view has the manager choose one, before any
// password is asked for, tested or recorded; the chosen one then reveals. Each reveal window.
TEST_P(CardRevealTest, ANewSitesFirstCardViewHasTheManagerChooseThePasswordFirst)
{
    FakeCardCaller caller;
    caller.cards.append({EncryptCCData(kCardRevealCard, 31), EncryptCCData(QStringLiteral("12/29"), 31), QString(),
                         QStringLiteral("101")});
    struct Case
    {
        const char* window;
        std::function<std::unique_ptr<QDialog>()> open;
        // Types the password (and a reason where the window has one) and presses the reveal button.
        std::function<void(QDialog*, const QString&)> reveal;
        std::function<bool()> revealed;
    };
    const Case cases[] = {
        {"frmShowEncCC",
         [] {
             return std::make_unique<frmShowEncCC>(
                 CardHandOff{kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
         },
         [](QDialog* window, const QString& password) {
             auto* one = static_cast<frmShowEncCC*>(window);
             one->txtActualCCN[0]->setText(QStringLiteral("Folio"));
             one->txtActualCCN[1]->setText(password);
             one->cmdShowCCN_Click();
         },
         [this] {
             return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookCCV WHERE Viewed <> 0"))->toInt() ==
                    1;
         }},
        {"frmShowEncCCP", [&caller] { return std::make_unique<frmShowEncCCP>(caller); },
         [](QDialog* window, const QString& password) {
             auto* profile = static_cast<frmShowEncCCP*>(window);
             profile->txtActualCCN[1]->setText(password);
             profile->cmdShowCCN_Click();
         },
         [&caller] { return caller.shown.value(0).first == kCardRevealCard; }},
    };
    gUserProfile = kFactoryLogonName;
    gConciergeName = kFactoryManagerName;
    gConciergeID = Sql::scalar(db(), QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = ?"),
                               {kFactoryLogonName})
                       ->toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // The factory password is put back for each pass, since a finished pass leaves Sunset9
        // stored.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET CCViewPW = ? WHERE UserProfile = ?"),
                              {StorePassword(FactoryPassword()), kFactoryLogonName}));
        prompt.clear();
        // Starts as true so that the check for false also fails when the change window did not
        // open.
        bool askedForCurrent = true;
        int changes = 0;
        // Plays the manager: in the change window it chooses Sunset9 and presses OK; another kind
        // of window is turned away with Rejected.
        prompt.onModal([&](QObject* shown) {
            auto* change = qobject_cast<frmChangePWCC*>(shown);
            if (!change)
                return int(QDialog::Rejected);
            ++changes;
            change->Form_Activate();
            askedForCurrent = !change->txtPassword->isHidden();
            change->txtNewPassword->setText(QStringLiteral("Sunset9"));
            change->txtVerify->setText(QStringLiteral("Sunset9"));
            change->cmdOK_Click();
            return change->result();
        });
        const std::unique_ptr<QDialog> window = c.open();
        // A guess typed is neither tested nor recorded: the password is chosen first.
        c.reveal(window.get(), QStringLiteral("guess1"));
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(askedForCurrent);
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
        // Choosing the password reveals nothing by itself: the new one still has to be typed in
        // the reveal window, as the second reveal call does.
        EXPECT_FALSE(c.revealed());
        EXPECT_FALSE(CardViewingLockedOut());
        c.reveal(window.get(), QStringLiteral("Sunset9"));
        EXPECT_TRUE(c.revealed());
        EXPECT_EQ(changes, 1);
    }
    // No guess was recorded or counted.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogbookCCV WHERE Viewed = 0"))->toInt(), 0);
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ProfileCCV WHERE Viewed = 0"))->toInt(), 0);
}

TEST_P(CardRevealTest, NoNumberIsShownWithoutItsViewRecord)
{
    // Without the table the password check still passes but the view record cannot be inserted,
    // which is the failure to provoke.
    Sql::exec(db(), QStringLiteral("DROP TABLE LogbookCCV"));
    markSchemaChanged();
    frmShowEncCC window({kCardSourceLogbook, 15, EncryptCCData(kCardRevealCard, 15)});
    prompt.answer(Prompt::Answer::Ok);
    attempt(window, QStringLiteral("Check"), QStringLiteral("Harbor42"));
    ASSERT_EQ(prompt.texts().size(), 1);
    // The text names the routine that failed, which shows that it was the record and not the
    // password that stopped the reveal.
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  InsertLogbookCCV of Module modDatabase")));
    EXPECT_TRUE(window.txtActualCCN[2]->text().isEmpty());
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_P(CardRevealTest, NothingIsRevealedUnderEnhancedEncryptionWithoutTheSiteKey)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QStringLiteral("EnhancedEncryption"))
                                    + QStringLiteral(" = 1")));
    gSiteKey.clear();
    frmShowEncCC window({kCardSourceLogbook, 15, QStringLiteral("00AA")});
    prompt.answer(Prompt::Answer::Ok);
    // The password is right, so the refusal comes from the absent key alone. It leaves neither a
    // viewed nor a failed record.
    attempt(window, QStringLiteral("Check"), QStringLiteral("Harbor42"));
    EXPECT_EQ(prompt.texts(), QStringList{kCardDataLockedMessage});
    EXPECT_TRUE(window.txtActualCCN[2]->text().isEmpty());
    EXPECT_TRUE(logbookViews().isEmpty());
}

TEST_P(CardRevealTest, ProfileCardsAreRevealedTogetherWithOneRecordEach)
{
    FakeCardCaller caller;
    const QString numbers[3] = {kCardRevealCard, QStringLiteral("5500000000000004"), QStringLiteral("340000000000009")};
    // Two ids for each card: the first counts when it is not blank, otherwise the second. The
    // records must therefore carry 101, 202 (not 999) and 303, the last because two spaces are
    // blank.
    const char* ids[3][2] = {{"", "101"}, {"202", "999"}, {"  ", "303"}};
    for (int i = 0; i < 3; ++i)
        caller.cards.append({EncryptCCData(numbers[i], 31), EncryptCCData(QStringLiteral("12/2%1").arg(i), 31),
                             QLatin1String(ids[i][0]), QLatin1String(ids[i][1])});

    frmShowEncCCP window(caller);
    window.show();
    SaveWindowShot(&window, QStringLiteral("frmShowEncCCP"));
    window.txtActualCCN[1]->setText(QStringLiteral("wrong1"));
    prompt.answer(Prompt::Answer::Ok);
    window.cmdShowCCN_Click();
    EXPECT_TRUE(caller.shown.isEmpty());
    EXPECT_TRUE(window.isVisible());

    window.txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
    window.cmdShowCCN_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(caller.typedPassword, QStringLiteral("Harbor42"));
    // Asserted before the loop because operator[] would add an empty entry for a row that was not
    // shown.
    ASSERT_EQ(caller.shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(caller.shown[i].first, numbers[i]);
        EXPECT_EQ(caller.shown[i].second, QStringLiteral("12/2%1").arg(i));
    }

    QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT ProfileID, ProfileCCID, Viewed, Reason FROM ProfileCCV ORDER BY ProfileCCVID"));
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3 %4").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(query.value(2).toInt()).arg(query.value(3).toString());
    // Three cards times two tries give six rows. The wrong try writes one failed row for each card
    // with the fixed text, the right one a viewed row for each with the caller's reason.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("31 101 0 ~~ Invalid Password"), QStringLiteral("31 202 0 ~~ Invalid Password"),
                                 QStringLiteral("31 303 0 ~~ Invalid Password"), QStringLiteral("31 101 1 Guest's folio"),
                                 QStringLiteral("31 202 1 Guest's folio"), QStringLiteral("31 303 1 Guest's folio")}));
    EXPECT_TRUE(activityLines().constLast().contains(QStringLiteral("Viewed a credit card for the Profile entry (31)")));
}

} // namespace

QUORVEL_DB_TEST_SUITE(CardRevealTest);
