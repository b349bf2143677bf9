#pragma once

#include <QFileDevice>
#include <QString>

// The modes of the files the program writes. In the network data folder the desks of one group
// share them (read and write for owner and group, 0660); anywhere else, in the user's own
// folders, they are the owner's alone (0600). Never readable by every account of the machine.
namespace FileModes {

inline constexpr QFileDevice::Permissions kShared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// kShared for a path inside the network data folder (gNetworkPath), kOwnerOnly elsewhere.
QFileDevice::Permissions forPath(const QString& path);
// Gives an open file (a QSaveFile before its commit) the mode of its path when its own lets
// more accounts in; a file already narrower (owner-only in the shared folder) stays so.
// Only the owner may change a mode: a file another desk made keeps its own, nothing is reported.
void apply(QFileDevice& file);
// The same for a closed file.
void apply(const QString& path);
// The mode to create a file with that is to take the place of the one at 'path': the mode of its
// path, or the mode of the file there when that is narrower. A temporary created so is never
// readable by more accounts than the file it becomes, not even for a moment.
QFileDevice::Permissions forReplacing(const QString& path);

} // namespace FileModes
