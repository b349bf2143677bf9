// Every reader of a file of the shared data folder refuses a file swollen past its limits (bytes,
// or line ends) quickly and by name, reading nothing of it: the key and employee lists, the
// restaurant list and its exporter's output, the message pages and the pictures. Every reader and
// writer of a file there refuses a named pipe put under the file's name at once, by its type.

#include "DbTest.h"

#include <common/ActivityLog.h>
#include <common/BoundedRead.h>
#include <common/Files.h>
#include <interfaces/RestaurantList.h>
#include <keycontrol/KeyImport.h>
#include <lostfound/PhotoImport.h>
#include <platform/ProfileFile.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <startup/MessageCenterPage.h>

#include "ScriptedPrompt.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A reader of one file: the refusal it gives, empty when it read the file.
struct SharedReader
{
    const char* name;
    QString file; // its name in the folder
    ReadLimits limits;
    std::function<QString(const QString& folder)> read;
};

QList<SharedReader> sharedReaders()
{
    return {
        {"key list", QStringLiteral("KeyList.csv"), kKeyImportLimits,
         [](const QString& folder) { return ReadKeyImportFile(folder + QStringLiteral("KeyList.csv")).read.refusal; }},
        {"restaurant list", QStringLiteral("OTList.csv"), kRestaurantListLimits,
         [](const QString& folder) {
             QString error;
             return RestaurantListSource(folder).rows(&error) ? QString() : error;
         }},
        {"message page", QStringLiteral("MsgCtrAB.htm"), kMessagePageReadLimits,
         [](const QString& folder) {
             QString error;
             return ReadMessagePageFile(folder + QStringLiteral("MsgCtrAB.htm"), &error) ? QString() : error;
         }},
        {"picture", QStringLiteral("picQRLogo.gif"), kPictureLimits,
         [](const QString& folder) {
             QString refusal;
             ReadPictureWithin(folder + QStringLiteral("picQRLogo.gif"), &refusal);
             return refusal;
         }},
    };
}

QString scratch(const char* name)
{
    return TestScratchFolder(QLatin1String(name));
}

TEST(SharedFileReads, EveryReaderRefusesAFileLargerThanItsLimitByNameAndAtOnce)
{
    for (const SharedReader& reader : sharedReaders()) {
        SCOPED_TRACE(reader.name);
        const QString folder = scratch("shared-large");
        const QString path = folder + reader.file;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(reader.limits.bytes + 1)); // sparse: nothing written, nothing to read
        file.close();
        QElapsedTimer clock;
        clock.start();
        const QString refusal = reader.read(folder);
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QStringLiteral("was not read"))) << refusal.toStdString();
    }
}

TEST(SharedFileReads, EveryTextReaderRefusesMoreLineEndsThanItsLimit)
{
    for (const SharedReader& reader : sharedReaders()) {
        if (reader.limits.lines <= 0)
            continue; // a picture has no lines
        SCOPED_TRACE(reader.name);
        const QString folder = scratch("shared-lines");
        QFile file(folder + reader.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Line ends alone, in all three kinds; a CR LF is one.
        QByteArray ends;
        for (qint64 i = 0; i <= reader.limits.lines; ++i)
            ends += i % 3 == 0 ? "\r\n" : (i % 3 == 1 ? "\n" : "\r");
        file.write(ends);
        file.close();
        const QString refusal = reader.read(folder);
        EXPECT_TRUE(refusal.contains(QStringLiteral(" lines and was not read."))) << refusal.toStdString();

        // One line end fewer is read.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ends.right(ends.size() - (ends.startsWith("\r\n") ? 2 : 1)));
        file.close();
        const QString within = reader.read(folder);
        EXPECT_FALSE(within.contains(QStringLiteral("was not read"))) << within.toStdString();
    }
}

// The exporter of the restaurant list is read as it writes: one that writes without end is stopped
// at the list's limit.
TEST(SharedFileReads, AnExporterWithoutEndIsStoppedAtTheListsLimit)
{
    const QString folder = scratch("shared-exporter");
    QFile(folder + QStringLiteral("OTList.mdb")).open(QIODevice::WriteOnly);
    const QString exporter = folder + QStringLiteral("endless-export");
    QFile script(exporter);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec yes 'MetroArea,Imported,Restaurant'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_FALSE(RestaurantListSource(folder, exporter).rows(&error));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(error.contains(folder + QStringLiteral("OTList.mdb"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("was not read"))) << error.toStdString();
}

// A picture whose file is small but whose size would take gigabytes to hold is refused before it
// is decoded.
TEST(SharedFileReads, APictureThatWouldTakeTooMuchMemoryIsRefusedBeforeItIsDecoded)
{
    // A PNG of one pixel whose header says 50,000 x 50,000 (the header's check sum made to agree).
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && pixel.save(&buffer, "PNG"));
    const auto put = [&png](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((value >> (8 * (3 - i))) & 0xff);
    };
    const auto crc32 = [](const QByteArray& data) {
        quint32 crc = 0xffffffffu;
        for (const char c : data) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    put(16, 50000);
    put(20, 50000);
    put(29, crc32(png.mid(12, 17)));
    const QString path = scratch("shared-picture") + QStringLiteral("picQRLogo.png");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();
    QString refusal;
    EXPECT_TRUE(ReadPictureWithin(path, &refusal).isNull());
    EXPECT_TRUE(refusal.contains(path)) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("was not read"))) << refusal.toStdString();
}

