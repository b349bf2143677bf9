#include "WindowHelpers.h"

#include "ProgramMark.h"

#include <platform/Prompt.h>
#include <platform/SingleInstance.h>
#include <platform/ProgramState.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QResizeEvent>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QIconEngine>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinterInfo>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

void DetachFromControls(QWidget* window)
{
    QObjectList handlers{window};
    for (QObject* child : window->children()) {
        if (!child->isWidgetType())
            handlers << child;
    }
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        for (QObject* handler : handlers) {
            QObject::disconnect(control, nullptr, handler, nullptr);
            control->removeEventFilter(handler);
        }
    }
}

namespace {

// The screen the window shows on, or the primary screen before it shows on any.
QScreen* screenOf(const QWidget* window)
{
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The window's frame, title bar included, as the window manager drew it last. The widget's own
// frame geometry keeps the borders it knew when it was last moved or sized, none before the window
// manager framed it; the native window asks again for them. Its place too is the native window's:
// the widget hears of a move only when the window system's report of it is served.
QRect frameOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return window->frameGeometry();
    return handle->geometry().marginsAdded(handle->frameMargins());
}

void noteMoveAsked(QWidget* window, const QPoint& frame);

// Puts the window's frame, title bar included, at the point. Before the window manager framed the
// window, its native window asks for the frame there; once it is framed, its inside goes where the
// borders leave room for (the window server keeps a frame position only until the window is next
// resized). The widget itself would put its inside there while it does not know the borders yet.
// The window server moves the window when it gets to it, perhaps after the window manager framed it:
// where it lands is measured again then.
void moveFrameTo(QWidget* window, const QPoint& point)
{
    noteMoveAsked(window, point);
    QWindow* handle = window->windowHandle();
    if (!handle) {
        window->move(point);
        return;
    }
    const QMargins borders = handle->frameMargins();
    if (window->isVisible() && !borders.isNull())
        handle->setPosition(point + QPoint(borders.left(), borders.top()));
    else
        handle->setFramePosition(point);
}

// Where the frame goes to lie within the area, as far as it fits; its left and top edges first.
QPoint withinArea(const QRect& frame, const QRect& area)
{
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
}

} // namespace

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    // A window not shown yet is measured at the size it will show at: its layout's, unless
    // it was given one.
    if (!window->isVisible()) {
        if (QLayout* layout = window->layout())
            layout->activate();
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
    }
    const QRect area = screen->availableGeometry();
    const QSize size = frameOf(window).size();
    const QPoint to(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
    // A dialog not shown yet keeps a place it was moved to, rather than centring itself over its owner.
    if (window->isVisible())
        moveFrameTo(window, to);
    else
        window->move(to);
}

void KeepOnScreen(QWidget* window)
{
    if (!window || !window->isVisible() || window->isMaximized() || window->isFullScreen())
        return;
    QScreen* screen = screenOf(window);
    if (!screen)
        return;
    if (QLayout* layout = window->layout())
        layout->activate();
    const QRect area = screen->availableGeometry();
    QRect frame = frameOf(window);
    // A window larger than the work area is made as small as it fits, as far as its layout lets its
    // controls go; a window of placed controls keeps its size (smaller, it would cut them off).
    if (window->layout() && (frame.width() > area.width() || frame.height() > area.height())) {
        const QSize borders = frame.size() - window->size();
        const QSize fitted = window->size().boundedTo(area.size() - borders).expandedTo(window->minimumSize());
        if (fitted != window->size()) {
            window->resize(fitted);
            frame = frameOf(window);
        }
    }
    const QPoint to = withinArea(frame, area);
    if (to != frame.topLeft())
        moveFrameTo(window, to);
}

namespace {

// Keeps every window of the program within its screen's work area, wherever its owner, the
// toolkit, a saved place or the desk put it. A dialog is placed over its owner before the window
// manager has framed it, and the toolkit keeps only its inside on the screen: its title bar may
// lie above the screen, its border beyond an edge. So once the window manager has framed a
// window (its first paint after it is shown), whenever it is activated, whenever it grew (a page
// or pane shown, its controls' new captions), whenever it moved with its title bar above the
// work area, where the desk could not take hold of it, and whenever a move the program asked for
// landed, its frame is brought within the work area. A move asked for before the window was framed
// was measured without its borders, and may land after the window's first paint.
class OnScreenKeeper final : public QObject
{
public:
    OnScreenKeeper() : QObject(qApp) { qApp->installEventFilter(this); }

