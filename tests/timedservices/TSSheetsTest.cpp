// The day's schedule sheets (their rows, meal breaks and bookings) and the purge of old bookings,
// as data and through the "Print Schedules" and "Administration" tabs of the window.
#include "../printing/letters/LetterFixture.h"
#include "BookingWorld.h"
#include "MissingTable.h"
#include "ScriptedPrompt.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/MSFlexGrid.h>
#include <common/modDatabaseOther.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintLH.h>
#include <printing/lists/ListReports.h>
#include <timedservices/TSCalendarGrids.h>
#include <timedservices/TSSheets.h>
#include <timedservices/frmTimedService.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Monday 4 March 2030: Bea and Cy work 09:00 to 17:00 with a meal from 12:00 to 13:00.
const QDate kTSSheetsMonday(2030, 3, 4);

class TSSheetsTest : public BookingWorld
{
protected:
    void SetUp() override
    {
        BookingWorld::SetUp();
        pool = addOther("TSVenue", QStringLiteral("Pool"));
        Clock::setNow([] { return QDateTime(kTSSheetsMonday, QTime(8, 30)); });
        StoreLogonFlags(true, gRestricted);
        prompt.allowUnexpected();
    }
    void TearDown() override
    {
        Clock::setNow(nullptr);
        gAuthorized = false;
        frmTimedService::showPrintWindow() = &NoPrintWindow;
        BookingWorld::TearDown();
    }
    static void NoPrintWindow(const PrintAsk&) {}

    // A booking written straight into the table, with a note when one is given.
    qint32 addBooking(qint32 provider, qint32 location, const char* time, int duration,
                      const char* date = "2030/03/04", const char* note = "")
    {
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO TimedService (CategoryID, ServicesID, ProviderID, LocationID, LogbookID, "
                           "Duration, Price, Gratuity, LastName, FirstName, ReferDate, ReferTime) VALUES (?, ?, ?, ?, "
                           "0, ?, 80, 5, 'Lee', 'Ann', ?, ?) RETURNING TimedServiceID"),
            {spa, massage, provider, location, duration, QLatin1String(date), QLatin1String(time)});
        EXPECT_TRUE(id);
        if (*note)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                 "VALUES (?, 'Y', 1, ?)"),
                                  {qint32(id.value_or(0)), QLatin1String(note)}));
        return qint32(id.value_or(0));
    }
    // "time|info|key" of every row.
    static QStringList shown(const SheetGrid& sheet)
    {
        QStringList rows;
        for (const TimeRows::Row& row : sheet.rows)
            rows.append(row.time + QLatin1Char('|') + row.info + QLatin1Char('|') + row.key);
        return rows;
    }
    static const TimeRows::Row* rowAt(const SheetGrid& sheet, const char* time)
    {
        for (const TimeRows::Row& row : sheet.rows) {
            if (row.time == QLatin1String(time))
                return &row;
        }
        return nullptr;
    }

    qint32 pool = 0;
    ScriptedPrompt prompt;
};

