#include <platform/ProfileFile.h>

#include "DbTest.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString fileText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(ProfileFile, WriteCreatesSectionsAndKeepsOtherLines)
{
    const QString path = TestScratchFolder(QStringLiteral("ini1")) + QStringLiteral("QrSettings.ini");
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("WinXPLuna"), path));
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Screen"), QStringLiteral("Top"), QStringLiteral("120"), path));
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("settings"), QStringLiteral("TabSize"), QStringLiteral("2"), path));
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("SKIN"), QStringLiteral("Vista"), path));
    EXPECT_EQ(fileText(path), QStringLiteral("[Settings]\r\nSKIN=Vista\r\nTabSize=2\r\n[Screen]\r\nTop=120\r\n"));
}

TEST(ProfileFile, ReadFollowsTheProfileRules)
{
    const QString path = TestScratchFolder(QStringLiteral("ini2")) + QStringLiteral("a.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Other]\r\nKey=no\r\n[ Settings ]\r\n  key = \"quoted value\" \r\nLong=" + QByteArray(300, 'x') + "\r\n");
    file.close();

    EXPECT_EQ(ProfileFile::read(QStringLiteral("settings"), QStringLiteral("KEY"), QStringLiteral("d"), path),
              QStringLiteral("quoted value"));
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Long"), QString(), path).size(), 254);
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Missing"), QStringLiteral("False"), path),
              QStringLiteral("False"));
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("dflt"),
                                path + QStringLiteral(".none")),
              QStringLiteral("dflt"));
}
