// The Profiles page's criteria: the "Select By" options and the inputs each of them shows, the
// inputs that empty the list, the sort list's re-sort of the listed rows, and the criteria
// as a profile filter with the selection line.
#include "SearchProfilesPart.h"

#include "CommandIds.h"
#include "MainWindowGlobals.h"
#include "frmSearch.h"

#include <common/GridHelpers.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/SearchStatus.h>
#include <common/SqlText.h>
#include <common/modDatabaseOther.h>
#include <groups/GroupLookups.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileTypes.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Field = ProfileFilter::Field;
using Match = ProfileFilter::Match;

const QString kNoneSelected = QStringLiteral(" 0 Entries were selected.");
// Compared with the chosen item's text, so it must stay equal to the entry that heads the list of
// types.
const QString kNoFilter = QStringLiteral("No Filter");
const QString kEnterInformation =
    QStringLiteral("Please enter the information you wish to use to filter") + QStringLiteral(" your selections.");

// selectFirst("Group") gives "Please select the Group you wish to use to filter your selections."
// The argument is read as Latin-1, so it should be a plain literal.
QString selectFirst(const char* what)
{
    return QStringLiteral("Please select the ") + QLatin1String(what) + QStringLiteral(" you wish to use to filter") +
           QStringLiteral(" your selections.");
}

void tellMissing(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    focus->setFocus();
}

// The value a prepared text stands for: the doubled apostrophes of the shown text are one each.
QString boundText(const QString& prepared)
{
    return SingleApostrophes(prepared);
}

// Leaves the list without a choice after the fill, so that a type counts as chosen once the user
// has picked it. BuildProfileFilterString refuses an empty choice for criterion 6 and accepts it
// for criterion 5.
void fillFromPickList(QComboBox* list, const QString& type)
{
    GetOtherData(list, type, false, false, false);
    list->setCurrentIndex(-1);
}

} // namespace

// Connects the inputs to the window's handlers, with the window as context, so the connections end
// with it. The signals clicked, activated and textEdited answer to the user and not to
// setCurrentIndex, setText or clear; the code here can therefore rewrite the inputs without
// emptying the list through these handlers.
void SearchProfilesPart::connectProfileCriteria()
{
    for (auto it = optPISelect.cbegin(); it != optPISelect.cend(); ++it) {
        // Copied out of the iterator, because the lambda runs long after the loop has moved on.
        const int index = it.key();
        QObject::connect(it.value(), &QRadioButton::clicked, &w, [this, index] { w.optPISelect_Click(index); });
    }
    QObject::connect(cboSelectPI, &QComboBox::activated, &w, &frmSearch::cboSelectPI_Click);
    // The key is passed by reference, so the handler can change it before it reaches the list.
    InstallKeyPress(cboSelectPI, [this](int& keyAscii) { w.cboSelectPI_KeyPress(keyAscii); });
    QObject::connect(txtSelectPI, &QLineEdit::textEdited, &w, &frmSearch::txtSelectPI_Change);
    QObject::connect(txtSelectPIC, &QLineEdit::textEdited, &w, &frmSearch::txtSelectPIC_Change);
    for (QWidget* box :
         {static_cast<QWidget*>(txtSelectPI), static_cast<QWidget*>(txtSelectPIC), static_cast<QWidget*>(cboSelectPI)})
        SelectAllOnFocus(box);
    QObject::connect(cboProfileType, &QComboBox::activated, &w, &frmSearch::cboProfileType_Click);
    QObject::connect(cboProfileFilter, &QComboBox::activated, &w, &frmSearch::cboProfileFilter_Click);
    QObject::connect(cboProfileSort, &QComboBox::activated, &w, &frmSearch::cboProfileSort_Click);
    // dateChanged also fires when code sets a date; the handler merely picks the default button,
    // so that does no harm to the listed rows.
    for (int index : {0, 1})
        QObject::connect(datepickProfiles[index], &QDateEdit::dateChanged, &w,
                         [this, index] { w.datepickProfiles_Change(index); });
}

// Called when an input changes and the listed rows no longer answer to it. One row stays, the
// heading. The pane is written directly here, while the stored gProfileSearchStatus keeps its
// text.
void SearchProfilesPart::resetProfileList()
{
    grdProfiler->setRows(1);
    grdProfiler->setHighLight(false);
    w.statusPane(StatusPane::SearchStatus)->setText(kNoneSelected);
}

