/*
 * Exercises the search window from the choice of category, labels and dates to the grid, and on to
 * sorting, opening entries, exporting and printing. Tests store entries, set the controls, call
 * the handlers and read the grid, whose row 0 is the header and whose last row after a search is
 * the total. That total has to stay last through each sort and must not be opened as an entry.
 * Exports go to a scratch folder and the opening of files is recorded instead of carried out,
 * through global settings that TearDown puts back.
 */
#include "ReportWriterFixture.h"
#include "WindowShot.h"

#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <logbook/frmLogbook.h>
#include <printing/PrintRequest.h>
#include <printing/frmPrintObj.h>
#include <reportwriter/frmVenCom.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Outside the class because SetUrlOpener is given a plain function, which can't carry a test
// object with it. SetUp empties it, so one test doesn't see the files of another.
QStringList g_opened;

// Takes the place of the real opener: no program is started, and the caller is told that the
// opening worked.
bool recordOpen(const QString& path)
{
    g_opened << path;
    return true;
}

class frmVenComTest : public ReportWriterFixture
{
protected:
    void SetUp() override
    {
        ReportWriterFixture::SetUp();
        g_opened.clear();
        // Has to be in place before a test exports, since the export opens its file as soon as it
        // is written.
        SetUrlOpener(&recordOpen);
        folder = TestScratchFolder(QStringLiteral("report-writer"));
        // Exports are written below this path. A folder of the test's own lets the tests count and
        // delete files without touching others.
        gWorkAreaPath = folder;
        category(QStringLiteral("Dining"), {QStringLiteral("Restaurant:"), QStringLiteral("Party Size:"),
                                            QStringLiteral("Bill:")});
    }
    // The opener and the work path are global and would outlive the test, so they are reset before
    // the fixture is taken down.
    void TearDown() override
    {
        SetUrlOpener(nullptr);
        gWorkAreaPath.clear();
        ReportWriterFixture::TearDown();
    }
    // Doesn't show the window; a test that checks the focus or takes a picture shows it itself.
    std::unique_ptr<frmVenCom> open()
    {
        auto window = std::make_unique<frmVenCom>();
        window->Form_Load();
        return window;
    }
    static void choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text));
    }
    // Category, labels and the March range chosen as the user would.
    static void select(frmVenCom& w, const QStringList& labels)
    {
        choose(w.cboCategory, QStringLiteral("Dining"));
        // The labels can't be picked until the category's handler has filled their lists. Setting
        // a combo box from code stands for the user's choice, and the handler is called after it
        // by hand.
        w.cboCategory_Click();
        // Labels go into the lists from the first on; a shorter list leaves the remaining label
        // lists without a choice.
        for (int i = 0; i < labels.size(); ++i) {
            choose(w.cboDEElement[size_t(i)], labels.at(i));
            w.cboDEElement_Click(i);
        }
        w.txtSelect[0]->setText(QStringLiteral("3/1/2030"));
        w.txtSelect[1]->setText(QStringLiteral("3/31/2030"));
    }
    // Each value ends with a line break, without which it would be read as damaged. The Bill line
    // is written just when a bill is given, and the result is the log ID of the new entry.
    qint32 dining(const char* last, const char* restaurant, const char* size, const char* bill = "")
    {
        Entry e;
        e.last = QLatin1String(last);
        e.text = QStringLiteral("Restaurant: ") + QLatin1String(restaurant) + QStringLiteral("\r\nParty Size: ") +
                 QLatin1String(size) + QStringLiteral("\r\n");
        if (*bill)
            e.text += QStringLiteral("Bill: ") + QLatin1String(bill) + QStringLiteral("\r\n");
        return entry(e);
    }
    // Starts at row 1 to skip the header but includes the total row, so the expected lists end
    // with its cell.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
    QString fileText(const QString& name) const
    {
        QFile file(folder + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
    }

    QString folder;
};

QUORVEL_DB_TEST_SUITE(frmVenComTest);

