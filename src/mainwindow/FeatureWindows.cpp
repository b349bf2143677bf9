#include "FeatureWindows.h"

#include "MainWindowGlobals.h"

#include <common/MSFlexGrid.h>
#include <contacts/frmContactDoc.h>
#include <export/frmExport.h>
#include <groups/GroupHandOffs.h>
#include <groups/frmGroupLog.h>
#include <groups/frmGroups.h>
#include <interfaces/frmInterfaceOpt.h>
#include <itineraries/ItineraryQueries.h>
#include <keycontrol/frmKeyControl.h>
#include <lostfound/frmLostAndFound.h>
#include <messages/frmEditMsgCtr.h>
#include <startup/MessageCenterPage.h>
#include <options/frmAbout.h>
#include <options/frmConfigOpt.h>
#include <options/frmPrintOpt.h>
#include <quickviewer/DiaryPane.h>
#include <quickviewer/GraphPanes.h>
#include <quickviewer/TaskListPane.h>
#include <options/frmQMaster.h>
#include <quickviewer/frmQuickViewer.h>
#include <rentals/frmRental1.h>
#include <staffadmin/frmStaffPlus.h>
#include <reportwriter/frmVenCom.h>
#include <reservations/frmReservation.h>
#include <startup/UserRights.h>
#include <timedservices/frmTimedService.h>

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {

const QList<std::pair<QString, QString>>& captions()
{
    static const QList<std::pair<QString, QString>> list = {
        {FeatureWindow::Groups, QStringLiteral("Groups and Conventions")},
        {FeatureWindow::Rentals, QStringLiteral("Rental and Inventory Items")},
        {FeatureWindow::Reservations, QStringLiteral("Reservations")},
        {FeatureWindow::ReportWriter, QStringLiteral("Logbook Report Writer")},
        {FeatureWindow::LostAndFound, QStringLiteral("Lost and Found Items")},
        {FeatureWindow::KeyControl, QStringLiteral("Work with the Key Control System")},
        {FeatureWindow::TimedServices, QStringLiteral("Timed Services")},
        {FeatureWindow::QuickViewer, QStringLiteral("Quick Viewer Control Center")},
        {FeatureWindow::ConfigOptions, QStringLiteral("Configuration Options")},
        {FeatureWindow::PrintOptions, QStringLiteral("Print Options")},
        {FeatureWindow::InterfaceOptions, QStringLiteral("Interface Options")},
        {FeatureWindow::Staff, QStringLiteral("Zedodidur Staff")},
        {FeatureWindow::Export, QStringLiteral("Quorvel Export")},
        {FeatureWindow::QueryMaster, QStringLiteral("Master Control Center")},
        {FeatureWindow::About, QStringLiteral("About The Quorvel")},
        {FeatureWindow::MessagePageEditor, QStringLiteral("Message Center Editor")},
        {FeatureWindow::PanelDesigner, QStringLiteral("Design Data Entry Form")},
        {FeatureWindow::CustomFormDesigner, QStringLiteral("Design a Custom Logbook Form")},
        {FeatureWindow::StatusMessages, QStringLiteral("Maintain Dated Status Messages")},
    };
    return list;
}

// The group details window books a schedule entry in the reservation window, keeps its
// documents in the links window and prints its guests' itineraries from their entries.
void ConnectGroupHandOffs()
{
    auto& hooks = groupWindowHooks();
    if (hooks.openReservation)
        return;
    hooks.openDocumentLinks = [](QWidget* owner, const GroupHandOff& group) {
        OpenContactDoc(ContactDocOwner::Group(group.groupId, group.groupName), owner, group.rightAtClick);
    };
    hooks.openGroupLog = [](QWidget* owner, const GroupLogOpening& opening) { ShowGroupLog(opening, owner); };
    hooks.openReservation = [](QWidget* owner, const GroupReservationRequest& request) {
        ReservationOpening opening;
        opening.from = ReservationOpening::From::Group;
        opening.mainTab = gCurrentTab;
        opening.dateText = request.eventDate;
        opening.category = request.venue;
        opening.groupName = request.groupName;
        ShowReservation(opening, owner);
    };
    hooks.printItineraries = [](qint32 groupId, MSFlexGrid& grid) {
        grid.setRows(1);
        const GroupItineraries itineraries = GetGroupItineraries(groupId);
        if (!itineraries.hasNames)
            return false;
        QList<MSFlexGrid::RowFill> rows;
        for (const ItineraryEntryRow& row : itineraries.rows)
            rows.append({ItineraryEntryCells(row, ItineraryGrid::Group)});
        grid.AppendRows(rows);
        return true;
    };
}

// A fresh window of the kind, loaded as its opening asks.
template <typename Window> QDialog* openLoaded()
{
    auto* window = new Window;
    window->Form_Load();
    return window;
}

} // namespace

