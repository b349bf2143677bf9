#pragma once

class QListWidget;

// The two recipient lists of every sending window: the available entries and the chosen ones.

// Fills the available list with "*All QR Users", the message groups and the active users
// that may be messaged, the user's own entry chosen. The list stays as it was after a failed read.
void FillRecipientList(QListWidget* available);
// Moves the chosen entry of one list to the end of the other; nothing when none is chosen.
void MoveRecipient(QListWidget* from, QListWidget* to);
