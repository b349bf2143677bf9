/*
 * Drives the itinerary text window as a user would, by setting its widgets and calling its click
 * handlers, then checks what reached the EvConText table, the keyed options and the global flags.
 * The fixture gives each case the same language, header and footer flag and administrator logon,
 * because these are globals that outlive a case. Message boxes go to the scripted prompt, so an
 * answer is queued before the click that asks for it. The race case has two further programs run
 * the plain TEST, which finds its database, folder and tag in environment variables.
 */
#include <itineraries/ItineraryTexts.h>
#include <itineraries/ItineraryWindows.h>
#include <itineraries/frmItinText.h>
#include <options/frmPrintOpt.h>

#include "CloseWays.h"
#include "ItineraryFixture.h"
#include "ProgramRace.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/TextChunkStore.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class frmItinTextTest : public ItineraryFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, so the values set below are the ones a case starts with, whatever
        // the base put there.
        ItineraryFixture::SetUp();
        gLanguageID = 0;
        gUseHeadFoot = false;
        // An administrator keeps the texts, as the print options' right asks.
        gConciergeName = QStringLiteral("Ada Admin");
        // Only the first flag is forced; the second is handed back as it stands.
        StoreLogonFlags(true, gRestricted);
    }
    void TearDown() override
    {
        gLanguageID = 0;
        gSession.clearLogon();
        ItineraryFixture::TearDown();
    }
    static void chooseLanguage(frmItinText& window, int id)
    {
        // Looks the entry up by its language id, not its row. An id that is not listed gives -1,
        // which leaves the box without a choice. The handler is then called by hand to load that
        // language's texts.
        window.cboLanguage->setCurrentIndex(window.cboLanguage->findData(id));
        window.cboLanguage_Click();
    }
};

TEST_P(frmItinTextTest, FirstOpeningShowsTheDefaults)
{
    gLanguageID = 9; // no such entry: English is shown
    ASSERT_TRUE(InsertECT(0, QStringLiteral("H0"), QStringLiteral("English header")));
    frmItinText window;
    window.Form_Load();
    EXPECT_EQ(window.cboLanguage->currentText(), QStringLiteral("English"));
    EXPECT_EQ(window.txtHeader->toPlainText(), QStringLiteral("English header"));
    // The counter shows the length of the header: "English header" is 7 + 1 + 6 = 14 characters.
    EXPECT_EQ(window.lblCounterHead->text(), QStringLiteral("14"));
    for (QComboBox* list : {window.cboHeadAlign, window.cboItinAlign, window.cboFootAlign})
        EXPECT_EQ(list->currentText(), QStringLiteral("Left"));
    EXPECT_FALSE(window.chkUseCustomItin->isChecked());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window.cboItinHead[i]->currentText(), QStringLiteral("None"));
        // The window is never shown here, so isVisible() would be false for every label.
        // isHidden() tells whether this label itself was hidden.
        EXPECT_FALSE(window.lblItinTextVal[i]->isHidden());
        EXPECT_EQ(window.lblItinTextVal[i]->text(), QStringLiteral("N/A"));
        EXPECT_EQ(window.cboDateFormat[i]->currentText(), QStringLiteral("Long Date"));
    }
    // Only the middle column is changed, and its handler gets the same index, 1, to refresh that
    // column's caption and value.
    window.cboItinHead[1]->setCurrentIndex(1);
    window.cboItinHead_Click(1);
    EXPECT_EQ(window.lblItinCaption[1]->text(), QStringLiteral("Middle column value:"));
    EXPECT_EQ(window.lblItinTextVal[1]->text(), QStringLiteral("Guest Name"));
    SaveWindowShot(&window, QStringLiteral("frmItinText"));
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmItinTextTest, PrintOptionsButtonOpensTheWindowOncePluggedIn)
{
    QStringList opened;
    // Stands in for running the window modally: it notes the object name and returns at once, so
    // the case does not wait for a user.
    prompt.onModal([&opened](QObject* window) {
        opened << window->objectName();
        return 0;
    });
    InstallItineraryTextWindow();
    frmPrintOpt options;
    options.cmdMaintainIHF_Click();
    // The opener is kept outside the fixture, so it is emptied again before later cases run.
    SetItineraryTextOpener({});
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmItinText")});
}

