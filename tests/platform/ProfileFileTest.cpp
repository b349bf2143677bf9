/*
 * Pins down how settings are read from and written to INI files: how names match, how lines end,
 * what is trimmed or cut, when the default is returned and when a write is refused or skipped.
 * Each test works on a file in a scratch folder of its own. Results are compared as whole file
 * text, as values read back, or by the file's node, which shows whether the file was replaced.
 * Changes made by other programs are imitated by writing with QFile directly.
 */
#include <platform/ProfileFile.h>

#include "DbTest.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Opened without text translation, so the \r\n line ends stay visible to the comparisons. A file
// that cannot be opened reads as empty.
QString fileText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// A file put in place of another has a different node, while one rewritten in place keeps its own.
// A failed stat gives 0, which the caller must rule out first, or two failures would compare as
// equal.
ino_t fileNode(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST(ProfileFile, WriteCreatesSectionsAndKeepsOtherLines)
{
    const QString path = TestScratchFolder(QStringLiteral("ini1")) + QStringLiteral("QrSettings.ini");
    ASSERT_TRUE(
        ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("WinXPLuna"), path));
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Screen"), QStringLiteral("Top"), QStringLiteral("120"), path));
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("settings"), QStringLiteral("TabSize"), QStringLiteral("2"), path));
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("SKIN"), QStringLiteral("Vista"), path));
    // The third write found [Settings] despite its lower case and added TabSize at the end of that
    // section, before [Screen]. The fourth replaced the Skin line where it stood, taking over the
    // new spelling of the key.
    EXPECT_EQ(fileText(path), QStringLiteral("[Settings]\r\nSKIN=Vista\r\nTabSize=2\r\n[Screen]\r\nTop=120\r\n"));
}

// A write replaces the file; one that would leave its text as it is leaves the file alone.
TEST(ProfileFile, AWriteOfTheValueTheFileHoldsLeavesTheFileAlone)
{
    const QString path = TestScratchFolder(QStringLiteral("ini6")) + QStringLiteral("QrSettings.ini");
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("Vista"), path));
    const ino_t written = fileNode(path);
    ASSERT_NE(written, ino_t(0));

    // The section's case differs from the file's, yet this counts as no change: the section line
    // keeps its spelling in any case.
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("settings"), QStringLiteral("Skin"), QStringLiteral("Vista"), path));
    EXPECT_EQ(fileNode(path), written);
    EXPECT_EQ(fileText(path), QStringLiteral("[Settings]\r\nSkin=Vista\r\n"));

    // Another spelling of the key, or another value, is written.
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("SKIN"), QStringLiteral("Vista"), path));
    EXPECT_EQ(fileText(path), QStringLiteral("[Settings]\r\nSKIN=Vista\r\n"));
    // Values are compared with their case, so vista differs from Vista and is written.
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("SKIN"), QStringLiteral("vista"), path));
    EXPECT_EQ(fileText(path), QStringLiteral("[Settings]\r\nSKIN=vista\r\n"));
}

TEST(ProfileFile, ReadFollowsTheProfileRules)
{
    const QString path = TestScratchFolder(QStringLiteral("ini2")) + QStringLiteral("a.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The blanks inside the brackets, before the key and around the equals sign are there to be
    // ignored, and the quotes around the value to be removed. The same key under [Other] must not
    // be found.
    file.write("[Other]\r\nKey=no\r\n[ Settings ]\r\n  key = \"quoted value\" \r\nLong=" + QByteArray(300, 'x') +
               "\r\n");
    file.close();

    EXPECT_EQ(ProfileFile::read(QStringLiteral("settings"), QStringLiteral("KEY"), QStringLiteral("d"), path),
              QStringLiteral("quoted value"));
    // The 300 characters in the file are cut to 254 without an error.
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Long"), QString(), path).size(), 254);
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Missing"), QStringLiteral("False"), path),
              QStringLiteral("False"));
    // A missing file is treated like a missing key: the caller gets its default.
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("dflt"),
                                path + QStringLiteral(".none")),
              QStringLiteral("dflt"));
}

