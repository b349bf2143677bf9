#pragma once

#include <QDate>
#include <QString>

// The owner of the dated status messages the status message window keeps, set by its caller
// before it is shown: "C" and a ContactID, or "L" and a LogTypeID.
inline QString gTicklerKey;

// Deletes the dated status messages whose last day lies more than 15 days before today.
void DeleteTicklers(const QDate& today = QDate::currentDate());
