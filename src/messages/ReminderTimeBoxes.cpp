#include "ReminderTimeBoxes.h"

#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTime>

const QStringList& ReminderTimeEntries(int combo)
{
    static const QList<QStringList> entries = {
        {QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
         QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
         QStringLiteral("10"), QStringLiteral("11")},
        {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
         QStringLiteral("50")},
        {QStringLiteral("AM"), QStringLiteral("PM")},
    };
    return entries.at(qBound(0, combo, 2));
}

void SetTimeCombosFrom(const QString& time, const QMap<int, QComboBox*>& cboTime)
{
    cboTime[0]->setCurrentIndex(cboTime[0]->findText(time.left(2)));
    cboTime[1]->setCurrentIndex(cboTime[1]->findText(time.mid(3, 1) + QLatin1Char('0')));
    cboTime[2]->setCurrentIndex(time.mid(6, 2) == QLatin1String("AM") ? 0 : 1);
}

QString TimeOfCombos(const QMap<int, QComboBox*>& cboTime)
{
    return cboTime[0]->currentText() + QLatin1Char(':') + cboTime[1]->currentText() + QLatin1Char(' ') +
           cboTime[2]->currentText();
}

std::optional<QString> ReminderBoxesDeliveryTime(QLineEdit* dateBox, const QMap<int, QComboBox*>& cboTime,
                                                 const QString& time)
{
    const QString dateText = dateBox->text().trimmed();
    const auto date = Vb::CDate(dateText);
    if (dateText.isEmpty() || !date) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Date for message to be delivered.  Thank you."));
        dateBox->setFocus();
        return std::nullopt;
    }
    for (int i = 0; i < 3; ++i) {
        if (cboTime[i]->currentIndex() < 0) {
            Prompt::msgBox(QStringLiteral("Please enter a valid Time for message to be delivered.  Thank you."));
            cboTime[i]->setFocus();
            return std::nullopt;
        }
    }
    const auto clock = Vb::CDateTime(time);
    return Vb::dbDate(*date) + QLatin1Char(' ') +
           (clock ? clock->time() : QTime(0, 0)).toString(QStringLiteral("HH:mm"));
}
