// The booking windows over a recording entry: the client's set-up, the booking window's opening
// values, searches and booking, and the cancellation window, against the stand-in service.

#include "BookingStandIn.h"

#include <interfaces/OTService.h>
#include <interfaces/OpenTableSetup.h>
#include <interfaces/frmOTCancel.h>
#include <interfaces/frmOpenTable.h>

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/frmCalendar.h>
#include <logbook/LogbookHandOff.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

// The entry window as the booking window sees it: its lines by label, and every write in order.
class RecordingEntry : public OpenTableBookingHost
{
public:
    // The date box of the booking window opens with this text. Recording a booking does not alter
    // it, so a test can tell the entry's own date from the date of the booked offer.
    QString date = QStringLiteral("12/20/2024");
    QMap<QString, QString> lines;
    // Kept in call order, across all three kinds of write, so one list comparison checks both the
    // content and the sequence.
    QStringList writes;

    QString bookingDate() const override { return date; }
    QString guestFirstName() const override { return QStringLiteral("Ann"); }
    QString guestLastName() const override { return QStringLiteral("Lee"); }
    QString bookingLine(const QString& label) const override { return lines.value(label); }
    // A label the entry does not have is ignored and leaves no trace in the record. Expected
    // writes can therefore appear only for labels that the fixture put into the lines.
    void setBookingLine(const QString& label, const QString& value) override
    {
        if (!lines.contains(label))
            return;
        lines[label] = value;
        writes << label + QLatin1Char('=') + value;
    }
    // Joins the three values with bars, for example "booking=12/24/2024|OT-55|1234", so that one
    // text comparison covers them.
    void setBooking(const QString& d, const QString& confirmation, qint32 restaurantId) override
    {
        writes << QStringLiteral("booking=") + d + QLatin1Char('|') + confirmation + QLatin1Char('|') +
                      QString::number(restaurantId);
    }
    void linkRestaurantContact(qint32 contactId) override { writes << QStringLiteral("contact=%1").arg(contactId); }
    bool bookingRefusedAtClick() const override { return false; }
};

// Builds a results page with one radio button per offer. A value holds the restaurant's service
// id, the date with the time, and a last number, separated by commas, as in "1234,12/20/2024 7:00
// PM,0". The values go into the HTML unescaped, so they must not contain quotes.
QByteArray offerPage(const QStringList& values)
{
    QString page = QStringLiteral("<html><body><form action=\"cs_confirm.asp\">\r\n");
    for (const QString& value : values)
        page += QStringLiteral("<input type=\"radio\" name=\"ReserveDetails\" value=\"") + value +
                QStringLiteral("\">\r\n");
    return (page + QStringLiteral("</form></body></html>")).toUtf8();
}

// Compared as whole texts, so a change to the wording of either box has to be made here too.
const QString kConfigMissing = QStringLiteral("Missing one or more OpenTable configuration elements. Please use the "
                                              "Configuration Options panel and ensure all elements have a value.");
const QString kUserMissing = QStringLiteral("Missing Open Table ID for logged in user. Please use the Zedodidur "
                                            "Staff panel to set the proper value.");

