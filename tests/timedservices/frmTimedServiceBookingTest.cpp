// The booking tab and the Logbook Links tab of the timed-services window, driven through their
// handlers: the choice of a time, the save checks, saving, changing and deleting a booking, the
// last guest, the profile pick, the logbook entry, and a slot taken at another desk meanwhile.
#include "BookingWorld.h"
#include "ScriptedPrompt.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <logbook/frmLogbook.h>
#include <platform/VbCompat.h>
#include <profiles/frmGetProfile.h>
#include <platform/db/SharedClock.h>
#include <startup/Options.h>
#include <startup/frmCCQuery.h>
#include <timedservices/frmTimedService.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include <memory>

#include <gtest/gtest.h>

namespace {

// Monday 4 March 2030, the day of the world's bookings.
const QDate kTimedServiceBookingMonday(2030, 3, 4);

// Each test builds its own frmTimedService and calls the handlers directly, then checks three
// places: the boxes recorded by prompt, the widgets, and the stored rows. cmdBookSS_Click takes
// the button's index: 0 saves, 2 clears and 3 deletes. A save or delete works on what the last
// grid click chose, and a finished one drops that choice, so a test must click the row again
// before it changes or deletes the same booking.
class frmTimedServiceBookingTest : public BookingWorld
{
protected:
    void SetUp() override
    {
        BookingWorld::SetUp();
        // Both clocks stand at 8:30 on the Monday of the bookings, so the day does not depend on
        // when the tests run. The links test relies on it: the cancelled entry's UpdatedDate is
        // expected to read 2030/03/04.
        Clock::setNow([] { return QDateTime(kTimedServiceBookingMonday, QTime(8, 30)); });
        SharedClock::setNow([] { return QDateTime(kTimedServiceBookingMonday, QTime(8, 30)); });
        StoreLogonFlags(true, gRestricted);
        gConciergeName = QStringLiteral("Ann Member");
        gConciergeInitials = QStringLiteral("AM");
        // The last guest is static state of the window class, so it outlives the window that
        // filled it. Without this reset a guest opened in one test could be brought back in the
        // next.
        frmTimedService::lastGuest() = {};
        // The OK boxes pass; the tests read what they said.
        prompt.allowUnexpected();
    }
    void TearDown() override
    {
        // The clocks, flags and session set by the tests are global and outlive the fixture
        // object. They are put back here rather than at the end of a test, because an ASSERT that
        // fails leaves the test body early but still reaches TearDown.
        Clock::setNow(nullptr);
        SharedClock::setNow(nullptr);
        gAuthorized = false;
        gCardScreening = false;
        gSession.clearLogon();
        BookingWorld::TearDown();
    }
    // Choosing goes through setCurrentIndex, so the box's change signal drives the window as a
    // user's choice would. Choosing the entry that is already current emits nothing; a test that
    // wants a reload must choose another entry first. The ASSERT leaves only this helper, not the
    // test that called it.
    static void select(QComboBox* combo, const char* text)
    {
        const int index = combo->findText(QLatin1String(text));
        ASSERT_GE(index, 0) << text;
        combo->setCurrentIndex(index);
    }
    // The window on the booking tab with the massage and Bea chosen.
    std::unique_ptr<frmTimedService> openOnBea()
    {
        // The order is fixed: the service list follows from the category and the provider list
        // from the service. The date is not set here; it is the one Form_Load puts in from the
        // fixed clock.
        auto w = std::make_unique<frmTimedService>();
        w->Form_Load();
        select(w->cboCategorySS, "Spa");
        select(w->cboServiceSS, "Massage");
        select(w->cboProviderSS, "Bea");
        return w;
    }
    // Finds a slot by its exact text in column 0, starting at 1 because row 0 is the heading. The
    // time needs the grid's own spelling with two hour digits, such as "09:00 AM". The result is
    // -1 when there is no such row, and the callers pass it on unchecked.
    static int rowOf(const frmTimedService& w, const char* time)
    {
        for (int r = 1; r < w.grdSAvail->Rows(); ++r) {
            if (w.grdSAvail->TextMatrix(r, 0) == QLatin1String(time))
                return r;
        }
        return -1;
    }
    static void typeGuest(frmTimedService& w, const char* last, const char* first)
    {
        w.txtLastName->setText(QLatin1String(last));
        w.txtFirstName->setText(QLatin1String(first));
    }
    // Column 3 tells what occupies a slot: empty for a free one, "99" for the meal break, "OP" for
    // another provider's booking, and otherwise the id of the booking itself.
    QString key(const frmTimedService& w, const char* time) { return w.grdSAvail->TextMatrix(rowOf(w, time), 3); }

