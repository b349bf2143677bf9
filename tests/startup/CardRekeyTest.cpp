// Cards stored under the digit-swapped record keys of earlier versions move to each record's
// own key at the start that climbs to the level of this change, in one transaction.
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/OptionsLoad.h>
#include <startup/SchemaUpgrade.h>
#include <startup/SiteKeys.h>
#include <startup/StartupSchema.h>
#include <startup/UpdateLadder.h>
#include <startup/modCryption.h>
#include <startup/modWhereDB.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "SiteFolder.h"
#include "StoredBytes.h"

#include <platform/LaunchSource.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kCard = QStringLiteral("4111111111111111");
const QString kOtherCard = QStringLiteral("5500000000000004");
// The digits 1 to 4 matter: the earlier scheme swapped just these for digits of the record id. A
// site key without them would give every record the same key, and the cases below would prove
// nothing.
const QString kSiteKey = QStringLiteral("K1234X");

constexpr qint32 kLevelBefore = 81054;
// The runs below end at the top of the ladder, not merely one level up, so a level added later
// moves this value by itself while kLevelBefore stays where the cards still have to be moved.
constexpr qint32 kLevelAfter = qint32(kTopDBUpdateLevel);

// These carry the starter's state to the program it starts, and they also choose its role. With no
// database set, both CardRekeyProgram tests skip, as in an ordinary run. With a database but an
// empty tag the kill test runs, and with a tag the race test does.
const char* const kDatabaseVariable = "QUORVEL_REKEY_DATABASE";
const char* const kLaunchVariable = "QUORVEL_REKEY_LAUNCH";
const char* const kFolderVariable = "QUORVEL_REKEY_FOLDER";
const char* const kTagVariable = "QUORVEL_REKEY_TAG";

void setEnhanced(bool on)
{
    ASSERT_TRUE(Sql::exec(Db::main(),
                          QStringLiteral("UPDATE GlobalValues SET ") +
                              BooleanOptionColumn(QStringLiteral("EnhancedEncryption")) + QStringLiteral(" = ?"),
                          {on}));
}

// A card as earlier versions stored it: enciphered like a stored value, under the site key with
// the last four digits of the record id swapped into it.
QString earlierCardCipher(const QString& siteKey, qint32 recordId, const QString& card)
{
    // Ids are padded or cut to four digits, so 42 gives "0042". The replacements run in turn on
    // the same text, and a digit put in early can be replaced again. For K1234X and 42 the key
    // goes K4234X, K4034X, K4024X, K0020X: the 4 that stood in for 1 becomes 0 in the last step.
    // Record 2 goes K0234X, K0034X, K0024X and ends at K0020X too. Changing the order of these
    // lines changes the keys.
    const QString digits = QString::number(recordId).rightJustified(4, QLatin1Char('0')).right(4);
    QString key = siteKey;
    key.replace(QLatin1Char('1'), digits.at(2));
    key.replace(QLatin1Char('2'), digits.at(1));
    key.replace(QLatin1Char('3'), digits.at(3));
    key.replace(QLatin1Char('4'), digits.at(0));
    // The swapped key is put in place as the site's cipher setting, so that EncryptStoredValue
    // does the enciphering itself. The folder is a local object and has to outlive that call.
    const SiteFolder earlier(QStringLiteral("rekey-earlier"));
    earlier.set(QStringLiteral("Cipher"), QStringLiteral("StandardKey"), key);
    return EncryptStoredValue(card);
}

// The card columns of every table, in one text, for comparing whole states.
QString cardColumns(const QSqlDatabase& db)
{
    // Rows come in key order and NULL is written out as a word, so two texts are equal only if no
    // card column changed, not even from NULL to empty. The leak test splits this text at the same
    // two separators.
    QString all;
    for (const char* sql :
         {"SELECT LogID, EncCC FROM Logbook ORDER BY LogID", "SELECT LogID, EncCC FROM LogbookArch ORDER BY LogID",
          "SELECT ProfileCCID, EncCC, EncExp FROM ProfileCC ORDER BY ProfileCCID"}) {
        QSqlQuery query = Sql::run(db, QString::fromLatin1(sql));
        while (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                all += (Sql::isNull(query.value(i)) ? QStringLiteral("NULL") : query.value(i).toString()) +
                       QLatin1Char('|');
            all += QLatin1Char('\n');
        }
    }
    return all;
}

qint32 storedLevel()
{
    return Sql::scalar(Db::main(), QStringLiteral("SELECT DBUpdateLevel FROM GlobalValues"))->toInt();
}

// A NULL comes back as empty text here, so a caller that must tell the two apart has to ask
// Sql::isNull on the scalar.
QString stored(const char* sql, qint32 key)
{
    return Sql::scalar(Db::main(), QString::fromLatin1(sql), {key})->toString();
}

class CardRekeyTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setEnhanced(true);
        // The first start settles the site's keys; the launch text then carries the site key.
        ASSERT_EQ(OpenDatabase(), 0);
        // The site key is enciphered only after the first start has settled the keys. The second
        // start then has to read it back out of the launch text, which the last assertion of this
        // method confirms.
        launch = QStringLiteral("QRLTProvider=SQLite;Data Source=x.db") + QStringLiteral("NetworkPath:/srv/qr/") +
                 EncryptStoredValue(kSiteKey);
        LaunchSource::setArguments({QStringLiteral("--launch"), launch});
        ASSERT_EQ(OpenDatabase(), 0);
        ASSERT_EQ(gSiteKey, kSiteKey);
    }
    void TearDown() override
    {
        // The launch arguments and the site key are global to the process and would otherwise
        // reach the next test.
        LaunchSource::setArguments({});
        gSiteKey.clear();
        DbTest::TearDown();
    }

    // Cards as an earlier version left them, one level below this change: records 2 and 42 hold
    // one number (under one key, so with one cipher text), the archive and a profile's card more.
    void storeEarlierCards()
    {
        auto entry = [&](const char* table, qint32 id, const QString& cipher) {
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                                      QStringLiteral(" (LogID, LastName, EncCC) VALUES (?, 'Guest', ?)"),
                                  {id, cipher}));
        };
        entry("Logbook", 2, earlierCardCipher(kSiteKey, 2, kCard));
        entry("Logbook", 42, earlierCardCipher(kSiteKey, 42, kCard));
        entry("Logbook", 43, QString()); // no card
        entry("Logbook", 44, QStringLiteral("not a cipher"));
        entry("LogbookArch", 7, earlierCardCipher(kSiteKey, 7, kOtherCard));
        // The ids 100, 101 and 102 give the keys K0100X, K0110X and K0120X, so one card number is
        // stored here as three different ciphers.
        for (int n = 0; n < 3; ++n)
            entry("LogbookArch", 100 + n, earlierCardCipher(kSiteKey, 100 + n, kCard));
        // A profile's card is keyed by its ProfileID, not by the row's own ProfileCCID, and the
        // expiry date is enciphered under the same key as the number.
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO ProfileCC (ProfileID, CreditCardType, EncCC, EncExp) VALUES (?, ?, ?, ?)"),
            {42, QStringLiteral("Visa"), earlierCardCipher(kSiteKey, 42, kOtherCard),
             earlierCardCipher(kSiteKey, 42, QStringLiteral("12/27"))}));
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO ProfileCC (ProfileID, CreditCardType, EncCC, EncExp) VALUES (?, ?, ?, ?)"),
            {43, QStringLiteral("Visa"), earlierCardCipher(kSiteKey, 43, kCard), Sql::null()}));
        // OpenDatabase in SetUp has already brought the level to the top. Without lowering it
        // here, the run would find nothing to do.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"), {kLevelBefore}));
        // Equal ciphers for 2 and 42 confirm that the helper reproduces the shared key K0020X. The
        // check after the move expects these two to differ, which means something only if they
        // were equal before.
        ASSERT_EQ(stored("SELECT EncCC FROM Logbook WHERE LogID = ?", 2),
                  stored("SELECT EncCC FROM Logbook WHERE LogID = ?", 42));
    }

    // Every card reads under its own record's id, as the program reads it.
    void expectCardsUnderTheirOwnKeys()
    {
        const QString two = stored("SELECT EncCC FROM Logbook WHERE LogID = ?", 2);
        const QString fortyTwo = stored("SELECT EncCC FROM Logbook WHERE LogID = ?", 42);
        EXPECT_NE(two, fortyTwo);
        EXPECT_EQ(DecryptCCData(two, 2), kCard);
        EXPECT_EQ(DecryptCCData(fortyTwo, 42), kCard);
        EXPECT_EQ(DecryptCCData(stored("SELECT EncCC FROM LogbookArch WHERE LogID = ?", 7), 7), kOtherCard);
        EXPECT_EQ(DecryptCCData(stored("SELECT EncCC FROM LogbookArch WHERE LogID = ?", 102), 102), kCard);
        EXPECT_EQ(DecryptCCData(stored("SELECT EncCC FROM ProfileCC WHERE ProfileID = ?", 42), 42), kOtherCard);
        EXPECT_EQ(DecryptCCData(stored("SELECT EncExp FROM ProfileCC WHERE ProfileID = ?", 42), 42),
                  QStringLiteral("12/27"));
        EXPECT_EQ(DecryptCCData(stored("SELECT EncCC FROM ProfileCC WHERE ProfileID = ?", 43), 43), kCard);
        // What was no card stays as it was: empty, not a cipher, NULL.
        EXPECT_EQ(stored("SELECT EncCC FROM Logbook WHERE LogID = ?", 43), QString());
        EXPECT_EQ(stored("SELECT EncCC FROM Logbook WHERE LogID = ?", 44), QStringLiteral("not a cipher"));
        // Asked of the raw value, because stored() would turn a NULL into empty text and hide a
        // NULL that had been overwritten.
        EXPECT_TRUE(
            Sql::isNull(*Sql::scalar(db(), QStringLiteral("SELECT EncExp FROM ProfileCC WHERE ProfileID = ?"), {43})));
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
    }

    // Starts this test program on the database with the site's launch text, running the filter.
    std::unique_ptr<QProcess> startProgram(const QString& filter, const QString& folder = QString(),
                                           const QString& tag = QString())
    {
        // The child is this same executable, narrowed by the filter to one CardRekeyProgram test.
        // An empty folder or tag counts as not set for the child's checks. Both output channels
        // are merged so that readAll can show the child's whole report when an assertion here
        // fails.
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kDatabaseVariable), gConnectString);
        environment.insert(QString::fromLatin1(kLaunchVariable), launch);
        environment.insert(QString::fromLatin1(kFolderVariable), folder);
        environment.insert(QString::fromLatin1(kTagVariable), tag);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        return process;
    }

    // As a member it exists before SetUp makes its first start and lasts until after TearDown.
    SiteFolder site{QStringLiteral("rekey-site")};
    QString launch;
};

