/*
 * Drives the window that defines saved report selections, and the search window's use of them,
 * against a test database. Selections are chosen and saved through the window's own controls and
 * handlers, then read back with GetRWDefault and GetRWDefaultsList, so that what is shown and what
 * is stored are compared separately. The hidden ID label links the two: "0" stands for a selection
 * not yet stored, another number for the row that a save rewrites. The second test class loads
 * such rows into frmVenCom, which turns their date codes into dates and searches at once.
 */
#include "CloseWays.h"
#include "ReportWriterFixture.h"
#include "WindowShot.h"

#include <common/MSFlexGrid.h>
#include <reportwriter/ReportWriterDefaults.h>
#include <reportwriter/frmRWDefaults.h>
#include <reportwriter/frmVenCom.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class frmRWDefaultsTest : public ReportWriterFixture
{
protected:
    void SetUp() override
    {
        ReportWriterFixture::SetUp();
        // Two categories with different labels, so a test can tell whether the label lists follow
        // the category. The window offers the labels in the order given here, not alphabetically.
        category(QStringLiteral("Dining"),
                 {QStringLiteral("Restaurant:"), QStringLiteral("Party Size:"), QStringLiteral("Bill:")});
        category(QStringLiteral("Spa"), {QStringLiteral("Treatment:"), QStringLiteral("Therapist:")});
    }
    // Form_Load is called by hand before the window is shown, and a test may call it again to fill
    // the lists anew. The closing tests need a shown window, since they judge the result by
    // isVisible().
    std::unique_ptr<frmRWDefaults> open()
    {
        auto window = std::make_unique<frmRWDefaults>();
        window->Form_Load();
        window->show();
        return window;
    }
    // A text that isn't in the list makes findText return -1, which clears the choice without a
    // complaint. A mistyped name in a test therefore shows up later, as an empty choice.
    static void choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    }
    // Name, category and first label typed and chosen as the user would.
    static void fillIn(frmRWDefaults& w, const QString& name)
    {
        w.txtDefinition->setText(name);
        choose(w.cboCategory, QStringLiteral("Dining"));
        // Has to run before the label is picked: the label lists are filled for the chosen
        // category, and in an empty list the pick would come to nothing.
        w.cboCategory_Click();
        choose(w.cboDEElement[0], QStringLiteral("Restaurant:"));
    }
    static QStringList listed(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    }
    // Reads a row back past the window. GetRWDefault hands its result to a target piece by piece;
    // in Edit mode the complete row arrives in loadEditExtras, so that is the one callback that
    // keeps something. If the read fails the test is marked failed and a default row is returned.
    static RWDefault stored(qint32 id)
    {
        struct Keep final : RWDefaultTarget
        {
            RWDefault row;
            void loadCategory(const QString&) override {}
            void loadLabel(int, const QString&) override {}
            void loadStaff(const QString&) override {}
            void loadChecks(bool, bool) override {}
            void loadStatus(int) override {}
            void loadWhichDate(int) override {}
            void loadEditExtras(const RWDefault& s) override { row = s; }
        } keep;
        EXPECT_TRUE(GetRWDefault(keep, RWDefaultMode::Edit, id));
        return keep.row;
    }
    // For tests that expect exactly one stored selection. Another count is reported as a failure,
    // and an empty or unreadable list gives 0 so that the caller can go on.
    static qint32 onlyId()
    {
        const auto names = GetRWDefaultsList();
        EXPECT_TRUE(names && names->size() == 1);
        return names && !names->isEmpty() ? names->first().defaultId : 0;
    }
};

QUORVEL_DB_TEST_SUITE(frmRWDefaultsTest);

