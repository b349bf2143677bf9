/*
 * Fills a test database with a fixed set of rows for two categories and reads tables back for
 * comparison. create() adds the categories first, because the panel lines, forms and texts that
 * follow need the ids the database gives them. Entries are filed differently: they hold the
 * category's name as text, not its id. An insert that fails is reported as a test failure, but the
 * remaining inserts still run.
 */
#pragma once

#include <common/TextChunkStore.h>
#include <platform/db/Sql.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

// Two logbook categories with everything a change of a category touches. "Spa": two panel
// lines, a custom form with two printed lines and its text, guest and vendor texts, two live
// entries, one archived entry, one group entry and one interface translation. "Dining": one
// panel line, a form, a guest text and one live entry.
struct CategorySamples
{
    // Ids given by the database; one stays 0 if its insert returned no id.
    qint32 spa = 0;
    qint32 dining = 0;
    qint32 spaForm = 0;
    qint32 diningForm = 0;

    // A query that yields no value gives -1, which no COUNT can return, so it is not mistaken for
    // an empty table.
    static qint64 count(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
    {
        return Sql::scalar(db, sql, params).value_or(-1).toLongLong();
    }
    // The categories the rows of an entry table are filed under, sorted, as stored.
    static QStringList entryTypes(const QSqlDatabase& db, const QString& table)
    {
        QStringList types;
        // A table name cannot be bound as a parameter, so it is joined into the statement as it
        // stands.
        QSqlQuery query = Sql::run(db, QStringLiteral("SELECT EntryType FROM ") + table);
        while (query.next())
            types << query.value(0).toString();
        // The query asks for no order, so sorting makes the list comparable on every database.
        types.sort();
        return types;
    }

    static CategorySamples create(const QSqlDatabase& db)
    {
        CategorySamples samples;
        samples.spa = addCategory(db, QStringLiteral("Spa"));
        samples.dining = addCategory(db, QStringLiteral("Dining"));
        // Both Spa lines get SequenceNo 0, so that column does not tell them apart.
        for (const auto& [id, label] : {std::pair{samples.spa, "Treatment"}, std::pair{samples.spa, "Therapist"},
                                        std::pair{samples.dining, "Party Size"}})
            EXPECT_TRUE(Sql::exec(
                db, QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 0, ?)"),
                {id, QLatin1String(label)}));
        samples.spaForm = addForm(db, samples.spa, {QStringLiteral("Treatment"), QStringLiteral("Therapist")});
        samples.diningForm = addForm(db, samples.dining, {QStringLiteral("Party Size")});
        // The number passed here is a category's id; for the "A" text in addForm it is the form's.
        EXPECT_TRUE(InsertECT(samples.spa, QStringLiteral("W"), QStringLiteral("Enjoy your treatment.")));
        EXPECT_TRUE(InsertECT(samples.spa, QStringLiteral("V"), QStringLiteral("Please confirm the booking.")));
        EXPECT_TRUE(InsertECT(samples.dining, QStringLiteral("W"), QStringLiteral("Bon appetit.")));
        // Raised before each use and shared by both tables: the live entries get 501 to 503 and
        // the archived one 504, so no LogID occurs twice.
        int logId = 500;
        for (const auto& [table, category] : {std::pair{"Logbook", "Spa"}, std::pair{"Logbook", "Spa"},
                                              std::pair{"Logbook", "Dining"}, std::pair{"LogbookArch", "Spa"}})
            EXPECT_TRUE(Sql::exec(db,
                                  QStringLiteral("INSERT INTO ") + QLatin1String(table) +
                                      QStringLiteral(" (LogID, EntryType, Restricted) VALUES (?, ?, 0)"),
                                  {++logId, QLatin1String(category)}));
        EXPECT_TRUE(Sql::exec(
            db, QStringLiteral("INSERT INTO GroupLog (GroupID, LogName, EntryType) VALUES (7, 'Welcome', 'Spa')")));
        // This row names its category twice, by name and by id.
        EXPECT_TRUE(Sql::exec(db,
                              QStringLiteral("INSERT INTO IFTranslate (TypeOfInterface, LogType, LogTypeID) "
                                             "VALUES ('TimedService', 'Spa', ?)"),
                              {samples.spa}));
        return samples;
    }

private:
    static qint32 addCategory(const QSqlDatabase& db, const QString& name)
    {
        return Sql::insertId(db, QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name})
            .value_or(0);
    }
    static qint32 addForm(const QSqlDatabase& db, qint32 logTypeId, const QStringList& labels)
    {
        // The form's own id is needed at once, by its lines and by its text.
        const qint32 form =
            Sql::insertId(db,
                          QStringLiteral("INSERT INTO DEFormS (LogTypeID, FontName) VALUES (?, 'Arial') "
                                         "RETURNING DEFormSID"),
                          {logTypeId})
                .value_or(0);
        // Lines are numbered from 1 in the order of the labels.
        for (int i = 0; i < labels.size(); ++i)
            EXPECT_TRUE(
                Sql::exec(db, QStringLiteral("INSERT INTO DEFormD (DEFormSID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                          {form, i + 1, labels.at(i)}));
        EXPECT_TRUE(InsertECT(form, QStringLiteral("A"), QStringLiteral("Arrive ten minutes early.")));
        return form;
    }
};
