// The command bar: its dispatch and the list print.
#include "frmSearch.h"

#include "CommandIds.h"
#include "FeatureWindows.h"
#include "MainWindowGlobals.h"
#include <startup/MakerPages.h>

#include <common/GridRowsComing.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <messages/ShowWhiteboard.h>
#include <common/modDatabaseCommon.h>
#include <platform/Prompt.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportFrame.h>
#include <printing/frmPrintObj.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>

#include <stdexcept>

namespace {

const QString kForm = QStringLiteral("Form frmSearch");

} // namespace

// Runs a command of the bar by its id; an unknown id does nothing. Exceptions end here in an error
// box, because Qt does not support letting them pass through its event handling.
void frmSearch::CommandBarMain_Execute(int id)
{
    using namespace CommandId;
    try {
        switch (id) {
        case Language:
            // The language comes from the combo's current item and not from the command id, so the
            // combo has to hold the choice before this command runs.
            gLanguageID = cboLanguage->currentData().toInt();
            GetFontSettings();
            break;
        case QuickViewer:
            ShowQuickViewer();
            break;
        case MessageCenter:
        case Whiteboard:
            m_launcher->showWhiteboard();
            break;
        case LogOn:
            this->Logon(true);
            break;
        case LogOff:
            SetSearchStatus(QStringLiteral("0"), true);
            this->Logon(false);
            break;
        case QueryMaster:
            showFeatureWindow(FeatureWindow::QueryMaster);
            gLastActivity = Clock::now();
            break;
        case WebPages:
            ShowWebPages();
            break;
        case Tutorials:
            ShellOpenDocument(MakerPages::tutorials());
            break;
        case Website:
            ShellOpenDocument(MakerPages::home());
            break;
        case SkinLuna:
        case SkinRoyale:
        case SkinVista:
        case SkinOffice2007:
        case SkinNone:
            // SkinCommands pairs skin names with command ids. The clicked id is looked up there
            // and the matching name applied; a skin command without a pair changes nothing.
            for (const auto& [name, commandId] : SkinCommands()) {
                if (commandId == id)
                    SetSkinStyle(name);
            }
            break;
        case TabSmall:
        case TabLarge:
            // Both commands share one call: small passes 1, large passes 0. The toolbar sizes
            // below follow the same rule.
            SetTabSize(id == TabSmall ? 1 : 0);
            break;
        case ToolbarSmall:
        case ToolbarLarge:
            SetToolbarSize(id == ToolbarSmall ? 1 : 0);
            break;
        case Export:
            // A refused right leaves the switch before the export window is opened.
            if (!passesRightsTest(QStringLiteral("Globals"), 9,
                                  QStringLiteral("You are not authorized to work with Logbook Export.")))
                break;
            showFeatureWindow(FeatureWindow::Export);
            break;
        case PrintToolbar:
        case PrintMenu:
            PrintMain();
            break;
        case HelpOnline:
            LoadOnlineHelp();
            break;
        case RemoteSupport:
            ShellOpenDocument(MakerPages::remoteSupport());
            break;
        case About:
            showFeatureWindow(FeatureWindow::About);
            gLastActivity = Clock::now();
            setCommandVisible(QueryMaster, false);
            break;
        case Exit:
            if (hooks().updateLogoffDate)
                hooks().updateLogoffDate();
            if (Prompt::msgBox(QStringLiteral("Do you wish to exit the Quorvel?"), Prompt::Buttons::YesNo) ==
                Prompt::Answer::Yes) {
                // QApplication::quit ends the event loop but does not stop the program on the
                // spot, so the form's unload step is run and the window hidden before it.
                Form_QueryUnload();
                hide();
                QApplication::quit();
            }
            break;
        default:
            break;
        }
    } catch (const std::exception& error) {
        Prompt::errorBoxProcedure(0, QString::fromLocal8Bit(error.what()), QStringLiteral("CommandBarMain_Execute"),
                                  kForm);
    }
}

