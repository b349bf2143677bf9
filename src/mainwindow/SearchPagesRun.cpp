// Running the searches of the main window: the size checks, the lists, the sort lists and
// the controls that empty a grid when the criteria change.
#include "SearchPagesPart.h"

#include "frmSearch.h"

#include "CommandIds.h"
#include "MainWindowGlobals.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <common/modFlexGridSort.h>
#include <contacts/ContactGridFill.h>
#include <events/EventGridFill.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/DataEntryLines.h>
#include <logbook/LogbookGridFill.h>
#include <logbook/LogbookQuery.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileLookups.h>
#include <startup/Globals.h>
#include <startup/clsMousePtr.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <exception>

namespace {

const QString kGuestViewer = QStringLiteral("Guest Viewer");
// Line break inside the message texts below.
const QChar kCr(13);

// The count line of a filled list.
QString countLine(qint32 rows)
{
    // Only the Logbook list words its count through here. The Contacts and Events searches pass
    // their row count straight to EntriesSelectedLine.
    return rows == 0 ? QStringLiteral("0 Entries were selected.") : EntriesSelectedLine(rows);
}

// The count and the phrase are joined without a separator, so the phrase has to begin with a
// space: 2400 and " entries in the Contact List" give "There are 2400 entries in the Contact
// List".
QString refusal(qint32 count, const QString& phrase)
{
    return QStringLiteral("There are ") + QString::number(count) + phrase + kCr +
           QStringLiteral(" meeting the selection requirements.") + kCr +
           QStringLiteral(" Please refine your selection criteria");
}

// The question of the Contacts, Events and Profiles pages.
QString listQuestion(qint32 count, const QString& list)
{
    // The text supplies the word "List" itself at the start of its second line, so callers pass
    // the bare name, such as "Contact".
    return QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" entries in the ") + list + kCr +
           QStringLiteral(" List meeting the selection requirements.") + kCr +
           QStringLiteral(" Shall we list them all?");
}

} // namespace