class frmOpenTableTest : public DbTest
{
protected:
    // The base set-up comes first because the statements below need the database. A failed
    // assertion here keeps the test body from running on half-prepared data.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Zedodidur, Initials, "
                                                   "OTConciergeID) VALUES ('AD', 'Ann Desk', 'AD', 12)")));
        gConciergeInitials = QStringLiteral("AD");
        gConciergeName = QStringLiteral("Ann Desk");
        // These ids, the address below and the staff row's id 12 together make the settings
        // complete. Tests of missing settings take away one or more of them.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET OTHotelID = 77, OTPartnerID = 29, "
                                                   "OTAreaID = 8")));
        SetValueFromKey(QStringLiteral("OTServiceURL"), standIn.address());
        // Each option stores the label of the entry line it stands for, for example "OTName" holds
        // "OTName line". The window finds its lines through these labels, so the options and the
        // entry must use the same text.
        for (const char* name : {"OTName", "OTNumber", "OTTime", "OTConfirmation", "OTNotes", "OTPhone"}) {
            UpdateGlobalString(QLatin1String(name) + QStringLiteral(" line"), QLatin1String(name));
            entry.lines.insert(QLatin1String(name) + QStringLiteral(" line"), QString());
        }
        // The name and the time are filled so that a freshly opened window can search at once. The
        // other lines stay empty and show the window's defaults.
        entry.lines[QStringLiteral("OTName line")] = QStringLiteral("Bistro");
        entry.lines[QStringLiteral("OTTime line")] = QStringLiteral("07:30 PM");
        bistro = addRestaurant(QStringLiteral("Bistro"), 1234);
        addRestaurant(QStringLiteral("Annex"), 5678);
    }
    void TearDown() override
    {
        // The initials are global and would otherwise still name this test's staff member when the
        // next test starts.
        gConciergeInitials.clear();
        DbTest::TearDown();
    }

    // Returns the new contact's own key, which is not the same as the service's restaurant id
    // passed in. A failed insert gives 0. The fixed cuisine, neighborhood and price reappear in
    // the result grid.
    qint32 addRestaurant(const QString& name, qint32 otId)
    {
        return qint32(Sql::insertId(db(),
                                    QStringLiteral("INSERT INTO Contact (ContactName, OTRestaurantID, OTCuisine, "
                                                   "OTNeighborhood, OTPrice) VALUES (?, ?, 'French', 'Harbour', "
                                                   "'$$') RETURNING ContactID"),
                                    {name, otId})
                          .value_or(0));
    }
    // Ignores the result of Form_Load, so it suits tests with complete settings. The window writes
    // into the fixture's entry, which outlives it because windows are locals of the test body.
    std::unique_ptr<frmOpenTable> open()
    {
        auto window = std::make_unique<frmOpenTable>(entry);
        window->Form_Load();
        return window;
    }
    // Places the mouse cell before calling the handler, which takes no arguments and so depends on
    // it.
    static void click(frmOpenTable& w, int row, int col)
    {
        w.grdSchedule->setMouseCell(row, col);
        w.grdSchedule_Click();
    }
    // Seven columns: name, neighborhood, cuisine, price and three for times. With a request for
    // 7:30 PM, an offer at 7:00 lands in column 4, one at 7:30 in column 5 and one at 8:00 in
    // column 6.
    static QStringList row(const MSFlexGrid* grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << grid->TextMatrix(r, c);
        return cells;
    }

    ScriptedPrompt prompt;
    BookingStandIn standIn;
    RecordingEntry entry;
    qint32 bistro = 0;
};

TEST_P(frmOpenTableTest, TheClientIsSetUpOnlyFromCompleteSettingsAndAUserId)
{
    // The initials "CS" have no staff row, so the lookup reports this error first and the missing
    // id is reported after it.
    const QString userError = QStringLiteral("Error: 3021\r\nOccurred at:  GetOpenTableConciergeID of Module "
                                             "modDatabase\r\nDescription:No current record.");
    // The settings are checked before the user: with area 0 and id 0 together, just the
    // configuration box appears. A NULL id and an absent staff row bring a lookup error ahead of
    // the user box, while a stored 0 brings the user box alone.
    const struct
    {
        const char* address;
        int area;
        const char* initials; // the logon: "AD" holds id 12
        const char* conciergeId;
        QStringList boxes;
    } cases[] = {
        {"stand-in", 8, "AD", "12", {}},
        {"", 8, "AD", "12", {kConfigMissing}},
        {"stand-in", 0, "AD", "12", {kConfigMissing}},
        {"stand-in", 8, "AD", "0", {kUserMissing}},
        {"stand-in", 0, "AD", "0", {kConfigMissing}},
        {"stand-in", 8, "CS", "12", {userError, kUserMissing}},
        {"stand-in", 8, "AD", "NULL", {QStringLiteral("Error: 94\r\nOccurred at:  GetOpenTableConciergeID of Module "
                                                      "modDatabase\r\nDescription:Invalid use of Null"),
                                       kUserMissing}},
    };
    prompt.allowUnexpected();
    for (const auto& c : cases) {
        prompt.clear();
        SetValueFromKey(QStringLiteral("OTServiceURL"),
                        QLatin1String(c.address) == QLatin1String("stand-in") ? standIn.address() : QString());
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET OTAreaID = ?"), {c.area}));
        // The value is joined into the statement because NULL has to arrive as an SQL keyword;
        // bound as text it would be a string. The values come from the table above, not from
        // input.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE Zedodidur SET OTConciergeID = ") + QLatin1String(c.conciergeId)));
        gConciergeInitials = QLatin1String(c.initials);
        const auto service = GetOpenTableService();
        QStringList shown;
        for (const auto& m : prompt.messages())
            shown << m.text;
        EXPECT_EQ(shown, c.boxes) << c.address << c.area << c.initials << c.conciergeId;
        // A client is returned exactly when no box was shown, so callers can rely on a null result
        // having been explained to the user.
        EXPECT_EQ(service != nullptr, c.boxes.isEmpty());
        if (service) {
            EXPECT_EQ(service->ConciergeID(), 12);
            EXPECT_EQ(service->HotelID(), 77);
            EXPECT_EQ(service->PartnerID(), 29);
            EXPECT_EQ(service->AreaID(), 8);
        }
    }
}

