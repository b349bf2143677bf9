#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class MessengerHost;

// The due-message check of the main window's timer: the logged-on user's due messages are
// presented one at a time in the pop-up, modally. One presentation guard serves both checks:
// a check that starts while another is presenting (the timer keeps ticking under the modal
// pop-up) presents nothing and records nothing. A plain message listed as presented in this
// logon is passed over; a reminder of a logbook entry is presented at every check while due.
// The pop-up's defer box ends a check after its message: the rest stay due for a later check,
// and the check says so. Any failure ends a check quietly; what was not presented comes next time.

// Every due message, urgent or not. Nothing without a host or a user. True when the defer box
// ended the check.
bool CheckForMessages();
// The due urgent messages, up to two minutes ahead of their time.
void CheckForMessagesU();
// The number of the user's due messages, presented ones included; 0 on any failure.
int CountMessages();
// Whether a check is presenting now.
bool MessagePresentationOpen();

// Presents one reminder of a logbook entry: lists it as presented, fills the pop-up from the
// entry and shows it. A reminder whose entry is gone is marked done without a window (its row
// in the list keeps only time, recipient and sender); a failed read shows the error box of
// "GetLogbookMessage". A reminder stored without a creation time shows an empty creation label.
// True when the user ticked the pop-up's defer box.
bool GetLogbookMessage(MessengerHost& host, qint32 logId, const QString& sender, const QString& recipient,
                       const QDateTime& delivery, const std::optional<QDateTime>& created, qint32 timerId);