QString FeatureWindowCaption(const QString& name)
{
    for (const auto& [window, caption] : captions()) {
        if (window == name)
            return caption;
    }
    return name;
}

QDialog* CreatePlaceholderWindow(const QString& name)
{
    auto* window = new QDialog;
    window->setObjectName(name);
    window->setWindowTitle(FeatureWindowCaption(name));
    auto* layout = new QVBoxLayout(window);
    layout->addStretch(1);
    window->resize(480, 320);
    return window;
}

// The feature windows plugged in so far: an area adds its line here, e.g.
//     windows.insert(FeatureWindow::Groups, [] { return new frmGroups; });
QMap<QString, std::function<QDialog*()>> PluggedFeatureWindows()
{
    QMap<QString, std::function<QDialog*()>> windows;
    // The Others tab's "Edit your Personal Message Center" ("Others" 4) opened the editor, on the
    // page of whoever is logged on.
    windows.insert(FeatureWindow::MessagePageEditor, [] {
        auto* editor = new frmEditMsgCtr(PersonalMessagePagePath(gConciergeInitials));
        editor->setRightAtClick([] {
            return RightAtClick(QStringLiteral("Others"), 4,
                                QStringLiteral("You are not authorized to Work with Your Personal Message Center."),
                                RightHolders::Administrators);
        });
        return editor;
    });
    windows.insert(FeatureWindow::About, [] { return new frmAbout; });
    windows.insert(FeatureWindow::Groups, [] {
        ConnectGroupHandOffs();
        return openLoaded<frmGroups>();
    });
    // A fresh reservation window each time, opened from the Others tab.
    windows.insert(FeatureWindow::Reservations, [] {
        ReservationOpening opening;
        opening.mainTab = gCurrentTab;
        auto* window = new frmReservation(opening);
        window->Form_Load();
        return window;
    });
    // A fresh timed-services window each time, on its booking tab with today's date.
    windows.insert(FeatureWindow::TimedServices, openLoaded<frmTimedService>);
    windows.insert(FeatureWindow::Rentals, openLoaded<frmRental1>);
    windows.insert(FeatureWindow::KeyControl, openLoaded<frmKeyControl>);
    windows.insert(FeatureWindow::ConfigOptions, openLoaded<frmConfigOpt>);
    windows.insert(FeatureWindow::PrintOptions, openLoaded<frmPrintOpt>);
    windows.insert(FeatureWindow::Staff, openLoaded<frmStaffPlus>);
    windows.insert(FeatureWindow::LostAndFound, openLoaded<frmLostAndFound>);
    windows.insert(FeatureWindow::ReportWriter, openLoaded<frmVenCom>);
    // A fresh quick viewer each time, on its main panel.
    windows.insert(FeatureWindow::QuickViewer, [] {
        InstallTaskPanes();
        InstallNotePanes();
        InstallGraphPanes();
        return openLoaded<frmQuickViewer>();
    });
    // A refused user gets no window at all.
    windows.insert(FeatureWindow::InterfaceOptions,
                   []() -> QDialog* { return frmInterfaceOpt::MayOpen() ? openLoaded<frmInterfaceOpt>() : nullptr; });
    // Without its definitions table the export window refuses to open.
    windows.insert(FeatureWindow::Export, []() -> QDialog* {
        auto* window = openLoaded<frmExport>();
        if (!static_cast<frmExport*>(window)->refused())
            return window;
        delete window;
        return nullptr;
    });
    windows.insert(FeatureWindow::QueryMaster, openLoaded<frmQMaster>);
    return windows;
}
