// A list whose reading the server cuts (its session ended while the rows come) tells the desk that
// the list is incomplete, never that a change was not stored: its first screen, its rest read
// beside the window, a list a store reads whole; another failure keeps the list's own box. Every
// list read row by row outside the list readers is listed here with how its cut is told.
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/ListReading.h>
#include <platform/db/LostConnection.h>
#include <platform/db/Sql.h>

#include "DbTest.h"
#include "RowsArriving.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace {

using Reading = ListReading<QString>;

// What cuts the list: the server ends the reading connection's session, as a restart or an
// administrator does; or a statement that fails on its own.
enum class Cut { Session, Statement };

// Reads the rows 'r1', 'r2' ... of a list: a first screen whole when asked for one (unless
// 'cutFirstScreen'), otherwise three rows and then the cut.
Reading::Read rowsThenCut(Cut cut, bool cutFirstScreen)
{
    return [cut, cutFirstScreen](const QSqlDatabase& db, int limit, const Reading::Sink& sink, const Reading::Stopped&,
                                 QSqlError* error) -> std::optional<qint32> {
        const auto rows = [](int count) {
            QStringList rows;
            for (int i = 1; i <= count; ++i)
                rows << QStringLiteral("r") + QString::number(i);
            return rows;
        };
        if (limit > 0 && !cutFirstScreen) {
            sink(rows(limit));
            return limit;
        }
        sink(rows(3));
        // Straight through the driver, as a list's rows come: nothing opens the connection again.
        QSqlQuery next(db);
        const QString sql = cut == Cut::Session ? QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())")
                                                : QStringLiteral("SELECT NoSuchColumn FROM QrSettings");
        if (next.exec(sql) && next.exec(QStringLiteral("SELECT 1")))
            return 4;
        LostConnection::explainRefusal(next);
        *error = next.lastError();
        return std::nullopt;
    };
}

// The list's own box, as the stores show theirs.
void listBox(const QSqlError& error)
{
    Prompt::errorBoxProcedure(Db::errorNumber(error), error.text(), QStringLiteral("GetTheList"),
                              QStringLiteral("Module modTest"));
}

class ListCutTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        grid.setCols(1);
        grid.setFixedRows(1);
        grid.setFixedCols(0);
    }
    QStringList gridRows() const
    {
        QStringList rows;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            rows << grid.TextMatrix(row, 0);
        return rows;
    }
    GridListFill<QString>::Shape shape() const
    {
        GridListFill<QString>::Shape shape;
        shape.fillOf = [](const QString& row, int) { return MSFlexGrid::RowFill{{row}}; };
        shape.failed = listBox;
        return shape;
    }

    MSFlexGrid grid;
};

// The three ways a list is read, each cut after its third row: the rows read stay, and one box
// says the list is incomplete.
TEST_P(ListCutTest, AListCutByTheServerSaysItIsIncompleteWhereverItWasRead)
{
    if (backend() != Backend::Postgres)
        GTEST_SKIP() << "the embedded database has no server to lose";
    struct Case
    {
        const char* name;
        bool beside; // the first screen at once, the rest beside the window
        bool throughGrid;
    };
    const Case cases[] = {
        {"the first screen, read at once", false, true},
        {"the rest, read beside the window", true, true},
        {"a list a store reads whole", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The desk's connection, ended by the case before, is opened again by its next statement.
        ASSERT_TRUE(Sql::scalar(Db::main(), QStringLiteral("SELECT 1")));
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        Reading list;
        list.db = Db::main();
        list.read = rowsThenCut(Cut::Session, !c.beside);
        if (c.throughGrid) {
            GridListFill<QString> fill(&grid, shape());
            fill.fill(list, 5);
            ASSERT_TRUE(LetTheRestArrive(&grid));
            EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}))
                << "the rows read before the cut stay";
        } else {
            QList<QString> rows;
            QSqlError error;
            EXPECT_FALSE(ReadListAtOnce(list, 0, rows, &error));
            EXPECT_EQ(rows.size(), 3);
            listBox(error);
        }
        EXPECT_EQ(prompt.texts(), QStringList{LostConnection::listCutMessage()});
    }
    // A change cut the same way still says that nothing of it was stored.
    ASSERT_TRUE(Sql::scalar(Db::main(), QStringLiteral("SELECT 1")));
    prompt.answer(Prompt::Answer::Ok);
    listBox(QSqlError(QString(), QStringLiteral("terminating connection due to administrator command (57P01)"),
                      QSqlError::StatementError, QStringLiteral("57P01")));
    EXPECT_EQ(prompt.texts().constLast(), LostConnection::changeLostMessage());
}

