// Opening and adding logbook entries from the main window, and the rows the entry window
// writes back to the result grids.
#include "SearchResultsPart.h"

#include "frmSearch.h"

#include "CommandIds.h"
#include "FeatureWindows.h"
#include "FlexGridEventList.h"
#include "LogbookWindows.h"
#include "MainWindowGlobals.h"

#include <startup/UserRights.h>
#include <common/GridRowsComing.h>
#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <contacts/ContactFormOpeners.h>
#include <contacts/ContactGridFill.h>
#include <contacts/FlexGridContactList.h>
#include <contacts/frmContactDoc.h>
#include <contacts/frmContactForm.h>
#include <events/EventGridFill.h>
#include <interfaces/frmOTCancel.h>
#include <interfaces/frmOpenTable.h>
#include <logbook/LogbookGridFill.h>
#include <logbook/LogbookGridRow.h>
#include <reservations/frmReservation.h>
#include <logbook/LogbookListHost.h>
#include <logbook/frmLogbook.h>
#include <printing/engine/PrintOptions.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <exception>

namespace {

// The contacts result grid as the contact manager's list; the contact chosen there is kept by the
// main window.
class SearchContactList : public FlexGridContactList
{
public:
    // The list keeps a reference to the caller's ShownId, not a copy, so that object must outlive
    // the list. showContactManager passes the main window's own m_contactId.
    SearchContactList(MSFlexGrid* grid, ShownId& chosen) : FlexGridContactList(grid), m_chosen(chosen) {}
    void SetChosenContactId(qint32 contactId) override { m_chosen.show(contactId); }

private:
    ShownId& m_chosen;
};

// The column that holds an entry's LogID in a tab's grid; -1 where the rows are no entries.
int logIdColumn(int tab)
{
    // The -1 for other tabs is what makes rowOfEntry find nothing there, so saves, take-overs and
    // deletions leave the Contacts and Events grids alone.
    switch (tab) {
    case 2:
        return LogbookGrid::LogId;
    case 3:
        return MessagesGrid::LogId;
    default:
        return -1;
    }
}

// The main window's result grids as the entry window's list.
class MainWindowLogbookList final : public LogbookListHost
{
public:
    explicit MainWindowLogbookList(frmSearch* window) : m_window(window) {}

    // Writes to grid 2 whichever tab is in front, unlike the other callbacks here, which work on
    // the grid of gCurrentTab.
    void entryAdded(const LogbookGridRow& row, std::optional<qint32> colour) override
    {
        MSFlexGrid* grid = m_window->grdSearch.value(2);
        if (!grid)
            return;
        // The grid is widened before any cell is written, because the loop below addresses columns
        // by their index in row.cells().
        if (grid->Cols() < LogbookGrid::kColumnCount)
            grid->setCols(LogbookGrid::kColumnCount);
        // The new row goes after the whole list, the rows still coming too.
        CompleteRows(grid);
        // Row 0 is the heading, so Rows() is also the index of the next free row. With a heading
        // and 4 entries it is 5: the entry goes to row 5, Rows() becomes 6 and the count line says
        // 5.
        const int r = grid->Rows();
        grid->setRows(r + 1);
        const QStringList cells = row.cells();
        for (int col = 0; col < cells.size(); ++col)
            grid->setTextMatrix(r, col, cells[col]);
        paint(grid, r, colour);
        // The count line follows the rows it counts.
        gLogbookSearchStatus = EntriesSelectedLine(grid->Rows() - 1);
        // With another tab in front the new text only waits in gLogbookSearchStatus, so that tab's
        // own status line is not replaced.
        if (gCurrentTab == 2)
            SetSearchStatus(QStringLiteral("2"), false);
    }

