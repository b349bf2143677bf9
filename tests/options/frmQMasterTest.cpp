/*
 * Drives one frmQMaster console the way a desk would, by filling its widgets and calling its click
 * handlers, and then reads back its lists, the queued prompts, the log file and the test database.
 * The fixture sets up the site's support key, the logon, a fixed clock and a scratch log folder
 * before it loads the form, and TearDown takes the global ones back. A prompt's answer has to be
 * queued before the call that raises it, because the question is asked inside that call. The last
 * test leaves the form out and calls ConsoleStore::Change directly.
 */
#include <options/ConsoleStore.h>
#include <options/SecurityAudit.h>
#include <options/frmQMaster.h>

#include "../startup/SiteFolder.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/frmShowRecord.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/SharedClock.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <startup/SupportPasscode.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Gives the rows from top to bottom, so that one comparison checks text, order and count together;
// an empty list widget gives an empty list.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Holds what the tests share: a loaded, still locked console for its authorized user, and helpers
// that work the builder's lists. The logon, the computer name, the log path and both clocks are
// globals, so whatever a test changes there must be undone in TearDown.
class QMasterTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        site.set(QStringLiteral("Support"), QStringLiteral("ConsoleKey"), QStringLiteral("harbour-view-site-key"));
        // logLines() reads the log from this folder, so the line counts in the tests depend on its
        // holding nothing but the running test's entries.
        gNetworkPath = TestScratchFolder(QStringLiteral("qmaster-log"));
        // The site's console user, an administrator.
        gConciergeName = QStringLiteral("Support Desk");
        StoreLogonFlags(true, gRestricted);
        // The stored name has to equal gConciergeName. Being an administrator is not enough: a
        // later test logs on an administrator of another name and is refused.
        SetValueFromKey(QStringLiteral("QueryMasterUser"), QStringLiteral("Support Desk"));
        // The access key changes with the date, so the clock is pinned to 10 December 2026, and
        // ConsoleAccessKey for that day is the key the console accepts in every test here.
        Clock::setNow([] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)); });
        console.Form_Load();
    }
    void TearDown() override
    {
        // The lockout test installs clocks that hold a reference to a local variable of its body.
        // That variable is gone by now, so both clocks are reset before anything else can ask them
        // for the time.
        Clock::setNow({});
        SharedClock::setNow({});
        gNetworkPath.clear();
        gComputerName.clear();
        gSession.clearLogon();
        DbTest::TearDown();
    }

    // A failed ASSERT leaves only this helper and not the calling test, which runs on with its
    // rows missing; the message therefore carries the statement and the engine's error.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        QSqlError error;
        ASSERT_TRUE(Sql::exec(db(), sql, values, &error)) << sql.toStdString() << ": " << error.text().toStdString();
    }
    // A query that yields no value counts as -1, which cannot be mistaken for a true count, so an
    // expected 0 also shows that the table could be read.
    qint64 count(const QString& sql) const { return Sql::scalar(db(), sql).value_or(-1).toLongLong(); }
    // Keeps only the console's own entries of the shared log. A log that cannot be opened gives an
    // empty list, so a test that expects lines fails on their number.
    QStringList logLines() const
    {
        // The name is appended without a separator, so gNetworkPath must already end in one.
        // Despite its extension the file is read as plain UTF-8 lines.
        QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("Master Control Center"));
    }
    // Selects the table and then calls the click handler itself, as the form's handlers are driven
    // by hand here. MatchFixedString ignores letter case, so the engine's own spelling of a table
    // does not matter.
    void chooseTable(const QString& name)
    {
        const int at = console.cboTables->findText(name, Qt::MatchFixedString);
        ASSERT_GE(at, 0) << name.toStdString();
        console.cboTables->setCurrentIndex(at);
        console.cboTables_Click();
    }
    void clickField(const QString& name)
    {
        // Exactly one match is required: a missing field would leave first() without an item, and
        // a second match would make the choice ambiguous.
        const auto found = console.lstFields->findItems(name, Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        console.lstFields->setCurrentItem(found.first());
        console.lstFields_Click();
    }
    // Expected statements are built from the name the catalogue returns and not from a literal, so
    // that they hold on both engines.
    QString field(const QString& name) const { return ConsoleStore::CatalogueColumn(db(), QStringLiteral("Logbook"), name); }

    // Declared before the console, so it is built first and destroyed last, and the site's
    // settings outlast the form.
    SiteFolder site{QStringLiteral("qmaster-site")};
    // Built before SetUp runs, hence before the logon and the site key are in place; Form_Load is
    // called only once they are.
    frmQMaster console;
};

