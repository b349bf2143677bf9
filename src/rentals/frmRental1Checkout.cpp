// Check-out and issue on the item panels of the rental window: the handlers of the panels'
// guest, date, time and quantity boxes, the charge proposals and the profile link.
#include "frmRental1.h"

#include "RentalCharges.h"
#include "RentalMovements.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/frmGetProfile.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTakenMeanwhile =
    QStringLiteral("This item has just been checked out at another workstation.  Thank you.");

// Returns void so that a void handler can write "return refuse(...)" and leave in one step. The
// focus is set after the message box closes, which puts the cursor in the box that needs
// correcting.
void refuse(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text);
    focus->setFocus();
}

// Key-downs of the date boxes, to the handler with their virtual-key code.
class DateKeyFilter : public QObject
{
public:
    // The filter knows nothing of the window: the caller hands it a function that already carries
    // the index of the date box.
    DateKeyFilter(QObject* parent, std::function<void(int keyCode)> keyDown)
        : QObject(parent), m_keyDown(std::move(keyDown))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            // A code of 0 marks a key the date boxes don't handle, so the handler isn't called for
            // it.
            if (const int code = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()); code != 0)
                m_keyDown(code);
        }
        // The base class answers false, so the box still receives the key after the handler has
        // seen it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_keyDown;
};

// The drop-down buttons show themselves pressed while the mouse button is held on them.
class DropDownPressFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (auto* button = qobject_cast<QLabel*>(watched))
            ShowDropDownPress(button, event->type());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Call this once, after the controls exist: the pointers are used unchecked, and a second call
// would make each handler run twice.
void frmRental1::connectCheckoutHandlers()
{
    for (int k = 4; k <= 6; ++k) {
        connect(cmdCheckOut[k], &QPushButton::clicked, this, [this, k] { cmdCheckOut_Click(k); });
        connect(cmdUseLast[k], &QPushButton::clicked, this, [this, k] { cmdUseLast_Click(k); });
        connect(imgProfile[k], &ClickLabel::doubleClicked, this, [this, k] { imgProfile_DblClick(k); });
        connect(txtName[k], &QLineEdit::textChanged, this, [this, k] { txtName_Change(k); });
        connect(txtRoomNumber[k], &QLineEdit::textChanged, this, [this, k] { txtRoomNumber_Change(k); });
        connect(txtGuestCharge[k], &QLineEdit::textChanged, this, [this, k] { txtGuestCharge_Change(k); });
        InstallKeyFilter(txtGuestCharge[k], AllowNumericKeys);
    }
    connect(txtQuantity[6], &QLineEdit::textChanged, this, [this] { txtQuantity_Change(6); });
    InstallKeyFilter(txtQuantity[6], AllowNumericKeys);
    InstallKeyFilter(txtGuestCharge[1], AllowNumericKeys);
    for (int k : {1, 4, 5, 6}) {
        for (QLineEdit* box : {txtName[k], txtRoomNumber[k], txtGuestCharge[k]})
            SelectAllOnFocus(box);
    }
    SelectAllOnFocus(txtQuantity[6]);
    // The date boxes, their drop-down buttons and the time combos all run from 0 to 5, so one loop
    // serves them, although box i and combo i don't belong together.
    for (int i = 0; i <= 5; ++i) {
        // The desk's own choice of a return time (the time shown chosen again included), not the
        // window setting the combos.
        connect(cboTime[i], &QComboBox::currentIndexChanged, this, [this, i] {
            // Combos 0 to 2 belong to the return panel. mFilling is set while the window fills its
            // own controls, and without this test such a fill would count as a choice by the desk.
            if (i <= 2 && !mFilling)
                mReturnTimeChosen = true;
            cboTime_Click(i);
        });
        // Qt emits activated only for a user's choice, and also when the entry is the one already
        // shown, a case in which currentIndexChanged stays silent.
        if (i <= 2)
            connect(cboTime[i], &QComboBox::activated, this, [this] { mReturnTimeChosen = true; });
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        // installEventFilter takes no ownership, so the filter gets the button as its parent and
        // is deleted with it.
        picDropDown[i]->installEventFilter(new DropDownPressFilter(picDropDown[i]));
        txtSelect[i]->installEventFilter(
            new DateKeyFilter(txtSelect[i], [this, i](int keyCode) { txtSelect_KeyDown(i, keyCode); }));
        if (i != 0)
            connect(txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
    }
}

// Compares the item's number as text with column 8 of each row. Row 0 is the heading, so the
// search starts at 1 and 0 is free to mean "not listed".
int frmRental1::itemRow(int index) const
{
    const MSFlexGrid* grid = grdItems[index];
    const QString stuffId = QString::number(m_stuffId[size_t(index)]);
    for (int row = 1; row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, 8) == stuffId)
            return row;
    }
    return 0;
}

// Reads the boxes themselves, so it has to run before they are emptied.
void frmRental1::keepLastGuest(int index)
{
    mLastRoomNumber = txtRoomNumber[index]->text();
    mLastRenterName = txtName[index]->text();
}

