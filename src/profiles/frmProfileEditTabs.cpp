/*
 * Lays out the window's grids, switches its two tab strips, steps through the profiles of the list
 * it was opened from and collects the values for printing. mBottomTab and mTopTab hold the page on
 * show counted from 0, while the click handlers work with tab numbers counted from 1. A step first
 * settles unsaved changes, then moves the list's selection, empties the child entries and loads
 * the profile of the new row. Busy flags keep the tab, step and print handlers from running inside
 * themselves, and QScopedValueRollback restores them on every way out.
 */
#include "frmProfileEdit.h"

#include "ProfileStore.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/TabStrip.h>
#include <common/modDatabaseCommon.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>
#include <platform/db/AccountWrites.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTabBar>
#include <QTabWidget>

#include <exception>

namespace {

struct GridColumn
{
    const char* caption;
    int width;
};

// The length of the column list sets the grid's column count. The row count includes the heading
// in row 0, so 1 means an empty list.
void layOut(MSFlexGrid* grid, int rows, std::initializer_list<GridColumn> columns)
{
    grid->setCols(static_cast<int>(columns.size()));
    grid->setRows(rows);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    int col = 0;
    for (const GridColumn& column : columns) {
        grid->setTextMatrix(0, col, QLatin1String(column.caption));
        grid->setColWidth(col, column.width);
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        ++col;
    }
}

} // namespace

// The order of the columns is relied on elsewhere: kLogIdColumn, for one, is the fifth column of
// grdLogbook. Columns of width 0 hold values that the code needs and the user does not see.
void frmProfileEdit::FormatProfileGrids()
{
    layOut(grdContactHistory, 1, {{"Date", 1200}, {"Contact Type", 2550}, {"Contact Result", 2550}, {"", 240}, {"", 0}});
    layOut(grdCreditCards, 1,
           {{"Type", 1065},
            {"Credit Card Number", 2130},
            {"Expiration MM/YY", 2130},
            {"", 0},
            {"", 240},
            {"", 0},
            {"", 0},
            {"", 0},
            {"", 0}});
    layOut(grdDocument, 1, {{"Link Description", 3750}, {"File Name", 0}, {"", 240}, {"0", 0}});
    layOut(grdGroupLogs, 1, {{"Creation Date", 1420}, {"Group Name", 4865}, {"", 240}, {"", 0}, {"Sort Date", 0}});
    layOut(grdLogbook, 1, {{"Refer Date", 1200}, {"Logbook Type", 2550}, {"Group Name", 2550}, {"", 240}, {"", 0}});
    layOut(grdProfiler, 1, {{"Preference", 1420}, {"Selection", 6285}, {"", 240}, {"", 0}});
    layOut(grdTrips, 1,
           {{"Confirmation", 2105}, {"Arrival Date", 2090}, {"Departure Date", 2090}, {"", 240}, {"", 0}});
    // Starts with one blank row under the heading, unlike the other grids.
    layOut(grdCCVH, 2,
           {{"Date and Time", 1500}, {"Zedodidur", 1500}, {"Workstation", 1200}, {"Reason", 1650}, {"", 240}, {"", 0}});
}

// Tabs count from 1 here and from 0 in the strip, so tab 5 sets index 4. The handler is called
// directly because Qt sends no change signal when the index stays the same. If a signal has
// already run it, the second call finds the page on show and returns.
void frmProfileEdit::chooseTab(QTabBar* strip, int tab)
{
    strip->setCurrentIndex(tab - 1);
    if (strip == tsTab)
        tsTab_Click();
    else
        tsTab2_Click();
}

void frmProfileEdit::tsTab_Click()
{
    if (m_tabBusy)
        return;
    QScopedValueRollback busy(m_tabBusy, true);
    const int selected = tsTab->currentIndex() + 1;
    // This return is needed: with the same page, the hide further down would undo the show just
    // before it.
    if (selected == mBottomTab + 1)
        return;
    // The notice and the card viewer are put away on every change of page, so neither carries over
    // to the next one.
    picHideCC->setVisible(false);
    cmdCloseCCV_Click();
    ClearCardViewer();
    // The new page appears before the old one goes, so the frame is at no moment without a page.
    picFrame[selected - 1]->setVisible(true);
    picFrame[mBottomTab]->setVisible(false);
    mBottomTab = selected - 1;
    // Sites that keep no cards see only the notice on the cards page.
    if (selected == 5 && GetBooleanValue(BoolOption::kNoCreditCards)) {
        picHideCC->setVisible(true);
        picHideCC->raise();
    }
}