void SearchProfilesPart::placeProfileValueBox(bool secondLine)
{
    m_piLine1->removeWidget(txtSelectPI);
    m_piLine2->removeWidget(txtSelectPI);
    // Behind the line's label (and on line 1 behind the list).
    if (secondLine)
        m_piLine2->insertWidget(1, txtSelectPI);
    else
        m_piLine1->insertWidget(2, txtSelectPI);
}

// Switches the page to another criterion in three steps: empty the results, put the inputs back to
// a common state, then show what the criterion needs. A new input has to be hidden in the common
// part as well, or it stays visible after a change to another criterion.
void SearchProfilesPart::optPISelect_Click(int index)
{
    // BuildProfileFilterString branches on this number, so the cases below and the branches there
    // must keep the same numbering.
    mProfileCriterion = static_cast<qint16>(index);
    grdProfiler->setRows(1);
    grdProfiler->setHighLight(false);
    // Stored before SetSearchStatus is called, so the new text is in place when the status is
    // refreshed.
    gProfileSearchStatus = kNoneSelected;
    SetSearchStatus(QStringLiteral("5"), false);

    lblSelectPI[1]->hide();
    txtSelectPI->clear();
    txtSelectPI->hide();
    txtSelectPIC->hide();
    cboSelectPI->clear();
    cboSelectPI->hide();
    placeProfileValueBox(false);
    for (QWidget* widget :
         {static_cast<QWidget*>(lblSelectPI[2]), static_cast<QWidget*>(chkNoResults), static_cast<QWidget*>(chkByDate),
          static_cast<QWidget*>(datepickProfiles[0]), static_cast<QWidget*>(datepickProfiles[1])})
        widget->hide();
    // Just the caption changes; the item keeps its stored sort code, so sorting by it still goes
    // to column 6, whose content depends on the search.
    cboProfileSort->setItemText(3, QStringLiteral("Email"));
    // Shown for the criteria in general; cases 3, 5 and 6 hide the pair that does not apply to
    // them.
    for (QWidget* widget : {static_cast<QWidget*>(lblProfileType), static_cast<QWidget*>(cboProfileType),
                            static_cast<QWidget*>(lblProfileFilter), static_cast<QWidget*>(cboProfileFilter)})
        widget->show();

    QString prompt;
    switch (index) {
    case 0:
    case 1:
        prompt = index == 0 ? QStringLiteral("Enter Last Name:") : QStringLiteral("Enter First Name:");
        txtSelectPI->show();
        txtSelectPI->setFocus();
        break;
    case 2:
        // BuildProfileFilterString reads the same option to choose between unit and state, so
        // prompt and condition have to be changed together.
        if (GetBooleanValue(BoolOption::kIsResidential)) {
            prompt = QStringLiteral("Enter Unit:");
        } else {
            prompt = QStringLiteral("Enter State:");
            lblSelectPI[1]->setText(QStringLiteral("Enter City (Opt):"));
            lblSelectPI[1]->show();
            txtSelectPIC->show();
        }
        txtSelectPI->show();
        txtSelectPI->setFocus();
        break;
    case 3:
        prompt = QStringLiteral("Select Indicator:");
        lblProfileType->hide();
        cboProfileType->hide();
        // A hidden list should not carry on an earlier choice.
        cboProfileType->setCurrentIndex(-1);
        lblSelectPI[1]->setText(QStringLiteral("Enter Value (Opt):"));
        lblSelectPI[1]->show();
        // Without a result the list stays empty as cleared above, and a search then asks for an
        // indicator.
        if (const auto types = GetProfileTypes(false, false, true)) {
            for (const ProfileTypeEntry& entry : *types)
                cboSelectPI->addItem(entry.text, entry.data);
        }
        // Adding the first item to an empty list makes it current, so the choice is taken back and
        // the user has to make one.
        cboSelectPI->setCurrentIndex(-1);
        cboProfileSort->setItemText(3, QStringLiteral("Selection"));
        placeProfileValueBox(true);
        txtSelectPI->show();
        cboSelectPI->show();
        cboSelectPI->setFocus();
        break;
    case 4:
        prompt = QStringLiteral("Select Group:");
        if (const auto groups = GetGroupNames()) {
            // The group's id travels as item data; the filter is built from it and not from the
            // name.
            for (const GroupItem& group : *groups)
                cboSelectPI->addItem(group.GroupName, group.GroupID);
        }
        cboSelectPI->setCurrentIndex(-1);
        cboSelectPI->show();
        cboSelectPI->setFocus();
        break;
    case 5:
        prompt = QStringLiteral("Select Contact Type:");
        lblProfileType->hide();
        cboProfileType->hide();
        cboProfileType->setCurrentIndex(-1);
        fillFromPickList(cboSelectPI, QStringLiteral("Contacted"));
        chkNoResults->show();
        chkByDate->show();
        // Hiding the check box does not clear its tick, so coming back to this criterion has to
        // bring the dates back as well. Label 1 serves here as the caption of the first date.
        if (chkByDate->isChecked()) {
            for (QWidget* widget :
                 {static_cast<QWidget*>(datepickProfiles[0]), static_cast<QWidget*>(datepickProfiles[1]),
                  static_cast<QWidget*>(lblSelectPI[2]), static_cast<QWidget*>(lblSelectPI[1])})
                widget->show();
            lblSelectPI[1]->setText(QStringLiteral("Enter Contact Date:"));
        }
        cboSelectPI->show();
        cboSelectPI->setFocus();
        break;
    case 6:
        prompt = QStringLiteral("Select Profile Type:");
        // The criterion itself picks the type. GetTheProfiles ignores the type filter while it is
        // hidden, so hiding it also switches it off.
        lblProfileFilter->hide();
        cboProfileFilter->hide();
        fillFromPickList(cboSelectPI, kOtherTypeProfile);
        cboSelectPI->show();
        cboSelectPI->setFocus();
        break;
    default:
        break;
    }
    // Criteria without an input, such as 7 and 8, arrive here with an empty prompt, which clears
    // the label of the previous one.
    lblSelectPI[0]->setText(prompt);
}

