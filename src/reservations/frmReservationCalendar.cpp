// The "Reservations" tab of the reservation window: the booking calendar of a category and date,
// the booking panel beside it, booking and unbooking, and the unavailability counter.
#include "frmReservation.h"

#include "BookingStore.h"
#include <common/ResTimeText.h>
#include "ResTypeStore.h"
#include "RowLimitStore.h"
#include "WaitListStore.h"
#include "frmWaitList.h"

#include <common/Clock.h>
#include <common/GridColors.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/modDatabaseCommon.h>
#include <common/modFlexGridSort.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cmath>

// Loads a category's settings and items, lays them out as a grid of slots for one date, and books
// or unbooks the cell the user double-clicks. GetResSchedule fills m_kept and cboVenue,
// BuildCalendar turns them into rows, columns and the From and Through choices, and
// GetReservations then writes the booked names, so they have to run in that order. Positions are
// tied together: entry i of From is grid row i + 1, and in a timed calendar entry i of cboVenue is
// column i + 1. The kept book or unbook mode decides what the one Book button does.
bool AnyReservationCategory()
{
    ResStoreStatus status;
    const QList<ResTypeEntry> types = GetResTypes(ResTypeFilter::All, QDate(), &status);
    // A failed read answers true, so bookSlot does not tell the desk to define categories that may
    // well exist.
    return !status || !types.isEmpty();
}

namespace {

const QString kNotAuthorized = QStringLiteral("Function not Authorized");

// Matches the whole text with its case and takes the first of equal entries. The -1 for no match
// can go straight to setCurrentIndex, which then clears the selection.
int comboIndex(const QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text)
            return i;
    }
    return -1;
}

// The leading number of a price box ("12.50 each" is 12.5); 0 when it starts with none.
double leadingNumber(const QString& text)
{
    // The sign belongs to the match and the digits may begin with the point, so " -.5 each" gives
    // -0.5. A text that starts with a word does not match and counts as 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

// A whole number as typed; nothing for a text that is not one, nor for a number no whole number
// holds ("1e309").
std::optional<qint64> wholeNumber(const QString& text)
{
    // The bound is tested before rounding because qRound64 has no meaningful result outside the
    // range of qint64. A fraction is rounded rather than refused: 2.5 becomes 3.
    const std::optional<double> number = Vb::CDbl(text);
    if (!number || std::abs(*number) >= 1e15)
        return std::nullopt;
    return qRound64(*number);
}

} // namespace

// Reads the box afresh on each call, so the result follows what is typed at that moment and may be
// empty. Callers have to test it before use.
std::optional<QDate> frmReservation::selectDate() const
{
    return Vb::CDate(txtSelect[0]->text(), Clock::today());
}

// Comes from the combo's selection, while timedList() and the options come from m_kept. The two
// describe the same category only after GetResSchedule has succeeded for that selection.
qint32 frmReservation::currentTypeId() const
{
    return ChosenItemId(cboAvailType);
}

bool frmReservation::timedList() const
{
    return m_kept.timedList();
}

void frmReservation::hideRowCounters()
{
    for (int i = 16; i <= 21; ++i)
        lblCaption[i]->setVisible(false);
}

void frmReservation::showRowCounters()
{
    for (int i = 16; i <= 21; ++i)
        lblCaption[i]->setVisible(true);
}

void frmReservation::cboAvailType_Click()
{
    // Remembered by name because bookingDateChanged refills the combo for another weekday and then
    // selects the category again.
    mLastCategory = cboAvailType->currentIndex() < 0 ? QString() : cboAvailType->currentText();
    grdCalendar->setRows(1);
    cmdClearRes_Click();
    hideRowCounters();
    // Without both a category and a readable date there is nothing to lay out, so the combos are
    // emptied below and no slot of the former category can be chosen.
    if (cboAvailType->currentIndex() >= 0 && selectDate()) {
        GetResSchedule(currentTypeId());
        BuildCalendar();
        return;
    }
    cboVenue->clear();
    cboFrom->clear();
    cboThrough->clear();
}

