#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

// Files, the per-user settings file and outside programs.

bool FileExists(const QString& path);
// Where a file the desk saves is proposed: the staff member's work folder (gWorkAreaPath, set at the
// logon, where the lists and extracts of that member go), else the documents folder.
QString DeskSaveFolder();
bool DirExists(const QString& path);
qint64 GetFileLength(const QString& path);
// "base" + n + ".csv", the first n from 1 for which the work folder has no such file.
QString GetNextCsvFileName(const QString& base);
QString GetNextVenCommFileName();

// Whether a name taken from shared data (staff initials ...) stays one entry of its folder:
// not empty, without a path separator ("/" or "\\") and without "..".
bool IsPlainName(const QString& name);
// Creates 'path' as a new file and opens it for writing. Refused when the name exists in any
// form, a symbolic link included, so a file in a shared folder is never written through a link
// someone placed there, nor over a file someone else made.
bool CreateNewFile(QFile& file, const QString& path);
// Creates the first name of a series that is free, nameAt(1), nameAt(2) ... (at most 'tries'),
// with CreateNewFile; its path, or an empty text when none could be made.
QString CreateNextFreeFile(QFile& file, const std::function<QString(int)>& nameAt, int tries = 1000);

QString INIRead(const QString& section, const QString& key, const QString& filePath, const QString& defaultValue);
bool INIWrite(const QString& section, const QString& key, const QString& value, const QString& filePath);

// Whether the desktop would run this local file rather than show it: it has a run bit, or it is a
// program, a script, a desktop entry or an installer by its name, its first bytes or its content
// type, whatever its name says (a link is judged by its own name and by the file it leads to).
bool IsRunnableFile(const QString& path);

// Hands a file or web address to the desktop's default handler. A file URL in any spelling (any
// letter case of "file:", "localhost" as its host, percent-encoded characters, blanks around it)
// is taken as the local file it names, and the desktop is handed that file, so what is judged is
// what opens: a runnable file (IsRunnableFile), a named pipe or a device, or a file URL of another
// computer is refused with a message naming it. 0 when handed over or refused, or an error number
// when the hand-over itself failed; nothing is said then. The exits below say it: every hand-off
// of the program goes through them (the ctest test desktop_handoffs).
qint32 ShellOpenFile(const QString& pathOrUrl);
// The same for a document, page or address the user asked to see; when no program takes it the
// user hears so, naming it.
void ShellOpenDocument(const QString& pathOrUrl);
// Where a written file's place is said: in the window's status line and, when no program took the
// file, in a message; or only in that message, for a window that shows the place itself.
enum class WrittenFileNotice { Always, WhenNotOpened };
// Hands a file the program has just written (its full path) to the desktop. "The file: <path> has
// been created." goes to the status line of the window the user works in before the hand-over and
// into a message box, saying that no program opens it, when no program takes the file. The shell's
// result: 0 when a program took it.
qint32 OpenWrittenFile(const QString& path, WrittenFileNotice notice = WrittenFileNotice::Always);
// The status line OpenWrittenFile writes to; the desk program installs the one of its windows
// (common/FilePlaceLine.h), tests a recorder. Empty: none.
using StatusLineWriter = std::function<void(const QString& text)>;
void SetStatusLineWriter(StatusLineWriter writer);

// Prints a document: a local file (in any spelling ShellOpenFile takes) of a printable kind (PDF,
// PostScript, text, image) goes to the print spooler (lp, with the file's full path as its one
// argument, never through a shell); anything else is handed to ShellOpenDocument, so a program is
// never run: it is refused with its message.
void PrintDocumentFile(const QString& pathOrUrl);
// The spooler start used by PrintDocumentFile; tests replace it (empty restores the detached start).
using FilePrinter = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetFilePrinter(FilePrinter printer);

// Window styles of program starts: 0 hidden, 1 normal with focus, ... 6 minimised without focus.
inline constexpr int kStyleMinimizedNoFocus = 6;
// Starts a program with its arguments (never through a shell) and waits up to 'waitMs'
// (-1 without limit). 0 ended, 258 the wait ran out, -1 the wait failed, negative error
// (error number plus 0x80040000) when it could not start.
qint32 RunShellCommand(const QString& program, const QStringList& arguments, int windowStyle = kStyleMinimizedNoFocus,
                       int waitMs = -1);
void WaitForProcessToEnd(const QString& program, const QStringList& arguments);
// Starts a program with its arguments (never through a shell) and waits for it to end in a
// local event loop, so the desk's other windows keep painting. False when it could not start.
bool RunProgramInEventLoop(const QString& program, const QStringList& arguments);
void PauseSeconds(int seconds);
// The platform test of the original; this desktop always qualifies.
bool IsWin2000OrLater();

// The opener used by ShellOpenFile: true when a program took the file or address. The desktop's
// opener asks xdg-open and reads its answer; tests replace it.
using UrlOpener = bool (*)(const QString& pathOrUrl);
void SetUrlOpener(UrlOpener opener);

// The name of the program the desktop opens a file of this kind with ("LibreOffice Calc"), as its
// menus name it: the desktop's default for the file's content type (xdg-mime) and that program's
// desktop entry. Empty when the desktop has none.
QString DesktopProgramName(const QString& path);
// The lookup used by DesktopProgramName; tests replace it (nullptr restores the desktop's).
using ProgramNamer = QString (*)(const QString& path);
void SetDesktopProgramNamer(ProgramNamer namer);
