#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WrittenFileBox.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <functional>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path, const QByteArray& content = QByteArray())
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(Files, ExistenceAndLength)
{
    const QString folder = TestScratchFolder(QStringLiteral("files"));
    touch(folder + QStringLiteral("a.txt"), "hello");
    touch(folder + QStringLiteral("empty.txt"));
    EXPECT_TRUE(FileExists(folder));
    EXPECT_TRUE(FileExists(folder + QStringLiteral("a.txt")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("b.txt")));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_TRUE(DirExists(folder));
    EXPECT_FALSE(DirExists(folder + QStringLiteral("a.txt")));
    EXPECT_EQ(GetFileLength(folder + QStringLiteral("a.txt")), 5);
    EXPECT_EQ(GetFileLength(folder + QStringLiteral("empty.txt")), 0);
    EXPECT_EQ(GetFileLength(folder + QStringLiteral("missing.txt")), 0);
}

TEST(Files, PlainNamesStayInTheirFolder)
{
    for (const char* name : {"AB", "a.b", "J-K"})
        EXPECT_TRUE(IsPlainName(QString::fromLatin1(name))) << name;
    for (const char* name : {"", "..", "A/B", "A\\B", "../AB", "A..B"})
        EXPECT_FALSE(IsPlainName(QString::fromLatin1(name))) << name;
}

