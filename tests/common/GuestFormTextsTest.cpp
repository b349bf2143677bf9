/*
 * Drives the window that edits the guest form texts, one set of 31 per language, and checks what
 * reaches the EvConText table. gLanguageID picks the language when Form_Load runs, the text boxes
 * hold that language's set, and saving writes the whole set back under the language chosen in the
 * combo box. The tests cover opening with and without a known language, how blank texts are
 * replaced on saving, and when closing asks about changed words.
 */
#include <common/GuestFormTexts.h>
#include <common/TextChunkStore.h>
#include <common/frmInternational.h>
#include <startup/Globals.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class GuestFormTextsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A stored account that may write: the texts saved by the close question ask it.
        gConciergeName = QStringLiteral("Ann Desk");
        StoreLogonFlags(false);
    }
    // The language is a global, so it goes back to 0 for the tests that follow.
    void TearDown() override
    {
        gLanguageID = 0;
        DbTest::TearDown();
    }
    // Counts the texts stored for one language: 31 for a full set, 0 once the set has been
    // deleted.
    int rows(int language)
    {
        return Sql::scalar(db(),
                           QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'I' AND EvConKey = ?"),
                           {language})
            ->toInt();
    }
};

TEST_P(GuestFormTextsTest, OpensOnTheCurrentLanguageWithItsStoredTexts)
{
    // Only two texts differ from the defaults, and one has an apostrophe, which must survive both
    // storing and loading.
    QStringList italian = GuestFormDefaults();
    italian[0] = QStringLiteral("Itinerario per:");
    italian[3] = QStringLiteral("Numero dell'camera:");
    ASSERT_TRUE(SaveGuestFormTexts(3, italian));

    // Set before Form_Load, which selects the combo entry and fills the boxes from it.
    gLanguageID = 3;
    frmInternational window;
    window.Form_Load();
    EXPECT_EQ(window.cboLanguage->currentText(), QStringLiteral("Italian"));
    EXPECT_EQ(window.txtInternational[0]->text(), QStringLiteral("Itinerario per:"));
    EXPECT_EQ(window.txtInternational[3]->text(), QStringLiteral("Numero dell'camera:"));
    EXPECT_EQ(window.lblCaption[30]->text(), QStringLiteral("at  (for Time following Date)"));
    SaveWindowShot(&window, QStringLiteral("frmInternational"));

    // No language has the number 9, so nothing is selected, the boxes stay empty and saving is
    // disabled.
    gLanguageID = 9;
    frmInternational none;
    none.Form_Load();
    EXPECT_EQ(none.cboLanguage->currentIndex(), -1);
    EXPECT_EQ(none.txtInternational[0]->text(), QString());
    EXPECT_FALSE(none.cmdSave->isEnabled());
    none.cmdSave_Click(); // nothing to store under
    // The total is exactly one set per language: saving Italian replaced its rows instead of
    // adding to them, and the save without a language wrote nothing.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText"))->toInt(),
              GuestFormLanguages().size() * kGuestFormTextCount);
}

TEST_P(GuestFormTextsTest, SavingFillsBlanksWithTheEnglishTextsAndReplacesTheSet)
{
    gLanguageID = 4;
    frmInternational window;
    window.Form_Load();
    ASSERT_EQ(window.cboLanguage->currentText(), QStringLiteral("User Defined"));
    // Four kinds of input: only spaces, the marker @~~, a text with outer spaces, and an empty
    // box. The first and last count as blank and get the English text; the other two are stored
    // unchanged.
    window.txtInternational[2]->setText(QStringLiteral("   "));
    window.txtInternational[5]->setText(QStringLiteral("@~~"));
    window.txtInternational[6]->setText(QStringLiteral(" Votre demande: "));
    window.txtInternational[30]->clear();
    window.cmdSave_Click();
    EXPECT_EQ(rows(4), 31);
    EXPECT_EQ(window.txtInternational[2]->text(), QStringLiteral("Confirmation for:"));

    const QStringList stored = LoadGuestFormTexts(4);
    EXPECT_EQ(stored[30], QStringLiteral("at  (for Time following Date)"));
    EXPECT_EQ(stored[11], GuestFormDefaults()[11]);
    EXPECT_EQ(stored[5], QStringLiteral("@~~"));
    EXPECT_EQ(stored[6], QStringLiteral(" Votre demande: "));           // stored as typed
    EXPECT_EQ(GetECTLine(4, QStringLiteral("I"), 5, false), QString()); // the print side reads the marker as empty

    // A second save must leave 31 rows, not 62, and must not touch the set of language 0.
    window.cmdSave_Click();
    EXPECT_EQ(rows(4), 31);
    EXPECT_EQ(rows(0), 31);

    // Another language's set is its own.
    window.cboLanguage->setCurrentIndex(window.cboLanguage->findText(QStringLiteral("French")));
    EXPECT_EQ(window.txtInternational[6]->text(), QStringLiteral("Your Request:"));
    window.txtInternational[6]->clear();
    window.cmdSave_Click();
    EXPECT_EQ(rows(1), 31);
    EXPECT_EQ(LoadGuestFormTexts(1)[6], QStringLiteral("Your Request:"));
    EXPECT_EQ(LoadGuestFormTexts(4)[6], QStringLiteral(" Votre demande: "));
}

TEST_P(GuestFormTextsTest, ClosingWithChangedWordsAsksAndEachAnswerDoesWhatItSays)
{
    gLanguageID = 1;
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // Starting each round with no French rows makes the outcome countable: 31 if the answer
        // saved the set, 0 if it did not.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EvConText WHERE EvConKey = 1")));
        frmInternational window;
        window.Form_Load();
        window.show();
        window.txtInternational[0]->setText(QStringLiteral("Itin\u00e9raire pour :"));
        closeAnswering(prompt, &window, way, answer, [&] { window.cmdClose_Click(); });
        EXPECT_EQ(rows(1), answer == Prompt::Answer::Yes ? 31 : 0);
        // Cancel alone keeps the window open; Yes and No both close it.
        EXPECT_EQ(window.isVisible(), answer == Prompt::Answer::Cancel);
    });

    // Another language looked at, or no language at all: nothing to ask.
    for (const int language : {1, 9}) {
        gLanguageID = language;
        frmInternational window;
        window.Form_Load();
        window.show();
        // Choosing another language refills the boxes without any typing, so this must not count
        // as a change. For 9 the choice is then taken back to none.
        window.cboLanguage->setCurrentIndex(window.cboLanguage->findText(QStringLiteral("German")));
        if (language == 9)
            window.cboLanguage->setCurrentIndex(-1);
        // Messages left from the rounds above would otherwise make the last check fail.
        prompt.clear();
        window.reject();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(prompt.messages().isEmpty());
    }
}

QUORVEL_DB_TEST_SUITE(GuestFormTextsTest);

} // namespace
