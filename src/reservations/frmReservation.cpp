/*
 * Runs the modal reservation window: it wires the controls, fills them from the way the window was
 * opened, switches between the tabs and guards typed work that is not saved yet. ShowReservation
 * constructs the window, calls Form_Load and then shows it. Tabs are numbered from 1, as in
 * picFrame and mCurrentTab, while the tab strip counts from 0. For each editor a snapshot of its
 * values is kept; comparing it with the current values decides whether leaving a tab or closing
 * must ask first. Printing reaches the open window through a registered function that looks up
 * control values by name.
 */
#include "frmReservation.h"

#include "ResTypeStore.h"
#include "ReservationSearch.h"
#include "frmWaitList.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/EmptyListNote.h>
#include <common/GridListFill.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/TabStrip.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/engine/PrintJob.h>
#include <startup/LogonState.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

namespace {

const QString kNumberInParty = QStringLiteral("Number in Party:");

// The open reservation window, for the print context.
QPointer<frmReservation>& openWindow()
{
    // A QPointer turns null by itself when the window is destroyed, so a print request after
    // closing finds no window instead of a dangling pointer.
    static QPointer<frmReservation> window;
    return window;
}

// Answers a control name from a print layout. The sign-up part is asked first, and its valid value
// wins over the names below; an unknown name or no open window gives an invalid QVariant.
QVariant controlValue(const QString& control)
{
    frmReservation* w = openWindow();
    if (!w)
        return {};
    if (const QVariant value = w->signUpPrintValue(control); value.isValid())
        return value;
    if (control == QLatin1String("lblHeader"))
        return w->lblHeader->text();
    if (control == QLatin1String("lblHeaderN"))
        return w->lblHeaderN->text();
    if (control == QLatin1String("cboCategoryU"))
        return w->cboCategoryU->currentText();
    // The layout names array members with their index, so "txtSelect(3)" reads txtSelect[3].
    for (int i : {3, 4}) {
        if (control == QStringLiteral("txtSelect(%1)").arg(i))
            return w->txtSelect[i]->text();
    }
    return {};
}

struct GridColumn
{
    const char* header;
    int width;
    bool right = false;
};

// Cutting the grid to one row drops its data and keeps the header, so laying out a grid also
// empties it. The number of columns follows from the list.
void layoutGrid(MSFlexGrid* grid, std::initializer_list<GridColumn> columns)
{
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setCols(static_cast<int>(columns.size()));
    int col = 0;
    for (const GridColumn& column : columns) {
        grid->setTextMatrix(0, col, QLatin1String(column.header));
        grid->setColWidth(col, column.width);
        grid->setColAlignment(col, (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        ++col;
    }
}

// The frame (picFrame) that holds a control; the frames all stand at the same place.
QWidget* frameOf(QWidget* control, const std::array<QWidget*, 8>& frames)
{
    // Climbs from the control itself through its parents until it meets a frame. Entry 0 of the
    // array is not looked at, since tabs count from 1; a control outside all frames falls back to
    // the first one.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        for (int i = 1; i <= 7; ++i) {
            if (frames[i] == w)
                return w;
        }
    }
    return frames[1];
}

} // namespace

frmReservation::frmReservation(const ReservationOpening& opening, QWidget* parent) : QDialog(parent), m_opening(opening)
{
    setObjectName(QStringLiteral("frmReservation"));
    setWindowTitle(QStringLiteral("The Quorvel Reservation Application"));
    // Has to come before connectHandlers, which uses the controls and parts through their
    // pointers.
    buildWindow();
    connectHandlers();
    ForwardFunctionKeys(this);
    // The static runs its initializer once for the whole program, however many windows are opened;
    // the registered function finds the current one through openWindow.
    static const bool registered = [] {
        RegisterPrintContext(QStringLiteral("frmReservation"), &controlValue);
        return true;
    }();
    Q_UNUSED(registered);
    openWindow() = this;
}

frmReservation::~frmReservation()
{
    // The parts go before the controls: a control's last signal must not reach a handler that hands
    // over to a part already gone.
    DetachFromControls(this);
}

