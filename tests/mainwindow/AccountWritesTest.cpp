// A save reached by a question asks the account as it writes, on every path a store writes by: a
// store of its own, a statement, a kept statement, one prepared by hand, a change of several
// statements, a watched statement, rows added in bulk, statements sent at once, and a message page.
// Each is written inside the question's scope by an administrator switched off, made read-only or
// removed meanwhile: refused once with the refusal, nothing stored. The same administrator still
// active stores on every path.
#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"

#include <common/MSFlexGrid.h>
#include <common/UnsavedChanges.h>
#include <contacts/ContactTypeStore.h>
#include <mainwindow/FeatureWindows.h>
#include <messages/MessagePages.h>
#include <platform/ProgramState.h>
#include <messages/frmEditMsgCtr.h>
#include <platform/db/AccountWrites.h>
#include <platform/db/BulkRows.h>
#include <platform/db/Db.h>
#include <platform/db/KeptStatements.h>
#include <platform/db/PgPipeline.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WatchedStatement.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace account_writes {

const QString kInsert = QStringLiteral("INSERT INTO ContactType (ContactType, TypeOfType, Sequence) VALUES (?, ?, ?)");

// One way a store writes: true when it says the write was stored.
struct WritePath
{
    const char* name;
    std::function<bool(const QString& text)> write;
    bool postgresOnly = false;
};

const QList<WritePath>& writePaths()
{
    static const QList<WritePath> paths = {
        {"the contact type store",
         [](const QString& text) { return InsertType(text, QStringLiteral("5"), QStringLiteral("T")); }},
        {"a statement",
         [](const QString& text) {
             return Sql::exec(Db::main(), kInsert, {text, QStringLiteral("T"), 5});
         }},
        {"a kept statement",
         [](const QString& text) {
             QSqlQuery& query = KeptStatements::get(Db::main(), kInsert);
             return KeptStatements::run(query, {text, QStringLiteral("T"), 5});
         }},
        {"a statement prepared by hand",
         [](const QString& text) {
             QSqlQuery query(Db::main());
             if (!Sql::prepare(query, kInsert))
                 return false;
             query.addBindValue(text);
             query.addBindValue(QStringLiteral("T"));
             query.addBindValue(5);
             return Sql::runPrepared(query) && !query.lastError().isValid();
         }},
        {"a change of several statements",
         [](const QString& text) {
             Transaction change(Db::main());
             return Sql::exec(Db::main(), kInsert, {text, QStringLiteral("T"), 5}) &&
                    Sql::exec(Db::main(), kInsert, {QString(text + QStringLiteral(" 2")), QStringLiteral("T"), 6}) &&
                    change.commit();
         }},
        {"a watched statement",
         [](const QString& text) {
             QSqlError error;
             return WatchedStatement::exec(
                 Db::main(), kInsert, {text, QStringLiteral("T"), 5}, [] {}, &error);
         }},
        {"rows added in bulk",
         [](const QString& text) {
             Transaction change(Db::main());
             BulkRows rows(change, QStringLiteral("ContactType"),
                           {QStringLiteral("ContactType"), QStringLiteral("TypeOfType"), QStringLiteral("Sequence")});
             rows.add({text, QStringLiteral("T"), 5});
             QSqlError error;
             return rows.flush(&error) && change.commit();
         }},
        {"statements sent at once",
         [](const QString& text) {
             QList<PgPipeline::Outcome> outcomes;
             QSqlError error;
             return PgPipeline::run(Db::main(), {{kInsert, {text, QStringLiteral("T"), 5}}}, outcomes, error);
         },
         true},
    };
    return paths;
}

const QList<QStringList> kPageRows = {
    {QStringLiteral("12/20/2024"), QStringLiteral("AD"), QStringLiteral("Call back")}};

struct SwitchOff
{
    const char* how;
    std::function<void()> apply;
};

class AccountWritesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LogOnAs(9100, QStringLiteral("Gale Keeper"), QStringLiteral("GK"), true);
        StoreLogonFlags(true);
        m_account = gConciergeID;
    }

    void setAccount(const char* column, const QVariant& value) const
    {
        // The column is the test's own constant.
        Sql::exec(db(),
                  QStringLiteral("UPDATE Zedodidur SET ") + QLatin1String(column) +
                      QStringLiteral(" = ? WHERE ConciergeID = ?"),
                  {value, m_account});
    }

    QList<SwitchOff> switchOffs() const
    {
        return {
            {"switched off", [this] { setAccount("Status", QStringLiteral("I")); }},
            {"made read-only", [this] { setAccount("ReadOnly", 1); }},
            {"removed",
             [this] { Sql::exec(db(), QStringLiteral("DELETE FROM Zedodidur WHERE ConciergeID = ?"), {m_account}); }},
        };
    }

    qint64 stored(const QString& text) const
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ContactType WHERE ContactType LIKE ?"),
                           {QString(text + QLatin1Char('%'))})
            .value_or(-1)
            .toLongLong();
    }

    qint32 m_account = 0;
};

TEST_P(AccountWritesTest, EveryWritePathRefusesASwitchedOffAccountInsideAQuestionsSave)
{
    const bool postgres = PgPipeline::available(db());
    int ran = 0;
    for (const WritePath& path : writePaths()) {
        if (path.postgresOnly && !postgres)
            continue;
        for (const SwitchOff& off : switchOffs()) {
            SCOPED_TRACE(std::string(path.name) + ", " + off.how);
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A', ReadOnly = 0")));
            StoreLogonFlags(true);
            off.apply();
            const QString text =
                QStringLiteral("Gate ") + QLatin1String(path.name) + QLatin1Char(' ') + QLatin1String(off.how);
            prompt.clear();
            prompt.allowUnexpected();
            bool said = true;
            {
                const AccountWrites::Checked checked;
                said = path.write(text);
                // A second write in the same save is refused without a second box.
                path.write(text + QStringLiteral(" again"));
            }
            prompt.allowUnexpected(false);
            EXPECT_FALSE(said);
            EXPECT_EQ(stored(text), 0);
            ASSERT_FALSE(prompt.messages().isEmpty());
            EXPECT_EQ(prompt.messages().first().text, AccountWrites::kRefusal);
            EXPECT_EQ(std::count_if(prompt.messages().cbegin(), prompt.messages().cend(),
                                    [](const Prompt::Message& m) { return m.text == AccountWrites::kRefusal; }),
                      1);
            ++ran;
        }
        // The administrator still active stores by the same path inside the same scope.
        Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A', ReadOnly = 0"));
        StoreLogonFlags(true);
        prompt.clear();
        const QString text = QStringLiteral("Kept ") + QLatin1String(path.name);
        {
            const AccountWrites::Checked checked;
            EXPECT_TRUE(path.write(text)) << path.name;
        }
        EXPECT_GE(stored(text), 1) << path.name;
        EXPECT_TRUE(prompt.messages().isEmpty()) << path.name;
    }
    EXPECT_GE(ran, 21);
}

// The message pages are files: their store asks the same account before it writes one.
TEST_P(AccountWritesTest, AMessagePageIsNotWrittenForASwitchedOffAccount)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("GK.msg"));
    for (const SwitchOff& off : switchOffs()) {
        SCOPED_TRACE(off.how);
        Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A', ReadOnly = 0"));
        StoreLogonFlags(true);
        off.apply();
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        QString error;
        {
            const AccountWrites::Checked checked;
            EXPECT_FALSE(WriteMessagePageSet(page, QStringLiteral("Held"), kPageRows, &error));
        }
        EXPECT_FALSE(QFileInfo::exists(page));
        ASSERT_EQ(prompt.messages().size(), 1);
        EXPECT_EQ(prompt.messages().first().text, AccountWrites::kRefusal);
    }
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A', ReadOnly = 0"));
    StoreLogonFlags(true);
    prompt.clear();
    QString error;
    {
        const AccountWrites::Checked checked;
        EXPECT_TRUE(WriteMessagePageSet(page, QStringLiteral("Held"), kPageRows, &error)) << error.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(page));
}