// Each step types into the key box; the console's lock state after it.
TEST_P(QMasterTest, TheKeyBoxLocksAndUnlocksByTheDaysKey)
{
    const QString key = ConsoleAccessKey(QDate(2026, 12, 10));
    ASSERT_EQ(key.size(), 4);
    EXPECT_NE(key, ConsoleAccessKey(QDate(2026, 12, 11))) << "the key changes with the date";
    EXPECT_NE(ConsoleSupportCode(QDate(2026, 12, 10)), key) << "the support code is not the key";
    // Four characters that are certain to differ from the day's key, whatever it is: "1111" if the
    // key happens to be "0000", otherwise "0000".
    const QString wrong = key == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
    struct Step
    {
        QString typed;
        bool locked;
    };
    // The order matters, since several rows only show that the state before them is kept. Length
    // is judged after trimming: three digits change nothing, while three blanks count as empty and
    // lock. The rows "12" and "123456789" come when the console is already locked, so they show
    // only that it does not open. Each row also differs from the one before, as QLineEdit reports
    // no change for an equal text.
    const QList<Step> steps = {
        {QStringLiteral("12"), true},           {key, false},
        {key.left(3), false},                   // three characters keep the state
        {key + QStringLiteral("9"), false},     // a fifth character keeps it too
        {key + QStringLiteral(" "), true},      // four once trimmed, but not as typed
        {key, false},                           {QStringLiteral("   "), true},
        {key, false},                           {wrong, true},
        {QStringLiteral("123456789"), true},    {QString(), true},
    };
    EXPECT_TRUE(console.isLocked());
    for (const Step& step : steps) {
        console.txtAdminKey->setText(step.typed);
        EXPECT_EQ(console.isLocked(), step.locked) << "after \"" << step.typed.toStdString() << "\"";
        // The form is never shown here, so isVisible() would be false for every child; isHidden()
        // tells whether the widget itself was hidden.
        EXPECT_EQ(console.imgReset->isHidden(), step.locked);
        EXPECT_EQ(console.imgDatabase->isHidden(), step.locked);
    }
    console.txtAdminKey->setText(key);
    EXPECT_FALSE(console.isLocked());
    // The first console is still unlocked at this point, which shows that the open state belongs
    // to one form and not to the program.
    frmQMaster reopened;
    reopened.Form_Load();
    EXPECT_TRUE(reopened.isLocked()) << "each opening starts locked";
    SaveWindowShot(&reopened, QStringLiteral("frmQMaster-locked"));

    // The key another site's support key gives does not open this one.
    site.set(QStringLiteral("Support"), QStringLiteral("ConsoleKey"), QStringLiteral("another-site-key"));
    const QString otherKey = ConsoleAccessKey(QDate(2026, 12, 10));
    // The first key is put back before anything is typed, so that the other site's key is checked
    // against this site's.
    site.set(QStringLiteral("Support"), QStringLiteral("ConsoleKey"), QStringLiteral("harbour-view-site-key"));
    // Keys have only four characters, so two sites can share one on some day; the check is skipped
    // then, because the key would rightly open the console.
    if (otherKey != key) {
        // The two wrong keys before it are the key with a trailing blank and the wrong key of the
        // table. The right keys typed in between did not start the count again.
        prompt.answer(Prompt::Answer::Ok); // the third wrong key of this test: the workstation is locked out
        reopened.txtAdminKey->setText(otherKey);
        EXPECT_TRUE(reopened.isLocked());
    }
    reopened.imgCalculator_MouseUp(Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(reopened.lblValue->text().isEmpty()) << "the code shows for half a second only";
}

// The lock is kept in the database for the whole site: a console opened again, by a new start of
// the program or at another workstation is locked out as well.
TEST_P(QMasterTest, ThreeWrongKeysLockTheSitesConsoleForTheLogonsLockTime)
{
    int minutes = 0;
    // Both clocks read the same variable, so setting minutes moves the program's time and the
    // shared time together: 14 gives 10:14 on each.
    Clock::setNow([&minutes] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)).addSecs(60 * minutes); });
    SharedClock::setNow([&minutes] { return QDateTime(QDate(2026, 12, 10), QTime(10, 0)).addSecs(60 * minutes); });
    gComputerName = QStringLiteral("DESK1");
    const QString key = ConsoleAccessKey(QDate(2026, 12, 10));
    QStringList wrong;
    // At most one of the four candidates can be the day's key, so at least three wrong ones remain
    // for the indexes 0 to 2 used below.
    for (const char* code : {"1111", "2222", "3333", "4444"}) {
        if (key != QLatin1String(code))
            wrong << QLatin1String(code);
    }
    console.txtAdminKey->setText(wrong[0]);
    console.txtAdminKey->setText(wrong[1]);
    EXPECT_TRUE(prompt.texts().isEmpty()) << "two wrong keys only keep the console locked";
    prompt.answer(Prompt::Answer::Ok);
    console.txtAdminKey->setText(wrong[2]);
    EXPECT_EQ(prompt.texts(), QStringList{kConsoleLockedOutMessage});

    // One line for each wrong key, none of them naming what was typed.
    const QStringList lines = logLines().filter(QStringLiteral("wrong pass code"));
    EXPECT_EQ(lines.size(), 3);
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(QStringLiteral("Support Desk")));
        for (const QString& code : wrong)
            EXPECT_FALSE(line.contains(code)) << line.toStdString();
    }
    // The database has its own record of the three attempts beside the log, and it too leaves out
    // what was typed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM FailedLogOns WHERE MsgSource = 'K' AND Password = ''")), 3);

    // A minute on, an audit purge of every failed attempt keeps the lock in force.
    minutes = 1;
    ASSERT_TRUE(DeleteAuditEntries(AuditLog::LogonAttempts, QStringLiteral("0")));

    struct Try
    {
        const char* label;
        int minutes;
        const char* workstation;
        bool accepted;
    };
    // Minutes count from the first wrong key at 10:00 and are not added up. The tries at 10:14 and
    // 10:16 put the end of the lock between them, and show that the refused tries at minutes 1 and
    // 14 did not push it back. DESK2 is refused although no wrong key was typed there.
    for (const Try& attempt :
         {Try{"at once", 1, "DESK1", false}, Try{"another workstation", 1, "DESK2", false},
          Try{"after 14 minutes", 14, "DESK1", false}, Try{"after 16 minutes", 16, "DESK1", true}}) {
        SCOPED_TRACE(attempt.label);
        minutes = attempt.minutes;
        gComputerName = QLatin1String(attempt.workstation);
        // A fresh form for each try, so that a refusal can only come from what is stored outside
        // the form.
        frmQMaster reopened;
        reopened.Form_Load();
        // Drops the earlier messages, so that the comparison below sees only what this try raised.
        prompt.clear();
        if (!attempt.accepted)
            prompt.answer(Prompt::Answer::Ok);
        reopened.txtAdminKey->setText(key);
        EXPECT_EQ(reopened.isLocked(), !attempt.accepted);
        EXPECT_EQ(prompt.texts(), attempt.accepted ? QStringList() : QStringList{kConsoleLockedOutMessage});
    }
    EXPECT_EQ(logLines().filter(QStringLiteral("wrong pass code")).size(), 3) << "refused keys are no wrong keys";
}

