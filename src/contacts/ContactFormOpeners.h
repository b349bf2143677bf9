#pragma once

#include <functional>

class QWidget;

// The windows the contact manager opens that live above the contact area; the main window plugs
// them in and tests replace them. An empty opener shows a plain window named after the window.
struct ContactFormOpeners
{
    // A new logbook entry for the contact, on the current entries.
    std::function<void(QWidget* parent, qint32 contactId)> showNewLogbookEntry;
};
ContactFormOpeners& contactFormOpeners();
