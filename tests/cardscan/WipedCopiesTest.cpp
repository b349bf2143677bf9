// Whatever rewrites or deletes card data (a masking step of the update, a purge of the maintenance
// windows) leaves no readable copy of it in the database's files: the rows are planted with card
// digits drawn for the run, the step or purge runs, and the stored rows, the tables' files (written
// anew on the server) and the bytes of the database's files are searched for them. A source sweep
// names every statement that deletes rows of a table holding card data or rewrites a card column,
// so a new one fails here until it wipes what it leaves or says why it need not.
#include "DbTest.h"
#include "EntryFixture.h"
#include "ProfileSamples.h"
#include "StoredBytes.h"

#include <common/Clock.h>
#include <lostfound/LostFoundItem.h>
#include <lostfound/LostFoundPurge.h>
#include <lostfound/PhotoFolder.h>
#include <options/LogbookMaintenance.h>
#include <options/SecurityAudit.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/UpdateLadder.h>
#include <startup/modCryption.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate kWipeCutOff(2024, 3, 1);

class WipedCopiesTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        gNetworkPath = TestScratchFolder(QStringLiteral("wiped-copies"));
        gWorkAreaPath = TestScratchFolder(QStringLiteral("wiped-copies-work"));
        QDir().mkpath(PhotoFolder());
        gConciergeName = QStringLiteral("Maria Lane");
        gComputerName = QStringLiteral("DESK1");
        // The entries' category, whose "Notes" line the entries keep as an element.
        const auto type = Sql::insertId(
            db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Guarantee') RETURNING LogTypeID"));
        exec(QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 0, 'Notes')"),
             {type.value_or(0)});
    }
    void TearDown() override
    {
        Clock::setNow({});
        gConciergeName.clear();
        gWorkAreaPath.clear();
        EntryFixture::TearDown();
    }

public:
    // What the table of changes below plants and runs with.
    QSqlDatabase database() const { return db(); }
    void exec(const QString& sql, const QVariantList& values)
    {
        QSqlError error;
        ASSERT_TRUE(Sql::exec(db(), sql, values, &error)) << error.text().toStdString();
    }
    // Rows of other cards' owners beside each planted one, so the pages of the rows that go still
    // hold rows that stay: an engine gives a table's empty last pages back, and with them what they
    // held, which would hide a copy left in a page that stays.
    template <typename Add> void besideOthers(Add add)
    {
        for (int i = 0; i < 6; ++i)
            add(i % 3 == 1, i);
    }

    // A logbook entry written as the desk's save writes it, with the text the desk typed and, when
    // given, its card's cipher.
    qint32 entryWithText(const QString& text, const QString& referDate, const QString& card = QString())
    {
        LogbookEntry entry = sampleEntry(text);
        entry.entryType = QStringLiteral("Guarantee");
        entry.referDate = referDate;
        return insert(entry, card.isEmpty() ? CardInput::unchanged() : CardInput::of(card));
    }
    QString cipherOf(qint32 logId)
    {
        return column(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), {logId}).value(0);
    }
};

// One change that rewrites or deletes card data: what it is planted with and how it is run. 'plant'
// returns the texts that must leave no copy (the card's traces by default, a cipher text where the
// change takes one away).
struct Removal
{
    const char* name;
    QStringList tables; // where the planted rows stand: written anew on the server
    std::function<QStringList(WipedCopiesTest&, const PlantedCard&)> plant;
    std::function<void(WipedCopiesTest&)> run;
};

QStringList tracesOf(const PlantedCard& card)
{
    return card.traces();
}

// The rows of failed logons as versions before the masking step kept them: the name typed (a card)
// and its plain key.
QStringList plantFailedLogons(WipedCopiesTest& t, const PlantedCard& card, const QString& stamp)
{
    t.besideOthers([&](bool withCard, int) {
        t.exec(
            QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, MsgSource, LogonName, LogonKey, "
                           "Password, EncPW) VALUES ('DESK1', ?, 'U', ?, ?, '', '')"),
            {stamp, withCard ? card.typed : QStringLiteral("mlane"), withCard ? card.digits : QStringLiteral("MLANE")});
    });
    return tracesOf(card);
}

