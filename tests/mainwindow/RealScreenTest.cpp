// The windows as the desk sees them: on a real X screen under a window manager, which frames them
// with a title bar and places them, with a task bar along the bottom. Offscreen, no window has a
// frame and nothing places it, so what only shows here is tested here: every window and each of its
// pages and panes has its whole frame, title bar included, within the work area, every button inside
// the window as the server sized it, and a window whose panes close goes back to its own size; so
// too where the window places itself over its owner dragged into a corner of the screen, and what
// its pages and panes show once it was dragged into the lower right corner itself. The desk
// programs themselves are started on the same screen, as a desk user starts them, with and without
// the place their main window was closed at, on the desk's screen and on a smaller one.
#include "DeskWindows.h"

#include "DeskScreen.h"
#include "RealDesk.h"
#include "TestProgram.h"

#include <common/WindowHelpers.h>
#include <mainwindow/SkinSheets.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

RealDesk* g_desk = nullptr;

// Shown buttons that the window cuts: not wholly inside the client area the server gave it.
QStringList buttonsOutside(const QWidget* window, const QSize& client)
{
    QStringList outside;
    const QRect inside(QPoint(0, 0), client);
    for (const QAbstractButton* button : window->findChildren<const QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->size().isEmpty() || ScrolledInto(button, window))
            continue;
        const QRect place(button->mapTo(window, QPoint(0, 0)), button->size());
        if (!inside.contains(place))
            outside << ControlName(button) + QStringLiteral(", ") + RectText(place) +
                           QStringLiteral(" in a window of ") + RectText(inside);
    }
    return outside;
}

// With QUORVEL_SCREEN_SHOTS naming a folder, the whole screen as the server shows it, frames included.
void saveScreenShot(const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEL_SCREEN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png")));
}

QString frameFault(const RealDesk::Placed& placed, const QRect& area)
{
    if (!placed.managed)
        return QStringLiteral("never framed by the window manager");
    if (!area.contains(placed.frame))
        return QStringLiteral("the frame, ") + RectText(placed.frame) + QStringLiteral(", leaves the work area ") +
               RectText(area);
    return {};
}

// The windows that show while it watches. A control shown before its window takes it in shows on
// the screen as a window of its own, for a moment at the screen's corner.
class ShownWindows final : public QObject
{
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            names << ControlName(static_cast<QWidget*>(watched));
        return false;
    }

    QStringList names;
};

// The corners of the work area a window is dragged to, each flush against two of its edges.
enum class Corner { TopLeft, BottomRight };

QString cornerName(Corner corner)
{
    return corner == Corner::TopLeft ? QStringLiteral("top left") : QStringLiteral("bottom right");
}

// Drags the shown window, which stands where 'placed' says, into the corner of the work area, as
// the desk drags a window against two of the screen's edges, and waits until it stands there.
void dragToCorner(QWidget* window, const RealDesk::Placed& placed, Corner corner)
{
    const QRect area = g_desk->workArea();
    const QPoint to = corner == Corner::TopLeft ? area.topLeft()
                                                : QPoint(area.right() + 1 - placed.frame.width(),
                                                         area.bottom() + 1 - placed.frame.height());
    g_desk->moveFrame(window, to);
    g_desk->settled(window);
}

class RealScreenWindowsTest : public DeskWindowTest
{
protected:
    // The main window's stand-in, which the windows are handed to as their owner.
    struct Owner
    {
        explicit Owner(const QString& skin)
        {
            widget.setWindowTitle(QStringLiteral("The Quorvel"));
            widget.setStyleSheet(skin.isEmpty() ? QString() : BuiltInSkinSheet(skin));
            widget.resize(12000 / kTwipsPerPixel, 8685 / kTwipsPerPixel);
            CenterForm(&widget);
            widget.show();
        }
        QWidget widget;
    };

    // The window opened as the main window opens it: loaded, then handed to the owner, whose skin
    // it takes, and shown modally over it. No window may show while it is made.
    static std::unique_ptr<QWidget> openOver(WindowOpeners& openers, const WindowCase& c, QWidget& owner)
    {
        std::unique_ptr<QWidget> window;
        {
            ShownWindows shown;
            window = openers.open(c);
            EXPECT_EQ(shown.names.join(QStringLiteral(", ")).toStdString(), "")
                << c.name << ": windows shown while it was made";
        }
        if (!window)
            return window;
        if (QLatin1String(c.name) != QLatin1String("frmSearch")) {
            window->setParent(&owner, window->windowFlags() | Qt::Dialog);
            window->setWindowModality(Qt::ApplicationModal);
        }
        window->show();
        return window;
    }