// Checks the right and the item first, then takes one of two paths: a rental goes through
// CheckOutItem, an item lent or used up through IssueItem. Both meet again at keepLastGuest. Each
// refusal or failure returns before that point, so the remembered guest and gLastActivity change
// only after a successful store.
void frmRental1::cmdCheckOut_Click(int index)
{
    if (!RightAtClick(QStringLiteral("Others"), 12,
                      QStringLiteral("You are not authorized to Check Out Rental Items.")))
        return;
    const qint32 stuffId = m_stuffId[size_t(index)];
    if (stuffId == 0)
        return;
    // Only the exact text "0" leads to the issue path; other text, an empty one included, is
    // treated as a rental.
    const bool rental = m_rentalDays[size_t(index)] != QLatin1String("0");
    if (rental) {
        if (txtName[index]->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Please enter the Name.  Thank you"), txtName[index]);
        if (txtRoomNumber[index]->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Please enter the Room Number.  Thank you"), txtRoomNumber[index]);
        const auto returnDate = Vb::CDate(txtSelect[index]->text().trimmed(), Clock::today());
        if (!returnDate)
            return refuse(QStringLiteral("Please enter a valid Return Date for this") +
                              QStringLiteral(" Item.  Thank you."),
                          txtSelect[index]);
        // A blank charge counts as 0. Text that RentalAmount can't turn into a number ends the
        // check-out with a type mismatch before anything is stored.
        const auto charge = txtGuestCharge[index]->text().trimmed().isEmpty()
                                ? std::optional<double>(0)
                                : RentalAmount(txtGuestCharge[index]->text());
        if (!charge) {
            ReportStoreFailure(StoreStatus::failed(QStringLiteral("CheckOutItem"), RentalTypeMismatch()));
            return;
        }
        // The time is taken after the checks have passed, so a refused press leaves the earlier
        // one standing. The member goes into the store, and the label shows the same text.
        m_outTime[size_t(index)] = CheckoutTimeText(Clock::now().time());
        lblOutTime[index]->setText(m_outTime[size_t(index)]);
        QComboBox* category = cboCategory[index];
        // A daily rental has no return time. The empty text also keeps panel 5 from reading
        // m_returnTime, whose last entry is 4.
        const RentalCheckOut checkOut{stuffId,
                                      ChosenItemId(category),
                                      txtName[index]->text(),
                                      txtRoomNumber[index]->text(),
                                      *returnDate,
                                      index == int(StuffKind::Daily) ? QString() : m_returnTime[size_t(index)],
                                      m_outTime[size_t(index)],
                                      *charge};
        const RentalMove move = CheckOutItem(checkOut);
        // TakenMeanwhile and Gone both mean that the list no longer matches the store, so it is
        // refilled before returning. Other failures are only reported.
        switch (move.outcome) {
        case RentalMoveOutcome::Done:
            break;
        case RentalMoveOutcome::TakenMeanwhile:
            Prompt::msgBox(kTakenMeanwhile);
            GetRentalItems1(index);
            return;
        case RentalMoveOutcome::Gone:
            ReportStoreFailure(StoreStatus::failed(QStringLiteral("CheckOutItem"), RentalRowGone()));
            GetRentalItems1(index);
            return;
        default:
            ReportStoreFailure(move.status);
            return;
        }
        // The print request takes its values from the window, so it must come before
        // ClearCheckout.
        if (GetBooleanValue(BoolOption::kPrintCheckOut))
            showPrintRequest(QStringLiteral("Rental Charges"), QStringLiteral("PrintRentalCharges"));
    } else {
        const auto quantity = RentalQuantity(txtQuantity[6]->text());
        if (!quantity)
            return refuse(RentalQuantityMessage(), txtQuantity[6]);
        StoreStatus status;
        // The outcome comes back through the status argument, which has to be tested before going
        // on to the print and clearing steps.
        IssueItem(stuffId, *quantity, &status);
        if (!status) {
            ReportStoreFailure(status);
            return;
        }
        // The comparison is on the item's charge as text, not on the guest charge: an item showing
        // ".00" is issued without a print request.
        if (txtCharge[index]->text() != QLatin1String(".00") && GetBooleanValue(BoolOption::kPrintCheckOut))
            showPrintRequest(QStringLiteral("Rental Charges"), QStringLiteral("PrintRentalCharges"));
    }
    // The guest is remembered before ClearCheckout, and the list is read last so that it shows the
    // item's new state.
    keepLastGuest(index);
    cmdUseLast[index]->setEnabled(true);
    ClearCheckout(index);
    GetRentalItems1(index);
    gLastActivity = Clock::now();
}

// Setting the texts fires the change handlers of both boxes, so filling in the last guest also
// enables Check Out.
void frmRental1::cmdUseLast_Click(int index)
{
    txtRoomNumber[index]->setText(mLastRoomNumber);
    txtName[index]->setText(mLastRenterName);
}

void frmRental1::imgProfile_DblClick(int index)
{
    PickProfileFor(PickTarget::Rental, *this, this, index);
}

// Each value names its own control and index, so the values may come in any order. Those for other
// controls are ignored.
void frmRental1::TakePickedProfile(const QList<PickedValue>& values)
{
    for (const PickedValue& value : values) {
        // The arrays have slots without a box, so an index within range may still hold a null
        // pointer.
        if (value.index < 0 || value.index >= int(txtName.size()) || !txtName[value.index])
            continue;
        if (value.control == u"txtName")
            txtName[value.index]->setText(value.value);
        else if (value.control == u"txtRoomNumber")
            txtRoomNumber[value.index]->setText(value.value);
    }
}

// Any one of three combos rebuilds the whole time: 0 to 2 feed entry 3 and 3 to 5 feed entry 4.
// With index 4, for example, first is 3, and "10", "30" and "AM" give "10:30 AM" in
// m_returnTime[4]. If one of the three has no selection the time is emptied, so a partial time is
// not kept.
void frmRental1::cboTime_Click(int index)
{
    const int first = index <= 2 ? 0 : 3;
    const int shown = index <= 2 ? 3 : 4;
    QString& time = m_returnTime[size_t(shown)];
    if (cboTime[first]->currentIndex() < 0 || cboTime[first + 1]->currentIndex() < 0 ||
        cboTime[first + 2]->currentIndex() < 0)
        time.clear();
    else
        time = cboTime[first]->currentText() + QLatin1Char(':') + cboTime[first + 1]->currentText() + QLatin1Char(' ') +
               cboTime[first + 2]->currentText();
    lblReturnTime[shown]->setText(time);
}

// Proposes the guest charge as the rate in column 4 times the quantity: 3 pieces at 2.50 give
// 7.50. Empty or non-numeric text, or an item that isn't listed, leaves the charge as it was.
void frmRental1::txtQuantity_Change(int index)
{
    cmdCheckOut[index]->setEnabled(true);
    cmdUseLast[index]->setEnabled(true);
    const QString quantity = txtQuantity[6]->text().trimmed();
    const int row = itemRow(6);
    if (index != 6 || quantity.isEmpty() || row == 0 || !Vb::IsNumeric(quantity))
        return;
    const double typed = Vb::toNumber(quantity);
    // Tested before CLng, which can't hold a number outside the Long range; the charge then stays
    // unchanged.
    if (!Vb::FitsCLng(typed))
        return;
    const double rate = Vb::toNumber(grdItems[6]->TextMatrix(row, 4));
    txtGuestCharge[6]->setText(Vb::FormatNumber(rate * Vb::CLng(typed), QStringLiteral("###.00")));
}

// A box of a panel changed: its check-out can be pressed, unless the window fills it itself
// (an item that is out keeps its buttons off).
void frmRental1::txtName_Change(int index)
{
    // Index 1 is the return panel, which has guest boxes but no Check Out button to enable.
    if (index < 2 || mFilling)
        return;
    cmdCheckOut[index]->setEnabled(true);
    cmdUseLast[index]->setEnabled(true);
}

void frmRental1::txtRoomNumber_Change(int index)
{
    txtName_Change(index);
}

void frmRental1::txtGuestCharge_Change(int index)
{
    txtName_Change(index);
}

void frmRental1::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    // The list opens at the lower left corner of the box, converted to screen coordinates.
    DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())), Clock::today());
}

