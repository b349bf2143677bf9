#include <interfaces/InterfaceOptionsStore.h>
#include <interfaces/RestaurantImport.h>
#include <interfaces/frmInterfaceOpt.h>

#include <common/MSFlexGrid.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include "CategorySamples.h"
#include "DbTest.h"
#include "MissingTable.h"
#include "QueryRows.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kInterfaceOptImportList =
    "MetroArea,Imported,Restaurant,Phone,Address,City,State,PostalCode,Cuisine,Neighborhood,"
    "Price,OTListID,OTID\n"
    "Boston,,Le Petit Bistro,6175551234,1 Main St,Boston,MA,02108,French,Back Bay,$$,1,501\n"
    "Boston,Yes,Old Place,6175550000,2 Elm St,Boston,MA,02109,Seafood,,$,2,502\n"
    "Boston,yes,Oyster House,6175551,3 Oak St,Boston,MA,02110,Seafood,North End,$$$,3,503\n"
    "Chicago,,Deep Dish,3125551234,4 Lake St,Chicago,IL,60601,Pizza,,$,4,504\n";

class frmInterfaceOptImportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        StoreLogonFlags(true, gRestricted);
        m_savedNetworkPath = gNetworkPath;
        gNetworkPath = TestScratchFolder(QStringLiteral("import-page"));
        CategorySamples::create(db());
        UpdateGlobalString(QStringLiteral("Boston"), QStringLiteral("OTMetroName"));
        SetValueFromKey(QStringLiteral("OTServiceURL"), QStringLiteral("https://book.example:8443/"));
        for (const auto& [name, language] :
             {std::pair{"Le Jardin", "0"}, std::pair{"Le Bistrot", "1"}, std::pair{"Chez Nous", "0"}})
            Sql::exec(db(),
                      QStringLiteral("INSERT INTO Contact (ContactName, CommissionType, Ranking) VALUES (?, ?, 3)"),
                      {QLatin1String(name), QLatin1String(language)});
    }
    void TearDown() override
    {
        gNetworkPath = m_savedNetworkPath;
        DbTest::TearDown();
    }

    static void writeList(const char* text = kInterfaceOptImportList)
    {
        QFile file(gNetworkPath + QStringLiteral("OTList.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    std::unique_ptr<frmInterfaceOpt> open(bool chooseCategory = true)
    {
        auto window = std::make_unique<frmInterfaceOpt>();
        window->Form_Load();
        if (chooseCategory)
            window->cboCategory->setCurrentIndex(window->cboCategory->findText(QStringLiteral("Dining")));
        return window;
    }

    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }

    static void chooseIncoming(frmInterfaceOpt* window, int row)
    {
        window->grdIncoming->setRow(row);
        window->grdIncoming_DblClick();
    }

    QString m_savedNetworkPath;
};

TEST_P(frmInterfaceOptImportTest, SearchListRefusesInTheOrderOfItsChecks)
{
    struct Case
    {
        bool file;
        bool category;
        const char* area;
        const char* message;
    };
    const Case cases[] = {
        {false, false, "", "You have not downloaded the Open Table List file (OTList.mdb)\rfrom our ftp site."},
        {true, false, "", "You must select the Logbook Category used for Open Table Reservations\rbefore"},
        {true, true, "  ", "You must define your Metropolitan Area before you import your restaurants."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QFile::remove(gNetworkPath + QStringLiteral("OTList.csv"));
        if (c.file)
            writeList();
        UpdateGlobalString(QLatin1String(c.area), QStringLiteral("OTMetroName"));
        auto window = open(c.category);
        prompt.clear();
        prompt.allowUnexpected();
        window->cmdImport_Click();
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().startsWith(QLatin1String(c.message)))
            << prompt.texts().first().toStdString();
        EXPECT_EQ(window->grdIncoming->Rows(), 1);
    }
}

TEST_P(frmInterfaceOptImportTest, ListsTheAreaAndAddsTheChosenRestaurant)
{
    writeList();
    auto window = open();
    window->cmdImport_Click();
    // "Yes" exactly is imported; "yes" is still listed.
    EXPECT_EQ(column(window->grdIncoming, 0), TextList({"Le Petit Bistro", "Oyster House"}));
    EXPECT_EQ(column(window->grdIncoming, 1), TextList({"(617) 555-1234", "(617) 555-1"}));
    EXPECT_EQ(column(window->grdIncoming, 11), TextList({"501", "503"}));

    // From the keyword mode, the double-click goes back to names and searches the first word.
    window->optAccess_Click(2);
    EXPECT_TRUE(window->txtSelect->isHidden());
    chooseIncoming(window.get(), 1);
    EXPECT_EQ(window->searchMode(), 0);
    EXPECT_TRUE(window->optAccess.at(0)->isChecked());
    EXPECT_EQ(window->lblData->text(), QStringLiteral("Le Petit Bistro"));
    EXPECT_EQ(window->txtSelect->text(), QStringLiteral("Le"));
    // Only the current language is listed.
    EXPECT_EQ(column(window->grdSearch, 0), TextList({"Le Jardin"}));
    window->tbsTab_Click(2);
    SaveWindowShot(window.get(), QStringLiteral("frmInterfaceOpt-import"));

    window->cmdAdd_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT Affiliation, OTRestaurantID, OTHost, CommissionType FROM Contact "
                                             "WHERE ContactName = 'Le Petit Bistro'")),
              QStringList{QStringLiteral("Dining|501|book.example|0")});
    EXPECT_EQ(column(window->grdIncoming, 0), TextList({"Oyster House"}));
    EXPECT_TRUE(window->lblData->text().isEmpty());
    EXPECT_EQ(window->lblContactID->text(), QStringLiteral("0"));

    // The last one leaves the heading row alone; a new listing shows neither.
    chooseIncoming(window.get(), 1);
    window->cmdAdd_Click();
    EXPECT_EQ(window->grdIncoming->Rows(), 1);
    window->cmdImport_Click();
    EXPECT_EQ(window->grdIncoming->Rows(), 1);
}

