// The criteria panels of the Contacts, Events and Logbook pages: the "Select by" options,
// the optional filters with their clear icons and switches, the criterion toggles and the
// date ranges.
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

// The result line a page gets when its criterion changes, since the rows found under the old
// criterion are gone.
const QString kNoneSelected = QStringLiteral(" 0 Entries were selected.");
// More than a label: cmdCorP_Click compares the caption with this text to learn which list is on
// show.
const QString kCategoryCaption = QStringLiteral("Category (Opt):");
const QString kProfileTypeCaption = QStringLiteral("Profile Type (Opt):");
const QString kElementCaption = QStringLiteral("DE Element:");

void showAll(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* widget : widgets)
        widget->setVisible(shown);
}

} // namespace

// Connects the controls of the search pages to their handlers. It has to run once per window: a
// second run would connect the lambdas again and each click would be handled twice.
void frmSearch::setUpSearchPages()
{
    // The key of an option is the criterion number that optAccess_Click works with. It is copied
    // into the lambda, as the loop variable is gone when the click comes. The clicked signal does
    // not fire on setChecked, which is why selectAccess calls the handler itself.
    for (auto it = optAccess.cbegin(); it != optAccess.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QRadioButton::clicked, this, [this, index] { optAccess_Click(index); });
    }
    for (auto it = optStatus.cbegin(); it != optStatus.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QRadioButton::clicked, this, [this, index] { optStatus_Click(index); });
    }
    for (auto it = optSelectDate.cbegin(); it != optSelectDate.cend(); ++it) {
        const int index = it.key();
        connect(it.value(), &QRadioButton::clicked, this, [this, index] { optSelectDate_Click(index); });
    }
    for (int index = 0; index <= 4; ++index)
        connect(pbSearch[index], &QPushButton::clicked, this, [this, index] { pbSearch_Click(index); });
    for (int index : {0, 1})
        connect(pbThrough[index], &QPushButton::clicked, this, [this, index] { pbThrough_Click(index); });
    for (int index : {0, 2}) {
        QComboBox* list = cboSelect[index];
        // The activated signal comes from a choice by the user, not from setCurrentIndex or from
        // refilling, so preparing a list does not empty the grid through cboSelect_Click.
        connect(list, &QComboBox::activated, this, [this, index] { cboSelect_Click(index); });
        SelectAllOnFocus(list);
        // Typing in the list does not raise activated until a choice is made, so the key handler
        // empties the grid itself once the entry has been completed.
        InstallKeyPress(list, [this, list](int& keyAscii) {
            ComboAutoComplete(list, keyAscii);
            ResetSearchGrid();
        });
    }
    // textEdited reports typing only, so the clear() in optAccess_Click does not run this handler.
    // txtLogSearch below uses textChanged and reports changes made by code as well.
    connect(txtSelect[0], &QLineEdit::textEdited, this, [this] { txtSelect_Change(0); });
    SelectAllOnFocus(txtSelect[0]);
    connect(txtLogSearch, &QLineEdit::textChanged, this, &frmSearch::txtLogSearch_Change);
    SelectAllOnFocus(txtLogSearch);
    InstallKeyPress(txtLogSearch, [this](int& keyAscii) { txtLogSearch_KeyPress(keyAscii); });

    connect(cboCategory, &QComboBox::activated, this, &frmSearch::cboCategory_Click);
    InstallKeyPress(cboCategory, [this](int& keyAscii) {
        ComboAutoComplete(cboCategory, keyAscii);
        ResetSearchGrid();
    });
    connect(cboCityNames, &QComboBox::activated, this, &frmSearch::cboCityNames_Click);
    InstallComboAutoComplete(cboCityNames);
    InstallComboAutoComplete(cboEventType);
    connect(cboSearchProfileTypes, &QComboBox::activated, this, &frmSearch::cboSearchProfileTypes_Click);
    connect(cboContactSort, &QComboBox::activated, this, &frmSearch::cboContactSort_Click);
    connect(cboEventSort, &QComboBox::activated, this, &frmSearch::cboEventSort_Click);
    connect(cboLogSort, &QComboBox::activated, this, &frmSearch::cboLogSort_Click);

    connect(chkNoCancels, &QCheckBox::clicked, this, &frmSearch::chkNoCancels_Click);
    connect(chkStartWith, &QCheckBox::clicked, this, &frmSearch::chkStartWith_Click);
    connect(chkNoResults, &QCheckBox::clicked, this, &frmSearch::chkNoResults_Click);
    connect(chkArea, &QCheckBox::clicked, this, &frmSearch::chkArea_Click);
    connect(chkElement, &QCheckBox::clicked, this, &frmSearch::chkElement_Click);
    connect(chkByDate, &QCheckBox::clicked, this, &frmSearch::chkByDate_Click);
    connect(imgClear, &ClickLabel::doubleClicked, this, &frmSearch::imgClear_DblClick);
    connect(imgClearC, &ClickLabel::doubleClicked, this, &frmSearch::imgClearC_DblClick);
    connect(imgClearEvent, &ClickLabel::doubleClicked, this, &frmSearch::imgClearEvent_DblClick);
    connect(cmdAorD, &QPushButton::clicked, this, &frmSearch::cmdAorD_Click);
    connect(cmdEorU, &QPushButton::clicked, this, &frmSearch::cmdEorU_Click);
    connect(cmdCorP, &QPushButton::clicked, this, &frmSearch::cmdCorP_Click);
    connect(cmdWhich, &QPushButton::clicked, this, &frmSearch::cmdWhich_Click);

    // dateChanged also fires when code sets a new date, so a From handler that moves the To date
    // sets off the To handler as well.
    connect(datepickEventsFrom, &QDateEdit::dateChanged, this, &frmSearch::datepickEventsFrom_Change);
    connect(datepickEventsTo, &QDateEdit::dateChanged, this, &frmSearch::datepickEventsTo_Change);
    connect(datepickLogFrom, &QDateEdit::dateChanged, this, &frmSearch::datepickLogFrom_Change);
    connect(datepickLogTo, &QDateEdit::dateChanged, this, &frmSearch::datepickLogTo_Change);

    connect(lblToday, &ClickLabel::clicked, this, &frmSearch::lblToday_Click);
    connect(lblUpToday, &ClickLabel::clicked, this, &frmSearch::lblUpToday_Click);
    connect(cmdGetToday, &QPushButton::clicked, this, &frmSearch::cmdGetToday_Click);
}

