/*
 * Drives the editor window for the value lists kept in the Other table, where OtherType names the
 * list, and checks what it shows, asks and stores. A test seeds rows, builds the window with a
 * list name, calls Form_Load and then calls the click handlers directly. Answers are queued on the
 * prompt before the step that asks, and are used up in that order. Results are read back from the
 * widgets, from the recorded prompt texts and from the database.
 */
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "FixtureTables.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class OtherDataWindowTest : public DbTest
{
protected:
    // The base must be set up first, since the tables are created through its db(). The ASSERT
    // ends SetUp at a failure, and gtest then does not run the test body against missing tables.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(CreateFixtureTables(db()));
        // A stored account that may write: a value saved by the close question asks it.
        gConciergeName = QStringLiteral("Ann Desk");
        StoreLogonFlags(false);
    }
    // Inserts one value and takes its new OtherID from the RETURNING clause, so no second query is
    // needed. Without an abbreviation an invalid QVariant is bound for OtherValue1; the profile
    // type test shows how such a row is listed.
    qint32 addValue(const QString& list, const QString& value, const QVariant& abbreviation = QVariant())
    {
        return qint32(*Sql::insertId(
            db(),
            QStringLiteral("INSERT INTO Other (OtherType, OtherValue, OtherValue1) VALUES (?, ?, ?) RETURNING OtherID"),
            {list, value, abbreviation}));
    }
    // Stores one use of a language. Key, type and sequence are the same in each row, so three
    // calls with one language count as three uses.
    void addSkill(const QString& language)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                             "VALUES (1, 'L', 1, ?)"),
                              {language}));
    }
    // Counts uses by their text alone. COUNT gives a row even when nothing matches, so a language
    // without uses comes back as 0.
    int skills(const QString& language)
    {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE NoteField = ?"), {language})
            ->toInt();
    }
    // Returns the list's texts in the order shown, so a comparison checks sorting as well as
    // content.
    static QStringList entries(const frmOtherData& window)
    {
        QStringList texts;
        for (int row = 0; row < window.lstOtherValue->count(); ++row)
            texts << window.lstOtherValue->item(row)->text();
        return texts;
    }
    // Chooses an entry as a user would: setCurrentItem moves the selection but is no click, so the
    // handler is called after it. The text must be the whole entry, tab and abbreviation included,
    // and match exactly one row. A failed ASSERT leaves this helper, not the calling test.
    static void select(frmOtherData& window, const QString& text)
    {
        const auto found = window.lstOtherValue->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        window.lstOtherValue->setCurrentItem(found.first());
        window.lstOtherValue_Click();
    }
};

TEST_P(OtherDataWindowTest, BlankAndDuplicateValuesAreRefused)
{
    // Added out of alphabetical order, so the entries expected at the end (Airport, Downtown) also
    // show that the window sorts them.
    addValue(QStringLiteral("Area"), QStringLiteral("Downtown"));
    addValue(QStringLiteral("Area"), QStringLiteral("Airport"));
    frmOtherData window(QStringLiteral("Area"));
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Maintain Contact Areas"));
    EXPECT_EQ(window.lblTitle->text(), QStringLiteral("Contact Areas"));
    // The abbreviation box belongs to profile types. isHidden() is asked because this window is
    // never shown: isVisible() would be false for a box that was not hidden, too.
    EXPECT_TRUE(window.txtOtherValue1->isHidden());

    // The refused value is still typing: choosing another value asks first (answered No).
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::No);
    // These two are for the refused changes; the three before are for the two refused adds and the
    // save question between them.
    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    window.txtOtherValue->setText(QStringLiteral("   "));
    window.cmdAdd_Click();
    window.txtOtherValue->setText(QStringLiteral("Downtown"));
    window.cmdAdd_Click();
    select(window, QStringLiteral("Airport"));
    window.txtOtherValue->setText(QStringLiteral("  "));
    window.cmdChange_Click();
    window.txtOtherValue->setText(QStringLiteral("Downtown"));
    window.cmdChange_Click();
    EXPECT_EQ(prompt.texts(),
              QStringList({QStringLiteral("Cannot Add a Blank Value."),
                           QStringLiteral("The Value already exists in the list of available values."),
                           QStringLiteral("Do you wish to save your changes?"),
                           QStringLiteral("Cannot Change to a Blank Value."),
                           QStringLiteral("The Value already exists in the list of available values.")}));
    EXPECT_EQ(entries(window), QStringList({QStringLiteral("Airport"), QStringLiteral("Downtown")}));
    // Refused values and a save question answered No leave nothing written, so the caller has
    // nothing to reload.
    EXPECT_FALSE(window.changed());
}

