// Item maintenance of the rental window: the two saves, delete, the history and the list of
// rental categories.
#include "frmRental1.h"

#include "RentalItemStore.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/frmOtherData.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCategoryList = QStringLiteral("Category");

void refuse(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text);
    focus->setFocus();
}

} // namespace

std::optional<RentalItem> frmRental1::itemFromFields(int index, const QString& procedure)
{
    const auto period = RentalWholeNumber(txtRentalPeriod[index]->text());
    const auto charge = RentalAmount(txtCharge[index]->text());
    const auto par = RentalWholeNumber(txtPar[index]->text());
    const auto onHand = RentalWholeNumber(txtOnHand[index]->text());
    if (!period || !charge || !par || !onHand) {
        ReportStoreFailure(StoreStatus::failed(procedure, RentalTypeMismatch()));
        return std::nullopt;
    }
    RentalItem item;
    item.stuffId = m_stuffId[size_t(index)];
    item.kind = static_cast<StuffKind>(index);
    item.category = cboCategory[index]->itemText(cboCategory[index]->currentIndex());
    item.itemName = txtItem[index]->text();
    item.itemNumber = txtItemNumber[index]->text();
    item.rentalDays = *period;
    item.rentalCharge = *charge;
    item.par = *par;
    item.onHand = *onHand;
    item.rowVersion = m_pickedVersion[size_t(index)];
    item.onHandRead = m_pickedOnHand[size_t(index)];
    return item;
}

bool frmRental1::saveItem(int index)
{
    if (cboCategory[index]->currentIndex() < 0) {
        refuse(cboCategory[index]->count() > 0
                   ? QStringLiteral("Please select the Category for this Item.  Thank you.")
                   : EmptyListMessage(QStringLiteral("Rental Categories"),
                                      ListButtonBeside(QStringLiteral("Category"),
                                                       QStringLiteral("Maintain the List of Rental Categories"))),
               cboCategory[index]);
        return false;
    }
    if (TrimBlanks(txtItem[index]->text()).isEmpty()) {
        refuse(QStringLiteral("Please enter the Item Description.  Thank you."), txtItem[index]);
        return false;
    }
    // The boxes show what is stored.
    txtItem[index]->setText(RentalStoredText(txtItem[index]->text()));
    txtItemNumber[index]->setText(RentalStoredText(txtItemNumber[index]->text()));
    if (TrimBlanks(txtRentalPeriod[index]->text()).isEmpty())
        txtRentalPeriod[index]->setText(QStringLiteral("0"));
    if (index != int(StuffKind::Inventory)) {
        // A period that is no number is left to the store's type check.
        const auto period = RentalWholeNumber(txtRentalPeriod[index]->text());
        if (period && *period <= 0) {
            refuse(QStringLiteral("Please enter a Rental Period for this Item.  Thank you."), txtRentalPeriod[index]);
            return false;
        }
    }
    if (TrimBlanks(txtCharge[index]->text()).isEmpty())
        txtCharge[index]->setText(QStringLiteral(".00"));
    for (QLineEdit* box : {txtPar[index], txtOnHand[index]}) {
        if (TrimBlanks(box->text()).isEmpty())
            box->setText(QStringLiteral("0"));
    }
    const bool update = m_stuffId[size_t(index)] != 0;
    const auto item = itemFromFields(index, update ? QStringLiteral("UpdateItem") : QStringLiteral("InsertItem"));
    if (!item)
        return false;
    StoreStatus status;
    const bool stored = update ? UpdateItem(*item, &status) : InsertItem(*item, &status).has_value();
    if (RecordChanged(status.error)) {
        // The list shows the item as stored; the typed change stays in the boxes.
        if (OfferRecordAsStored(QStringLiteral("item")))
            GetRentalItems1(index);
        return false;
    }
    ReportStoreFailure(status);
    return stored;
}

void frmRental1::cmdSave_Click(int index)
{
    if (maintenanceRefusedAtClick() || !saveItem(index))
        return;
    ClearItem(index);
    gLastActivity = Clock::now();
    GetRentalItems1(index);
}

void frmRental1::cmdSaveR_Click(int index)
{
    if (maintenanceRefusedAtClick() || !saveItem(index))
        return;
    // The next item of a series: the same values under the next number.
    GetRentalItems1(index);
    setStuffId(index, 0);
    cmdHistory[index]->setEnabled(false);
    cmdDelete[index]->setEnabled(false);
    grdHistory[index]->setRows(1);
    txtItemNumber[index]->clear();
    txtItemNumber[index]->setFocus();
    keepEditor(index);
    gLastActivity = Clock::now();
}

void frmRental1::cmdDelete_Click(int index)
{
    if (maintenanceRefusedAtClick())
        return;
    const qint32 stuffId = m_stuffId[size_t(index)];
    if (stuffId == 0)
        return;
    const auto answer = Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Item.\r"
                                                      "Press <No> if you DO NOT wish to delete."),
                                       Prompt::Buttons::YesNo);
    if (answer != Prompt::Answer::Yes)
        return;
    StoreStatus status;
    switch (DeleteRentalItem(stuffId, &status)) {
    case RentalDeleteResult::Deleted:
        ClearItem(index);
        GetRentalItems1(index);
        break;
    case RentalDeleteResult::CheckedOut:
        Prompt::msgBox(
            QStringLiteral("This item is checked out.  It may be deleted after it has been checked in.  Thank you."));
        GetRentalItems1(index);
        break;
    case RentalDeleteResult::Failed:
        ReportStoreFailure(status);
        break;
    }
}

void frmRental1::cmdHistory_Click(int index)
{
    if (!MayMaintainRentals() || m_stuffId[size_t(index)] == 0)
        return;
    GetStuffHistory(m_stuffId[size_t(index)], index);
    picHistory[index]->setVisible(true);
    picHistory[index]->raise();
}

void frmRental1::GetStuffHistory(qint32 stuffId, int index)
{
    MSFlexGrid* grid = grdHistory[index];
    grid->setRows(1);
    StoreStatus status;
    const QList<StuffHistoryRow> rows = ::GetStuffHistory(stuffId, &status);
    const auto shortDate = [](const QString& stored) {
        return stored.isEmpty() ? QString() : Vb::Format(stored, QStringLiteral("Short Date"));
    };
    QList<MSFlexGrid::RowFill> fills;
    for (const StuffHistoryRow& row : rows)
        fills.append({{row.renterName, row.roomNumber, shortDate(row.checkoutDate), shortDate(row.returnDate)}});
    grid->AppendRows(fills);
    ReportStoreFailure(status);
}

void frmRental1::cmdOther_Click(int index)
{
    if (maintenanceRefusedAtClick())
        return;
    if (EditPickList(this, kCategoryList, [this] { return !maintenanceRefusedAtClick(); }))
        fillCategories(index);
}
