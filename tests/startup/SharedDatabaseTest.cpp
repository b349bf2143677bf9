// Several desk accounts of one group on one workstation share the embedded database in the shared
// data folder: the first account's start makes the database file, its journals and the staff
// member's work folder the group's, so a second account, of another user id and umask, opens the
// database and writes the work folder. A database file this account cannot open is named with its
// owner and mode, and the site is told what to do; an account outside the group is told it is.
//
// The superuser starts this test program twice more, each copy turning itself into a desk account
// of its own (numeric ids, no names needed) before it touches the folder.

#include <startup/Globals.h>
#include <startup/SharedFolderCheck.h>
#include <startup/modWhereDB.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "ScriptedPrompt.h"

#include <common/ActivityLog.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kRole = "QUORVEL_SHARE_ROLE";
const char* const kFolder = "QUORVEL_SHARE_FOLDER";

constexpr gid_t kDesks = 60000;
struct Account
{
    uid_t user;
    gid_t ownGroup;
    mode_t umask;
};
// Two desk accounts of the group: each has a group of its own as well, and another umask. A third
// account was never put in the desks' group.
constexpr Account kFirstDesk{60001, 60001, 077};
constexpr Account kSecondDesk{60002, 60002, 022};
constexpr Account kOutsider{60003, 60003, 022};

bool become(const Account& account)
{
    const gid_t groups[] = {account.user == kOutsider.user ? kOutsider.ownGroup : kDesks};
    if (::setgroups(1, groups) != 0 || ::setgid(account.ownGroup) != 0 || ::setuid(account.user) != 0)
        return false;
    ::umask(account.umask);
    return true;
}

QString databaseString(const QString& folder, const QString& name = QStringLiteral("Quorvel.db"))
{
    return QStringLiteral("Provider=SQLite;Data Source=") + folder + name;
}

struct stat statOf(const QString& path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

// A desk's own part, run by the copies of this program that the test below starts.
TEST(SharedDatabase, DeskAccount)
{
    const QString role = qEnvironmentVariable(kRole);
    if (role.isEmpty())
        GTEST_SKIP() << "started as a desk account by the test below";
    const QString folder = qEnvironmentVariable(kFolder);
    ASSERT_TRUE(become(role == QLatin1String("first")      ? kFirstDesk
                       : role == QLatin1String("outsider") ? kOutsider
                                                           : kSecondDesk));
    gNetworkPath = folder;
    gConciergeInitials = QStringLiteral("AL");
    QString error;

    if (role == QLatin1String("refused")) {
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        gConnectString = databaseString(folder, QStringLiteral("Locked.db"));
        EXPECT_EQ(OpenDatabase(), 1);
        ASSERT_FALSE(prompt.texts().isEmpty());
        const QString first = prompt.texts().constFirst();
        for (const QString& named :
             QStringList{folder + QStringLiteral("Locked.db"), QStringLiteral("owner 60001"),
                         QStringLiteral("mode -rw-------"), QStringLiteral("cannot be opened by this account"),
                         QStringLiteral("sudo chmod 660 '") + folder + QStringLiteral("Locked.db'")})
            EXPECT_TRUE(first.contains(named)) << named.toStdString() << " in: " << first.toStdString();
        return;
    }

    if (role == QLatin1String("outsider")) {
        // Both places that tell what the site does, the database's open and the logon's check of the
        // shared folder, name the folder's own group (not root's, of the folder above it) and say the
        // account is not in it, with the command that adds it: no change of group or mode, which
        // would lock the desks of the group out.
        ScriptedPrompt prompt;
        prompt.allowUnexpected();
        gConnectString = databaseString(folder);
        EXPECT_EQ(OpenDatabase(), 1);
        ASSERT_FALSE(prompt.texts().isEmpty());
        const QStringList problems = SharedFolderProblems();
        ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('|')).toStdString();
        for (const QString& told : {prompt.texts().constFirst(), problems.constFirst()}) {
            for (const QString& named : QStringList{QStringLiteral("group 60000, mode drwxrws---"),
                                                    QStringLiteral("This account (60003) is not in the group 60000"),
                                                    QStringLiteral("sudo usermod -aG 60000 60003")})
                EXPECT_TRUE(told.contains(named)) << named.toStdString() << " in: " << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("chgrp"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QStringLiteral("chmod"))) << told.toStdString();
        }
        return;
    }

    const bool first = role == QLatin1String("first");
    if (!first)
        ASSERT_TRUE(WaitForMark(folder + QStringLiteral("first-open")));
    ASSERT_TRUE(Db::open(databaseString(folder), Db::kMain, &error)) << error.toStdString();
    QSqlError sqlError;
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("CREATE TABLE IF NOT EXISTS Desk (Account TEXT)"), {}, &sqlError))
        << sqlError.text().toStdString();
    ASSERT_TRUE(Sql::exec(Db::main(), QStringLiteral("INSERT INTO Desk (Account) VALUES (?)"), {role}, &sqlError))
        << sqlError.text().toStdString();
    // The staff member's work folder: made by the first, written by the second as well.
    SetWorkAreaPath();
    EXPECT_EQ(gWorkAreaPath, folder + QStringLiteral("AL/"));
    QString log = QStringLiteral("Desk.log");
    ScriptedPrompt prompt; // a failed write would show its box
    LogMessage(QStringLiteral("written by the ") + role + QStringLiteral(" desk"), log);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();

    if (first) {
        // The second desk opens the database while this one holds it open, log and index and all.
        QFile(folder + QStringLiteral("first-open")).open(QIODevice::WriteOnly);
        ASSERT_TRUE(WaitForMark(folder + QStringLiteral("second-done")));
    } else {
        EXPECT_EQ(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Desk"))->toInt(), 2);
        QFile(folder + QStringLiteral("second-done")).open(QIODevice::WriteOnly);
    }
    Db::close(Db::kMain);
}

