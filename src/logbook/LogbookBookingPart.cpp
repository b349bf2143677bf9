/*
 * Carries a restaurant booking between the entry window and the booking service. A double click on
 * the booking icon checks the entry, opens the booking window through a hook and, if that returns
 * a confirmation, saves the entry. The booking window reads and fills the entry through the host
 * methods at the end, which work directly on the window's boxes and its entry record. Booking
 * lines are found by their label, and the labels come from the options, so the panel may hold them
 * in any slot. Releasing and cancelling a reservation work on the same record and icons.
 */
#include "LogbookBookingPart.h"

#include "DataEntryPanel.h"
#include "LogbookDesign.h"
#include "frmLogbook.h"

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

QString bookingOption(const char* name)
{
    return GetStringValue(QLatin1String(name));
}

} // namespace

// The part keeps only a reference, so the window must outlive it.
LogbookBookingPart::LogbookBookingPart(frmLogbook& frame) : w(frame) {}

LogbookBookingPart::~LogbookBookingPart() = default;

// Has to run before the other methods that touch the icons, whose pointers are null until then.
// The double clicks go to the window's own handlers, with the window as the connection's context,
// so they end when it is destroyed.
void LogbookBookingPart::buildIcons()
{
    using LogbookDesign::picture;
    imgOTEntry = picture(QStringLiteral("imgOTEntry"), QStyle::SP_DialogYesButton, QStringLiteral("Open Table"));
    imgOTEntry->hide();
    imgOpenTable = picture(QStringLiteral("imgOpenTable"), QStyle::SP_DialogYesButton, QString());
    imgOpenTable->hide();
    connect(imgOpenTable, &ClickLabel::doubleClicked, &w, [this] { w.imgOpenTable_DblClick(); });
    connect(imgOTEntry, &ClickLabel::doubleClicked, &w, [this] { w.imgOTEntry_DblClick(); });
}

bool LogbookBookingPart::IsOpenTableElement(const QString& label) const
{
    for (const char* option : {"OTName", "OTNumber", "OTTime", "OTConfirmation"}) {
        if (label == GetStringValue(QLatin1String(option)))
            return true;
    }
    return false;
}

// Hidden slots are passed over even when their label matches, and the first match wins if two
// shown lines carry the same label.
int LogbookBookingPart::lineOfLabel(const QString& label) const
{
    for (int i = 0; i < kDESlotCount; ++i) {
        if (w.dePanel->isSlotShown(i) && w.dePanel->label(i) == label)
            return i;
    }
    return -1;
}

