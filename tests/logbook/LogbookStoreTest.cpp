/*
 * Exercises saving and reading logbook entries through the store against a real database, on
 * SQLite and on PostgreSQL. Most tests insert an entry through the fixture, change the same
 * record, save it again, and then compare what the store reads back with the raw rows for text,
 * history and card. Scripted prompts stand in for message boxes, so a test also states which boxes
 * a save may raise. Where the engines work differently, the expected step or statement count is
 * chosen by backend. The race tests start two further programs on the same database, which keep in
 * step through meetings in a shared folder, and then judge the rows they leave.
 */
#include <logbook/EntryHistory.h>
#include <logbook/EntryText.h>
#include <logbook/LogbookStore.h>
#include <logbook/LogbookWriter.h>
#include <platform/db/Db.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/RowVersion.h>

#include "EndSession.h"
#include "EntryFixture.h"
#include "ProgramRace.h"

#include <startup/Globals.h>
#include <startup/modCryption.h>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Plain digits only: the cipher test enters the same number with hyphens and expects this form
// back after decryption.
const QString kLogbookStoreCard = QStringLiteral("4111111111111111");

class LogbookStoreTest : public EntryFixture
{
protected:
    // The base set-up comes first because the insert needs the fixture's database. One category is
    // restricted and the other is not, so a test can tell whether an entry's mark came from its
    // category.
    void SetUp() override
    {
        EntryFixture::SetUp();
        ASSERT_TRUE(Sql::exec(
            db(), QStringLiteral("INSERT INTO LogType (LogType, Restricted) VALUES ('Dinner', 1), ('Spa', 0)")));
    }
    // Reads the column directly instead of through the store. If the query yields no value, the
    // placeholder text is returned, so a check that the card is empty cannot pass for an entry
    // that does not exist.
    QString storedCard(qint32 logId)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), {logId})
            .value_or(QStringLiteral("<no row>"))
            .toString();
    }
    // Keeps the order in which the history is read, which lets a test check newest-first order and
    // wording together.
    QStringList reasons(qint32 logId)
    {
        QStringList list;
        for (const LogbookHistoryRow& row : GetTheLogbookHistory(logId))
            list << row.reason;
        return list;
    }
};

TEST_P(LogbookStoreTest, InsertedEntryReadsBackWholeWithItsAuthorAndContinuation)
{
    // The first line is 15 characters with its line break, so the text is 600 long. That fills the
    // 255 of the entry's own row and leaves 345 for continuation rows, cut as 255 and 90.
    const QString text = QStringLiteral("Party Size: 4\r\n") + QString(585, QLatin1Char('x'));
    LogbookEntry entry = sampleEntry(text);
    entry.notified = QString(60, QLatin1Char('n'));
    entry.restricted = false; // the category decides
    const qint32 id = insert(entry);

    EXPECT_EQ(entry.logId, id);
    // The insert fills in the caller's record as well as the row: id, author, initials, date,
    // time, the category's mark and the shortened text are all expected on the object passed in.
    EXPECT_EQ(entry.enteredBy, QStringLiteral("Ann O'Leary"));
    EXPECT_EQ(entry.initials, QStringLiteral("AO"));
    EXPECT_EQ(entry.entryDate, QStringLiteral("2024/03/05"));
    EXPECT_EQ(entry.entryTime, QStringLiteral("14:05"));
    EXPECT_TRUE(entry.restricted);
    // Sixty characters went in and the column takes 50. The cut is made on the record too, so the
    // window's copy and the stored row agree.
    EXPECT_EQ(entry.notified, QString(50, QLatin1Char('n')));

    const QStringList rest = pieces(id);
    ASSERT_EQ(rest.size(), 2);
    EXPECT_EQ(rest.at(0).size(), 255);
    EXPECT_EQ(rest.at(1).size(), 90);
    EXPECT_EQ(count(QStringLiteral("SELECT LENGTH(NoteField) FROM Logbook WHERE LogID = ?"), {id}), 255);
    // Dates as stored text; an empty box is an empty text, never NULL.
    EXPECT_EQ(column(QStringLiteral("SELECT ReferDate || '|' || DepartureDate || '|' || EncCC FROM Logbook")),
              QStringList{QStringLiteral("2024/03/09||")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory")), 0) << "creating writes no history";

    const auto read = GetTheLogEntry(id, LogSource::Current);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, text);
    EXPECT_EQ(read->lastName, QStringLiteral("O'Brien"));
    EXPECT_EQ(read->notified, entry.notified);
    EXPECT_EQ(read->referDate, QStringLiteral("2024/03/09"));
    EXPECT_EQ(read->arrivalDate, QStringLiteral("2024/03/08"));
    EXPECT_EQ(read->msgNotes, QStringLiteral("Call back after 5"));
    EXPECT_EQ(read->profileId, 12);
    EXPECT_EQ(read->groupId, 3);
    EXPECT_EQ(read->contactId, 44);
    EXPECT_EQ(read->enteredBy, entry.enteredBy);
    EXPECT_TRUE(read->restricted);
    // This read returns the continuation rows alone. The first row holds the 15 leading characters
    // and 240 of the 585 x's, which leaves 345.
    EXPECT_EQ(GetTheLogText(id, LogSource::Current), QString(345, QLatin1Char('x')));
    EXPECT_EQ(GetConciergeOfEntry(id), QStringLiteral("Ann O'Leary"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LogbookStoreTest, UpdateRewritesTheRowKeepsTheAuthorAndShrinksTheText)
{
    LogbookEntry entry = sampleEntry(QString(600, QLatin1Char('x')));
    const qint32 id = insert(entry);

    // The blanks at both ends are gone when the text is read back. What remains fits the entry's
    // own row, so the two continuation rows of the 600-character text must disappear.
    entry.text = QStringLiteral("  Moved to the terrace  ");
    // The new category is unrestricted while the entry was created under a restricted one. This is
    // what shows that an update does not take the mark from the category again.
    entry.entryType = QStringLiteral("Spa");
    entry.notified = QString(60, QLatin1Char('n'));
    entry.firstName = QStringLiteral("Siobhan");
    // A different person, day and time from the creating stamp, so the checks below can tell
    // fields written at creation from those written by the update.
    const SaveStamp later{QStringLiteral("Bo Li"), QStringLiteral("BL"), QDateTime(QDate(2024, 3, 7), QTime(9, 0))};
    ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), later));

    EXPECT_TRUE(pieces(id).isEmpty());
    EXPECT_EQ(entry.notified, QString(50, QLatin1Char('n')));
    const auto read = GetTheLogEntry(id, LogSource::Current);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, QStringLiteral("Moved to the terrace"));
    EXPECT_EQ(read->firstName, QStringLiteral("Siobhan"));
    EXPECT_EQ(read->entryType, QStringLiteral("Spa"));
    EXPECT_EQ(read->notified, entry.notified);
    EXPECT_EQ(read->updatedDate, QStringLiteral("2024/03/07"));
    // Written once, when the entry was created.
    EXPECT_EQ(read->enteredBy, QStringLiteral("Ann O'Leary"));
    EXPECT_EQ(read->initials, QStringLiteral("AO"));
    EXPECT_EQ(read->entryDate, QStringLiteral("2024/03/05"));
    EXPECT_TRUE(read->restricted) << "a later category leaves the mark as it was";
    // The entry keeps its author's initials, while the history row carries those of the person who
    // made the change.
    EXPECT_EQ(GetTheLogbookHistory(id).value(0).initials, QStringLiteral("BL"));
}