TEST(ProfileFile, ALoneCarriageReturnEndsALine)
{
    const QString path = TestScratchFolder(QStringLiteral("ini3")) + QStringLiteral("cr.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three kinds of line end are mixed here: a lone \r, \r\n and a lone \n. If a lone \r did not
    // end a line, everything up to Top=7 would be one line and neither key would be found.
    file.write("[Settings]\rSkin=Vista\rTop=7\r\n[Other]\nSkin=no\n");
    file.close();
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Skin"), QString(), path),
              QStringLiteral("Vista"));
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Top"), QString(), path),
              QStringLiteral("7"));
    EXPECT_EQ(ProfileFile::read(QStringLiteral("Other"), QStringLiteral("Skin"), QString(), path),
              QStringLiteral("no"));
}

TEST(ProfileFile, AWriteWithALineBreakIsRefusedAndAddsNothing)
{
    const QString path = TestScratchFolder(QStringLiteral("ini4")) + QStringLiteral("QrSettings.ini");
    ASSERT_TRUE(ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("Vista"), path));
    const QString before = fileText(path);
    // Written as they are, these values would each start a further line, so that "Luna\nAdmin=1"
    // would add a setting named Admin. A lone \r counts too, because the reader ends a line there.
    for (const char* value : {"Luna\r\n[Setup]\r\nFactoryPassword=x", "Luna\rAdmin=1", "Luna\nAdmin=1"})
        EXPECT_FALSE(
            ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("Skin"), QString::fromLatin1(value), path))
            << value;
    // Keys and section names are held to the same rule as values; the section below would
    // otherwise close its bracket and open a second section.
    EXPECT_FALSE(
        ProfileFile::write(QStringLiteral("Settings"), QStringLiteral("Skin\nAdmin"), QStringLiteral("1"), path));
    EXPECT_FALSE(
        ProfileFile::write(QStringLiteral("Set]\r\n[Setup"), QStringLiteral("Skin"), QStringLiteral("1"), path));
    EXPECT_EQ(fileText(path), before);
}

// A settled file is kept between reads; any change to it, however made, is read at once.
TEST(ProfileFile, ASettledFileIsReadAgainAfterEveryChange)
{
    const QString path = TestScratchFolder(QStringLiteral("ini5")) + QStringLiteral("site.ini");
    // Moves the modification time a minute back, so that the file counts as settled without a
    // wait. ReadWrite keeps the content. An ASSERT in a lambda leaves only the lambda, so the test
    // itself goes on after a failure here.
    const auto settle = [&path] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    };
    // Truncating keeps the same file, and the texts used are equally long, so neither node nor
    // size gives the change away.
    const auto rewrite = [&path](const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    const auto key = [&path] {
        return ProfileFile::read(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), QStringLiteral("none"), path);
    };
    rewrite("[Cipher]\r\nStandardKey=AAAA\r\n");
    settle();
    EXPECT_EQ(key(), QStringLiteral("AAAA"));
    EXPECT_EQ(key(), QStringLiteral("AAAA"));

    // The same size, written in place by another program.
    rewrite("[Cipher]\r\nStandardKey=BBBB\r\n");
    EXPECT_EQ(key(), QStringLiteral("BBBB"));
    // Changed again within the same moment, before it settles.
    rewrite("[Cipher]\r\nStandardKey=CCCC\r\n");
    // BBBB was read moments ago from a file not yet settled, so that text must not be reused even
    // if the modification time has not moved on.
    EXPECT_EQ(key(), QStringLiteral("CCCC"));

    settle();
    EXPECT_EQ(key(), QStringLiteral("CCCC"));
    ASSERT_TRUE(
        ProfileFile::write(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), QStringLiteral("DDDD"), path));
    // A write through the class itself must show up in the next read just as an outside change
    // does.
    EXPECT_EQ(key(), QStringLiteral("DDDD"));

    settle();
    EXPECT_EQ(key(), QStringLiteral("DDDD"));
    ASSERT_TRUE(QFile::remove(path));
    // A removed file must not live on in the kept text; the read falls back to the default.
    EXPECT_EQ(key(), QStringLiteral("none"));
}
