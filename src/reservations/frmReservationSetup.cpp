// The "Define Reservation Items" tab: reservation types and their items.
#include "frmReservation.h"

#include <common/TextFormat.h>
#include <common/ResTimeText.h>
#include <common/StoredRecordOffer.h>
#include <platform/db/RowVersion.h>
#include "ResTypeStore.h"

#include <common/MSFlexGrid.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The row is the interval index kept in mMinuteInterval: 0 steps by 6 minutes, 1 by 10, 2 by 15, 3
// by 30, and 4 offers the full hour only. Shorter rows are padded with null pointers, which
// optMinutes_Click skips while filling the boxes.
const char* const kMinuteLists[5][10] = {
    {"00", "06", "12", "18", "24", "30", "36", "42", "48", "54"},
    {"00", "10", "20", "30", "40", "50"},
    {"00", "15", "30", "45"},
    {"00", "30"},
    {"00"},
};

} // namespace

// Reads the categories before touching the list, so a failed read is reported and leaves the old
// entries standing.
void frmReservation::fillTypeList(QListWidget* list)
{
    ResStoreStatus status;
    const auto types = GetResTypes(ResTypeFilter::All, QDate(), &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    // Clearing and refilling can move the current item; with the signals blocked, no handler
    // reacts to a half-filled list.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const ResTypeEntry& type : types) {
        // Passing the list as parent both appends the item and makes the list its owner, so a
        // later clear() deletes it. The id stored under UserRole is what lstResType_Click reads
        // back.
        auto* item = new QListWidgetItem(type.category, list);
        item->setData(Qt::UserRole, type.id);
    }
}

// Lowering the limit also cuts text already in the box: a 30 character name is shortened to 20
// when the limit drops from 50 to 20.
void frmReservation::setItemNameLimit(int limit)
{
    txtItemName->setMaxLength(limit);
    lblCaption[53]->setText(QStringLiteral("(Max %1 Characters)").arg(limit));
}

// Asked before the user is offered the removal of bookings, both when a timed list is narrowed in
// saveType and when a booked item goes in deleteItem. A false result has already been explained to
// the user, so callers just return.
bool frmReservation::unbookAllowed()
{
    if (HoldsRightAtClick(QStringLiteral("Others"), 24))
        return true;
    RefuseAtClick(QStringLiteral("You are not authorized to Unbook Reservations."), Prompt::Buttons::Ok,
                  Prompt::Icon::Information, QStringLiteral("Function not Authorized"));
    return false;
}

// Switches the editor between a timed list (index 0) and an item list (index 1). Settings that
// belong to the other kind are reset before they are disabled, because saveType reads the controls
// and kept times whether they are enabled or not.
void frmReservation::optType_Click(int index)
{
    mTypeOfList = index;
    optType[index]->setChecked(true);
    const bool timed = index == 0;
    setItemNameLimit(timed ? 20 : 50);
    if (!timed) {
        // The interval comes first because it rebuilds the minute boxes that the loops below
        // position. Boxes 6 to 9 then go to their first entry, 10 and 11 to their last.
        optMinutes_Click(4);
        for (int i : {6, 7, 8, 9}) {
            cboTime[i]->setCurrentIndex(0);
            // setCurrentIndex signals no change when the index stays the same, so the handler is
            // called directly to be sure the kept time matches the boxes.
            cboTime_Click(i);
        }
        for (int i : {10, 11}) {
            cboTime[i]->setCurrentIndex(cboTime[i]->count() - 1);
            cboTime_Click(i);
        }
    }
    for (int i = 6; i <= 11; ++i)
        cboTime[i]->setEnabled(timed);
    // Options 0 to 3 belong to timed lists and option 4 to item lists. Whichever side does not
    // apply is unticked as well as disabled, so it is saved as off.
    for (int i = 0; i < 4; ++i) {
        if (!timed)
            chkOption[i]->setChecked(false);
        chkOption[i]->setEnabled(timed);
    }
    if (timed)
        chkOption[4]->setChecked(false);
    chkOption[4]->setEnabled(!timed);
    fraMinutes->setEnabled(timed);
    if (timed)
        txtColumnHeader->setText(QStringLiteral("Time"));
    txtColumnHeader->setEnabled(!timed);
    lblCaption[62]->setEnabled(!timed);
    makeDefault(cmdSave[0]);
}

