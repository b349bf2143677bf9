#include <startup/OptionsLoad.h>

#include <common/GridColors.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UpdateLadder.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

class OptionsLoadTest : public DbTest
{
protected:
    void set(const QString& assignments)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET ") + assignments))
            << assignments.toStdString();
    }
};

TEST_P(OptionsLoadTest, NewDatabaseHasEveryOptionAndEveryNamedText)
{
    QSqlQuery row = Sql::run(db(), QStringLiteral("SELECT * FROM GlobalValues"));
    ASSERT_TRUE(row.next());
    const QSqlRecord record = row.record();
    for (int i = 0; i < record.count(); ++i)
        EXPECT_FALSE(Sql::isNull(record.value(i))) << record.fieldName(i).toStdString();
    EXPECT_FALSE(row.next());

    for (const QString& name : StringOptionNames())
        EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM GlobalString WHERE StringName = ?"), {name})
                      ->toInt(),
                  1)
            << name.toStdString();
    EXPECT_EQ(GetStringValue(QStringLiteral("ColorIncomplete")), QStringLiteral("255"));
}

TEST_P(OptionsLoadTest, LoadsTheOptionCopies)
{
    SetValueFromKey(QStringLiteral("PendingForeColor"), QStringLiteral("255"));
    gPendingForeColor = 0;
    set(QStringLiteral(
        "NewBool01 = 1, SecureGroups = 1, Boolean8 = 1, Security3 = 1, Security4 = 1, ConfirmationStyle = 2, "
        "UseLHLogo = 1, FutureB6 = 1, LHTopMargin = 1.25, CFRightMargin = 0.5, LogoAspect = 0.85, "
        "PasswordDays = 45, LogonDays = 20, InactiveMinutes = 12, FutureD2 = 5, FutureD3 = 9, "
        "FutureD1 = 3, FutureD4 = 5"));
    gLastActivity = QDateTime();
    ASSERT_EQ(GetGlobalValues(), 0);
    EXPECT_TRUE(gCardScreening);
    EXPECT_TRUE(gSecureGroups);
    EXPECT_FALSE(gSecureContacts);
    EXPECT_TRUE(gAuthorizePurge);
    EXPECT_TRUE(gStrongPasswords);
    EXPECT_TRUE(gPasswordExpiry);
    EXPECT_FALSE(gInactivityLogoff);
    EXPECT_EQ(gConfirmationStyle, 2);
    EXPECT_TRUE(gUseLHLogo);
    EXPECT_TRUE(gUseHeadFoot);
    EXPECT_DOUBLE_EQ(gLHTopMargin, 1.25);
    EXPECT_DOUBLE_EQ(gCFRightMargin, 0.5);
    EXPECT_DOUBLE_EQ(gLogoAspect, 0.85);
    EXPECT_EQ(gPasswordDays, 45);
    EXPECT_EQ(gLogonDays, 20);
    EXPECT_EQ(gInactiveMinutes, 12);
    EXPECT_EQ(gLHPaperSize, 5);
    EXPECT_EQ(gReportPaperSize, 9);
    EXPECT_EQ(gLanguageID, 3);
    EXPECT_EQ(gMaxLogonAttempts, 5);
    EXPECT_FALSE(gComputerName.isEmpty());
    EXPECT_LE(gComputerName.size(), 15);
    EXPECT_LE(qAbs(gLastActivity.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_FALSE(gMapPointInstalled);
    EXPECT_EQ(gPendingForeColor, 255);
    EXPECT_TRUE(prompt.messages().isEmpty());
    gLanguageID = 0;
}

TEST_P(OptionsLoadTest, NoOrZeroFailedLogonLimitMeansThree)
{
    for (const char* value : {"NULL", "0"}) {
        gMaxLogonAttempts = 7;
        set(QStringLiteral("FutureD4 = ") + QLatin1String(value));
        ASSERT_EQ(GetGlobalValues(), 0);
        EXPECT_EQ(gMaxLogonAttempts, 3) << value;
    }
}

TEST_P(OptionsLoadTest, NullOptionStopsThePassAtThatOption)
{
    set(QStringLiteral("ConfirmationStyle = NULL, UseLHLogo = 1, LHLeftMargin = 2"));
    gUseLHLogo = false;
    gLHLeftMargin = 0;
    gSecureProfiles = true; // read before the failing row
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetGlobalValues(), kErrInvalidUseOfNull);
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("GetGlobalValues Error"));
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Description: Invalid use of Null\r\n")));
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("Last SQL statement:SELECT * FROM GlobalValues\r\n")));
    EXPECT_FALSE(gSecureProfiles);
    EXPECT_FALSE(gUseLHLogo);
    EXPECT_EQ(gLHLeftMargin, 0.0);
}

TEST_P(OptionsLoadTest, MissingColumnIsSkippedAndEmptyTableStops)
{
    markSchemaChanged();
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE GlobalValues DROP COLUMN SecureGroups")));
    set(QStringLiteral("SecureProfiles = 1"));
    gSecureGroups = false;
    EXPECT_EQ(GetGlobalValues(), 0);
    EXPECT_FALSE(gSecureGroups);
    EXPECT_TRUE(gSecureProfiles);

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalValues")));
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_EQ(GetGlobalValues(), kErrNoCurrentRecord);
    EXPECT_EQ(prompt.messages().size(), 1);
}

QUORVEL_DB_TEST_SUITE(OptionsLoadTest);

} // namespace
