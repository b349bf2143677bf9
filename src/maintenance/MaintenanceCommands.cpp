#include "MaintenanceCommands.h"

#include "SiteLaunch.h"
#include "frmCopyDatabase.h"

#include <platform/Prompt.h>

namespace {

// The value after an option ("--to TEXT"), or an empty text.
QString valueOf(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

int copyDatabase(const QStringList& arguments, const SiteLaunch& site)
{
    const QString from = valueOf(arguments, QStringLiteral("--from"));
    frmCopyDatabase window(from.isEmpty() ? site.connectString : from, valueOf(arguments, QStringLiteral("--to")),
                           site.networkPath);
    Prompt::showModal(&window);
    return window.outcome().result == CopyOutcome::Result::Copied ? 0 : 1;
}

} // namespace

std::optional<int> RunMaintenanceCommand(const QString& program, const QStringList& arguments,
                                         const QString& launchText)
{
    if (program.compare(QLatin1String("Vantor"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (arguments.contains(QStringLiteral("--copy-database")))
        return copyDatabase(arguments, ReadSiteLaunch(launchText));
    return std::nullopt;
}