// Rebuilds the minute boxes of both times for the chosen interval and then resets them, so minutes
// chosen earlier are lost. A caller that wants particular times must set them afterwards. The
// range check keeps the index inside kMinuteLists.
void frmReservation::optMinutes_Click(int index)
{
    if (index < 0 || index > 4)
        return;
    mMinuteInterval = index;
    optMinutes[index]->setChecked(true);
    for (int i : {7, 10}) {
        // Without the blocker, clearing the box and adding its first entry would signal changes
        // while the list is incomplete. It ends with each pass of the loop, so the selections made
        // after the loop signal normally.
        const QSignalBlocker blocker(cboTime[i]);
        cboTime[i]->clear();
        cboTime[i]->setEnabled(true);
        for (const char* minute : kMinuteLists[index]) {
            if (minute)
                cboTime[i]->addItem(QLatin1String(minute));
        }
        // The full hour leaves "00" as the single entry, so there is nothing to choose.
        if (index == 4)
            cboTime[i]->setEnabled(false);
    }
    // The start takes the first minute and the end the last, giving the widest range within the
    // chosen hours: with interval 0 that is 00 and 54, with interval 2 it is 00 and 45.
    cboTime[7]->setCurrentIndex(0);
    cboTime_Click(7);
    cboTime[10]->setCurrentIndex(cboTime[10]->count() - 1);
    cboTime_Click(10);
    makeDefault(cmdSave[0]);
}

// Boxes 6 to 8 hold hour, minute and half of day for the start, 9 to 11 the same for the end.
// Whichever box changed, the whole text is built again: index 10 gives first = 9, and "05", "30",
// "PM" become "05:30 PM". saveType reads the times from m_kept, not from the boxes.
void frmReservation::cboTime_Click(int index)
{
    const int first = index <= 8 ? 6 : 9;
    const QString text = cboTime[first]->currentText() + QLatin1Char(':') + cboTime[first + 1]->currentText() +
                         QLatin1Char(' ') + cboTime[first + 2]->currentText();
    m_kept.setAvailableTime(index <= 8, text);
    makeDefault(cmdSave[0]);
}

void frmReservation::chkOption_Click(int index)
{
    if (index == 1)
        setItemNameLimit(chkOption[1]->isChecked() ? 50 : 20);
    // Option 3 requires option 0, so ticking it ticks 0 as well. Unticking option 3 leaves option
    // 0 as it is.
    if (index == 3 && chkOption[3]->isChecked())
        chkOption[0]->setChecked(true);
    lblCaption[0]->setText(chkOption[3]->isChecked() ? QStringLiteral("Default Row Total:")
                                                     : QStringLiteral("Price per Unit:"));
}

// Fills the grid below its heading row: sequence in column 0, name in 1, id in 3. grdItems_Click
// and the duplicate check in saveItem depend on these columns.
void frmReservation::loadItems(qint32 resTypeId)
{
    ResStoreStatus status;
    const auto items = GetResItem(resTypeId, &status);
    // The old rows go before the status is looked at, so after a failed read the grid is empty
    // instead of showing another category's items.
    grdItems->setRows(1);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    grdItems->setRows(1 + static_cast<int>(items.size()));
    int row = 1;
    for (const ResItemRow& item : items) {
        grdItems->setTextMatrix(row, 0, QString::number(item.sequence));
        grdItems->setTextMatrix(row, 1, item.name);
        grdItems->setTextMatrix(row, 3, QString::number(item.id));
        // Versions are kept by item id, so grdItems_Click can fetch the one that goes with the
        // clicked row and saveItem can hand it to the update.
        m_itemVersions.insert(item.id, item.rowVersion);
        ++row;
    }
}

