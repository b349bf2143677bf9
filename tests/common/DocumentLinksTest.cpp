#include <common/DocumentGridTable.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <startup/Globals.h>

#include "DbTest.h"
#include "RefusedWrites.h"

#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// A grid that records what it is given, with or without the guest picture.
class RecordingGrid final : public DocumentGrid
{
public:
    explicit RecordingGrid(bool withPicture = false) : m_picture(withPicture) {}
    void ClearDocuments() override { rows.clear(); }
    void AddDocument(const DocumentLink& link) override { rows << link; }
    bool ShowsGuestPicture() const override { return m_picture; }
    void ClearGuestPicture() override { picture = {}; }
    void SetGuestPicture(const DocumentLink& link) override { picture = link; }

    QList<DocumentLink> rows;
    DocumentLink picture;

private:
    bool m_picture;
};

class DocumentLinksTest : public DbTest
{
protected:
    void TearDown() override
    {
        gCommonContacts = false;
        gCommonEvents = false;
        DbTest::TearDown();
    }
    int count(const QSqlDatabase& database) const
    {
        return Sql::scalar(database, QStringLiteral("SELECT COUNT(*) FROM ContactDocs"))->toInt();
    }
};

TEST_P(DocumentLinksTest, LongLocationsAreSplitAfter100CharactersAndListedWhole)
{
    const DocumentOwner owner{QStringLiteral("L"), 42};
    const QString exact(100, QLatin1Char('a'));
    const QString longer = QStringLiteral("/srv/docs/") + QString(90, QLatin1Char('b')) + QStringLiteral("Z");
    ASSERT_EQ(longer.size(), 101);
    const QString longest = QString(350, QLatin1Char('c'));
    EXPECT_EQ(InsertCDocument(owner, QStringLiteral("1 exact"), exact), 0);
    EXPECT_EQ(
        InsertCDocument(owner, QStringLiteral("2 O'Hara's menu"), QStringLiteral("  ") + longer + QStringLiteral("  ")),
        0);
    EXPECT_EQ(InsertCDocument(owner, QStringLiteral("3 longest"), longest), 0);

    QSqlQuery stored =
        Sql::run(db(), QStringLiteral("SELECT FileName, FileName2 FROM ContactDocs ORDER BY Description"));
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), exact);
    EXPECT_EQ(stored.value(1).toString(), QString());
    ASSERT_TRUE(stored.next());
    EXPECT_EQ(stored.value(0).toString(), longer.left(100));
    EXPECT_EQ(stored.value(1).toString(), QStringLiteral("Z"));

    RecordingGrid grid;
    GetCDocuments(grid, owner);
    ASSERT_EQ(grid.rows.size(), 3);
    EXPECT_EQ(grid.rows[0].location, exact);
    EXPECT_EQ(grid.rows[1].description, QStringLiteral("2 O'Hara's menu"));
    EXPECT_EQ(grid.rows[1].location, longer);
    EXPECT_EQ(grid.rows[2].location, longest);

    // Another owner's links and another kind with the same id are not listed.
    RecordingGrid other;
    GetCDocuments(other, {QStringLiteral("G"), 42});
    EXPECT_TRUE(other.rows.isEmpty());
}

TEST_P(DocumentLinksTest, ChangeAndDeleteStayWithinTheOwner)
{
    const DocumentOwner group{QStringLiteral("G"), 5};
    InsertCDocument(group, QStringLiteral("Floor plan"), QStringLiteral("/docs/plan.pdf"));
    const int id = Sql::scalar(db(), QStringLiteral("SELECT DocumentID FROM ContactDocs"))->toInt();

    EXPECT_EQ(UpdateCDocument(DocumentOwner{QStringLiteral("P"), 5}, id, 0, QStringLiteral("wrong kind"),
                              QStringLiteral("x")),
              0);
    const DocumentOwner otherGroup{QStringLiteral("G"), 6};
    EXPECT_EQ(UpdateCDocument(otherGroup, id, 0, QStringLiteral("other group"), QStringLiteral("x")), 0);
    EXPECT_EQ(DeleteCDocument(otherGroup, id), 0);
    EXPECT_EQ(count(db()), 1) << "another group's delete leaves the link";
    EXPECT_EQ(UpdateCDocument(group, id, 0, QStringLiteral("Plan"), QString(120, QLatin1Char('p'))), 0);
    RecordingGrid grid;
    GetCDocuments(grid, group);
    ASSERT_EQ(grid.rows.size(), 1);
    EXPECT_EQ(grid.rows[0].description, QStringLiteral("Plan"));
    EXPECT_EQ(grid.rows[0].location, QString(120, QLatin1Char('p')));
    EXPECT_EQ(grid.rows[0].documentId, id);

    EXPECT_EQ(DeleteCDocument(group, id + 1000), 0);
    EXPECT_EQ(count(db()), 1);
    EXPECT_EQ(DeleteCDocument(group, id), 0);
    EXPECT_EQ(count(db()), 0);
}

TEST_P(DocumentLinksTest, LinksWithoutAnOwnerAreRefused)
{
    const std::optional<DocumentOwner> none;
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    EXPECT_NE(InsertCDocument(none, QStringLiteral("d"), QStringLiteral("/x")), 0);
    EXPECT_NE(UpdateCDocument(none, 1, 0, QStringLiteral("d"), QStringLiteral("/x")), 0);
    EXPECT_NE(DeleteCDocument(none, 1), 0);
    EXPECT_EQ(prompt.texts().size(), 3);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("Document links can only be kept for")));
    EXPECT_EQ(count(db()), 0);
}

