#pragma once

#include "KeyStoreStatus.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The key and employee list files a site puts into the network data folder: "KeyList.csv" and
// "EmployeeList.csv", text in the desk's ANSI code page without quoting.

// The file's lines cut into fields. A line ends at CR LF, CR or LF alike, whatever program saved
// the file, and the last line needs no end. Fields split at every comma and stay as they are; a
// line without characters has no fields.
QList<QStringList> KeyImportLines(const QByteArray& bytes);

// Adds 'group' to the pick list "KeyGroup" unless an entry, as the list shows it (blanks
// trimmed), equals it exactly, letter case counting. The test and the insert run under the key
// control lock, so two desks importing one file add each group once. True when it is there.
bool KeyAddGroup(const QString& group, KeyStoreStatus* status = nullptr);
