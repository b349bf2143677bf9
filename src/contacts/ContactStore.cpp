#include "ContactStore.h"

#include "TicklerStore.h"

#include <common/Clock.h>
#include <common/EmailAddress.h>
#include <common/TextChunkStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/ChangeSteps.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <platform/db/Sql.h>
#include <platform/ProgramState.h>

#include <QSqlQuery>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
// The error number of a value that does not convert (the booking-service id).
constexpr int kTypeMismatch = 13;

const QString kInsert = QStringLiteral(
    "INSERT INTO Contact (ContactName, NickName, Address, CrossStreets, City, State, Country, PostalCode, "
    "Affiliation, OTCuisine, OTNeighborhood, OTPrice, OTHost, OTRestaurantID, Rating, Ranking, Proximity, "
    "KeywordSet, PublicPrivate, Commissionable, IsReserved, IsClosed, GraphicFile, DocumentLink, UpdateDate, "
    "LUInitials, GuestInfo, CommissionType, EntryDate, EntryTime, EnteredBy) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "RETURNING ContactId");
const QString kUpdate = QStringLiteral(
    "UPDATE Contact SET ContactName = ?, NickName = ?, Address = ?, CrossStreets = ?, City = ?, State = ?, "
    "Country = ?, PostalCode = ?, Affiliation = ?, OTCuisine = ?, OTNeighborhood = ?, OTPrice = ?, OTHost = ?, "
    "OTRestaurantID = ?, Rating = ?, Ranking = ?, Proximity = ?, KeywordSet = ?, PublicPrivate = ?, "
    "Commissionable = ?, IsReserved = ?, IsClosed = ?, GraphicFile = ?, DocumentLink = ?, UpdateDate = ?, "
    "LUInitials = ?, GuestInfo = ?, RowVersion = RowVersion + 1 WHERE ContactId = ? AND RowVersion = ?");
const QString kContactStored = QStringLiteral("SELECT 1 FROM Contact WHERE ContactId = ?");
const QString kInsertData =
    QStringLiteral("INSERT INTO ContactData (ContactID, TypeID, ContactData, PublicPrivate) VALUES (?, ?, ?, ?)");
const QString kUpdateData =
    QStringLiteral("UPDATE ContactData SET ContactData = ?, PublicPrivate = ?, RowVersion = RowVersion + 1 "
                   "WHERE ContactID = ? AND TypeID = ? AND RowVersion = ?");
const QString kDataStored = QStringLiteral("SELECT 1 FROM ContactData WHERE ContactID = ? AND TypeID = ?");
const QString kDeleteContact = QStringLiteral("DELETE FROM Contact WHERE ContactId = ?");
const QString kDeleteData = QStringLiteral("DELETE FROM ContactData WHERE ContactID = ? AND TypeID = ?");
const QString kDeleteDataAll = QStringLiteral("DELETE FROM ContactData WHERE ContactID = ?");
const QString kDeleteLinks = QStringLiteral("DELETE FROM ContactDocs WHERE ContactID = ? AND SourceType = 'C'");
const QString kSelectAddress =
    QStringLiteral("SELECT ContactName, Address, City, State, PostalCode FROM Contact WHERE ContactId = ?");
const QString kSelectName = QStringLiteral("SELECT ContactName FROM Contact WHERE ContactId = ?");
const QString kSelectGraphic = QStringLiteral("SELECT GraphicFile FROM Contact WHERE ContactId = ?");
const QString kSelectEmail = QStringLiteral(
    "SELECT d.ContactData FROM ContactData d, ContactType t WHERE d.ContactID = ? AND d.TypeID = t.TypeID "
    "AND t.ContactType = 'Business E-Mail Address'");
const QString kSelectMailType = QStringLiteral(
    "SELECT 1 FROM ContactType WHERE TypeID = ? AND (TypeOfType = 'E' OR ContactType = 'Business E-Mail Address')");

// The kinds of the three long texts, in the order they are written.
struct LongText
{
    const char* kind;
    QString ContactRecord::*text;
};
const LongText kLongTexts[] = {
    {"C", &ContactRecord::notes},
    {"D", &ContactRecord::directions},
    {"G", &ContactRecord::guestList},
};

} // namespace

ContactStamp ContactSaveStamp()
{
    return {Vb::dbDate(Clock::sharedNow(ContactsConnection()).date()), gConciergeInitials};
}

