/*
 * Checks how a map link is built and how the map page of the main window fills, saves and uses its
 * two addresses. The fixture writes a known property address to the database, loads the window,
 * and puts a recorder in place of the URL opener, so links are collected in mapAddresses and no
 * browser starts. The tests call the window's handlers directly and compare the five boxes of
 * either point, the stored values or the link recorded. What a save stores is read back through
 * GetStringValue, so the database is checked and not just the screen.
 */
#include <common/Files.h>
#include <options/MapLink.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include "MainWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Spaces around a value are trimmed, inner ones become "+", and a comma or "#" inside a box is
// escaped: "1 Main St, #2" gives "1+Main+St%2C+%232". The commas between the boxes stay plain. A
// blank box is sent as "%20", so an empty address still has its five places.
TEST(MapLinkTest, EachBoxIsEncodedAndTheSeparatorsAreNot)
{
    const MapAddress from{QStringLiteral(" Harbor Inn "), QStringLiteral("1 Main St, #2"), QStringLiteral("Key West"),
                          QStringLiteral("FL"), QStringLiteral("33040")};
    EXPECT_EQ(BuildMapLink(QStringLiteral("https://maps.example/dir.aspx"), from, MapAddress{}, QStringLiteral("77")),
              QStringLiteral("https://maps.example/dir.aspx?from=1+Main+St%2C+%232,Key+West,FL,33040 (Harbor+Inn)"
                             "&to=%20,%20,%20,%20 (%20)&ID=77"));
}

// Kept at namespace scope because recordMapOpen is a free function and has no fixture to write to;
// SetUp empties it for each test.
QStringList mapAddresses;

bool recordMapOpen(const QString& address)
{
    mapAddresses << address;
    return true;
}

class frmSearchMapTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        mapAddresses.clear();
        // Installed before the window loads, so no link can reach the real opener.
        SetUrlOpener(&recordMapOpen);
        const std::pair<const char*, const char*> property[] = {{"MapName", "Harbor Inn"},
                                                                {"MapAddress", "1 Main St"},
                                                                {"MapCity", "Key West"},
                                                                {"MapState", "FL"},
                                                                {"MapPostalCode", "33040"}};
        // UPDATE changes only rows that already exist, so the database must come with these five
        // names. The values are in place before load().
        for (const auto& [name, value] : property)
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalString SET StringValue = ? WHERE StringName = ?"),
                                  {QLatin1String(value), QLatin1String(name)}));
        load();
    }
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        MainWindowTest::TearDown();
    }
    // 1 gives the starting point, any other number the ending point, always in the order name,
    // address, city, state, postal code.
    QStringList point(int which) const
    {
        const frmSearch* w = window.get();
        const QList<QLineEdit*> boxes =
            which == 1 ? QList<QLineEdit*>{w->txtName1, w->txtAddress1, w->txtCity1, w->txtState1, w->txtPostalCode1}
                       : QList<QLineEdit*>{w->txtName2, w->txtAddress2, w->txtCity2, w->txtState2, w->txtPostalCode2};
        QStringList texts;
        for (const QLineEdit* box : boxes)
            texts << box->text();
        return texts;
    }
    static QStringList texts(std::initializer_list<const char*> values)
    {
        QStringList list;
        for (const char* value : values)
            list << QLatin1String(value);
        return list;
    }
};

