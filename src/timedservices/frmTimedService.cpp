/*
 * Runs a seven-tab timed-services window: it fills lists and dates, checks rights before a page is
 * shown, and tracks unsaved edits across five editors. Booking, service and provider work is
 * partly passed to m_booking, m_services and m_providers, which are wired up together with the
 * window's own handlers. A tab click goes through tabAllowed, enterTab and showFrame, with
 * mShownTab remembering the visible page. keepEditor stores a snapshot of an editor's values, and
 * closing compares the present values with it. Form_Load has to run before the window is shown, as
 * it sets the first page and the first snapshots.
 */
#include "frmTimedService.h"

#include "ProviderStore.h"
#include "TSWeekGrids.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/EmptyListNote.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/TabStrip.h>
#include <common/TextFormat.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseOther.h>
#include <logbook/CategoriesOffered.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/ProfilePick.h>
#include <common/ResTimeText.h>
#include <common/SetUpLists.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

// connectHandlers has to follow buildWindow, because it connects widgets and installs filters on
// them, which needs them to exist.
frmTimedService::frmTimedService(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTimedService"));
    setWindowTitle(QStringLiteral("Work with Timed Services"));
    buildWindow();
    connectHandlers();
    ForwardKeyDown(this, [this](int keyCode, int) { Form_KeyDown(keyCode); });
}

frmTimedService::~frmTimedService() = default;

// The guest is a function-local static, so it outlasts each window and every caller shares the one
// object; writing through the returned reference changes it for the next window too.
TimedServiceLastGuest& frmTimedService::lastGuest()
{
    static TimedServiceLastGuest guest;
    return guest;
}

void frmTimedService::connectHandlers()
{
    connect(tbsTab, &QTabBar::currentChanged, this, [this] { tbsTab_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &frmTimedService::cmdClose_Click);
    connect(imgLogo, &ClickLabel::clicked, this, &frmTimedService::imgLogo_Click);
    for (int i = 10; i <= 13; ++i) {
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        picDropDown[i]->installEventFilter(this);
        txtSelect[i]->installEventFilter(this);
    }
    m_services->connectHandlers();
    m_providers->connectHandlers();
    connectLinksHandlers();
    m_booking->connectHandlers();
    connectLogLinksHandlers();
    connectSheetsHandlers();
}

// Watches events without consuming them: after the side effects the event still goes to the base
// class, so a date box also handles its own key presses.
bool frmTimedService::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 10; i <= 13; ++i) {
        // The drop-down button looks pressed while the mouse button is held on it.
        if (watched == picDropDown[i])
            ShowDropDownPress(picDropDown[i], event->type());
        if (watched == txtSelect[i] && event->type() == QEvent::KeyPress)
            txtSelect_KeyDown(i, DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()));
    }
    // A day's frame is visible only while its check box has the focus, so it serves as the focus
    // mark.
    for (int i = 0; i < 7; ++i) {
        if (watched == chkOnOff[i] && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            shpSchedule[i]->setVisible(event->type() == QEvent::FocusIn);
    }
    return QDialog::eventFilter(watched, event);
}

