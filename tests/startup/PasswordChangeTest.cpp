#include <startup/PasswordChange.h>

#include "LogonFixture.h"

#include <platform/db/Transaction.h>
#include <startup/FactoryAccount.h>
#include <startup/LogonRecords.h>
#include <startup/LogonValidation.h>
#include <startup/frmChangePW.h>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Prompt::Answer;

const QString kTooShort = QStringLiteral("Your new password must contain from 7 to 10 \r"
                                         "characters (at least one must be a numeric digit).");
const QString kNoDigit = QStringLiteral("Your new password must contain at least one numeric digit.");
const QString kNoLetter = QStringLiteral("Your new password must contain at least one Alphabetic character.");
const QString kHasName = QStringLiteral("Your new password must not contain your Logon Name.");
const QString kBadChars = QStringLiteral("Your new password may not contain the following characters: & or |.");
const QString kHistory =
    QStringLiteral("Your new password must NOT be the same as any of your FOUR previous passwords.");

TEST(NewPasswordRules, FirstBrokenRuleGivesItsMessage)
{
    const struct
    {
        bool strong;
        QString newPassword;
        QString verify;
        QString message;
        bool clearVerify;
    } cases[] = {
        {false, QStringLiteral(" "), QStringLiteral("x"),
         QStringLiteral("Please enter your new password and verify it."), false},
        {false, QStringLiteral("mlane"), QStringLiteral("mlane"),
         QStringLiteral("Your password may not be the same as your Logon Name."), false},
        {false, QStringLiteral("Harbor42"), QStringLiteral("Harbor42"),
         QStringLiteral("Your new password may not be the same as your current password."), false},
        {false, QStringLiteral("HARBOR42"), QStringLiteral("HARBOR42"), QString(), false}, // exact comparison
        {false, QStringLiteral("fish&chips"), QStringLiteral("fish&chips"), kBadChars, false},
        {false, QStringLiteral("a|b"), QStringLiteral("a|b"), kBadChars, false},
        {false, QStringLiteral("abcdefghijk"), QStringLiteral("abcdefghijk"),
         QStringLiteral("Your new password may not contain more than 10 characters"), true},
        {false, QStringLiteral("abc"), QStringLiteral("abc"), QString(), false},
        {true, QStringLiteral("  abc12  "), QStringLiteral("  abc12  "), kTooShort, true},
        {true, QStringLiteral("abcdefgh"), QStringLiteral("abcdefgh"), kNoDigit, true},
        {true, QStringLiteral("12345678"), QStringLiteral("12345678"), kNoLetter, true},
        {true, QStringLiteral("1234e567"), QStringLiteral("1234e567"), kNoLetter, true}, // reads as a number
        {true, QStringLiteral("xMLANE12"), QStringLiteral("xMLANE12"), kHasName, true},
        {true, QStringLiteral("Tide2024"), QStringLiteral("Tide2025"),
         QStringLiteral("Your New Password does not match the password\rkeyed in the Verify Password field.\r\r"
                        "Please key your Passwords again and press\rOK."),
         false},
        {true, QStringLiteral("Tide2024"), QStringLiteral("Tide2024"), QString(), false},
    };
    for (const auto& c : cases) {
        const PasswordRuleBreach breach = CheckNewPasswordRules(QStringLiteral("mlane"), QStringLiteral("Harbor42"),
                                                                c.newPassword, c.verify, c.strong);
        EXPECT_EQ(breach.message, c.message) << c.newPassword.toStdString();
        EXPECT_EQ(breach.clearVerify, c.clearVerify) << c.newPassword.toStdString();
    }
}

class PasswordChangeTest : public LogonTest
{
protected:
    // A change window as the logon window opens it for its boxes.
    struct Window
    {
        explicit Window(const QString& name, const QString& password,
                        PasswordChangeReason reason = PasswordChangeReason::Requested)
            : form(name, password, reason)
        {
            form.Form_Activate();
        }
        void type(const QString& newPassword)
        {
            form.txtNewPassword->setText(newPassword);
            form.txtVerify->setText(newPassword);
        }
        frmChangePW form;
    };
    bool isPassword(const QString& password)
    {
        return VerifyPassword(password, accountValue(QStringLiteral("Password"), QStringLiteral("mlane")));
    }
};

