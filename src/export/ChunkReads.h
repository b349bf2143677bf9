#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

#include <optional>

// Reads that the exports make for many rows at once: a few hundred ids a statement instead of
// one statement per row.

// The ids of one statement.
inline constexpr int kIdsPerRead = 400;

// Runs 'head' followed by "(?, ?, ...)" for the ids and then 'tail'; the first column of each
// row is the id, the second a text. The texts of an id are joined in row order, or only the
// first is kept when 'firstOnly'. 'params' are bound before the ids. Nothing on failure.
std::optional<QHash<qint32, QString>> TextsByIds(const QSqlDatabase& db, const QString& head,
                                                 const QVariantList& params, const QList<qint32>& ids,
                                                 const QString& tail, bool firstOnly, QSqlError* error);
