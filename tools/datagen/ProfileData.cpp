/*
 * Fills the guest profiles: first the missing profile types, then the profiles in batches of fixed
 * size, each in its own transaction, and last the notes and arrival indicators. The profiles are
 * drawn from the generator in the context, while the notes are plain statements over the finished
 * table and draw nothing. Any failure prints a message and ends the run, and batches committed
 * before it remain.
 */
#include "ProfileData.h"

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

// The property's profile types with their list abbreviations and their share of the guests.
struct ProfileTypeSpec
{
    QString type;
    QString abbreviation;
    int weight = 0;
};

const QList<ProfileTypeSpec>& ProfileTypes()
{
    // The weights add up to 100 and so read as percentages. The drawn position is used to index
    // this list, so reordering it changes which type a given draw yields.
    static const QList<ProfileTypeSpec> types = {
        {QStringLiteral("Guest"), QStringLiteral("G"), 60},
        {QStringLiteral("VIP"), QStringLiteral("V"), 8},
        {QStringLiteral("Corporate"), QStringLiteral("C"), 15},
        {QStringLiteral("Group"), QStringLiteral("GR"), 7},
        {QStringLiteral("Resident"), QStringLiteral("R"), 4},
        {QStringLiteral("Travel Agent"), QStringLiteral("TA"), 6},
    };
    return types;
}

const QStringList& Cities()
{
    static const QStringList cities = {
        QStringLiteral("Boston"),  QStringLiteral("Chicago"), QStringLiteral("London"),  QStringLiteral("Paris"),
        QStringLiteral("Toronto"), QStringLiteral("Seattle"), QStringLiteral("Denver"),  QStringLiteral("Madrid"),
        QStringLiteral("Sydney"),  QStringLiteral("Zurich"),  QStringLiteral("Atlanta"), QStringLiteral("Dallas"),
    };
    return cities;
}

bool fail(const QString& what, const QSqlError& error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(error.text()));
    return false;
}

// Adds the profile types the list lacks, with their abbreviations.
bool ensureProfileTypes()
{
    // All missing types go in together: a failure on one returns before the commit.
    Transaction transaction(Db::main());
    for (const ProfileTypeSpec& spec : ProfileTypes()) {
        const auto known = Sql::scalar(
            transaction.db(), QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = ? AND OtherValue = ?"),
            {QStringLiteral("ProType"), spec.type});
        // A count gives a row even when nothing matches, so no value here means that the statement
        // failed, while a missing type gives 0.
        if (!known)
            return fail(QStringLiteral("Profile types"), transaction.db().lastError());
        // A type that is already listed keeps the abbreviation it has.
        if (known->toInt() > 0)
            continue;
        QSqlQuery insert = Sql::run(
            transaction.db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) VALUES (?, ?, ?)"),
            {QStringLiteral("ProType"), spec.type, spec.abbreviation});
        if (insert.lastError().isValid())
            return fail(QStringLiteral("Profile types"), insert.lastError());
    }
    if (!transaction.commit())
        return fail(QStringLiteral("Profile types"), transaction.db().lastError());
    return true;
}

