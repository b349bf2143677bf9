#include "ClearCardScan.h"

#include "DbTest.h"
#include "TestCards.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

TEST(ClearCardScan, FindsLuhnValidNumbersStandingApart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Card 4111111111111111 exp 12/27", "4111111111111111"},
        {"4111 1111 1111 1111", "4111 1111 1111 1111"},
        {"Room 12-5555-5555-5555-4444.", "5555-5555-5555-4444"}, // whole groups after a room number
        {"(6011000990139424)", "6011000990139424"},
        {"4000000000000000006", "4000000000000000006"}, // 19 digits
        {"4111111111111111x", ""},                      // glued to a word: cipher text, ids
        {"A94111111111111111F0", ""},
        {"4111111111111112", ""}, // Luhn fails
        {"0000000000000000", ""},
        {"xxxxxxxxxxxx1111", ""},
        {"12411111111111111134", "4111111111111111"}, // inside a longer run of digits
        {"room 12044012888888881881", "4012888888881881"},
        {"call 455 1209 / 4012 8888 8888 1881", "4012 8888 8888 1881"},
        {"1204/2221000000000009", "2221000000000009"},
        {"4111.1111.1111.1111", "4111.1111.1111.1111"},
        {"Room 1204, 12/27, 5555/5555/5555/4444", "5555/5555/5555/4444"},
        {"call xxxxxxxxxx2 8888 8888 1881", "xxxxxxxxxx2"}, // masked in the wrong place
        {"xxxxxxxxxxx28888 8888 1881", "xxxxxxxxxxx28888"},
        {"xxxxxxxxxxxx1881 1204", ""}, // masked right, beside a room number
        {"ref xxxxxxxxxxxxxx1111xx", ""},
        {"ref XxXxXxXxXx12345", "XxXxXxXxXx12345"}, // few digits: masked in the wrong place all the same
        {"xxxx/xxxxxxxxxxxx1881/xx", ""},
        {"2026/12/12 10:15, call 555-0100", ""},
        {"{3f2a9c1e-7b4d-4123-8123-456789017885}", ""}, // a GUID whose last groups pass Luhn
        {"3F2A9C1E-7B4D-4123-8123-456789017885 4111-1111-1111-1111", "4111-1111-1111-1111"},
        // A row of rights flags, longer than any card, holds "111111111111101" (UATP, Luhn-valid).
        {"1111111111111101111011100", ""},
        {"1111111111111101111011100 1204 3782 822463 10005", "3782 822463 10005"},
        {"1204 111111111111101 5", "111111111111101"}, // the same fifteen digits typed are a card
    };
    for (const auto& [text, number] : cases) {
        const QStringList found = ClearCardScan::numbersIn(QString::fromLatin1(text));
        if (*number == '\0')
            EXPECT_TRUE(found.isEmpty()) << text;
        else
            EXPECT_TRUE(found.contains(QString::fromLatin1(number))) << text;
    }
}

TEST(ClearCardScan, FindsNumbersTypedInOtherDigits)
{
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("Card ") + InDigits(QStringLiteral("4111 1111 1111 1111"), U'\uFF10'), "4111 1111 1111 1111"},
        {InDigits(QStringLiteral("room 1204 4012888888881881"), U'\U0001D7CE'), "4012888888881881"},
        {QStringLiteral("4111 1111 ") + InDigits(QStringLiteral("1111 1111"), U'\u0E50'), "4111 1111 1111 1111"},
        {QStringLiteral("xxxxxxxxxxxx") + InDigits(QStringLiteral("1111"), U'\u0660'), ""},
        {QStringLiteral("xxxxxxxxxx") + InDigits(QStringLiteral("111111"), U'\u0966'), "xxxxxxxxxx111111"},
    };
    for (const auto& [text, number] : cases) {
        const QStringList found = ClearCardScan::numbersIn(text);
        if (*number == '\0')
            EXPECT_TRUE(found.isEmpty()) << text.toStdString();
        else
            EXPECT_TRUE(found.contains(QString::fromLatin1(number))) << text.toStdString();
    }
}

// Removes the folder at the end, so the scan of the whole run does not find these numbers.
struct RemovedAtEnd
{
    QString folder;
    ~RemovedAtEnd() { QDir(folder).removeRecursively(); }
};

TEST(ClearCardScan, SearchesDatabasesAndTextFilesAndSkipsMarkedValues)
{
    const QString folder = TestScratchFolder(QStringLiteral("scan"));
    const RemovedAtEnd cleanup{folder};
    {
        QFile picture(folder + QStringLiteral("page.pdf")); // documents and pictures are not searched
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("/Widths [4111 1111 1111 1111]\n");
    }
    {
        QFile log(folder + QStringLiteral("TheQRS.mdb"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("Logging File Created\r\nUser: Ann kept 4111 1111 1111 1111 in Notes\r\n"
                  "TESTCARD 5555555555554444\r\n");
        // The program writes UTF-8: a card in full-width digits is three bytes a digit.
        log.write((QStringLiteral("User: Bo kept ") + InDigits(QStringLiteral("5555555555554444"), U'\uFF10') +
                   QStringLiteral("\r\n"))
                      .toUtf8());
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scan-fixture"));
        db.setDatabaseName(folder + QStringLiteral("data.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE Suspicious (DataSA TEXT, EncCC TEXT)")));
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO Suspicious VALUES ('card 378282246310005', 'A1B2378282246310005C'), "
                                      "('TESTCARD 6011111111111117', '')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scan-fixture"));

    QStringList found = ClearCardScan::scanFolder(folder);
    found.sort();
    ASSERT_EQ(found.size(), 3) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found.at(0).endsWith(QLatin1String("TheQRS.mdb:2: xxxxxxxxxxxx1111 (16 digits)")));
    EXPECT_TRUE(found.at(1).endsWith(QLatin1String("TheQRS.mdb:4: xxxxxxxxxxxx4444 (16 digits)")));
    EXPECT_TRUE(found.at(2).endsWith(QLatin1String("data.db Suspicious.DataSA: xxxxxxxxxxx0005 (15 digits)")));
}

} // namespace
