#pragma once

#include <QDate>
#include <QString>

// The pass code the help desk gives a site whose database moved: the site's master code
// or the code of the day. True when the code is accepted; failures show their box.
bool VerifyPasscode(const QString& passCode);

// The day's code for a date: nine upper-case hexadecimal digits, the same at every site
// that keeps the default day-code key.
QString DayPasscode(const QDate& date);