void frmRental1::txtSelect_KeyDown(int index, int keyCode)
{
    StepDateBox(txtSelect[index], keyCode);
}

// One handler serves date boxes with different jobs: 0 filters the rentals due back, 2 and 3 bound
// the search, and 5 is the daily return date. Boxes 1 and 4 need no action.
void frmRental1::txtSelect_Change(int index)
{
    switch (index) {
    case 0:
        ClearCheckout(1);
        GetItemsRented();
        return;
    case 2:
    case 3:
        // Keeps only the heading row, so rows found for the earlier dates don't stand under the
        // new ones.
        grdSearch->setRows(1);
        return;
    case 5:
        break;
    default:
        return;
    }
    // The daily charge follows the return date of an item that is in.
    const int row = itemRow(5);
    if (mFilling || row == 0)
        return;
    const MSFlexGrid* grid = grdItems[5];
    // An entry in column 9 or 11 marks an item that is out, whose charge must not be recalculated.
    if (!grid->TextMatrix(row, 9).isEmpty() || !grid->TextMatrix(row, 11).isEmpty() ||
        !Vb::IsNumeric(grid->TextMatrix(row, 4)))
        return;
    const auto returnDate = Vb::CDate(txtSelect[5]->text().trimmed(), Clock::today());
    // This runs at each change of the text, so a half-typed date ends here without a message and
    // the charge shown stays.
    if (!returnDate)
        return;
    const qint64 days = DaysToReturn(Clock::today(), *returnDate);
    if (days < 1) {
        Prompt::msgBox(QStringLiteral("Return Date must be a future date.  ") + QStringLiteral("Thank you."));
        return;
    }
    // The rate of one day times the days: at 12.00 a day, a days value of 3 proposes 36.00. The
    // desk can still overwrite it, since the check-out reads the box.
    txtGuestCharge[5]->setText(
        Vb::FormatNumber(Vb::toNumber(grid->TextMatrix(row, 4)) * double(days), QStringLiteral("#,###.#0")));
}
