#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

// Two copies of a test program ("A" and "B") that race each other meet at a barrier of files
// in a shared folder before each round, so that both start the round at the same moment.
// False when the other program did not arrive within 30 seconds.
inline bool MeetOtherProgram(const QString& folder, int round, const QString& tag)
{
    const QString other = tag == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
    QFile(folder + QStringLiteral("r") + QString::number(round) + tag).open(QIODevice::WriteOnly);
    const QString mark = folder + QStringLiteral("r") + QString::number(round) + other;
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(mark)) {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
    return true;
}