TEST_P(TSSheetsTest, AProviderSheetLaysOutTheDayWithItsMealBreakAndBookings)
{
    TSStoreStatus status;
    const SheetGrid empty = GetTimedServicesP(bea, kTSSheetsMonday, &status);
    ASSERT_TRUE(status.ok());
    ASSERT_EQ(empty.rows.size(), 48);
    EXPECT_EQ(empty.rows.first().time, QStringLiteral("09:00 AM"));
    EXPECT_EQ(empty.rows.last().time, QStringLiteral("04:50 PM"));
    EXPECT_EQ(empty.workStart, QStringLiteral("09:00 AM"));
    EXPECT_EQ(empty.mealEnd, QStringLiteral("01:00 PM"));
    const auto meal = std::count_if(empty.rows.cbegin(), empty.rows.cend(), [](const TimeRows::Row& row) {
        return row.key == TimeRows::kMealKey && row.info == TimeRows::kMealText;
    });
    EXPECT_EQ(meal, 7);
    EXPECT_EQ(rowAt(empty, "01:00 PM")->key, TimeRows::kMealKey);
    EXPECT_EQ(rowAt(empty, "01:10 PM")->key, QStringLiteral("0"));

    const qint32 hour = addBooking(bea, garden, "10:00 AM", 60, "2030/03/04", "Warm oil");
    const qint32 quick = addBooking(bea, garden, "09:00 AM", 5);
    const qint32 lunch = addBooking(bea, pool, "12:00 PM", 20);
    const qint32 late = addBooking(bea, garden, "04:30 PM", 120);
    addBooking(cy, garden, "02:00 PM", 60);                        // another provider's
    addBooking(bea, garden, "10:00 AM", 60, "2030/03/11");         // another day
    addBooking(bea, garden, "07:00 AM", 30);                       // before the day's rows
    const SheetGrid sheet = GetTimedServicesP(bea, kTSSheetsMonday, &status);
    ASSERT_TRUE(status.ok());
    ASSERT_EQ(sheet.rows.size(), 48);
    const QString hourKey = QString::number(hour);
    EXPECT_EQ(shown(sheet).mid(6, 7),
              QStringList({QStringLiteral("10:00 AM|Ann Lee|") + hourKey,
                           QStringLiteral("10:10 AM|Spa: Massage|") + hourKey,
                           QStringLiteral("10:20 AM|Bea: Garden|") + hourKey,
                           QStringLiteral("10:30 AM|Price:  80.00,   Gratuity = 5.00|") + hourKey,
                           QStringLiteral("10:40 AM|Warm oil|") + hourKey, QStringLiteral("10:50 AM||") + hourKey,
                           QStringLiteral("11:00 AM||0")}));
    // A booking of five minutes still holds its row, with the guest only.
    EXPECT_EQ(shown(sheet).first(), QStringLiteral("09:00 AM|Ann Lee|") + QString::number(quick));
    EXPECT_EQ(shown(sheet).at(1), QStringLiteral("09:10 AM||0"));
    // Over the meal break the booking replaces it; the rest of the break stays.
    EXPECT_EQ(rowAt(sheet, "12:00 PM")->key, QString::number(lunch));
    EXPECT_EQ(rowAt(sheet, "12:10 PM")->info, QStringLiteral("Spa: Massage"));
    EXPECT_EQ(rowAt(sheet, "12:20 PM")->key, TimeRows::kMealKey);
    // A booking past the day's end keeps the rows there are.
    EXPECT_EQ(rowAt(sheet, "04:50 PM")->key, QString::number(late));
    EXPECT_EQ(rowAt(sheet, "02:00 PM")->key, QStringLiteral("0"));
    for (const TimeRows::Row& row : sheet.rows)
        EXPECT_EQ(row.shade == TimeRows::Shade::Booked, row.key != QStringLiteral("0")) << row.time.toStdString();

    // Tuesday has no hours: no rows, whatever is booked.
    addBooking(bea, garden, "10:00 AM", 60, "2030/03/05");
    const SheetGrid tuesday = GetTimedServicesP(bea, kTSSheetsMonday.addDays(1), &status);
    EXPECT_TRUE(status.ok());
    EXPECT_TRUE(tuesday.rows.isEmpty());
    EXPECT_EQ(tuesday.workStart.trimmed(), QString());
}

