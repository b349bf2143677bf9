// Every list the program writes into a grid in bulk either goes through GridListFill (its first
// screen at once, the rest beside while the window answers; see LogbookGridFillTest) or is listed
// here with why it stays short at a site's size: a grid written in bulk straight from a list that
// a million entries can make long would freeze the window while it fills. This reads the sources;
// a new bulk write fails until it is moved to GridListFill or listed with its bound.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The bulk writes of each file under src/ outside the grid's own code: rows appended or added, and
// the grid's size set to a number worked out (a list's length, a row past the last one).
QMap<QString, int> bulkWrites(const QString& root)
{
    static const QRegularExpression bulk(QStringLiteral(
        "(->|\\.)(AppendRows|AddItem)\\(|(->|\\.)setRows\\((?!\\s*\\d+\\s*\\))(?![^;]*FixedRows\\(\\)\\s*\\))"));
    QMap<QString, int> found;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/src/common/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        int writes = 0;
        for (auto match = bulk.globalMatch(text); match.hasNext(); match.next())
            ++writes;
        if (writes > 0)
            found.insert(QDir(root).relativeFilePath(path), writes);
    }
    return found;
}

enum class Bound {
    // Short by nature: one record's rows, a day's, a setup list, a fixed layout, one row.
    Short,
    // Read whole at once although a site can make it long: still to be moved to GridListFill.
    WholeStill,
};

struct Listed
{
    const char* file;
    int writes;
    Bound bound;
    const char* why;
};

// clang-format off
const Listed kListed[] = {
    {"src/contacts/ContactValuesPart.cpp", 1, Bound::Short, "a contact's own lines"},
    {"src/contacts/frmContactForm.cpp", 2, Bound::Short, "the setup's keywords and types"},
    {"src/contacts/frmContactType.cpp", 1, Bound::Short, "the site's contact types"},
    {"src/contacts/frmTickler.cpp", 1, Bound::Short, "one owner's ticklers"},
    {"src/events/frmEvent.cpp", 1, Bound::Short, "a layout of a fixed size"},
    {"src/events/frmEventExceptions.cpp", 1, Bound::Short, "one event's exceptions"},
    {"src/groups/frmGroupLog.cpp", 1, Bound::Short, "one group's schedule"},
    {"src/groups/frmGroupsDHandOffs.cpp", 1, Bound::Short, "one group's hand-offs"},
    {"src/groups/frmGroupsDSchedule.cpp", 1, Bound::Short, "one group's schedule"},
    {"src/interfaces/frmInterfaceOpt.cpp", 5, Bound::Short, "an interface's keyword and type lists"},
    {"src/interfaces/frmInterfaceOptImport.cpp", 1, Bound::Short, "an interface file's keywords and types"},
    {"src/interfaces/frmOpenTable.cpp", 1, Bound::Short, "one restaurant's schedule"},
    {"src/itineraries/ItineraryWindowBase.cpp", 1, Bound::Short, "one itinerary's entries"},
    {"src/itineraries/frmItinerary.cpp", 1, Bound::Short, "one day's arrivals"},
    {"src/keycontrol/KeyGrids.cpp", 1, Bound::Short, "the site's keys and key holders"},
    {"src/keycontrol/frmKeyAssign.cpp", 2, Bound::Short, "the site's keys"},
    {"src/keycontrol/frmKeyControlLists.cpp", 1, Bound::Short, "the site's keys and key holders"},
    {"src/logbook/LogbookGridFill.cpp", 1, Bound::Short, "one saved entry's row written back"},
    {"src/logbook/LogbookProfilePart.cpp", 3, Bound::Short, "one profile's cards and indicators, one match"},
    {"src/logbook/frmDesignEdit.cpp", 1, Bound::Short, "a layout of a fixed size"},
    {"src/logbook/frmLogbookMsgs.cpp", 1, Bound::Short, "one entry's messages"},
    {"src/mainwindow/FeatureWindows.cpp", 1, Bound::Short, "one group's itineraries"},
    {"src/mainwindow/MainWindowMessenger.cpp", 1, Bound::Short, "one row at a time as messages come"},
    {"src/mainwindow/SearchResultsLists.cpp", 1, Bound::WholeStill, "the events of a printed event list"},
    {"src/mainwindow/SearchResultsLogbook.cpp", 1, Bound::Short, "one saved entry's row, after the rest of the list"},
    {"src/mainwindow/SearchWhiteboardPart.cpp", 1, Bound::Short, "the desk's active staff, one row each"},
    {"src/messages/frmEditMsgCtr.cpp", 1, Bound::Short, "one message page"},
    {"src/profiles/ProfileCardsPart.cpp", 2, Bound::Short, "one profile's cards and their viewings"},
    {"src/profiles/ProfileDocumentsPart.cpp", 1, Bound::Short, "one profile's documents"},
    {"src/profiles/ProfileGroupsPart.cpp", 1, Bound::Short, "one profile's groups"},
    {"src/profiles/ProfileHistoryPart.cpp", 1, Bound::Short, "one profile's contact history"},
    {"src/profiles/ProfileIndicatorsPart.cpp", 2, Bound::Short, "one profile's indicators, one profile's trips"},
    {"src/profiles/frmProfileEditTabs.cpp", 1, Bound::Short, "a layout"},
    {"src/quickviewer/CategoryPanes.cpp", 1, Bound::Short, "one reference category's rows"},
    {"src/quickviewer/DiaryPane.cpp", 2, Bound::Short, "one day's notes and diary"},
    {"src/quickviewer/DocumentPanes.cpp", 3, Bound::Short, "the site's documents and one's readings"},
    {"src/quickviewer/GraphPanes.cpp", 4, Bound::Short, "a graph's months or hours"},
    {"src/quickviewer/GraphRankedPanes.cpp", 3, Bound::Short, "a graph's labels, a page at a time"},
    {"src/quickviewer/MasterTaskPane.cpp", 1, Bound::Short, "the site's master tasks"},
    {"src/quickviewer/TaskListPane.cpp", 1, Bound::Short, "one day's tasks"},
    {"src/quickviewer/frmQuickViewer.cpp", 1, Bound::Short, "a layout of a fixed size"},
    {"src/rentals/frmRental1.cpp", 2, Bound::Short, "the items of one kind, one item's schedule"},
    {"src/rentals/frmRental1Lists.cpp", 2, Bound::Short, "the search's total row; the restock list, one row per item of the site's stock below par"},
    {"src/rentals/frmRental1Maintenance.cpp", 1, Bound::Short, "one item's history"},
    {"src/reportwriter/frmVenCom.cpp", 1, Bound::Short, "the total row"},
    {"src/reportwriter/frmVenComOutput.cpp", 1, Bound::Short, "the export's copy of the list, on the desk's command"},
    {"src/reservations/ReservationListsPart.cpp", 2, Bound::Short, "the Report Writer's total row; one count per day of the unavailability's dates"},
    {"src/reservations/ReservationRowLimitsPart.cpp", 1, Bound::Short, "one day's row limits"},
    {"src/reservations/frmReservationCalendar.cpp", 2, Bound::Short, "one type's items and slots of a day"},
    {"src/reservations/frmReservationSetup.cpp", 1, Bound::Short, "one type's items"},
    {"src/staff/frmLanguage.cpp", 1, Bound::Short, "the desk's users"},
    {"src/timedservices/TSProvidersPart.cpp", 1, Bound::Short, "one provider's exceptions"},
    {"src/timedservices/TSServicesPart.cpp", 1, Bound::Short, "the site's services"},
    {"src/timedservices/TSWeekGrids.cpp", 1, Bound::Short, "a week"},
    {"src/timedservices/frmTSCalendar.cpp", 3, Bound::Short, "a month's calendar"},
    {"src/timedservices/frmTSPSchedule.cpp", 1, Bound::Short, "one provider's schedule dates"},
    {"src/timedservices/frmTimedServiceBooking.cpp", 1, Bound::Short, "one provider's bookings of a day"},
};
// clang-format on

