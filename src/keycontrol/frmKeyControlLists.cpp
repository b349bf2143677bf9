// The key and employee list tabs of the key control window, and the zero removal option.
#include "frmKeyControl.h"

#include "KeyLists.h"
#include "frmKeyAssign.h"

#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/StoredRecordOffer.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kKeyUniqueText =
    QStringLiteral("The Key Number must be unique.  This Key Number already exists in your Key List.");
const QString kEmployeeUniqueText =
    QStringLiteral("The Employee Number must be unique.  This Employee Number already exists in your Employee List.");

// Replaces all data rows and leaves the heading row. Redrawing is off while the rows go in and
// must be switched on again at the end, or the grid would keep its old picture.
void fillListGrid(MSFlexGrid* grid, const QList<QStringList>& rows)
{
    grid->setRedraw(false);
    grid->setRows(1);
    grid->setHighLight(false);
    QList<MSFlexGrid::RowFill> fills;
    // The size before the append plus one is the grid row the line will get, so the first line is
    // banded as row 1.
    for (const QStringList& texts : rows)
        fills.append({texts, -1, GridBandColor(fills.size() + 1), 4});
    grid->AppendRows(fills);
    grid->setRedraw(true);
}

// A box holding nothing but spaces counts as empty.
bool listBoxEmpty(const QLineEdit* box)
{
    return box->text().trimmed().isEmpty();
}

// True when the save went through; a refusal or failure has been shown.
// A row changed at another desk meanwhile: the list, filled again after every save, shows it as
// stored once the desk asks to see it; the typed change stays in the boxes.
bool listSaveShown(const KeySave& save, const QString& uniqueText, const QString& noun)
{
    if (save.outcome == KeySaveOutcome::Duplicate)
        Prompt::msgBox(uniqueText);
    // A record changed elsewhere gets the offer to view it in place of a failure message; the
    // other outcomes pass their status on.
    if (save.outcome == KeySaveOutcome::Changed)
        OfferRecordAsStored(noun);
    else
        ReportKeyStoreFailure(save.status);
    return save.outcome == KeySaveOutcome::Saved;
}

} // namespace

// Fills the key grid and, beside it, the row version of each key. A pick copies its version from
// that map, and the next update sends it along. The failure report comes last, after the grid is
// complete.
void frmKeyControl::fillKeys()
{
    KeyStoreStatus status;
    QList<QStringList> rows;
    m_keyVersions.clear();
    for (const KeyRecord& key : KeyGetAllKeys(&status)) {
        // grdKeyMaster_DblClick reads these columns by number: 0 group, 1 number, 2 description, 4
        // duration, 5 unit, 6 id. Moving one means changing the handler as well.
        rows.append({key.group, key.number, key.description, QString(), QString::number(key.duration), key.unit,
                     QString::number(key.id)});
        m_keyVersions.insert(key.id, key.rowVersion);
    }
    fillListGrid(grdKeyMaster, rows);
    ReportKeyStoreFailure(status);
}

// The same for employees, with m_employeeVersions as the map.
void frmKeyControl::fillEmployees()
{
    KeyStoreStatus status;
    QList<QStringList> rows;
    m_employeeVersions.clear();
    for (const KeyEmployeeRecord& employee : KeyGetAllEmployees(&status)) {
        // Columns 0, 1, 2 and 4, holding name, number, job title and id, are read back by
        // grdEmployee_DblClick.
        rows.append({employee.name, employee.number, employee.jobTitle, QString(), QString::number(employee.id)});
        m_employeeVersions.insert(employee.id, employee.rowVersion);
    }
    fillListGrid(grdEmployee, rows);
    ReportKeyStoreFailure(status);
}

// Fills the choice box of the activity page with keys or with employees; each entry carries the
// second part of the choice as its item data.
void frmKeyControl::fillChoices(bool keys)
{
    KeyStoreStatus status;
    cboSelect->clear();
    for (const KeyChoice& choice : keys ? KeyGetAllKeysC(&status) : KeyGetAllEmployeesC(&status))
        cboSelect->addItem(choice.first, choice.second);
    // Qt selects the first entry added to an empty box, so the selection is removed afterwards and
    // the user has to choose.
    cboSelect->setCurrentIndex(-1);
    ReportKeyStoreFailure(status);
}

// Drops the current selection too; a caller that needs a group chosen must set it again, as
// importKeyLine does.
void frmKeyControl::refillKeyGroups()
{
    GetOtherData(cboKeyGroup, QStringLiteral("KeyGroup"), false, false, false);
    cboKeyGroup->setCurrentIndex(-1);
}