TEST_P(TSSheetsTest, ALocationSheetShowsEveryProvidersBookingsThereOverTheWidestDefaultHours)
{
    addProvider(QStringLiteral("Dee"), MakeWeek({{4, Hours("08:00", "10:00")}}));
    const qint32 beas = addBooking(bea, garden, "09:00 AM", 30);
    const qint32 cys = addBooking(cy, garden, "09:30 AM", 10);
    addBooking(cy, pool, "11:00 AM", 30);
    TSStoreStatus status;
    const SheetGrid sheet = GetTimedServicesL(garden, kTSSheetsMonday, &status);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(sheet.workStart, QStringLiteral("08:00 AM"));
    EXPECT_EQ(sheet.workEnd, QStringLiteral("05:00 PM"));
    ASSERT_EQ(sheet.rows.size(), 54);
    QStringList keys;
    for (const TimeRows::Row& row : sheet.rows) {
        if (row.key != QStringLiteral("0"))
            keys.append(row.time + QLatin1Char('=') + row.key);
        EXPECT_NE(row.info, TimeRows::kMealText);
    }
    EXPECT_EQ(keys, QStringList({QStringLiteral("09:00 AM=") + QString::number(beas),
                                 QStringLiteral("09:10 AM=") + QString::number(beas),
                                 QStringLiteral("09:20 AM=") + QString::number(beas),
                                 QStringLiteral("09:30 AM=") + QString::number(cys)}));
    EXPECT_TRUE(GetTimedServicesL(pool, kTSSheetsMonday.addDays(1), &status).rows.size() == 54);

    // Without any provider hours the sheet has no rows.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Providers")));
    EXPECT_TRUE(GetTimedServicesL(garden, kTSSheetsMonday, &status).rows.isEmpty());
    EXPECT_TRUE(status.ok());
}

TEST_P(TSSheetsTest, ThePurgeRemovesBookingsBeforeTheDayWithTheirNotesAndKeepsTheirEntries)
{
    const qint32 before = addBooking(bea, garden, "10:00 AM", 60, "2009/05/31", "Old note");
    const qint32 onDay = addBooking(bea, garden, "10:00 AM", 60, "2009/06/01", "Day note");
    addBooking(cy, garden, "10:00 AM", 60, "2008/12/31");
    // A note of another kind under the same number is no booking's.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES "
                                         "(?, 'X', 1, 'Massage')"),
                          {before}));
    const BookingSaveResult mirrored = InsertTimedService(draft(), 0, stamp());
    ASSERT_TRUE(mirrored.status.ok());
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TimedService SET ReferDate = '2009/01/05' WHERE "
                                               "TimedServiceID = ?"),
                          {mirrored.timedServiceId}));
    const QStringList entryBefore = rows(QStringLiteral("SELECT LogID, Cancelled, NoteField FROM Logbook"));
    ASSERT_EQ(entryBefore.size(), 1);

    const auto snapshot = [&] {
        return rows(QStringLiteral("SELECT TimedServiceID, ReferDate FROM TimedService ORDER BY TimedServiceID")) +
               rows(QStringLiteral("SELECT EvConKey, EvConType, NoteField FROM EvConText ORDER BY EvConTextID"));
    };
    const QStringList all = snapshot();
    for (const char* table : {"EvConText", "TimedService"}) {
        {
            MissingTable away(db(), QLatin1String(table));
            EXPECT_FALSE(PurgeTimedServices(QStringLiteral("2009/06/01")).ok()) << table;
        }
        EXPECT_EQ(snapshot(), all) << table;
    }

    ASSERT_TRUE(PurgeTimedServices(QStringLiteral("2009/06/01")).ok());
    EXPECT_EQ(rows(QStringLiteral("SELECT TimedServiceID FROM TimedService")), QStringList{QString::number(onDay)});
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConType <> 'I' ORDER BY EvConTextID")),
              QStringList({QStringLiteral("Day note"), QStringLiteral("Massage")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT LogID, Cancelled, NoteField FROM Logbook")), entryBefore);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookHistory")), 0);
}

// "time|info|key" of the rows of a calendar column that hold anything.
QStringList marked(const CalendarGrid& grid, int column)
{
    QStringList rows;
    for (const TimeRows::Row& row : grid.cells.at(column)) {
        if (row.key != QStringLiteral("0") || row.offHours)
            rows.append(row.time + QLatin1Char('|') + row.info + QLatin1Char('|') + row.key +
                        (row.offHours ? QStringLiteral("|off") : QString()));
    }
    return rows;
}