    void moveAsked(const QWidget* window, const QPoint& frame)
    {
        QElapsedTimer since;
        since.start();
        m_asked.insert(window, {frame, since});
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Paint && type != QEvent::Move &&
            type != QEvent::Resize && type != QEvent::WindowActivate)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog))
            return false;
        switch (type) {
        case QEvent::Show:
            m_unframed.insert(window);
            break;
        case QEvent::Hide:
            m_unframed.remove(window);
            m_asked.remove(window);
            break;
        case QEvent::Paint:
            // The first paint follows the window manager's frame.
            if (m_unframed.remove(window))
                keepOnScreenSoon(window);
            break;
        case QEvent::Move:
            if (askedMoveUnderWay(window) || (!m_unframed.contains(window) && titleBarAboveScreen(window)))
                keepOnScreenSoon(window);
            break;
        case QEvent::Resize:
            if (!m_unframed.contains(window) && window->isVisible())
                keepOnScreenSoon(window);
            break;
        case QEvent::WindowActivate:
            KeepOnScreen(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct AskedMove {
        QPoint frame;
        QElapsedTimer since;
    };

    // Whether the window moved while a move the program asked for was under way: the move has
    // landed (the framed window is where it was asked to go), or, for a little while, the window
    // manager moved the window on its way there. Later moves are the desk's.
    bool askedMoveUnderWay(const QWidget* window)
    {
        const auto asked = m_asked.constFind(window);
        if (asked == m_asked.constEnd())
            return false;
        const QWindow* handle = window->windowHandle();
        if (handle && !handle->frameMargins().isNull() && frameOf(window).topLeft() == asked->frame) {
            m_asked.erase(asked);
            return true;
        }
        return !asked->since.hasExpired(kAskedMoveMs);
    }

    static bool titleBarAboveScreen(const QWidget* window)
    {
        const QScreen* screen = screenOf(window);
        return screen && frameOf(window).top() < screen->availableGeometry().top();
    }

    // Once the events under way are served: a move or a new size is reported while the window
    // manager may still be framing or placing the window.
    void keepOnScreenSoon(QWidget* window)
    {
        if (m_pending.contains(window))
            return;
        m_pending.insert(window);
        QTimer::singleShot(0, this, [this, kept = QPointer<QWidget>(window), window] {
            m_pending.remove(window);
            if (kept)
                KeepOnScreen(kept);
        });
    }

    // How long after a move was asked for the window's moves count as the window manager's on its way.
    static constexpr qint64 kAskedMoveMs = 2000;

    // Windows shown and not painted yet, windows whose keeping is under way, and moves asked for
    // that have not landed yet; only compared, never followed: a window is looked up by the
    // pointer the event brings.
    QSet<const QWidget*> m_unframed;
    QSet<const QWidget*> m_pending;
    QHash<const QWidget*, AskedMove> m_asked;
};

QPointer<OnScreenKeeper>& keeper()
{
    static QPointer<OnScreenKeeper> instance;
    return instance;
}

void noteMoveAsked(QWidget* window, const QPoint& frame)
{
    if (keeper())
        keeper()->moveAsked(window, frame);
}

// Places the window it watches at the top of its screen's work area each time the window is shown
// (its owner may have made it anew since it was placed); the window manager frames it there.
class ScreenTopPlacer final : public QObject
{
public:
    ScreenTopPlacer(QWidget* window, bool keepX) : QObject(window), m_window(window), m_keepX(keepX)
    {
        setObjectName(QStringLiteral("ScreenTopPlacer"));
        window->installEventFilter(this);
    }

    void place()
    {
        if (const QScreen* screen = screenOf(m_window)) {
            const QRect area = screen->availableGeometry();
            moveFrameTo(m_window, QPoint(m_keepX ? std::max(m_window->x(), area.left()) : area.left(), area.top()));
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent before the window is mapped: the window manager frames it where this puts it.
        if (watched == m_window && event->type() == QEvent::Show)
            place();
        return false;
    }

private:
    QWidget* m_window;
    bool m_keepX;
};

// Refits the window it watches whenever the window's layout is asked for again.
class FixedSizeKeeper final : public QObject
{
public:
    FixedSizeKeeper(QWidget* window, const QSize& designSize)
        : QObject(window), m_window(window), m_designSize(designSize)
    {
        window->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::LayoutRequest)
            fit();
        return false;
    }

private:
    void fit()
    {
        QLayout* layout = m_window->layout();
        if (!layout) {
            m_window->setFixedSize(m_designSize);
            return;
        }
        layout->activate();
        m_window->setFixedSize(m_designSize.expandedTo(layout->totalMinimumSize()));
    }

    QWidget* m_window;
    QSize m_designSize;
};

} // namespace

