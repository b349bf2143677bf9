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
#include <cstring>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The text of a system error number, as the desk reads it.
QString errorText(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Writes all of the bytes at the end of the open file: 0, or the error number of the write that
// stopped it.
int writeAll(int handle, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(handle, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return wrote < 0 ? errno : ENOSPC;
        done += wrote;
    }
    return 0;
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

QString ActivityLogPath()
{
    return gNetworkPath + QStringLiteral("TheQRS.mdb");
}

bool AppendActivityLog(const QString& text, QString* reason)
{
    // Every workstation appends here. The lock keeps two writers' lines whole and lets
    // only one of them find the file new; closing the file releases it.
    // A log this call makes is the group's from its first moment (FileModes::open).
    // Read as well as written: the last byte there tells whether a line was left half-written.
    QFile file(ActivityLogPath());
    if (!FileModes::open(file, QIODevice::ReadWrite | QIODevice::Append)) {
        *reason = file.errorString();
        return false;
    }
    if (!lockFile(file.handle())) {
        *reason = QStringLiteral("another workstation holds it locked");
        return false;
    }
    struct stat before = {};
    if (::fstat(file.handle(), &before) != 0) {
        *reason = errorText(errno);
        return false;
    }
    QByteArray lines;
    if (before.st_size == 0) {
        lines = QByteArrayLiteral("Logging File Created ") +
                Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm")).toUtf8() + QByteArrayLiteral("\r\n");
    } else if (char last = 0; ::pread(file.handle(), &last, 1, before.st_size - 1) == 1 && last != '\n') {
        // A program killed between its write and the cut-back left half a line: it is ended, so this
        // line starts a line of its own rather than being glued to it.
        lines = last == '\r' ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
    }
    lines += logLine(text);
    // Written past QFile's buffer so a short write is seen; one that stops part-way (a full disk, a
    // size limit) is cut back, so the next line never starts glued to half of this one.
    const int written = writeAll(file.handle(), lines);
    if (written != 0) {
        *reason = errorText(written);
        if (::ftruncate(file.handle(), before.st_size) != 0)
            qWarning("The activity log could not be cut back after a failed append");
        return false;
    }
    return true;
}

void WriteActivityLog(const QString& text)
{
    QString ignored;
    AppendActivityLog(text, &ignored);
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
