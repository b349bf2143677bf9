// Pages 2 to 5 of the staff window and its message groups.
#include "StaffWindowFixture.h"

#include "CloseWays.h"
#include "WindowShot.h"

#include <staff/CategoryGrants.h>
#include <staff/RightsCatalogue.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>

#include <gtest/gtest.h>

namespace {

using Prompt::Answer;

// Drives the window through its click handlers and then compares the controls with rows read
// straight from the tables, so a page that only looks right still fails. Test data goes into the
// tables before the page that lists it is entered, since a page is read on entry; a test that
// needs a fresh read goes to page 1 and back. The usual path is add, open, choose, pickTab, a
// change to the controls, cmdSave_Click and a query for the stored result. Messages raised on the
// way are collected in the prompt, which also supplies the queued answers.
class frmStaffPlusPagesTest : public StaffWindowTest
{
protected:
    // Gives the eleven rights strings in the column order of the SELECT, which must stay the order
    // the RightsIndex constants count in. A member without a row gives an empty list, so a caller
    // that indexes the result must know that the row exists.
    QStringList storedRights(qint32 id)
    {
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT Tabs, Globals, Contacts, Events, Logbook, Messages, Others, "
                                                  "Profiles, Administration, Maintenance, Future1 FROM VazuzedavUdar "
                                                  "WHERE ConciergeID = ?"),
                                   {id});
        QStringList strings;
        if (query.next()) {
            for (int i = 0; i < 11; ++i)
                strings << query.value(i).toString();
        }
        return strings;
    }
    // Tells an update from an insert: a save that loses track of the row it edits would leave 2
    // here instead of 1.
    int rightsRows(qint32 id)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM VazuzedavUdar WHERE ConciergeID = ?"), {id})
            ->toInt();
    }
    static QStringList texts(const QListWidget* list)
    {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->item(i)->text();
        return all;
    }
    // Makes the one item with this text current before calling the handler, since the handlers
    // work on the current item. A missing or double text fails, but the ASSERT leaves only this
    // helper and the calling test goes on.
    static void doubleClick(QListWidget* list, const QString& text, const std::function<void()>& handler)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.first());
        handler();
    }
    // Sorting by the row's id and not by its text lets a test check the order of the saved list as
    // well as its content.
    QStringList grantRows(qint32 id, const QString& type)
    {
        QSqlQuery query = Sql::run(
            db(),
            QStringLiteral("SELECT NoteField FROM EvConText WHERE EvConKey = ? AND EvConType = ? ORDER BY EvConTextID"),
            {id, type});
        QStringList rows;
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    }
    void addCategory(const char* name, bool reserved = false)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO LogType (LogType, Restricted, IsReserved) VALUES (?, 0, ?)"),
                              {QLatin1String(name), reserved}));
    }
    // The type decides which list the value feeds: "Language" goes to page 2, "Category" to page 5
    // and "MsgGroup" to the groups on page 1.
    void addPick(const char* type, const char* value)
    {
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                              {QLatin1String(type), QLatin1String(value)}));
    }
};

