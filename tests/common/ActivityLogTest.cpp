/*
 * Writes through the real logging functions, then reads the files back and compares lines, raw
 * bytes and permissions. The fixtures point a global folder at a scratch folder and clear it
 * afterwards, and a scripted prompt shows whether a message box came up. The activity log is put
 * through first use, masking, control characters, modes, a failed write, a half line left behind
 * and two programs at once. For the last of these the test program starts itself twice, handing
 * folder and tag over in environment variables. The closing tests do the same for LogMessage and
 * its work folder.
 */
#include <common/ActivityLog.h>

#include "DbTest.h"
#include "FileModeWatch.h"
#include "FullDisk.h"
#include "TestCards.h"

#include <platform/AppPaths.h>
#include <platform/FileModes.h>
#include <startup/Globals.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Started as a child process by the concurrency test below; skipped in a normal run.
const char* const kWriterFolder = "QUORVEL_ACTIVITY_LOG_WRITER";
const char* const kWriterTag = "QUORVEL_ACTIVITY_LOG_TAG";
// Parent and child run the same binary, so both use this count. The four-digit padding in
// writerLine keeps lines equally long up to sequence 9999.
constexpr int kLinesPerWriter = 1000;

QString writerLine(const QString& tag, int sequence)
{
    return QStringLiteral("User: ") + tag + QStringLiteral(" line ") +
           QString::number(sequence).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ') +
           QString(120, QLatin1Char('x'));
}

// Gives the file's lines and, if asked, its exact bytes. A file that can't be opened gives an
// empty list and leaves 'raw' as it was, so tests assert the number of lines before they index.
QStringList fileLines(const QString& path, QByteArray* raw = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    if (raw)
        *raw = content;
    // Only CR LF parts lines. A lone CR or LF stays inside its line and makes the comparison with
    // the expected text fail.
    QStringList lines = QString::fromUtf8(content).split(QStringLiteral("\r\n"));
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped. Just one is dropped,
    // so a blank line at the end still counts. A file lacking its last CR LF gives the same list,
    // which is why some tests look at the raw bytes too.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The log's path follows gNetworkPath at the time of the call. The file name is appended directly,
// so the folder must end with a separator.
class ActivityLogTest : public ::testing::Test
{
protected:
    void SetUp() override { gNetworkPath = SharedScratchFolder(QStringLiteral("activity-log")); }
    // The folder is global to the process; left set, it would carry over into the next test that
    // runs.
    void TearDown() override { gNetworkPath.clear(); }
    QString logPath() const { return gNetworkPath + QStringLiteral("TheQRS.mdb"); }
    ScriptedPrompt prompt;
};

TEST_F(ActivityLogTest, FirstEventCreatesTheFileWithItsCreationLine)
{
    WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Contact: Bistro on: Saturday, 12/12/2026 at 10:05 am"));
    QByteArray raw;
    const QStringList lines = fileLines(logPath(), &raw);
    ASSERT_EQ(lines.size(), 2) << raw.toStdString();
    // The creation line carries the current time, so its shape is matched, anchored at both ends,
    // and not its value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Logging File Created \\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}$"))
                    .match(lines.at(0))
                    .hasMatch())
        << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1),
              QStringLiteral("User: Ann Lee Deleted the Contact: Bistro on: Saturday, 12/12/2026 at 10:05 am"));
    // fileLines hides whether the last line was ended, so the bytes are checked for it.
    EXPECT_TRUE(raw.endsWith("10:05 am\r\n"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// A masked card becomes twelve x and its last four digits, its blanks and dashes gone. In "1204
// 2221 0000 0000 0009" the room number stays and only the sixteen digits after it are masked. CR
// LF counts as one break and gives one mark, and a break inside a card goes with the masked
// digits, leaving no mark.
TEST_F(ActivityLogTest, EachEventIsOneLineWithItsCardNumbersMasked)
{
    // As the deletions of entries, profiles, contacts and events log what the desk typed.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Deleted the Contact: Ann 4111 1111 1111 1111"),
         QStringLiteral("Deleted the Contact: Ann xxxxxxxxxxxx1111")},
        {QStringLiteral("Deleted the Event: 4111-1111-1111-1111 Gala"),
         QStringLiteral("Deleted the Event: xxxxxxxxxxxx1111 Gala")},
        {QStringLiteral("Deleted the Profile: Lee 4111111111111111 on: Saturday"),
         QStringLiteral("Deleted the Profile: Lee xxxxxxxxxxxx1111 on: Saturday")},
        {QStringLiteral("Deleted the Logbook Entry for: room 1204 2221 0000 0000 0009"),
         QStringLiteral("Deleted the Logbook Entry for: room 1204 xxxxxxxxxxxx0009")},
        {QStringLiteral("Deleted the Contact: Ann\nUser: Bob Deleted everything"),
         QStringLiteral("Deleted the Contact: Ann") + kLineBreakMark + QStringLiteral("User: Bob Deleted everything")},
        {QStringLiteral("Name: A\r\nB\rC\u2028D"), QStringLiteral("Name: A") + kLineBreakMark + QStringLiteral("B") +
                                                       kLineBreakMark + QStringLiteral("C") + kLineBreakMark +
                                                       QStringLiteral("D")},
        {QStringLiteral("Card 4111 1111\n1111 1111 split over lines"),
         QStringLiteral("Card xxxxxxxxxxxx1111 split over lines")},
    };
    for (const auto& written : cases)
        WriteActivityLog(QStringLiteral("User: Ann Lee ") + written.first);
    const QStringList lines = fileLines(logPath());
    // One creation line comes before the events, hence the 1 here and the index shifted by one
    // below.
    ASSERT_EQ(lines.size(), 1 + qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines.at(qsizetype(i) + 1), QStringLiteral("User: Ann Lee ") + cases[i].second);
}

