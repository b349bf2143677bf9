/*
 * Presses the buttons of the administration panes in frmSearch by calling their click methods,
 * then compares the widgets, the recorded prompts and the database rows with what is expected. A
 * test seeds its tables, loads the window, logs a user on and then presses a pane button; that
 * order matters because the press fills the pane's list from the tables. Answers to message boxes
 * are queued on the shared prompt before the action that raises them, and clearing the prompt
 * separates one step's messages from the next. Steps within a test build on the rows, boxes and
 * selection that earlier steps left behind.
 */
#include <platform/db/Sql.h>
#include <startup/OptionReaders.h>

#include "MainWindowFixture.h"
#include "CutTexts.h"
#include "WindowShot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

// Adds list, selection and option helpers to the main window fixture, which supplies the database,
// the window, the logon and the prompt.
class frmSearchAdminTest : public MainWindowTest
{
protected:
    // Gives the first field of each row as text, in the order the query returns them. A query
    // without rows gives an empty list, so a caller that takes at(0) needs a row to exist.
    QStringList column(const QString& sql)
    {
        QStringList values;
        QSqlQuery query = Sql::run(db(), sql);
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
    // Keeps the row order of the widget, so comparing the result with a literal list checks the
    // sorting as well as the contents.
    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    // Makes the row current, which is how the panes learn of a choice. A missing or doubled text
    // is a failure, but ASSERT_EQ returns from this helper alone and the calling test runs on.
    static void choose(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
    }
    // The pane buttons and option-window buttons shown bold.
    QStringList boldButtons() const
    {
        // The staff and option buttons are included so that a bold face left on one of them shows
        // up as an extra name when a pane button should be the sole bold one.
        QList<QPushButton*> buttons = window->cmdSelect.values();
        buttons << window->cmdStaff << window->cmdConfigOpt << window->cmdPrintOpt << window->cmdInterOpt;
        QStringList bold;
        for (QPushButton* button : buttons) {
            if (button->font().bold())
                bold << button->objectName();
        }
        return bold;
    }
    // The column name is put into the statement text, since SQL cannot bind a name, while the
    // value is bound. There is no WHERE, so the option changes in each row of GlobalValues.
    void setOption(const char* name, bool on)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                                  QStringLiteral(" = ?"),
                              {on}));
    }
};

// Tries each pane twice: first with all rights but its own, which must be refused, then with its
// own right alone, which must be enough.
TEST_P(frmSearchAdminTest, EachPaneButtonNeedsItsOwnRightAndARefusalChangesNothing)
{
    // The right of each pane button: 5 belongs to the staff button.
    const int positions[8] = {1, 2, 3, 4, 6, 7, 8, 9};
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    // Any window shown modally is answered with 1, so the staff press cannot leave the test
    // waiting. The first refusal is then compared with the state this press leaves.
    prompt.onModal([](QObject*) { return 1; });
    w->cmdStaff_Click();
    for (int pane = 0; pane < 8; ++pane) {
        SCOPED_TRACE(pane);
        // Taken before the refused press. From the second round on this is the pane opened by the
        // round before, so for pane 3 the tab must still be 2 after the refusal.
        const int before = w->tabControlAdmin->currentIndex();
        const QStringList boldBefore = boldButtons();
        QStringList allOthers;
        // Collects eleven of the twelve rights. For pane 4, whose position is 6, the list holds 1
        // to 5 and 7 to 12.
        for (int position = 1; position <= 12; ++position) {
            if (position != positions[pane])
                allOthers << QStringLiteral("Administration:") + QString::number(position);
        }
        logOn(UserKind::Ordinary, allOthers);
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        w->cmdSelect_Click(pane);
        EXPECT_EQ(prompt.texts(),
                  QStringList{QStringLiteral("You are not authorized to use this Administration feature.")});
        EXPECT_EQ(w->tabControlAdmin->currentIndex(), before);
        EXPECT_EQ(boldButtons(), boldBefore);

        // The single right replaces the eleven of the refused attempt. No answer is queued, as the
        // press must raise no message.
        logOn(UserKind::Ordinary, {QStringLiteral("Administration:") + QString::number(positions[pane])});
        prompt.clear();
        w->cmdSelect_Click(pane);
        EXPECT_TRUE(prompt.messages().isEmpty());
        EXPECT_EQ(w->tabControlAdmin->currentIndex(), pane);
        // Comparing the whole list also proves that the button of the previous pane, the staff
        // button and the option buttons are not bold.
        EXPECT_EQ(boldButtons(), QStringList{QStringLiteral("cmdSelect_") + QString::number(pane)});
    }
}

