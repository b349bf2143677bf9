/*
 * Drives the print options window through its own handlers and checks the result in the widgets,
 * the print globals and the database. The first fixture sets the globals and the clock, and open()
 * then loads a window from them, so a test must change stored options before it calls open(). Its
 * tests cover loading, saving, the lines and font of each language, the logo and closing with
 * changes. The second fixture puts a counting exporter and a recording file opener behind the
 * export buttons and tests those together with the date boxes. Both work on program-wide state,
 * which their TearDown methods largely put back, and both answer message boxes and modal windows
 * through prompt.
 */
#include <options/frmPrintOpt.h>

#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintLH.h>

#include <common/Clock.h>
#include <common/frmCalendar.h>
#include <common/Files.h>
#include <export/DataExport.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"
#include "WrittenFileBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

// Each test starts from the same globals, clock and administrator logon; windows come from open(),
// so a test can adjust the stored options first.
class PrintOptionsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The caption's "Tuesday, March 5, 2024" and the first date box's 3/2/2024 depend on this
        // fixed day.
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        SetReportOptionSource({GetValueFromKey, GetStringValue, GetBooleanValue});
        gNetworkPath = TestScratchFolder(QStringLiteral("print-options"));
        // 0 is English here; choosing French sets 1, and German stores its texts under keys ending
        // in _2.
        gLanguageID = 0;
        gUseLogo1 = false;
        gUseLHLogo = false;
        gNoPrintPreview = false;
        // The load test expects optStyle[2] from this value, and the save test picks style 1 so
        // that the change shows.
        gConfirmationStyle = 2;
        gLHPaperSize = 9;
        gReportPaperSize = 1;
        // The margin boxes are indexed in the order top, bottom, left, right. The letterhead
        // values differ from side to side, so a mixed-up index shows in the load test.
        gLHTopMargin = 2.3;
        gLHBottomMargin = 1.5;
        gLHLeftMargin = 1;
        gLHRightMargin = 0.5;
        gCFTopMargin = 1;
        gCFBottomMargin = 1;
        gCFLeftMargin = 1;
        gCFRightMargin = 1;
        gReportFontName = QStringLiteral("Arial");
        gReportFontSize = QStringLiteral("10");
        // The saves are the administrator's.
        gConciergeName = QStringLiteral("Maria Lane");
        StoreLogonFlags(true, false);
    }
    // The hooks are emptied before the base class tears down, so the fixed clock and the option
    // readers don't reach tests of other fixtures.
    void TearDown() override
    {
        ClearLogonState();
        SetReportOptionSource({});
        Clock::setNow({});
        gLanguageID = 0;
        gNoPrintPreview = false;
        DbTest::TearDown();
    }
    // The column name goes into the statement as it is, so pass only a literal name. With no value
    // the result is an invalid QVariant, which converts to 0 or an empty text.
    QVariant globalValue(const QString& column)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT ") + column + QStringLiteral(" FROM GlobalValues"))
            .value_or(QVariant());
    }
    // Form_Load is called by hand and the window stays hidden. Globals and stored options must
    // therefore be in place before this call, and a test that checks isVisible() has to call
    // show() itself.
    std::unique_ptr<frmPrintOpt> open()
    {
        auto window = std::make_unique<frmPrintOpt>();
        window->Form_Load();
        return window;
    }
    // The choice is set first and the click handler called after it. A name the list doesn't have
    // gives index -1, which leaves no language selected.
    void chooseLanguage(frmPrintOpt& window, const QString& name)
    {
        window.cboLanguage->setCurrentIndex(window.cboLanguage->findText(name));
        window.cboLanguage_Click();
    }
};

