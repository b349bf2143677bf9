/*
 * Takes payment cards through the card tab of the profile window: typing, adding, picking,
 * changing, deleting, revealing and printing. A stored card has masked texts for display beside
 * ciphers of its number and expiry, made with the profile's id, so the profile has to be stored
 * before a card. Change, delete and reveal act on the card picked by a double-click in the grid.
 * Tests compare boxes and grid with the stored rows and with the view records a reveal leaves.
 * Logon, screening and masking are globals that the fixture sets and puts back.
 */
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileEdit.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/frmMsgBox.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <printing/contact_profile/ContactProfileReports.h>
#include <printing/engine/PagePainter.h>
#include <printing/frmPrintObj.h>
#include <platform/ProgramState.h>
#include <platform/db/Sql.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/PasswordHash.h>
#include <startup/cards/frmChangePWCC.h>
#include <startup/modCryption.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTabBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

const QString kVisa = QStringLiteral("4111111111111111");
// Written with blanks on purpose: the tests expect them back after deciphering, and they decide
// how the masked text is grouped.
const QString kMaster = QStringLiteral("5500 0000 0000 0004");
const QString kAllFieldsAdd =
    QStringLiteral("Please enter information into all fields before selecting the Add button.  Thank you.");
const QString kNotValid = QStringLiteral("This is NOT a valid Credit Card Number.  Please verify.");

class frmProfileEditCardsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The apostrophe is deliberate; the name is stored and read back in several statements and
        // in the view history.
        gConciergeName = QStringLiteral("Ann O'Neil");
        gUserProfile = QStringLiteral("ANNO");
        gComputerName = QStringLiteral("DESK1");
        StoreLogonFlags(true, gRestricted);
        gGlobalsLoaded = true;
        gUserSettingsPath = TestScratchFolder(QStringLiteral("card_settings"));
        gNetworkPath = TestScratchFolder(QStringLiteral("card_network"));
        // The logon and the viewing of cards have separate passwords, both stored as StorePassword
        // returns them. The reveal test needs the second one.
        ASSERT_TRUE(Sql::exec(
            db(),
            QStringLiteral("INSERT INTO Zedodidur (UserProfile, Initials, Password, CCViewPW, "
                           "Zedodidur, Status) VALUES ('ANNO', 'AO', ?, ?, ?, 'A')"),
            {StorePassword(QStringLiteral("LOGON77")), StorePassword(QStringLiteral("Harbor42")), gConciergeName}));
        for (const char* type : {"Visa", "MasterCard", "Diner's Club"})
            Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('CCType', ?)"),
                      {QLatin1String(type)});
        ProfileRecord guest;
        guest.lastName = QStringLiteral("Card");
        guest.firstName = QStringLiteral("Carla");
        m_profileId = InsertProfile(guest);
        // The id is part of the encipherment, so without a stored profile the tests cannot go on.
        ASSERT_GT(m_profileId, 0);
    }
    void TearDown() override
    {
        // These globals outlive the window and the fixture; a screening or masking flag left on
        // would change what the next test sees.
        gAuthorized = false;
        gRestricted = false;
        gMaskedMode = false;
        gCardScreening = false;
        gGlobalsLoaded = false;
        DbTest::TearDown();
    }
    std::unique_ptr<frmProfileEdit> open()
    {
        auto window = std::make_unique<frmProfileEdit>(ProfileOpening{m_profileId, nullptr, std::nullopt});
        window->Form_Load();
        // The window is really shown because the tests ask whether its panels are visible, and a
        // child of a hidden window never is.
        window->show();
        window->chooseTab(window->tsTab, 5);
        QApplication::processEvents();
        return window;
    }
    static void enter(frmProfileEdit& w, const QString& type, const QString& number, const QString& expiry)
    {
        // A type that is not in the list gives index -1, which leaves the box without a choice.
        w.cboCCType->setCurrentIndex(w.cboCCType->findText(type));
        w.txtCCNumber->setText(number);
        // The expiry box has an input mask with a fixed slash, so "1227" and "12/27" both end up
        // as 12/27; clearing first removes what an earlier card left.
        w.txtCCExpiration->clear();
        w.txtCCExpiration->setText(expiry);
    }
    // A double-click on a data row of the card grid.
    static void pick(frmProfileEdit& w, int row)
    {
        MSFlexGrid* grid = w.grdCreditCards;
        // The grid counts its heading as row 0 while the model holds data rows only, so grid row 1
        // is model row 0.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.center()),
                          grid->viewport()->mapToGlobal(QPointF(cell.center())), Qt::LeftButton, Qt::LeftButton, {});
        // The press tells the grid which cell the mouse is on; the double-click handler, called
        // next, works from that.
        QApplication::sendEvent(grid->viewport(), &press);
        w.grdCreditCards_DblClick();
    }
    // One row as stored: the masked number and expiry, then their ciphers.
    struct Stored
    {
        qint32 id;
        QString type, number, expires, encCC, encExp;
    };
    QList<Stored> cards()
    {
        QSqlQuery query =
            Sql::run(db(), QStringLiteral("SELECT ProfileCCID, CreditCardType, CardNumber, Expires, EncCC, "
                                          "EncExp FROM ProfileCC ORDER BY ProfileCCID"));
        QList<Stored> rows;
        while (query.next())
            rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
        return rows;
    }
    // "viewed|reason" of every view record, oldest first.
    QStringList views()
    {
        QSqlQuery query = Sql::run(db(), QStringLiteral("SELECT Viewed, Reason, ProfileID, ProfileCCID FROM ProfileCCV "
                                                        "ORDER BY ProfileCCVID"));
        QStringList rows;
        // The profile's and the card's id follow the reason. A successful view of card 3 of
        // profile 5 would read "1|Guest's call|5|3".
        while (query.next())
            rows << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString() + QLatin1Char('|') +
                        query.value(2).toString() + QLatin1Char('|') + query.value(3).toString();
        return rows;
    }
    qint32 m_profileId = 0;
};

