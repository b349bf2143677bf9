// The program speaks of the platform it runs on. Its messages, captions and labels keep the words
// they were given, but words that name another platform's parts (its system, control panel,
// database server, spreadsheet, drive letters, program files, registry) say what this platform has:
// the desktop's mail program and the file's place, the database engine in use, the system's
// language. This reads every text the sources spell out; a new one with such a word fails until it
// is reworded, or named below with the reason it stays.
#include "SourceTexts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Word
{
    const char* pattern;
    const char* what;
};
// clang-format off
const Word kOtherPlatform[] = {
    {"\\bWindows\\b", "the other system's name"},
    {"\\bMicrosoft\\b", "its maker"},
    {"(?i)\\bcontrol panel\\b", "its settings window"},
    {"\\bDefault Programs\\b", "its settings window"},
    {"(?i)\\bSQL Server\\b", "a database server this program does not use"},
    {"\\bExcel\\b", "a spreadsheet program"},
    {"(?i)\\bMy Documents\\b|\\bProgram Files\\b", "its folders"},
    {"(?<![A-Za-z])[A-Za-z]:\\\\", "a drive letter"},
    {"[A-Za-z0-9_]\\\\[A-Z][A-Za-z]", "a path with its separator"},
    {"(?i)\\.(exe|dll|bat)\\b", "its program files"},
    {"\\bHKEY_|\\bRegistry\\b", "its registry"},
    {"\\bMAPI\\b|\\bOutlook\\b|\\bExplorer\\b", "its mail and file programs"},
};

struct Kept
{
    const char* file;
    const char* text; // a part of the text kept
    const char* reason;
};
constexpr const char* kRegistryFile =
    "a key path: the section names of the registry file this platform reads (registry.ini in the "
    "configuration folder), which keeps the keys of the programs it stands in for under their own paths";
const Kept kKept[] = {
    {"platform/Registry.cpp", "HKEY_", kRegistryFile},
    {"startup/modWhereDB.cpp", "Software\\Tolvane\\QRDatabase", kRegistryFile},
    {"startup/modWhereDB.cpp", "[HKEY_CURRENT_USER\\", kRegistryFile},
    {"options/frmConfigOptDesign.cpp", "HKEY_", kRegistryFile},
    {"options/frmConfigOptDesign.cpp", "MapPoint.Application.13\\CLSID", kRegistryFile},
    {"options/frmConfigOptDesign.cpp", "Software\\Microsoft\\MapPoint\\13.0\\USA", kRegistryFile},
    {"printing/event_group_itinerary/GroupPrints.cpp", "Group\\Convention Details",
     "a report's title, its two words joined by a backslash; no path"},
    {"interfaces/OTService.cpp", "Registry Value Not Found",
     "the booking service's own description of its error 12021, shown as it names it"},
    {"interfaces/OTService.cpp", "Bad Registry Parameter",
     "the booking service's own description of its error 12022, shown as it names it"},
};
// clang-format on

bool kept(const SourceText& text)
{
    return std::any_of(std::begin(kKept), std::end(kKept), [&](const Kept& k) {
        return text.file == QLatin1String(k.file) && text.text.contains(QString::fromUtf8(k.text));
    });
}

TEST(PlatformWords, TheReaderJoinsTheLiteralsOfOneTextAndSkipsWhatIsNoText)
{
    const QString source = QStringLiteral(R"cpp(#include "Windows.h"
// Windows in a comment
const QString a = QStringLiteral("Please use the Default ") + QStringLiteral("Programs "
                                                                                  "window");
/* SQL Server */ const char b = '"'; const int c = 1'000;
const QString d = QStringLiteral(R"(C:\temp)") + name + QLatin1String("tail\n");
)cpp");
    const QList<SourceText> texts = SourceTextsOf(QStringLiteral("x.cpp"), source);
    QStringList found;
    for (const SourceText& text : texts)
        found << QString::number(text.line) + QLatin1Char(':') + text.text;
    EXPECT_EQ(found, (QStringList{QStringLiteral("3:Please use the Default Programs window"),
                                  QStringLiteral("6:C:\\temp"), QStringLiteral("6:tail\n")}));
}

TEST(PlatformWords, NoTextNamesAnotherPlatformsPartsUnlessKeptForItsReason)
{
    const QList<SourceText> texts = SourceTexts(QStringLiteral(QUORVEL_SOURCE_DIR));
    ASSERT_GT(texts.size(), 10000) << "the sources were not found under " QUORVEL_SOURCE_DIR;
    // Each pattern is compiled once, not once for every text it is tried on.
    std::vector<QRegularExpression> patterns;
    for (const Word& word : kOtherPlatform)
        patterns.emplace_back(QString::fromUtf8(word.pattern));
    QStringList found;
    QStringList keptSeen;
    for (const SourceText& text : texts) {
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            const Word& word = kOtherPlatform[i];
            if (!patterns[i].match(text.text).hasMatch())
                continue;
            if (kept(text))
                keptSeen << text.file;
            else
                found << text.file + QLatin1Char(':') + QString::number(text.line) + QStringLiteral(" (") +
                             QLatin1String(word.what) + QStringLiteral("): ") + text.text;
            break;
        }
    }
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), "");
    // Every kept text is still there: a reason for a text gone would keep the next one like it.
    for (const Kept& k : kKept)
        EXPECT_TRUE(keptSeen.contains(QLatin1String(k.file))) << k.file << ": " << k.text;
}

} // namespace
