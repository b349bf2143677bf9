/*
 * Tests how the category pane of frmSearch adds, renames, merges and deletes logbook categories,
 * and how it saves their flags and texts and opens their designers. SetUp creates sample rows,
 * logs an administrator on and opens the pane, so each test starts with no category chosen. A test
 * then picks a category, edits the boxes, queues the answers to expected prompts and presses a
 * button. The outcome is read back from the tables, from the store functions and, for merges, from
 * a text log in the network directory. The window's own record of the chosen category decides what
 * is acted on, so several tests alter labels and boxes on purpose.
 */
#include <common/TextChunkStore.h>
#include <contacts/TicklerStore.h>
#include <contacts/frmTickler.h>
#include <logbook/CategoryStore.h>
#include <mainwindow/FeatureWindows.h>
#include <platform/db/Sql.h>

#include "CategorySamples.h"
#include "MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

// The category pane of an administrator, on the sample categories Spa and Dining.
class frmSearchCategoriesTest : public MainWindowTest
{
protected:
    // The base setup comes first because the samples need its database, and the samples come
    // before the press that fills the list. The directory is created for the activity log, and the
    // computer name is the one expected at the end of a merge's log line.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        samples = CategorySamples::create(db());
        QDir().mkpath(gNetworkPath);
        load();
        gComputerName = QStringLiteral("DESK-7");
        logOn(UserKind::Administrator);
        window->cmdSelect_Click(2);
    }
    // Picks the category as a click on its row would. It must be listed exactly once; otherwise
    // the failure is recorded here, yet the calling test carries on, since ASSERT_EQ leaves just
    // this helper.
    void choose(const QString& name)
    {
        const auto found = window->lstCategories->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        window->lstCategories->setCurrentItem(found.first());
    }
    // The user's typing into the replace box.
    void typeReplacement(const QString& text)
    {
        // The change handler is called by hand once the text is in place. setText() does not raise
        // textEdited, the signal that real typing gives.
        window->txtReplaceCategory->setText(text);
        window->txtReplaceCategory_Change();
    }
    qint64 count(const QString& sql, const QVariantList& params = {})
    {
        return CategorySamples::count(db(), sql, params);
    }
    // Gives one name for each entry with repeats kept, so the length of the list is also the
    // number of entries.
    QStringList entryTypes(const char* table) { return CategorySamples::entryTypes(db(), QLatin1String(table)); }
    // Reads the activity log as plain UTF-8 text, despite the file's extension. A file that cannot
    // be opened gives an empty list, the same as a log without actions.
    QStringList activityLog()
    {
        // The name is appended directly, so gNetworkPath must end in a separator for the file to
        // lie inside that directory.
        QFile file(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines =
            QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
        // The line written when the log is created is no action, and would otherwise add one to
        // the counts.
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Logging File Created")); });
        return lines;
    }
    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < window->lstCategories->count(); ++row)
            names << window->lstCategories->item(row)->text();
        return names;
    }

    // Holds the ids from the time of creation, so a test can still look for leftover rows after a
    // category was renamed or deleted.
    CategorySamples samples;
};

TEST_P(frmSearchCategoriesTest, AddRefusesAnotherLetterCaseOfANameAndCaseOnlyReplaceAsksNothing)
{
    frmSearch* w = window.get();
    // A blank name and a name differing from Spa only in letter case are each refused with a
    // message. Golf is then added without one.
    for (const char* name : {"  ", "SPA"}) {
        w->txtCategory->setText(QLatin1String(name));
        prompt.answer(Prompt::Answer::Ok);
        w->cmdAddCategory_Click();
    }
    w->txtCategory->setText(QStringLiteral("Golf"));
    w->cmdAddCategory_Click();
    EXPECT_EQ(prompt.texts(), (QStringList{QStringLiteral("Cannot Add a Blank Category."),
                                           QStringLiteral("The Category already exists in the list of available "
                                                          "categories.")}));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Dining"), QStringLiteral("Golf"), QStringLiteral("Spa")}));

    choose(QStringLiteral("Spa"));
    // The name is the same apart from letter case, so this is a rename of Spa itself and not a
    // merge into an existing category. It needs no question, and the archived and group entries
    // still follow to SPA.
    typeReplacement(QStringLiteral("SPA"));
    EXPECT_EQ(w->cmdAddCategory->text(), QStringLiteral("Replace"));
    prompt.clear();
    w->cmdAddCategory_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(GetLogTypeName(samples.spa), QStringLiteral("SPA"));
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("SPA")});
    EXPECT_EQ(entryTypes("GroupLog"), QStringList{QStringLiteral("SPA")});
    EXPECT_TRUE(w->txtCategory->text().isEmpty() && w->txtReplaceCategory->text().isEmpty());
    EXPECT_EQ(w->cmdAddCategory->text(), QStringLiteral("Add Category"));
    // A plain rename writes no activity line; the merge in the next test does.
    EXPECT_TRUE(activityLog().isEmpty());
}

