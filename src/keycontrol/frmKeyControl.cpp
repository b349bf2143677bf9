/*
 * Runs the dialog in which keys are lent to employees and taken back, and switches between its
 * tabs. Leaving an employee or key box starts a look-up in txtData_LostFocus, which keeps the id
 * found per tab and fills labels and grids; lend and giveBack then work from those ids, check the
 * grid and let the store decide. A tab change passes the user's rights and the unsaved editors
 * before enterTab refreshes the new page. Closing by button, Escape or title bar asks about the
 * same editors first. Form_Load has to run after construction, as it lays out the grids and takes
 * the editors' saved state.
 */
#include "frmKeyControl.h"

#include "KeyLists.h"
#include "KeyMovements.h"
#include "KeyTimes.h"
#include "KeyGrids.h"
#include "frmKeyAssign.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/EmptyListNote.h>
#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/TabStrip.h>
#include <common/UnsavedChanges.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <common/SetUpLists.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Where an employee's keys are assigned.
QString whereKeysAreAssigned()
{
    return TabOfThisWindow(QStringLiteral("Maintain Employee List"), QStringLiteral("Show Key Assignments"));
}

const QString kTabRefusal = QStringLiteral("You are not authorized to access this tab.");
const QString kKeyControlRefusal = QStringLiteral("You are not authorized to Work with Key Control.");
// These two texts answer a move that the store turned down because the key's state had changed
// after this window last read it.
const QString kKeyTakenText = QStringLiteral("This key has just been checked out at another workstation.  Thank you.");
const QString kKeyBackText = QStringLiteral("This key has just been checked in at another workstation.  Thank you.");

} // namespace

// buildDesign comes first because connectHandlers uses the widgets at once. Nothing is read from
// the store here; that waits for Form_Load.
frmKeyControl::frmKeyControl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKeyControl"));
    buildDesign();
    connectHandlers();
}

frmKeyControl::~frmKeyControl() = default;