TEST_F(ActivityLogTest, CardsTypedInOtherDigitsAreMaskedInTheirScript)
{
    QStringList typed;
    for (const DigitScript& script : kDigitScripts)
        typed << InDigits(QStringLiteral("4111 1111 1111 1111"), script.zero);
    // The first eight digits are ASCII and the last eight fullwidth, so this number is found only
    // if digits of two scripts count as one card. Its last four are expected in fullwidth.
    typed << QStringLiteral("4111 1111 ") + InDigits(QStringLiteral("11111111"), U'\uFF10');
    for (const QString& number : typed)
        WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Contact: Ann ") + number + QStringLiteral(" ok"));
    const QStringList lines = fileLines(logPath());
    ASSERT_EQ(lines.size(), 1 + typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // The last four digits as typed: the last four characters, of one or two units each.
        const QString& number = typed.at(i);
        // Digits beyond the first Unicode plane take two UTF-16 units, so four of them are eight
        // units. A number of 19 units, blanks included, gives mid(15) for one-unit digits.
        const QString lastFour = number.mid(number.size() - (number.back().isLowSurrogate() ? 8 : 4));
        EXPECT_EQ(lines.at(i + 1), QStringLiteral("User: Ann Lee Deleted the Contact: Ann xxxxxxxxxxxx") + lastFour +
                                       QStringLiteral(" ok"))
            << number.toStdString();
    }
}