TEST_P(PasswordChangeTest, HistoryKeepsTheLastFourPasswords)
{
    addStaff();
    QString current = QStringLiteral("Harbor42");
    for (const QString& next : {QStringLiteral("Alpha111"), QStringLiteral("Bravo222"), QStringLiteral("Charl333"),
                                QStringLiteral("Delta444")}) {
        UpdatePassword(QStringLiteral("mlane"), current, next);
        current = next;
    }
    EXPECT_TRUE(isPassword(QStringLiteral("delta444")));
    EXPECT_TRUE(CheckPreviousPassword(QStringLiteral("mlane"), current, QStringLiteral("alpha111")));
    EXPECT_TRUE(CheckPreviousPassword(QStringLiteral("mlane"), current, QStringLiteral("Delta444")));
    EXPECT_FALSE(CheckPreviousPassword(QStringLiteral("mlane"), current, QStringLiteral("Harbor42")));
    // The wrong old password finds no account and changes nothing.
    EXPECT_FALSE(
        CheckPreviousPassword(QStringLiteral("mlane"), QStringLiteral("Harbor42"), QStringLiteral("alpha111")));
    UpdatePassword(QStringLiteral("mlane"), QStringLiteral("Harbor42"), QStringLiteral("Echo5555"));
    EXPECT_TRUE(isPassword(current));
    EXPECT_TRUE(activityLog().contains(QStringLiteral("User: mlane Password Change occurred. on: ")));

    // The window refuses a previous password under the strong rules and empties the verify box.
    gStrongPasswords = true;
    prompt.answer(Answer::Ok);
    Window window(QStringLiteral("mlane"), current);
    window.type(QStringLiteral("Bravo222"));
    window.form.cmdOK_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kHistory});
    EXPECT_TRUE(window.form.txtVerify->text().isEmpty());
    EXPECT_TRUE(isPassword(current));

    window.type(QStringLiteral("Foxtr666"));
    window.form.cmdOK_Click();
    EXPECT_EQ(window.form.result(), QDialog::Accepted);
    EXPECT_TRUE(isPassword(QStringLiteral("Foxtr666")));
    EXPECT_EQ(gConciergeName, QStringLiteral("Maria Lane"));
    EXPECT_EQ(accountValue(QStringLiteral("LastPWChange"), QStringLiteral("mlane")), Vb::dbDate(QDate::currentDate()));
}

TEST_P(PasswordChangeTest, WrongOldPasswordIsRefusedAndRecordedUnderTheNameTried)
{
    addStaff();
    prompt.answer(Answer::Ok);
    Window window(QStringLiteral("mlane"), QStringLiteral("Harbor4"));
    window.type(QStringLiteral("Tide2024"));
    window.form.cmdOK_Click();
    EXPECT_EQ(prompt.texts().constFirst(), QStringLiteral("Sorry, we are unable to change  your password.\r"
                                                          "Perhaps your old password has been keyed incorrectly,\r"
                                                          "or you have not been enrolled in the Zedodidur\r"
                                                          "Application.\r\r"
                                                          "Please retry your password or check with your\r"
                                                          "supervisor"));
    EXPECT_NE(window.form.result(), QDialog::Accepted);
    EXPECT_TRUE(isPassword(QStringLiteral("Harbor42")));
    EXPECT_EQ(column(QStringLiteral("SELECT LogonName FROM FailedLogOns")).toString(), QStringLiteral("mlane"));
}

TEST_P(PasswordChangeTest, DatabaseFailureNeverChangesThePassword)
{
    addStaff();
    Window window(QStringLiteral("mlane"), QStringLiteral("Harbor42"));
    window.type(QStringLiteral("Tide2024"));
    Db::close(Db::kMain);
    prompt.allowUnexpected();
    window.form.cmdOK_Click();
    EXPECT_NE(window.form.result(), QDialog::Accepted);
    EXPECT_TRUE(
        prompt.texts().constLast().startsWith(QStringLiteral("Sorry, we are unable to change  your password.")));
}

TEST_P(PasswordChangeTest, InactiveAccountClosesTheWindow)
{
    addStaff(0, QStringLiteral("I"));
    prompt.answer(Answer::Ok);
    Window window(QStringLiteral("mlane"), QStringLiteral("Harbor42"));
    window.type(QStringLiteral("Tide2024"));
    window.form.cmdOK_Click();
    EXPECT_EQ(
        prompt.texts().constFirst(),
        QStringLiteral("Sorry, Your User Profile has been flagged as INACTIVE.\r\rPlease check with your supervisor."));
    EXPECT_EQ(window.form.result(), QDialog::Rejected);
    EXPECT_TRUE(isPassword(QStringLiteral("Harbor42")));
}

