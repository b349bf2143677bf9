#include "Files.h"

#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <platform/Prompt.h>
#include <platform/ProfileFile.h>
#include <platform/ProgramState.h>
#include <platform/RegularFile.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace {

// How long the desk waits for xdg-open's answer. Where the desktop has no opener of its own,
// xdg-open runs the program it found and waits for it, so one still running then has found one.
constexpr int kOpenerAnswerMs = 3000;

// The one argument xdg-open is given, from what desktopTarget judged: a local file by its full
// path as it stands, an address fully encoded, so that nothing it is given reads as one of its
// options.
QString openerArgument(const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target;
    const QUrl url(target);
    return url.isValid() && !url.scheme().isEmpty() ? url.toString(QUrl::FullyEncoded) : QString();
}

// Whether a program took the file or address. QDesktopServices answers yes as soon as xdg-open
// has started, so the desk asks xdg-open itself (never through a shell): it ends with 0 once a
// program has the file and with an error code when none takes it (3: none for its kind).
bool desktopOpen(const QString& pathOrUrl)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString target = openerArgument(pathOrUrl);
    if (tool.isEmpty() || target.isEmpty())
        return false;
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    process->start(tool, {target});
    if (process->state() != QProcess::NotRunning) {
        timer.start(kOpenerAnswerMs);
        // The desk's windows keep painting; nothing typed meanwhile reaches them.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() != QProcess::NotRunning) {
        QObject::disconnect(process, nullptr, &loop, nullptr);
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->error() != QProcess::FailedToStart && process->exitStatus() == QProcess::NormalExit &&
                        process->exitCode() == 0;
    delete process;
    return opened;
}

UrlOpener g_opener = &desktopOpen;

// How long the desk waits for the desktop's name of a file kind's program.
constexpr int kNamerAnswerMs = 2000;

// The "Name" of a desktop entry's [Desktop Entry] group; empty when it has none.
QString desktopEntryName(const QString& entryPath)
{
    QFile entry(entryPath);
    if (entryPath.isEmpty() || !OpenRegularFile(entry, QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    bool inEntry = false;
    // A desktop entry is a few kilobytes; a line past these is no entry's.
    for (int line = 0; line < 2000 && !entry.atEnd(); ++line) {
        const QString text = QString::fromUtf8(entry.readLine(4096)).trimmed();
        if (text.startsWith(QLatin1Char('[')))
            inEntry = text == QLatin1String("[Desktop Entry]");
        else if (inEntry && text.startsWith(QLatin1String("Name=")))
            return text.mid(5).trimmed();
    }
    return QString();
}

// Asks the desktop's own tool which program opens the file's kind, as xdg-open would choose it.
QString desktopProgramName(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (tool.isEmpty() || !type.isValid() || type.isDefault())
        return QString();
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type.name()});
    if (!process.waitForFinished(kNamerAnswerMs)) {
        process.kill();
        process.waitForFinished();
        return QString();
    }
    const QString entry = QString::fromUtf8(process.read(4096)).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (entry.isEmpty() || !entry.endsWith(QLatin1String(".desktop")) || entry.contains(QLatin1Char('/')))
        return QString();
    return desktopEntryName(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry));
}

ProgramNamer g_namer = &desktopProgramName;

const QString kNoProgramRemedy = QStringLiteral("One must be installed, or chosen as the desktop's default for it.");

constexpr qint32 kObjectErrorBase = static_cast<qint32>(0x80040000u);
constexpr qint32 kFileNotFound = 53;

// Content types the desktop would run, install or hand to a program that runs them, rather than
// show: programs, scripts (the scripting languages' types all derive from application/x-executable),
// desktop entries, Windows programs and shortcuts, installer packages.
const char* const kRunnableTypes[] = {
    "application/x-executable",
    "application/x-sharedlib",
    "application/x-pie-executable",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-msi",
    "application/x-ms-shortcut",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/vnd.appimage",
    "application/x-java-archive",
    "application/x-java-jnlp-file",
    "application/vnd.flatpak",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/vnd.snap",
    "text/vbscript",
    "application/x-perl",
    "text/x-python",
};
// Names a desktop or a program started from it may run whatever the content database says of them.
const char* const kRunnableSuffixes[] = {"exe",  "com",  "bat",      "cmd",        "scr",  "pif", "msi",
                                         "msix", "appx", "ps1",      "vbs",        "vbe",  "wsf", "hta",
                                         "lnk",  "reg",  "jar",      "jnlp",       "run",  "sh",  "desktop",
                                         "deb",  "rpm",  "appimage", "flatpakref", "snap", "apk"};

bool runnableType(const QMimeType& type)
{
    for (const char* name : kRunnableTypes) {
        if (type.inherits(QLatin1String(name)))
            return true;
    }
    return false;
}