// A field typed or pasted with control characters writes them as visible signs: none can move a
// terminal's cursor, colour the lines after it or end the line early for a reader.
TEST_F(ActivityLogTest, ControlCharactersButTheTabAreWrittenAsVisibleSigns)
{
    // Codes below 0x20 become the sign at U+2400 plus the code, so ESC, 0x1b, gives U+241B; DEL
    // gives U+2421. The C1 codes, here 0x9b and 0x90, become U+FFFD. The rest of an escape
    // sequence, such as "[31m", stays as plain text.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("red \x1b[31mALERT\x1b[0m"), QStringLiteral("red \u241b[31mALERT\u241b[0m")},
        {QStringLiteral("cut") + QChar(0) + QStringLiteral("short"), QStringLiteral("cut\u2400short")},
        {QStringLiteral("bell\x07 back\x08 del\x7f"), QStringLiteral("bell\u2407 back\u2408 del\u2421")},
        {QStringLiteral("c1 ") + QChar(0x9b) + QStringLiteral("2J next ") + QChar(0x90),
         QStringLiteral("c1 \ufffd2J next \ufffd")},
        {QStringLiteral("tab\tstays"), QStringLiteral("tab\tstays")},
        {QStringLiteral("Caf\u00e9 \u20ac 12"), QStringLiteral("Caf\u00e9 \u20ac 12")},
    };
    for (const auto& typed : cases)
        WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Contact: ") + typed.first);
    QByteArray raw;
    const QStringList lines = fileLines(logPath(), &raw);
    ASSERT_EQ(lines.size(), 1 + qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines.at(qsizetype(i) + 1), QStringLiteral("User: Ann Lee Deleted the Contact: ") + cases[i].second);
    EXPECT_FALSE(raw.contains('\x1b'));
    EXPECT_FALSE(raw.contains('\0'));
}

