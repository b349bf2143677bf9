#pragma once

#include <QString>

#include <optional>

// The per-user settings file QrSettings.ini and the two settings folders.
namespace UserSettings {

inline const QString kSettings = QStringLiteral("Settings");
inline const QString kScreen = QStringLiteral("Screen");

// Makes the per-user and the all-users settings folders (each ".../Tolvane/Quorvel/" of its
// root) with every missing level and sets gUserSettingsPath and gCommonSettingsPath.
// False when a folder could not be made.
bool PrepareFolders(const QString& userFolder, const QString& allUsersFolder);
// gUserSettingsPath + "QrSettings.ini".
QString FilePath();
// Creates the file with its two first lines when it is missing, or when it holds no text (then
// the old one is kept beside it as "QrSettings.ini.bad"); true when it was created.
bool CreateIfMissing();
// "major.0.rrr(TAG)" of this program's version.
QString VersionText(int major, int revision);
// A stored window measure (Top, Left, Height, Width) when it is numeric; nothing otherwise.
std::optional<int> ReadMeasure(const QString& key);
// The stored window state: 0 normal or 2 maximised (a stored minimised state reads as normal).
int ReadWindowState();

} // namespace UserSettings