// The message page editor's close question, answered Yes, asks the right its opener hands it (the
// Others tab's), as its Save does: refused, the page stays as it was and the editor keeps the deletion.
TEST_P(AccountWritesTest, TheMessagePageEditorsCloseQuestionAsksTheRightOfItsSave)
{
    const QString network = gNetworkPath;
    gNetworkPath = TestScratchFolder(QStringLiteral("switched-off-page"));
    QDir().mkpath(MessagePagesFolder());
    ASSERT_TRUE(CreatePersonalMessagePage(MessageCenterTemplate(), gConciergeName, gConciergeInitials));
    const QString page = PersonalMessagePagePath(gConciergeInitials);
    for (const char* text : {"Call back", "Taxi at nine"})
        ASSERT_TRUE(InsertMessagePageRow(page, QStringLiteral("2024/03/05 14:00"), QStringLiteral("Bo Diaz"),
                                         QLatin1String(text))
                        .ok);
    const QString before = ReadMessagePageFile(page).value_or(QString());
    {
        const std::unique_ptr<QDialog> opened(PluggedFeatureWindows().value(FeatureWindow::MessagePageEditor)());
        auto* editor = qobject_cast<frmEditMsgCtr*>(opened.get());
        ASSERT_TRUE(editor && editor->Form_Load());
        EXPECT_EQ(editor->pageFile(), page);
        editor->show();
        editor->grdMessage_DblClick(1);
        editor->cmdDelete_Click();
        ASSERT_EQ(editor->grdMessage->Rows(), 2);
        for (const SwitchOff& off : switchOffs()) {
            SCOPED_TRACE(off.how);
            Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET Status = 'A', ReadOnly = 0"));
            StoreLogonFlags(true);
            off.apply();
            prompt.clear();
            prompt.answer(Prompt::Answer::Yes).answer(Prompt::Answer::Ok);
            closeBy(editor, CloseWay::TitleBar, {});
            EXPECT_EQ(
                prompt.texts(),
                (QStringList{kSaveChangesQuestion,
                             QStringLiteral("You are not authorized to Work with Your Personal Message Center.")}));
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->grdMessage->Rows(), 2);
            EXPECT_EQ(ReadMessagePageFile(page).value_or(QString()), before);
        }
        editor->hide();
    }
    gNetworkPath = network;
}

// What is asked of the database layer: statements that change rows or the database's shape.
TEST(AccountWritesStatements, WritesAreToldFromReads)
{
    const struct
    {
        const char* sql;
        bool writes;
    } cases[] = {
        {"INSERT INTO ContactType (ContactType) VALUES (?)", true},
        {"  update ContactType SET Sequence = 1", true},
        {"\n-- a note\nDELETE FROM ContactType", true},
        {"/* a note */ REPLACE INTO Options VALUES (1)", true},
        {"WITH gone AS (DELETE FROM ContactType RETURNING 1) SELECT COUNT(*) FROM gone", true},
        {"CREATE INDEX IX_A ON ContactType (Sequence)", true},
        {"DROP TABLE Old", true},
        {"SELECT * FROM ContactType", false},
        {"WITH listed AS (SELECT 1) SELECT * FROM listed", false},
        {"BEGIN IMMEDIATE", false},
        {"COMMIT", false},
        {"PRAGMA foreign_keys = ON", false},
        {"SET LOCAL plan_cache_mode = force_generic_plan", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccountWrites::writes(QLatin1String(c.sql)), c.writes) << c.sql;
}

// Every question about unsaved typing goes through the question layer (UnsavedChanges), whose
// Yes opens the scope, or opens the scope itself where a window asks it in its own words: a new
// question that writes around the account fails here.
TEST(AccountWritesStatements, EverySaveQuestionAsksTheAccountAsItWrites)
{
    static const QRegularExpression asked(
        QStringLiteral("Prompt::msgBox\\(\\s*(kAskSave|kSaveQuestion|kSaveChangesQuestion|QStringLiteral\\(\"Do you "
                       "wish to save)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList unchecked;
    int questions = 0;
    QDirIterator files(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        qsizetype direct = 0;
        for (QRegularExpressionMatchIterator found = asked.globalMatch(text); found.hasNext(); found.next())
            ++direct;
        questions += int(direct);
        if (text.count(QLatin1String("AccountWrites::Checked")) < direct)
            unchecked << QFileInfo(file).fileName();
    }
    EXPECT_GE(questions, 9);
    EXPECT_EQ(unchecked.join(QLatin1Char(' ')).toStdString(), "");
}

QUORVEL_DB_TEST_SUITE(AccountWritesTest);

} // namespace account_writes