TEST_P(frmOpenTableTest, TheWindowOpensWithTheEntrysValues)
{
    // Times round up to the next quarter hour and carry over: 07:01 PM gives 07:15, 11:50 AM gives
    // 12:00 PM and 12:59 PM gives 01:00 PM. After 11:45 PM rounding up would reach the next day,
    // so 11:46 and 11:59 stay at 11:45 PM.
    const struct
    {
        const char* time;
        const char* shown; // hour, minutes, AM/PM as the request time
    } times[] = {
        {"07:00 PM", "07:00 PM"}, {"07:01 PM", "07:15 PM"}, {"07:15 PM", "07:15 PM"}, {"07:16 PM", "07:30 PM"},
        {"07:30 PM", "07:30 PM"}, {"07:31 PM", "07:45 PM"}, {"07:45 PM", "07:45 PM"}, {"07:46 PM", "08:00 PM"},
        {"07:50 PM", "08:00 PM"}, {"12:10 AM", "12:15 AM"}, {"11:50 AM", "12:00 PM"}, {"12:59 PM", "01:00 PM"},
        {"11:46 PM", "11:45 PM"}, {"11:59 PM", "11:45 PM"}, {"09:30 PM", "09:30 PM"}, {"", "12:00 AM"},
    };
    for (const auto& t : times) {
        entry.lines[QStringLiteral("OTTime line")] = QLatin1String(t.time);
        auto w = open();
        EXPECT_EQ(w->lblStartTime->text(), QLatin1String(t.shown)) << t.time;
        // The label alone cannot tell an empty time from midnight, since both would read 12:00 AM.
        // The hour box tells them apart: with an empty line it has no selection.
        EXPECT_EQ(w->cboTime[0]->currentIndex() < 0, QLatin1String(t.time).isEmpty()) << t.time;
    }

    // An empty party line falls back to 2, while a filled one is taken over.
    const struct
    {
        const char* party;
        const char* chosen;
    } parties[] = {{"", "2"}, {"8", "8"}, {"20", "20"}};
    for (const auto& p : parties) {
        entry.lines[QStringLiteral("OTNumber line")] = QLatin1String(p.party);
        EXPECT_EQ(open()->cboPartySize->currentText(), QLatin1String(p.chosen)) << p.party;
    }

    // The stored phone is the fallback for a blank line, and a line of spaces counts as blank.
    SetValueFromKey(QStringLiteral("OTResPhone"), QStringLiteral("555-0100"));
    const struct
    {
        const char* line;
        const char* phone;
    } phones[] = {{"555-0199", "555-0199"}, {"", "555-0100"}, {"   ", "555-0100"}};
    for (const auto& p : phones) {
        entry.lines[QStringLiteral("OTPhone line")] = QLatin1String(p.line);
        EXPECT_EQ(open()->txtPhone->text(), QLatin1String(p.phone)) << p.line;
    }

    // The restaurant is preselected on an exact match only. Other letter case or a trailing space
    // leaves the box empty, and a search would then cover the whole area.
    const struct
    {
        const char* line;
        const char* chosen;
    } names[] = {{"Bistro", "Bistro"}, {"bistro", ""}, {"Bistro ", ""}, {"Annex", "Annex"}};
    for (const auto& n : names) {
        entry.lines[QStringLiteral("OTName line")] = QLatin1String(n.line);
        EXPECT_EQ(open()->cboRestaurant->currentText(), QLatin1String(n.chosen)) << n.line;
    }
    entry.lines[QStringLiteral("OTNotes line")] = QStringLiteral("Window table");
    auto w = open();
    EXPECT_EQ(w->txtNotes->text(), QStringLiteral("Window table"));
    EXPECT_EQ(w->txtSelect->text(), QStringLiteral("12/20/2024"));
    // There is nothing to book until an offer has been clicked.
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Open Table Reservations - Ann Desk - ")));

    // Page Up moves one day on and Down one day back, across the turn of the year too, and the
    // result is written without leading zeros. Other keys, and text that is not a date, leave the
    // box as it is.
    const struct
    {
        const char* typed;
        int key;
        const char* shown;
    } keys[] = {{"12/31/2024", Qt::Key_PageUp, "1/1/2025"}, {"1/1/2025", Qt::Key_Down, "12/31/2024"},
                {"12/31/2024", Qt::Key_A, "12/31/2024"}, {"soon", Qt::Key_Up, "soon"}};
    for (const auto& k : keys) {
        w->txtSelect->setText(QLatin1String(k.typed));
        w->txtSelect_KeyDown(k.key);
        EXPECT_EQ(w->txtSelect->text(), QLatin1String(k.shown)) << k.typed;
    }
    // None of the openings above, the empty and unmatched lines included, may raise a box.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmOpenTableTest, SearchesShowOffersAndOnlyContactOffersCanBeBooked)
{
    entry.lines[QStringLiteral("OTName line")] = QString(); // the whole area
    auto w = open();
    // The first two offers share id 1234 and must end up in one row. Id 9999 belongs to no contact
    // in the fixture.
    standIn.queuePage(
        offerPage({QStringLiteral("1234,12/20/2024 7:00 PM,0"), QStringLiteral("1234,12/20/2024 7:30 PM,0"),
                   QStringLiteral("9999,12/20/2024 8:00 PM,0")}));
    w->cmdSearch_Click();
    ASSERT_EQ(standIn.requests().size(), 1);
    EXPECT_TRUE(standIn.requests().at(0).line.contains("/cs_multi.asp"));
    // The party size is the default of 2, as the entry's number line is empty.
    EXPECT_TRUE(standIn.requests().at(0).line.contains("s=2"));
    ASSERT_EQ(w->grdSchedule->Rows(), 3);
    EXPECT_EQ(row(w->grdSchedule, 1), TextList({"Bistro", "Harbour", "French", "$$", "7:00 PM", "7:30 PM", ""}));
    // Without a contact there is no name or detail to show, so the row carries the service id
    // instead. Its offer is drawn in another color, as a sign that it cannot be booked.
    EXPECT_EQ(row(w->grdSchedule, 2), TextList({"OpenTable #9999", "", "", "", "", "", "8:00 PM"}));
    EXPECT_NE(w->grdSchedule->cellForeColorAt(2, 6), w->grdSchedule->cellForeColorAt(1, 6));
    EXPECT_TRUE(prompt.messages().isEmpty());
    SaveWindowShot(w.get(), QStringLiteral("frmOpenTable"));

    // Offer cells of a contact row enable Book; any other click disables it again.
    const struct
    {
        int row, col;
        bool enabled;
        const char* box;
    } clicks[] = {
        {1, 4, true, nullptr},  {0, 4, false, nullptr}, {1, 5, true, nullptr}, {1, 0, false, nullptr},
        {1, 6, false, nullptr}, {1, 3, false, nullptr},
        {2, 6, false, "This restaurant is not configured as a Contact. Please configure an existing Contact to have "
                      "this restaurant ID and try the search again."},
    };
    prompt.allowUnexpected();
    for (const auto& c : clicks) {
        // Starts each pass from a bookable offer with Book enabled. A disabled button afterwards
        // is then the work of the click under test and not left over from the pass before.
        click(*w, 1, 5);
        prompt.clear();
        click(*w, c.row, c.col);
        EXPECT_EQ(w->cmdSave->isEnabled(), c.enabled) << c.row << ',' << c.col;
        EXPECT_EQ(prompt.texts(), c.box ? QStringList{QLatin1String(c.box)} : QStringList()) << c.row << ',' << c.col;
    }
}

TEST_P(frmOpenTableTest, SearchFailuresAreShownAndLeaveNothingToBook)
{
    auto w = open();
    // With a restaurant chosen, the search goes to the page for a single restaurant and carries
    // its service id, 1234, not the contact's key.
    ASSERT_EQ(w->cboRestaurant->currentText(), QStringLiteral("Bistro"));
    prompt.allowUnexpected();

    // A message instead of times.
    standIn.queuePage("<html><form action=\"x\">No tables were found.</form></html>");
    w->cmdSearch_Click();
    EXPECT_TRUE(standIn.requests().last().line.contains("/cs_single.asp"));
    EXPECT_TRUE(standIn.requests().last().line.contains("1234"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Unable to retrieve times"));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
    EXPECT_EQ(prompt.messages().at(0).text,
              QStringLiteral("The OpenTable Service was unable to retrieve any reservation times. \nThe service "
                             "returned the following message: \n\nNo tables were found."));
    // Just the heading row remains, so no offer can be clicked after a failed search.
    EXPECT_EQ(w->grdSchedule->Rows(), 1);

    // A transport failure: the client's box, then no times.
    prompt.clear();
    standIn.queue(StandInReply{"500 Server Error", {"<p>down</p>"}});
    w->cmdSearch_Click();
    // The client reports the failure in its own box and the window adds its own message. The lower
    // bound leaves the client's wording open, and only the last text is compared.
    ASSERT_GE(prompt.messages().size(), 2);
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("No times found for given Date / Restaurant."));

    // A chosen restaurant without a service id, an incomplete time and an empty date send nothing.
    const qsizetype sent = standIn.requests().size();
    // Service id 0 means the contact has none. The new entry is appended to the list, which is why
    // the last index selects it.
    w->AddContact(5, QStringLiteral("Zeta"), 0, {}, {}, {}, {});
    w->cboRestaurant->setCurrentIndex(w->cboRestaurant->count() - 1);
    prompt.clear();
    w->cmdSearch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Selected restaurant does not have an Open Table ID. Please "
                                                         "use the Contacts panel to set the Open Table ID.")});
    // Clearing the choice also gets past the missing id check, so the next search can reach the
    // check of the time.
    w->imgClear_DblClick();
    EXPECT_EQ(w->cboRestaurant->currentIndex(), -1);
    w->cboTime[1]->setCurrentIndex(-1);
    prompt.clear();
    w->cmdSearch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the complete Request Time.  Thank you.")});
    // The minutes are still unselected here, yet the message is about the date, so the date is
    // checked before the time. Spaces alone count as an empty date.
    w->txtSelect->setText(QStringLiteral("  "));
    prompt.clear();
    w->cmdSearch_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Reservation date.  Thank you.")});
    // The three refusals happened before anything was sent, so the request count has not moved.
    EXPECT_EQ(standIn.requests().size(), sent);
}

