#pragma once

#include <QString>
#include <QStringList>

// What the message centre needs of the main window while it presents messages. The main
// window keeps two lists of the messages presented since the user logged on (it empties them
// at logon and log-off): the plain messages (grdSearch(4), the TimerID in column 5) and the
// reminders of logbook entries (grdSearch(3), the TimerID in column 10). The presenting
// procedures reach those lists and the main window's windows only through this interface.

enum class PresentedList { Plain, Logbook };

class MessengerHost
{
public:
    virtual ~MessengerHost() = default;

    // Whether a row of the list holds the message.
    virtual bool isPresented(PresentedList list, qint32 timerId) const = 0;
    // Adds a row at the end of the list; the cells fill its columns from the first.
    virtual void addPresented(PresentedList list, const QStringList& cells) = 0;
    // Removes the last row that holds the message; the list stays as it is when none does.
    virtual void removePresented(PresentedList list, qint32 timerId) = 0;
    // Shows the live entry in the logbook entry window, modally, as opened from a presented
    // message; false when an entry window is open already and cannot show another.
    virtual bool showLogbookEntry(qint32 logId) = 0;
    // Shows the About window modally.
    virtual void showAbout() = 0;
};

// The host while the main window exists (it registers itself); null before and after.
void SetMessengerHost(MessengerHost* host);
MessengerHost* CurrentMessengerHost();
