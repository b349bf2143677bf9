/*
 * Exercises the window in which a user chooses or changes the card-viewer password: when it asks
 * for the current one, which new ones it refuses and what it stores. submit() fills the boxes and
 * calls the OK handler; the tests then compare the window's result, the messages seen by prompt,
 * the password columns and the activity log. The stored password decides how the window opens, so
 * tests set it before they create the window. The strong rules follow a global that tests switch.
 */
#include <startup/cards/frmChangePWCC.h>

#include "CardUser.h"
#include "WindowShot.h"

#include <startup/FactoryAccount.h>

#include <QFileInfo>

#include <QLabel>
#include <QLineEdit>

namespace {

class CardViewerPasswordTest : public CardUserTest
{
protected:
    // Fills the boxes as the user would and presses OK.
    void submit(frmChangePWCC& window, const QString& current, const QString& typed, const QString& verify)
    {
        window.Form_Activate();
        // Asks isHidden, not isVisible: children of a window that is not shown are not visible
        // even when they are meant to be used. A hidden box keeps what the window put there, so
        // current is then ignored.
        if (!window.txtPassword->isHidden())
            window.txtPassword->setText(current);
        window.txtNewPassword->setText(typed);
        window.txtVerify->setText(verify);
        window.cmdOK_Click();
    }
};

TEST_P(CardViewerPasswordTest, AFirstChoiceAsksOnlyForTheNewPasswordTwice)
{
    frmChangePWCC window;
    window.show();
    EXPECT_TRUE(window.txtPassword->isHidden());
    EXPECT_TRUE(window.lblCaption[4]->isHidden());
    // The hidden box already holds the logon name, the password the account started with, so the
    // user need not type it.
    EXPECT_EQ(window.txtPassword->text(), QStringLiteral("ANNO"));
    SaveWindowShot(&window, QStringLiteral("frmChangePWCC-first"));

    window.txtNewPassword->setText(QStringLiteral("Sunset9"));
    window.txtVerify->setText(QStringLiteral("Sunset9"));
    window.cmdOK_Click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(prompt.texts().isEmpty());
    // Kept one way only, case-insensitive, with the replaced logon name as history.
    EXPECT_TRUE(IsStoredPassword(column(QStringLiteral("CCViewPW"))));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("sunset9"), column(QStringLiteral("CCViewPW"))));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("ANNO"), column(QStringLiteral("PriorCPwd1"))));
    const QStringList lines = activityLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("User: Ann O'Neil Updated the Credit Card viewing password. on: ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" at PC Named: DESK-2")));
}

TEST_P(CardViewerPasswordTest, AChosenPasswordMustBeTypedToChangeIt)
{
    setViewPassword(QStringLiteral("Harbor42"));
    frmChangePWCC window;
    window.show();
    EXPECT_FALSE(window.txtPassword->isHidden());
    SaveWindowShot(&window, QStringLiteral("frmChangePWCC-change"));
    window.hide();
    EXPECT_EQ(window.focusWidget(), window.txtPassword);
    prompt.answer(Prompt::Answer::Ok);
    submit(window, QStringLiteral("wrong"), QStringLiteral("Marina77"), QStringLiteral("Marina77"));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("The Current Password does not match the password we have on file.")));
    EXPECT_EQ(window.focusWidget(), window.txtPassword);

    // The same window takes a second try after the refusal, and the current password matches in
    // lower case.
    submit(window, QStringLiteral("harbor42"), QStringLiteral("Marina77"), QStringLiteral("Marina77"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("MARINA77"), column(QStringLiteral("CCViewPW"))));
}