// After a save Close is the window's default button. The keys that choose in the card-type box stay
// in it: Down and Up move in its list (and do nothing in an empty one, a new site's), Return chooses
// the type typed and moves on to the number; none of them closes the window.
TEST_P(frmProfileEditCardsTest, DownAndReturnInTheCardTypeBoxChooseAndNeverPressClose)
{
    // The events go straight to the given widget, so the test does not depend on the window having
    // the system's focus.
    const auto press = [](QWidget* target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    };
    for (const bool typesListed : {false, true}) {
        SCOPED_TRACE(typesListed ? "with card types" : "a new site's, without any");
        auto w = open();
        if (!typesListed)
            w->cboCCType->clear();
        // A Return or Enter that the box lets through would press this button and close the
        // window.
        w->cmdClose->setDefault(true);
        QWidget* box = w->cboCCType->lineEdit();
        box->setFocus();
        press(box, Qt::Key_Down);
        press(box, Qt::Key_Down);
        press(box, Qt::Key_Up);
        EXPECT_TRUE(w->isVisible());
        // From no choice, Down, Down and Up go to 0, 1 and back to 0. In an empty list the index
        // stays at -1.
        EXPECT_EQ(w->cboCCType->currentIndex(), typesListed ? 0 : -1);
        w->cboCCType->lineEdit()->setText(QStringLiteral("dIner's club"));
        press(box, Qt::Key_Return);
        // The keypad's Enter goes to the box itself this time, not to its edit line, so both
        // receivers are covered.
        press(w->cboCCType, Qt::Key_Enter);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
        if (typesListed) {
            // The typed text is matched without regard to case and replaced by the spelling in the
            // list.
            EXPECT_EQ(w->cboCCType->currentText(), QStringLiteral("Diner's Club"));
            EXPECT_NE(w->focusWidget(), box);
        }
    }
}

