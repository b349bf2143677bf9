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
        gSession.clearLogon();
        DbTest::TearDown();
    }

    // Every option at its value before the site's are read, the security limits at the window's
    // defaults, the stored words for true and false at theirs.
    static void resetOptionGlobals()
    {
        gOptions.reset();
        gPasswordDays = 90;
        gLogonDays = 60;
        gInactiveMinutes = 30;
        gMaskedMode = false;
        gLanguageID = 0;
        gTrueValue = QStringLiteral("1");
        gFalseValue = QStringLiteral("0");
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