// Runs the checks from the general to the particular and stops at the first that fails: the user's
// right, the entry's state, the ids of user and property, then the panel's restaurant, party and
// time lines. The booking window opens only after all of them have passed.
void LogbookBookingPart::imgOpenTable_DblClick()
{
    if (w.entryRightRefusedAtClick())
        return;
    // Returns nothing, so "return refuse(...)" shows the text and leaves the handler in one
    // statement. The focus moves before the box opens, which puts the user on the faulty line once
    // it closes; -1 leaves the focus alone.
    const auto refuse = [](const QString& text, int line, DataEntryPanel* panel) {
        if (line >= 0)
            panel->txtTextBox[line]->setFocus();
        Prompt::msgBox(text);
    };
    if (w.chkCancelled->isChecked())
        return refuse(QStringLiteral("This Reservation has been cancelled.  Cannot go to Open Table."), -1, w.dePanel);
    if (GetOpenTableConciergeID() == 0)
        return refuse(QStringLiteral("Your Open Table ID has not been recorded.  Please use the Administration/"
                                     "Zedodidur Staff feature to add your Open Table ID and try again."),
                      -1, w.dePanel);
    const QString notMember = QStringLiteral("Your Property is not configured as a Open Table member.  Please use the "
                                             "Administration/Interface Options panel to add your ");
    if (GetDoubleValue(QStringLiteral("OTHotelID")) == 0)
        return refuse(notMember + QStringLiteral("Hotel Open Table ID and try again."), -1, w.dePanel);
    if (GetDoubleValue(QStringLiteral("OTAreaID")) == 0)
        return refuse(notMember + QStringLiteral("Metropolitan Area Number and try again."), -1, w.dePanel);

    const int restaurant = lineOfLabel(bookingOption("OTName"));
    if (restaurant < 0)
        return refuse(QStringLiteral("There is no data entry element defined for the Restaurant Name.  Please use "
                                     "the Configuration Options panel to define how we will interface with Open "
                                     "Table."),
                      -1, w.dePanel);
    if (w.dePanel->value(restaurant).trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the name of the Restaurant."), restaurant, w.dePanel);

    // A panel without a party line skips this check, whereas a missing restaurant line ends the
    // booking.
    const int party = lineOfLabel(bookingOption("OTNumber"));
    if (party >= 0) {
        const QString size = w.dePanel->value(party).trimmed();
        if (size.isEmpty())
            return refuse(QStringLiteral("Please enter the number of persons in the party."), party, w.dePanel);
        if (!Vb::IsNumeric(size))
            return refuse(QStringLiteral("The number of persons in the party must be Numbers ONLY."), party, w.dePanel);
        // FitsCInt comes first so that CInt is not given a number beyond its range. 1 and 20 pass,
        // 0 and 21 are refused.
        const double persons = Vb::toNumber(size);
        if (!Vb::FitsCInt(persons) || Vb::CInt(persons) < 1 || Vb::CInt(persons) > 20)
            return refuse(QStringLiteral("The number of persons in the party must be in the range of from 1 "
                                         "through 20."),
                          party, w.dePanel);
    }
    // Unlike the lines above, every shown line with the time label is checked, not just the first.
    // A valid time is written back in the form FormatTimeText gives it; "Oops" is that function's
    // answer for a text it can't read.
    const QString timeLabel = bookingOption("OTTime");
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!w.dePanel->isSlotShown(i) || w.dePanel->label(i) != timeLabel)
            continue;
        const QString typed = w.dePanel->value(i).trimmed();
        if (typed.isEmpty())
            return refuse(QStringLiteral("Please enter the requested reservation time."), i, w.dePanel);
        const QString time = FormatTimeText(typed);
        if (time == QLatin1String("Oops"))
            return refuse(QStringLiteral("Please enter a valid time for the reservation.  The preferred format is "
                                         "HH:MM am/pm.  Thank you."),
                          i, w.dePanel);
        w.dePanel->setValue(i, time);
    }

    // Stays empty when no hook is set: the plain window then shown returns no confirmation, and
    // nothing is saved.
    QString confirmation;
    if (frmLogbook::hooks().openTable) {
        confirmation = frmLogbook::hooks().openTable(*this, &w);
    } else {
        QDialog window(&w);
        window.setObjectName(QStringLiteral("frmOpenTable"));
        window.setWindowTitle(QStringLiteral("frmOpenTable"));
        Prompt::showModal(&window);
    }
    // The panel is taken over into the entry's text first and the entry is saved second; the other
    // way round the save would miss the new booking lines.
    if (!confirmation.isEmpty()) {
        w.cmdSave_Click(2);
        w.cmdSave_Click(0);
        imgOTEntry->show();
    }
}

