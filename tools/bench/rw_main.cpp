// Times the logbook report writer's search on a database filled by quorvel_datagen: one busy
// category over one year of reference dates, from the live and from the archived logbook, for
// everybody and limited to a message group, to the whole list with its values and totals. It
// gives every author of the data set without a staff row one (half of them in the message group
// "Bench") at its first run, and changes nothing else.
//
//   quorvel_rw_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "Timings.h"

#include <platform/Heap.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <reportwriter/ReportWriterQuery.h>
#include <toolkit/ToolDatabase.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

// Staff rows for the authors of the entries, so that a message group stands for some of them.
bool ensureAuthors()
{
    const QSqlDatabase db = Db::main();
    // Made once: a second run finds the rows of the first (their groups are "Front,Bench" or "Front").
    if (Sql::scalar(db, QStringLiteral("SELECT COUNT(*) FROM Zedodidur WHERE UserProfile LIKE 'BENCH-%'"))
            .value_or(0)
            .toInt() > 0)
        return true;
    QSqlQuery authors = Sql::run(db, QStringLiteral("SELECT DISTINCT Initials FROM Logbook WHERE Initials NOT IN "
                                                     "(SELECT Initials FROM Zedodidur WHERE Initials IS NOT NULL) "
                                                     "ORDER BY Initials"));
    QStringList initials;
    while (authors.next())
        initials << authors.value(0).toString();
    for (qsizetype i = 0; i < initials.size(); ++i) {
        QSqlError error;
        if (!Sql::exec(db,
                       QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, MessageGroup) "
                                      "VALUES (?, ?, ?, 'A', ?)"),
                       {QString(QStringLiteral("BENCH-") + initials.at(i)), initials.at(i),
                        QString(QStringLiteral("Bench ") + initials.at(i)),
                        i % 2 == 0 ? QStringLiteral("Front,Bench") : QStringLiteral("Front")},
                       &error)) {
            std::fprintf(stderr, "Cannot add the staff row of %s: %s\n", qPrintable(initials.at(i)),
                         qPrintable(error.text()));
            return false;
        }
    }
    return true;
}

struct Busiest
{
    QString category;
    int year = 0;
};

// The category with the most entries and the year of reference dates in which it has the most.
Busiest busiest(const QString& table)
{
    const QSqlDatabase db = Db::main();
    Busiest found;
    QSqlQuery query = Sql::run(db, QStringLiteral("SELECT EntryType, SUBSTR(ReferDate, 1, 4), COUNT(*) FROM ") + table +
                                       QStringLiteral(" GROUP BY EntryType, SUBSTR(ReferDate, 1, 4) ORDER BY 3 DESC"));
    if (query.next()) {
        found.category = query.value(0).toString();
        found.year = query.value(1).toInt();
    }
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_rw_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the report writer's search on a generated database."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each search (default 5)."), QStringLiteral("n"),
                      QStringLiteral("5")});
    parser.process(app);

    Tool::ConsolePrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)) || !ensureAuthors())
        return 1;
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    Tool::say(
        QStringLiteral("Entries: %1 live, %2 archived")
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM Logbook")).value_or(0).toLongLong())
            .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM LogbookArch")).value_or(0).toLongLong()));
    PrintTimingsHeader();
    for (const LogSource source : {LogSource::Current, LogSource::Archive}) {
        const Busiest target = busiest(source == LogSource::Current ? QStringLiteral("Logbook")
                                                                    : QStringLiteral("LogbookArch"));
        ReportWriterSelection selection;
        selection.from = QDate(target.year, 1, 1);
        selection.through = QDate(target.year, 12, 31);
        selection.category = target.category;
        selection.noCancels = false;
        selection.source = source;
        const std::array<QString, 3> labels{QStringLiteral("Restaurant"), QStringLiteral("Party Size"),
                                            QStringLiteral("Time")};
        for (const QString& group : {QString(), QStringLiteral("*Bench")}) {
            Timings timings;
            qsizetype listed = 0;
            for (int run = 0; run < runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                const auto rows = GetTheVCLogEntries(selection, labels, group);
                QList<QStringList> cells;
                for (const ReportWriterRow& row : rows.value_or(QList<ReportWriterRow>()))
                    cells.append(ReportWriterCells(row));
                ReportWriterTotalRow(ReportWriterTotals(cells));
                timings.add(timer.nsecsElapsed());
                if (!rows)
                    return 1;
                listed = rows->size();
            }
            PrintTimings(QStringLiteral("%1 %2 %3%4 (%5 rows)")
                             .arg(source == LogSource::Current ? QStringLiteral("current") : QStringLiteral("archive"),
                                  target.category, QString::number(target.year),
                                  group.isEmpty() ? QString() : QStringLiteral(" group"), QString::number(listed)),
                         timings);
        }
    }
    // The statements the database layer keeps go with their connection, before the program's end.
    Db::close(Db::kMain);
    return 0;
}