// Covers a save in which the user left the option buttons alone: the codes stored must be those of
// the buttons shown chosen on opening.
TEST_P(frmRWDefaultsTest, ASaveStraightAfterOpeningStoresTheCodesShownChosen)
{
    // An earlier row, so that the list isn't empty on opening and the order after the save can be
    // checked.
    InsertRWDefaults([] {
        RWDefault s;
        s.definition = QStringLiteral("Older");
        s.category = QStringLiteral("Spa");
        s.firstDee = QStringLiteral("Treatment:");
        return s;
    }());
    const auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Define Your Common Logbook Report Writer Selections"));
    EXPECT_EQ(listed(w->cboCategory), TextList({"Dining", "Spa"}));
    EXPECT_EQ(listed(w->cboDefinition), TextList({"Older"}));
    // Existing selections are listed on opening but none is picked, so the first save adds a row
    // and leaves "Older" alone.
    EXPECT_EQ(w->cboDefinition->currentIndex(), -1);
    EXPECT_TRUE(listed(w->cboSelect).contains(QStringLiteral("*All QR Users")));
    EXPECT_TRUE(listed(w->cboSelect).contains(QStringLiteral("Ann Able")));
    // The first button of each of the five groups is chosen, which is why the row saved below is
    // expected to hold 0 for each code.
    for (QRadioButton* first :
         {w->optStatus[0], w->optDatabase[0], w->optWhichDate[0], w->optFrom[0], w->optThrough[0]})
        EXPECT_TRUE(first->isChecked()) << first->text().toStdString();
    EXPECT_TRUE(w->chkNoCancels->isChecked());
    EXPECT_FALSE(w->chkShowAll->isChecked());
    SaveWindowShot(w.get(), QStringLiteral("frmRWDefaults_blank"));

    // The blanks around the name are kept as typed. They also place it first in the list: with its
    // leading blanks it comes before "Older", while a trimmed name in T would come after it.
    fillIn(*w, QStringLiteral("  Tonight's dining  "));
    w->cmdSave_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_EQ(listed(w->cboDefinition), TextList({"  Tonight's dining  ", "Older"}));
    // A save empties the window again, so what is typed next starts a new selection and doesn't
    // overwrite the one just stored.
    EXPECT_EQ(w->lblDefaultID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtDefinition->text().isEmpty());
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
    EXPECT_EQ(w->cboDEElement[0]->count(), 0);
    EXPECT_EQ(w->focusWidget(), w->cmdExit);

    // The definition list carries the row's ID as item data, so the new row can be found although
    // the ID label has gone back to "0".
    const RWDefault row = stored(w->cboDefinition->itemData(0).toInt());
    // Fields not set here stay at the defaults of RWDefault. Comparing whole rows therefore also
    // proves that the save wrote nothing unexpected into the others; the ID is taken over because
    // the insert chose it.
    RWDefault expected;
    expected.defaultId = row.defaultId;
    expected.definition = QStringLiteral("  Tonight's dining  ");
    expected.category = QStringLiteral("Dining");
    expected.firstDee = QStringLiteral("Restaurant:");
    EXPECT_EQ(row, expected); // codes 0, cancelled entries left out, no full export
}

TEST_P(frmRWDefaultsTest, SaveChecksNameCategoryAndFirstLabelInOrder)
{
    const auto w = open();
    struct Case
    {
        const char* name;
        bool category;
        bool label;
        const char* message;
        const char* focus;
    };
    // The first case has everything but a real name, which shows that blanks alone don't count as
    // one. The second lacks all three, and still the name alone is complained about.
    const Case cases[] = {
        {"   ", true, true, "The Definition must be entered.", "txtDefinition"},
        {"", false, false, "The Definition must be entered.", "txtDefinition"},
        {"Name", false, false, "You must select a Category.", "cboCategory"},
        {"Name", true, false, "You must select at least the First DE Element.", "cboDEElement_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Empties the window between cases; without it the category and label chosen in one case
        // would still be there in the next.
        w->cmdCreate_Click();
        w->txtDefinition->setText(QLatin1String(c.name));
        if (c.category) {
            choose(w->cboCategory, QStringLiteral("Dining"));
            w->cboCategory_Click();
        }
        if (c.label)
            choose(w->cboDEElement[0], QStringLiteral("Restaurant:"));
        prompt.clear();
        prompt.allowUnexpected();
        w->cmdSave_Click();
        // Exactly one message: the save stops at the first thing missing.
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(c.focus));
        // A refused save leaves the typed text exactly as it was, blanks included.
        EXPECT_EQ(w->txtDefinition->text(), QLatin1String(c.name));
    }
    EXPECT_TRUE(GetRWDefaultsList()->isEmpty());
}