bool runnableName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const char* name : kRunnableSuffixes) {
        if (suffix == QLatin1String(name))
            return true;
    }
    return runnableType(QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension));
}

// A program's first bytes (an interpreter line or an ELF header), or content of a runnable type.
// Only a regular file is read: a named pipe would hold the desk until someone wrote to it.
bool runnableContent(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.peek(4);
    return start.startsWith("#!") ||
           start.startsWith("\x7f"
                            "ELF") ||
           runnableType(QMimeDatabase().mimeTypeForData(&file));
}

// What a link names: the local file in any spelling of a file URL ("FILE:", "file://localhost/",
// percent-encoded characters, blanks around it), or a web address left as it is.
struct DesktopTarget
{
    bool local = false;
    bool otherComputer = false; // a file URL naming another host
    QString target;             // the full local path, or the address
};

DesktopTarget desktopTarget(const QString& pathOrUrl)
{
    DesktopTarget result;
    const QString text = pathOrUrl.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (match.hasMatch() && match.captured(1).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
        result.target = text;
        return result;
    }
    result.local = true;
    QString path = text;
    if (match.hasMatch()) {
        QUrl url(text);
        const QString host = url.host();
        result.otherComputer = !host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0;
        url.setHost(QString());
        path = url.toLocalFile();
    }
    // A relative path is made full, so the desktop opens the file that was judged.
    result.target = path.isEmpty() || QFileInfo(path).isAbsolute() ? path : QFileInfo(path).absoluteFilePath();
    return result;
}

// The refusal of a link that names a file the desktop would run; empty when it may be opened.
QString refusalOf(const DesktopTarget& target, const QString& asGiven)
{
    if (!target.local)
        return QString();
    if (target.otherComputer)
        return QStringLiteral("The link ") + asGiven.trimmed() +
               QStringLiteral(" names a file of another computer, and only files of this computer are opened.  "
                              "Thank you.");
    // A named pipe or a device is nothing to show, and would hold whatever program took it.
    if (const QFileInfo info(target.target); info.exists() && !info.isDir()) {
        if (const QString notRegular = NotARegularFile(target.target); !notRegular.isEmpty())
            return notRegular + QStringLiteral("  Only files and folders are opened.  Thank you.");
    }
    if (IsRunnableFile(target.target))
        return QStringLiteral("The file ") + target.target +
               QStringLiteral(" is a program, a script, a desktop entry or an installer, and programs are not "
                              "started from the Quorvel.  Thank you.");
    return QString();
}

// Hands the link to the desktop unless it is refused (with its message); the opener's result.
std::optional<bool> openChecked(const QString& pathOrUrl)
{
    const DesktopTarget target = desktopTarget(pathOrUrl);
    const QString refusal = refusalOf(target, pathOrUrl);
    if (!refusal.isEmpty()) {
        Prompt::msgBox(refusal, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return std::nullopt;
    }
    return g_opener(target.target);
}

bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

FilePrinter& filePrinter()
{
    static FilePrinter printer = &startDetached;
    return printer;
}

StatusLineWriter& statusLineWriter()
{
    static StatusLineWriter writer;
    return writer;
}

// The kinds the print spooler prints without help.
bool printableKind(const QFileInfo& info)
{
    static const QStringList kinds{QStringLiteral("pdf"),  QStringLiteral("ps"),  QStringLiteral("txt"),
                                   QStringLiteral("text"), QStringLiteral("png"), QStringLiteral("jpg"),
                                   QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("bmp"),
                                   QStringLiteral("tif"),  QStringLiteral("tiff")};
    return kinds.contains(info.suffix().toLower());
}

} // namespace

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

bool CreateNewFile(QFile& file, const QString& path)
{
    file.setFileName(path);
    // NewOnly is O_CREAT | O_EXCL: an existing name, even a link to nowhere, makes it fail. The
    // file is made at its final mode.
    return FileModes::open(file, QIODevice::WriteOnly | QIODevice::NewOnly);
}

QString CreateNextFreeFile(QFile& file, const std::function<QString(int)>& nameAt, int tries)
{
    for (int n = 1; n <= tries; ++n) {
        const QString path = nameAt(n);
        if (CreateNewFile(file, path))
            return path;
        // Only a taken name moves on to the next one; a folder that refuses files ends the search.
        if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
            return QString();
    }
    return QString();
}

bool DirExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

