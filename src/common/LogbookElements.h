#pragma once

#include <platform/db/Schema.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

class Dialect;

// The data-entry elements the logbook entries hold, kept by the database itself so that the
// Logbook's element search finds its entries through an index rather than by rebuilding the
// whole text of every entry it passes.
//
// LogElementLabel holds every panel label a design (DEDesign) has had, once whatever its letter
// case; a label is never taken out. LogElement (live entries) and LogElementArch (archived ones)
// hold, for each such label, each entry whose whole text (its NoteField followed by its
// continuation pieces) contains the label, letter case counting, with the entry's category and
// reference date and time: the very test of the element search, and the list's usual order. Triggers keep them with
// every write of an entry, its continuation pieces or a design's labels, whichever program makes it; on PostgreSQL a
// label new to the designs is indexed when its transaction commits, after every entry it rewrote. Of two labels that
// differ only in letter case the first kept is indexed; the other is searched as before, through the texts.
//
// The search asks whether an element is a kept label (LogbookElementLabelledSql) and then finds
// its entries by the label and the category, or reads them in reference date order.

inline const QString kLogElementLabel = QStringLiteral("LogElementLabel");
inline const QString kLogElement = QStringLiteral("LogElement");
inline const QString kLogElementArch = QStringLiteral("LogElementArch");

// The three tables, declared with the logbook's own.
QList<Schema::Table> LogbookElementTables();

// The whole text of the entry row 'entry' (an alias of Logbook or LogbookArch) as one text
// expression: its NoteField and the pieces of 'texts' (LogText or LogTextArch) in order.
// Fixed names.
QString LogbookWholeTextSql(const Dialect& dialect, const QString& entry, const QString& texts);

// Creates what keeps the elements (triggers, and on PostgreSQL their functions) where missing,
// and keeps the labels of a database without entries. Runs inside the schema transaction.
bool KeepLogbookElements(QSqlDatabase& db, QString* error);

// Keeps every label of the designs and indexes every live and archived entry anew: for a
// database whose entries were written before the elements were kept. Runs in the caller's
// transaction; on PostgreSQL it waits for other workstations' entry writes in progress and
// holds theirs back until it commits.
bool FillLogbookElements(const QSqlDatabase& db, QSqlError* error);

// Gives the elements of every live and archived entry its reference date, and renews what keeps
// them: for a database whose elements were kept before they carried the date. Runs in the
// caller's transaction, holding other workstations' entry writes back as FillLogbookElements does.
bool FillLogbookElementDates(const QSqlDatabase& db, QSqlError* error);

// Gives the elements of every live and archived entry its reference time, after the date in their
// index, and renews what keeps them: for a database whose elements carried the date alone. Runs in
// the caller's transaction as FillLogbookElementDates does.
bool FillLogbookElementTimes(const QSqlDatabase& db, QSqlError* error);

// The index of 'elements' (kLogElement or kLogElementArch) that gives an element's entries by
// reference date, newest first with 'latest', and then by reference time, or by LogID with
// 'byId'. Empty for newest first by LogID, which no list order asks.
QString LogbookElementOrderIndex(const QString& elements, bool latest, bool byId);

// A condition that holds when the bound element ("?") is a kept label, letter case counting.
QString LogbookElementLabelledSql(const Dialect& dialect);
