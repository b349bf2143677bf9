#include "Main.h"

#include "Globals.h"
#include "clsMainSplash.h"
#include "frmStatus.h"
#include "modWhereDB.h"

#include <common/Files.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

namespace {

// Steps 2 to 5; false when the program must end. A step that cannot go on leaves the rest out.
bool launchSteps(const StartOptions& options)
{
    const LaunchParts parts = ParseLaunchText(options.launchText);
    if (parts.connectionCut)
        gConnectString = parts.connectString;
    if (!parts.folderCut)
        return true;
    gNetworkPath = parts.networkPath;

    if (gNetworkPath == kMaskedMarker) {
        gMaskedMode = true;
        const auto location = MaskedDataFolder();
        gNetworkPath = location.value_or(QString());
        if (!location)
            return true;
    } else {
        gMaskedMode = false;
    }

    // The running copy holds the instance lock from its first moment, before it has a window
    // to bring forward: this copy ends either way, so two copies never both run.
    if (options.otherCopyRunning) {
        const QString upperName = options.identity.name.toUpper();
        bool found = false;
        if (upperName == QLatin1String("KESTAL"))
            found = ActivatePrevInstance(QStringLiteral("The Quorvel"));
        else if (upperName == QLatin1String("VANTOR"))
            found = ActivatePrevInstance(QStringLiteral("The QR Maintenance"));
        // Its windows came forward where the user is: that says it. Anywhere else (another
        // display of the same account) the user is told where it runs.
        const std::optional<SingleInstance::Place> running = SingleInstance::runningPlace();
        if (!found || !running || running->display != SingleInstance::herePlace().display)
            Prompt::msgBox(AlreadyRunningText(options.identity.name, running), Prompt::Buttons::Ok,
                           Prompt::Icon::Exclamation);
        return false;
    }

    // Self-update hand-off: the copier "Launch" replaces this program with a newer one.
    if (!FileExists(options.identity.folder + QStringLiteral("Launch")))
        return true;
    const QFileInfo running(options.identity.folder + options.identity.name);
    const QFileInfo waiting(gNetworkPath + options.identity.name);
    if (!running.exists() || !waiting.exists() || waiting.lastModified() <= running.lastModified())
        return true;
    if (ProbeFolderWritable(options.identity.folder)) {
        if (options.startProgram)
            options.startProgram(options.identity.folder + QStringLiteral("Launch"), {waiting.filePath()});
        return false;
    }
    Prompt::msgBox(QStringLiteral("There is a NEW version of The Quorvel\navailable in ") + gNetworkPath +
                   QStringLiteral(".\n\nWill you please contact your IT Representative\n"
                                  "to request that someone with Administrative rights\n"
                                  "copy the two programs (Kestal and Vantor) to\n") +
                   options.identity.folder + QStringLiteral(".  Thank you."));
    return false;
}

} // namespace

QString AlreadyRunningText(const QString& programName, const std::optional<SingleInstance::Place>& running)
{
    QString where;
    if (running && !running->display.isEmpty())
        where = running->display == SingleInstance::herePlace().display
                    ? QStringLiteral(" on this display")
                    : QStringLiteral(" on display ") + running->display;
    if (running && running->process > 0)
        where += QStringLiteral(" (process ") + QString::number(running->process) + QLatin1Char(')');
    return programName + QStringLiteral(" is already running for this account") + where +
           QStringLiteral(".\r\nPlease use it there, or end it before starting ") + programName +
           QStringLiteral(" again.  Thank you.");
}

QString CaptionPrefix(const QString& programName)
{
    return programName.toUpper() == QLatin1String("VANTOR") ? QStringLiteral("The QR Maintenance")
                                                            : QStringLiteral("The Quorvel");
}

StartOutcome Main(const StartOptions& options)
{
    // Numbers are formatted with "," and "." by the program itself; the user's
    // regional settings are left alone.
    gCurrencySymbol = QLocale::system().currencySymbol();
    if (gCurrencySymbol.isEmpty())
        gCurrencySymbol = QStringLiteral(" ");

    // The schema update of the coming database open shows its progress in a window.
    static StatusWindowProgress updateProgress;
    SetUpdateProgress(&updateProgress);

    if (!launchSteps(options))
        return StartOutcome::EndProgram;

    const bool splash = options.identity.name == QLatin1String("Kestal");
    // The splash is painted first: what is started ahead then takes the pause, not the picture's time.
    if (splash)
        clsMainSplash::showGlobal();
    if (options.startAhead)
        options.startAhead();
    if (splash && options.splashPauseMs > 0) {
        QElapsedTimer paused;
        paused.start();
        if (options.duringPause)
            options.duringPause();
        if (const qint64 left = options.splashPauseMs - paused.elapsed(); left > 0)
            QThread::msleep(static_cast<unsigned long>(left));
    }
    return StartOutcome::ShowMainWindow;
}
