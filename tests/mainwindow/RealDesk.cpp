/*
 * Runs a private X display for tests and reports where windows stand on it. start() brings up the
 * server, opens an xcb connection of its own, puts up the dock window and then the window manager,
 * in that order because each step needs the one before. The measuring methods go through that one
 * connection and ask the server afresh each time, so they need a start() that returned an empty
 * string. settled() repeats single measurements while Qt events are served, and the destructor
 * takes everything down in reverse.
 */
#include "RealDesk.h"

#include "DeskScreen.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// start() creates this and the destructor deletes it. xcb hands out its replies as malloc'd
// memory, so each method here copies out what it needs and releases the reply with std::free.
struct RealDesk::Connection
{
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    xcb_window_t taskBar = 0;
    QHash<QByteArray, xcb_atom_t> atoms;

    // The name is interned with only_if_exists 0, so the server creates an atom it does not know
    // yet. The answer, XCB_ATOM_NONE after a failed request included, is kept in 'atoms', so a
    // polling loop costs one round trip per name.
    xcb_atom_t atom(const char* name)
    {
        const QByteArray key(name);
        if (const auto found = atoms.constFind(key); found != atoms.cend())
            return *found;
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        atoms.insert(key, value);
        return value;
    }

    // The 32-bit values of a window's property; empty when it has none.
    std::vector<uint32_t> cardinals(xcb_window_t window, const char* name)
    {
        // The length 4096 counts 32-bit units, so up to 16384 bytes are fetched; a longer value is
        // cut there.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        std::vector<uint32_t> values;
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            // The reply gives its length in bytes: 16 bytes make 4 values.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }

    // Reads the bytes as UTF-8 whatever type the property declares. A missing property, or one
    // that is not in 8-bit format, gives a null string.
    QString text(xcb_window_t window, const char* name)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        QString value;
        if (reply && reply->format == 8)
            value = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                      xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }
};

namespace {

// A child process that ends with the test program however that ends (a timeout's kill included),
// so no server or window manager is left running.
pid_t startChild(const std::vector<std::string>& command, int keepFd = -1)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    // Set in the child before exec, since the setting survives the exec of an ordinary program.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Descriptors 0 to 2 stay, so the child shares the test's output. The rest are closed except
    // keepFd, which the server needs for writing its display number.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepFd)
            close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent; 127 is the shell's code for a command not found.
    _exit(127);
}

void stopChild(pid_t& child)
{
    // Zero means nothing was started and -1 that fork failed. Passed to kill(), 0 would signal the
    // test's own process group and -1 every process it may signal.
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    child = 0;
}

// Whether the child has ended; its exit code then goes to 'code'.
bool ended(pid_t child, int* code)
{
    // WNOHANG makes this a poll. A successful call also reaps the child, so its pid must not be
    // used afterwards. A death by signal is reported the shell's way: signal 9 gives 137.
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child)
        return false;
    *code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

} // namespace

RealDesk::~RealDesk()
{
    // The connection goes first and the server last, so that the window manager still has its
    // display while it is being stopped. After a start() that failed halfway, whatever was not
    // started is still null or 0 and is skipped.
    if (m_x) {
        if (m_x->c)
            xcb_disconnect(m_x->c);
        delete m_x;
    }
    stopChild(m_manager);
    stopChild(m_server);
}