QStringList plantCardViews(WipedCopiesTest& t, const PlantedCard& card, const char* table)
{
    t.besideOthers([&](bool withCard, int) {
        t.exec(QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                   QStringLiteral(" (Viewed, Workstation, Zedodidur, LogDateTime, Reason) VALUES "
                                  "(1, 'DESK1', 'Maria Lane', ?, ?)"),
               {withCard ? QStringLiteral("2020/01/01 10:00") : QStringLiteral("2024/03/04 10:00"),
                withCard ? QString(QStringLiteral("guest read out ") + card.typed) : QStringLiteral("guest asked")});
    });
    return tracesOf(card);
}

const Removal kRemovals[] = {
    {"the update's masking of failed logon names",
     {QStringLiteral("FailedLogOns")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         return plantFailedLogons(t, card, QStringLiteral("2024/03/04 10:00"));
     },
     [](WipedCopiesTest& t) {
         t.exec(QStringLiteral("UPDATE GlobalValues SET DBUpdateLevel = 81060"), {});
         GlobalValuesPass pass;
         QSqlDatabase database = t.database();
         EXPECT_TRUE(RunUpdateLadder(database, 81060, pass)) << pass.description.toStdString();
     }},
    {"the purge of failed logons",
     {QStringLiteral("FailedLogOns")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         return plantFailedLogons(t, card, QStringLiteral("2020/01/01 10:00"));
     },
     [](WipedCopiesTest&) { EXPECT_TRUE(DeleteAuditEntries(AuditLog::LogonAttempts, QStringLiteral("30"))); }},
    {"the purge of the logbook's card views",
     {QStringLiteral("LogbookCCV")},
     [](WipedCopiesTest& t, const PlantedCard& card) { return plantCardViews(t, card, "LogbookCCV"); },
     [](WipedCopiesTest&) { EXPECT_TRUE(DeleteAuditEntries(AuditLog::LogbookCardViews, QStringLiteral("30"))); }},
    {"the purge of the profiles' card views",
     {QStringLiteral("ProfileCCV")},
     [](WipedCopiesTest& t, const PlantedCard& card) { return plantCardViews(t, card, "ProfileCCV"); },
     [](WipedCopiesTest&) { EXPECT_TRUE(DeleteAuditEntries(AuditLog::ProfileCardViews, QStringLiteral("30"))); }},
    {"the purge of suspicious activity",
     {QStringLiteral("Suspicious")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         t.besideOthers([&](bool withCard, int) {
             t.exec(QStringLiteral("INSERT INTO Suspicious (Workstation, Zedodidur, DateTimeSA, QRMName, QRModule, "
                                   "FieldSA, DataSA) VALUES ('DESK1', 'Maria Lane', ?, 'Ann Lee', 'Logbook', "
                                   "'Notes', ?)"),
                    {withCard ? QStringLiteral("2020/01/01 10:00") : QStringLiteral("2024/03/04 10:00"),
                     withCard ? QString(QStringLiteral("card ") + card.typed + QStringLiteral(" let through"))
                              : QStringLiteral("room 1204")});
         });
         return tracesOf(card);
     },
     [](WipedCopiesTest&) { EXPECT_TRUE(DeleteAuditEntries(AuditLog::Suspicious, QStringLiteral("30"))); }},
    {"the archiving of entries without their card data",
     {QStringLiteral("Logbook")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         QStringList ciphers;
         t.besideOthers([&](bool withCard, int) {
             const qint32 id = t.entryWithText(QStringLiteral("Table for two"),
                                               withCard ? QStringLiteral("2024/02/01") : QStringLiteral("2024/04/01"),
                                               withCard ? card.digits : QString());
             if (withCard)
                 ciphers << t.cipherOf(id);
         });
         // The archive keeps the entries, their cards' ciphers taken away.
         return ciphers;
     },
     [](WipedCopiesTest&) { EXPECT_EQ(PurgeLogBook(kWipeCutOff, true), 0); }},
    {"the purge of the archive",
     {QStringLiteral("Logbook"), QStringLiteral("LogText"), QStringLiteral("LogElement"), QStringLiteral("LogbookArch"),
      QStringLiteral("LogTextArch"), QStringLiteral("LogElementArch")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         // The desk let the card through into a line of the panel, into a long text's second piece and
         // into the entry's card.
         t.besideOthers([&](bool withCard, int) {
             const QString typed = withCard ? card.typed : QStringLiteral("room 1204");
             t.entryWithText(QStringLiteral("Notes ") + typed + QStringLiteral("\r\n") +
                                 QString(300, QLatin1Char('.')) + QStringLiteral(" card ") + typed,
                             withCard ? QStringLiteral("2024/02/01") : QStringLiteral("2024/04/01"),
                             withCard ? card.digits : QString());
         });
         return tracesOf(card);
     },
     [](WipedCopiesTest&) {
         EXPECT_EQ(PurgeLogBook(kWipeCutOff, false), 0);
         EXPECT_EQ(PurgeArchive(kWipeCutOff), 0);
     }},
    {"the purge of departed guests",
     {QStringLiteral("ProfileCC")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         // A card as versions without card screening kept it: its number in the clear.
         t.besideOthers([&](bool withCard, int) {
             const qint32 id = ProfileSamples::addProfile(t.database(), {QStringLiteral("Ann"), QStringLiteral("Lee")});
             ProfileSamples::addIndicator(t.database(), id, QStringLiteral("Departure Date"),
                                          withCard ? QStringLiteral("2023/05/01") : QStringLiteral("2024/05/01"));
             t.exec(QStringLiteral("INSERT INTO ProfileCC (ProfileID, CreditCardType, CardNumber, Expires) VALUES "
                                   "(?, 'Visa', ?, '12/29')"),
                    {id, withCard ? card.typed : QStringLiteral("xxxx-1234")});
         });
         return tracesOf(card);
     },
     [](WipedCopiesTest&) { EXPECT_EQ(PurgeProfiles(kWipeCutOff, QString()), 0); }},
    {"the clean-up of lost items",
     {QStringLiteral("LostAndFound")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         QStringList traces = tracesOf(card);
         t.besideOthers([&](bool withCard, int i) {
             const QString cipher = withCard ? EncryptCCData(card.digits, 9) : QString();
             if (withCard && !traces.contains(cipher))
                 traces << cipher;
             t.exec(QStringLiteral("INSERT INTO LostAndFound (ItemStatus, ItemText, Category, LostDate, EncCC) VALUES "
                                   "(?, ?, 'Wallets', ?, ?)"),
                    {kItemLost,
                     withCard ? QString(QStringLiteral("wallet, card ") + card.typed)
                              : QString(QStringLiteral("wallet ") + QString::number(i)),
                     withCard ? QStringLiteral("2024/01/05") : QStringLiteral("2024/04/05"), cipher});
         });
         return traces;
     },
     [](WipedCopiesTest&) { EXPECT_EQ(LFPurgeItems(LostFoundPurge::LostItems, QStringLiteral("2024/03/01")), 2); }},
    {"the clean-up of disposed items",
     {QStringLiteral("LostAndFound")},
     [](WipedCopiesTest& t, const PlantedCard& card) {
         QStringList traces = tracesOf(card);
         t.besideOthers([&](bool withCard, int i) {
             const QString cipher = withCard ? EncryptCCData(card.digits, 9) : QString();
             t.exec(QStringLiteral("INSERT INTO LostAndFound (ItemStatus, ItemText, Category, DisposedDate, EncCC) "
                                   "VALUES (?, ?, 'Wallets', ?, ?)"),
                    {kItemDisposed,
                     withCard ? QString(QStringLiteral("wallet returned, paid with ") + card.typed)
                              : QString(QStringLiteral("umbrella ") + QString::number(i)),
                     withCard ? QStringLiteral("2024/01/05") : QStringLiteral("2024/04/05"), cipher});
             if (withCard && !traces.contains(cipher))
                 traces << cipher;
         });
         return traces;
     },
     [](WipedCopiesTest&) { EXPECT_EQ(LFPurgeItems(LostFoundPurge::DisposedItems, QStringLiteral("2024/03/01")), 2); }},
};