// An update writes the continuation rows the new text has, whatever the old one had.
TEST_P(LogbookStoreTest, UpdateLeavesExactlyTheNewTextsContinuationRows)
{
    // Lengths chosen to grow, shrink, keep and remove the continuation rows. With 255 characters
    // in the entry's row, 100 to 900 goes from none to three (255, 255, 135), 900 to 300 from
    // three to one, and 700 to 100 from two to none.
    const struct
    {
        int before;
        int after;
    } cases[] = {{100, 900}, {900, 300}, {600, 600}, {700, 100}, {300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " -> " << c.after);
        LogbookEntry entry = sampleEntry(QString(c.before, QLatin1Char('a')));
        const qint32 id = insert(entry);
        entry.text = QString(c.after, QLatin1Char('b'));
        ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp()));
        EXPECT_EQ(GetTheLogEntry(id, LogSource::Current)->text, entry.text);
        // The rows are compared with what the splitting functions make of the new text. A leftover
        // row fails this even if the text as read happened to look right.
        EXPECT_EQ(pieces(id), SplitLogText(SplitEntryText(entry.text).rest));
    }
}

TEST_P(LogbookStoreTest, HistoryReasonsFollowCancelPlainUpdateAndReinstate)
{
    LogbookEntry entry = sampleEntry();
    const qint32 id = insert(entry);

    entry.cancelled = entry.complete = true;
    ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp()));
    // After a successful save the record remembers the stored state as its loaded one. The next
    // save still has the entry cancelled, but nothing changed in that respect, so it is logged as
    // a plain update and not as a second cancellation.
    EXPECT_TRUE(entry.loadedCancelled);
    ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp()));
    // Now the loaded state is cancelled and the new one is not, which is the case logged as a
    // reinstatement.
    entry.cancelled = false;
    ASSERT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp()));
    EXPECT_FALSE(entry.loadedCancelled);

    // All in one minute: the newest still comes first.
    EXPECT_EQ(reasons(id), (QStringList{QStringLiteral("Logbook Entry was Reinstated."),
                                        QStringLiteral("Logbook Entry was updated."),
                                        QStringLiteral("Logbook Entry was Cancelled.")}));
    const QList<LogbookHistoryRow> rows = GetTheLogbookHistory(id);
    EXPECT_EQ(rows.value(0).logDateTime, QStringLiteral("2024/03/05 14:05"));
    EXPECT_EQ(rows.value(0).initials, QStringLiteral("AO"));
    EXPECT_EQ(CountLogHistory(id), 3);
}