// Both limits are exclusive. With 1000 and 2000, a count of 1000 passes silently, 1001 to 2000
// puts the question, and 2001 is refused. The refusal is tested first because a count above it is
// also above the asking limit.
bool SearchPagesPart::sizeCheckAllows(qint32 count, qint32 asked, qint32 refused, const QString& refusalText,
                                      const QString& question)
{
    if (count > refused) {
        Prompt::msgBox(refusalText);
        return false;
    }
    if (count > asked)
        return Prompt::msgBox(question, Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
    return true;
}

void SearchPagesPart::RunSearch(int index)
{
    if (index < 0 || index > 2)
        return;
    // Without a logged-on name the click only opens the logon. The search is not taken up again
    // here afterwards.
    if (gConciergeName.trimmed().isEmpty()) {
        w.Logon(true);
        return;
    }
    // Lives until the function returns, so it spans the whole search, including a size question
    // put on the way.
    clsMousePtr hourglass;
    gLastActivity = Clock::now();
    // value() gives null for a tab that has no grid, where operator[] would add an empty entry to
    // the map.
    if (MSFlexGrid* grid = w.grdSearch.value(gCurrentTab))
        grid->setHighLight(false);
    if (index == 0)
        searchContacts();
    else if (index == 1)
        searchEvents();
    else
        searchLogbook();
}

void SearchPagesPart::searchContacts()
{
    // Done ahead of the rights and size checks, so it takes effect even when the search is then
    // dropped.
    w.m_contactId.show(0);
    // Any one of four things lets the search through: gAuthorized, gRestricted, the Guest Viewer
    // name or right 13 for Contacts. The right is looked up only when the other three fail.
    if (!gAuthorized && !gRestricted && gConciergeName != kGuestViewer && !w.hasRight(QStringLiteral("Contacts"), 13)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Search for Contacts."));
        return;
    }
    const bool noCity = cboCityNames->currentIndex() == -1;
    // Only criterion 14 without a city is counted beforehand. A chosen city or another criterion
    // goes straight to the fill.
    if (noCity && mContactCriterion == 14) {
        const qint32 count = GetContactCount();
        if (!sizeCheckAllows(count, 1000, 2000, refusal(count, QStringLiteral(" entries in the Contact List")),
                             listQuestion(count, QStringLiteral("Contact"))))
            return;
    }
    if (mContactCriterion == 15 && noCity)
        w.mSelectionText = QStringLiteral("Where All Open Table Restaurants Have Been Selected ");

    MSFlexGrid* grid = w.grdSearch.value(gCurrentTab);
    // Gathers the page's controls into one value for the fill. A list with nothing chosen is
    // passed as an empty string, not as an index of -1.
    ContactSearch search;
    search.criterion = mContactCriterion;
    search.sortCode = mContactSort;
    search.text = txtSelect[0]->text();
    search.startsWith = chkStartWith->isChecked();
    search.keyword = cboSelect[0]->currentIndex() >= 0 ? cboSelect[0]->currentText() : QString();
    search.city = noCity ? QString() : cboCityNames->currentText();
    search.byArea = chkArea->isChecked();
    search.languageId = gLanguageID;
    search.showPrivate = gAuthorized;
    search.selectContactId = w.m_contactId.id;
    // The filler is kept in the window because rows can go on arriving after this function has
    // returned. It is replaced only when the current tab's grid is not the one it was made for.
    if (!w.m_contactFill || w.m_contactFill->grid() != grid)
        w.m_contactFill = std::make_unique<ContactGridFill>(grid);
    // The count follows the rows of a long list as they arrive; the status line shows it while the
    // list's tab is in front.
    const int tab = gCurrentTab;
    // The tab number is captured by value, since gCurrentTab may have changed by the time a count
    // arrives. The status text and the CSV button are updated regardless; only the display depends
    // on the tab being in front.
    auto counted = [this, tab](qint32 rows, bool) {
        gContactSearchStatus = EntriesSelectedLine(rows);
        cmdContactCSV->setEnabled(rows > 0);
        if (gCurrentTab == tab)
            SetSearchStatus(QString::number(tab), false);
    };
    const ContactGridFill::Filled filled = w.m_contactFill->fill(search, VisibleGridRows(grid), counted);
    // After a refusal the focus goes to the text box for criteria 10 to 12 only. For the others it
    // stays where it is.
    if (filled.outcome == ContactSearchResult::Outcome::Refused) {
        if (mContactCriterion >= 10 && mContactCriterion <= 12)
            txtSelect[0]->setFocus();
        return;
    }
}

void SearchPagesPart::searchEvents()
{
    w.m_eventId.show(0);
    // Only criterion 24 is counted first, with the same limits as the contacts: a question above
    // 1000 and a refusal above 2000.
    if (mEventCriterion == 24) {
        const qint32 count = GetEventCount();
        if (!sizeCheckAllows(count, 1000, 2000, refusal(count, QStringLiteral(" entries in the Event List")),
                             listQuestion(count, QStringLiteral("Event"))))
            return;
    }
    MSFlexGrid* grid = w.grdSearch.value(gCurrentTab);
    EventSearch search;
    search.criterion = mEventCriterion;
    search.sortCode = mEventSort;
    search.from = datepickEventsFrom->date();
    search.to = datepickEventsTo->date();
    search.text = txtEventSearch->text();
    search.eventType = cboEventType->currentIndex() >= 0 ? cboEventType->currentText() : QString();
    search.selectEventId = w.m_eventId.id;
    if (!w.m_eventFill || w.m_eventFill->grid() != grid)
        w.m_eventFill = std::make_unique<EventGridFill>(grid);
    const int tab = gCurrentTab;
    auto counted = [tab](qint32 rows, bool) {
        gEventSearchStatus = EntriesSelectedLine(rows);
        if (gCurrentTab == tab)
            SetSearchStatus(QString::number(tab), false);
    };
    const EventGridFill::Filled filled = w.m_eventFill->fill(search, VisibleGridRows(grid), counted);
    // A valid filledTo is written back to the date field so that the page shows the end date the
    // fill reports. This comes before the outcome is looked at, so it also applies to a refused
    // search.
    if (filled.filledTo.isValid())
        datepickEventsTo->setDate(filled.filledTo);
    if (filled.outcome == EventSearchResult::Outcome::Refused) {
        if (filled.focus == EventSearchResult::Focus::From)
            datepickEventsFrom->setFocus();
        else
            txtEventSearch->setFocus();
        return;
    }
}

void SearchPagesPart::searchLogbook()
{
    w.m_logbookId.show(0);
    // cboLogSort_Click reads this to know which list to run again when the sort order changes.
    w.mLastLogbookList = QStringLiteral("Search");
    // A search by number skips the size check and BuildSelectionString. Its query holds just the
    // ID and the chosen element, while the date option still goes along as the time frame.
    if (mLogbookCriterion == 8) {
        // The test is for a missing value, not for zero, so an entered 0 is searched like any
        // other number.
        const std::optional<double> logId = Vb::CDbl(txtLogSearch->text());
        if (!logId) {
            Prompt::msgBox(QStringLiteral("Please enter the Logbook ID number."));
            return;
        }
        LogbookQuery query;
        query.where(LogbookQuery::Field::LogID, LogbookQuery::Match::Equal, *logId);
        query.element = chosenElement();
        GetTheLogEntries(mLogbookSort, mDateOption, query);
        return;
    }
    // The count is taken only when nothing narrows the list: status All, criterion 7, the first
    // profile type, no category and All Dates. A change in any one of them skips the size check.
    if (mStatusOption == 2 && mLogbookCriterion == 7 && cboSearchProfileTypes->currentIndex() == 0 &&
        cboCategory->currentIndex() == -1 && mDateOption == 2) {
        const qint32 count = GetLogbookCounts(m_which == LogSource::Archive);
        // Worded here because listQuestion would add "List" after the name.
        const QString question =
            QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" entries in the Logbook") + kCr +
            QStringLiteral(" meeting the selection requirements.") + kCr + QStringLiteral(" Shall we list them all?");
        // The Logbook limits are half those of Contacts and Events: 800 entries bring the
        // question, 1001 the refusal.
        if (!sizeCheckAllows(count, 500, 1000, refusal(count, QStringLiteral(" entries in the Logbook")), question))
            return;
    }
    // An empty result ends the search quietly, as BuildSelectionString has already told the user
    // what is missing.
    const auto query = BuildSelectionString();
    if (query)
        GetTheLogEntries(mLogbookSort, mDateOption, *query);
}