frmReservation::Hooks& frmReservation::hooks()
{
    // One set of hooks serves all windows, and a hook may be unset: imgLogbook_Click tests it
    // before the call.
    static Hooks hooks;
    return hooks;
}

// The choice of signal matters here. activated, clicked and textEdited come only from the user, so
// code that fills a control does not set off its handler; textChanged comes from setText as well.
void frmReservation::connectHandlers()
{
    connect(tsTab, &QTabBar::currentChanged, this, [this] { tsTab_Click(); });
    connect(cmdClose[1], &QPushButton::clicked, this, [this] { cmdClose_Click(1); });
    connect(imgIcon, &ClickLabel::clicked, this, &frmReservation::imgIcon_Click);
    connect(imgLogbook, &ClickLabel::clicked, this, &frmReservation::imgLogbook_Click);
    for (int i = 0; i < 11; ++i) {
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        picDropDown[i]->installEventFilter(this);
    }
    for (int i = 0; i < 11; ++i) {
        // With textChanged a date set by code, as in Form_Load or from the calendar, reaches
        // txtSelect_Change just like a typed one.
        connect(txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
        txtSelect[i]->installEventFilter(this);
    }
    connect(cboAvailType, &QComboBox::activated, this, [this] { cboAvailType_Click(); });
    connect(cboFrom, &QComboBox::activated, this, [this] { cboFrom_Click(); });
    connect(grdCalendar, &MSFlexGrid::DblClick, this, &frmReservation::grdCalendar_DblClick);
    connect(cmdClearRes, &QPushButton::clicked, this, &frmReservation::cmdClearRes_Click);
    connect(cmdBook, &QPushButton::clicked, this, &frmReservation::cmdBook_Click);
    connect(cmdIU, &QPushButton::clicked, this, &frmReservation::cmdIU_Click);
    connect(cmdWaitList, &QPushButton::clicked, this, &frmReservation::cmdWaitList_Click);
    connect(grdUnavailable, &MSFlexGrid::Click, this, &frmReservation::grdUnavailable_Click);
    m_lists->connectControls();
    for (int i = 1; i <= 4; ++i)
        connect(optPM[i], &QRadioButton::clicked, this, [this, i] { optPM_Click(i); });
    connect(txtName, &QLineEdit::textEdited, this, [this] { txtName_Change(); });

    for (QLineEdit* box : {txtAttendees, txtColumnHeader, txtCorrespondenceName, txtCost, txtItemName, txtName,
                           txtPrice, txtReservation, txtResType, txtRowLimit, txtSequence})
        SelectAllOnFocus(box);
    for (QLineEdit* box : {txtAttendees, txtCost, txtPrice, txtRowLimit, txtSequence})
        InstallKeyFilter(box, &AllowNumericKeys);
    // NoInsert keeps a typed text from becoming an entry of the list. A combo box has a line edit
    // only once it is editable, so this must precede the connect to cboAvailType's line edit.
    for (QComboBox* box : {cboAvailType, cboCategory, cboVenue}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        InstallComboAutoComplete(box);
    }
    connect(cboAvailType->lineEdit(), &QLineEdit::textEdited, this, [this] { cboAvailType_Change(); });
    // Typing in a box makes the button that stores it the default, so Enter saves what was just
    // typed.
    const auto defaultOnEdit = [this](QLineEdit* box, QPushButton* button) {
        connect(box, &QLineEdit::textEdited, this, [this, button] { makeDefault(button); });
    };
    defaultOnEdit(txtColumnHeader, cmdSave[0]);
    defaultOnEdit(txtPrice, cmdSave[0]);
    defaultOnEdit(txtResType, cmdSave[0]);
    defaultOnEdit(txtItemName, cmdSave[1]);
    defaultOnEdit(txtRowLimit, cmdSave[2]);
    defaultOnEdit(txtReservation, cmdBook);
    for (int i = 0; i < 7; ++i) {
        connect(chkWorkSchedule[i], &QCheckBox::clicked, this, [this, i] { chkWorkSchedule_Click(i); });
        chkWorkSchedule[i]->installEventFilter(this);
    }

    // The set-up tab.
    for (int i = 0; i < 2; ++i)
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
    for (int i = 0; i < 5; ++i) {
        connect(optMinutes[i], &QRadioButton::clicked, this, [this, i] { optMinutes_Click(i); });
        connect(chkOption[i], &QCheckBox::clicked, this, [this, i] { chkOption_Click(i); });
    }
    for (int i = 6; i <= 11; ++i)
        connect(cboTime[i], &QComboBox::activated, this, [this, i] { cboTime_Click(i); });
    connect(lstResType, &QListWidget::itemClicked, this, [this] { lstResType_Click(); });
    connect(grdItems, &MSFlexGrid::Click, this, &frmReservation::grdItems_Click);
    for (int i = 0; i < 3; ++i)
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
        connect(cmdClear[i], &QPushButton::clicked, this, [this, i] { cmdClear_Click(i); });
    }
    connect(cmdResequence, &QPushButton::clicked, this, &frmReservation::cmdResequence_Click);

    // The row limits tab.
    connect(cboRowType, &QComboBox::activated, this, [this] { cboRowType_Click(); });
    connect(grdRowLimits, &MSFlexGrid::Click, this, &frmReservation::grdRowLimits_Click);

    m_signUp->connectControls();
}

