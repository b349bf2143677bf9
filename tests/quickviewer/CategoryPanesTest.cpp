/*
 * Runs the category data pane and the category maintenance pane of frmQuickViewer against a test
 * database by calling their event handlers directly. A test stores its categories and logon flags
 * first and then asks the fixture for the window, because the form loads its lists and rights when
 * it is built. Outcomes are read from the controls, from the recorded message boxes and from SQL
 * on QVCategory and QVData. The pane hooks and the session are shared beyond one test, so the
 * teardown puts them back.
 */
#include <quickviewer/CategoryPanes.h>
#include <quickviewer/DiaryPane.h>
#include <quickviewer/frmQuickViewer.h>

#include "DbTest.h"
#include "QueryRows.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <platform/ProgramState.h>
#include <platform/db/Sql.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

class CategoryPanesTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prompt.allowUnexpected();
        InstallNotePanes();
        // Tests start with the first flag set and the second as it stood; the read-only test turns
        // both round before it builds the window.
        StoreLogonFlags(true, gRestricted);
        gConciergeName = QStringLiteral("Ann Member");
    }
    void TearDown() override
    {
        // The window goes first, while the pane hooks, the logon and the database it was built on
        // are still there.
        m_window.reset();
        quickViewerPanes() = QuickViewerPanes();
        gSession.clearLogon();
        DbTest::TearDown();
    }
    QStringList rows(const QString& sql) { return QueryRows(db(), sql); }
    frmQuickViewer& window()
    {
        // Built at the first call, so whatever a test stores before that call is what Form_Load
        // finds.
        if (!m_window) {
            m_window = std::make_unique<frmQuickViewer>();
            m_window->Form_Load();
        }
        return *m_window;
    }
    qint32 addCategory(const QString& name, int dataRows)
    {
        QVCategoryRecord record;
        record.name = name;
        // The third and fifth labels are blank on purpose: "Hours" must keep its fourth place,
        // which is grid column 3 counted from 0 and txtLabel[4], where index 0 holds the category
        // name.
        record.labels = {QStringLiteral("Company"), QStringLiteral("Phone"), QString(), QStringLiteral("Hours"), QString()};
        const qint32 id = InsertQVCategory(record).value_or(0);
        for (int i = 0; i < dataRows; ++i)
            InsertQVData(id, {QStringLiteral("Row %1").arg(i), QStringLiteral("555-01%1").arg(i)});
        return id;
    }
    void click(int list, const QString& name)
    {
        QListWidget* box = window().lstCategory[size_t(list)];
        const auto found = box->findItems(name, Qt::MatchExactly);
        // A failed ASSERT leaves this helper and not the test that called it, so the checks after
        // the call still run.
        ASSERT_EQ(found.size(), 1);
        box->setCurrentItem(found.first());
        // The handler is called by hand after the item is made current, since it works on the
        // list's selection. List 0 opens the data pane, list 1 loads the category into the
        // maintenance fields.
        CategoryPanes::of(window())->lstCategory_Click(list);
    }
    std::unique_ptr<frmQuickViewer> m_window;
};

TEST_P(CategoryPanesTest, DataPaneAddsChangesAndDeletesRows)
{
    addCategory(QStringLiteral("Taxis"), 3);
    frmQuickViewer& w = window();
    CategoryPanes& panes = *CategoryPanes::of(w);
    click(0, QStringLiteral("Taxis"));
    EXPECT_EQ(w.shownFrame(), 2);
    EXPECT_EQ(w.lblCategory->text(), QStringLiteral("Taxis"));
    EXPECT_EQ(w.grdSearch->TextMatrix(0, 3), QStringLiteral("Hours"));
    EXPECT_EQ(w.lblCaption[1]->text(), QStringLiteral("Phone"));
    // One heading row and the three data rows.
    ASSERT_EQ(w.grdSearch->Rows(), 4);
    EXPECT_EQ(w.grdSearch->cellBackColorAt(1, 0), 12648447);
    EXPECT_NE(w.grdSearch->cellBackColorAt(2, 0), 12648447);
    // A blank first value is refused.
    panes.txtData[2]->setText(QStringLiteral("filled"));
    // Blanks count as empty, and the second value does not make up for the first although the
    // message speaks of any one element.
    panes.txtData[1]->setText(QStringLiteral("   "));
    w.cmdSave_Click(0);
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("You must define at least one data element.  Thank you."));
    panes.txtData[1]->setText(QStringLiteral("Acme's Cabs"));
    // The second value was not typed again: "filled" must outlive the refused save, which the
    // double click further down confirms. The new row sorts ahead of "Row 0", hence row 1.
    w.cmdSave_Click(0);
    EXPECT_EQ(w.grdSearch->Rows(), 5);
    EXPECT_EQ(w.grdSearch->TextMatrix(1, 0), QStringLiteral("Acme's Cabs"));
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-category-data"));
    w.cmdDelete_Click(0);
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("Please select the Information you wish to Delete.  Thank you."));
    // Sets the cell the double-click handler takes as the one under the mouse; loading that row is
    // what gives the delete its target.
    w.grdSearch->setMouseCell(1, 0);
    panes.grdSearch_DblClick();
    EXPECT_EQ(panes.txtData[2]->text(), QStringLiteral("filled"));
    w.cmdDelete_Click(0);
    EXPECT_EQ(w.grdSearch->Rows(), 4);
    // A category deleted at another desk meanwhile: the row is not stored, the lists are refilled.
    const qint32 shown = panes.shownCategory();
    // Goes past the window, so the pane still believes the category exists. The count of 0 below
    // shows both that its rows went with it and that "late" was not stored as an orphan.
    DeleteQVCategory(shown);
    panes.txtData[1]->setText(QStringLiteral("late"));
    w.cmdSave_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVData")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(w.lstCategory[0]->count(), 0);
    EXPECT_EQ(w.shownFrame(), 1);
}