TEST_P(frmSearchCategoriesTest, RenameAndMergeAskFirstAndAMergeLeavesOneActivityLine)
{
    frmSearch* w = window.get();
    choose(QStringLiteral("Spa"));
    typeReplacement(QStringLiteral("Wellness"));
    // Text in the replace box locks the other actions on the category until the replace is done or
    // given up.
    EXPECT_FALSE(w->cmdConfirmationText->isEnabled() || w->cmdPanel->isEnabled() || w->chkRestriction->isEnabled());
    // The replace box decides, whatever the add button's caption is made to say.
    EXPECT_EQ(w->cmdAddCategory->text(), QStringLiteral("Replace"));
    w->cmdAddCategory->setText(QStringLiteral("Add Category"));
    prompt.answer(Prompt::Answer::Cancel);
    w->cmdAddCategory_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "The Spa CURRENT and ARCHIVE entries will be changed to Wellness.  The data "
                                  "entry panel and custom form definition will not change If you wish to proceed "
                                  "with this change please select <OK>.  If you do not wish to proceed select "
                                  "<Cancel>.")});
    EXPECT_EQ(w->txtReplaceCategory->text(), QStringLiteral("Wellness")) << "a cancel keeps the boxes";
    // A cancel changes nothing in the table either.
    EXPECT_EQ(GetLogTypeName(samples.spa), QStringLiteral("Spa"));

    prompt.answer(Prompt::Answer::Ok);
    w->cmdAddCategory_Click();
    EXPECT_EQ(GetLogTypeName(samples.spa), QStringLiteral("Wellness"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE EntryType = 'Wellness'")), 2);

    // Wellness into Dining: every entry moves, the merged category goes with its design, form and texts.
    choose(QStringLiteral("Wellness"));
    // Dining exists, so the same button now merges. The question differs from that of a rename,
    // because the Wellness category itself will disappear.
    typeReplacement(QStringLiteral("Dining"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdAddCategory_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).startsWith(QStringLiteral("The Wellness entries will be changed to Dining.  This "
                                                               "means that all Wellness entries")));
    // The two entries that came from Spa and the one of Dining make three.
    EXPECT_EQ(entryTypes("Logbook"), QStringList(3, QStringLiteral("Dining")));
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("Dining")});
    EXPECT_EQ(entryTypes("GroupLog"), QStringList{QStringLiteral("Dining")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Dining")});
    // The sample ids still name the removed category and its form, so these counts find any
    // design, form or text row left behind under them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEDesign WHERE LogTypeID = ?"), {samples.spa}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormD WHERE DEFormSID = ?"), {samples.spaForm}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey IN (?, ?) AND EvConType <> 'I'"),
                    {samples.spa, samples.spaForm}),
              0);
    // The merge is a batch: what it is about to commit, then the outcome.
    const QStringList log = activityLog();
    // One line is written before the commit and one after it.
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.at(0).startsWith(QStringLiteral("User: Ann Baker Changing the name of the Logbook Category: "
                                                    "Wellness to: Dining, about to commit on: ")))
        << log.at(0).toStdString();
    // Date and time vary from run to run, so they are matched by shape: a capitalised word, a date
    // in digits, then a time with am or pm. The anchors fix the rest of the line from the user's
    // name to the computer's.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^User: Ann Baker Changed the name of the Logbook Category: Wellness "
                                                  "to: Dining on: [A-Z][a-z]+, \\d\\d/\\d\\d/\\d{4} at \\d\\d:\\d\\d "
                                                  "[ap]m at PC Named: DESK-7$"))
                    .match(log.at(1))
                    .hasMatch())
        << log.at(1).toStdString();
}