TEST_P(frmItinTextTest, SaveAndDeleteTouchTheChosenLanguageOnly)
{
    // The type is a letter for the text and the language id: H1 is the header of language 1, F0
    // the footer of language 0.
    ASSERT_TRUE(InsertECT(0, QStringLiteral("H1"), QStringLiteral("French header")));
    ASSERT_TRUE(InsertECT(0, QStringLiteral("F0"), QStringLiteral("Old footer")));
    frmItinText window;
    window.Form_Load();
    // One text covers each clean-up rule: the outer blanks go, "&" becomes "and", "|" becomes "!",
    // and the apostrophe must survive the trip to the database.
    window.txtHeader->setPlainText(QStringLiteral("  Tom & Jerry | O'Brien's  "));
    window.txtFooter->clear();
    window.txtConfFoot->setPlainText(QStringLiteral("See you"));
    window.chkUseHeadFoot->setChecked(true);
    window.cmdSave_Click();
    EXPECT_TRUE(gUseHeadFoot);
    EXPECT_EQ(window.txtHeader->toPlainText(), QStringLiteral("Tom and Jerry ! O'Brien's"));
    // An emptied box shows a single blank after the save, while the stored footer reads back as
    // empty.
    EXPECT_EQ(window.txtFooter->toPlainText(), QStringLiteral(" "));
    const ItineraryTexts english = LoadItineraryTexts(0);
    EXPECT_EQ(english.header, QStringLiteral("Tom and Jerry ! O'Brien's"));
    EXPECT_EQ(english.footer, QString()) << "an empty box leaves no row";
    EXPECT_EQ(english.confirmationFooter, QStringLiteral("See you"));
    EXPECT_EQ(LoadItineraryTexts(1).header, QStringLiteral("French header"));
    // The tick is kept in the database as well as in the global; a missing value would count as 0
    // and fail here.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT FutureB6 FROM GlobalValues")).value_or(0).toInt(), 1);

    chooseLanguage(window, 1);
    EXPECT_EQ(window.txtHeader->toPlainText(), QStringLiteral("French header"));
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_EQ(LoadItineraryTexts(1).header, QString());
    EXPECT_EQ(LoadItineraryTexts(0).confirmationFooter, QStringLiteral("See you"));
    EXPECT_EQ(window.txtHeader->toPlainText(), QStringLiteral("French header")) << "the boxes keep their text";
}