TEST_P(frmVenComTest, SearchChecksItsChoicesInOrder)
{
    const auto w = open();
    w->show();
    struct Case
    {
        bool category;
        const char* from;
        const char* through;
        bool label;
        const char* message;
        Prompt::Icon icon;
        const char* focus;
    };
    // Each case repairs what the one before it lacked and breaks the next thing, which fixes the
    // order of the checks: category, From date, Through date, their order and last the label.
    const Case cases[] = {
        {false, "3/1/2030", "3/2/2030", true, "Must select a Category for this Search.", Prompt::Icon::None,
         "cboCategory"},
        {true, "soon", "3/2/2030", true, "Please enter a valid date.", Prompt::Icon::Exclamation, "txtSelect_0"},
        {true, "3/1/2030", "later", true, "Please enter a valid date.", Prompt::Icon::Exclamation, "txtSelect_1"},
        {true, "3/5/2030", "3/1/2030", true, "Through date must be greater than starting date.",
         Prompt::Icon::Exclamation, "txtSelect_0"},
        {true, "3/1/2030", "3/2/2030", false, "Must select a Data Entry Panel Label for this Category.",
         Prompt::Icon::None, "cboDEElement_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears what the previous case chose. Without a category select() isn't called, so that
        // case has no label either; the category is nevertheless what the message names.
        w->cboCategory->setCurrentIndex(-1);
        if (c.category)
            select(*w, c.label ? TextList({"Restaurant:"}) : QStringList());
        // Comes after select(), which puts in the March range and would overwrite these dates.
        w->txtSelect[0]->setText(QLatin1String(c.from));
        w->txtSelect[1]->setText(QLatin1String(c.through));
        prompt.clear();
        prompt.allowUnexpected();
        w->cmdGetData_Click();
        EXPECT_EQ(prompt.texts(), QStringList{QLatin1String(c.message)});
        EXPECT_EQ(prompt.messages().value(0).icon, c.icon);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), QLatin1String(c.focus));
        // A refused search leaves no description and just the header row.
        EXPECT_EQ(w->SelectionDescription(), QStringLiteral("Oops"));
        EXPECT_EQ(w->grdSearch->Rows(), 1);
    }

    // A blank Through date searches the From date alone; equal dates pass.
    dining("Early", "Blue", "2");
    select(*w, TextList({"Restaurant:"}));
    w->txtSelect[0]->setText(QStringLiteral("3/5/2030"));
    w->txtSelect[1]->setText(QStringLiteral(" "));
    prompt.clear();
    w->cmdGetData_Click();
    EXPECT_TRUE(prompt.texts().isEmpty());
    // The empty field is filled in with the From date, so the user sees the range that was
    // searched.
    EXPECT_EQ(w->txtSelect[1]->text(), QStringLiteral("3/5/2030"));
    EXPECT_EQ(w->Selection().from, QDate(2030, 3, 5));
    EXPECT_EQ(w->Selection().through, QDate(2030, 3, 5));
    EXPECT_EQ(column(w->grdSearch, 0), TextList({"Early", "ZZZ"}));
    EXPECT_EQ(w->SelectionDescription(), QStringLiteral("Where Reference Date is between  3/5/2030 and 3/5/2030 And "
                                                        "Category is Dining, Sorted by Last Name, First Name"));
}

