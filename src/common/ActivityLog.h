#pragma once

#include <QString>

// The activity log: one text file in the network data folder that every workstation
// appends its audit lines to.

// What a line break inside a logged text is written as.
inline const QString kLineBreakMark = QStringLiteral("\u00B6");

// Appends the text as one line to gNetworkPath + "TheQRS.mdb", creating the file with its
// "Logging File Created" line when missing (shared with the group only, see
// platform/FileModes.h). Every card number in the text is masked (MaskCardNumbers) and every
// line break written as kLineBreakMark, so one event is one line whatever its fields hold.
// Never reports: a line that cannot be written is lost, the audited action stands.
void WriteActivityLog(const QString& text);

// Appends the text as one line to a scratch file in the program folder, or deletes that
// file when the text is "RESET" (any case). An empty file name becomes "Debug.Log", and
// the caller's variable says so afterwards.
void LogMessage(const QString& text, QString& fileName);
void LogMessage(const QString& text, const QString& fileName = QString());