TEST_P(frmInterfaceOptImportTest, UpdateWritesTheListIntoTheChosenContact)
{
    writeList();
    auto window = open();
    window->cmdImport_Click();
    chooseIncoming(window.get(), 2);
    window->txtSelect->setText(QStringLiteral("Chez"));
    EXPECT_EQ(window->grdSearch->Rows(), 1); // typing empties the found contacts
    window->cmdSearch_Click();
    ASSERT_EQ(column(window->grdSearch, 0), TextList({"Chez Nous"}));
    window->grdSearch->setRow(1);
    window->grdSearch_DblClick();
    EXPECT_EQ(window->lblRestaurant->text(), QStringLiteral("Chez Nous"));
    EXPECT_NE(window->lblContactID->text(), QStringLiteral("0"));

    // Typing again drops the chosen contact.
    window->txtSelect->setText(QStringLiteral("Che"));
    EXPECT_EQ(window->lblContactID->text(), QStringLiteral("0"));
    EXPECT_TRUE(window->lblRestaurant->text().isEmpty());
    window->cmdSearch_Click();
    window->grdSearch->setRow(1);
    window->grdSearch_DblClick();

    // The contact chosen is linked, whatever its hidden label is made to say.
    window->lblContactID->setText(QStringLiteral("0"));
    window->cmdSelect_Click();
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT ContactName, Address, OTNeighborhood, OTPrice, OTRestaurantID "
                                             "FROM Contact WHERE ContactName = 'Chez Nous'")),
              QStringList{QStringLiteral("Chez Nous|3 Oak St|North End|$$$|503")});
    EXPECT_EQ(column(window->grdIncoming, 0), TextList({"Le Petit Bistro"}));
    EXPECT_EQ(window->lblContactID->text(), QStringLiteral("0"));
    // The found contacts stay for the next restaurant; a new search shows the link.
    EXPECT_EQ(column(window->grdSearch, 0), TextList({"Chez Nous"}));
    window->cmdSearch_Click();
    EXPECT_EQ(column(window->grdSearch, 7), TextList({"503"}));
}

