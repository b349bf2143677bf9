#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The reminder windows' own test of the sender: the guest viewer is refused, and restricted
// users while the option NoMessaging is on; other users but administrators need the right
// to send messages. False after the refusal.
bool ReminderSenderPasses();

// A delivery time as the store keeps it: "yyyy/mm/dd hh:mm" on the 24-hour clock.
QString ReminderDeliveryTime(const QDate& date, const QTime& time);
