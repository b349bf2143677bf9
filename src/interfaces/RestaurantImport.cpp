#include "RestaurantImport.h"

#include <contacts/ContactStore.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/DuplicateKey.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QSqlQuery>

#include <functional>

namespace {

const QString kModule = QStringLiteral("Module modDatabase");
const QString kMark = QStringLiteral("INSERT INTO OTListImported (OTListID, ImportDate) VALUES (?, ?)");
const QString kMarks = QStringLiteral("SELECT OTListID FROM OTListImported");
const QString kLink = QStringLiteral(
    "UPDATE Contact SET Address = ?, City = ?, State = ?, PostalCode = ?, OTCuisine = ?, OTNeighborhood = ?, "
    "OTPrice = ?, OTRestaurantID = ?, UpdateDate = ?, RowVersion = RowVersion + 1 WHERE ContactID = ?");

// The mark first: a second desk importing the same restaurant stops on its unique key before it
// writes a contact, and the contact and the mark are kept or dropped together.
ImportResult markAndWrite(qint32 listId, const QString& procedure,
                          const std::function<bool(Transaction&, QSqlError*)>& write)
{
    QSqlError error;
    {
        Transaction transaction(ContactsConnection());
        if (transaction.isActive()) {
            if (!Sql::exec(transaction.db(), kMark, {listId, ContactSaveStamp().updateDate}, &error)) {
                if (Db::isDuplicateKey(error))
                    return ImportResult::AlreadyImported;
            } else if (write(transaction, &error) && transaction.commit()) {
                return ImportResult::Done;
            }
        }
        if (!error.isValid())
            error = ContactsConnection().lastError();
    }
    Prompt::errorBoxOccurredAt(Db::errorNumber(error), procedure, kModule, error.text());
    return ImportResult::Failed;
}

} // namespace

QList<qint32> ImportedListIds()
{
    QList<qint32> ids;
    QSqlQuery query = Sql::run(ContactsConnection(), kMarks);
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

ImportResult AddRestaurant(const RestaurantRow& row, const QString& category, const QString& host)
{
    ContactRecord contact;
    contact.contactName = row.restaurant;
    contact.nickName = FormatListPhone(row.phone);
    contact.address = row.address;
    contact.city = row.city;
    contact.state = row.state;
    contact.country = QStringLiteral("USA");
    contact.postalCode = row.postalCode;
    contact.affiliation = category;
    contact.otRestaurantId = QString::number(row.otId);
    contact.rating = 0;
    contact.ranking = 3;
    contact.keywordSet = QStringLiteral("Restaurant, ") + row.cuisine;
    contact.otCuisine = row.cuisine;
    contact.otNeighborhood = row.neighborhood;
    contact.otPrice = row.price;
    contact.otHost = host;
    return markAndWrite(row.otListId, QStringLiteral("InsertContactI"),
                        [&](Transaction& transaction, QSqlError* error) {
                            return InsertContactIn(transaction, contact, QStringLiteral("0"), error).has_value();
                        });
}

ImportResult LinkRestaurant(const RestaurantRow& row, qint32 contactId)
{
    const QVariantList values = {row.address,    row.city,    row.state,
                                 row.postalCode, row.cuisine, row.neighborhood,
                                 row.price,      row.otId,    ContactSaveStamp().updateDate,
                                 contactId};
    return markAndWrite(
        row.otListId, QStringLiteral("UpdateContactI"), [&](Transaction& transaction, QSqlError* error) {
            QSqlQuery query = Sql::run(transaction.db(), kLink, values);
            if (query.lastError().isValid()) {
                *error = query.lastError();
                return false;
            }
            // A contact deleted meanwhile at another desk is a failure, not an import.
            if (query.numRowsAffected() < 1) {
                *error =
                    QSqlError(QString(), QStringLiteral("The contact is no longer there."), QSqlError::UnknownError);
                return false;
            }
            return true;
        });
}

QString AlreadyImportedMessage()
{
    return QStringLiteral("This restaurant has already been imported.  Thank you.");
}
