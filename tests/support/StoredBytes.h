#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a database keeps of a text in its own files, row versions a statement left behind included:
// the bytes are read where the engine keeps them, not through SQL, which shows only live rows.
//
// SQLite: the database file and its write-ahead log. PostgreSQL: every table, TOAST table and index
// of the connection's schema, read from the server's data directory after a checkpoint; that needs
// the server on this machine, a data directory this process may read (its path from the setting,
// which the role reads with pg_read_all_settings, or from the connection's server process), and a
// role that may checkpoint (pg_checkpoint). Where one is missing, 'unreadable' says which.
struct StoredBytes
{
    QStringList found;  // each text searched for that stands in the files, "text in file"
    QString unreadable; // why the files could not be read; empty when they were
};

// Searches the files of the connection's database for each of the texts, as UTF-8.
StoredBytes SearchStoredBytes(const QSqlDatabase& db, const QStringList& texts);

// The files of the tables (and of their TOAST tables and indexes) on PostgreSQL, one text each:
// a table rewritten whole gets new ones, and keeps none of its old row versions. Empty on SQLite.
QStringList RelationFiles(const QSqlDatabase& db, const QStringList& tables);

// Each of the texts found in a live row of the tables, each row read whole as one text: "text in table".
QStringList TextsInRows(const QSqlDatabase& db, const QStringList& tables, const QStringList& texts);

// A card number planted by a test: Luhn-valid, its digits drawn afresh for every run (the seed is
// printed), so no other row of any test holds them. What must never be stored is the card but
// its last four digits, as typed and as bare digits.
struct PlantedCard
{
    QString digits; // "4929034530633295"
    QString typed;  // "4929 0345 3063 3295"
    // The texts a copy in the clear would leave: the card without its last four digits, as typed
    // and as bare digits.
    QStringList traces() const;
    QString lastFour() const { return digits.right(4); }
};
// The next planted card of the run, with the prefix and length given.
PlantedCard PlantCard(const QString& prefix = QStringLiteral("4"), int length = 16);