// Leaves a single header cell. With fewer than two rows, cmdIU_Click and cmdWaitList_Click refuse
// until a calendar is built again.
void frmReservation::cboAvailType_Change()
{
    grdCalendar->setRows(1);
    grdCalendar->setCols(1);
    grdCalendar->setHighLight(false);
}

// Both reads finish before the panel or m_kept is touched, so a failed read leaves the former
// category's values whole instead of mixing two categories.
void frmReservation::GetResSchedule(qint32 resTypeId)
{
    ResStoreStatus status;
    const auto type = GetResType(resTypeId, &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    const QList<ResItemRow> items = type ? GetResItem(resTypeId, &status) : QList<ResItemRow>();
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    // A type deleted at another desk shows as a category without slots or items.
    ResTypeRecord record;
    if (type) {
        record = *type;
    } else {
        record.typeOfList = kItemList;
        record.columnHeader.clear();
    }
    // setCategory takes the formatted text of this box, so the box is filled first, and the kept
    // copy is taken before a type with row totals overwrites the box with 0.
    txtCost->setText(Vb::FormatNumber(record.price, QStringLiteral("#.00")));
    m_kept.setCategory(record, txtCost->text());
    optPM[1]->setChecked(true);
    // With option 3 the cost box holds the number in the party instead of a price. It starts at 0,
    // which bookSlot treats as not filled in.
    const bool rowTotals = record.options[3];
    lblCaption[3]->setText(rowTotals ? QStringLiteral("Number in Party:") : QStringLiteral("Price per Unit:"));
    if (rowTotals)
        txtCost->setText(QStringLiteral("0"));
    // Locked: the From row of a type with row totals is chosen in the calendar.
    cboFrom->setEnabled(!rowTotals);
    // The order of these entries becomes the order of the calendar's columns, or of its rows for
    // an item list. Sorting or filtering the combo later would make bookings point at the wrong
    // cells.
    cboVenue->clear();
    for (const ResItemRow& item : items)
        cboVenue->addItem(item.name, item.id);
    // Qt selects the first entry added to an empty combo. Clearing that makes the user choose, and
    // lets bookSlot notice when nobody did.
    cboVenue->setCurrentIndex(-1);
}

// Rebuilds the whole grid from m_kept and cboVenue, then refills From and Through from the grid.
// Whatever was selected in those two is lost, so a caller that needs the selection afterwards must
// not rebuild.
void frmReservation::BuildCalendar()
{
    MSFlexGrid* grid = grdCalendar;
    grid->setRedraw(false);
    grid->setHighLight(false);
    grid->setRows(1);
    grid->setCols(1);
    const int items = cboVenue->count();
    const auto shade = [grid](int row) {
        for (int col = 1; col < grid->Cols(); ++col)
            grid->setCellColors(row, col, -1, row % 2 == 0 ? gGridAltColor1 : gGridAltColor2);
    };
    const auto column = [grid](int col, int twips, const QString& header) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, twips);
        grid->setTextMatrix(0, col, header);
    };
    const bool timed = timedList();
    if (timed) {
        const ResTypeRecord& type = *m_kept.category();
        const QStringList slots =
            ResTime::calendarSlots(type.availableFrom, type.availableThrough, type.minuteInterval);
        // One extra row and column hold the labels: 18 slots and 3 items make a grid of 19 rows by
        // 4 columns.
        grid->setRows(1 + slots.size());
        grid->setCols(items + 1);
        column(0, 930, QStringLiteral("Time"));
        // Several items get a headed column each. With option 1, or with just one item, only
        // column 1 is headed, and it is made wider.
        if (!m_kept.option(1) && items != 1) {
            for (int j = 1; j <= items; ++j)
                column(j, 2100, cboVenue->itemText(j - 1));
        } else if (items > 0) {
            column(1, 3600, cboVenue->itemText(0));
        }
        // With no items there is only the label column, and then neither labels nor colours are
        // written.
        if (grid->Cols() >= 2) {
            for (int i = 1; i < grid->Rows(); ++i) {
                grid->setTextMatrix(i, 0, slots.at(i - 1));
                shade(i);
            }
        }
        // With option 0 a booking is one slot of the first item, so Through and the item are
        // hidden. They still have to hold values, because bookSlot reads them; cboFrom_Click sets
        // them along with From.
        const bool single = m_kept.option(0);
        for (QWidget* box : {static_cast<QWidget*>(cboThrough), static_cast<QWidget*>(cboVenue),
                             static_cast<QWidget*>(lblCaption[63]), static_cast<QWidget*>(lblCaption[64])})
            box->setVisible(!single);
    } else {
        // An item list turns the layout round: each item is a row and column 1 holds the name it
        // is reserved for. From then lists the items, which is why Through and cboVenue are
        // hidden.
        grid->setRows(items + 1);
        grid->setCols(2);
        column(0, 2400, m_kept.columnHeader());
        column(1, 3600, QStringLiteral("Reserved For"));
        for (int j = 1; j <= items; ++j) {
            grid->setTextMatrix(j, 0, cboVenue->itemText(j - 1));
            shade(j);
        }
        for (QWidget* box : {static_cast<QWidget*>(cboThrough), static_cast<QWidget*>(cboVenue),
                             static_cast<QWidget*>(lblCaption[63]), static_cast<QWidget*>(lblCaption[64])})
            box->setVisible(false);
    }
    lblCaption[65]->setText(m_kept.columnHeader() + QStringLiteral(":"));
    cboFrom->clear();
    cboThrough->clear();
    // Taking the entries from column 0 keeps From in step with the grid: entry 0 is row 1, entry 4
    // is row 5. Booking, unbooking and the check for taken slots count on this offset.
    for (int i = 1; i < grid->Rows(); ++i) {
        cboFrom->addItem(grid->TextMatrix(i, 0));
        if (timed)
            cboThrough->addItem(grid->TextMatrix(i, 0));
    }
    cboFrom->setCurrentIndex(-1);
    cboThrough->setCurrentIndex(-1);
    const bool multipleDates = m_kept.option(4);
    lblCaption[22]->setVisible(multipleDates);
    // The box's parent is shown or hidden rather than the box alone, so what sits beside the box
    // goes with it.
    txtSelect[9]->parentWidget()->setVisible(multipleDates);
    fraOneOfMany[2]->setVisible(m_kept.option(2));
    lblCaption[3]->setText(m_kept.option(3) ? QStringLiteral("Number in Party:") : QStringLiteral("Price per Unit:"));
    // Runs after the labels are written, because bookings find their cells by label text. It
    // returns normally on a failed read too, so redrawing is switched on again below in either
    // case.
    GetReservations();
    grid->setRedraw(true);
}