TEST_P(LogbookStoreTest, RowsBuiltAsTheSaveStepsLeaveThemAreTheRowsTheSavesStore)
{
    // Saved through the store: created with a card and a text that runs over, cancelled with a
    // shorter text, then reinstated. Built: the same steps noted on a copy of the record.
    LogbookEntry saved = sampleEntry(QStringLiteral("Party Size 4\r\n") + QString(600, QLatin1Char('y')));
    saved.notified = QString(60, QLatin1Char('n'));
    saved.restricted = true; // as the category has it
    // Copied before the insert, because the insert changes the record it is given. From here on
    // only the note functions change this copy, so any step they leave out shows up as a
    // difference from the stored row.
    LogbookEntry built = saved;
    const qint32 id = insert(saved, CardInput::of(kLogbookStoreCard));
    // The cipher is keyed by the entry's id, so it can be made only after the insert has returned
    // one.
    const QString cipher =
        LogbookWriter::cardCipher(CardInput::of(kLogbookStoreCard), id, true, false).value_or(QString());
    LogbookWriter::noteNew(built, id, cipher, stamp());
    QList<QVariantList> history;
    // The first pass cancels and the second reinstates. The minutes 20 and 40 give the two changes
    // different times, so a history row carrying the wrong stamp is noticed.
    for (const auto& [cancelled, text, minute] :
         {std::tuple{true, QStringLiteral("Short now"), 20}, std::tuple{false, QStringLiteral("Back"), 40}}) {
        saved.cancelled = built.cancelled = cancelled;
        saved.text = built.text = text;
        ASSERT_TRUE(UpdateLogBook(saved, CardInput::unchanged(), stamp(minute)));
        // One call does two jobs: it brings the built record up to date and returns the history
        // values that the same save should have stored.
        history << LogbookWriter::noteChange(built, stamp(minute));
    }

    const QStringList columns = LogbookWriter::rowColumns();
    QSqlQuery row = Sql::run(db(),
                             QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM Logbook WHERE LogID = ?"),
                             {id});
    ASSERT_TRUE(row.next());
    const QVariantList values = LogbookWriter::rowValues(built);
    // Names and values come from two separate functions and are matched by position, so a
    // differing length would make the comparison below read past one of them.
    ASSERT_EQ(values.size(), columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        EXPECT_EQ(row.value(int(i)).toString(), Sql::bindable(values.at(i)).toString()) << columns.at(i).toStdString();

    // Sorted by the history table's own id, which puts the rows in the order they were written,
    // the same order as in the list built above.
    QSqlQuery stored =
        Sql::run(db(), QStringLiteral("SELECT ") + LogbookWriter::historyColumns().join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM LogbookHistory ORDER BY LogbookHistoryID"));
    for (const QVariantList& expected : history) {
        ASSERT_TRUE(stored.next());
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(stored.value(int(i)).toString(), expected.at(i).toString()) << i;
    }
    // Two updates must leave two rows and no more; creating the entry adds none.
    EXPECT_FALSE(stored.next());
}

TEST_P(LogbookStoreTest, CardIsStoredOnlyAsTheCipherOfItsOwnEntry)
{
    setOption("EnhancedEncryption", true);
    gSiteKey = QStringLiteral("K1234X");
    LogbookEntry first = sampleEntry();
    // Entered with hyphens. The decrypted value below has digits only, so the separators are
    // dropped before the number is encrypted.
    const qint32 id = insert(first, CardInput::of(QStringLiteral("4111-1111-1111-1111")));

    const QString cipher = storedCard(id);
    EXPECT_FALSE(cipher.isEmpty());
    EXPECT_FALSE(cipher.contains(kLogbookStoreCard));
    EXPECT_EQ(first.encCC, cipher);
    EXPECT_EQ(DecryptCCData(cipher, id), kLogbookStoreCard);
    // Encrypting the same number under the neighbouring id must give another text. A cipher copied
    // to a different entry would therefore not stand for the same card there.
    EXPECT_NE(cipher, EncryptCCData(kLogbookStoreCard, id + 1)) << "keyed by the new entry's id";

    // An unchanged card keeps the very same cipher text through an update, while an explicit empty
    // card, further down, clears it.
    ASSERT_TRUE(UpdateLogBook(first, CardInput::unchanged(), stamp()));
    EXPECT_EQ(storedCard(id), cipher);

    // A cipher text shown in a window is not a number: it is neither encrypted again nor copied.
    LogbookEntry second = sampleEntry();
    const qint32 other = insert(second, CardInput::of(cipher));
    EXPECT_EQ(storedCard(other), QString());
    ASSERT_TRUE(UpdateLogBook(second, CardInput::of(cipher), stamp()));
    EXPECT_EQ(storedCard(other), QString());

    ASSERT_TRUE(UpdateLogBook(first, CardInput::none(), stamp()));
    EXPECT_EQ(storedCard(id), QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LogbookStoreTest, WithNoCreditCardsNoCardIsStored)
{
    LogbookEntry kept = sampleEntry();
    const qint32 id = insert(kept, CardInput::of(kLogbookStoreCard));
    ASSERT_FALSE(storedCard(id).isEmpty());

    // Switched on only after the first entry was stored with a card, so one test covers both a new
    // entry and an older one that still holds a cipher.
    setOption("NoCreditCards", true);
    LogbookEntry fresh = sampleEntry();
    const qint32 other = insert(fresh, CardInput::of(kLogbookStoreCard));
    EXPECT_EQ(storedCard(other), QString());
    EXPECT_EQ(fresh.encCC, QString());
    // The input says the card is unchanged, yet the option wins: the stored cipher is removed, and
    // the caller's record is emptied to match.
    ASSERT_TRUE(UpdateLogBook(kept, CardInput::unchanged(), stamp()));
    EXPECT_EQ(storedCard(id), QString()) << "an update empties the stored card";
    EXPECT_EQ(kept.encCC, QString());
}

TEST_P(LogbookStoreTest, ASaveReadsItsOptionAndCategoryMarkInOneStatement)
{
    // Each case names the category, the option and the mark expected. A category that is not in
    // the table counts as unrestricted.
    const struct
    {
        const char* category;
        bool noCreditCards;
        bool restricted;
    } cases[] = {{"Dinner", false, true}, {"spa", false, false}, {"Dinner", true, true}, {"Unknown", true, false}};
    for (const auto& c : cases) {
        setOption("NoCreditCards", c.noCreditCards);
        LogbookEntry entry = sampleEntry();
        entry.entryType = QLatin1String(c.category);
        // Set to the opposite of what is expected, so the check passes only if the save itself put
        // the category's mark on the record.
        entry.restricted = !c.restricted;
        // Counts only part of the work: on PostgreSQL the expected difference is 0 although a row
        // is written, so the insert's own statement is not in this counter. What it reveals is a
        // separate lookup before the save, of which SQLite is allowed one.
        const qint64 before = Sql::statementCount();
        const qint32 id = insert(entry, CardInput::of(kLogbookStoreCard));
        // The options, the card key's among them, and the mark together; on PostgreSQL inside
        // the insert itself.
        EXPECT_EQ(Sql::statementCount() - before, backend() == Backend::Postgres ? 0 : 1) << c.category;
        EXPECT_EQ(entry.restricted, c.restricted) << c.category;
        EXPECT_EQ(storedCard(id).isEmpty(), c.noCreditCards) << c.category;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LogbookStoreTest, AFailedInsertStoresNothing)
{
    // The text must be longer than 255 characters, or the save would have no continuation rows to
    // write and would not touch the missing table.
    LogbookEntry entry = sampleEntry(QString(600, QLatin1Char('x')));
    {
        // The table is away only within this block. It has to be back before the counts at the
        // end, one of which reads it.
        MissingTable away(db(), QStringLiteral("LogText"));
        // The answer is queued before the failing call because the save raises its error box while
        // it runs.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(InsertLogBook(entry, CardInput::of(kLogbookStoreCard), stamp()), 0);
    }
    ASSERT_EQ(prompt.messages().size(), 1);
    // On PostgreSQL the entry and its continuation rows are one statement.
    const QString step =
        backend() == Backend::Postgres ? QStringLiteral("InsertLogBook") : QStringLiteral("InsertLogText");
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Occurred at:  ") + step +
                                              QStringLiteral(" of Module modDatabase")));
    // A failed insert leaves the record without an id, so the caller can still treat it as new and
    // try again.
    EXPECT_EQ(entry.logId, 0);
    // On SQLite the failure comes at the continuation step, after the entry's own row was written.
    // An empty table here shows that the row was taken back with the transaction.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 0);
}

TEST_P(LogbookStoreTest, SavesKeepTheirStatementsPreparedOnTheConnectionAndSurviveAFailure)
{
    // The statements this connection holds prepared on the server; SQLite has no such list.
    auto preparedOnServer = [this]() -> qint64 {
        // A fixed value for SQLite makes the before and after comparison below hold there
        // trivially, so the saves can run on both engines without a second version of the test.
        if (backend() != Backend::Postgres)
            return -1;
        return count(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements"));
    };
    // Inserts with a card and then updates, so a single call goes through the statements of both
    // kinds of save. The text stays above 255 characters, which brings the continuation rows in as
    // well.
    auto save = [this](const QString& text) {
        LogbookEntry entry = sampleEntry(text);
        const qint32 id = insert(entry, CardInput::of(kLogbookStoreCard));
        entry.text += QStringLiteral(" ~~~ confirmed");
        EXPECT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp()));
        return id;
    };
    save(QString(400, QLatin1Char('a')));
    const qint64 kept = preparedOnServer();
    // The lengths 400, 401 and 402 differ, so a statement whose wording depended on the text would
    // be prepared anew and raise the count.
    for (int i = 0; i < 3; ++i)
        save(QString(400 + i, QLatin1Char('b')));
    EXPECT_EQ(preparedOnServer(), kept) << "later saves prepare nothing new";
    if (backend() == Backend::Postgres) {
        EXPECT_GE(kept, 5) << "the card insert's one statement, and the update's row, history, text removal and "
                              "text stay prepared";
    }

    // A table gone for a while fails the kept statement, which works again once it is back.
    {
        MissingTable away(db(), QStringLiteral("LogText"));
        prompt.answer(Prompt::Answer::Ok);
        LogbookEntry entry = sampleEntry(QString(600, QLatin1Char('x')));
        EXPECT_EQ(InsertLogBook(entry, CardInput::none(), stamp()), 0);
    }
    const qint32 id = save(QString(600, QLatin1Char('y')));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(GetTheLogEntry(id, LogSource::Current)->text.startsWith(QString(600, QLatin1Char('y'))));
    // One save, three in the loop and one after the failure make five. The failed insert adds
    // nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 5);
    EXPECT_EQ(prompt.messages().size(), 1);
}

// The server ends the desk's session between two saves (a restart, an administrator's command):
// each kind of save goes on over a new connection without a box.
TEST_P(LogbookStoreTest, SavesGoOnWhenTheServerEndedTheSessionBetweenThem)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "the embedded database has no server to lose";
    LogbookEntry entry = sampleEntry(QStringLiteral("First"));
    const qint32 id = insert(entry);
    LogbookEntry added = sampleEntry(QStringLiteral("Added"));
    LogbookEntry carded = sampleEntry(QStringLiteral("With a card"));
    // One function for each way a save reaches the server, because each has to notice the lost
    // session and recover by its own path.
    const std::function<void()> saves[] = {
        // An update goes in one message, a new entry in one statement, one with a card under an id set aside.
        [&] {
            entry.text = QStringLiteral("Second");
            EXPECT_TRUE(UpdateLogBook(entry, CardInput::unchanged(), stamp()));
        },
        [&] { EXPECT_GT(insert(added), 0); },
        [&] { EXPECT_GT(insert(carded, CardInput::of(kLogbookStoreCard)), 0); },
    };
    for (const auto& save : saves) {
        // The session is ended again before each save. Otherwise only the first would meet a dead
        // connection and the others would run on the one it had reopened.
        EndOwnSession(db());
        save();
    }
    EXPECT_EQ(GetTheLogEntry(id, LogSource::Current)->text, QStringLiteral("Second"));
    EXPECT_EQ(GetTheLogEntry(added.logId, LogSource::Current)->text, QStringLiteral("Added"));
    // The card must open under the id the entry really received, even though the session that
    // might have set an id aside is gone.
    EXPECT_EQ(DecryptCCData(storedCard(carded.logId), carded.logId), kLogbookStoreCard);
    // Three rows for three entries: a save repeated on the new connection must not store its entry
    // twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 3);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The store asks the saving account's right to the category at the save itself, whatever window
// or command led there: on both engines, an insert or update by an account that may not save into
// the category stores nothing and says why. An entry the program writes itself names no account.
TEST_P(LogbookStoreTest, ASaveByAnAccountGoesOnlyIntoACategoryItMaySaveInto)
{
    // Adds an active account and returns its id. The flag is the only right that differs between
    // the two, and its number is built into the names, giving "Member 1" and "Member 0", so they
    // do not clash.
    const auto member = [this](bool allLogs) {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Zedodidur (UserProfile, Zedodidur, Initials, Status, "
                                                   "AllLogs) VALUES (?, ?, ?, 'A', ?) RETURNING ConciergeID"),
                                    {QString(QStringLiteral("m") + QString::number(allLogs)),
                                     QString(QStringLiteral("Member ") + QString::number(allLogs)),
                                     QString(QStringLiteral("M") + QString::number(allLogs)), allLogs ? 1 : 0})
                          .value_or(0));
    };
    SaveStamp granted = stamp();
    granted.account = member(true);
    SaveStamp refused = stamp();
    refused.account = member(false);

    LogbookEntry entry = sampleEntry();
    // The refused saves raise boxes for which no answer was queued. The first one's text is
    // checked below.
    prompt.allowUnexpected();
    EXPECT_EQ(InsertLogBook(entry, CardInput::of(kCard), refused), 0);
    EXPECT_EQ(prompt.texts(), QStringList{CategoryNotGrantedText(QStringLiteral("Dinner"))});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);

    // The record refused a moment ago is saved again by the other account, so a refusal must leave
    // it fit for a new insert.
    const qint32 id = InsertLogBook(entry, CardInput::of(kCard), granted);
    ASSERT_GT(id, 0);
    // A copy is changed, so the untouched record still holds the old text to compare with after
    // the refused update.
    LogbookEntry changed = entry;
    changed.text = QStringLiteral("Moved to eight");
    QSqlError failure;
    EXPECT_FALSE(UpdateLogBook(changed, CardInput::unchanged(), refused, &failure));
    // A missing right must not look like a save lost to another desk, because a caller tells the
    // two apart by this test on the error.
    EXPECT_FALSE(RecordChanged(failure));
    EXPECT_EQ(GetTheLogEntry(id, LogSource::Current)->text, entry.text);
    // This stamp names no account, so the same change that was refused above goes through without
    // the right being asked.
    EXPECT_TRUE(UpdateLogBook(changed, CardInput::unchanged(), stamp()));
    EXPECT_EQ(GetTheLogEntry(id, LogSource::Current)->text, QStringLiteral("Moved to eight"));
}