TEST_P(frmVenComTest, SearchListsValuesColoursTotalsAndTheCount)
{
    // Stored out of name order, so that the sorted list below can't come from the order of entry.
    dining("Cole", "Blue", "4");
    dining("Able", "Chez Nous", "2");
    Entry cancelled;
    cancelled.last = QStringLiteral("Zane");
    cancelled.cancelled = true;
    cancelled.text = QStringLiteral("Restaurant: Gone\r\nParty Size: 9\r\n");
    entry(cancelled);
    // Not a colour, so entries on hold have none of their own. The end of this test checks what is
    // used instead.
    setString(QStringLiteral("OnHoldColor"), QStringLiteral("no colour"));
    const auto w = open();
    select(*w, TextList({"Restaurant:", "Party Size:"}));
    w->cmdGetData_Click();
    // Zane is missing because the window opens with the box for leaving out cancelled entries
    // checked.
    EXPECT_EQ(column(w->grdSearch, 0), TextList({"Able", "Cole", "ZZZ"}));
    EXPECT_EQ(column(w->grdSearch, 4), TextList({"Chez Nous", "Blue", "ZZZ"}));
    // The total is 2 and 4, without the 9 of the cancelled entry: totals cover the entries listed.
    EXPECT_EQ(column(w->grdSearch, 5), TextList({"2", "4", "6.00"}));
    EXPECT_EQ(column(w->grdSearch, 2), TextList({"2030/03/05", "2030/03/05", "TOTAL:"}));
    // The unused third label: its total and header emptied.
    EXPECT_EQ(column(w->grdSearch, 6), TextList({"", "", ""}));
    EXPECT_EQ(w->grdSearch->TextMatrix(0, 6), QString());
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2 Entries were selected"));
    EXPECT_EQ(w->grdSearch->Row(), 1);
    EXPECT_EQ(w->grdSearch->ColSel(), 7);
    EXPECT_EQ(w->grdSearch->cellForeColorAt(1, 6), 105); // incomplete
    EXPECT_EQ(w->grdSearch->cellForeColorAt(1, 0), 105);
    // The "ZZZ" cells of the total row are painted in the background colour, which hides them on
    // screen while they stay in the grid. The party size total in the same row must keep a colour
    // that can be seen.
    const qint32 background = MSFlexGrid::toOleColor(w->grdSearch->palette().color(QPalette::Base));
    EXPECT_EQ(w->grdSearch->cellForeColorAt(3, 0), background);
    EXPECT_NE(w->grdSearch->cellForeColorAt(3, 5), background);
    EXPECT_TRUE(w->grdExport->isHidden());
    // Given no width but still filled: column 8 holds the log ID, which opening an entry from its
    // row depends on.
    for (int col = 8; col <= 12; ++col)
        EXPECT_EQ(w->grdSearch->ColWidth(col), 0) << col;

    // Cancelled ones come back with the box unchecked, in the cancel colour with their marker.
    w->chkNoCancels->setChecked(false);
    // The box alone doesn't fetch anything; the list changes with the next search.
    w->cmdGetData_Click();
    EXPECT_EQ(column(w->grdSearch, 0), TextList({"Able", "Cole", "Zane  (CXL)", "ZZZ"}));
    EXPECT_EQ(w->grdSearch->cellForeColorAt(3, 4), 101);

    // A selection change empties the list; nothing found still ends with a total row.
    w->optStatus[1]->setChecked(true);
    w->optStatus_Click(1);
    // Old results would no longer match the chosen status, so they are removed at once together
    // with the count.
    EXPECT_EQ(w->grdSearch->Rows(), 1);
    EXPECT_EQ(w->lblCount->text(), QString());
    // The stored entries are incomplete or cancelled, and none has the status chosen here.
    w->cmdGetData_Click();
    EXPECT_EQ(column(w->grdSearch, 2), TextList({"TOTAL:"}));
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("0 Entries were selected."));

    // A missing status colour falls back to the window text and the list is complete.
    Entry held;
    held.last = QStringLiteral("Held");
    held.onHold = true;
    held.text = QStringLiteral("Restaurant: Blue\r\n");
    entry(held);
    w->optStatus[2]->setChecked(true);
    w->optStatus_Click(2);
    w->cmdGetData_Click();
    // Held is listed in its place among the rest, so the unreadable colour didn't break off the
    // filling. Zane is there because the box is still unchecked from before.
    EXPECT_EQ(column(w->grdSearch, 0), TextList({"Able", "Cole", "Held", "Zane  (CXL)", "ZZZ"}));
    EXPECT_EQ(w->grdSearch->cellForeColorAt(3, 0),
              MSFlexGrid::toOleColor(w->grdSearch->palette().color(QPalette::WindowText)));
    // Drawing is on again after the search; a grid left with it off would no longer show its
    // changes.
    EXPECT_TRUE(w->grdSearch->Redraw());
    w->show();
    SaveWindowShot(w.get(), QStringLiteral("frmVenCom_results"));
}