TEST_P(frmOpenTableTest, ABookingIsWrittenIntoTheEntryAndARefusalWritesNothing)
{
    entry.lines[QStringLiteral("OTNotes line")] = QStringLiteral("Window");
    entry.lines[QStringLiteral("OTPhone line")] = QStringLiteral("555-0199");
    auto w = open();
    // The offers are for December 24 while the entry says December 20. The booking must take its
    // date from the offer that was clicked.
    standIn.queuePage(
        offerPage({QStringLiteral("1234,12/24/2024 7:00 PM,0"), QStringLiteral("1234,12/24/2024 7:30 PM,0")}));
    w->cmdSearch_Click();
    click(*w, 1, 5);
    ASSERT_TRUE(w->cmdSave->isEnabled());

    prompt.allowUnexpected();
    // A page without a reservation number counts as a failure even though the exchange itself
    // succeeded. The entry stays untouched and Book stays enabled, so the next save can repeat the
    // same offer.
    standIn.queuePage("<p>Sorry</p>");
    w->cmdSave_Click();
    ASSERT_FALSE(prompt.texts().isEmpty());
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Unable to confirm reservation at this time.\nThe service may have "
                                                    "made the booking all the same: please check before you book "
                                                    "again."));
    EXPECT_TRUE(entry.writes.isEmpty());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_EQ(w->GetConfirmationID(), QString());

    prompt.clear();
    standIn.queuePage("<input type=\"hidden\" name=\"reservationID\" value=\"OT-55\">");
    w->cmdSave_Click();
    // The form body is percent-encoded, which turns the hyphen in the phone number into %2D. The
    // guest's name comes from the entry; the phone and the notes come from the window's boxes.
    EXPECT_TRUE(standIn.requests().last().body.contains("FirstName=Ann&LastName=Lee&Phone=555%2D0199&Notes=Window"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Reservation confirmed, confirmation #OT-55.")});
    // The contact is linked by its own key, while the closing booking record carries the service
    // id 1234. The time and date are those of the clicked offer. The phone line is not written
    // back.
    EXPECT_EQ(entry.writes, QStringList{QStringLiteral("contact=%1").arg(bistro)} +
                                 TextList({"OTConfirmation line=OT-55", "OTTime line=7:30 PM", "OTName line=Bistro",
                                           "OTNumber line=2", "OTNotes line=Window", "booking=12/24/2024|OT-55|1234"}));
    EXPECT_EQ(entry.lines.value(QStringLiteral("OTPhone line")), QStringLiteral("555-0199"));
    EXPECT_EQ(w->GetConfirmationID(), QStringLiteral("OT-55"));
    // The window hides after a booking and keeps its confirmation number, so the caller can still
    // read it. Leaving through Exit clears the number, which marks the visit as ended without a
    // booking.
    EXPECT_TRUE(w->isHidden());

    w->cmdExit_Click();
    EXPECT_EQ(w->GetConfirmationID(), QString());
}

TEST_P(frmOpenTableTest, ASecondCommandDuringAnExchangeDoesNothing)
{
    auto w = open();
    int calls = 0;
    // Runs while the window is waiting for its reply, the moment at which a second click could
    // arrive. Calling both handlers here shows that they refuse by themselves, without relying on
    // the disabled buttons.
    standIn.onRequest = [&] {
        ++calls;
        EXPECT_TRUE(w->exchangeRunning());
        EXPECT_FALSE(w->cmdSearch->isEnabled());
        EXPECT_FALSE(w->cmdSave->isEnabled());
        w->cmdSearch_Click();
        w->cmdSave_Click();
    };
    standIn.queue(StandInReply{"200 OK", {offerPage({QStringLiteral("1234,12/24/2024 7:30 PM,0")})}, "text/html", 150});
    w->cmdSearch_Click();
    // One request, although the callback asked for another search and a booking in the meantime.
    EXPECT_EQ(standIn.requests().size(), 1);
    EXPECT_EQ(w->grdSchedule->Rows(), 2);
    EXPECT_TRUE(w->cmdSearch->isEnabled());

    click(*w, 1, 5);
    standIn.queue(StandInReply{"200 OK", {"<input type=\"hidden\" name=\"reservationID\" value=\"OT-9\">"},
                               "text/html", 150});
    prompt.allowUnexpected();
    w->cmdSave_Click();
    // One call for the search and one for the booking. The callback stays installed for both, so
    // the same guard is tested during each exchange.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(standIn.requests().size(), 2);
    EXPECT_EQ(w->GetConfirmationID(), QStringLiteral("OT-9"));
    EXPECT_FALSE(w->exchangeRunning());
}

TEST_P(frmOpenTableTest, TheDateDropDownShowsItsPressAndOpensTheCalendarBesideTheBox)
{
    auto w = open();
    // Shown because the test compares positions on the screen and sends events to the picture.
    w->show();
    const QImage atRest = DropDownArrow(false).toImage();
    const QImage pressed = DropDownArrow(true).toImage();
    const auto picture = [&w] { return w->picDropDown->pixmap().toImage(); };
    EXPECT_EQ(picture(), atRest);

    // Qt expects the button that caused the event and the buttons still held as separate values.
    // On release the left button is the cause but is no longer held, hence the second value
    // differs.
    const auto mouse = [&w](QEvent::Type type) {
        QMouseEvent event(type, QPointF(4, 4), w->picDropDown->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w->picDropDown, &event);
    };
    QPoint at;
    QDate start;
    QImage whileOpen;
    // The calendar blocks its caller while it is open, so its position and start date have to be
    // read from inside this callback. The pick closes the visit with a chosen day; windows other
    // than the calendar are left alone.
    prompt.onModal([&](QObject* shown) {
        auto* calendar = qobject_cast<frmCalendar*>(shown);
        if (!calendar)
            return 0;
        at = calendar->pos();
        start = calendar->startDate();
        whileOpen = picture();
        calendar->pick(QDate(2024, 6, 21));
        return 1;
    });
    // The spaces around the date check that the box's text is trimmed before the calendar takes
    // its start day from it.
    w->txtSelect->setText(QStringLiteral(" 6/14/2024 "));
    mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(picture(), pressed);
    mouse(QEvent::MouseButtonRelease); // the click opens the calendar
    EXPECT_EQ(picture(), atRest);
    EXPECT_EQ(start, QDate(2024, 6, 14));
    // The calendar is placed from the box's top left corner on the screen, px(1440) to the left
    // and px(780) down. The same scaling function is used here so that the expected point follows
    // the display's scale.
    EXPECT_EQ(at, w->frameGeometry().topLeft() + w->txtSelect->mapTo(w.get(), QPoint(0, 0)) +
                      QPoint(-DesignParts::px(1440), DesignParts::px(780)));
    EXPECT_EQ(w->txtSelect->text(), QStringLiteral("6/21/2024"));

    // Pressed, then the focus leaves without a release: the button is at rest again.
    mouse(QEvent::MouseButtonPress);
    EXPECT_EQ(picture(), pressed);
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(w->picDropDown, &leave);
    EXPECT_EQ(picture(), atRest);

    // A locked box opens no calendar.
    start = QDate();
    w->txtSelect->setReadOnly(true);
    w->picDropDown_Click();
    EXPECT_FALSE(start.isValid());
}

TEST_P(frmOpenTableTest, NoClientHidesTheBookingWindow)
{
    SetValueFromKey(QStringLiteral("OTServiceURL"), QString());
    prompt.allowUnexpected();
    frmOpenTable w(entry);
    // False tells the caller not to show the window. The box has already given the reason by then.
    EXPECT_FALSE(w.Form_Load());
    EXPECT_EQ(prompt.texts(), QStringList{kConfigMissing});
    EXPECT_EQ(BookOpenTable(entry, nullptr), QString());
}

TEST_P(frmOpenTableTest, TheCancellationWindowCancelsOncePerShowing)
{
    prompt.allowUnexpected();
    standIn.queuePage("<p>Cancelled</p>");
    frmOTCancel w;
    // The number must be set before the activation, because that is what sends the cancellation.
    w.OTReservationID = QStringLiteral("4711");
    QString firstCaption;
    // The caption is replaced as soon as the reply is in, so the text shown during the wait has to
    // be caught while the request is being handled. The callback refers to this window, which must
    // stay alive while requests arrive.
    standIn.onRequest = [&] { firstCaption = w.lblCaption->text(); };
    w.Form_Activate();
    EXPECT_EQ(firstCaption, QStringLiteral("Cancelling reservation #4711"));
    EXPECT_TRUE(w.cancelled());
    EXPECT_EQ(w.lblCaption->text(), QStringLiteral("The reservation has been cancelled."));
    w.Form_Activate(); // a box of the client re-activates the window
    // Activation can happen more than once in one showing, so a second one must not send the
    // cancellation again.
    ASSERT_EQ(standIn.requests().size(), 1);
    EXPECT_TRUE(standIn.requests().at(0).line.contains("rid=4711"));
    SaveWindowShot(&w, QStringLiteral("frmOTCancel"));

    // An HTTP error counts as not cancelled. The function gives its caller false, and the window
    // checked below tells the user to follow up by hand.
    standIn.queue(StandInReply{"404 Not Found", {"<p>x</p>"}});
    EXPECT_FALSE(CancelOpenTableReservation(QStringLiteral("4712"), nullptr));
    ASSERT_EQ(standIn.requests().size(), 2);
    EXPECT_TRUE(standIn.requests().at(1).line.contains("rid=4712"));

    frmOTCancel failed;
    failed.OTReservationID = QStringLiteral("4713");
    standIn.queue(StandInReply{"404 Not Found", {"<p>x</p>"}});
    failed.Form_Activate();
    EXPECT_FALSE(failed.cancelled());
    EXPECT_EQ(failed.lblCaption->text(),
              QStringLiteral("An error occured while trying to cancel the Open Table \nreservation.  You may want to "
                             "follow up with Open Table or the restaurant manually."));

    SetValueFromKey(QStringLiteral("OTServiceURL"), QString());
    prompt.clear();
    EXPECT_FALSE(CancelOpenTableReservation(QStringLiteral("4714"), nullptr));
    EXPECT_EQ(prompt.texts(), QStringList{kConfigMissing});
    // Still the three earlier requests: without an address no client is created, and the fourth
    // cancellation ends before anything is sent.
    EXPECT_EQ(standIn.requests().size(), 3);
}

QUORVEL_DB_TEST_SUITE(frmOpenTableTest);

} // namespace
