#include <startup/frmStatus.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <platform/db/WatchedStatement.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TEST(StatusWindow, ShowsTheConversionWhileItRuns)
{
    StatusWindowProgress progress;
    progress.open();
    frmStatus* window = progress.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Update Status"));
    EXPECT_EQ(window->lblHeader->text(), QStringLiteral("Updating Database.  Please stand by..."));

    progress.setProcess(QStringLiteral("Updating LogBook entries"));
    progress.setStatus(QStringLiteral("Updating 12 of 3400"));
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Updating LogBook entries"));
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("Updating 12 of 3400"));
    SaveWindowShot(window, QStringLiteral("frmStatus"));

    progress.close();
    EXPECT_EQ(progress.window(), nullptr);
    progress.close(); // the failure path closes it once more
}

// The moments a widget painted, since the timer started.
class PaintTimes final : public QObject
{
public:
    explicit PaintTimes(const QElapsedTimer& timer) : m_timer(timer) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            moments << m_timer.elapsed();
        return QObject::eventFilter(watched, event);
    }
    // The longest time between two paints, or from the first to 'from' and the last to 'to'.
    qint64 longestGap(qint64 from, qint64 to) const
    {
        qint64 gap = 0;
        qint64 last = from;
        for (const qint64 moment : moments) {
            gap = qMax(gap, moment - last);
            last = moment;
        }
        return qMax(gap, to - last);
    }
    QList<qint64> moments;

private:
    const QElapsedTimer& m_timer;
};

class StatusWindowStepTest : public DbTest
{
};

// An index made over millions of rows is one statement of many seconds: the window, on the screen
// and painted before it starts, paints its moving status at least every half second until it ends.
// A statement of the engine's own that takes a second or more stands in for it; on SQLite it sorts
// two million rows, which the engine does in one step of about a second, as it sorts an index's
// keys, calling back nothing inside it.
TEST_P(StatusWindowStepTest, PaintsItsStatusThroughALongStatement)
{
    StatusWindowProgress progress;
    progress.open();
    frmStatus* window = progress.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->windowHandle() && window->windowHandle()->isExposed())
        << "the work goes on once the window is on the screen";
    progress.setProcess(QStringLiteral("Indexing LogBook entries"));

    QElapsedTimer timer;
    timer.start();
    PaintTimes paints(timer);
    window->lblStatus->installEventFilter(&paints);
    const QString slow = backend() == Backend::Sqlite
                             ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                                              "< 2000000) SELECT COUNT(*) FROM (SELECT i FROM n ORDER BY random())")
                             : QStringLiteral("SELECT pg_sleep(0.8)");
    QSqlError error;
    int ticks = 0;
    ASSERT_TRUE(WatchedStatement::exec(
        db(), slow, {},
        [&] { progress.setStatus(QStringLiteral("Indexing 2,400,000 elements (1 of 5), %1").arg(++ticks)); }, &error))
        << error.text().toStdString();
    const qint64 took = timer.elapsed();
    window->lblStatus->removeEventFilter(&paints);

    ASSERT_GE(took, 400) << "the stand-in ran too short to tell";
    EXPECT_GE(ticks, took / 200) << "the statement told its progress every tenth of a second or so";
    EXPECT_LE(paints.longestGap(0, took), 500) << "paints at " << ::testing::PrintToString(paints.moments);
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("Indexing 2,400,000 elements (1 of 5), %1").arg(ticks));
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Indexing LogBook entries"));
}

QUORVEL_DB_TEST_SUITE(StatusWindowStepTest);

} // namespace
