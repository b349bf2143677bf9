#pragma once

#include <contacts/GuestList.h>
#include <logbook/LogbookOpening.h>
#include <printing/PrintRequest.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QVariant>

#include <memory>

class ClickLabel;
class ContactGridFill;
class EventGridFill;
class frmSearch;
class LogbookGridFill;
class LogbookListHost;
class MSFlexGrid;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

// The result grids of the search pages and what is done from them: clicks, the floating details
// box and the right-button menus; opening and adding contacts, events and logbook entries, and the
// rows the entry window writes back; the lists taken out of the grids (the contact and profile
// extracts, the import programs, the guest lists, confirmations and itineraries). The main
// window's handlers of these controls hand over to the part.
class SearchResultsPart
{
public:
    explicit SearchResultsPart(frmSearch& frame);
    ~SearchResultsPart();

    void connectGridCommands();
    void connectListCommands();
    void connectLogbookCommands();

    // The entry window through its hook; false when one is open already.
    bool showLogbookEntry(qint32 logId, const QString& openedFrom);
    // Opening and adding logbook entries from the result grids.
    void cmdAdd_Click(int index);
    // Prints a guest events list: 0 on-going, 1 running now, 2 future.
    void cmdPrintGL_Click(int index);
    void pbNewLogEntry_Click();
    // The contact manager, on a new contact or on the contact list's chosen row.
    void pbNewContact_Click();
    void showContactManager();
    // The event window over the Events grid and lblEventID.
    void showEventManager();
    void grdSearch_DblClick(int index);
    // A click sorts by a heading or shows the whole text of a cut-off cell in the floating box; the
    // next pointer move hides the box; the right button offers the Logbook and Contacts menus. The
    // cell under the pointer is the grid's MouseRow and MouseCol; the pointer itself is mGridCursor
    // (pixels in resizerMain).
    void grdSearch_Click(int index);
    void grdSearch_MouseMove(int index);
    void grdSearch_MouseUp(int index, Qt::MouseButton button);
    // A click on the pop-up text of the result lists hides it.
    void txtLogBookMsg_Click();
    void txtOverlay_DblClick();
    void mnuDialerCreateLogbook_Click();
    // A new current logbook entry for the contact.
    void showNewEntryForPickedContact(qint32 contactId);
    void mnuDialerWebSite_Click();
    void pbNewEvent_Click();
    void cmdContactCSV_Click();
    void optExtract_Click(int index);
    void cmdExtract_Click();
    void cmdImportC_Click();
    void pbImport_Click();
    void pbImportEvents_Click();
    void cmdPrintGLc_Click();
    void imgPrintConfirmations_DblClick();
    void mnuContextPrintConfirmation_Click();
    void cmdItinerary_Click();
    // What the entry window is handed when the main window opens it.
    LogbookOpening logbookOpening() const;
    // Shows the menu at the grid pointer (mGridCursor) with its default action; the click that
    // ends it is not a grid click.
    void showMenuAtCursor(QMenu* menu, QAction* defaultAction);
    // What the window's printouts read of its controls, taken at the request (the print context
    // "frmSearch").
    QHash<QString, QVariant> printContextValues() const;

    QMenu* mnuContext = nullptr;
    QAction* mnuContextPrintConfirmation = nullptr;
    QMenu* mnuDialer = nullptr;
    QAction* mnuDialerCreateLogbook = nullptr;
    QAction* mnuDialerWebSite = nullptr;
    QPoint mGridCursor;
    // Set once a right-button menu was shown: the click that follows it is not a grid click.
    bool mSkipGridClick = false;
    bool mDialerLogbookBusy = false;
    bool mDialerWebSiteBusy = false;
    QMap<int, QRadioButton*> optExtract;
    QPushButton* cmdExtract = nullptr;
    ClickLabel* imgPrintConfirmations = nullptr;
    QLabel* imgCheckMark = nullptr; // hidden: the check mark the Logbook list prints for complete entries
    qint16 mExtractOption = 0;
    bool mExtractBusy = false;
    bool mGuestListBusy = false;
    bool mEventsListBusy = false;
    bool mConfirmationsBusy = false;
    bool mConfirmationBusy = false;
    // The lists the entry window writes saved and deleted entries back to.
    std::unique_ptr<LogbookListHost> m_logbookList;
    // The fills of the Contacts, Events and Logbook lists, whose rest may still be coming.
    std::unique_ptr<ContactGridFill> m_contactFill;
    std::unique_ptr<EventGridFill> m_eventFill;
    std::unique_ptr<LogbookGridFill> m_logbookFill;

private:
    // The body of cmdAdd_Click, inside its error box.
    void addRecord(int index);
    void showCellDetails(int index, MSFlexGrid* grid, int row, int col);
    void showPrintWindow(const QString& window, const PrintAsk& ask);
    // The Contacts tab's guest-list criteria as its controls stand.
    GuestListCriteria guestListCriteria() const;
    // Rewrites the Notify cells of the listed rows of these entries, while the list shows the
    // entries' Notified text there.
    static void showEntriesNotified(MSFlexGrid* grid, const QList<qint32>& logIds, const QString& notified);
    void printConfirmations(MSFlexGrid* grid, int row, bool noPreviewOnce = false);
    void runProgram(const QString& program);

    frmSearch& w;
};