TEST_P(QMasterTest, TheBuilderWritesSelectUpdateAndDuplicateStatements)
{
    EXPECT_TRUE(console.cboTables->findText(QStringLiteral("Logbook"), Qt::MatchFixedString) >= 0);
    // SQLite's internal tables carry this prefix and must not be offered for queries.
    for (int i = 0; i < console.cboTables->count(); ++i)
        EXPECT_FALSE(console.cboTables->itemText(i).startsWith(QStringLiteral("sqlite_")));
    const QString table = ConsoleStore::CatalogueTable(db(), QStringLiteral("Logbook"));
    const QString a = field(QStringLiteral("ReferDate"));
    const QString b = field(QStringLiteral("EntryDate"));
    const QString c = field(QStringLiteral("LogID"));

    console.optQueryType_Click(frmQMaster::SelectQuery);
    chooseTable(table);
    EXPECT_EQ(console.txtQuery->toPlainText(), QStringLiteral("Select "));
    clickField(a);
    EXPECT_EQ(console.txtQuery->toPlainText(), QStringLiteral("Select ") + a);
    clickField(b);
    EXPECT_EQ(console.txtQuery->toPlainText(), QStringLiteral("Select ") + a + QStringLiteral(", ") + b + QStringLiteral(", "));
    clickField(c);
    // The final step cuts the separator left behind the last field before it adds the table;
    // otherwise the statement would read ", From".
    console.cmdFinalPrep_Click();
    EXPECT_EQ(console.txtQuery->toPlainText(),
              QStringLiteral("Select ") + a + QStringLiteral(", ") + b + QStringLiteral(", ") + c +
                  QStringLiteral(" From ") + table);

    // Choosing a type starts the builder afresh, even when it is the same type: the text is
    // emptied and the chosen table forgotten, which is why nothing follows " From " below.
    console.optQueryType_Click(frmQMaster::SelectQuery);
    EXPECT_TRUE(console.txtQuery->toPlainText().isEmpty());
    console.cmdFinalPrep_Click();
    EXPECT_EQ(console.txtQuery->toPlainText(), QStringLiteral(" From ")) << "an empty text is not shortened";

    console.optQueryType_Click(frmQMaster::UpdateQuery);
    chooseTable(table);
    clickField(a);
    clickField(b);
    console.cmdFinalPrep_Click();
    EXPECT_EQ(console.txtQuery->toPlainText(), QStringLiteral("Update ") + table + QStringLiteral(" Set ") + a +
                                                   QStringLiteral(" = ~~, ") + b + QStringLiteral(" = ~~"));

    // The duplicates statement runs as built, on either engine.
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (1, '2026/01/01', '2026/01/01')"));
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (2, '2026/01/01', '2026/01/02')"));
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (3, '2026/01/03', '2026/01/02')"));
    // Rows 1 and 2 share the ReferDate 2026/01/01, so the result is one line with the value and
    // its count, 2. Rows 2 and 3 share an EntryDate as well, but that field was not clicked and
    // does not show up.
    console.optQueryType_Click(frmQMaster::DuplicatesQuery);
    chooseTable(table);
    clickField(a);
    console.cmdFinalPrep_Click();
    console.cmdRunQuery_Click();
    EXPECT_EQ(items(console.lstResults), TextList({"2026/01/01, 2, ", "End of Query Results - 1 Record Processed"}));

    // Clearing empties the statement and the field list but keeps the query type, so the next
    // statement is built as the same kind.
    console.cmdClearResults_Click();
    EXPECT_TRUE(console.txtQuery->toPlainText().isEmpty());
    EXPECT_EQ(console.lstFields->count(), 0);
    EXPECT_EQ(console.currentQueryType(), QStringLiteral("Duplicates Query"));
}

