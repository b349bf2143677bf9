#pragma once

#include <QDate>

// Deletes the reservation row limits dated more than 15 days before today.
void DeleteRowLimits(const QDate& today = QDate::currentDate());