TEST_P(frmProfileEditCardsTest, AddRefusesIncompleteCardsAndStoresValidOnesEncipheredWhateverTheScreening)
{
    auto w = open();
    EXPECT_EQ(w->txtCCExpiration->displayText(), QStringLiteral("__/__"));
    struct Refused
    {
        const char* type;
        QString number;
        const char* expiry;
        const QString& says;
    };
    // One flaw in a row: no type, no number, no expiry, an expiry of one digit, which counts as
    // missing, and a number with a wrong check digit. By the Luhn sum kVisa gives 30, and with a
    // final 2 it gives 31, which is no multiple of ten.
    const Refused refused[] = {{"", kVisa, "1227", kAllFieldsAdd},
                               {"Visa", QString(), "1227", kAllFieldsAdd},
                               {"Visa", kVisa, "", kAllFieldsAdd},
                               {"Visa", kVisa, "1", kAllFieldsAdd},
                               {"Visa", QStringLiteral("4111111111111112"), "1227", kNotValid}};
    for (const Refused& r : refused) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        enter(*w, QLatin1String(r.type), r.number, QLatin1String(r.expiry));
        w->cmdAddCC_Click();
        EXPECT_EQ(prompt.texts(), QStringList{r.says}) << r.expiry;
    }
    EXPECT_TRUE(cards().isEmpty());

    // The same card is added twice, with screening off and on. Both are stored, so the card box
    // ignores the screening flag, and neither a repeated number nor a type that does not fit the
    // number is refused.
    for (bool screening : {false, true}) {
        gCardScreening = screening;
        enter(*w, QStringLiteral("Diner's Club"), kMaster, QStringLiteral("1227"));
        EXPECT_EQ(w->txtCCExpiration->displayText(), QStringLiteral("12/27"));
        w->cmdAddCC_Click();
        // Emptied boxes mark a stored card; a refused one stays in them to be corrected.
        EXPECT_TRUE(w->txtCCNumber->text().isEmpty());
        EXPECT_EQ(w->txtCCExpiration->displayText(), QStringLiteral("__/__"));
        EXPECT_EQ(w->cboCCType->currentIndex(), -1);
    }
    const QList<Stored> stored = cards();
    ASSERT_EQ(stored.size(), 2);
    for (const Stored& card : stored) {
        EXPECT_EQ(card.type, QStringLiteral("Diner's Club"));
        EXPECT_EQ(card.number, QStringLiteral("xxxx xxxx xxxx 0004"));
        EXPECT_EQ(card.expires, QStringLiteral("xx/xx"));
        // Deciphering takes the id of the profile the card belongs to and gives the number back
        // with its blanks.
        EXPECT_EQ(DecryptCCData(card.encCC, m_profileId), kMaster);
        EXPECT_EQ(DecryptCCData(card.encExp, m_profileId), QStringLiteral("12/27"));
    }
    ASSERT_EQ(w->grdCreditCards->Rows(), 3);
    EXPECT_EQ(w->grdCreditCards->TextMatrix(1, 1), QStringLiteral("xxxx xxxx xxxx 0004"));
    // Column 6 carries the cipher along with the row.
    EXPECT_EQ(w->grdCreditCards->TextMatrix(1, 6), stored[0].encCC);
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_cards"));
}

TEST_P(frmProfileEditCardsTest, ACardTypedButNotAddedIsAskedAboutHoweverTheWindowCloses)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // The database stays the same for all combinations, so a card saved in an earlier round
        // would spoil this round's count.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ProfileCC")));
        auto w = open();
        enter(*w, QStringLiteral("Visa"), kVisa, QStringLiteral("12/29"));
        closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdClose_Click(); });
        // Yes stores the card, closes and empties the box. No closes without storing and Cancel
        // leaves the window open; both leave the number where it was typed.
        EXPECT_EQ(cards().size(), answer == Prompt::Answer::Yes ? 1 : 0);
        EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(w->txtCCNumber->text(), answer == Prompt::Answer::Yes ? QString() : kVisa);
    });
}

