#pragma once

#include <QString>

#include <functional>

class QWidget;

// The logged-on user's right at a position of a rights area.
using UserRightTest = std::function<bool(const QString& area, int position)>;

// Opens the whiteboard for the logged-on user: the viewing window modally over the owner, or,
// with the site option "Whiteboard" on, the general message page in the shell. Users other
// than administrators and restricted users need the right to view it. Every opening by a
// real user is recorded with the seconds it lasted (the guest viewer and the support profile
// record nothing).
void ShowWhiteboard(QWidget* owner, const UserRightTest& userRight);
