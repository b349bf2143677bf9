#include <quickviewer/DocumentStore.h>

#include "DbTest.h"
#include "ProgramRace.h"
#include "QueryRows.h"

#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>

namespace {

const QDate kToday(2026, 12, 12);

class DocumentStoreTest : public DbTest
{
protected:
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    qint32 addDocument(const QString& description, const QString& effective,
                       const QString& expiration = kDocumentNeverExpires)
    {
        const auto id = InsertDocument(description, effective, expiration, QStringLiteral("/docs/") + description);
        EXPECT_TRUE(id);
        return id.value_or(0);
    }
    void addUser(const QString& name, const QString& initials, const QString& status = QStringLiteral("A"))
    {
        EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (Zedodidur, Initials, Status) VALUES (?, ?, ?)"),
                              {name, initials, status}));
    }
};

TEST_P(DocumentStoreTest, MemosListTheUsersReadDatesAndCountTheUnread)
{
    const qint32 future = addDocument(QStringLiteral("Fire drill's plan"), QStringLiteral("2027/01/05"));
    const qint32 old = addDocument(QStringLiteral("Uniforms"), QStringLiteral("2026/11/01"));
    EXPECT_EQ(CountBlankMemoRows(QStringLiteral("AB")), 2);
    EXPECT_EQ(InsertConfirmation(old, QStringLiteral("AB"), kToday), Confirmation::Stored);
    EXPECT_EQ(InsertConfirmation(old, QStringLiteral("ab"), kToday.addDays(1)), Confirmation::AlreadyStored);
    EXPECT_EQ(InsertConfirmation(future, QStringLiteral("CD"), kToday), Confirmation::Stored);

    const auto mine = GetDocumentsMe(QStringLiteral("AB"));
    ASSERT_TRUE(mine && mine->size() == 2);
    EXPECT_EQ(mine->at(0).documentId, old);
    EXPECT_EQ(mine->at(0).dateRead, QStringLiteral("2026/12/12"));
    EXPECT_EQ(mine->at(1).description, QStringLiteral("Fire drill's plan"));
    EXPECT_EQ(mine->at(1).dateRead, QString());
    EXPECT_EQ(CountBlankMemoRows(QStringLiteral("AB")), 1);
    EXPECT_EQ(GetDocumentReadDate(old, QStringLiteral("AB")), QStringLiteral("2026/12/12"));
    EXPECT_EQ(GetDocumentReadDate(future, QStringLiteral("AB")), QString());

    const auto all = GetDocumentsAll();
    ASSERT_TRUE(all && all->size() == 2);
    EXPECT_EQ(all->at(0).documentId, future);
    EXPECT_EQ(all->at(0).expiration, kDocumentNeverExpires);
}

TEST_P(DocumentStoreTest, ReadListShowsActiveStaffOnlyAndDeleteTakesTheConfirmations)
{
    addUser(QStringLiteral("Zoe"), QStringLiteral("ZZ"));
    addUser(QStringLiteral("Ann"), QStringLiteral("AB"));
    addUser(QStringLiteral("Gone"), QStringLiteral("GG"), QStringLiteral("I"));
    addUser(QStringLiteral("Tolvane Support"), QStringLiteral("TS"));
    const qint32 id = addDocument(QStringLiteral("Memo"), QStringLiteral("2026/12/01"));
    const qint32 other = addDocument(QStringLiteral("Other"), QStringLiteral("2026/12/01"));
    InsertConfirmation(id, QStringLiteral("ZZ"), kToday);
    InsertConfirmation(id, QStringLiteral("GG"), kToday);
    InsertConfirmation(other, QStringLiteral("ZZ"), kToday);
    const auto readers = GetDocumentsRead(id);
    ASSERT_TRUE(readers);
    QStringList listed;
    for (const DocumentReader& reader : *readers)
        listed << reader.name + QLatin1Char('|') + reader.initials + QLatin1Char('|') + reader.dateRead;
    EXPECT_TRUE(listed.contains(QStringLiteral("Ann|AB|")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Zoe|ZZ|2026/12/12")));
    for (const QString& line : listed) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("Gone")));
        EXPECT_FALSE(line.startsWith(QStringLiteral("Tolvane")));
    }
    ASSERT_TRUE(DeleteDocument(id));
    EXPECT_EQ(rows(QStringLiteral("SELECT DocumentID, Initials FROM DocsRead")),
              QStringList{QString::number(other) + QStringLiteral("|ZZ")});
    EXPECT_EQ(rows(QStringLiteral("SELECT Description FROM Documents")), QStringList{QStringLiteral("Other")});
}

