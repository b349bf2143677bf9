#include "UserSettings.h"

#include "MainWindowGlobals.h"

#include <common/Files.h>
#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

// Creates the levels of the folder that are missing; the folder text, ending with "/", on success.
std::optional<QString> prepareFolder(const QString& folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = AppPaths::withSlash(folder);
    if (!DirExists(path) && !QDir().mkpath(path))
        return std::nullopt;
    return path;
}

// A settings file holds text: no NUL and no control character but tab, CR and LF. Bytes above
// 127 are allowed (files of the Windows desk are in its code page).
bool looksLikeText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // nothing to judge; the readers treat it as missing
    const QByteArray content = file.readAll();
    for (const char c : content) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f)
            return false;
    }
    return true;
}

} // namespace

namespace UserSettings {

bool PrepareFolders(const QString& userFolder, const QString& allUsersFolder)
{
    const auto user = prepareFolder(userFolder);
    const auto common = prepareFolder(allUsersFolder);
    if (user)
        gUserSettingsPath = *user;
    if (common)
        gCommonSettingsPath = *common;
    return user && common;
}

QString FilePath()
{
    return gUserSettingsPath + QStringLiteral("QrSettings.ini");
}

bool CreateIfMissing()
{
    const QString path = FilePath();
    if (FileExists(path)) {
        if (looksLikeText(path))
            return false;
        // Set aside for whoever wants to look at it, instead of being rewritten with its junk.
        QFile::remove(path + QStringLiteral(".bad"));
        if (!QFile::rename(path, path + QStringLiteral(".bad")))
            return false;
    }
    QFile file(path);
    if (!FileModes::open(file, QIODevice::WriteOnly))
        return false;
    file.write("[Settings]\r\nSkin=WinXPLuna\r\n");
    return true;
}

QString VersionText(int major, int revision)
{
    return QString::number(major) + QStringLiteral(".0.") + Vb::FormatNumber(revision, QStringLiteral("000")) +
           QStringLiteral("(QRL)");
}

std::optional<int> ReadMeasure(const QString& key)
{
    const QString text = INIRead(kScreen, key, FilePath(), QString());
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    // Measures are whole twips; a value beyond the 16-bit range of old files (a second screen far
    // to the right) is kept as it is rather than refused.
    const double value = Vb::toNumber(text);
    if (!std::isfinite(value) || std::abs(value) > 1.0e7)
        return std::nullopt;
    return Vb::CLng(value);
}

int ReadWindowState()
{
    const QString text = INIRead(kScreen, QStringLiteral("WindowState"), FilePath(), QStringLiteral("0"));
    return Vb::IsNumeric(text) && Vb::CLng(Vb::toNumber(text)) == 2 ? 2 : 0;
}

} // namespace UserSettings