TEST_P(frmSearchMapTest, ThePropertyIsCopiedIntoEitherPointByTheOptions)
{
    frmSearch* w = window.get();
    logOn(UserKind::Administrator);
    // A leftover that selecting the map page must wipe: both points then start with nothing but
    // the property's city and state.
    w->txtName1->setText(QStringLiteral("Old"));
    w->cmdSelect_Click(7);
    EXPECT_TRUE(w->optMapAddress[2]->isChecked());
    EXPECT_EQ(point(1), texts({"", "", "Key West", "FL", ""}));
    EXPECT_EQ(point(2), texts({"", "", "Key West", "FL", ""}));

    // The ending point keeps what differs from the property, and the property's city and state.
    w->txtName2->setText(QStringLiteral("Harbor Inn"));
    w->txtAddress2->setText(QStringLiteral("9 Duval St"));
    w->txtState2->setText(QStringLiteral("fl"));
    // Option 0 puts the property into the starting point. At the ending point "Harbor Inn" equals
    // the property's name and is blanked, "9 Duval St" differs and stays, and "fl" comes out blank
    // although its case differs from "FL".
    w->optMapAddress_Click(0);
    EXPECT_EQ(point(1), texts({"Harbor Inn", "1 Main St", "Key West", "FL", "33040"}));
    EXPECT_EQ(point(2), texts({"", "9 Duval St", "Key West", "", ""}));
    EXPECT_FALSE(w->cmdSaveAddress->isHidden());

    // The same copy in the other direction. The save button goes away, since the property is no
    // longer the starting point.
    w->optMapAddress_Click(1);
    EXPECT_TRUE(w->cmdSaveAddress->isHidden());
    EXPECT_EQ(point(2), texts({"Harbor Inn", "1 Main St", "Key West", "FL", "33040"}));
    EXPECT_EQ(point(1), texts({"", "", "Key West", "FL", ""}));

    // Only administrators are offered the save, and only they are let save.
    logOn(UserKind::Ordinary, {QStringLiteral("Administration:9")});
    w->optMapAddress_Click(0);
    EXPECT_TRUE(w->cmdSaveAddress->isHidden());
    w->txtName1->setText(QStringLiteral("Not Saved"));
    prompt.answer(Prompt::Answer::Ok);
    // Called directly because the button is hidden: the handler has to refuse by itself, and the
    // stored name must stay as it was.
    w->cmdSaveAddress_Click();
    EXPECT_EQ(GetStringValue(QStringLiteral("MapName")), QStringLiteral("Harbor Inn"));
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("You are not authorized to use this Administration feature.")});
}

TEST_P(frmSearchMapTest, SaveNeedsAFullStartingPointAndTheMapOpensWithEveryBoxEncoded)
{
    frmSearch* w = window.get();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(7);
    w->optMapAddress_Click(0);
    w->txtName1->setText(QStringLiteral("Harbor Inn & Spa"));
    // A single space counts as an empty box, so the save is refused and the stored code stays
    // 33040.
    w->txtPostalCode1->setText(QStringLiteral(" "));
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSaveAddress_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("We require a full address for MapPoint to work properly.")});
    EXPECT_EQ(GetStringValue(QStringLiteral("MapPostalCode")), QStringLiteral("33040"));

    w->txtPostalCode1->setText(QStringLiteral("33041"));
    // Drops the refusal above, so the count of one message covers the successful save alone.
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdSaveAddress_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).text, QStringLiteral("Your address has been saved."));
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Address Saved"));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Information);
    EXPECT_EQ(GetStringValue(QStringLiteral("MapName")), QStringLiteral("Harbor Inn & Spa"));
    EXPECT_EQ(GetStringValue(QStringLiteral("MapPostalCode")), QStringLiteral("33041"));

    // The hidden hot spot: the right button with Ctrl alone gives the sample ending point.
    w->imgHidden_MouseUp(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    w->imgHidden_MouseUp(Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(point(2), texts({"", "", "Key West", "FL", ""}));
    w->imgHidden_MouseUp(Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(point(2), texts({"Harbor Grill", "100 Ocean Drive", "Miami Beach", "FL", "33139"}));

    SetValueFromKey(QStringLiteral("MapURL"), QStringLiteral("https://maps.example/dir.aspx"));
    SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("77"));
    w->cmdMakeMap_Click();
    // The name's "&" becomes "%26"; left plain it would read as the start of another parameter,
    // like the "&to=" and "&ID=" around it.
    EXPECT_EQ(mapAddresses,
              QStringList{QStringLiteral("https://maps.example/dir.aspx?from=1+Main+St,Key+West,FL,33041 "
                                         "(Harbor+Inn+%26+Spa)&to=100+Ocean+Drive,Miami+Beach,FL,33139 (Harbor+Grill)"
                                         "&ID=77")});
}

QUORVEL_DB_TEST_SUITE(frmSearchMapTest);

} // namespace
