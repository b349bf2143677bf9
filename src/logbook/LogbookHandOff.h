#pragma once

#include <QString>

// What the entry window hands the windows of other areas it opens.

// Set while the reservation window is shown from the entry window.
inline bool gFromLogbook = false;

// A window of another area opened from the entry window, with the entry's values it needs.
struct LogbookWindowRequest
{
    // "frmSetMessager", "frmReservation", "frmAbout" or "frmContactDoc".
    QString window;
    qint32 logId = 0;
    // The reminder's proposed date and the reservation window's day (short date form).
    QString referenceDate;
    // The reservation type shown first: the entry's category.
    QString category;
    // The document-link window's guest names.
    QString firstName;
    QString lastName;
};