void frmProfileEdit::tsTab2_Click()
{
    const int chosen = tsTab2->currentIndex() + 1;
    if (chosen == 6 && IsNewProfile()) {
        // Told why not, the user still sees the tab of the page shown.
        ShowTabChosen(tsTab2, mTopTab);
        Prompt::msgBox(QStringLiteral("Please save the Basic Profile Information before adding Linked Documents, "
                                      "thank you."));
        return;
    }
    if (m_tab2Busy)
        return;
    QScopedValueRollback busy(m_tab2Busy, true);
    if (chosen == mTopTab + 1)
        return;
    picFrameA[chosen - 1]->setVisible(true);
    picFrameA[mTopTab]->setVisible(false);
    mTopTab = chosen - 1;
    // Tabs 2 to 4 hold the address sets 0 to 2. For tab 3, mTopTab has just become 2 and the focus
    // goes to txtAddress[1].
    if (chosen >= 2 && chosen <= 4)
        txtAddress[mTopTab - 1]->setFocus();
}

// The tab is known by its caption, not its position, so renaming the "Picture" tab would keep the
// button hidden.
void frmProfileEdit::tabBottomLeft_SelectedChanged(int page)
{
    cmdUpdatePic->setVisible(tabBottomLeft->tabText(page) == QLatin1String("Picture"));
}

void frmProfileEdit::resetChildEntries()
{
    for (QComboBox* combo : {cboProfileType[0], cboProfileType[1], cboCCType})
        combo->setCurrentIndex(-1);
    txtProfileSelection->clear();
    m_cards->resetCardEntries();
    for (MSFlexGrid* grid : {grdCreditCards, grdProfiler, grdContactHistory})
        grid->setHighLight(false);
    // Has to follow the clearing above; otherwise the emptied indicator boxes would differ from
    // their snapshot and count as unsaved work.
    keepChild(IndicatorEditor);
}

// Shows a step image only where there is a row to go to; without a list both are hidden. Row 0 is
// the heading, so with a row count of 6 the forward image goes at row 5 and the backward one at
// row 1.
void frmProfileEdit::updateStepImages()
{
    ProfileList* list = m_opening.list;
    const int row = list ? list->SelectedRow() : 0;
    imgNext[0]->setVisible(list && row + 1 != list->RowCount());
    imgNext[1]->setVisible(list && row > 1);
}