TEST_P(PrintOptionsTest, LoadShowsTheStoredOptions)
{
    UpdateGlobalString(QStringLiteral("With kind regards"), QStringLiteral("Valediction"));
    UpdateGlobalString(QStringLiteral("The Grand Hotel"), StringOptionName(QStringLiteral("ConfirmationText1")));
    SetValueFromKey(QStringLiteral("PrintSpouseName"), QStringLiteral("True"));
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("UPDATE GlobalValues SET Boolean2 = ?, EventStyle = 3, LogoLeftMargin = 0.75, "
                                         "Logo1Aspect = 0.5"),
                          {true}));
    gNoPrintPreview = true;
    gLHPaperSize = 4; // no such entry: the list shows no choice
    const auto window = open();
    // visibleTab() counts from 1 while the tab bar counts from 0, so index 3 below gives 4.
    EXPECT_EQ(window->visibleTab(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("The Quorvel Print Options - Maria Lane - Tuesday, March 5, 2024"));
    EXPECT_EQ(window->cboLanguage->currentText(), QStringLiteral("English"));
    EXPECT_EQ(window->txtConfirmationText1->text(), QStringLiteral("The Grand Hotel"));
    EXPECT_EQ(window->txtValediction->text(), QStringLiteral("With kind regards"));
    EXPECT_TRUE(window->chkSpouse->isChecked());
    EXPECT_FALSE(window->chkNoTime->isChecked());
    EXPECT_TRUE(window->chkPrintRoom->isChecked());
    EXPECT_TRUE(window->chkNoPrintPreview->isChecked());
    EXPECT_TRUE(window->optStyle[2]->isChecked());
    EXPECT_TRUE(window->optEventStyle[3]->isChecked());
    // Margins are shown with at most one decimal here and without a leading zero: 0.5 becomes ".5"
    // and the stored 0.75 becomes ".8". The aspect has two decimals, so 0.5 becomes ".50".
    EXPECT_EQ(window->txtLHMargin[0]->text(), QStringLiteral("2.3"));
    EXPECT_EQ(window->txtLHMargin[3]->text(), QStringLiteral(".5"));
    EXPECT_EQ(window->txtLogoLeft[0]->text(), QStringLiteral(".8"));
    EXPECT_EQ(window->txtLogoAspect[1]->text(), QStringLiteral(".50"));
    EXPECT_EQ(window->cboPaperSize[0]->currentIndex(), -1);
    // The paper number is the entry's data, not its position in the list, so it is compared
    // through currentData().
    EXPECT_EQ(window->cboPaperSize[1]->currentData().toInt(), 1);
    EXPECT_EQ(window->txtSelect[0]->text(), QStringLiteral("3/2/2024"));
    // isVisibleTo() asks whether the box would appear if the window were shown; isVisible() would
    // be false for any widget of this hidden window.
    EXPECT_FALSE(window->txtZIDIRICode->isVisibleTo(window.get()));
    window->tbsTab->setCurrentIndex(3);
    EXPECT_EQ(window->visibleTab(), 4);
    SaveWindowShot(window.get(), QStringLiteral("frmPrintOpt"));

    // Saving keeps a stored paper size the list does not offer.
    window->cmdSaveOptions2_Click();
    // FutureD2 holds the letterhead paper size and FutureD3 the report's. The list has index -1 at
    // this point, yet the 4 must survive the save.
    EXPECT_EQ(globalValue(QStringLiteral("FutureD2")).toInt(), 4);
}