qint64 GetFileLength(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

QString GetNextCsvFileName(const QString& base)
{
    for (int counter = 1; counter <= 32767; ++counter) {
        const QString name = base + QString::number(counter) + QStringLiteral(".csv");
        if (!FileExists(gWorkAreaPath + name))
            return name;
    }
    // The 16-bit counter of the original overflows here.
    throw std::overflow_error("Overflow");
}

QString GetNextVenCommFileName()
{
    return GetNextCsvFileName(QStringLiteral("QRVenComm"));
}

QString INIRead(const QString& section, const QString& key, const QString& filePath, const QString& defaultValue)
{
    return ProfileFile::read(section, key, defaultValue, filePath);
}

bool INIWrite(const QString& section, const QString& key, const QString& value, const QString& filePath)
{
    ProfileFile::write(section, key, value, filePath);
    return true; // the platform's own success flag was never examined
}

bool IsRunnableFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return false;
    const QString real = info.canonicalFilePath();
    for (const QString& name : {info.absoluteFilePath(), real}) {
        if (runnableName(name))
            return true;
    }
    return info.isExecutable() || runnableContent(real);
}

qint32 ShellOpenFile(const QString& pathOrUrl)
{
    const std::optional<bool> opened = openChecked(pathOrUrl);
    // 31: no program is associated with the file. A refusal has told the user already.
    return !opened || *opened ? 0 : 31;
}

void ShellOpenDocument(const QString& pathOrUrl)
{
    // A refusal has told the user already.
    if (const std::optional<bool> opened = openChecked(pathOrUrl); opened && !*opened)
        Prompt::msgBox(QStringLiteral("No program on this workstation opens ") + pathOrUrl + QStringLiteral(".  ") +
                           kNoProgramRemedy,
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

qint32 OpenWrittenFile(const QString& path, WrittenFileNotice notice)
{
    const QString created = QStringLiteral("The file: ") + path + QStringLiteral(" has been created.");
    // Said before the hand-over, while the writer's window is still the one the user works in.
    if (notice == WrittenFileNotice::Always && statusLineWriter())
        statusLineWriter()(created);
    const qint32 result = ShellOpenFile(path);
    // The file is there all the same: named, and why the desk sees nothing of it.
    if (result > 0)
        Prompt::msgBox(created + QStringLiteral("\r\rNo program on this workstation opens it.  ") + kNoProgramRemedy);
    return result;
}

void SetStatusLineWriter(StatusLineWriter writer)
{
    statusLineWriter() = std::move(writer);
}

void PrintDocumentFile(const QString& pathOrUrl)
{
    const DesktopTarget target = desktopTarget(pathOrUrl);
    const QFileInfo info(target.target);
    if (target.local && !target.otherComputer && info.isFile() && printableKind(info) &&
        !IsRunnableFile(target.target)) {
        // The full path begins with "/", so the spooler never takes it for an option.
        filePrinter()(QStringLiteral("lp"), {target.target});
        return;
    }
    ShellOpenDocument(pathOrUrl);
}

void SetFilePrinter(FilePrinter printer)
{
    filePrinter() = printer ? std::move(printer) : FilePrinter(&startDetached);
}

void SetUrlOpener(UrlOpener opener)
{
    g_opener = opener ? opener : &desktopOpen;
}

QString DesktopProgramName(const QString& path)
{
    return g_namer(path);
}

void SetDesktopProgramNamer(ProgramNamer namer)
{
    g_namer = namer ? namer : &desktopProgramName;
}

qint32 RunShellCommand(const QString& program, const QStringList& arguments, int windowStyle, int waitMs)
{
    Q_UNUSED(windowStyle) // window styles are the started program's own business here
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return kFileNotFound + kObjectErrorBase;
    // Wait for the detached process by polling its /proc entry.
    QElapsedTimer timer;
    timer.start();
    const QString procEntry = QStringLiteral("/proc/") + QString::number(pid);
    while (QFileInfo::exists(procEntry)) {
        QFile stat(procEntry + QStringLiteral("/stat"));
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
            break; // a zombie has ended
        if (waitMs >= 0 && timer.elapsed() >= waitMs)
            return 258;
        QThread::msleep(20);
    }
    return 0;
}

void WaitForProcessToEnd(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        Prompt::errorBoxOccurredAt(kFileNotFound, QStringLiteral("WaitForProcessToEnd"),
                                   QStringLiteral("Module modCommon"), QStringLiteral("File not found"));
        return;
    }
    process.waitForFinished(-1);
}

bool RunProgramInEventLoop(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start(program, arguments);
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    return process.error() != QProcess::FailedToStart;
}

void PauseSeconds(int seconds)
{
    QThread::sleep(static_cast<unsigned long>(qMax(0, seconds)));
}

bool IsWin2000OrLater()
{
    return true;
}

QString DeskSaveFolder()
{
    return gWorkAreaPath.isEmpty() ? AppPaths::documentsFolder() : AppPaths::withSlash(gWorkAreaPath);
}