TEST_P(frmVenComTest, ClicksSortTheEntriesOrOpenThemAndTheTotalStaysLast)
{
    // Its ID is kept because sorting moves the entry away from row 1 before it is opened.
    const qint32 first = dining("Able", "blue", "10");
    dining("Baker", "Azure", "9");
    dining("Cole", "Cyan", "100");
    const auto w = open();
    select(*w, TextList({"Restaurant:", "Party Size:"}));
    w->cmdGetData_Click();

    // The click handler takes the column from the mouse cell, so this has to be set before each
    // call.
    w->grdSearch->setMouseCell(1, 5);
    w->grdSearch_Click();
    // Sorted as numbers: 9, 10, 100. As text, 10 and 100 would come before 9. The total of 119.00
    // stays at the end although the sort runs over its column.
    EXPECT_EQ(column(w->grdSearch, 5), TextList({"9", "10", "100", "119.00"}));
    // Whole rows move, so the names follow their party sizes.
    EXPECT_EQ(column(w->grdSearch, 0), TextList({"Baker", "Able", "Cole", "ZZZ"}));
    EXPECT_EQ(w->grdSearch->cellForeColorAt(4, 0),
              MSFlexGrid::toOleColor(w->grdSearch->palette().color(QPalette::Base)));
    EXPECT_TRUE(w->SelectionDescription().endsWith(QStringLiteral(", Sorted by Party Size:")));
    w->grdSearch->setMouseCell(1, 4);
    w->grdSearch_Click();
    // Letter case is ignored, since a plain character order would put "blue" after "Cyan".
    EXPECT_EQ(column(w->grdSearch, 4), TextList({"Azure", "blue", "Cyan", "ZZZ"}));
    EXPECT_TRUE(w->SelectionDescription().endsWith(QStringLiteral(", Sorted by Restaurant:")));

    // Show Logbook opens the row's entry; the total row opens nothing.
    w->optClick[1]->setChecked(true);
    w->optClick_Click(1);
    // After the sort by restaurant row 2 holds Able, the entry with "blue".
    w->grdSearch->setRow(2);
    QStringList opened;
    // Runs while the entry window is open in the middle of the click, the one moment at which its
    // entry can be read and its arrow used.
    prompt.onModal([&opened](QObject* window) {
        if (auto* entryWindow = qobject_cast<frmLogbook*>(window)) {
            opened << QString::number(entryWindow->entry().logId);
            // The arrow steps to the next row of the list.
            entryWindow->imgNext_DblClick(0);
            opened << QString::number(entryWindow->entry().logId);
        }
        return 0;
    });
    prompt.allowUnexpected();
    w->grdSearch_Click();
    // The second ID is compared with column 8 of row 3, so stepping has to follow the sorted grid
    // and not the order of the log IDs.
    EXPECT_EQ(opened, (QStringList{QString::number(first), w->grdSearch->TextMatrix(3, 8)}));
    // The grid's current row has moved along with the entry window, so the list points at the
    // entry last seen.
    EXPECT_EQ(w->grdSearch->Row(), 3);
    // Counted beforehand, because the window opened above is already among them; the click on the
    // total row must add none.
    const int modals = int(prompt.modalWindows().size());
    w->grdSearch->setRow(4);
    w->grdSearch_Click();
    EXPECT_EQ(int(prompt.modalWindows().size()), modals);

    // Archive: Sort Selections chosen and Show Logbook off until Current again. The switch keeps
    // its choice as a value and writes the caption from it.
    w->cmdWhich_Click();
    EXPECT_EQ(w->which(), LogSource::Archive);
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Archive"));
    EXPECT_TRUE(w->optClick[0]->isChecked());
    EXPECT_FALSE(w->optClick[1]->isEnabled());
    // The header, three entries and the total are still there: switching the tables doesn't empty
    // the list, unlike a change of status.
    EXPECT_EQ(w->grdSearch->Rows(), 5);
    w->cmdWhich_Click();
    EXPECT_EQ(w->which(), LogSource::Current);
    EXPECT_EQ(w->cmdWhich->text(), QStringLiteral("Current"));
    EXPECT_TRUE(w->optClick[1]->isEnabled());
    // Going back to Current makes Show Logbook available again but doesn't choose it.
    EXPECT_TRUE(w->optClick[0]->isChecked());
}