TEST_P(frmProfileEditCardsTest, PickedCardsShowTheirMaskedTextsAndChangeOrDeleteOnlyWhatWasPicked)
{
    auto w = open();
    enter(*w, QStringLiteral("Visa"), kVisa, QStringLiteral("1227"));
    w->cmdAddCC_Click();
    // Kept to compare the ciphers after a change.
    const Stored before = cards().at(0);

    // Nothing picked: Change and Delete say so and change nothing.
    enter(*w, QStringLiteral("MasterCard"), kMaster, QStringLiteral("0130"));
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    w->cmdChangeCC_Click();
    w->cmdDeleteCC_Click();
    EXPECT_EQ(
        prompt.texts(),
        (QStringList{QStringLiteral("Please select the Credit Card before pressing the Change button.  Thank you."),
                     QStringLiteral("Please select the Credit Card before pressing the Delete button.  Thank you.")}));
    EXPECT_EQ(cards().at(0).type, QStringLiteral("Visa"));

    pick(*w, 1);
    EXPECT_EQ(w->lblProfileCCID->text(), QString::number(before.id));
    EXPECT_EQ(w->cboCCType->currentText(), QStringLiteral("Visa"));
    // The mask follows the spacing of the number: kVisa has no blanks and gives one run, kMaster
    // gives groups of four.
    EXPECT_EQ(w->txtCCNumber->text(), QStringLiteral("xxxxxxxxxxxx1111"));
    EXPECT_EQ(w->txtCCExpiration->displayText(), QStringLiteral("xx/xx"));
    EXPECT_TRUE(w->picView->isVisible());

    // The type alone keeps the card's ciphers; nothing is deciphered into the boxes.
    w->cboCCType->setCurrentIndex(w->cboCCType->findText(QStringLiteral("MasterCard")));
    w->cmdChangeCC_Click();
    // Still the two messages from before: the masked text in the number box was not taken for a
    // new number and checked.
    EXPECT_TRUE(prompt.messages().size() == 2);
    Stored after = cards().at(0);
    EXPECT_EQ(after.type, QStringLiteral("MasterCard"));
    EXPECT_EQ(after.encCC, before.encCC);
    EXPECT_EQ(after.encExp, before.encExp);
    // An id of 0 means that no card is picked; a finished change goes back to that.
    EXPECT_EQ(w->lblProfileCCID->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->picView->isVisible());

    // A newly typed number is checked, then enciphered; the expiry left masked is kept.
    pick(*w, 1);
    w->txtCCNumber->setText(QStringLiteral("5500000000000005"));
    prompt.answer(Prompt::Answer::Ok);
    w->cmdChangeCC_Click();
    EXPECT_EQ(prompt.texts().last(), kNotValid);
    // The refused change left the card picked, so it can be corrected and sent again without
    // another double-click.
    w->txtCCNumber->setText(kMaster);
    w->cmdChangeCC_Click();
    after = cards().at(0);
    EXPECT_EQ(after.number, QStringLiteral("xxxx xxxx xxxx 0004"));
    EXPECT_EQ(DecryptCCData(after.encCC, m_profileId), kMaster);
    EXPECT_EQ(after.encExp, before.encExp);

    // The change ended the pick, so the card has to be picked again before it can be deleted.
    pick(*w, 1);
    w->cmdDeleteCC_Click();
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_EQ(w->grdCreditCards->Rows(), 1);
}

