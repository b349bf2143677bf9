#pragma once

#include "DbTest.h"

#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <staff/StaffAccountStore.h>
#include <staffadmin/frmStaffPlus.h>
#include <startup/Globals.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <functional>
#include <memory>

// The staff window over a database of a logged-on administrator ("Boss") and the members each
// test adds.
class StaffWindowTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests assert on the boxes the window shows; OK boxes need no queued answer.
        prompt.allowUnexpected();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        m_boss = add(QStringLiteral("Boss"), [](StaffAccount& a) { a.authorized = true; });
        logOn(m_boss, QStringLiteral("Boss"), true);
    }
    void TearDown() override
    {
        window.reset();
        gSession.clearLogon();
        gMaskedMode = false;
        Clock::setNow({});
        DbTest::TearDown();
    }
    void logOn(qint32 id, const QString& name, bool administrator)
    {
        gConciergeID = id;
        gConciergeName = name;
        gAuthorized = administrator;
    }
    qint32 add(const QString& name, const std::function<void(StaffAccount&)>& adjust = {})
    {
        StaffAccount account;
        account.name = name;
        account.initials = name.left(2).toUpper() + QString::number(++m_count);
        account.userProfile = name.toUpper().remove(QLatin1Char(' '));
        account.jobTitle = QStringLiteral("Concierge");
        if (adjust)
            adjust(account);
        EXPECT_EQ(InsertConcierge(account), StaffResult::Done);
        return account.conciergeId;
    }
    frmStaffPlus& open()
    {
        window = std::make_unique<frmStaffPlus>();
        window->Form_Load();
        return *window;
    }
    // Chooses the member in the staff list, as a click on the row does.
    void choose(qint32 id)
    {
        for (int row = 0; row < window->lstStaff->count(); ++row) {
            if (window->lstStaff->item(row)->data(Qt::UserRole).toInt() == id) {
                window->lstStaff->setCurrentRow(row);
                return;
            }
        }
        ADD_FAILURE() << "no row for " << id;
    }
    void pickTab(int page) { window->tsTab->setCurrentIndex(page - 1); }
    QVariant stored(qint32 id, const char* column)
    {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT ") + QLatin1String(column) +
                               QStringLiteral(" FROM Zedodidur WHERE ConciergeID = ?"),
                           {id})
            .value_or(QVariant());
    }

    std::unique_ptr<frmStaffPlus> window;
    qint32 m_boss = 0;
    int m_count = 0;
};
