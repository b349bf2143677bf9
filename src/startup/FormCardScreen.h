#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Screens the text boxes (QLineEdit, QTextEdit, QPlainTextEdit children, by objectName) of
// a window for card numbers before the window stores them: a box of 14 to 19 characters as a
// whole number, a box without a length limit and longer text searched inside. It asks the user
// about each hit:
// "Yes" puts "DELETED CC#" in place of the number and asks about the box's next number, "No"
// keeps it and records a Suspicious row; either way the activity log gets a line. txtLogEntry
// and the boxes named in 'skipNames' (any letter case; a name also skips every member of that
// control array, "txtTextBox_3") are never screened.
void CheckFormCCFields(QWidget* form, const QString& placeName, const QString& recordName,
                       const QStringList& skipNames);