TEST_P(frmRWDefaultsTest, PickingASelectionSetsEveryControlAndItsSaveRewritesThatRow)
{
    // The fields are given values away from their defaults, so a control that the load forgot
    // would still show its opening state and fail the checks below.
    RWDefault s;
    s.definition = QStringLiteral("Spa week");
    s.category = QStringLiteral("Spa");
    s.firstDee = QStringLiteral("Therapist:");
    s.secondDee = QStringLiteral("Treatment:");
    s.thirdDee = QStringLiteral("treatment:"); // another letter case: not a label of the category
    s.zedodidur = QStringLiteral("Ann Able");
    s.dniCancel = false;
    s.exportAll = true;
    s.currentArch = 1;
    s.status = 2;
    s.date1 = 1;
    s.date2 = 3;
    s.date3 = 5;
    // The ID goes back into the same struct, which then serves as the expected row once the
    // changed fields are adjusted.
    s.defaultId = InsertRWDefaults(s);
    const auto w = open();
    // Picking the name is enough. No handler is called by hand here, so the load has to follow
    // from the change of the combo box itself.
    choose(w->cboDefinition, QStringLiteral("Spa week"));

    EXPECT_EQ(w->txtDefinition->text(), QStringLiteral("Spa week"));
    EXPECT_EQ(w->lblDefaultID->text(), QString::number(s.defaultId));
    EXPECT_EQ(w->cboCategory->currentText(), QStringLiteral("Spa"));
    // The third list holds both labels of the category but has no choice, because "treatment:"
    // matches neither in letter case.
    EXPECT_EQ(listed(w->cboDEElement[2]), TextList({"Treatment:", "Therapist:"}));
    EXPECT_EQ(w->cboDEElement[0]->currentText(), QStringLiteral("Therapist:"));
    EXPECT_EQ(w->cboDEElement[1]->currentText(), QStringLiteral("Treatment:"));
    EXPECT_EQ(w->cboDEElement[2]->currentIndex(), -1);
    EXPECT_EQ(w->cboSelect->currentText(), QStringLiteral("Ann Able"));
    EXPECT_FALSE(w->chkNoCancels->isChecked());
    EXPECT_TRUE(w->chkShowAll->isChecked());
    // A stored code is the index of its button: status 2 chooses optStatus[2], date2 of 3 chooses
    // optFrom[3] and date3 of 5 chooses optThrough[5].
    for (QRadioButton* chosen :
         {w->optStatus[2], w->optDatabase[1], w->optWhichDate[1], w->optFrom[3], w->optThrough[5]})
        EXPECT_TRUE(chosen->isChecked()) << chosen->text().toStdString();
    SaveWindowShot(w.get(), QStringLiteral("frmRWDefaults_loaded"));

    // The save rewrites the loaded row; the codes are the buttons' indexes, not their places.
    w->optFrom[2]->click();
    w->optThrough[4]->click();
    w->txtDefinition->setText(QStringLiteral("Spa month"));
    w->cmdSave_Click();
    // Still a single row with the same ID, so the save updated the loaded row and added none.
    EXPECT_EQ(onlyId(), s.defaultId);
    RWDefault expected = s;
    expected.definition = QStringLiteral("Spa month");
    // The label that couldn't be chosen on loading is saved as empty, so loading and saving such a
    // selection loses it for good.
    expected.thirdDee.clear();
    expected.date2 = 2;
    expected.date3 = 4;
    // An update raises the row version by one. The comparison would fail if the version stayed the
    // same or the row were written twice.
    expected.rowVersion = s.rowVersion + 1;
    EXPECT_EQ(stored(s.defaultId), expected);

    // A selection whose category and staff entry are no longer listed loads what it can.
    RWDefault renamed = s;
    renamed.definition = QStringLiteral("Renamed");
    renamed.category = QStringLiteral("Wellness");
    renamed.firstDee = QStringLiteral("Treatment:");
    renamed.zedodidur = QStringLiteral("Someone Gone");
    InsertRWDefaults(renamed);
    // The row was inserted behind the window's back, so the definition list has to be filled again
    // before it can be picked.
    w->Form_Load();
    choose(w->cboDefinition, QStringLiteral("Renamed"));
    // With no category found there are no labels to offer, so the first label stays unset although
    // "Treatment:" exists under Spa. The name is loaded all the same.
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
    EXPECT_EQ(w->cboDEElement[0]->count(), 0);
    EXPECT_EQ(w->cboSelect->currentIndex(), -1);
    EXPECT_EQ(w->txtDefinition->text(), QStringLiteral("Renamed"));
}