// Checks the criterion's input and turns it into conditions plus a line in words. A missing input
// is reported and gives nullopt, with the window's text left empty, because the line is built in a
// local and stored at the end.
std::optional<ProfileFilter> SearchProfilesPart::BuildProfileFilterString()
{
    w.mSelectionText.clear();
    ProfileFilter filter;
    QString line;
    const int criterion = mProfileCriterion;
    const bool chosen = cboSelectPI->currentIndex() >= 0;
    const QString choice = chosen ? cboSelectPI->currentText() : QString();

    if (criterion >= 0 && criterion <= 2) {
        QString typed = txtSelectPI->text();
        // The prepared text goes back into the box before the test for blank, so the user sees the
        // text that the line will quote.
        txtSelectPI->setText(PrepareSQLTextKeepAmp(typed));
        const QString shown = txtSelectPI->text().trimmed();
        if (shown.isEmpty()) {
            tellMissing(kEnterInformation, txtSelectPI);
            return std::nullopt;
        }
        // The condition gets single apostrophes, the line keeps the text as shown in the box.
        const QString pattern = ContainsPattern(boundText(shown));
        if (criterion == 0) {
            filter.where(Field::LastName, Match::Like, pattern);
            line = QStringLiteral("Where Last Name contains ") + shown;
        } else if (criterion == 1) {
            filter.where(Field::FirstName, Match::Like, pattern);
            line = QStringLiteral("Where First Name contains ") + shown;
        } else if (GetBooleanValue(BoolOption::kIsResidential)) {
            filter.where(Field::Unit, Match::Like, pattern);
            line = QStringLiteral("Where Unit contains ") + shown;
        } else {
            filter.where(Field::State, Match::Like, pattern);
            line = QStringLiteral("Where State contains ") + shown;
            // The city is optional: blank adds no condition. Otherwise its blanks at the ends stay
            // in the pattern and are trimmed in the line.
            const QString city = txtSelectPIC->text();
            if (!city.trimmed().isEmpty()) {
                // The city is matched as typed.
                filter.where(Field::City, Match::Like, ContainsPattern(city));
                line += QStringLiteral("And City contains ") + city.trimmed();
            }
        }
    } else if (criterion == 3) {
        if (!chosen) {
            tellMissing(selectFirst("Indicator"), cboSelectPI);
            return std::nullopt;
        }
        // The indicator must match in full; a value, if entered, is added as a second condition
        // that needs to be merely contained.
        filter.where(Field::PreferenceType, Match::Equal, choice);
        const QString value = txtSelectPI->text();
        if (value.trimmed().isEmpty()) {
            line = QStringLiteral("Where Indicator = ") + choice;
        } else {
            // The value is matched as typed.
            filter.where(Field::PreferenceSelection, Match::Like, ContainsPattern(value));
            line = QStringLiteral("Where Indicator ") + choice + QStringLiteral(" contains ") + value;
        }
    } else if (criterion == 4) {
        if (!chosen) {
            tellMissing(selectFirst("Group"), cboSelectPI);
            return std::nullopt;
        }
        filter.where(Field::GroupID, Match::Equal, cboSelectPI->currentData().toInt());
        line = QStringLiteral("Where Group Name = ") + choice;
    } else if (criterion == 5) {
        // A contact type is optional here. The "With NO Results" box is not read in this method;
        // GetTheProfiles passes it to the search itself.
        if (chosen) {
            filter.where(Field::ContactType, Match::Equal, choice);
            line = QStringLiteral("Where Contact without Results is ") + choice;
        } else {
            line = QStringLiteral("Where Contacts without Results Have Been Selected ");
        }
        if (chkByDate->isChecked()) {
            // Two conditions form the range, and both end dates belong to it: 1 to 7 May asks for
            // at least the 1st and at most the 7th.
            filter.where(Field::ContactDate, Match::AtLeast, Vb::dbDate(datepickProfiles[0]->date()));
            filter.where(Field::ContactDate, Match::AtMost, Vb::dbDate(datepickProfiles[1]->date()));
        }
    } else if (criterion == 6) {
        // "No Filter" heads the list of types; it names no type.
        if (!chosen || choice == kNoFilter) {
            tellMissing(selectFirst("Profile Type"), cboSelectPI);
            return std::nullopt;
        }
        filter.where(Field::ProfileType, Match::Equal, choice);
        line = QStringLiteral("Where Profile Type = ") + choice;
    } else if (criterion == 8) {
        filter.where(Field::Private, Match::Equal, 1);
        line = QStringLiteral("Where Profile Is Viewable Only By Authorized Users.");
    } else {
        line = QStringLiteral("Where All Profiles Have Been Selected ");
    }

    // A filter without conditions gets the general text, whatever the branch above put into line,
    // and no sort order is named.
    w.mSelectionText = filter.isBlank() ? QStringLiteral("Where All Entries Have Been Selected ")
                                        : line + QStringLiteral(", Sorted by ") + mProfileSortText;
    // The line also travels with the filter, so its user need not ask the window for it.
    filter.selectionLine = w.mSelectionText;
    return filter;
}

