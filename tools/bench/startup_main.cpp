// Times the start of the desk program to its logon window beside an empty Qt dialog started the
// same way on the same display: from the moment the process is started to the moment the display
// first asks the window to draw itself (its first Expose; its mapping where that is missed), then
// the CPU time and the peak memory of the process up to then. The desk program pauses on its splash
// for a fixed second; the line beside shows its work without that pause against the dialog. Vantor
// shows no splash: --program Vantor times the maintenance program, with nothing taken off.
//
// It needs an X display ($DISPLAY), for instance a virtual one:
//
//   xvfb-run -a -s "-screen 0 1366x768x24" build-release/tools/quorvel_startup_bench
//
// The desk program runs on a scratch home of its own (settings, data and runtime folders) with the
// embedded database made there by an untimed first start, unless --launch names another database.
//
// A third program shows how near the goal any desk program can come: the least start
// (quorvel_least_start, beside this program) does only what the desk's start must do before its
// logon window and nothing else, on a copy of the desk program's own database.
// The programs take turns, each started --runs times.

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "LeastStart.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace {

const QString kEmptyDialogTitle = QStringLiteral("Quorvel empty dialog");
// The processor time of the desk program's start to its logon window beside the least start's: in
// their medians, and in every start of a run beside the least start of the same run.
constexpr double kLeastStartGoal = 1.5;
constexpr double kLeastStartMedianGoal = 1.3;

qint64 nowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// One start: to the window shown, and what the process used up to then.
struct Start
{
    double shownMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

// The top-level windows of the display, watched from their creation for the first one of a title
// to be drawn.
class WindowWatch
{
public:
    WindowWatch()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screens.data->root, XCB_CW_EVENT_MASK, &mask);
        for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
            if (atom)
                m_titleAtoms.push_back(atom->atom);
            std::free(atom);
        }
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~WindowWatch() { xcb_disconnect(m_connection); }
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool ready() const { return m_ready; }

    // Waits up to 'timeoutMs' for a window of the title to be exposed (or mapped, where its
    // expose came before it was watched) and gives the moment; nothing after the time-out or when
    // 'stillRunning' says the program ended. 'reached' is called once, as soon as the window is
    // mapped or exposed, whichever the display reports first.
    template <typename Running, typename Reached>
    std::optional<qint64> waitFor(const QString& title, qint64 timeoutMs, Running stillRunning, Reached reached)
    {
        bool told = false;
        const auto tell = [&] {
            if (!told)
                reached();
            told = true;
        };
        const qint64 deadline = nowNs() + timeoutMs * 1000000;
        // Only the windows made from now on count, not those of a program ended before.
        std::set<xcb_window_t> made;
        std::optional<qint64> mapped;
        while (nowNs() < deadline) {
            while (xcb_generic_event_t* raw = xcb_poll_for_event(m_connection)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
                const qint64 at = nowNs();
                switch (event->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(raw);
                    made.insert(created->window);
                    // Watched from now on, wherever a window manager puts it.
                    const uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK, &mask);
                    xcb_flush(m_connection);
                    break;
                }
                case XCB_EXPOSE: {
                    const xcb_window_t window = reinterpret_cast<xcb_expose_event_t*>(raw)->window;
                    if (made.count(window) > 0 && titleOf(window) == title) {
                        tell();
                        return at;
                    }
                    break;
                }
                case XCB_MAP_NOTIFY: {
                    const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(raw)->window;
                    if (!mapped && made.count(window) > 0 && titleOf(window) == title) {
                        tell();
                        mapped = at;
                    }
                    break;
                }
                default:
                    break;
                }
            }
            // A busy machine may let the program make and map its window before this watch has
            // asked for the window's own events: its map and its first expose are then never
            // reported, and the start would be stopped only at some later expose, its work behind
            // the window counted. The windows made are asked whether they show, in one round trip.
            if (!mapped) {
                if (const auto shown = shownOf(made, title)) {
                    tell();
                    mapped = *shown;
                }
            }
            if (mapped && nowNs() - *mapped > 200 * 1000000)
                return mapped;
            if (!stillRunning())
                return std::nullopt;
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&descriptor, 1, 5);
        }
        return std::nullopt;
    }