TEST_P(frmItinTextTest, CustomColumnsAreStoredOnlyWhileTicked)
{
    frmItinText window;
    window.Form_Load();
    // Entry 2 is "User Defined Text", which takes its value from the text box; entry 5 on the
    // right column is one that uses a date format.
    window.cboItinHead[0]->setCurrentIndex(2);
    window.cboItinHead_Click(0);
    window.txtLeftItin[0]->setText(QStringLiteral("Welcome"));
    window.cboItinHead[2]->setCurrentIndex(5);
    window.cboItinHead_Click(2);
    window.cboDateFormat[2]->setCurrentText(QStringLiteral("DD.MM.YY"));
    window.cboItinAlign->setCurrentIndex(2);
    window.cmdSave_Click();
    // The fallback "x" tells a stored "0" from a key that was never written. With the box unticked
    // the column settings stay unwritten, but the alignment is saved all the same.
    EXPECT_EQ(GetValueFromKey(QStringLiteral("UseCustomItineraryTitle"), QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("CustomItineraryType0"), QStringLiteral("absent")),
              QStringLiteral("absent"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("ItineraryItinAlign"), QString()), QStringLiteral("2"));

    window.chkUseCustomItin->setChecked(true);
    window.cmdSave_Click();
    // A second window has to read everything from the store, so nothing can pass just because the
    // first window's widgets still hold it.
    frmItinText reopened;
    reopened.Form_Load();
    EXPECT_TRUE(reopened.chkUseCustomItin->isChecked());
    EXPECT_EQ(reopened.cboItinHead[0]->currentText(), QStringLiteral("User Defined Text"));
    EXPECT_EQ(reopened.txtLeftItin[0]->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(reopened.lblItinCaption[0]->text(), QStringLiteral("Left column text:"));
    EXPECT_EQ(reopened.cboDateFormat[2]->currentText(), QStringLiteral("DD.MM.YY"));
    EXPECT_FALSE(reopened.cboDateFormat[2]->isHidden());
    EXPECT_EQ(reopened.cboItinAlign->currentText(), QStringLiteral("Right"));
}

TEST_P(frmItinTextTest, FailedSaveKeepsTheOldTextsAndScreensCards)
{
    ASSERT_TRUE(InsertECT(0, QStringLiteral("H0"), QStringLiteral("Old header")));
    ASSERT_TRUE(InsertECT(0, QStringLiteral("F0"), QStringLiteral("Old footer")));
    gCardScreening = false; // the texts are screened whatever the screening option
    frmItinText window;
    window.Form_Load();
    window.txtHeader->setPlainText(QStringLiteral("New header"));
    window.txtFooter->setPlainText(QString(300, QLatin1Char('x')));
    window.txtConfFoot->setPlainText(QStringLiteral("Card 4111-1111-1111-1111 kept\nTracking Number: 1Z999"));
    // The footer's second row cannot be written: the save fails half-way (the guest-form captions,
    // one set per language, would break the index).
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM EvConText WHERE EvConType = 'I'")));
    // The index leaves out EvConKey, so rows of different keys clash when type and sequence match.
    // It can only be created once the duplicate 'I' rows are gone.
    ASSERT_TRUE(
        Sql::exec(db(), QStringLiteral("CREATE UNIQUE INDEX UX_Test_Block ON EvConText (EvConType, Sequence)")));
    // The blocker takes F0 sequence 2 under key 99, while the old texts were inserted under key 0.
    // It therefore does not show up in the texts loaded below.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                               "VALUES (99, 'F0', 2, 'blocker')")));
    markSchemaChanged();
    prompt.answer(Prompt::Answer::Ok);
    window.cmdSave_Click();
    gCardScreening = false;
    // One box and no more: the error report, which names the handler that failed.
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().value(0).contains(QStringLiteral("cmdSave_Click of Form frmItinText")));
    // The header could be written before the footer failed, so finding the old one shows that the
    // whole save was undone.
    EXPECT_EQ(LoadItineraryTexts(0).header, QStringLiteral("Old header"));
    EXPECT_EQ(LoadItineraryTexts(0).footer, QStringLiteral("Old footer"));
    // The card number is gone from the box even though the save failed: the screening changes the
    // window's own text, not just the stored copy.
    EXPECT_FALSE(window.txtConfFoot->toPlainText().contains(QStringLiteral("4111-1111-1111-1111")));
}

} // namespace