    ScriptedPrompt prompt;
};

// Follows one booking from the click to the stored row, its logbook entry and the refilled grid.
// The names contain an apostrophe and an ampersand on purpose, as the first must survive the save
// unchanged and the second must not be stored.
TEST_P(frmTimedServiceBookingTest, ABookingTakenOnAFreeRowIsSavedMirroredAndShownInTheDayGrid)
{
    const auto w = openOnBea();
    EXPECT_EQ(w->lblPriceSS->text(), QStringLiteral("80.00"));
    EXPECT_EQ(w->lblDurationSS->text(), QStringLiteral("60 minutes"));
    EXPECT_EQ(w->lblLocationName->text(), QStringLiteral("Garden"));
    // The heading and 48 slots. At ten minutes a slot that is an eight-hour day.
    ASSERT_EQ(w->grdSAvail->Rows(), 49);
    EXPECT_EQ(key(*w, "12:30 PM"), QStringLiteral("99"));
    EXPECT_EQ(w->grdSAvail->TextMatrix(rowOf(*w, "01:00 PM"), 1), QStringLiteral("Meal Break"));
    EXPECT_EQ(w->grdSAvail->cellBackColorAt(rowOf(*w, "01:00 PM"), 1), 0xC0FFFF);

    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    EXPECT_EQ(w->lblServiceTime->text(), QStringLiteral("10:00 AM"));
    EXPECT_FALSE(w->imgProfile->isHidden());
    // The guest is typed after the row is clicked, because a click can empty the name boxes, as
    // the test of the clicks shows.
    typeGuest(*w, "O'Neil", "Ann & Bo");
    w->txtInstructions->setPlainText(QStringLiteral("Quiet room"));
    w->chkStuff[0]->setChecked(true);
    w->cmdBookSS_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();

    // Stored as prepared ("&" replaced, the apostrophe single), mirrored by an entry.
    const QStringList stored = rows(QStringLiteral("SELECT TimedServiceID, LastName, ReferTime, Gratuity, LogbookID "
                                                   "FROM TimedService"));
    // An ASSERT, since first() on an empty list would bring the whole test program down instead of
    // failing one test. The same reason holds for the other size checks that come before a first()
    // or last().
    ASSERT_EQ(stored.size(), 1);
    // rows() joins the columns of a record with '|', so the indexes below follow the order of the
    // SELECT: 0 is TimedServiceID and 4 is LogbookID.
    const QStringList columns = stored.first().split(QLatin1Char('|'));
    EXPECT_EQ(columns.at(1), QStringLiteral("O'Neil"));
    EXPECT_EQ(columns.at(2), QStringLiteral("10:00 AM"));
    // The gratuity box was left alone, which is stored as zero. It is compared as a number, so it
    // does not matter how the database writes a zero.
    EXPECT_EQ(columns.at(3).toDouble(), 0);
    EXPECT_NE(columns.at(4), QStringLiteral("0"));
    // The stored first name is read back and used again for the grid's text below, so the test
    // does not fix what the ampersand is replaced with, only that it is gone.
    const QString firstName = rows(QStringLiteral("SELECT FirstName FROM TimedService")).first();
    EXPECT_FALSE(firstName.contains(QLatin1Char('&'))) << firstName.toStdString();
    // count() gives the value the query selects, not the number of records. This therefore checks
    // that the Complete flag is 1.
    EXPECT_EQ(count(QStringLiteral("SELECT Complete FROM Logbook")), 1);

    // The grid is filled again, no time chosen, the fields cleared; the meal break stays.
    EXPECT_EQ(key(*w, "10:00 AM"), columns.at(0));
    // The last slot of the booking: 60 minutes from 10:00 fill six rows, 10:00 to 10:50, and all
    // of them should lead to the same booking id.
    EXPECT_EQ(key(*w, "10:50 AM"), columns.at(0));
    EXPECT_EQ(w->grdSAvail->TextMatrix(rowOf(*w, "10:00 AM"), 1), firstName + QStringLiteral(" O'Neil"));
    EXPECT_EQ(key(*w, "12:00 PM"), QStringLiteral("99"));
    EXPECT_TRUE(w->lblServiceTime->text().isEmpty());
    EXPECT_TRUE(w->txtLastName->text().isEmpty());
    // An id of 0 stands for no booking chosen, so the next save would insert a new one and not
    // change the one just stored.
    EXPECT_EQ(w->lblTimedServiceID->text(), QStringLiteral("0"));
    SaveWindowShot(w.get(), QStringLiteral("frmTimedService-Booking"));
}

// Starts with nothing chosen and fills one field after each refusal, so the next message can only
// come from the next check. The sequence is date, category, service, provider, time, last name,
// first name, gratuity. A check that is moved or added has to be placed here accordingly.
TEST_P(frmTimedServiceBookingTest, SaveChecksItsFieldsInOrderAndStoresNothingUntilAllPass)
{
    auto w = std::make_unique<frmTimedService>();
    w->Form_Load();
    w->show();
    QApplication::setActiveWindow(w.get());
    // One refused save: exactly one box with the expected text, the focus on the field to be
    // corrected, and still no record. The prompt is cleared first because it gathers texts until
    // told otherwise. A null focus skips the focus check, as for the time, which is chosen in the
    // grid and has no box of its own.
    const auto save = [&](const char* expected, const char* focus) {
        prompt.clear();
        w->cmdBookSS_Click(0);
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(expected)});
        if (focus) {
            ASSERT_NE(w->focusWidget(), nullptr) << expected;
            EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(focus)) << expected;
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService")), 0) << expected;
    };
    {
        // The blocker keeps the date box's change handler out of both edits. Let through, a date
        // that is no date would empty the category chain, as the test of the new date shows, and
        // this step is about the save's own check. Leaving the block lets the signals through
        // again.
        const QSignalBlocker blocker(w->txtSelect[11]);
        w->txtSelect[11]->setText(QStringLiteral("not a date"));
        save("Please enter a valid Reference Date for this Service.  Thank you.", "txtSelect_11");
        w->txtSelect[11]->setText(Vb::shortDate(kTimedServiceBookingMonday));
    }
    save("Please select the Category for this Service.  Thank you.", "cboCategorySS");
    select(w->cboCategorySS, "Spa");
    save("Please select the Service.  Thank you.", "cboServiceSS");
    select(w->cboServiceSS, "Massage");
    save("Please select the Provider for this Service.  Thank you.", "cboProviderSS");
    select(w->cboProviderSS, "Bea");
    save("Please select the Service Time by Clicking on the Selected Time Row in the Grid.", nullptr);
    w->grdSAvail_Click(rowOf(*w, "09:00 AM"));
    save("Please enter the Last Name.  Thank you.", "txtLastName");
    w->txtLastName->setText(QStringLiteral("Lee"));
    save("Please enter the First Name.  Thank you.", "txtFirstName");
    w->txtFirstName->setText(QStringLiteral("Ann"));
    // "5-" does not read as a number, and 1e309 does but lies beyond the largest double, about
    // 1.8e308. Both must get the same message and not be stored as zero or infinity.
    for (const char* gratuity : {"5-", "1e309"}) {
        w->txtGratuity->setText(QLatin1String(gratuity));
        save("Please enter the Gratuity as a number.  Thank you.", "txtGratuity");
    }
    // A refusal leaves the typed fields as they are, so correcting the gratuity is enough for the
    // save below to pass.
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Lee"));

    w->txtGratuity->setText(QStringLiteral("5"));
    prompt.clear();
    w->cmdBookSS_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService")), 1);
}