// Box i of an area edits character i of that area's string. The area numbers run one behind the
// stored strings: chkTab[8] is Maintenance, which storedRights holds at place 9, because the Tabs
// string with its own boxes comes first.
TEST_P(frmStaffPlusPagesTest, RightsBoxesEditTheirOwnCharacterAndSaveKeepsOneRow)
{
    const qint32 ann = add(QStringLiteral("Ann"));
    // A stored hidden add-on right survives the editor.
    QStringList strings = storedRights(ann);
    strings[RightsIndex::Future1][3] = QLatin1Char('1');
    Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Future1 = ? WHERE ConciergeID = ?"),
              {strings[RightsIndex::Future1], ann});
    open();
    choose(ann);
    pickTab(3);
    ASSERT_EQ(window->currentTab(), 3);
    // Both boxes are disabled, yet the loop below and Uncheck All still change them: a disabled
    // box bars the user, not setChecked.
    EXPECT_FALSE(window->chkTabs[0]->isEnabled());
    EXPECT_FALSE(window->chkTab[5][15]->isEnabled());
    window->show();
    SaveWindowShot(window.get(), QStringLiteral("staff-page3-rights"));
    for (int page : {5, 6}) {
        window->tsTabI->setCurrentIndex(page);
        SaveWindowShot(window.get(), QStringLiteral("staff-page3-rights-") + QString::number(page));
    }

    // On every page each box edits its own character of its buffer and no other.
    for (int area = -1; area < 10; ++area) {
        QLabel* buffer = area < 0 ? window->lblTabs : window->lblTab[area];
        const QList<QCheckBox*>& boxes = area < 0 ? window->chkTabs : window->chkTab[area];
        for (int i = 0; i < boxes.size(); ++i) {
            const QString before = buffer->text();
            // Ticked over and back, so each string ends as it was loaded and the steps after the
            // loop start from the stored values. With "0100" and i = 2 the label must read "0110"
            // and then "0100" again.
            boxes[i]->setChecked(!boxes[i]->isChecked());
            QString expected = before;
            expected[i] = boxes[i]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
            EXPECT_EQ(buffer->text(), expected) << "area " << area << " box " << i;
            boxes[i]->setChecked(!boxes[i]->isChecked());
            EXPECT_EQ(buffer->text(), before);
        }
    }

    const QString maintenance = window->lblTab[8]->text();
    window->chkTab[8][7]->setChecked(maintenance.at(7) != QLatin1Char('1'));
    QString expected = maintenance;
    expected[7] = maintenance.at(7) == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    EXPECT_EQ(window->lblTab[8]->text(), expected);

    // Another box of the same string is changed on purpose: the save writes the whole string, and
    // character 3 must come through it unchanged.
    window->chkTab[9][0]->setChecked(!window->chkTab[9][0]->isChecked());
    EXPECT_EQ(window->lblTab[9]->text().at(3), QLatin1Char('1')) << "hidden box keeps its stored character";
    // The index of cmdSave is the page number less two: 0 saves page 2, 1 the rights, 2 the
    // logbook grants and 3 the rental grants.
    window->cmdSave_Click(1);
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Maintenance), expected);
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Future1).at(3), QLatin1Char('1'));

    // Check All does not set the whole string: the thirty characters expected have ones at 0 to 2
    // and 6 to 14 and zeros elsewhere. So the '1' stored at 3, which single edits keep, becomes
    // '0' here.
    window->cmdCheckAll_Click(9);
    window->cmdUncheckAll_Click(5);
    window->cmdSave_Click(1);
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Future1), QStringLiteral("111000111111111000000000000000"));
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Others), QString(25, QLatin1Char('0'))) << "the disabled box too";
    // No widget has the focus while its window is inactive, so the focus is only required of an
    // active window.
    EXPECT_TRUE(window->cmdClose->hasFocus() || !window->isActiveWindow());

    // Without a row, two saves leave one.
    Sql::exec(db(), QStringLiteral("DELETE FROM VazuzedavUdar WHERE ConciergeID = ?"), {ann});
    pickTab(1);
    pickTab(3);
    EXPECT_EQ(window->lblVazuzedavUdarID->text(), QStringLiteral("0"));
    window->cmdSave_Click(1);
    window->chkTab[0][0]->setChecked(true);
    // The first save has to insert a row and keep its id; if the page still held 0, this second
    // save would insert again and the count would be 2.
    window->cmdSave_Click(1);
    EXPECT_EQ(rightsRows(ann), 1);
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Globals).at(0), QLatin1Char('1'));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Nine rounds, three ways to close by three answers. Yes writes the taken right, No and Cancel
// leave the table as it was, and only Cancel keeps the window open. The box stays unticked under
// each answer, so No does not put the old value back on the page.
TEST_P(frmStaffPlusPagesTest, ATakenRightIsSavedOrKeptOnlyAsTheCloseQuestionIsAnswered)
{
    const qint32 rita = add(QStringLiteral("Rita"));
    const auto giveRight = [&] {
        QStringList strings = storedRights(rita);
        strings[RightsIndex::Globals][0] = QLatin1Char('1');
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Globals = ? WHERE ConciergeID = ?"),
                              {strings[RightsIndex::Globals], rita}));
    };
    const auto holdsRight = [&] { return storedRights(rita).at(RightsIndex::Globals).at(0) == QLatin1Char('1'); };
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            SCOPED_TRACE(closeWayName(way));
            SCOPED_TRACE(int(answer));
            // Given again in each round, since a Yes takes it away. It must be stored before the
            // page is read, or unticking the box would change nothing and no question would come.
            giveRight();
            open();
            window->show();
            choose(rita);
            pickTab(3);
            window->chkTab[0][0]->setChecked(false);
            prompt.clear();
            prompt.answer(answer);
            closeBy(window.get(), way, [&] { window->cmdClose_Click(); });
            ExpectOneCloseQuestion(prompt);
            EXPECT_EQ(holdsRight(), answer != Answer::Yes);
            EXPECT_EQ(window->isVisible(), answer == Answer::Cancel);
            EXPECT_FALSE(window->chkTab[0][0]->isChecked());
        }
    }

    // Leaving the page asks too, since the page is read afresh when entered again.
    giveRight();
    open();
    choose(rita);
    pickTab(3);
    window->chkTab[0][0]->setChecked(false);
    prompt.clear();
    prompt.answer(Answer::Cancel);
    // -1 is no tab, so the check below also fails if the question never comes up.
    int tabWhileAsked = -1;
    prompt.whileShown([&] { tabWhileAsked = window->tsTab->currentIndex(); });
    pickTab(2);
    // The hook is taken off before the next question, which would otherwise overwrite the tab
    // noted.
    prompt.whileShown({});
    EXPECT_EQ(tabWhileAsked, 2); // asked under the tab of the page still shown
    // Pages count from 1 and the strip from 0: page 3 sits at index 2, and after Cancel both must
    // stand there.
    EXPECT_EQ(window->currentTab(), 3);
    EXPECT_EQ(window->tsTab->currentIndex(), 2);
    EXPECT_FALSE(window->chkTab[0][0]->isChecked());
    prompt.answer(Answer::No);
    pickTab(2);
    EXPECT_EQ(window->currentTab(), 2);
    EXPECT_TRUE(holdsRight());
    EXPECT_EQ(prompt.messages().size(), 2);

    // A name typed on the first page is asked about before another member is shown; nothing
    // typed, nothing asked.
    pickTab(1);
    window->txtJobTitle->setText(QStringLiteral("Night Manager"));
    // Yes must write the title to Rita, though another member is being picked, and the window and
    // the list must then both go on to that member.
    prompt.answer(Answer::Yes);
    choose(m_boss);
    EXPECT_EQ(stored(rita, "JobTitle").toString(), QStringLiteral("Night Manager"));
    EXPECT_EQ(window->shownConciergeId(), m_boss);
    EXPECT_EQ(window->lstStaff->currentItem()->data(Qt::UserRole).toInt(), m_boss);
    prompt.clear();
    choose(rita);
    window->cmdClose_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// The clone takes over the source's strings but not the source's row, or the save would write to
