#include <profiles/ProfileLetter.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileCor.h>
#include <profiles/frmProfileEdit.h>

#include "DbTest.h"
#include "RecordingMail.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/Clock.h>
#include <common/MSFlexGrid.h>
#include <common/MailHandOff.h>
#include <common/TextChunkStore.h>
#include <common/modDatabaseCommon.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintLH.h>
#include <printing/engine/PrintJob.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The guest as a profile window would show it.
class FakeProfile final : public ProfileLetterSource
{
public:
    ProfileRecord CurrentProfile() const override { return profile; }
    QString CurrentGroupName() const override { return QString(); }
    // Counts instead of reloading, which is enough to show that a post tells the window that
    // opened the letters.
    void RefreshContactHistory() override { ++refreshed; }
    ProfileRecord profile;
    int refreshed = 0;
};

class frmProfileCorTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A posted contact takes its date from this clock, so the tests can expect 2031/02/03.
        Clock::setNow([] { return QDateTime(QDate(2031, 2, 3), QTime(10, 15)); });
        gConciergeName = QStringLiteral("Ann Desk");
        StoreLogonFlags(true, gRestricted);
        gGlobalsLoaded = true;
        gCardScreening = false;
        gUserSettingsPath = TestScratchFolder(QStringLiteral("letter_settings"));
        // This text comes back as the sender in the mail's subject line.
        UpdateGlobalString(QStringLiteral("The Grand Hotel"), StringOptionName(QStringLiteral("ConfirmationText1")));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('B', 'Welcome Letter')"));
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('Contacted', 'Phone')"));
        // The template's text is stored under the id the database gave its name, so the id is read
        // back first.
        const qint32 templateId =
            Sql::scalar(db(), QStringLiteral("SELECT OtherID FROM Other WHERE OtherValue = 'Welcome Letter'"))->toInt();
        // Two of the fields have no value in the stored profile. The job title stands alone on its
        // line and the spouse's name inside one, which shows how the merge treats an empty field
        // in either place.
        InsertECT(templateId, QStringLiteral("B"),
                  QStringLiteral("Dear ~~~NameFirst ~~~NameLast,\r\n~~~JobTitle\r\nWelcome, ~~~NameSpouse.\r\n"
                                 "~~~NameSender"));
        ProfileRecord p;
        p.lastName = QStringLiteral("Ames");
        p.firstName = QStringLiteral("Jo");
        p.profileColor = kProfileColorBlack;
        p.emailAddress = QStringLiteral("jo@example.com");
        profileId = InsertProfile(p);
        source.profile = p;
        // The copy was made from the record as it was before the insert, so the new id is added by
        // hand; a post needs it to reach the rows history() reads.
        source.profile.profileId = profileId;
    }
    void TearDown() override
    {
        gAuthorized = false;
        gGlobalsLoaded = false;
        gCardScreening = false;
        // The hook is shared by all letter windows, and a test's replacement refers to that test's
        // local variables. It must not outlive the test.
        frmProfileCor::showPrintWindow() = [](const PrintAsk& ask) { frmPrintLH::Show(ask); };
        Clock::setNow({});
        DbTest::TearDown();
    }
    std::unique_ptr<frmProfileCor> openLetters()
    {
        auto w = std::make_unique<frmProfileCor>(source);
        w->Form_Load();
        return w;
    }
    static void chooseTemplate(frmProfileCor& w)
    {
        w.lstLetter->setCurrentRow(0);
        // Selecting a row does not load anything by itself; the double-click handler merges the
        // template into the letter.
        w.lstLetter_DblClick();
    }
    QList<QVariantList> history()
    {
        QSqlQuery q = Sql::run(db(),
                               QStringLiteral("SELECT ContactDate, ContactType, ContactResult FROM ProfileCH "
                                              "WHERE ProfileID = ? ORDER BY ContactHistoryID"),
                               {profileId});
        QList<QVariantList> rows;
        // A NULL result becomes an invalid value and an empty one stays an empty string, so a
        // comparison tells the two apart.
        while (q.next())
            rows << QVariantList{q.value(0).toString(), q.value(1).toString(),
                                 Sql::isNull(q.value(2)) ? QVariant() : QVariant(q.value(2).toString())};
        return rows;
    }

    qint32 profileId = 0;
    FakeProfile source;
    RecordingMail mail;
};