void SearchPagesPart::GetTheLogEntries(int sortCode, int timeFrame, const LogbookQuery& query)
{
    // The rows go to the tab in front, not to a fixed Logbook grid, so the caller must have the
    // wanted tab selected.
    MSFlexGrid* grid = w.grdSearch.value(gCurrentTab);
    if (!grid)
        return;
    LogbookListRequest request;
    request.query = query;
    request.sortCode = sortCode;
    request.timeFrame = timeFrame;
    request.source = m_which;
    if (!w.m_logbookFill || w.m_logbookFill->grid() != grid)
        w.m_logbookFill = std::make_unique<LogbookGridFill>(grid);
    // The count follows the rows of a long list as they arrive; the status line shows it while the
    // list's tab is in front.
    const int tab = gCurrentTab;
    auto counted = [tab](qint32 rows, bool) {
        gLogbookSearchStatus = countLine(rows);
        if (gCurrentTab == tab)
            SetSearchStatus(QString::number(tab), false);
    };
    w.m_logbookFill->fill(request, w.m_logbookId.id, VisibleGridRows(grid), counted);
}

void SearchPagesPart::SearchProfiles()
{
    try {
        // Declared inside the try block, so it is destroyed before the handler below opens its
        // error box.
        clsMousePtr hourglass;
        w.grdProfiler->setHighLight(false);
        w.m_contactId.show(0);
        if (w.mProfileCriterion == 7) {
            // The first filter entry counts as no filter: index 0 and -1 both give an empty type.
            const QString type = w.cboProfileFilter->currentIndex() > 0 ? w.cboProfileFilter->currentText() : QString();
            const qint32 count = GetProfileCount(type);
            if (!sizeCheckAllows(count, 500, 1000, refusal(count, QStringLiteral(" entries in the Profile List")),
                                 listQuestion(count, QStringLiteral("Profile"))))
                return;
        }
        const auto filter = w.m_profiles->BuildProfileFilterString();
        if (!filter)
            return;
        // Settles which column the profile list shows and whether it is a preference. With no type
        // chosen the criterion decides. An entry with a leading asterisk loses it and is no
        // preference, so "*Name" becomes the column "Name"; any other entry is a preference under
        // its own text.
        QString column;
        bool preference = false;
        if (w.cboProfileType->currentIndex() < 0) {
            column = w.mProfileCriterion == 5 ? QStringLiteral("Contact Type") : QStringLiteral("Email Address");
        } else if (w.cboProfileType->currentText().startsWith(QLatin1Char('*'))) {
            column = w.cboProfileType->currentText().mid(1);
        } else {
            column = w.cboProfileType->currentText();
            preference = true;
        }
        // The fourth sort entry is renamed to match the column just settled, so the sort list
        // names what the grid shows. The count check covers a list that is still shorter.
        if (w.cboProfileSort->count() > 3)
            w.cboProfileSort->setItemText(3, w.mProfileCriterion == 3 ? QStringLiteral("Selection") : column);
        // The Tag keeps the filter text that goes with this search. While the filter is hidden,
        // its first entry stands in for whatever was left selected.
        w.cboProfileFilter->setProperty("Tag", w.cboProfileFilter->isVisible() ? w.cboProfileFilter->currentText()
                                                                               : w.cboProfileFilter->itemText(0));
        w.m_profiles->GetTheProfiles(w.mProfileSort, *filter, w.mProfileCriterion, column, preference);
    } catch (const std::exception& error) {
        Prompt::errorBoxProcedure(0, QString::fromLocal8Bit(error.what()), QStringLiteral("SearchProfiles"),
                                  QStringLiteral("Form frmSearch"));
    }
}

