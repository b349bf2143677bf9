// Times the key control reports on a database filled by quorvel_datagen with --keys: the three
// key reports, one employee's and one key's loans over a month, a year and all dates, the
// overdue list and the purge listing of a year, each through the window's own handlers until
// its grid is filled and painted. Pin it to one processor for figures that compare:
//
//   taskset -c 2 quorvel_key_bench --db "Provider=SQLite;Data Source=/tmp/bench.db"

#include "Timings.h"

#include <common/MSFlexGrid.h>
#include <keycontrol/KeyGrids.h>
#include <keycontrol/KeyReports.h>
#include <keycontrol/frmKeyControl.h>
#include <platform/Heap.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <toolkit/ToolDatabase.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QTabBar>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Returns nanoseconds for the work and for the events it leaves behind. Widgets mostly queue their
// repaints, so a handler's return alone would not include the painting.
qint64 timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

// The bench's administrator, added when missing: every tab of the window is open to it. The name
// is this bench's own: the search bench's "Bench Administrator" is a row without the flag, as it
// acts as an administrator only in the program's state.
const QString kAdministratorName = QStringLiteral("Key Bench Administrator");

// Looks the row up by name first, so repeated runs on one database reuse it instead of adding
// another. A lookup that finds nothing goes on to the insert; none comes back only when the insert
// yields no id.
std::optional<qint32> benchAdministrator()
{
    const QSqlDatabase db = Db::main();
    const QString& name = kAdministratorName;
    if (const auto id = Sql::scalar(db, QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = ?"), {name});
        id && !Sql::isNull(*id))
        return id->toInt();
    const auto id = Sql::insertId(db,
                                  QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Authorized, AllLogs) "
                                                 "VALUES (?, 'KB', 1, 1) RETURNING ConciergeID"),
                                  {name});
    return id ? std::optional<qint32>(qint32(*id)) : std::nullopt;
}

// The console's prompts, counted: a box during a timed run means a handler was timed on a refusal
// or a failure, and the figures are not the report's.
class CountingPrompt final : public Prompt::Handler
{
public:
    Prompt::Answer message(const Prompt::Message& message) override
    {
        ++shown;
        return m_console.message(message);
    }
    std::optional<QString> input(const Prompt::InputRequest& request) override
    {
        ++shown;
        return m_console.input(request);
    }
    QString file(const Prompt::FileRequest& request) override
    {
        ++shown;
        return m_console.file(request);
    }
    // Modal windows are passed on without being counted, so only messages, input requests and file
    // requests can fail the bench.
    int showModal(QObject* window) override { return m_console.showModal(window); }

    // Starts at zero and is never reset, so a box shown while the database opens or the window
    // loads counts as well.
    int shown = 0;

private:
    Tool::ConsolePrompt m_console;
};

} // namespace