TEST_P(frmVenComTest, ExportWritesTheListOrEveryLabelAndLeavesTheListAsItWas)
{
    const auto w = open();
    prompt.allowUnexpected();
    // Nothing has been searched yet, so the user gets a message and no file is created.
    w->cmdExport_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Please select some information first.  Then create the Export file."}));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // The comma in the restaurant and the long number in the bill are there for the export: one
    // would split a column, the other must not reach the file.
    dining("Able", "Chez, Nous", "2", "4111 1111 1111 1111");
    Entry damaged;
    damaged.last = QStringLiteral("Baker");
    // A line feed inside a value that is properly ended, followed by a Bill whose line end is
    // missing. The first is a good value over two lines, the second counts as damaged.
    damaged.text = QStringLiteral("Restaurant: Blue\r\nParty Size: 3\nor 4\r\nBill: 12");
    entry(damaged);
    select(*w, TextList({"Restaurant:", "Bill:"}));
    w->cmdGetData_Click();
    // The IDs are given out by the database, so the expected lines are built from the hidden
    // column.
    const qint32 firstId = w->grdSearch->TextMatrix(1, 8).toInt();
    const qint32 secondId = w->grdSearch->TextMatrix(2, 8).toInt();

    w->cmdExport_Click();
    const QString id1 = QString::number(firstId);
    const QString id2 = QString::number(secondId);
    // In the file the comma is gone from the restaurant, the sixteen digits keep their last four
    // behind twelve x's, and the unused third label leaves an empty column. The total row is
    // written with its "ZZZ" cells.
    EXPECT_EQ(fileText(QStringLiteral("QRVenComm.csv")).toStdString(),
              QString(QStringLiteral("Last Name,First Name,Refer Date,Who,Restaurant:,Bill:,,,Log ID,Room #,When Entered\r\n"
                             "Able,Jo,2030/03/05,AA,Chez Nous,xxxxxxxxxxxx1111,,,") +
                  id1 +
                  QStringLiteral(",412,2030/03/01 10:20\r\n"
                                 "Baker,Jo,2030/03/05,AA,Blue,** Damaged Data,,,") +
                  id2 +
                  QStringLiteral(",412,2030/03/01 10:20\r\n"
                                 "ZZZ,ZZZ,TOTAL:,ZZZ,ZZZ,ZZZ,,,,,\r\n"))
                  .toStdString());
    // Commas are taken out for the file alone; the grid keeps the value as it was entered.
    EXPECT_EQ(w->grdSearch->TextMatrix(1, 4), QStringLiteral("Chez, Nous"));
    EXPECT_EQ(g_opened, QStringList{folder + QStringLiteral("QRVenComm.csv")});

    // Every label, numbered files.
    w->optWhichDate[1]->setChecked(true);
    w->optWhichDate_Click(1);
    // Searches again for the change of date kind; the exported header then reads Entry Date, and
    // the rows carry 1 March.
    w->cmdGetData_Click();
    w->chkShowAll->setChecked(true);
    w->chkMultiple->setChecked(true);
    w->cmdExport_Click();
    // With numbered files a second export takes the next number and overwrites nothing, so the
    // same list ends up in two equal files.
    w->cmdExport_Click();
    const QString all = fileText(QStringLiteral("QRVenComm1.csv"));
    EXPECT_EQ(all, fileText(QStringLiteral("QRVenComm2.csv")));
    const QStringList lines = all.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    // Seven fixed columns and three labels are followed by twelve empty ones. That makes 22
    // columns, or 21 commas, a width that the entry rows have to match.
    EXPECT_EQ(lines.at(0), QStringLiteral("Last Name,First Name,Entry Date,Who,Log ID,Room #,When Entered,"
                                          "Restaurant:,Party Size:,Bill:") +
                               QString(12, u','));
    // The line feed in the party size becomes a blank, "3 or 4", since a line break would cut the
    // row in two.
    EXPECT_EQ(lines.at(2), QStringLiteral("Baker,Jo,2030/03/01,AA,") + id2 +
                               QStringLiteral(",412,2030/03/01 10:20,Blue,3 or 4,** Damaged Data") + QString(12, u','));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral(",Chez Nous,2,xxxxxxxxxxxx1111,")));
    // Again 21 commas, so the comma inside "Chez, Nous" didn't add a column.
    EXPECT_EQ(lines.at(1).count(u','), 21);
    // The number stood in the text only to show that no file carries it; the database keeps none.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET NoteField = ''")));

    // Erase: No keeps the files, Yes deletes only the extract files.
    QFile other(folder + QStringLiteral("QRVenCommNotes.txt"));
    // Begins like an extract file but has another ending and no number, so a delete that went by
    // the first letters alone would take it too.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    prompt.clear();
    prompt.answer(Prompt::Answer::No);
    w->imgEraseOld_Click();
    EXPECT_EQ(prompt.texts(), TextList({"Do you wish to delete ALL of the existing Report Writer Extract files?"}));
    EXPECT_EQ(prompt.messages().first().buttons, Prompt::Buttons::YesNo);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).join(u'|').toStdString(), "QRVenComm.csv|QRVenComm1.csv|QRVenComm2.csv|QRVenCommNotes.txt");
    prompt.answer(Prompt::Answer::Yes);
    // The three csv files go, the plain one as well as the numbered ones.
    w->imgEraseOld_Click();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), TextList({"QRVenCommNotes.txt"}));
}

