#pragma once

#include <options/frmConfigOpt.h>

#include <common/Clock.h>
#include <common/GridColors.h>
#include <platform/ProgramState.h>
#include <platform/db/SharedClock.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/Options.h>

#include "DbTest.h"
#include "StaffLogon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

// The configuration window on a new database, on 5 March 2024, with the option globals as a
// new database loads them.
class ConfigOptTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The desk's clock and the one the desks share agree, so a lock row made "now" still holds.
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        SharedClock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        resetOptionGlobals();
        gNetworkPath = TestScratchFolder(QStringLiteral("config-options"));
        gConciergeName = QStringLiteral("Maria Lane");
        StoreLogonFlags(true, gRestricted); // an administrator, as the pages' purges and deletes ask
    }
    void TearDown() override
    {
        frmConfigOpt::hooks() = frmConfigOpt::defaultHooks();
        Clock::setNow({});
        SharedClock::setNow({});
        resetOptionGlobals();
        gConciergeName.clear();
        gAuthorized = false;
        DbTest::TearDown();
    }

    static void resetOptionGlobals()
    {
        gCardScreening = false;
        gMaskedMode = false;
        gSecureContacts = gSecureEvents = gSecureGroups = gSecureProfiles = gAuthorizePurge = false;
        gInactivateNoLogon = gInactivateFailedLogons = gStrongPasswords = gPasswordExpiry = gInactivityLogoff = false;
        gPasswordDays = 90;
        gLogonDays = 60;
        gMaxLogonAttempts = 3;
        gInactiveMinutes = 30;
        gLanguageID = 0;
        gTrueValue = QStringLiteral("1");
        gFalseValue = QStringLiteral("0");
        gMasterComputer.clear();
        gCompleteForeColor = 1;
        gIncompleteForeColor = 255;
        gPendingForeColor = 16711680;
        gCancelledForeColor = 12632256;
        gOnHoldForeColor = 8388736;
        gAllOthersForeColor = 32768;
        for (qint32* back : {&gCompleteBackColor, &gIncompleteBackColor, &gPendingBackColor, &gCancelledBackColor,
                             &gOnHoldBackColor, &gAllOthersBackColor, &gGridAltColor2})
            *back = 16777215;
        gGridAltColor1 = 12648447;
        gUseGridAltColor = true;
    }

    std::unique_ptr<frmConfigOpt> open()
    {
        auto window = std::make_unique<frmConfigOpt>();
        window->Form_Load();
        return window;
    }

    // Every row of every store a Save writes, as text.
    QStringList storeSnapshot()
    {
        QStringList rows;
        const std::pair<const char*, const char*> tables[] = {{"GlobalValues", "GlobalValuesID"},
                                                              {"GlobalString", "StringName"},
                                                              {"QrSettings", "Key"},
                                                              {"Zedodidur", "ConciergeID"},
                                                              {"ProfileTS", "TypeID"}};
        for (const auto& [table, order] : tables) {
            QSqlQuery query = Sql::run(
                db(), QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(order)));
            EXPECT_FALSE(query.lastError().isValid()) << query.lastError().text().toStdString();
            while (query.next()) {
                QStringList cells;
                for (int column = 0; column < query.record().count(); ++column)
                    cells << query.value(column).toString();
                rows << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // Types the text into the box key by key, through its key filter, as the user would.
    static void type(QWidget* box, const QString& text)
    {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, QString(character));
            QApplication::sendEvent(box, &press);
        }
    }
    static void pressKey(QWidget* control, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
    }

    QVariant column(const QString& sql, const QVariantList& values = {})
    {
        return Sql::scalar(db(), sql, values).value_or(QVariant());
    }
};
