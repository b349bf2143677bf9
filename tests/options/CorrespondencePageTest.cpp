/*
 * Works the correspondence tab of the options window through its boxes, lists and click handlers,
 * then compares what the tab shows with the rows in the database. A saved definition has its name
 * in Other and its text in numbered pieces in EvConText, both under type B, and choosing it in the
 * list brings the text back into the tab. Answers to message boxes and picks in the category
 * window have to be prepared before the click that opens them. The tests cover saving, refusals, a
 * failed write, merge fields, deletion and closing with unsaved text.
 */
#include "ConfigOptFixture.h"

#include "CategorySamples.h"
#include "CloseWays.h"
#include "QueryRows.h"
#include "RefusedWrites.h"
#include "WindowShot.h"

#include <common/modDatabaseOther.h>
#include <common/TabStrip.h>
#include <logbook/frmShowList.h>
#include <options/CorrespondencePage.h>
#include <options/CorrespondenceStore.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

namespace {

using Prompt::Answer;

class CorrespondencePageTest : public ConfigOptTest
{
protected:
    // The page belongs to the window given, so a test keeps that window for as long as it uses the
    // pointer. A page of another class comes back as null.
    CorrespondencePage* page(frmConfigOpt& window)
    {
        return dynamic_cast<CorrespondencePage*>(window.page(CorrespondencePage::kTab));
    }
    // The "?" window picks the category listed under that name, or is cancelled without one.
    void pickCategory(const QString& name)
    {
        // This only leaves a handler for the next modal window, so it must be called before
        // cmdFindTypes_Click. The name is captured by copy because the handler runs after this
        // method has returned.
        prompt.onModal([name](QObject* window) {
            auto* picker = qobject_cast<frmShowList*>(window);
            EXPECT_TRUE(picker);
            if (!picker)
                return 0;
            const QList<QListWidgetItem*> found = picker->lstMain->findItems(name, Qt::MatchExactly);
            // An empty name matches no listed category and so takes the way of Cancel. So does a
            // name that is not in the list, which then shows in the test's own expectations about
            // the tab.
            if (found.isEmpty()) {
                picker->cmdCancel_Click();
                return 0;
            }
            // The item is made current first, because the select handler is called directly with
            // no mouse click to choose a row.
            picker->lstMain->setCurrentItem(found.first());
            picker->cmdSelect_Click();
            return 1;
        });
    }
    QStringList listed(const QListWidget* list) const
    {
        QStringList items;
        for (int row = 0; row < list->count(); ++row)
            items << list->item(row)->text();
        return items;
    }
};

TEST_P(CorrespondencePageTest, SaveStoresTheTrimmedTextInPiecesOf255AndReadsItBack)
{
    auto window = open();
    CorrespondencePage* tab = page(*window);
    ASSERT_NE(tab, nullptr);
    // The two lengths lie on either side of the piece limit: 255 characters fill one piece
    // exactly, and 256 need a second piece of one character.
    for (const int length : {255, 256}) {
        SCOPED_TRACE(length);
        // The closing z marks the end of the text. At length 256 it is the whole second piece, so
        // a lost or misplaced piece changes what is read back.
        const QString content = QString(length - 1, QLatin1Char('a')) + QLatin1Char('z');
        tab->cmdClear_Click();
        // The apostrophe would end a quoted SQL string early if the name were put into a statement
        // as it stands.
        tab->txtCorrespondenceName->setText(QStringLiteral("Guest's letter ") + QString::number(length));
        // Two blanks on each side make 260 typed characters out of 256. Stored untrimmed they
        // would give pieces of 255 and 5, not 255 and 1.
        tab->txtCorrespondence->setPlainText(QStringLiteral("  ") + content + QStringLiteral("  "));
        tab->cmdSave_Click();
        EXPECT_TRUE(prompt.texts().isEmpty());
        // After the Save the tab is empty and nothing is selected.
        EXPECT_EQ(tab->lblCorrespondenceID->text(), QStringLiteral("0"));
        EXPECT_TRUE(tab->txtCorrespondenceName->text().isEmpty());
        EXPECT_TRUE(tab->lstCorrespondence->selectedItems().isEmpty());
        const QList<QListWidgetItem*> found =
            tab->lstCorrespondence->findItems(QStringLiteral("Guest's letter ") + QString::number(length), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The list item carries the definition's id as its user data; the text rows are found by
        // that id, not by the name.
        const qint32 id = found.first()->data(Qt::UserRole).toInt();
        EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT LENGTH(NoteField) FROM EvConText WHERE EvConType = 'B' AND "
                                                 "EvConKey = ") +
                                      QString::number(id) + QStringLiteral(" ORDER BY Sequence")),
                  length == 255 ? QStringList{QStringLiteral("255")}
                                : (QStringList{QStringLiteral("255"), QStringLiteral("1")}));
        // The Save has emptied the tab, so the text compared below can only come from what was
        // stored.
        tab->lstCorrespondence->setCurrentItem(found.first());
        tab->lstCorrespondence_Click();
        EXPECT_EQ(tab->txtCorrespondence->toPlainText(), content);
        EXPECT_EQ(tab->lblCorrespondenceID->text(), QString::number(id));