TEST_P(frmInterfaceOptImportTest, NothingChosenAFailureOrAnotherDeskKeepTheListRight)
{
    writeList();
    auto window = open();
    window->cmdImport_Click();
    prompt.allowUnexpected();
    window->cmdAdd_Click();
    window->cmdSelect_Click();
    EXPECT_EQ(prompt.texts(),
              TextList({"Please select the Restaurant to Add.", "Please select the Restaurant to Update."}));

    // A write that fails marks nothing and keeps the restaurant listed.
    prompt.clear();
    chooseIncoming(window.get(), 1);
    {
        MissingTable missing(db(), QStringLiteral("Contact"));
        window->cmdAdd_Click();
    }
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("InsertContactI of Module modDatabase")));
    EXPECT_EQ(column(window->grdIncoming, 0), TextList({"Le Petit Bistro", "Oyster House"}));
    EXPECT_TRUE(ImportedListIds().isEmpty());

    // Another desk imported it meanwhile: the desk is told and the row leaves.
    prompt.clear();
    RestaurantRow other;
    other.restaurant = QStringLiteral("Le Petit Bistro");
    other.otListId = 1;
    other.otId = 501;
    ASSERT_EQ(AddRestaurant(other, QStringLiteral("Dining"), QString()), ImportResult::Done);
    chooseIncoming(window.get(), 1);
    window->cmdAdd_Click();
    EXPECT_EQ(prompt.texts(), QStringList{AlreadyImportedMessage()});
    EXPECT_EQ(column(window->grdIncoming, 0), TextList({"Oyster House"}));
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM Contact WHERE OTRestaurantID = 501")),
              QStringList{QStringLiteral("1")});
}

TEST_P(frmInterfaceOptImportTest, ARowWithoutItsServiceIdStopsTheListing)
{
    writeList("MetroArea,Restaurant,OTListID,OTID\nBoston,First,1,501\nBoston,Broken,2,\nBoston,Third,3,503\n");
    auto window = open();
    prompt.allowUnexpected();
    window->cmdImport_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("GetOpenTableIL of Module modDatabase")));
    EXPECT_EQ(column(window->grdIncoming, 0), TextList({"First"}));
}

TEST_P(frmInterfaceOptImportTest, SearchHeadingFollowsTheCrossStreetsOption)
{
    for (const bool on : {false, true}) {
        Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureB2 = ?"), {on ? 1 : 0});
        EXPECT_EQ(open()->grdSearch->TextMatrix(0, 3), on ? QStringLiteral("Cross Streets") : QStringLiteral("City"));
    }
}

TEST_P(frmInterfaceOptImportTest, AnUnreadableSwitchStopsTheLoadWithItsBox)
{
    SetValueFromKey(QStringLiteral("Dirazudid"), QStringLiteral("maybe"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Golf')"));
    prompt.allowUnexpected();
    auto window = open();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Error 13 (Type mismatch) in procedure Form_Load of Form frmInterfaceOpt")});
    // The pages before it were loaded; the contact interface lists were not.
    EXPECT_EQ(window->txtOTMetroName->text(), QStringLiteral("Boston"));
    EXPECT_EQ(window->grdKeywords->Rows(), 1);

    for (const auto& [stored, on] : {std::pair{"TRUE", true}, std::pair{"-1", true}, std::pair{"0", false}}) {
        prompt.clear();
        SetValueFromKey(QStringLiteral("Dirazudid"), QLatin1String(stored));
        EXPECT_EQ(open()->chkEnableV->isChecked(), on) << stored;
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
}

TEST_P(frmInterfaceOptImportTest, TheServiceAddressIsKeptAndGivesTheHost)
{
    const struct
    {
        const char* typed;
        const char* host;
    } cases[] = {{"https://book.example:8443/", "book.example"},
                 {"book.example.net", "book.example.net"},
                 {"  http://127.0.0.1:9000  ", "127.0.0.1"},
                 {"", ""}};
    for (const auto& c : cases) {
        auto window = open();
        window->txtOTServiceURL->setText(QLatin1String(c.typed));
        window->cmdSaveOptions_Click();
        EXPECT_EQ(open()->txtOTServiceURL->text(), QString::fromLatin1(c.typed).trimmed());
        EXPECT_EQ(BookingServiceHost(), QLatin1String(c.host)) << c.typed;
    }
}

QUORVEL_DB_TEST_SUITE(frmInterfaceOptImportTest);

} // namespace