void write(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(GridFillsSweep, TheReadingFindsEveryBulkWriteOutsideTheGridsOwnCode)
{
    const QTemporaryDir root;
    write(root.path() + QStringLiteral("/src/area/Window.cpp"),
          "grid->setRows(1);\ngrid->setRows(grid->FixedRows());\ngrid->AppendRows(fills);\n"
          "grid.AddItem(text);\ngrid->setRows(1 + static_cast<int>(rows.size()));\ngrid->setRows(row + 1);\n");
    write(root.path() + QStringLiteral("/src/area/Quiet.cpp"), "grid->setRows(2);\nlist->addItem(text);\n");
    write(root.path() + QStringLiteral("/src/common/MSFlexGrid.cpp"), "m_grid->AppendRows(fills);\n");
    EXPECT_EQ(bulkWrites(root.path()), (QMap<QString, int>{{QStringLiteral("src/area/Window.cpp"), 4}}));
}

TEST(GridFillsSweep, EveryGridWrittenInBulkIsFilledBesideOrListedWithItsBound)
{
    const QMap<QString, int> found = bulkWrites(QStringLiteral(QUORVEL_SOURCE_DIR));
    ASSERT_FALSE(found.isEmpty());
    QMap<QString, int> listed;
    for (const Listed& entry : kListed)
        listed.insert(QString::fromLatin1(entry.file), entry.writes);
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        EXPECT_EQ(listed.value(it.key()), it.value())
            << it.key().toStdString()
            << ": fill its long lists through GridListFill, or list its bulk writes here with why they stay short";
    }
    // An entry whose writes went keeps the list true.
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << " no longer writes a grid in bulk";
}

} // namespace
