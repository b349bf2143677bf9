#pragma once

#include <QMap>
#include <QString>

#include <functional>

class QDialog;

// The windows of the feature areas that the main window opens, by the names the system
// gives them. An area plugs its window in by adding a maker to frmSearch::defaultHooks()
// (FeatureWindows.cpp); until then the main window opens a plain window with the caption.
namespace FeatureWindow {
inline const QString Groups = QStringLiteral("frmGroups");
inline const QString Rentals = QStringLiteral("frmRental1");
inline const QString Reservations = QStringLiteral("frmReservation");
inline const QString ReportWriter = QStringLiteral("frmVenCom");
inline const QString LostAndFound = QStringLiteral("frmLostAndFound");
inline const QString KeyControl = QStringLiteral("frmKeyControl");
inline const QString TimedServices = QStringLiteral("frmTimedService");
inline const QString QuickViewer = QStringLiteral("frmQuickViewer");
inline const QString ConfigOptions = QStringLiteral("frmConfigOpt");
inline const QString PrintOptions = QStringLiteral("frmPrintOpt");
inline const QString InterfaceOptions = QStringLiteral("frmInterfaceOpt");
inline const QString Staff = QStringLiteral("frmStaffPlus");
inline const QString Export = QStringLiteral("frmExport");
inline const QString QueryMaster = QStringLiteral("frmQMaster");
inline const QString About = QStringLiteral("frmAbout");
inline const QString MessagePageEditor = QStringLiteral("frmEditMsgCtr");
inline const QString PanelDesigner = QStringLiteral("frmDesignEdit");
inline const QString CustomFormDesigner = QStringLiteral("frmDEFormD");
inline const QString StatusMessages = QStringLiteral("frmTickler");
inline const QString Event = QStringLiteral("frmEvent");
inline const QString Itinerary = QStringLiteral("frmItinerary");
inline const QString ItineraryByGuestId = QStringLiteral("frmItineraryGI");
} // namespace FeatureWindow

// The caption of a feature window; the name itself for a name the list does not hold.
QString FeatureWindowCaption(const QString& name);
// An empty window named and captioned as the feature window, for a window not plugged in yet.
QDialog* CreatePlaceholderWindow(const QString& name);
// The makers of the feature windows whose areas have plugged them in (frmSearch::defaultHooks).
QMap<QString, std::function<QDialog*()>> PluggedFeatureWindows();