TEST_F(ActivityLogTest, TheLogIsSharedWithTheGroupOnly)
{
    WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Gala"));
    const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions group = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    QFileInfo created(logPath());
    // The mask leaves out bits this test doesn't judge, such as the current user's own flags that
    // Qt reports beside the owner's.
    EXPECT_EQ(created.permissions() & (others | group | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              group | QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A log an earlier version left readable by everybody is closed at the next line.
    ASSERT_TRUE(QFile::setPermissions(logPath(), QFile::permissions(logPath()) | QFileDevice::ReadOther));
    WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Ball"));
    // QFileInfo keeps what it has read; without the refresh the permissions from before the second
    // line would be compared.
    created.refresh();
    EXPECT_EQ(created.permissions() & others, QFileDevice::Permissions());
}

// The log is made at its final mode: nobody outside the group could open it while it was made,
// and a narrow umask does not keep the other desks from appending.
TEST_F(ActivityLogTest, TheLogIsMadeAtItsFinalMode)
{
    const QFileDevice::Permissions bits = FileModes::kShared | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Umask 077 strips the group's bits from any mode given at creation, so group access then
    // takes a change of mode afterwards. With umask 0 the creation mode stands, and a change
    // reported for the log would mean it was first made at another mode.
    for (const mode_t mask : {mode_t(0), mode_t(077)}) {
        SCOPED_TRACE(mask);
        // Each pass needs the file to be created anew, as the umask has no effect on one that
        // exists.
        QFile::remove(logPath());
        // The watch has to be in place before the write that creates the log.
        FileModeWatch watch(gNetworkPath, mask);
        ASSERT_TRUE(watch.watching());
        WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Gala"));
        EXPECT_EQ(QFileInfo(logPath()).permissions() & bits, FileModes::kShared);
        if (mask == 0)
            EXPECT_FALSE(watch.changed().contains(QStringLiteral("TheQRS.mdb")));
        EXPECT_EQ(fileLines(logPath()).size(), 2);
    }
}

TEST_F(ActivityLogTest, UnreachableFolderWritesNothingAndSaysNothing)
{
    gNetworkPath = QStringLiteral("/nonexistent-share/quorvel/");
    QElapsedTimer timer;
    timer.start();
    WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Gala"));
    // A missing folder must not hold up the desk: the call has to give up within a second.
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_FALSE(QFile::exists(gNetworkPath + QStringLiteral("TheQRS.mdb")));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(ActivityLogTest, ALineThatDoesNotFitLeavesNothingAndTheNextStartsWhole)
{
    // A full disk takes a line only part-way: what went out is cut back, so no half line stays to
    // have the next one glued to it.
    WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Gala"));
    // The bytes before the failed write are the reference: after it the file must equal them
    // exactly, not just have as many lines.
    QByteArray before;
    fileLines(logPath(), &before);
    const QString batch = QStringLiteral("User: Maria Lane Deleting 300 lost items lost before 2024/03/01, about to "
                                         "commit on: Tuesday, 03/05/2024 at 09:30 am at PC Named: DESK1");
    {
        FullDisk disk(logPath(), 60, 0);
        QString reason;
        // AppendActivityLog reports the failure and its system text to the caller.
        // WriteActivityLog, called next with the same line, returns nothing, and the prompt check
        // further down shows that it raises no box either.
        EXPECT_FALSE(AppendActivityLog(batch, &reason));
        EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
        WriteActivityLog(batch);
        QByteArray full;
        fileLines(logPath(), &full);
        EXPECT_EQ(full, before);
        WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Ball"));
    }
    QByteArray raw;
    const QStringList lines = fileLines(logPath(), &raw);
    EXPECT_EQ(raw, before + QByteArrayLiteral("User: Ann Lee Deleted the Event: Ball\r\n"));
    EXPECT_TRUE(prompt.messages().isEmpty());

    QString reason;
    // The very line refused before now goes in, so it was the limit that stopped it and not its
    // content.
    EXPECT_TRUE(AppendActivityLog(batch, &reason)) << reason.toStdString();
    EXPECT_EQ(fileLines(logPath()).constLast(), batch);
}

// A program killed between a write and its cut-back leaves half a line (or a line without its LF):
// the next line starts on a line of its own, and the half line is kept as it stands.
TEST_F(ActivityLogTest, ALineAfterAHalfLineStartsALineOfItsOwn)
{
    for (const QByteArray& tail :
         {QByteArrayLiteral("User: Ann Lee Del"), QByteArrayLiteral("User: Ann Lee Deleted\r")}) {
        SCOPED_TRACE(tail.toStdString());
        QFile::remove(logPath());
        WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Gala"));
        QByteArray before;
        fileLines(logPath(), &before);
        {
            // The block closes the file, which flushes QFile's buffer; otherwise the tail might
            // not be on disk when the next line is written.
            QFile file(logPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write(tail);
        }
        WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Ball"));
        QByteArray raw;
        const QStringList lines = fileLines(logPath(), &raw);
        // After "Del" a full CR LF is expected. After "Deleted\r" the existing CR is chopped from
        // the expected tail because it becomes part of the line end: the bytes read
        // "Deleted\r\nUser", not "\r\r\n".
        EXPECT_EQ(raw, before + tail.chopped(tail.endsWith('\r') ? 1 : 0) +
                           QByteArrayLiteral("\r\nUser: Ann Lee Deleted the Event: Ball\r\n"));
        EXPECT_EQ(lines.constLast(), QStringLiteral("User: Ann Lee Deleted the Event: Ball"));
    }
    // A log that ends whole gets no empty line.
    WriteActivityLog(QStringLiteral("User: Ann Lee Deleted the Event: Dance"));
    // The file is that of the loop's last pass: creation line, Gala, the half line, Ball and
    // Dance.
    EXPECT_EQ(fileLines(logPath()).size(), 5);
}

// Uses no fixture, since ActivityLogTest would set gNetworkPath to a folder of its own choosing,
// while the writers must share the one the parent passes.
TEST(ActivityLogWriter, AppendsItsLinesWhenStartedAsAWriter)
{
    const QString folder = qEnvironmentVariable(kWriterFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as a writer process of the concurrency test";
    gNetworkPath = folder;
    const QString tag = qEnvironmentVariable(kWriterTag);
    for (int i = 0; i < kLinesPerWriter; ++i)
        WriteActivityLog(writerLine(tag, i));
}

TEST_F(ActivityLogTest, TwoProgramsAppendingAtOnceLeaveEveryLineWhole)
{
    const QStringList tags{QStringLiteral("A"), QStringLiteral("B")};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString& tag : tags) {
        auto process = std::make_unique<QProcess>();
        // An environment set on a QProcess replaces the inherited one, so the system's is copied
        // first and the two variables are added.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kWriterFolder), gNetworkPath);
        environment.insert(QString::fromLatin1(kWriterTag), tag);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The filter limits the child to the writer test. Without it the child would run the whole
        // program, this test included, and start children of its own.
        process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ActivityLogWriter.*")});
        writers.push_back(std::move(process));
    }
    // Waiting begins only after both writers are started; waiting in the loop above would run them
    // one after the other.
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardOutput().toStdString();
    }

    const QStringList lines = fileLines(logPath());
    // 2001 lines: both writers may find no file at first, yet just one creation line may result.
    ASSERT_EQ(lines.size(), 1 + 2 * kLinesPerWriter);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Logging File Created ")));
    for (const QString& tag : tags) {
        QStringList own;
        for (const QString& line : lines) {
            // The blank after the tag makes the match exact, and the creation line falls out
            // because it doesn't begin with "User: ".
            if (line.startsWith(QStringLiteral("User: ") + tag + QLatin1Char(' ')))
                own.append(line);
        }
        ASSERT_EQ(own.size(), kLinesPerWriter) << tag.toStdString();
        // The two writers' lines may alternate in any way, but those of one writer must keep their
        // order, with none lost, doubled or torn.
        for (int i = 0; i < kLinesPerWriter; ++i)
            ASSERT_EQ(own.at(i), writerLine(tag, i)) << tag.toStdString() << " line " << i;
    }
}

// LogMessage takes its folder from gWorkAreaPath, so this fixture sets that global and leaves
// gNetworkPath alone.
class LogMessageTest : public ::testing::Test
{
protected:
    void SetUp() override { gWorkAreaPath = TestScratchFolder(QStringLiteral("log-message")); }
    void TearDown() override { gWorkAreaPath.clear(); }
    ScriptedPrompt prompt;
};

// What is logged here is the user's: it goes to the work folder, never beside the program.
TEST_F(LogMessageTest, AppendsToTheWorkFolderAndResetDeletes)
{
    const QString path = gWorkAreaPath + QStringLiteral("LogMessageTest.txt");
    LogMessage(QStringLiteral("To: guest@example.com"), QStringLiteral("LogMessageTest.txt"));
    LogMessage(QStringLiteral("Body"), QStringLiteral("LogMessageTest.txt"));
    EXPECT_EQ(fileLines(path), (QStringList{QStringLiteral("To: guest@example.com"), QStringLiteral("Body")}));
    EXPECT_FALSE(QFile::exists(AppPaths::programFolder() + QStringLiteral("LogMessageTest.txt")));
    EXPECT_EQ(QFileInfo(path).permissions() & (FileModes::kShared | QFileDevice::ReadOther), FileModes::kOwnerOnly);
    // The text "reset", in either case, is a command: it deletes the named file instead of adding
    // a line.
    LogMessage(QStringLiteral("reset"), QStringLiteral("LogMessageTest.txt"));
    EXPECT_FALSE(QFile::exists(path));
    LogMessage(QStringLiteral("RESET"), QStringLiteral("LogMessageTest.txt")); // nothing to delete: quiet

    // The name is passed by reference: an empty one comes back filled with the default, which the
    // caller can then use to find the file.
    QString name;
    LogMessage(QStringLiteral("debug line"), name);
    EXPECT_EQ(name, QStringLiteral("Debug.Log"));
    EXPECT_EQ(fileLines(gWorkAreaPath + name), QStringList{QStringLiteral("debug line")});
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(LogMessageTest, AWriteThatFailsShowsTheErrorBox)
{
    // The answer is set before the call, because the box is raised inside LogMessage and needs its
    // reply there.
    prompt.answer(Prompt::Answer::Ok);
    LogMessage(QStringLiteral("text"), QStringLiteral("no-such-folder/scratch.txt"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).startsWith(
        QStringLiteral("Error: 75\r\nOccurred at:  LogMessage of Module modCommon\r\nDescription:")))
        << prompt.texts().at(0).toStdString();
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);
}

} // namespace