// Checks which rows each list takes, in what order and in what form, and that a later press reads
// the tables again.
TEST_P(frmSearchAdminTest, PaneButtonsFillTheirListsAtEveryPress)
{
    // Inserted out of alphabetical order, so the expected Italian, Seafood can come only from
    // sorting.
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Seafood'), ('Italian')"));
    // Holiday is marked reserved and must stay out of the event type list.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO EventType (EventType, IsReserved) VALUES ('Theatre', 0), ('Holiday', 1)"));
    // Spouse has PublicPrivate 1 and is not listed for this ordinary user, whereas the
    // administrator in the indicator test does see a type marked so.
    Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo, PublicPrivate) VALUES "
                                   "('Wine', 5, 0), ('Spouse', 1, 1)"));
    Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Spa'), ('Dining')"));
    // Spa alone gets a design row. The category list still shows both categories, but the combo
    // box of text definitions offers just Spa.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO DEDesign (LogTypeID, LabelText) SELECT LogTypeID, 'Guests' FROM LogType "
                             "WHERE LogType = 'Spa'"));
    frmSearch* w = load();
    logOn(UserKind::Ordinary, {QStringLiteral("Administration:1"), QStringLiteral("Administration:2"),
                               QStringLiteral("Administration:3"), QStringLiteral("Administration:4")});
    w->cmdSelect_Click(0);
    EXPECT_EQ(items(w->lvwKeywords), (QStringList{QStringLiteral("Italian"), QStringLiteral("Seafood")}));
    w->cmdSelect_Click(1);
    EXPECT_EQ(items(w->lvwEventTypes), QStringList{QStringLiteral("Theatre")});
    w->cmdSelect_Click(3);
    // The sequence number is padded to four digits in front of the name, so 5 is shown as 0005.
    EXPECT_EQ(items(w->lvwPrefTypes), QStringList{QStringLiteral("0005 - Wine")});
    w->cmdSelect_Click(2);
    EXPECT_EQ(items(w->lstCategories), (QStringList{QStringLiteral("Dining"), QStringLiteral("Spa")}));
    ASSERT_EQ(w->cboTextDefinitions->count(), 1);
    EXPECT_EQ(w->cboTextDefinitions->itemText(0), QStringLiteral("Spa"));
    // Nothing is preselected; an index of -1 means that the user has yet to pick a definition.
    EXPECT_EQ(w->cboTextDefinitions->currentIndex(), -1);

    // Another workstation's change shows at the next press of the pane shown.
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Patio')"));
    // The first press returns from pane 2 and the second hits the pane already shown. The count is
    // then 2 + 1 = 3, so a refill replaces the old rows instead of adding to them.
    w->cmdSelect_Click(0);
    w->cmdSelect_Click(0);
    EXPECT_EQ(w->lvwKeywords->count(), 3);
}

