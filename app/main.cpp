// The desk program (Kestal) and the maintenance program (Vantor) are this one source;
// the file name decides which captions and start-up steps apply.

#include <common/FilePlaceLine.h>
#include <common/WindowHelpers.h>
#include <contacts/frmGetContact.h>
#include <itineraries/ItineraryWindows.h>
#include <maintenance/MaintenanceCommands.h>
#include <mainwindow/frmSearch.h>
#include <options/frmPropShow.h>
#include <platform/AppPaths.h>
#include <platform/DesktopPrompt.h>
#include <platform/Heap.h>
#include <platform/LaunchSource.h>
#include <platform/Prompt.h>
#include <platform/SingleInstance.h>
#include <profiles/ProfileLookups.h>
#include <profiles/frmGetProfile.h>
#include <schema/AllSchemas.h>
#include <staff/frmLanguage.h>
#include <printing/engine/PrintJob.h>
#include <printing/frmPrintPanel.h>
#include <printing/letters/LetterReports.h>
#include <printing/lists/ListReports.h>
#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/contact_profile/ContactProfileReports.h>
#include <printing/contact_profile/HttpRouteProvider.h>
#include <startup/SiteSettings.h>
#include <printing/lostfound_rental/LostFoundRentalReports.h>
#include <startup/Main.h>
#include <startup/OptionReaders.h>
#include <startup/modWhereDB.h>

#include <QApplication>
#include <QProcess>

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolvane"));
    QApplication::setApplicationName(AppPaths::programName());
    KeepWindowsOnScreen();
    // The instance lock comes first, so a copy started at the same moment finds it taken.
    const bool firstCopy = SingleInstance::acquire(&RestoreWindowsWithPrefix);

    DesktopPrompt prompt;
    Prompt::setHandler(&prompt);
    Prompt::setApplicationTitle(CaptionPrefix(AppPaths::programName()));
    Schema::setCatalogue(&QuorvelSchema);
    LaunchSource::setArguments(QApplication::arguments());
    // The maintenance program's commands (a copy of the database, a backup) run in place of its start.
    if (const auto done =
            RunMaintenanceCommand(AppPaths::programName(), QApplication::arguments(), LaunchSource::launchText())) {
        SingleInstance::release();
        return *done;
    }
    InstallFilePlaceLine();
    InstallStaffLanguageKey();
    InstallContactPickerKey();
    InstallScreenImageKey();
    InstallItineraryTextWindow();
    InstallProfilePickerKey();
    InstallReportHeadingKey();
    RegisterLetterReports();
    RegisterListReports();
    RegisterEventGroupItineraryReports();
    RegisterContactProfileReports();
    InstallSiteRouteProvider(SiteSettings::read(QStringLiteral("Map"), QStringLiteral("RouteService"), QString()));
    RegisterLostFoundRentalReports();
    SetReportOptionSource(
        {GetValueFromKey, GetStringValue, GetBooleanValue,
         [](const QString& id) { return GetEmailAddress(id.toInt()); },
         [](const QString& id, const QString& type) { return GetProfilePreference(id.toInt(), type); }});

    StartOptions options;
    options.identity = {AppPaths::programName(), AppPaths::programFolder()};
    options.launchText = LaunchSource::launchText();
    options.otherCopyRunning = !firstCopy;
    options.startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    // The database file is looked at, opened and made ready during the splash's pause and while the
    // main window is built.
    options.startAhead = &LookAtDatabaseAhead;
    // The fonts the main window's first screen draws are read during the splash's pause.
    options.duringPause = &frmSearch::readFirstScreenAhead;
    if (Main(options) == StartOutcome::EndProgram) {
        SingleInstance::release();
        return 0;
    }

    frmSearch window;
    if (!window.Form_Load())
        return 1;
    window.show();
    const int rc = QApplication::exec();
    SingleInstance::release();
    return rc;
}