TEST(DocumentLinkChecks, InTheirOrderWithTheirMessages)
{
    using Field = DocumentLinkCheck::Field;
    struct Case
    {
        const char *file, *description, *effective, *expiration;
        Field focus;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "", "", Field::Files, "Please select the source document for this link."},
        {"/d/a.pdf", "  ", "x", "", Field::Description, "Please select the description for this linked document."},
        {"/d/a.pdf", "Memo", " ", "", Field::Effective, "Please enter a valid Effective Date for this Document.  Thank you."},
        {"/d/a.pdf", "Memo", "soon", "", Field::Effective,
         "Please enter a valid Effective Date for this Document.  Thank you."},
        {"/d/a.pdf", "Memo", "12/1/2026", "later", Field::Expiration,
         "Please enter a valid Expiration Date for this Message.  Thank you."},
        {"/d/a.pdf", "Memo", "12/1/2026", "12/1/2026", Field::Expiration,
         "The Expiration Date must be Later than the Effective Date.  Thank you."},
        {"/d/a.pdf", "Memo", "12/1/2026", "11/30/2026", Field::Expiration,
         "The Expiration Date must be Later than the Effective Date.  Thank you."},
    };
    for (const Case& c : cases) {
        const DocumentLinkCheck check = CheckDocumentLink(QLatin1String(c.file), QLatin1String(c.description),
                                                          QLatin1String(c.effective), QLatin1String(c.expiration));
        EXPECT_EQ(check.message, QLatin1String(c.message));
        EXPECT_EQ(check.focus, c.focus) << c.message;
    }
    const DocumentLinkCheck never = CheckDocumentLink(QStringLiteral("/d/a"), QStringLiteral("M"), QStringLiteral("12/1/2026"), QStringLiteral("  "));
    EXPECT_TRUE(never.message.isEmpty());
    EXPECT_EQ(never.effective, QStringLiteral("2026/12/01"));
    EXPECT_EQ(never.expiration, kDocumentNeverExpires);
    const DocumentLinkCheck nextDay = CheckDocumentLink(QStringLiteral("/d/a"), QStringLiteral("M"), QStringLiteral("12/1/2026"), QStringLiteral("12/2/2026"));
    EXPECT_TRUE(nextDay.message.isEmpty());
    EXPECT_EQ(nextDay.expiration, QStringLiteral("2026/12/02"));
}

TEST(DocumentPaths, NetworkNamesStayInsideTheNetworkFolder)
{
    const QString root = TestScratchFolder(QStringLiteral("document-paths"));
    QDir(root).mkpath(QStringLiteral("net/memos"));
    QDir(root).mkpath(QStringLiteral("outside"));
    QFile::link(root + QStringLiteral("outside"), root + QStringLiteral("net/away"));
    const QString net = root + QStringLiteral("net\\");
    EXPECT_EQ(ResolveDocumentPath(QStringLiteral("gszPath & memos\\fire.pdf"), net),
              QDir::cleanPath(root + QStringLiteral("net/memos/fire.pdf")));
    EXPECT_FALSE(ResolveDocumentPath(QStringLiteral("gszPath & ..\\outside\\x.pdf"), net));
    EXPECT_FALSE(ResolveDocumentPath(QStringLiteral("gszPath & memos/../../outside/x.pdf"), net));
    EXPECT_FALSE(ResolveDocumentPath(QStringLiteral("gszPath & /etc/passwd"), net));
    EXPECT_FALSE(ResolveDocumentPath(QStringLiteral("gszPath & away/x.pdf"), net));
    EXPECT_FALSE(ResolveDocumentPath(QStringLiteral("gszPath & memos/a.pdf"), QString()));
    EXPECT_EQ(ResolveDocumentPath(QStringLiteral("C:\\docs\\a.pdf"), net), QStringLiteral("C:/docs/a.pdf"));
}

const char* const kRaceDatabase = "QUORVEL_MEMO_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_MEMO_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_MEMO_RACE_TAG";
constexpr int kRaceRounds = 15;

// Each round both programs confirm the round's memo for the same user at once.
TEST(MemoRaceProgram, ConfirmsAtOnceWhenStartedAsARaceProgram)
{
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the memo race test";
    ScriptedPrompt prompt;
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    const QString folder = qEnvironmentVariable(kRaceFolder);
    for (int round = 0; round < kRaceRounds; ++round) {
        ASSERT_TRUE(MeetOtherProgram(folder, round, tag));
        const auto id = Sql::scalar(Db::main(), QStringLiteral("SELECT DocumentID FROM Documents WHERE Description = ?"),
                                    {QStringLiteral("Race %1").arg(round)});
        ASSERT_TRUE(id);
        StoreStatus status;
        EXPECT_NE(InsertConfirmation(id->toInt(), QStringLiteral("AB"), kToday, &status), Confirmation::Failed)
            << status.error.text().toStdString();
    }
    Db::close(Db::kMain);
}

TEST_P(DocumentStoreTest, TwoDesksConfirmingOneMemoAtOnceKeepOneConfirmation)
{
    for (int round = 0; round < kRaceRounds; ++round)
        addDocument(QStringLiteral("Race %1").arg(round), QStringLiteral("2026/12/01"));
    const QString folder = TestScratchFolder(QStringLiteral("memo-race"));
    RunTwoRacePrograms(QStringLiteral("MemoRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder, kRaceTag);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT DocumentID) FROM DocsRead WHERE Initials = 'AB'")),
              QStringList{QStringLiteral("%1|%1").arg(kRaceRounds)});
}

} // namespace

QUORVEL_DB_TEST_SUITE(DocumentStoreTest);