// Readers and writers beyond the size-limited ones, each of a file any desk account may replace: the
// refusal they give, or "accepted" when they took the file.
QList<SharedReader> pipeReaders()
{
    QList<SharedReader> readers = sharedReaders();
    const auto accepted = QStringLiteral("accepted");
    readers += {
        {"a document handed to the desktop",
         QStringLiteral("Menu.pdf"),
         {},
         [](const QString& folder) {
             ScriptedPrompt prompt;
             prompt.answer(Prompt::Answer::Ok);
             SetUrlOpener([](const QString&) { return true; });
             ShellOpenFile(folder + QStringLiteral("Menu.pdf"));
             SetUrlOpener(nullptr);
             return prompt.texts().join(QLatin1Char('|'));
         }},
        {"a file judged runnable",
         QStringLiteral("Menu.txt"),
         {},
         [accepted](const QString& folder) {
             return IsRunnableFile(folder + QStringLiteral("Menu.txt")) ? accepted : QStringLiteral("a named pipe");
         }},
        {"the activity log",
         QStringLiteral("TheQRS.mdb"),
         {},
         [](const QString& folder) {
             gNetworkPath = folder;
             QString reason;
             AppendActivityLog(QStringLiteral("a line"), &reason);
             gNetworkPath.clear();
             return reason;
         }},
        {"a settings file",
         QStringLiteral("QrSettings.ini"),
         {},
         [accepted](const QString& folder) {
             const QString value =
                 ProfileFile::read(QStringLiteral("Settings"), QStringLiteral("Key"), QStringLiteral("a named pipe"),
                                   folder + QStringLiteral("QrSettings.ini"));
             return value == QLatin1String("a named pipe") ? value : accepted;
         }},
        {"a photograph imported",
         QStringLiteral("photo.jpg"),
         {},
         [accepted](const QString& folder) {
             bool present = false;
             return CopyPhotoIntoFolder(folder + QStringLiteral("photo.jpg"), folder, QStringLiteral("copy.jpg"),
                                        &present)
                        ? accepted
                        : QStringLiteral("a named pipe");
         }},
        {"the message pages' lock",
         QStringLiteral("MsgPages.lck"),
         {},
         [](const QString& folder) { return MessagePageLock(folder).error(); }},
        {"the embedded database",
         QStringLiteral("Quorvel.db"),
         {},
         [](const QString& folder) {
             QString error;
             const QString name = QStringLiteral("pipe-database");
             const bool opened = Db::open(
                 QStringLiteral("Provider=SQLite;Data Source=") + folder + QStringLiteral("Quorvel.db"), name, &error);
             Db::close(name);
             return opened ? QStringLiteral("accepted") : error;
         }},
    };
    return readers;
}

// A named pipe no program writes to: opened for reading it waits for a writer, read it waits for
// bytes, opened for writing it waits for a reader, each without end. Each reader is run on a
// thread of its own and must be done within a second; one that waits is freed by opening the
// pipe (it then fails here rather than holding the whole run).
TEST(SharedFileReads, EveryReaderRefusesANamedPipeByItsTypeAtOnce)
{
    // A writer freed by the pipe's other end being closed again must not end the test program.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (const SharedReader& reader : pipeReaders()) {
        SCOPED_TRACE(reader.name);
        const QString folder = scratch("shared-pipe");
        const QString path = folder + reader.file;
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // A reader that tells its refusal in a box runs on the window thread, where boxes belong;
        // it too must come back at once.
        if (reader.file == QLatin1String("Menu.pdf")) {
            const QString told = reader.read(folder);
            EXPECT_TRUE(told.contains(QStringLiteral("named pipe"))) << told.toStdString();
            continue;
        }
        auto refusal = std::async(std::launch::async, reader.read, folder);
        if (refusal.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << "the reader waits on the pipe";
            const int end = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
            refusal.wait();
            ::close(end);
            continue;
        }
        const QString told = refusal.get();
        EXPECT_NE(told, QStringLiteral("accepted"));
        EXPECT_TRUE(told.contains(QStringLiteral("named pipe"))) << told.toStdString();
    }
    std::signal(SIGPIPE, previous);
}

} // namespace