TEST_P(CardRekeyTest, StoredCardsMoveToTheirRecordsOwnKeysAndASecondRunChangesNothing)
{
    storeEarlierCards();
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(storedLevel(), kLevelAfter);
    expectCardsUnderTheirOwnKeys();

    const QString after = cardColumns(db());
    // Setting the level back makes the step run again over cards that already have their own keys.
    // It must recognise them: enciphering them once more would change the text compared below.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = ?"), {kLevelBefore}));
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(storedLevel(), kLevelAfter);
    EXPECT_EQ(cardColumns(db()), after);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The ciphers under the earlier keys, which the site key alone opens, leave no copy in the files:
// not in SQLite's log, not in old row versions of a server's tables.
TEST_P(CardRekeyTest, TheEarlierCiphersLeaveNoCopyInTheFiles)
{
    storeEarlierCards();
    QStringList earlier;
    // Only long values are searched for. The length limit drops ids, NULL, empty fields and the 12
    // letters of "not a cipher", which rightly stays in the table. The ciphers of records 2 and 42
    // are one text and count once.
    for (const QString& value : cardColumns(db()).split(QRegularExpression(QStringLiteral("[|\\n]")))) {
        if (value.size() > 20 && !earlier.contains(value))
            earlier << value;
    }
    // Guards against an empty search: with too few ciphers collected, finding none of them in the
    // files would say nothing.
    ASSERT_GE(earlier.size(), 6);
    const QStringList tables{QStringLiteral("Logbook"), QStringLiteral("LogbookArch"), QStringLiteral("ProfileCC")};
    // Must be taken before the run, since the check is that none of these files still belongs to
    // the tables afterwards.
    const QStringList filesBefore = RelationFiles(db(), tables);

    ASSERT_EQ(SchemaUpgrade::run(), 0);
    expectCardsUnderTheirOwnKeys();
    const QStringList filesAfter = RelationFiles(db(), tables);
    for (const QString& file : filesBefore)
        EXPECT_FALSE(filesAfter.contains(file)) << file.toStdString() << " was not written anew";
    const StoredBytes bytes = SearchStoredBytes(db(), earlier);
    EXPECT_TRUE(bytes.found.isEmpty()) << bytes.found.join(QLatin1Char('\n')).toStdString();
    // The skip comes after the check of what was found, so a copy seen in a readable file still
    // fails the test.
    if (!bytes.unreadable.isEmpty())
        GTEST_SKIP() << "The server's files were not read (" << bytes.unreadable.toStdString()
                     << "); the tables' files were checked through SQL only.";
}

TEST_P(CardRekeyTest, WithoutTheSiteKeyTheStepWaitsForAStartThatHasIt)
{
    storeEarlierCards();
    const QString before = cardColumns(db());
    gSiteKey.clear();
    ASSERT_EQ(SchemaUpgrade::run(), 0); // the start goes on
    // The level stays down on purpose. Had it climbed, the second half of this test would find the
    // step already counted as done and the cards still under their earlier keys.
    EXPECT_EQ(storedLevel(), kLevelBefore);
    EXPECT_EQ(cardColumns(db()), before);
    EXPECT_TRUE(prompt.messages().isEmpty());

    gSiteKey = kSiteKey;
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(storedLevel(), kLevelAfter);
    expectCardsUnderTheirOwnKeys();
}

TEST_P(CardRekeyTest, WithoutEnhancedEncryptionNothingIsKeyedByRecord)
{
    storeEarlierCards();
    const QString before = cardColumns(db());
    setEnhanced(false);
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    // Unlike a missing site key, the switched-off option does not hold the level back: the step
    // counts as done though it moved nothing.
    EXPECT_EQ(storedLevel(), kLevelAfter);
    EXPECT_EQ(cardColumns(db()), before);
}

// The program side of the next two tests: a start on the database of the starter.
class KillAtSecondCard final : public UpdateProgress
{
public:
    void open() override {}
    void setProcess(const QString&) override {}
    // SIGKILL cannot be caught, so no destructor or rollback of this program runs and the database
    // alone must undo the open transaction. The match is on the exact status text: if the step
    // words or numbers its progress differently, the kill never comes and the test that uses this
    // class reports a failure.
    void setStatus(const QString& text) override
    {
        // The first card has been written inside the step's transaction.
        if (text == QLatin1String("Updating 2"))
            std::raise(SIGKILL);
    }
    void close() override {}
};

// Has to come before OpenDatabase. The program tests are plain TESTs without the fixture, so they
// make no database of their own and work on the starter's.
void startOnTheStartersDatabase()
{
    gConnectString = qEnvironmentVariable(kDatabaseVariable);
    LaunchSource::setArguments({QStringLiteral("--launch"), qEnvironmentVariable(kLaunchVariable)});
}

TEST(CardRekeyProgram, IsKilledHalfWayThroughTheStepWhenStartedByTheTest)
{
    if (qEnvironmentVariableIsEmpty(kDatabaseVariable) || !qEnvironmentVariableIsEmpty(kTagVariable))
        GTEST_SKIP() << "runs only as the program a card re-key test kills";
    ScriptedPrompt prompt;
    startOnTheStartersDatabase();
    KillAtSecondCard killer;
    SetUpdateProgress(&killer);
    OpenDatabase();
    ADD_FAILURE() << "the step ended without reaching its second card";
}

TEST(CardRekeyProgram, StartsAtTheSameMomentAsAnotherWhenStartedByTheTest)
{
    if (qEnvironmentVariableIsEmpty(kDatabaseVariable) || qEnvironmentVariableIsEmpty(kTagVariable))
        GTEST_SKIP() << "runs only as a program of the card re-key race";
    ScriptedPrompt prompt; // any box fails this program
    startOnTheStartersDatabase();
    ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kFolderVariable), 0, qEnvironmentVariable(kTagVariable)));
    ASSERT_EQ(OpenDatabase(), 0) << gLastErrorDescription.toStdString();
    CloseDatabase();
}