void KeepWindowsOnScreen()
{
    if (!keeper() && qApp)
        keeper() = new OnScreenKeeper;
}

void PlaceAtScreenTop(QWidget* window, bool keepX)
{
    if (!window)
        return;
    // One placer a window, however often the window is placed (found by name: it has no meta-object).
    auto* placer = static_cast<ScreenTopPlacer*>(
        window->findChild<QObject*>(QStringLiteral("ScreenTopPlacer"), Qt::FindDirectChildrenOnly));
    if (!placer)
        placer = new ScreenTopPlacer(window, keepX);
    placer->place();
}

namespace {

// Places the window it watches beside its owner each time it is shown, within the work area. Done
// once the show has been handled: a dialog centres itself over its owner as it shows.
class BesideOwnerPlacer final : public QObject
{
public:
    explicit BesideOwnerPlacer(QWidget* window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { place(); });
        return false;
    }

private:
    void place()
    {
        const QWidget* owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
        QScreen* screen = screenOf(m_window);
        if (owner && owner->isVisible() && screen) {
            // Placed at the size the window's controls ask for, which its showing may have raised.
            if (QLayout* layout = m_window->layout())
                layout->activate();
            const QRect area = screen->availableGeometry();
            const QRect frame = frameOf(m_window);
            // A window that fits goes where BesideOwner puts it, within the area already.
            if (frame.width() <= area.width() && frame.height() <= area.height()) {
                const QPoint to = BesideOwner(frameOf(owner), frame.size(), area);
                if (to != frame.topLeft())
                    moveFrameTo(m_window, to);
                return;
            }
        }
        KeepOnScreen(m_window);
    }

    QWidget* m_window;
};

} // namespace

QPoint BesideOwner(const QRect& owner, const QSize& size, const QRect& area)
{
    // Right of the owner, left of it, below it, above it: each kept within the area; the one that
    // covers the least of the owner, the first of equals.
    const QPoint sides[] = {{owner.right() + 1, owner.top()},
                            {owner.left() - size.width(), owner.top()},
                            {owner.left(), owner.bottom() + 1},
                            {owner.left(), owner.top() - size.height()}};
    QPoint best;
    qint64 leastCovered = -1;
    for (const QPoint& side : sides) {
        const QPoint at = withinArea(QRect(side, size), area);
        const QRect covered = QRect(at, size).intersected(owner);
        const qint64 coveredArea = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (leastCovered < 0 || coveredArea < leastCovered) {
            best = at;
            leastCovered = coveredArea;
        }
    }
    return best;
}

void PlaceBesideOwner(QWidget* window)
{
    if (window)
        new BesideOwnerPlacer(window);
}

void FixSizeAtLeast(QWidget* window, const QSize& designSize)
{
    if (window)
        new FixedSizeKeeper(window, designSize);
}

namespace {

// Widens the window it watches for its panes as the first of them shows, and gives the room back
// as the last of them hides.
class PaneRoomKeeper final : public QObject
{
public:
    PaneRoomKeeper(QWidget* window, const QList<QWidget*>& panes) : QObject(window), m_window(window), m_panes(panes)
    {
        window->installEventFilter(this);
        for (QWidget* pane : panes)
            pane->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool pane = watched != m_window;
        // Showing a pane lays the window out at once, which grows it to the panes' least width
        // before the pane reports itself shown: the size it grew from is its own.
        if (!pane && type == QEvent::Resize && anyShown() && !m_ownSize.isValid()) {
            const QSize before = static_cast<QResizeEvent*>(event)->oldSize();
            if (before.isValid())
                m_ownSize = before;
        }
        if (pane && type == QEvent::ShowToParent) {
            keepOwnSize();
            if (m_window->isVisible())
                widen();
        } else if (pane && type == QEvent::HideToParent && !anyShown()) {
            restore();
        } else if (!pane && type == QEvent::Show && anyShown()) {
            // Panes shown before their window was: the window widens as it shows.
            keepOwnSize();
            widen();
        }
        return false;
    }

private:
    bool anyShown() const
    {
        return std::any_of(m_panes.cbegin(), m_panes.cend(), [](const QWidget* pane) { return !pane->isHidden(); });
    }