// Covers the answers a click on a row can give: refused with a message, an existing booking
// opened, or a free time taken. The two bookings are stored before the window is opened, so the
// grid already holds them when it is first filled.
TEST_P(frmTimedServiceBookingTest, ClicksOnBookedMealOtherProviderAndShortRowsAreAnsweredAsTheDayStands)
{
    BookingDraft own = draft("10:00 AM");
    own.confirmation = QStringLiteral("C-7");
    own.instructions = QStringLiteral("Quiet");
    const qint32 ownId = InsertTimedService(own, 0, stamp()).timedServiceId;
    BookingDraft other = draft("02:00 PM");
    // Cy's booking shares the location with Bea's day, so its rows are blocked in Bea's grid
    // although Bea herself is free then.
    other.providerId = cy;
    ASSERT_TRUE(InsertTimedService(other, 0, stamp()).status.ok());
    const auto w = openOnBea();

    struct Case
    {
        const char* time;
        const char* message; // nullptr: taken
    };
    // The massage takes 60 minutes. From 11:30 it would end at 12:30 and run into the meal break
    // that starts at 12:00, and from 4:20 PM it would end at 5:20 PM, past the last slot. 2:10 PM
    // lies inside Cy's hour from 2:00 PM.
    const Case refused[] = {
        {"12:30 PM", "This time slot is the Provider's Meal Break."},
        {"02:10 PM", "This time slot is booked by another Provider."},
        {"11:30 AM", "This time slot is not available for the full duration of this service."},
        {"04:20 PM", "This time slot is not available for the full duration of this service."},
    };
    for (const Case& c : refused) {
        prompt.clear();
        w->grdSAvail_Click(rowOf(*w, c.time));
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)}) << c.time;
        // A refused click must leave neither a time nor a booking chosen, otherwise a save or
        // delete that follows would act on a slot the window has just turned down.
        EXPECT_TRUE(w->lblServiceTime->text().isEmpty()) << c.time;
        EXPECT_EQ(w->lblTimedServiceID->text(), QStringLiteral("0")) << c.time;
    }

    // A booked row opens the booking and makes its guest the last guest.
    prompt.clear();
    // 10:30 is the fourth of the six rows of the 10:00 booking, so this also shows that a booking
    // opens from a row in its middle and not only from its first.
    w->grdSAvail_Click(rowOf(*w, "10:30 AM"));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(w->lblTimedServiceID->text(), QString::number(ownId));
    EXPECT_EQ(w->txtFirstName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(w->txtConfirmation->text(), QStringLiteral("C-7"));
    EXPECT_EQ(w->lblProfileID->text(), QStringLiteral("40000"));
    // The two pictures change places: an opened booking offers its logbook entry, a new one offers
    // the profile pick. The checks after the next click expect the reverse.
    EXPECT_FALSE(w->imgLogbook->isHidden());
    EXPECT_TRUE(w->imgProfile->isHidden());
    EXPECT_EQ(frmTimedService::lastGuest().instructions, QStringLiteral("Quiet"));
    SaveWindowShot(w.get(), QStringLiteral("frmTimedService-BookingOpened"));

    // A free row then keeps the confirmation and profile and empties the names.
    w->grdSAvail_Click(rowOf(*w, "03:00 PM"));
    EXPECT_EQ(w->lblServiceTime->text(), QStringLiteral("03:00 PM"));
    EXPECT_EQ(w->lblTimedServiceID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtFirstName->text().isEmpty());
    EXPECT_EQ(w->txtConfirmation->text(), QStringLiteral("C-7"));
    EXPECT_TRUE(w->imgLogbook->isHidden());
    EXPECT_FALSE(w->imgProfile->isHidden());
}