TEST_P(LogbookStoreTest, AFailedUpdateKeepsTheOldRowAndText)
{
    // One continuation row of 45 characters before, and two of 255 and 190 for the new text. The
    // update therefore has old rows to remove and new ones to write when the table is missing.
    const QString original = QString(300, QLatin1Char('o'));
    LogbookEntry entry = sampleEntry(original);
    const qint32 id = insert(entry);

    LogbookEntry changed = entry;
    changed.text = QString(700, QLatin1Char('n'));
    changed.cancelled = true;
    {
        MissingTable away(db(), QStringLiteral("LogText"));
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(UpdateLogBook(changed, CardInput::none(), stamp()));
    }
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("Occurred at:  UpdateLogBook of Module modDatabase")));
    // The loaded state still says not cancelled, since nothing was stored. A later successful try
    // with this record would thus still count as the cancellation.
    EXPECT_FALSE(changed.loadedCancelled);
    const auto read = GetTheLogEntry(id, LogSource::Current);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, original);
    EXPECT_FALSE(read->cancelled);
    // Row, text and history stand or fall together: the failed save leaves no history row claiming
    // a change that did not happen.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory")), 0);

    // An entry removed meanwhile (by another workstation) is not written again.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Logbook WHERE LogID = ?"), {id}));
    // The continuation rows go as well, so the count of zero at the end shows that the refused
    // update wrote none of its own.
    ASSERT_EQ(DeleteLogText(id), 0);
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(UpdateLogBook(changed, CardInput::unchanged(), stamp()));
    // This is the second box of the test; the first came from the missing table.
    EXPECT_TRUE(prompt.texts().value(1).startsWith(QStringLiteral("Error: 3021")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 0);
}