namespace {

// The names must be the same for the test that starts the programs and the programs themselves, as
// this is how the settings are handed over.
const char* const kRaceDatabase = "QUORVEL_ITINTEXT_RACE_DATABASE";
const char* const kRaceFolder = "QUORVEL_ITINTEXT_RACE_FOLDER";
const char* const kRaceTag = "QUORVEL_ITINTEXT_RACE_TAG";
constexpr int kRounds = 8;

// A header of three chunks made of the program's tag and the round.
QString raceHeader(const QString& tag, int round)
{
    // Tag "A" in round 7 gives 600 times "A" and then "7", 601 characters. The letter shows whose
    // save it was and the last character which round. The tag must not be empty.
    return QString(600, tag.at(0)) + QString::number(round);
}

TEST(ItinTextRaceProgram, SavesTheSameLanguageEachRoundWhenStartedAsARaceProgram)
{
    // In an ordinary run the variable is not set and the case skips itself.
    const QString database = qEnvironmentVariable(kRaceDatabase);
    if (database.isEmpty())
        GTEST_SKIP() << "runs only as a program of the itinerary text race test";
    ScriptedPrompt prompt; // any box fails this program
    QString error;
    ASSERT_TRUE(Db::open(database, Db::kMain, &error)) << error.toStdString();
    const QString tag = qEnvironmentVariable(kRaceTag);
    for (int round = 0; round < kRounds; ++round) {
        // Both programs meet before every round, so that their saves fall together instead of one
        // after the other.
        ASSERT_TRUE(MeetOtherProgram(qEnvironmentVariable(kRaceFolder), round, tag));
        // The footer is the bare tag, so its first letter matches the header's when both come from
        // one save.
        EXPECT_TRUE(SaveItineraryTexts(2, {raceHeader(tag, round), tag, QString()}));
    }
    Db::close(Db::kMain);
}

TEST_P(frmItinTextTest, TwoProgramsSavingOneLanguageLeaveOneWholeSet)
{
    const QString folder = TestScratchFolder(QStringLiteral("itintext-race"));
    RunTwoRacePrograms(QStringLiteral("ItinTextRaceProgram.*"), kRaceDatabase, gConnectString, kRaceFolder, folder,
                       kRaceTag);
    const ItineraryTexts texts = LoadItineraryTexts(2);
    // Either program may finish last, but the header must be from the final round, 7, and whole.
    EXPECT_TRUE(texts.header == raceHeader(QStringLiteral("A"), kRounds - 1) ||
                texts.header == raceHeader(QStringLiteral("B"), kRounds - 1))
        << texts.header.size();
    EXPECT_EQ(texts.header.at(0), texts.footer.at(0)) << "header and footer come from the same save";
    // The 601 characters fill three rows. Chunks left over from the other program's save would
    // raise the count.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'H2'")).value_or(0),
              3);
}

TEST_P(frmItinTextTest, ClosingWithChangesAsksAndEachAnswerDoesWhatItSays)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // Every pairing of close and answer starts without stored texts, as an earlier Yes has
        // saved some.
        DeleteItineraryTexts(0);
        frmItinText window;
        window.Form_Load();
        window.show();
        window.txtHeader->setPlainText(QStringLiteral("Welcome"));
        window.cboFootAlign->setCurrentIndex(2);
        closeAnswering(prompt, &window, way, answer, [&] { window.cmdClose_Click(); });
        // Yes stores both the text and the alignment; with any other answer neither is written.
        // Cancel alone leaves the window open.
        const bool yes = answer == Prompt::Answer::Yes;
        EXPECT_EQ(LoadItineraryTexts(0).header, yes ? QStringLiteral("Welcome") : QString());
        EXPECT_EQ(GetValueFromKey(QStringLiteral("ItineraryFootAlign"), QStringLiteral("0")),
                  yes ? QStringLiteral("2") : QStringLiteral("0"));
        EXPECT_EQ(window.isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(window.txtHeader->toPlainText(), QStringLiteral("Welcome"));
        // Puts the option back for the next pairing, since a Yes has stored "2".
        SetValueFromKey(QStringLiteral("ItineraryFootAlign"), QStringLiteral("0"));
    });

    // Another language looked at, nothing typed: no question.
    frmItinText window;
    window.Form_Load();
    window.show();
    chooseLanguage(window, 1);
    // Drops the questions gathered by the loop above, so the last check sees only what this close
    // asks.
    prompt.clear();
    window.cmdClose_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// TEST_P cases run only through an instantiation of their suite; the race program is a plain TEST
// and does not depend on it.
QUORVEL_DB_TEST_SUITE(frmItinTextTest);

} // namespace