TEST_P(TSSheetsTest, TheServicesDisplayShowsEachLocationsBookingsInNameOrder)
{
    const qint32 short1 = addBooking(bea, garden, "10:00 AM", 25);
    const qint32 mid = addBooking(cy, garden, "11:00 AM", 35);
    const qint32 first = addBooking(cy, pool, "02:00 PM", 20);
    const qint32 second = addBooking(bea, pool, "02:00 PM", 5);
    addBooking(bea, pool, "07:00 AM", 30);              // before the grid's first row
    addBooking(bea, garden, "10:00 AM", 60, "2030/03/05"); // another day
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE TimedService SET Price = 0 WHERE TimedServiceID = ?"), {mid}));
    TSStoreStatus status;
    const CalendarGrid grid = GetTimedServicesByLocation(
        {{QStringLiteral("Pool"), pool}, {QStringLiteral("Garden"), garden}}, kTSSheetsMonday, &status);
    ASSERT_TRUE(status.ok());
    ASSERT_EQ(grid.columns, QList<NamedId>({{QStringLiteral("Garden"), garden}, {QStringLiteral("Pool"), pool}}));
    ASSERT_EQ(grid.rowCount(), 48);
    EXPECT_EQ(grid.cells.at(0).first().time, QStringLiteral("09:00 AM"));
    EXPECT_EQ(grid.cells.at(0).last().time, QStringLiteral("04:50 PM"));
    const QString s = QString::number(short1);
    const QString m = QString::number(mid);
    EXPECT_EQ(marked(grid, 0), QStringList({QStringLiteral("10:00 AM|Ann Lee|") + s,
                                            QStringLiteral("10:10 AM|Spa: Massage|") + s,
                                            QStringLiteral("11:00 AM|Ann Lee|") + m,
                                            QStringLiteral("11:10 AM|Spa: Massage|") + m,
                                            QStringLiteral("11:20 AM|Cy: Garden|") + m,
                                            QStringLiteral("11:30 AM|Price:  .00,   Gratuity = 5.00|") + m}));
    // Two bookings at one time: the later one's lines are left; one of five minutes keeps a row.
    EXPECT_EQ(marked(grid, 1), QStringList({QStringLiteral("02:00 PM|Ann Lee|") + QString::number(second),
                                            QStringLiteral("02:10 PM|Spa: Massage|") + QString::number(first)}));
    for (const TimeRows::Row& row : grid.cells.at(1))
        EXPECT_EQ(row.shade == TimeRows::Shade::Booked, row.key != QStringLiteral("0"));

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Providers")));
    EXPECT_EQ(GetTimedServicesByLocation({{QStringLiteral("Pool"), pool}}, kTSSheetsMonday, &status).rowCount(), 0);
    EXPECT_TRUE(status.ok());
}