// The order of the steps makes the case: the grid is filled and the time chosen while the slot is
// free, and only then is the other booking stored. The save has to look at the database again, as
// the grid it was chosen from is out of date.
TEST_P(frmTimedServiceBookingTest, ASlotBookedAtAnotherDeskMeanwhileIsRefusedAndTheGridRebuilt)
{
    const auto w = openOnBea();
    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    typeGuest(*w, "Lee", "Ann");
    BookingDraft meanwhile = draft("10:30 AM");
    // The two bookings have different providers and collide only through the location: 10:00 to
    // 11:00 here against 10:30 to 11:30 there.
    meanwhile.providerId = cy; // another provider at the garden
    const qint32 other = InsertTimedService(meanwhile, 0, stamp()).timedServiceId;
    ASSERT_GT(other, 0);

    w->cmdBookSS_Click(0);
    EXPECT_EQ(prompt.texts(), QStringList{kTSSlotTaken});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService")), 1);
    EXPECT_EQ(key(*w, "10:30 AM"), QStringLiteral("OP"));
    EXPECT_EQ(w->grdSAvail->cellBackColorAt(rowOf(*w, "10:30 AM"), 1), 0xE0E0E0);
    // The time is dropped because it can no longer be had, but the typed guest stays in the boxes.
    EXPECT_TRUE(w->lblServiceTime->text().isEmpty());
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Lee"));
}

