#include <platform/FileModes.h>

#include <platform/ProfileFile.h>
#include <platform/ProgramState.h>

#include "DbTest.h"
#include "FileModeWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
constexpr mode_t kSharedFolderMode = S_ISGID | S_IRWXU | S_IRWXG;

QFileDevice::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & kModeBits;
}

struct stat statOf(const QString& path)
{
    struct stat info = {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A folder of the given mode; false when it cannot be had.
bool makeFolderOfMode(const QString& path, mode_t mode, gid_t group = gid_t(-1))
{
    const QByteArray name = QFile::encodeName(path);
    return QDir().mkpath(path) && (group == gid_t(-1) || ::chown(name.constData(), uid_t(-1), group) == 0) &&
           ::chmod(name.constData(), mode) == 0;
}

// The folder the desks of a group share (2770 in a group of theirs, not this account's own where the
// superuser can give it one) and a folder of the user's own (0755, as a usual umask makes it).
class FileModesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = TestScratchFolder(QStringLiteral("file-modes"));
        gNetworkPath = root + QStringLiteral("share/");
        m_own = root + QStringLiteral("own/");
        m_desks = ::geteuid() == 0 ? gid_t(65534) : ::getegid();
        ASSERT_TRUE(makeFolderOfMode(gNetworkPath, kSharedFolderMode, m_desks));
        ASSERT_TRUE(makeFolderOfMode(m_own, 0755));
    }
    void TearDown() override
    {
        gNetworkPath.clear();
        gWorkAreaPath.clear();
    }
    QString m_own;
    gid_t m_desks = 0;
};