TEST_P(frmSearchAdminTest, KeywordPaneAddsAndRenamesByTheTextInItsBox)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Seafood'), ('Italian'), ('VIP Partner')"));
    // This row names VIP Partner as the keyword of the contact interface, which is what locks its
    // buttons further down.
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('VLKeyword', 'VIP Partner')"));
    // The first set has uneven spaces around its commas, and the second contains Seafood merely as
    // part of a longer keyword. Both matter when Seafood is renamed.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO Contact (KeywordSet) VALUES ('Italian,Seafood ,Patio'), ('Seafood Bar')"));
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(0);

    struct Case
    {
        const char* keyword;
        const char* replacement;
        const char* message; // nullptr: done without a message
    };
    // The rows run in order on one window and one database. SEAFOOD is refused because names are
    // compared without regard to letter case, and that needs Seafood to be there still; the last
    // row then renames it.
    const Case cases[] = {
        {"  ", "", "Cannot Add a Blank Keyword."},
        {"SEAFOOD", "", "The Keyword already exists in the list of available Categories."},
        {" Patio ", "", nullptr},
        {"", "Fish", "Cannot Replace a Blank Contact Keyword."},
        {"Grill", "BBQ", "The Search Keyword does not exist\rin the list of available keywords."},
        {"seafood", " Fish ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        prompt.clear();
        // An answer is queued just for the cases that expect a message.
        if (c.message)
            prompt.answer(Prompt::Answer::Ok);
        w->txtKeyword->setText(QLatin1String(c.keyword));
        w->txtReplaceKeyword->setText(QLatin1String(c.replacement));
        // Setting the text is enough to change the caption: a filled replace box gives Replace, an
        // empty one Add Keyword.
        EXPECT_EQ(w->cmdAddKeyword->text(), *c.replacement ? QStringLiteral("Replace") : QStringLiteral("Add Keyword"));
        // The replace box decides, whatever the caption is made to say.
        if (*c.replacement)
            w->cmdAddKeyword->setText(QStringLiteral("Add Keyword"));
        w->cmdAddKeyword_Click();
        EXPECT_EQ(prompt.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList());
    }
    // Seafood became Fish and " Patio " was stored without its outer spaces; the refused cases
    // left no trace.
    EXPECT_EQ(items(w->lvwKeywords), (QStringList{QStringLiteral("Fish"), QStringLiteral("Italian"),
                                                  QStringLiteral("Patio"), QStringLiteral("VIP Partner")}));
    // The set is split at its commas, each part is trimmed and compared as a whole, and the parts
    // are joined again with a comma and one space. 'Italian,Seafood ,Patio' thus becomes 'Italian,
    // Fish, Patio', while 'Seafood Bar' is another keyword and stays.
    EXPECT_EQ(column(QStringLiteral("SELECT KeywordSet FROM Contact ORDER BY ContactId")),
              (QStringList{QStringLiteral("Italian, Fish, Patio"), QStringLiteral("Seafood Bar")}));
    // A completed replace empties both boxes, and the empty replace box brings the caption back.
    EXPECT_TRUE(w->txtKeyword->text().isEmpty() && w->txtReplaceKeyword->text().isEmpty());
    EXPECT_EQ(w->cmdAddKeyword->text(), QStringLiteral("Add Keyword"));

    // The contact interface's own keyword can be neither renamed nor deleted here.
    choose(w->lvwKeywords, QStringLiteral("VIP Partner"));
    EXPECT_EQ(w->txtKeyword->text(), QStringLiteral("VIP Partner"));
    EXPECT_FALSE(w->cmdAddKeyword->isEnabled() || w->cmdDeleteKeyword->isEnabled());
    choose(w->lvwKeywords, QStringLiteral("Italian"));
    EXPECT_TRUE(w->cmdAddKeyword->isEnabled() && w->cmdDeleteKeyword->isEnabled());
    EXPECT_EQ(w->lblKeywordID->text(),
              column(QStringLiteral("SELECT KeywordID FROM Keyword WHERE Keyword = 'Italian'")).at(0));
}