TEST_P(WipedCopiesTest, EveryMaskingStepAndPurgeOfCardDataLeavesNoCopyInTheFiles)
{
    QString unreadable;
    for (const Removal& removal : kRemovals) {
        SCOPED_TRACE(removal.name);
        const PlantedCard card = PlantCard();
        const QStringList traces = removal.plant(*this, card);
        ASSERT_FALSE(traces.isEmpty());
        ASSERT_FALSE(TextsInRows(db(), removal.tables, traces).isEmpty()) << "planted where the change reaches it";
        const QStringList filesBefore = RelationFiles(db(), removal.tables);

        removal.run(*this);

        const QStringList inRows = TextsInRows(db(), removal.tables, traces);
        EXPECT_TRUE(inRows.isEmpty()) << inRows.join(QLatin1Char('\n')).toStdString();
        const QStringList filesAfter = RelationFiles(db(), removal.tables);
        for (const QString& file : filesBefore)
            EXPECT_FALSE(filesAfter.contains(file)) << file.toStdString() << " was not written anew";
        const StoredBytes bytes = SearchStoredBytes(db(), traces);
        EXPECT_TRUE(bytes.found.isEmpty()) << bytes.found.join(QLatin1Char('\n')).toStdString();
        unreadable = bytes.unreadable;
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
    }
    if (!unreadable.isEmpty())
        GTEST_SKIP() << "The server's files were not read (" << unreadable.toStdString()
                     << "); the rows and the tables' files were checked through SQL only.";
}

