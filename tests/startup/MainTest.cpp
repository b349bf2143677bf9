#include <startup/Globals.h>
#include <startup/Main.h>
#include <startup/clsMainSplash.h>

#include "DbTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Sets a file's modification time (the file must be open for that).
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

class MainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gConnectString.clear();
        gNetworkPath.clear();
        gMaskedMode = false;
        programFolder = TestScratchFolder(QStringLiteral("program"));
        options.identity = {QStringLiteral("kestal"), programFolder}; // not "Kestal": no splash
        options.splashPauseMs = 0;
        options.startProgram = [this](const QString& program, const QStringList& arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return true;
        };
    }

    QString programFolder;
    StartOptions options;
    QStringList started;
    ScriptedPrompt prompt;
};

TEST_F(MainTest, TakesConnectionAndFolderFromTheLaunchText)
{
    options.launchText = QStringLiteral("QRLTProvider=SQLite;Data Source=/d/Quorvel.dbNetworkPath:/srv/qr/");
    EXPECT_EQ(Main(options), StartOutcome::ShowMainWindow);
    EXPECT_EQ(gConnectString, QStringLiteral("Provider=SQLite;Data Source=/d/Quorvel.db"));
    EXPECT_EQ(gNetworkPath, QStringLiteral("/srv/qr/"));
    EXPECT_FALSE(gMaskedMode);
    EXPECT_FALSE(clsMainSplash::isShown());
}

TEST_F(MainTest, ACopyStartedWhileAnotherHoldsTheInstanceLockEnds)
{
    options.launchText = QStringLiteral("QRLTProvider=SQLite;Data Source=/d/Quorvel.dbNetworkPath:/srv/qr/");
    options.identity.name = QStringLiteral("Kestal");
    options.otherCopyRunning = true;
    // The running copy shows no window yet (nobody answers here): this copy ends all the same, and
    // says why rather than ending with no word.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(Main(options), StartOutcome::EndProgram);
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Kestal is already running for this account.\r\nPlease use "
                                         "it there, or end it before starting Kestal again.  Thank you.")});
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(clsMainSplash::isShown());
}

// A copy started while another of the same account runs tells where that one is: on another
// display of the account (another desk's screen), or this one, with its process to end it by.
TEST(AlreadyRunning, SaysWhereTheRunningCopyIs)
{
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", ":3");
    const QString here = QStringLiteral(":3");
    const QString elsewhere = QStringLiteral(":0");
    struct Case
    {
        std::optional<SingleInstance::Place> running;
        QString where;
    };
    const Case cases[] = {
        {std::nullopt, QString()},
        {SingleInstance::Place{elsewhere, 4711},
         QStringLiteral(" on display ") + elsewhere + QStringLiteral(" (process 4711)")},
        {SingleInstance::Place{here, 4711}, QStringLiteral(" on this display (process 4711)")},
        {SingleInstance::Place{QString(), 0}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlreadyRunningText(QStringLiteral("Kestal"), c.running),
                  QStringLiteral("Kestal is already running for this account") + c.where +
                      QStringLiteral(".\r\nPlease use it there, or end it before starting Kestal again.  Thank you."));
    }
    savedDisplay.isEmpty() ? qunsetenv("DISPLAY") : qputenv("DISPLAY", savedDisplay);
    if (!savedWayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", savedWayland);
}

TEST_F(MainTest, MaskedModeTakesTheFolderFromTheRegistry)
{
    const QString registry = TestScratchFolder(QStringLiteral("registry")) + QStringLiteral("registry.ini");
    writeFile(registry, "[HKEY_LOCAL_MACHINE\\Software\\Tolvane\\QRDatabase]\nLocation=/secure/qr/\n");
    qputenv("QUORVEL_REGISTRY", registry.toUtf8());
    options.launchText = QStringLiteral("QRLTcsNetworkPath:Davazaze Masked/0A1B");
    EXPECT_EQ(Main(options), StartOutcome::ShowMainWindow);
    qunsetenv("QUORVEL_REGISTRY");
    EXPECT_TRUE(gMaskedMode);
    EXPECT_EQ(gNetworkPath, QStringLiteral("/secure/qr/"));
}

TEST_F(MainTest, HandsOverToTheCopierWhenTheNetworkProgramIsNewer)
{
    const QString network = TestScratchFolder(QStringLiteral("network"));
    writeFile(programFolder + QStringLiteral("Launch"), "#!/bin/sh\n");
    writeFile(programFolder + QStringLiteral("kestal"), "old");
    writeFile(network + QStringLiteral("kestal"), "new");
    setModified(programFolder + QStringLiteral("kestal"), QDateTime::currentDateTime().addDays(-1));
    options.launchText = QStringLiteral("QRLTcsNetworkPath:") + network;
    EXPECT_EQ(Main(options), StartOutcome::EndProgram);
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.first(), programFolder + QStringLiteral("Launch ") + network + QStringLiteral("kestal"));
}