// Nothing is printed on paper: the preview is opened modally, and the handler copies the request
// it was given.
TEST_P(frmVenComTest, PrintsHandTheListToThePreview)
{
    const auto w = open();
    prompt.allowUnexpected();
    struct Printed
    {
        QString name;
        QString title;
        QString selection;
        GridSnapshot grid;
    };
    QList<Printed> printed;
    // Registers the handler that keeps one preview's request. It is called anew before each print,
    // and the list is captured by reference so that both prints end up in it.
    auto record = [this, &printed] {
        prompt.onModal([&printed](QObject* window) {
            if (auto* preview = qobject_cast<frmPrintObj*>(window))
                printed.append({preview->request().reportName, preview->request().reportTitle,
                                preview->request().selection,
                                preview->request()
                                    .context.value(QStringLiteral("frmVenCom"), QStringLiteral("grdSearch"))
                                    .value<GridSnapshot>()});
            return 0;
        });
    };
    // No entries are stored yet, so the grid has just its header and total. A total row alone must
    // not count as something to print.
    select(*w, TextList({"Restaurant:", "Party Size:"}));
    w->cmdGetData_Click();
    for (int i : {0, 1}) {
        prompt.clear();
        w->imgPrint_DblClick(i);
        EXPECT_EQ(prompt.texts(), TextList({"No data selected to print."}));
    }
    EXPECT_TRUE(printed.isEmpty());

    // Two entries share a restaurant and the third sorts first by name but last by restaurant, so
    // the two prints have to begin with different rows.
    dining("Able", "Zest", "1");
    dining("Baker", "Azure", "2");
    dining("Cole", "Azure", "3");
    w->cmdGetData_Click();
    record();
    w->imgPrint_DblClick(0);
    record();
    w->imgPrint_DblClick(1);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed.at(0).name, QStringLiteral("PrintVCLogs"));
    EXPECT_EQ(printed.at(0).title, QStringLiteral("Report Writer List"));
    EXPECT_EQ(printed.at(0).selection, w->SelectionDescription());
    // The first print takes the list as it stands, in name order.
    EXPECT_EQ(printed.at(0).grid.text(1, 0), QStringLiteral("Able"));
    EXPECT_EQ(printed.at(1).name, QStringLiteral("PrintVCLogsDE1"));
    EXPECT_EQ(printed.at(1).title, QStringLiteral("Report Writer By Vendor"));
    // The vendor print sorts by the first label before it hands over the grid: Baker and Cole
    // under Azure, then Able under Zest, with the total still last in row 4.
    EXPECT_EQ(printed.at(1).grid.text(1, 0), QStringLiteral("Baker"));
    EXPECT_EQ(printed.at(1).grid.text(4, 2), QStringLiteral("TOTAL:"));
    // The sort is made in the window's own grid, so the list on screen keeps the new order after
    // the print.
    EXPECT_EQ(column(w->grdSearch, 0), TextList({"Baker", "Cole", "Able", "ZZZ"}));
    EXPECT_TRUE(w->SelectionDescription().endsWith(QStringLiteral("Sorted by Last Name, First Name")));
}

