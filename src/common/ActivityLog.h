#pragma once

#include <QString>

// The activity log: one text file in the network data folder that every workstation
// appends its audit lines to.

// Appends the text as one line to gNetworkPath + "TheQRS.mdb", creating the file with its
// "Logging File Created" line when missing. Never reports: a line that cannot be written
// is lost, the audited action stands.
void WriteActivityLog(const QString& text);

// Appends the text as one line to a scratch file in the program folder, or deletes that
// file when the text is "RESET" (any case). An empty file name becomes "Debug.Log", and
// the caller's variable says so afterwards.
void LogMessage(const QString& text, QString& fileName);
void LogMessage(const QString& text, const QString& fileName = QString());
