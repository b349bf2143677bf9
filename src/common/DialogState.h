#pragma once

#include <QDate>
#include <QString>

// Hand-over values of the shared small dialogs. Each is valid only until the next dialog
// that sets it, so a caller reads it right after its dialog closes.

// The answer of frmInputBox (trimmed text after OK or Enter, empty after Cancel); also the
// exchange of the logbook-type picker frmShowList ("LogTypes" in, the name or "Cancel" out).
inline QString gInputBoxText;
// The answer of the custom message box: 0 after Yes, 1 after No.
inline qint32 gMsgBoxAnswer = 0;
// The date picker's start date on entry and the picked date (without time) on return.
inline QDate gCalendarDate;