namespace {

// The values that insert and update share, in the order of both statements.
QVariantList rowValues(const ContactRecord& c, qint32 restaurantId, const ContactStamp& stamp)
{
    return {c.contactName,
            c.nickName,
            c.address,
            c.crossStreets,
            c.city.trimmed(),
            c.state,
            c.country,
            c.postalCode,
            c.affiliation,
            c.otCuisine,
            c.otNeighborhood,
            c.otPrice,
            c.otHost,
            restaurantId,
            c.rating,
            c.ranking,
            c.proximity,
            c.keywordSet,
            c.publicPrivate,
            c.commissionable,
            c.isReserved,
            c.isClosed,
            c.graphicFile,
            c.documentLink,
            stamp.updateDate,
            stamp.luInitials,
            c.guestInfo};
}

// The booking-service id as a number; nothing when the text is none.
std::optional<qint32> restaurantId(const QString& text)
{
    if (!Vb::IsNumeric(text) || !Vb::FitsCLng(Vb::toNumber(text)))
        return std::nullopt;
    return Vb::CLng(Vb::toNumber(text));
}

bool refuseRestaurantId(const QString& procedure)
{
    Prompt::errorBoxOccurredAt(kTypeMismatch, procedure, kModule, QStringLiteral("Type mismatch"));
    return false;
}

bool writeLongTexts(Transaction& transaction, qint32 contactId, const ContactRecord& contact, bool replace,
                    QSqlError* error)
{
    for (const LongText& longText : kLongTexts) {
        const QString kind = QLatin1String(longText.kind);
        if (replace && !DeleteECT(transaction, contactId, kind, error))
            return false;
        if (!InsertECT(transaction, contactId, kind, contact.*longText.text, error))
            return false;
    }
    return true;
}

void reportFailure(const ChangeSteps& change)
{
    Prompt::errorBoxOccurredAt(Db::errorNumber(change.error()), change.failedProcedure(), kModule,
                               change.error().text());
}

bool writeData(const QString& procedure, const QString& sql, const QVariantList& values)
{
    QSqlError error;
    if (Sql::exec(ContactsConnection(), sql, values, &error))
        return true;
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModule, error.text());
    return false;
}

// A mail address is handed to the mail program as a recipient: only a plain one is stored.
bool mailValueRefused(const QString& procedure, qint32 typeId, const QString& value)
{
    const QString address = value.trimmed();
    if (IsPlainEmailAddress(address) || !IsMailContactType(typeId))
        return false;
    Prompt::errorBoxOccurredAt(0, procedure, kModule, RefusedEmailAddressMessage(address));
    return true;
}

qint32 deleteRows(const QString& sql, const QVariantList& values)
{
    QSqlError error;
    return Sql::exec(ContactsConnection(), sql, values, &error) ? 0 : Db::errorNumber(error);
}

QString textOrEmpty(const QSqlDatabase& db, const QString& sql, qint32 contactId)
{
    const auto value = Sql::scalar(db, sql, {contactId});
    return value && !Sql::isNull(*value) ? value->toString() : QString();
}

// The row and its long texts of a new contact in the given language, stamped now by the clock every
// desk shares.
std::optional<qint32> insertRow(Transaction& transaction, const ContactRecord& contact, qint32 restaurantId,
                                const QString& languageId, QSqlError* error)
{
    const QDateTime now = Clock::sharedNow(transaction.db());
    QVariantList values = rowValues(contact, restaurantId, {Vb::dbDate(now.date()), gConciergeInitials});
    values << languageId << Vb::dbDate(now.date()) << now.toString(QStringLiteral("HH:mm")) << gConciergeName;
    const auto id = Sql::insertId(transaction.db(), kInsert, values, error);
    if (!id || !writeLongTexts(transaction, static_cast<qint32>(*id), contact, false, error))
        return std::nullopt;
    return static_cast<qint32>(*id);
}

} // namespace

std::optional<qint32> InsertContactIn(Transaction& transaction, const ContactRecord& contact, const QString& languageId,
                                      QSqlError* error)
{
    const auto otId = restaurantId(contact.otRestaurantId);
    if (!otId) {
        *error = QSqlError(QString(), QStringLiteral("The booking service id is no number."), QSqlError::UnknownError,
                           QString::number(kTypeMismatch));
        return std::nullopt;
    }
    return insertRow(transaction, contact, *otId, languageId, error);
}

QSqlDatabase ContactsConnection()
{
    return Db::mainOrCommon(gCommonContacts);
}

std::optional<qint32> InsertContact(const ContactRecord& contact)
{
    const QString procedure = QStringLiteral("InsertContact");
    const auto otId = restaurantId(contact.otRestaurantId);
    if (!otId) {
        refuseRestaurantId(procedure);
        return std::nullopt;
    }
    qint32 contactId = 0;
    ChangeSteps change(ContactsConnection());
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    const auto id = insertRow(transaction, contact, *otId, QString::number(gLanguageID), error);
                    contactId = id.value_or(0);
                    return id.has_value();
                }) &&
        change.step(QStringLiteral("InsertCloneDocument"),
                    [&](Transaction& transaction, QSqlError* error) {
                        for (const DocumentLink& link : contact.documents) {
                            if (!InsertCloneDocument(transaction, contactId, link.description, link.location, error))
                                return false;
                        }
                        return true;
                    }) &&
        change.commit();
    if (change.failed()) {
        reportFailure(change);
        return std::nullopt;
    }
    return contactId;
}

