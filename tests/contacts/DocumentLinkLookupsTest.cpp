/*
 * Stores document links with InsertCDocument and checks that the web site and photo look-ups find
 * the right one. A link is told apart by its owner's kind, its owner's number and its description,
 * so the tests reuse numbers across kinds. The second test switches gCommonContacts to move
 * contact links to the common database.
 */
#include <contacts/DocumentLinkLookups.h>

#include "DbTest.h"

#include <common/DocumentLinks.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>

#include <gtest/gtest.h>

namespace {

class DocumentLinkLookupsTest : public DbTest
{
protected:
    void TearDown() override
    {
        // Done here rather than in the test, so the flag is reset and the common database closed
        // even when a test stops early.
        gCommonContacts = false;
        Db::close(Db::kCommon);
        DbTest::TearDown();
    }
};

TEST_P(DocumentLinkLookupsTest, EachLookUpAnswersOnlyItsOwnKindAndDescription)
{
    // 133 characters long, so that the address needs both location parts and must come back
    // joined.
    const QString site = QStringLiteral("https://harbor.example/") + QString(110, QLatin1Char('w'));
    InsertCDocument(DocumentOwner{QStringLiteral("C"), 5}, QStringLiteral("Menu"), QStringLiteral("/menu.pdf"));
    InsertCDocument(DocumentOwner{QStringLiteral("C"), 5}, QStringLiteral("Web Site"), site);
    InsertCDocument(DocumentOwner{QStringLiteral("P"), 5}, QStringLiteral("Guest Picture"), QStringLiteral("/g.png"));
    InsertCDocument(DocumentOwner{QStringLiteral("P"), 6}, QStringLiteral("Photograph"), QStringLiteral("/six.png"));

    EXPECT_EQ(CheckForWebSite(5), site) << "both location parts";
    EXPECT_EQ(CheckForWebSite(6), QString());
    EXPECT_EQ(CheckForPhoto(6), QStringLiteral("/six.png"));
    EXPECT_EQ(CheckForPhoto(5), QString()) << "the guest picture is another link";
    EXPECT_EQ(CheckForPhoto(7), QString());
}

TEST_P(DocumentLinkLookupsTest, AContactsWebSiteIsFoundWhereTheContactsLive)
{
    openCommonDatabase(QStringLiteral("commonlinks"));
    gCommonContacts = true;
    InsertCDocument(DocumentOwner{QStringLiteral("C"), 9}, QStringLiteral("Web Site"),
                    QStringLiteral("https://c.example"));
    EXPECT_EQ(CheckForWebSite(9), QStringLiteral("https://c.example"));
    gCommonContacts = false;
    // The same number finds nothing once the flag is off, so the link was stored in the common
    // database alone.
    EXPECT_EQ(CheckForWebSite(9), QString()) << "the main database holds no contact links";
}

QUORVEL_DB_TEST_SUITE(DocumentLinkLookupsTest);

} // namespace