// Puts the window into its starting state. The order matters at two points: the note on the day
// grid counts the categories, so cboCategorySS is filled first, and the snapshots come last, so
// that values filled in here do not count as unsaved changes.
void frmTimedService::Form_Load()
{
    PlaceAtScreenTop(this);
    setWindowTitle(QStringLiteral("Work with Timed Services - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    // Pages are numbered from 1 while the tab bar counts from 0, so page 1 is tab index 0.
    mShownTab = 1;
    for (int i = 10; i <= 13; ++i)
        picDropDown[i]->setPixmap(DropDownArrow(false));

    // When no categories come back, the box is left as it is; otherwise each entry carries its log
    // type id as item data.
    if (const auto categories = GetAllCategories(kCallerTimedService, QStringLiteral(" "))) {
        cboCategoryLS->clear();
        for (const CategoryItem& category : categories->items)
            cboCategoryLS->addItem(category.name, category.logTypeId);
        cboCategoryLS->setCurrentIndex(categories->selected);
    }
    fillPickList(cboCategorySS, QStringLiteral("TService"));
    noteServicesToSetUp();

    txtSelect[11]->setText(Vb::shortDate(Clock::today()));
    grdSAvail->setRows(1);
    ClearBookingFields();
    cboServiceSS->clear();
    cboProviderSS->clear();
    FormatTimedServiceGrids();
    for (int editor = 0; editor < EditorCount; ++editor)
        keepEditor(editor);
}

void frmTimedService::noteServicesToSetUp()
{
    // A new site has no service to show a day of: the day grid says where services are set up.
    SetEmptyListNote(grdSAvail, cboCategorySS->count() > 0
                                    ? QString()
                                    : EmptyListNoteText(QStringLiteral("timed services"),
                                                        QStringLiteral("They are set up on the \"Maintain Services\", "
                                                                       "\"Maintain Providers\" and \"Maintain Service "
                                                                       "Providers\" tabs of this window.")));
}

// Signals are blocked so that filling the box does not run handlers as if the user had chosen
// something. Index -1 leaves it unchosen, which chosenText reads as an empty string.
void frmTimedService::fillPickList(QComboBox* combo, const QString& list)
{
    const QSignalBlocker blocker(combo);
    GetOtherData(combo, list, false, false, false);
    combo->setCurrentIndex(-1);
}

void frmTimedService::FormatTimedServiceGrids()
{
    for (MSFlexGrid* grid : {grdSAvail, grdAdmPrint})
        // The time column is wider than the original 900 twips, which cut "09:00 AM" in today's fonts.
        TSLayoutGrid(grid, 1, {{"Time", 1125}, {"Service Information", 3330}, {"", 240}, {"0", 0}});
    TSLayoutGrid(grdServices, 1,
                 {{"Category", 2400},
                  {"Service Name", 3000},
                  {"Location", 2310},
                  {"Price", 900, true},
                  {"Minutes", 900, true},
                  {"", 240},
                  {"0", 0}});
    TSLayoutWeekGrid(grdSchedule);
    TSLayoutWeekGrid(grdCalSchedule);
    // Widths are in twips. The key column has width 0, so it belongs to the row without taking up
    // room on screen.
    TSLayoutGrid(grdScheduleDates, 1,
                 {{"Start Date", 1485}, {"Through Date", 1485}, {"", 240, true}, {"Schedule Key", 0, true}, {"", -1}});
    for (MSFlexGrid* grid : {grdSchedule, grdCalSchedule, grdScheduleDates, grdServices})
        grid->setHighLight(false);
}

// Tab 1 is open to everyone. Tab 2 asks for position 13 and tab 6 for position 15 of the "AddOns"
// rights; the remaining tabs share kTSMaintenanceRight, which is 14.
bool frmTimedService::tabAllowed(int tab, RightUse use) const
{
    if (tab == 1)
        return true;
    const qint16 position = tab == 2 ? 13 : tab == 6 ? 15 : kTSMaintenanceRight;
    return HoldsRightAtClick(QStringLiteral("AddOns"), position, RightHolders::Administrators, use);
}

// True means the user has been told of the refusal and the caller must stop.
bool frmTimedService::tabRefusedAtClick(int tab)
{
    if (tabAllowed(tab))
        return false;
    RefuseAtClick(kTSTabRefusal);
    return true;
}

// Changing the chosen tab in here can signal this handler again, so mTabChanging makes the nested
// call return at once. A refused user lands on tab 1, whichever page was open before: going from
// page 3 to a refused tab 6 ends on page 1.
void frmTimedService::tbsTab_Click()
{
    const int tab = tbsTab->currentIndex() + 1;
    if (mTabChanging || tab == mShownTab)
        return;
    mTabChanging = true;
    // Told why not, the user still sees the tab of the page shown.
    ShowTabChosen(tbsTab, mShownTab - 1);
    if (!tabAllowed(tab, RightUse::Reads)) {
        RefuseAtClick(kTSTabRefusal);
        ShowTabChosen(tbsTab, 0);
        showFrame(1);
    } else {
        // The page is filled by enterTab before showFrame makes it visible.
        ShowTabChosen(tbsTab, tab - 1);
        enterTab(tab);
        showFrame(tab);
    }
    mTabChanging = false;
}

// The old page is hidden only if it differs from the new one. Without that test, a refusal while
// page 1 is open would show page 1 and then hide it again.
void frmTimedService::showFrame(int tab)
{
    picTSFrame[tab]->setVisible(true);
    if (tab != mShownTab)
        picTSFrame[mShownTab]->setVisible(false);
    mShownTab = tab;
}

void frmTimedService::enterTab(int tab)
{
    const QString today = Vb::shortDate(Clock::today());
    switch (tab) {
    case 2:
        txtSelect[13]->setText(today);
        txtSelect[10]->setText(today);
        break;
    case 3:
        m_services->openServicesTab();
        break;
    case 4:
        m_providers->openProvidersTab();
        break;
    case 5:
        openLinksTab();
        break;
    // The list is filled on the first visit only, so a category picked earlier is still chosen
    // when the user returns to the tab.
    case 6:
        if (cboCategoryTS->count() == 0)
            fillPickList(cboCategoryTS, QStringLiteral("TService"));
        break;
    case 7:
        // Starts at the first of the current month one year back: on 17 May 2024 the box gets 1
        // May 2023.
        txtSelect[12]->setText(Vb::shortDate(FirstOfMonth(Clock::today()).addYears(-1)));
        break;
    default:
        break;
    }
}

QPoint frmTimedService::calendarPosition(int index) const
{
    // In twips: the window's outer corner, the box within the window (its frame and group
    // included), then the calendar's own offsets below and right of the box.
    const QPoint window = frameGeometry().topLeft() * kTwipsPerPixel;
    const QPoint box = txtSelect[index]->mapTo(this, QPoint()) * kTwipsPerPixel;
    return QPoint(window.x() + box.x() + 90, window.y() + box.y() + 780) / kTwipsPerPixel;
}

// An empty or unreadable date opens the calendar at today.
void frmTimedService::picDropDown_Click(int index)
{
    const QDate start = Vb::CDate(txtSelect[index]->text().trimmed()).value_or(Clock::today());
    DropDownDateBox(txtSelect[index], this, calendarPosition(index), start);
}

void frmTimedService::txtSelect_KeyDown(int index, int key)
{
    StepDateBox(txtSelect[index], key);
}

void frmTimedService::Form_KeyDown(int keyCode)
{
    HandleFunctionKeys(keyCode, this);
}

void frmTimedService::imgLogo_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

// ---- Unsaved changes ----

namespace {

// A pick list's choice; filling the list leaves it unchosen.
QString chosenText(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentText();
}

} // namespace

// Flattens one editor into a list of texts whose only use is comparison with an earlier list from
// this same function. A field left out here can be changed and lost on closing without a question,
// so a new saved field has to be added to its case.
QStringList frmTimedService::editorValues(int editor) const
{
    QStringList values;
    switch (editor) {
    case BookingEditor:
        for (const QLineEdit* box : {txtLastName, txtFirstName, txtGratuity, txtConfirmation, txtPOSNumber})
            values << box->text();
        values << txtInstructions->toPlainText();
        for (const QCheckBox* box : chkStuff)
            values << QString::number(box->isChecked());
        break;
    case ServiceEditor:
        values << txtNameS->text() << txtPriceS->text() << chosenText(cboCategoryS) << chosenText(cboVenueS)
               << chosenText(cboDurationS);
        break;
    case ProviderEditor:
        values << txtNameP->text() << txtCommission->text() << QString::number(optGender[0]->isChecked())
               << QString::number(optGender[1]->isChecked()) << m_providers->mWorkDays;
        // Row 0 is the heading and is skipped.
        for (int row = 1; row < grdSchedule->Rows(); ++row) {
            for (int col = 0; col < grdSchedule->Cols(); ++col)
                values << grdSchedule->TextMatrix(row, col);
        }
        break;
    case LinksEditor:
        values << QString::number(chkAll->isChecked());
        // Position counts as well as content: the same names in another order, or one more or
        // fewer, make the editor changed.
        for (int i = 0; i < lstSelected->count(); ++i)
            values << lstSelected->item(i)->text();
        break;
    case LogLinkEditor:
        values << chosenText(cboCategoryLS);
        for (const QComboBox* box : cboDEElement)
            values << chosenText(box);
        break;
    default:
        break;
    }
    return values;
}

// Call this after an editor has been loaded, cleared or saved; until then its new contents count
// as unsaved.
void frmTimedService::keepEditor(int editor)
{
    mSavedEditor[size_t(editor)] = editorValues(editor);
}

bool frmTimedService::editorChanged(int editor) const
{
    return editorValues(editor) != mSavedEditor[size_t(editor)];
}

bool frmTimedService::hasUnsavedChanges() const
{
    for (int editor = 0; editor < EditorCount; ++editor) {
        if (editorChanged(editor))
            return true;
    }
    return false;
}

// The click handlers' outcome is judged by the snapshot: if the editor still differs from it
// afterwards, the save is taken as not done. A save handler must therefore refresh the snapshot
// when it succeeds.
bool frmTimedService::saveEditor(int editor)
{
    switch (editor) {
    case BookingEditor:
        cmdBookSS_Click(0);
        break;
    case ServiceEditor:
        cmdSaveS_Click();
        break;
    case ProviderEditor:
        cmdSaveP_Click(2);
        break;
    case LinksEditor:
        cmdSave_Click(3);
        break;
    case LogLinkEditor:
        cmdSave_Click(4);
        break;
    default:
        break;
    }
    return !editorChanged(editor);
}

bool frmTimedService::mayClose()
{
    return MayCloseWindow(
        mClosing, [this] { return hasUnsavedChanges(); },
        [this] {
            // Unchanged editors are passed over. The first save that does not go through ends the
            // loop, so that editor and any later changed ones stay unsaved and hasUnsavedChanges
            // remains true.
            for (int editor = 0; editor < EditorCount; ++editor) {
                if (editorChanged(editor) && !saveEditor(editor))
                    return;
            }
        });
}

void frmTimedService::reject()
{
    if (mayClose())
        QDialog::reject();
}

// close() on a visible dialog reaches reject() through QDialog's close event, so mayClose is
// called a second time on this path; both calls hand over the same mClosing.
void frmTimedService::cmdClose_Click()
{
    if (!mayClose())
        return;
    gLastActivity = Clock::now();
    close();
}

void frmTimedService::ClearBookingFields()
{
    m_booking->ClearBookingFields();
}

// No value means the read failed and the user was told; an empty list means the read worked and
// found no providers. Callers have to keep the two apart.
std::optional<QList<NamedId>> frmTimedService::readProviders()
{
    TSStoreStatus status;
    const QList<NamedId> providers = ::GetProviders(&status);
    if (!status) {
        ReportTSStoreFailure(status);
        return std::nullopt;
    }
    return providers;
}

// True only if the delete went through. Existing bookings block it, and in that case the message
// gives their number and the status is not looked at. The kind is put into the sentence as it
// stands, so it should be a lower-case noun.
bool frmTimedService::deleteDone(const TSDeleteResult& result, const QString& kind)
{
    if (result.bookings > 0) {
        Prompt::msgBox(QStringLiteral("This ") + kind + QStringLiteral(" has ") + QString::number(result.bookings) +
                       QStringLiteral(" Timed Services in the Database.  We will not be able to delete this ") + kind +
                       QStringLiteral(" until all Timed Services have been deleted."));
        return false;
    }
    ReportTSStoreFailure(result.status);
    return result.status.ok();
}

// The index is the button's, not the tab's: 3 clears the provider fields although providers are on
// tab 4, and 4 clears the service fields of tab 3. Other indexes do nothing.
void frmTimedService::cmdClear_Click(int index)
{
    if (index == 3)
        m_providers->clearProviderFields();
    else if (index == 4)
        m_services->clearServiceFields();
}

void ShowTimedService(QWidget* parent)
{
    frmTimedService window(parent);
    window.Form_Load();
    Prompt::showModal(&window);
}