TEST_P(LogbookStoreTest, ReadsOfMissingNullAndArchivedRows)
{
    // Reads of an unknown id answer with no entry or an empty text and raise no box, as the last
    // check of the test confirms.
    EXPECT_FALSE(GetTheLogEntry(999, LogSource::Current));
    EXPECT_EQ(GetTheLogText(999, LogSource::Archive), QString());
    EXPECT_EQ(GetConciergeOfEntry(999), QString());

    // A row written by hand with NULLs loads whole, as empty texts and zeros.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (GuestID, ProfileID, EntryType, EntryDate, NoteField, "
                                       "Complete) VALUES (NULL, NULL, NULL, NULL, NULL, NULL)")));
    // The table held nothing before, so the highest id belongs to the row just written by hand.
    const qint32 bare = qint32(count(QStringLiteral("SELECT MAX(LogID) FROM Logbook")));
    const auto read = GetTheLogEntry(bare, LogSource::Current);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->guestId, QString());
    EXPECT_EQ(read->profileId, 0);
    EXPECT_EQ(read->text, QString());
    EXPECT_FALSE(read->complete);

    // The archive has its own continuation rows and no author lookup.
    ASSERT_TRUE(Sql::exec(
        db(), QStringLiteral("INSERT INTO LogbookArch (LogID, EnteredBy, NoteField) VALUES (7, 'Ann', 'Head ')")));
    // Written without an archived entry of its own length in mind: 300 characters become two rows,
    // 255 and 45, next to the five characters in the entry's own row.
    ASSERT_TRUE(InsertLogTextA(7, QString(300, QLatin1Char('t'))));
    EXPECT_EQ(pieces(7, "LogTextArch").size(), 2);
    EXPECT_EQ(GetTheLogText(7, LogSource::Archive), QString(300, QLatin1Char('t')));
    // The same id is asked for in the current tables, where it does not exist. Text from the
    // archive must not leak into that answer.
    EXPECT_EQ(GetTheLogText(7, LogSource::Current), QString());
    EXPECT_EQ(GetTheLogEntry(7, LogSource::Archive)->text, QStringLiteral("Head ") + QString(300, QLatin1Char('t')));
    EXPECT_EQ(GetConciergeOfEntry(7), QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// On PostgreSQL a new entry with a card goes in one statement under the id its session set aside
// at the entry before; without such an id (the first entry of a session) it takes two.
TEST_P(LogbookStoreTest, NewEntriesWithACardGoInOneStatementUnderTheIdSetAside)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "SQLite writes an entry in steps of one transaction";
    int statements = 0;
    // The watcher is called for each statement run through the kept statements and holds a
    // reference to the local counter.
    KeptStatements::setWatcher([&statements](const QString&, const QVariantList&) { ++statements; });
    // A failed ASSERT leaves the test early, so removal is tied to the scope. The guard is
    // declared after the counter and so runs before it goes away, and no later statement can write
    // to a dead variable.
    const QScopeGuard unwatch([] { KeptStatements::setWatcher({}); });
    // Resets the counter, inserts, then checks the result. The reads after the insert are not seen
    // by the watcher, or the count of 1 expected for a prepared id could not hold.
    auto insertCounted = [&](const QString& text) {
        statements = 0;
        LogbookEntry entry = sampleEntry(text);
        const qint32 id = insert(entry, CardInput::of(kLogbookStoreCard));
        EXPECT_EQ(entry.encCC, storedCard(id));
        EXPECT_EQ(DecryptCCData(storedCard(id), id), kLogbookStoreCard) << "the cipher is keyed by the entry's own id";
        EXPECT_EQ(GetTheLogEntry(id, LogSource::Current)->text, text);
        return std::pair{id, statements};
    };
    // The session forgets what it set aside (as a connection opened again would).
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SELECT set_config('quorvel.set_aside_logid', '', false)")));
    const auto first = insertCounted(QString(500, QLatin1Char('f')));
    EXPECT_EQ(first.second, 2);
    // The first insert took two statements but also set aside the next id, which this one uses up
    // in a single statement.
    const auto second = insertCounted(QStringLiteral("Second"));
    EXPECT_EQ(second.second, 1);
    EXPECT_NE(second.first, first.first);
    // The last argument, false, makes the setting apply to the session and not just to the current
    // transaction, so it is still in force when the next insert runs.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("SELECT set_config('quorvel.set_aside_logid', '', false)")));
    const auto third = insertCounted(QStringLiteral("Third"));
    EXPECT_EQ(third.second, 2) << "an id the session no longer holds is not used";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 3);

    // Options changed at another desk: the cipher made for the old ones is not stored.
    setOption("NoCreditCards", true);
    // Counted by hand here, because the helper expects the card to open again and this entry must
    // end up without one.
    statements = 0;
    LogbookEntry withoutCards = sampleEntry();
    const qint32 noCard = insert(withoutCards, CardInput::of(kLogbookStoreCard));
    EXPECT_EQ(storedCard(noCard), QString());
    // The first statement carries a cipher that no longer fits the options and is not accepted;
    // the second stores the entry without it.
    EXPECT_EQ(statements, 2);
    setOption("NoCreditCards", false);
    const auto again = insertCounted(QStringLiteral("Cards again"));
    // The same happens in the other direction: the session still went by the option as it last saw
    // it, sent no card, and needed a second statement once the option was found changed.
    EXPECT_EQ(again.second, 2) << "the session asked again with the card encrypted";
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Two programs rewrite one entry at the same moment, round after round, one with a long text
// (several continuation rows) and one with a short one. Whichever save is stored, the stored text
// is exactly its own: no continuation row of the other save is left behind.
const char* const kLogbookStoreRaceDatabase = "QUORVEL_STORE_RACE_DATABASE";
// Both kinds of race program read the same three variables. Which of them a started process runs
// is decided by the test name pattern handed to RunTwoRacePrograms.
const char* const kLogbookStoreRaceFolder = "QUORVEL_STORE_RACE_FOLDER";
const char* const kLogbookStoreRaceTag = "QUORVEL_STORE_RACE_TAG";
constexpr int kUpdateRounds = 25;

