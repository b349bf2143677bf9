#include "ReminderSender.h"

#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

bool ReminderSenderPasses()
{
    if (gConciergeName == kGuestViewerName ||
        (LoggedOnAtClick().restricted && GetBooleanValue(BoolOption::kNoMessaging))) {
        Prompt::msgBox(QStringLiteral("As a Guest or Restricted User you do not have") +
                       QStringLiteral(" the ability to use messaging.  Thank you."));
        return false;
    }
    return RightAtClick(QStringLiteral("Messages"), 1, QStringLiteral("You are not authorized to send Messages."));
}

QString ReminderDeliveryTime(const QDate& date, const QTime& time)
{
    return date.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm"));
}