    // Every window over a centred owner ("" for no skin), each of its pages and panes in turn.
    static void lookAtEveryWindow(const QString& skin)
    {
        const QRect area = g_desk->workArea();
        Owner owner(skin);
        WindowOpeners openers;
        for (const WindowCase& c : DeskWindows()) {
            const std::unique_ptr<QWidget> window = openOver(openers, c, owner.widget);
            ASSERT_NE(window, nullptr) << c.name;
            const QString shots = QLatin1String(c.name) + (skin.isEmpty() ? QString() : QStringLiteral("_skin"));
            EXPECT_EQ(faultsOnEveryPage(window.get(), c, area, shots).join(QLatin1Char('\n')).toStdString(), "")
                << c.name << (skin.isEmpty() ? "" : " under the skin");
            window->hide();
        }
    }

    // What each page shows wrongly, a fault seen on several pages named once with the first; each
    // named with 'where' the window stands.
    static QStringList faultsOnEveryPage(QWidget* window, const WindowCase& c, const QRect& area, const QString& shots,
                                         const QString& where = QString())
    {
        QStringList faults;
        QStringList seen;
        QSize ownSize;
        VisitEveryPage(window, c, [&](const QString& page) {
            const RealDesk::Placed placed = g_desk->settled(window);
            // A window that closes itself at once (the online cancellation without a service) has
            // nothing left to place.
            if (window->isHidden())
                return;
            saveScreenShot(shots + (page.isEmpty() ? QString() : QLatin1Char('_') + page));
            QStringList found;
            if (const QString fault = frameFault(placed, area); !fault.isEmpty())
                found << fault;
            found << buttonsOutside(window, placed.client.size());
            if (page.isEmpty())
                ownSize = placed.client.size();
            else if (IsPanePage(page) && page.endsWith(QLatin1String("closed")) && placed.client.size() != ownSize)
                found << QStringLiteral("%1x%2 once its panes closed, %3x%4 before they opened")
                             .arg(placed.client.width())
                             .arg(placed.client.height())
                             .arg(ownSize.width())
                             .arg(ownSize.height());
            QStringList named = {where, page};
            named.removeAll(QString());
            const QString name = named.join(QLatin1Char(' '));
            for (const QString& fault : found) {
                if (!seen.contains(fault))
                    faults << (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + fault;
                seen << fault;
            }
        });
        return faults;
    }
};

TEST_P(RealScreenWindowsTest, EveryPageFramedWithinTheWorkAreaWithItsButtonsAndPanesGiveBackTheRoom)
{
    lookAtEveryWindow(QString());
}

// The skin a new desk user starts with pads the controls: the windows grow under it.
TEST_P(RealScreenWindowsTest, TheSameUnderTheDesksFirstSkin)
{
    lookAtEveryWindow(QStringLiteral("WinXPLuna"));
}

// The windows where the desk dragged them, walked beside the others (a ctest entry of their own).
class RealScreenCornersTest : public RealScreenWindowsTest
{
};

// Where the desk left its windows: the main window dragged into a corner of the screen, against
// two of its edges, and each window opened over it. Where the window places itself over its owner
// stays within the work area. In the lower right corner, where a window that grows leaves the
// screen, the window is dragged into the corner too, and every page and pane it then shows stays
// within the work area.
TEST_P(RealScreenCornersTest, EveryPageStaysWithinTheWorkAreaAfterTheWindowWasDraggedIntoEachCorner)
{
    const QRect area = g_desk->workArea();
    Owner owner{QString()};
    WindowOpeners openers;
    for (const Corner corner : {Corner::TopLeft, Corner::BottomRight}) {
        dragToCorner(&owner.widget, g_desk->settled(&owner.widget), corner);
        const QString at = QStringLiteral("in the ") + cornerName(corner) + QStringLiteral(" corner");
        for (const WindowCase& c : DeskWindows()) {
            const std::unique_ptr<QWidget> window = openOver(openers, c, owner.widget);
            ASSERT_NE(window, nullptr) << c.name;
            const RealDesk::Placed placed = g_desk->settled(window.get());
            // A window that closes itself at once has nothing left to place.
            if (window->isHidden())
                continue;
            QStringList faults;
            if (const QString fault = frameFault(placed, area); !fault.isEmpty())
                faults << QStringLiteral("opened over its owner ") + at + QStringLiteral(": ") + fault;
            if (corner == Corner::BottomRight) {
                dragToCorner(window.get(), placed, corner);
                faults << faultsOnEveryPage(window.get(), c, area, QLatin1String(c.name) + QStringLiteral("_corner"), at);
            }
            EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "") << c.name;
            window->hide();
        }
    }
}

// Frames and places do not depend on the database engine: the windows are walked once.
INSTANTIATE_TEST_SUITE_P(Db, RealScreenWindowsTest, ::testing::Values(Backend::Sqlite), BackendName);
INSTANTIATE_TEST_SUITE_P(Db, RealScreenCornersTest, ::testing::Values(Backend::Sqlite), BackendName);