// Notes for two profiles in three, the longer ones over two rows, and an arrival indicator for one
// in five: written by statement over the profiles just made, so the random sequence of the data
// that follows stays as it was.
bool addProfileNotes()
{
    Transaction transaction(Db::main());
    // This text breaks off in mid-sentence, with a trailing space, and the second one completes
    // it: "on the last " and "morning." The rows have to be read in order of Sequence to make
    // sense.
    const QString first = QStringLiteral("Prefers a quiet room away from the lift; extra pillows and still water on "
                                         "arrival.\r\nAsks for a late checkout when the house allows it. Usually "
                                         "books dinner on the first evening and a car to the airport on the last ");
    const QString second = QStringLiteral("morning. Allergic to shellfish.");
    // The remainder of the id selects the profiles. Profile 4 leaves 1 when divided by 3 and gets
    // both note rows, profile 5 leaves 2 and gets only the first, profile 6 gets none. Ids
    // divisible by 5, such as 5 and 10, get the arrival indicator. Each statement has one
    // placeholder for its one parameter.
    const struct
    {
        const char* sql;
        QVariantList params;
    } steps[] = {
        {"INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) SELECT ProfileID, 'P', 1, ? FROM Profile "
         "WHERE ProfileID % 3 <> 0",
         {first}},
        {"INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) SELECT ProfileID, 'P', 2, ? FROM Profile "
         "WHERE ProfileID % 3 = 1",
         {second}},
        {"INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) SELECT ProfileID, 'Arrival Date', ? "
         "FROM Profile WHERE ProfileID % 5 = 0",
         {QStringLiteral("2026/12/01")}},
    };
    // The three statements share a transaction, so a failure in a later one returns before the
    // first note rows are committed.
    for (const auto& step : steps) {
        QSqlError error;
        if (!Sql::exec(transaction.db(), QLatin1String(step.sql), step.params, &error))
            return fail(QStringLiteral("Profile notes"), error);
    }
    if (!transaction.commit())
        return fail(QStringLiteral("Profile notes"), transaction.db().lastError());
    return true;
}

} // namespace

bool GenerateProfiles(GenContext& context, const ProfileDataOptions& options)
{
    Tool::say(QStringLiteral("Profiles: %1 guests").arg(options.profiles));
    if (!ensureProfileTypes())
        return false;
    // Kept in the order of ProfileTypes(), since the drawn position is looked up there again.
    QList<int> weights;
    for (const ProfileTypeSpec& spec : ProfileTypes())
        weights << spec.weight;
    Random& random = context.random;
    Progress progress(QStringLiteral("profiles"), options.profiles);
    // The values given to rows.add follow this order; the city appears twice there, once for City
    // and once for CityS.
    const QStringList columns{
        QStringLiteral("FirstName"),    QStringLiteral("LastName"),  QStringLiteral("Address"),
        QStringLiteral("City"),         QStringLiteral("CityS"),     QStringLiteral("PostalCode"),
        QStringLiteral("EmailAddress"), QStringLiteral("HomePhone"), QStringLiteral("ProfileType")};
    // With 2,500 profiles and a batch of 1,000 the rounds cover 0 to 999, 1,000 to 1,999 and 2,000
    // to 2,499, the last cut short by qMin.
    for (qint64 from = 0; from < options.profiles; from += context.batch) {
        Transaction transaction(Db::main());
        BulkRows rows(transaction, QStringLiteral("Profile"), columns);
        const qint64 to = qMin(options.profiles, from + context.batch);
        for (qint64 i = from; i < to; ++i) {
            // Each value is drawn in a statement of its own, which fixes the order of the draws.
            const QString first = random.pick(FirstNames());
            const QString last = random.pick(LastNames());
            const QString city = random.pick(Cities());
            const QString street = QStringLiteral("%1 Main Street").arg(random.between(1, 999));
            const QString postal = QString::number(random.between(10000, 99999));
            // The number comes from the position in the whole run, not in the batch, so no address
            // repeats within a run. Four in ten profiles have none.
            const QString email = random.chance(0.6) ? QStringLiteral("guest%1@example.com").arg(i + 1) : QString();
            const QString phone = QStringLiteral("555-%1").arg(random.between(1000, 9999));
            const QString type = ProfileTypes().at(random.weighted(weights)).type;
            rows.add({first, last, street, city, city, postal, email, phone, type});
        }
        QSqlError error;
        // The collected rows must be sent before the commit, or they would not be part of this
        // batch.
        if (!rows.flush(&error))
            return fail(QStringLiteral("Profiles"), error);
        if (!transaction.commit())
            return fail(QStringLiteral("Profiles"), transaction.db().lastError());
        // Comes after the commit, when this batch no longer holds up other writers.
        WriteWait::letOthersIn(transaction.db());
        progress.step(to);
    }
    progress.finish();
    // Runs once all batches are committed, because its statements select from the Profile table.
    return addProfileNotes();
}