TEST_P(QMasterTest, ARunListsItsRowsAsTypedAndLogsEveryStatementMasked)
{
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate, ArrivalDate) VALUES (1, '2026/01/01', "
                        "'2026/01/02', NULL)"));
    console.optQueryType_Click(frmQMaster::SelectQuery);
    // The text literals hold a comma, the words True and False and a card number, to show that
    // nothing inside quotes is rewritten. The NULL ArrivalDate is listed as an empty value between
    // two separators.
    console.txtQuery->setPlainText(
        QStringLiteral("SELECT LogID, ArrivalDate, 'True, False' AS Words, 'card 4111111111111111' AS Note FROM "
                       "Logbook"));
    console.cmdRunQuery_Click();
    EXPECT_EQ(items(console.lstResults),
              TextList({"1, , True, False, card 4111111111111111, ", "End of Query Results - 1 Record Processed"}));
    EXPECT_TRUE(console.txtQuery->toPlainText().contains(QStringLiteral("'True, False'"))) << "typed text runs as typed";
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("Support Desk")));
    // The result list shows the card number in full, but the log must not; of its digits the
    // closing 1111 may still be read there.
    EXPECT_FALSE(lines.first().contains(QStringLiteral("4111111111111111")));
    EXPECT_TRUE(lines.first().contains(QStringLiteral("1111"))) << lines.first().toStdString();

    // A change typed under a reading type is undone and reported.
    console.txtQuery->setPlainText(QStringLiteral("DELETE FROM Logbook"));
    prompt.answer(Prompt::Answer::Ok);
    console.cmdRunQuery_Click();
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("cmdRunQuery_Click of Form frmQMaster")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 1);

    // An update asks first, naming the rows; No keeps everything, Yes adds its line below the rows.
    console.optQueryType_Click(frmQMaster::UpdateQuery);
    // Added after the type is chosen and before the run, to show that a change appends its line,
    // whereas a reading query lists its rows from the top.
    console.lstResults->addItem(QStringLiteral("earlier"));
    console.txtQuery->setPlainText(QStringLiteral("UPDATE Logbook SET ReferDate = '2026/05/05'"));
    prompt.answer(Prompt::Answer::No);
    console.cmdRunQuery_Click();
    EXPECT_TRUE(prompt.texts().last().contains(QStringLiteral("1 row.")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ReferDate = '2026/05/05'")), 0);
    prompt.answer(Prompt::Answer::Yes);
    console.cmdRunQuery_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ReferDate = '2026/05/05'")), 1);
    EXPECT_EQ(items(console.lstResults), TextList({"earlier", "Update Query Completed Successfully"}));
    const QStringList all = logLines();
    // The lines in order: the SELECT, the undone DELETE, the update answered No, the update
    // answered Yes, then the two around its commit. An intent line without its partner would thus
    // point to a commit that was not confirmed.
    ASSERT_EQ(all.size(), 6) << "one line per statement, and the committed change's two around its commit";
    EXPECT_TRUE(all[4].contains(QStringLiteral("about to commit 1 row changed by: UPDATE Logbook")));
    EXPECT_TRUE(all[5].contains(QStringLiteral("committed 1 row changed by: UPDATE Logbook")));
}

// One check and its clean-up: the query type that fills the key list, the button that deletes by
// those keys, the single key expected, and a count that shows what is left afterwards.
struct OrphanCase
{
    int queryType;
    int deleteButton; // -1: the coded check's button
    const char* keysExpected;
    const char* remainingSql;
    qint64 remaining;
};

TEST_P(QMasterTest, EachOrphanCheckFindsItsOrphansAndDeletesThemAfterAsking)
{
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate, EnteredBy) VALUES (1, '2026/01/01', "
                        "'2026/01/01', 'AB')"));
    // Each kind gets rows that must stay beside its orphan. Text 1 has its entry and 77 has none;
    // message text 10 has its timer and 88 has none; timer 11 points to entry 1 and 12 to the
    // absent 99. Timers 10 and 13 belong to no entry, but only 13 lacks a text.
    exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (1, 1, 'kept')"));
    exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (77, 1, 'orphan')"));
    exec(QStringLiteral("INSERT INTO MsgTimer (TimerID, ConciergeName, LogbookID) VALUES (10, 'AB', 0)"));
    exec(QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (10, 1, 'hello')"));
    exec(QStringLiteral("INSERT INTO MsgText (TimerID, Sequence, MsgText) VALUES (88, 1, 'orphan')"));
    exec(QStringLiteral("INSERT INTO MsgTimer (TimerID, ConciergeName, LogbookID) VALUES (11, 'AB', 1)"));
    exec(QStringLiteral("INSERT INTO MsgTimer (TimerID, ConciergeName, LogbookID) VALUES (12, 'AB', 99)"));
    exec(QStringLiteral("INSERT INTO MsgTimer (TimerID, ConciergeName, LogbookID) VALUES (13, 'AB', 0)"));
    // Three rows under one LogTypeID: the check lists the key 9001 once, while the question before
    // the deletion counts 3 rows.
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo) VALUES (9001, ?)"), {i});
    // Two checks after the loop rely on this order: the fourth question, at index 3, must be that
    // of DEDesign, and the last result line that of key 13.
    const QList<OrphanCase> cases = {
        {frmQMaster::OrphanLogText, 3, "77", "SELECT COUNT(*) FROM LogText", 1},
        {frmQMaster::OrphanMsgText, 1, "88", "SELECT COUNT(*) FROM MsgText", 1},
        {frmQMaster::OrphanLogMsgs, 2, "12", "SELECT COUNT(*) FROM MsgTimer WHERE TimerID = 12", 0},
        {frmQMaster::OrphanDEDesign, 0, "9001", "SELECT COUNT(*) FROM DEDesign WHERE LogTypeID = 9001", 0},
        {frmQMaster::OrphanMessages, 4, "13", "SELECT COUNT(*) FROM MsgTimer WHERE TimerID = 13", 0},
    };
    for (const OrphanCase& c : cases) {
        SCOPED_TRACE(c.queryType);
        console.optQueryType_Click(c.queryType);
        console.cmdRunQuery_Click();
        // The whole list is compared, so a check that also picked up one of the rows with a parent
        // would fail here, before anything is deleted.
        EXPECT_EQ(items(console.lstKeys), QStringList{QString::fromLatin1(c.keysExpected)});
        EXPECT_TRUE(console.lstResults->item(console.lstResults->count() - 1)->text().startsWith(
            QStringLiteral("End of Query Results - ")));
        prompt.answer(Prompt::Answer::Yes);
        console.cmdDelete_Click(c.deleteButton);
        EXPECT_EQ(count(QString::fromLatin1(c.remainingSql)), c.remaining);
        EXPECT_EQ(console.lstKeys->count(), 0);
        EXPECT_TRUE(console.lstResults->item(0)->text().contains(QString::fromLatin1(c.keysExpected)));
    }
    EXPECT_EQ(console.lstResults->item(0)->text(), QStringLiteral("Message Entry for Key: 13 deleted."));
    EXPECT_TRUE(prompt.texts().at(3).contains(QStringLiteral("3 rows"))) << "the DEDesign rows of the one key";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText WHERE LogID = 1")), 1);
}

