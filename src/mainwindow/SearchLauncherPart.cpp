// The openers of the feature windows: the Others tab's icons, the feature and modeless windows the
// window's commands and parts open, the web pages, the quick viewer, the whiteboard and the help request.
#include "SearchLauncherPart.h"

#include "SearchDesign.h"
#include "frmSearch.h"

#include "FeatureWindows.h"
#include "MainWindowGlobals.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseCommon.h>
#include <messages/ShowWhiteboard.h>
#include <options/frmConfigOpt.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/MakerPages.h>
#include <startup/OptionReaders.h>
#include <startup/MessageCenterPage.h>
#include <startup/UserRights.h>

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <memory>

namespace {

using DesignParts::named;
using DesignParts::px;

// The values are the icon indexes that buildOthersTab hands to the click handlers, and the keys of
// imgOthers and lblOthers. There is no item 4, so a new entry must keep to the numbering that
// buildOthersTab works out.
enum OthersItem {
    Groups = 0,
    Rentals = 1,
    Reservations = 2,
    MessagePage = 3,
    ReportWriter = 5,
    Map = 6,
    LostAndFound = 7,
    KeyControl = 8,
    TimedServices = 9,
    WebSiteImport = 10,
};

// One row ties an icon index to the area and position passed to hasRight, and to the text shown
// when that right is missing. An item without a row is not tested through this table;
// WebSiteImport has none and relies on the logon check in runWebSiteImport.
struct OthersRight
{
    int item;
    const char* area;
    int position;
    const char* refusal;
};

// The right each icon tests for users other than administrators, and its refusal.
const OthersRight kOthersRights[] = {
    {Groups, "Others", 1, "You are not authorized to Work with Groups and Conventions."},
    {Rentals, "Others", 2, "You are not authorized to Work with Rental and Inventory Items."},
    {Reservations, "Others", 3, "You are not authorized to Work with Reservations."},
    {MessagePage, "Others", 4, "You are not authorized to Work with Your Personal Message Center."},
    {ReportWriter, "Others", 5, "You are not authorized to Work with the Logbook Report Writer."},
    {Map, "Others", 6, "You are not authorized to Create Your Own MapPoint Map."},
    {LostAndFound, "AddOns", 2, "You are not authorized to Work with Lost and Found."},
    {KeyControl, "AddOns", 1, "You are not authorized to Work with Key Control."},
    {TimedServices, "AddOns", 3, "You are not authorized to Work with Timed Services."},
};

// The window's name in the error boxes.
const QString kForm = QStringLiteral("Form frmSearch");

} // namespace

// Only the reference is kept, so the main window must outlive the part.
SearchLauncherPart::SearchLauncherPart(frmSearch& frame) : w(frame) {}

// Runs the rights table first and opens something only if no row refuses. For example, index 8
// matches the KeyControl row, asks hasRight("AddOns", 1), and on a refusal shows that row's text
// and returns before the switch is reached.
void SearchLauncherPart::imgOthers_DblClick(int index)
{
    // Stamped before the rights test, so a refused double-click counts as activity too.
    gLastActivity = Clock::now();
    // Administrators skip the table altogether.
    if (!LoggedOnAtClick().administrator) {
        for (const OthersRight& right : kOthersRights) {
            if (right.item == index && !w.hasRight(QString::fromLatin1(right.area), right.position)) {
                RefuseAtClick(QString::fromLatin1(right.refusal));
                return;
            }
        }
    }
    switch (index) {
    case Groups:
        showFeatureWindow(FeatureWindow::Groups);
        break;
    case Rentals:
        showFeatureWindow(FeatureWindow::Rentals);
        break;
    case Reservations:
        showFeatureWindow(FeatureWindow::Reservations);
        break;
    case MessagePage:
        editMessagePage();
        break;
    case ReportWriter:
        // The report writer is the one window opened from here that stays beside the main window;
        // the other feature windows block until they are closed.
        showModelessWindow(FeatureWindow::ReportWriter);
        break;
    case Map:
        openMapPane();
        break;
    case LostAndFound:
        showFeatureWindow(FeatureWindow::LostAndFound);
        break;
    case KeyControl:
        showFeatureWindow(FeatureWindow::KeyControl);
        break;
    case TimedServices:
        showFeatureWindow(FeatureWindow::TimedServices);
        break;
    case WebSiteImport:
        runWebSiteImport();
        break;
    // An index outside the enum, such as the unused 4, does nothing.
    default:
        break;
    }
}

// A single click on the caption does the same as a double-click on the icon, rights test included.
void SearchLauncherPart::lblOthers_Click(int index)
{
    imgOthers_DblClick(index);
}

