// The logbook export run: the file it writes, and the files it leaves alone.
#include <export/LogbookExportRun.h>
#include <platform/ProgramState.h>

#include "DbTest.h"
#include "WrittenFileBox.h"

#include <common/Files.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs RunLogbookExport against seeded entries with scripted answers to its boxes, then compares
// the outcome, the bytes on disk, the boxes shown and the paths handed to the desktop. The fixture
// signs a member in through globals and replaces the URL opener with one that records into this
// list. Answers must be queued before a run, in the order its boxes come up. The last test formats
// a single line without a database to check the masking.
QStringList g_opened;
// Returns true, as if the desktop had opened the file, so the run shows no further box.
bool recordExportOpen(const QString& path)
{
    g_opened << path;
    return true;
}

// A desktop without a program for the file.
bool noProgram(const QString& path)
{
    g_opened << path;
    return false;
}

class LogbookExportRunTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_folder = TestScratchFolder(QStringLiteral("logbook_export"));
        QDir().mkpath(m_folder);
        // The list outlives a single test, so paths from an earlier one are dropped here.
        g_opened.clear();
        SetUrlOpener(&recordExportOpen);
        // An administrator who sees every category.
        const auto member = Sql::insertId(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, AllLogs) "
                                                               "VALUES ('admin', 'AD', ?) RETURNING ConciergeID"),
                                          {true});
        ASSERT_TRUE(member);
        // The request built below names no user, so the member and his sign-in are set through
        // these globals.
        gConciergeID = qint32(*member);
        gAuthorized = true;
    }
    void TearDown() override
    {
        // The opener is shared by the whole program, so it is reset for the tests that follow.
        SetUrlOpener(nullptr);
        DbTest::TearDown();
    }
    // Stores a long text as 255-character pieces: the first in Logbook.NoteField, the rest in
    // LogText with Sequence counting from 1. A text of 331 characters leaves 255 in the entry and
    // 76 in one LogText row.
    void addEntry(qint32 logId, const QString& last, const char* category, const char* referDate, const QString& text)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO Logbook (LogID, LastName, FirstName, EntryType, ReferDate, "
                                             "ReferTime, EnteredBy, RoomNumber, NoteField) VALUES "
                                             "(?, ?, 'Al', ?, ?, '09:30', 'Pat', '12', ?)"),
                              {logId, last, QLatin1String(category), QLatin1String(referDate), text.left(255)}));
        for (qsizetype at = 255, sequence = 1; at < text.size(); at += 255, ++sequence)
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, ?, ?)"),
                                  {logId, qint64(sequence), text.mid(at, 255)}));
    }
    // Sorting by date fixes the order of the lines. The ID in each item must agree with
    // categoryIds, which ties an entry's category name to its item columns.
    LogbookExportRequest request(const char* file = "out.csv") const
    {
        LogbookExportRequest r;
        r.selection.categoryNames = {QStringLiteral("Limousine"), QStringLiteral("Spa")};
        r.selection.sort = {3, 0, 0, 0, 0, 0, 0, 0};
        r.items = {{7, QStringLiteral("Limousine"), QStringLiteral("Pickup Time")},
                   {7, QStringLiteral("Limousine"), QStringLiteral("Company")},
                   {8, QStringLiteral("Spa"), QStringLiteral("Time")}};
        r.categoryIds = {{QStringLiteral("Limousine"), 7}, {QStringLiteral("Spa"), 8}};
        r.path = m_folder + QLatin1String(file);
        return r;
    }
    // Gives a marker for a file that cannot be read, so a missing file is not mistaken for an
    // empty one.
    QByteArray written(const char* file = "out.csv") const
    {
        QFile f(m_folder + QLatin1String(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void writeEarlierFile(const char* file = "out.csv") const
    {
        QFile f(m_folder + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
    // File names are appended with no separator between, so the path has to end in one.
    QString m_folder;
};

// The item headings join category and label with a dot, in the order of the request's items. The
// one with a space is quoted, while fixed headings such as Last Name stay bare.
const QByteArray kHeader = "Last Name,First Name,Refer Date,Refer Time,Zedodidur,Logbook Type,Logbook ID,Room Number,"
                           "\"Limousine.Pickup Time\",Limousine.Company,Spa.Time\r\n";

TEST_P(LogbookExportRunTest, WritesAHeaderAndALinePerEntryWithTheItemValues)
{
    addEntry(1, QStringLiteral("Ames"), "Limousine", "2025/01/02",
             QStringLiteral("Pickup Time: 10:30\r\nCompany: Blue Car, Inc"));
    // The label Time begins after character 255, so its value is found only if the LogText piece
    // is joined on. The category is stored as SPA and must still match the item of Spa.
    addEntry(2, QStringLiteral("Smith, Jr"), "SPA", "2025/01/03",
             QStringLiteral("Treatment: Massage\r\n") + QString(300, QLatin1Char('x')) + QStringLiteral("\r\nTime: 4pm"));
    addEntry(3, QStringLiteral("Cole"), "Limousine", "2025/01/04", QStringLiteral("Company: \"Best\" Cars\r\nFree text"));
    prompt.answer(Prompt::Answer::Yes);
    // The question names the program the desktop opens the file with.
    SetDesktopProgramNamer([](const QString& path) {
        return path.endsWith(QLatin1String(".csv")) ? QStringLiteral("LibreOffice Calc") : QString();
    });
    const ExportRunOutcome outcome = RunLogbookExport(request());
    // Reset before the assertions, since a failing ASSERT leaves the test at once and would keep
    // the namer in place.
    SetDesktopProgramNamer(nullptr);
    EXPECT_EQ(outcome.result, ExportRunResult::Written);
    EXPECT_EQ(outcome.count, 3);
    // Each line has eleven fields, and columns of another category stay empty: Ames ends in a
    // comma for Spa.Time, and Smith has two empty fields before 4pm.
    EXPECT_EQ(QString::fromLatin1(written()), QString::fromLatin1(kHeader + "Ames,Al,2025/01/02,09:30,Pat,Limousine,1,12,10:30,\"Blue Car, Inc\",\r\n"
                                   "\"Smith, Jr\",Al,2025/01/03,09:30,Pat,SPA,2,12,,,4pm\r\n"
                                   "Cole,Al,2025/01/04,09:30,Pat,Limousine,3,12,,\"\"\"Best\"\" Cars\",\r\n"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().constFirst().title, QStringLiteral("Export Complete"));
    EXPECT_TRUE(prompt.messages().constFirst().text.startsWith(QStringLiteral("You have successfully exported 3 records")));
    EXPECT_TRUE(prompt.messages().constFirst().text.endsWith(QStringLiteral("\r\rWould you like to view this in "
                                                                            "LibreOffice Calc?")))
        << prompt.messages().constFirst().text.toStdString();
    EXPECT_EQ(g_opened, QStringList{m_folder + QStringLiteral("out.csv")});
    // The progress box, begun before the entries are read, counted from none.
    EXPECT_EQ(prompt.waitTexts(), QStringList{QStringLiteral("Exporting the Logbook entries...")});
    ASSERT_FALSE(prompt.progressTexts().isEmpty());
    EXPECT_EQ(prompt.progressTexts().constFirst(),
              QStringLiteral("0 of 0: Exporting the Logbook entries... 0 rows written."));
}

TEST_P(LogbookExportRunTest, AFileNoProgramOpensIsNamedWhereItWasWritten)
{
    addEntry(1, QStringLiteral("Ames"), "Limousine", "2025/01/02", QStringLiteral("Pickup Time: 10:30"));
    SetUrlOpener(&noProgram);
    // Yes asks to view the file, and Ok closes the box that names its path after the opener
    // returned false.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    // The result stays Written, because failing to open the file does not undo the export.
    EXPECT_EQ(RunLogbookExport(request()).result, ExportRunResult::Written);
    EXPECT_EQ(g_opened, QStringList{m_folder + QStringLiteral("out.csv")});
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.texts().at(1), WrittenFileBox(m_folder + QStringLiteral("out.csv")));
}

TEST_P(LogbookExportRunTest, AnEarlierFileStaysAsItWasWhenNothingIsWritten)
{
    addEntry(1, QStringLiteral("Ames"), "Limousine", "2025/01/02", QStringLiteral("Pickup Time: 10:30"));
    writeEarlierFile();
    // Refuses to replace the earlier file.
    prompt.answer(Prompt::Answer::No);
    EXPECT_EQ(RunLogbookExport(request()).result, ExportRunResult::Declined);
    EXPECT_EQ(written(), QByteArray("earlier\r\n"));
    EXPECT_EQ(prompt.messages().constFirst().title, QStringLiteral("File Exists"));

    LogbookExportRequest none = request();
    none.selection.categoryNames = {QStringLiteral("Golf")};
    prompt.clear();
    // Yes agrees to the replacement and Ok closes the No Records box. The earlier file must
    // survive even so, which means it may not be emptied before entries are found.
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    EXPECT_EQ(RunLogbookExport(none).result, ExportRunResult::NoRecords);
    EXPECT_EQ(written(), QByteArray("earlier\r\n"));
    EXPECT_EQ(prompt.messages().at(1).title, QStringLiteral("No Records"));

    // A file that cannot be replaced (here a folder holds its name).
    QDir().mkpath(m_folder + QStringLiteral("held.csv/inside"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
    EXPECT_EQ(RunLogbookExport(request("held.csv")).result, ExportRunResult::Failed);
    EXPECT_EQ(prompt.messages().constLast().title, QStringLiteral("Permission Denied"));
    // Covers all three runs above, as the list is not cleared between them.
    EXPECT_TRUE(g_opened.isEmpty());
}

TEST_P(LogbookExportRunTest, WritesMoreEntriesThanASixteenBitCounterHolds)
{
    // Above 32767, the highest value of a signed 16-bit counter.
    constexpr int kEntries = 33000;
    {
        // The block commits the entries and ends the transaction before the export reads them.
        Transaction transaction(db());
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                   "WHERE i < ?) INSERT INTO Logbook (LogID, LastName, EntryType, "
                                                   "ReferDate, NoteField) SELECT i, 'Guest', 'Spa', '2025/01/01', "
                                                   "'Time: 9am' FROM n"),
                              {kEntries}));
        ASSERT_TRUE(transaction.commit());
    }
    prompt.answer(Prompt::Answer::No);
    const ExportRunOutcome outcome = RunLogbookExport(request());
    EXPECT_EQ(outcome.count, kEntries);
    // One line break for each entry and one for the header.
    EXPECT_EQ(written().count("\r\n"), kEntries + 1);
    EXPECT_TRUE(written().endsWith(",9am\r\n"));
}

// The store never keeps a card number in the clear; whatever reaches a line is masked all the same.
TEST(LogbookExportLine, MasksACardNumberInEveryColumn)
{
    const QList<ExportOutputItem> items{{7, QStringLiteral("Limousine"), QStringLiteral("Deposit")}};
    // The number stands once in a fixed field with spaces and once in an item value with hyphens,
    // so both routes into the line are checked.
    const QString line = ExportEntryLine({QStringLiteral("Ames 4111 1111 1111 1111"), QString(), QString(), QString(),
                                          QString(), QString(), QStringLiteral("1"), QString()},
                                         7, QStringLiteral("Deposit: 4111-1111-1111-1111 paid"), items);
    EXPECT_FALSE(line.contains(QStringLiteral("1111 1111 1111"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("1111-1111-1111"))) << line.toStdString();
    // One group of 1111 is left in each of the two columns; a number in the clear would raise the
    // count.
    EXPECT_EQ(line.count(QStringLiteral("1111")), 2) << line.toStdString();
}

QUORVEL_DB_TEST_SUITE(LogbookExportRunTest);

} // namespace