TEST_P(QMasterTest, ADeleteButtonActsOnlyOnTheKeysOfItsOwnCheck)
{
    exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (77, 1, 'orphan')"));
    console.optQueryType_Click(frmQMaster::OrphanLogText);
    console.cmdRunQuery_Click();
    ASSERT_EQ(items(console.lstKeys), QStringList{QStringLiteral("77")});
    prompt.answer(Prompt::Answer::Ok);
    console.cmdDelete_Click(1); // the MsgText button
    EXPECT_EQ(prompt.texts().value(0), QStringLiteral("The key list was filled by another check.  Please run this "
                                                      "check first.  Thank you."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 1);
    // This time it is the button that belongs to the check, so the question is asked; after No the
    // key list stays filled and the deletion can be tried again without a new run.
    prompt.answer(Prompt::Answer::No);
    console.cmdDelete_Click(3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 1) << "No keeps the rows";
    EXPECT_EQ(console.lstKeys->count(), 1);
}

TEST_P(QMasterTest, TheCodedCheckTakesOnlyNamesOfTheCatalogue)
{
    exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (77, 1, 'orphan')"));
    exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (78, 1, 'orphan')"));
    prompt.answer(Prompt::Answer::Ok);
    console.optQueryType_Click(frmQMaster::OrphanX); // the initial File1, File2 ... name nothing
    EXPECT_TRUE(console.txtQuery->toPlainText().isEmpty());
    EXPECT_EQ(prompt.texts().size(), 1);
    // Written in other letter case than the tables, because names are looked up in the catalogue
    // without regard to case.
    const QStringList names = {QStringLiteral("logtext"), QStringLiteral("LOGBOOK"), QStringLiteral("LogID"),
                               QStringLiteral("Sequence"), QStringLiteral("EntryDate")};
    for (int i = 0; i < 5; ++i)
        console.txtOrphan.at(i)->setText(names.at(i));
    // The box as a whole must be a name of the catalogue. A valid field with more text behind it
    // is not one, so no statement is built.
    console.txtOrphan.at(4)->setText(QStringLiteral("EntryDate; DROP TABLE Logbook"));
    prompt.answer(Prompt::Answer::Ok);
    console.optQueryType_Click(frmQMaster::OrphanX);
    EXPECT_TRUE(console.txtQuery->toPlainText().isEmpty());
    console.txtOrphan.at(4)->setText(names.at(4));
    console.optQueryType_Click(frmQMaster::OrphanX);
    console.cmdRunQuery_Click();
    // The listed key is the field named in the fourth box, Sequence, and not LogID. Both orphans
    // have Sequence 1, so the key appears twice, once for each row.
    EXPECT_EQ(items(console.lstKeys), TextList({"1", "1"}));
    prompt.answer(Prompt::Answer::Yes);
    console.cmdDeleteQueryKeys_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 0);
    // Logbook was empty from the start; the 0 shows that the table still exists, as count() would
    // give -1 without it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    EXPECT_TRUE(console.lstResults->item(0)->text().endsWith(QStringLiteral(" Entries for Key: 1 were deleted.")));
}