// Follows one stored booking through a change, a delete without a choice, a delete answered No and
// a delete answered Yes. The logbook entry made with the booking must be the one that is
// cancelled.
TEST_P(frmTimedServiceBookingTest, ChangingAndDeletingABookingUpdateAndCancelItsOwnEntry)
{
    const BookingSaveResult saved = InsertTimedService(draft("10:00 AM"), 0, stamp());
    const auto w = openOnBea();
    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    w->chkStuff[2]->setChecked(true);
    w->txtGratuity->setText(QStringLiteral("7.50"));
    w->cmdBookSS_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    // Only the second column is compared: the tick in chkStuff[2] must arrive in Status2 as 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT Gratuity, Status2 FROM TimedService")).first().split(QLatin1Char('|')).at(1),
              QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT Complete FROM Logbook")), 1);

    // Delete asks first; No changes nothing.
    prompt.clear();
    // The save above dropped the chosen booking, so Delete has nothing to work on and says so
    // without asking its question.
    w->cmdBookSS_Click(3);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Timed Service you wish to Delete.")});
    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->cmdBookSS_Click(3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService")), 1);
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBookSS_Click(3);
    // The prompt was not cleared between the two deletes, so it holds the question twice; last()
    // takes the one that was answered Yes. The \r is part of the text and has to match.
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Press <Yes> to DELETE this Timed Service, \rpress <No> if you DO NOT wish to delete."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService")), 0);
    // The booking's record is removed but its logbook entry is kept and marked Cancelled. It is
    // looked up by the id returned when the booking was first stored.
    EXPECT_EQ(count(QStringLiteral("SELECT Cancelled FROM Logbook WHERE LogID = ") + QString::number(saved.logId)), 1);
    EXPECT_EQ(key(*w, "10:00 AM"), QString());
}

// Goes through three ways out of the booking tab: the last guest kept across a Clear, the profile
// picker, and the logbook window. The modal windows open inside the handler calls, so the callback
// that plays the user has to be set before the handler is run.
TEST_P(frmTimedServiceBookingTest, LastGuestProfilePickAndTheLogbookEntryOpenFromTheTab)
{
    const BookingSaveResult saved = InsertTimedService(draft("10:00 AM"), 0, stamp());
    const auto w = openOnBea();

    // Use Last Guest Info brings back the guest as typed before Clear, with a profile id above 32767.
    w->grdSAvail_Click(rowOf(*w, "02:00 PM"));
    typeGuest(*w, "Smith", "Jo");
    // The id is given through the booking tab's own method and not by writing the label, because
    // the tab works with the value it keeps and not with what the label says.
    w->booking().showProfileId(70000);
    w->txtInstructions->setPlainText(QStringLiteral("Window seat"));
    w->cmdBookSS_Click(2);
    EXPECT_TRUE(w->txtLastName->text().isEmpty());
    w->cmdUseLG_Click();
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Smith"));
    EXPECT_EQ(w->lblProfileID->text(), QStringLiteral("70000"));
    EXPECT_EQ(w->txtInstructions->toPlainText(), QStringLiteral("Window seat"));

    // The profile picker writes the chosen guest through the window.
    prompt.onModal([&](QObject* window) {
        const auto* picker = qobject_cast<frmGetProfile*>(window);
        EXPECT_TRUE(picker && picker->opener() && picker->opener()->target == PickTarget::TimedService);
        // A picker row of ten cells, of which three are filled: first name in 0, last name in 1
        // and the profile id in 9. The test hands the row to the window itself, standing in for a
        // click in the picker's grid.
        QStringList row(10);
        row[0] = QStringLiteral("Mr. Bo & Co");
        row[1] = QStringLiteral("Vance");
        row[9] = QStringLiteral("123");
        w->TakePickedProfile(PickedProfileValues(PickTarget::TimedService, row, 0));
        return 1;
    });
    w->imgProfile_DblClick();
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Vance"));
    EXPECT_EQ(w->lblProfileID->text(), QStringLiteral("123"));

    // "Show the Logbook Entry" opens the booking's own entry, whatever the links tab holds.
    w->showLogLinkId(1);
    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    // Stays empty if the window that opens is not the logbook, so the comparison below then fails
    // instead of passing by accident.
    QString opened;
    prompt.onModal([&](QObject* window) {
        if (auto* logbook = qobject_cast<frmLogbook*>(window))
            opened = QString::number(logbook->entry().logId);
        return 0;
    });
    w->imgLogbook_DblClick();
    EXPECT_EQ(opened, QString::number(saved.logId));
}