// Gives each save a text that names its program and round. For round 3, A writes "A3 " and 1500
// letters, which is 1503 characters and five continuation rows, while B writes 203 characters and
// needs none. A mix of the two saves is therefore easy to see.
QString raceText(const QString& tag, int round)
{
    const bool longText = tag == QLatin1String("A");
    return tag + QString::number(round) + QLatin1Char(' ') +
           QString(longText ? 1500 : 200, longText ? QLatin1Char('a') : QLatin1Char('b'));
}

TEST(UpdateRaceProgram, RewritesTheEntryEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLogbookStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the update race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString folder = qEnvironmentVariable(kLogbookStoreRaceFolder);
    const QString tag = qEnvironmentVariable(kLogbookStoreRaceTag);
    // The parent stores one entry before it starts the programs, so the lowest id is that entry in
    // both of them.
    const qint32 id = Sql::scalar(Db::main(), QStringLiteral("SELECT MIN(LogID) FROM Logbook")).value_or(0).toInt();
    ASSERT_GT(id, 0);
    for (int round = 0; round < kUpdateRounds; ++round) {
        // Each round uses two meeting numbers, for example 6 and 7 in round 3, so a meeting is
        // never confused with an earlier one.
        ASSERT_TRUE(MeetOtherProgram(folder, 2 * round, tag));
        // Read after the meeting, so the other program may save before or after this read. In the
        // first case both saves can be stored, in the second the later one is refused; both are
        // accepted here.
        std::optional<LogbookEntry> entry = GetTheLogEntry(id, LogSource::Current);
        ASSERT_TRUE(entry);
        entry->text = raceText(tag, round);
        // A save that finds the other program's save already stored writes nothing.
        QSqlError failure;
        if (!UpdateLogBook(*entry, CardInput::unchanged(), SaveStamp{tag, tag, QDateTime::currentDateTime()}, &failure))
            ASSERT_TRUE(RecordChanged(failure)) << failure.text().toStdString();
        // Waits until both saves are over. Without this the read below could run while the other
        // program is still to save, and the other could already be in the next round.
        ASSERT_TRUE(MeetOtherProgram(folder, 2 * round + 1, tag));
        const QString stored = GetTheLogEntry(id, LogSource::Current)->text;
        // Which program won does not matter, only that the text is entirely one of the two written
        // in this round. Text left from an earlier round fails too, as its number differs.
        EXPECT_TRUE(stored == raceText(QStringLiteral("A"), round) || stored == raceText(QStringLiteral("B"), round))
            << "round " << round << ": " << stored.left(12).toStdString() << "... of " << stored.size();
    }
    Db::close(Db::kMain);
}