TEST_P(CategoryPanesTest, ReadOnlyUsersReadButCannotChange)
{
    addCategory(QStringLiteral("Taxis"), 2);
    // Must come before window(), as the buttons are enabled or disabled from these flags.
    StoreLogonFlags(false, true);
    frmQuickViewer& w = window();
    CategoryPanes& panes = *CategoryPanes::of(w);
    click(0, QStringLiteral("Taxis"));
    EXPECT_FALSE(w.cmdSave[0]->isEnabled());
    EXPECT_FALSE(w.cmdDelete[0]->isEnabled());
    w.grdSearch->setMouseCell(1, 0);
    panes.grdSearch_DblClick();
    EXPECT_EQ(panes.txtData[1]->text(), QStringLiteral("Row 0"));
    EXPECT_TRUE(w.cmdClose[0]->isDefault());
    panes.txtData[1]->setText(QStringLiteral("changed"));
    // Calls the handlers past the disabled buttons, so the refusal has to come from the handlers
    // themselves. The rows stay as they were, and the two messages leave one for each call.
    panes.cmdSave_Click(0);
    panes.cmdDelete_Click(0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Label1Data FROM QVData ORDER BY Label1Data")), TextList({"Row 0", "Row 1"}));
    EXPECT_EQ(prompt.messages().size(), 2);
}

TEST_P(CategoryPanesTest, MaintenanceChecksLabelsAndAsksBeforeDeletingRows)
{
    addCategory(QStringLiteral("Taxis"), 3);
    frmQuickViewer& w = window();
    w.lblFramed_Click(3);
    ASSERT_EQ(w.shownFrame(), 3);
    CategoryPanes& panes = *CategoryPanes::of(w);
    w.cmdDelete_Click(1);
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("Please select the category to delete.  Thank you."));
    // The name is checked before the labels: with both empty, the box asks for the category.
    w.cmdSave_Click(1);
    EXPECT_EQ(prompt.messages().last().text, QStringLiteral("The Category is a required field.  Thank you."));
    panes.txtLabel[0]->setText(QStringLiteral("Tour's & Trips"));
    w.cmdSave_Click(1);
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("You must define at least one data element label.  Thank you."));
    panes.txtLabel[1]->setText(QStringLiteral("Name"));
    // The 249 letters and the blank fill the first 250 characters, so Notes2 begins at the
    // ampersand, which is stored as "and". The category name keeps its ampersand, as the WHERE
    // clause shows.
    panes.txtNotes->setPlainText(QString(249, QLatin1Char('x')) + QStringLiteral(" & more"));
    w.cmdSave_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Notes2 FROM QVCategory WHERE Category = 'Tour''s & Trips'")),
              QStringList{QStringLiteral("and more")});
    EXPECT_EQ(w.lstCategory[1]->count(), 2);
    EXPECT_EQ(w.lstCategory[0]->count(), 2);
    SaveWindowShot(&w, QStringLiteral("frmQuickViewer-category-maintenance"));

    click(1, QStringLiteral("Taxis"));
    EXPECT_EQ(panes.txtLabel[3]->text(), QString());
    EXPECT_EQ(panes.txtLabel[4]->text(), QStringLiteral("Hours"));
    // The answer is set ahead of the click because the question is asked and answered inside the
    // handler.
    prompt.answer(Prompt::Answer::No);
    w.cmdDelete_Click(1);
    EXPECT_EQ(prompt.messages().last().text,
              QStringLiteral("There are 3 data elements in this category.\r\nDo you wish to delete all of them with this "
                             "category?"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVData")), QStringList{QStringLiteral("3")});
    prompt.answer(Prompt::Answer::Yes);
    w.cmdDelete_Click(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVData")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(w.lstCategory[0]->count(), 1);
    // With the category gone the pane must drop its id too, or a later save or delete would work
    // on a category that no longer exists.
    EXPECT_EQ(panes.lblQVCategoryID->text(), QStringLiteral("0"));
    // A count that fails refuses the delete.
    click(1, QStringLiteral("Tour's & Trips"));
    // Without its table the row count cannot be read. The name is put back straight after the
    // click, so that the rest of the test and the teardown find the table again.
    Sql::exec(db(), QStringLiteral("ALTER TABLE QVData RENAME TO QVDataAway"));
    w.cmdDelete_Click(1);
    Sql::exec(db(), QStringLiteral("ALTER TABLE QVDataAway RENAME TO QVData"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVCategory")), QStringList{QStringLiteral("1")});
}

} // namespace

QUORVEL_DB_TEST_SUITE(CategoryPanesTest);