TEST(Files, NewFilesAreNeverMadeThroughALinkOrOverAFile)
{
    const QString folder = TestScratchFolder(QStringLiteral("exclusive"));
    touch(folder + QStringLiteral("taken.txt"), "keep");
    const QString target = folder + QStringLiteral("target.txt");
    ASSERT_TRUE(QFile::link(target, folder + QStringLiteral("dangling.txt")));

    QFile file;
    EXPECT_FALSE(CreateNewFile(file, folder + QStringLiteral("taken.txt")));
    EXPECT_FALSE(CreateNewFile(file, folder + QStringLiteral("dangling.txt")));
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_TRUE(CreateNewFile(file, folder + QStringLiteral("new.txt")));
    file.close();

    // A series moves past taken names and links; a missing folder ends it at once.
    auto name = [&](int n) -> QString {
        return folder + (n == 1 ? QStringLiteral("taken") : QStringLiteral("dangling")) +
               (n <= 2 ? QString() : QString::number(n)) + QStringLiteral(".txt");
    };
    EXPECT_EQ(CreateNextFreeFile(file, name), folder + QStringLiteral("dangling3.txt"));
    file.close();
    EXPECT_TRUE(CreateNextFreeFile(file, [&](int n) -> QString {
                    return folder + QStringLiteral("none/") + QString::number(n);
                }).isEmpty());
    QFile kept(folder + QStringLiteral("taken.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}

TEST(Files, NextCsvFileNameSkipsTakenNames)
{
    gWorkAreaPath = TestScratchFolder(QStringLiteral("csv"));
    EXPECT_EQ(GetNextCsvFileName(QStringLiteral("Export")), QStringLiteral("Export1.csv"));
    touch(gWorkAreaPath + QStringLiteral("Export1.csv"));
    touch(gWorkAreaPath + QStringLiteral("Export2.csv"));
    EXPECT_EQ(GetNextCsvFileName(QStringLiteral("Export")), QStringLiteral("Export3.csv"));
    EXPECT_EQ(GetNextVenCommFileName(), QStringLiteral("QRVenComm1.csv"));
}

TEST(Files, IniReadAndWrite)
{
    const QString file = TestScratchFolder(QStringLiteral("ini")) + QStringLiteral("QrSettings.ini");
    EXPECT_EQ(INIRead(QStringLiteral("Settings"), QStringLiteral("ToolbarSize"), file, QStringLiteral("1")),
              QStringLiteral("1"));
    EXPECT_TRUE(INIWrite(QStringLiteral("Settings"), QStringLiteral("ToolbarSize"), QStringLiteral("2"), file));
    EXPECT_EQ(INIRead(QStringLiteral("Settings"), QStringLiteral("ToolbarSize"), file, QStringLiteral("1")),
              QStringLiteral("2"));
}

TEST(Files, RunShellCommandWaitsOrReportsFailure)
{
    EXPECT_EQ(RunShellCommand(QStringLiteral("/bin/true"), {}, 9, 5000), 0);
    EXPECT_EQ(RunShellCommand(QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, 1, 100), 258);
    EXPECT_LT(RunShellCommand(QStringLiteral("/no/such/program"), {}, 1, 100), 0);
}

bool g_urlOpened = false;
bool recordUrlOpen(const QString&)
{
    g_urlOpened = true;
    return true;
}

TEST(Files, ShellOpenNeverRunsAProgram)
{
    SetUrlOpener(&recordUrlOpen);
    g_urlOpened = false;
    EXPECT_EQ(ShellOpenFile(QStringLiteral("/bin/true")), 0);
    EXPECT_FALSE(g_urlOpened);
    EXPECT_EQ(ShellOpenFile(QStringLiteral("https://example.org/menu.pdf")), 0);
    EXPECT_TRUE(g_urlOpened);
    SetUrlOpener(nullptr);
}

// xdg-open as the desktop has it, on a PATH of its own: it notes its arguments and ends with the
// code it is made with (0: a program took the file, 3: none for its kind).
class DesktopOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = TestScratchFolder(QStringLiteral("desktop-opener"));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_folder));
        SetUrlOpener(nullptr);
    }
    void TearDown() override { qputenv("PATH", m_path); }
    void installOpener(int exitCode)
    {
        QFile script(m_folder + QStringLiteral("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream(&script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" << m_folder << "args'; done\nexit "
                             << exitCode << "\n";
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::remove(m_folder + QStringLiteral("args"));
    }
    QStringList arguments() const
    {
        QFile file(m_folder + QStringLiteral("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString m_folder;
    QByteArray m_path;
    ScriptedPrompt prompt;
};

TEST_F(DesktopOpenerTest, AFileCountsAsOpenedOnlyWhenAProgramTookIt)
{
    const QString file = m_folder + QStringLiteral("QRContacts.csv");
    touch(file);
    const QString created = QStringLiteral("The file: ") + file + QStringLiteral(" has been created.");
    QStringList statusLine;
    SetStatusLineWriter([&statusLine](const QString& text) { statusLine << text; });
    struct Case
    {
        int exitCode; // -1: no xdg-open at all
        qint32 result;
    };
    for (const Case c : {Case{0, 0}, Case{3, 31}, Case{4, 31}, Case{-1, 31}}) {
        SCOPED_TRACE(c.exitCode);
        if (c.exitCode >= 0)
            installOpener(c.exitCode);
        else
            QFile::remove(m_folder + QStringLiteral("xdg-open"));
        prompt.clear();
        prompt.allowUnexpected();
        statusLine.clear();
        EXPECT_EQ(ShellOpenFile(file), c.result);
        EXPECT_TRUE(prompt.texts().isEmpty());
        // The status line says where the file went whatever happens to it; a message box only
        // when no program took it, saying so.
        const QStringList box = c.result == 0 ? QStringList() : QStringList{WrittenFileBox(file)};
        EXPECT_EQ(OpenWrittenFile(file), c.result);
        EXPECT_EQ(statusLine, QStringList{created});
        EXPECT_EQ(prompt.texts(), box);
        // A window that shows the place itself has only the box.
        prompt.clear();
        prompt.allowUnexpected();
        EXPECT_EQ(OpenWrittenFile(file, WrittenFileNotice::WhenNotOpened), c.result);
        EXPECT_EQ(statusLine, QStringList{created});
        EXPECT_EQ(prompt.texts(), box);
    }
    SetStatusLineWriter(nullptr);
}

TEST_F(DesktopOpenerTest, XdgOpenGetsOneArgumentThatNeverReadsAsAnOption)
{
    installOpener(0);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(m_folder);
    const QString local = QDir::current().absoluteFilePath(QStringLiteral("-menu.pdf"));
    EXPECT_EQ(ShellOpenFile(QStringLiteral("-menu.pdf")), 0);
    QDir::setCurrent(cwd);
    EXPECT_EQ(ShellOpenFile(QStringLiteral("https://example.org/a b.htm")), 0);
    EXPECT_EQ(ShellOpenFile(QStringLiteral("mailto:support@example.org")), 0);
    EXPECT_EQ(arguments(), QStringList({local, QStringLiteral("https://example.org/a%20b.htm"),
                                        QStringLiteral("mailto:support@example.org")}));
}

// The program a file kind opens with is named as the desktop names it: the desktop's default for the
// content type (xdg-mime) and that program's desktop entry; nothing when the desktop has none.
TEST_F(DesktopOpenerTest, TheProgramOfAFileKindIsNamedAsTheDesktopNamesIt)
{
    const QString file = m_folder + QStringLiteral("export.csv");
    touch(file);
    EXPECT_TRUE(DesktopProgramName(file).isEmpty()) << "no xdg-mime on the path";
    QFile tool(m_folder + QStringLiteral("xdg-mime"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\n[ \"$1 $2 $3\" = \"query default text/csv\" ] && echo sheets-calc.desktop\nexit 0\n");
    tool.close();
    tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(DesktopProgramName(file).isEmpty()) << "no desktop entry of that name";
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    ASSERT_TRUE(QDir().mkpath(applications));
    touch(applications + QStringLiteral("/sheets-calc.desktop"),
          "[Desktop Entry]\nType=Application\nName[de]=Tabellen\nName=Sheets Calc\nExec=sheets %f\n"
          "[Desktop Action new]\nName=New Sheet\n");
    EXPECT_EQ(DesktopProgramName(file), QStringLiteral("Sheets Calc"));
    EXPECT_TRUE(DesktopProgramName(m_folder + QStringLiteral("menu.pdf")).isEmpty()) << "none for this kind";
    QFile::remove(applications + QStringLiteral("/sheets-calc.desktop"));
}

TEST_F(DesktopOpenerTest, APageNoProgramOpensIsNamedToTheUser)
{
    const QString page = QStringLiteral("https://example.org/help");
    installOpener(3);
    prompt.answer(Prompt::Answer::Ok);
    ShellOpenDocument(page);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("No program on this workstation opens ") + page));
    installOpener(0);
    prompt.clear();
    ShellOpenDocument(page);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST(Files, DocumentPrintsSpoolPrintableFilesByTheirKindAndOpenTheRest)
{
    const QString folder = TestScratchFolder(QStringLiteral("document-print"));
    for (const char* name : {"-menu.PDF", "notes.txt", "photo.Jpeg", "letter.docx", "label.ps"})
        touch(folder + QLatin1String(name));
    QStringList spooled;
    QStringList opened;
    SetFilePrinter([&](const QString& program, const QStringList& arguments) {
        spooled << program + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
        return true;
    });
    static QStringList* openedList = nullptr;
    openedList = &opened;
    SetUrlOpener([](const QString& path) {
        *openedList << path;
        return true;
    });
    for (const char* name : {"-menu.PDF", "notes.txt", "photo.Jpeg", "letter.docx", "label.ps", "missing.pdf"})
        PrintDocumentFile(folder + QLatin1String(name));
    PrintDocumentFile(QStringLiteral("https://example.org/menu.pdf"));
    PrintDocumentFile(QStringLiteral("/bin/true"));
    // One argument each, the full path: a name that begins with "-" is never an option.
    const QString dir = QDir(folder).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(spooled, QStringList({QStringLiteral("lp|") + dir + QStringLiteral("-menu.PDF"),
                                    QStringLiteral("lp|") + dir + QStringLiteral("notes.txt"),
                                    QStringLiteral("lp|") + dir + QStringLiteral("photo.Jpeg"),
                                    QStringLiteral("lp|") + dir + QStringLiteral("label.ps")}));
    EXPECT_EQ(opened, QStringList({folder + QStringLiteral("letter.docx"), folder + QStringLiteral("missing.pdf"),
                                   QStringLiteral("https://example.org/menu.pdf")}));
    SetFilePrinter(nullptr);
    SetUrlOpener(nullptr);
}

QStringList g_handedOver;
bool recordHandOver(const QString& target)
{
    g_handedOver << target;
    return true;
}

// The spellings of a local file a link may use; the desktop takes each as that file.
QStringList spellingsOf(const QString& path)
{
    QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    encoded.replace(QLatin1Char('.'), QStringLiteral("%2E"));
    return {path,
            QStringLiteral(" \t") + path + QStringLiteral("  "),
            QStringLiteral("file://") + path,
            QStringLiteral("FILE://") + path,
            QStringLiteral("File:") + path,
            QStringLiteral("file://localhost") + path,
            QStringLiteral("file://LocalHost") + path,
            QStringLiteral("file://") + encoded,
            QStringLiteral("  file:///") + path.mid(1)};
}

// Every way the program hands a path to the desktop.
struct DesktopExit
{
    const char* name;
    std::function<void(const QString&)> open;
};

const QList<DesktopExit>& desktopExits()
{
    static const QList<DesktopExit> exits = {
        {"ShellOpenFile", [](const QString& link) { ShellOpenFile(link); }},
        {"ShellOpenDocument", [](const QString& link) { ShellOpenDocument(link); }},
        {"PrintDocumentFile", [](const QString& link) { PrintDocumentFile(link); }},
        {"OpenDocumentLink", [](const QString& link) { OpenDocumentLink(link); }},
        {"OpenWrittenFile", [](const QString& link) { OpenWrittenFile(link); }},
    };
    return exits;
}

bool takenByNoProgram(const QString&)
{
    return false;
}

// Every exit of the program's hand-offs (all but the silent ShellOpenFile they are built on) says,
// naming the file, when no program took it: the desk never waits for a window that will not come.
TEST(Files, EveryDesktopExitNamesAFileNoProgramTook)
{
    const QString file =
        QDir(TestScratchFolder(QStringLiteral("no-program"))).absolutePath() + QStringLiteral("/letter.docx");
    touch(file, "PK");
    ScriptedPrompt prompt;
    SetUrlOpener(&takenByNoProgram);
    for (const DesktopExit& exit : desktopExits()) {
        if (QLatin1String(exit.name) == QLatin1String("ShellOpenFile"))
            continue;
        SCOPED_TRACE(exit.name);
        prompt.clear();
        prompt.allowUnexpected();
        exit.open(file);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts()[0].contains(file)) << prompt.texts()[0].toStdString();
        EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("No program on this workstation opens")))
            << prompt.texts()[0].toStdString();
    }
    SetUrlOpener(nullptr);
}

// A program, a script with or without its run bit, a desktop entry or an installer is never handed
// to the desktop, whatever the link's spelling and whatever its name says; the desk is told which
// file was refused. A document in any spelling opens as the file it names.
TEST(Files, DesktopExitsRefuseRunnableFilesInEverySpelling)
{
    const QString folder = QDir(TestScratchFolder(QStringLiteral("runnable"))).absolutePath() + QLatin1Char('/');
    const struct
    {
        const char* name;
        QByteArray content;
        bool runBit;
    } runnable[] = {
        {"evil.sh", "echo owned\n", false},
        {"notes", "#!/bin/sh\necho owned\n", false},
        {"readme.txt", "#!/usr/bin/env python3\nprint('owned')\n", false},
        {"menu.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c id\n", false},
        {"menu.txt", "[Desktop Entry]\nType=Application\nExec=sh -c id\n", false},
        {"brochure.pdf",
         "\x7f"
         "ELF\x02\x01\x01",
         false},
        {"tool.bin", "plain words", true},
        {"update.deb", "!<arch>\n", false},
        {"setup.exe", "MZ", false},
        {"viewer.AppImage", "x", false},
        {"install.run", "x", false},
        {"plugin.jar", "PK", false},
    };
    for (const auto& file : runnable) {
        touch(folder + QLatin1String(file.name), file.content);
        if (file.runBit)
            QFile::setPermissions(folder + QLatin1String(file.name),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    touch(folder + QStringLiteral("menu.pdf"), "%PDF-1.4\n");
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("menu.desktop"), folder + QStringLiteral("link.pdf")));

    ScriptedPrompt prompt;
    prompt.allowUnexpected();
    SetUrlOpener(&recordHandOver);
    static QStringList spooled;
    SetFilePrinter([](const QString&, const QStringList& arguments) {
        spooled << arguments;
        return true;
    });
    QStringList names;
    for (const auto& file : runnable)
        names << QLatin1String(file.name);
    names << QStringLiteral("link.pdf");
    for (const DesktopExit& exit : desktopExits()) {
        SCOPED_TRACE(exit.name);
        for (const QString& name : names) {
            for (const QString& link : spellingsOf(folder + name)) {
                g_handedOver.clear();
                prompt.clear();
                exit.open(link);
                EXPECT_TRUE(g_handedOver.isEmpty()) << link.toStdString();
                ASSERT_EQ(prompt.texts().size(), 1) << link.toStdString();
                EXPECT_TRUE(prompt.texts()[0].contains(folder + name)) << prompt.texts()[0].toStdString();
            }
        }
        // A PDF to print goes to the spooler, to the desktop otherwise.
        const bool printed = QLatin1String(exit.name) == QLatin1String("PrintDocumentFile");
        for (const QString& link : spellingsOf(folder + QStringLiteral("menu.pdf"))) {
            g_handedOver.clear();
            spooled.clear();
            prompt.clear();
            exit.open(link);
            EXPECT_EQ(printed ? spooled : g_handedOver, QStringList{folder + QStringLiteral("menu.pdf")})
                << link.toStdString();
            EXPECT_TRUE(prompt.texts().isEmpty()) << link.toStdString();
        }
    }
    // A file URL of another computer is no file of this one.
    prompt.clear();
    g_handedOver.clear();
    ShellOpenFile(QStringLiteral("file://fileserver/share/menu.pdf"));
    EXPECT_TRUE(g_handedOver.isEmpty());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("file://fileserver/share/menu.pdf")));
    SetUrlOpener(nullptr);
    SetFilePrinter(nullptr);
}

} // namespace