// Prints the list of the current tab. The right is tested first, then m_printBusy keeps a second
// print from starting while one is under way.
void frmSearch::PrintMain()
{
    if (!passesRightsTest(QStringLiteral("Globals"), 1,
                          QStringLiteral("You are not authorized to Print Search Lists.")))
        return;
    if (!m_printBusy) {
        // From here on, each way out that finds the window alive has to clear this flag again, or
        // printing would stay blocked as long as the window lives.
        m_printBusy = true;
        // The window may be closed while a preview is open; then the request just ends.
        const QPointer<frmSearch> self(this);
        try {
            // The first grid row is taken as the heading, so a grid with one row counts as empty
            // and one with two rows has one entry. The lambda reaches through this, so it may be
            // called only while the window exists.
            const auto hasRows = [this](int index) { return grdSearch[index]->Rows() > 1; };
            switch (gCurrentTab) {
            case 4:
            case 6:
                Prompt::msgBox(QStringLiteral("Print feature is not available for this panel."));
                break;
            case 5:
                printList(
                    {.reportName = QStringLiteral("PrintProfileList"), .reportTitle = QStringLiteral("Profile List")},
                    grdProfiler);
                break;
            case 0:
            case 1:
            case 2:
            case 3:
                // For tabs 0 to 3 the tab number is also the index of its grid in grdSearch.
                if (!hasRows(gCurrentTab)) {
                    TellNothingToPrint();
                    break;
                }
                if (gCurrentTab == 0) {
                    // The list's page heading carries the search under its title.
                    printList({.reportName = QStringLiteral("PrintContactList"),
                               .reportTitle = QStringLiteral("Contact List"),
                               .description = mSelectionText,
                               .selection = mSelectionText},
                              grdSearch[0]);
                } else if (gCurrentTab == 1) {
                    // The list's page heading carries the search under its title.
                    printList({.reportName = QStringLiteral("PrintEventList"),
                               .reportTitle = QStringLiteral("Event List"),
                               .description = mSelectionText,
                               .selection = mSelectionText},
                              grdSearch[1]);
                } else if (gCurrentTab == 2) {
                    // The list's page heading carries the search under its title.
                    printList({.reportName = QStringLiteral("PrintLogbookList"),
                               .reportTitle = QStringLiteral("Logbook List"),
                               .description = mSelectionText,
                               .selection = mSelectionText},
                              grdSearch[2]);
                } else {
                    // Tab 3 holds two grids and may print twice: grid 3 here, then grid 4 if it
                    // has rows. Both requests carry the search text as a description but, unlike
                    // the three lists above, set no selection.
                    printList({.reportName = QStringLiteral("PrintLogbookMessages"),
                               .reportTitle = QStringLiteral("Logbook Messages"),
                               .description = mSelectionText},
                              grdSearch[3]);
                    // The window may have gone during the first preview. self is tested before
                    // hasRows, as the lambda would otherwise read a grid of a destroyed window.
                    if (self && hasRows(4))
                        printList({.reportName = QStringLiteral("PrintMessageList"),
                                   .reportTitle = QStringLiteral("Message List"),
                                   .description = mSelectionText},
                                  grdSearch[4]);
                }
                break;
            default:
                break;
            }
        } catch (const std::exception& error) {
            // With the window gone, neither the flag nor the error box may be touched from here;
            // the request ends quietly.
            if (self) {
                m_printBusy = false;
                Prompt::errorBoxOccurredAt(0, QStringLiteral("PrintMain"), kForm, QString::fromLocal8Bit(error.what()));
            }
            return;
        }
        // The panels that cannot print and the empty lists pass here as well, since their break
        // leaves just the switch. Once the window is gone, writing m_printBusy would touch freed
        // memory.
        if (!self)
            return;
        m_printBusy = false;
    }
    // Reached also when a print was already running: the repeated command starts nothing but
    // counts as activity.
    gLastActivity = Clock::now();
}

// Takes the request by value, because the grid is filled in here; callers give the report name and
// texts only.
void frmSearch::printList(PrintAsk ask, MSFlexGrid* grid)
{
    // A printout reads the whole list, the rows still coming too.
    CompleteRows(grid);
    ask.grid = grid;
    // The context is a named object so that it lasts until the function returns and covers both
    // ways of showing the list. As an unnamed temporary it would be destroyed at the end of this
    // line, before the preview starts.
    const ScopedPrintContext context(QStringLiteral("frmSearch"), m_results->printContextValues());
    // When the hook is set it takes the place of the print window and receives the same complete
    // request.
    if (hooks().showListPreview)
        hooks().showListPreview(ask);
    else
        frmPrintObj::Show(ask);
}