TEST_P(OtherDataWindowTest, OpensTypingIntoTheValueBoxAndEveryWayOfClosingReportsAChange)
{
    {
        frmOtherData window(QStringLiteral("Area"));
        window.Form_Load();
        window.show();
        // focusWidget() tells of the active window, so the window is made active before the focus
        // is checked.
        QApplication::setActiveWindow(&window);
        EXPECT_EQ(QApplication::focusWidget(), window.txtOtherValue);
        window.cmdClose_Click();
        EXPECT_FALSE(window.changed());
    }
    // Numbers the values Harbour 1 to Harbour 3. The rows stay in the table from one pass to the
    // next, and a repeated value would be refused as a duplicate.
    int added = 0;
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        SCOPED_TRACE(closeWayName(way));
        frmOtherData window(QStringLiteral("Area"));
        window.Form_Load();
        window.show();
        window.txtOtherValue->setText(QStringLiteral("Harbour ") + QString::number(++added));
        // The default button follows the state of the box: Enter adds while a typed value waits,
        // and closes once it has been taken.
        EXPECT_EQ(window.defaultButton(), window.cmdAdd);
        window.cmdAdd_Click();
        EXPECT_EQ(window.defaultButton(), window.cmdClose);
        // After an add no stored row is chosen, which the ID label shows as 0.
        EXPECT_EQ(window.lblOtherID->text(), QStringLiteral("0"));
        closeBy(&window, way, [&] { window.cmdClose_Click(); });
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.changed());
    }
    // One row for each way of closing; the first window, closed with nothing typed, added none.
    EXPECT_EQ(Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'Area'"))->toInt(), 3);
}

TEST_P(OtherDataWindowTest, AValueTypedAndNotAddedIsAskedAboutHoweverTheEditorClosesOrAnotherIsChosen)
{
    addValue(QStringLiteral("Area"), QStringLiteral("Airport"));
    addValue(QStringLiteral("Area"), QStringLiteral("Downtown"));
    const auto harbours = [this] {
        return Sql::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherValue = 'Harbour'"))->toInt();
    };
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // A pass answered Yes leaves its Harbour row behind. Without this delete the next pass
        // would start with the value already in the list and the count would be off.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Other WHERE OtherValue = 'Harbour'")));
        frmOtherData window(QStringLiteral("Area"));
        window.Form_Load();
        window.show();
        window.txtOtherValue->setText(QStringLiteral("Harbour"));
        closeAnswering(prompt, &window, way, answer, [&] { window.cmdClose_Click(); });
        // Yes stores the typed value and closes, No closes without storing it, Cancel stores
        // nothing and keeps the window open.
        EXPECT_EQ(harbours(), answer == Prompt::Answer::Yes ? 1 : 0);
        EXPECT_EQ(window.isVisible(), answer == Prompt::Answer::Cancel);
        // After Cancel the window is still open with its value pending, so there is no outcome to
        // report yet.
        if (answer != Prompt::Answer::Cancel)
            EXPECT_EQ(window.changed(), answer == Prompt::Answer::Yes);
    });

    // A chosen value renamed, then another chosen: Cancel keeps the renaming, No shows the other.
    frmOtherData window(QStringLiteral("Area"));
    window.Form_Load();
    select(window, QStringLiteral("Airport"));
    window.txtOtherValue->setText(QStringLiteral("Airport Terminal"));
    // Drops what the passes above left in the prompt, so that the one question expected below is
    // the one asked here.
    prompt.clear();
    prompt.answer(Prompt::Answer::Cancel);
    select(window, QStringLiteral("Downtown"));
    ExpectOneCloseQuestion(prompt);
    EXPECT_EQ(window.txtOtherValue->text(), QStringLiteral("Airport Terminal"));
    // select() had already moved the list to Downtown; Cancel has to move it back, or the box and
    // the list would speak of different values.
    EXPECT_EQ(window.lstOtherValue->currentItem()->text(), QStringLiteral("Airport"));
    // The same choice again, now answered No: the renaming is dropped, Downtown is loaded and
    // nothing counts as unsaved.
    prompt.answer(Prompt::Answer::No);
    select(window, QStringLiteral("Downtown"));
    EXPECT_EQ(window.txtOtherValue->text(), QStringLiteral("Downtown"));
    EXPECT_FALSE(window.hasUnsavedChanges());
}