// Fills the boxes with usable and unusable entries, saves once, and follows each value to the box,
// the global and the store. The boxes are rewritten by the save, so they show what was really
// stored.
TEST_P(PrintOptionsTest, SaveStoresTheEntriesAndRefreshesThePrintOptionsAtOnce)
{
    const auto window = open();
    window->txtLHMargin[0]->setText(QStringLiteral("2,5"));   // a decimal comma
    window->txtLHMargin[1]->setText(QStringLiteral("0"));     // unusable: default
    window->txtLHMargin[2]->setText(QStringLiteral("wide"));  // unusable: default
    window->txtCFMargin[3]->setText(QStringLiteral("-0.25")); // no range check
    window->txtLogoTop[0]->setText(QString());                // unusable: default
    window->txtLogoAspect[0]->setText(QStringLiteral("0,75"));
    // Three changes meet in this text: the outer spaces go, "|" becomes "!" and "&" becomes "and".
    window->txtConfirmationText2->setText(QStringLiteral("  Vienna, Austria | Rooms & Suites  "));
    window->txtConfirmationText3->setText(QStringLiteral("Mr O'Hara's desk"));
    // The trailing comma is dropped on saving, which leaves "Sincerely".
    window->txtValediction->setText(QStringLiteral("Sincerely,"));
    window->optStyle[1]->setChecked(true);
    window->optEventStyle[2]->setChecked(true);
    window->chkNoPrintPreview->setChecked(true);
    window->chkNoTime->setChecked(true);
    window->chkPrintTeam->setChecked(true);
    // findData() looks for paper number 7; the entry may stand at any position.
    window->cboPaperSize[1]->setCurrentIndex(window->cboPaperSize[1]->findData(7));
    window->cboFontSize->setCurrentIndex(window->cboFontSize->findText(QStringLiteral("12")));
    window->cmdSaveOptions2_Click();

    EXPECT_EQ(window->txtLHMargin[0]->text(), QStringLiteral("2.5"));
    EXPECT_EQ(window->txtLHMargin[1]->text(), QStringLiteral("1.5"));
    EXPECT_EQ(window->txtLHMargin[2]->text(), QStringLiteral("1.0"));
    EXPECT_EQ(window->txtLogoTop[0]->text(), QStringLiteral("0.5"));
    EXPECT_EQ(window->txtConfirmationText2->text(), QStringLiteral("Vienna, Austria ! Rooms and Suites"));
    EXPECT_EQ(window->txtValediction->text(), QStringLiteral("Sincerely"));
    // The print options in memory, at once.
    EXPECT_DOUBLE_EQ(gLHTopMargin, 2.5);
    EXPECT_DOUBLE_EQ(gLHBottomMargin, 1.5);
    EXPECT_DOUBLE_EQ(gCFRightMargin, -0.25);
    EXPECT_DOUBLE_EQ(gLogoAspect, 0.75);
    EXPECT_DOUBLE_EQ(gLogoRightMargin, 0.5);
    EXPECT_TRUE(gNoPrintPreview);
    EXPECT_EQ(gConfirmationStyle, 1);
    EXPECT_EQ(gReportPaperSize, 7);
    EXPECT_EQ(gReportFontSize, QStringLiteral("12"));
    // The stores.
    EXPECT_DOUBLE_EQ(globalValue(QStringLiteral("LHTopMargin")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(globalValue(QStringLiteral("LogoAspect")).toDouble(), 0.75);
    EXPECT_EQ(globalValue(QStringLiteral("EventStyle")).toInt(), 2);
    EXPECT_EQ(globalValue(QStringLiteral("FutureD3")).toInt(), 7);
    EXPECT_EQ(globalValue(QStringLiteral("LHFontSize")).toString(), QStringLiteral("12"));
    EXPECT_TRUE(GetBooleanValue(QStringLiteral("NoPrintPreview")));
    EXPECT_TRUE(GetBooleanValue(QStringLiteral("PrintTeam")));
    EXPECT_FALSE(GetBooleanValue(QStringLiteral("PrintRoom")));
    // The box chkNoTime is stored under the key NoReferTime, as the text "True" and not as a
    // number.
    EXPECT_EQ(GetValueFromKey(QStringLiteral("NoReferTime"), QString()), QStringLiteral("True"));
    EXPECT_EQ(GetStringValue(QStringLiteral("ConfirmationText2")),
              QStringLiteral("Vienna, Austria ! Rooms and Suites"));
    EXPECT_EQ(GetStringValue(QStringLiteral("ConfirmationText3")), QStringLiteral("Mr O'Hara's desk"));
    EXPECT_EQ(GetStringValue(QStringLiteral("Valediction")), QStringLiteral("Sincerely"));

    // Saving again changes nothing: the prepared texts are stable.
    window->cmdSaveOptions2_Click();
    // An apostrophe doubled by the save would grow with each one, so the second save must leave a
    // single one. The prompt check covers both saves.
    EXPECT_EQ(GetStringValue(QStringLiteral("ConfirmationText3")), QStringLiteral("Mr O'Hara's desk"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// English lines are kept as named strings and its font in the LHFontName column. The other
// languages use keys that end in the language number, so CFText1_1 is the first French line and
// CFText1_2 the first German one.
TEST_P(PrintOptionsTest, EachLanguageKeepsItsOwnLinesAndFont)
{
    UpdateGlobalString(QStringLiteral("The Grand Hotel"), StringOptionName(QStringLiteral("ConfirmationText1")));
    SetValueFromKey(QStringLiteral("CFText1_1"), QStringLiteral("Le Grand H\u00f4tel"));
    SetValueFromKey(QStringLiteral("CFFontName_1"), QStringLiteral("Times New Roman"));
    const auto window = open();
    // The list is replaced by three fixed names, so the test doesn't depend on the fonts of the
    // machine. This has to come before a language is chosen, because the choice selects the font
    // by name.
    window->cboFontNames->clear();
    window->cboFontNames->addItems(
        {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")});

    // Choosing a language takes effect at once, before any save.
    chooseLanguage(*window, QStringLiteral("French"));
    EXPECT_EQ(gLanguageID, 1);
    EXPECT_EQ(gReportFontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(window->txtConfirmationText1->text(), QStringLiteral("Le Grand H\u00f4tel"));
    EXPECT_EQ(window->cboFontNames->currentText(), QStringLiteral("Times New Roman"));

    chooseLanguage(*window, QStringLiteral("German"));
    // German has nothing stored yet: its line is empty rather than left over from French, and the
    // font goes back to Arial.
    EXPECT_EQ(window->txtConfirmationText1->text(), QString());
    EXPECT_EQ(gReportFontName, QStringLiteral("Arial"));
    window->txtConfirmationText1->setText(QStringLiteral("Das Grand Hotel"));
    window->cboFontNames->setCurrentIndex(window->cboFontNames->findText(QStringLiteral("Courier New")));
    window->cmdSaveOptions2_Click();

    EXPECT_EQ(GetValueFromKey(QStringLiteral("CFText1_2"), QString()), QStringLiteral("Das Grand Hotel"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("CFFontName_2"), QString()), QStringLiteral("Courier New"));
    // The save made in German must touch only the keys ending in _2; the English line, the French
    // line and the English font are checked for that.
    EXPECT_EQ(GetStringValue(QStringLiteral("ConfirmationText1")), QStringLiteral("The Grand Hotel"));
    EXPECT_EQ(GetValueFromKey(QStringLiteral("CFText1_1"), QString()), QStringLiteral("Le Grand H\u00f4tel"));
    EXPECT_EQ(globalValue(QStringLiteral("LHFontName")).toString(), QStringLiteral("Arial"));

    chooseLanguage(*window, QStringLiteral("English"));
    window->txtConfirmationText1->setText(QStringLiteral("The Grand Hotel Vienna"));
    window->cmdSaveOptions2_Click();
    EXPECT_EQ(GetStringValue(QStringLiteral("ConfirmationText1")), QStringLiteral("The Grand Hotel Vienna"));
    // The same holds the other way round: saving in English leaves the German line alone.
    EXPECT_EQ(GetValueFromKey(QStringLiteral("CFText1_2"), QString()), QStringLiteral("Das Grand Hotel"));
}

TEST_P(PrintOptionsTest, TheFontPreviewSwitchKeepsItsChoiceAndTheCaptionFollows)
{
    const auto window = open();
    EXPECT_FALSE(window->previewShown());
    // The first click shows the preview, the second hides it and the third shows it again, so the
    // switch has to work from both states.
    for (const bool shown : {true, false, true}) {
        window->cmdPreview_Click();
        EXPECT_EQ(window->previewShown(), shown);
        EXPECT_EQ(window->cmdPreview->text(), shown ? QStringLiteral("Close") : QStringLiteral("Preview"));
        // isHidden() tells whether the picture itself was hidden. The window is never shown, so
        // isVisible() would be false in either state.
        EXPECT_EQ(!window->picPreview->isHidden(), shown);
    }
}

TEST_P(PrintOptionsTest, TheLogoSwitchNeedsThePrimaryLogoFile)
{
    gUseLHLogo = true; // stored on, but the file is missing: cleared silently while loading
    const auto window = open();
    EXPECT_FALSE(window->chkUseLHLogo->isChecked());
    EXPECT_TRUE(prompt.texts().isEmpty());

    // The answer is queued before the click, because the message box opens while the handler runs.
    prompt.answer(Prompt::Answer::Ok);
    window->chkUseLHLogo->setChecked(true);
    window->chkUseLHLogo_Click();
    EXPECT_FALSE(window->chkUseLHLogo->isChecked());
    // The count is asserted first, since first() on an empty list is not allowed.
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().first().startsWith(QStringLiteral("To use this feature you must have a file named\r")));
    EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("picQRLogo.gif and copy it to ") + gNetworkPath));

    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    // The file has a .gif name but PNG content, as Qt reads GIF files but can't write them. The
    // name is appended without a separator, so the folder path must end in one.
    logo.save(gNetworkPath + QStringLiteral("picQRLogo.gif"), "PNG");
    window->chkUseLHLogo->setChecked(true);
    window->chkUseLHLogo_Click();
    EXPECT_TRUE(window->chkUseLHLogo->isChecked());
    // Still one message, the earlier one: with the file present the switch stays on without a
    // prompt.
    EXPECT_EQ(prompt.texts().size(), 1);
}

// Types new values, opens the logo preview without saving and examines the document it was given.
// Positions in that document are in twips, 1440 to the inch.
TEST_P(PrintOptionsTest, TheLogoPreviewShowsTheUnsavedPositionSizeAndMargins)
{
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    logo.save(gNetworkPath + QStringLiteral("picQRLogo.gif"), "PNG");
    gUseLHLogo = true;
    gNoPrintPreview = true; // the sample page is shown all the same
    const auto window = open();
    window->txtCFMargin[2]->setText(QStringLiteral("1.25"));
    window->txtCFMargin[3]->setText(QStringLiteral("0.75"));
    window->txtLogoLeft[0]->setText(QStringLiteral("4"));
    window->txtLogoTop[0]->setText(QStringLiteral("0.5"));
    window->txtLogoAspect[0]->setText(QStringLiteral("0.5"));
    std::optional<ReportDocument> shown;
    // The document is copied while the modal window is open, so the checks after the click don't
    // need the window. The cast relies on the object being a frmPrintLH, which the name check
    // above it reports on.
    prompt.onModal([&shown](QObject* preview) {
        EXPECT_EQ(preview->objectName(), QStringLiteral("frmPrintLH"));
        shown = static_cast<frmPrintLH*>(preview)->vp->document();
        return 1;
    });
    window->cmdLogoPreview_Click();
    // An empty value means that no modal window was opened, and the checks below would have
    // nothing to read.
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->pages.size(), 1);
    // The loop keeps the last picture it finds, and the pointer stays null if there is none, which
    // the assertion below catches.
    const PageItem* picture = nullptr;
    for (const PageItem& item : shown->pages[0].items)
        if (item.kind == ItemKind::Picture)
            picture = &item;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->box.topLeft(), QPointF(4 * 1440, 0.5 * 1440));
    // The image is 96 pixels wide and a pixel counts 15 twips, which makes 1440; the aspect of 0.5
    // halves that to 720.
    EXPECT_NEAR(picture->box.width(), 48 * 15, 1); // half its own size
    const FlowBlock* table = nullptr;
    for (const FlowBlock& block : shown->flow)
        if (block.kind == FlowBlock::Kind::Table)
            table = &block;
    ASSERT_TRUE(table);
    // 8.5 in less the typed margins, "#.0" giving 6.5 in; the rows between the quotations stay empty.
    EXPECT_EQ(table->widths, QList<double>{6.5 * 1440});
    ASSERT_EQ(table->rows.size(), 7);
    EXPECT_TRUE(table->rows[1][0].text.isEmpty());
    EXPECT_FALSE(table->rows[6][0].text.isEmpty());
    EXPECT_EQ(shown->marginLeft, 1.3 * 1440);                               // "1.25" handed over as "1.3in"
    EXPECT_EQ(globalValue(QStringLiteral("CFLeftMargin")).toDouble(), 1.0); // nothing saved
}

TEST_P(PrintOptionsTest, ClosingWithChangedOptionsAsksAndEachAnswerDoesWhatItSays)
{
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // Stored anew for each combination, because a Yes in an earlier one leaves "Yours truly"
        // behind and the window would then open without a difference.
        UpdateGlobalString(QStringLiteral("Regards"), StringOptionName(QStringLiteral("Valediction")));
        const auto window = open();
        window->show();
        window->txtValediction->setText(QStringLiteral("Yours truly"));
        closeAnswering(prompt, window.get(), way, answer, [&] { window->cmdExit_Click(); });
        // Only Yes stores the new text. Cancel keeps the window open, and with No it closes and
        // the old text stays.
        EXPECT_EQ(GetStringValue(QStringLiteral("Valediction")),
                  answer == Prompt::Answer::Yes ? QStringLiteral("Yours truly") : QStringLiteral("Regards"));
        EXPECT_EQ(window->isVisible(), answer == Prompt::Answer::Cancel);
        EXPECT_EQ(window->txtValediction->text(), QStringLiteral("Yours truly"));
    });

    // Another language looked at: its own lines are shown, nothing to save.
    const auto window = open();
    window->show();
    chooseLanguage(*window, QStringLiteral("French"));
    // Drops what the loop above recorded, so the check at the end sees only messages from this
    // exit.
    prompt.clear();
    window->cmdExit_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(PrintOptionsTest);

QStringList g_opened;
bool g_openWorks = true;
// A free function has no object to keep its record in, so the opened paths and the result to
// return are namespace variables. SetUp resets both before each test.
bool recordOpen(const QString& path)
{
    g_opened << path;
    return g_openWorks;
}

// Writes what it is asked for, or fails; a click on its button arrives while it runs.
class FakeExporter : public DataExporter
{
public:
    bool BuildAllContactCSV() override { return run(); }
    bool BuildAllEventsCSV() override { return run(); }
    bool BuildAllProfileCSV() override { return run(); }
    bool BuildContactTable() override { return run(); }
    // This is the only build that takes dates, and it keeps them so that a test can compare them
    // with the two date boxes.
    bool BuildHostTable(const QDate& from, const QDate& through) override
    {
        range = {from, through};
        return run();
    }
    // No file is created; the flag returned stands for success. The call is counted before the
    // callback runs, so a nested click that gets through is counted too. As the callback clicks
    // again each time, a window that let such clicks through would recurse without end.
    bool run()
    {
        ++calls;
        // Calling an empty std::function throws, so a test without a callback must skip this.
        if (whileRunning)
            whileRunning();
        return writes;
    }
    int calls = 0;
    bool writes = true;
    // Runs in the middle of a build, which is how a test presses a button while an export is still
    // going on.
    std::function<void()> whileRunning;
    std::pair<QDate, QDate> range;
};

// The exports are the administrator's, whose flags the buttons read from the stored account.
class PrintOptionsExportTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        LogOnStored(0, QString(), QString(), true);
        // The pointer leads to a member of this fixture, so TearDown has to put the previous
        // exporter back before the fixture is destroyed.
        previous = SetDataExporter(&exporter);
        SetUrlOpener(&recordOpen);
        g_opened.clear();
        g_openWorks = true;
        // The file name is appended directly, so the path ends in a slash: /work/area/ and
        // AllEvents.csv give /work/area/AllEvents.csv.
        gWorkAreaPath = QStringLiteral("/work/area/");
    }
    void TearDown() override
    {
        SetDataExporter(previous);
        SetUrlOpener(nullptr);
        ClearLogonState();
        DbTest::TearDown();
    }

    FakeExporter exporter;
    DataExporter* previous = nullptr;
    // Built together with the fixture, before SetUp runs, and the fixture doesn't call Form_Load.
    // Tests therefore fill the date boxes themselves. As the last member it is destroyed before
    // the exporter.
    frmPrintOpt window;
};