void frmKeyControl::connectHandlers()
{
    // currentChanged also fires when code sets the index, so tsTab_Click has to tolerate being
    // entered while it is switching tabs itself.
    connect(tsTab, &QTabBar::currentChanged, this, [this] { tsTab_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &frmKeyControl::cmdClose_Click);
    connect(imgLogo, &ClickLabel::clicked, this, &frmKeyControl::imgLogo_Click);
    for (int i = 0; i < 3; ++i) {
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        // textChanged reports text set by code as well as typing, so a date filled in by the
        // program reaches txtSelect_Change too.
        connect(txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
        SelectAllOnFocus(txtSelect[i]);
    }
    // activated is sent for a user's choice and not for a change made by code, so refilling the
    // list does not empty the report.
    connect(cboSelect, &QComboBox::activated, this, [this] { cboSelect_Click(); });
    for (int i = 0; i < 10; ++i) {
        SelectAllOnFocus(txtData[i]);
        // The filter is what turns a box's loss of focus into a look-up; eventFilter acts on boxes
        // 1, 2, 3 and 9 and lets the others pass.
        txtData[i]->installEventFilter(this);
    }
    InstallKeyFilter(txtData[0], &AllowNumericKeys);
    for (int i : {0, 1, 3, 4, 5})
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdClear[i], &QPushButton::clicked, this, [this, i] { cmdClear_Click(i); });
        // toggled fires for the button going off as well as for the one going on; without the
        // test, one change of unit would be handled twice.
        connect(optDuration[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optDuration_Click(i);
        });
    }
    for (int i : {4, 5})
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
    connect(grdKeysIn, &MSFlexGrid::DblClick, this, &frmKeyControl::grdKeysIn_DblClick);
    connect(grdKeysOut, &MSFlexGrid::DblClick, this, &frmKeyControl::grdKeysOut_DblClick);
    connect(grdKeyControl, &MSFlexGrid::Click, this, &frmKeyControl::grdKeyControl_Click);
    connect(grdKeyMaster, &MSFlexGrid::DblClick, this, &frmKeyControl::grdKeyMaster_DblClick);
    connect(grdEmployee, &MSFlexGrid::DblClick, this, &frmKeyControl::grdEmployee_DblClick);
    connect(grdEmployee, &MSFlexGrid::Click, this, &frmKeyControl::grdEmployee_Click);
    connect(cmdOther, &QPushButton::clicked, this, &frmKeyControl::cmdOther_Click);
    connect(cmdShowKeys, &QPushButton::clicked, this, &frmKeyControl::cmdShowKeys_Click);
    // clicked rather than toggled: setChecked in Form_Load must not count as the user changing the
    // option.
    connect(chkRemoveZeros, &QCheckBox::clicked, this, &frmKeyControl::chkRemoveZeros_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdImport[i], &QPushButton::clicked, this, [this, i] { cmdImport_Click(i); });
    for (int i = 0; i < 3; ++i) {
        connect(cmdExport[i], &QPushButton::clicked, this, [this, i] { cmdExport_Click(i); });
        connect(optKSelect[i], &QRadioButton::clicked, this, [this, i] { optKSelect_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(optASelect[i], &QRadioButton::clicked, this, [this, i] { optASelect_Click(i); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmKeyControl::cmdSearch_Click);
    connect(cmdDeleteTS, &QPushButton::clicked, this, &frmKeyControl::cmdDeleteTS_Click);
    connect(grdReportK, &MSFlexGrid::Click, this, &frmKeyControl::grdReportK_Click);
    connect(grdReportA, &MSFlexGrid::Click, this, &frmKeyControl::grdReportA_Click);
    ForwardFunctionKeys(this);
}

void frmKeyControl::Form_Load()
{
    DurationUnit = QStringLiteral("Hours");
    FormatKeyControlGrids();
    FormatKeyReportGrid(0);
    FormatActivityReportGrid(0);
    fillChoices(false);
    CurrentKeyTab = 1;
    // The stored option decides; setting the box here stores nothing.
    chkRemoveZeros->setChecked(GetValueFromKey(QStringLiteral("RemoveKeyEmpZeros"), QStringLiteral("0")).trimmed() ==
                               QLatin1String("1"));
    cmdSave[0]->setDefault(true);
    // The starting values are taken as saved once DurationUnit is set, since the unit is part of
    // the key editor's values. Taken earlier, an untouched editor could count as changed.
    keepEditor(KeyEditor);
    keepEditor(EmployeeEditor);
    noteListsNotSetUp();
}

void frmKeyControl::noteListsNotSetUp()
{
    KeyStoreStatus status;
    const KeyListsSetUp setUp = KeyGetListsSetUp(&status);
    ReportKeyStoreFailure(status);
    // Cleared before the tests, so after a failed read the lists show no claim that the site has
    // nothing set up.
    m_notSetUpNote.clear();
    if (status.ok() && !setUp.anyKey)
        m_notSetUpNote =
            EmptyListNoteText(QStringLiteral("keys"), TabOfThisWindow(QStringLiteral("Maintain Key List")));
    else if (status.ok() && !setUp.anyEmployee)
        m_notSetUpNote =
            EmptyListNoteText(QStringLiteral("employees"), TabOfThisWindow(QStringLiteral("Maintain Employee List")));
    for (MSFlexGrid* grid : {grdKeysAO, grdKeysOut})
        SetEmptyListNote(grid, m_notSetUpNote);
    // With an employee already looked up, the available keys' note also depends on that person's
    // assignments, so noteAvailableKeys chooses it.
    if (m_employeeId.at(0) != 0)
        noteAvailableKeys(lblData[0]->text());
    else
        SetEmptyListNote(grdKeysIn, m_notSetUpNote);
}

void frmKeyControl::noteAvailableKeys(const QString& employeeName)
{
    // An employee without any key assigned (a new site's) hears where keys are assigned.
    const bool noAssignments = grdKeysIn->Rows() < 2 && grdKeysAO->Rows() < 2;
    // The site-wide note wins over the employee's own. Row 0 is the heading, so fewer than two
    // rows means an empty grid; both grids must therefore be filled for this employee before the
    // call.
    SetEmptyListNote(grdKeysIn, !m_notSetUpNote.isEmpty() ? m_notSetUpNote
                                : noAssignments ? EmptyListNoteText(QStringLiteral("keys assigned to ") + employeeName,
                                                                    whereKeysAreAssigned())
                                                : QString());
}

// The column order is a contract with the code that fills and reads the grids: fillAssigned and
// fillOverdue supply their values in this order, and pickKeyRow and keyGridHolds take the key
// number from column 0. Columns of width 0 carry ids and other values along with the row.
void frmKeyControl::FormatKeyControlGrids()
{
    layOutKeyGrid(grdEmployee,
                  {{"Employee Name", 2115}, {"Number", 1575}, {"Job Title", 2100}, {"", 240}, {"EmployeeID", 0}});
    layOutKeyGrid(grdKeyControl, {{"Due Back", 1725},
                                  {"Key Group", 1500},
                                  {"Key Number", 1200},
                                  {"Description", 2250},
                                  {"Checked Out By", 2025},
                                  {"Job Title", 2025},
                                  {"", 240},
                                  {"KeyControlID", 0}});
    layOutKeyGrid(grdKeyDelete, {{"Key Group", 0},
                                 {"Key Number", 0},
                                 {"Date Time Out", 0},
                                 {"Date Time Due Back", 0},
                                 {"Date Time Back", 0},
                                 {"Minutes From Due", 0},
                                 {"Employee Name", 0},
                                 {"Job Title", 0}});
    layOutKeyGrid(grdKeyMaster, {{"Key Group", 1800},
                                 {"Key Number", 1575},
                                 {"Description", 2400},
                                 {"", 240},
                                 {"OutDuration", 0},
                                 {"OutHoursDays", 0},
                                 {"KeyMasterID", 0}});
    for (MSFlexGrid* grid : {grdKeysAO, grdKeysIn, grdKeysOut})
        layOutKeyGrid(grid, {{"Key Number", 1200},
                             {"Key Group", 1800},
                             {"Key Description", 2880},
                             {"", 240},
                             {"KeyEmployeeID", 0},
                             {"KeyMasterID", 0}});
}

bool frmKeyControl::tabAllowed(int tab, RightUse use) const
{
    // Indexed by the tab number itself, so slot 0 only pads. Tab 5, for example, asks for right 8
    // and tab 6 for right 9; tabs 1 and 2 return true before the table is read. A tab above 8
    // would read past its end.
    static const int kRightOfTab[] = {0, 0, 0, 7, 8, 8, 9, 9, 9};
    return tab < 3 ||
           HoldsRightAtClick(QStringLiteral("AddOns"), qint16(kRightOfTab[tab]), RightHolders::Administrators, use);
}

bool frmKeyControl::tabRefusedAtClick(int tab)
{
    // Asks for the right to write, so someone who may merely look at the tab is refused here
    // although tsTab_Click let them in.
    if (tabAllowed(tab))
        return false;
    RefuseAtClick(kTabRefusal);
    return true;
}

void frmKeyControl::tsTab_Click()
{
    // Moving the bar from inside this method can signal a tab change again; the flag ends that
    // nested call. Each way out below has to lower it, or the tabs stop responding.
    if (TabSwitchBusy)
        return;
    // The bar counts from 0, the pages and CurrentKeyTab from 1.
    const int tab = tsTab->currentIndex() + 1;
    if (tab == CurrentKeyTab)
        return;
    TabSwitchBusy = true;
    // Told or asked, the user still sees the tab of the page shown.
    ShowTabChosen(tsTab, CurrentKeyTab - 1);
    if (!tabAllowed(tab, RightUse::Reads)) {
        RefuseAtClick(kTabRefusal);
        // The flag is lowered before the move to the first tab, so that move runs through this
        // handler like a click and mayLeaveTab can still ask about an unsaved editor. If the
        // handler has already run through the signal, the direct call finds the bar and the page
        // in agreement and returns.
        TabSwitchBusy = false;
        tsTab->setCurrentIndex(0);
        tsTab_Click();
        return;
    }
    // The bar was already put back on the current tab above, so staying needs nothing undone.
    if (!mayLeaveTab(CurrentKeyTab)) {
        TabSwitchBusy = false;
        return;
    }
    ShowTabChosen(tsTab, tab - 1);
    // The page is filled before it is shown, and shown before the old one is hidden. CurrentKeyTab
    // changes last because the old number is still needed to hide its page.
    enterTab(tab);
    picFrame[tab]->setVisible(true);
    if (CurrentKeyTab != tab)
        picFrame[CurrentKeyTab]->setVisible(false);
    CurrentKeyTab = tab;
    TabSwitchBusy = false;
}

// Refreshes a page on each entry, so its lists follow changes made on other tabs, and moves the
// default button so that Enter triggers the action of the page in view.
void frmKeyControl::enterTab(int tab)
{
    switch (tab) {
    case 1:
        noteListsNotSetUp();
        cmdSave[0]->setDefault(true);
        break;
    case 2:
        noteListsNotSetUp();
        cmdSave[1]->setDefault(true);
        break;
    case 3:
        fillOverdue();
        cmdExport[0]->setDefault(true);
        break;
    case 4:
        fillKeyReport();
        cmdExport[1]->setDefault(true);
        break;
    case 5:
        cmdSearch->setDefault(true);
        break;
    case 6:
        refillKeyGroups();
        fillKeys();
        // Entering the tab empties its editor, which is why mayLeaveTab has to settle unsaved
        // input before the tab is left.
        cmdClear_Click(0);
        cmdSave[4]->setDefault(true);
        break;
    case 7:
        fillEmployees();
        cmdClear_Click(1);
        cmdSave[5]->setDefault(true);
        break;
    case 8:
        // Proposes the first of this month a year back. On the 17th, addDays(-16) reaches the
        // first, and addYears(-1) then keeps that day; starting from the first also avoids a leap
        // day that the earlier year lacks.
        txtSelect[2]->setText(Vb::shortDate(Clock::today().addDays(1 - Clock::today().day()).addYears(-1)));
        break;
    default:
        break;
    }
}

void frmKeyControl::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    // The drop-down is placed at the box's lower left corner, in screen coordinates.
    const QPoint position = box->mapToGlobal(QPoint(0, box->height()));
    DropDownDateBox(box, this, position);
}

void frmKeyControl::txtSelect_Change(int index)
{
    // The rows found no longer match the criteria, so everything below the heading goes. Box 2,
    // which enterTab fills for tab 8, has no part in this report.
    if (index < 2)
        grdReportA->setRows(1);
}

void frmKeyControl::cboSelect_Click()
{
    grdReportA->setRows(1);
}

void frmKeyControl::imgLogo_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

// Gives an editor's contents as one list, compared as a whole with the remembered one. Typing a
// change and undoing it thus counts as unchanged. A field added to what Save stores must be added
// here too, or its changes go unnoticed.
QStringList frmKeyControl::editorValues(Editor editor) const
{
    if (editor == EmployeeEditor)
        return {txtData[6]->text(), txtData[8]->text(), txtData[7]->text()};
    return {cboKeyGroup->currentIndex() < 0 ? QString() : cboKeyGroup->currentText(), txtData[4]->text(),
            txtData[5]->text(), txtData[0]->text(), DurationUnit};
}

void frmKeyControl::keepEditor(Editor editor)
{
    // Call this once the widgets hold what counts as saved; the next editorChanged compares with
    // exactly this text.
    m_savedEditor[editor] = editorValues(editor);
}

bool frmKeyControl::mayLeaveTab(int tab)
{
    // Only the key list and employee list tabs have an editor to lose; the others may be left
    // freely.
    if (tab != 6 && tab != 7)
        return true;
    const Editor editor = tab == 6 ? KeyEditor : EmployeeEditor;
    return MayLeaveWithChanges([&] { return editorChanged(editor); },
                               [&] {
                                   if (editor == KeyEditor)
                                       saveKey(4);
                                   else
                                       saveEmployee();
                               },
                               // Answered No: what was typed goes now, not at the close's question.
                               [&] { cmdClear_Click(editor == KeyEditor ? 0 : 1); });
}

bool frmKeyControl::mayClose()
{
    return MayCloseWindow(
        m_closing, [this] { return hasUnsavedChanges(); },
        [this] {
            if (editorChanged(KeyEditor))
                saveKey(4);
            // The employee's turn comes only when the key editor no longer counts as changed, so a
            // key that could not be saved does not lead on to a second save. If just the employee
            // was changed, the first test is skipped and this one applies.
            if (!editorChanged(KeyEditor) && editorChanged(EmployeeEditor))
                saveEmployee();
        });
}

void frmKeyControl::cmdClose_Click()
{
    if (mayClose())
        accept();
}

void frmKeyControl::reject()
{
    // The base class is named so that the dialog really closes; an unqualified call would come
    // back to this override.
    if (mayClose())
        QDialog::reject();
}

bool frmKeyControl::eventFilter(QObject* watched, QEvent* event)
{
    // Focus also leaves a box when a message box opens or the user turns to another window, so the
    // same text may be looked up more than once. The event is passed on afterwards because the
    // line edit needs it as well.
    if (event->type() == QEvent::FocusOut) {
        for (int i : {9, 1, 2, 3})
            if (watched == txtData[i])
                txtData_LostFocus(i);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Lending and returning -------------------------------------------------------------------

void frmKeyControl::fillAssigned(const QString& status, int index, MSFlexGrid* grid)
{
    // Status "I" lists the employee's assigned keys that are in, "O" those that are out. The index
    // chooses whose keys: 0 for the employee of the lending tab, 1 for that of the returning tab.
    KeyStoreStatus storeStatus;
    QList<QStringList> rows;
    for (const AssignedKey& key : KeyGetAssigned(status, m_employeeId.at(index), &storeStatus))
        rows.append({key.number, key.group, key.description, QString(), QString::number(m_employeeId.at(index)),
                     QString::number(key.keyId)});
    // The grid gets its rows even after a failed read, before the failure is reported.
    fillKeyGrid(grid, rows, 4);
    ReportKeyStoreFailure(storeStatus);
}

void frmKeyControl::txtData_LostFocus(int index)
{
    const QString trimmed = txtData[index]->text().trimmed();
    // An empty box starts no look-up and leaves the last result standing.
    if (trimmed.isEmpty())
        return;
    // Boxes 9 and 2 hold the employee number for lending and returning; boxes 1 and 3, handled
    // further down, hold the key number.
    if (index == 9 || index == 2) {
        const int tab = index == 9 ? 0 : 1;
        QString number = txtData[index]->text();
        // With the option on, 0042 is looked up as 42 and the box shows it that way. A number with
        // nothing left after the removal is not looked up.
        if (chkRemoveZeros->isChecked()) {
            number = RemovePrecedingZeros(trimmed);
            txtData[index]->setText(number);
            if (number.isEmpty())
                return;
        }
        KeyStoreStatus status;
        const KeyEmployeeFound found = KeyCheckEmployeeNumber(number, &status);
        ReportKeyStoreFailure(status);
        QLabel* name = lblData[tab == 0 ? 0 : 4];
        QLabel* title = lblData[tab == 0 ? 1 : 5];
        // Stored before the id is tested: an unknown number sets 0, so the employee found earlier
        // can no longer be lent to by mistake.
        showEmployeeId(tab, found.id);
        name->setText(found.name);
        title->setText(found.jobTitle);
        if (found.id == 0) {
            // After a store failure, id 0 does not prove the number wrong, and the failure has
            // already been reported.
            if (status.ok())
                refuseEmployeeNumber(txtData[index], number);
            return;
        }
        if (tab == 0) {
            // Both grids are filled before the note is chosen, because noteAvailableKeys counts
            // their rows.
            fillAssigned(QStringLiteral("I"), 0, grdKeysIn);
            fillAssigned(QStringLiteral("O"), 0, grdKeysAO);
            noteAvailableKeys(found.name);
        } else {
            fillAssigned(QStringLiteral("O"), 1, grdKeysOut);
        }
        return;
    }
    const bool lending = index == 1;
    const int tab = lending ? 0 : 1;
    KeyStoreStatus status;
    const KeyFound key = KeyCheckKeyNumber(txtData[index]->text(), lending ? QStringLiteral("I") : QStringLiteral("O"),
                                           m_employeeId.at(0), &status);
    ReportKeyStoreFailure(status);
    // Remembers which text the kept id belongs to. lend, giveBack and pickKeyRow compare it with
    // the box to see whether a look-up is still due.
    m_keyLookedUp[tab] = txtData[index]->text();
    showKeyId(tab, key.id);
    if (lending) {
        // Labels 2 and 3 together form the answer. A key that exists but is not assigned keeps its
        // id, so lend passes its id test with it and refuses it at the grid check.
        if (key.id == 0) {
            lblData[2]->setText(QStringLiteral("Key Number is Invalid"));
            lblData[3]->setText(QStringLiteral("OR: Key is Checked Out"));
        } else if (!key.assigned) {
            lblData[2]->setText(key.group + QStringLiteral(": ") + key.description);
            lblData[3]->setText(QStringLiteral("Not Available for Checkout"));
        } else {
            lblData[2]->setText(key.group);
            lblData[3]->setText(key.description);
        }
        return;
    }
    if (key.id == 0) {
        lblData[6]->setText(QStringLiteral("Key Number is Invalid"));
        lblData[7]->setText(QStringLiteral("OR: Key is Not Checked Out"));
        // Cleared so that the check-out time of an earlier key does not stay beside the refusal.
        lblData[8]->clear();
    } else {
        lblData[6]->setText(key.group);
        lblData[7]->setText(key.description);
        lblData[8]->setText(key.dateTimeOut);
    }
}

void frmKeyControl::refuseEmployeeNumber(QLineEdit* box, const QString& number)
{
    // Said once for what was typed: the box keeps it, selected, to be typed over.
    KeyStoreStatus status;
    // A site without employees is told where to enter them instead of being told the number is
    // wrong. If this read fails, the ordinary refusal is used.
    const bool anyEmployee = KeyGetListsSetUp(&status).anyEmployee;
    Prompt::msgBox(
        !anyEmployee && status.ok()
            ? EmptyListMessage(QStringLiteral("employees"), TabOfThisWindow(QStringLiteral("Maintain Employee List")))
            : QStringLiteral("Employee Number is Invalid.  No employee has the number ") + number +
                  QStringLiteral(".  Thank you."));
    // Focus returns after the message is closed, since this runs while the user is on the way to
    // another control.
    box->setFocus();
    box->selectAll();
}

void frmKeyControl::pickKeyRow(MSFlexGrid* grid, QLineEdit* box, QPushButton* button)
{
    // A double-click on the heading or in an empty grid picks nothing.
    if (grid->MouseRow() < 1 || grid->Rows() < 2)
        return;
    const int row = PickMouseDataRow(grid);
    if (row < 1)
        return;
    // Focus enters the box and then goes on to the button so that the box loses it with the new
    // number inside; that FocusOut runs the same look-up as typing would. Enter then confirms the
    // move.
    box->setFocus();
    box->setText(grid->TextMatrix(row, 0));
    button->setFocus();
    // Offscreen or without an active window the focus does not move: the look-up runs all the same.
    if (m_keyLookedUp[box == txtData[1] ? 0 : 1] != box->text())
        txtData_LostFocus(box == txtData[1] ? 1 : 3);
}

void frmKeyControl::grdKeysIn_DblClick()
{
    pickKeyRow(grdKeysIn, txtData[1], cmdSave[0]);
}

void frmKeyControl::grdKeysOut_DblClick()
{
    pickKeyRow(grdKeysOut, txtData[3], cmdSave[1]);
}

void frmKeyControl::cmdSave_Click(int index)
{
    // Lending and returning are the window's own; the keys and employees ask their tabs' as they save.
    if (index <= 1 && !RightAtClick(QStringLiteral("AddOns"), 1, kKeyControlRefusal, RightHolders::Administrators))
        return;
    switch (index) {
    case 0:
        lend();
        break;
    case 1:
        giveBack();
        break;
    case 3:
    case 4:
        saveKey(index);
        break;
    case 5:
        saveEmployee();
        break;
    default:
        break;
    }
}

namespace {

// Compares the exact text of column 0 below the heading, so 042 does not match a listed 42.
bool keyGridHolds(const MSFlexGrid* grid, const QString& number)
{
    for (int row = 1; row < grid->Rows(); ++row)
        if (grid->TextMatrix(row, 0) == number)
            return true;
    return false;
}

} // namespace

void frmKeyControl::lend()
{
    // Enter pressed in the key box: the number shown is looked up before anything is lent.
    if (txtData[1]->text() != m_keyLookedUp[0])
        txtData_LostFocus(1);
    // No employee or no valid key: the labels already show the look-up's result, so nothing more
    // is said.
    if (m_employeeId.at(0) == 0 || m_keyId.at(0) == 0)
        return;
    // The grid lists what this employee may take now, so it catches a key that exists but is
    // assigned to others.
    if (!keyGridHolds(grdKeysIn, txtData[1]->text())) {
        // An employee with no key assigned yet (a new site's) hears where keys are assigned.
        const bool noAssignments = grdKeysIn->Rows() < 2 && grdKeysAO->Rows() < 2;
        Prompt::msgBox(
            noAssignments
                ? EmptyListMessage(QStringLiteral("Key Assignments for ") + lblData[0]->text(), whereKeysAreAssigned())
                : QStringLiteral("This key is not available for Check Out by ") + lblData[0]->text());
        return;
    }
    // The store decides again, because another workstation may have lent the key or its assignment
    // may have gone since the grid was filled.
    const KeyMove move = KeyCheckOut(m_keyId.at(0), m_employeeId.at(0));
    ReportKeyStoreFailure(move.status);
    if (move.outcome == KeyMoveOutcome::TakenMeanwhile)
        Prompt::msgBox(kKeyTakenText);
    else if (move.outcome == KeyMoveOutcome::NotAssigned)
        Prompt::msgBox(QStringLiteral("This key is not available for Check Out by ") + lblData[0]->text());
    // Cleared whatever the outcome. Box and remembered text are emptied together and the id
    // becomes 0, so a second Enter finds no look-up due, stops at the id test and lends nothing.
    txtData[1]->clear();
    m_keyLookedUp[0].clear();
    showKeyId(0, 0);
    lblData[2]->clear();
    lblData[3]->clear();
    // Read afresh from the store, so moves made at other workstations show up as well.
    fillAssigned(QStringLiteral("I"), 0, grdKeysIn);
    if (move.outcome != KeyMoveOutcome::Done)
        fillAssigned(QStringLiteral("O"), 0, grdKeysAO);
}

void frmKeyControl::giveBack()
{
    if (txtData[3]->text() != m_keyLookedUp[1])
        txtData_LostFocus(3);
    if (m_employeeId.at(1) == 0 || m_keyId.at(1) == 0)
        return;
    // KeyCheckIn is given the key alone; this check is what ties the return to the employee shown.
    if (!keyGridHolds(grdKeysOut, txtData[3]->text())) {
        Prompt::msgBox(QStringLiteral("This key is not Checked Out by ") + lblData[4]->text());
        return;
    }
    const KeyMove move = KeyCheckIn(m_keyId.at(1));
    ReportKeyStoreFailure(move.status);
    if (move.outcome == KeyMoveOutcome::ReturnedMeanwhile)
        Prompt::msgBox(kKeyBackText);
    // As after lending, box, remembered text and id are reset together, so a repeated Enter
    // returns nothing twice.
    txtData[3]->clear();
    m_keyLookedUp[1].clear();
    showKeyId(1, 0);
    for (int i : {6, 7, 8})
        lblData[i]->clear();
    fillAssigned(QStringLiteral("O"), 1, grdKeysOut);
}

void frmKeyControl::fillOverdue()
{
    KeyStoreStatus status;
    QList<QStringList> rows;
    // The values follow grdKeyControl's columns: the empty string fills the unnamed one and the
    // loan's history id goes into the last, of width 0.
    for (const OverdueLoan& loan : KeyGetDueOverDue(&status))
        rows.append({loan.due, loan.group, loan.number, loan.description, loan.employeeName, loan.jobTitle, QString(),
                     QString::number(loan.historyId)});
    fillKeyGrid(grdKeyControl, rows, 6);
    ReportKeyStoreFailure(status);
}

void frmKeyControl::grdKeyControl_Click()
{
    sortKeyGridByMouse(grdKeyControl);
}

void frmKeyControl::showEmployeeId(int tab, qint32 employeeId)
{
    // Member and label are written together so they cannot disagree. at() throws for a tab outside
    // 0 to 2, a negative one included since the cast makes it huge, before the unchecked label
    // index is used.
    m_employeeId.at(static_cast<size_t>(tab)) = employeeId;
    lblKeyEmployeeID[tab]->setText(QString::number(employeeId));
}

void frmKeyControl::showKeyId(int tab, qint32 keyId)
{
    // An id of 0 means no key; lend and giveBack pass it to forget the key just handled.
    m_keyId.at(static_cast<size_t>(tab)) = keyId;
    lblKeyMasterID[tab]->setText(QString::number(keyId));
}