// Loads the chosen category into the editors, once the user has settled unsaved changes. The order
// matters: kind, interval, options, times and items each reset or read something set by an earlier
// step.
void frmReservation::lstResType_Click()
{
    const QListWidgetItem* chosen = lstResType->currentItem();
    if (!chosen)
        return;
    // The id is copied before the question because a save there refills the list, which deletes
    // the item that chosen points to.
    const qint32 chosenId = chosen->data(Qt::UserRole).toInt();
    if (!mayLeaveEditors({TypeEditor, ItemEditor})) {
        // The user stays with the category being edited, so the selection moves back to it.
        selectListedType(m_kept.typeId());
        return;
    }
    // A type saved at the question fills the list anew.
    selectListedType(chosenId);
    ResStoreStatus status;
    const auto type = GetResType(chosenId, &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    if (!type)
        return;
    m_kept.setTypeId(type->id);
    // This version travels with the record into saveType, where an update that fails because the
    // stored record changed is treated apart from other failures.
    m_typeVersion = type->rowVersion;
    txtResType->setText(type->category);
    txtPrice->setText(Vb::FormatNumber(type->price, QStringLiteral("#.00")));
    txtColumnHeader->setText(type->columnHeader);
    // Runs before the stored options are applied, since it unticks those of the other kind, and
    // before the interval, since an item list forces interval 4.
    optType_Click(type->typeOfList == kItemList ? 1 : 0);
    // The interval before the times: it rebuilds the minute lists the times are chosen from.
    optMinutes_Click(type->minuteInterval);
    // The mask has one character for each of the seven day boxes, in the same order; '1' means
    // ticked. saveType turns it back with DayMaskToDayOfWeek.
    m_kept.setWorkSchedule(DayOfWeekToMask(type->dayOfWeek));
    for (int i = 0; i < 7; ++i)
        chkWorkSchedule[i]->setChecked(m_kept.workSchedule().at(i) == QLatin1Char('1'));
    for (int i = 0; i < 5; ++i) {
        chkOption[i]->setChecked(type->options[i]);
        // Called directly so that the name limit and price caption are brought up to date even
        // where setChecked changed nothing. If option 3 is on, this also ticks option 0.
        chkOption_Click(i);
    }
    // Cuts a time at fixed positions, so "08:30 AM" gives "08", "30" and "AM" for three
    // neighbouring boxes. A piece its box does not offer leaves that box where it was, and the
    // kept time then follows the box.
    const auto place = [this](int first, const QString& time) {
        const QString pieces[] = {time.mid(0, 2), time.mid(3, 2), time.mid(6, 2)};
        for (int k = 0; k < 3; ++k) {
            const int found = cboTime[first + k]->findText(pieces[k], Qt::MatchExactly);
            if (found >= 0)
                cboTime[first + k]->setCurrentIndex(found);
            cboTime_Click(first + k);
        }
    };
    place(6, type->availableFrom);
    place(9, type->availableThrough);
    loadItems(type->id);
    // Comes after loadItems because the proposed sequence is taken from the last grid row. It also
    // drops the id of an item chosen under the previous category.
    cmdClear_Click(1);
    if (GetOtherID(QStringLiteral("SignUp"), type->category) == 0)
        cmdSUS->setVisible(true);
    keepEditor(TypeEditor);
}

// A click on the heading row, or with no items in the grid, changes nothing. Otherwise the row
// becomes the item being edited, and its id makes the next saveItem an update instead of an
// insert.
void frmReservation::grdItems_Click()
{
    const int row = grdItems->MouseRow();
    if (grdItems->Rows() <= 1 || row < 1)
        return;
    // saveItem later reads the item's old name from the current row, so the row must be set here
    // together with the item id.
    grdItems->setRow(row);
    grdItems->setCol(qMax(0, grdItems->MouseCol()));
    txtSequence->setText(grdItems->TextMatrix(row, 0));
    txtItemName->setText(grdItems->TextMatrix(row, 1));
    m_kept.setItemId(grdItems->TextMatrix(row, 3).toInt());
    m_itemVersion = m_itemVersions.value(m_kept.itemId());
    keepEditor(ItemEditor);
}

void frmReservation::cmdSave_Click(int index)
{
    // Types and items are kept on tab 5, row limits on tab 6.
    if (tabRefusedAtClick(index == 2 ? 6 : 5))
        return;
    if (index == 0)
        saveType();
    else if (index == 1)
        saveItem();
    else if (index == 2)
        m_rowLimits->saveRowLimit();
}

void frmReservation::cmdDelete_Click(int index)
{
    // The tab's right, asked again of whoever is logged on now: types and items (tab 5), sign-up
    // sheets (tab 7).
    if (tabRefusedAtClick(index == 2 ? 7 : 5))
        return;
    if (index == 0)
        deleteType();
    else if (index == 1)
        deleteItem();
    else if (index == 2)
        m_signUp->deleteSignUpSheet();
}

// Checks the fields, gathers them into one record and then updates or inserts, depending on
// whether the kept id is 0. A refusal or failure returns before the editor is cleared, so the
// typed values stay for another try.
void frmReservation::saveType()
{
    if (txtResType->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Category is required.  Thank you."));
        return;
    }
    if (mTypeOfList == kItemList && txtColumnHeader->text().trimmed().isEmpty()) {
        Prompt::msgBox(
            QStringLiteral("The Item List Column Header is required for Item List type Entries.  Thank you."));
        txtColumnHeader->setFocus();
        return;
    }
    if (mTypeOfList == kTimedList) {
        const auto start = ResTime::parse(m_kept.startTime());
        const auto end = ResTime::parse(m_kept.endTime());
        // The end must lie at least six minutes, the smallest step on offer, after the start:
        // 08:00 to 08:06 is 360 seconds and passes, while equal times give 0 and are refused. A
        // time that cannot be parsed gets the same message.
        if (!start || !end || start->secsTo(*end) < 6 * 60) {
            Prompt::msgBox(QStringLiteral("The Start Time (Available From) must be earlier than") +
                           QStringLiteral("the End Time (Available Through).  Thank you."));
            cboTime[6]->setFocus();
            return;
        }
    }
    // A blank price counts as 0. It is written into the box, so the conversion below reads it like
    // a typed one.
    if (txtPrice->text().trimmed().isEmpty())
        txtPrice->setText(QStringLiteral("0"));
    const qint32 typeId = m_kept.typeId();
    // Names the operation for the error report, so a bad price is reported under the insert or
    // update it prevented.
    const QString writer = typeId == 0 ? QStringLiteral("InsertResType") : QStringLiteral("UpdateResType");
    // A price that is no number, or none a double holds ("1e309"), fails as its conversion did.
    const std::optional<double> price = Vb::CDbl(txtPrice->text());
    if (!price) {
        ReportResStoreFailure(ResStoreStatus::failed(writer, TypeMismatchError()));
        return;
    }
    ResTypeRecord type;
    type.id = typeId;
    type.category = txtResType->text();
    type.price = *price;
    type.columnHeader = txtColumnHeader->text();
    type.typeOfList = mTypeOfList;
    type.minuteInterval = mMinuteInterval;
    type.dayOfWeek = DayMaskToDayOfWeek(m_kept.workSchedule());
    type.availableFrom = m_kept.startTime();
    type.availableThrough = m_kept.endTime();
    for (int i = 0; i < 5; ++i)
        type.options[i] = chkOption[i]->isChecked();
    type.rowVersion = m_typeVersion;

    if (typeId != 0) {
        // The bookings a narrowed timed list leaves outside go only with the user's consent,
        // and only those the user was told of.
        const auto agree = [this](const QList<qint32>& outside) {
            // Nothing falls outside, so there is nothing to ask and no right is needed.
            if (outside.isEmpty())
                return true;
            if (!unbookAllowed())
                return false;
            const QString text = QStringLiteral("There are ") + QString::number(outside.size()) +
                                 QStringLiteral(" reservations in the system that fall outside of the ") + kCrLf +
                                 QStringLiteral("Time range specified. These items must be removed before this ") +
                                 kCrLf + QStringLiteral("change can be made.") + kCrLf + kCrLf +
                                 QStringLiteral("Would you like to DELETE all the reservations which fall outside") +
                                 kCrLf + QStringLiteral("the Time range specified?");
            return Prompt::msgBox(text, Prompt::Buttons::OkCancel, Prompt::Icon::Critical,
                                  QStringLiteral("Reservation Warning"), Prompt::Answer::Cancel) == Prompt::Answer::Ok;
        };
        // Stays empty for an item list, which has no time range for a booking to fall outside of.
        QList<qint32> agreed;
        if (optType[0]->isChecked()) {
            ResStoreStatus status;
            agreed = VerifyReservationItemChange(typeId, type.availableFrom, type.availableThrough, &status);
            if (!status) {
                ReportResStoreFailure(status);
                return;
            }
            if (!agree(agreed))
                return;
        }
        // The update is given the bookings the user agreed to lose. If it answers that the set has
        // changed, the user is asked about the new set and the update is tried again. Say 3 were
        // agreed and a fourth is booked while the question is open: the next question names 4, and
        // only a Yes to that sends all four.
        for (;;) {
            const ResTypeUpdate update = UpdateResType(type, agreed);
            if (!update.status) {
                if (!RecordChanged(update.status.error))
                    ReportResStoreFailure(update.status);
                else if (OfferRecordAsStored(QStringLiteral("category")))
                    lstResType_Click();
                return;
            }
            if (!update.outsideChanged)
                break;
            if (!agree(update.outside))
                return;
            agreed = update.outside;
        }
    } else {
        const ResStoreStatus status = InsertResType(type);
        if (!status) {
            ReportResStoreFailure(status);
            return;
        }
    }
    // Clearing sets the kept id back to 0, so the next save inserts a new category instead of
    // updating this one again.
    cmdClear_Click(0);
    fillTypeList(lstResType);
    categoriesChanged();
}

void frmReservation::categoriesChanged()
{
    // The booking list is refilled through its date box, whose change also chooses the last
    // category again and rebuilds its calendar.
    const QString date = txtSelect[0]->text();
    if (cboAvailType->currentIndex() >= 0) {
        // The box is emptied first because setting a text it already holds would signal no change,
        // and the refill depends on that change.
        txtSelect[0]->clear();
        cboAvailType->clear();
        txtSelect[0]->setText(date);
    } else {
        // With no category chosen there is no selection to restore, so the list is filled
        // directly.
        fillAvailTypes(date);
    }
    for (QComboBox* combo : {cboCategory, cboCategoryU}) {
        // The selection is remembered by its data, not its position, because the refill may shift
        // the entries. For a category that has been deleted findData gives -1, which leaves the
        // box without a selection.
        const QVariant chosen = combo->currentIndex() < 0 ? QVariant() : combo->currentData();
        fillTypeCombo(combo, ResTypeFilter::All);
        // Choosing the same category again is not a user action, so its signals are held back.
        const QSignalBlocker blocker(combo);
        if (chosen.isValid())
            combo->setCurrentIndex(combo->findData(chosen));
    }
}

// An item is stored under its category's id, so the category must have been saved or selected
// first. A kept item id of 0 means insert, any other an update of that item.
void frmReservation::saveItem()
{
    const qint32 typeId = m_kept.typeId();
    if (typeId == 0) {
        Prompt::msgBox(QStringLiteral("Please Select or Save the Category before attempting to save the List Item.  "
                                      "Thank you."));
        return;
    }
    if (txtSequence->text().trimmed().isEmpty())
        txtSequence->setText(QStringLiteral("0"));
    if (txtItemName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Item Name is required.  Thank you."));
        return;
    }
    const QString name = txtItemName->text();
    const qint32 itemId = m_kept.itemId();
    // Compares without regard to case and passes over the item's own row by its id, so "court 1"
    // may be renamed to "Court 1". A new item has id 0 and is compared with every listed item.
    const auto duplicate = [&] {
        for (int row = 1; row < grdItems->Rows(); ++row) {
            if (grdItems->TextMatrix(row, 1).compare(name, Qt::CaseInsensitive) == 0 &&
                grdItems->TextMatrix(row, 3).toInt() != itemId) {
                Prompt::msgBox(QStringLiteral("This item already exists in the list.  Duplicates are not allowed."));
                txtItemName->setFocus();
                return true;
            }
        }
        return false;
    };
    const QString writer = itemId == 0 ? QStringLiteral("InsertResItem") : QStringLiteral("UpdateResItem");
    const double sequence = Vb::toNumber(txtSequence->text());
    // Both tests come before CLng, so text that is no number, or a number too large for it, is
    // reported as a type mismatch and nothing is stored.
    if (!Vb::IsNumeric(txtSequence->text()) || !Vb::FitsCLng(sequence)) {
        ReportResStoreFailure(ResStoreStatus::failed(writer, TypeMismatchError()));
        return;
    }
    ResStoreStatus status;
    if (itemId != 0) {
        const int row = grdItems->Row();
        if (duplicate())
            return;
        // The update receives both the old and the new name. With no current item row the new name
        // stands for both, which makes it no rename.
        const QString oldName = row >= 1 ? grdItems->TextMatrix(row, 1) : name;
        status = UpdateResItem(itemId, m_itemVersion, typeId, optType[0]->isChecked() ? kTimedList : kItemList, oldName,
                               name, Vb::CLng(sequence));
    } else {
        // Option 1 permits one item. The heading is row 0, so more than one row means an item is
        // already there; changing that item is still allowed.
        if (chkOption[1]->isChecked() && grdItems->Rows() > 1) {
            Prompt::msgBox(QStringLiteral("This has been defined as a Single Item Timed List.  You may only add ONE "
                                          "Item to the list."));
            txtItemName->setFocus();
            return;
        }
        if (duplicate())
            return;
        status = InsertResItem(typeId, Vb::CLng(sequence), name);
    }
    if (!status) {
        // The list shows an item changed at another desk as now stored; the typed change stays.
        if (!RecordChanged(status.error))
            ReportResStoreFailure(status);
        else if (OfferRecordAsStored(QStringLiteral("item")))
            loadItems(typeId);
        return;
    }
    // The reload precedes the clearing so that the next proposed sequence takes the saved item
    // into account. The focus then returns to the name, ready for another entry.
    loadItems(typeId);
    cmdClear_Click(1);
    txtItemName->setFocus();
}

// A category with bookings is never deleted from here. They are counted before the question and
// again in the result of the delete, because one may be added while the question is open.
void frmReservation::deleteType()
{
    const qint32 typeId = m_kept.typeId();
    if (typeId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Category before attempting to delete it.  Thank you."));
        return;
    }
    const auto refuse = [this](qint32 bookings) {
        Prompt::msgBox(txtResType->text() + QStringLiteral(" has ") +
                       CountOf(bookings, QStringLiteral("reservation entry"), QStringLiteral("reservation entries")) +
                       QStringLiteral(".  We cannot delete this category."));
        txtResType->setFocus();
    };
    ResStoreStatus status;
    const auto bookings = CountResType(typeId, &status);
    // An empty result means that counting failed, which is different from a count of 0; only the
    // latter lets the deletion go on.
    if (!bookings) {
        ReportResStoreFailure(status);
        return;
    }
    if (*bookings > 0) {
        refuse(*bookings);
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do You Wish to Delete this Category?"), Prompt::Buttons::YesNoCancel) !=
        Prompt::Answer::Yes)
        return;
    const ResTypeDelete result = DeleteResType(typeId);
    if (!result.status) {
        ReportResStoreFailure(result.status);
        return;
    }
    if (result.bookings > 0) {
        refuse(result.bookings);
        return;
    }
    fillTypeList(lstResType);
    cmdClear_Click(0);
    // Index 0 leaves the kept item id alone, so index 1 is needed to forget the item. The grid is
    // empty by then, and the proposed sequence becomes 10.
    cmdClear_Click(1);
    categoriesChanged();
}

// Existing bookings need the unbooking right and their own confirmation, and are removed before
// the item itself is asked about. If their removal fails, the item is left in place.
void frmReservation::deleteItem()
{
    const qint32 itemId = m_kept.itemId();
    if (itemId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the List Item before attempting to delete it.  Thank you."));
        return;
    }
    const qint32 typeId = m_kept.typeId();
    const int kind = optType[0]->isChecked() ? kTimedList : kItemList;
    const QString name = txtItemName->text();
    ResStoreStatus status;
    const auto bookings = CountReservations(typeId, kind, name.trimmed(), &status);
    if (!bookings) {
        ReportResStoreFailure(status);
        return;
    }
    // With no bookings this block is skipped, and the plain question below is the only one.
    if (*bookings > 0) {
        if (!unbookAllowed())
            return;
        const QString text =
            QStringLiteral("You currently have ") +
            CountOf(*bookings, QStringLiteral("reservation entry"), QStringLiteral("reservation entries")) +
            QLatin1Char(' ') + kCrLf + QStringLiteral("for ") + name +
            QStringLiteral(". This item may only be deleted ") + kCrLf +
            QStringLiteral("if all existing entries for ") + name + QStringLiteral(" are removed.") + kCrLf + kCrLf +
            QStringLiteral("Would you like to remove the existing entries for ") + name + QStringLiteral("?");
        if (Prompt::msgBox(text, Prompt::Buttons::OkCancel, Prompt::Icon::Critical, QStringLiteral("Confirm Removal"),
                           Prompt::Answer::Cancel) != Prompt::Answer::Ok) {
            txtItemName->setFocus();
            return;
        }
        const ResStoreStatus removed = DeleteReservationItem(typeId, kind, name);
        if (!removed) {
            ReportResStoreFailure(removed);
            return;
        }
    }
    if (Prompt::msgBox(QStringLiteral("Do You Wish to Delete this Item?"), Prompt::Buttons::YesNoCancel) !=
        Prompt::Answer::Yes)
        return;
    const ResStoreStatus deleted = DeleteResItem(itemId);
    if (!deleted) {
        ReportResStoreFailure(deleted);
        return;
    }
    loadItems(typeId);
    cmdClear_Click(1);
}

// Index 0 resets the category together with its items, 1 only the item being edited, 2 the sign-up
// sheet. Indexes 0 and 1 set a kept id to 0, which is how the save methods recognise a new record.
void frmReservation::cmdClear_Click(int index)
{
    if (index == 0) {
        txtResType->clear();
        txtPrice->clear();
        m_kept.setTypeId(0);
        for (int i : {0, 1, 2})
            chkOption[i]->setChecked(false);
        // Going to the item list and back clears both sides: the first call unticks options 0 to
        // 3, the second unticks option 4 and leaves a timed list with the heading "Time".
        optType_Click(1);
        optType_Click(0);
        setItemNameLimit(20);
        for (int i = 6; i <= 11; ++i)
            cboTime[i]->setEnabled(true);
        optMinutes_Click(3);
        // Interval 4 has to come after the loop that enables the boxes, as it disables the minute
        // boxes again.
        optMinutes_Click(4);
        for (int i = 0; i < 7; ++i)
            chkWorkSchedule[i]->setChecked(true);
        // The kept mask is set together with the seven ticked boxes, because saveType takes the
        // days from the mask.
        m_kept.setWorkSchedule(QStringLiteral("1111111"));
        for (int i = 6; i <= 11; ++i) {
            // The start goes to the first entry of each box and the end to the last; the direct
            // handler call records both times even if no index moved.
            cboTime[i]->setCurrentIndex(i <= 8 ? 0 : cboTime[i]->count() - 1);
            cboTime_Click(i);
        }
        lblCaption[0]->setText(QStringLiteral("Price per Unit:"));
        txtItemName->clear();
        txtSequence->clear();
        grdItems->setRows(1);
        keepEditor(TypeEditor);
        keepEditor(ItemEditor);
    } else if (index == 1) {
        txtItemName->clear();
        txtSequence->setText(nextSequence());
        m_kept.setItemId(0);
        keepEditor(ItemEditor);
    } else if (index == 2) {
        m_signUp->clearSignUpSheet();
    }
}

// Renumbering is left to the store, so the grid is read again before the next sequence is
// proposed. With no category chosen the store is not asked to renumber.
void frmReservation::cmdResequence_Click()
{
    if (tabRefusedAtClick(5))
        return;
    const qint32 typeId = m_kept.typeId();
    if (typeId != 0) {
        const ResStoreStatus status = ResequenceItems(typeId);
        if (!status) {
            ReportResStoreFailure(status);
            return;
        }
    }
    loadItems(typeId);
    txtSequence->setText(nextSequence());
}

// Adds 10 to the sequence in the last grid row, whether or not it is the highest: a last row of 30
// proposes 40. With only the heading row present, the first item gets 10.
QString frmReservation::nextSequence() const
{
    const int last = grdItems->Rows() - 1;
    return last < 1 ? QStringLiteral("10") : QString::number(Vb::toNumber(grdItems->TextMatrix(last, 0)) + 10);
}