TEST_P(frmSearchCategoriesTest, DeleteNeedsAChosenCategoryWithoutLiveEntries)
{
    frmSearch* w = window.get();
    // No category is chosen after SetUp, so delete asks for one.
    prompt.answer(Prompt::Answer::Ok);
    w->cmdDeleteCategory_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Please select the Logbook Category you wish to Delete.")});

    choose(QStringLiteral("Spa"));
    prompt.clear();
    // Spa has two live entries, so the press shows their number in the panel and neither asks nor
    // deletes.
    w->cmdDeleteCategory_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_FALSE(w->picMessage->isHidden());
    EXPECT_EQ(w->lblCountCategories->text(), QStringLiteral("2"));
    EXPECT_EQ(listed().size(), 2);

    // Only archived entries left: deleted after the question, with its panel, form and texts.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Logbook WHERE EntryType = 'Spa'")));
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDeleteCategory_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Press <Yes> to DELETE this Logbook Category, \rthe Custom "
                                                         "Form, the Data Entry Design and\rthe Confirmation Text "
                                                         "Entry.\rPress <No> if you DO NOT wish to delete.")});
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Dining")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEFormS WHERE LogTypeID = ?"), {samples.spa}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConKey IN (?, ?) AND EvConType <> 'I'"),
                    {samples.spa, samples.spaForm}),
              0);
    // The archived entry outlives its category and keeps the old name.
    EXPECT_EQ(entryTypes("LogbookArch"), QStringList{QStringLiteral("Spa")});
    // With the category gone nothing is chosen, so the buttons that need a category are off.
    EXPECT_FALSE(w->cmdConfirmationText->isEnabled() || w->cmdPanel->isEnabled() || w->cmdDEForm->isEnabled());
}

TEST_P(frmSearchCategoriesTest, FlagsSaveReachesTheChosenCategorysEntriesWhateverTheBoxesShow)
{
    frmSearch* w = window.get();
    choose(QStringLiteral("Spa"));
    // Choosing a category loads its stored texts and flags. A day limit of 0 means no limit and
    // leaves the box unticked.
    EXPECT_EQ(w->txtConfirmationText->toPlainText(), QStringLiteral("Enjoy your treatment."));
    EXPECT_EQ(w->txtDayLogs->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->chkDayLogs->isChecked());

    // A keyword chosen since, and an edited name, do not change which category is saved.
    w->lblKeywordID->setText(QString::number(samples.dining));
    w->txtCategory->setText(QStringLiteral("Dining"));
    w->chkRestriction->setChecked(true);
    w->chkDayLogs->setChecked(true);
    // The limit is checked because its box is ticked: "0" and "-1" lie below the range of 1 to 99,
    // while an empty text and "x" are no numbers. Each press raises its own message, four in all.
    for (const char* limit : {"0", "", "-1", "x"}) {
        w->txtDayLogs->setText(QLatin1String(limit));
        prompt.answer(Prompt::Answer::Ok);
        w->cmdConfirmationText_Click();
    }
    EXPECT_EQ(prompt.texts(),
              QStringList(4, QStringLiteral("Please enter a number ranging from 1 to 99 in this field.")));
    // The restriction was ticked during the refused presses, yet none of it was stored: the limit
    // is checked before anything is written.
    EXPECT_FALSE(GetLogTypeSettings(samples.spa)->restricted);

    w->txtDayLogs->setText(QStringLiteral("12"));
    w->txtConfirmationText->setPlainText(QStringLiteral("  Spa & pool | towels  "));
    w->cmdConfirmationText_Click();
    // The flag is copied to the entries of Spa, two live and one archived, and Dining keeps its
    // own setting.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logbook WHERE Restricted = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogbookArch WHERE Restricted = 1")), 1);
    EXPECT_EQ(GetLogTypeSettings(samples.spa)->dayLogs, 12);
    EXPECT_FALSE(GetLogTypeSettings(samples.dining)->restricted);
    // Outer spaces are dropped, "&" is stored as "and" and "|" as "!".
    EXPECT_EQ(GetCategoryTexts(samples.spa).confirmation, QStringLiteral("Spa and pool ! towels"));

    // Unticked, the day box's number is no limit.
    w->chkDayLogs->setChecked(false);
    w->txtDayLogs->setText(QStringLiteral("7"));
    w->cmdConfirmationText_Click();
    EXPECT_EQ(GetLogTypeSettings(samples.spa)->dayLogs, 0);
    EXPECT_EQ(GetLogTypeName(samples.dining), QStringLiteral("Dining"));
    // Still the four refusals, so neither of the two valid saves raised a message.
    EXPECT_EQ(prompt.messages().size(), 4);
}