    // Rewrites the entry's row in the grid in front. rowOfEntry gives a row for tabs 2 and 3 only,
    // so past the check below the grid exists and the else branch is the Messages grid.
    void entrySaved(const LogbookGridRow& row, const QString& referDateTyped, std::optional<qint32> colour) override
    {
        const int tab = gCurrentTab;
        MSFlexGrid* grid = m_window->grdSearch.value(tab);
        const int r = rowOfEntry(tab, row.logId);
        if (r < 1)
            return;
        if (tab == 2) {
            const QStringList cells = row.cells();
            using namespace LogbookGrid;
            // Only these columns are refreshed; the row's other cells keep what they held. The
            // column constants double as indexes into cells, so the order of
            // LogbookGridRow::cells() must match the LogbookGrid columns.
            for (int col : {LastName, FirstName, Room, Category, Notify, ReferDate, Time, Description, EnteredBy,
                            SortReferDate, SortReferTime})
                grid->setTextMatrix(r, col, cells[col]);
            // Initials already in the row stay; the entry's own are filled in only where the cell
            // is blank or holds just spaces.
            if (grid->TextMatrix(r, Who).trimmed().isEmpty())
                grid->setTextMatrix(r, Who, row.who);
        } else {
            using namespace MessagesGrid;
            grid->setTextMatrix(r, LogbookName, MessagesNameCell(row.firstName, row.lastName, row.cancelled));
            grid->setTextMatrix(r, RoomNumber, row.roomNumber);
            grid->setTextMatrix(r, Category, row.category);
            // The Messages grid shows the refer date as it was typed, which is why it comes as a
            // separate argument and not out of the row.
            grid->setTextMatrix(r, ReferDate, referDateTyped);
            grid->setTextMatrix(r, Description, row.description);
        }
        paint(grid, r, colour);
    }

    void entryTakenOver(qint32 logId, const QString& initials) override
    {
        const int tab = gCurrentTab;
        const int r = rowOfEntry(tab, logId);
        // A row of 1 or more also proves that the tab has a grid, so the pointer needs no check of
        // its own.
        if (r >= 1)
            m_window->grdSearch.value(tab)->setTextMatrix(r, tab == 2 ? int(LogbookGrid::Who) : int(MessagesGrid::Who),
                                                          initials);
    }

    void entryDeleted(qint32 logId) override
    {
        const int tab = gCurrentTab;
        const int r = rowOfEntry(tab, logId);
        if (r < 1)
            return;
        MSFlexGrid* grid = m_window->grdSearch.value(tab);
        // Rows() of 2 means the heading and this one entry. The list is then cut back to its
        // heading, since an MSFlexGrid does not let its last non-fixed row be removed with
        // RemoveItem.
        if (grid->Rows() == 2)
            grid->setRows(1);
        else
            grid->RemoveItem(r);
        // rowOfEntry has already completed the list, so this counts all the remaining entries: 5
        // entries less one leave Rows() at 5 and a count of 4.
        const QString count = QLatin1Char(' ') + EntriesSelectedLine(grid->Rows() - 1) + QLatin1Char('.');
        // Only the Logbook tab's count is remembered; for the Messages tab it goes to the status
        // pane alone.
        if (tab == 2)
            gLogbookSearchStatus = count;
        m_window->statusPane(StatusPane::SearchStatus)->setText(count);
    }

    // Turns the main window to the current logbook and empties the grid in front, for tabs 0 to 4,
    // down to its heading row.
    void entryCloned() override
    {
        m_window->setWhich(LogSource::Current);
        if (gCurrentTab < 5) {
            if (MSFlexGrid* grid = m_window->grdSearch.value(gCurrentTab))
                grid->setRows(1);
        }
    }

private:
    // The row of the tab's grid that holds the entry: the selected row when it does, else
    // the first that does; -1 when none does. A row of another entry is never written.
    int rowOfEntry(int tab, qint32 logId) const
    {
        const int column = logIdColumn(tab);
        MSFlexGrid* grid = m_window->grdSearch.value(tab);
        // Ids of 0 or less are turned away before the search, and so is a grid too narrow to have
        // the id column.
        if (column < 0 || !grid || grid->Cols() <= column || logId <= 0)
            return -1;
        // The entry's row may be among the rows still coming.
        CompleteRows(grid);
        const QString id = QString::number(logId);
        // The selected row is tried first so that, if an id is listed twice, the row the user
        // stands on is the one changed. The bounds keep out the heading row and a selection past
        // the end.
        if (grid->Row() >= 1 && grid->Row() < grid->Rows() && grid->TextMatrix(grid->Row(), column) == id)
            return grid->Row();
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, column) == id)
                return r;
        }
        return -1;
    }

    // Colours the row by selecting its coloured columns, so it moves the grid's selection to that
    // row and leaves the fill style on Repeat. Without a colour it changes neither the selection
    // nor the row's present colour.
    static void paint(MSFlexGrid* grid, int r, std::optional<qint32> colour)
    {
        if (!colour)
            return;
        // Row and Col come before RowSel and ColSel because setting the former collapses an
        // MSFlexGrid selection to one cell. Repeat then makes the single colour assignment cover
        // the whole selected range.
        grid->setRow(r);
        grid->setCol(LogbookGrid::kFirstColouredColumn);
        grid->setRowSel(r);
        grid->setColSel(LogbookGrid::kLastColouredColumn);
        grid->setFillStyle(MSFlexGrid::FillStyle::Repeat);
        grid->setCellForeColor(*colour);
    }

    frmSearch* m_window;
};

} // namespace

