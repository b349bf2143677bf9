// The entry window's restaurant booking: the checks before the booking window, the save of a
// confirmed booking, the release of a reservation and the offer to cancel it online.
#include "LogbookWindowFixture.h"

#include <common/ClickLabel.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/LogbookHandOff.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Extends the window fixture with scripted hooks for booking and cancelling. They record what they
// are asked and answer as confirm and cancelAnswer say at that moment, so a test can set these
// after SetUp.
class LogbookBookingTest : public LogbookWindowTest
{
protected:
    void SetUp() override
    {
        LogbookWindowTest::SetUp();
        // These global strings tell the window which panel labels belong to a booking: the setting
        // OTTime holds the text "OTTime line". addLines() uses the same texts, and a line with
        // another label is not part of the booking.
        for (const char* name : {"OTName", "OTNumber", "OTTime", "OTConfirmation"})
            UpdateGlobalString(QLatin1String(name) + QStringLiteral(" line"), QLatin1String(name));
        // The member's id, the hotel's id and the area number are each needed before a booking can
        // open, so all three are set here and the first test takes them away one by one.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET OTConciergeID = 7 WHERE ConciergeID = ?"),
                              {ann}));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET OTHotelID = 12, OTAreaID = 3")));
        frmLogbook::hooks().openTable = [this](OpenTableBookingHost& host, QWidget*) {
            bookingOpened << host.bookingLine(QStringLiteral("OTTime line"));
            if (confirm) {
                // A confirmed booking goes back in two ways, into the panel line and into the
                // entry through setBooking, and the number is also the hook's answer. An empty
                // answer means that nothing was booked.
                host.setBookingLine(QStringLiteral("OTConfirmation line"), QStringLiteral("C-900"));
                host.setBooking(QStringLiteral("12/24/2024"), QStringLiteral("C-900"), 55);
                return QStringLiteral("C-900");
            }
            return QString();
        };
        frmLogbook::hooks().cancelOpenTable = [this](const QString& reservation, QWidget*) {
            cancelled << reservation;
            return cancelAnswer;
        };
    }
    void addLines(bool withParty = true, bool withTime = true)
    {
        addLine(dinner, 0, QStringLiteral("OTName line"));
        if (withParty)
            addLine(dinner, 1, QStringLiteral("OTNumber line"));
        if (withTime)
            addLine(dinner, 2, QStringLiteral("OTTime line"));
        addLine(dinner, 3, QStringLiteral("OTConfirmation line"));
    }
    frmLogbook* booking(const QString& restaurant, const QString& party, const QString& time)
    {
        frmLogbook* w = newEntry();
        // The panel is opened first, since the values go into the lines it lays out for the chosen
        // category.
        w->imgShowForm_Click();
        w->dePanel->setValue(0, restaurant);
        w->dePanel->setValue(1, party);
        w->dePanel->setValue(2, time);
        return w;
    }
    // Tries to book and gives the message that stopped it. An empty result means that no question
    // or refusal came up, which the tests read as the booking window having opened.
    QString refusal(frmLogbook* w)
    {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->imgOpenTable_DblClick();
        return prompt.texts().value(0);
    }

    bool confirm = false;
    // Holds the time line's value as the booking window saw it, once for each opening, so its size
    // also counts the openings.
    QStringList bookingOpened;
    QStringList cancelled;
    bool cancelAnswer = false;
};