// The page's path is derived from the initials of the logged-on user. An empty path and a path
// without a file get the same message, so the editor is not opened without a page to work on.
void SearchLauncherPart::editMessagePage()
{
    const QString page = PersonalMessagePagePath(gConciergeInitials);
    if (page.isEmpty() || !FileExists(page)) {
        Prompt::msgBox(QStringLiteral("You have not created your personal message DayBook.\r"
                                      "There is nothing to edit.  Thank you."));
        return;
    }
    // The editor opens on the same page: the logged-on user's.
    showFeatureWindow(FeatureWindow::MessagePageEditor);
}

// Goes to the map pane by way of the main window's own handlers. The tab is selected and recorded
// in gCurrentTab before the pane's button is pressed in code; the two 6s name the same tab and
// must change together.
void SearchLauncherPart::openMapPane()
{
    w.tabControlMain_Select(6);
    gCurrentTab = 6;
    w.cmdSelect_Click(7);
}

void SearchLauncherPart::runWebSiteImport()
{
    // The import writes requests in the user's name: somebody must be logged on.
    if (gConciergeName.trimmed().isEmpty())
        return;
    if (Prompt::msgBox(QStringLiteral("Do you wish to process the Web Site Import?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    // The name is appended without a separator, so gNetworkPath has to end in one. ShowWebPages
    // builds its path the same way.
    WaitForProcessToEnd(gNetworkPath + QStringLiteral("WebImport"), {});
    Prompt::msgBox(QStringLiteral("The Web Site Import process has completed."));
}

// Looks the name up among the registered makers. A name without a maker gets a placeholder window,
// while a maker that returns null ends the call without one.
void SearchLauncherPart::showFeatureWindow(const QString& name)
{
    const auto maker = w.hooks().featureWindows.value(name);
    // The window is deleted when this method returns, so it is built anew for each opening and
    // keeps nothing in its widgets from the last time.
    std::unique_ptr<QDialog> window(maker ? maker() : CreatePlaceholderWindow(name));
    // A window that refused to open has told the user why.
    if (!window)
        return;
    // The flags are passed again because setParent with a parent alone would turn the dialog into
    // a child widget drawn inside the main window.
    window->setParent(&w, window->windowFlags() | Qt::Dialog);
    Prompt::showModal(window.get());
}

// Keeps at most one open window per name. Unlike showFeatureWindow, it puts up the placeholder
// both when no maker is registered and when the maker returns null.
void SearchLauncherPart::showModelessWindow(const QString& name)
{
    // The map holds QPointers, which turn null when their dialog is deleted. The entry of a closed
    // window therefore reads as null here, and a new window is made without any clean-up of the
    // map.
    if (QDialog* open = m_modeless.value(name)) {
        // A minimized window has to be restored first; raising it alone would leave it minimized.
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const auto maker = w.hooks().featureWindows.value(name);
    QDialog* window = maker ? maker() : nullptr;
    if (!window)
        window = CreatePlaceholderWindow(name);
    window->setParent(&w, window->windowFlags() | Qt::Dialog);
    // Closing must delete the window for the lookup above to work. Otherwise closing would only
    // hide it, and the next request would bring back the old window with its old contents.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    m_modeless.insert(name, window);
    window->show();
}

// Opens the help request page with the site's text and the user's identification in its address. A
// std::exception thrown on the way ends in an error box instead of leaving the handler.
void SearchLauncherPart::LoadOnlineHelp()
{
    try {
        // With a language chosen the key carries its number, for example CFText1_2 for language 2;
        // language 0 reads the plain ConfirmationText1 setting.
        const QString site = gLanguageID != 0
                                 ? GetValueFromKey(QStringLiteral("CFText1_") + QString::number(gLanguageID), QString())
                                 : GetStringValue(QStringLiteral("ConfirmationText1"));
        const QString id = QString::number(gConciergeID);
        QString user = GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), id, 100,
                                        QStringLiteral("int"), QStringLiteral("EmailAddress"));
        // Without an e-mail address, the user is identified by the Zedodidur column of the same
        // row.
        if (user.trimmed().isEmpty())
            user = GetCapTableValue(QStringLiteral("Zedodidur"), QStringLiteral("ConciergeID"), id, 100,
                                    QStringLiteral("int"), QStringLiteral("Zedodidur"));
        ShellOpenDocument(MakerPages::helpRequestAddress(site, user));
    } catch (const std::exception& error) {
        Prompt::errorBoxOccurredAt(0, QStringLiteral("LoadOnlineHelp"), kForm, QString::fromLocal8Bit(error.what()));
    }
}

void SearchLauncherPart::ShowWebPages()
{
    if (!w.passesRightsTest(QStringLiteral("Globals"), 2,
                            QStringLiteral("You are not authorized to view the Quorvel Web Pages.")))
        return;
    // Reached only after the rights test, so a refusal leaves the activity time as it was.
    gLastActivity = Clock::now();
    // A new site has no web pages until someone puts them in the shared folder.
    const QString page = gNetworkPath + QStringLiteral("WebPages/Index.htm");
    if (!FileExists(page)) {
        Prompt::msgBox(QStringLiteral("The Quorvel Web Pages have not been set up: there is no file ") + page +
                           QStringLiteral("."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    ShellOpenDocument(page);
}

// Offers the logon when nobody is logged on, and only then tests the right, so the test applies to
// the user who has just logged on.
void SearchLauncherPart::ShowQuickViewer()
{
    if (gConciergeName.trimmed().isEmpty()) {
        // The logon can end without a user, which is why the name is read again afterwards.
        w.Logon(true);
        if (gConciergeName.trimmed().isEmpty())
            return;
    }
    if (!w.passesRightsTest(QStringLiteral("Globals"), 4,
                            QStringLiteral("You are not authorized to use the Quick Viewer.")))
        return;
    showFeatureWindow(FeatureWindow::QuickViewer);
    // The viewer is modal, so this records the moment it was closed, not the moment it was opened.
    gLastActivity = Clock::now();
}

// A registered hook replaces the standard whiteboard completely. The standard one gets the rights
// test as a callback that uses this part, so the part must still exist whenever it is called.
void SearchLauncherPart::showWhiteboard()
{
    if (w.hooks().showWhiteboard)
        w.hooks().showWhiteboard(&w);
    else
        ShowWhiteboard(&w, [this](const QString& area, int position) { return w.hasRight(area, position); });
}

// Lays the ten icon and caption pairs out in two blocks of five rows. The captions and icons lists
// run in parallel and must keep the same length and order.
QWidget* SearchLauncherPart::buildOthersTab()
{
    static const QStringList captions = {
        QStringLiteral("Work with Groups and Conventions"),
        QStringLiteral("Work with the Rental and Inventory Items"),
        QStringLiteral("Work with Reservations"),
        QStringLiteral("Work with Your Personal Message Center"),
        QStringLiteral("Work with the Logbook Report Writer"),
        QStringLiteral("Create Your Own Point-to-Point Map"),
        QStringLiteral("Work with Lost and Found Items"),
        QStringLiteral("Work with Key Control Application"),
        QStringLiteral("Work with Timed Services"),
        QStringLiteral("Import Your Web Site Requests"),
    };
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DirHomeIcon,      QStyle::SP_DriveHDIcon,        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileIcon,         QStyle::SP_FileDialogInfoView, QStyle::SP_DriveNetIcon,
        QStyle::SP_DialogHelpButton, QStyle::SP_DialogApplyButton,  QStyle::SP_BrowserReload,
        QStyle::SP_ArrowDown,
    };
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setHorizontalSpacing(px(240));
    for (int i = 0; i < captions.size(); ++i) {
        // The caption texts of the design are shifted by one: index 5 is the report writer, 6 the map.
        const int index = i < 4 ? i : i + 1;
        auto* icon = named(new ClickLabel, QStringLiteral("imgOthers"), index);
        ShowStandardIcon(icon, icons[i], 32);
        // The click goes through the main window's handler, which hands it back to this part. The
        // lambda captures the part while the connection is tied to the window, so the part must
        // last as long as clicks can arrive.
        QObject::connect(icon, &ClickLabel::doubleClicked, &w, [this, index] { w.imgOthers_DblClick(index); });
        auto* caption = named(new ClickLabel(captions.at(i)), QStringLiteral("lblOthers"), index);
        QObject::connect(caption, &ClickLabel::clicked, &w, [this, index] { w.lblOthers_Click(index); });
        icon->setCursor(Qt::PointingHandCursor);
        caption->setCursor(Qt::PointingHandCursor);
        imgOthers[index] = icon;
        lblOthers[index] = caption;
        // Each block takes two grid columns, icon then caption. For example, i = 7 has index 8
        // (KeyControl) and lands in row 2, columns 2 and 3.
        const int gridRow = i % 5;
        const int gridCol = (i / 5) * 2;
        layout->addWidget(imgOthers[index], gridRow, gridCol);
        layout->addWidget(lblOthers[index], gridRow, gridCol + 1);
    }
    // Column 4 and row 5 lie just past the last pair and take the spare space, which keeps the
    // icons together at the top left.
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(5, 1);
    // The map pair stays hidden until the site's map settings show it.
    imgOthers[6]->hide();
    lblOthers[6]->hide();
    return page;
}
