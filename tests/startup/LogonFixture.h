/*
 * Gives logon tests a known starting state: the option globals are reset, the network path points
 * to a scratch folder and program ends are counted by a handler. Tests derive from the fixture,
 * add accounts, run the code under test and read the outcome back from the tables or the activity
 * log. A derived SetUp must call this one before changing options, which would otherwise be
 * overwritten.
 */
#pragma once

#include "DbTest.h"

#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/PasswordHash.h>
#include <startup/ProgramEnd.h>

#include <QDate>
#include <QFile>
#include <QSqlQuery>

// A database with staff accounts to log on with, the logon options at their defaults, a
// scratch network folder and an observed program end.
class LogonTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ClearLogonState();
        gSuppressLogon = false;
        gInactivateFailedLogons = false;
        gInactivateNoLogon = false;
        gStrongPasswords = false;
        gPasswordExpiry = false;
        gPasswordDays = 90;
        gLogonDays = 30;
        gMaxLogonAttempts = 3;
        gAuthorizePurge = false;
        gComputerName = QStringLiteral("DESK-7");
        gNetworkPath = TestScratchFolder(QStringLiteral("network"));
        ends = 0;
        SetProgramEndHandler([this] { ++ends; });
    }

    void TearDown() override
    {
        // The handler holds this fixture's address, so it must go before the fixture is destroyed.
        SetProgramEndHandler({});
        DbTest::TearDown();
    }

    // Tests fill this by position, so the order of the fields must stay as it is; trailing fields
    // may be left out and take their defaults.
    struct Account
    {
        QString logonName;
        QString password;
        QString displayName;
        QString initials;
        QString status = QStringLiteral("A");
        int passwordAgeDays = 0;
        bool authorized = false;
        bool restricted = false;
        bool readOnly = false;
        QString telephone;
    };

    qint64 addAccount(const Account& account)
    {
        // Dates come from the machine's calendar, not from Clock: a passwordAgeDays of 90 gives a
        // LastPWChange 90 days before the real today, even in a test that moves Clock.
        const auto id = Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Password, CCViewPW, Zedodidur, Status, "
                           "LastPWChange, LastLogon, Authorized, Restricted, ReadOnly, Telephone) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING ConciergeID"),
            {account.logonName, account.initials, StorePassword(account.password), StorePassword(account.logonName),
             account.displayName, account.status, Vb::dbDate(QDate::currentDate().addDays(-account.passwordAgeDays)),
             Vb::dbDate(QDate::currentDate()), account.authorized, account.restricted, account.readOnly,
             account.telephone});
        EXPECT_TRUE(id.has_value());
        return id.value_or(0);
    }

    // An ordinary member of staff: "mlane" with the password "Harbor42".
    qint64 addStaff(int passwordAgeDays = 0, const QString& status = QStringLiteral("A"))
    {
        return addAccount({QStringLiteral("mlane"), QStringLiteral("Harbor42"), QStringLiteral("Maria Lane"),
                           QStringLiteral("ML"), status, passwordAgeDays, false, true, true, QStringLiteral("x201")});
    }

    QVariant column(const QString& sql, const QVariantList& params = {})
    {
        // A lookup without a result becomes a null QVariant, which the helpers below turn into 0
        // or an empty string.
        return Sql::scalar(db(), sql, params).value_or(QVariant());
    }

    QString accountValue(const QString& columnName, const QString& logonName)
    {
        // The column name comes from the tests themselves.
        return column(QStringLiteral("SELECT ") + columnName + QStringLiteral(" FROM Zedodidur WHERE UserProfile = ?"),
                      {logonName})
            .toString();
    }

    int failedLogons() { return column(QStringLiteral("SELECT COUNT(*) FROM FailedLogOns")).toInt(); }

    QString activityLog() const
    {
        // The name is appended directly, so gNetworkPath must end with a separator. A file that
        // cannot be opened gives an empty log.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    int ends = 0;
};