TEST_P(CardRekeyTest, AKilledStartLeavesTheCardsAsTheyWere)
{
    storeEarlierCards();
    const QString before = cardColumns(db());
    auto program = startProgram(QStringLiteral("CardRekeyProgram.IsKilled*"));
    ASSERT_TRUE(program->waitForFinished(120000));
    // A crash exit is the proof that the kill happened. A child that skipped or failed its test
    // would end normally, and the unchanged cards below would then prove nothing.
    ASSERT_EQ(program->exitStatus(), QProcess::CrashExit) << program->readAll().toStdString();

    EXPECT_EQ(storedLevel(), kLevelBefore);
    EXPECT_EQ(cardColumns(db()), before);

    // The next start does the whole step.
    ASSERT_EQ(SchemaUpgrade::run(), 0);
    EXPECT_EQ(storedLevel(), kLevelAfter);
    expectCardsUnderTheirOwnKeys();
}

TEST_P(CardRekeyTest, TwoProgramsStartingAtOnceMoveEachCardOnce)
{
    storeEarlierCards();
    const QString folder = TestScratchFolder(QStringLiteral("rekey-race"));
    std::vector<std::unique_ptr<QProcess>> programs;
    // Both programs are started before either is waited for. Waiting inside this loop would leave
    // the first alone at the meeting point, with its partner not yet started.
    for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")})
        programs.push_back(startProgram(QStringLiteral("CardRekeyProgram.StartsAtTheSameMoment*"), folder, tag));
    for (auto& program : programs) {
        ASSERT_TRUE(program->waitForFinished(120000));
        EXPECT_EQ(program->exitCode(), 0) << program->readAll().toStdString();
    }
    EXPECT_EQ(storedLevel(), kLevelAfter);
    // Whichever program came second must have left the first one's work readable, with every card
    // still opening under its own record's id.
    expectCardsUnderTheirOwnKeys();
}

// Covers the TEST_P tests only. The two CardRekeyProgram tests take no parameter, so startProgram
// can name them in its filter without a suite prefix.
QUORVEL_DB_TEST_SUITE(CardRekeyTest);

} // namespace