// The folder a thing is made in decides: shared where the group may write it and it carries the
// set-group-id bit (or lies in the network data folder, as an older site's may lack the bit).
TEST_F(FileModesTest, TheFolderAFileIsMadeInDecidesItsMode)
{
    const QString root = QFileInfo(m_own).absolutePath() + QLatin1Char('/');
    const struct
    {
        const char* name;
        QString folder;
        mode_t mode;
        bool shared;
    } cases[] = {
        {"the group's, set-group-id", root + QStringLiteral("group"), kSharedFolderMode, true},
        {"set-group-id but not the group's to write", root + QStringLiteral("readonly"), S_ISGID | 0750, false},
        {"the group's without the bit, elsewhere", root + QStringLiteral("plain"), 0770, false},
        {"the group's without the bit, in the network folder", gNetworkPath + QStringLiteral("old"), 0770, true},
        {"the user's own", root + QStringLiteral("mine"), 0700, false},
        {"everybody's", root + QStringLiteral("open"), 0777, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(makeFolderOfMode(c.folder, c.mode));
        EXPECT_EQ(FileModes::isGroupShared(c.folder), c.shared);
        const QFileDevice::Permissions wanted = c.shared ? FileModes::kShared : FileModes::kOwnerOnly;
        EXPECT_EQ(FileModes::forPath(c.folder + QStringLiteral("/export.csv")), wanted);
        // A path whose folders are not made yet takes the mode of the nearest one that is.
        EXPECT_EQ(FileModes::forPath(c.folder + QStringLiteral("/new/deeper/x.pdf")), wanted);
        // An existing file an earlier version left open to everybody is narrowed when next written.
        const QString path = c.folder + QStringLiteral("/old.csv");
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_TRUE(old.setPermissions(FileModes::kShared | QFileDevice::ReadOther | QFileDevice::WriteOther));
        old.close();
        QFile again(path);
        ASSERT_TRUE(FileModes::open(again, QIODevice::WriteOnly | QIODevice::Append));
        EXPECT_EQ(modeOf(path), wanted);
    }
}

// A file, written in place, replaced whole or made as a temporary, is made at its final mode: under
// any umask it is never found wider than that mode, and none of its mode is changed after it exists
// where the umask takes nothing of it.
TEST_F(FileModesTest, AFileIsMadeAtItsFinalMode)
{
    const struct
    {
        const char* name;
        mode_t umask;
        QString folder;
    } cases[] = {
        {"shared, open umask", 0, gNetworkPath},    {"own, open umask", 0, m_own},
        {"shared, usual umask", 022, gNetworkPath}, {"shared, narrow umask", 077, gNetworkPath},
        {"own, narrow umask", 077, m_own},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("made%1.txt").arg(++n);
        const QString path = c.folder + name;
        const QFileDevice::Permissions wanted = FileModes::forPath(path);
        FileModeWatch watch(c.folder, c.umask);
        ASSERT_TRUE(watch.watching());
        QFile file(path);
        ASSERT_TRUE(FileModes::open(file, QIODevice::WriteOnly | QIODevice::Append));
        file.write("line\r\n");
        file.close();
        EXPECT_EQ(modeOf(path), wanted);
        // A file replaced whole on commit (settings, message pages) comes out at the same mode.
        const QString savedName = QStringLiteral("saved%1.txt").arg(n);
        QSaveFile saved(c.folder + savedName);
        ASSERT_TRUE(FileModes::open(saved, QIODevice::WriteOnly));
        saved.write("line\r\n");
        ASSERT_TRUE(saved.commit());
        EXPECT_EQ(modeOf(c.folder + savedName), wanted);
        // A temporary made at a given mode is never wider than its folder allows.
        const QString madeName = QStringLiteral("temporary%1.txt").arg(n);
        QFile temporary(c.folder + madeName);
        ASSERT_TRUE(FileModes::create(temporary, QIODevice::WriteOnly, FileModes::kShared));
        temporary.close();
        EXPECT_EQ(modeOf(c.folder + madeName), wanted);
        if (c.umask == 0) {
            const QStringList changed = watch.changed();
            for (const QString& made : {name, savedName, madeName})
                EXPECT_FALSE(changed.contains(made)) << "the mode was changed after the file was made";
        }
    }
    // Opened again, a file keeps a narrower mode of its own.
    const QString key = gNetworkPath + QStringLiteral("made4.txt");
    ASSERT_TRUE(QFile::setPermissions(key, FileModes::kOwnerOnly));
    QFile file(key);
    ASSERT_TRUE(FileModes::open(file, QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_EQ(modeOf(key), FileModes::kOwnerOnly);
    // A folder that takes no file: the open fails and says why.
    QFile nowhere(m_own + QStringLiteral("missing/x.txt"));
    EXPECT_FALSE(FileModes::open(nowhere, QIODevice::WriteOnly));
    EXPECT_FALSE(nowhere.errorString().isEmpty());
    QSaveFile nowhereSaved(m_own + QStringLiteral("missing/y.txt"));
    EXPECT_FALSE(FileModes::open(nowhereSaved, QIODevice::WriteOnly));
    // A save file given up before its commit leaves no empty file of its name behind.
    {
        QSaveFile dropped(gNetworkPath + QStringLiteral("dropped.txt"));
        ASSERT_TRUE(FileModes::open(dropped, QIODevice::WriteOnly));
        dropped.write("line\r\n");
    }
    EXPECT_FALSE(QFileInfo::exists(gNetworkPath + QStringLiteral("dropped.txt")));
}

// What is made in a shared folder takes its group (the desks', not this account's own) and the group
// may write it, under a narrow umask too; the set-group-id bit passes to the folders made there.
TEST_F(FileModesTest, WhatIsMadeInASharedFolderTakesItsGroupAndTheGroupMayWriteIt)
{
    if (m_desks == ::getegid())
        GTEST_SKIP() << "this account cannot give a folder another group";
    FileModeWatch narrow(gNetworkPath, 077);
    for (const bool setGroupId : {true, false}) {
        SCOPED_TRACE(setGroupId ? "set-group-id" : "an older site's network folder without the bit");
        const QByteArray share = QFile::encodeName(gNetworkPath);
        ASSERT_EQ(::chmod(share.constData(), setGroupId ? kSharedFolderMode : (S_IRWXU | S_IRWXG)), 0);
        const QString suffix = setGroupId ? QStringLiteral("1") : QStringLiteral("2");

        const QString photos = gNetworkPath + QStringLiteral("FoundImages") + suffix;
        ASSERT_TRUE(FileModes::makeFolder(photos + QStringLiteral("/2024"))); // and the one above it
        for (const QString& folder : QStringList{photos, photos + QStringLiteral("/2024")}) {
            EXPECT_EQ(statOf(folder).st_gid, m_desks) << folder.toStdString();
            EXPECT_EQ(statOf(folder).st_mode & 07777, kSharedFolderMode) << folder.toStdString();
        }
        EXPECT_TRUE(FileModes::makeFolder(photos)); // already there

        QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb") + suffix);
        ASSERT_TRUE(FileModes::open(log, QIODevice::WriteOnly | QIODevice::Append));
        EXPECT_EQ(statOf(log.fileName()).st_gid, m_desks);
        EXPECT_EQ(statOf(log.fileName()).st_mode & 07777, mode_t(0660));

        // A file another library made at the umask's mode (a lock, a database's journal) is settled.
        const QString lock = gNetworkPath + QStringLiteral("MsgPages.lck") + suffix;
        QFile(lock).open(QIODevice::WriteOnly);
        FileModes::settle(lock);
        EXPECT_EQ(statOf(lock).st_gid, m_desks);
        EXPECT_EQ(statOf(lock).st_mode & 07777, mode_t(0660));
    }
    // A folder that cannot be made (a file of its name) is said so.
    QFile(gNetworkPath + QStringLiteral("WebPages2")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(FileModes::makeFolder(gNetworkPath + QStringLiteral("WebPages2")));
}

// A staff member's work folder lies in the shared folder: another desk account logged on as the
// same member writes it too. One an earlier version made its owner's alone there is opened to the
// group; outside a shared folder a work folder is narrowed to its owner.
TEST_F(FileModesTest, AFolderOfTheUsersOwnIsTheGroupsInASharedFolderAndTheOwnersElsewhere)
{
    const QString work = gNetworkPath + QStringLiteral("AL");
    ASSERT_TRUE(makeFolderOfMode(work, S_ISGID | S_IRWXU));
    ASSERT_TRUE(FileModes::makeFolder(work, FileModes::Existing::Narrowed));
    EXPECT_EQ(statOf(work).st_mode & 07777, kSharedFolderMode);
    EXPECT_EQ(statOf(work).st_gid, m_desks);

    const QString own = m_own + QStringLiteral("AL");
    ASSERT_TRUE(makeFolderOfMode(own, 0755));
    ASSERT_TRUE(FileModes::makeFolder(own));
    EXPECT_EQ(statOf(own).st_mode & 07777, mode_t(0755)) << "a folder of the user's own is kept as it is";
    ASSERT_TRUE(FileModes::makeFolder(own, FileModes::Existing::Narrowed));
    EXPECT_EQ(statOf(own).st_mode & 07777, mode_t(0700));
    ASSERT_TRUE(FileModes::makeFolder(m_own + QStringLiteral("new")));
    EXPECT_EQ(statOf(m_own + QStringLiteral("new")).st_mode & 07777, mode_t(0700));

    // A link of the folder's name leads elsewhere: it is no folder to make files in.
    ASSERT_TRUE(QFile::link(m_own, gNetworkPath + QStringLiteral("BO")));
    EXPECT_FALSE(FileModes::makeFolder(gNetworkPath + QStringLiteral("BO"), FileModes::Existing::Narrowed));
}

TEST_F(FileModesTest, AFileKeptOwnerOnlyIsNeverWidened)
{
    const QString path = gNetworkPath + QStringLiteral("keys.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setPermissions(FileModes::kOwnerOnly));
    FileModes::apply(file);
    EXPECT_EQ(modeOf(path), FileModes::kOwnerOnly);
}

TEST_F(FileModesTest, ASavedFileTakesItsModeWhenItIsPutInPlace)
{
    const QString path = m_own + QStringLiteral("site.ini");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Setup]\r\n");
    old.close();
    ASSERT_TRUE(QFile::setPermissions(path, FileModes::kShared | QFileDevice::ReadOther));
    // The settings writer replaces the file through a temporary one.
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Setup"), QStringLiteral("Key"), QStringLiteral("1"), path));
    EXPECT_EQ(modeOf(path), FileModes::kOwnerOnly);
}

// What a message names of a file it cannot use, and what it tells the site to do.
TEST_F(FileModesTest, AFileOrFolderIsNamedWithItsOwnerGroupAndMode)
{
    const QString file = gNetworkPath + QStringLiteral("Quorvel.db");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::setPermissions(file, FileModes::kOwnerOnly));
    const QString described = FileModes::ownerAndMode(file);
    EXPECT_TRUE(described.startsWith(QStringLiteral("owner "))) << described.toStdString();
    EXPECT_TRUE(described.endsWith(QStringLiteral(", mode -rw-------"))) << described.toStdString();
    EXPECT_TRUE(FileModes::ownerAndMode(gNetworkPath).endsWith(QStringLiteral(", mode drwxrws---")));
    EXPECT_TRUE(FileModes::ownerAndMode(gNetworkPath + QStringLiteral("none")).isEmpty());
    const QString advice = FileModes::sharingAdvice(file, false);
    EXPECT_TRUE(advice.contains(QStringLiteral("sudo chmod 660 '") + file + QLatin1Char('\''))) << advice.toStdString();
    EXPECT_TRUE(FileModes::sharingAdvice(gNetworkPath + QStringLiteral("AL"), true)
                    .contains(QStringLiteral("sudo chmod 2770 '") + gNetworkPath + QStringLiteral("AL'")));
}

// The name a message gives a group: its name, or its number where the system names it not.
QString groupNamed(gid_t group)
{
    const struct group* entry = ::getgrgid(group);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(group);
}

// The advice for an account that may not use a file or folder names the group the desks share it by
// (that of the folder it lies in; the folder's own for a shared folder whose folder is not), asks for
// a change of group or mode only where the path lacks it, and tells an account outside the group that
// it is, with the command that adds it, rather than a change that would lock the group out.
TEST_F(FileModesTest, TheAdviceNamesTheDesksGroupAndAnAccountOutsideIt)
{
    const QString root = QFileInfo(m_own).absolutePath() + QLatin1Char('/');
    // A group the desks do not share things by, where this account can give one.
    const std::optional<gid_t> other = ::geteuid() == 0 ? std::optional<gid_t>(0) : std::nullopt;
    const gid_t unrelated = 4242;
    const QString desks = groupNamed(m_desks);
    const QString unknown = QStringLiteral("<the desks' group>");
    enum class Group { Desks, Other };
    const struct
    {
        const char* label;
        QString path;
        bool folder;
        mode_t mode;
        Group group;
        bool inGroup;
        QString named; // the group the advice names
        bool chgrp;
        bool chmod;
    } cases[] = {
        {"the network folder, an account outside its group", gNetworkPath, true, kSharedFolderMode, Group::Desks, false,
         desks, false, false},
        {"the network folder, an account of its group", gNetworkPath, true, kSharedFolderMode, Group::Desks, true,
         desks, false, false},
        {"a shared folder elsewhere, in a folder of root's", root + QStringLiteral("relgrp"), true, kSharedFolderMode,
         Group::Desks, false, desks, false, false},
        {"a database file of the group and mode, an account outside", gNetworkPath + QStringLiteral("Shared.db"), false,
         0660, Group::Desks, false, desks, false, false},
        {"a database file of another group, the owner's alone", gNetworkPath + QStringLiteral("Quorvel.db"), false,
         0600, Group::Other, true, desks, true, true},
        {"the same, an account outside the group", gNetworkPath + QStringLiteral("Locked.db"), false, 0600,
         Group::Other, false, desks, true, true},
        {"a work folder narrowed to its owner", gNetworkPath + QStringLiteral("AL"), true, 0700, Group::Desks, true,
         desks, false, true},
        {"a work folder of another group", gNetworkPath + QStringLiteral("BK"), true, kSharedFolderMode, Group::Other,
         true, desks, true, false},
        {"a folder in no shared folder", m_own + QStringLiteral("AL"), true, 0755, Group::Desks, true, unknown, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.group == Group::Other && !other)
            continue; // this account cannot give another group
        const gid_t group = c.group == Group::Other ? *other : m_desks;
        const QByteArray name = QFile::encodeName(c.path);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(c.path));
        } else {
            QFile(c.path).open(QIODevice::WriteOnly);
        }
        if (c.named != unknown)
            ASSERT_EQ(::chown(name.constData(), uid_t(-1), group), 0);
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);

        const FileModes::Account account{QStringLiteral("desk3"),
                                         c.inGroup ? QList<uint>{unrelated, uint(m_desks)} : QList<uint>{unrelated}};
        const QString advice = FileModes::sharingAdvice(c.path, c.folder, account);
        const QString quoted = QLatin1Char('\'') + QDir::cleanPath(c.path) + QLatin1Char('\'');
        EXPECT_EQ(advice.contains(QStringLiteral("sudo chgrp ") + c.named + QLatin1Char(' ') + quoted), c.chgrp)
            << advice.toStdString();
        EXPECT_EQ(advice.contains(QStringLiteral("sudo chgrp ")), c.chgrp) << "no other group named";
        EXPECT_EQ(advice.contains(QStringLiteral("sudo chmod ") +
                                  (c.folder ? QStringLiteral("2770 ") : QStringLiteral("660 ")) + quoted),
                  c.chmod)
            << advice.toStdString();
        const bool outside = !c.inGroup && c.named != unknown;
        EXPECT_EQ(advice.contains(QStringLiteral("This account (desk3) is not in the group ") + c.named), outside)
            << advice.toStdString();
        EXPECT_EQ(advice.contains(QStringLiteral("sudo usermod -aG ") + c.named + QStringLiteral(" desk3")), outside)
            << advice.toStdString();
    }
}

} // namespace
