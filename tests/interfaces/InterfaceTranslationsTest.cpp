/*
 * Stores mappings of interface fields to labels and checks them through insert, read, update, list
 * and delete. The helpers build a fully filled mapping, compare two of them field by field and
 * reduce a list to its texts. Ids returned by the inserts tie the steps together: the same id is
 * read, rewritten, found in the list, deleted and at last updated in vain.
 */
#include <interfaces/InterfaceTranslations.h>

#include <platform/db/Sql.h>

#include "DbTest.h"
#include "QueryRows.h"

#include <gtest/gtest.h>

namespace {

// Numbers every name and label by its place, from "Field1" and "Label 1" on, so that two swapped
// or shifted columns show up as a difference.
IFTranslation sample(const QString& type, const QString& request)
{
    IFTranslation t;
    t.typeOfInterface = type;
    t.typeOfRequest = request;
    t.logType = QStringLiteral("Dinner");
    t.languageCode = 2;
    for (int n = 0; n < kTranslationPairs; ++n) {
        t.names[n] = QStringLiteral("Field") + QString::number(n + 1);
        t.labels[n] = QStringLiteral("Label ") + QString::number(n + 1);
    }
    return t;
}

// A field added to the mapping has to be added here as well, or the round trip won't notice when
// it gets lost.
bool same(const IFTranslation& a, const IFTranslation& b)
{
    return a.typeOfInterface == b.typeOfInterface && a.typeOfRequest == b.typeOfRequest && a.logType == b.logType &&
           a.languageCode == b.languageCode && a.names == b.names && a.labels == b.labels;
}

// Keeps the order of the items, so the comparisons below also check the sorting.
QStringList texts(const QList<IFListItem>& items)
{
    QStringList list;
    for (const IFListItem& item : items)
        list << item.text;
    return list;
}

using InterfaceTranslationsTest = DbTest;

TEST_P(InterfaceTranslationsTest, AMappingRoundTripsAsTyped)
{
    struct Case
    {
        const char* what;
        IFTranslation translation;
    };
    IFTranslation quotes = sample(QStringLiteral("Web Interface"), QStringLiteral("Chef's Table"));
    quotes.logType = QStringLiteral("O'Brien's");
    quotes.names[3] = QStringLiteral("Guest's name");
    quotes.labels[14] = QStringLiteral("It's ready");
    // The blanks around the request belong to the value and must come back untrimmed.
    IFTranslation blanks = sample(QStringLiteral("HTNG Interface"), QStringLiteral("  Spa booking  "));
    blanks.languageCode = 4; // "User Defined!"
    blanks.names[0].clear();
    blanks.labels[7].clear();
    const Case cases[] = {{"every column", sample(QStringLiteral("MVCI Export"), QStringLiteral("Rooms"))},
                          {"apostrophes", quotes},
                          {"blanks and user language", blanks}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto id = InsertInterfaceTranslation(c.translation);
        ASSERT_TRUE(id);
        const auto read = GetIFCategory(*id);
        ASSERT_TRUE(read);
        EXPECT_TRUE(same(*read, c.translation));
        // Rewritten in place.
        IFTranslation changed = c.translation;
        // Only one name and the language change; comparing the whole mapping afterwards shows that
        // the update left the other columns as they were.
        changed.names[5] = QStringLiteral("Changed");
        changed.languageCode = 6;
        ASSERT_TRUE(UpdateInterfaceTranslation(*id, changed));
        EXPECT_TRUE(same(*GetIFCategory(*id), changed));
    }
    // The timed-service columns are never written here.
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM IFTranslate WHERE CategoryID IS NOT NULL "
                                             "OR LogTypeID IS NOT NULL")),
              QStringList{QStringLiteral("0")});
}

TEST_P(InterfaceTranslationsTest, NullsReadAsEmptyAndAMissingIdLoadsNothing)
{
    // The columns not named here stay NULL, and the language code is stored with a leading blank
    // that must not stop it from reading as 4.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO IFTranslate (TypeOfInterface, LanguageCode) "
                                               "VALUES ('Web Interface', ' 4')")));
    // Takes the highest id as that of the row just inserted, which also makes id + 100 below an id
    // without a row.
    const qint32 id = Sql::scalar(db(), QStringLiteral("SELECT MAX(IFTranslateID) FROM IFTranslate"))->toInt();
    const auto read = GetIFCategory(id);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->languageCode, 4);
    EXPECT_TRUE(read->typeOfRequest.isEmpty());
    EXPECT_TRUE(read->names[0].isEmpty());
    EXPECT_TRUE(read->labels[14].isEmpty());
    EXPECT_FALSE(GetIFCategory(id + 100));
    // Asking for an id that doesn't exist is an ordinary answer and brings up no message.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(InterfaceTranslationsTest, ListsPerTypeWithDuplicatesAndDeletes)
{
    for (const char* type : {"Web Interface", "MVCI Export", "HTNG Interface"})
        Sql::exec(db(), QStringLiteral("INSERT INTO IFParameter (TypeOfInterface) VALUES (?)"), {QLatin1String(type)});
    EXPECT_EQ(texts(GetIFParameters()), TextList({"HTNG Interface", "MVCI Export", "Web Interface"}));

    // Type and request needn't be unique: both inserts succeed, and just the ids tell the two
    // mappings apart.
    const qint32 first = *InsertInterfaceTranslation(sample(QStringLiteral("Web Interface"), QStringLiteral("Spa")));
    const qint32 second = *InsertInterfaceTranslation(sample(QStringLiteral("Web Interface"), QStringLiteral("Spa")));
    InsertInterfaceTranslation(sample(QStringLiteral("Web Interface"), QStringLiteral("Dinner")));
    InsertInterfaceTranslation(sample(QStringLiteral("MVCI Export"), QStringLiteral("Rooms")));
    const auto web = GetIFCategorys(QStringLiteral("Web Interface"));
    ASSERT_TRUE(web);
    EXPECT_EQ(texts(*web), TextList({"Dinner", "Spa", "Spa"}));
    // Items with the same text follow in the order of their ids, so the older Spa comes first.
    EXPECT_EQ(web->at(1).id, first);
    EXPECT_EQ(web->at(2).id, second);
    // A type without mappings gives an empty list, not a missing one.
    EXPECT_TRUE(GetIFCategorys(QStringLiteral("HTNG Interface"))->isEmpty());

    // "0" and a text that is no number delete nothing; the first says so with 0.
    EXPECT_EQ(DeleteIFTranslate(QStringLiteral("0")), 0);
    EXPECT_NE(DeleteIFTranslate(QStringLiteral("x1")), 0);
    EXPECT_EQ(GetIFCategorys(QStringLiteral("Web Interface"))->size(), 3);
    EXPECT_EQ(DeleteIFTranslate(QString::number(first)), 0);
    EXPECT_EQ(texts(*GetIFCategorys(QStringLiteral("Web Interface"))), TextList({"Dinner", "Spa"}));

    // A mapping another desk deleted is not "saved".
    prompt.allowUnexpected();
    // The row with this id was deleted above, so the update finds nothing to change and has to
    // report that as a failure.
    EXPECT_FALSE(UpdateInterfaceTranslation(first, sample(QStringLiteral("Web Interface"), QStringLiteral("Spa"))));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().contains(QLatin1String("UpdateInterfaceTranslation of Module modDatabase")));
}

QUORVEL_DB_TEST_SUITE(InterfaceTranslationsTest);

} // namespace