SearchResultsPart::SearchResultsPart(frmSearch& frame) : w(frame) {}

// Defined here and not in the header because the unique_ptr members point to types the header only
// declares; destroying them needs the full definitions included in this file.
SearchResultsPart::~SearchResultsPart() = default;

// Creates the list that the entry window writes back to, so it has to run before an entry window
// is opened; until then m_logbookList.get() is null.
void SearchResultsPart::connectLogbookCommands()
{
    m_logbookList = std::make_unique<MainWindowLogbookList>(&w);
    // A hook that is already set is kept, here and for the hooks below, so another handler can be
    // installed beforehand. showNewLogbookEntry is the exception: it is replaced on each call.
    if (!frmLogbook::hooks().openWindow)
        frmLogbook::hooks().openWindow = &OpenLogbookWindow;
    if (!frmLogbook::hooks().pickContact)
        frmLogbook::hooks().pickContact = &PickLogbookContact;
    if (!frmLogbook::hooks().openTable)
        frmLogbook::hooks().openTable = &BookOpenTable;
    if (!frmLogbook::hooks().cancelOpenTable)
        frmLogbook::hooks().cancelOpenTable = &CancelOpenTableReservation;
    if (!frmReservation::hooks().showLogbook)
        frmReservation::hooks().showLogbook = &ShowLogbookFromReservation;
    if (!frmReservation::hooks().showContactDoc) {
        frmReservation::hooks().showContactDoc = [](QWidget* parent) {
            // The sign-up sheets' tab ("Others" 22) opened the links.
            OpenContactDoc(ContactDocOwner::SignUpSheets(), parent, [] {
                return RightAtClick(QStringLiteral("Others"), 22,
                                    QStringLiteral("You are not authorized to access this tab."));
            });
        };
    }
    // The contact manager's new entry for its contact, on the main window that exists now.
    contactFormOpeners().showNewLogbookEntry = [window = QPointer<frmSearch>(&w)](QWidget*, qint32 contactId) {
        // The QPointer turns null when the main window is destroyed, so a call made through the
        // opener after that does nothing.
        if (window)
            window->showNewEntryForPickedContact(contactId);
    };
    QObject::connect(w.pbNewLogEntry, &QPushButton::clicked, &w, &frmSearch::pbNewLogEntry_Click);
    QObject::connect(w.pbNewContact, &QPushButton::clicked, &w, &frmSearch::pbNewContact_Click);
}

void SearchResultsPart::pbNewContact_Click()
{
    cmdAdd_Click(0);
}

// The list is declared before the form that uses it, so it is destroyed after it. Both live on the
// stack, and the activity time is stamped again once the modal window is done.
void SearchResultsPart::showContactManager()
{
    SearchContactList list(w.grdSearch[0], w.m_contactId);
    frmContactForm form(list, gGoogleMapEnabled || gMapPointInstalled, &w);
    form.Form_Load();
    Prompt::showModal(&form);
    gLastActivity = Clock::now();
}

void SearchResultsPart::showEventManager()
{
    // The list is a local object and its callback captures this part, so the hook may use it only
    // while the call lasts. The chosen event goes to m_eventId.
    FlexGridEventList list(w.grdSearch[1], [this](qint32 eventId) { w.m_eventId.show(eventId); });
    if (w.hooks().showEventManager)
        w.hooks().showEventManager(&w, list);
    else
        w.showFeatureWindow(FeatureWindow::Event);
    gLastActivity = Clock::now();
}