TEST_P(PrintOptionsExportTest, CsvExportsOpenWhatWasWrittenAndRunOnceAtATime)
{
    // Pairs each click handler with the file it must open, so the same checks run for all three
    // buttons.
    const struct
    {
        void (frmPrintOpt::*click)();
        QString file;
    } buttons[] = {{&frmPrintOpt::cmdAllContacts_Click, QStringLiteral("AllContacts.csv")},
                   {&frmPrintOpt::cmdAllEvents_Click, QStringLiteral("AllEvents.csv")},
                   {&frmPrintOpt::cmdAllProfiles_Click, QStringLiteral("AllProfiles.csv")}};
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.file.toStdString());
        exporter.calls = 0;
        g_opened.clear();
        exporter.whileRunning = [&] { (window.*button.click)(); }; // a second click while it runs
        (window.*button.click)();
        // One call despite two clicks: the click made during the build has to be ignored, and the
        // file is opened once.
        EXPECT_EQ(exporter.calls, 1);
        EXPECT_EQ(g_opened, QStringList{QStringLiteral("/work/area/") + button.file});
    }
    // The last callback would otherwise keep pressing cmdAllProfiles during the clicks below.
    exporter.whileRunning = {};

    // Nothing written: nothing opened.
    exporter.writes = false;
    g_opened.clear();
    window.cmdAllContacts_Click();
    EXPECT_TRUE(g_opened.isEmpty());

    // Written but no program opens it: the message names the file.
    exporter.writes = true;
    g_openWorks = false;
    prompt.answer(Prompt::Answer::Ok);
    window.cmdAllEvents_Click();
    EXPECT_EQ(prompt.texts(), QStringList{WrittenFileBox(QStringLiteral("/work/area/AllEvents.csv"))});
}

