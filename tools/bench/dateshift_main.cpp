// Times the support console's date shift on a database filled by quorvel_datagen: the desk's
// clock is set to the first of the month a year after the earliest logbook reference date, and
// every dated table moves in one run. A database without groups gets some first. It changes the database: run it on a copy.
//
//   quorvel_dateshift_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include <common/Clock.h>
#include <options/DateShift.h>
#include <platform/Heap.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Dialect.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <cstdio>

namespace {

// The generator makes no groups: a database without any gets 2,000, each with five meetings and
// three entry templates, dated over the logbook's span.
bool addGroups(const QSqlDatabase& db, const QDate& from)
{
    // Existing groups are left alone, so a second run on the same database adds none.
    if (Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM GroupName")).value_or(0).toLongLong() > 0)
        return true;
    // One transaction around all 18,000 inserts (2,000 groups, 10,000 meetings, 6,000 templates)
    // spares a commit for each row; the commit is reached only when every insert succeeded.
    Transaction transaction(db);
    QSqlQuery group(db);
    QSqlQuery meeting(db);
    QSqlQuery logTemplate(db);
    if (!group.prepare(QStringLiteral("INSERT INTO GroupName (GroupID, GroupName, ArrivalDate, DepartureDate) "
                                      "VALUES (?, ?, ?, ?)")) ||
        !meeting.prepare(QStringLiteral("INSERT INTO GroupSchedule (GroupID, MeetingDate, MeetingName) VALUES (?, ?, ?)")) ||
        !logTemplate.prepare(QStringLiteral("INSERT INTO GroupLog (GroupID, LogName, ReferDate) VALUES (?, ?, ?)")))
        return false;
    for (int id = 1; id <= 2000; ++id) {
        // Each group arrives a day after the one before. With 'from' 2024/01/01, group 1 arrives
        // 2024/01/02 and leaves 2024/01/06, its meetings fall on those five days and its templates
        // on the first three.
        const QDate arrival = from.addDays(id);
        // Values bind by position, so these calls must keep the column order of the INSERT; after
        // exec() the next round starts again at the first placeholder.
        group.addBindValue(id);
        group.addBindValue(QString(QStringLiteral("Group ") + QString::number(id)));
        group.addBindValue(arrival.toString(QStringLiteral("yyyy/MM/dd")));
        group.addBindValue(arrival.addDays(4).toString(QStringLiteral("yyyy/MM/dd")));
        if (!group.exec())
            return false;
        for (int day = 0; day < 5; ++day) {
            meeting.addBindValue(id);
            meeting.addBindValue(arrival.addDays(day).toString(QStringLiteral("yyyy/MM/dd")));
            meeting.addBindValue(QString(QStringLiteral("Session ") + QString::number(day + 1)));
            if (!meeting.exec())
                return false;
        }
        for (int entry = 0; entry < 3; ++entry) {
            logTemplate.addBindValue(id);
            logTemplate.addBindValue(QString(QStringLiteral("Template ") + QString::number(entry + 1)));
            logTemplate.addBindValue(arrival.addDays(entry).toString(QStringLiteral("yyyy/MM/dd")));
            if (!logTemplate.exec())
                return false;
        }
    }
    return transaction.commit();
}

} // namespace

// Prepares the data, counts the rows and sets the clock before the timer starts, so that only the
// shift itself is measured. Returns 1 when a step fails, 0 once the shift has run.
int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_dateshift_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the date shift on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.process(app);

    Tool::ConsolePrompt prompt;
    // The handler is handed over by address, so 'prompt' has to live as long as anything may ask
    // through it.
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    gNetworkPath = QDir::tempPath() + QStringLiteral("/quorvel_dateshift_bench/");
    QDir().mkpath(gNetworkPath);
    gConciergeName = QStringLiteral("Bench Mark");

    QSqlDatabase db = Db::main();
    bool ok = false;
    // This date serves twice: the added groups are spread from it, and the desk's clock is set
    // from it.
    const std::optional<QDate> earliest = EarliestReferDate(db, &ok);
    if (!earliest) {
        std::fprintf(stderr, "The logbook holds no dated entry.\n");
        return 1;
    }
    if (!addGroups(db, *earliest)) {
        std::fprintf(stderr, "The groups could not be added.\n");
        return 1;
    }
    qint64 rows = 0;
    // Counted after addGroups, so that its rows are in the total, and before the shift, so that
    // the counting stays out of the time.
    for (const DateShiftStep& step : DateShiftSteps()) {
        // A step whose table this database lacks is passed over, as a count on it would fail.
        if (!Sql::scalar(db, Dialect::of(db).tableExistsSql(), {step.table}))
            continue;
        // A table name cannot be a bound value, so it is joined into the text.
        const qint64 tableRows =
            Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + step.table).value_or(0).toLongLong();
        Tool::say(QStringLiteral("%1: %2 rows").arg(step.table).arg(tableRows));
        rows += tableRows;
    }
    // An earliest entry of 2024/03/17 gives 2025/03/01. Day 1 exists in every month, so a start on
    // 29 February still gives a valid date.
    const QDate anchor = QDate(earliest->year() + 1, earliest->month(), 1);
    // Set before ShiftAllDates, with the anchor captured by value; each reading of the clock then
    // gives the same nine o'clock, however long the shift takes.
    Clock::setNow([anchor] { return QDateTime(anchor, QTime(9, 0)); });

    QElapsedTimer timer;
    timer.start();
    const DateShiftResult result = ShiftAllDates();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // The local handle is let go first, since Qt wants no QSqlDatabase still held when its
    // connection is removed.
    db = QSqlDatabase();
    Db::close(Db::kMain);
    if (result.outcome != DateShiftResult::Outcome::Shifted) {
        std::fprintf(stderr, "The shift did not run: %s\n", qPrintable(result.error));
        return 1;
    }
    // The rate is over all rows of the tables present, changed or not: 1,200,000 rows in 4 s print
    // as 300000 a second.
    Tool::say(QStringLiteral("date shift by %1 days: %2 rows read in %3 s, %4 a second")
                  .arg(result.dayCount)
                  .arg(rows)
                  .arg(seconds, 0, 'f', 2)
                  .arg(seconds > 0 ? double(rows) / seconds : 0.0, 0, 'f', 0));
    return 0;
}