// A new choice makes both the rows and the typed value stale. Clearing the box does not fire
// textEdited, so txtSelectPI_Change is not run a second time from here.
void SearchProfilesPart::cboSelectPI_Click()
{
    resetProfileList();
    txtSelectPI->clear();
    w.setDefaultButton(w.pbSearch[3]);
}

// Typing can change the choice through the completion, so the rows are dropped as after a click.
void SearchProfilesPart::cboSelectPI_KeyPress(int& keyAscii)
{
    ComboAutoComplete(cboSelectPI, keyAscii);
    resetProfileList();
}

void SearchProfilesPart::txtSelectPI_Change()
{
    resetProfileList();
    w.setDefaultButton(w.pbSearch[3]);
}

void SearchProfilesPart::txtSelectPIC_Change()
{
    resetProfileList();
    w.setDefaultButton(w.pbSearch[3]);
}

// The type decides what a column shows, which takes a new search; the old rows are therefore
// removed and not altered in place.
void SearchProfilesPart::cboProfileType_Click()
{
    resetProfileList();
}

void SearchProfilesPart::cboProfileFilter_Click()
{
    // The chosen filter applies at the next search.
}

// The rows stay; a changed date just makes the search button the default.
void SearchProfilesPart::datepickProfiles_Change(int)
{
    w.setDefaultButton(w.pbSearch[3]);
}

// Sorts the rows already listed, without a new search, and keeps code and caption for the next
// one. While the window sets its own controls the call is ignored.
void SearchProfilesPart::cboProfileSort_Click()
{
    if (w.mSettingControls)
        return;
    if (cboProfileSort->currentIndex() < 0)
        cboProfileSort->setCurrentIndex(0);
    mProfileSort = static_cast<qint16>(cboProfileSort->currentData().toInt());
    mProfileSortText = cboProfileSort->currentText();
    // Drawing is off during the sort and must come on again at the end, so no return may be added
    // in between.
    grdProfiler->setRedraw(false);
    grdProfiler->setHighLight(false);
    // The position is the sort code stored in the list: 2, "State and City", sorts by column 3 and
    // then 4. Code 4 has no entry and is stopped by the size test, so the present order stays.
    static const QList<QList<int>> keys = {{0}, {1}, {3, 4}, {6}};
    if (mProfileSort >= 0 && mProfileSort < keys.size() && grdProfiler->Rows() > 1)
        SortRowsByColumns(grdProfiler, keys.at(mProfileSort));
    // More than two rows means at least two below the heading; a single one keeps its color band.
    if (grdProfiler->Rows() > 2)
        RedrawRowColors(grdProfiler);
    grdProfiler->setRedraw(true);
}