TEST_P(QMasterTest, TheArchiveCheckDeletesOnlyLiveEntriesEqualToTheirArchivedCopy)
{
    // Three situations: entry 1 has an equal copy in the archive, entry 2 a differing one, and
    // entry 3 none. Only 1 becomes a key, 2 is reported as kept, and 3 is not mentioned at all.
    for (int id : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate, EnteredBy) VALUES (?, '2026/01/01', "
                            "'2026/01/01', 'AB')"),
             {id});
    exec(QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (1, 1, 'text')"));
    exec(QStringLiteral("INSERT INTO LogbookArch (LogID, ReferDate, EntryDate, EnteredBy) VALUES (1, '2026/01/01', "
                        "'2026/01/01', 'AB')"));
    exec(QStringLiteral("INSERT INTO LogbookArch (LogID, ReferDate, EntryDate, EnteredBy) VALUES (2, '2026/01/01', "
                        "'2026/01/01', 'ab')")); // differs in letter case only: still a different copy
    console.cmdTestArchive_Click(0);
    EXPECT_EQ(items(console.lstKeys), TextList({"1", "1 Found"}));
    EXPECT_EQ(items(console.lstResults),
              TextList({"Logbook Entry for Key: 2 differs from its archived copy and is kept."}));
    prompt.answer(Prompt::Answer::Yes);
    // The key list also holds the line "1 Found", which must not be taken for a key: only the
    // entry with key 1 is deleted, together with its text.
    console.cmdTestArchive_Click(1);
    EXPECT_EQ(items(console.lstResults), TextList({"Logbook Entries for Key: 1 were deleted."}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE LogID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), 2);
    EXPECT_EQ(items(console.lstKeys), TextList({"1", "1 Found"})) << "the key list stays";
}