TEST_P(frmSearchAdminTest, KeywordDeleteTakesTheKeywordNamedInTheBoxAndKeepsUsedOnes)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Seafood'), ('Italian'), ('Patio')"));
    // Seafood is used by two contacts, Italian by one and Patio by none, so Patio is the one
    // keyword that can be deleted.
    Sql::exec(db(), QStringLiteral("INSERT INTO Contact (KeywordSet) VALUES ('Italian, Seafood'), ('Seafood')"));
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(0);

    choose(w->lvwKeywords, QStringLiteral("Seafood"));
    w->cmdDeleteKeyword_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    // isHidden() gives the panel's own state; isVisible() would also depend on the window being on
    // screen, and this test never shows it.
    EXPECT_FALSE(w->picKeywordMsg->isHidden());
    EXPECT_EQ(w->lblKeywordCount->text(), QStringLiteral("2"));
    w->txtKeyword->setText(QStringLiteral("Seafoo"));
    EXPECT_TRUE(w->picKeywordMsg->isHidden()) << "typing hides the count";

    // Clicked Italian, then typed another keyword: the typed one is deleted, after the question.
    choose(w->lvwKeywords, QStringLiteral("Italian"));
    // Italian is in use, so had the selected row decided, the count panel would have come up
    // instead of the question.
    w->txtKeyword->setText(QStringLiteral("Patio"));
    prompt.answer(Prompt::Answer::No);
    w->cmdDeleteKeyword_Click();
    EXPECT_EQ(w->lvwKeywords->count(), 3);
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDeleteKeyword_Click();
    // The prompt was not cleared after the press answered with No, so the text of the latest
    // question is taken.
    EXPECT_EQ(prompt.texts().last(),
              QStringLiteral("Press <Yes> to DELETE this Keyword.\rPress <No> if you DO NOT wish to delete."));
    EXPECT_EQ(items(w->lvwKeywords), (QStringList{QStringLiteral("Italian"), QStringLiteral("Seafood")}));

    // A typed text no keyword has deletes nothing.
    w->txtKeyword->setText(QStringLiteral("Garden"));
    // Should a question come up it would be confirmed, so the unchanged count of 2 does not rest
    // on a refusal by the user.
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDeleteKeyword_Click();
    EXPECT_EQ(w->lvwKeywords->count(), 2);
}

TEST_P(frmSearchAdminTest, IndicatorPaneKeepsItsFieldsAndTheGuestIdIndicator)
{
    // Wine is the ordinary type with all its fields filled; GuestID is the one that the option
    // switched on below protects.
    Sql::exec(db(), QStringLiteral("INSERT INTO ProfileTS (PreferenceType, EntryHint, EmailAddress, SequenceNo, "
                                   "PublicPrivate) VALUES ('Wine', 'Red or white', 'cellar@hotel', 5, 1), "
                                   "('GuestID', '', '', 1, 0)"));
    // One profile uses Wine, which is what blocks its deletion later and gives the count of 1.
    Sql::exec(db(),
              QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, SequenceNo) VALUES (1, 'Wine', 5)"));
    setOption("UseGuestID", true);
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(3);

    choose(w->lvwPrefTypes, QStringLiteral("0005 - Wine"));
    EXPECT_EQ(w->txtPreferenceType->text(), QStringLiteral("Wine"));
    EXPECT_EQ(w->txtEntryHint->text(), QStringLiteral("Red or white"));
    EXPECT_EQ(w->txtPIEmailAddress->text(), QStringLiteral("cellar@hotel"));
    EXPECT_EQ(w->txtTSSequence->text(), QStringLiteral("5"));
    EXPECT_TRUE(w->chkPubPriv->isChecked());

    // An existing name is refused; the empty sequence became the default all the same.
    w->txtTSSequence->clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdAddPreference_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("The Indicator already exists in the list of available indicators.")});
    EXPECT_EQ(w->txtTSSequence->text(), QStringLiteral("1000"));

    // A new type: the hint as it is stored, the default sequence.
    w->txtPreferenceType->setText(QStringLiteral("Pillow"));
    w->txtEntryHint->setText(QStringLiteral(" Feather & down | O'Neill "));
    w->txtTSSequence->clear();
    w->cmdAddPreference_Click();
    // The hint is trimmed, "&" becomes "and" and "|" becomes "!", while the apostrophe is kept.
    // Joining hint and sequence with a slash lets one column check both; the emptied sequence box
    // gives 1000.
    EXPECT_EQ(
        column(QStringLiteral("SELECT EntryHint || '/' || SequenceNo FROM ProfileTS WHERE PreferenceType = 'Pillow'")),
        QStringList{QStringLiteral("Feather and down ! O'Neill/1000")});
    EXPECT_TRUE(w->txtPreferenceType->text().isEmpty() && w->txtEntryHint->text().isEmpty());

    // A sequence that is no number stops the replace before anything is renamed.
    choose(w->lvwPrefTypes, QStringLiteral("0005 - Wine"));
    w->txtReplacePreference->setText(QStringLiteral("Wines"));
    w->txtTSSequence->setText(QStringLiteral("5x"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    w->cmdAddPreference_Click();
    EXPECT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT PreferenceType FROM ProfilePI")), QStringList{QStringLiteral("Wine")});
    // The pattern would match Wines too, so a single Wine shows that the type was neither renamed
    // nor doubled.
    EXPECT_EQ(column(QStringLiteral("SELECT PreferenceType FROM ProfileTS WHERE PreferenceType LIKE 'Wine%'")),
              QStringList{QStringLiteral("Wine")});

    // A used type is not deleted; the Guest ID type is neither renamed nor deleted.
    choose(w->lvwPrefTypes, QStringLiteral("0005 - Wine"));
    // No answer is queued for the next press: a type in use brings up the count panel, not a
    // question.
    prompt.clear();
    w->cmdDeletePreference_Click();
    EXPECT_FALSE(w->picPrefTypeMessage->isHidden());
    EXPECT_EQ(w->lblPrefTypeCount->text(), QStringLiteral("1"));
    choose(w->lvwPrefTypes, QStringLiteral("0001 - GuestID"));
    w->txtReplacePreference->setText(QStringLiteral("Guest Number"));
    // Two answers for two refusals, one for the rename and one for the delete.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    w->cmdAddPreference_Click();
    w->cmdDeletePreference_Click();
    EXPECT_EQ(
        prompt.texts(),
        (QStringList{QStringLiteral("You have opted to use the Mandatory Guest ID.  You may NOT Change/Replace this "
                                    "Profile Indicator."),
                     QStringLiteral("You have opted to use the Mandatory Guest ID.  You may NOT delete this Profile "
                                    "Indicator.")}));
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM ProfileTS WHERE PreferenceType = 'GuestID'")),
              QStringList{QStringLiteral("1")});
}