// A list that fails for another reason shows its own box with the failure's words; one read at once
// through its own reader, which has shown its box already, gets no second one.
TEST_P(ListCutTest, AnotherFailureKeepsTheListsOwnBoxOnce)
{
    for (const bool beside : {false, true}) {
        SCOPED_TRACE(beside ? "beside" : "at once");
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        Reading list;
        list.db = Db::main();
        list.read = rowsThenCut(Cut::Statement, !beside);
        GridListFill<QString> fill(&grid, shape());
        fill.fill(list, 5);
        ASSERT_TRUE(LetTheRestArrive(&grid));
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("Procedure: GetTheList")));
        EXPECT_NE(prompt.texts().first(), LostConnection::listCutMessage());
    }

    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    Reading list;
    list.db = Db::main();
    list.here = [](int, const Reading::Sink&) -> std::optional<qint32> {
        Prompt::msgBox(QStringLiteral("the reader's own box"));
        return std::nullopt;
    };
    GridListFill<QString> fill(&grid, shape());
    EXPECT_FALSE(fill.fill(list, 5));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("the reader's own box")});
}

// The driver's words for a loss differ: one known by its words alone, or by its SQLSTATE alone, is
// a list cut all the same.
TEST_P(ListCutTest, ALossKnownByItsWordsOrItsStateAloneIsACut)
{
    const QSqlError losses[] = {
        QSqlError(QString(), QStringLiteral("server closed the connection unexpectedly"), QSqlError::ConnectionError),
        QSqlError(QString(), QStringLiteral("FATAL"), QSqlError::StatementError, QStringLiteral("57P01")),
    };
    for (const QSqlError& loss : losses) {
        SCOPED_TRACE(loss.text().toStdString());
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        Reading list;
        list.db = Db::main();
        list.read = [loss](const QSqlDatabase&, int, const Reading::Sink&, const Reading::Stopped&,
                           QSqlError* error) -> std::optional<qint32> {
            *error = loss;
            return std::nullopt;
        };
        QList<QString> rows;
        QSqlError error;
        EXPECT_FALSE(ReadListAtOnce(list, 0, rows, &error));
        listBox(error);
        EXPECT_EQ(prompt.texts(), QStringList{LostConnection::listCutMessage()});
    }
}

QUORVEL_DB_TEST_SUITE(ListCutTest);

// Lists read row by row (forward only: on PostgreSQL the rows come while the list is read, so the
// server can cut it half way) and works beside the window, outside the list readers that mark a
// cut themselves (ListReading, GridListFill): each file is listed with what a cut of its reads is.
enum class Reads {
    // A list the desk is shown or given: its failure goes through LostConnection::listReadFailure.
    List,
    // Part of a change, or of a file written whole: a cut is the change's failure.
    Change,
};

struct RowByRow
{
    const char* file;
    int reads;
    Reads kind;
    const char* what;
};

// clang-format off
const RowByRow kRowByRow[] = {
    {"src/common/LogbookElements.cpp", 1, Reads::Change, "the dates of the index it builds anew"},
    {"src/contacts/GuestList.cpp", 1, Reads::List, "the guest list's contacts"},
    {"src/export/LogbookExportRun.cpp", 1, Reads::Change, "the entries of an export file, which a cut leaves unwritten"},
    {"src/export/RecordFiles.cpp", 1, Reads::Change, "the settling of record files, beside the window"},
    {"src/export/TableExports.cpp", 1, Reads::Change, "the rows of a whole-table export, which a cut leaves unwritten"},
    {"src/interfaces/OpenTableSetup.cpp", 1, Reads::List, "the booking service's restaurants"},
    {"src/logbook/LogbookList.cpp", 2, Reads::List, "the Logbook list at once and beside the window"},
    {"src/options/ConsoleStore.cpp", 3, Reads::List, "the console's rows and the entries found; the third a check inside a deletion"},
    {"src/options/DateShift.cpp", 2, Reads::Change, "the rows the date shift moves"},
    {"src/quickviewer/TaskListStore.cpp", 1, Reads::List, "a day's tasks"},
    {"src/quickviewer/TaskMasterStore.cpp", 1, Reads::List, "the master tasks"},
};
// clang-format on

TEST(ListCutSweep, EveryListReadRowByRowTellsItsCut)
{
    const QString root = QStringLiteral(QUORVEL_SOURCE_DIR);
    static const QRegularExpression rowByRow(QStringLiteral("setForwardOnly\\((?!false\\))|BackgroundWork::start\\("));
    QMap<QString, int> found;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QDir(root).relativeFilePath(files.next());
        if (path.startsWith(QLatin1String("src/platform/db/")) || path == QLatin1String("src/common/GridListFill.h"))
            continue;
        QFile file(root + QLatin1Char('/') + path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        int reads = 0;
        for (auto match = rowByRow.globalMatch(text); match.hasNext(); match.next())
            ++reads;
        if (reads == 0)
            continue;
        found.insert(path, reads);
        if (std::any_of(std::begin(kRowByRow), std::end(kRowByRow), [&path](const RowByRow& listed) {
                return path == QLatin1String(listed.file) && listed.kind == Reads::List;
            }))
            EXPECT_TRUE(text.contains(QLatin1String("LostConnection::listReadFailure")))
                << path.toStdString() << ": a list's cut is told through LostConnection::listReadFailure";
    }
    QMap<QString, int> listed;
    for (const RowByRow& entry : kRowByRow)
        listed.insert(QLatin1String(entry.file), entry.reads);
    EXPECT_EQ(found, listed) << "a list read row by row is listed here with how its cut is told";
}

} // namespace
