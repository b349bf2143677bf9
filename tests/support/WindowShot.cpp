#include "WindowShot.h"

#include "DeskScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

QString shotFile(const QString& name)
{
    QString folder = qEnvironmentVariable("QUORVEL_SHOTS");
    if (folder.isEmpty() || !ShotsKept())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../shots");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name + QStringLiteral(".png"));
}

} // namespace

bool ShotsKept()
{
    return qEnvironmentVariable("QUORVEL_SHOTS") != QLatin1String("none");
}

QString SaveWindowShot(QWidget* window, const QString& name)
{
    window->show();
    QCoreApplication::processEvents();
    const QString file = shotFile(name);
    const QPixmap picture = window->grab();
    if (ShotsKept())
        picture.save(file);
    return file;
}

QString SaveDeskShot(QWidget* window, const QString& name)
{
    window->show();
    QCoreApplication::processEvents();
    const QString file = shotFile(name);
    const QPixmap picture = window->grab();
    // The screen around the window is only for a picture that is kept.
    if (!ShotsKept())
        return file;
    QImage screen(kDeskScreenSize, QImage::Format_RGB32);
    screen.fill(QColor(0x3a, 0x6e, 0xa5));
    QPainter painter(&screen);
    painter.fillRect(window->frameGeometry(), QColor(0x60, 0x60, 0x60));
    painter.drawPixmap(window->geometry().topLeft(), picture);
    painter.fillRect(QRect(kDeskArea.bottomLeft() + QPoint(0, 1), kDeskScreenSize), QColor(0x20, 0x20, 0x20, 0xd0));
    painter.end();
    screen.save(file);
    return file;
}