TEST_P(OtherDataWindowTest, RenameCarriesOverToTheUsesAndDeleteCountsThem)
{
    addValue(QStringLiteral("Language"), QStringLiteral("Fench"));
    addValue(QStringLiteral("Language"), QStringLiteral("German"));
    addValue(QStringLiteral("Language"), QStringLiteral("Welsh"));
    // Three uses, one use and none: Fench gives the plural wording, German the singular, and Welsh
    // can be deleted.
    for (int use = 0; use < 3; ++use)
        addSkill(QStringLiteral("Fench"));
    addSkill(QStringLiteral("German"));

    frmOtherData window(QStringLiteral("Language"));
    window.Form_Load();
    select(window, QStringLiteral("Fench"));
    EXPECT_EQ(window.defaultButton(), window.cmdChange);
    window.txtOtherValue->setText(QStringLiteral("French"));
    window.cmdChange_Click();
    // The rename reaches the rows that use the value: all three now read French and none is left
    // with the old spelling.
    EXPECT_EQ(skills(QStringLiteral("French")), 3);
    EXPECT_EQ(skills(QStringLiteral("Fench")), 0);

    prompt.answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok).answer(Prompt::Answer::Ok);
    // The handler is called directly, so it has to cope with an empty selection whether or not its
    // button is enabled.
    window.cmdDelete_Click(); // nothing selected
    select(window, QStringLiteral("French"));
    window.cmdDelete_Click();
    select(window, QStringLiteral("German"));
    window.cmdDelete_Click();
    ASSERT_EQ(prompt.texts().size(), 3);
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("Pleae select the value to be deleted.  Thank you"));
    EXPECT_TRUE(prompt.texts()[1].startsWith(QStringLiteral("This value is being used in 3 entries.")));
    EXPECT_TRUE(prompt.texts()[2].startsWith(QStringLiteral("This value is being used in 1 entry.")));

    select(window, QStringLiteral("Welsh"));
    prompt.answer(Prompt::Answer::No);
    window.cmdDelete_Click();
    // No leaves all three values and keeps Welsh chosen, so the next click asks about the same
    // value again.
    EXPECT_EQ(window.lstOtherValue->count(), 3);
    prompt.answer(Prompt::Answer::Yes);
    window.cmdDelete_Click();
    EXPECT_TRUE(prompt.texts().constLast().startsWith(QStringLiteral("Press <Yes> to DELETE this Value.")));
    EXPECT_EQ(entries(window), QStringList({QStringLiteral("French"), QStringLiteral("German")}));
    EXPECT_FALSE(window.cmdDelete->isEnabled());
}

TEST_P(OtherDataWindowTest, ProfileTypesKeepAnAbbreviation)
{
    addValue(QStringLiteral("ProType"), QStringLiteral("Vip"), QStringLiteral("V"));
    addValue(QStringLiteral("ProType"), QStringLiteral("Regular"));
    // Puts Vip to use, so the abbreviation change below is made on a value a profile holds.
    Sql::exec(db(), QStringLiteral("INSERT INTO Profile (ProfileType) VALUES ('Vip')"));
    frmOtherData window(QStringLiteral("ProType"));
    window.Form_Load();
    EXPECT_FALSE(window.txtOtherValue1->isHidden());
    EXPECT_EQ(window.lstOtherValue->count(), 2); // the search choice "No Filter" is no value to edit
    SaveWindowShot(&window, QStringLiteral("frmOtherData"));

    // An entry is the value, a tab and the abbreviation in brackets, or a placeholder when there
    // is none. The placeholder stays in the list and must not reach the abbreviation box.
    select(window, QStringLiteral("Regular\t(No Abbreviation Entered)"));
    EXPECT_EQ(window.txtOtherValue->text(), QStringLiteral("Regular"));
    EXPECT_EQ(window.txtOtherValue1->text(), QString());

    select(window, QStringLiteral("Vip\t(V)"));
    EXPECT_EQ(window.txtOtherValue->text(), QStringLiteral("Vip"));
    EXPECT_EQ(window.txtOtherValue1->text(), QStringLiteral("V"));
    // Spaces around the abbreviation are trimmed: " VP " is stored as "VP". Below, "Gold " is
    // likewise found as "Gold".
    window.txtOtherValue1->setText(QStringLiteral(" VP "));
    window.cmdChange_Click(); // same value, new abbreviation
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Vip")), QStringLiteral("VP"));

    window.txtOtherValue->setText(QStringLiteral("Gold "));
    window.txtOtherValue1->setText(QStringLiteral("G"));
    window.cmdAdd_Click();
    EXPECT_EQ(GetProfileTypeAbbreviation(QStringLiteral("Gold")), QStringLiteral("G"));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A list name without captions of its own leaves the title as designed, while its values load as
// for other lists.
TEST_P(OtherDataWindowTest, UnknownListKeepsTheDesignCaption)
{
    addValue(QStringLiteral("MsgGroup"), QStringLiteral("Night Desk"));
    frmOtherData window(QStringLiteral("MsgGroup"));
    window.Form_Load();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(entries(window), QStringList({QStringLiteral("Night Desk")}));
}

// TEST_P bodies run only for an instantiated suite, so this line has to stay with the tests.
QUORVEL_DB_TEST_SUITE(OtherDataWindowTest);

} // namespace
