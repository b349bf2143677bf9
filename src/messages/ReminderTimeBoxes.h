#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
class QLineEdit;

// The date box and the three time combos of the windows that set a reminder time (hours
// "12", "01" .. "11"; minutes "00" .. "50"; "AM", "PM"), with the time kept as "hh:mm AM".

// The entries of combo 0, 1 or 2.
const QStringList& ReminderTimeEntries(int combo);
// Sets the combos from a time "hh:mm AM": the hour, the minutes rounded down to ten, AM or PM.
void SetTimeCombosFrom(const QString& time, const QMap<int, QComboBox*>& cboTime);
// The time the combos show, "hh:mm AM".
QString TimeOfCombos(const QMap<int, QComboBox*>& cboTime);
// The delivery time "yyyy/mm/dd hh:mm" of the date box and the time. A box without a valid date
// or a combo without a choice is refused with its message and gets the focus (nothing then).
std::optional<QString> ReminderBoxesDeliveryTime(QLineEdit* dateBox, const QMap<int, QComboBox*>& cboTime,
                                                 const QString& time);