TEST_P(frmRWDefaultsTest, CloneSavesACopyAndDeleteAsksFirst)
{
    const auto w = open();
    prompt.allowUnexpected();
    // With nothing picked both buttons just tell the user to choose a definition; each has its own
    // wording.
    w->cmdClone_Click();
    w->cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please select the Report Definition you wish to Clone.",
                                        "Please select the Report Definition you wish to delete."}));

    fillIn(*w, QStringLiteral("Original"));
    // A status other than the opening one, so that the clone can be seen to take over the option
    // buttons too.
    w->optStatus[1]->click();
    w->cmdSave_Click();
    choose(w->cboDefinition, QStringLiteral("Original"));
    // Noted before the clone, which sets the label to "0".
    const qint32 original = w->lblDefaultID->text().toInt();
    // A clone keeps the choices shown but drops the ID and the name, so the next save inserts a
    // row and the user has to name it. The definition list goes on showing the original.
    w->cmdClone_Click();
    EXPECT_EQ(w->lblDefaultID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->txtDefinition->text().isEmpty());
    EXPECT_EQ(w->focusWidget(), w->txtDefinition);
    EXPECT_EQ(w->cboDefinition->currentText(), QStringLiteral("Original"));
    prompt.clear();
    w->cmdDelete_Click(); // a clone has nothing to delete yet
    EXPECT_EQ(prompt.texts(), TextList({"Please select the Report Definition you wish to delete."}));
    w->txtDefinition->setText(QStringLiteral("Copy"));
    w->cmdSave_Click();
    const auto names = GetRWDefaultsList();
    ASSERT_EQ(names->size(), 2);
    const qint32 copy = names->first().defaultId; // "Copy" lists before "Original"
    // The copy equals the original in all but the ID and the name, the row version included.
    RWDefault expected = stored(original);
    expected.defaultId = copy;
    expected.definition = QStringLiteral("Copy");
    EXPECT_EQ(stored(copy), expected);
    EXPECT_EQ(expected.status, 1);

    // No keeps the selection; Yes deletes it and clears the window.
    choose(w->cboDefinition, QStringLiteral("Copy"));
    prompt.clear();
    // The answer is set before the click, since the question is asked and answered inside
    // cmdDelete_Click.
    prompt.answer(Prompt::Answer::No);
    w->cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Do you wish to delete this Report Definition?"}));
    EXPECT_EQ(prompt.messages().at(0).buttons, Prompt::Buttons::YesNo);
    EXPECT_EQ(GetRWDefaultsList()->size(), 2);
    EXPECT_EQ(w->txtDefinition->text(), QStringLiteral("Copy"));
    // The selection picked is deleted, whatever its hidden label is made to say.
    w->lblDefaultID->setText(QString::number(original));
    // The label now names the original while "Copy" is the one picked. If the delete went by the
    // label, the wrong row would be lost; the check after it expects the original to survive.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDelete_Click();
    EXPECT_EQ(onlyId(), original);
    EXPECT_EQ(listed(w->cboDefinition), TextList({"Original"}));
    EXPECT_EQ(w->lblDefaultID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->optStatus[0]->isChecked());

    // Clearing the pick empties the window the same way.
    choose(w->cboDefinition, QStringLiteral("Original"));
    EXPECT_TRUE(w->optStatus[1]->isChecked());
    // Goes back to the opening state without deleting: the pick, the ID, the status button and the
    // category are all reset.
    w->imgClear_Click();
    EXPECT_EQ(w->cboDefinition->currentIndex(), -1);
    EXPECT_EQ(w->lblDefaultID->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->optStatus[0]->isChecked());
    EXPECT_EQ(w->cboCategory->currentIndex(), -1);
}

// The row is removed while the window still has it loaded. The save must neither pretend to have
// worked nor quietly create the row again, and the user's typing must not be lost.
TEST_P(frmRWDefaultsTest, ASaveOfARowDeletedElsewhereIsToldAndKeepsTheWindow)
{
    const auto w = open();
    fillIn(*w, QStringLiteral("Shared"));
    w->cmdSave_Click();
    choose(w->cboDefinition, QStringLiteral("Shared"));
    // The window isn't told, so its label still holds an ID that no longer exists. A result of 0
    // means that the delete went through.
    ASSERT_EQ(DeleteRWDefault(w->lblDefaultID->text().toInt()), 0); // another desk
    w->txtDefinition->setText(QStringLiteral("Shared, renamed"));
    prompt.allowUnexpected();
    w->cmdSave_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("UpdateRWDefaults of Module modDatabase")));
    EXPECT_EQ(w->txtDefinition->text(), QStringLiteral("Shared, renamed"));
    EXPECT_EQ(w->cboCategory->currentText(), QStringLiteral("Dining"));
    // The failed save doesn't fill the list again, so the old name is still shown although the
    // table is empty by now.
    EXPECT_EQ(listed(w->cboDefinition), TextList({"Shared"}));
    EXPECT_TRUE(GetRWDefaultsList()->isEmpty());
}