// Takes a snapshot of the window's state. Callers must set m_logbookId and m_which first, as later
// changes do not reach an opening already built.
LogbookOpening SearchResultsPart::logbookOpening() const
{
    LogbookOpening opening;
    opening.currentTab = gCurrentTab;
    opening.source = w.m_which;
    opening.logId = w.m_logbookId.id;
    opening.list = w.grdSearch.value(gCurrentTab);
    // Tab 0 gets no id column, tab 2 the Logbook one, and every other tab the Messages one.
    opening.listLogIdColumn = gCurrentTab == 0 ? -1 : logIdColumn(gCurrentTab == 2 ? 2 : 3);
    return opening;
}

// An installed showLogbookEntry hook takes over completely, including the check for a window that
// is already open.
bool SearchResultsPart::showLogbookEntry(qint32 logId, const QString& openedFrom)
{
    if (w.hooks().showLogbookEntry)
        return w.hooks().showLogbookEntry(logId, openedFrom);
    // The entry window exists once; a second one cannot be shown over it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The window is recognised by its object name, and one that exists but is hidden does not
    // block the new one.
    for (const QWidget* open : windows) {
        if (open->objectName() == QLatin1String("frmLogbook") && open->isVisible())
            return false;
    }
    LogbookOpening opening;
    // Only the exact name frmPresentMsg counts as the pop-up; any other opener is treated as the
    // message button.
    opening.from = openedFrom == QLatin1String("frmPresentMsg") ? LogbookOpening::From::MessagePopup
                                                                : LogbookOpening::From::MessageButton;
    // Filled by hand and not through logbookOpening(), which would take the id from m_logbookId
    // instead of the one passed in. The grid and its id column are left at their defaults.
    opening.currentTab = gCurrentTab;
    opening.source = w.m_which;
    opening.logId = logId;
    if (w.hooks().showLogbook)
        w.hooks().showLogbook(opening, m_logbookList.get());
    return true;
}

void SearchResultsPart::pbNewLogEntry_Click()
{
    cmdAdd_Click(2);
}

namespace {

// The refusals of adding a contact (0) or an event (1), in the order they are tested.
struct AddRefusals
{
    QString area;
    QString noRight;
    QString restricted;
    QString guestViewer;
    QString secured;
};

// Any index but 0 gets the Events texts, so callers must let only 0 and 1 through, as addRecord
// does.
AddRefusals addRefusals(int index)
{
    if (index == 0)
        return {QStringLiteral("Contacts"), QStringLiteral("You are not authorized to Add Contacts."),
                QStringLiteral("As a Restricted User you are not authorized\rto maintain contact information."),
                QStringLiteral("As a Guest Viewer you are not\rauthorized to maintain contact\rinformation."),
                QStringLiteral("Authorization control has been selected and\ryou are not authorized to maintain "
                               "contact\rinformation.")};
    return {QStringLiteral("Events"), QStringLiteral("You are not authorized to Add Events."),
            QStringLiteral("As a Restricted User you are not authorized\rto maintain event information."),
            QStringLiteral("As a Guest Viewer you are not\rauthorized to maintain event\rinformation."),
            QStringLiteral("Event maintenance security has been selected\rand you are not authorized to maintain "
                           "event\rinformation.")};
}

} // namespace

// The index picks the record: 0 a contact, 1 an event, 2 a logbook entry. Only exceptions derived
// from std::exception are caught here.
void SearchResultsPart::cmdAdd_Click(int index)
{
    // Whatever fails while the new record's window is prepared or shown ends here, not in the event loop.
    try {
        addRecord(index);
    } catch (const std::exception& error) {
        Prompt::errorBoxOccurredAt(0, QStringLiteral("cmdAdd_Click"), QStringLiteral("Form frmSearch"),
                                   QString::fromLocal8Bit(error.what()));
    }
}