// Paper and screen differ here: the prompts and zero totals of unused label columns are shown in
// the window but must not be printed.
TEST_P(frmVenComTest, PrintsOfOneLabelHeadAndTotalNoColumnWithoutALabel)
{
    const auto w = open();
    prompt.allowUnexpected();
    dining("Able", "Zest", "1");
    dining("Baker", "Azure", "2");
    select(*w, TextList({"Restaurant:"}));
    w->cmdGetData_Click();
    // On screen the unused columns still ask for a label, and the blank column has its total.
    ASSERT_EQ(w->grdSearch->TextMatrix(0, 5), kNoLabelChosen);
    ASSERT_EQ(w->grdSearch->TextMatrix(w->grdSearch->Rows() - 1, 5), QStringLiteral(".00"));
    QList<std::pair<GridSnapshot, QString>> printed; // the grid and the vendor list's subtitle handed over
    for (int i : {0, 1}) {
        // Set again for each print, as in the test before. A window that isn't the preview adds
        // nothing, which the count of two after the loop would reveal.
        prompt.onModal([&printed](QObject* window) {
            if (auto* preview = qobject_cast<frmPrintObj*>(window)) {
                const PrintContext& context = preview->request().context;
                printed.append(
                    {context.value(QStringLiteral("frmVenCom"), QStringLiteral("grdSearch")).value<GridSnapshot>(),
                     context.text(QStringLiteral("frmVenCom"), QStringLiteral("grdSearch(0,5)"))});
            }
            return 0;
        });
        w->imgPrint_DblClick(i);
    }
    ASSERT_EQ(printed.size(), 2);
    // Both prints have to meet the same rules, so the checks are shared and don't depend on which
    // of the two is looked at.
    for (const auto& [grid, subtitle] : printed) {
        const int total = grid.rows() - 1;
        // Makes sure that the last row is the total before its cells are judged.
        ASSERT_EQ(grid.text(total, 2), QStringLiteral("TOTAL:"));
        // The paper heads them with nothing and totals them with nothing ("ZZZ" prints blank).
        EXPECT_EQ((QStringList{grid.text(0, 4), grid.text(0, 5), grid.text(0, 6)}),
                  (QStringList{QStringLiteral("Restaurant:"), QString(), QString()}));
        // "ZZZ" takes the place of the ".00" seen on screen, so a column without a label prints no
        // amount.
        EXPECT_EQ(grid.text(total, 5), QStringLiteral("ZZZ"));
        EXPECT_EQ(grid.text(total, 6), QStringLiteral("ZZZ"));
        // The vendor list's subtitle names the label its pages are grouped by.
        EXPECT_EQ(subtitle, QStringLiteral("Restaurant:"));
    }
}

} // namespace