// Every source that deletes rows of a table holding card data, or rewrites a card's column, either
// wipes what it leaves (the removals above, and the rekeying of earlier versions' cards, tested in
// tests/startup/CardRekeyTest) or is a desk's change of one record, which a rewrite of the table
// would hold every desk for: SQLite overwrites what it deletes there, and the log's pages go at the
// next checkpoint.
TEST(WipedCopiesPlaces, EveryChangeOfCardDataIsSweptOrSaysWhyNot)
{
    const QMap<QString, QString> places{
        {QStringLiteral("src/startup/FailedLogonRows.cpp"), QStringLiteral("the masking step, swept above")},
        {QStringLiteral("src/startup/UpdateLadder.cpp"), QStringLiteral("the masking and rekeying steps")},
        {QStringLiteral("src/options/SecurityAudit.cpp"), QStringLiteral("the audit purges, swept above")},
        {QStringLiteral("src/options/LogbookMaintenance.cpp"),
         QStringLiteral("archiving, the archive and the guests' purges, swept above")},
        {QStringLiteral("src/logbook/LogbookArchive.cpp"), QStringLiteral("the archiving's move, swept above")},
        {QStringLiteral("src/common/LogbookElements.cpp"),
         QStringLiteral("the elements of the purges, swept above, and of one entry's save")},
        {QStringLiteral("src/profiles/ProfileStore.cpp"),
         QStringLiteral("the guests' purge, swept above, and the desk's delete of one profile")},
        {QStringLiteral("src/lostfound/LostFoundPurge.cpp"), QStringLiteral("the clean-ups, swept above")},
        {QStringLiteral("src/logbook/LogbookWriter.cpp"), QStringLiteral("the desk's save of one entry")},
        {QStringLiteral("src/logbook/LogbookDelete.cpp"), QStringLiteral("the desk's delete of one entry")},
        {QStringLiteral("src/profiles/ProfileCardStore.cpp"), QStringLiteral("the desk's change of one card")},
        {QStringLiteral("src/lostfound/LostFoundDeletion.cpp"), QStringLiteral("the desk's delete of one item")},
        {QStringLiteral("src/lostfound/LostFoundReturn.cpp"), QStringLiteral("the desk's return of one item")},
        {QStringLiteral("src/options/ConsoleStore.cpp"),
         QStringLiteral("the support console's change of the record its technician names")},
    };
    static const QRegularExpression change(
        QStringLiteral("DELETE FROM (FailedLogOns|Suspicious|LogbookCCV|ProfileCCV|ProfileCC|LostAndFound|Logbook|"
                       "LogText|LogbookArch|LogTextArch)\\b|DELETE FROM \"\\) \\+ tables\\.elements|"
                       "UPDATE (Logbook|LogbookArch|LostAndFound|ProfileCC) SET [^;]*\\b(EncCC|CardNumber)\\b|"
                       "UPDATE FailedLogOns SET"));
    QStringList unnamed;
    QDirIterator files(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString relative = QDir(QStringLiteral(QUORVEL_SOURCE_DIR)).relativeFilePath(path);
        if (change.match(QString::fromUtf8(source.readAll())).hasMatch() && !places.contains(relative))
            unnamed << relative;
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
    for (auto place = places.cbegin(); place != places.cend(); ++place)
        EXPECT_TRUE(QFile::exists(QStringLiteral(QUORVEL_SOURCE_DIR "/") + place.key())) << place.key().toStdString();
}

QUORVEL_DB_TEST_SUITE(WipedCopiesTest);

} // namespace
