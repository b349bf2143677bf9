// The entry window's side of the online restaurant booking: the checks before the booking
// window opens, the save of a confirmed booking, the release of a reservation changed at the
// service and the offer to cancel a reservation when the entry is cancelled.
#include "frmLogbook.h"

#include "DataEntryPanel.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/TextFormat.h>
#include <contacts/ContactRetrieval.h>
#include <interfaces/InterfaceLookups.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace {

QString option(const char* name)
{
    return GetStringValue(QLatin1String(name));
}

} // namespace

// Gives the first shown slot whose label equals the text exactly, case included, and passes over
// hidden slots whatever their label says. The result is an index into the panel, so callers must
// test for -1 before using it.
int frmLogbook::lineOfLabel(const QString& label) const
{
    for (int i = 0; i < kDESlotCount; ++i) {
        if (dePanel->isSlotShown(i) && dePanel->lblLabel[i]->text() == label)
            return i;
    }
    return -1;
}

// The checks run in a fixed order and the first failure ends the method before the booking window
// opens. A line for the restaurant must exist, while the party and time checks apply only when the
// panel shows a line for them.
void frmLogbook::imgOpenTable_DblClick()
{
    if (entryRightRefusedAtClick())
        return;
    // The focus moves before the message appears, so the user is back on the faulty line once the
    // message closes. A line of -1 means that no single line is to blame. The lambda returns
    // nothing, which lets each check end the method with one return statement.
    const auto refuse = [](const QString& text, int line, DataEntryPanel* panel) {
        if (line >= 0)
            panel->txtTextBox[line]->setFocus();
        Prompt::msgBox(text);
    };
    if (chkCancelled->isChecked())
        return refuse(QStringLiteral("This Reservation has been cancelled.  Cannot go to Open Table."), -1, dePanel);
    if (GetOpenTableConciergeID() == 0)
        return refuse(QStringLiteral("Your Open Table ID has not been recorded.  Please use the Administration/"
                                     "Zedodidur Staff feature to add your Open Table ID and try again."),
                      -1, dePanel);
    const QString notMember = QStringLiteral("Your Property is not configured as a Open Table member.  Please use the "
                                             "Administration/Interface Options panel to add your ");
    if (GetDoubleValue(QStringLiteral("OTHotelID")) == 0)
        return refuse(notMember + QStringLiteral("Hotel Open Table ID and try again."), -1, dePanel);
    if (GetDoubleValue(QStringLiteral("OTAreaID")) == 0)
        return refuse(notMember + QStringLiteral("Metropolitan Area Number and try again."), -1, dePanel);

    // Which line holds the restaurant is a setting: the option gives the label text, and the panel
    // is searched for it. The slot can therefore differ from one entry layout to another.
    const int restaurant = lineOfLabel(option("OTName"));
    if (restaurant < 0)
        return refuse(QStringLiteral("There is no data entry element defined for the Restaurant Name.  Please use "
                                     "the Configuration Options panel to define how we will interface with Open "
                                     "Table."),
                      -1, dePanel);
    if (dePanel->value(restaurant).trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the name of the Restaurant."), restaurant, dePanel);

    const int party = lineOfLabel(option("OTNumber"));
    if (party >= 0) {
        const QString size = dePanel->value(party).trimmed();
        if (size.isEmpty())
            return refuse(QStringLiteral("Please enter the number of persons in the party."), party, dePanel);
        if (!Vb::IsNumeric(size))
            return refuse(QStringLiteral("The number of persons in the party must be Numbers ONLY."), party, dePanel);
        const double persons = Vb::toNumber(size);
        // The fit test must come first, because the conversions after it run only for a number
        // that fits. A party of 0 or 21 is refused; 1 and 20 pass.
        if (!Vb::FitsCInt(persons) || Vb::CInt(persons) < 1 || Vb::CInt(persons) > 20)
            return refuse(QStringLiteral("The number of persons in the party must be in the range of from 1 "
                                         "through 20."),
                          party, dePanel);
    }
    const QString timeLabel = option("OTTime");
    // This loop visits every slot instead of stopping at the first match as lineOfLabel does, so
    // each shown line with the time label is checked and rewritten. If a later line is refused,
    // the earlier ones keep their reformatted time.
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!dePanel->isSlotShown(i) || dePanel->lblLabel[i]->text() != timeLabel)
            continue;
        const QString typed = dePanel->value(i).trimmed();
        if (typed.isEmpty())
            return refuse(QStringLiteral("Please enter the requested reservation time."), i, dePanel);
        const QString time = FormatTimeText(typed);
        // FormatTimeText reports unreadable text with the word Oops, so its result must be
        // compared with that before it goes into the panel.
        if (time == QLatin1String("Oops"))
            return refuse(QStringLiteral("Please enter a valid time for the reservation.  The preferred format is "
                                         "HH:MM am/pm.  Thank you."),
                          i, dePanel);
        dePanel->setValue(i, time);
    }

    QString confirmation;
    if (hooks().openTable) {
        confirmation = hooks().openTable(*this, this);
    } else {
        // Without a hook only an empty window is shown. The confirmation stays empty, so the saves
        // below are skipped.
        QDialog window(this);
        window.setObjectName(QStringLiteral("frmOpenTable"));
        window.setWindowTitle(QStringLiteral("frmOpenTable"));
        Prompt::showModal(&window);
    }
    // An empty confirmation means nothing was booked, and the entry is left unsaved. Otherwise the
    // order of the two saves matters: index 2 carries the panel's lines into the entry's text, and
    // index 0 has to follow so that it works on text that already holds the booking.
    if (!confirmation.isEmpty()) {
        cmdSave_Click(2);
        cmdSave_Click(0);
        imgOTEntry->show();
    }
}

