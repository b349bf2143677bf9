// A window that shows a long statement's progress counts the time it has run in tenths of a
// second (WatchedStatement::timeSpent), so its text moves with each tick. A count of whole seconds
// stands still for a second at a time while one statement makes an index over millions of rows.
// This reads the sources: the text " s" after a number, and a timer's time divided into whole
// seconds, are written only by timeSpent.
#include <platform/db/WatchedStatement.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(WatchedTimes, TheTimeSpentIsToldInTenthsOfASecond)
{
    QElapsedTimer timer;
    timer.start();
    static const QRegularExpression tenths(QStringLiteral("^\\d+\\.\\d s$"));
    EXPECT_TRUE(tenths.match(WatchedStatement::timeSpent(timer)).hasMatch())
        << WatchedStatement::timeSpent(timer).toStdString();
}

TEST(WatchedTimes, NoOtherCodeCountsTheTimeOfAStatementInWholeSeconds)
{
    // A text ending in " s" (the seconds' unit) and a timer's milliseconds cut to whole seconds.
    static const QRegularExpression unit(QStringLiteral("\" s\"\\s?\\)"));
    static const QRegularExpression wholeSeconds(QStringLiteral("elapsed\\(\\)\\s*/\\s*1000\\b(?!\\.)"));
    QStringList found;
    int files = 0;
    QDirIterator it(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        if (path.endsWith(QLatin1String("/platform/db/WatchedStatement.cpp")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (unit.match(lines.at(i)).hasMatch() || wholeSeconds.match(lines.at(i)).hasMatch())
                found << path.mid(path.indexOf(QLatin1String("/src/")) + 1) + QLatin1Char(':') +
                             QString::number(i + 1) + QStringLiteral(": ") + lines.at(i).trimmed();
        }
    }
    EXPECT_GT(files, 500) << "the sources were not found under " QUORVEL_SOURCE_DIR;
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