TEST_P(QMasterTest, TheTestPanelEnciphersAndChecksCardsButNeverDeciphers)
{
    console.cmdShowTest_Click();
    EXPECT_FALSE(console.picOthers->isHidden());
    console.txtTesting.at(0)->setText(QStringLiteral("plain"));
    console.cmdFunction_Click(0);
    EXPECT_FALSE(console.txtTesting.at(1)->text().isEmpty());
    EXPECT_NE(console.txtTesting.at(1)->text(), QStringLiteral("plain"));
    // Blanks between the digits are allowed, and 15 digits pass as well as 16. By the usual Luhn
    // sum the first number gives 30, a multiple of ten; with a final 2 it gives 31 and fails.
    const QList<std::pair<const char*, const char*>> cards = {
        {"4111111111111111", "Yes"}, {"4111 1111 1111 1111", "Yes"}, {"378282246310005", "Yes"},
        {"4111111111111112", "No"},  {"", "No"},                     {"41111111", "No"},
    };
    for (const auto& [typed, answer] : cards) {
        console.txtTesting.at(0)->setText(QString::fromLatin1(typed));
        console.cmdFunction_Click(2);
        EXPECT_EQ(console.txtTesting.at(1)->text(), QString::fromLatin1(answer)) << typed;
    }
    // Searches all nested children, so a deciphering button would be found in any pane, hidden or
    // not.
    for (QPushButton* button : console.findChildren<QPushButton*>())
        EXPECT_NE(button->text(), QStringLiteral("Decrypt"));
    // From here to the picture the console is only dressed up: it is unlocked, a table is chosen
    // and result lines are put in by hand without running a query.
    console.txtAdminKey->setText(ConsoleAccessKey(QDate(2026, 12, 10)));
    console.optQueryType_Click(frmQMaster::SelectQuery);
    chooseTable(ConsoleStore::CatalogueTable(db(), QStringLiteral("Logbook")));
    console.lstResults->addItems(
        {QStringLiteral("1, 2026/01/01, 2026/01/02, "), QStringLiteral("End of Query Results - 1 Record Processed")});
    SaveWindowShot(&console, QStringLiteral("frmQMaster-open"));
    console.cmdClear_Click(0);
    EXPECT_TRUE(console.txtTesting.at(0)->text().isEmpty());
    console.cmdClosePane_Click();
    EXPECT_TRUE(console.picOthers->isHidden());
}

