#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What the entry window hands the windows of other areas it opens.

// Set while the reservation window or the profile window of the profile pane's Edit is shown from
// the entry window.
inline bool gFromLogbook = false;

// A window of another area opened from the entry window, with the entry's values it needs.
struct LogbookWindowRequest
{
    // "frmSetMessager", "frmReservation", "frmAbout", "frmContactDoc" or "frmProfileEdit".
    QString window;
    qint32 logId = 0;
    // The profile window's profile: the one the profile pane shows (0 = a new profile).
    qint32 profileId = 0;
    // The reminder's proposed date and the reservation window's day (short date form).
    QString referenceDate;
    // The reservation type shown first: the entry's category.
    QString category;
    // The guest names typed in the entry (the document-link window's, and a new profile's when
    // gFromLogbook is set).
    QString firstName;
    QString lastName;
    // The data-entry panel's lines 0 to 14 (label caption, value) and whether line 0 is shown:
    // the reservation window takes the party size from them.
    QList<QPair<QString, QString>> panelLines;
    bool firstPanelLineShown = false;
};