// The single row left is the heading. The sort handlers take more than one row to mean that a list
// is showing, so after a reset a new sort order is stored without starting a search. Tab 5 is left
// alone.
void SearchPagesPart::ResetSearchGrid()
{
    if (gCurrentTab == 5)
        return;
    if (MSFlexGrid* grid = w.grdSearch.value(gCurrentTab)) {
        grid->setRows(1);
        grid->setHighLight(false);
    }
}

void SearchPagesPart::pbSearch_Click(int index)
{
    if (index >= 0 && index <= 2)
        RunSearch(index);
    else if (index == 3)
        SearchProfiles();
    // Index 4 is the Messages page's search, which the message centre provides.
}

void SearchPagesPart::txtLogSearch_KeyPress(int& keyAscii)
{
    if (keyAscii != 13)
        return;
    // Zeroed through the reference to tell the caller that the Enter key has been used up.
    keyAscii = 0;
    RunSearch(2);
}

void SearchPagesPart::txtLogSearch_Change()
{
    w.setDefaultButton(w.pbSearch[2]);
}

void SearchPagesPart::cboCategory_Click()
{
    ResetSearchGrid();
}

void SearchPagesPart::cboCityNames_Click()
{
    ResetSearchGrid();
}

void SearchPagesPart::cboSearchProfileTypes_Click()
{
    // While the Tag reads "Loading", a change of selection leaves the grid as it is.
    if (cboSearchProfileTypes->property("Tag").toString() != QLatin1String("Loading"))
        ResetSearchGrid();
}

void SearchPagesPart::chkNoCancels_Click()
{
    ResetSearchGrid();
}

void SearchPagesPart::chkStartWith_Click()
{
    ResetSearchGrid();
}

void SearchPagesPart::chkNoResults_Click()
{
    w.m_profiles->resetProfileList();
}

void SearchPagesPart::optSelectDate_Click(int index)
{
    mDateOption = static_cast<qint16>(index);
    // value() gives an empty caption for an index outside the list instead of failing.
    mDateOptionText = kDateOptionCaptions.value(index);
    ResetSearchGrid();
}