void SearchResultsPart::addRecord(int index)
{
    gLastActivity = Clock::now();
    if (index == 0 || index == 1) {
        const AddRefusals refusals = addRefusals(index);
        // The missing right is tested first and the first refusal that applies is the only one
        // shown.
        if (!w.holdsRight(refusals.area, 1)) {
            RefuseAtClick(refusals.noRight);
            return;
        }
        // A restricted user is refused even as administrator.
        if (gRestricted) {
            Prompt::msgBox(refusals.restricted);
        } else if (gConciergeName == kGuestViewerName) {
            Prompt::msgBox(refusals.guestViewer);
            return;
        } else if ((index == 0 ? gSecureContacts : gSecureEvents) && !gAuthorized) {
            // The security switch binds only users who are not authorized: with gSecureEvents set,
            // an event is refused while gAuthorized is false and allowed once it is true.
            Prompt::msgBox(refusals.secured);
        } else {
            // With no row selected the window starts a new record.
            w.ResetSearchGrid();
            if (index == 0) {
                // Row 0 is the heading, so this stands for no selection.
                w.grdSearch[0]->setRow(0);
                showContactManager();
            } else {
                w.grdSearch[1]->setRow(0);
                showEventManager();
            }
        }
        gLastActivity = Clock::now();
        return;
    }
    if (index != 2)
        return;
    // Here the guest viewer is tested before the right, the other way round from contacts and
    // events, so a guest viewer without the right sees the guest text.
    if (gConciergeName == kGuestViewerName) {
        Prompt::msgBox(QStringLiteral("As a Guest Viewer you are not\rauthorized to add\rinformation to the logbook."));
        return;
    }
    if (!w.holdsRight(QStringLiteral("Logbook"), 1)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Logbook Entries."));
        return;
    }
    // New entries go to the current logbook; with no row selected the entry window starts a new one.
    w.ResetSearchGrid();
    w.setWhich(LogSource::Current);
    w.cboCategory->setCurrentIndex(-1);
    // The id is cleared and the source switched before logbookOpening() runs, because it copies
    // both. Otherwise the entry window would be handed the entry shown last.
    w.m_logbookId.show(0);
    if (w.hooks().showLogbook)
        w.hooks().showLogbook(logbookOpening(), m_logbookList.get());
    gLastActivity = Clock::now();
}

// Opens the record of the selected row. The id is stored in the main window before the window
// opens, since the openers read it from there; toInt gives 0 for a cell that holds no number.
void SearchResultsPart::grdSearch_DblClick(int index)
{
    MSFlexGrid* grid = w.grdSearch.value(index);
    if (!grid || grid->Rows() <= 1)
        return;
    const int r = grid->Row();
    // Stretches the selection over the whole row: in a grid of 12 columns it runs from column 0 to
    // 11.
    grid->setCol(0);
    grid->setRowSel(r);
    grid->setColSel(grid->Cols() - 1);
    if (index <= 2)
        grid->setHighLight(true);
    switch (index) {
    case 0:
        w.m_contactId.show(grid->TextMatrix(r, 8).toInt());
        showContactManager();
        break;
    case 1:
        w.m_eventId.show(grid->TextMatrix(r, 11).toInt());
        showEventManager();
        break;
    case 2:
    case 3: {
        LogbookOpening opening;
        if (index == 2) {
            w.m_logbookId.show(grid->TextMatrix(r, LogbookGrid::LogId).toInt());
            // Called only after m_logbookId has the row's id. The tab and list it records come
            // from gCurrentTab, not from index.
            opening = logbookOpening();
            // The marker the list keeps with the row, never read off the name cell.
            opening.profileMarker = grid->TextMatrix(r, LogbookGrid::ProfileMarker);
        } else {
            w.m_logbookId.show(grid->TextMatrix(r, MessagesGrid::LogId).toInt());
            opening = logbookOpening();
        }
        if (w.hooks().showLogbook)
            w.hooks().showLogbook(opening, m_logbookList.get());
        break;
    }
    case 4:
        // No window opens for this grid; the text of column 3 is shown in the pop-up box, raised
        // above the controls beside it.
        w.txtLogBookMsg->setPlainText(grid->TextMatrix(r, 3));
        w.txtLogBookMsg->raise();
        w.txtLogBookMsg->show();
        break;
    default:
        break;
    }
    gLastActivity = Clock::now();
}