TEST_P(frmTimedServiceBookingTest, TheBookingTabSavesAndDeletesTheBookingItKeptWhateverItsLabelsSay)
{
    // The tab keeps the chosen booking, guest, slot, service and provider as values; its labels are
    // then made to say another booking, guest, place, length, price and provider.
    const BookingSaveResult kept = InsertTimedService(draft("10:00 AM"), 0, stamp());
    const BookingSaveResult decoy = InsertTimedService(draft("11:00 AM"), 0, stamp());
    // Reads back the columns that could have been taken from a label by mistake, together with the
    // two fields that come from boxes, the first name and the gratuity.
    const auto bookingRow = [this](qint32 id) {
        return rows(QStringLiteral("SELECT LocationID, ProfileID, Duration, Price, ReferTime, FirstName, Gratuity "
                                   "FROM TimedService WHERE TimedServiceID = ") +
                    QString::number(id));
    };
    const QStringList decoyBefore = bookingRow(decoy.timedServiceId);
    const auto w = openOnBea();
    // Has to run after a click on the grid, as the click writes these labels itself. That is why
    // it is called again before the delete.
    const auto sayDecoy = [&] {
        w->lblTimedServiceID->setText(QString::number(decoy.timedServiceId));
        w->lblProfileID->setText(QStringLiteral("555"));
        w->lblLocationID->setText(QStringLiteral("999"));
        w->lblDuration->setText(QStringLiteral("15"));
        w->lblPriceSS->setText(QStringLiteral("1.00"));
        w->lblServiceTime->setText(QStringLiteral("11:00 AM"));
        w->lblLocationName->setText(QStringLiteral("Nowhere"));
    };
    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    sayDecoy();
    w->txtFirstName->setText(QStringLiteral("Anna"));
    w->cmdBookSS_Click(0);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    // The expected row keeps the real location, profile 40000, 60 minutes, a price of 80 and 10:00
    // AM. Had the labels been read it would show 999, 555, 15, 1.00 and 11:00 AM. Only Anna, typed
    // into a real box, is new.
    EXPECT_EQ(bookingRow(kept.timedServiceId),
              QStringList{QString::number(garden) + QStringLiteral("|40000|60|80|10:00 AM|Anna|5")});
    EXPECT_EQ(bookingRow(decoy.timedServiceId), decoyBefore);

    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    sayDecoy();
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBookSS_Click(3);
    EXPECT_EQ(bookingRow(kept.timedServiceId), QStringList());
    EXPECT_EQ(bookingRow(decoy.timedServiceId), decoyBefore);

    // A free slot keeps the service's length: a label saying 15 minutes does not let a 60-minute
    // massage start half an hour before the 11:00 booking.
    w->lblDuration->setText(QStringLiteral("15"));
    prompt.clear();
    // 10:30 is free by now, since the 10:00 booking was deleted. With 60 minutes the massage would
    // end at 11:30 and is refused, whereas the label's 15 minutes would end at 10:45 and be let
    // through.
    w->grdSAvail_Click(rowOf(*w, "10:30 AM"));
    EXPECT_EQ(w->lblServiceTime->text(), QString());
    EXPECT_EQ(prompt.texts().size(), 1);
}

// Here the save opens a window of its own before it writes the record, and the answer given there
// decides what is stored in place of the typed text.
TEST_P(frmTimedServiceBookingTest, CardNumbersTypedIntoTheBookingAreScreenedBeforeTheyAreStored)
{
    gCardScreening = true;
    const auto w = openOnBea();
    w->grdSAvail_Click(rowOf(*w, "09:00 AM"));
    typeGuest(*w, "Lee", "Ann");
    w->txtConfirmation->setText(QStringLiteral("4111111111111111"));
    // If some other window opens, the callback reports it and returns 0 instead of calling through
    // a null pointer. Otherwise it presses the first response and passes the window's result back
    // to the waiting save.
    prompt.onModal([](QObject* window) {
        auto* query = qobject_cast<frmCCQuery*>(window);
        EXPECT_NE(query, nullptr);
        if (!query)
            return 0;
        query->cmdResponse_Click(0);
        return query->result();
    });
    w->cmdBookSS_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Confirmation FROM TimedService")),
              QStringList{QStringLiteral("DELETED CC#")});
}

