#include "SupportPasscode.h"

#include "Globals.h"
#include "LogonRecords.h"
#include "SiteKeys.h"
#include "SiteSettings.h"
#include "clsCryptAPI.h"

#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace {

const QString kSection = QStringLiteral("Support");

// The console's rows among the failed attempts: "K" a wrong key, "C" the lock it led to.
const QString kWrongKeySource = QStringLiteral("K");
const QString kConsoleLockSource = QStringLiteral("C");
const QString kStampFormat = QStringLiteral("yyyy/MM/dd HH:mm");
const QString kCountConsoleRows =
    QStringLiteral("SELECT COUNT(*) FROM FailedLogOns WHERE MsgSource = ? AND Workstation = ? AND LogDateTime >= ?");
const QString kInsertConsoleRow =
    QStringLiteral("INSERT INTO FailedLogOns (Workstation, LogDateTime, MsgSource, LogonName, Password, EncPW) "
                   "VALUES (?, ?, ?, ?, '', '')");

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
    const QDateTime now = Clock::now();
    const QString stamp = now.toString(kStampFormat);
    // Stamps hold minutes: reaching back to the minute of the lock time keeps a lock for at
    // least the full time, and the count of wrong keys starts afresh once a lock has passed.
    const QString since = now.addSecs(-60 * kAdministratorLockMinutes).toString(kStampFormat);
    // Under one lock, so that two programs at one workstation never both slip past the count.
    Transaction transaction(Db::main(), QStringLiteral("ConsoleKey"));
    const QSqlDatabase db = transaction.db();
    QSqlError error;
    const auto rowsSince = [&](const QString& source) -> std::optional<int> {
        const auto count = Sql::scalar(db, kCountConsoleRows, {source, gComputerName, since}, &error);
        return count ? std::optional<int>(count->toInt()) : std::nullopt;
    };
    const auto failed = [&] {
        const QSqlError& failure = error.isValid() ? error : db.lastError();
        Prompt::errorBoxOccurredAt(Db::errorNumber(failure), QStringLiteral("TryConsoleAccessKey"),
                                   QStringLiteral("Module modCommon"), failure.text());
        return ConsoleKeyTry::Wrong;
    };

    const std::optional<int> locks = transaction.isActive() ? rowsSince(kConsoleLockSource) : std::nullopt;
    if (!locks)
        return failed();
    if (*locks > 0)
        return ConsoleKeyTry::LockedOut;
    if (typed == ConsoleAccessKey(now.date()))
        return ConsoleKeyTry::Accepted;

    WriteActivityLog(QStringLiteral("User: ") + gConciergeName +
                     QStringLiteral(" typed a wrong pass code at the Master Control Center on: ") +
                     Vb::auditDateText(now) + QStringLiteral(" at PC Named: ") + gComputerName);
    std::optional<int> wrongKeys;
    if (Sql::exec(db, kInsertConsoleRow, {gComputerName, stamp, kWrongKeySource, gUserProfile}, &error))
        wrongKeys = rowsSince(kWrongKeySource);
    if (!wrongKeys)
        return failed();
    const bool lockNow = *wrongKeys >= kConsoleKeyTries;
    if (lockNow && !Sql::exec(db, kInsertConsoleRow, {gComputerName, stamp, kConsoleLockSource, gUserProfile}, &error))
        return failed();
    if (!transaction.commit())
        return failed();
    return lockNow ? ConsoleKeyTry::LockedOut : ConsoleKeyTry::Wrong;
}