void SearchPagesPart::optStatus_Click(int index)
{
    mStatusText = kStatusCaptions.value(index);
    mStatusOption = static_cast<qint16>(index);
    // The option is stored either way. Only the emptying of the grid is held back while
    // mSettingControls is set.
    if (!w.mSettingControls)
        ResetSearchGrid();
}

void SearchPagesPart::selectStatus(int index)
{
    // setChecked does not emit clicked(), so the handler is called directly. The index must be one
    // of the buttons already in the map, because operator[] would return a null pointer for a
    // missing one.
    optStatus[index]->setChecked(true);
    optStatus_Click(index);
}

void SearchPagesPart::selectDateOption(int index)
{
    optSelectDate[index]->setChecked(true);
    optSelectDate_Click(index);
}

void SearchPagesPart::cboContactSort_Click()
{
    if (w.mSettingControls)
        return;
    if (cboContactSort->currentIndex() < 0)
        cboContactSort->setCurrentIndex(0);
    // The sort code is the entry's data, not its position in the list.
    mContactSort = static_cast<qint16>(cboContactSort->currentData().toInt());
    mContactSortText = cboContactSort->currentText();
    // A new contact order means a new search, with its rights and size checks. The row test looks
    // at grid 0 while the reset and the search work on the current tab, so the Contacts page is
    // expected in front.
    if (w.grdSearch[0]->Rows() > 1) {
        ResetSearchGrid();
        RunSearch(0);
    }
}

void SearchPagesPart::cboLogSort_Click()
{
    if (w.mSettingControls)
        return;
    if (cboLogSort->currentIndex() < 0)
        cboLogSort->setCurrentIndex(0);
    mLogbookSort = static_cast<qint16>(cboLogSort->currentData().toInt());
    mLogbookSortText = cboLogSort->currentText();
    if (w.grdSearch[2]->Rows() > 1) {
        ResetSearchGrid();
        // The rows may come from either of two lists, so the one last run is repeated in the new
        // order.
        if (w.mLastLogbookList == QLatin1String("DueAndOver"))
            w.cmdGetToday_Click();
        else
            RunSearch(2);
    }
}

void SearchPagesPart::cboEventSort_Click()
{
    if (w.mSettingControls)
        return;
    if (cboEventSort->currentIndex() < 0)
        cboEventSort->setCurrentIndex(0);
    mEventSort = static_cast<qint16>(cboEventSort->currentData().toInt());
    mEventSortText = cboEventSort->currentText();
    // The shown rows are sorted in place; the next search orders by the code.
    struct Key
    {
        int column;
        bool numeric;
    };
    // Maps each event sort code to a grid column and says whether it compares as numbers. Code 22
    // sorts column 7 as text, code 24 column 5 as numbers, so that 9 comes before 10. An unknown
    // code falls back to column 0 as text.
    static const QMap<int, Key> keys = {{20, {0, false}}, {21, {12, false}}, {22, {7, false}},
                                        {23, {9, false}}, {24, {5, true}},   {25, {6, true}}};
    const Key key = keys.value(mEventSort, Key{0, false});
    if (MSFlexGrid* grid = w.grdSearch.value(gCurrentTab); grid && grid->Rows() > 1)
        SortFlexGrid(grid, {key.column}, {false}, {key.numeric});
}

void SearchPagesPart::cmdWhich_Click()
{
    // The rows on show belong to the table being left, so they go before the switch.
    ResetSearchGrid();
    // Worked out before setWhich changes m_which, because the colour and weight below still depend
    // on it.
    const bool toCurrent = m_which != LogSource::Current;
    setWhich(toCurrent ? LogSource::Current : LogSource::Archive);
    QPalette palette = cmdWhich->palette();
    palette.setColor(QPalette::ButtonText, MSFlexGrid::toQColor(toCurrent ? 0 : 255));
    cmdWhich->setPalette(palette);
    QFont font = cmdWhich->font();
    font.setBold(!toCurrent);
    cmdWhich->setFont(font);
}

void SearchPagesPart::setWhich(LogSource source)
{
    // Source and caption change together here. Emptying the grid and restyling the button are left
    // to cmdWhich_Click, so a direct call does neither.
    m_which = source;
    cmdWhich->setText(LogSwitchCaption(source));
}
