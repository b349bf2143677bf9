// The extract of a group's logbook entries.
#include <export/GroupLogExport.h>
#include <platform/ProgramState.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test fills the logbook, runs the extract into a scratch work area and compares the file
// byte for byte, so quoting, line ends and row order are all checked at once.
class GroupLogExportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gWorkAreaPath = TestScratchFolder(QStringLiteral("grouplog_csv"));
        QDir().mkpath(gWorkAreaPath);
    }
    // Room, category and author are the same for every entry. EncCC gets a recognisable text that
    // the expected lines do not contain, so a leak of that column would break the comparison.
    void addEntry(qint32 groupId, const char* first, const char* last, const char* referDate, const char* referTime,
                  const char* notified = "")
    {
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO Logbook (GroupID, FirstName, LastName, RoomNumber, EntryType, Notified, "
                           "ReferDate, ReferTime, EnteredBy, EncCC) VALUES (?, ?, ?, '12', 'Spa', ?, ?, ?, 'Pat', "
                           "'cipher-text')"),
            {groupId, QLatin1String(first), QLatin1String(last), QLatin1String(notified), QLatin1String(referDate),
             QLatin1String(referTime)}));
    }
    QByteArray written() const
    {
        QFile file(gWorkAreaPath + kGroupLogExtractFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

const QByteArray kCaptionLine =
    "\"First Name\",\"Last Name\",\"Room Number\",\"Category\",\"Notify\",\"Refer Date\",\"Who\"\r\n";

TEST_P(GroupLogExportTest, WritesTheHeadingTheCaptionsAndTheGroupsEntriesInReferOrder)
{
    // Zoe and Al share last name, date and time, and Zoe goes in first; the file must still list
    // Al before her. "on request" is no date but sorts after the dates.
    addEntry(7, "Zoe", "Ames", "2024/05/11", "09:00", "Front, desk");
    addEntry(7, "Al", "Ames", "2024/05/11", "09:00");
    addEntry(7, "Bo", "Cole", "2024/05/10", "");
    addEntry(7, "Cy", "Dunn", "on request", "");
    addEntry(8, "Not", "Mine", "2024/05/10", "");
    // The quotes in the name must come out doubled, and 5/10/2024 must become 2024/05/10.
    ASSERT_TRUE(BuildAllGroupLogsCSV(7, {QStringLiteral("O'Brien \"Docs\""), QStringLiteral("5/10/2024"),
                                         QStringLiteral("5/14/2024")}));
    EXPECT_EQ(written(), QByteArray("\"Group Name:\",\"O'Brien \"\"Docs\"\"\",\"\",\"Arriving:\",\"2024/05/10\","
                                    "\"Departing:\",\"2024/05/14\"\r\n") +
                             kCaptionLine +
                             "\"Bo\",\"Cole\",\"12\",\"Spa\",\"\",\"2024/05/10\",\"Pat\"\r\n"
                             "\"Al\",\"Ames\",\"12\",\"Spa\",\"\",\"2024/05/11\",\"Pat\"\r\n"
                             "\"Zoe\",\"Ames\",\"12\",\"Spa\",\"Front, desk\",\"2024/05/11\",\"Pat\"\r\n"
                             "\"Cy\",\"Dunn\",\"12\",\"Spa\",\"\",\"on request\",\"Pat\"\r\n");
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(GroupLogExportTest, AGroupWithoutEntriesGivesTwoLinesReplacingTheEarlierFile)
{
    addEntry(7, "Al", "Ames", "2024/05/11", "09:00");
    ASSERT_TRUE(BuildAllGroupLogsCSV(7, {QStringLiteral("Chess"), QString(), QString()}));
    // The blank departure date must come out as an empty field. Al's row from the first extract
    // would show here if the file were added to.
    ASSERT_TRUE(BuildAllGroupLogsCSV(9, {QStringLiteral("Chess"), QString(), QStringLiteral(" ")}));
    EXPECT_EQ(written(),
              QByteArray("\"Group Name:\",\"Chess\",\"\",\"Arriving:\",\"\",\"Departing:\",\"\"\r\n") + kCaptionLine);
}

TEST_P(GroupLogExportTest, AFailedReadLeavesTheEarlierFileAsItWas)
{
    ASSERT_TRUE(BuildAllGroupLogsCSV(9, {QStringLiteral("Chess"), QString(), QString()}));
    const QByteArray before = written();
    {
        MissingTable gone(db(), QStringLiteral("Logbook"));
        // The failure shows a message box, so its answer has to be queued before the call.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(BuildAllGroupLogsCSV(9, {QStringLiteral("Other"), QString(), QString()}));
    }
    // The failed call carried the name "Other", so even a rewritten heading line would show as a
    // difference.
    EXPECT_EQ(written(), before);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("Occurred at:  BuildAllGroupLogsCSV of Module "
                                                               "modDatabase")));
}

// GoogleTest runs TEST_P bodies only for a suite instantiated with parameters, which is what this
// line is for.
QUORVEL_DB_TEST_SUITE(GroupLogExportTest);

} // namespace