private:
    // The moment one of the windows is found showing with the title, if one is.
    std::optional<qint64> shownOf(std::set<xcb_window_t>& windows, const QString& title)
    {
        std::vector<std::pair<xcb_window_t, xcb_get_window_attributes_cookie_t>> asked;
        for (const xcb_window_t window : windows)
            asked.emplace_back(window, xcb_get_window_attributes(m_connection, window));
        std::optional<qint64> shown;
        for (const auto& [window, cookie] : asked) {
            xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(m_connection, cookie, nullptr);
            if (!reply) {
                windows.erase(window); // gone again
                continue;
            }
            const bool viewable = reply->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(reply);
            if (!shown && viewable && titleOf(window) == title)
                shown = nowNs();
        }
        return shown;
    }

    QString titleOf(xcb_window_t window)
    {
        for (const xcb_atom_t property : m_titleAtoms) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                m_connection, xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                nullptr);
            if (!reply)
                continue;
            const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                    xcb_get_property_value_length(reply));
            std::free(reply);
            if (!title.isEmpty())
                return title;
        }
        return QString();
    }

    xcb_connection_t* m_connection = nullptr;
    std::vector<xcb_atom_t> m_titleAtoms;
    bool m_ready = false;
};

// Starts the program with its arguments and environment, waits for its window of the title and
// ends it; nothing when the window did not show.
std::optional<Start> timeStart(WindowWatch& watch, const QString& program, const QStringList& arguments,
                               const QProcessEnvironment& environment, const QString& title, qint64 timeoutMs)
{
    std::vector<QByteArray> texts{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables;
    for (const QString& variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const qint64 started = nowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv.front(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::fprintf(stderr, "Cannot start %s.\n", argv.front());
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    bool ended = false;
    // The program is stopped the moment its window reaches the display, so what it goes on to do
    // behind the window (the desk program builds its other pages after the logon window has painted)
    // is not counted while the display's expose is awaited.
    const auto shown = watch.waitFor(
        title, timeoutMs,
        [&] {
            ended = wait4(pid, &status, WNOHANG, &usage) == pid;
            return !ended;
        },
        [pid] { kill(pid, SIGSTOP); });
    if (!ended) {
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    if (!shown) {
        std::fprintf(stderr, "%s showed no window \"%s\".\n", argv.front(), qPrintable(title));
        return std::nullopt;
    }
    Start start;
    start.shownMs = double(*shown - started) / 1e6;
    start.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    start.peakMb = usage.ru_maxrss / 1024.0;
    return start;
}

int emptyDialog(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(kEmptyDialogTitle);
    dialog.resize(320, 200);
    dialog.show();
    return QApplication::exec();
}

// Only a program file named exactly "Kestal" shows the splash and pauses on it; the maintenance
// program goes straight on.
double splashPauseOf(const QString& program)
{
    return QFileInfo(program).fileName() == QLatin1String("Kestal") ? kSplashPauseMs : 0.0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--empty-dialog") == 0)
            return emptyDialog(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel_startup_bench"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the desk program's start to its logon window beside an empty Qt dialog and a least start."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("program"), QStringLiteral("The desk program (default: Kestal of this build)."),
         QStringLiteral("path")},
        {QStringLiteral("runs"), QStringLiteral("Starts of each program (default 7)."), QStringLiteral("n"),
         QStringLiteral("7")},
        {QStringLiteral("launch"),
         QStringLiteral("The desk program's launch text (default: an embedded database of its scratch home)."),
         QStringLiteral("text")},
        {QStringLiteral("beside"),
         QStringLiteral("Another build of the desk program, timed in turns with the others on the same home."),
         QStringLiteral("path")},
    });
    parser.process(app);

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "There is no display: start it under xvfb-run or on a desktop.\n");
        return 2;
    }
    WindowWatch watch;
    if (!watch.ready()) {
        std::fprintf(stderr, "Cannot watch the display.\n");
        return 2;
    }
    const QString program =
        parser.isSet(QStringLiteral("program"))
            ? QFileInfo(parser.value(QStringLiteral("program"))).absoluteFilePath()
            : QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../app/Kestal"));
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "%s is not a program; give --program.\n", qPrintable(program));
        return 2;
    }
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());

    QTemporaryDir home;
    for (const char* folder : {"config", "data", "runtime"})
        QDir(home.path()).mkpath(QLatin1String(folder));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment desk = QProcessEnvironment::systemEnvironment();
    desk.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    desk.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    desk.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    desk.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (parser.isSet(QStringLiteral("launch")))
        desk.insert(QStringLiteral("QUORVEL_LAUNCH"), parser.value(QStringLiteral("launch")));
    QProcessEnvironment dialog = desk;

    // The first start makes the database and the settings; it is not timed.
    if (!timeStart(watch, program, {}, desk, kLogonTitle, 120000)) {
        std::fprintf(stderr, "The desk program did not reach its logon window.\n");
        return 1;
    }
    // The least start opens the database the desk program opens, as that start left it (its log
    // beside it), so both read the same schema from the same state of the file: a copy, as the
    // least start keeps a table of its own in it.
    const QString leastDatabase = home.filePath(QStringLiteral("least.db"));
    if (!parser.isSet(QStringLiteral("launch"))) {
        QDirIterator found(home.filePath(QStringLiteral("data")), {QStringLiteral("Quorvel.db")}, QDir::Files,
                           QDirIterator::Subdirectories);
        if (found.hasNext()) {
            const QString deskDatabase = found.next();
            for (const QString& beside : {QString(), QStringLiteral("-wal")}) {
                if (QFile::exists(deskDatabase + beside))
                    QFile::copy(deskDatabase + beside, leastDatabase + beside);
            }
        }
    }
    const QString self = QCoreApplication::applicationFilePath();
    struct Case
    {
        QString program;
        QStringList arguments;
        QString title;
    };
    std::vector<Case> cases{
        {program, {}, kLogonTitle},
        {self, {QStringLiteral("--empty-dialog")}, kEmptyDialogTitle},
        {QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("quorvel_least_start")),
         {leastDatabase},
         kLogonTitle},
    };
    if (parser.isSet(QStringLiteral("beside"))) {
        const QString beside = QFileInfo(parser.value(QStringLiteral("beside"))).absoluteFilePath();
        if (!QFileInfo(beside).isExecutable()) {
            std::fprintf(stderr, "%s is not a program.\n", qPrintable(beside));
            return 2;
        }
        cases.push_back({beside, {}, kLogonTitle});
    }
    const int kCases = int(cases.size());
    // The desk programs run on the desk's home, the others on the dialog's.
    auto environmentOf = [&](int which) { return which == 0 || which == 3 ? desk : dialog; };
    // The others' first starts, untimed too: the least start makes its database.
    for (int which = 1; which < kCases; ++which) {
        const Case& started = cases[size_t(which)];
        if (!timeStart(watch, started.program, started.arguments, environmentOf(which), started.title,
                       which == 3 ? 120000 : 30000))
            return 1;
    }

    std::vector<QList<double>> shown(static_cast<size_t>(kCases));
    std::vector<QList<double>> cpu(static_cast<size_t>(kCases));
    std::vector<QList<double>> peak(static_cast<size_t>(kCases));
    for (int run = 0; run < runs; ++run) {
        // Each run starts with the next program, so none is always first after another.
        for (int turn = 0; turn < kCases; ++turn) {
            const int which = (run + turn) % kCases;
            const Case& started = cases[size_t(which)];
            const auto start = timeStart(watch, started.program, started.arguments, environmentOf(which), started.title,
                                         which == 0 || which == 3 ? 120000 : 30000);
            if (!start)
                return 1;
            shown[size_t(which)] << start->shownMs;
            cpu[size_t(which)] << start->cpuMs;
            peak[size_t(which)] << start->peakMb;
        }
    }
    const double empty = median(shown[1]);
    const auto timesEmpty = [empty](double ms) { return empty > 0 ? ms / empty : 0.0; };
    std::printf("Start to the window shown, median of %d starts each (ms, CPU ms, peak MB):\n", runs);
    const char* const names[] = {"desk program to its logon window", "empty Qt dialog", "least start to a logon window",
                                 "other desk program (--beside)"};
    for (int which = 0; which < kCases; ++which)
        std::printf("  %-40s %8.0f %8.0f %8.1f\n", names[which], median(shown[size_t(which)]),
                    median(cpu[size_t(which)]), median(peak[size_t(which)]));
    const double deskWork = median(shown[0]) - splashPauseOf(cases[0].program);
    const double leastWork = median(shown[2]) - kSplashPauseMs;
    const auto timesLeast = [leastWork](double ms) { return leastWork > 0 ? ms / leastWork : 0.0; };
    std::printf("  %-40s %8.0f   %.2f times the empty dialog, %.2f times the least start\n",
                "desk program less its splash pause", deskWork, timesEmpty(deskWork), timesLeast(deskWork));
    std::printf("  %-40s %8.0f   %.2f times the empty dialog\n", "least start less its splash pause", leastWork,
                timesEmpty(leastWork));
    if (kCases > 3) {
        const double besideWork = median(shown[3]) - splashPauseOf(cases[3].program);
        std::printf("  %-40s %8.0f   %.2f times the empty dialog, %.2f times the least start\n",
                    "other desk program less its splash pause", besideWork, timesEmpty(besideWork),
                    timesLeast(besideWork));
    }
    // Each start beside the least start of its own run, so a machine whose speed drifts between
    // runs weighs on both sides of each ratio: the processor time each used up to its logon window
    // (both do their work within the same splash second, so the wall time hides it), and the wall
    // time less the pause.
    const auto pairwise = [&](int which, const char* name) {
        QList<double> cpuRatios;
        QList<double> wallRatios;
        for (int run = 0; run < runs; ++run) {
            const double leastCpu = cpu[2][run];
            cpuRatios << (leastCpu > 0 ? cpu[size_t(which)][run] / leastCpu : 0.0);
            const double least = shown[2][run] - kSplashPauseMs;
            const double work = shown[size_t(which)][run] - splashPauseOf(cases[size_t(which)].program);
            wallRatios << (least > 0 ? work / least : 0.0);
        }
        const auto print = [](const char* what, const QList<double>& ratios) {
            std::printf("    %s:", what);
            for (double ratio : ratios)
                std::printf(" %.2f", ratio);
            std::printf("\n");
        };
        std::printf("  %s beside the least start, start by start:\n", name);
        print("processor time", cpuRatios);
        print("wall time less the splash pause", wallRatios);
        const double most = *std::max_element(cpuRatios.cbegin(), cpuRatios.cend());
        const double leastMedian = median(cpu[2]);
        const double middle = leastMedian > 0 ? median(cpu[size_t(which)]) / leastMedian : 0.0;
        std::printf("    processor time: median %.2f of the least start's (goal: at most %.1f, %s), most of a pair %.2f "
                    "(goal: at most %.1f, %s)\n",
                    middle, kLeastStartMedianGoal, middle <= kLeastStartMedianGoal ? "met" : "missed", most,
                    kLeastStartGoal, most <= kLeastStartGoal ? "met" : "missed");
    };
    pairwise(0, "desk program");
    if (kCases > 3)
        pairwise(3, "other desk program");
    return 0;
}