// The window keeps ids for more than one tab: the logbook link's and the booking's. The first half
// saves and changes a link, and the second shows that a booking saved with that link still shown
// does not use the link's id for a logbook entry.
TEST_P(frmTimedServiceBookingTest, TheLogbookLinksTabSavesAndChangesOneLinkAndNeverItsIdIntoABooking)
{
    const qint32 golf = addOther("TService", QStringLiteral("Golf"));
    const auto other = Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Golf Log') "
                                                          "RETURNING LogTypeID"));
    const auto w = std::make_unique<frmTimedService>();
    w->Form_Load();
    w->tbsTab->setCurrentIndex(5);

    prompt.clear();
    w->cmdSave_Click(4);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Must select a Category for this Logbook Link.")});
    select(w->cboCategoryTS, "Golf");
    // Golf has no link yet, so choosing it shows 0, which makes the next complete save an insert.
    EXPECT_EQ(w->lblLogLinkID->text(), QStringLiteral("0"));
    prompt.clear();
    w->cmdSave_Click(4);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Must select a Logbook Category for this Logbook Link.")});

    select(w->cboCategoryLS, "Spa Visits");
    ASSERT_EQ(w->cboDEElement[0]->count(), 5);
    select(w->cboDEElement[0], "Treatment:");
    w->cmdSave_Click(4);
    const QString linkId = w->lblLogLinkID->text();
    EXPECT_NE(linkId, QStringLiteral("0"));
    // Shown again, then given another logbook category: the same row changes, its name included.
    select(w->cboCategoryTS, "Spa");
    select(w->cboCategoryTS, "Golf");
    EXPECT_EQ(w->lblLogLinkID->text(), linkId);
    EXPECT_EQ(w->cboCategoryLS->currentText(), QStringLiteral("Spa Visits"));
    EXPECT_EQ(w->cboDEElement[0]->currentText(), QStringLiteral("Treatment:"));
    select(w->cboCategoryLS, "Golf Log");
    // The tab changes the link it keeps, whatever its hidden label is made to say.
    w->lblLogLinkID->setText(QStringLiteral("0"));
    w->cmdSave_Click(4);
    // The whole result is compared, not just its first record. Taking the label's 0 as the id
    // would have inserted a second link for Golf, and the list would then have two rows.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT IFTranslateID, LogType, LogTypeID, LanguageCode FROM IFTranslate WHERE "
                            "CategoryID = ") +
             QString::number(golf)),
        QStringList{linkId + QStringLiteral("|Golf Log|") + QString::number(other.value_or(0)) + QStringLiteral("|0")});
    SaveWindowShot(w.get(), QStringLiteral("frmTimedService-LogbookLinks"));

    // With the links tab's id shown, a booking saved and deleted touches only its own entry.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Logbook (FirstName, EntryType, NoteField, Cancelled) "
                                               "VALUES ('Other', 'Desk', 'Untouched', 0)")));
    // Taken after the desk entry is inserted and before a booking exists, so this snapshot has
    // that single record to compare with later.
    const QStringList before =
        rows(QStringLiteral("SELECT LogID, NoteField, Cancelled, UpdatedDate FROM Logbook ORDER BY LogID"));
    w->tbsTab->setCurrentIndex(0);
    select(w->cboCategorySS, "Spa");
    select(w->cboServiceSS, "Massage");
    select(w->cboProviderSS, "Bea");
    w->grdSAvail_Click(rowOf(*w, "09:00 AM"));
    typeGuest(*w, "Lee", "Ann");
    w->cmdBookSS_Click(0);
    // The slot is clicked again before the change and before the delete, so all three writes to
    // the logbook entry are covered: made, updated and cancelled.
    w->grdSAvail_Click(rowOf(*w, "09:00 AM"));
    w->txtFirstName->setText(QStringLiteral("Anna"));
    w->cmdBookSS_Click(0);
    w->grdSAvail_Click(rowOf(*w, "09:00 AM"));
    prompt.answer(Prompt::Answer::Yes);
    w->cmdBookSS_Click(3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TimedService")), 0);
    const QStringList after =
        rows(QStringLiteral("SELECT LogID, NoteField, Cancelled, UpdatedDate FROM Logbook ORDER BY LogID"));
    // Two records mean that the change did not add a second entry. Sorted by LogID, the desk entry
    // comes first, and the booking's own entry ends with Cancelled 1 and the fixed clock's date.
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after.first(), before.first());
    EXPECT_TRUE(after.last().endsWith(QStringLiteral("|1|2030/03/04")));
}