TEST_P(frmSearchAdminTest, EventTypePaneMergesByReplaceAndDeletesOnlyUnusedTypes)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO EventType (EventType) VALUES ('Concert'), ('Theatre'), ('Opera')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Event (EventType) VALUES ('Concert'), ('Theatre')"));
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(1);

    // No row is chosen yet, so delete asks for a selection first.
    prompt.answer(Prompt::Answer::Ok);
    w->cmdDeleteType_Click();
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages().at(0).title, QStringLiteral("Selection Needed"));
    EXPECT_EQ(prompt.messages().at(0).icon, Prompt::Icon::Exclamation);

    choose(w->lvwEventTypes, QStringLiteral("Concert"));
    // One event uses Concert, so the type stays and the panel shows 1.
    w->cmdDeleteType_Click();
    EXPECT_EQ(w->lblTypeCount->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->picTypeMessage->isHidden());

    // Theatre exists already, so this replace is a merge: the Concert event becomes a Theatre
    // event and Concert leaves the list. The caption is set to Add Type to show that the filled
    // replace box decides.
    w->txtReplaceType->setText(QStringLiteral("Theatre"));
    w->vocabularies().cmdAddType->setText(QStringLiteral("Add Type"));
    w->cmdAddType_Click();
    EXPECT_EQ(items(w->lvwEventTypes), (QStringList{QStringLiteral("Opera"), QStringLiteral("Theatre")}));
    // Both events now carry the same type, so DISTINCT leaves one row.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT EventType FROM Event")), QStringList{QStringLiteral("Theatre")});

    // No event uses Opera, so this time the delete gets as far as its question.
    choose(w->lvwEventTypes, QStringLiteral("Opera"));
    prompt.clear();
    prompt.answer(Prompt::Answer::Yes);
    w->cmdDeleteType_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Press <Yes> to DELETE this Event Type.\rPress <No> if you "
                                                         "DO NOT wish to delete.")});
    EXPECT_EQ(items(w->lvwEventTypes), QStringList{QStringLiteral("Theatre")});
}

