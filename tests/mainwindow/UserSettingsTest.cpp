#include <mainwindow/MainWindowGlobals.h>
#include <mainwindow/UserSettings.h>
#include <startup/Globals.h>

#include "DbTest.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class UserSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = TestScratchFolder(QStringLiteral("usersettings"));
        ASSERT_TRUE(UserSettings::PrepareFolders(root + QStringLiteral("user/Tolvane/Quorvel"),
                                                 root + QStringLiteral("all/Tolvane/Quorvel")));
    }
    QString root;
};

TEST_F(UserSettingsTest, BothFoldersAreMadeWithEveryMissingLevel)
{
    EXPECT_EQ(gUserSettingsPath, root + QStringLiteral("user/Tolvane/Quorvel/"));
    EXPECT_EQ(gCommonSettingsPath, root + QStringLiteral("all/Tolvane/Quorvel/"));
    EXPECT_TRUE(QDir(gUserSettingsPath).exists());
    EXPECT_TRUE(QDir(gCommonSettingsPath).exists());
    // Existing folders are used unchanged.
    EXPECT_TRUE(UserSettings::PrepareFolders(gUserSettingsPath, gCommonSettingsPath));
}

TEST_F(UserSettingsTest, NewFileHoldsExactlyItsTwoLinesAndIsNeverRewritten)
{
    ASSERT_TRUE(UserSettings::CreateIfMissing());
    QFile file(UserSettings::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Settings]\r\nSkin=WinXPLuna\r\n"));
    file.close();

    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("ToolbarSize=0\r\n");
    file.close();
    EXPECT_FALSE(UserSettings::CreateIfMissing());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith("ToolbarSize=0\r\n"));
}

TEST_F(UserSettingsTest, AFileThatIsNotTextIsSetAsideAndMadeAfresh)
{
    const QByteArray junk("[Settings]\r\nSkin=Vista\r\n\0\x01\x02garbage\xff", 30);
    for (int round = 0; round < 2; ++round) { // an older ".bad" file gives way to the new one
        QFile file(UserSettings::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
        file.close();
        ASSERT_TRUE(UserSettings::CreateIfMissing());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("[Settings]\r\nSkin=WinXPLuna\r\n"));
        QFile bad(UserSettings::FilePath() + QStringLiteral(".bad"));
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        EXPECT_EQ(bad.readAll(), junk);
    }
    // Text in the desk's code page is text.
    QFile file(UserSettings::FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\r\nName=Caf\xe9\tbar\r\n");
    file.close();
    EXPECT_FALSE(UserSettings::CreateIfMissing());
}

TEST_F(UserSettingsTest, VersionHasThreeDigitRevisionAndTag)
{
    EXPECT_EQ(UserSettings::VersionText(5, 7), QStringLiteral("5.0.007(QRL)"));
    EXPECT_EQ(UserSettings::VersionText(12, 345), QStringLiteral("12.0.345(QRL)"));
}

TEST_F(UserSettingsTest, WindowMeasuresAreTakenOnlyWhenNumeric)
{
    QFile file(UserSettings::FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Screen]\r\nTop=1200\r\nLeft=abc\r\nHeight=\r\nWidth=40000\r\nWindowState=1\r\n");
    file.close();
    EXPECT_EQ(UserSettings::ReadMeasure(QStringLiteral("Top")), 1200);
    EXPECT_FALSE(UserSettings::ReadMeasure(QStringLiteral("Left")).has_value());
    EXPECT_FALSE(UserSettings::ReadMeasure(QStringLiteral("Height")).has_value());
    // Beyond the old 16-bit range (a window on a second screen) reads back unharmed.
    EXPECT_EQ(UserSettings::ReadMeasure(QStringLiteral("Width")), 40000);
    // A minimised state reads as normal.
    EXPECT_EQ(UserSettings::ReadWindowState(), 0);
}

} // namespace
