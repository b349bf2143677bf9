#pragma once

#include <QSqlDatabase>

// Creates the tables of other areas that the shared services read or rewrite, with the
// columns those services use (adding the missing ones to a table that exists already).
bool CreateFixtureTables(const QSqlDatabase& db);