TEST_P(frmRWDefaultsTest, ClosingWithATypedSelectionAsksAndEachAnswerDoesWhatItSays)
{
    // The body runs once for each combination of a way to close and an answer to the question,
    // with a new window each time.
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // Rows saved in an earlier round would spoil the count below, so each round starts by
        // deleting them.
        if (const auto names = GetRWDefaultsList()) {
            for (const RWDefaultName& name : *names)
                DeleteRWDefault(name.defaultId);
        }
        const auto w = open();
        fillIn(*w, QStringLiteral("Dinners"));
        closeAnswering(prompt, w.get(), way, answer, [&] { w->cmdExit_Click(); });
        // Yes stores the selection and closes, No closes without storing, and Cancel stores
        // nothing and leaves the window open.
        EXPECT_EQ(GetRWDefaultsList()->size(), answer == Prompt::Answer::Yes ? 1 : 0);
        EXPECT_EQ(w->isVisible(), answer == Prompt::Answer::Cancel);
    });

    // A selection saved, then picked and looked at, closes without a question.
    const auto w = open();
    // Outside the rounds the table isn't emptied, so the name may already be stored here; this
    // part looks at the question alone and counts no rows.
    fillIn(*w, QStringLiteral("Dinners"));
    w->cmdSave_Click();
    choose(w->cboDefinition, QStringLiteral("Dinners"));
    ASSERT_EQ(w->txtDefinition->text(), QStringLiteral("Dinners"));
    prompt.clear();
    // Loading a stored selection fills the same fields that typing does, yet it mustn't count as a
    // change; otherwise merely looking at one would bring up the question.
    w->reject();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Inherits the categories and helpers, and opens the search window instead of the editor.
class frmVenComDefaultsTest : public frmRWDefaultsTest
{
};

QUORVEL_DB_TEST_SUITE(frmVenComDefaultsTest);