// Index 0 empties the key tab, any other the employee tab. Both set the id in slot 2 to 0, which
// turns the next save into an insert.
void frmKeyControl::cmdClear_Click(int index)
{
    if (index == 0) {
        cboKeyGroup->setCurrentIndex(-1);
        for (int i : {4, 5, 0})
            txtData[i]->clear();
        optDuration[0]->setChecked(true);
        // Set by hand alongside the button, because storeKeyTab takes the unit from this field.
        DurationUnit = QStringLiteral("Hours");
        showKeyId(2, 0);
        // Unlocks the number that a pick from the grid had locked.
        txtData[4]->setReadOnly(false);
        cboKeyGroup->setFocus();
        // Called last, once the boxes have their new contents; the grid picks and saveKey keep the
        // same order.
        keepEditor(KeyEditor);
        return;
    }
    for (int i : {6, 7, 8})
        txtData[i]->clear();
    showEmployeeId(2, 0);
    txtData[7]->setReadOnly(false);
    txtData[6]->setFocus();
    keepEditor(EmployeeEditor);
}

// Keeps DurationUnit in step with the button the user clicks.
void frmKeyControl::optDuration_Click(int index)
{
    DurationUnit = durationUnitOf(index);
}

// Checks the right, asks for the first empty entry, stores, and fills the grid again. The index
// then decides whether the tab is emptied or kept for a similar key.
void frmKeyControl::saveKey(int index)
{
    // The tab's right, asked where the save begins: Save and the questions about the typing save here.
    if (tabRefusedAtClick(6))
        return;
    // The order of the entries is the order in which the user is asked, the same as on the page
    // from top to bottom.
    const struct
    {
        bool empty;
        const char* text;
        QWidget* focus;
    } tests[] = {
        {cboKeyGroup->currentIndex() < 0, "Please select the Key Group.  Thank you.", cboKeyGroup},
        {listBoxEmpty(txtData[4]), "Please enter the Key (or Key Set) Number.  Thank you.", txtData[4]},
        {listBoxEmpty(txtData[5]), "Please enter the Key (or Key Set) Description.  Thank you.", txtData[5]},
        {listBoxEmpty(txtData[0]),
         "Please enter the number of Hours or Days to elapse before this Key (or Key Set) is due back.  Thank you.",
         txtData[0]},
    };
    // Stops at the first empty entry: one message, and the cursor goes to the box it is about.
    for (const auto& test : tests)
        if (test.empty) {
            Prompt::msgBox(QLatin1String(test.text));
            test.focus->setFocus();
            return;
        }
    const bool saved = storeKeyTab();
    // Filled after a refusal too, so the user sees the current rows. This renews m_keyVersions but
    // not m_pickedKeyVersion, which takes a new value only when a row is picked.
    fillKeys();
    // A refused or failed save keeps the tab as typed.
    if (!saved)
        return;
    if (index == 4) {
        cmdClear_Click(0);
        return;
    }
    // After Save & Repeat the texts stay, but the number can be changed and id 0 makes the next
    // save a new key. Saving again with the same number meets the duplicate message.
    txtData[4]->setReadOnly(false);
    showKeyId(2, 0);
    keepEditor(KeyEditor);
}

// Shared by saveKey and the import. It checks neither the right nor empty boxes; that is up to the
// caller. Gives true only when the record was saved, and has shown the reason otherwise. A
// duration of "2.5" is stored as 2, one of "3.5" as 4.
bool frmKeyControl::storeKeyTab()
{
    // Any number the desk types, a decimal one rounded half to even.
    const std::optional<qint32> duration = Vb::CLng(txtData[0]->text());
    if (!duration) {
        // A number too large for the conversion overflows; any other text is no number.
        const bool numeric = Vb::IsNumeric(txtData[0]->text());
        // "99999999999" is a number but does not fit 32 bits, so it gives error 6, Overflow; "abc"
        // gives 13, Type mismatch. The procedure named is the one that would have run for this id.
        Prompt::errorBoxOccurredAt(numeric ? 6 : 13,
                                   m_keyId.at(2) == 0 ? QStringLiteral("KeyInsertKey") : QStringLiteral("KeyUpdateKey"),
                                   QStringLiteral("Module modDatabaseKC"),
                                   numeric ? QStringLiteral("Overflow") : QStringLiteral("Type mismatch"));
        return false;
    }
    // The fields are filled by position: id, group, number, description, duration, unit, version.
    // Number and description are both texts, so swapping them would still compile.
    const KeyRecord key{m_keyId.at(2), cboKeyGroup->currentText(), txtData[4]->text(), txtData[5]->text(), *duration,
                        DurationUnit,  m_pickedKeyVersion};
    // Id 0 means no stored record was picked, hence an insert; any other id updates that key.
    return listSaveShown(key.id == 0 ? KeyInsertKey(key) : KeyUpdateKey(key), kKeyUniqueText, QStringLiteral("key"));
}

