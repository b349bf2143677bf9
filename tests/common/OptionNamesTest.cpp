// The Boolean options are read by named constants: each names an option the reader knows, and no
// call in the sources spells a name out, where a misspelt one would silently read False.
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The calls of a text that read a Boolean option by a name written out, as "file:line".
QStringList speltOutReads(const QString& file, const QString& text)
{
    static const QRegularExpression spelt(QStringLiteral(
        "GetBooleanValue\\(\\s*(QStringLiteral\\(|QLatin1String\\(|QString::fromLatin1\\(|QString\\(|u?\")"));
    QStringList found;
    for (const QRegularExpressionMatch& match : spelt.globalMatch(text))
        found << file + QLatin1Char(':') + QString::number(text.left(match.capturedStart()).count(QLatin1Char('\n')) + 1);
    return found;
}

TEST(OptionNames, EachNameIsABooleanOptionTheReaderKnows)
{
    for (const QString& name : BoolOption::kAll)
        EXPECT_FALSE(BooleanOptionColumn(name).isEmpty()) << name.toStdString();
    EXPECT_TRUE(BooleanOptionColumn(QStringLiteral("NoMailMsgs")).isEmpty()) << "a misspelt name has no column";
}

TEST(OptionNames, TheReadingFindsANameWrittenOut)
{
    EXPECT_EQ(speltOutReads(QStringLiteral("a.cpp"),
                             QStringLiteral("x = GetBooleanValue(QStringLiteral(\"Rental\"));\n"
                                            "y = GetBooleanValue(BoolOption::kRental);\n"
                                            "z = GetBooleanValue(\n    QLatin1String(\"Rental\"));\n")),
              QStringList({QStringLiteral("a.cpp:1"), QStringLiteral("a.cpp:3")}));
}

TEST(OptionNames, NoBooleanOptionIsReadByANameWrittenOut)
{
    const QString root = QStringLiteral(QUORVEL_SOURCE_DIR) + QStringLiteral("/src");
    QStringList found;
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        found << speltOutReads(QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    EXPECT_TRUE(found.isEmpty()) << "read these with a name of startup/OptionNames.h: "
                                 << found.join(QStringLiteral(", ")).toStdString();
}

} // namespace
