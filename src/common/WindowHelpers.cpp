#include "WindowHelpers.h"

#include <platform/Prompt.h>
#include <platform/SingleInstance.h>
#include <platform/ProgramState.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>

void CenterForm(QWidget* window)
{
    if (!window)
        return;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void SetFormIcon(QWidget* window, const QString& resourceName, bool setTopOwner)
{
    if (!window)
        return;
    QIcon icon = QIcon::fromTheme(QStringLiteral("applications-office"));
    if (resourceName != QLatin1String("MAINICON") || icon.isNull()) {
        QPixmap picture(32, 32);
        picture.fill(QColor(0x1f, 0x3a, 0x5f));
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Sans Serif"), 16, QFont::Bold));
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Q"));
        painter.end();
        icon = QIcon(picture);
    }
    window->setWindowIcon(icon);
    if (setTopOwner)
        QApplication::setWindowIcon(icon);
}

bool TextFitInView(const QLineEdit* box, const QWidget* window)
{
    if (!box || !window)
        return false;
    const QFontMetrics metrics(window->font());
    return box->width() > metrics.horizontalAdvance(box->text());
}

QIcon CachedStandardIcon(QStyle::StandardPixmap which)
{
    static QHash<int, QIcon> icons;
    static const QStyle* madeBy = nullptr;
    if (madeBy != QApplication::style()) {
        icons.clear();
        madeBy = QApplication::style();
    }
    auto found = icons.find(int(which));
    if (found == icons.end())
        found = icons.insert(int(which), QApplication::style()->standardIcon(which));
    return *found;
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

bool FindPrevInstanceWindow(QWidget* window, bool* found)
{
    const QString caption = window->windowTitle().left(256);
    if (!gPrevInstanceCaption.isEmpty() && caption.startsWith(gPrevInstanceCaption, Qt::CaseSensitive)) {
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
    gPrevInstanceCaption = prefix;
    bool found = false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isWindow() && !window->windowTitle().isEmpty() && !FindPrevInstanceWindow(window, &found))
            break;
    }
    return found;
}

void ActivatePrevInstance(const QString& prefix)
{
    gPrevInstanceCaption = prefix;
    if (SingleInstance::activatePrevious(prefix))
        gPrevInstanceFound = true;
}

void LoadFontNames(QComboBox* combo)
{
    if (!combo)
        return;
    combo->clear();
    if (!QPrinterInfo::availablePrinters().isEmpty()) {
        combo->addItems(QFontDatabase::families());
        return;
    }
    combo->addItems({QStringLiteral("Arial"), QStringLiteral("Comic Sans MS"), QStringLiteral("Garamond"),
                     QStringLiteral("Georgia"), QStringLiteral("Haettenschweiler")});
}
