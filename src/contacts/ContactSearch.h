#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The contact search of the main window's Contacts tab and the lists its criteria offer.
// Contacts live on the common connection when the site shares its contacts (gCommonContacts).

// The criteria of one search, as the tab's controls hold them.
struct ContactSearch
{
    // 10 name, 11 contact data, 12 address, 13 keyword, 14 none, 15 restaurants with an
    // online-booking id.
    int criterion = 10;
    // The sort list's code, 10 to 17.
    int sortCode = 10;
    // Criteria 10 to 12: the text, at the start of the field or anywhere in it.
    QString text;
    bool startsWith = false;
    // Criterion 13: the keyword.
    QString keyword;
    // The chosen city, or with 'byArea' the chosen area; empty for any.
    QString city;
    bool byArea = false;
    // The language of the contact entries.
    int languageId = 0;
};

// The number of contacts in the current language (gLanguageID); 0 on any failure.
qint32 GetContactCount();

// The rows of the search, each with the 14 texts of the Contacts grid in column order.
// Nothing after the error box.
std::optional<QList<QStringList>> GetTheContactsSQL(const ContactSearch& search);