        // An existing definition keeps its name and id whatever the name box says.
        tab->txtCorrespondenceName->setText(QStringLiteral("Renamed"));
        // The short text takes the place of one or two full pieces. Reading it back must give
        // exactly these words, with nothing of the longer text behind them.
        tab->txtCorrespondence->setPlainText(QStringLiteral("New text"));
        tab->cmdSave_Click();
        EXPECT_EQ(GetECT(id, QStringLiteral("B")), QStringLiteral("New text"));
        EXPECT_TRUE(tab->lstCorrespondence->findItems(QStringLiteral("Renamed"), Qt::MatchExactly).isEmpty());
    }
}

struct RefusalCase
{
    const char* name;
    QString definitionName;
    QString content;
    // Copied into gCardScreening before the Save. Both card cases expect the same refusal, so the
    // setting must make no difference here.
    bool screening;
    const char* message;
};

TEST_P(CorrespondencePageTest, SaveRefusesMissingTextsTakenNamesAndCardNumbers)
{
    // This is the one definition that exists beforehand, and it has no text. It makes the name SPA
    // count as taken, which shows that names are compared without regard to letter case.
    ASSERT_TRUE(InsertCorrespondenceType(QStringLiteral("Spa")).has_value());
    const QString card = QStringLiteral("Card 4111 1111 1111 1111 on file");
    const RefusalCase cases[] = {
        {"blank name", QStringLiteral("   "), QStringLiteral("text"), false,
         "The Correspondence Definition must be given a name.  Thank you."},
        {"blank content", QStringLiteral("Dining"), QStringLiteral("  \n "), false,
         "You must define some text for this Correspondence Definition.  Thank you."},
        {"name taken", QStringLiteral("SPA"), QStringLiteral("text"), false,
         "A Correspondence Definition with this name already exists.  Thank you."},
        {"card number, screening on", QStringLiteral("Dining"), card, true,
         "A Credit Card Number may Not be saved in the Correspondence Content."},
        {"card number, screening off", QStringLiteral("Dining"), card, false,
         "A Credit Card Number may Not be saved in the Correspondence Content."},
    };
    auto window = open();
    CorrespondencePage* tab = page(*window);
    for (const RefusalCase& item : cases) {
        SCOPED_TRACE(item.name);
        gCardScreening = item.screening;
        // Messages of the case before are dropped, so the comparison below proves that this Save
        // showed exactly one box.
        prompt.clear();
        tab->cmdClear_Click();
        tab->txtCorrespondenceName->setText(item.definitionName);
        tab->txtCorrespondence->setPlainText(item.content);
        prompt.answer(Answer::Ok);
        tab->cmdSave_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(item.message)});
        // A refusal leaves the typed text as it was, blanks and line break included, so the user
        // can correct it.
        EXPECT_EQ(tab->txtCorrespondence->toPlainText(), item.content);
        // The single row is the Spa added at the start. A count of 2, or any text row below, would
        // mean a refused Save had written part of its definition.
        EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM Other WHERE OtherType = 'B'")),
                  QStringList{QStringLiteral("1")});
        EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'B'")),
                  QStringList{QStringLiteral("0")});
    }
}