TEST_P(DocumentLinksTest, GuestPictureWithAnExistingFileIsShownOnlyAsThePicture)
{
    const QString folder = TestScratchFolder(QStringLiteral("docs"));
    const QString picture = folder + QStringLiteral("/guest.png");
    QFile(picture).open(QIODevice::WriteOnly);
    const DocumentOwner profile{QStringLiteral("P"), 8};
    const qint32 pictureId = AddContactDocItem(QStringLiteral("P"), QStringLiteral("Guest Picture"), picture, 8, 0);
    ASSERT_GT(pictureId, 0);
    InsertCDocument(profile, QStringLiteral("guest picture"), folder + QStringLiteral("/gone.png"));
    InsertCDocument(profile, QStringLiteral("Passport"), folder + QStringLiteral("/passport.pdf"));

    RecordingGrid profileWindow(true);
    GetCDocuments(profileWindow, profile);
    ASSERT_EQ(profileWindow.rows.size(), 2); // the missing picture is an ordinary document
    EXPECT_EQ(profileWindow.rows[0].description, QStringLiteral("guest picture"));
    EXPECT_EQ(profileWindow.picture.documentId, pictureId);
    EXPECT_EQ(profileWindow.picture.location, picture);

    RecordingGrid otherWindow;
    GetCDocuments(otherWindow, profile);
    EXPECT_EQ(otherWindow.rows.size(), 2);

    // A second call with the id changes the same row; deleting removes it.
    EXPECT_EQ(AddContactDocItem(QStringLiteral("P"), QStringLiteral("Guest Picture"),
                                folder + QStringLiteral("/new.png"), 8, pictureId),
              pictureId);
    EXPECT_EQ(count(db()), 3);
    DeleteContactDocItem(pictureId);
    EXPECT_EQ(count(db()), 2);
}

TEST_P(DocumentLinksTest, AnEventsCopiedLinksThatFailAreToldOnceUndone)
{
    // The scripted prompt fails a box shown while the copy's transaction is open.
    prompt.allowUnexpected();
    {
        const RefusedWrites refused;
        InsertCDocumentCSR(4, {{0, QStringLiteral("Copy 1"), QStringLiteral("/1.pdf")}});
    }
    EXPECT_TRUE(prompt.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Occurred at:  InsertCDocumentCSR")))
        << prompt.texts().join(QLatin1Char('\n')).toStdString();
    RecordingGrid grid;
    GetCDocuments(grid, {QStringLiteral("E"), 4});
    EXPECT_TRUE(grid.rows.isEmpty());
}

TEST_P(DocumentLinksTest, SharedEventLinksLiveOnTheCommonDatabase)
{
    openCommonDatabase(QStringLiteral("commondocs"));
    QSqlDatabase common = Db::common();

    gCommonEvents = true;
    InsertCDocument(DocumentOwner{QStringLiteral("E"), 3}, QStringLiteral("Banquet order"), QStringLiteral("/e.pdf"));
    InsertCDocumentCSR(4, {{0, QStringLiteral("Copy 1"), QStringLiteral("/1.pdf")},
                           {0, QStringLiteral("Copy 2"), QStringLiteral("/2.pdf")}});
    InsertCloneDocument(6, QStringLiteral("Contact card"), QStringLiteral("/c.pdf")); // contacts are not shared
    EXPECT_EQ(count(common), 3);
    EXPECT_EQ(count(db()), 1);

    RecordingGrid grid;
    GetCDocuments(grid, {QStringLiteral("E"), 4});
    EXPECT_EQ(grid.rows.size(), 2);

    QTableWidget table;
    DocumentGridTable::FormatGrid(&table);
    DocumentGridTable adapter(&table);
    GetCDocuments(adapter, {QStringLiteral("E"), 4});
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("/2.pdf"));

    const int id = Sql::scalar(common, QStringLiteral("SELECT MIN(DocumentID) FROM ContactDocs"))->toInt();
    EXPECT_EQ(DeleteCDocument(DocumentOwner{QStringLiteral("E"), 3}, id), 0);
    EXPECT_EQ(count(common), 2);
}

QUORVEL_DB_TEST_SUITE(DocumentLinksTest);

} // namespace

namespace {

QStringList g_opened;
bool recordOpen(const QString& target)
{
    g_opened << target;
    return true;
}

TEST(OpenDocumentLinkTest, DocumentsOpenAndProgramsDoNot)
{
    ScriptedPrompt prompt;
    SetUrlOpener(&recordOpen);
    const QString folder = TestScratchFolder(QStringLiteral("links"));
    const QString document = folder + QStringLiteral("/menu.pdf");
    const QString program = folder + QStringLiteral("/setup.sh");
    QFile(document).open(QIODevice::WriteOnly);
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    prompt.answer(Prompt::Answer::Ok);
    OpenDocumentLink(QStringLiteral("  ") + document + QStringLiteral(" "));
    OpenDocumentLink(QStringLiteral("https://hotel.example/menu"));
    OpenDocumentLink(program);
    SetUrlOpener(nullptr);
    EXPECT_EQ(g_opened, QStringList({document, QStringLiteral("https://hotel.example/menu")}));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("programs are not started")));
}

} // namespace