// A desk program started on the screen as a desk user starts it, in folders of its own.
class DeskProgram
{
public:
    DeskProgram(const QString& program, const QString& home) : m_program(program)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("runtime"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QUORVEL_LAUNCH"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~DeskProgram()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Starts the program and waits until its windows stand still: the main window and the logon
    // window over it, framed and placed. Their frames, one line each.
    QList<RealDesk::Managed> startAndSettle()
    {
        m_process.start(m_program, {});
        if (!m_process.waitForStarted(10000))
            return {};
        QList<RealDesk::Managed> last;
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer still;
        still.start();
        while (clock.elapsed() < 120000 && m_process.state() == QProcess::Running) {
            RealDesk::wait(50);
            const QList<RealDesk::Managed> now = g_desk->windowsOf(pid_t(m_process.processId()));
            const bool same = now.size() == last.size() &&
                              std::equal(now.cbegin(), now.cend(), last.cbegin(), [](const auto& a, const auto& b) {
                                  return a.title == b.title && a.placed.frame == b.placed.frame &&
                                         a.placed.managed == b.placed.managed;
                              });
            if (!same)
                still.restart();
            last = now;
            if (now.size() >= 2 && still.elapsed() > 1000)
                break;
        }
        return last;
    }

    // Ends the program as a kill does: it writes nothing on its way out.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QString m_program;
    QProcess m_process;
};

// The settings file as a start finds it.
enum class Settings {
    // None: a new desk user.
    None,
    // One without the window's place, as a start after a kill, or while the other program's first
    // session is open, finds it.
    WithoutPlace,
    // One with the place the window was closed at on a larger screen, at its lower right, and
    // larger than this screen leaves room for: a desk user's laptop taken from the office's screen.
    PlacedOnALargerScreen,
};

struct ProgramStart
{
    const char* name;
    const char* program;
    Settings settings;
};

const ProgramStart kStarts[] = {
    {"Kestal_newUser", QUORVEL_KESTAL, Settings::None},
    {"Kestal_afterKill", QUORVEL_KESTAL, Settings::WithoutPlace},
    {"Kestal_placedOnALargerScreen", QUORVEL_KESTAL, Settings::PlacedOnALargerScreen},
    {"Vantor_afterKill", QUORVEL_VANTOR, Settings::WithoutPlace},
    {"Vantor_newUser", QUORVEL_VANTOR, Settings::None},
    {"Vantor_placedOnALargerScreen", QUORVEL_VANTOR, Settings::PlacedOnALargerScreen},
};

// Both programs open their main window and the logon over it wholly within the work area,
// whatever the settings file holds of the window's place.
TEST(RealScreenProgramsTest, BothProgramsOpenTheirWindowsWithinTheWorkArea)
{
    const QRect area = g_desk->workArea();
    const QString home = TestScratchFolder(QStringLiteral("programs"));
    for (const char* folder : {"config", "data", "runtime"})
        QDir().mkpath(home + QLatin1String(folder));
    QFile::setPermissions(home + QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString settings = home + QStringLiteral("config/Tolvane/Quorvel/QrSettings.ini");
    for (const ProgramStart& start : kStarts) {
        QFile::remove(settings);
        if (start.settings != Settings::None) {
            QDir().mkpath(QFileInfo(settings).path());
            QFile file(settings);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Settings]\r\nSkin=WinXPLuna\r\n");
            if (start.settings == Settings::PlacedOnALargerScreen) {
                // In twips: left 1,400 and top 880 pixels on a screen of 1920x1080, 1,000 by 700 large.
                file.write("[Screen]\r\nWindowState=0\r\nTop=13200\r\nLeft=21000\r\nHeight=10500\r\n"
                           "Width=15000\r\n");
            }
        }
        DeskProgram program(QString::fromUtf8(start.program), home);
        const QList<RealDesk::Managed> windows = program.startAndSettle();
        saveScreenShot(QLatin1String(start.name));
        program.kill();
        ASSERT_GE(windows.size(), 2) << start.name << ": the main window and the logon did not both show";
        for (const RealDesk::Managed& window : windows) {
            EXPECT_EQ(frameFault(window.placed, area).toStdString(), "")
                << start.name << ": \"" << window.title.toStdString() << '"';
        }
    }
}

} // namespace

// The real screen comes first: the program's windows are made on it.
int main(int argc, char** argv)
{
    UseTestFolders();
    // QUORVEL_SCREEN_SIZE ("1280x720") names another screen than the desk's commonest.
    QSize screen = kDeskScreenSize;
    if (const QStringList size = qEnvironmentVariable("QUORVEL_SCREEN_SIZE").split(QLatin1Char('x')); size.size() == 2)
        screen = QSize(size[0].toInt(), size[1].toInt());
    RealDesk desk(screen);
    const QString error = desk.start();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "No real screen for the window tests: %s\n", qPrintable(error));
        return 1;
    }
    g_desk = &desk;
    qputenv("QT_QPA_PLATFORM", "xcb");
    return RunTestProgram(argc, argv);
}
