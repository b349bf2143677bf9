#pragma once

#include <QFileDevice>
#include <QList>
#include <QString>

class QFile;
class QSaveFile;

// The modes of the files and folders the program makes, by one rule: the folder something is made
// in decides. In a folder the desks of a group share (group-writable, with the set-group-id bit; or
// group-writable inside the network data folder, as a site set up before that bit was asked for
// has it) a file is read and written by the owner and that group (0660) and a folder too, with the
// set-group-id bit (2770), both in the folder's group, whatever the umask: another desk account of
// the group opens the database, writes the staff member's work folder, reads the photographs.
// Anywhere else, the user's own folders, they are the owner's alone (0600 / 0700). Never readable
// by every account of the machine.
namespace FileModes {

inline constexpr QFileDevice::Permissions kShared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The mode of a folder of the user's own (0700).
inline constexpr QFileDevice::Permissions kOwnFolder = kOwnerOnly | QFileDevice::ExeOwner;
// The mode bits of a folder the desks share, beside its set-group-id bit (0770).
inline constexpr QFileDevice::Permissions kSharedFolder = kShared | QFileDevice::ExeOwner | QFileDevice::ExeGroup;

// Whether the desks of a group share the folder (see above).
bool isGroupShared(const QString& folder);
// kShared for a path in a folder the desks share (the nearest folder above it that is there
// decides for a path whose folder is not made yet), else kOwnerOnly.
QFileDevice::Permissions forPath(const QString& path);
// Opens the file for writing at the mode of its path. A file this makes has that mode, and the
// folder's group in a shared folder, from its first moment (the umask may leave the group bits out
// at first; they are given back on the open file, so no other account ever finds it wider). An
// existing file is opened only when it is a regular file, and a mode wider than its path's (left by
// an earlier version) is narrowed as apply() does. False when the file cannot be opened
// (errorString tells why).
bool open(QFile& file, QIODevice::OpenMode mode);
// Makes the file, which must not be there (O_CREAT | O_EXCL), at 'permissions' (never wider than
// forPath gives: a temporary that takes another file's place keeps that file's narrower mode) and
// opens it; in a shared folder it takes the folder's group. False when it cannot be made.
bool create(QFile& file, QIODevice::OpenMode mode, QFileDevice::Permissions permissions);
// The same for a file replaced whole on commit. Its temporary copy is never wider than the file's
// mode either: a name not there yet is first made, empty, at that mode, as the copy of an existing
// file starts as the owner's alone and is given that file's mode. That empty file goes again when
// the save file cannot be opened or goes without a commit.
bool open(QSaveFile& file, QIODevice::OpenMode mode);
// Gives an open file (a QSaveFile before its commit) the mode of its path when its own lets
// more accounts in; a file already narrower (owner-only in the shared folder) stays so.
// Only the owner may change a mode: a file another desk made keeps its own, nothing is reported.
void apply(QFileDevice& file);
// The same for a closed file.
void apply(const QString& path);
// Gives a file this account just had made by another library (a lock file, a database's journal)
// the mode and the group of its folder exactly, as open() would have made it. A file of another
// account, or none, is left alone.
void settle(const QString& path);
// What makeFolder does to a folder of this account that is there already: in a shared folder it is
// always opened to the group (an earlier version made some the owner's alone); elsewhere it is
// left as it is, or narrowed to 0700 for a folder of the user's own files (the work folder).
enum class Existing { Kept, Narrowed };
// Makes a folder (those above it that are missing too) by the rule: 2770 in the group of a shared
// folder it is made in, else 0700. True when the folder is there afterwards and this account may
// make files in it; false when it cannot be made, is a link, or is another account's that this one
// may not write.
bool makeFolder(const QString& path, Existing existing = Existing::Kept);
// The mode to create a file with that is to take the place of the one at 'path': the mode of its
// path, or the mode of the file there when that is narrower. A temporary created so is never
// readable by more accounts than the file it becomes, not even for a moment.
QFileDevice::Permissions forReplacing(const QString& path);

// "owner desk1, group quorvel, mode -rw-------" of what is at the path, for a message saying why it
// cannot be used; empty when nothing is there.
QString ownerAndMode(const QString& path);
// An account as the advice below speaks of it: its name and the groups it is in.
struct Account
{
    QString name;
    QList<uint> groups;
};
// The account this program runs as, with the groups of its session (its own and the others it was
// given at its logon: a group it was added to since counts from its next logon).
Account currentAccount();
// What a site does so that every desk account of its group can use the file or folder at 'path',
// which 'account' may not use. The desks' group is the group of the folder it lies in when the desks
// share that folder (the network data folder itself, or a folder its group may write, has its own):
// the commands that give the path that group and the shared mode (2770, 0660) where it lacks them,
// and, when the account is not in the group, that it is not, with the command that adds it.
QString sharingAdvice(const QString& path, bool folder, const Account& account = currentAccount());

} // namespace FileModes
