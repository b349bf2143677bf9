#pragma once

#include "ContactFormFixture.h"

#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

// Contacts of two languages for the picker and the guest list: names, addresses and keyword
// sets chosen so that each search mode and each exclusion shows in which rows come back.
class ContactPickerFixture : public ContactFormFixture
{
protected:
    void SetUp() override
    {
        ContactFormFixture::SetUp();
        gCommonContacts = false;
        // Name, address, city, area, keywords, ranking, booking id, private, closed, colour-coded,
        // on the guest list, cross streets, language.
        const char* rows[][13] = {
            {"Bay Bistro", "12 Oak Ave", "Springfield", "Harbor", "Bar", "2", "0", "0", "0", "1", "1", "Oak & Main",
             "0"},
            {"Chef's Table and Bar", "5 Elm St", "Springfield", "Uptown", "Barbecue, Wine", "1", "7", "0", "0", "0",
             "1", "", "0"},
            {"Bistro Royal", "1 Elm St", "Shelbyville", "Harbor", "Coffee", "2", "0", "0", "1", "1", "1", "", "0"},
            {"Cove Club", "9 Bay Rd", "Springfield", "Uptown", "Bar, Music", "3", "0", "1", "0", "0", "1", "", "0"},
            {"Dune Grill", "3 Pier Ln", "Springfield", "Harbor", "Steaks", "1", "0", "0", "0", "0", "0", "", "0"},
            {"Bistro Other", "2 Elm St", "Springfield", "Harbor", "Bar", "1", "0", "0", "0", "0", "1", "", "1"},
        };
        for (const auto& r : rows) {
            QVariantList values;
            for (const char* v : r)
                values << QString::fromUtf8(v);
            for (int i : {5, 6})
                values[i] = values[i].toInt();
            for (int i : {7, 8, 9, 10})
                values[i] = values[i].toInt() != 0;
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO Contact (ContactName, Address, City, DocumentLink, "
                                                 "KeywordSet, Ranking, OTRestaurantID, PublicPrivate, IsClosed, "
                                                 "IsReserved, Commissionable, CrossStreets, CommissionType) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  values));
        }
    }
    void TearDown() override
    {
        gConciergeName.clear();
        ContactFormFixture::TearDown();
    }
    qint32 idOf(const char* name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT ContactID FROM Contact WHERE ContactName = ?"),
                           {QString::fromUtf8(name)})
            .value_or(QVariant(0))
            .toInt();
    }
};