    void keepOwnSize()
    {
        if (!m_ownSize.isValid())
            m_ownSize = m_window->size();
    }

    // The layouts between a pane and the window, and the sizes they keep of the widgets between,
    // hear of it shown or hidden only at the program's next turn; they are told now, so that the
    // window's least and wanted sizes count the panes as they stand.
    void settleLayouts()
    {
        for (QWidget* pane : std::as_const(m_panes)) {
            for (QWidget* holder = pane->parentWidget(); holder && holder != m_window;
                 holder = holder->parentWidget()) {
                if (QLayout* layout = holder->layout())
                    layout->invalidate();
                holder->updateGeometry();
            }
        }
        if (QLayout* layout = m_window->layout())
            layout->activate();
    }

    void widen()
    {
        QScreen* screen = screenOf(m_window);
        if (!screen)
            return;
        settleLayouts();
        // Never wider than the work area leaves room for with the borders: what the panes cannot
        // have there, they scroll or wrap.
        const int borders = frameOf(m_window).width() - m_window->width();
        const int room = screen->availableGeometry().width() - borders;
        m_window->resize(std::min(std::max(m_window->sizeHint().width(), m_window->width()), room), m_window->height());
        KeepOnScreen(m_window);
    }

    void restore()
    {
        if (!m_ownSize.isValid())
            return;
        settleLayouts();
        m_window->resize(m_ownSize.expandedTo(m_window->minimumSize()));
        m_ownSize = QSize();
    }

    QWidget* m_window;
    QList<QWidget*> m_panes;
    QSize m_ownSize;
};

} // namespace

void MakeRoomForPanes(QWidget* window, const QList<QWidget*>& panes)
{
    if (window && !panes.isEmpty())
        new PaneRoomKeeper(window, panes);
}

void SetFormIcon(QWidget* window, const QString& resourceName, bool setTopOwner)
{
    if (!window)
        return;
    // The program's own mark, drawn, whatever the resource's name: a desktop theme's icon would be
    // any office program's, and looking it up walks the theme's folders at every start.
    Q_UNUSED(resourceName);
    QPixmap picture(32, 32);
    picture.fill(QColor(0x1f, 0x3a, 0x5f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(ProgramMarkFont());
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Q"));
    painter.end();
    const QIcon icon(picture);
    window->setWindowIcon(icon);
    if (setTopOwner)
        QApplication::setWindowIcon(icon);
}

QFont ProgramMarkFont()
{
    return QFont(QStringLiteral("Sans Serif"), 16, QFont::Bold);
}

bool TextFitInView(const QLineEdit* box, const QWidget* window)
{
    if (!box || !window)
        return false;
    const QFontMetrics metrics(window->font());
    return box->width() > metrics.horizontalAdvance(box->text());
}

QIcon StyleStandardIcon(QStyle::StandardPixmap which)
{
    QStyle* style = QApplication::style();
    // Qt's styles look each icon up in the desktop's icon theme first. Where no desktop names a
    // theme, the theme is the base one, "hicolor", which holds programs' own icons and none of
    // these: the look-up reads its index of some thousand lines at every start, and then finds
    // nothing. The style's own picture is read at once then.
    if (!QGuiApplication::desktopSettingsAware() || QIcon::themeName() != QLatin1String("hicolor"))
        return style->standardIcon(which);
    QGuiApplication::setDesktopSettingsAware(false);
    QIcon icon = style->standardIcon(which);
    QGuiApplication::setDesktopSettingsAware(true);
    return icon;
}

namespace {

// The standard icons read so far, for the style in use.
QHash<int, QIcon>& readStandardIcons()
{
    static QHash<int, QIcon> icons;
    static const QStyle* madeBy = nullptr;
    if (madeBy != QApplication::style()) {
        icons.clear();
        madeBy = QApplication::style();
    }
    return icons;
}

// The style's icon, read once for the style in use.
QIcon loadedStandardIcon(QStyle::StandardPixmap which)
{
    auto& icons = readStandardIcons();
    auto found = icons.find(int(which));
    if (found == icons.end())
        found = icons.insert(int(which), StyleStandardIcon(which));
    return *found;
}

// A standard icon read from the style only when it is first drawn or measured: a start gives
// icons to many buttons and commands that are not in view yet.
class StandardIconEngine final : public QIconEngine
{
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which) : m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        loadedStandardIcon(m_which).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedStandardIcon(m_which).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return loadedStandardIcon(m_which).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedStandardIcon(m_which).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loadedStandardIcon(m_which).availableSizes(mode, state);
    }
    // Until the icon is read it is taken to be there (Qt's styles draw every standard pixmap the
    // desk names): a tab or a command given the icon asks at once, long before it is drawn.
    bool isNull() override
    {
        const auto& icons = readStandardIcons();
        const auto read = icons.constFind(int(m_which));
        return read != icons.cend() && read->isNull();
    }
    QString key() const override { return QStringLiteral("StandardIconEngine"); }
    QIconEngine* clone() const override { return new StandardIconEngine(m_which); }

private:
    QStyle::StandardPixmap m_which;
};

} // namespace

