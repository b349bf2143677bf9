/*
 * Tests the move of logbook entries from the live tables to the archive tables: what is carried
 * over, what is merged, what a failed move leaves behind, and what happens when two processes move
 * the same entries. The single-process tests insert through the fixture, call
 * ArchiveLogbookEntries and then read both sides back. The race test commits its entries and
 * starts this same executable twice, passing the connection string and direction through
 * environment variables. Those child runs execute the plain mover test, whose printed count the
 * parent reads from standard output and adds up.
 */
#include <logbook/LogbookArchive.h>
#include <logbook/LogbookWriter.h>

#include "EntryFixture.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/Globals.h>

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kMoverDb = "QUORVEL_ARCHIVE_MOVER_DB";
// Any non-empty value reverses the order; the value itself is not looked at.
constexpr const char* kMoverReverse = "QUORVEL_ARCHIVE_MOVER_REVERSE";
constexpr int kRaceEntries = 240;
// A mover that sees all 240 entries makes 240 / 40 = 6 calls, so the two processes have several
// chances to overlap.
constexpr int kRaceBatch = 40;

class LogbookArchiveTest : public EntryFixture
{
};

TEST_P(LogbookArchiveTest, MovedEntriesKeepTheirIdAndTextButNotTheirMessageNotes)
{
    // At 406 characters the text needs one continuation piece beside its row, and the apostrophe
    // checks that quoting survives the move.
    LogbookEntry longEntry = sampleEntry(QString(400, QLatin1Char('l')) + QStringLiteral("'s end"));
    const qint32 moved = insert(longEntry, CardInput::of(QStringLiteral("4111111111111111")));
    LogbookEntry shortEntry = sampleEntry();
    const qint32 alsoMoved = insert(shortEntry);
    LogbookEntry staying = sampleEntry(QString(300, QLatin1Char('s')));
    const qint32 stays = insert(staying);

    EXPECT_EQ(ArchiveLogbookEntries({moved, alsoMoved, 9999}), 2) << "an id that is not live is skipped";

    const auto archived = GetTheLogEntry(moved, LogSource::Archive);
    ASSERT_TRUE(archived);
    EXPECT_EQ(archived->logId, moved);
    EXPECT_EQ(archived->text, longEntry.text);
    EXPECT_EQ(archived->encCC, longEntry.encCC);
    EXPECT_EQ(archived->enteredBy, longEntry.enteredBy);
    EXPECT_EQ(archived->referDate, QStringLiteral("2024/03/09"));
    EXPECT_EQ(archived->msgNotes, QString());
    EXPECT_EQ(pieces(moved, "LogTextArch").size(), 1);
    EXPECT_FALSE(GetTheLogEntry(moved, LogSource::Current));
    EXPECT_TRUE(pieces(moved).isEmpty());
    EXPECT_EQ(GetTheLogEntry(alsoMoved, LogSource::Archive)->text, shortEntry.text);

    EXPECT_EQ(GetTheLogEntry(stays, LogSource::Current)->text, staying.text);
    EXPECT_EQ(pieces(stays).size(), 1);
    // The result holds 0 here, which differs from the result without a value that a failed move
    // gives.
    EXPECT_EQ(ArchiveLogbookEntries({moved}), 0) << "moved once only";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), 2);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// An archive of an earlier version may already hold a LogID, and elements of it: the move keeps them
// beside the live entry's, a label both hold once.
TEST_P(LogbookArchiveTest, ElementsTheArchiveHeldForTheIdStayBesideTheMovedEntrysOwn)
{
    markSchemaChanged();
    // Lets the archive hold two rows of one LogID, as the old row is inserted before the move
    // brings the live one.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DROP INDEX UX_LogbookArch_LogID")));
    // The labels must be in the designs before the insert below, so that the live entry gets its
    // Party Size element.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES "
                                               "(1, 0, 'Party Size'), (1, 1, 'Vessel')")));
    LogbookEntry entry = sampleEntry(QStringLiteral("Party Size 4"));
    const qint32 id = insert(entry);
    const QStringList type = column(QStringLiteral("SELECT EntryType FROM Logbook WHERE LogID = ?"), {id});
    ASSERT_EQ(type.size(), 1);
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO LogbookArch (LogID, EntryType, ReferDate, NoteField) VALUES "
                                         "(?, ?, '2020/01/01', 'Vessel Aurora; Party Size 2')"),
                          {id, type.first()}));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO LogElementArch (Element, EntryType, LogID, ReferDate) VALUES "
                                         "('Vessel', ?, ?, '2020/01/01'), ('Party Size', ?, ?, '2020/01/01')"),
                          {type.first(), id, type.first(), id}));

    EXPECT_EQ(ArchiveLogbookEntries({id}), 1);
    // The archive held Vessel and Party Size and the live entry brings Party Size: the union is
    // two rows, not three.
    EXPECT_EQ(column(QStringLiteral("SELECT Element FROM LogElementArch WHERE LogID = ? ORDER BY Element"), {id}),
              (QStringList{QStringLiteral("Party Size"), QStringLiteral("Vessel")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogElement")), 0);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(LogbookArchiveTest, AFailedMoveLeavesEveryEntryLive)
{
    LogbookEntry entry = sampleEntry(QString(400, QLatin1Char('x')));
    const qint32 id = insert(entry);
    {
        // The text is long enough to need LogTextArch, so the move fails on its continuation. The
        // table is away for this block alone.
        MissingTable away(db(), QStringLiteral("LogTextArch"));
        // The answer is queued before the call because the failing move shows a box, whose text is
        // checked below.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(ArchiveLogbookEntries({id}));
    }
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("ArchiveLogbookEntries")));
    EXPECT_EQ(GetTheLogEntry(id, LogSource::Current)->text, entry.text);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), 0);
}

