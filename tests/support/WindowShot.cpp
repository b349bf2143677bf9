#include "WindowShot.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

QString SaveWindowShot(QWidget* window, const QString& name)
{
    QString folder = qEnvironmentVariable("QUORVEL_SHOTS");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../shots");
    QDir().mkpath(folder);
    window->show();
    QCoreApplication::processEvents();
    const QString file = QDir(folder).absoluteFilePath(name + QStringLiteral(".png"));
    window->grab().save(file);
    return file;
}
