#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Rules of the entry window's front page that need no window.

// The reference time as the box keeps it ("HH:MM", 24 hours) for what was typed: whole hours
// ("9", "14"), hours and minutes without a colon ("930", "1445") and times such as "3:00pm".
// A text of blanks comes back as it is; nothing when the text denotes no time.
std::optional<QString> NormalizeReferTime(const QString& typed);

// Whether a new entry's reference date takes the arrival date just typed: both are dates, the
// arrival is later and the reference date is today.
bool ReferenceDateFollowsArrival(const QString& arrival, const QString& reference, const QDate& today);

// The form in which a card number shows on screen once masked: every character but the last four "x".
QString MaskedCardForm(const QString& number);
// The word that clones an entry without its card, in any letter case, bare or between apostrophes.
bool IsSkipCardWord(const QString& answer);