TEST_F(MainTest, NoHandOverForAnEquallyOldProgramOrWithoutTheCopier)
{
    const QString network = TestScratchFolder(QStringLiteral("network"));
    writeFile(programFolder + QStringLiteral("kestal"), "same");
    writeFile(network + QStringLiteral("kestal"), "same");
    const QDateTime when = QDateTime::currentDateTime().addDays(-1);
    setModified(programFolder + QStringLiteral("kestal"), when);
    setModified(network + QStringLiteral("kestal"), when);
    options.launchText = QStringLiteral("QRLTcsNetworkPath:") + network;
    EXPECT_EQ(Main(options), StartOutcome::ShowMainWindow); // no copier yet
    writeFile(programFolder + QStringLiteral("Launch"), "#!/bin/sh\n");
    EXPECT_EQ(Main(options), StartOutcome::ShowMainWindow); // not newer
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(MainTest, TheDeskProgramShowsTheSplashUntilReleased)
{
    options.identity.name = QStringLiteral("Kestal");
    options.launchText = QStringLiteral("QRLTcsNetworkPath:/srv/qr/");
    EXPECT_EQ(Main(options), StartOutcome::ShowMainWindow);
    EXPECT_TRUE(clsMainSplash::isShown());
    clsMainSplash::release();
    EXPECT_FALSE(clsMainSplash::isShown());
}

// The look at the database started ahead runs while the splash is up, through its pause, and is not
// started by a copy that ends.
TEST_F(MainTest, WorkStartedAheadTakesTheSplashPauseOnlyWhenTheMainWindowFollows)
{
    struct Case
    {
        const char* program;
        bool otherCopyRunning;
        int calls;
        bool splashShownAtCall;
    };
    const Case cases[] = {
        {"Kestal", false, 1, true},
        {"kestal", false, 1, false}, // no splash: started all the same
        {"Kestal", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.otherCopyRunning ? " with another copy" : ""));
        options.identity.name = QString::fromLatin1(c.program);
        options.otherCopyRunning = c.otherCopyRunning;
        options.launchText = QStringLiteral("QRLTProvider=SQLite;Data Source=/d/Quorvel.dbNetworkPath:/srv/qr/");
        options.splashPauseMs = 60;
        int calls = 0;
        bool splashShown = false;
        QElapsedTimer sinceCall;
        options.startAhead = [&] {
            ++calls;
            splashShown = clsMainSplash::isShown();
            EXPECT_EQ(gConnectString, QStringLiteral("Provider=SQLite;Data Source=/d/Quorvel.db"));
            sinceCall.start();
        };
        if (c.otherCopyRunning)
            prompt.answer(Prompt::Answer::Ok); // it says that the program runs already
        Main(options);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(splashShown, c.splashShownAtCall);
        if (c.splashShownAtCall)
            EXPECT_GE(sinceCall.elapsed(), 60); // the pause comes after the start
        clsMainSplash::release();
    }
}

// Work given for the pause runs on this thread under the splash and takes part of the pause, which
// still lasts its whole time; a work longer than the pause is not followed by another pause, and a
// program without a splash does none of it.
TEST_F(MainTest, WorkDuringThePauseRunsUnderTheSplashWithinItsTime)
{
    struct Case
    {
        const char* program;
        int workMs;
        bool done;
    };
    const Case cases[] = {
        {"Kestal", 40, true},
        {"Kestal", 250, true},
        {"kestal", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " working " + std::to_string(c.workMs) + " ms");
        options.identity.name = QString::fromLatin1(c.program);
        options.splashPauseMs = 120;
        bool done = false;
        bool splashShown = false;
        QElapsedTimer sinceWork;
        QElapsedTimer sinceWorkEnd;
        options.duringPause = [&] {
            done = true;
            splashShown = clsMainSplash::isShown();
            sinceWork.start();
            QThread::msleep(static_cast<unsigned long>(c.workMs));
            sinceWorkEnd.start();
        };
        Main(options);
        EXPECT_EQ(done, c.done);
        if (c.done) {
            EXPECT_TRUE(splashShown);
            EXPECT_GE(sinceWork.elapsed(), 120);
            // No pause follows a work that took all of it.
            if (c.workMs >= 120)
                EXPECT_LT(sinceWorkEnd.elapsed(), 60);
        }
        clsMainSplash::release();
    }
}

} // namespace