TEST_P(frmSearchCategoriesTest, TextEditorSwitchesClonesAndSavesEmptiedTexts)
{
    frmSearch* w = window.get();
    choose(QStringLiteral("Spa"));
    // Clicking this caption switches the one editor between the guest text and the vendor text.
    w->lblCaption_Click(28);
    EXPECT_EQ(w->lblCaption[28]->text(), QStringLiteral("Vendor Confirmation Text:"));
    EXPECT_EQ(w->txtConfirmationText->toPlainText(), QStringLiteral("Please confirm the booking."));
    w->txtConfirmationText->clear();
    // The text shown is the one kept, whatever the caption is made to say.
    w->lblCaption[28]->setText(QStringLiteral("Guest Confirmation Text:"));
    w->lblCaption_Click(28);
    // The vendor text was showing, so the click leads back to the guest text. Had the forced
    // caption been believed, the editor would have turned to the vendor text again.
    EXPECT_EQ(w->lblCaption[28]->text(), QStringLiteral("Guest Confirmation Text:"));
    EXPECT_EQ(w->txtConfirmationText->toPlainText(), QStringLiteral("Enjoy your treatment."));
    EXPECT_EQ(w->txtVenText->toPlainText(), QStringLiteral("Please confirm the booking."))
        << "switching from an empty editor keeps the text";

    // Dining's texts replace the editor's; Dining has no vendor text, so Spa keeps none.
    w->cboTextDefinitions->setCurrentIndex(w->cboTextDefinitions->findText(QStringLiteral("Dining")));
    w->cboTextDefinitions_Click();
    EXPECT_TRUE(w->cmdCloneText->isEnabled());
    // Cloning fills the editor and the kept texts but writes nothing; the save below is what
    // stores them.
    w->cmdCloneText_Click();
    EXPECT_EQ(w->txtConfirmationText->toPlainText(), QStringLiteral("Bon appetit."));
    EXPECT_EQ(GetCategoryTexts(samples.spa).confirmation, QStringLiteral("Enjoy your treatment.")) << "not stored yet";
    w->cmdConfirmationText_Click();
    const CategoryTexts texts = GetCategoryTexts(samples.spa);
    EXPECT_EQ(texts.confirmation, QStringLiteral("Bon appetit."));
    // A cloned empty text does replace the old one, unlike an editor that was emptied before a
    // switch.
    EXPECT_EQ(texts.vendor, QString());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(frmSearchCategoriesTest, DesignersAndStatusMessagesOpenForTheChosenCategoryOnly)
{
    frmSearch* w = window.get();
    QStringList opened;
    // Notes each window shown modally together with the category chosen at that moment, and closes
    // it with 1.
    prompt.onModal([&](QObject* shown) {
        opened << shown->objectName() + QLatin1Char('/') + QString::number(w->chosenCategoryId());
        return 1;
    });
    w->cmdPanel_Click(); // nothing chosen yet
    EXPECT_TRUE(opened.isEmpty());

    choose(QStringLiteral("Dining"));
    EXPECT_EQ(w->lblCategoryID->text(), QString::number(samples.dining));
    // The category kept is the one the designers and status messages open for, whatever the
    // hidden labels are made to say.
    w->lblCategoryID->setText(QString::number(samples.spa));
    w->lblKeywordID->setText(QString::number(samples.spa));
    const QString dining = QString::number(samples.dining);
    // The feature windows are plugged in before the presses that are to open them; the press
    // without a category needed none.
    frmSearch::hooks().featureWindows = PluggedFeatureWindows();
    QString ownerLine;
    for (void (frmSearch::*press)() :
         {&frmSearch::cmdPanel_Click, &frmSearch::cmdDEForm_Click, &frmSearch::cmdTickler_Click}) {
        prompt.onModal([&](QObject* shown) {
            opened << shown->objectName() + QLatin1Char('/') + QString::number(w->chosenCategoryId());
            // The cast gives null for the two designers, so only the status message window sets
            // this line. It is read here, while that window is still open.
            if (const auto* tickler = qobject_cast<frmTickler*>(shown))
                ownerLine = tickler->lblCaption.value(1)->text();
            return 1;
        });
        (w->*press)();
    }
    EXPECT_EQ(ownerLine, QStringLiteral("Logbook Category - Dining")) << "the category's own status messages";
    // Each of the three buttons opened one window, in the order pressed and with the id of Dining,
    // although both labels carried the id of Spa.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmDesignEdit/") + dining, QStringLiteral("frmDEFormD/") + dining,
                                   QStringLiteral("frmTickler/") + dining}));
    EXPECT_EQ(w->txtCategory->text(), QStringLiteral("Dining"));
}

QUORVEL_DB_TEST_SUITE(frmSearchCategoriesTest);

} // namespace
