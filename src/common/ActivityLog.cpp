#include "ActivityLog.h"

#include "CardMasking.h"
#include "Clock.h"

#include <platform/FileModes.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>

#include <sys/file.h>

namespace {

constexpr qint32 kPathFileAccessError = 75;
// One append takes milliseconds; a workstation that waits longer than this for the
// others gives its line up rather than hang the desk.
constexpr int kLockWaitMs = 5000;

// Waits for the exclusive lock of the open file. A file system without locks gets its
// line written anyway: an unlocked append beats a lost audit line.
bool lockFile(int handle)
{
    QDeadlineTimer deadline(kLockWaitMs);
    while (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// What a control character other than a line break or tab is written as: the picture of a C0
// character or DEL (NUL as U+2400, ESC as U+241B), the replacement character for the rest.
QChar controlMark(QChar c)
{
    if (c.unicode() < 0x20)
        return QChar(0x2400 + c.unicode());
    return c.unicode() == 0x7F ? QChar(0x2421) : QChar(QChar::ReplacementCharacter);
}

// The text as one line of a log: card numbers masked, a line break inside it shown as a mark and
// every other control character but the tab as a visible one, so no field can forge a line of its
// own, move the cursor of a terminal reading the log or cut the line short for a reader.
QByteArray logLine(const QString& text)
{
    QString line = MaskCardNumbers(text);
    static const QRegularExpression lineBreak(QStringLiteral(R"(\r\n|[\n\r\v\f\x{85}\x{2028}\x{2029}])"));
    if (line.contains(lineBreak))
        line.replace(lineBreak, kLineBreakMark);
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control && c != u'\t')
            c = controlMark(c);
    }
    return line.toUtf8() + QByteArrayLiteral("\r\n");
}

bool appendLine(const QString& path, const QString& text, QString* error)
{
    QFile file(path);
    if (!FileModes::open(file, QIODevice::WriteOnly | QIODevice::Append)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray line = text.toUtf8() + QByteArrayLiteral("\r\n");
    if (file.write(line) != line.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

void WriteActivityLog(const QString& text)
{
    // Every workstation appends here. The lock keeps two writers' lines whole and lets
    // only one of them find the file new; closing the file releases it.
    // A log this call makes is the group's from its first moment (FileModes::open).
    QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
    if (!FileModes::open(file, QIODevice::WriteOnly | QIODevice::Append) || !lockFile(file.handle()))
        return;
    QByteArray lines;
    if (file.size() == 0) {
        lines = QByteArrayLiteral("Logging File Created ") +
                Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm")).toUtf8() + QByteArrayLiteral("\r\n");
    }
    lines += logLine(text);
    // One write, so the lines go out together.
    file.write(lines);
    file.flush();
}

void LogMessage(const QString& text, QString& fileName)
{
    if (fileName.isEmpty())
        fileName = QStringLiteral("Debug.Log");
    // What is logged here is the user's (a composed message): it goes to the work folder, never
    // into the program's folder.
    const QString path = gWorkAreaPath + fileName;
    if (text.compare(QLatin1String("RESET"), Qt::CaseInsensitive) == 0) {
        QFile::remove(path); // a file that will not go is no error here
        return;
    }
    QString error;
    if (!appendLine(path, text, &error))
        Prompt::errorBoxOccurredAt(kPathFileAccessError, QStringLiteral("LogMessage"),
                                   QStringLiteral("Module modCommon"), error);
}

void LogMessage(const QString& text, const QString& fileName)
{
    QString name = fileName;
    LogMessage(text, name);
}
