/*
 * Looks for card numbers in an outgoing text and lets the user take each one out or keep it. Every
 * pass of the loop checks the current text, asks, and writes one activity log line; a kept number
 * also gets a Suspicious row. With two numbers and two "Yes" answers there are two log lines, and
 * the third look ends the loop.
 */
#include "MessageScreen.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/VbCompat.h>
#include <startup/CardNumbers.h>
#include <startup/Globals.h>
#include <startup/Options.h>
#include <startup/Suspicious.h>
#include <startup/frmCCQuery.h>

#include <QDateTime>

namespace {

// Longer texts than this are screened.
constexpr qsizetype kUnscreenedLength = 14;

} // namespace

QString ScreenMessageText(const QString& text, const QString& placeWord, const QStringList& recipients)
{
    if (!gCardScreening)
        return text;
    // value(0) gives an empty name for an empty list, where at(0) would not be allowed.
    const QString first = recipients.value(0);
    QString result = text;
    // A message may hold more than one number: after one is taken out, it is looked at again,
    // until none is left or the user keeps one.
    while (result.size() > kUnscreenedLength) {
        QString checked = result;
        auto card = CheckForCCNumber(checked, false);
        if (!card || !CreditCardInString(*card, result))
            break;
        QString outcome;
        bool removed = false;
        if (AskCardQuestion(QStringLiteral("Message"), placeWord, result)) {
            const QString screened = CreditCardISM(*card, result, true);
            // A "Yes" that left the text unchanged must also end the loop, or the same question
            // would come back forever.
            removed = screened != result;
            result = screened;
            outcome = QStringLiteral(" Prevented a possible credit card number from being sent as a 'Message' to '") +
                      first + QLatin1Char('\'');
        } else {
            InsertSuspcious(recipients.size() > 1 ? first + QStringLiteral(" et. al.") : first, placeWord,
                            QStringLiteral("Message"), result);
            outcome = QStringLiteral(" Allowed a possible credit card number to be sent as a 'Message' for '") + first +
                      QLatin1Char('\'');
        }
        WriteActivityLog(QStringLiteral("User: ") + gConciergeName + outcome + QStringLiteral(" on: ") +
                         Vb::auditDateText(Clock::now()) + QStringLiteral(" at PC Named: ") + gComputerName);
        if (!removed)
            break;
    }
    return result;
}
