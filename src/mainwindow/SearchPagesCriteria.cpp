// The criteria panels of the Contacts, Events and Logbook pages: the "Select by" options,
// the optional filters with their clear icons and switches, the criterion toggles and the
// date ranges.
#include "SearchPagesPart.h"

#include "frmSearch.h"

#include "CommandIds.h"
#include "MainWindowGlobals.h"

#include <common/ClickLabel.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SearchStatus.h>
#include <common/modDatabaseOther.h>
#include <contacts/ContactLists.h>
#include <contacts/KeywordStore.h>
#include <groups/GroupLookups.h>
#include <logbook/DataEntryLines.h>
#include <staff/StaffLists.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Shown for a page as soon as its criterion changes, because a count from the previous search no
// longer applies.
const QString kNoneSelected = QStringLiteral(" 0 Entries were selected.");
// The three captions of lblCaption[4], one for each CategoryFilter value; showCategoryFilter picks
// among them.
const QString kCategoryCaption = QStringLiteral("Category (Opt):");
const QString kProfileTypeCaption = QStringLiteral("Profile Type (Opt):");
const QString kElementCaption = QStringLiteral("DE Element:");

// Every widget is dereferenced without a null test, so the page that holds it must have been built
// first.
void showAll(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

// Needs the three pages, the window's search buttons and its date links built beforehand, since
// the controls are used as they stand. Call it once: a second call would connect each signal again
// and run every handler twice. The window is the receiver, and the lambdas reach it through this
// part, so the part must last as long as the controls can send signals.
void SearchPagesPart::setUpSearchPages()
{
    // The clicked signal comes from the user's click and not from setChecked(), so code that
    // checks an option must call the handler itself, as selectAccess does.
    for (auto it = optAccess.cbegin(); it != optAccess.cend(); ++it) {
        // Copied for the lambda, because the iterator has moved on by the time the button is
        // clicked.
        const int index = it.key();
        QObject::connect(it.value(), &QRadioButton::clicked, &w, [this, index] { w.optAccess_Click(index); });
    }
    for (auto it = optStatus.cbegin(); it != optStatus.cend(); ++it) {
        const int index = it.key();
        QObject::connect(it.value(), &QRadioButton::clicked, &w, [this, index] { w.optStatus_Click(index); });
    }
    for (auto it = optSelectDate.cbegin(); it != optSelectDate.cend(); ++it) {
        const int index = it.key();
        QObject::connect(it.value(), &QRadioButton::clicked, &w, [this, index] { w.optSelectDate_Click(index); });
    }
    // Covers the window's five search buttons, not just those of the three search pages; button 4
    // belongs to the Manage Messages pane.
    for (int index = 0; index <= 4; ++index)
        QObject::connect(w.pbSearch[index], &QPushButton::clicked, &w, [this, index] { w.pbSearch_Click(index); });
    for (int index : {0, 1})
        QObject::connect(pbThrough[index], &QPushButton::clicked, &w, [this, index] { w.pbThrough_Click(index); });
    // List 1, on the Events page, gets no handler. The activated signal is sent for the user's
    // choice only, so filling a list or setting its index from code does not reach
    // cboSelect_Click.
    for (int index : {0, 2}) {
        QComboBox* list = cboSelect[index];
        QObject::connect(list, &QComboBox::activated, &w, [this, index] { w.cboSelect_Click(index); });
        SelectAllOnFocus(list);
        // Each key pressed resets the grid, even one that leaves the chosen entry as it was.
        InstallKeyPress(list, [this, list](int& keyAscii) {
            ComboAutoComplete(list, keyAscii);
            ResetSearchGrid();
        });
    }
    // textEdited reports typing only, so the clear() in optAccess_Click does not come back through
    // txtSelect_Change. The Logbook text box below uses textChanged, which also reports changes
    // made by code.
    QObject::connect(txtSelect[0], &QLineEdit::textEdited, &w, [this] { w.txtSelect_Change(0); });
    SelectAllOnFocus(txtSelect[0]);
    QObject::connect(txtLogSearch, &QLineEdit::textChanged, &w, &frmSearch::txtLogSearch_Change);
    SelectAllOnFocus(txtLogSearch);
    InstallKeyPress(txtLogSearch, [this](int& keyAscii) { w.txtLogSearch_KeyPress(keyAscii); });

    QObject::connect(cboCategory, &QComboBox::activated, &w, &frmSearch::cboCategory_Click);
    InstallKeyPress(cboCategory, [this](int& keyAscii) {
        ComboAutoComplete(cboCategory, keyAscii);
        ResetSearchGrid();
    });
    QObject::connect(cboCityNames, &QComboBox::activated, &w, &frmSearch::cboCityNames_Click);
    InstallComboAutoComplete(cboCityNames);
    InstallComboAutoComplete(cboEventType);
    QObject::connect(cboSearchProfileTypes, &QComboBox::activated, &w, &frmSearch::cboSearchProfileTypes_Click);
    QObject::connect(cboContactSort, &QComboBox::activated, &w, &frmSearch::cboContactSort_Click);
    QObject::connect(cboEventSort, &QComboBox::activated, &w, &frmSearch::cboEventSort_Click);
    QObject::connect(cboLogSort, &QComboBox::activated, &w, &frmSearch::cboLogSort_Click);

    QObject::connect(chkNoCancels, &QCheckBox::clicked, &w, &frmSearch::chkNoCancels_Click);
    QObject::connect(chkStartWith, &QCheckBox::clicked, &w, &frmSearch::chkStartWith_Click);
    QObject::connect(w.chkNoResults, &QCheckBox::clicked, &w, &frmSearch::chkNoResults_Click);
    QObject::connect(chkArea, &QCheckBox::clicked, &w, &frmSearch::chkArea_Click);
    QObject::connect(chkElement, &QCheckBox::clicked, &w, &frmSearch::chkElement_Click);
    QObject::connect(w.chkByDate, &QCheckBox::clicked, &w, &frmSearch::chkByDate_Click);
    QObject::connect(imgClear, &ClickLabel::doubleClicked, &w, &frmSearch::imgClear_DblClick);
    QObject::connect(imgClearC, &ClickLabel::doubleClicked, &w, &frmSearch::imgClearC_DblClick);
    QObject::connect(imgClearEvent, &ClickLabel::doubleClicked, &w, &frmSearch::imgClearEvent_DblClick);
    QObject::connect(cmdAorD, &QPushButton::clicked, &w, &frmSearch::cmdAorD_Click);
    QObject::connect(cmdEorU, &QPushButton::clicked, &w, &frmSearch::cmdEorU_Click);
    QObject::connect(cmdCorP, &QPushButton::clicked, &w, &frmSearch::cmdCorP_Click);
    QObject::connect(cmdWhich, &QPushButton::clicked, &w, &frmSearch::cmdWhich_Click);

    // dateChanged is also sent when code sets a different date, so a handler that moves the other
    // end of a range runs that end's handler as well.
    QObject::connect(datepickEventsFrom, &QDateEdit::dateChanged, &w, &frmSearch::datepickEventsFrom_Change);
    QObject::connect(datepickEventsTo, &QDateEdit::dateChanged, &w, &frmSearch::datepickEventsTo_Change);
    QObject::connect(datepickLogFrom, &QDateEdit::dateChanged, &w, &frmSearch::datepickLogFrom_Change);
    QObject::connect(datepickLogTo, &QDateEdit::dateChanged, &w, &frmSearch::datepickLogTo_Change);

    w.m_today->connectTodayLinks();
}

// Chooses a criterion from code: checking the button sends no clicked signal, so the handler is
// called directly. The handler goes by gCurrentTab, so the page the option belongs to must already
// be the current tab.
void SearchPagesPart::selectAccess(int index)
{
    optAccess[index]->setChecked(true);
    optAccess_Click(index);
}

// One option array serves three pages: 0 to 9 and 19 are the Logbook page's, 10 to 15 the Contacts
// page's, 20 to 24 the Events page's. gCurrentTab, not the index, selects the branch, and the
// index is stored as that page's criterion without a range check. On another tab only the grid
// reset and the hidden Itinerary button take effect.
void SearchPagesPart::optAccess_Click(int index)
{
    ResetSearchGrid();
    cmdItinerary->hide();
    if (gCurrentTab == 0) {
        gContactSearchStatus = kNoneSelected;
        SetSearchStatus(QStringLiteral("0"), false);
        mContactCriterion = static_cast<qint16>(index);
        // Guest list printing is switched off for every Contacts criterion first; only the keyword
        // branch below switches it on again.
        optPaper[2]->setEnabled(false);
        optPaper[3]->setEnabled(false);
        cboSelect[0]->hide();
        cmdPrintGLc->setEnabled(false);
        chkStartWith->hide();
        txtSelect[0]->clear();
        txtSelect[0]->hide();
        // Stays empty for 14 (None) and 15 (Open Table), which blanks the label and leaves all the
        // criterion inputs hidden.
        QString prompt;
        if (index >= 10 && index <= 12) {
            prompt = index == 10   ? QStringLiteral("Enter Primary Name:")
                     : index == 11 ? QStringLiteral("Enter Contact Data:")
                                   : QStringLiteral("Enter Address Data:");
            showAll({chkStartWith, txtSelect[0]}, true);
            txtSelect[0]->setFocus();
        } else if (index == 13) {
            prompt = QStringLiteral("Select Search Keyword:");
            cboSelect[0]->clear();
            // Without a result the list is still shown, but empty. Each entry carries its
            // keyword's id as item data.
            if (const auto keywords = GetAllKeywords()) {
                for (const KeywordItem& item : *keywords)
                    cboSelect[0]->addItem(item.keyword, item.keywordId);
            }
            // Adding the first entry to an empty combo box selects it, so the choice is taken back
            // and the user starts with none.
            cboSelect[0]->setCurrentIndex(-1);
            cboSelect[0]->show();
            cboSelect[0]->setFocus();
            optPaper[2]->setEnabled(true);
            optPaper[3]->setEnabled(true);
            cmdPrintGLc->setEnabled(true);
        }
        lblSelect[0]->setText(prompt);
    } else if (gCurrentTab == 1) {
        gEventSearchStatus = kNoneSelected;
        SetSearchStatus(QStringLiteral("1"), false);
        mEventCriterion = static_cast<qint16>(index);
        // All inputs are hidden before the chosen criterion shows its own, so nothing is left over
        // from the previous one.
        showAll({datepickEventsFrom, datepickEventsTo, pbThrough[0]}, false);
        txtEventSearch->clear();
        txtEventSearch->hide();
        w.setDefaultButton(w.pbSearch[1]);
        QString prompt;
        if (index == 20 || index == 23) {
            prompt = index == 20 ? QStringLiteral("Select Event Dates:") : QStringLiteral("Select Updated Dates:");
            showAll({datepickEventsFrom, pbThrough[0], datepickEventsTo}, true);
            // Only Updated Date moves the focus into the range; Event Date leaves it where it is.
            if (index == 23)
                datepickEventsFrom->setFocus();
        } else if (index == 21 || index == 22) {
            prompt = index == 21 ? QStringLiteral("Enter Event Name:") : QStringLiteral("Enter Event Location:");
            txtEventSearch->show();
            txtEventSearch->setFocus();
        }
        lblSelect[1]->setText(prompt);
    } else if (gCurrentTab == 2) {
        gLogbookSearchStatus = kNoneSelected;
        SetSearchStatus(QStringLiteral("2"), false);
        // Undoes the lock a date criterion puts on this frame below; without it the frame would
        // stay disabled for the criteria that follow.
        fraOneOfMany[0]->setEnabled(true);
        mLogbookCriterion = static_cast<qint16>(index);
        showAll({txtLogSearch, datepickLogFrom, datepickLogTo, pbThrough[1], cboSelect[2], cmdItinerary}, false);
        // Sends textChanged if the box held text, so txtLogSearch_Change runs here, with
        // mLogbookCriterion already set to the new index.
        txtLogSearch->clear();
        w.setDefaultButton(w.pbSearch[2]);
        QString prompt;
        switch (index) {
        case 0:
        case 5:
        case 6:
            // The prompt follows the state of the two toggle buttons: with mByDeparture true,
            // option 0 asks for the departure, as toggleDateOption has already renamed it. Option
            // 6 has no second meaning.
            if (index == 0)
                prompt = mByDeparture ? QStringLiteral("Select Departure:") : QStringLiteral("Select Arrival Date:");
            else if (index == 5)
                prompt = mByUpdateDate ? QStringLiteral("Select Update Date:") : QStringLiteral("Select Entry Date:");
            else
                prompt = QStringLiteral("Select Refer Date:");
            showAll({datepickLogFrom, pbThrough[1], datepickLogTo}, true);
            // A date criterion names its own dates: the entered time frame is all dates.
            selectDateOption(2);
            fraOneOfMany[0]->setEnabled(false);
            break;
        case 1:
        case 9:
            prompt = index == 1 ? QStringLiteral("Select Zedodidur:") : QStringLiteral("Select Group Name:");
            cboSelect[2]->clear();
            if (index == 1) {
                // The staff list brings its own preselected entry, while the group list starts
                // with none chosen. Staff entries carry text only; groups also carry their GroupID
                // as item data.
                if (const auto staff = GetAllConcierges(false, false, false, true)) {
                    cboSelect[2]->addItems(staff->entries);
                    cboSelect[2]->setCurrentIndex(staff->selected);
                }
            } else if (const auto groups = GetGroupNames()) {
                for (const GroupItem& group : *groups)
                    cboSelect[2]->addItem(group.GroupName, group.GroupID);
                cboSelect[2]->setCurrentIndex(-1);
            }
            cboSelect[2]->show();
            cboSelect[2]->setFocus();
            break;
        case 2:
        case 3:
        case 4:
        case 8:
        case 19:
            prompt = index == 2   ? QStringLiteral("Enter Last Name:")
                     : index == 3 ? QStringLiteral("Enter First Name:")
                     : index == 4 ? QStringLiteral("Enter Room Number:")
                     : index == 8 ? QStringLiteral("Enter Logbook ID:")
                                  : QStringLiteral("Enter Guest ID:");
            txtLogSearch->show();
            // The Itinerary button is offered only when searching by last name or guest ID; the
            // other text criteria keep it hidden.
            cmdItinerary->setVisible(index == 2 || index == 19);
            txtLogSearch->setFocus();
            break;
        // Option 7, None, ends here: every input stays hidden and the prompt is emptied.
        default:
            break;
        }
        lblSelect[2]->setText(prompt);
    }
}

// The list's index is also the index of its page's search button: list 2 makes pbSearch(2) the
// default.
void SearchPagesPart::cboSelect_Click(int index)
{
    ResetSearchGrid();
    w.setDefaultButton(w.pbSearch.value(index));
}

// The argument is ignored; the current tab decides which search button becomes the default. On tab
// 3 both the grid and the default button are left alone.
void SearchPagesPart::txtSelect_Change(int)
{
    if (gCurrentTab == 3)
        return;
    ResetSearchGrid();
    w.setDefaultButton(w.pbSearch.value(gCurrentTab));
}

// Switches the one optional filter list between areas and cities. The blocker lasts until the
// method returns, so it covers the refill and the cleared choice at the end.
void SearchPagesPart::chkArea_Click()
{
    // Refilling the list is no choice of the user: the grid stays.
    const QSignalBlocker blocker(cboCityNames);
    if (chkArea->isChecked()) {
        w.lblCaption[108]->setText(QStringLiteral("Area (Optional):"));
        GetOtherData(cboCityNames, QStringLiteral("Area"), false, false, false);
    } else {
        w.lblCaption[108]->setText(QStringLiteral("City (Optional):"));
        cboCityNames->clear();
        cboCityNames->addItems(GetCityNames());
    }
    cboCityNames->setCurrentIndex(-1);
}

// Switches the category filter to DE elements and back. What it goes back to is read from the
// caption label's Tag, which cmdCorP_Click sets to "Profile" while the profile types are chosen
// and which stays unchanged while Element is ticked.
void SearchPagesPart::chkElement_Click()
{
    ResetSearchGrid();
    const QString profileTag = w.lblCaption[4]->property("Tag").toString();
    if (chkElement->isChecked()) {
        cboSearchProfileTypes->hide();
        showCategoryFilter(CategoryFilter::Element);
        cboCategory->clear();
        cboCategory->addItems(GetUniqueDEs());
        cboCategory->setCurrentIndex(-1);
    } else {
        if (profileTag != QLatin1String("Profile")) {
            showCategoryFilter(CategoryFilter::Category);
            // The current text is read before the list is refilled, and an empty text stands for
            // no choice.
            w.fillCategoryList(cboCategory->currentIndex() >= 0 ? cboCategory->currentText() : QString());
        } else {
            showCategoryFilter(CategoryFilter::ProfileType);
        }
        cboSearchProfileTypes->setVisible(profileTag == QLatin1String("Profile"));
    }
    // Keeps exactly one of the two lists on show. isHidden() reads the list's own flag, so the
    // result is right even while the page itself is not visible.
    cboCategory->setVisible(cboSearchProfileTypes->isHidden());
}

// Shows or hides the contact date range of the profile search; the profile list is reset either
// way, since its rows were chosen under the other setting.
void SearchPagesPart::chkByDate_Click()
{
    const bool byDate = w.chkByDate->isChecked();
    showAll({w.datepickProfiles[0], w.datepickProfiles[1], w.lblSelectPI[2]}, byDate);
    w.lblSelectPI[1]->setText(byDate ? QStringLiteral("Enter Contact Date:") : QString());
    w.lblSelectPI[1]->setVisible(byDate);
    w.m_profiles->resetProfileList();
}

// "No choice" differs between the lists: index -1 for the categories, but the first entry for the
// profile types, which is why that one needs at least one entry.
void SearchPagesPart::imgClear_DblClick()
{
    cboCategory->setCurrentIndex(-1);
    if (cboSearchProfileTypes->count() > 0)
        cboSearchProfileTypes->setCurrentIndex(0);
    // The changed choice empties the grid, as a choice in either list does.
    ResetSearchGrid();
}

// Setting the index from code sends no activated signal, so the handler is called as if the user
// had chosen.
void SearchPagesPart::imgClearC_DblClick()
{
    cboCityNames->setCurrentIndex(-1);
    cboCityNames_Click();
}

// cboEventType has no choice handler connected in setUpSearchPages, so there is none to call here.
void SearchPagesPart::imgClearEvent_DblClick()
{
    cboEventType->setCurrentIndex(-1);
}

// Each pair holds the option's caption and its prompt. The prompts repeat those in optAccess_Click
// for option 0 and must be changed together with them.
void SearchPagesPart::cmdAorD_Click()
{
    toggleDateOption(optAccess[0], mByDeparture, 0,
                     {QStringLiteral("Arrival Date"), QStringLiteral("Select Arrival Date:")},
                     {QStringLiteral("Departure"), QStringLiteral("Select Departure:")});
}

// The same switch for option 5; its prompts likewise repeat those in optAccess_Click.
void SearchPagesPart::cmdEorU_Click()
{
    toggleDateOption(optAccess[5], mByUpdateDate, 5,
                     {QStringLiteral("Entry Date"), QStringLiteral("Select Entry Date:")},
                     {QStringLiteral("Update Date"), QStringLiteral("Select Update Date:")});
}

// Flips the caller's flag through the reference and renames the option to match. If mByUpdateDate
// was false, it becomes true and option 5 reads "Update Date"; the prompt changes to "Select
// Update Date:" only if criterion 5 is in force, so with criterion 0 the arrival or departure
// prompt stays.
void SearchPagesPart::toggleDateOption(QRadioButton* option, bool& second, int criterion,
                                       const std::pair<QString, QString>& first,
                                       const std::pair<QString, QString>& secondCaptions)
{
    second = !second;
    const auto& [caption, prompt] = second ? secondCaptions : first;
    option->setText(caption);
    // The date prompt follows when it shows: the option's criterion is the Logbook page's choice.
    QLabel* select = lblSelect.value(gCurrentTab);
    // value() gives null on a tab without a prompt label, hence the test.
    if (select && gCurrentTab == 2 && mLogbookCriterion == criterion)
        select->setText(prompt);
}

// Records the filter and writes its caption only; callers fill the lists and choose which one
// shows.
void SearchPagesPart::showCategoryFilter(CategoryFilter filter)
{
    mCategoryFilter = filter;
    w.lblCaption[4]->setText(filter == CategoryFilter::Element       ? kElementCaption
                             : filter == CategoryFilter::ProfileType ? kProfileTypeCaption
                                                                     : kCategoryCaption);
}

void SearchPagesPart::cmdCorP_Click()
{
    if (mCategoryFilter != CategoryFilter::Category) {
        showCategoryFilter(chkElement->isChecked() ? CategoryFilter::Element : CategoryFilter::Category);
        // Clearing the tag makes a later untick of Element return to the categories instead of the
        // profile types.
        w.lblCaption[4]->setProperty("Tag", QString());
        w.fillCategoryList(cboCategory->currentIndex() >= 0 ? cboCategory->currentText() : QString());
        cboCategory->show();
        cboSearchProfileTypes->hide();
    } else {
        // The tag set below must go with this filter: chkElement_Click reads the tag, not
        // mCategoryFilter, to bring the profile types back.
        showCategoryFilter(CategoryFilter::ProfileType);
        // The profile types take the category list's place (both lists have one width).
        w.lblCaption[4]->setProperty("Tag", QStringLiteral("Profile"));
        cboSearchProfileTypes->show();
        cboCategory->hide();
    }
}

// Pushes the end date along only when the new start passes it: with an end of 5 March, a start of
// 10 March moves the end to 10 March, while an end of 20 March stays.
void SearchPagesPart::datepickEventsFrom_Change()
{
    if (datepickEventsTo->date() < datepickEventsFrom->date())
        datepickEventsTo->setDate(datepickEventsFrom->date());
    w.setDefaultButton(w.pbSearch.value(gCurrentTab));
}

void SearchPagesPart::datepickEventsTo_Change()
{
    w.setDefaultButton(w.pbSearch.value(gCurrentTab));
}

// Unlike on the Events page, the end date follows every change of the start, so a range of 3 to 9
// May becomes 5 May alone when the start moves to the 5th. A longer range is made by choosing the
// start first and the end after it.
void SearchPagesPart::datepickLogFrom_Change()
{
    datepickLogTo->setDate(datepickLogFrom->date());
    w.setDefaultButton(w.pbSearch[2]);
}

void SearchPagesPart::datepickLogTo_Change()
{
    w.setDefaultButton(w.pbSearch[2]);
}

// Shrinks the range to the single start day and moves the focus on to Search. The index counts the
// two date ranges, so it is one less than the number of the search button.
void SearchPagesPart::pbThrough_Click(int index)
{
    if (index == 0) {
        datepickEventsTo->setDate(datepickEventsFrom->date());
        w.pbSearch[1]->setFocus();
    } else if (index == 1) {
        datepickLogTo->setDate(datepickLogFrom->date());
        w.pbSearch[2]->setFocus();
    }
}