QString RealDesk::start()
{
    // The server picks a free display itself and names it on a pipe once it takes connections.
    int ready[2];
    if (pipe(ready) != 0)
        return QStringLiteral("no pipe for the X server");
    m_server =
        startChild({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                    std::to_string(m_screen.width()) + 'x' + std::to_string(m_screen.height()) + "x24",
                    "-nolisten", "tcp"},
                   ready[1]);
    // With the parent's copy of the write end closed, a server that dies or was never executed
    // leads to end of file, and the loop below ends without waiting out its timeout.
    close(ready[1]);
    std::string display;
    pollfd wait{ready[0], POLLIN, 0};
    char digit = 0;
    // Reads one character at a time up to the newline. The 20 seconds apply to each poll, not to
    // the whole number.
    while (poll(&wait, 1, 20000) > 0 && read(ready[0], &digit, 1) == 1 && digit != '\n')
        display += digit;
    close(ready[0]);
    if (display.empty())
        return QStringLiteral("Xvfb did not start (the package xvfb; ./quorvel deps installs it)");
    display = ':' + display;
    // Must precede the start of the window manager, which inherits it, and the creation of the Qt
    // application that is to use this screen.
    setenv("DISPLAY", display.c_str(), 1);

    m_x = new Connection;
    m_x->c = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even on failure, which is why the error is asked for
    // separately; the destructor disconnects it all the same.
    if (xcb_connection_has_error(m_x->c))
        return QStringLiteral("no connection to the X server on ") + QString::fromStdString(display);
    m_x->root = xcb_setup_roots_iterator(xcb_get_setup(m_x->c)).data->root;

    // The task bar: a dock along the bottom whose strut the window manager keeps windows off.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x->c)).data;
    const int barHeight = kTaskBarHeight;
    m_x->taskBar = xcb_generate_id(m_x->c);
    const uint32_t background = 0x202020;
    xcb_create_window(m_x->c, XCB_COPY_FROM_PARENT, m_x->taskBar, m_x->root, 0, int16_t(m_screen.height() - barHeight),
                      uint16_t(m_screen.width()), uint16_t(barHeight), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    const xcb_atom_t dock = m_x->atom("_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(m_x->c, XCB_PROP_MODE_REPLACE, m_x->taskBar, m_x->atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 1, &dock);
    // The order is left, right, top, bottom, then a start and end pair for each side. Only the
    // bottom is reserved: on a 1366 pixel wide screen with a 40 pixel bar, entry 3 is 40 and the
    // last pair is 0 to 1365.
    const uint32_t strut[12] = {
        0, 0, 0, uint32_t(barHeight), 0, 0, 0, 0, 0, 0, 0, uint32_t(m_screen.width() - 1)};
    xcb_change_property(m_x->c, XCB_PROP_MODE_REPLACE, m_x->taskBar, m_x->atom("_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_change_property(m_x->c, XCB_PROP_MODE_REPLACE, m_x->taskBar, m_x->atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                        4, strut);
    // Mapped before the window manager starts, which takes it up with the windows it finds.
    xcb_map_window(m_x->c, m_x->taskBar);
    // No reply is awaited here, so without the flush the requests could still sit in the client's
    // buffer when the window manager starts.
    xcb_flush(m_x->c);

    m_manager = startChild({"openbox", "--sm-disable"});
    QElapsedTimer clock;
    clock.start();
    // A window manager following the EWMH convention sets this property on the root window once it
    // runs. The loop sleeps instead of serving events, so it works before any Qt application
    // exists.
    while (m_x->cardinals(m_x->root, "_NET_SUPPORTING_WM_CHECK").empty()) {
        int code = 0;
        if (ended(m_manager, &code)) {
            // ended() has reaped the process; clearing the pid keeps the destructor from
            // signalling a number that may since belong to another process.
            m_manager = 0;
            return QStringLiteral("the window manager openbox ended at once (exit code %1); without it frames and "
                                  "placement cannot be tested (./quorvel deps installs it)")
                .arg(code);
        }
        if (clock.elapsed() > 20000)
            return QStringLiteral("the window manager openbox did not take the display within 20 s");
        usleep(20000);
    }

    return waitForWorkArea();
}

// The strut takes effect some time after the window manager announces itself, hence the polling. A
// 1366x768 screen with a 40 pixel bar must arrive at 0,0 and 1366x728.
QString RealDesk::waitForWorkArea() const
{
    const QRect area(0, 0, m_screen.width(), m_screen.height() - kTaskBarHeight);
    QElapsedTimer clock;
    clock.start();
    while (workArea() != area) {
        if (clock.elapsed() > 10000)
            return QStringLiteral("the window manager left a work area of %1x%2 at %3,%4 beside the task bar")
                .arg(workArea().width())
                .arg(workArea().height())
                .arg(workArea().x())
                .arg(workArea().y());
        usleep(20000);
    }
    return {};
}

// The property holds four values per virtual desktop, and the first desktop's are used. Until it
// is set the result is a null rectangle, which never equals the area waited for.
QRect RealDesk::workArea() const
{
    const std::vector<uint32_t> area = m_x->cardinals(m_x->root, "_NET_WORKAREA");
    if (area.size() < 4)
        return {};
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

RealDesk::Placed RealDesk::placedNow(unsigned window) const
{
    xcb_connection_t* c = m_x->c;
    Placed placed;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    // A framed window's own geometry is relative to its frame, so its origin is translated to root
    // coordinates; only the size comes from the geometry reply.
    xcb_translate_coordinates_reply_t* origin =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, m_x->root, 0, 0), nullptr);
    if (size && origin)
        placed.client = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
    std::free(size);
    std::free(origin);

    // The frame is the window manager's window around the client: the client's ancestor just
    // below the root.
    xcb_window_t frame = window;
    for (;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr);
        // A failed query counts as having reached the root, so the walk also ends for a window
        // that has just vanished.
        const xcb_window_t parent = tree ? tree->parent : m_x->root;
        std::free(tree);
        if (parent == m_x->root || parent == XCB_WINDOW_NONE)
            break;
        frame = parent;
    }
    if (xcb_get_geometry_reply_t* outer = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr)) {
        // X sizes leave the border out while x and y name its outer corner: a width of 800 with a
        // border of 1 spans 802.
        placed.frame =
            QRect(outer->x, outer->y, outer->width + 2 * outer->border_width, outer->height + 2 * outer->border_width);
        std::free(outer);
    }
    // A window sitting directly below the root ends the walk at once with frame == window, and so
    // counts as unmanaged.
    placed.managed = viewable && frame != window && !m_x->cardinals(window, "_NET_FRAME_EXTENTS").empty();
    return placed;
}

RealDesk::Placed RealDesk::settled(QWidget* window) const
{
    const auto id = unsigned(window->winId());
    Placed last;
    int steady = 0;
    QElapsedTimer clock;
    clock.start();
    // Three looks in a row alike, the program's own idea of the window caught up with the server's:
    // a window manager frames a window after it is mapped, and the program may move it after that.
    while (clock.elapsed() < 4000 && !window->isHidden()) {
        wait(15);
        const Placed now = placedNow(id);
        // The first look is compared with an empty Placed and cannot match, so two matches take
        // three looks. QWidget::geometry() leaves the frame out, hence the comparison with the
        // client area.
        const bool same =
            now.managed && now.frame == last.frame && now.client == last.client && window->geometry() == now.client;
        steady = same ? steady + 1 : 0;
        last = now;
        if (steady >= 2)
            break;
    }
    // Also reached on timeout or once the window is hidden, so callers must check 'managed' and
    // isHidden() themselves.
    return last;
}

// Only sends the request and returns before the window has moved; call settled() afterwards to
// wait for the result.
void RealDesk::moveFrame(QWidget* window, const QPoint& frameTopLeft) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = m_x->atom("_NET_MOVERESIZE_WINDOW");
    // North-west gravity (the point is the frame's outer corner), x and y given, asked by the user's
    // own hand (source 2) as a drag is, not by the program.
    message.data.data32[0] = 1 | (1 << 8) | (1 << 9) | (2 << 12);
    message.data.data32[1] = uint32_t(frameTopLeft.x());
    message.data.data32[2] = uint32_t(frameTopLeft.y());
    // Sent to the root with the substructure masks, which is how the message reaches the window
    // manager; message.window says which window is meant.
    xcb_send_event(m_x->c, 0, m_x->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_x->c);
}

QList<RealDesk::Managed> RealDesk::windowsOf(pid_t process) const
{
    QList<Managed> found;
    for (const uint32_t window : m_x->cardinals(m_x->root, "_NET_CLIENT_LIST")) {
        const std::vector<uint32_t> pid = m_x->cardinals(window, "_NET_WM_PID");
        // A window that does not state its process cannot be matched and is left out.
        if (pid.empty() || pid_t(pid.front()) != process)
            continue;
        found << Managed{m_x->text(window, "_NET_WM_NAME"), placedNow(window)};
    }
    return found;
}

void RealDesk::wait(int ms)
{
    // Running a nested loop lets the program handle its X events meanwhile, so windows may be
    // moved, hidden or closed by the time this returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