TEST_P(CardViewerPasswordTest, EachRuleRefusesWithItsMessageAndStoresNothing)
{
    struct Case
    {
        bool strong;
        const char* typed;
        const char* verify;
        const char* message;
        // Object name of the box that must have the focus after the refusal.
        const char* focus;
        // Whether the refusal empties the verify box; it stays as typed when a box was left blank
        // or the two entries differ.
        bool verifyCleared;
    };
    // Each entry breaks the rule its message names. logon77 equals the logon password LOGON77
    // apart from case, abc12 has five characters, and xanno123 meets the length, digit and letter
    // rules, so the contained anno is what refuses it.
    const Case cases[] = {
        {false, "  ", "x", "Please enter your new password.", "txtNewPassword", false},
        {false, "Sunset9", " ", "Please verify your new password.", "txtVerify", false},
        {false, "ANNO", "ANNO", "Your password may not be the same as your Logon Name.", "txtNewPassword", true},
        {false, "Harbor42", "Harbor42", "Your new password may not be the same as your current password.", "txtNewPassword", true},
        {false, "logon77", "logon77", "Your password may not be the same as your Quorvel Password.", "txtNewPassword", true},
        {true, "abc12", "abc12", "Your new password must contain from 7 to 10 \rcharacters (at least one must be a numeric digit).",
         "txtNewPassword", true},
        {true, "abcdefgh", "abcdefgh", "Your new password must contain at least one numeric digit.", "txtNewPassword", true},
        {true, "12345678", "12345678", "Your new password must contain at least one Alphabetic character.", "txtNewPassword", true},
        {true, "xanno123", "xanno123", "Your new password must not contain your Logon Name.", "txtNewPassword", true},
        {false, "Sunset9", "Sunset8",
         "Your New Password does not match the password\rkeyed in the Verify Password field.\r\rPlease key your Passwords again and press\rOK.",
         "txtNewPassword", false},
    };
    // Makes Harbor42 the current password, which submit types correctly and which the fourth case
    // offers again as the new one.
    setViewPassword(QStringLiteral("Harbor42"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        gStrongPasswords = c.strong;
        frmChangePWCC window;
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        submit(window, QStringLiteral("Harbor42"), QLatin1String(c.typed), QLatin1String(c.verify));
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(window.focusWidget()->objectName(), QLatin1String(c.focus));
        EXPECT_EQ(window.txtVerify->text().isEmpty(), c.verifyCleared);
        EXPECT_NE(window.result(), QDialog::Accepted);
    }
    // After ten refusals the stored password is the one from the start, and no change was logged.
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Harbor42"), column(QStringLiteral("CCViewPW"))));
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_P(CardViewerPasswordTest, HistoryKeepsTheReplacedPasswordsAndStrongRulesRefuseThem)
{
    setViewPassword(QStringLiteral("Harbor42"));
    gStrongPasswords = true;
    QString current = QStringLiteral("Harbor42");
    // After Marina77 the first history column holds Harbor42; after Beach55x it holds Marina77 and
    // Harbor42 has moved to the second.
    for (const char* next : {"Marina77", "Beach55x"}) {
        frmChangePWCC window;
        submit(window, current, QLatin1String(next), QLatin1String(next));
        ASSERT_EQ(window.result(), QDialog::Accepted) << next;
        current = QLatin1String(next);
    }
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Marina77"), column(QStringLiteral("PriorCPwd1"))));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Harbor42"), column(QStringLiteral("PriorCPwd2"))));

    frmChangePWCC window;
    prompt.answer(Prompt::Answer::Ok);
    // Harbor42 is two changes old and otherwise meets the strong rules, so the history alone
    // refuses it.
    submit(window, QStringLiteral("Beach55x"), QStringLiteral("Harbor42"), QStringLiteral("Harbor42"));
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Your new password must NOT be the same as any of your FOUR previous passwords.")});

    // Without the strong rules any length and any character will do.
    gStrongPasswords = false;
    // The refusal left this window open, so it is used again. Three characters without a digit
    // would fail the strong rules.
    submit(window, QStringLiteral("Beach55x"), QStringLiteral("a&|"), QStringLiteral("a&|"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(VerifyPassword(QStringLiteral("A&|"), column(QStringLiteral("CCViewPW"))));
}

// The password an account started with is never asked for: the logon name of a new or reset
// account, and the site's factory password of a new site's factory manager (site.ini's own, or
// the default). A password the user chose, or the factory password on any other account, is.
TEST_P(CardViewerPasswordTest, APasswordTheAccountStartedWithIsNotAskedForAndOneChosenIs)
{
    struct Case
    {
        const char* logon;
        const char* siteFactoryPassword; // null: site.ini names none
        const char* stored;
        bool askedForCurrent;
    };
    // The fourth entry is the telling one: site.ini names Quay4711, so TORVELK no longer counts as
    // the starting password and the current one is asked for.
    const Case cases[] = {
        {"ANNO", nullptr, "ANNO", false},
        {"CONCIERGE", nullptr, "TORVELK", false},
        {"CONCIERGE", "Quay4711", "Quay4711", false},
        {"CONCIERGE", "Quay4711", "TORVELK", true},
        {"CONCIERGE", nullptr, "Harbor42", true},
        {"ANNO", nullptr, "TORVELK", true},
    };
    const QString siteFile = SiteSettingsFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.logon) + " " + c.stored);
        // Removed on each pass, so an entry without a site password does not read the file of the
        // one before.
        QFile::remove(siteFile);
        if (c.siteFactoryPassword) {
            QDir().mkpath(QFileInfo(siteFile).absolutePath());
            QFile file(siteFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[Setup]\nFactoryPassword=") + c.siteFactoryPassword + "\n");
        }
        // The factory manager's row is the one the new database was made with.
        gUserProfile = QLatin1String(c.logon);
        gConciergeName = gUserProfile == kFactoryLogonName ? kFactoryManagerName : kName;
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET CCViewPW = ? WHERE UserProfile = ?"),
                              {StorePassword(QLatin1String(c.stored)), gUserProfile}));
        // Reads the row of the account under test afresh at each call; column() would read Ann's
        // row.
        const auto stored = [&] {
            return Sql::scalar(db(), QStringLiteral("SELECT CCViewPW FROM Zedodidur WHERE UserProfile = ?"),
                               {gUserProfile})
                ->toString();
        };
        // An UPDATE that matches no row still succeeds, so this makes sure the account exists and
        // holds the password.
        ASSERT_TRUE(VerifyPassword(QLatin1String(c.stored), stored()));
        frmChangePWCC window;
        window.show();
        EXPECT_EQ(!window.txtPassword->isHidden(), c.askedForCurrent);
        EXPECT_EQ(!window.lblCaption[4]->isHidden(), c.askedForCurrent);
        if (c.logon == std::string("CONCIERGE") && !c.askedForCurrent)
            SaveWindowShot(&window, QStringLiteral("frmChangePWCC-factory"));
        window.hide();
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        // The current password is passed as empty. Where the window asks for it, the change is
        // refused with a message; where it does not, the change goes through.
        submit(window, QString(), QStringLiteral("Sunset9"), QStringLiteral("Sunset9"));
        EXPECT_EQ(window.result() == QDialog::Accepted, !c.askedForCurrent);
        EXPECT_EQ(VerifyPassword(QStringLiteral("Sunset9"), stored()), !c.askedForCurrent);
    }
    // The file lies outside the database and would carry over to later tests.
    QFile::remove(siteFile);
}

TEST_P(CardViewerPasswordTest, TheWindowCannotBeClosedFromItsFrame)
{
    frmChangePWCC window;
    window.show();
    prompt.answer(Prompt::Answer::Ok);
    // close() returns false when the window ignores the close event, which it does after telling
    // the user what to do. Cancel is the way out and leaves the stored logon name as it was.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please enter your new password, confirm it and press OK.  Thank you")});
    window.cmdCancel_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(VerifyPassword(QStringLiteral("ANNO"), column(QStringLiteral("CCViewPW"))));
}

} // namespace

QUORVEL_DB_TEST_SUITE(CardViewerPasswordTest);
