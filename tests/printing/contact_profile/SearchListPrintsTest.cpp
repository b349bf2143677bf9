// The contact, profile, telephone and facsimile lists printed from the main window's search grids.
#include "ContactPrintFixture.h"

#include <common/MSFlexGrid.h>
#include <contacts/ContactSearch.h>
#include <printing/PrintRequest.h>
#include <printing/engine/ReportFrame.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>

namespace {

// Grid columns 0 to 14, in the order contactRow fills them. The printed list takes the first six,
// which the tests cut out with mid(0, 6); the closed mark sits last, at index 14, so a column put
// in between shifts both the row builder and the expectations.
const QStringList kContactHeadings = {QStringLiteral("Primary Name"),
                                      QStringLiteral("Contact Data"),
                                      QStringLiteral("Address"),
                                      QStringLiteral("City"),
                                      QStringLiteral("Keyword Set"),
                                      QStringLiteral("Proximity"),
                                      QStringLiteral("Rating"),
                                      QString(),
                                      QStringLiteral("0"),
                                      QStringLiteral("Logbook Type"),
                                      QStringLiteral("Cross Streets"),
                                      QStringLiteral("Last Updated"),
                                      QStringLiteral("State"),
                                      QStringLiteral("Postal Code"),
                                      QStringLiteral("Closed")};

// A contact row as the Contacts grid holds it; 'closed' fills the hidden closed mark.
QStringList contactRow(const QString& name, bool closed = false)
{
    QStringList row = {name,
                       QStringLiteral("555-0100"),
                       QStringLiteral("1 Main St"),
                       QStringLiteral("Bayport"),
                       QStringLiteral("Dining"),
                       QStringLiteral("2 blocks"),
                       QStringLiteral("4"),
                       QString(),
                       QStringLiteral("17"),
                       QString(),
                       QStringLiteral("Elm"),
                       QStringLiteral("2026/03/01"),
                       QStringLiteral("CA"),
                       QStringLiteral("94001")};
    row << (closed ? QStringLiteral("1") : QString());
    return row;
}

// Puts the headings in front of the rows as grid row 0, so rows[i] becomes grid row i + 1. The
// columns are all equally wide here while the expected printed widths differ, which shows that a
// report sets its own widths.
GridSnapshot snapshot(const QStringList& headings, const QList<QStringList>& rows)
{
    GridSnapshot grid;
    grid.fixedRows = 1;
    grid.cells = {headings};
    grid.cells += rows;
    grid.colWidths = QList<double>(headings.size(), 1000);
    return grid;
}

// The sixth and seventh headings of the profile grid by the kind of search.
struct ProfileSearchKind
{
    const char* name;
    const char* column5;
    const char* column6;
};
// Only the plain search has telephone and e-mail headings in columns 5 and 6. With the other two
// kinds these headings are found in the hidden columns 13 and 14 alone, so a sheet that needs both
// has to read the hidden ones.
const ProfileSearchKind kProfileKinds[] = {
    {"plain", "Telephone", "Email Address"},
    {"by indicator", "Indicator", "Selection"},
    {"by contact history", "Contact Date", "Contact Type"},
};

// Sixteen headings. The search kind changes columns 5 and 6 and the residential flag changes
// column 3, while the hidden columns keep their places: 9 to 11 the do-not marks, 12 fax, 13
// telephone, 14 e-mail. profileRow has to follow the same order.
QStringList profileHeadings(const ProfileSearchKind& kind, bool residential)
{
    return {QStringLiteral("Last Name"),
            QStringLiteral("First Name"),
            QStringLiteral("Address"),
            residential ? QStringLiteral("Unit") : QStringLiteral("State"),
            QStringLiteral("City"),
            QLatin1String(kind.column5),
            QLatin1String(kind.column6),
            QString(),
            QStringLiteral("0"),
            QStringLiteral("Do Not Call"),
            QStringLiteral("Do Not Fax"),
            QStringLiteral("Do Not EMail"),
            QStringLiteral("Fax Phone"),
            QStringLiteral("Telephone"),
            QStringLiteral("Email Address"),
            QStringLiteral("Postal Code")};
}

// A profile row: the visible columns by the kind of search, the hidden ones always filled.
QStringList profileRow(const QString& last, bool doNotCall, bool doNotFax,
                       const QString& fax = QStringLiteral("555-0900"))
{
    return {last,
            QStringLiteral("Mr. Ann"),
            QStringLiteral("1 Main St"),
            QStringLiteral("12B"),
            QStringLiteral("Bayport"),
            QStringLiteral("visible 5"),
            QStringLiteral("visible 6"),
            QString(),
            QStringLiteral("31"),
            doNotCall ? QStringLiteral("Do NOT Call") : QString(),
            doNotFax ? QStringLiteral("Do NOT Fax") : QString(),
            QString(),
            fax,
            QStringLiteral("555-0100"),
            last.toLower() + QStringLiteral("@mail.test"),
            QStringLiteral("94001")};
}

// Runs the list reports over grid snapshots. A test fills request.grid, calls run with the
// report's name and then compares the composed document: its tables as text, its flow blocks for
// widths and fonts, its pages for repeated headings. The grid has to be in place before run,
// because the document is already complete when run returns it. The window stays in obj, so its
// buttons can be checked or pressed afterwards.
class SearchListPrints : public ContactPrintTest
{
public:
    void SetUp() override
    {
        ContactPrintTest::SetUp();
        // Set after the base set-up so that it stands whatever that does to the request. The
        // contact list prints this text as its second line; the profile list must leave it out.
        request.selection = QStringLiteral("Where Keyword is Dining");
    }
    // The document belongs to the window kept in obj. The next run replaces that window, so a
    // reference from an earlier run must not be used after it.
    const ReportDocument& run(const QString& report)
    {
        obj = printObj(report);
        return obj->vp->document();
    }
    // Widths are given in inches and compared in twips, 1440 to the inch: 1.9 inches is 2736
    // twips, with one twip allowed for rounding.
    static void expectWidths(const FlowBlock& table, const QList<double>& inches)
    {
        ASSERT_EQ(table.widths.size(), inches.size());
        for (qsizetype col = 0; col < inches.size(); ++col)
            EXPECT_NEAR(table.widths[col], inches[col] * 1440, 1) << col;
        EXPECT_EQ(table.border, 0);
    }

