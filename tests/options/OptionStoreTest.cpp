/*
 * Checks that options written in one transaction come back through the reader functions. sample()
 * derives a value from an entry's position and the round, write() stores a whole set and commits
 * it, and readBack() picks the reader by place, name or kind. As sample() gives the same value for
 * the same arguments, the expected value is worked out again after the write instead of being
 * kept. A second test covers partial writes, where options left out must keep what they had.
 */
#include <options/OptionStore.h>

#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>
#include <startup/OptionReaders.h>

#include "DbTest.h"

#include <gtest/gtest.h>

namespace {

class OptionStoreTest : public DbTest
{
protected:
    // The commit runs only when SetOptions succeeds, so a failed write ends with the transaction
    // uncommitted. An SQL error is reported here with its text, and callers need only assert the
    // result.
    bool write(const OptionValues& values)
    {
        Transaction transaction(db());
        QSqlError error;
        const bool ok = SetOptions(transaction, values, &error) && transaction.commit();
        EXPECT_FALSE(error.isValid()) << error.text().toStdString();
        return ok;
    }

    // A value of the entry's kind that differs from entry to entry and from round to round.
    static QVariant sample(const OptionEntry& entry, int position, int round)
    {
        switch (entry.kind) {
        case OptionKind::Boolean:
            // Position 4 gives true in round 0 and false in round 1, so a reader stuck on one
            // state fails in one of the rounds.
            return (position + round) % 2 == 0;
        case OptionKind::Integer:
        case OptionKind::Long:
            // Position 5 gives 15 in round 0 and 22 in round 1.
            return 10 + position + round * 7;
        case OptionKind::Text:
            break;
        }
        // Words and texts with an apostrophe, which the statements must carry as they are.
        return QStringLiteral("%1'%2").arg(position).arg(round);
    }

    // Place is checked before kind, and the two word options before the switch, because both words
    // come as one pair from a reader that takes no name.
    static QVariant readBack(const OptionEntry& entry)
    {
        // The default has no apostrophe, so a missing text key can't pass for a sample such as
        // 5'1.
        if (entry.place == OptionPlace::QrSettings)
            return GetValueFromKey(entry.name, QStringLiteral("(none)"));
        if (entry.place == OptionPlace::GlobalString)
            return GetStringValue(entry.name);
        if (entry.name == QLatin1String("TrueValue"))
            return GetTrueFalseValues().value_or(std::pair<QString, QString>()).first;
        if (entry.name == QLatin1String("FalseValue"))
            return GetTrueFalseValues().value_or(std::pair<QString, QString>()).second;
        switch (entry.kind) {
        case OptionKind::Boolean:
            return GetBooleanValue(entry.name);
        case OptionKind::Integer:
            return static_cast<int>(GetIntegerValue(entry.name));
        case OptionKind::Long:
            return static_cast<int>(GetDoubleValue(entry.name));
        case OptionKind::Text:
            break;
        }
        return QVariant();
    }
};

TEST_P(OptionStoreTest, EveryCatalogueOptionReadsBackThroughItsReader)
{
    const QList<OptionEntry>& catalogue = OptionCatalogue();
    // The groups add up to 74 entries; a change to the catalogue's size means changing this sum
    // too.
    ASSERT_EQ(catalogue.size(), 11 + 2 + 39 + 7 + 15);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OptionValues values;
        for (int position = 0; position < catalogue.size(); ++position) {
            ASSERT_FALSE(OptionStorageName(catalogue[position]).isEmpty()) << catalogue[position].name.toStdString();
            values[catalogue[position].name] = sample(catalogue[position], position, round);
        }
        ASSERT_TRUE(write(values));
        for (int position = 0; position < catalogue.size(); ++position) {
            const OptionEntry& entry = catalogue[position];
            const QVariant expected = sample(entry, position, round);
            if (entry.kind == OptionKind::Text)
                EXPECT_EQ(readBack(entry).toString(), expected.toString()) << entry.name.toStdString();
            else
                EXPECT_EQ(readBack(entry).toInt(), expected.toInt()) << entry.name.toStdString();
        }
    }
    // Switches are 1 or 0 whatever the words are.
    const auto raw = Sql::scalar(db(), QStringLiteral("SELECT ") + BooleanOptionColumn(QStringLiteral("UseGuestID")) +
                                           QStringLiteral(" FROM GlobalValues"));
    ASSERT_TRUE(raw.has_value());
    EXPECT_TRUE(raw->toString() == QLatin1String("1") || raw->toString() == QLatin1String("0"))
        << raw->toString().toStdString();
}

TEST_P(OptionStoreTest, AbsentOptionsKeepTheirValueAndAMissingNamedTextGetsItsRow)
{
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = 'FutureT3'")));
    ASSERT_TRUE(write({{QStringLiteral("MapPointKey"), QStringLiteral("MapPoint.Application.13\\CLSID")},
                       {QStringLiteral("FutureD1"), 3}}));
    // This second write names neither MapPointKey nor FutureD1, so the checks below show that both
    // outlast it. The area code goes in as a null QString.
    ASSERT_TRUE(write({{QStringLiteral("DefaultCountry"), QStringLiteral("Cote d'Ivoire")},
                       {QStringLiteral("DefaultAreaCode"), QString()}}));
    EXPECT_EQ(GetStringValue(QStringLiteral("DefaultCountry")), QStringLiteral("Cote d'Ivoire"));
    EXPECT_EQ(GetStringValue(QStringLiteral("MapPointKey")), QStringLiteral("MapPoint.Application.13\\CLSID"));
    EXPECT_EQ(GetDoubleValue(QStringLiteral("FutureD1")), 3.0);
    // An empty text is stored as one, never as NULL.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GlobalString WHERE StringName = "
                                               "'DefaultAreaCode' AND StringValue = ''"))
                  ->toInt(),
              1);
}

} // namespace

QUORVEL_DB_TEST_SUITE(OptionStoreTest);