// Bea. Her whole set of strings and Ann's single row are checked for that.
TEST_P(frmStaffPlusPagesTest, CloneCopiesAnotherMembersRightsIntoTheEditedRow)
{
    const qint32 ann = add(QStringLiteral("Ann"));
    const qint32 bea = add(QStringLiteral("Bea"));
    add(QStringLiteral("Cy"), [](StaffAccount& a) { a.inactive = true; });
    add(QStringLiteral("Lin"), [](StaffAccount& a) { a.languageOnly = true; });
    QStringList beas = storedRights(bea);
    beas[RightsIndex::Logbook] = QString(20, QLatin1Char('1'));
    Sql::exec(db(), QStringLiteral("UPDATE VazuzedavUdar SET Logbook = ? WHERE ConciergeID = ?"),
              {beas[RightsIndex::Logbook], bea});
    open();
    choose(ann);
    pickTab(3);
    QStringList sources;
    for (int i = 0; i < window->cboSelect->count(); ++i)
        sources << window->cboSelect->itemText(i);
    // Ann herself, the inactive Cy, the language-only Lin and the fixture's Boss are not offered
    // as sources.
    EXPECT_EQ(sources, TextList({"Bea"}));

    window->cmdClone_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please select a Zedodidur before pressing the Clone button.  Thank you."}));
    window->cboSelect->setCurrentIndex(0);
    window->cmdClone_Click();
    EXPECT_TRUE(window->chkTab[3][18]->isChecked());
    window->cmdSave_Click(1);
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Logbook), beas[RightsIndex::Logbook]);
    EXPECT_EQ(storedRights(bea), beas);
    EXPECT_EQ(rightsRows(ann), 1);

    // A source that cannot be read shows its box and changes nothing.
    const QString buffer = window->lblTab[3]->text();
    const QString rowId = window->lblVazuzedavUdarID->text();
    // With Logbook renamed the read of the source fails. From here on storedRights would fail too,
    // as it names that column, so the checks compare the labels noted before.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("ALTER TABLE VazuzedavUdar RENAME COLUMN Logbook TO LogbookX")));
    markSchemaChanged();
    prompt.clear();
    window->cmdClone_Click();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts().at(0).contains(QStringLiteral("GetVazuzedavUdarT")));
    EXPECT_EQ(window->lblTab[3]->text(), buffer);
    EXPECT_EQ(window->lblVazuzedavUdarID->text(), rowId);
}