    std::unique_ptr<frmPrintObj> obj;
};

TEST_P(SearchListPrints, TheContactListLeavesClosedContactsEmptyWhateverTheColours)
{
    // Open, closed, reserved (whose profile colour may be pure red) and reserved in another colour:
    // only the closed mark keeps a contact off the page.
    request.grid = snapshot(kContactHeadings,
                            {contactRow(QStringLiteral("Alder Grill")), contactRow(QStringLiteral("Old Pier"), true),
                             contactRow(QStringLiteral("Red Reserved")), contactRow(QStringLiteral("Green Reserved"))});
    const ReportDocument& document = run(QStringLiteral("PrintContactList"));
    const auto all = tables(document);
    ASSERT_EQ(all.size(), 1);
    // The closed contact keeps its row as six empty cells, QStringList(6) being six empty strings,
    // so the rows under it do not move up.
    const QList<QStringList> expected = {
        kContactHeadings.mid(0, 6),
        contactRow(QStringLiteral("Alder Grill")).mid(0, 6),
        QStringList(6),
        contactRow(QStringLiteral("Red Reserved")).mid(0, 6),
        contactRow(QStringLiteral("Green Reserved")).mid(0, 6),
    };
    EXPECT_EQ(all[0], expected);
    // The class name is needed here: the new local variable is called table too and already hides
    // the inherited function within its own initialiser.
    const FlowBlock* table = LetterTest::table(document);
    expectWidths(*table, {1.9, 1.5, 2.4, 1.5, 1.5, 0.9});
    EXPECT_TRUE(table->rows[0][5].font.bold);
    EXPECT_FALSE(table->rows[1][0].font.bold);
    EXPECT_FALSE(document.texts().contains(QStringLiteral("Old Pier")));
    EXPECT_FALSE(obj->cmdRTF->isHidden()) << "the contact list has an RTF copy";
}

TEST_P(SearchListPrints, TheContactListLeavesTheMainWindowsGridWhereItWas)
{
    MSFlexGrid grid;
    grid.setCols(int(kContactHeadings.size()));
    grid.setRows(121);
    for (int col = 0; col < kContactHeadings.size(); ++col)
        grid.setTextMatrix(0, col, kContactHeadings[col]);
    // Grid row 9 is the closed one. Row 0 holds the headings in the grid and in the print, so the
    // same index finds it in both.
    for (int row = 1; row < 121; ++row) {
        const QStringList cells = contactRow(QStringLiteral("Contact %1").arg(row), row == 9);
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(row, col, cells[col]);
    }
    grid.resize(800, 300);
    grid.show();
    grid.setRow(7);
    // The shown grid gets its events handled first, so the scroll bar has its range; a value set
    // earlier would be cut to the range it had then.
    QApplication::processEvents();
    grid.verticalScrollBar()->setValue(40);
    const int scrolled = grid.verticalScrollBar()->value();
    // At 0 the last comparison would also hold for a grid thrown back to its top. The value is
    // read back and not taken as 40, because QScrollBar limits it to its range.
    ASSERT_GT(scrolled, 0);
    request.grid = SnapshotGrid(&grid);
    const ReportDocument& document = run(QStringLiteral("PrintContactList"));
    EXPECT_EQ(tables(document).value(0).size(), 121);
    EXPECT_EQ(tables(document).value(0).value(9), QStringList(6));
    EXPECT_EQ(grid.Row(), 7);
    EXPECT_EQ(grid.verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(grid.updatesEnabled());
}

TEST_P(SearchListPrints, ALongContactListRepeatsTitleAndSearchOnEveryPageButNotItsHeadingRow)
{
    QList<QStringList> rows;
    // Rows 3, 10, 17 and so on up to 143 are closed, 21 of the 150. They still count as rows, so
    // the table has 151 with its headings.
    for (int i = 0; i < 150; ++i)
        rows << contactRow(QStringLiteral("Contact %1").arg(i), i % 7 == 3);
    request.grid = snapshot(kContactHeadings, rows);
    const ReportDocument& document = run(QStringLiteral("PrintContactList"));
    ASSERT_GE(document.pages.size(), 3);
    for (int page = 0; page < document.pages.size(); ++page) {
        EXPECT_EQ(document.pages[page].orientation, 1);
        EXPECT_EQ(document.texts(page).mid(0, 2),
                  (QStringList{QStringLiteral("Zedodidur Contact List"), QStringLiteral("Where Keyword is Dining")}))
            << page;
        // The headings are the first row of the table and nothing more, so they count once on page
        // 1 and not at all later.
        EXPECT_EQ(document.texts(page).count(QStringLiteral("Primary Name")), page == 0 ? 1 : 0) << page;
    }
    EXPECT_EQ(tables(document).value(0).size(), 151);
    EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(u'|').toStdString();
    SavePageShot(document.pages[0], QStringLiteral("PrintContactList_page1"));
    SavePageShot(document.pages[1], QStringLiteral("PrintContactList_page2"));
}

TEST_P(SearchListPrints, OnlyTheRtfCopyOfTheContactListOpensWithABlankLine)
{
    request.grid = snapshot(kContactHeadings, {contactRow(QStringLiteral("Alder Grill"))});
    // Finds the first table and tells whether the block right before it is a paragraph whose first
    // run is a single blank. A flow without a table, or one that starts with it, gives false.
    const auto blankBeforeTable = [](const ReportDocument& document) {
        const QList<FlowBlock>& flow = document.flow;
        qsizetype table = 0;
        while (table < flow.size() && flow[table].kind != FlowBlock::Kind::Table)
            ++table;
        // The two bounds come first, since flow[table - 1] may be read only when a table was found
        // behind another block; value(0) copes with a paragraph that has no runs.
        return table > 0 && table < flow.size() && flow[table - 1].kind == FlowBlock::Kind::Paragraph &&
               flow[table - 1].runs.value(0).text == u" ";
    };
    EXPECT_FALSE(blankBeforeTable(run(QStringLiteral("PrintContactList"))));
    obj->cmdRTF_Click();
    const QString exported = folder + QStringLiteral("work/Export.rtf");
    ASSERT_TRUE(QFile::exists(exported));
    EXPECT_TRUE(blankBeforeTable(obj->vp->document()));
    EXPECT_EQ(tables(obj->vp->document()).value(0).size(), 2);
    const QString text = UnrtfText(exported);
    // With an empty result the text is not compared, and the file's existence is then the only
    // check on it.
    if (!text.isEmpty())
        EXPECT_TRUE(text.contains(QStringLiteral("Alder Grill")));
}

TEST_P(SearchListPrints, TheProfileListPrintsEveryRowOfItsSevenColumnsWithoutATitle)
{
    for (const ProfileSearchKind& kind : kProfileKinds) {
        for (const bool residential : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (residential ? ", residential" : ""));
            const QStringList headings = profileHeadings(kind, residential);
            // One row is marked do-not-call and the other do-not-fax, yet both print in full: this
            // list has no column for the marks.
            request.grid = snapshot(headings, {profileRow(QStringLiteral("Lee"), true, false),
                                               profileRow(QStringLiteral("Moss"), false, true)});
            const ReportDocument& document = run(QStringLiteral("PrintProfileList"));
            const auto all = tables(document);
            ASSERT_EQ(all.size(), 1);
            ASSERT_EQ(all[0].size(), 3);
            EXPECT_EQ(all[0][0], headings.mid(0, 7));
            EXPECT_EQ(all[0][2], profileRow(QStringLiteral("Moss"), false, true).mid(0, 7));
            const FlowBlock* table = LetterTest::table(document);
            expectWidths(*table, {1.5, 1.5, 1.5, 1.0, 1.5, 1.5, 1.5});
            EXPECT_TRUE(table->rows[0][6].font.bold);
            EXPECT_FALSE(document.texts().contains(QStringLiteral("Where Keyword is Dining")));
            EXPECT_EQ(document.flow.value(0).kind, FlowBlock::Kind::Table) << "no title above the table";
            EXPECT_TRUE(obj->cmdRTF->isHidden());
        }
    }
    // A search that found nothing prints nothing, and says so.
    request.grid = snapshot(profileHeadings(kProfileKinds[0], false), {});
    prompt.clear();
    // The answer is set before the run, because the message comes up while the window is being
    // made.
    prompt.answer(Prompt::Answer::Ok);
    const ReportDocument& empty = run(QStringLiteral("PrintProfileList"));
    EXPECT_TRUE(empty.pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
}

TEST_P(SearchListPrints, ThePhoneAndFaxSheetsPrintTheirMarkFromTheHiddenColumnsWhateverTheSearch)
{
    struct Sheet
    {
        const char* report;
        const char* heading;
        const char* mark;
        // Chooses the expected mark list and the sixth printed column: grid column 12, the fax
        // number, or 14, the e-mail address.
        bool fax;
    };
    const Sheet sheets[] = {{"PrintPhoneList", "Do Not Call", "Do NOT Call", false},
                            {"PrintFaxList", "Do Not Fax", "Do NOT Fax", true}};
    // Neither flag, do-not-call, do-not-fax, both; the last without a fax number.
    const QList<QStringList> rows = {
        profileRow(QStringLiteral("Able"), false, false), profileRow(QStringLiteral("Baker"), true, false),
        profileRow(QStringLiteral("Cole"), false, true), profileRow(QStringLiteral("Dunn"), true, true, QString())};
    const bool calledOff[] = {false, true, false, true};
    const bool faxedOff[] = {false, false, true, true};
    for (const Sheet& sheet : sheets) {
        for (const ProfileSearchKind& kind : kProfileKinds) {
            for (const bool residential : {false, true}) {
                SCOPED_TRACE(std::string(sheet.report) + ", " + kind.name + (residential ? ", residential" : ""));
                request.grid = snapshot(profileHeadings(kind, residential), rows);
                const ReportDocument& document = run(QLatin1String(sheet.report));
                const QList<QStringList> table = tables(document).value(0);
                ASSERT_EQ(table.size(), 5);
                EXPECT_EQ(
                    table[0],
                    (QStringList{QStringLiteral("Last Name"), QStringLiteral("First Name"), QStringLiteral("Address"),
                                 residential ? QStringLiteral("Unit") : QStringLiteral("State"),
                                 QStringLiteral("Telephone"),
                                 sheet.fax ? QStringLiteral("Fax Phone") : QStringLiteral("Email Address"),
                                 QLatin1String(sheet.heading)}));
                for (int i = 0; i < 4; ++i) {
                    const QStringList& grid = rows[i];
                    const bool marked = sheet.fax ? faxedOff[i] : calledOff[i];
                    EXPECT_EQ(table[i + 1], (QStringList{grid[0], grid[1], grid[2], grid[3], grid[13],
                                                         sheet.fax ? grid[12] : grid[14],
                                                         marked ? QLatin1String(sheet.mark) : QString()}))
                        << i;
                }
                const FlowBlock* block = LetterTest::table(document);
                expectWidths(*block, {1.5, 1.5, 2.0, 1.0, 1.5, 1.5, 1.0});
                EXPECT_TRUE(block->rows[0][6].font.bold);
                EXPECT_FALSE(block->rows[1][6].font.bold);
                EXPECT_EQ(document.flow.value(0).kind, FlowBlock::Kind::Table) << "no title above the table";
            }
        }
    }
    // By now obj holds the last run of the loops, which is the fax sheet.
    SavePageShot(obj->vp->document().pages[0], QStringLiteral("PrintFaxList"));
}

QUORVEL_DB_TEST_SUITE(SearchListPrints);

} // namespace
