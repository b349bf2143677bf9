/*
 * Sets up one logged-on user for the card tests and gives them a way to read back what was stored
 * and logged. SetUp inserts the account, then points the globals at it, so tests act as that user
 * until they change a global.
 */
#pragma once

#include "DbTest.h"

#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/Options.h>
#include <startup/PasswordHash.h>

#include <QDir>
#include <QFile>

// A logged-on user "Ann O'Neil" (logon ANNO, logon password LOGON77) whose card-viewer
// password is still the logon name, with the activity log in a scratch folder.
class CardUserTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Password, CCViewPW, Zedodidur, Status) "
                                                   "VALUES ('ANNO', 'AO', ?, ?, ?, 'A')"),
                              {StorePassword(QStringLiteral("LOGON77")), StorePassword(QStringLiteral("ANNO")), kName}));
        gConciergeName = kName;
        gUserProfile = QStringLiteral("ANNO");
        gComputerName = QStringLiteral("DESK-2");
        gStrongPasswords = false;
        gNetworkPath = TestScratchFolder(QStringLiteral("network"));
    }

    void TearDown() override
    {
        gStrongPasswords = false;
        DbTest::TearDown();
    }

    void setViewPassword(const QString& password)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET CCViewPW = ? WHERE UserProfile = 'ANNO'"),
                              {StorePassword(password)}));
    }

    // name goes into the statement as it stands, so pass a column name written in the code, not
    // input.
    QString column(const QString& name)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT ") + name + QStringLiteral(" FROM Zedodidur WHERE UserProfile = 'ANNO'"))
            ->toString();
    }

    QStringList activityLines() const
    {
        // A log that cannot be opened reads as no lines, so a test that expects silence also
        // passes when the file was not created.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The first line is the file's creation line.
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
    }

    const QString kName = QStringLiteral("Ann O'Neil");
};