int main(int argc, char* argv[])
{
    Heap::keepFreedMemory();
    // Qt reads this variable while QApplication is constructed, so it must be set before that. A
    // value already in the environment is kept, which lets the bench run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_key_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times the key control reports."));
    parser.addHelpOption();
    Tool::addDatabaseOption(parser);
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each report (default 20)."), QStringLiteral("n"),
                      QStringLiteral("20")});
    parser.process(app);

    // Declared before the window and so destroyed after it: the handler registered below is a
    // plain pointer to this local.
    CountingPrompt prompt;
    Prompt::setHandler(&prompt);
    if (!Tool::openDatabase(Tool::connectString(parser)))
        return 1;
    const auto administrator = benchAdministrator();
    if (!administrator) {
        std::fprintf(stderr, "Cannot add the bench administrator: %s\n", qPrintable(Db::main().lastError().text()));
        return 1;
    }
    // The identity has to be in place before the window is built and loaded below.
    gConciergeName = gUserProfile = kAdministratorName;
    gConciergeID = *administrator;
    gAuthorized = true;
    // Text that is not a number converts to 0 and is raised to 1, so "--runs abc" and "--runs 0"
    // both time a single run.
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    // MAX over an empty table still returns one row, holding NULL. That and a failed query both
    // end as an empty string, which leaves no date below.
    const QString lastOut =
        Sql::scalar(Db::main(), QStringLiteral("SELECT MAX(DateTimeOut) FROM KeyHistory")).value_or(QVariant()).toString();
    const std::optional<QDate> end = Vb::CDate(lastOut.left(10));
    if (!end) {
        Tool::say(QStringLiteral("No key history: fill the database with quorvel_datagen --keys first."));
        return 1;
    }
    Tool::say(QStringLiteral("%1 loans, the last out %2")
                  .arg(Sql::scalar(Db::main(), QStringLiteral("SELECT COUNT(*) FROM KeyHistory"))
                           .value_or(0)
                           .toLongLong())
                  .arg(lastOut));

    frmKeyControl window;
    window.Form_Load();
    window.resize(1600, 1000);
    window.show();
    // Delivers the first show, layout and paint now, so that the first case is not charged for
    // them.
    QCoreApplication::processEvents();

    // Only work is timed; prepare runs before it, off the clock, in every run. The grid belongs to
    // the window and is read afterwards for its row count.
    struct Case
    {
        QString name;
        std::function<void()> prepare;
        std::function<void()> work;
        MSFlexGrid* grid;
    };
    // The first employee or key of the pick list, over the dates (none: every date).
    const auto search = [&window](const QDate& from, const QDate& through) {
        // The dates are captured by value because the returned function runs long after this call
        // has ended; the window is captured by reference and outlives the cases.
        return [&window, from, through] {
            window.txtSelect[0]->setText(from.isValid() ? Vb::shortDate(from) : QString());
            window.txtSelect[1]->setText(through.isValid() ? Vb::shortDate(through) : QString());
            window.cboSelect->setCurrentIndex(0);
            window.cmdSearch_Click();
        };
    };
    const auto toTab = [&window](int tab) {
        return [&window, tab] {
            // QTabBar signals a change only when the index differs. From the second run on the
            // wanted tab is already current, so leaving it first makes the next line a real
            // change. Tabs are numbered from 1 here: toTab(3) selects index 2.
            window.tsTab->setCurrentIndex(0);
            window.tsTab->setCurrentIndex(tab - 1);
        };
    };
    // The added day keeps the end's own day of the month from being covered twice: an end of
    // 2030/03/15 gives 2030/02/16 as the start, and the year below starts on 2029/03/16.
    const QDate month = end->addMonths(-1).addDays(1);
    const QDate year = end->addYears(-1).addDays(1);
    // One year after the earliest loan: a first loan on 2028/05/10 gives 2029/05/10. Without a
    // readable earliest date it is a year after the last loan.
    const QDate firstYearEnd =
        Vb::CDate(Sql::scalar(Db::main(), QStringLiteral("SELECT MIN(DateTimeOut) FROM KeyHistory"))
                      .value_or(QVariant())
                      .toString()
                      .left(10))
            .value_or(*end)
            .addYears(1);
    const std::function<void()> nothing = [] {};
    // The cases share one window and run in this order. For the overdue list the tab change is
    // itself the timed work, including the step through the first tab; elsewhere changing tabs is
    // preparation.
    const QList<Case> cases = {
        {QStringLiteral("keys checked out"), toTab(4), [&window] { window.optKSelect_Click(0); }, window.grdReportK},
        {QStringLiteral("keys checked in"), toTab(4), [&window] { window.optKSelect_Click(1); }, window.grdReportK},
        {QStringLiteral("all keys"), toTab(4), [&window] { window.optKSelect_Click(2); }, window.grdReportK},
        {QStringLiteral("employee, a month"), [&window, toTab] { toTab(5)(); window.optASelect_Click(0); },
         search(month, *end), window.grdReportA},
        {QStringLiteral("employee, a year"), [&window, toTab] { toTab(5)(); window.optASelect_Click(0); },
         search(year, *end), window.grdReportA},
        {QStringLiteral("employee, all dates"), [&window, toTab] { toTab(5)(); window.optASelect_Click(0); },
         search(QDate(), QDate()), window.grdReportA},
        {QStringLiteral("key, a month"), [&window, toTab] { toTab(5)(); window.optASelect_Click(1); },
         search(month, *end), window.grdReportA},
        {QStringLiteral("key, a year"), [&window, toTab] { toTab(5)(); window.optASelect_Click(1); },
         search(year, *end), window.grdReportA},
        {QStringLiteral("key, all dates"), [&window, toTab] { toTab(5)(); window.optASelect_Click(1); },
         search(QDate(), QDate()), window.grdReportA},
        {QStringLiteral("overdue list"), nothing, toTab(3), window.grdKeyControl},
        {QStringLiteral("purge listing of a year"), toTab(8),
         [&window, firstYearEnd] {
             // The report is fetched and the grid filled directly here, so both steps are in the
             // time. The order of the strings is the order of the grid's columns.
             QList<QStringList> rows;
             for (const KeyLoanRow& loan : KeyActivityReportD(firstYearEnd))
                 rows.append({loan.group, loan.number, loan.out, loan.due, loan.back, loan.minutes, loan.employeeName,
                              loan.jobTitle});
             fillKeyGrid(window.grdKeyDelete, rows, 0);
         },
         window.grdKeyDelete},
    };

    PrintTimingsHeader();
    for (const Case& c : cases) {
        Timings timings;
        int rows = 0;
        for (int run = 0; run < runs; ++run) {
            c.prepare();
            // Events left by the preparation are handled before the clock starts; otherwise timed
            // would deliver them and charge them to the report.
            QCoreApplication::processEvents();
            timings.add(timed(c.work));
            // One row is taken off for the headings, so a grid of 41 rows prints as 40. The last
            // run's count is the one shown.
            rows = c.grid->Rows() - 1;
        }
        PrintTimings(c.name + QStringLiteral(" (") + QString::number(rows) + QStringLiteral(" rows)"), timings);
    }
    Db::close(Db::kMain);
    // The figures are already printed by now; the exit code tells a calling script not to use
    // them.
    if (prompt.shown > 0) {
        std::fprintf(stderr, "%d boxes were shown during the runs: the figures above time them, not the reports.\n",
                     prompt.shown);
        return 1;
    }
    return 0;
}