TEST_P(LogbookStoreTest, TwoProgramsRewritingOneEntryAtOnceLeaveOneWholeText)
{
    LogbookEntry entry = sampleEntry(QString(900, QLatin1Char('x')));
    const qint32 id = insert(entry);
    RunTwoRacePrograms(QStringLiteral("UpdateRaceProgram.*"), kLogbookStoreRaceDatabase, gConnectString,
                       kLogbookStoreRaceFolder, TestScratchFolder(QStringLiteral("update-race")), kLogbookStoreRaceTag);
    // At least one save per round is stored, each with its history row.
    const qint64 history = count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory WHERE LogbookID = ?"), {id});
    // In each round at least the first save succeeds, and at most both do, so 25 rounds leave
    // between 25 and 50 history rows.
    EXPECT_GE(history, kUpdateRounds);
    EXPECT_LE(history, 2 * kUpdateRounds);
    const QString text = GetTheLogEntry(id, LogSource::Current)->text;
    // Reading joins the rows, so the raw rows are also compared with a fresh split of that text.
    // This catches pieces that are cut or numbered differently from what a single save would
    // leave.
    EXPECT_EQ(pieces(id), SplitLogText(SplitEntryText(text).rest));
}

// Two programs add entries with a card at the same moment, round after round: every entry gets
// an id of its own, and its card opens under that id.
constexpr int kInsertRounds = 5;
// With five rounds, each program adds 75 entries and the two together 150.
constexpr int kInsertsPerRound = 15;