TEST(SharedDatabase, TwoDeskAccountsOfOneGroupShareTheDatabaseAndTheWorkFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can start this program as two other accounts (CI runs the suite as root)";
    // Outside the build tree: that may lie in a folder only its owner may enter (a clone made in
    // `mktemp -d`), which the desk accounts could not pass through as a site's accounts can.
    QTemporaryDir passage(QDir::tempPath() + QStringLiteral("/quorvel-shared-XXXXXX"));
    ASSERT_TRUE(passage.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(passage.path()).constData(), S_IRWXU | S_IXGRP | S_IXOTH), 0);
    const QString folder = passage.path() + QStringLiteral("/share/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray name = QFile::encodeName(folder);
    // As the README sets it up: the desks' group, 2770.
    ASSERT_EQ(::chown(name.constData(), 0, kDesks), 0);
    ASSERT_EQ(::chmod(name.constData(), S_ISGID | S_IRWXU | S_IRWXG), 0);

    std::vector<std::unique_ptr<QProcess>> desks;
    for (const char* role : {"first", "second"})
        desks.push_back(StartThisProgram(QStringLiteral("SharedDatabase.DeskAccount"),
                                         {{kRole, QLatin1String(role)}, {kFolder, folder}}));
    for (auto& desk : desks) {
        ASSERT_TRUE(desk->waitForFinished(120000));
        EXPECT_EQ(desk->exitCode(), 0) << desk->readAll().toStdString();
    }
    const struct stat database = statOf(folder + QStringLiteral("Quorvel.db"));
    EXPECT_EQ(database.st_uid, kFirstDesk.user);
    EXPECT_EQ(database.st_gid, kDesks);
    EXPECT_EQ(database.st_mode & 07777, mode_t(0660));
    const struct stat work = statOf(folder + QStringLiteral("AL"));
    EXPECT_EQ(work.st_gid, kDesks);
    EXPECT_EQ(work.st_mode & 07777, mode_t(S_ISGID | S_IRWXU | S_IRWXG));
    const struct stat log = statOf(folder + QStringLiteral("AL/Desk.log"));
    EXPECT_EQ(log.st_gid, kDesks);
    EXPECT_EQ(log.st_mode & 07777, mode_t(0660));
    QFile written(folder + QStringLiteral("AL/Desk.log"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("written by the first desk\r\nwritten by the second desk\r\n"));

    // A database file an earlier version made its owner's alone: the other desk is told whose it is,
    // its mode, and what the site does.
    const QString locked = folder + QStringLiteral("Locked.db");
    {
        Db::ScopedConnection made(databaseString(folder, QStringLiteral("Locked.db")));
        ASSERT_TRUE(made.isOpen()) << made.error().toStdString();
        ASSERT_TRUE(Sql::exec(made.db(), QStringLiteral("CREATE TABLE T (A TEXT)")));
    }
    ASSERT_EQ(::chown(QFile::encodeName(locked).constData(), kFirstDesk.user, kFirstDesk.ownGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), S_IRUSR | S_IWUSR), 0);
    const auto refused = StartThisProgram(QStringLiteral("SharedDatabase.DeskAccount"),
                                          {{kRole, QStringLiteral("refused")}, {kFolder, folder}});
    ASSERT_TRUE(refused->waitForFinished(120000));
    EXPECT_EQ(refused->exitCode(), 0) << refused->readAll().toStdString();

    // An account outside the desks' group is told so, and how the site adds it.
    const auto outsider = StartThisProgram(QStringLiteral("SharedDatabase.DeskAccount"),
                                           {{kRole, QStringLiteral("outsider")}, {kFolder, folder}});
    ASSERT_TRUE(outsider->waitForFinished(120000));
    EXPECT_EQ(outsider->exitCode(), 0) << outsider->readAll().toStdString();
}

} // namespace