TEST_P(LogbookBookingTest, TheChecksRunInOrderWithTheirMessages)
{
    addLines();
    // Several things are wrong at once: no restaurant, a party that is not a number and no time.
    // Each step below puts one thing right, and the message that follows shows which check is
    // next.
    frmLogbook* w = booking(QString(), QStringLiteral("two"), QString());
    w->chkCancelled->setChecked(true);
    EXPECT_EQ(refusal(w), QStringLiteral("This Reservation has been cancelled.  Cannot go to Open Table."));
    w->chkCancelled->setChecked(false);
    // The same entry window stays open throughout, so the ids have to be looked up at each attempt
    // and not just when it loads.
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET OTConciergeID = 0"));
    EXPECT_TRUE(refusal(w).startsWith(QLatin1String("Your Open Table ID has not been recorded.")));
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET OTConciergeID = 7"));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET OTHotelID = 0"));
    EXPECT_TRUE(refusal(w).endsWith(QLatin1String("Hotel Open Table ID and try again.")));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET OTHotelID = 12, OTAreaID = 0"));
    EXPECT_TRUE(refusal(w).endsWith(QLatin1String("Metropolitan Area Number and try again.")));
    Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET OTAreaID = 3"));
    EXPECT_EQ(refusal(w), QStringLiteral("Please enter the name of the Restaurant."));
    w->dePanel->setValue(0, QStringLiteral("Bistro"));
    EXPECT_EQ(refusal(w), QStringLiteral("The number of persons in the party must be Numbers ONLY."));

    struct Case
    {
        const char* party;
        const char* time;
        const char* message; // empty: the booking window opens
    };
    // "0.5" is below the least party of 1, while "20" passes and so reaches the check of the time.
    // "19:00 pm" mixes the two ways of writing a time and "7.30" has no colon. The last case, with
    // a party of "20.5", is the one that opens the window.
    const Case cases[] = {
        {"", "7:00 pm", "Please enter the number of persons in the party."},
        {"21", "7:00 pm", "The number of persons in the party must be in the range of from 1 through 20."},
        {"0", "7:00 pm", "The number of persons in the party must be in the range of from 1 through 20."},
        {"0.5", "7:00 pm", "The number of persons in the party must be in the range of from 1 through 20."},
        {"20", "", "Please enter the requested reservation time."},
        {"20", "19:00 pm", "Please enter a valid time for the reservation.  The preferred format is HH:MM am/pm.  "
                           "Thank you."},
        {"4", "7.30", "Please enter a valid time for the reservation.  The preferred format is HH:MM am/pm.  "
                      "Thank you."},
        {"20.5", "7:00 pm", ""},
    };
    for (const Case& c : cases) {
        w->dePanel->setValue(1, QLatin1String(c.party));
        w->dePanel->setValue(2, QLatin1String(c.time));
        EXPECT_EQ(refusal(w), QLatin1String(c.message)) << c.party << " " << c.time;
    }
    // One opening in all, so none of the refused cases got through. The typed "7:00 pm" arrives as
    // "07:00 PM".
    EXPECT_EQ(bookingOpened, QStringList{QStringLiteral("07:00 PM")});
    EXPECT_EQ(w->entry().logId, 0); // no confirmation: nothing saved

    // Without a restaurant line there is no booking; without party and time lines there is.
    window.reset();
    Sql::exec(db(), QStringLiteral("DELETE FROM DEDesign"));
    addLines(false, false);
    w = booking(QStringLiteral("Bistro"), QString(), QString());
    EXPECT_TRUE(refusal(w).isEmpty());
    // The list still holds the opening from the cases above, so 2 means one more.
    EXPECT_EQ(bookingOpened.size(), 2);
    window.reset();
    Sql::exec(db(), QStringLiteral("DELETE FROM DEDesign"));
    addLine(dinner, 1, QStringLiteral("OTNumber line"));
    w = booking(QStringLiteral("Bistro"), QStringLiteral("2"), QString());
    EXPECT_TRUE(refusal(w).startsWith(QLatin1String("There is no data entry element defined for the Restaurant")));
}

TEST_P(LogbookBookingTest, AConfirmedBookingIsSavedAndAReleaseStoresTheEntryWithoutIt)
{
    addLines();
    confirm = true;
    frmLogbook* w = booking(QStringLiteral("Bistro"), QStringLiteral("2"), QStringLiteral("7:00 pm"));
    w->imgOpenTable_DblClick();
    // No save was clicked: the confirmed booking alone has to store the entry, and only then does
    // it have an id.
    const qint32 id = w->entry().logId;
    ASSERT_GT(id, 0);
    EXPECT_FALSE(w->imgOTEntry->isHidden());
    EXPECT_EQ(column(QStringLiteral("SELECT OpenTableID FROM Logbook WHERE LogID = ?"), {id}).value(0),
              QStringLiteral("C-900"));
    // The number is stored twice, in its own column and in the text, where label and value are
    // separated by a space. A release has to clear both.
    EXPECT_TRUE(storedText(id).contains(QStringLiteral("OTConfirmation line C-900")));

    // No leaves the booking as it is; the same double click answered Yes releases it.
    prompt.answer(Prompt::Answer::No);
    w->imgOTEntry_DblClick();
    EXPECT_EQ(w->entry().openTableId, QStringLiteral("C-900"));
    prompt.answer(Prompt::Answer::Yes);
    w->imgOTEntry_DblClick();
    // A release stores "0" as the number, whereas an online cancellation leaves it empty, so code
    // that tests for a booking has to know both.
    EXPECT_EQ(w->entry().openTableId, QStringLiteral("0"));
    EXPECT_TRUE(w->dePanel->value(3).isEmpty());
    EXPECT_FALSE(w->dePanel->txtTextBox[0]->isReadOnly());
    // The flag must be down again afterwards, so that later saves of this entry are not taken for
    // a release.
    EXPECT_FALSE(w->mOTRelease);
    EXPECT_EQ(column(QStringLiteral("SELECT OpenTableID FROM Logbook WHERE LogID = ?"), {id}).value(0),
              QStringLiteral("0"));
}