bool UpdateContact(qint32 contactId, ContactRecord& contact, QSqlError* failure)
{
    const QString procedure = QStringLiteral("UpdateContact");
    const auto otId = restaurantId(contact.otRestaurantId);
    if (!otId)
        return refuseRestaurantId(procedure);
    QVariantList values = rowValues(contact, *otId, ContactSaveStamp());
    values << contactId << contact.rowVersion;

    ChangeSteps change(ContactsConnection());
    change.step(procedure,
                [&](Transaction& transaction, QSqlError* error) {
                    const RowVersion::Write written =
                        RowVersion::update(transaction.db(), kUpdate, values, kContactStored, contactId, error);
                    // A contact deleted meanwhile gets no texts again, as before.
                    if (written == RowVersion::Write::Gone)
                        return true;
                    return written == RowVersion::Write::Saved &&
                           writeLongTexts(transaction, contactId, contact, true, error);
                }) &&
        change.commit();
    if (failure)
        *failure = change.error();
    if (change.failed()) {
        if (!RecordChanged(change.error()))
            reportFailure(change);
        return false;
    }
    ++contact.rowVersion;
    return true;
}

bool IsMailContactType(qint32 typeId)
{
    return Sql::scalar(ContactsConnection(), kSelectMailType, {typeId}).has_value();
}

bool InsertContactData(qint32 contactId, qint32 typeId, const QString& value, bool isPrivate)
{
    const QString procedure = QStringLiteral("InsertContactData");
    return !mailValueRefused(procedure, typeId, value) &&
           writeData(procedure, kInsertData, {contactId, typeId, value, isPrivate});
}

bool UpdateContactData(qint32 contactId, qint32 typeId, qint32 rowVersion, const QString& value, bool isPrivate,
                       QSqlError* failure)
{
    if (mailValueRefused(QStringLiteral("UpdateContactData"), typeId, value))
        return false;
    return RowVersion::saveOne(ContactsConnection(), kUpdateData, {value, isPrivate, contactId, typeId, rowVersion},
                               kDataStored, {contactId, typeId}, failure, [](const QSqlError& error) {
                                   Prompt::errorBoxOccurredAt(Db::errorNumber(error),
                                                              QStringLiteral("UpdateContactData"), kModule,
                                                              error.text());
                               });
}

bool RemoveContact(qint32 contactId)
{
    // Under one lock, so that two workstations deleting at once each run their whole change.
    ChangeSteps change(ContactsConnection(), QStringLiteral("Contact"));
    change.step(QStringLiteral("DeleteECT"),
                [&](Transaction& transaction, QSqlError* error) {
                    for (const LongText& longText : kLongTexts) {
                        if (!DeleteECT(transaction, contactId, QLatin1String(longText.kind), error))
                            return false;
                    }
                    return true;
                }) &&
        change.step(QStringLiteral("DeleteContactDataAll"),
                    [&](Transaction& transaction, QSqlError* error) {
                        return Sql::exec(transaction.db(), kDeleteDataAll, {contactId}, error);
                    }) &&
        change.step(QStringLiteral("DeleteCDocument"),
                    [&](Transaction& transaction, QSqlError* error) {
                        return Sql::exec(transaction.db(), kDeleteLinks, {contactId}, error);
                    }) &&
        change.step(QStringLiteral("DeleteContact"),
                    [&](Transaction& transaction, QSqlError* error) {
                        return Sql::exec(transaction.db(), kDeleteContact, {contactId}, error);
                    }) &&
        change.commit();
    if (change.failed()) {
        reportFailure(change);
        return false;
    }
    // The status messages live in the main database, which need not be the contacts' own.
    DeleteOwnerTicklers(TicklerOwner{QLatin1Char('C'), contactId});
    return true;
}

qint32 DeleteContact(qint32 contactId)
{
    return deleteRows(kDeleteContact, {contactId});
}

qint32 DeleteContactData(qint32 contactId, qint32 typeId)
{
    return deleteRows(kDeleteData, {contactId, typeId});
}

qint32 DeleteContactDataAll(qint32 contactId)
{
    return deleteRows(kDeleteDataAll, {contactId});
}

QString GetContactAddress(qint32 contactId, int part)
{
    if (part < 0 || part > 4)
        return {};
    QSqlQuery query = Sql::run(ContactsConnection(), kSelectAddress, {contactId});
    if (!query.next() || Sql::isNull(query.value(part)))
        return {};
    return query.value(part).toString();
}

QString GetContactName(qint32 contactId)
{
    return textOrEmpty(ContactsConnection(), kSelectName, contactId);
}

QString GetEmailAddressC(qint32 contactId)
{
    return textOrEmpty(ContactsConnection(), kSelectEmail, contactId);
}

QString GetContactGraphic(qint32 contactId)
{
    return textOrEmpty(ContactsConnection(), kSelectGraphic, contactId);
}