TEST_P(frmProfileEditCardsTest, RevealRecordsEveryAttemptAndShowsOnlyAfterItsRecord)
{
    auto w = open();
    enter(*w, QStringLiteral("Visa"), kVisa, QStringLiteral("1227"));
    w->cmdAddCC_Click();
    pick(*w, 1);
    const QString cardId = w->lblProfileCCID->text();
    // The tail that views() puts after the reason, the same for all attempts on this card.
    const QString ids = QLatin1Char('|') + QString::number(m_profileId) + QLatin1Char('|') + cardId;
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_cardviewer"));

    // The reason is asked for first; with one given, the missing password is asked for next.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    w->cmdShowCCN_Click();
    w->txtActualCCN[0]->setText(QStringLiteral("Guest's call"));
    w->cmdShowCCN_Click();
    EXPECT_EQ(prompt.texts(),
              (QStringList{QStringLiteral("Please enter the Reason why you wish to see the actual Credit Card Number.  "
                                          "Thank you."),
                           QStringLiteral("Please enter the Password you created to view the Unmasked Credit Card "
                                          "Information.  Thank you.")}));

    // The logon name opens the password change and records nothing.
    prompt.onModal([](QObject* window) {
        EXPECT_NE(qobject_cast<frmChangePWCC*>(window), nullptr);
        return 0;
    });
    // Accepted in small letters although the profile is stored in capitals. The box is emptied
    // afterwards, so the name does not stay behind as a password.
    w->txtActualCCN[1]->setText(QStringLiteral("anno"));
    w->cmdShowCCN_Click();
    EXPECT_TRUE(w->txtActualCCN[1]->text().isEmpty());
    EXPECT_TRUE(views().isEmpty());

    // One answer for the one message the wrong password brings. The reason typed earlier still
    // stands for both attempts.
    prompt.answer(Prompt::Answer::Ok);
    w->txtActualCCN[1]->setText(QStringLiteral("Harbor41"));
    w->cmdShowCCN_Click();
    EXPECT_TRUE(w->txtActualCCN[2]->text().isEmpty());
    w->txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
    w->cmdShowCCN_Click();
    EXPECT_EQ(w->txtActualCCN[2]->text(), kVisa);
    EXPECT_EQ(w->txtActualCCN[3]->text(), QStringLiteral("12/27"));
    // The failed attempt carries a fixed text in place of the typed reason and a 0 for not viewed.
    EXPECT_EQ(views(),
              (QStringList{QStringLiteral("0|~~ Invalid Password") + ids, QStringLiteral("1|Guest's call") + ids}));

    // The history lists the attempts newest first, the failed one in the incomplete colour.
    UpdateGlobalString(QStringLiteral("255"), StringOptionName(QStringLiteral("ColorIncomplete")));
    w->cmdViewCCNH_Click();
    EXPECT_TRUE(w->picCCViewH->isVisible());
    SaveWindowShot(w.get(), QStringLiteral("frmProfileEdit_cardhistory"));
    ASSERT_EQ(w->grdCCVH->Rows(), 3);
    EXPECT_EQ(w->grdCCVH->TextMatrix(1, 3), QStringLiteral("Guest's call"));
    EXPECT_EQ(w->grdCCVH->TextMatrix(2, 3), QStringLiteral("~~ Invalid Password"));
    EXPECT_EQ(w->grdCCVH->TextMatrix(2, 1), QStringLiteral("Ann O'Neil"));
    EXPECT_EQ(w->grdCCVH->cellForeColorAt(2, 0), 255);
    EXPECT_EQ(w->grdCCVH->cellForeColorAt(1, 0), -1);

    // A tab switch closes both panels and empties the reveal boxes.
    w->chooseTab(w->tsTab, 1);
    EXPECT_FALSE(w->picCCViewH->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w->txtActualCCN[i]->text().isEmpty()) << i;
}

