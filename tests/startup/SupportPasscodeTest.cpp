/*
 * Tests the secrets typed at a desk and the cipher class in clsCryptAPI.h. Day codes are compared
 * with fixed values, then the master code and day code are tried with and without site settings.
 * The cipher is checked by round trips over text, bytes and files. The last part starts two copies
 * of this test program, which type wrong console keys at the same moments against one database,
 * and then counts the rows they left.
 */
#include <startup/SupportPasscode.h>
#include <startup/clsCryptAPI.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "QueryRows.h"
#include "SiteFolder.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/SharedClock.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Codes worked out apart from this code base: MD5 of the date, its first five bytes with
// eleven zero bytes as the RC4 key, the date enciphered, its hexadecimal digits read backwards.
struct DayCase
{
    QDate date;
    const char* code;
};

class DayPasscodeTest : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(DayPasscodeTest, AgreesWithTheCodesTheHelpDeskIssues)
{
    // Keeps the running account's own site.ini, which could name a DayCodeKey, out of the
    // comparison.
    SiteFolder site;
    EXPECT_EQ(DayPasscode(GetParam().date), QString::fromLatin1(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Dates, DayPasscodeTest,
                         ::testing::Values(DayCase{QDate(2026, 12, 12), "D44B2AF12"},
                                           DayCase{QDate(2026, 12, 11), "259B45839"},
                                           DayCase{QDate(2024, 2, 29), "D16A38D56"}));

class VerifyPasscodeTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so settings go into site.ini through this
    // object and the redirection ends with the test.
    SiteFolder site;
    ScriptedPrompt prompt;
};

TEST_F(VerifyPasscodeTest, AcceptsTheMasterCodeExactlyAndTodaysCodeInAnyCase)
{
    const QString today = DayPasscode(QDate::currentDate());
    EXPECT_TRUE(VerifyPasscode(QStringLiteral("KOW$7$PLN%4%")));
    EXPECT_FALSE(VerifyPasscode(QStringLiteral("kow$7$pln%4%")));
    EXPECT_TRUE(VerifyPasscode(today));
    EXPECT_TRUE(VerifyPasscode(today.toLower()));
    EXPECT_FALSE(VerifyPasscode(DayPasscode(QDate::currentDate().addDays(-1))));
    EXPECT_FALSE(VerifyPasscode(QString()));
    // A right code with one more character is refused: the whole text must match, not just its
    // beginning.
    EXPECT_FALSE(VerifyPasscode(today + QLatin1Char('0')));
    // Refusing a code shows no box; VerifyPasscode only returns the result.
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_F(VerifyPasscodeTest, SiteSettingsReplaceTheMasterCodeAndKeyTheDayCode)
{
    // Taken before the settings are written, because DayPasscode reads DayCodeKey from site.ini
    // and would otherwise give the keyed code here.
    const QString defaultDayCode = DayPasscode(QDate::currentDate());
    site.set(QStringLiteral("Support"), QStringLiteral("MasterPasscode"), QStringLiteral("Hotel-Desk-77"));
    site.set(QStringLiteral("Support"), QStringLiteral("DayCodeKey"), QStringLiteral("north wing"));
    EXPECT_TRUE(VerifyPasscode(QStringLiteral("Hotel-Desk-77")));
    // The site's setting takes the place of the built-in code rather than being accepted beside
    // it.
    EXPECT_FALSE(VerifyPasscode(QStringLiteral("KOW$7$PLN%4%")));
    const QString keyedDayCode = DayPasscode(QDate::currentDate());
    EXPECT_NE(keyedDayCode, defaultDayCode);
    EXPECT_TRUE(VerifyPasscode(keyedDayCode));
    EXPECT_FALSE(VerifyPasscode(defaultDayCode));
}

struct PasscodeHexCase
{
    QString text;
    QString separator;
    QString expected;
};

class StrToHexTest : public ::testing::TestWithParam<PasscodeHexCase>
{
};

// The separator's first character is repeated to the separator's length: "-+" puts "--" between
// pairs. Nothing follows the last pair, and small values keep their leading zero, as in 0A.
TEST_P(StrToHexTest, SpacesPairsBySeparatorLength)
{
    clsCryptAPI crypt;
    EXPECT_EQ(crypt.StrToHex(GetParam().text, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, StrToHexTest,
    ::testing::Values(PasscodeHexCase{QStringLiteral("abc"), QStringLiteral(" "), QStringLiteral("61 62 63")},
                      PasscodeHexCase{QStringLiteral("a\u00ff\n"), QStringLiteral("-+"), QStringLiteral("61--FF--0A")},
                      PasscodeHexCase{QStringLiteral("z"), QStringLiteral(" "), QStringLiteral("7A")},
                      PasscodeHexCase{QString(), QStringLiteral(" "), QString()}));

TEST(clsCryptAPITest, StringsAndBytesComeBackUnderTheSameKeyAtTheSameLength)
{
    clsCryptAPI crypt;
    const QString text = QStringLiteral("Room 1204 \u00e9t\u00e9");
    const QString cipher = crypt.EncryptString(text, QStringLiteral("pass word"));
    EXPECT_EQ(cipher.size(), text.size());
    EXPECT_NE(cipher, text);
    EXPECT_EQ(crypt.DecryptString(cipher), text); // the key stays set
    // A second object has no key left over from the first, so the result depends on the key given
    // here, which differs only in the case of its last letter.
    clsCryptAPI other;
    EXPECT_NE(other.DecryptString(cipher, QStringLiteral("pass worD")), text);

    // Every byte value occurs once, zero included, so a cipher that stopped at a zero or passed
    // the bytes through text would be caught.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    QByteArray data = all;
    crypt.EncryptByte(data, QStringLiteral("bytes"));
    EXPECT_EQ(data.size(), 256);
    EXPECT_NE(data, all);
    // Uses the key that EncryptByte set, which has replaced the one from the string calls above.
    crypt.DecryptByte(data);
    EXPECT_EQ(data, all);
}

TEST(clsCryptAPITest, FilesRoundTripAndAMissingSourceRaisesWithoutADestination)
{
    const QString folder = TestScratchFolder(QStringLiteral("cryptapi-files"));
    const QString plain = folder + QStringLiteral("plain.bin");
    const QString sealed = folder + QStringLiteral("sealed.bin");
    const QString back = folder + QStringLiteral("back.bin");
    // QByteArrayLiteral takes its length from the literal, so the zero byte and the tail after it
    // are part of the content: 23 bytes in all.
    const QByteArray content = QByteArrayLiteral("line one\r\nline two\0tail");
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // A longer old destination must not leave its tail behind.
    QFile old(back);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // At 100 bytes against 23, a destination that was not truncated would end in 77 leftover
    // letters.
    old.write(QByteArray(100, 'x'));
    old.close();

    clsCryptAPI crypt;
    crypt.EncryptFile(plain, sealed, QStringLiteral("file key"));
    crypt.DecryptFile(sealed, back);
    QFile result(back);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), content);

    const QString missingDestination = folder + QStringLiteral("never.bin");
    try {
        crypt.EncryptFile(folder + QStringLiteral("missing.bin"), missingDestination);
        // Reached only when EncryptFile returns normally; without it, a missing error would pass
        // unnoticed.
        FAIL() << "no error raised";
    } catch (const CryptApiError& error) {
        // The value does not fit a positive qint32, so the cast makes it the negative number
        // -2147221504.
        EXPECT_EQ(error.number(), static_cast<qint32>(0x80040000u));
        EXPECT_EQ(error.description(),
                  QStringLiteral("Error in Skipjack EncryptFile procedure (Source file does not exist)."));
    }
    EXPECT_THROW(crypt.DecryptFile(folder + QStringLiteral("missing.bin"), missingDestination), CryptApiError);
    // Checked after both calls: neither may create the destination before finding that the source
    // is missing.
    EXPECT_FALSE(QFile::exists(missingDestination));
}

// These variables carry the test's settings to the programs it starts; the first also tells such a
// program from an ordinary run, where the racing test skips itself.
const char* const kRaceDatabase = "QUORVEL_CONSOLEKEY_RACE_DATABASE";
const char* const kSupportPasscodeRaceFolder = "QUORVEL_CONSOLEKEY_RACE_FOLDER";
const char* const kSupportPasscodeRaceTag = "QUORVEL_CONSOLEKEY_RACE_TAG";
// Shared by the racing programs and the test that counts their rows, so both sides agree on the
// number of rounds.
constexpr int kRaceQuarters = 12;

// The desk's moment of a round: each a quarter hour and a minute after the one before, so every
// round meets a console whose last lock has passed.
QDateTime raceMoment(int quarter)
{
    // Quarter 1 falls at 09:16 UTC and quarter 11 at 11:56.
    return QDateTime(QDate(2031, 5, 6), QTime(9, 0), Qt::UTC).addSecs(quarter * 16 * 60).toLocalTime();
}

// Two programs at two workstations type a wrong key at the same moment, twice in each round.
TEST(ConsoleKeyRaceProgram, TypesWrongKeysWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the console key race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kSupportPasscodeRaceTag);
    const QString folder = qEnvironmentVariable(kSupportPasscodeRaceFolder);
    // Each program gets a site.ini of its own by its tag, while the database and the network
    // folder are common to both.
    SiteFolder site(QStringLiteral("consolekey-site-") + tag);
    gNetworkPath = folder;
    // The names differ so that the race also shows the count is kept for the site and not for each
    // workstation.
    gComputerName = QStringLiteral("DESK-") + tag;
    int quarter = 0;
    // The quarters pass on the clock the desks share as well as on this desk's.
    Clock::setNow([&quarter] { return raceMoment(quarter); });
    SharedClock::setNow([&quarter] { return raceMoment(quarter); });
    // Steps aside to 2222 on a date whose right key happens to be 1111, so the typed key is wrong.
    const QString wrong =
        ConsoleAccessKey(raceMoment(0).date()) == u"1111" ? QStringLiteral("2222") : QStringLiteral("1111");
    int round = 0;
    for (quarter = 0; quarter < kRaceQuarters; ++quarter) {
        for (int i = 0; i < 2; ++i) {
            // Both programs wait for each other before every try. The round number goes on across
            // quarters: quarter 0 uses 0 and 1, quarter 11 uses 22 and 23.
            ASSERT_TRUE(MeetOtherProgram(folder, round++, tag));
            // Which program meets the lock depends on timing, so only acceptance is ruled out
            // here; the parent test checks the exact counts.
            EXPECT_NE(TryConsoleAccessKey(wrong), ConsoleKeyTry::Accepted);
        }
    }
    // Both clocks hold a reference to the local quarter and must let go of it before this function
    // returns.
    Clock::setNow({});
    SharedClock::setNow({});
    gComputerName.clear();
    gNetworkPath.clear();
    Db::close(Db::kMain);
}

class ConsoleKeyTest : public DbTest
{
};

// Of the four wrong keys of each quarter hour the third locks the console of the site and the
// fourth is refused untested: three recorded, one lock, never a fourth slipping past the count.
TEST_P(ConsoleKeyTest, TwoProgramsAtTwoWorkstationsRecordThreeWrongKeysAndOneLock)
{
    const QString folder = TestScratchFolder(QStringLiteral("consolekey-race"));
    RunTwoRacePrograms(QStringLiteral("ConsoleKeyRaceProgram.*"), kRaceDatabase, gConnectString,
                       kSupportPasscodeRaceFolder, folder, kSupportPasscodeRaceTag);
    QStringList expected;
    for (int quarter = 0; quarter < kRaceQuarters; ++quarter)
        expected << QString::number(raceMoment(quarter).toMSecsSinceEpoch()) + QStringLiteral("|3|1");
    // All tries of a quarter carry the same LogUtc, so each group is one quarter: K rows are the
    // wrong keys, C rows the locks.
    QStringList recorded =
        QueryRows(db(), QStringLiteral("SELECT LogUtc, SUM(CASE WHEN MsgSource = 'K' THEN 1 ELSE 0 END), "
                                       "SUM(CASE WHEN MsgSource = 'C' THEN 1 ELSE 0 END) FROM FailedLogOns "
                                       "GROUP BY LogUtc"));
    // The query sets no order, so both lists are sorted before they are compared.
    recorded.sort();
    expected.sort();
    EXPECT_EQ(recorded, expected);
}

} // namespace

QUORVEL_DB_TEST_SUITE(ConsoleKeyTest);