TEST_P(TSSheetsTest, TheProviderDisplayMarksHoursMealBreaksAndEachProvidersBookings)
{
    const qint32 dee = addProvider(QStringLiteral("Abe"), MakeWeek({{2, Hours("10:00", "15:00")}}));
    addProvider(QStringLiteral("Tuesday Only"), MakeWeek({{3, Hours("08:00", "18:00")}}));
    const qint32 lunch = addBooking(bea, garden, "12:00 PM", 20);
    const qint32 abes = addBooking(dee, garden, "10:00 AM", 10);
    TSStoreStatus status;
    const CalendarGrid grid = BuildSelectedProviderGrid(kTSSheetsMonday, &status);
    ASSERT_TRUE(status.ok());
    ASSERT_EQ(grid.columns, QList<NamedId>({{QStringLiteral("Abe"), dee}, {QStringLiteral("Bea"), bea},
                                            {QStringLiteral("Cy"), cy}}));
    ASSERT_EQ(grid.rowCount(), 48);
    QStringList abe;
    for (int r = 0; r < 6; ++r)
        abe.append(QStringLiteral("%1||0|off").arg(grid.cells.at(0).at(r).time));
    abe.append(QStringLiteral("10:00 AM|Ann Lee|") + QString::number(abes));
    for (int r = 37; r < 48; ++r)
        abe.append(QStringLiteral("%1||0|off").arg(grid.cells.at(0).at(r).time));
    EXPECT_EQ(marked(grid, 0), abe);
    EXPECT_EQ(grid.cells.at(0).at(36).time, QStringLiteral("03:00 PM"));
    const QString l = QString::number(lunch);
    EXPECT_EQ(marked(grid, 1), QStringList({QStringLiteral("12:00 PM|Ann Lee|") + l,
                                            QStringLiteral("12:10 PM|Spa: Massage|") + l,
                                            QStringLiteral("12:20 PM|Meal Break|99"),
                                            QStringLiteral("12:30 PM|Meal Break|99"),
                                            QStringLiteral("12:40 PM|Meal Break|99"),
                                            QStringLiteral("12:50 PM|Meal Break|99"),
                                            QStringLiteral("01:00 PM|Meal Break|99")}));
    EXPECT_EQ(marked(grid, 2).size(), 7);

    // Nobody works that Sunday: no columns.
    const CalendarGrid sunday = BuildSelectedProviderGrid(QDate(2030, 3, 3), &status);
    EXPECT_TRUE(status.ok());
    EXPECT_TRUE(sunday.columns.isEmpty());
    EXPECT_EQ(sunday.rowCount(), 0);
}

// The window's two tabs.
class frmTimedServiceSheetsTest : public TSSheetsTest
{
protected:
    std::unique_ptr<frmTimedService> openOn(int tab)
    {
        auto w = std::make_unique<frmTimedService>();
        w->Form_Load();
        w->show();
        QApplication::setActiveWindow(w.get());
        w->tbsTab->setCurrentIndex(tab - 1);
        return w;
    }
};

TEST_P(frmTimedServiceSheetsTest, ThePrintButtonsRefuseANoDateAndRequestTheSheetsOfTheDate)
{
    struct Shown
    {
        QString name;
        QString title;
        QString date;
        QString location;
    };
    QList<Shown> shownWindows;
    frmTimedService::showPrintWindow() = [&](const PrintAsk& ask) {
        const PrintRequest request = MakePrintRequest(ask);
        const QString window = QStringLiteral("frmTimedService");
        shownWindows.append({request.reportName, request.reportTitle,
                             request.context.text(window, QStringLiteral("txtSelect(13)")),
                             request.context.text(window, QStringLiteral("lstLocations(0)"))});
    };
    auto w = openOn(2);
    EXPECT_EQ(w->txtSelect[13]->text(), Vb::shortDate(kTSSheetsMonday));
    const struct
    {
        int button;
        int box;
        const char* message;
        const char* name;
        const char* title;
    } cases[] = {
        {0, 13, "Please enter the Date to be used for the Provider Sheets.  Thank you.", "PrintProviderSheets",
         "Provider Sheets"},
        {1, 10, "Please enter the Date to be used for the Location Sheets.  Thank you.", "PrintLocationSheets",
         "Location Sheets"},
    };
    for (const auto& c : cases) {
        for (const char* text : {"", "next week"}) {
            const QString kept = w->txtSelect[c.box]->text();
            w->txtSelect[c.box]->setText(QLatin1String(text));
            prompt.clear();
            w->cmdPrintPS_Click(c.button);
            EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)}) << text;
            EXPECT_EQ(w->focusWidget(), w->txtSelect[c.box]) << c.message;
            EXPECT_TRUE(shownWindows.isEmpty());
            w->txtSelect[c.box]->setText(kept);
        }
        prompt.clear();
        w->cmdPrintPS_Click(c.button);
        EXPECT_TRUE(prompt.texts().isEmpty());
        ASSERT_EQ(shownWindows.size(), 1) << c.name;
        EXPECT_EQ(shownWindows.first().name, QLatin1String(c.name));
        EXPECT_EQ(shownWindows.first().title, QLatin1String(c.title));
        EXPECT_EQ(shownWindows.first().date, Vb::shortDate(kTSSheetsMonday));
        EXPECT_EQ(shownWindows.first().location, c.button == 1 ? QStringLiteral("Garden") : QString());
        shownWindows.clear();
    }
    // The lists the sheets are printed for, filled by the first request.
    ASSERT_EQ(w->lstLocations->count(), 2);
    EXPECT_EQ(w->lstLocations->item(0)->text(), QStringLiteral("Garden"));
    EXPECT_EQ(w->lstLocations->item(0)->data(Qt::UserRole).toInt(), garden);
    EXPECT_EQ(w->lstProvider->count(), 2);
}

