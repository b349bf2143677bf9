/*
 * Fills the Contact table with randomly drawn rows, one transaction per batch. GenerateContacts
 * takes words from the fixed lists here and from the shared vocabulary, builds one value list per
 * contact, hands it to BulkRows, then flushes and commits before the next batch starts. Every draw
 * comes from the one Random in the context, so adding, removing or reordering a draw shifts the
 * sequence for whatever is drawn after it, including by generators run later on the same context.
 */
#include "ContactData.h"

#include "Vocabulary.h"

#include <platform/db/BulkRows.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <platform/db/WriteWait.h>
#include <toolkit/ToolDatabase.h>

#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

const QStringList& Kinds()
{
    // Built on the first call and kept until the program ends, so the references Random::pick
    // returns into the list stay valid. GenerateContacts compares against "Bistro" and "Limousine"
    // literally; renaming either here would silently turn its special case off.
    static const QStringList kinds = {
        QStringLiteral("Grill"),   QStringLiteral("Bistro"), QStringLiteral("Cafe"),  QStringLiteral("Bar"),
        QStringLiteral("Gallery"), QStringLiteral("Spa"),    QStringLiteral("Tours"), QStringLiteral("Florist"),
        QStringLiteral("Theatre"), QStringLiteral("Museum"), QStringLiteral("Salon"), QStringLiteral("Limousine"),
    };
    return kinds;
}

const QStringList& Keywords()
{
    static const QStringList keywords = {
        QStringLiteral("Dining"),  QStringLiteral("Wine"),     QStringLiteral("Bar"),    QStringLiteral("Barbecue"),
        QStringLiteral("Seafood"), QStringLiteral("Italian"),  QStringLiteral("Coffee"), QStringLiteral("Music"),
        QStringLiteral("Art"),     QStringLiteral("Shopping"), QStringLiteral("Family"), QStringLiteral("Transport"),
    };
    return keywords;
}

const QStringList& Cities()
{
    static const QStringList cities = {
        QStringLiteral("Springfield"),  QStringLiteral("Shelbyville"),      QStringLiteral("Ogdenville"),
        QStringLiteral("Capital City"), QStringLiteral("North Haverbrook"), QStringLiteral("Brockway"),
    };
    return cities;
}

const QStringList& Areas()
{
    static const QStringList areas = {QStringLiteral("Uptown"), QStringLiteral("Downtown"), QStringLiteral("Harbor"),
                                      QStringLiteral("Old Town"), QStringLiteral("Airport")};
    return areas;
}

// The order is the contract with the value list in GenerateContacts: the two are matched by
// position alone, so a column added here needs a value at the same place there.
const QStringList kColumns{
    QStringLiteral("ContactName"),    QStringLiteral("NickName"),       QStringLiteral("Address"),
    QStringLiteral("CrossStreets"),   QStringLiteral("City"),           QStringLiteral("State"),
    QStringLiteral("PostalCode"),     QStringLiteral("DocumentLink"),   QStringLiteral("KeywordSet"),
    QStringLiteral("Ranking"),        QStringLiteral("Rating"),         QStringLiteral("Proximity"),
    QStringLiteral("UpdateDate"),     QStringLiteral("OTRestaurantID"), QStringLiteral("PublicPrivate"),
    QStringLiteral("IsClosed"),       QStringLiteral("IsReserved"),     QStringLiteral("Affiliation"),
    QStringLiteral("CommissionType"),
};

bool fail(const QSqlError& error)
{
    std::fprintf(stderr, "Contacts: %s\n", qPrintable(error.text()));
    return false;
}

} // namespace

bool GenerateContacts(GenContext& context, const ContactDataOptions& options)
{
    Tool::say(QStringLiteral("Contacts: %1").arg(options.contacts));
    Random& random = context.random;
    Progress progress(QStringLiteral("contacts"), options.contacts);
    for (qint64 from = 0; from < options.contacts; from += context.batch) {
        Transaction transaction(Db::main());
        BulkRows rows(transaction, QStringLiteral("Contact"), kColumns);
        // The last batch may be short: 12000 contacts at 5000 a batch give 0 to 4999, 5000 to 9999
        // and 10000 to 11999. The batch size must be above zero, or the outer loop would not
        // advance.
        const qint64 to = qMin(options.contacts, from + context.batch);
        for (qint64 i = from; i < to; ++i) {
            // Drawn on its own because three columns depend on it: the name, the OTRestaurantID
            // and the Affiliation.
            const QString kind = random.pick(Kinds());
            const QString name = random.pick(LastNames()) + QLatin1Char(' ') + kind;
            const QString street = random.pick(LastNames());
            QStringList keywords;
            for (qint64 k = random.between(1, 3); k > 0; --k) {
                const QString keyword = random.pick(Keywords());
                // Repeats are dropped instead of redrawn, so Wine, Wine, Art is stored as "Wine,
                // Art" and a contact has one to three keywords.
                if (!keywords.contains(keyword))
                    keywords << keyword;
            }
            const QDate updated = context.today.addDays(-random.between(0, 365 * context.years));
            // The area name goes into DocumentLink. An OTRestaurantID other than 0 appears on
            // about half of the Bistro rows and on no other kind.
            const QVariantList values{
                name,
                QString(QStringLiteral("Ask for ") + random.pick(FirstNames())),
                QStringLiteral("%1 %2 Street").arg(random.between(1, 999)).arg(street),
                QString(street + QStringLiteral(" & Main")),
                random.pick(Cities()),
                QStringLiteral("IL"),
                QString::number(random.between(60000, 60999)),
                random.pick(Areas()),
                keywords.join(QStringLiteral(", ")),
                int(random.between(1, 5)),
                int(random.between(0, 5)),
                QStringLiteral("%1 min").arg(random.between(1, 60)),
                updated.toString(QStringLiteral("yyyy/MM/dd")),
                kind == QLatin1String("Bistro") && random.chance(0.5) ? int(random.between(1, 99999)) : 0,
                random.chance(0.05) ? 1 : 0,
                random.chance(0.03) ? 1 : 0,
                random.chance(0.05) ? 1 : 0,
                kind == QLatin1String("Limousine") ? QStringLiteral("Limousine") : QStringLiteral("Dining"),
                // Nine in ten in the main language.
                random.chance(0.9) ? QStringLiteral("0") : QStringLiteral("1"),
            };
            rows.add(values);
        }
        QSqlError error;
        // A failed flush returns before the commit, so this batch is not committed.
        if (!rows.flush(&error))
            return fail(error);
        if (!transaction.commit())
            return fail(transaction.db().lastError());
        WriteWait::letOthersIn(transaction.db());
        progress.step(to);
    }
    progress.finish();
    return true;
}
