/*
 * Gives logbook tests a complete entry, a fixed save stamp and short queries over the stored rows.
 * A test usually takes sampleEntry, changes what it needs, stores it with insert and then reads
 * rows back with count, column or pieces. Dates and times are fixed, so expected texts can be
 * written out in full.
 */
#pragma once

#include "DbTest.h"
#include "MissingTable.h"

#include <logbook/LogbookEntry.h>
#include <logbook/LogbookStore.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include <QSqlQuery>

// Entries as the entry window saves them, and ways to look at and break the stored rows.
class EntryFixture : public DbTest
{
protected:
    // Apostrophes stand in the last name and the notified text to try the SQL handling, and the
    // two dates are written in different styles. The default text already ends in a stamp with
    // stamp()'s own time but the initials AL, not AO, so old and new stamps can be told apart.
    static LogbookEntry sampleEntry(const QString& text = QStringLiteral("Table for two (AL 2024/03/05 14:05)"))
    {
        LogbookEntry entry;
        entry.guestId = QStringLiteral("G-100");
        entry.firstName = QStringLiteral("Sean");
        entry.lastName = QStringLiteral("O'Brien");
        entry.profileId = 12;
        entry.groupId = 3;
        entry.contactId = 44;
        entry.entryType = QStringLiteral("Dinner");
        entry.notified = QStringLiteral("Guest's voicemail");
        entry.referDate = QStringLiteral("3/9/2024");
        entry.referTime = QStringLiteral("19:30");
        entry.arrivalDate = QStringLiteral("2024/03/08");
        entry.roomNumber = QStringLiteral("1204");
        entry.text = text;
        entry.msgNotes = QStringLiteral("Call back after 5");
        return entry;
    }
    // Only the minute varies: stamp() is 14:05 and stamp(6) is 14:06. Outside 0 to 59 the QTime
    // would be invalid.
    static SaveStamp stamp(int minute = 5)
    {
        return {QStringLiteral("Ann O'Leary"), QStringLiteral("AO"), QDateTime(QDate(2024, 3, 5), QTime(14, minute))};
    }

    qint32 insert(LogbookEntry& entry, const CardInput& card = CardInput::unchanged())
    {
        const qint32 id = InsertLogBook(entry, card, stamp());
        // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
        // returns a value.
        EXPECT_GT(id, 0);
        return id;
    }

    void setOption(const char* name, bool on)
    {
        const QString column = BooleanOptionColumn(QLatin1String(name));
        // An unknown option name gives an empty column; stopping here keeps a broken UPDATE from
        // being sent.
        ASSERT_FALSE(column.isEmpty()) << name;
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") + column + QStringLiteral(" = ?"), {on}));
    }

    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        // Gives -1 when the query yields nothing, which no real count can equal.
        return Sql::scalar(db(), sql, params).value_or(-1).toLongLong();
    }
    // One column of every row, in the statement's order.
    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery query = Sql::run(db(), sql, params);
        QStringList values;
        // NULL is spelled out because toString would turn it into the same empty string as an
        // empty column.
        while (query.next())
            values << (query.value(0).isNull() ? QStringLiteral("<null>") : query.value(0).toString());
        return values;
    }
    // The table name is joined into the statement since names can't be bound. Any table passed
    // needs LogID, Sequence and NoteField columns.
    QStringList pieces(qint32 logId, const char* table = "LogText")
    {
        return column(QStringLiteral("SELECT NoteField FROM ") + QLatin1String(table) +
                          QStringLiteral(" WHERE LogID = ? ORDER BY Sequence"),
                      {logId});
    }
};