TEST_P(CorrespondencePageTest, ANewDefinitionThatCannotBeAddedIsToldOnceItsChangeIsUndone)
{
    // The scripted prompt fails a box shown while the definition's lock is held.
    prompt.answer(Answer::Ok).answer(Answer::Ok);
    // Zero stands for a definition not yet stored. It has to be zero still after the failure, or a
    // second Save would take the definition for an existing one.
    qint32 id = 0;
    {
        // Writes are refused only while this object lives. The block ends before the lookups,
        // which then read the database under ordinary conditions.
        const RefusedWrites refused;
        EXPECT_EQ(SaveCorrespondence(id, QStringLiteral("Late checkout"), QStringLiteral("Dear guest")),
                  CorrespondenceSave::Failed);
    }
    EXPECT_EQ(id, 0);
    EXPECT_EQ(GetOtherID(kOtherTypeCorrespondence, QStringLiteral("Late checkout")), 0);
    // The texts are joined so that the place of the failure is found in whichever box names it.
    EXPECT_TRUE(
        prompt.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Occurred at:  InsertCorrespondenceType")))
        << prompt.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_P(CorrespondencePageTest, MergeFieldsAndThePickerFillTheTab)
{
    CategorySamples::create(db());
    // The label gets a colon at its end, yet the merge field expected below is ~~~Treatment: the
    // colon must not become part of the field's name.
    Sql::exec(db(), QStringLiteral("UPDATE DEDesign SET LabelText = 'Treatment:' WHERE LabelText = 'Treatment'"));
    auto window = open();
    CorrespondencePage* tab = page(*window);
    const QStringList common = listed(tab->lstElements);
    ASSERT_EQ(common.size(), 28);
    EXPECT_EQ(common.first(), QStringLiteral("~~~AddressBusinessLine1"));
    EXPECT_EQ(common.last(), QStringLiteral("~~~NameSpouse"));

    // "?" with a category that has no definition: a new one for it.
    pickCategory(QStringLiteral("Spa"));
    tab->cmdFindTypes_Click();
    EXPECT_EQ(tab->txtCorrespondenceName->text(), QStringLiteral("Spa"));
    EXPECT_EQ(tab->lblCorrespondenceID->text(), QStringLiteral("0"));
    // The order matters as well as the names, because row 1 is double-clicked further down to
    // insert Treatment.
    EXPECT_EQ(listed(tab->lstLogbookElements), (QStringList{QStringLiteral("~~~Therapist"), QStringLiteral("~~~Treatment")}));

    tab->txtCorrespondence->setPlainText(QStringLiteral("Dear ~~~NameFirst,"));
    // The row is looked up by its text, so this step does not depend on where NameLast stands
    // among the common fields.
    tab->lstElements->setCurrentRow(common.indexOf(QStringLiteral("~~~NameLast")));
    tab->lstElements_DblClick();
    tab->lstLogbookElements->setCurrentRow(1);
    tab->lstLogbookElements_DblClick();
    // Each double click puts its field after the text already there, with no blank between, in the
    // order of the clicks.
    EXPECT_EQ(tab->txtCorrespondence->toPlainText(), QStringLiteral("Dear ~~~NameFirst,~~~NameLast~~~Treatment"));
    tab->cmdSave_Click();

    // "?" with a category that has one: that definition is loaded.
    pickCategory(QStringLiteral("Spa"));
    tab->cmdFindTypes_Click();
    EXPECT_NE(tab->lblCorrespondenceID->text(), QStringLiteral("0"));
    EXPECT_EQ(tab->txtCorrespondence->toPlainText(), QStringLiteral("Dear ~~~NameFirst,~~~NameLast~~~Treatment"));
    ASSERT_EQ(tab->lstCorrespondence->selectedItems().size(), 1);
    if (backend() == Backend::Sqlite) {
        // The strip counts its tabs from zero and kTab from one. The click handler is called as
        // well, so that the page is brought up before the picture is taken.
        window->tbsTab->setCurrentIndex(CorrespondencePage::kTab - 1);
        window->tbsTab_Click();
        SaveWindowShot(window.get(), QStringLiteral("ConfigOptCorrespondence"));
    }

    // A name that is no category lists no category items; Cancel changes nothing.
    tab->LoadLogbookElements(QStringLiteral("Nothing"));
    EXPECT_EQ(tab->lstLogbookElements->count(), 0);
    pickCategory(QString());
    tab->cmdFindTypes_Click();
    EXPECT_EQ(tab->txtCorrespondenceName->text(), QStringLiteral("Spa"));

    // Delete: No keeps it, Yes removes the row and its text.
    const QString id = tab->lblCorrespondenceID->text();
    // The answer is queued before the click. With No the definition stays loaded, so the same one
    // can be deleted next.
    prompt.answer(Answer::No);
    tab->cmdDelete_Click();
    EXPECT_EQ(tab->lblCorrespondenceID->text(), id);
    // The definition chosen is deleted, whatever its hidden label is made to say.
    tab->lblCorrespondenceID->setText(QStringLiteral("0"));
    prompt.answer(Answer::Yes);
    tab->cmdDelete_Click();
    EXPECT_EQ(tab->lstCorrespondence->count(), 0);
    EXPECT_EQ(tab->lblCorrespondenceID->text(), QStringLiteral("0"));
    EXPECT_EQ(QueryRows(db(), QStringLiteral("SELECT COUNT(*) FROM EvConText WHERE EvConType = 'B'")),
              QStringList{QStringLiteral("0")});
}

// Goes through the ways of closing and the answers with an unsaved letter in the tab, then closes
// once more with a stored letter that was only read.
TEST_P(CorrespondencePageTest, ClosingTheWindowWithATypedLetterAsksAndEachAnswerDoesWhatItSays)
{
    const auto letters = [this] {
        return QueryRows(db(), QStringLiteral("SELECT OtherValue FROM Other WHERE OtherType = 'B'"));
    };
    forEachCloseAndAnswer([&](CloseWay way, Prompt::Answer answer) {
        // A letter stored by an earlier round would make the name Welcome taken and would be
        // counted in this one, so each round starts without any.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM Other WHERE OtherType = 'B'")));
        auto window = open();
        // The window has to be shown, because whether it closed is judged by its visibility.
        window->show();
        CorrespondencePage* tab = page(*window);
        ASSERT_NE(tab, nullptr);
        tab->txtCorrespondenceName->setText(QStringLiteral("Welcome"));
        tab->txtCorrespondence->setPlainText(QStringLiteral("Dear ~~~FirstName"));
        closeAnswering(prompt, window.get(), way, answer, [&] { window->cmdExit_Click(); });
        // Only Yes stores the letter. Both No and Cancel leave the table empty, and the next line
        // tells those two apart: after Cancel the window is still open.
        EXPECT_EQ(letters(), answer == Answer::Yes ? QStringList{QStringLiteral("Welcome")} : QStringList());
        EXPECT_EQ(window->isVisible(), answer == Answer::Cancel);
    });

    // A stored letter chosen and read closes without a question.
    auto window = open();
    window->show();
    CorrespondencePage* tab = page(*window);
    tab->txtCorrespondenceName->setText(QStringLiteral("Welcome"));
    tab->txtCorrespondence->setPlainText(QStringLiteral("Dear ~~~FirstName"));
    tab->cmdSave_Click();
    tab->lstCorrespondence->setCurrentRow(0);
    tab->lstCorrespondence->currentItem()->setSelected(true);
    // Loading the letter fills the same boxes that typing does, so this step shows that filled
    // boxes alone do not count as a change.
    tab->lstCorrespondence_Click();
    ASSERT_EQ(tab->txtCorrespondenceName->text(), QStringLiteral("Welcome"));
    // Clearing the messages here means that the empty list at the end speaks for the closing
    // alone.
    prompt.clear();
    window->cmdExit_Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompt.messages().isEmpty());
}

QUORVEL_DB_TEST_SUITE(CorrespondencePageTest);

} // namespace