TEST_P(frmVenComDefaultsTest, APickedSelectionLoadsWithTodaysDatesAndSearches)
{
    // One entry in the current tables and one in the archive, alike but for the name, so the name
    // listed tells which tables were searched.
    Entry inMarch;
    inMarch.last = QStringLiteral("Marsh");
    inMarch.referDate = QStringLiteral("2030/03/02");
    inMarch.text = QStringLiteral("Restaurant: Blue\r\nParty Size: 4\r\n");
    entry(inMarch);
    Entry archived = inMarch;
    archived.last = QStringLiteral("Archer");
    archived.archive = true;
    entry(archived);

    RWDefault archive;
    archive.definition = QStringLiteral("Archive this month");
    archive.category = QStringLiteral("Dining");
    archive.firstDee = QStringLiteral("Restaurant:");
    archive.secondDee = QStringLiteral("Party Size:");
    archive.currentArch = 1;
    archive.status = 2;
    archive.date2 = 1; // first of this month
    archive.date3 = 3; // last of this month
    const qint32 archiveId = InsertRWDefaults(archive);
    // Differs in the tables and the two date codes. The same code 3 means the last of the month as
    // a Through date and yesterday as a From date, so the two fields must not share one lookup.
    RWDefault current = archive;
    current.definition = QStringLiteral("Current yesterday");
    current.currentArch = 0;
    current.date2 = 3; // yesterday
    current.date3 = 5;
    const qint32 currentId = InsertRWDefaults(current);

    frmVenCom w;
    w.Form_Load();
    w.show();
    // The second picture shows the list of saved selections inside the window; the first opens the
    // editor, as the end of this test shows.
    w.imgDefault_DblClick(1);
    EXPECT_TRUE(w.picFrame->isVisible());
    ASSERT_EQ(w.lstDefinition->count(), 2);
    EXPECT_EQ(w.lstDefinition->item(0)->text(), QStringLiteral("Archive this month"));
    SaveWindowShot(&w, QStringLiteral("frmVenCom_saved_selections"));

    w.lstDefinition->setCurrentRow(0);
    // The click does the whole job: it hides the list, sets the controls and runs the search, so
    // no cmdGetData_Click is needed before the results are read.
    w.lstDefinition_Click();
    EXPECT_FALSE(w.picFrame->isVisible());
    EXPECT_EQ(w.cmdWhich->text(), QStringLiteral("Archive"));
    // Switching to the archive also turns Show Logbook off and falls back to sorting.
    EXPECT_TRUE(w.optClick[0]->isChecked());
    EXPECT_FALSE(w.optClick[1]->isEnabled());
    EXPECT_EQ(w.txtSelect[0]->text(), QStringLiteral("3/1/2030"));
    EXPECT_EQ(w.txtSelect[1]->text(), QStringLiteral("3/31/2030"));
    EXPECT_EQ(w.grdSearch->TextMatrix(0, 4), QStringLiteral("Restaurant:"));
    EXPECT_EQ(w.grdSearch->TextMatrix(0, 5), QStringLiteral("Party Size:"));
    EXPECT_TRUE(w.optStatus[2]->isChecked());
    EXPECT_EQ(w.lblCount->text(), QStringLiteral("1 Entry was selected"));
    ASSERT_EQ(w.grdSearch->Rows(), 3); // the archived entry and the party size's total
    EXPECT_EQ(w.grdSearch->TextMatrix(1, 0), QStringLiteral("Archer"));
    EXPECT_EQ(w.grdSearch->TextMatrix(1, 4), QStringLiteral("Blue"));

    // The current tables take the reverse state; the Yesterday codes give the day before.
    w.imgDefault_DblClick(1);
    w.lstDefinition->setCurrentRow(1);
    w.lstDefinition_Click();
    EXPECT_EQ(w.cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_TRUE(w.optClick[1]->isEnabled());
    // Both dates give 19 March, so the test runs on 20 March 2030. The entry's reference date is 2
    // March, and the search rightly finds nothing.
    EXPECT_EQ(w.txtSelect[0]->text(), QStringLiteral("3/19/2030"));
    EXPECT_EQ(w.txtSelect[1]->text(), QStringLiteral("3/19/2030"));
    EXPECT_EQ(w.lblCount->text(), QStringLiteral("0 Entries were selected."));
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Deleted at another desk after the list was filled: the box, and nothing changes.
    w.imgDefault_DblClick(1);
    // The list in the window was filled just before, so its first item now points at a row that is
    // gone.
    ASSERT_EQ(DeleteRWDefault(archiveId), 0);
    w.lstDefinition->setCurrentRow(0);
    prompt.allowUnexpected();
    w.lstDefinition_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("GetRWDefault of Module modDatabase")));
    // The read fails before a control is touched, so the earlier selection stays in place as a
    // whole instead of being half replaced.
    EXPECT_EQ(w.cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_EQ(w.txtSelect[0]->text(), QStringLiteral("3/19/2030"));
    EXPECT_FALSE(w.picFrame->isVisible());
    EXPECT_NE(currentId, 0);

    // The editor opens modally from the first picture.
    prompt.onModal([](QObject* window) {
        // The handler sees whichever window is opened modally, so the cast checks that it is the
        // editor. One of the two selections has been deleted by now, which leaves one in its list.
        auto* editor = qobject_cast<frmRWDefaults*>(window);
        EXPECT_NE(editor, nullptr);
        if (editor)
            EXPECT_EQ(editor->cboDefinition->count(), 1);
        return 0;
    });
    w.imgDefault_DblClick(0);
    EXPECT_EQ(prompt.modalWindows().size(), 1);
}

TEST_P(frmVenComDefaultsTest, ACategoryTheReportWriterDoesNotOfferKeepsItsOwnChoice)
{
    RWDefault s;
    s.definition = QStringLiteral("Unknown");
    s.category = QStringLiteral("Wellness");
    s.firstDee = QStringLiteral("Restaurant:");
    const qint32 id = InsertRWDefaults(s);
    frmVenCom w;
    w.Form_Load();
    w.show();
    // A valid category is chosen first, to see whether loading a selection with an unknown one
    // disturbs it.
    w.cboCategory->setCurrentIndex(w.cboCategory->findText(QStringLiteral("Dining")));
    w.cboCategory_Click();
    w.imgDefault_DblClick(1);
    w.lstDefinition->setCurrentRow(0);
    w.lstDefinition_Click();
    // The labels are looked up in the lists of the category still chosen.
    EXPECT_EQ(w.cboCategory->currentText(), QStringLiteral("Dining"));
    EXPECT_EQ(w.cboDEElement[0]->currentText(), QStringLiteral("Restaurant:"));
    // The selection has no second label, so that list is left without a choice.
    EXPECT_EQ(w.cboDEElement[1]->currentIndex(), -1);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_NE(id, 0);
}

} // namespace
