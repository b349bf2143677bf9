#pragma once

#include <QDate>
#include <QString>

// The pass code the help desk gives a site whose database moved: the site's master code
// or the code of the day. True when the code is accepted; failures show their box.
bool VerifyPasscode(const QString& passCode);

// The day's code for a date: nine upper-case hexadecimal digits, the same at every site
// that keeps the default day-code key.
QString DayPasscode(const QDate& date);

// The support console's four-digit access key for a date: a keyed hash of the date under the
// site's own support key ([Support] ConsoleKey of site.ini, by default the site's standard cipher
// key text), so another site's key never opens it. Built afresh at each test, stored nowhere.
QString ConsoleAccessKey(const QDate& date);
// The four-digit support code the console shows on request: of the same key and date but its own
// derivation, so reading it out does not give the access key away.
QString ConsoleSupportCode(const QDate& date);
