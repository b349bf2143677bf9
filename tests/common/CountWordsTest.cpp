// A count shown to the desk agrees with its noun: "1 record", "1 Entry was selected", never "1
// records". This reads the sources for a number turned into text and followed by a plural word
// ("N entries", "%1 days"); each goes through CountOf (or EntriesSelectedLine), or is named below
// with why its count is never one.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Kept
{
    const char* file;
    const char* words;
    const char* reason;
};
const Kept kKept[] = {
    {"mainwindow/SearchPagesRun.cpp", "entries in the", "asked only of a list of more than 500 entries"},
    {"timedservices/ProviderSchedules.cpp", "weeks.", "the longest rotation, a constant of several weeks"},
    {"printing/contact_profile/HttpRouteProvider.cpp", "seconds", "the route service's time limit, a constant"},
    {"interfaces/RestaurantList.cpp", "seconds.", "the import program's time limit, a constant"},
    {"reservations/frmReservationSetup.cpp", "Characters)", "the length of an item's name, a column's width"},
};

// Words ending in "s" that are no plural noun after a count.
bool pluralNoun(const QString& word)
{
    static const QStringList others{QStringLiteral("is"),   QStringLiteral("was"),   QStringLiteral("has"),
                                    QStringLiteral("its"),  QStringLiteral("this"),  QStringLiteral("as"),
                                    QStringLiteral("plus"), QStringLiteral("minus"), QStringLiteral("holds")};
    return word.size() > 1 && word.endsWith(QLatin1Char('s')) && !others.contains(word.toLower());
}

TEST(CountWords, EveryCountShownAgreesWithItsNoun)
{
    // A number made text and joined to a literal that begins with a word; or a placeholder of a
    // count before a word in one literal.
    static const QRegularExpression joined(
        QStringLiteral("(?:QString::number|FormatNumber)\\s*\\((?:[^()]|\\([^()]*\\))*\\)\\s*\\+\\s*"
                       "(?:QStringLiteral|QLatin1String)\\s*\\(\\s*\"\\s*((?:[a-z]+ )?([A-Za-z]+)[^\"]*)\""));
    static const QRegularExpression placeholder(QStringLiteral("\"[^\"\\n]*%[0-9L]+ (([A-Za-z]+)[^\"\\n]*)\""));
    const QString root = QStringLiteral(QUORVEL_SOURCE_DIR "/src");
    QDirIterator files(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList found;
    int read = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++read;
        const QString text = QString::fromUtf8(file.readAll());
        const QString relative = QDir(root).relativeFilePath(path);
        for (const QRegularExpression* pattern : {&joined, &placeholder}) {
            for (auto it = pattern->globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                if (!pluralNoun(match.captured(2)))
                    continue;
                const QString words = match.captured(1);
                const bool kept = std::any_of(std::begin(kKept), std::end(kKept), [&](const Kept& k) {
                    return relative == QLatin1String(k.file) && words.contains(QLatin1String(k.words));
                });
                if (!kept)
                    found << relative + QLatin1Char(':') +
                                 QString::number(text.left(match.capturedStart()).count(QLatin1Char('\n')) + 1) +
                                 QStringLiteral(": ") + words;
            }
        }
    }
    ASSERT_GT(read, 500) << "the sources were not found under " << root.toStdString();
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
