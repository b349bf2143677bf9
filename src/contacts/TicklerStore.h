#pragma once

#include <QDate>

// Deletes the dated status messages whose last day lies more than 15 days before today.
void DeleteTicklers(const QDate& today = QDate::currentDate());