// Cuts the entry's tie to the reservation without contacting the service, which is why the user
// must first confirm with Yes.
void LogbookBookingPart::imgOTEntry_DblClick()
{
    if (w.entryRightRefusedAtClick())
        return;
    if (Prompt::msgBox(QStringLiteral("If you have contacted Open Table to change this reservation you may respond "
                                      "to this message with a <Yes> to remove the Open table restrictions from this "
                                      "entry.  This entry will no longer be considered to be an Open Table "
                                      "reservation.  Press <No> to leave the entry as it is.  Thank you."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // The release lays the panel out again from the entry's text: what was typed into it goes there first.
    if (w.m_panel->panelShownWithTyping())
        w.cmdSave_Click(2);
    // The record is cleared before the panel is laid out again, so that the filling no longer
    // meets a booked entry.
    w.m_entry.restaurantId = 0;
    w.m_entry.openTableId = QStringLiteral("0");
    w.showRecordLabels();
    // The flag and label speak to the filling inside openPanel(), which empties the confirmation
    // line. The flag must fall right after it, or the next filling would empty that line as well.
    mOTRelease = true;
    mOTReleaseLabel = bookingOption("OTConfirmation");
    imgOTEntry->hide();
    imgOpenTable->hide();
    w.m_panel->openPanel();
    mOTRelease = false;
    // The panel now lacks the confirmation, so it goes into the text once more before the entry is
    // saved.
    w.cmdSave_Click(2);
    w.cmdSave_Click(0);
}

// Leaves the entry's reservation alone unless the service confirms the cancellation; no save is
// called here.
void LogbookBookingPart::CheckOpenTableCancel()
{
    // Yesterday gives 1 and ends the call; today gives 0 and goes on. A text that is no date does
    // not stop the offer.
    const auto date = Vb::CDate(w.txtSelect[0]->text());
    if (date && date->daysTo(Clock::today()) > 0)
        return;
    const QString reservation = w.m_entry.openTableId;
    if (reservation.isEmpty())
        return;
    if (frmLogbook::hooks().cancelOpenTable) {
        // A cancelled booking leaves the entry: it is stored without the number.
        if (frmLogbook::hooks().cancelOpenTable(reservation, &w)) {
            imgOTEntry->hide();
            w.m_entry.openTableId = QString();
            w.showRecordLabels();
        }
        return;
    }
    QDialog window(&w);
    window.setObjectName(QStringLiteral("frmOTCancel"));
    window.setWindowTitle(QStringLiteral("frmOTCancel"));
    Prompt::showModal(&window);
}

QString LogbookBookingPart::bookingDate() const
{
    return w.txtSelect[0]->text();
}

QString LogbookBookingPart::guestFirstName() const
{
    return w.txtFirstName->text();
}

QString LogbookBookingPart::guestLastName() const
{
    return w.txtLastName->text();
}

// A label without a shown line gives an empty text, the same answer as for an empty line.
QString LogbookBookingPart::bookingLine(const QString& label) const
{
    const int line = lineOfLabel(label);
    return line >= 0 ? w.dePanel->value(line) : QString();
}

// Without a shown line for the label the value is dropped silently.
void LogbookBookingPart::setBookingLine(const QString& label, const QString& value)
{
    const int line = lineOfLabel(label);
    if (line >= 0)
        w.dePanel->setValue(line, value);
}

// Fills only the window and its record. The booking is stored after the booking window has closed,
// when its confirmation comes back to imgOpenTable_DblClick.
void LogbookBookingPart::setBooking(const QString& date, const QString& confirmation, qint32 restaurantId)
{
    w.txtSelect[0]->setText(date);
    w.m_entry.openTableId = confirmation;
    w.m_entry.restaurantId = restaurantId;
    w.showRecordLabels();
}

// The picked id is set just for the duration of cmdSendAll_Click and returned to 0, so a later
// click does not link this contact again. The link is attempted even when the contact can't be
// read; only its labels are then left as they were.
void LogbookBookingPart::linkRestaurantContact(qint32 contactId)
{
    w.m_pickedContactId = contactId;
    if (const auto contact = GetTheContactD(contactId))
        w.m_contact->showContactLabels(*contact);
    w.cmdSendAll_Click();
    w.m_pickedContactId = 0;
}

bool LogbookBookingPart::bookingRefusedAtClick() const
{
    return w.entryRightRefusedAtClick();
}