TEST_P(frmTimedServiceSheetsTest, ASheetFillsTheHiddenGridAndTheHourLabels)
{
    const qint32 hour = addBooking(bea, garden, "10:00 AM", 60);
    auto w = openOn(2);
    w->GetTimedServicesP(bea);
    ASSERT_EQ(w->grdAdmPrint->Rows(), 49);
    EXPECT_EQ(w->lblStartDateP->text(), QStringLiteral("09:00 AM"));
    EXPECT_EQ(w->lblStartDateM->text(), QStringLiteral("12:00 PM"));
    EXPECT_EQ(w->grdAdmPrint->TextMatrix(7, 0), QStringLiteral("10:00 AM"));
    EXPECT_EQ(w->grdAdmPrint->TextMatrix(7, 1), QStringLiteral("Ann Lee"));
    EXPECT_EQ(w->grdAdmPrint->TextMatrix(7, 3), QString::number(hour));
    EXPECT_EQ(w->grdAdmPrint->TextMatrix(1, 3), QStringLiteral("0"));
    EXPECT_EQ(w->grdAdmPrint->cellBackColorAt(7, 1), 0xC0FFFF);
    w->grdAdmPrint->setVisible(true);
    SaveWindowShot(w.get(), QStringLiteral("frmTimedService-ProviderSheet"));
    w->grdAdmPrint->setVisible(false);

    w->txtSelect[13]->setText(Vb::shortDate(kTSSheetsMonday.addDays(1)));
    w->GetTimedServicesP(bea);
    EXPECT_EQ(w->grdAdmPrint->Rows(), 1);
    w->GetTimedServicesL(garden);
    EXPECT_EQ(w->grdAdmPrint->Rows(), 49);
    EXPECT_EQ(w->grdAdmPrint->TextMatrix(7, 3), QString::number(hour));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(frmTimedServiceSheetsTest, ThePurgeAsksChecksItsDateAndReportsOnlyWhatHappened)
{
    addBooking(bea, garden, "10:00 AM", 60, "2030/03/03", "Yesterday");
    const qint32 today = addBooking(bea, garden, "11:00 AM", 60, "2030/03/04", "Today");
    auto w = openOn(7);
    EXPECT_EQ(w->txtSelect[12]->text(), Vb::shortDate(QDate(2029, 3, 1)));
    const auto stored = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM TimedService")); };

    const struct
    {
        QString date;
        QString message;
    } refused[] = {
        {QString(), QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you.")},
        {QStringLiteral("soon"), QStringLiteral("Please enter the Date to be used for this mass delete.  Thank you.")},
        {Vb::shortDate(kTSSheetsMonday.addDays(1)),
         QStringLiteral("The date selected to be used for deleting the Timed Service\rInformation cannot be a future "
                        "date.  Thank you.")},
    };
    for (const auto& c : refused) {
        w->txtSelect[12]->setText(c.date);
        prompt.clear();
        w->cmdDeleteTS_Click();
        EXPECT_EQ(prompt.texts(), QStringList{c.message}) << c.date.toStdString();
        EXPECT_EQ(w->focusWidget(), w->txtSelect[12]);
        EXPECT_EQ(stored(), 2);
    }

    const QString todayText = Vb::shortDate(kTSSheetsMonday);
    w->txtSelect[12]->setText(todayText);
    const QString question = QStringLiteral("Do you wish to delete ALL Timed Service entries prior to ") + todayText;
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->cmdDeleteTS_Click();
    EXPECT_EQ(prompt.texts(), QStringList{question});
    EXPECT_EQ(stored(), 2);

    // A failure keeps every booking and says so, not that they were deleted.
    {
        MissingTable away(db(), QStringLiteral("EvConText"));
        prompt.clear();
        prompt.answer(Prompt::Answer::Yes);
        w->cmdDeleteTS_Click();
        ASSERT_EQ(prompt.texts().size(), 2);
        EXPECT_TRUE(prompt.texts().at(1).contains(QStringLiteral("PurgeTimedServices")));
        EXPECT_NE(w->PurgeTimedServices(), 0);
    }
    EXPECT_EQ(stored(), 2);

    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDeleteTS_Click();
    EXPECT_EQ(prompt.texts(), QStringList({question, QStringLiteral("ALL Timed Service entries prior to ") + todayText +
                                                         QStringLiteral(" have been deleted.  Thank you.")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT TimedServiceID FROM TimedService")), QStringList{QString::number(today)});
    EXPECT_EQ(rows(QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConType = 'Y'")),
              QStringList{QStringLiteral("Today")});
    SaveWindowShot(w.get(), QStringLiteral("frmTimedService-Administration"));
}

// The day sheets as the letterhead window prints them from a request of the window's lists.
class TSSheetPrintsTest : public TSSheetsTest
{
protected:
    void SetUp() override
    {
        TSSheetsTest::SetUp();
        RegisterListReports();
        request.options.lhTopMargin = 2.0;
        request.context.add(QStringLiteral("frmTimedService"),
                            [this](const QString& control) { return window.value(control); });
    }
    void list(const QString& name, const QList<std::pair<QString, qint32>>& entries)
    {
        window[name + QStringLiteral(".ListCount")] = int(entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            window[name + QStringLiteral("(%1)").arg(i)] = entries.at(i).first;
            window[name + QStringLiteral(".ItemData(%1)").arg(i)] = entries.at(i).second;
        }
    }
    std::unique_ptr<frmPrintLH> print(const QString& report)
    {
        request.reportName = report;
        auto w = std::make_unique<frmPrintLH>(request);
        w->Form_Load();
        return w;
    }
    static QList<const FlowBlock*> tablesOf(const ReportDocument& document)
    {
        QList<const FlowBlock*> tables;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table)
                tables.append(&block);
        }
        return tables;
    }
    // The page each text stands on first, -1 for none.
    static int pageOf(const ReportDocument& document, const QString& text)
    {
        int page = -1;
        return document.findText(text, &page) ? page : -1;
    }

    PrintRequest request;
    QHash<QString, QVariant> window;
};

TEST_P(TSSheetPrintsTest, ProviderSheetsSkipAProviderWithoutHoursAndShadeTheTakenSlots)
{
    const qint32 nobody = addProvider(QStringLiteral("Nobody"));
    addBooking(bea, garden, "10:00 AM", 60, "2030/03/04", "Warm oil");
    list(QStringLiteral("lstProvider"), {{QStringLiteral("Bea"), bea}, {QStringLiteral("Nobody"), nobody},
                                         {QStringLiteral("Cy"), cy}});
    window[QStringLiteral("txtSelect(13)")] = QStringLiteral("3/4/2030");
    window[QStringLiteral("txtSelect(10)")] = QStringLiteral("3/11/2030");
    const auto w = print(QStringLiteral("PrintProviderSheets"));
    const ReportDocument& document = w->vp->document();
    const auto tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(pageOf(document, QStringLiteral("Bea")), 0);
    EXPECT_EQ(pageOf(document, QStringLiteral("Nobody")), -1);
    const int cyPage = pageOf(document, QStringLiteral("Cy"));
    EXPECT_GT(cyPage, 0);
    EXPECT_EQ(document.pageStarts.value(cyPage), PageStartReason::NewPage);
    EXPECT_EQ(pageOf(document, QStringLiteral("Monday, March 4, 2030")), 0);

    const FlowBlock* bea = tables[0];
    ASSERT_EQ(bea->rows.size(), 49);
    EXPECT_EQ(bea->rows[0][0].text, QStringLiteral("Time"));
    EXPECT_EQ(bea->rows[0][1].text, QStringLiteral("Service Informatiion"));
    EXPECT_TRUE(bea->rows[0][1].font.bold);
    EXPECT_EQ(bea->border, 7);
    const QColor yellow(255, 255, 192);
    int taken = 0;
    for (qsizetype row = 1; row < bea->rows.size(); ++row) {
        const bool booked =
            bea->rows[row][0].text.startsWith(u"10:") || bea->rows[row][1].text == u"Meal Break";
        taken += bea->rows[row][1].back == yellow;
        EXPECT_FALSE(bea->rows[row][0].back.isValid() && bea->rows[row][0].back == yellow) << row;
        if (booked)
            EXPECT_EQ(bea->rows[row][1].back, yellow) << row;
        else if (bea->rows[row][1].text.isEmpty())
            EXPECT_EQ(bea->rows[row][1].back, QColor(Qt::white)) << row;
    }
    EXPECT_EQ(taken, 6 + 7); // the booking's rows and the meal break's
    EXPECT_EQ(bea->rows[11][1].text, QStringLiteral("Warm oil"));
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("provider_sheet_page1"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(TSSheetPrintsTest, LocationSheetsRepeatTheirHeadingOnEveryPageAndEndWithoutAnEmptyOne)
{
    addBooking(cy, garden, "02:00 PM", 60);
    window[QStringLiteral("txtSelect(10)")] = QStringLiteral("3/4/2030");
    window[QStringLiteral("txtSelect(13)")] = QStringLiteral("3/11/2030"); // the provider sheets' day
    // An empty list is read from the pick list.
    const auto w = print(QStringLiteral("PrintLocationSheets"));
    const ReportDocument& document = w->vp->document();
    const auto tables = tablesOf(document);
    ASSERT_EQ(tables.size(), 2); // Garden and Pool, in the pick list's order
    // Every page names its location and the location sheets' day.
    int gardenPages = 0, poolPages = 0;
    for (int page = 0; page < document.pages.size(); ++page) {
        const QStringList texts = document.texts(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Monday, March 4, 2030"))) << page;
        gardenPages += texts.contains(QStringLiteral("Garden"));
        poolPages += texts.contains(QStringLiteral("Pool"));
        EXPECT_GT(texts.size(), 2) << "page " << page << " holds no slots";
    }
    EXPECT_GE(gardenPages, 2); // a day of slots runs onto a second page
    EXPECT_GE(poolPages, 1);
    EXPECT_EQ(gardenPages + poolPages, document.pages.size());
    const int poolStart = pageOf(document, QStringLiteral("Pool"));
    EXPECT_EQ(document.pageStarts.value(poolStart), PageStartReason::NewPage);
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[1], QStringLiteral("location_sheet_page2"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(TSSheetPrintsTest);

QUORVEL_DB_TEST_SUITE(TSSheetsTest);
QUORVEL_DB_TEST_SUITE(frmTimedServiceSheetsTest);

} // namespace
