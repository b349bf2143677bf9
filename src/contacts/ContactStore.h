#pragma once

#include <common/DocumentLinks.h>
#include <platform/db/Transaction.h>

#include <QList>
#include <QSqlError>
#include <QString>

#include <optional>

// One contact (a restaurant, vendor, service provider ...) as the contact manager edits it:
// the Contact row, its three long texts and, for a new row, the document links it is born
// with. Every contact table lives on the common database while it holds the contacts.
struct ContactRecord
{
    // Set by the database and the store; the writers ignore them.
    qint32 contactId = 0;
    QString languageId; // CommissionType: the language of this entry, fixed at insert
    QString enteredBy, entryDate, entryTime;
    QString updateDate, luInitials;

    QString contactName, nickName, address, crossStreets, city, state, country, postalCode;
    QString affiliation;    // the logbook category; empty when none
    QString otRestaurantId; // the booking service's id as typed; must read as a number
    qint16 rating = 0;      // 0 not rated, 1-5
    qint16 ranking = 3;     // 1 "At the Top" ... 5 "At the Bottom"
    QString proximity, keywordSet;
    bool publicPrivate = false;  // private entry
    bool commissionable = false; // print on the guest list
    bool isReserved = false;     // colour-coded on the search display
    bool isClosed = false;       // colour-coded as closed
    QString graphicFile;
    QString documentLink; // the contact's area
    QString guestInfo;
    QString otCuisine, otNeighborhood, otPrice, otHost;

    QString notes;      // text "C"
    QString directions; // text "D"
    QString guestList;  // text "G"

    QList<DocumentLink> documents; // copied to a new row only
    qint32 rowVersion = 0;         // as read or last saved here (see RowVersion)
};

// The connection of every contact table.
QSqlDatabase ContactsConnection();

// What a save stamps a contact with: UpdateDate (today by the clock every desk shares) and
// LUInitials (the user's initials).
struct ContactStamp
{
    QString updateDate, luInitials;
};
ContactStamp ContactSaveStamp();

// Stores a new contact in the current language (gLanguageID), stamped with the user and the
// time, with its long texts and links, all or nothing. The new ContactID; nothing after the
// box "Occurred at:  InsertContact of Module modDatabase".
std::optional<qint32> InsertContact(const ContactRecord& contact);
// The insert of InsertContact in the caller's transaction on ContactsConnection(), for the given
// language and without a box: the new ContactID, or nothing with the failure in 'error'.
std::optional<qint32> InsertContactIn(Transaction& transaction, const ContactRecord& contact, const QString& languageId,
                                      QSqlError* error);
// Rewrites the contact's row and long texts, never its language or creation stamp, while the
// contact is still as the window read it (contact.rowVersion, which moves on with the save). False
// (nothing changed) after the box, or without one when another workstation saved the contact
// meanwhile (RecordChangedError in 'failure').
bool UpdateContact(qint32 contactId, ContactRecord& contact, QSqlError* failure = nullptr);

// Whether values of the contact type are mail addresses: its type of type is "E", or it is the
// type the vendor e-mails of logbook entries go to ("Business E-Mail Address").
bool IsMailContactType(qint32 typeId);
// The contact's value of one type. The value is stored as given; a value of a mail type
// (IsMailContactType) that is not one plain address is refused with the box, and nothing stored.
// A change only while the value still has the row version the window read (false without a box,
// RecordChangedError in 'failure', when another workstation changed it meanwhile).
bool InsertContactData(qint32 contactId, qint32 typeId, const QString& value, bool isPrivate);
bool UpdateContactData(qint32 contactId, qint32 typeId, qint32 rowVersion, const QString& value, bool isPrivate,
                       QSqlError* failure = nullptr);

// Deletes the contact with everything kept under it where the contacts live (its long texts,
// values and document links) in one transaction, then its dated status messages in the main
// database. False, with nothing deleted, after the box "Occurred at:  <step> of Module
// modDatabase"; a failure with the status messages is shown but the contact stays deleted.
bool RemoveContact(qint32 contactId);

// 0, or the error number; no box.
qint32 DeleteContact(qint32 contactId);
qint32 DeleteContactData(qint32 contactId, qint32 typeId);
qint32 DeleteContactDataAll(qint32 contactId);

// Part 0 name, 1 address, 2 city, 3 state, 4 postal code of the contact; empty for any other
// part and on any failure.
QString GetContactAddress(qint32 contactId, int part);
QString GetContactName(qint32 contactId);
// The contact's value of the type "Business E-Mail Address"; empty when none.
QString GetEmailAddressC(qint32 contactId);
QString GetContactGraphic(qint32 contactId);
