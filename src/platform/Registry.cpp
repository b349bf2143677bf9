/*
 * Answers registry lookups from a text file of bracketed sections and name=value lines. Both
 * keyExists and value go through section(), which reads the file anew on each call, so nothing is
 * cached and an edit shows at the next lookup.
 */
#include "Registry.h"

#include "AppPaths.h"

#include <QFile>

#include <optional>

namespace Registry {
namespace {

QString rootName(Root root)
{
    switch (root) {
    case Root::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case Root::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case Root::LocalMachine:
        // Leaves the switch to share the final return.
        break;
    }
    return QStringLiteral("HKEY_LOCAL_MACHINE");
}

// Entries of one section, or nothing when the section is absent.
std::optional<QList<std::pair<QString, QString>>> section(Root root, const QString& keyPath)
{
    QFile file(filePath());
    // A file that cannot be opened looks the same as a missing key.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString wanted = rootName(root) + QLatin1Char('\\') + keyPath;
    std::optional<QList<std::pair<QString, QString>>> result;
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only the first matching section counts; a repeated one further down is not read.
            if (inSection)
                break;
            // Cuts at the last bracket, so a key path may itself contain one: "[A]B]" names "A]B".
            const QString name = line.mid(1, line.lastIndexOf(QLatin1Char(']')) - 1).trimmed();
            inSection = name.compare(wanted, Qt::CaseInsensitive) == 0;
            // Makes an empty list, so a section without entries still exists for keyExists.
            if (inSection)
                result.emplace();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign: "a=b=c" gives the name a and the value "b=c". Blanks
        // right after the sign stay in the value; those at the line's end are already trimmed.
        if (inSection && eq > 0)
            result->append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return result;
}

} // namespace

QString filePath()
{
    const QString overridden = qEnvironmentVariable("QUORVEL_REGISTRY");
    // A variable set to an empty text counts as unset.
    return overridden.isEmpty() ? AppPaths::configFolder() + QStringLiteral("registry.ini") : overridden;
}

bool keyExists(Root root, const QString& keyPath) { return section(root, keyPath).has_value(); }

std::optional<QString> value(Root root, const QString& keyPath, const QString& name)
{
    const auto entries = section(root, keyPath);
    if (!entries)
        return std::nullopt;
    const QString wanted = name.isEmpty() ? QStringLiteral("@") : name;
    for (const auto& [key, val] : *entries) {
        // Names match without regard to case, and the first of any duplicates wins.
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return val;
    }
    return std::nullopt;
}

} // namespace Registry
