#pragma once

#include "UpdateLadder.h"

#include <QtGlobal>

#include <optional>

class QSqlRecord;

// Loads the site options into their globals, from a database the start has brought up to this
// program's level (SchemaUpgrade). 0 on success; otherwise the error number (its own box has been
// shown). 'readRow', when given, is the GlobalValues row the start has just read for its level
// (ReadStoredUpdateLevel) with nothing written since: the options are taken from it, not read again.
qint32 GetGlobalValues(const QSqlRecord* readRow = nullptr);

// The schema level the GlobalValues row holds, read as the options' pass reads its row: nothing
// when the row cannot be read or its level, or its words for true and false, are not usable, the
// pass recording why. 'row', when given, receives the row read.
std::optional<qint32> ReadStoredUpdateLevel(GlobalValuesPass& pass, QSqlRecord* row = nullptr);

// The pass's error box for a failure the pass recorded; returns its error number.
qint32 EndGlobalValuesPass(const GlobalValuesPass& pass);
