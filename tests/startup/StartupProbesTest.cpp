#include <startup/Globals.h>
#include <startup/clsMousePtr.h>
#include <startup/modWhereDB.h>

#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/ProgramState.h>
#include <platform/Registry.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <gtest/gtest.h>

namespace {

TEST(StartupProbes, FolderProbeTreatsAMissingFolderAsNotWritable)
{
    const QString folder = TestScratchFolder(QStringLiteral("probe"));
    EXPECT_TRUE(ProbeFolderWritable(folder));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Test.txt")));
    EXPECT_FALSE(ProbeFolderWritable(folder + QStringLiteral("missing/")));

    // A file or link of the probe's name is left as it is.
    QFile existing(folder + QStringLiteral("Test.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("someone else's");
    existing.close();
    const QString target = TestScratchFolder(QStringLiteral("probe-target")) + QStringLiteral("x.txt");
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("Test2.txt")));
    EXPECT_TRUE(ProbeFolderWritable(folder));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("someone else's"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::System).size(), 2);
}

// The program's folder is writable here (a test program in its build tree, run by any account):
// the work folder is still never the program's folder, but the user's own.
TEST(StartupProbes, TheWorkFolderIsTheUsersOwnAndNeverTheProgramsFolder)
{
    ASSERT_TRUE(ProbeFolderWritable(AppPaths::programFolder()));
    const QString shared = TestScratchFolder(QStringLiteral("work-area"));
    const QFileDevice::Permissions bits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto workFolderFor = [&](const QString& initials, const QString& network = QString()) {
        gNetworkPath = network.isNull() ? shared : network;
        gConciergeInitials = initials;
        gWorkAreaPath.clear();
        SetWorkAreaPath();
        return gWorkAreaPath;
    };
    // In a folder no group shares: made when missing, the user's alone; one open to the group is closed.
    EXPECT_EQ(workFolderFor(QStringLiteral("AL")), shared + QStringLiteral("AL/"));
    EXPECT_EQ(QFileInfo(shared + QStringLiteral("AL")).permissions() & bits, FileModes::kOwnFolder);
    ASSERT_TRUE(QFile::setPermissions(shared + QStringLiteral("AL"), FileModes::kOwnFolder | QFileDevice::ReadGroup |
                                                                         QFileDevice::WriteGroup |
                                                                         QFileDevice::ExeGroup));
    EXPECT_EQ(workFolderFor(QStringLiteral("AL")), shared + QStringLiteral("AL/"));
    EXPECT_EQ(QFileInfo(shared + QStringLiteral("AL")).permissions() & bits, FileModes::kOwnFolder);
    // In a folder the desks' group shares, the group's, so that another desk account of the same
    // staff member writes it too: one an earlier version made the owner's alone is opened.
    const QString group = SharedScratchFolder(QStringLiteral("work-area-group"));
    ASSERT_TRUE(QDir().mkdir(group + QStringLiteral("AL"), FileModes::kOwnFolder));
    EXPECT_EQ(workFolderFor(QStringLiteral("AL"), group), group + QStringLiteral("AL/"));
    EXPECT_EQ(QFileInfo(group + QStringLiteral("AL")).permissions() & bits, FileModes::kSharedFolder);
    // Initials that lead out of the shared folder, a name someone made a link, or no shared folder
    // at all: the user's own data folder.
    ASSERT_TRUE(QFile::link(TestScratchFolder(QStringLiteral("work-area-elsewhere")), shared + QStringLiteral("BO")));
    for (const auto& [initials, network] :
         {std::pair(QStringLiteral("../x"), QString()), std::pair(QStringLiteral("BO"), QString()),
          std::pair(QStringLiteral("AL"), QStringLiteral(""))}) {
        SCOPED_TRACE(initials.toStdString());
        EXPECT_EQ(workFolderFor(initials, network), AppPaths::dataFolder());
        EXPECT_EQ(QFileInfo(AppPaths::dataFolder()).permissions() & bits, FileModes::kOwnFolder);
    }
    EXPECT_FALSE(QFileInfo::exists(shared + QStringLiteral("../x")));
    gNetworkPath.clear();
    gConciergeInitials.clear();
    gWorkAreaPath.clear();
}

TEST(StartupProbes, BusyCursorGuardsRestoreInReverseOrder)
{
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        clsMousePtr outer;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            clsMousePtr inner;
            inner.setMousePointer(0);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class MapPointTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registry = TestScratchFolder(QStringLiteral("mappoint")) + QStringLiteral("registry.ini");
        qputenv("QUORVEL_REGISTRY", registry.toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("QUORVEL_REGISTRY");
        DbTest::TearDown();
    }
    void setOption(const QString& name, const QString& value)
    {
        Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = ?"), {name});
        Sql::exec(db(), QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, ?)"),
                  {name, value});
    }
    void writeRegistry(const QByteArray& text)
    {
        QFile file(registry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString registry;
};

TEST_P(MapPointTest, InstalledOnlyWhenTheSiteNamesARouteService)
{
    const QString site = AppPaths::configFolder() + QStringLiteral("site.ini");
    QDir().mkpath(AppPaths::configFolder());
    QFile::remove(site);
    // The old MapPoint registry keys no longer count.
    setOption(QStringLiteral("FutureT8"), QStringLiteral("MapPoint.Application"));
    writeRegistry("[HKEY_CLASSES_ROOT\\MapPoint.Application]\n@=MapPoint 2009\n");
    EXPECT_FALSE(IsMapPointInstalled());
    for (const auto& [text, installed] :
         {std::pair{"[Map]\nRouteService=\n", false}, std::pair{"[Map]\nRouteService=   \n", false},
          std::pair{"[Map]\nRouteService=https://routes.example/route\n", true}}) {
        QFile file(site);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        EXPECT_EQ(IsMapPointInstalled(), installed) << text;
    }
    QFile::remove(site);
}

TEST_P(MapPointTest, DataPathPlaceholderWarnsAndGivesNothing)
{
    setOption(QStringLiteral("FutureT9"), QStringLiteral("Software\\MapPoint"));
    writeRegistry("[HKEY_CURRENT_USER\\Software\\MapPoint]\nDataPath=xxx\n");
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetMapPointDataPath(), QString());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("Your MapPoint Installation is imcomplete\r")));
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\MapPoint]")));
    // The registry is the file this platform keeps it in: the message names that file.
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("registry file ") + Registry::filePath() +
                                                QStringLiteral(",\runder the key:")));

    writeRegistry("[HKEY_CURRENT_USER\\Software\\MapPoint]\nDataPath=/maps/\n");
    EXPECT_EQ(GetMapPointDataPath(), QStringLiteral("/maps/"));
}

QUORVEL_DB_TEST_SUITE(MapPointTest);

} // namespace
