/*
 * Checks how one logbook entry turns into grid text and colours, with no database involved. The
 * name helpers are driven both ways, building a cell and then taking the last name back out of it,
 * while a LogbookGridRow is filled by hand and asked for its cells, text colour and background.
 * The colour test switches a global option and puts the old value back for the tests that run
 * after it.
 */
#include <logbook/LogbookGridRow.h>

#include <common/GridColors.h>

#include <gtest/gtest.h>

namespace {

TEST(LogbookGridRowTest, NameCellsPutTheMarkerFirstAndTheCancelledMarkLast)
{
    struct Case
    {
        QString marker;
        bool cancelled;
        QString expected;
    };
    // One blank follows the marker and two stand before (CXL); cutting the name back out has to
    // allow for both.
    const Case cases[] = {
        {QString(), false, QStringLiteral("Smith")},
        {QString(), true, QStringLiteral("Smith  (CXL)")},
        {QStringLiteral("(P)"), false, QStringLiteral("(P) Smith")},
        {QStringLiteral("(VIP)"), true, QStringLiteral("(VIP) Smith  (CXL)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogbookNameCell(c.marker, QStringLiteral("Smith"), c.cancelled), c.expected)
            << c.marker.toStdString();
        // The letters take the name back out of the cell with the row's marker.
        EXPECT_EQ(LogbookLastNameOfCell(c.expected, c.marker), QStringLiteral("Smith")) << c.expected.toStdString();
    }
    // Only the row's own marker is cut: a name that looks like a marker or holds "CXL" stays.
    EXPECT_EQ(LogbookLastNameOfCell(QStringLiteral("(P) Smith (VIP)"), QStringLiteral("(P)")),
              QStringLiteral("Smith (VIP)"));
    // An empty marker says the row has none, so the leading (VIP) is left as part of the name.
    EXPECT_EQ(LogbookLastNameOfCell(QStringLiteral("(VIP) McCXL"), QString()), QStringLiteral("(VIP) McCXL"));

    EXPECT_EQ(MessagesNameCell(QString(), QStringLiteral("Smith"), false), QStringLiteral("Smith"));
    EXPECT_EQ(MessagesNameCell(QStringLiteral("Ann"), QStringLiteral("Smith"), true),
              QStringLiteral("Ann Smith  (CXL)"));
}

TEST(LogbookGridRowTest, CellsStandWhereTheListsReadThem)
{
    LogbookGridRow row;
    row.profileMarker = kProfileMarker;
    row.lastName = QStringLiteral("Smith");
    row.referDate = QStringLiteral("2024/12/20");
    row.referTime = QStringLiteral("19:30");
    row.logId = 42;
    row.complete = true;
    row.contactId = 7;
    const QStringList cells = row.cells();
    ASSERT_EQ(cells.size(), LogbookGrid::kColumnCount);
    EXPECT_EQ(cells[0], QStringLiteral("(P) Smith"));
    EXPECT_EQ(cells[9], QString());
    EXPECT_EQ(cells[10], QStringLiteral("42"));
    EXPECT_EQ(cells[13], QStringLiteral("True"));
    // The refer date fills three columns, each read by its number, so a shifted column shows up
    // here.
    for (int column : {5, 11, 15})
        EXPECT_EQ(cells[column], QStringLiteral("2024/12/20")) << column;
    EXPECT_EQ(cells[16], QStringLiteral("19:30"));
    EXPECT_EQ(cells[17], QStringLiteral("7"));
    EXPECT_EQ(cells[18], QStringLiteral("(P)"));
}

TEST(LogbookGridRowTest, StatusColoursFollowTheirPriorityAndBandsAlternate)
{
    struct Case
    {
        bool cancelled, onHold, pending, complete;
        qint32 fore;
    };
    // Each case drops the strongest flag still set: cancelled beats on hold, then pending, then
    // complete, and no flag at all gives the incomplete colour.
    for (const Case& c :
         {Case{true, true, true, true, gCancelledForeColor}, Case{false, true, true, true, gOnHoldForeColor},
          Case{false, false, true, true, gPendingForeColor}, Case{false, false, false, true, gCompleteForeColor},
          Case{false, false, false, false, gIncompleteForeColor}}) {
        LogbookGridRow row;
        row.cancelled = c.cancelled;
        row.onHold = c.onHold;
        row.pending = c.pending;
        row.complete = c.complete;
        EXPECT_EQ(row.foreColor(), c.fore);
    }
    LogbookGridRow row;
    row.onHold = true;
    const bool bands = gUseGridAltColor;
    gUseGridAltColor = true;
    // With bands on, odd and even rows alternate and the on-hold background gives way; with bands
    // off it shows again.
    EXPECT_EQ(row.backColor(1), gGridAltColor2);
    EXPECT_EQ(row.backColor(2), gGridAltColor1);
    gUseGridAltColor = false;
    EXPECT_EQ(row.backColor(1), gOnHoldBackColor);
    gUseGridAltColor = bands;
}

TEST(LogbookGridRowTest, AProfileMarkerNamesTheTypeAbbreviationOrP)
{
    // Profile id 0 means no profile, so the abbreviation V is ignored.
    EXPECT_EQ(LogbookProfileMarker(0, QStringLiteral("V")), QString());
    EXPECT_EQ(LogbookProfileMarker(3, QString()), QStringLiteral("(P)"));
    EXPECT_EQ(LogbookProfileMarker(3, QStringLiteral("VIP")), QStringLiteral("(VIP)"));
}

} // namespace