TEST(InsertRaceProgram, AddsEntriesWithACardEachRoundWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kLogbookStoreRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the insert race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kLogbookStoreRaceTag);
    for (int round = 0; round < kInsertRounds; ++round) {
        // Meeting at the start of every round brings the programs level again, so their inserts
        // keep overlapping even if one of them is faster.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kLogbookStoreRaceFolder), round, tag));
        for (int i = 0; i < kInsertsPerRound; ++i) {
            LogbookEntry entry;
            entry.entryType = QStringLiteral("Dinner");
            // The tag is stored in the row as well as at the head of the text, which lets the
            // parent check that a row and its text come from the same program.
            entry.lastName = tag;
            // The number runs on through the rounds, so round 2 and entry 3 give 33 and no program
            // repeats a text. The 300 letters force a continuation row, which must be attached to
            // the right id.
            entry.text =
                tag + QString::number(round * kInsertsPerRound + i) + QLatin1Char(' ') + QString(300, QLatin1Char('t'));
            ASSERT_GT(InsertLogBook(entry, CardInput::of(kLogbookStoreCard),
                                    SaveStamp{tag, tag, QDateTime::currentDateTime()}),
                      0);
        }
    }
    Db::close(Db::kMain);
}

TEST_P(LogbookStoreTest, TwoProgramsAddingEntriesWithACardAtOnceGiveEachItsOwnId)
{
    RunTwoRacePrograms(QStringLiteral("InsertRaceProgram.*"), kLogbookStoreRaceDatabase, gConnectString,
                       kLogbookStoreRaceFolder, TestScratchFolder(QStringLiteral("insert-race")), kLogbookStoreRaceTag);
    QSqlQuery rows = Sql::run(db(), QStringLiteral("SELECT LogID, LastName, EncCC FROM Logbook"));
    QSet<QString> texts;
    int entries = 0;
    while (rows.next()) {
        ++entries;
        const qint32 id = rows.value(0).toInt();
        // The cipher opens only under the id it was made for, so an entry stored under another id
        // than the one used for encryption is found here.
        EXPECT_EQ(DecryptCCData(rows.value(2).toString(), id), kLogbookStoreCard) << id;
        const QString text = GetTheLogEntry(id, LogSource::Current)->text;
        EXPECT_TRUE(text.startsWith(rows.value(1).toString())) << id;
        // Texts are unique by tag and number. A set smaller than the number of entries would mean
        // that two ids read back the same text.
        texts << text;
    }
    EXPECT_EQ(entries, 2 * kInsertRounds * kInsertsPerRound);
    EXPECT_EQ(texts.size(), entries) << "each entry kept its own text";
}

QUORVEL_DB_TEST_SUITE(LogbookStoreTest);

} // namespace