QIcon CachedStandardIcon(QStyle::StandardPixmap which)
{
    return QIcon(new StandardIconEngine(which));
}

namespace {

// Gives a label its icon when the label is first shown.
class IconOnShow final : public QObject
{
public:
    IconOnShow(QLabel* label, QStyle::StandardPixmap which, int size)
        : QObject(label), m_label(label), m_which(which), m_size(size)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_label && event->type() == QEvent::Show) {
            m_label->removeEventFilter(this);
            m_label->setPixmap(CachedStandardIcon(m_which).pixmap(m_size, m_size));
            deleteLater();
        }
        return false;
    }

private:
    QLabel* m_label;
    QStyle::StandardPixmap m_which;
    int m_size;
};

} // namespace

void ShowStandardIcon(QLabel* label, QStyle::StandardPixmap which, int size)
{
    if (!label)
        return;
    if (label->isVisible()) {
        label->setPixmap(CachedStandardIcon(which).pixmap(size, size));
        return;
    }
    new IconOnShow(label, which, size);
}

QPixmap GrabFormImage(QWidget* window)
{
    if (!window)
        return {};
    return GrabWindowImage(window, true, 0, 0, window->width(), window->height());
}

QPixmap GrabWindowImage(QWidget* window, bool clientOnly, int left, int top, int width, int height)
{
    if (!window)
        return {};
    if (clientOnly)
        return window->grab(QRect(left, top, width, height));
    // The whole window including its frame, as the screen shows it.
    if (QScreen* screen = window->screen()) {
        const QRect frame = window->frameGeometry();
        return screen->grabWindow(0, frame.left() + left, frame.top() + top, width, height);
    }
    return window->grab(QRect(left, top, width, height));
}

bool FindPrevInstanceWindow(QWidget* window, const QString& prefix, bool* found)
{
    const QString caption = window->windowTitle().left(256);
    if (!prefix.isEmpty() && caption.startsWith(prefix, Qt::CaseSensitive)) {
        *found = true;
        window->showNormal();
        QApplication::processEvents();
        window->raise();
        window->activateWindow();
    }
    return true;
}

bool RestoreWindowsWithPrefix(const QString& prefix)
{
    bool found = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isWindow() && !window->windowTitle().isEmpty() && !FindPrevInstanceWindow(window, prefix, &found))
            break;
    }
    return found;
}

bool ActivatePrevInstance(const QString& prefix)
{
    return SingleInstance::activatePrevious(prefix);
}

QStringList DesktopFontFamilies()
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        family.remove(foundry);
        if (!families.contains(family))
            families << family;
    }
    return families;
}

void ChooseFontFamily(QComboBox* combo, const QString& name)
{
    if (!combo)
        return;
    int index = name.trimmed().isEmpty() ? -1 : combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !name.trimmed().isEmpty()) {
        static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
        const QString substitute = QFontInfo(QFont(name)).family().remove(foundry);
        index = combo->findText(substitute, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    combo->setCurrentIndex(index);
}

void LoadFontNames(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        combo->addItems(DesktopFontFamilies());
        return;
    }
    combo->addItems({QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"), QStringLiteral("Garamond"),
                     QStringLiteral("Georgia"), QStringLiteral("Haettenschweiler")});
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

qint32 ChosenItemId(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}