TEST_P(PasswordChangeTest, RequiredChangeHasNoCancelAndNeverClosesFromTheControlBox)
{
    addStaff();
    gConciergeID = static_cast<int>(
        column(QStringLiteral("SELECT ConciergeID FROM Zedodidur WHERE UserProfile = 'mlane'")).toInt());
    gConciergeName = QStringLiteral("Maria Lane");
    // the logon has already checked the account
    Window window(QStringLiteral("mlane"), QStringLiteral("Harbor42"), PasswordChangeReason::AtLogon);
    EXPECT_TRUE(window.form.cmdCancel->isHidden());
    EXPECT_EQ(window.form.txtLogonName->text(), QStringLiteral("mlane"));

    prompt.answer(Answer::Ok).answer(Answer::Ok);
    QCloseEvent close;
    QCoreApplication::sendEvent(&window.form, &close);
    EXPECT_FALSE(close.isAccepted());
    window.form.reject();
    EXPECT_EQ(prompt.texts(),
              (QStringList(2, QStringLiteral("Please enter your new password, confirm it and press OK.  Thank you"))));
    EXPECT_EQ(window.form.result(), 0);

    window.type(QStringLiteral("Tide2024"));
    window.form.cmdOK_Click();
    EXPECT_EQ(window.form.result(), QDialog::Accepted);
    EXPECT_TRUE(isPassword(QStringLiteral("TIDE2024")));
    EXPECT_EQ(failedLogons(), 0);
}

TEST_P(PasswordChangeTest, ResetsMakeTheLogonNameThePasswordExceptForReservedAccounts)
{
    const qint64 id = addStaff();
    addAccount(
        {QStringLiteral("tsup"), QStringLiteral("Help99x"), QStringLiteral("Tolvane Support"), QStringLiteral("TS")});
    ResetAllPasswords();
    EXPECT_TRUE(isPassword(QStringLiteral("MLANE")));
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("Help99x"), accountValue(QStringLiteral("Password"), QStringLiteral("tsup"))));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("TORVELK"),
                               accountValue(QStringLiteral("Password"), QStringLiteral("CONCIERGE"))));

    ResetPasswordL(QStringLiteral("mlane"), id);
    ResetPasswordC(QStringLiteral("mlane"), id);
    EXPECT_TRUE(
        VerifyPassword(QStringLiteral("mlane"), accountValue(QStringLiteral("CCViewPW"), QStringLiteral("mlane"))));

    gConciergeID = static_cast<int>(id);
    gConciergeName = QStringLiteral("Maria Lane");
    EXPECT_TRUE(VerifyAPassword(QStringLiteral(" Mlane ")));
    EXPECT_FALSE(VerifyAPassword(QStringLiteral("Harbor42")));
}

TEST_P(PasswordChangeTest, MarkedAccountChangesItsPasswordUnderTheStrongRulesAtItsNextLogon)
{
    addStaff();
    addAccount(
        {QStringLiteral("tsup"), QStringLiteral("Help99x"), QStringLiteral("Tolvane Support"), QStringLiteral("TS")});
    const QString stored = accountValue(QStringLiteral("Password"), QStringLiteral("mlane"));
    {
        Transaction transaction(db());
        QSqlError error;
        ASSERT_TRUE(MarkPasswordChangeDue(transaction, &error)) << error.text().toStdString();
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(accountValue(QStringLiteral("Password"), QStringLiteral("mlane")), stored);
    EXPECT_TRUE(PasswordChangeDue(QStringLiteral("mlane")));
    EXPECT_FALSE(PasswordChangeDue(QStringLiteral("tsup")));
    EXPECT_FALSE(PasswordChangeDue(kFactoryLogonName));

    // Neither the strong rules nor the expiry are switched on here: the mark alone forces the change.
    const LogonAttempt attempt{QStringLiteral("mlane"), QStringLiteral("Harbor42")};
    EXPECT_EQ(ValidateLogon(attempt), kLogonPasswordExpired);
    EXPECT_TRUE(gConciergeName.isEmpty());

    Window window(QStringLiteral("mlane"), QStringLiteral("Harbor42"), PasswordChangeReason::Expired);
    prompt.answer(Answer::Ok);
    window.type(QStringLiteral("harborside"));
    window.form.cmdOK_Click();
    EXPECT_EQ(prompt.texts(), QStringList{kNoDigit});
    window.type(QStringLiteral("Tide2024"));
    window.form.cmdOK_Click();
    EXPECT_EQ(window.form.result(), QDialog::Accepted);
    EXPECT_FALSE(PasswordChangeDue(QStringLiteral("mlane")));
    EXPECT_EQ(ValidateLogon({QStringLiteral("mlane"), QStringLiteral("Tide2024")}), 0);
}

} // namespace

QUORVEL_DB_TEST_SUITE(PasswordChangeTest);