TEST_P(frmSearchAdminTest, WithNobodyLoggedOnThePaneActionsDoNothingAndEachThatWritesSaysSo)
{
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Seafood')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO EventType (EventType) VALUES ('Concert')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Spa')"));
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->cmdSelect_Click(2);
    choose(w->lstCategories, QStringLiteral("Spa"));
    // The pane is opened and Spa chosen while the administrator is still logged on; emptying the
    // name afterwards leaves a filled pane with nobody logged on.
    gConciergeName.clear();
    for (int box = 0; box < 10; ++box)
        prompt.answer(Prompt::Answer::Ok);
    // The boxes hold usable input, so the refusals cannot come from checks for blank text.
    w->txtKeyword->setText(QStringLiteral("Seafood"));
    w->txtType->setText(QStringLiteral("Concert"));
    w->txtPreferenceType->setText(QStringLiteral("Wine"));
    w->txtCategory->setText(QStringLiteral("Golf"));
    // Eleven commands are called through member pointers, but ten answers are queued, because the
    // map command raises no message.
    for (void (frmSearch::*action)() :
         {&frmSearch::cmdAddKeyword_Click, &frmSearch::cmdDeleteKeyword_Click, &frmSearch::cmdAddType_Click,
          &frmSearch::cmdDeleteType_Click, &frmSearch::cmdAddPreference_Click, &frmSearch::cmdUpdateSequence_Click,
          &frmSearch::cmdAddCategory_Click, &frmSearch::cmdDeleteCategory_Click, &frmSearch::cmdConfirmationText_Click,
          &frmSearch::cmdSaveAddress_Click, &frmSearch::cmdMakeMap_Click})
        (w->*action)();
    // Every command but the map's (which writes nothing) says the refusal.
    EXPECT_EQ(prompt.texts(),
              QStringList(10, QStringLiteral("You are not authorized to use this Administration feature.")));
    // One keyword, one event type, no indicator and one category make 3, the same as before the
    // commands.
    EXPECT_EQ(column(QStringLiteral("SELECT (SELECT COUNT(*) FROM Keyword) + (SELECT COUNT(*) FROM EventType) + "
                                    "(SELECT COUNT(*) FROM ProfileTS) + (SELECT COUNT(*) FROM LogType)")),
              QStringList{QStringLiteral("3")});
}

TEST_P(frmSearchAdminTest, Screenshots)
{
    // The pictures are taken on one backend; the other runs skip the test.
    if (backend() != Backend::Sqlite)
        GTEST_SKIP();
    Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Dining'), ('Spa'), ('Transport')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO Keyword (Keyword) VALUES ('Italian'), ('Seafood')"));
    Sql::exec(db(), QStringLiteral("INSERT INTO EventType (EventType) VALUES ('Concert'), ('Theatre')"));
    Sql::exec(db(),
              QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo) VALUES ('Wine', 2), ('Pillow', 10)"));
    frmSearch* w = load();
    logOn(UserKind::Administrator);
    w->show();
    w->tabControlMain->setCurrentIndex(6);
    for (int pane : {0, 1, 2, 3, 7}) {
        w->cmdSelect_Click(pane);
        // The count panel normally appears after a refused delete. It is filled and shown by hand
        // here so that it is in the picture and its text is checked for cuts too.
        if (pane == 0) {
            w->lblKeywordCount->setText(QStringLiteral("12"));
            w->picKeywordMsg->show();
        }
        if (pane == 2) {
            choose(w->lstCategories, QStringLiteral("Spa"));
            w->lblCountCategories->setText(QStringLiteral("3"));
            w->picMessage->show();
        }
        EXPECT_FALSE(SaveWindowShot(w, QStringLiteral("frmSearch_admin") + QString::number(pane)).isEmpty());
        EXPECT_EQ(CutTexts(w), QStringList()) << "pane " << pane;
    }
}

QUORVEL_DB_TEST_SUITE(frmSearchAdminTest);

} // namespace
