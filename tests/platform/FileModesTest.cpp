#include <platform/FileModes.h>

#include <platform/ProfileFile.h>
#include <platform/ProgramState.h>

#include "DbTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

constexpr QFileDevice::Permissions kModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                               QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

QFileDevice::Permissions modeOf(const QString& path)
{
    return QFileInfo(path).permissions() & kModeBits;
}

class FileModesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = TestScratchFolder(QStringLiteral("file-modes"));
        gNetworkPath = root + QStringLiteral("share/");
        m_own = root + QStringLiteral("own/");
        QDir().mkpath(gNetworkPath + QStringLiteral("WebPages"));
        QDir().mkpath(m_own);
    }
    void TearDown() override { gNetworkPath.clear(); }
    QString m_own;
};

TEST_F(FileModesTest, SharedFolderFilesAreTheGroupsAndOthersTheOwners)
{
    EXPECT_EQ(FileModes::forPath(gNetworkPath + QStringLiteral("TheQRS.mdb")), FileModes::kShared);
    EXPECT_EQ(FileModes::forPath(gNetworkPath + QStringLiteral("WebPages/Messages.htm")), FileModes::kShared);
    EXPECT_EQ(FileModes::forPath(m_own + QStringLiteral("export.csv")), FileModes::kOwnerOnly);
    // A folder whose name only begins like the shared one is not inside it.
    EXPECT_EQ(FileModes::forPath(gNetworkPath.chopped(1) + QStringLiteral("2/x.csv")), FileModes::kOwnerOnly);
    EXPECT_EQ(FileModes::forPath(gNetworkPath + QStringLiteral("../own/x.csv")), FileModes::kOwnerOnly);

    for (const QString& path :
         QStringList{gNetworkPath + QStringLiteral("WebPages/a.htm"), m_own + QStringLiteral("b.csv")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ReadOther | QFileDevice::WriteOther));
        FileModes::apply(file);
        EXPECT_EQ(modeOf(path), FileModes::forPath(path)) << path.toStdString();
    }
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

} // namespace