TEST_P(QMasterTest, AResultLineOpensInTheRecordViewer)
{
    console.lstResults->addItems({QStringLiteral("first, "), QStringLiteral("second, ")});
    console.lstResults->setCurrentRow(1);
    QString shown;
    // Has to be in place before the double click, because the viewer can only be read while it is
    // open. Its text is copied out; any other dialog leaves the string empty and the comparison
    // fails.
    prompt.onModal([&shown](QObject* viewer) {
        if (const auto* record = qobject_cast<frmShowRecord*>(viewer))
            shown = record->txtRecord->toPlainText();
        return 0;
    });
    console.lstResults_DblClick();
    EXPECT_EQ(shown, QStringLiteral("second, "));
}

// The console outlives the logon that opened it: its changes ask, when they run, whether whoever is
// logged on now may have it, and a refusal locks it again.
TEST_P(QMasterTest, AChangeRunByAnybodyButTheConsolesUsersIsRefusedAndLocksIt)
{
    exec(QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Seafood')"));
    struct Who
    {
        const char* name;
        bool administrator;
    };
    // An ordinary user, an administrator who is not the console's user, and nobody logged on:
    // neither the right alone nor an empty name is enough.
    for (const Who& who : {Who{"Ann Baker", false}, Who{"Ada Admin", true}, Who{"", false}}) {
        SCOPED_TRACE(who.name);
        gConciergeName = QLatin1String(who.name);
        StoreLogonFlags(who.administrator, gRestricted);
        // The refusal of the round before left the console locked. The day's key opens it for
        // anybody; who may change data is decided only when the statement runs.
        console.txtAdminKey->setText(ConsoleAccessKey(QDate(2026, 12, 10)));
        ASSERT_FALSE(console.isLocked());
        console.optQueryType_Click(frmQMaster::UpdateQuery);
        console.txtQuery->setPlainText(QStringLiteral("DELETE FROM Keyword"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        console.cmdRunQuery_Click();
        EXPECT_EQ(prompt.texts(),
                  QStringList{QStringLiteral("You are not authorized to use the Master Control Center.")});
        EXPECT_TRUE(console.isLocked());
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Keyword"))->toInt(), 1);
    }
}

// The question of a change waits with nothing of the change holding the database: another
// workstation writes meanwhile, and a change that would now touch other rows than the desk agreed
// to is asked about again before it is kept.
TEST_P(QMasterTest, AChangeIsAskedAboutAfterItsUndoAndAskedAgainWhenItsRowsChangedMeanwhile)
{
    exec(QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (1, '2026/01/01', '2026/01/01')"));
    const QString sql = QStringLiteral("UPDATE Logbook SET ReferDate = '2026/05/05'");
    QList<int> asked;
    ConsoleStore::Failure failure;
    // The first question names 1 row. Entry 2 is added while it waits, so the agreed count no
    // longer holds, the question comes again with 2, and only then is the change kept.
    const int rows = ConsoleStore::Change(
        db(), sql,
        [&](int count) {
            asked << count;
            // Only the first question adds a row; the second finds the count it was told, so the
            // asking comes to an end.
            if (asked.size() == 1) {
                Db::ScopedConnection other(gConnectString);
                EXPECT_TRUE(other.isOpen());
                // With no busy timeout SQLite reports a lock at once. The insert therefore fails
                // here if the change still holds the database, and does not wait for a lock that
                // this same thread would have to release.
                if (backend() == Backend::Sqlite)
                    EXPECT_TRUE(Sql::exec(other.db(), QStringLiteral("PRAGMA busy_timeout = 0")));
                QSqlError error;
                EXPECT_TRUE(Sql::exec(other.db(),
                                      QStringLiteral("INSERT INTO Logbook (LogID, ReferDate, EntryDate) VALUES (2, "
                                                     "'2026/01/02', '2026/01/02')"),
                                      {}, &error))
                    << "another workstation writes while the question waits: " << error.text().toStdString();
            }
            return true;
        },
        &failure);
    EXPECT_EQ(asked, (QList<int>{1, 2}));
    EXPECT_EQ(rows, 2) << failure.description.toStdString();
    // Entry 2 was written after the statement was first tried, so its new date shows that the
    // statement ran again over the present rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE ReferDate = '2026/05/05'")), 2);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// TEST_P only defines the test bodies; they need an instantiation with parameters to run, here one
// for the database suites.
QUORVEL_DB_TEST_SUITE(QMasterTest);

} // namespace
