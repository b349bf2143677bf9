#pragma once

#include <messages/MessengerHost.h>

class MSFlexGrid;
class frmSearch;

// The main window's side of the message centre: the lists of the messages presented in this
// logon are its grids grdSearch(4) (plain messages) and grdSearch(3) (logbook reminders), and
// the entry and About windows open from it. The window registers it while it exists.
class MainWindowMessenger final : public MessengerHost
{
public:
    explicit MainWindowMessenger(frmSearch& window);

    bool isPresented(PresentedList list, qint32 timerId) const override;
    void addPresented(PresentedList list, const QStringList& cells) override;
    void removePresented(PresentedList list, qint32 timerId) override;
    // Switches the Logbook tab to the live entries first, as the entry is a live one.
    bool showLogbookEntry(qint32 logId) override;
    void showAbout() override;

private:
    MSFlexGrid* grid(PresentedList list) const;
    static int keyColumn(PresentedList list);

    frmSearch& m_window;
};