TEST_P(frmProfileCorTest, WritesFromTheProfileWindowsCurrentValuesAndPostsToItsHistory)
{
    // This preference supplies the spouse's name for the merge.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection, SequenceNo) "
                             "VALUES (?, 'Spouse Name', 'Sam', 1)"),
              {profileId});
    frmProfileEdit w(ProfileOpening{profileId, nullptr, std::nullopt});
    w.Form_Load();
    w.txtFirstName->setText(QStringLiteral("Joanna")); // not saved
    prompt.onModal([&](QObject* window) {
        auto* letters = qobject_cast<frmProfileCor*>(window);
        EXPECT_NE(letters, nullptr);
        // The handler returns a value, so the fatal ASSERT macros cannot be used in it; a wrong
        // window is reported and left by hand.
        if (!letters)
            return 0;
        EXPECT_EQ(letters->lstLetter->count(), 1);
        EXPECT_TRUE(letters->optCorrespondence[0]->isChecked());
        EXPECT_TRUE(letters->optMailBy[0]->isChecked());
        EXPECT_FALSE(letters->chkNoGraphic->isChecked());
        chooseTemplate(*letters);
        // The changed first name shows that the letter reads the window's fields and not the
        // stored row. The job title is empty and its whole line is gone.
        EXPECT_EQ(letters->LetterText(), QStringLiteral("Dear Joanna Ames,\r\nWelcome, Sam.\r\nAnn Desk"));
        letters->cmdPost_Click();
        // Posting again is allowed and writes a second, equal record.
        letters->cmdPost_Click();
        SaveWindowShot(letters, QStringLiteral("frmProfileCor"));
        return 0;
    });
    w.cmdCorrespondence_Click();
    ASSERT_EQ(prompt.modalWindows().size(), 1);

    // Posted on the desk's day, with an empty result (a planned contact has none).
    const QVariantList posted{QStringLiteral("2031/02/03"), QStringLiteral("Welcome Letter"), QStringLiteral("")};
    EXPECT_EQ(history(), (QList<QVariantList>{posted, posted}));
    // The heading and two records: the profile window's own grid was refreshed by the posts.
    ASSERT_EQ(w.grdContactHistory->Rows(), 3);
    EXPECT_EQ(w.grdContactHistory->TextMatrix(1, 1), QStringLiteral("Welcome Letter"));
}

TEST_P(frmProfileCorTest, SendsOnlyAChosenLetterByPostOrMail)
{
    auto w = openLetters();
    // No template chosen: nothing goes out.
    QString requested;
    // Notes the report asked for together with the state of the graphic box at that moment, read
    // through the registered print context as the report would read it.
    frmProfileCor::showPrintWindow() = [&](const PrintAsk& ask) {
        requested = ask.reportName + QStringLiteral(" ") + ask.reportTitle + QStringLiteral(" ") +
                    registeredPrintContext().text(QStringLiteral("frmProfileCor"), QStringLiteral("chkNoGraphic"));
    };
    w->cmdSendLetter_Click();
    EXPECT_TRUE(requested.isEmpty());

    chooseTemplate(*w);
    w->chkNoGraphic->setChecked(true);
    w->cmdSendLetter_Click();
    // The ticked box reads as "1" at the end.
    EXPECT_EQ(requested, QStringLiteral("PrintLetter Letter 1"));
    EXPECT_TRUE(mail.composed.isEmpty());

    // click() runs the option's handler, which setChecked() alone might not. The hidden state is
    // asked for because a window that was never shown has no visible children anyway.
    w->optMailBy[1]->click();
    EXPECT_TRUE(w->chkNoGraphic->isHidden());
    w->cmdSendLetter_Click();
    ASSERT_EQ(mail.composed.size(), 1);
    EXPECT_EQ(mail.composed[0].recipients, QStringLiteral("jo@example.com"));
    EXPECT_EQ(mail.composed[0].subject, QStringLiteral("A Letter for you from The Grand Hotel"));
    // The spouse's name is empty inside its line, so the line stays and reads "Welcome, ."; the
    // empty job title takes its line along.
    EXPECT_EQ(mail.composed[0].body, QStringLiteral("Dear Jo Ames,\r\nWelcome, .\r\nAnn Desk"));

    // "Correspondence" sends nothing; posting still records it.
    w->optCorrespondence[1]->click();
    // Emptied first, since it still holds the earlier request. Both ways of sending are then tried
    // with the second correspondence choice.
    requested.clear();
    w->cmdSendLetter_Click();
    w->optMailBy[0]->click();
    w->cmdSendLetter_Click();
    EXPECT_EQ(mail.composed.size(), 1);
    EXPECT_TRUE(requested.isEmpty());
    w->cmdPost_Click();
    EXPECT_EQ(history().size(), 1);
    // One post, one refresh; the sends before it caused none.
    EXPECT_EQ(source.refreshed, 1);
}

TEST_P(frmProfileCorTest, NoCardLeavesWithTheLetterAndScreeningTakesItOutOfTheBox)
{
    auto w = openLetters();
    chooseTemplate(*w);
    w->optMailBy_Click(1);
    w->txtCorrespondence->setPlainText(QStringLiteral("Your card 4111 1111 1111 1111 is on file.\nThanks"));

    // Screening off: the letter keeps what was typed, the mail leaves with the card masked.
    w->cmdSendLetter_Click();
    ASSERT_EQ(mail.composed.size(), 1);
    // The blanks inside the number go as well: sixteen digits become twelve x and the last four.
    // The line break of the box leaves as CR LF.
    EXPECT_EQ(mail.composed[0].body, QStringLiteral("Your card xxxxxxxxxxxx1111 is on file.\r\nThanks"));
    EXPECT_TRUE(w->txtCorrespondence->toPlainText().contains(QStringLiteral("4111 1111 1111 1111")));

    gCardScreening = true;
    w->cmdSendLetter_Click();
    ASSERT_EQ(mail.composed.size(), 2);
    // With screening on the number is replaced as a whole, last four digits included, and the box
    // is changed along with the mail.
    EXPECT_EQ(mail.composed[1].body, QStringLiteral("Your card DELETED CC# is on file.\r\nThanks"));
    EXPECT_EQ(w->txtCorrespondence->toPlainText(), QStringLiteral("Your card DELETED CC# is on file.\nThanks"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

QUORVEL_DB_TEST_SUITE(frmProfileCorTest);

} // namespace