// Places each booking by comparing its texts with the row labels and, in a timed calendar, with
// the column headers. It writes cells but never empties one, so names of removed bookings
// disappear only when the grid is rebuilt first.
void frmReservation::GetReservations()
{
    const auto date = selectDate();
    if (!date)
        return;
    ResStoreStatus status;
    // The leading :: reaches the store's function; without it the name would mean this method.
    const QList<CalendarBooking> bookings = ::GetReservations(currentTypeId(), *date, &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    MSFlexGrid* grid = grdCalendar;
    const bool timed = timedList();
    for (const CalendarBooking& booking : bookings) {
        int row = 1;
        while (row < grid->Rows() && grid->TextMatrix(row, 0) != booking.here)
            ++row;
        // A booking whose slot or item is no longer in the category's layout has no cell and is
        // passed over.
        if (row >= grid->Rows())
            continue;
        // An item list has its names in column 1 only, so a booking of the third item goes to row
        // 3, column 1.
        int col = 1;
        if (timed) {
            while (col < grid->Cols() && grid->TextMatrix(0, col) != booking.listItem)
                ++col;
            if (col >= grid->Cols())
                continue;
        }
        grid->setTextMatrix(row, col, booking.reservationFor);
    }
}

bool frmReservation::WaitListed() const
{
    // With no data rows or columns the loops find nothing free and the answer is true. That is why
    // cmdIU_Click and cmdWaitList_Click check for rows first.
    for (int row = 1; row < grdCalendar->Rows(); ++row) {
        for (int col = 1; col < grdCalendar->Cols(); ++col) {
            if (grdCalendar->TextMatrix(row, col).trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

// Carries out what follows from a choice in From. Methods that set From in code call it right
// afterwards, so the hidden boxes and the row figures match the new row.
void frmReservation::cboFrom_Click()
{
    if (m_kept.option(0)) {
        cboThrough->setCurrentIndex(cboFrom->currentIndex());
        cboVenue->setCurrentIndex(cboVenue->count() > 0 ? 0 : -1);
    }
    if (!m_kept.option(3))
        return;
    // The limit and the number booked are read anew at each choice of a row, and bookSlot measures
    // the party against these kept figures. Without a valid date both are 0.
    const auto date = selectDate();
    const qint64 maximum =
        date ? GetRowTotal(currentTypeId(), *date, cboFrom->currentText(), DefaultRowTotal(m_kept.unitCost())) : 0;
    ResStoreStatus status;
    const qint64 booked = date ? GetRowCount(currentTypeId(), *date, cboFrom->currentText(), &status) : 0;
    ReportResStoreFailure(status);
    m_kept.setRowFigures(maximum, booked);
    showRowCounters();
}

void frmReservation::grdCalendar_DblClick()
{
    // Ends the offer unbookSlot may have made to someone on the wait list: once another cell is
    // picked, a booking no longer carries that request's id.
    m_kept.setWaitListId(0);
    hideRowCounters();
    MSFlexGrid* grid = grdCalendar;
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    // Row 0 and column 0 are labels, so only a data cell goes further.
    if (row <= 0 || col <= 0 || grid->Cols() <= 1 || grid->Rows() <= 1)
        return;
    grid->setHighLight(true);
    // The current cell matters beyond the highlight: GetReservation and unbookSlot read the booked
    // name and the labels through it.
    grid->setRow(row);
    grid->setCol(col);
    grid->setRowSel(row);
    grid->setColSel(col);
    // Reset before the lookup, so that if GetReservation finds nothing the id stays 0 and
    // unbookSlot ends without deleting.
    m_kept.setReservationId(0);
    m_kept.setWaitListId(0);
    m_kept.setCreatorId(0);
    cboFrom->setCurrentIndex(-1);
    cboThrough->setCurrentIndex(-1);
    cboVenue->setCurrentIndex(-1);
    optPM[1]->setChecked(true);
    if (!grid->TextMatrix(row, col).trimmed().isEmpty()) {
        GetReservation();
        m_kept.setUnbooks(true);
        return;
    }
    m_kept.setUnbooks(false);
    // A free cell fills the time and item from its labels but leaves the name box alone, so a name
    // typed before the double click is kept.
    cboFrom->setCurrentIndex(comboIndex(cboFrom, grid->TextMatrix(row, 0)));
    cboFrom_Click();
    if (timedList()) {
        cboThrough->setCurrentIndex(cboFrom->currentIndex());
        cboVenue->setCurrentIndex(comboIndex(cboVenue, grid->TextMatrix(0, col)));
    }
}

// Finds the stored booking from the name in the cell, the date and the row label, plus the column
// header in a timed calendar, since there one time can be booked for several items. Then it fills
// the panel from the record.
void frmReservation::GetReservation()
{
    const auto date = selectDate();
    MSFlexGrid* grid = grdCalendar;
    const bool timed = timedList();
    ResStoreStatus status;
    const auto row =
        date
            ? ::GetReservation(currentTypeId(), *date, grid->Text(), grid->TextMatrix(grid->Row(), 0),
                               timed ? std::optional<QString>(grid->TextMatrix(0, grid->Col())) : std::nullopt, &status)
            : std::nullopt;
    if (!row) {
        ReportResStoreFailure(status);
        return;
    }
    m_kept.setReservationId(row->id);
    txtReservation->setText(row->reservationFor);
    // An unknown creator leaves the 0 set by the double click, which unbookSlot takes as nobody's
    // own booking and does not check further.
    if (row->conciergeId > 0)
        m_kept.setCreatorId(row->conciergeId);
    if (m_kept.option(4)) {
        const auto through = Vb::CDate(row->through);
        txtSelect[9]->setText(through ? Vb::shortDate(*through) : row->through);
    }
    // For a type with row totals the record's price is the party size, so it is shown as a whole
    // number.
    if (!m_kept.option(3))
        txtCost->setText(Vb::FormatNumber(row->price, QStringLiteral("#.00")));
    else
        txtCost->setText(QString::number(qRound64(row->price)));
    if (!timed) {
        cboFrom->setCurrentIndex(comboIndex(cboFrom, row->here));
        cboFrom_Click();
        return;
    }
    cboFrom->setCurrentIndex(comboIndex(cboFrom, row->from));
    // Has to come before the item and Through are set. With option 0 it sets both itself and would
    // otherwise overwrite the stored booking's values.
    cboFrom_Click();
    cboVenue->setCurrentIndex(comboIndex(cboVenue, row->listItem));
    cboThrough->setCurrentIndex(comboIndex(cboThrough, row->through));
}

void frmReservation::bookingDateChanged()
{
    // While a date is half typed the calendar and panel stay as they are; the change takes effect
    // once the text reads as a date.
    if (!selectDate())
        return;
    grdCalendar->setRows(1);
    cmdClearRes_Click();
    fillAvailTypes(txtSelect[0]->text());
    if (!mLastCategory.trimmed().isEmpty())
        selectCategory(mLastCategory);
}

// Up and Page Up move one day later, Down and Page Down one day earlier, across month ends: 31
// January becomes 1 February. Text that is no date is left alone.
void frmReservation::txtSelect_KeyDown(int index, int key)
{
    int step = 0;
    if (key == Qt::Key_Down || key == Qt::Key_PageDown)
        step = -1;
    else if (key == Qt::Key_Up || key == Qt::Key_PageUp)
        step = 1;
    const auto date = Vb::CDate(txtSelect[index]->text(), Clock::today());
    if (step == 0 || !date)
        return;
    txtSelect[index]->setText(Vb::shortDate(date->addDays(step)));
}

void frmReservation::cmdClearRes_Click()
{
    hideRowCounters();
    if (m_kept.option(3))
        txtCost->setText(QStringLiteral("0"));
    // Back to booking mode, otherwise the next click on Book would go to unbookSlot.
    m_kept.setUnbooks(false);
    grdCalendar->setHighLight(false);
    m_kept.setReservationId(0);
    m_kept.setWaitListId(0);
    txtSelect[9]->clear();
    txtReservation->clear();
    cboFrom->setCurrentIndex(-1);
    cboThrough->setCurrentIndex(-1);
    cboVenue->setCurrentIndex(-1);
    optPM[1]->setChecked(true);
}

// The button's index is the number of units: at a unit cost of 12.50, button 2 gives 25.00.
void frmReservation::optPM_Click(int index)
{
    txtCost->setText(Vb::FormatNumber(m_kept.unitCost() * index, QStringLiteral("#.00")));
}

bool frmReservation::bookingTyped() const
{
    // The box is marked modified by typing only; a name the window put there itself (a group's, a
    // wait-list request's, a loaded booking's) is no typing of the desk's.
    return !m_kept.unbooks() && txtReservation->isModified() && !txtReservation->text().trimmed().isEmpty();
}

void frmReservation::cmdBook_Click()
{
    if (tabRefusedAtClick(1))
        return;
    if (!m_kept.unbooks())
        bookSlot();
    else
        unbookSlot();
}

// Checks the panel first, then puts the request together and sends it. The checks against the grid
// see only what this window last loaded; a slot taken since then comes back as an outcome of
// InsertReservation.
void frmReservation::bookSlot()
{
    const auto refuse = [](const QString& text, QWidget* focus, Prompt::Icon icon = Prompt::Icon::None) {
        Prompt::msgBox(text, Prompt::Buttons::Ok, icon);
        if (focus)
            focus->setFocus();
    };
    const auto date = selectDate();
    if (!date)
        return refuse(QStringLiteral("Please enter a valid date."), txtSelect[0], Prompt::Icon::Exclamation);
    if (txtReservation->text().trimmed().isEmpty())
        return refuse(QStringLiteral("The Reservation name is a required field.  Thank you."), txtReservation);
    // A new site has nothing to book until its categories and their items are defined.
    const QString setUp = TabOfThisWindow(QStringLiteral("Define Reservation Items"));
    // An empty From can mean that no category exists, that the chosen one has no items, or that
    // nothing was picked. The first two point the user to the set-up tab, as no choice here could
    // help.
    if (cboFrom->currentIndex() < 0) {
        if (cboAvailType->count() == 0 && !AnyReservationCategory())
            return refuse(EmptyListMessage(QStringLiteral("Reservation Categories"), setUp), cboAvailType);
        if (cboAvailType->currentIndex() >= 0 && cboFrom->count() == 0)
            return refuse(EmptyListMessage(QStringLiteral("Reservation Items"), setUp), cboFrom);
        return refuse(QStringLiteral("The ") + lblCaption[65]->text() +
                          QStringLiteral(" is a required field.  Thank you."),
                      cboFrom);
    }
    const bool timed = timedList();
    const QString slotTaken = QStringLiteral(
        "At least one segment of the selected time frame is booked.  You may not replace this reservation.");
    const QString dateTaken = QStringLiteral(
        "At least one date of the selected time frame is booked.  You may not replace the existing reservation.");
    if (timed) {
        if (cboVenue->currentIndex() < 0)
            return refuse(cboVenue->count() == 0
                              ? EmptyListMessage(QStringLiteral("Reservation Items"), setUp)
                              : QStringLiteral("The Item to be Reserved is a required field.  Thank you."),
                          cboVenue);
        if (cboThrough->currentIndex() < 0)
            return refuse(QStringLiteral("The Through Time is a required field.  Thank you."), cboThrough);
        if (cboThrough->currentIndex() < cboFrom->currentIndex())
            return refuse(QStringLiteral("The Through Time must be at or after the From Time.  Thank you."),
                          cboThrough);
        // Both ends are included and the 1 skips the labels: From entry 2, Through entry 4 and
        // item entry 1 check rows 3 to 5 of column 2.
        for (int i = cboFrom->currentIndex(); i <= cboThrough->currentIndex(); ++i) {
            if (!grdCalendar->TextMatrix(i + 1, cboVenue->currentIndex() + 1).isEmpty())
                return refuse(slotTaken, nullptr);
        }
    }
    BookingRequest request;
    request.rowTotals = m_kept.option(3);
    if (request.rowTotals) {
        const auto party = wholeNumber(txtCost->text());
        if (txtCost->text() == QLatin1String("0") || !party)
            return refuse(QStringLiteral("Please enter the Number in Party.  Thank you."), txtCost);
        // With a maximum of 20 and 14 booked, a party of 6 passes and a party of 7 brings the
        // question.
        if (*party > m_kept.rowMaximum() - m_kept.rowBooked()) {
            if (Prompt::msgBox(QStringLiteral("This reservation exceeds the limits established for this time slot.  "
                                              "Do you wish to Book it?"),
                               Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
                return;
            // The figures the user agreed to go with the request. If the store answers with
            // OverLimit, the question is put again with the figures it returns.
            request.agreedMaximumAndBooked = std::pair(m_kept.rowMaximum(), m_kept.rowBooked());
        }
    }
    if (m_kept.option(4)) {
        // An empty Through date means a booking for the selected day alone.
        if (txtSelect[9]->text().trimmed().isEmpty())
            txtSelect[9]->setText(txtSelect[0]->text());
        const auto through = Vb::CDate(txtSelect[9]->text(), Clock::today());
        if (!through)
            return refuse(QStringLiteral("Please enter a valid Through date."), txtSelect[9],
                          Prompt::Icon::Exclamation);
        // Counted from the Through date back to the start, so a positive number means the order is
        // wrong: from the 10th through the 8th gives 2 and is refused, through the 12th gives -2
        // and the range is checked for other bookings.
        const qint64 days = through->daysTo(*date);
        if (days > 0)
            return refuse(QStringLiteral("This Date must be after or equal to the Select Date.  Thank you."), nullptr);
        if (days < 0 && CheckReservations(currentTypeId(), *date, *through, cboFrom->currentText()) > 0)
            return refuse(dateTaken, nullptr);
        request.throughDate = *through;
    }

    request.resTypeId = currentTypeId();
    request.timedList = timed;
    request.date = *date;
    request.reservationFor = txtReservation->text();
    // With row totals this carries the party size, because the box holds that instead of a price.
    request.price = leadingNumber(txtCost->text());
    request.conciergeId = gConciergeID;
    request.defaultRowTotal = DefaultRowTotal(m_kept.unitCost());
    request.waitListId = m_kept.waitListId();
    if (timed) {
        request.item = cboVenue->currentText();
        for (int i = cboFrom->currentIndex(); i <= cboThrough->currentIndex(); ++i)
            request.slots << cboFrom->itemText(i);
    } else {
        request.item = cboFrom->currentText();
    }

    // Repeats only when the user accepts new figures after OverLimit. The break in the Booked case
    // leaves just the switch; the one after the switch leaves the loop.
    for (;;) {
        const BookingResult result = InsertReservation(request);
        switch (result.outcome) {
        case BookingOutcome::Booked:
            break;
        case BookingOutcome::SlotTaken:
        case BookingOutcome::DateTaken:
            refuse(result.outcome == BookingOutcome::SlotTaken ? slotTaken : dateTaken, nullptr);
            // Brings in the booking that was in the way. The typed name stays for another try, but
            // From and Through have to be chosen again.
            BuildCalendar();
            return;
        case BookingOutcome::WaitListBooked:
            refuse(QStringLiteral("This Wait List request has already been booked at another workstation.  Thank you."),
                   nullptr);
            cmdClearRes_Click();
            BuildCalendar();
            return;
        case BookingOutcome::OverLimit:
            // Another desk booked in this row meanwhile: the question is asked on today's figures.
            m_kept.setRowFigures(result.maximum, result.booked);
            showRowCounters();
            if (Prompt::msgBox(QStringLiteral("This reservation exceeds the limits established for this time slot.  "
                                              "Do you wish to Book it?"),
                               Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
                return;
            request.agreedMaximumAndBooked = std::pair(result.maximum, result.booked);
            continue;
        case BookingOutcome::Failed:
            ReportResStoreFailure(result.status);
            return;
        }
        break;
    }
    m_kept.setWaitListId(0);
    cmdClearRes_Click();
    // Reads the day back from the store instead of writing the name into the cells, so bookings
    // made meanwhile at other desks appear too.
    BuildCalendar();
    hideRowCounters();
    gLastActivity = Clock::now();
}

// Deletes the loaded booking and then offers the freed slot to the next person on the wait list.
// Nothing is deleted until the right, the creator and the user's answer have all been checked.
void frmReservation::unbookSlot()
{
    if (m_kept.reservationId() == 0) {
        gLastActivity = Clock::now();
        return;
    }
    if (!HoldsRightAtClick(QStringLiteral("Others"), 24)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Unbook Reservations."), Prompt::Buttons::Ok,
                      Prompt::Icon::Information, kNotAuthorized);
        return;
    }
    const qint32 creator = m_kept.creatorId();
    // A booking with a known creator can be removed by that user or an administrator; with creator
    // 0 the right checked above is enough.
    if (creator > 0 && !LoggedOnAtClick().administrator && creator != gConciergeID) {
        Prompt::msgBox(
            QStringLiteral("You are not authorized to Unbook this Reservation.\n\nThis reservation was created "
                           "by ") +
                GetConciergeNameFromID(creator) +
                QStringLiteral(".\nReservation items may only be unbooked by an \nadministrator or the user "
                               "who created the entry."),
            Prompt::Buttons::Ok, Prompt::Icon::Information, kNotAuthorized);
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do You Wish to Delete this Reservation?"), Prompt::Buttons::YesNoCancel,
                       Prompt::Icon::Question) != Prompt::Answer::Yes) {
        gLastActivity = Clock::now();
        return;
    }
    const auto date = selectDate();
    const bool timed = timedList();
    MSFlexGrid* grid = grdCalendar;
    LoadedBooking booking;
    booking.resTypeId = currentTypeId();
    booking.timedList = timed;
    booking.multipleDates = m_kept.option(4);
    // The empty date only fills the field: without a valid date DeleteReservation is not called
    // and the method ends below.
    booking.date = date.value_or(QDate());
    booking.reservationId = m_kept.reservationId();
    booking.reservationFor = grid->Text();
    booking.listItem = grid->TextMatrix(0, grid->Col());
    booking.from = cboFrom->currentText();
    booking.through = cboThrough->currentText();
    ResStoreStatus status;
    const auto removed = date ? DeleteReservation(booking, &status) : std::nullopt;
    if (!removed || *removed == 0) {
        // Nothing was freed here: the calendar shows what the database holds and no slot is offered.
        ReportResStoreFailure(status);
        cmdClearRes_Click();
        BuildCalendar();
        gLastActivity = Clock::now();
        return;
    }
    // The cells are emptied one by one instead of rebuilding the calendar, because a rebuild would
    // clear From and Through, and the offer to the wait list needs the same slot still selected.
    if (!timed) {
        grid->setTextMatrix(cboFrom->currentIndex() + 1, 1, QString());
    } else {
        for (int i = cboFrom->currentIndex(); i <= cboThrough->currentIndex(); ++i)
            grid->setTextMatrix(i + 1, cboVenue->currentIndex() + 1, QString());
    }
    m_kept.setWaitListId(0);
    const auto next = GetNextWaitListEntry(booking.resTypeId, booking.date);
    txtReservation->setText(next ? next->requestedBy + QStringLiteral(" ") + next->howToContact : QString());
    if (next) {
        // The panel now holds a new booking for the freed slot: the request's id goes with it, the
        // deleted booking's id is dropped, and a click on Book stores it.
        m_kept.setWaitListId(next->id);
        m_kept.setReservationId(0);
        // The removal changed the number booked in this row, so the figures are read again before
        // the next booking is measured against them.
        if (m_kept.option(3))
            cboFrom_Click();
        m_kept.setUnbooks(false);
    } else {
        cmdClearRes_Click();
        hideRowCounters();
    }
    gLastActivity = Clock::now();
}

void frmReservation::cmdIU_Click()
{
    if (tabRefusedAtClick(1))
        return;
    if (grdCalendar->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please select some Reservation Information first."));
        return;
    }
    if (!WaitListed()) {
        Prompt::msgBox(QStringLiteral("There are slots available, we cannot increment the Unavailability counter until "
                                      "all slots have been filled."));
        return;
    }
    const auto date = selectDate();
    ResStoreStatus status;
    const auto count = date ? TrackResUnAvail(currentTypeId(), *date, &status) : std::nullopt;
    if (!count) {
        // An unreadable date gives no count while the status is still ok, so a type mismatch error
        // is built here to give the report something to show.
        ReportResStoreFailure(status.ok()
                                  ? ResStoreStatus::failed(QStringLiteral("TrackResUnAvail"),
                                                           QSqlError(QString(), QStringLiteral("Type mismatch"),
                                                                     QSqlError::UnknownError, QStringLiteral("13")))
                                  : status);
        return;
    }
    Prompt::msgBox(QStringLiteral("The Unavailability counter has been incremented to ") + QString::number(*count) +
                   QStringLiteral(" with this request."));
}

void frmReservation::cmdWaitList_Click()
{
    if (tabRefusedAtClick(1))
        return;
    if (grdCalendar->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Must select some Reservation Information first."));
        return;
    }
    if (cboAvailType->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Must select a Category for this Wait List Entry."));
        cboAvailType->setFocus();
        return;
    }
    const auto date = selectDate();
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date."), Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        txtSelect[0]->setFocus();
        return;
    }
    // Free slots do not stop a request here, unlike the counter in cmdIU_Click; whether the day is
    // full is handed to the window instead.
    frmWaitList waitList({currentTypeId(), cboAvailType->currentText(), *date, WaitListed()}, this);
    waitList.Form_Load();
    Prompt::showModal(&waitList);
}

void frmReservation::grdUnavailable_Click()
{
    MSFlexGrid* grid = grdUnavailable;
    const int key = grid->MouseCol();
    if (grid->Rows() <= 1 || key < 0 || key >= grid->Cols())
        return;
    // Starts at row 1 to keep the header in place. Counts are compared as text, so "10" comes
    // before "9", and equal texts count as neither before the other.
    SortFlexGridRows(grid, 1, grid->Rows() - 1, [grid, key](int row1, int row2) {
        return QString::compare(grid->TextMatrix(row1, key), grid->TextMatrix(row2, key), Qt::CaseInsensitive) < 0;
    });
}
