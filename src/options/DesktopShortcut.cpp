#include "DesktopShortcut.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

namespace {

// An argument of the Exec key, quoted as desktop files expect it.
QString quotedArgument(const QString& text)
{
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // In the desktop file itself a backslash is escaped once more; "%" is doubled.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A value of a desktop-file key on one line.
QString keyValue(const QString& text)
{
    QString value = text;
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

} // namespace

bool InstallDesktopShortcut(const QString& folder, const QString& title, const QString& program)
{
    if (folder.isEmpty() || title.isEmpty() || program.isEmpty() || !QDir().mkpath(folder))
        return false;
    // The title names the file; a "/" in it never leads elsewhere.
    QString fileTitle = title;
    fileTitle.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString path = QDir(folder).filePath(fileTitle + QStringLiteral(".desktop"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=") + keyValue(title) +
                         QStringLiteral("\nExec=") + quotedArgument(program) + QStringLiteral("\nPath=") +
                         keyValue(QFileInfo(program).absolutePath()) + QStringLiteral("\nTerminal=false\n");
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
}