// Only looks on: every event goes to QDialog afterwards, so the watched controls still handle
// their keys, clicks and focus themselves.
bool frmReservation::eventFilter(QObject* watched, QEvent* event)
{
    // A drop-down button looks pressed while the mouse button is held on it.
    for (ClickLabel* button : picDropDown) {
        if (watched == button)
            ShowDropDownPress(button, event->type());
    }
    for (int i = 0; i < 11; ++i) {
        if (watched == txtSelect[i] && event->type() == QEvent::KeyPress)
            txtSelect_KeyDown(i, static_cast<QKeyEvent*>(event)->key());
    }
    for (int i = 0; i < 7; ++i) {
        // A day's check box shows its focus through the shape beside it, visible from FocusIn to
        // FocusOut.
        if (watched == chkWorkSchedule[i] && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            shpSchedule[i]->setVisible(event->type() == QEvent::FocusIn);
    }
    return QDialog::eventFilter(watched, event);
}

// Qt keeps a single default button per dialog, so this takes the role from the button that had it.
void frmReservation::makeDefault(QPushButton* button)
{
    button->setDefault(true);
}

void FormatWaitListGrid(MSFlexGrid* grid)
{
    // The date column is wider than the original 1080 twips: "yyyy/mm/dd" did not fit in today's fonts.
    layoutGrid(grid, {{"Date", 1260}, {"Name", 2400}, {"How to Contact", 2700}, {"", 240}, {"", 0}});
}

void frmReservation::FormatGrids()
{
    // Columns 1 to 3 in the order the list's values come: name, item, then the slot, which a
    // chosen category heads with its own column header. The date column is wider than the original
    // 1800 twips so that its sort mark shows in today's fonts.
    layoutGrid(grdSearch, {{"Reservation Date", 2160},
                           {"Reserved For", 3000},
                           {"List Item", 2700},
                           {"Time/Slot", 1980},
                           {"Price", 1800, true},
                           {"", 240}});
    layoutGrid(grdByName, {{"Reservation Date", 1800},
                           {"Reserved For", 2400},
                           {"Category", 2100},
                           {"List Item", 2400},
                           {"Time/Slot", 1680},
                           {"Price", 900, true},
                           {"", 240}});
    // The date column is as wide as the wait list's: "yyyy/mm/dd" did not fit in 1080 twips.
    layoutGrid(grdUnavailable, {{"Date", 1260}, {"Day of Week", 1620}, {"Requests", 900}, {"", 240}});
    FormatWaitListGrid(grdWaitList);
    layoutGrid(grdItems, {{"Sequence", 870}, {"Item Name", 2550}, {"", 240}, {"0", 0}});
    // The time column is wider than the original 900 twips: "hh:mm AM" did not fit in today's fonts.
    layoutGrid(grdRowLimits, {{"Time", 1200}, {"Row Limit", 900, true}, {"", 240}, {"0", 0}});
    layoutGrid(grdDocument, {{"Link Description", 5070}, {"", 0}, {"", 240}, {"0", 0}});
}

// Brings the window to its first state. It runs after the constructor and before the window is
// shown, and ends with the snapshots against which later changes are measured.
void frmReservation::Form_Load()
{
    setWindowTitle(QStringLiteral("Reservation Subsystem - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    // The first tab counts as the open one from the start, so tsTab_Click has a frame to hide on
    // the first change.
    mCurrentTab = 1;
    mMinuteInterval = 3;
    mTypeOfList = 0;
    for (ClickLabel* button : picDropDown)
        button->setPixmap(DropDownArrow(false));
    FormatGrids();
    if (m_opening.mainTab == 2)
        tsTab->setVisible(false);

    // Within each case the order counts: the date comes first, then the categories bookable on it,
    // and only then can selectCategory find the wanted one in the list.
    switch (m_opening.from) {
    case ReservationOpening::From::Logbook:
        imgLogbook->setVisible(false);
        txtSelect[0]->setText(m_opening.dateText);
        fillAvailTypes(m_opening.dateText);
        selectCategory(m_opening.category);
        fillPartySize();
        break;
    case ReservationOpening::From::Group:
        txtSelect[0]->setText(m_opening.dateText);
        fillAvailTypes(m_opening.dateText);
        selectCategory(m_opening.category);
        txtReservation->setText(m_opening.groupName);
        break;
    case ReservationOpening::From::MainWindow:
        txtSelect[0]->setText(Vb::shortDate(Clock::today()));
        fillAvailTypes(txtSelect[0]->text());
        break;
    }
    // Comes last, so that what the opening itself put into the editors does not count as an
    // unsaved change.
    for (int editor = 0; editor < EditorCount; ++editor)
        keepEditor(editor);
}

// Fills the combo with the types of the filter, each entry carrying its type id as data. A failure
// is reported and leaves the former entries in place.
void frmReservation::fillTypeCombo(QComboBox* combo, ResTypeFilter filter, const QDate& date)
{
    ResStoreStatus status;
    const auto types = GetResTypes(filter, date, &status);
    if (!status) {
        ReportResStoreFailure(status);
        return;
    }
    // Clearing and filling would otherwise send index changes to whatever listens.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const ResTypeEntry& type : types)
        combo->addItem(type.category, type.id);
    // Adding the first entry to an empty combo selects it; -1 takes that back, so no category is
    // chosen until someone chooses one.
    combo->setCurrentIndex(-1);
}

void frmReservation::fillAvailTypes(const QString& dateText)
{
    // A text that is no date leaves the list of categories as it was; the note below is still set
    // anew from that list.
    if (const auto date = Vb::CDate(dateText, Clock::today()))
        fillTypeCombo(cboAvailType, ResTypeFilter::BookableOn, *date);
    // A site without any category has nothing to show in the calendar: it says where they are set
    // up. A day none is bookable on says nothing more (its list of categories is empty).
    SetEmptyListNote(grdCalendar, cboAvailType->count() == 0 && !AnyReservationCategory()
                                      ? EmptyListNoteText(QStringLiteral("Reservation Categories"),
                                                          TabOfThisWindow(QStringLiteral("Define Reservation Items")))
                                      : QString());
}

// Compares the whole text, letter case included. A category that is not in the list for the date
// leaves the combo without a choice.
void frmReservation::selectCategory(const QString& category)
{
    for (int i = 0; i < cboAvailType->count(); ++i) {
        if (cboAvailType->itemText(i) == category) {
            // Setting the index in code does not send activated, so the handler is called by hand.
            cboAvailType->setCurrentIndex(i);
            cboAvailType_Click();
            return;
        }
    }
}

// Writes the guest's name into the booking, with the party size where option 3 is on. Last name
// "Smith", first name "Ann" and a party line of 4 give "Smith, Ann (Party of 4)"; with "0" in
// txtCost, or with the option off, it stays "Smith, Ann".
void frmReservation::fillPartySize()
{
    const bool countsParty = m_kept.option(3);
    if (countsParty && m_opening.firstLineShown) {
        for (const auto& line : m_opening.panelLines) {
            if (line.label != kNumberInParty)
                continue;
            // Only a numeric value is taken over. The search ends at the first line with the label
            // either way.
            if (Vb::IsNumeric(line.value))
                txtCost->setText(line.value);
            break;
        }
    }
    QString name = m_opening.lastName + QStringLiteral(", ") + m_opening.firstName;
    if (countsParty && txtCost->text() != QLatin1String("0"))
        name += QStringLiteral(" (Party of ") + txtCost->text() + QStringLiteral(")");
    txtReservation->setText(name);
}

// The right's number is the tab's number plus 15: tab 1 asks for 16, tab 7 for 22.
bool frmReservation::tabAllowed(int tab, RightUse use) const
{
    // A session the inactivity timer logged off while the window was open may use no tab.
    return HoldsRightAtClick(QStringLiteral("Others"), static_cast<qint16>(tab + 15),
                             RightHolders::AdministratorsAndRestricted, use);
}

// True means stop: the right is missing and the user has already been told.
bool frmReservation::tabRefusedAtClick(int tab) const
{
    if (tabAllowed(tab))
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to access this tab."));
    return true;
}

// Changes the tab in steps that can each call it off: the right to read the new tab, then the
// question about changed editors of the old one. The strip is first set back to the old tab and
// moves to the new one only when both have passed.
void frmReservation::tsTab_Click()
{
    const int tab = tsTab->currentIndex() + 1;
    // Moving the strip from code can bring the signal back here. The flag and the comparison with
    // the current tab end such a nested call before it does anything.
    if (mTabChanging || tab == mCurrentTab)
        return;
    // Told or asked, the user still sees the tab of the page shown.
    ShowTabChosen(tsTab, mCurrentTab - 1);
    if (!tabAllowed(tab, RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to access this tab."));
        return;
    }
    // Held while questions, saves and fills run; each way out below has to clear it, or the strip
    // would stop responding.
    mTabChanging = true;
    if (!mayLeaveEditors(editorsOfTab(mCurrentTab))) {
        mTabChanging = false;
        return;
    }
    ShowTabChosen(tsTab, tab - 1);
    switch (tab) {
    // Tabs 2 and 4 fill their category list only while it is empty, so a choice made there
    // outlasts a change of tab, and a fill that failed is tried again on the next visit.
    case 2:
        if (cboCategory->count() == 0)
            fillTypeCombo(cboCategory, ResTypeFilter::All);
        break;
    case 4:
        if (cboCategoryU->count() == 0)
            fillTypeCombo(cboCategoryU, ResTypeFilter::All);
        break;
    case 5:
        // Tabs 5 and 6 read their types at every visit. For tab 6 this brings in the row total
        // types saved on tab 5 meanwhile.
        fillTypeList(lstResType);
        cmdClear_Click(0);
        break;
    case 6:
        fillTypeCombo(cboRowType, ResTypeFilter::RowTotals);
        break;
    case 7:
        m_signUp->openSignUpTab();
        break;
    default:
        break;
    }
    // The new frame is shown before the old one is hidden. They are never the same frame, because
    // a click on the current tab returned at the top.
    picFrame[tab]->setVisible(true);
    picFrame[mCurrentTab]->setVisible(false);
    mCurrentTab = tab;
    mTabChanging = false;
}

// Works out where the calendar opens for a date box. Boxes 7 and 10 get it above themselves, the
// others below. For box 10, with window and frame at 1000 twips together and the box at 4000, y is
// 1000 + 4000 - 3495 = 1505 twips, which the last line turns back into pixels.
QPoint frmReservation::calendarPosition(int index) const
{
    // The placement table is in twips of the window's outer position, the frame's and the box's.
    const auto twips = [](const QPoint& p) { return p * kTwipsPerPixel; };
    const QPoint window = twips(frameGeometry().topLeft());
    const QPoint frame = twips(picFrame[1]->mapTo(this, QPoint()));
    QPoint at;
    if (index == 10) {
        const QPoint box = twips(txtSelect[10]->mapTo(frameOf(txtSelect[10], picFrame), QPoint()));
        at = QPoint(frame.x() + window.x() + box.x() + 90, frame.y() + window.y() + box.y() - 3495);
    } else if (index == 7) {
        // Box 7 lies in a group box inside frame 5, so its offset is taken in two steps, group in
        // frame and box in group, and both are added.
        const QPoint inner = twips(fraOneOfMany[3]->mapTo(picFrame[5], QPoint()));
        const QPoint box = twips(txtSelect[7]->mapTo(fraOneOfMany[3], QPoint()));
        at = QPoint(frame.x() + window.x() + inner.x() + box.x() + 90,
                    frame.y() + window.y() + inner.y() + box.y() - 3495);
    } else {
        const QPoint box = twips(txtSelect[index]->mapTo(frameOf(txtSelect[index], picFrame), QPoint()));
        at = QPoint(box.x() + window.x() + 90, frame.y() + window.y() + box.y() + 780);
    }
    return at / kTwipsPerPixel;
}

void frmReservation::picDropDown_Click(int index)
{
    // The calendar opens on the date in the box, or on today when the text is empty or no date.
    const auto date = Vb::CDate(txtSelect[index]->text().trimmed());
    DropDownDateBox(txtSelect[index], this, calendarPosition(index), date.value_or(Clock::today()));
    // Box 8 hands the focus on to the row limit; any other box keeps it.
    if (index == 8)
        txtRowLimit->setFocus();
    else
        txtSelect[index]->setFocus();
}

void frmReservation::chkWorkSchedule_Click(int index)
{
    // The mask has one digit per check box, "1" for ticked. Padding makes every index valid: "101"
    // becomes "1010000", and ticking index 4 then gives "1010100".
    QString mask = m_kept.workSchedule().leftJustified(7, QLatin1Char('0'));
    mask[index] = chkWorkSchedule[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    m_kept.setWorkSchedule(mask);
    makeDefault(cmdSave[0]);
}

void frmReservation::txtName_Change()
{
    // The rows shown belong to the name searched before, so they go as soon as the name is edited;
    // only the header stays.
    grdByName->setRows(1);
    makeDefault(cmdSearch[2]);
}

void frmReservation::imgIcon_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmReservation::imgLogbook_Click()
{
    if (hooks().showLogbook)
        hooks().showLogbook(this, m_opening.mainTab);
}

// ---- Unsaved changes ----

QStringList frmReservation::editorValues(int editor) const
{
    // Turns an editor's state into texts that can be compared as a whole. A value left out here
    // can change without the window asking to save it, so a new field of an editor belongs in its
    // case. An unknown editor gives an empty list.
    QStringList values;
    switch (editor) {
    case TypeEditor:
        values << txtResType->text() << txtPrice->text() << txtColumnHeader->text()
               << QString::number(optType[0]->isChecked()) << QString::number(mMinuteInterval) << m_kept.workSchedule()
               << m_kept.startTime() << m_kept.endTime();
        for (const QCheckBox* box : chkOption)
            values << QString::number(box->isChecked());
        break;
    case ItemEditor:
        values << txtItemName->text() << txtSequence->text();
        break;
    case RowLimitEditor:
        values << m_rowLimits->rowTime() << txtRowLimit->text();
        break;
    case SignUpEditor:
        values << txtCorrespondenceName->text() << txtCorrespondence->toPlainText();
        break;
    default:
        break;
    }
    return values;
}

// Makes the present values the saved ones; from here on editorChanged answers false until
// something differs again.
void frmReservation::keepEditor(int editor)
{
    mSavedEditor[size_t(editor)] = editorValues(editor);
}

bool frmReservation::editorChanged(int editor) const
{
    // A row limit is stored only for a chosen row; without one its Save stores nothing.
    if (editor == RowLimitEditor && m_rowLimits->rowTime().isEmpty())
        return false;
    return editorValues(editor) != mSavedEditor[size_t(editor)];
}

// A booking being typed is no editor and has no snapshot here, so it is asked for separately.
bool frmReservation::hasUnsavedChanges() const
{
    for (int editor = 0; editor < EditorCount; ++editor) {
        if (editorChanged(editor))
            return true;
    }
    return bookingTyped();
}

// Saves only the listed editors that have changed, in the fixed order of the loop and not in that
// of the list passed in.
void frmReservation::saveChangedEditors(const QList<int>& editors)
{
    // The item first: saving a type clears the item beside it.
    for (const int editor : {ItemEditor, TypeEditor, RowLimitEditor, SignUpEditor}) {
        if (!editors.contains(editor) || !editorChanged(editor))
            continue;
        // The save buttons are numbered differently from the editors: item is 1, type is 0 and row
        // limit is 2. The sign-up sheet has a handler of its own.
        if (editor == SignUpEditor)
            cmdSaveSU_Click();
        else
            cmdSave_Click(editor == ItemEditor ? 1 : editor == TypeEditor ? 0 : 2);
        // An editor that still differs after its save was not stored. Stopping here keeps a later
        // save from going ahead as if it had been, and leaves the typed text in place.
        if (editorChanged(editor))
            return;
    }
}

bool frmReservation::mayClose()
{
    // Hands the question to MayCloseWindow with two callbacks, one telling whether anything is
    // unsaved and one saving it. The editors are saved before the booking, and the booking only if
    // one is typed.
    return MayCloseWindow(
        mClosing, [this] { return hasUnsavedChanges(); },
        [this] {
            saveChangedEditors({ItemEditor, TypeEditor, RowLimitEditor, SignUpEditor});
            if (bookingTyped())
                cmdBook_Click();
        });
}

// Tabs without an editor give an empty list, so mayLeaveEditors finds nothing changed for them.
QList<int> frmReservation::editorsOfTab(int tab)
{
    switch (tab) {
    case 5:
        return {TypeEditor, ItemEditor};
    case 6:
        return {RowLimitEditor};
    case 7:
        return {SignUpEditor};
    default:
        return {};
    }
}

bool frmReservation::mayLeaveEditors(const QList<int>& editors)
{
    const auto changed = [&] {
        return std::any_of(editors.begin(), editors.end(), [this](int editor) { return editorChanged(editor); });
    };
    // Answered No: what was typed goes now, not at the close's question.
    const auto drop = [&] {
        // Each editor is tested again just before it is cleared, because type and item share
        // cmdClear_Click(0) and the first clearing may already have settled the second.
        for (const int editor : editors) {
            if (!editorChanged(editor))
                continue;
            if (editor == TypeEditor || editor == ItemEditor)
                cmdClear_Click(0);
            else if (editor == RowLimitEditor)
                ResetRowLimits();
            else
                cmdClear_Click(2);
        }
    };
    return MayLeaveWithChanges(
        changed, [&] { saveChangedEditors(editors); }, drop);
}

// Marks the type in the list without sending signals. An id that is not listed removes the mark,
// so no other type looks chosen.
void frmReservation::selectListedType(qint32 typeId)
{
    const QSignalBlocker blocker(lstResType);
    for (int row = 0; row < lstResType->count(); ++row) {
        if (lstResType->item(row)->data(Qt::UserRole).toInt() == typeId) {
            lstResType->setCurrentRow(row);
            return;
        }
    }
    lstResType->setCurrentRow(-1);
}

// QDialog leads both Esc and the window's own close button here, so those ways out ask about
// unsaved work too.
void frmReservation::reject()
{
    if (mayClose())
        QDialog::reject();
}

// close() goes on through reject, which calls mayClose a second time; both calls work on the same
// mClosing.
void frmReservation::cmdClose_Click(int)
{
    if (!mayClose())
        return;
    gLastActivity = Clock::now();
    mLastCategory = QStringLiteral("0");
    close();
}

void ShowReservation(const ReservationOpening& opening, QWidget* parent)
{
    // The window lives on the stack: it is destroyed when the modal call returns, and the print
    // lookup then finds none. The caller must keep the parent alive until then.
    frmReservation window(opening, parent);
    window.Form_Load();
    Prompt::showModal(&window);
}