TEST_P(PrintOptionsExportTest, HandHeldFilesAskForTheCradleOnlyAfterABuild)
{
    window.txtSelect[0]->setText(QStringLiteral("3/2/2024"));
    window.txtSelect[1]->setText(QStringLiteral("3/12/2024"));
    prompt.answer(Prompt::Answer::Ok);
    window.cmdPalmSync_Click();
    // Both dates reach the exporter as typed, the From box first and the Through box second.
    EXPECT_EQ(exporter.range, std::make_pair(QDate(2024, 3, 2), QDate(2024, 3, 12)));
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Place the Palm in the Cradle and Press the HotSync Button.  Thank you.")});

    exporter.writes = false;
    window.cmdPalmContacts_Click();
    // The second button did run its build, which makes two calls, but the build failed and so the
    // number of messages stays at one.
    EXPECT_EQ(exporter.calls, 2);
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_P(PrintOptionsExportTest, DateKeysStepTheDateAndThroughTakesFromWhenLeftEmpty)
{
    // Up and Page Up add a day, Down and Page Down take one away. 2024 is a leap year, so 2/28
    // steps to 2/29, and 12/31/2024 rolls over into the next year. Other keys and texts that
    // aren't dates leave the box as it was.
    const struct
    {
        int key;
        QString text;
        QString result;
    } cases[] = {
        {38, QStringLiteral("2/28/2024"), QStringLiteral("2/29/2024")}, // Up
        {33, QStringLiteral("12/31/2024"), QStringLiteral("1/1/2025")}, // Page Up
        {40, QStringLiteral("3/1/2024"), QStringLiteral("2/29/2024")},  // Down
        {34, QStringLiteral("3/1/2024"), QStringLiteral("2/29/2024")},  // Page Down
        {65, QStringLiteral("3/1/2024"), QStringLiteral("3/1/2024")},   // another key
        {38, QStringLiteral("soon"), QStringLiteral("soon")},           // not a date
    };
    for (const auto& c : cases) {
        window.txtSelect[0]->setText(c.text);
        int key = c.key;
        window.txtSelect_KeyDown(0, key);
        EXPECT_EQ(window.txtSelect[0]->text(), c.result) << c.key << " " << c.text.toStdString();
    }

    window.txtSelect[0]->setText(QStringLiteral("3/2/2024"));
    window.txtSelect[1]->clear();
    // Leaving the From box fills nothing; only leaving an empty Through box copies From into it.
    window.txtSelect_LostFocus(0);
    EXPECT_TRUE(window.txtSelect[1]->text().isEmpty());
    window.txtSelect_LostFocus(1);
    EXPECT_EQ(window.txtSelect[1]->text(), QStringLiteral("3/2/2024"));
    // A Through date that is already there is not replaced by From.
    window.txtSelect[1]->setText(QStringLiteral("3/9/2024"));
    window.txtSelect_LostFocus(1);
    EXPECT_EQ(window.txtSelect[1]->text(), QStringLiteral("3/9/2024"));
}

TEST_P(PrintOptionsExportTest, DateDropDownsStartOnTheBoxThenFromThenToday)
{
    // This day differs from every date typed below, so a calendar that opens on it can only have
    // fallen back to today.
    Clock::setNow([] { return QDateTime(QDate(2024, 5, 20), QTime(9, 0)); });
    // The From button uses its own box or today and ignores Through, as the second case shows. The
    // Through button tries its own box, then From, then today. Spaces around a date don't matter.
    const struct
    {
        int index;
        QString from;
        QString through;
        QDate start;
    } cases[] = {
        {0, QStringLiteral("3/2/2024"), QString(), QDate(2024, 3, 2)},
        {0, QString(), QStringLiteral("3/9/2024"), QDate(2024, 5, 20)},
        {1, QStringLiteral("3/2/2024"), QStringLiteral("3/9/2024"), QDate(2024, 3, 9)},
        {1, QStringLiteral(" 3/2/2024 "), QString(), QDate(2024, 3, 2)},
        {1, QString(), QString(), QDate(2024, 5, 20)},
    };
    for (const auto& c : cases) {
        window.txtSelect[0]->setText(c.from);
        window.txtSelect[1]->setText(c.through);
        QDate shownOn;
        // Set anew in each pass, because the handler writes to this pass's shownOn through a
        // reference.
        prompt.onModal([&](QObject* shown) {
            auto* calendar = qobject_cast<frmCalendar*>(shown);
            EXPECT_TRUE(calendar);
            // EXPECT_TRUE reports a wrong window but doesn't stop, so the null pointer has to be
            // caught before it is used.
            if (!calendar)
                return 0;
            shownOn = calendar->startDate();
            calendar->pick(QDate(2024, 12, 24));
            return 1;
        });
        window.picDropDown_Click(c.index);
        EXPECT_EQ(shownOn, c.start) << c.index << " " << c.from.toStdString() << " " << c.through.toStdString();
        // The picked day goes into the box whose button was pressed.
        EXPECT_EQ(window.txtSelect[c.index]->text(), Vb::shortDate(QDate(2024, 12, 24))) << c.index;
    }

    bool shown = false;
    // Replaces the calendar handler, so that any modal window opened from here on is noticed.
    prompt.onModal([&](QObject*) {
        shown = true;
        return 0;
    });
    window.tbsTab->setCurrentIndex(4);
    SaveWindowShot(&window, QStringLiteral("frmPrintOpt-handheld"));
    // With a read-only box the button must open no calendar.
    window.txtSelect[1]->setReadOnly(true);
    window.picDropDown_Click(1);
    EXPECT_FALSE(shown);
    // This fixture's TearDown doesn't reset the clock, so the test does it itself.
    Clock::setNow(nullptr);
}

QUORVEL_DB_TEST_SUITE(PrintOptionsExportTest);

} // namespace
