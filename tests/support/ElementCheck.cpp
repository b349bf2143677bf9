#include "ElementCheck.h"

#include "QueryRows.h"

#include <platform/db/Sql.h>

#include <QHash>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>

ElementCheck CheckElements(const QSqlDatabase& db, bool archive)
{
    const QString entries = archive ? QStringLiteral("LogbookArch") : QStringLiteral("Logbook");
    const QString texts = archive ? QStringLiteral("LogTextArch") : QStringLiteral("LogText");
    const QString elements = archive ? QStringLiteral("LogElementArch") : QStringLiteral("LogElement");
    ElementCheck check;
    check.kept =
        QueryRows(db, QStringLiteral("SELECT Element, EntryType, ReferDate, ReferTime, LogID FROM ") + elements);

    QHash<qint32, QString> wholeTexts;
    QHash<qint32, QString> categories; // "category|reference date|reference time"
    QSqlQuery rows =
        Sql::run(db, QStringLiteral("SELECT LogID, EntryType, NoteField, ReferDate, ReferTime FROM ") + entries);
    while (rows.next()) {
        wholeTexts.insert(rows.value(0).toInt(), rows.value(2).toString());
        categories.insert(rows.value(0).toInt(), rows.value(1).toString() + QLatin1Char('|') +
                                                     rows.value(3).toString() + QLatin1Char('|') +
                                                     rows.value(4).toString());
    }
    QSqlQuery pieces = Sql::run(db, QStringLiteral("SELECT LogID, NoteField FROM ") + texts +
                                        QStringLiteral(" ORDER BY LogID, Sequence"));
    while (pieces.next()) {
        const auto text = wholeTexts.find(pieces.value(0).toInt());
        if (text != wholeTexts.end())
            *text += pieces.value(1).toString();
    }
    const QStringList labels = QueryRows(db, QStringLiteral("SELECT Label FROM LogElementLabel"));
    for (auto text = wholeTexts.cbegin(); text != wholeTexts.cend(); ++text) {
        for (const QString& label : labels) {
            if (text.value().contains(label, Qt::CaseSensitive))
                check.expected << label + QLatin1Char('|') + categories.value(text.key()) + QLatin1Char('|') +
                                      QString::number(text.key());
        }
    }
    std::sort(check.kept.begin(), check.kept.end());
    std::sort(check.expected.begin(), check.expected.end());
    return check;
}

qint32 AddCategoryWithPanel(const QSqlDatabase& db, const QString& name, const QStringList& labels, bool reserved)
{
    const qint32 id = qint32(
        Sql::insertId(db, QStringLiteral("INSERT INTO LogType (LogType, IsReserved) VALUES (?, ?) RETURNING LogTypeID"),
                      {name, reserved})
            .value_or(0));
    EXPECT_GT(id, 0);
    for (int slot = 0; slot < labels.size(); ++slot)
        EXPECT_TRUE(
            Sql::exec(db, QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, ?, ?)"),
                      {id, slot, labels.at(slot)}));
    return id;
}