// Turns a booked entry back into an ordinary one on this side only; no call to the booking service
// is made here. Any answer but Yes leaves the entry untouched.
void frmLogbook::imgOTEntry_DblClick()
{
    if (entryRightRefusedAtClick())
        return;
    if (Prompt::msgBox(QStringLiteral("If you have contacted Open Table to change this reservation you may respond "
                                      "to this message with a <Yes> to remove the Open table restrictions from this "
                                      "entry.  This entry will no longer be considered to be an Open Table "
                                      "reservation.  Press <No> to leave the entry as it is.  Thank you."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // The release lays the panel out again from the entry's text: what was typed into it goes there first.
    if (panelShownWithTyping())
        cmdSave_Click(2);
    // Both fields change before showRecordLabels so that the labels are drawn from the released
    // state. The text "0" is also what Form_KeyDown looks for before it lets Ctrl+R open the
    // contact.
    m_entry.restaurantId = 0;
    m_entry.openTableId = QStringLiteral("0");
    showRecordLabels();
    // The flag and the label are set just before openPanel, and the flag is dropped right after
    // it, so that only this one layout of the panel counts as a release.
    mOTRelease = true;
    mOTReleaseLabel = option("OTConfirmation");
    imgOTEntry->hide();
    imgOpenTable->hide();
    openPanel();
    mOTRelease = false;
    // The panel has just been laid out anew, so its lines go into the entry's text again before
    // the second save.
    cmdSave_Click(2);
    cmdSave_Click(0);
}

// Offers the cancellation for entries dated today or later. It changes only the entry in memory
// and the window, so storing the cleared number is left to the caller.
void frmLogbook::CheckOpenTableCancel()
{
    const auto date = Vb::CDate(txtSelect[0]->text());
    // The count runs from the entry's date to today, so it is positive for past dates. An entry of
    // the 9th gives 1 on the 10th and stops here; on the 9th it gives 0 and goes on. A date that
    // cannot be read does not stop the method.
    if (date && date->daysTo(Clock::today()) > 0)
        return;
    const QString reservation = m_entry.openTableId;
    if (reservation.isEmpty())
        return;
    if (hooks().cancelOpenTable) {
        // A cancelled booking leaves the entry: it is stored without the number.
        if (hooks().cancelOpenTable(reservation, this)) {
            imgOTEntry->hide();
            // With the number empty, a further call ends at the test above, so the same
            // reservation is not cancelled twice. When the hook returns false, the number stays
            // and the cancellation can be tried again.
            m_entry.openTableId = QString();
            showRecordLabels();
        }
        return;
    }
    QDialog window(this);
    window.setObjectName(QStringLiteral("frmOTCancel"));
    window.setWindowTitle(QStringLiteral("frmOTCancel"));
    Prompt::showModal(&window);
}

// Hands out the text of the date box as it stands, unparsed, so a caller that needs a real date
// must convert it and allow for failure.
QString frmLogbook::bookingDate() const
{
    return txtSelect[0]->text();
}

QString frmLogbook::guestFirstName() const
{
    return txtFirstName->text();
}

QString frmLogbook::guestLastName() const
{
    return txtLastName->text();
}

// A missing line and an empty line both give an empty text, so the caller cannot tell them apart.
QString frmLogbook::bookingLine(const QString& label) const
{
    const int line = lineOfLabel(label);
    return line >= 0 ? dePanel->value(line) : QString();
}

// A value whose label is not on the panel is dropped without a message. The value reaches the
// panel only; the entry's text follows with the next save of index 2.
void frmLogbook::setBookingLine(const QString& label, const QString& value)
{
    const int line = lineOfLabel(label);
    if (line >= 0)
        dePanel->setValue(line, value);
}

// Fills in the window and the entry in memory but stores nothing. The saves in
// imgOpenTable_DblClick follow once the booking hook has returned its confirmation.
void frmLogbook::setBooking(const QString& date, const QString& confirmation, qint32 restaurantId)
{
    txtSelect[0]->setText(date);
    m_entry.openTableId = confirmation;
    m_entry.restaurantId = restaurantId;
    showRecordLabels();
}

void frmLogbook::linkRestaurantContact(qint32 contactId)
{
    // The picked contact is set only for the length of cmdSendAll_Click and zeroed afterwards, so
    // that a later action does not take it up. A contact that cannot be found skips the labels,
    // but the send still runs.
    m_pickedContactId = contactId;
    if (const auto contact = GetTheContactD(contactId))
        showContactLabels(*contact);
    cmdSendAll_Click();
    m_pickedContactId = 0;
}
