#pragma once

#include "ResStoreStatus.h"

#include <common/Clock.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Row limits (ResRowLimits): the most people a time row of a type that uses row totals takes on
// one date, where one was set; without a row the type's default row total (its price) holds.

struct RowLimitRow
{
    QString rowText;     // "hh:mm AM"
    QString limit;       // the stored total, or the default
    qint32 resRowId = 0; // 0 without a stored limit
};

// The type's default row total: its price rounded half to even into 16 bits.
qint16 DefaultRowTotal(double price);
// A typed limit as the whole number stored (half to even); nothing for a text that is not a
// number or does not fit 16 bits.
std::optional<qint16> RowLimitValue(const QString& text);

// The rows' limits on the date.
QList<RowLimitRow> GetRowLimit(qint32 resTypeId, const QDate& date, const QStringList& rowTexts, qint16 defaultTotal,
                               ResStoreStatus* status);
// Stores the limit of one row: updates the row of that type, date and time when there is one
// (also one another desk saved meanwhile), else inserts it. Returns its ResRowID.
std::optional<qint32> SaveRowLimit(qint32 resTypeId, const QDate& date, const QString& rowText, qint16 total,
                                   ResStoreStatus* status);
// The limit of a booking's row: the stored total, else (also on any failure) the fallback.
qint16 GetRowTotal(qint32 resTypeId, const QDate& date, const QString& rowText, qint16 fallback);

// Deletes the reservation row limits dated more than 15 days before today.
void DeleteRowLimits(const QDate& today = Clock::today());
