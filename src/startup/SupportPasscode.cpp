#include "SupportPasscode.h"

#include "SiteKeys.h"
#include "SiteSettings.h"
#include "clsCryptAPI.h"

#include <common/Clock.h>
#include <platform/Prompt.h>

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace {

const QString kSection = QStringLiteral("Support");

QString consoleDigits(const QString& purpose, const QDate& date)
{
    const QString key = SiteSettings::read(kSection, QStringLiteral("ConsoleKey"), StandardKeyText());
    const QByteArray mac = QMessageAuthenticationCode::hash(
        (purpose + QLatin1Char(':') + date.toString(QStringLiteral("yyyyMMdd"))).toUtf8(), key.toUtf8(),
        QCryptographicHash::Sha256);
    const quint32 number = qFromBigEndian<quint32>(mac.constData());
    return QStringLiteral("%1").arg(number % 10000U, 4, 10, QLatin1Char('0'));
}

} // namespace

QString DayPasscode(const QDate& date)
{
    // The key text is the site's day-code key (empty by default, as the help desk expects)
    // followed by the date itself.
    const QString day = date.toString(QStringLiteral("yyyyMMdd"));
    const QString key = SiteSettings::read(kSection, QStringLiteral("DayCodeKey"), QString()) + day;
    clsCryptAPI crypt;
    const QString hex = crypt.StrToHex(crypt.EncryptString(day, key), QStringLiteral(" "));
    // Backwards from the third-to-last character down to the eighth, blanks left out.
    QString code;
    for (qsizetype i = hex.size() - 3; i >= 7; --i) {
        if (hex.at(i) != QLatin1Char(' '))
            code.append(hex.at(i));
    }
    return code;
}

bool VerifyPasscode(const QString& passCode)
{
    try {
        const QString master =
            SiteSettings::read(kSection, QStringLiteral("MasterPasscode"), QStringLiteral("KOW$7$PLN%4%"));
        if (passCode == master)
            return true;
        return passCode.compare(DayPasscode(Clock::today()), Qt::CaseInsensitive) == 0;
    } catch (const CryptApiError& error) {
        Prompt::errorBoxProcedure(error.number(), error.description(), QStringLiteral("VerifyPasscode"),
                                  QStringLiteral("modCommon"));
        return false;
    }
}

QString ConsoleAccessKey(const QDate& date)
{
    return consoleDigits(QStringLiteral("console-access"), date);
}

QString ConsoleSupportCode(const QDate& date)
{
    return consoleDigits(QStringLiteral("console-support"), date);
}

ConsoleKeyTry TryConsoleAccessKey(const QString& typed)
{
    switch (LimitedTry(kConsoleKeyLimit, [&typed] { return typed == ConsoleAccessKey(Clock::now().date()); })) {
    case TryOutcome::Accepted:
        return ConsoleKeyTry::Accepted;
    case TryOutcome::LockedNow:
    case TryOutcome::LockedOut:
        return ConsoleKeyTry::LockedOut;
    case TryOutcome::Wrong:
    case TryOutcome::Failed:
        break;
    }
    return ConsoleKeyTry::Wrong;
}

TryOutcome TryDatabaseMovedPasscode(const QString& typed)
{
    return LimitedTry(kDatabaseMovedLimit, [&typed] { return VerifyPasscode(typed); });
}
