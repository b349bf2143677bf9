// The openers of the feature windows: the Others tab's icons and the Administration tab's option buttons.
#include "frmSearch.h"

#include "FeatureWindows.h"
#include "MainWindowGlobals.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <options/frmConfigOpt.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>
#include <startup/UserRights.h>

#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace {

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

} // namespace

void frmSearch::imgOthers_DblClick(int index)
{
    gLastActivity = Clock::now();
    if (!LoggedOnAtClick().administrator) {
        for (const OthersRight& right : kOthersRights) {
            if (right.item == index && !hasRight(QString::fromLatin1(right.area), right.position)) {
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
    default:
        break;
    }
}

void frmSearch::lblOthers_Click(int index)
{
    imgOthers_DblClick(index);
}

void frmSearch::editMessagePage()
{
    const QString page = PersonalMessagePagePath(gConciergeInitials);
    if (page.isEmpty() || !FileExists(page)) {
        Prompt::msgBox(QStringLiteral("You have not created your personal message DayBook.\r"
                                      "There is nothing to edit.  Thank you."));
        return;
    }
    gMsgCenterFile = page;
    showFeatureWindow(FeatureWindow::MessagePageEditor);
}

void frmSearch::openMapPane()
{
    tabControlMain_Select(6);
    gCurrentTab = 6;
    cmdSelect_Click(7);
}

void frmSearch::runWebSiteImport()
{
    // The import writes requests in the user's name: somebody must be logged on.
    if (gConciergeName.trimmed().isEmpty())
        return;
    if (Prompt::msgBox(QStringLiteral("Do you wish to process the Web Site Import?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    WaitForProcessToEnd(gNetworkPath + QStringLiteral("WebImport"), {});
    Prompt::msgBox(QStringLiteral("The Web Site Import process has completed."));
}

void frmSearch::showFeatureWindow(const QString& name)
{
    const auto maker = hooks().featureWindows.value(name);
    std::unique_ptr<QDialog> window(maker ? maker() : CreatePlaceholderWindow(name));
    // A window that refused to open has told the user why.
    if (!window)
        return;
    window->setParent(this, window->windowFlags() | Qt::Dialog);
    Prompt::showModal(window.get());
}

void frmSearch::showModelessWindow(const QString& name)
{
    if (QDialog* open = m_modeless.value(name)) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const auto maker = hooks().featureWindows.value(name);
    QDialog* window = maker ? maker() : nullptr;
    if (!window)
        window = CreatePlaceholderWindow(name);
    window->setParent(this, window->windowFlags() | Qt::Dialog);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setModal(false);
    m_modeless.insert(name, window);
    window->show();
}
