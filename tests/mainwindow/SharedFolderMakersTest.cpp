// Every maker of a file or folder in the shared data folder, run by one desk account under a narrow
// umask in a folder of the desks' group: afterwards every file there is the group's to read and
// write (0660) and every folder the group's with the set-group-id bit (2770), all in the folder's
// group, so another desk account of the group uses each of them. The makers: the embedded
// database (with its log and index while it is open), the activity log, the message pages, the
// lost-and-found photographs, the hand-held files, the staff member's work folder and what the
// user writes into it.
#include "DbTest.h"

#include <common/ActivityLog.h>
#include <export/HandHeldFiles.h>
#include <lostfound/PhotoFolder.h>
#include <lostfound/PhotoImport.h>
#include <messages/MessagePages.h>
#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/MessageCenterPage.h>
#include <startup/modWhereDB.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SharedFolderMakersTest : public DbTest
{
};

TEST_P(SharedFolderMakersTest, EverythingMadeInTheSharedFolderIsTheDesksGroups)
{
    const QString share = SharedScratchFolder(QStringLiteral("shared-makers"));
    // The desks' group: another than this account's own where the superuser can give one.
    gid_t desks = ::getegid();
    if (::geteuid() == 0 && ::chown(QFile::encodeName(share).constData(), uid_t(-1), 65534) == 0)
        desks = 65534;
    ::chmod(QFile::encodeName(share).constData(), S_ISGID | S_IRWXU | S_IRWXG);
    const QString photo = TestScratchFolder(QStringLiteral("shared-makers-source")) + QStringLiteral("ring.jpg");
    {
        QFile source(photo);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("\xff\xd8\xff\xe0 a photograph");
        source.setPermissions(FileModes::kOwnerOnly);
    }
    gNetworkPath = share;
    gConciergeInitials = QStringLiteral("AL");
    const mode_t before = ::umask(077);

    const QString database = QStringLiteral("shared-database");
    QString error;
    ASSERT_TRUE(Db::open(QStringLiteral("Provider=SQLite;Data Source=") + share + QStringLiteral("Quorvel.db"),
                         database, &error))
        << error.toStdString();
    ASSERT_TRUE(Sql::exec(QSqlDatabase::database(database, false), QStringLiteral("CREATE TABLE T (A TEXT)")));
    QString reason;
    EXPECT_TRUE(AppendActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Gala"), &reason))
        << reason.toStdString();
    ASSERT_TRUE(CreatePersonalMessagePage(MessageCenterTemplate(), QStringLiteral("Ann Lee"), gConciergeInitials));
    EXPECT_TRUE(InsertMessagePageRow(PersonalMessagePagePath(gConciergeInitials), QStringLiteral("2024/03/05"),
                                     QStringLiteral("Bo"), QStringLiteral("Call the florist"))
                    .ok);
    ASSERT_TRUE(FileModes::makeFolder(PhotoFolder()));
    bool present = false;
    EXPECT_TRUE(CopyPhotoIntoFolder(photo, PhotoFolder(), QStringLiteral("Gold ring.jpg"), &present));
    EXPECT_TRUE(BuildContactTable());
    SetWorkAreaPath();
    LogMessage(QStringLiteral("To: guest@example.com"), QStringLiteral("TempMail.txt"));

    // Looked at while the database is open, its log and index beside it.
    QStringList wrong;
    int files = 0;
    for (QDirIterator it(share, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        struct stat made = {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &made), 0);
        const mode_t wanted = S_ISDIR(made.st_mode) ? (S_ISGID | S_IRWXU | S_IRWXG) : (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP);
        files += S_ISREG(made.st_mode) ? 1 : 0;
        if ((made.st_mode & 07777) != wanted || made.st_gid != desks)
            wrong << path.mid(share.size()) + QStringLiteral(" mode ") + QString::number(made.st_mode & 07777, 8) +
                         QStringLiteral(" group ") + QString::number(made.st_gid);
    }
    ::umask(before);
    for (const QString& name : {QStringLiteral("Quorvel.db-wal"), QStringLiteral("Quorvel.db-shm"),
                                QStringLiteral("TheQRS.mdb"), QStringLiteral("AL/TempMail.txt")})
        EXPECT_TRUE(QFileInfo::exists(share + name)) << name.toStdString();
    Db::close(database);
    EXPECT_EQ(wrong.join(QLatin1Char('\n')).toStdString(), "");
    // The database, its log and index, the activity log, the page, the photograph, the hand-held
    // file, the scratch log of the work folder.
    EXPECT_GE(files, 8);
    gNetworkPath.clear();
    gConciergeInitials.clear();
    gWorkAreaPath.clear();
}

QUORVEL_DB_TEST_SUITE(SharedFolderMakersTest);

} // namespace