TEST_P(frmStaffPlusPagesTest, LogbookGrantsMoveSaveAndReload)
{
    addCategory("Tours");
    addCategory("Guest's Bags");
    addCategory("Spa");
    addCategory("Vault", true);
    const qint32 ann = add(QStringLiteral("Ann"));
    const qint32 bea = add(QStringLiteral("Bea"));
    open();
    choose(ann);
    pickTab(4);
    // A new member sees all logs: the box is ticked, the list to pick from is disabled and nothing
    // is granted by name.
    EXPECT_TRUE(window->chkAll->isChecked());
    EXPECT_FALSE(window->lstCategories->isEnabled());
    EXPECT_TRUE(texts(window->lstSelected).isEmpty());
    EXPECT_EQ(texts(window->lstCategories), TextList({"Guest's Bags", "Spa", "Tours"})) << "no reserved category";

    window->chkAll->setChecked(false);
    EXPECT_TRUE(window->lstCategories->isEnabled());
    // A double click moves a category and does not copy it. Tours goes over, then Guest's Bags,
    // then Tours comes back and goes over again, which leaves Spa alone on one side and the other
    // two, each once, on the other.
    doubleClick(window->lstCategories, QStringLiteral("Tours"), [this] { window->lstCategories_DblClick(); });
    doubleClick(window->lstCategories, QStringLiteral("Guest's Bags"), [this] { window->lstCategories_DblClick(); });
    doubleClick(window->lstSelected, QStringLiteral("Tours"), [this] { window->lstSelected_DblClick(); });
    doubleClick(window->lstCategories, QStringLiteral("Tours"), [this] { window->lstCategories_DblClick(); });
    EXPECT_EQ(texts(window->lstCategories), TextList({"Spa"}));
    window->show();
    SaveWindowShot(window.get(), QStringLiteral("staff-page4-grants"));
    window->cmdSave_Click(2);
    EXPECT_EQ(grantRows(ann, kLogbookGrant), TextList({"Guest's Bags", "Tours"}));
    // Named grants and the flag for all logs change in one save: with grants the flag is 0, and
    // ticking the box again further down empties the grants and sets it to 1.
    EXPECT_EQ(stored(ann, "AllLogs").toInt(), 0);

    // Another letter case still matches; a grant of a category gone is not shown.
    Sql::exec(db(),
              QStringLiteral("UPDATE EvConText SET NoteField = 'guest''s BAGS ' WHERE NoteField = 'Guest''s Bags'"));
    Sql::exec(
        db(),
        QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (?, 'U', 1, 'Gone')"),
        {ann});
    pickTab(1);
    pickTab(4);
    // The row now reads "guest's BAGS " with a blank at the end, yet the list shows the category's
    // own spelling.
    EXPECT_EQ(texts(window->lstSelected), TextList({"Guest's Bags", "Tours"}));
    // The right itself must pass the same loose match, not just the page, so Ann is logged on for
    // one lookup. Boss has to be back before the next save.
    logOn(ann, QStringLiteral("Ann"), false);
    EXPECT_TRUE(GetCategoryByC(QStringLiteral("Guest's Bags")));
    logOn(m_boss, QStringLiteral("Boss"), true);

    // Cloning from a member who sees everything leaves the granted list empty and the box as it was.
    window->cboSelectL->setCurrentIndex(window->cboSelectL->findText(QStringLiteral("Bea")));
    window->cmdCloneL_Click();
    EXPECT_TRUE(texts(window->lstSelected).isEmpty());
    EXPECT_FALSE(window->chkAll->isChecked());
    window->chkAll->setChecked(true);
    window->cmdSave_Click(2);
    EXPECT_TRUE(grantRows(ann, kLogbookGrant).isEmpty());
    EXPECT_EQ(stored(ann, "AllLogs").toInt(), 1);
    EXPECT_EQ(stored(bea, "AllLogs").toInt(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The pick value " Bikes " loses its blanks, and the list comes sorted, Bikes before Skis although
// added after it. Bea's grant "bikes" matches and is cloned and saved in the spelling of the pick
// list.
TEST_P(frmStaffPlusPagesTest, RentalGrantsOfferTheCategoryPickList)
{
    addPick("Category", "Skis");
    addPick("Category", " Bikes ");
    const qint32 ann = add(QStringLiteral("Ann"));
    const qint32 bea = add(QStringLiteral("Bea"));
    ASSERT_EQ(SaveCategoryGrants(bea, 0, kRentalGrant, false, TextList({"bikes"})), GrantSave::Saved);
    open();
    choose(ann);
    pickTab(5);
    EXPECT_EQ(texts(window->lstCategoriesR), TextList({"Bikes", "Skis"}));
    window->cboSelectR->setCurrentIndex(window->cboSelectR->findText(QStringLiteral("Bea")));
    window->cmdCloneR_Click();
    EXPECT_EQ(texts(window->lstSelectedR), TextList({"Bikes"}));
    EXPECT_FALSE(window->chkAllR->isChecked());
    window->cmdSave_Click(3);
    EXPECT_EQ(grantRows(ann, kRentalGrant), TextList({"Bikes"}));
    EXPECT_EQ(stored(ann, "AllRentals").toInt(), 0);
}

// Each hidden label is changed after the window has set it and before a save. If a save read the
// label instead of the value the window keeps, the wrong text or the wrong member would reach the
// table.
TEST_P(frmStaffPlusPagesTest, TheMemberAndRightsKeptNotTheHiddenLabelsAreWhatThePagesSave)
{
    const qint32 ann = add(QStringLiteral("Ann"));
    const qint32 bob = add(QStringLiteral("Bob"));
    const QStringList bobRights = storedRights(bob);
    const QVariant bobSchedule = stored(bob, "WorkSchedule");
    open();
    choose(ann);
    EXPECT_EQ(window->shownConciergeId(), ann);
    EXPECT_EQ(window->lblConciergeID->text(), QString::number(ann));
    // What the hidden labels are made to say is only shown: the member, his schedule, his rights
    // and his rights row stay as the window keeps them.
    window->lblConciergeID->setText(QString::number(bob));
    pickTab(2);
    window->chkWorkSchedule[1]->setChecked(true);
    EXPECT_EQ(window->lblWorkSchedule->text(), QStringLiteral("0100000"));
    window->lblWorkSchedule->setText(QStringLiteral("1111111"));
    window->cmdSave_Click(0);
    EXPECT_EQ(stored(ann, "WorkSchedule").toString(), QStringLiteral("0100000"));
    pickTab(3);
    window->chkTab[0][1]->setChecked(true);
    EXPECT_EQ(window->rightsStrings().at(RightsIndex::Globals), window->lblTab[0]->text());
    // Taken before the label is overwritten, since afterwards the label no longer shows the value
    // to expect.
    const QString globals = window->rightsStrings().at(RightsIndex::Globals);
    window->lblTab[0]->setText(QString(globals.size(), QLatin1Char('1')));
    // 0 is what the label shows for a member without a row, so a save that relied on it would
    // insert a second one; the count of 1 below rules that out.
    window->lblVazuzedavUdarID->setText(QStringLiteral("0"));
    window->cmdSave_Click(1);
    EXPECT_EQ(storedRights(ann).at(RightsIndex::Globals), globals);
    EXPECT_EQ(rightsRows(ann), 1);
    EXPECT_EQ(storedRights(bob), bobRights);
    EXPECT_EQ(stored(bob, "WorkSchedule"), bobSchedule);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(frmStaffPlusPagesTest, LanguagesAndScheduleFollowTheirControls)
{
    addPick("Language", "French");
    addPick("Language", "English");
    const qint32 ann = add(QStringLiteral("Ann"));
    Sql::exec(db(), QStringLiteral("UPDATE Zedodidur SET WorkSchedule = '01' WHERE ConciergeID = ?"), {ann});
    open();
    choose(ann);
    pickTab(2);
    // A stored schedule shorter than seven characters is filled up with ones: "01" is read as
    // "0111111", so just day 0 is unticked. Taking out days 2, 3, 4 and 6 then gives "0100010".
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(window->chkWorkSchedule[day]->isChecked(), day != 0) << day;
    EXPECT_EQ(window->lblWorkSchedule->text(), QStringLiteral("0111111"));
    for (int day : {2, 3, 4, 6})
        window->chkWorkSchedule[day]->setChecked(false);
    EXPECT_EQ(window->lblWorkSchedule->text(), QStringLiteral("0100010"));
    // Picking a language leaves it in the source list, unlike a category, and a repeat is not
    // refused. Removing row 1 later takes the first English and leaves French and English for the
    // save.
    doubleClick(window->lstLSkill, QStringLiteral("French"), [this] { window->lstLSkill_DblClick(); });
    doubleClick(window->lstLSkill, QStringLiteral("English"), [this] { window->lstLSkill_DblClick(); });
    window->lstLSkill_DblClick(); // English again: no check
    EXPECT_EQ(texts(window->lstSLSkill), TextList({"French", "English", "English"}));
    window->lstSLSkill->setCurrentRow(1);
    window->lstSLSkill_DblClick();
    window->txtShiftHours->setText(QStringLiteral("7 o'clock to 3"));
    window->show();
    window->activateWindow();
    window->chkWorkSchedule[5]->setFocus();
    // Activation and focus arrive as events, so these are let through first. Where the window
    // cannot become active, the frame check is skipped and does not fail.
    QCoreApplication::processEvents();
    if (window->chkWorkSchedule[5]->hasFocus())
        EXPECT_EQ(window->shpSchedule[5]->frameShape(), QFrame::Box);
    EXPECT_EQ(window->shpSchedule[1]->frameShape(), QFrame::NoFrame);
    SaveWindowShot(window.get(), QStringLiteral("staff-page2-languages"));
    window->cmdSave_Click(0);
    EXPECT_EQ(stored(ann, "WorkSchedule").toString(), QStringLiteral("0100010"));
    EXPECT_EQ(stored(ann, "HoursShift").toString(), QStringLiteral("7 o'clock to 3"));
    EXPECT_EQ(grantRows(ann, QStringLiteral("L")), TextList({"French", "English"}));

    // The only entry goes whichever is chosen.
    window->lstSLSkill->clear();
    window->lstSLSkill->addItem(QStringLiteral("Welsh"));
    window->lstSLSkill->setCurrentRow(-1);
    window->lstSLSkill_DblClick();
    EXPECT_EQ(window->lstSLSkill->count(), 0);
}

// A group lives in two places, the pick list and the comma-separated text of each member, and a
// rename has to reach both. A delete goes through only when no member holds the group.
TEST_P(frmStaffPlusPagesTest, MessageGroupsAreAddedRenamedAssignedAndKeptWhileUsed)
{
    addPick("MsgGroup", "Bell");
    const qint32 ann =
        add(QStringLiteral("Ann"), [](StaffAccount& a) { a.messageGroups = QStringLiteral("Lobby, bell"); });
    // Bellmen only begins with "Bell". Were members matched by part of a name, the rename would
    // make it "Bell Deskmen" and the count further down would no longer be 1.
    add(QStringLiteral("Bob"), [](StaffAccount& a) { a.messageGroups = QStringLiteral("Bellmen"); });
    open();
    EXPECT_EQ(texts(window->lstMsgGroups), TextList({"Bell"}));

    window->txtMsgGroup->setText(QStringLiteral("BELL"));
    window->cmdAddMsgGroup_Click();
    EXPECT_EQ(prompt.texts(), TextList({"The Message Group already exists in the list of available groups."}));
    EXPECT_TRUE(window->txtMsgGroup->text().isEmpty());

    window->txtMsgGroup->setText(QStringLiteral("Bell"));
    // Text in the second field turns the add button into a replace, and the click turns it back.
    // Ann's "bell" is found in spite of its case, and her "Lobby" stays.
    window->txtReplaceMsgGroup->setText(QStringLiteral("Bell Desk"));
    EXPECT_EQ(window->cmdAddMsgGroup->text(), QStringLiteral("Replace"));
    window->cmdAddMsgGroup_Click();
    EXPECT_EQ(stored(ann, "MessageGroup").toString(), QStringLiteral("Lobby, Bell Desk"));
    EXPECT_EQ(texts(window->lstMsgGroups), TextList({"Bell Desk"}));
    EXPECT_EQ(window->cmdAddMsgGroup->text(), QStringLiteral("Add Group"));

    prompt.clear();
    window->txtMsgGroup->setText(QStringLiteral("bell desk"));
    window->cmdDeleteMsgGroup_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_TRUE(window->picMsgGroupMessage->isVisibleTo(window.get()));
    EXPECT_EQ(window->lblMsgGroupCount->text(), QStringLiteral("1"));
    EXPECT_EQ(texts(window->lstMsgGroups), TextList({"Bell Desk"}));
    window->show();
    SaveWindowShot(window.get(), QStringLiteral("staff-page1-group-in-use"));

    // No member holds Spa, so this delete does reach the question, and Yes removes the group.
    window->txtMsgGroup->setText(QStringLiteral("Spa"));
    window->cmdAddMsgGroup_Click();
    window->txtMsgGroup->setText(QStringLiteral("Spa"));
    prompt.answer(Answer::Yes);
    window->cmdDeleteMsgGroup_Click();
    EXPECT_EQ(prompt.texts(),
              TextList({"Press <Yes> to DELETE this Message Group.\rPress <No> if you DO NOT wish to delete."}));
    EXPECT_EQ(texts(window->lstMsgGroups), TextList({"Bell Desk"}));

    choose(ann);
    window->txtMsgGroup->setText(QStringLiteral("Front Office"));
    window->imgMsgGroup_DblClick();
    EXPECT_EQ(window->txtMsgGroups->text(), QStringLiteral("Lobby, Bell Desk, Front Office"));
    EXPECT_TRUE(window->txtMsgGroup->text().isEmpty());

    window->chkShowMsgGroups->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. Front Office is missing
    // from the line expected below, as it was put in the field but not saved.
    window->chkShowMsgGroups_Click();
    EXPECT_TRUE(texts(window->lstStaff).contains(QStringLiteral("Ann  (Lobby, Bell Desk)")));
}

QUORVEL_DB_TEST_SUITE(frmStaffPlusPagesTest);

} // namespace