TEST_P(frmProfileEditCardsTest, TheProfileReportPrintsTheCardListMaskedEvenAfterAReveal)
{
    // The report has to be registered before the print below can ask for it.
    RegisterContactProfileReports();
    auto w = open();
    enter(*w, QStringLiteral("Visa"), kVisa, QStringLiteral("1227"));
    w->cmdAddCC_Click();
    pick(*w, 1);
    w->txtActualCCN[0]->setText(QStringLiteral("Guest's call"));
    w->txtActualCCN[1]->setText(QStringLiteral("Harbor42"));
    w->cmdShowCCN_Click();
    // Stops here if the reveal failed: without a plain number in the window, the checks on the
    // page would prove nothing.
    ASSERT_EQ(w->txtActualCCN[2]->text(), kVisa);
    // A number typed into the notes leaves masked as well.
    w->txtNotes->setPlainText(QStringLiteral("Backup card 5500 0000 0000 0004"));

    ReportDocument printed;
    prompt.onModal([&printed](QObject* window) {
        // The document is copied out while the print window is open. Had another window come up,
        // it would stay empty and the check on its pages would fail.
        if (auto* print = qobject_cast<frmPrintObj*>(window))
            printed = print->vp->document();
        return 0;
    });
    w->imgPrint_DblClick();
    ASSERT_FALSE(printed.pages.isEmpty());
    const QString texts = printed.texts().join(u'\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Credit Card Information:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Visa")));
    EXPECT_TRUE(texts.contains(QStringLiteral("xx/xx")));
    // Neither the number nor its digits spread over a text reach the page.
    QString pageDigits;
    // All digits of the page are strung together, so a number broken up by blanks or spread over
    // several texts is still found. A masked card adds just its last four.
    for (const QChar c : texts) {
        if (c.isDigit())
            pageDigits += c;
    }
    for (const QString& number : {kVisa, QStringLiteral("5500000000000004")})
        EXPECT_FALSE(pageDigits.contains(number)) << number.toStdString();
    EXPECT_FALSE(texts.contains(kMaster));

    // The rest needs an outside tool. The checks on the document itself have already run when the
    // test is skipped here.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = TestScratchFolder(QStringLiteral("profile_pdf")) + QStringLiteral("profile.pdf");
    QString error;
    // The finished PDF is read back as text, which covers what the painter writes and not just the
    // document it was given.
    ASSERT_TRUE(PdfOutput::write(printed, pdf, &error)) << error.toStdString();
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString pdfText = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Credit Card Information:")));
    // Gathered as before, because text extraction may put breaks inside a number.
    QString pdfDigits;
    for (const QChar c : pdfText) {
        if (c.isDigit())
            pdfDigits += c;
    }
    EXPECT_FALSE(pdfDigits.contains(kVisa));
    EXPECT_FALSE(pdfDigits.contains(QStringLiteral("5500000000000004")));
}

TEST_P(frmProfileEditCardsTest, RightsMaskedModeAndTheRetentionWarning)
{
    auto w = open();
    enter(*w, QStringLiteral("Visa"), kVisa, QStringLiteral("1227"));
    w->cmdAddCC_Click();

    // Picking needs right 10 of "Profiles" unless administrator or restricted.
    StoreLogonFlags(false, gRestricted);
    prompt.answer(Prompt::Answer::Ok);
    pick(*w, 1);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("You are not authorized to maintain Credit Cards.")});
    EXPECT_EQ(w->lblProfileCCID->text(), QStringLiteral("0"));
    // A restricted user in masked mode picks the card but gets no viewer.
    StoreLogonFlags(gAuthorized, true);
    gMaskedMode = true;
    pick(*w, 1);
    EXPECT_NE(w->lblProfileCCID->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->picView->isVisible());

    // The retention warning: only with a period; No keeps the card in the fields.
    StoreLogonFlags(true, false);
    enter(*w, QStringLiteral("MasterCard"), kMaster, QStringLiteral("0130"));
    w->cmdAddCC_Click(); // no period: stored without a question
    EXPECT_EQ(cards().size(), 2);
    // Stored while the window is open; the next add already finds the period, so it is read at the
    // time of the add.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO QrSettings (Key, Value) VALUES "
                                               "('Purge_CC_N_Days', '30')")));
    enter(*w, QStringLiteral("MasterCard"), kMaster, QStringLiteral("0130"));
    prompt.onModal([](QObject* window) {
        auto* box = qobject_cast<frmMsgBox*>(window);
        EXPECT_TRUE(box);
        // The question is a window of its own, so the answer is a click on its button and not a
        // scripted prompt answer.
        if (box)
            box->cmdNo_Click();
        return 0;
    });
    w->cmdAddCC_Click();
    EXPECT_EQ(cards().size(), 2);
    EXPECT_EQ(w->txtCCNumber->text(), kMaster);
    // Once the do-not-show box was ticked, it is not asked again.
    INIWrite(QStringLiteral("Settings"), QStringLiteral("DNS_ProCcWarning"), QStringLiteral("True"),
             gUserSettingsPath + QStringLiteral("QrSettings.ini"));
    const int modals = static_cast<int>(prompt.modalWindows().size());
    // The card kept after the No is still in the fields, so it can be added without typing it
    // again. The number of modal windows must stay the same.
    w->cmdAddCC_Click();
    EXPECT_EQ(cards().size(), 3);
    EXPECT_EQ(prompt.modalWindows().size(), modals);
}

QUORVEL_DB_TEST_SUITE(frmProfileEditCardsTest);

} // namespace
