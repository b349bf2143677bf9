#pragma once

class ProfileEntrySource;
class QWidget;
struct LogbookWindowRequest;

// Shows modally the window of another area that the logbook entry window asks for (reminder,
// About, document links, profile), with what the entry hands it; a window whose area has not
// plugged it in yet is a plain window named after it.
// The main window installs it as frmLogbook::hooks().openWindow.
void OpenLogbookWindow(const LogbookWindowRequest& request, QWidget* parent);

// The contact picker of the logbook entry window: a line's contact button searches for the text
// of its line. The contact picked, 0 for none. The main window installs it as
// frmLogbook::hooks().pickContact.
qint32 PickLogbookContact(const LogbookWindowRequest& request, QWidget* parent);

// The reservation window's logbook image: the entry window through its own opening, without
// hand-over. The main window installs it as frmReservation::hooks().showLogbook.
void ShowLogbookFromReservation(QWidget* parent, int mainTab);

// The profile window's logbook links: the entry window over the profile window as it stands;
// false, with nothing shown, while an entry window is already shown. The main window installs it
// as profileWindowOpeners().showLogbook.
bool ShowLogbookFromProfile(const ProfileEntrySource& source, QWidget* parent);
