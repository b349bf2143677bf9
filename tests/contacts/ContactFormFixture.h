/*
 * Provides what tests of a contact form need around it: a list that records calls in plain
 * members, and a fixture with a signed-on user, adjustable options and rights, and one stored
 * contact. A test sets options or rights and stores the contact, lets the code under test work on
 * the list, and then reads the list's public members. Sign-on data lives in globals that outlast a
 * test, so SetUp assigns it and TearDown clears the flags.
 */
#pragma once

#include "DbTest.h"
#include "StaffLogon.h"

#include <contacts/ContactList.h>
#include <contacts/ContactStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QList>
#include <QMap>

// The main window's result list: row 0 the heading, then one row per contact id.
class FakeContactList : public ContactList
{
public:
    // Index 0 belongs to row 1, because the heading takes row 0.
    QList<qint32> ids;
    int current = 0;
    int CurrentRow() const override { return current; }
    int RowCount() const override { return static_cast<int>(ids.size()) + 1; }
    // QList::value returns 0 outside the list, so the heading row gives id 0.
    qint32 ContactIdOfRow(int row) const override { return ids.value(row - 1); }
    void SelectRow(int row) override { current = row; }
    // The row must be between 1 and the number of ids. The current row and the recorded rewrites
    // are not shifted.
    void RemoveRow(int row) override { ids.removeAt(row - 1); }
    void RewriteRow(int row, const QMap<int, QString>& cells) override { rewritten[row] = cells; }
    void SetChosenContactId(qint32 contactId) override { chosenId = contactId; }
    // Holds the last cells written for each row, as a second rewrite replaces the first.
    QMap<int, QMap<int, QString>> rewritten;
    qint32 chosenId = 0;
};

class ContactFormFixture : public DbTest
{
protected:
    void SetUp() override
    {
        // Comes first because the steps below need the test database.
        DbTest::SetUp();
        gConciergeName = QStringLiteral("Ann Desk");
        gConciergeID = 7;
        StoreLogonFlags(true, gRestricted);
        gLanguageID = 0;
        UpdateGlobalString(QStringLiteral("USA"), StringOptionName(QStringLiteral("DefaultCountry")));
    }
    void TearDown() override
    {
        gSecureContacts = false;
        gRestricted = false;
        gAuthorized = false;
        DbTest::TearDown();
    }
    void setOption(const char* name, bool on)
    {
        // Without a WHERE clause the option changes in every row of GlobalValues.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                                  QStringLiteral(" = ?"),
                              {on}));
    }
    // Adds a row for the current gConciergeID, which SetUp makes 7.
    void setRights(const char* contacts)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO VazuzedavUdar (ConciergeID, Contacts) VALUES (?, ?)"),
                              {gConciergeID, QLatin1String(contacts)}));
    }
    qint32 storedContact()
    {
        // Seafood is offered but not chosen, while the contact's Tennis is not among the offered
        // keywords, so both mismatches occur.
        for (const char* keyword : {"Golf", "Seafood", "Wine Bar"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES (?)"), {QLatin1String(keyword)});
        const auto phone = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO ContactType (ContactType, Sequence, TypeOfType) VALUES ('Phone', 10, 'T') "
                           "RETURNING TypeID"));
        ContactRecord c;
        c.contactName = QStringLiteral("Harbor Grill");
        c.otRestaurantId = QStringLiteral("0");
        c.keywordSet = QStringLiteral("Golf, Wine Bar, Tennis");
        c.ranking = 1;
        c.rating = 5;
        c.notes = QStringLiteral("Ask for Marco");
        c.documents = {{0, QStringLiteral("Menu"), QStringLiteral("/menu.pdf")}};
        const auto id = InsertContact(c);
        // ASSERT macros cannot be used in a function that returns a value, hence EXPECT.
        EXPECT_TRUE(id && phone);
        InsertContactData(*id, static_cast<qint32>(*phone), QStringLiteral("305-555-0100"), false);
        return *id;
    }

    FakeContactList list;
};