// Chooses a criterion from code with the same effect as a click; setChecked alone would mark the
// option and leave prompt, fields and criterion as they were.
void frmSearch::selectAccess(int index)
{
    optAccess[index]->setChecked(true);
    optAccess_Click(index);
}

// Prepares the current page for a criterion. Each page first hides its input fields and then shows
// the ones the criterion needs, so nothing is left from the choice before. The tab decides which
// branch reads the number: 10 to 13 belong to Contacts, 20 to 23 to Events, and 0 to 6, 8, 9 and
// 19 to the Logbook.
void frmSearch::optAccess_Click(int index)
{
    ResetSearchGrid();
    cmdItinerary->hide();
    if (gCurrentTab == 0) {
        gContactSearchStatus = kNoneSelected;
        SetSearchStatus(QStringLiteral("0"), false);
        mContactCriterion = static_cast<qint16>(index);
        // The two paper options and the print button go with the keyword criterion: they are off
        // for every choice and come back under 13 below.
        optPaper[2]->setEnabled(false);
        optPaper[3]->setEnabled(false);
        cboSelect[0]->hide();
        cmdPrintGLc->setEnabled(false);
        chkStartWith->hide();
        txtSelect[0]->clear();
        txtSelect[0]->hide();
        QString prompt;
        if (index >= 10 && index <= 12) {
            prompt = index == 10   ? QStringLiteral("Enter Primary Name:")
                     : index == 11 ? QStringLiteral("Enter Contact Data:")
                                   : QStringLiteral("Enter Address Data:");
            showAll({chkStartWith, txtSelect[0]}, true);
            txtSelect[0]->setFocus();
        } else if (index == 13) {
            prompt = QStringLiteral("Select Search Keyword:");
            // The keywords are read anew at each choice; if the read fails, the list stays empty.
            // Setting the index to -1 afterwards keeps the first keyword from looking like a
            // choice.
            cboSelect[0]->clear();
            if (const auto keywords = GetAllKeywords()) {
                for (const KeywordItem& item : *keywords)
                    cboSelect[0]->addItem(item.keyword, item.keywordId);
            }
            cboSelect[0]->setCurrentIndex(-1);
            cboSelect[0]->show();
            cboSelect[0]->setFocus();
            optPaper[2]->setEnabled(true);
            optPaper[3]->setEnabled(true);
            cmdPrintGLc->setEnabled(true);
        }
        // A number without a case of its own leaves the prompt empty, which also wipes the prompt
        // of the criterion before.
        lblSelect[0]->setText(prompt);
    } else if (gCurrentTab == 1) {
        gEventSearchStatus = kNoneSelected;
        SetSearchStatus(QStringLiteral("1"), false);
        mEventCriterion = static_cast<qint16>(index);
        showAll({datepickEventsFrom, datepickEventsTo, pbThrough[0]}, false);
        txtEventSearch->clear();
        txtEventSearch->hide();
        setDefaultButton(pbSearch[1]);
        QString prompt;
        if (index == 20 || index == 23) {
            prompt = index == 20 ? QStringLiteral("Select Event Dates:") : QStringLiteral("Select Updated Dates:");
            // Event dates and updated dates share one pair of date fields; the prompt and
            // mEventCriterion tell them apart.
            showAll({datepickEventsFrom, pbThrough[0], datepickEventsTo}, true);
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
        // Enabled for every criterion first, because the date criteria below disable it; without
        // this it would stay disabled after changing from a date to a name.
        fraOneOfMany[0]->setEnabled(true);
        mLogbookCriterion = static_cast<qint16>(index);
        showAll({txtLogSearch, datepickLogFrom, datepickLogTo, pbThrough[1], cboSelect[2], cmdItinerary}, false);
        txtLogSearch->clear();
        setDefaultButton(pbSearch[2]);
        QString prompt;
        switch (index) {
        case 0:
        case 5:
        case 6:
            // Options 0 and 5 each stand for two dates, and their caption says which. When
            // cmdAorD_Click has turned option 0 to "Departure", the prompt becomes "Select
            // Departure:". The captions compared here have to stay the same as the ones passed to
            // toggleDateOption.
            if (index == 0)
                prompt = optAccess[0]->text() == QLatin1String("Arrival Date") ? QStringLiteral("Select Arrival Date:")
                                                                               : QStringLiteral("Select Departure:");
            else if (index == 5)
                prompt = optAccess[5]->text() == QLatin1String("Entry Date") ? QStringLiteral("Select Entry Date:")
                                                                             : QStringLiteral("Select Update Date:");
            else
                prompt = QStringLiteral("Select Refer Date:");
            showAll({datepickLogFrom, pbThrough[1], datepickLogTo}, true);
            // A date criterion names its own dates: the entered time frame is all dates.
            selectDateOption(2);
            // The frame is locked after the option is set, so the user cannot narrow the dates a
            // second time.
            fraOneOfMany[0]->setEnabled(false);
            break;
        case 1:
        case 9:
            prompt = index == 1 ? QStringLiteral("Select Zedodidur:") : QStringLiteral("Select Group Name:");
            cboSelect[2]->clear();
            if (index == 1) {
                // Staff entries are plain texts and come with a proposed choice. The groups below
                // carry their id as item data and start with none chosen.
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
        // Five criteria share txtLogSearch, and mLogbookCriterion tells what the typed text means.
        // The itinerary button appears for a last name (2) or a guest ID (19) and stays hidden for
        // the rest.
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
            cmdItinerary->setVisible(index == 2 || index == 19);
            txtLogSearch->setFocus();
            break;
        default:
            break;
        }
        lblSelect[2]->setText(prompt);
    }
}

// The index of the list is that of its page's search button too: 0 for Contacts, 2 for the
// Logbook.
void frmSearch::cboSelect_Click(int index)
{
    ResetSearchGrid();
    setDefaultButton(pbSearch.value(index));
}

void frmSearch::txtSelect_Change(int)
{
    if (gCurrentTab == 3)
        return;
    ResetSearchGrid();
    setDefaultButton(pbSearch.value(gCurrentTab));
}

// One combo serves both as city and as area filter, with the caption telling which. The choice is
// dropped at each change, as an entry of one list need not exist in the other.
void frmSearch::chkArea_Click()
{
    // Refilling the list is no choice of the user: the grid stays.
    const QSignalBlocker blocker(cboCityNames);
    if (chkArea->isChecked()) {
        lblCaption[108]->setText(QStringLiteral("Area (Optional):"));
        GetOtherData(cboCityNames, QStringLiteral("Area"), false, false, false);
    } else {
        lblCaption[108]->setText(QStringLiteral("City (Optional):"));
        cboCityNames->clear();
        cboCityNames->addItems(GetCityNames());
    }
    cboCityNames->setCurrentIndex(-1);
}

// Ticked, the category combo offers data entry elements in place of categories; unticked, the list
// that was in use before comes back.
void frmSearch::chkElement_Click()
{
    ResetSearchGrid();
    // The Tag is written by cmdCorP_Click and survives the change of caption here, so it still
    // tells whether categories or profile types were on show. With "Profile", ticking hides the
    // profile types and unticking shows them again.
    const QString profileTag = lblCaption[4]->property("Tag").toString();
    if (chkElement->isChecked()) {
        cboSearchProfileTypes->hide();
        lblCaption[4]->setText(kElementCaption);
        cboCategory->clear();
        cboCategory->addItems(GetUniqueDEs());
        cboCategory->setCurrentIndex(-1);
    } else {
        if (profileTag != QLatin1String("Profile")) {
            lblCaption[4]->setText(kCategoryCaption);
            fillCategoryList(cboCategory->currentIndex() >= 0 ? cboCategory->currentText() : QString());
        } else {
            lblCaption[4]->setText(kProfileTypeCaption);
        }
        cboSearchProfileTypes->setVisible(profileTag == QLatin1String("Profile"));
    }
    // Exactly one of the two lists is shown. isHidden reports what was set on the widget itself;
    // isVisible would also be false whenever the page around it is not on screen, and then both
    // lists could be shown.
    cboCategory->setVisible(cboSearchProfileTypes->isHidden());
}

// The date fields and their labels appear with the switch, and the profile list is reset because
// its rows were found under the other setting.
void frmSearch::chkByDate_Click()
{
    const bool byDate = chkByDate->isChecked();
    showAll({datepickProfiles[0], datepickProfiles[1], lblSelectPI[2]}, byDate);
    lblSelectPI[1]->setText(byDate ? QStringLiteral("Enter Contact Date:") : QString());
    lblSelectPI[1]->setVisible(byDate);
    resetProfileList();
}

void frmSearch::imgClear_DblClick()
{
    // The two lists are cleared differently: the category goes to no choice at all, the profile
    // type to its first entry, if there is one.
    cboCategory->setCurrentIndex(-1);
    if (cboSearchProfileTypes->count() > 0)
        cboSearchProfileTypes->setCurrentIndex(0);
    // The changed choice empties the grid, as a choice in either list does.
    ResetSearchGrid();
}

// Setting the index in code raises no activated signal, so the handler is called directly for the
// clearing to act like a choice.
void frmSearch::imgClearC_DblClick()
{
    cboCityNames->setCurrentIndex(-1);
    cboCityNames_Click();
}

void frmSearch::imgClearEvent_DblClick()
{
    cboEventType->setCurrentIndex(-1);
}

// Each pair is a caption with the prompt belonging to it. The prompts have to match the ones
// optAccess_Click writes, because toggleDateOption finds the prompt on show by comparing texts.
void frmSearch::cmdAorD_Click()
{
    toggleDateOption(optAccess[0], {QStringLiteral("Arrival Date"), QStringLiteral("Select Arrival Date:")},
                     {QStringLiteral("Departure"), QStringLiteral("Select Departure:")});
}

void frmSearch::cmdEorU_Click()
{
    toggleDateOption(optAccess[5], {QStringLiteral("Entry Date"), QStringLiteral("Select Entry Date:")},
                     {QStringLiteral("Update Date"), QStringLiteral("Select Update Date:")});
}

void frmSearch::toggleDateOption(QRadioButton* option, const std::pair<QString, QString>& first,
                                 const std::pair<QString, QString>& second)
{
    // Anything but the first caption turns back to it; the date prompt follows when it shows.
    const bool toFirst = option->text() != first.first;
    // With "Arrival Date" on the option, toFirst is false: the caption becomes "Departure", the
    // prompt "Select Departure:", and otherPrompt is "Select Arrival Date:", the prompt of the
    // side being left.
    const auto& [caption, prompt] = toFirst ? first : second;
    const QString& otherPrompt = toFirst ? second.second : first.second;
    option->setText(caption);
    QLabel* select = lblSelect.value(gCurrentTab);
    // The label is rewritten only if it shows the prompt of the side being left. Under another
    // criterion, such as a last name, the option changes its caption and the prompt stays. The
    // null test covers a tab that has no such label.
    if (select && select->text() == otherPrompt)
        select->setText(prompt);
}

// Switches between categories and profile types by the caption: while it reads as the category
// caption, the click brings the profile types, otherwise it goes back. Both ways also write the
// Tag, from which chkElement_Click later learns which list to restore.
void frmSearch::cmdCorP_Click()
{
    if (lblCaption[4]->text() != kCategoryCaption) {
        lblCaption[4]->setText(chkElement->isChecked() ? kElementCaption : kCategoryCaption);
        lblCaption[4]->setProperty("Tag", QString());
        fillCategoryList(cboCategory->currentIndex() >= 0 ? cboCategory->currentText() : QString());
        cboCategory->show();
        cboSearchProfileTypes->hide();
    } else {
        lblCaption[4]->setText(kProfileTypeCaption);
        // The profile types take the category list's place (both lists have one width).
        lblCaption[4]->setProperty("Tag", QStringLiteral("Profile"));
        cboSearchProfileTypes->show();
        cboCategory->hide();
    }
}

// Moves the end date only when it would fall before the start. With To on 5 May, From set to 10
// May takes To along; with To on 20 May, To stays.
void frmSearch::datepickEventsFrom_Change()
{
    if (datepickEventsTo->date() < datepickEventsFrom->date())
        datepickEventsTo->setDate(datepickEventsFrom->date());
    setDefaultButton(pbSearch.value(gCurrentTab));
}

void frmSearch::datepickEventsTo_Change()
{
    setDefaultButton(pbSearch.value(gCurrentTab));
}

// Unlike the event dates, the end follows the start at every change: From set to 10 May turns To
// from 20 May into 10 May. A range is therefore entered start first, then end.
void frmSearch::datepickLogFrom_Change()
{
    datepickLogTo->setDate(datepickLogFrom->date());
    setDefaultButton(pbSearch[2]);
}

void frmSearch::datepickLogTo_Change()
{
    setDefaultButton(pbSearch[2]);
}

// Makes the range a single day by copying the start date, then moves the focus to the page's
// search button, ready for the keyboard. Button 0 belongs to Events and 1 to the Logbook, one less
// than the index of their search buttons.
void frmSearch::pbThrough_Click(int index)
{
    if (index == 0) {
        datepickEventsTo->setDate(datepickEventsFrom->date());
        pbSearch[1]->setFocus();
    } else if (index == 1) {
        datepickLogTo->setDate(datepickLogFrom->date());
        pbSearch[2]->setFocus();
    }
}