// Changes the date box under a filled tab, without a signal blocker, so the window's own handler
// reacts. It steps through a day the provider works, a day nobody works, and text that is no date.
TEST_P(frmTimedServiceBookingTest, ANewDateKeepsAProviderWhoWorksThatDayAndChoicesOutOfOrderAreRefused)
{
    const auto w = openOnBea();
    w->grdSAvail_Click(rowOf(*w, "10:00 AM"));
    typeGuest(*w, "Lee", "Ann");

    // The next Monday: the same provider, the grid rebuilt, the typed booking dropped.
    w->txtSelect[11]->setText(Vb::shortDate(kTimedServiceBookingMonday.addDays(7)));
    EXPECT_EQ(w->cboProviderSS->currentText(), QStringLiteral("Bea"));
    EXPECT_EQ(w->grdSAvail->Rows(), 49);
    EXPECT_TRUE(w->txtLastName->text().isEmpty());
    EXPECT_TRUE(w->lblServiceTime->text().isEmpty());

    // A Tuesday: nobody works; the provider list shows no choice and the grid its heading only.
    w->txtSelect[11]->setText(Vb::shortDate(kTimedServiceBookingMonday.addDays(8)));
    // An empty list and index -1 are checked separately from the service box, which keeps its
    // choice: only the steps below the service depend on who works that day.
    EXPECT_EQ(w->cboProviderSS->currentIndex(), -1);
    EXPECT_EQ(w->cboProviderSS->count(), 0);
    EXPECT_EQ(w->grdSAvail->Rows(), 1);
    EXPECT_EQ(w->cboServiceSS->currentText(), QStringLiteral("Massage"));

    // With no provider chosen, a date that is no date empties the chain; a category then needs a date.
    w->txtSelect[11]->setText(QStringLiteral("no date"));
    EXPECT_EQ(w->cboCategorySS->currentIndex(), -1);
    EXPECT_EQ(w->cboServiceSS->count(), 0);
    prompt.clear();
    // The choice is made and the handler then takes it back, so the box ends at -1 again instead
    // of showing a category with no services behind it.
    select(w->cboCategorySS, "Spa");
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Reference Date First.  Thank you.")});
    EXPECT_EQ(w->cboCategorySS->currentIndex(), -1);
}

// Starts from a window with nothing chosen. One call has to set the date, choose category, service
// and provider in that order, and load the booking. Cy is used so that a provider merely standing
// first in the list would not do.
TEST_P(frmTimedServiceBookingTest, ABookingHandedOverByTheCalendarIsChosenAndLoaded)
{
    BookingDraft booking = draft("11:00 AM");
    booking.providerId = cy;
    const qint32 id = InsertTimedService(booking, 0, stamp()).timedServiceId;
    auto w = std::make_unique<frmTimedService>();
    w->Form_Load();
    w->GetTimedServiceFromCal(id, Vb::shortDate(kTimedServiceBookingMonday));
    EXPECT_EQ(w->cboCategorySS->currentText(), QStringLiteral("Spa"));
    EXPECT_EQ(w->cboServiceSS->currentText(), QStringLiteral("Massage"));
    EXPECT_EQ(w->cboProviderSS->currentText(), QStringLiteral("Cy"));
    EXPECT_EQ(w->lblTimedServiceID->text(), QString::number(id));
    EXPECT_EQ(w->lblServiceTime->text(), QStringLiteral("11:00 AM"));
    EXPECT_EQ(w->txtLastName->text(), QStringLiteral("Lee"));
    EXPECT_EQ(w->grdSAvail->Row(), rowOf(*w, "11:00 AM"));

    // A booking that is gone changes nothing.
    w->GetTimedServiceFromCal(id + 100, QStringLiteral("1/1/2031"));
    EXPECT_EQ(w->txtSelect[11]->text(), Vb::shortDate(kTimedServiceBookingMonday));
}

// Tests written with TEST_P run only through an instantiation of their suite, so the fixture has
// to be named here.
QUORVEL_DB_TEST_SUITE(frmTimedServiceBookingTest);

} // namespace