// Same pattern as storeKeyTab, with the boxes taken as 6, 8, 7 for name, number and job title.
bool frmKeyControl::storeEmployeeTab()
{
    const KeyEmployeeRecord employee{m_employeeId.at(2), txtData[6]->text(), txtData[8]->text(), txtData[7]->text(),
                                     m_pickedEmployeeVersion};
    return listSaveShown(employee.id == 0 ? KeyInsertEmployee(employee) : KeyUpdateEmployee(employee),
                         kEmployeeUniqueText, QStringLiteral("employee"));
}

// Unlike saveKey there is no repeat: a successful save always empties the tab, while a refused one
// leaves the typing in place.
void frmKeyControl::saveEmployee()
{
    // The tab's right, asked where the save begins: Save and the questions about the typing save here.
    if (tabRefusedAtClick(7))
        return;
    const struct
    {
        int box;
        const char* text;
    } tests[] = {{6, "Please enter the Employee Name.  Thank you."},
                 {8, "Please enter the Employee Number.  Thank you."},
                 {7, "Please enter the Job Title.  Thank you."}};
    for (const auto& test : tests)
        if (listBoxEmpty(txtData[test.box])) {
            Prompt::msgBox(QLatin1String(test.text));
            txtData[test.box]->setFocus();
            return;
        }
    const bool saved = storeEmployeeTab();
    fillEmployees();
    if (saved)
        cmdClear_Click(1);
}

// Deletes the picked record only when it has no loans on file. The last check-out date is looked
// up first; a date leads to the refusal, an empty one to the delete. The store can still answer
// that there is history, which ends in the same refusal.
void frmKeyControl::cmdDelete_Click(int index)
{
    const bool key = index == 4;
    if (tabRefusedAtClick(key ? 6 : 7))
        return;
    const qint32 id = key ? m_keyId.at(2) : m_employeeId.at(2);
    KeyStoreStatus status;
    // Two different empties: no value at all means the look-up failed, an empty text means there
    // was never a loan.
    const auto lastRead = key ? KeyGetLastOutByKey(id, &status) : KeyGetLastOutByEmployee(id, &status);
    if (!lastRead) {
        // Without the history nothing is known about the loans: the delete waits.
        ReportKeyStoreFailure(status);
        return;
    }
    QString date = *lastRead;
    // Starts as HasHistory, so that a date already found goes straight to the refusal below
    // without asking the store to delete.
    KeyDelete deleted{KeyDeleteOutcome::HasHistory, {}};
    if (date.trimmed().isEmpty()) {
        deleted = key ? KeyDeleteKey(id) : KeyDeleteEmployee(id);
        ReportKeyStoreFailure(deleted.status);
        // A loan written since the look-up: its date is read again for the refusal.
        if (deleted.outcome == KeyDeleteOutcome::HasHistory)
            date = (key ? KeyGetLastOutByKey(id) : KeyGetLastOutByEmployee(id)).value_or(QString());
    }
    // Reached from both sides, the first look-up and the store's own answer. If the second look-up
    // fails, the message still appears, with an empty date.
    if (deleted.outcome == KeyDeleteOutcome::HasHistory) {
        const QString crlf = QStringLiteral("\r\n");
        const QString what = key ? QStringLiteral("key") : QStringLiteral("employee");
        const QString advice = key ? QStringLiteral("We recommend that you change the Key Group to 'Inactive' or "
                                                    "'Missing'")
                                   : QStringLiteral("We recommend that you add the word 'Inactive' to the Name");
        const QString text = (key ? QStringLiteral("This Key") : QStringLiteral("This Employee")) +
                             QStringLiteral(" has History attached to it.") + crlf +
                             QStringLiteral("The last Check Out date is ") + date + crlf +
                             QStringLiteral("When the history has been deleted through this date the ") + what +
                             QStringLiteral(" may be deleted.") + crlf + crlf + advice + crlf +
                             QStringLiteral("until this ") + what + QStringLiteral(" may be deleted.");
        Prompt::msgBox(text);
        return;
    }
    // The failure was reported right after the delete; the tab and the grid stay as they are.
    if (deleted.outcome == KeyDeleteOutcome::Failed)
        return;
    // Clearing first removes the id of the deleted record, so it cannot be used for another save
    // or delete.
    cmdClear_Click(key ? 0 : 1);
    if (key)
        fillKeys();
    else
        fillEmployees();
}