// Steps to the next profile of the list for index 0 and to the previous one for any other index.
void frmProfileEdit::imgNext_DblClick(int index)
{
    ProfileList* list = m_opening.list;
    if (m_nextBusy || !list)
        return;
    if (hasUnsavedChanges() && Prompt::msgBox(QStringLiteral("Do you wish to save your changes?"),
                                              Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
        // A save that is refused or fails keeps the window on this profile.
        const AccountWrites::Checked checked;
        saveChanges();
        // saveChanges() returns nothing, so asking again is how a save that did not go through is
        // noticed.
        if (hasUnsavedChanges())
            return;
    }
    ClearCardViewer();
    // Also reached when the user answers No: the edits to the profile being left are given up.
    mProfileChanged = false;
    QScopedValueRollback busy(m_nextBusy, true);

    list->SetRedraw(false);
    // Keeps the step on the data rows. With 6 rows and row 5 selected, a forward step gives 6 and
    // is brought back to 5.
    const int row = qBound(1, list->SelectedRow() + (index == 0 ? 1 : -1), list->RowCount() - 1);
    list->SelectRow(row);
    resetChildEntries();
    setProfileId(list->ProfileIdOfRow(row));
    list->SetRedraw(true);

    GetProfileEditInformation(m_profileId);
    updateStepImages();
    // Lowered again after the load, because a profile just read holds no edits by the user.
    mProfileChanged = false;
    // Without loaded globals a profile can be looked at but not saved, deleted or cleared;
    // cmdClose_Click() uses the same flag to withhold its save offer.
    if (!gGlobalsLoaded) {
        for (QPushButton* b : {cmdSave, cmdDelete, cmdClear})
            b->setVisible(false);
    }
    SetStatusBarText();
}

void frmProfileEdit::SetStatusBarText()
{
    stsPanel[1]->setText(QStringLiteral(" ProfileID: ") + QString::number(m_profileId));
    // Emptied before the tests, so the spa id of the former profile does not stay when the link is
    // off or no id is found.
    stsPanel[2]->clear();
    if (!mSpaLinkOn)
        return;
    const qint32 spaId = GetSpaSoftProfileID(m_profileId);
    if (spaId > 0)
        stsPanel[2]->setText(QStringLiteral("Subscribed SpaSoft Guest with ID: ") + QString::number(spaId) +
                             QLatin1Char(' '));
}

// The source must be switched before GetProfileLB() is called, since that reads m_which.
void frmProfileEdit::cmdWhich_Click()
{
    // Removes the rows of the old source at once, so they do not stand under the new caption while
    // the fill runs.
    grdLogbook->setRows(1);
    m_which = m_which == LogSource::Current ? LogSource::Archive : LogSource::Current;
    cmdWhich->setText(LogSwitchCaption(m_which));
    GetProfileLB(m_profileId);
}

void frmProfileEdit::cmdRefresh_Click()
{
    GetProfileLB(m_profileId);
}

void frmProfileEdit::imgPrint_DblClick()
{
    if (m_printBusy)
        return;
    QScopedValueRollback busy(m_printBusy, true);
    try {
        // The report prints the window as it stands now, unsaved edits included.
        const ScopedPrintContext context(QStringLiteral("frmProfileEdit"), printContextValues());
        // Runs while the context above is still in scope; it ends with the try block, whether or
        // not the print succeeds.
        frmPrintObj::Show(
            {.reportName = QStringLiteral("PrintProfileReport"), .reportTitle = QStringLiteral("Profile Details")});
    } catch (const std::exception&) {
        // A print that fails leaves the profile as it is.
    }
}

// Each value is stored under the name of its control, and members of an array as "txtAddress(0)",
// the form fieldValue() also understands. The values are copies, so later edits in the window do
// not reach them.
QHash<QString, QVariant> frmProfileEdit::printContextValues() const
{
    QHash<QString, QVariant> values;
    const std::pair<const char*, const QLineEdit*> boxes[] = {
        {"txtLastName", txtLastName},           {"txtFirstName", txtFirstName}, {"txtUnit", txtUnit},
        {"txtCompanyName", txtCompanyName},     {"txtJobTitle", txtJobTitle},   {"txtEmailAddress", txtEmailAddress},
        {"txtEMailAddrB", txtEMailAddrB},       {"txtHomePhone", txtHomePhone}, {"txtCellPhone", txtCellPhone},
        {"txtBusinessPhone", txtBusinessPhone}, {"txtFaxPhone", txtFaxPhone},   {"txtOtherPhone", txtOtherPhone}};
    for (const auto& [name, box] : boxes)
        values.insert(QLatin1String(name), box->text());
    const std::pair<const char*, const QComboBox*> combos[] = {
        {"cboSalutation", cboSalutation}, {"cboGroupName", cboGroupName}, {"cboProType", cboProType}};
    for (const auto& [name, combo] : combos)
        values.insert(QLatin1String(name), combo->currentText());
    const std::pair<const char*, const QMap<int, QLineEdit*>*> arrays[] = {
        {"txtAddress", &txtAddress},    {"txtAddress2", &txtAddress2}, {"txtCity", &txtCity},
        {"txtState", &txtState},        {"txtCountry", &txtCountry},   {"txtPostalCode", &txtPostalCode},
        {"txtAssociate", &txtAssociate}};
    for (const auto& [name, array] : arrays) {
        // The name takes the map's own key, not a running count, so key 2 gives "txtAddress(2)"
        // even if a lower number is absent.
        for (auto it = array->cbegin(); it != array->cend(); ++it)
            values.insert(QLatin1String(name) + u'(' + QString::number(it.key()) + u')', it.value()->text());
    }
    values.insert(QStringLiteral("txtNotes"), txtNotes->toPlainText());
    // The lists as the window shows them: the card list holds only the masked numbers.
    const std::pair<const char*, const MSFlexGrid*> grids[] = {{"grdProfiler", grdProfiler},
                                                               {"grdContactHistory", grdContactHistory},
                                                               {"grdGroupLogs", grdGroupLogs},
                                                               {"grdLogbook", grdLogbook},
                                                               {"grdCreditCards", grdCreditCards}};
    for (const auto& [name, grid] : grids)
        values.insert(QLatin1String(name), QVariant::fromValue(SnapshotGrid(grid).cells));
    // Check box values as the desk knows them: 1 ticked, 2 greyed, 0 clear.
    const std::pair<const char*, const QCheckBox*> flags[] = {
        {"chkSnailMail", chkSnailMail}, {"chkEmail", chkEmail},          {"chkEmailB", chkEmailB},
        {"chkHomePhone", chkHomePhone}, {"chkCellPhone", chkCellPhone},  {"chkBusinessPhone", chkBusinessPhone},
        {"chkFaxPhone", chkFaxPhone},   {"chkOtherPhone", chkOtherPhone}};
    for (const auto& [name, box] : flags) {
        const Qt::CheckState state = box->checkState();
        values.insert(QLatin1String(name), state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0);
    }
    return values;
}

void frmProfileEdit::cmdUpdatePic_Click()
{
    m_documents->cmdUpdatePic_Click();
}

void frmProfileEdit::cmdDocLink_Click()
{
    m_documents->cmdDocLink_Click();
}

void frmProfileEdit::grdDocument_DblClick()
{
    m_documents->grdDocument_DblClick();
}

// Handled by m_indicators, while the picture and document handlers above go to m_documents.
void frmProfileEdit::cmdTrips_Click()
{
    m_indicators->cmdTrips_Click();
}

void frmProfileEdit::picDropDown_Click(int index)
{
    m_history->picDropDown_Click(index);
}