// The release lays the panel out again from the entry's text: a line typed into the shown panel
// meanwhile is stored with it, not dropped.
TEST_P(LogbookBookingTest, AReleaseKeepsWhatWasTypedIntoTheShownPanel)
{
    addLines();
    // A line outside the booking, in slot 4 after the four booking lines.
    addLine(dinner, 4, QStringLiteral("Notes"));
    confirm = true;
    frmLogbook* w = booking(QStringLiteral("Bistro"), QStringLiteral("2"), QStringLiteral("7:00 pm"));
    w->imgOpenTable_DblClick();
    const qint32 id = w->entry().logId;
    ASSERT_GT(id, 0);
    w->imgShowForm_Click();
    ASSERT_FALSE(w->picFrame[2]->isHidden());
    // Typed straight into the box and not set through the panel, so at this point the text exists
    // only on the screen.
    w->dePanel->txtTextBox[4]->setPlainText(QStringLiteral("window seat"));

    prompt.answer(Prompt::Answer::Yes);
    w->imgOTEntry_DblClick();
    EXPECT_EQ(w->entry().openTableId, QStringLiteral("0"));
    // The label, the value and the line break show that the text was stored as a panel line of its
    // own.
    EXPECT_TRUE(storedText(id).contains(QStringLiteral("Notes window seat\r\n")));
    EXPECT_FALSE(storedText(id).contains(QStringLiteral("C-900")));
}

TEST_P(LogbookBookingTest, CancellingABookedEntryOffersTheOnlineCancellationUnlessItsDateHasPassed)
{
    addLines();
    confirm = true;
    frmLogbook* w = booking(QStringLiteral("Bistro"), QStringLiteral("2"), QStringLiteral("7:00 pm"));
    w->imgOpenTable_DblClick();
    ASSERT_EQ(w->entry().openTableId, QStringLiteral("C-900"));
    // The booking had set 12/24/2024. The date is moved to the day of the fixed clock, the last
    // one that still counts as not passed.
    w->txtSelect[0]->setText(QStringLiteral("12/20/2024")); // today
    w->chkCancelled->setChecked(true);
    w->chkCancelled_Click();
    // The save may ask other questions on its way, and this test is only about the cancellation
    // request.
    prompt.allowUnexpected();
    w->cmdSave_Click(0);
    EXPECT_EQ(cancelled, QStringList{QStringLiteral("C-900")});

    // The hook answered that the cancellation failed, so the number is still there and a further
    // check asks again. With the date one day back, the count stays at 2.
    w->CheckOpenTableCancel();
    EXPECT_EQ(cancelled.size(), 2);
    w->txtSelect[0]->setText(QStringLiteral("12/19/2024"));
    w->CheckOpenTableCancel();
    EXPECT_EQ(cancelled.size(), 2);
}

TEST_P(LogbookBookingTest, ACancelledBookingIsStoredWithoutItsNumberAndAFailedOneKeepsIt)
{
    addLines();
    confirm = true;
    prompt.allowUnexpected();
    // The second round opens a new window and stores a new entry, so the outcome of the first does
    // not reach it.
    for (const bool serviceCancels : {true, false}) {
        frmLogbook* w = booking(QStringLiteral("Bistro"), QStringLiteral("2"), QStringLiteral("7:00 pm"));
        w->imgOpenTable_DblClick();
        const qint32 id = w->entry().logId;
        ASSERT_GT(id, 0);
        w->txtSelect[0]->setText(QStringLiteral("12/20/2024"));
        w->chkCancelled->setChecked(true);
        w->chkCancelled_Click();
        // The answer is set before the save, because the hook is asked during it.
        cancelAnswer = serviceCancels;
        w->cmdSave_Click(0);
        // If the service cancels, the number is emptied; if it fails, "C-900" has to stay, as the
        // reservation still stands and the number is needed to cancel it later. The window's
        // entry, its booking picture and the stored row must all agree on this.
        const QString kept = serviceCancels ? QString() : QStringLiteral("C-900");
        EXPECT_EQ(w->entry().openTableId, kept);
        EXPECT_EQ(w->imgOTEntry->isHidden(), serviceCancels);
        EXPECT_EQ(column(QStringLiteral("SELECT OpenTableID FROM Logbook WHERE LogID = ?"), {id}).value(0), kept)
            << serviceCancels;
    }
}

QUORVEL_DB_TEST_SUITE(LogbookBookingTest);

} // namespace
