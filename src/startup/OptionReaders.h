#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The settings stores of the main database: the one-row GlobalValues table, the named
// texts of GlobalString and the key/value pairs of QrSettings. The readers take logical
// option names and never show an error: an unknown name, a missing row or a NULL gives
// False, 0 or "".

void SetValueFromKey(const QString& key, const QString& value);
// The write of SetValueFromKey without its box, on a connection the caller may hold in a
// transaction: inserts the key or updates its value. False with the failure in 'error'.
bool StoreSettingValue(const QSqlDatabase& db, const QString& key, const QString& value, QSqlError* error);
QString GetValueFromKey(const QString& key, const QString& defaultValue);

bool GetBooleanValue(const QString& name);
double GetDoubleValue(const QString& name);
qint16 GetIntegerValue(const QString& name);
QString GetStringValue(const QString& name);

// Updates the named text; a name without a row changes nothing (value first, as callers pass it).
void UpdateGlobalString(const QString& value, const QString& name);

QString GetDailyDate();
void UpdateDailyDate();
void GetFontSettings();

// The GlobalValues column behind a logical Boolean option, or an empty text for an unknown name.
QString BooleanOptionColumn(const QString& name);
// The GlobalValues column behind a number option that GetIntegerValue or GetDoubleValue reads
// (the name itself), or an empty text for an unknown name.
QString NumberOptionColumn(const QString& name);
// The GlobalString name behind a logical text option (any other non-empty name maps to itself).
QString StringOptionName(const QString& name);
// Every GlobalString name behind a logical text option (a new database has a row for each).
QStringList StringOptionNames();