// Started as a separate program by the race below: moves every entry in batches, forwards
// or backwards, and prints how many it moved.
TEST(LogbookArchiveMover, MovesTheRaceEntriesWhenStartedAsAMover)
{
    const QString connection = qEnvironmentVariable(kMoverDb);
    // Unset and empty read alike, so an ordinary run of the test program skips this test.
    if (connection.isEmpty())
        GTEST_SKIP() << "runs only as a mover process of the race test";
    QString error;
    ASSERT_TRUE(Db::open(connection, Db::kMain, &error)) << error.toStdString();
    QList<qint32> ids;
    // The ids are listed once, before the first move. Those the other mover takes meanwhile are
    // skipped and not counted, and a mover that starts last may find none and print 0.
    QSqlQuery query = Sql::run(Db::main(), QStringLiteral("SELECT LogID FROM Logbook ORDER BY LogID"));
    while (query.next())
        ids << query.value(0).toInt();
    // Reversing the whole list turns round both the batches and the ids within them, so the two
    // movers meet the same rows in opposite order.
    if (!qEnvironmentVariable(kMoverReverse).isEmpty())
        std::reverse(ids.begin(), ids.end());
    qint32 total = 0;
    for (qsizetype from = 0; from < ids.size(); from += kRaceBatch) {
        const auto moved = ArchiveLogbookEntries(ids.mid(from, kRaceBatch));
        // A failed batch ends the test before the count is printed, which the race test notices as
        // a missing "moved=".
        ASSERT_TRUE(moved);
        total += *moved;
    }
    std::printf("moved=%d\n", total);
    Db::close(Db::kMain);
}

TEST_P(LogbookArchiveTest, TwoProgramsMovingTheSameEntriesMoveEachOnce)
{
    {
        Transaction transaction(db());
        LogbookWriter writer(transaction, true);
        for (int i = 0; i < kRaceEntries; ++i) {
            LogbookEntry entry = sampleEntry(QString(300 + i, QLatin1Char('r')));
            ASSERT_TRUE(writer.insert(entry, CardInput::unchanged(), stamp()));
        }
        // The commit must come before the movers start, since other processes cannot see
        // uncommitted rows.
        ASSERT_TRUE(transaction.commit());
    }
    std::vector<std::unique_ptr<QProcess>> movers;
    // Both processes are started before either is waited for; waiting inside this loop would run
    // them one after the other.
    for (bool reverse : {false, true}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kMoverDb), gConnectString);
        if (reverse)
            environment.insert(QString::fromLatin1(kMoverReverse), QStringLiteral("1"));
        process->setProcessEnvironment(environment);
        // Errors go straight to this program's error output, leaving standard output to be read
        // for the count.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=LogbookArchiveMover.*")});
        movers.push_back(std::move(process));
    }
    int total = 0;
    for (auto& process : movers) {
        ASSERT_TRUE(process->waitForFinished(120000));
        const QString output = QString::fromUtf8(process->readAllStandardOutput());
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        const qsizetype at = output.indexOf(QStringLiteral("moved="));
        ASSERT_GE(at, 0) << output.toStdString();
        // Skips the six characters of "moved=" and reads to the line's end, as the test framework
        // prints more after it.
        total += output.mid(at + 6).section(QLatin1Char('\n'), 0, 0).toInt();
    }
    // Any split will do, such as 80 and 160; an entry counted by both movers would push the sum
    // above 240.
    EXPECT_EQ(total, kRaceEntries);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook")), 0);
    // Equal distinct and plain counts show that no LogID was archived twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT LogID) FROM LogbookArch")), kRaceEntries);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch")), kRaceEntries);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogText")), 0);
    // Every continuation moved: one piece each, two for the 29 texts longer than 510 characters.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogTextArch")), kRaceEntries + 29);
}

QUORVEL_DB_TEST_SUITE(LogbookArchiveTest);

} // namespace