void frmKeyControl::cmdOther_Click()
{
    if (tabRefusedAtClick(6))
        return;
    // The right is handed over as a function, so it can be asked again while the list is being
    // edited. When the result is false the groups are not read again and the current choice stays.
    if (!EditPickList(this, QStringLiteral("KeyGroup"), [this] { return !tabRefusedAtClick(6); }))
        return;
    refillKeyGroups();
}

// Loads the double-clicked key into the boxes, so that the next save updates it.
void frmKeyControl::grdKeyMaster_DblClick()
{
    // Row 0 is the heading, and a grid with fewer than two rows has no data to pick.
    if (grdKeyMaster->MouseRow() < 1 || grdKeyMaster->Rows() < 2)
        return;
    const int row = PickMouseDataRow(grdKeyMaster);
    if (row < 1)
        return;
    const int group =
        cboKeyGroup->findText(grdKeyMaster->TextMatrix(row, 0), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (group >= 0)
        cboKeyGroup->setCurrentIndex(group);
    txtData[4]->setText(grdKeyMaster->TextMatrix(row, 1));
    // The number of a stored key is locked while it is edited; cmdClear_Click and saveKey release
    // it.
    txtData[4]->setReadOnly(true);
    txtData[5]->setText(grdKeyMaster->TextMatrix(row, 2));
    txtData[0]->setText(grdKeyMaster->TextMatrix(row, 4));
    optDuration[grdKeyMaster->TextMatrix(row, 5) == durationUnitOf(0) ? 0 : 1]->setChecked(true);
    showKeyId(2, grdKeyMaster->TextMatrix(row, 6).toInt());
    // This is the version from the last fill, not a fresh read. The update sends it along, which
    // lets the store tell that another desk changed the key after the list was shown.
    m_pickedKeyVersion = m_keyVersions.value(grdKeyMaster->TextMatrix(row, 6).toInt());
    keepEditor(KeyEditor);
}

// The employee counterpart: boxes, id and row version all come from the picked row and the last
// fill.
void frmKeyControl::grdEmployee_DblClick()
{
    if (grdEmployee->MouseRow() < 1 || grdEmployee->Rows() < 2)
        return;
    const int row = PickMouseDataRow(grdEmployee);
    if (row < 1)
        return;
    txtData[6]->setText(grdEmployee->TextMatrix(row, 0));
    txtData[8]->setText(grdEmployee->TextMatrix(row, 1));
    txtData[7]->setText(grdEmployee->TextMatrix(row, 2));
    txtData[7]->setReadOnly(true);
    showEmployeeId(2, grdEmployee->TextMatrix(row, 4).toInt());
    m_pickedEmployeeVersion = m_employeeVersions.value(grdEmployee->TextMatrix(row, 4).toInt());
    txtData[6]->setFocus();
    keepEditor(EmployeeEditor);
}

// Sorts by the column whose heading was clicked; clicks on data rows do nothing here. Sorting does
// not upset later picks, because the id travels in the row and the versions are kept by id.
void frmKeyControl::grdEmployee_Click()
{
    if (grdEmployee->MouseRow() != 0 || grdEmployee->Rows() < 2 || grdEmployee->MouseCol() < 0)
        return;
    SortRowsByColumns(grdEmployee, {grdEmployee->MouseCol()});
    grdEmployee->setCol(grdEmployee->MouseCol());
}

// Works from the picked record, not from the typed text: an id of 0 means no row was picked.
void frmKeyControl::cmdShowKeys_Click()
{
    if (m_employeeId.at(2) == 0) {
        Prompt::msgBox(QStringLiteral("Please select an Employee.  Thank you."));
        return;
    }
    frmKeyAssign assign(m_employeeId.at(2), txtData[6]->text(), txtData[7]->text(), this);
    // Called by hand before the window is shown, so it is loaded when it appears. The window lives
    // on the stack and is gone when this method returns.
    assign.Form_Load();
    Prompt::showModal(&assign);
}

void frmKeyControl::chkRemoveZeros_Click()
{
    // A refused box gets its stored tick back.
    if (tabRefusedAtClick(8)) {
        // The click has already changed the tick, so turning it round once more restores the
        // earlier state.
        chkRemoveZeros->setChecked(!chkRemoveZeros->isChecked());
        return;
    }
    // Stored as the text "1" or "0" at once, without a save button.
    SetValueFromKey(QStringLiteral("RemoveKeyEmpZeros"),
                    chkRemoveZeros->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
