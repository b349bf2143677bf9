#pragma once

#include <QSqlDatabase>
#include <QStringList>

#include <string>

// The kept data-entry elements of the live or the archived logbook ("label|category|reference date|time|id", sorted)
// beside what they must be: each kept label in each entry's whole text (its NoteField and its
// continuation pieces), letter case counting, worked out here from the stored rows.
struct ElementCheck
{
    QStringList kept;
    QStringList expected;
};
ElementCheck CheckElements(const QSqlDatabase& db, bool archive);

// A logbook category with a panel design of 'labels' (each a line, in order); its id.
qint32 AddCategoryWithPanel(const QSqlDatabase& db, const QString& name, const QStringList& labels,
                            bool reserved = false);

// The rows one a line, for comparing in a readable failure.
inline std::string ElementLines(const QStringList& rows)
{
    return rows.join(QLatin1Char('\n')).toStdString();
}
