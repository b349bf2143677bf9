/*
 * Checks how a logbook entry or an unsaved design becomes a printed form. The first group of tests
 * calls the functions that build rows and page texts directly, without a database. The second
 * group saves a form for a category and drives the preview window, the printer path and the
 * designer's preview button. There a recording sink takes the place of the default printer for the
 * length of each test, so documents can be inspected and nothing reaches a device.
 */
#include <logbook/DEFormPrint.h>
#include <logbook/frmDEForm.h>
#include <logbook/frmDEFormD.h>

#include "DbTest.h"
#include "WindowShot.h"

#include <common/TextChunkStore.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportBuilder.h>
#include <printing/preview/PreviewControl.h>
#include <platform/db/Sql.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The rows of the form's table as the page model holds them, empty rows included.
QStringList tableRows(const ReportDocument& document)
{
    // Blocks other than tables are passed over, and only the first cell of a row is read. An empty
    // row becomes an empty string, which keeps spacing rows visible in the comparisons.
    QStringList rows;
    for (const FlowBlock& block : document.flow) {
        if (block.kind != FlowBlock::Kind::Table)
            continue;
        for (const QList<FlowCell>& row : block.rows)
            rows << (row.isEmpty() ? QString() : row.first().text);
    }
    return rows;
}

// The four margins all differ, so a mix-up between sides shows in the page texts. Each character
// of StaticArray switches one fixed line; the tests below show the first as "last, first" name,
// the second as "first last" name and the sixth as the request.
DEFormDesign storedDesign()
{
    DEFormDesign d;
    d.DEFormSID = 1;
    d.FontName = QStringLiteral("Arial");
    d.FontSize = QStringLiteral("12");
    d.PageHeight = 11;
    d.PageWidth = 8.5;
    d.TopMargin = 0.5;
    d.BottomMargin = 1;
    d.LeftMargin = 0.75;
    d.RightMargin = 1.25;
    d.StaticArray = QStringLiteral("111111");
    d.PrintLogID = true;
    d.DisclaimerText = QStringLiteral("Deposits are not refundable.");
    d.Valediction = 0;
    d.LogoYesNo = true;
    d.LogoAspect = 0.85;
    return d;
}

// The entry text covers several outcomes: ordinary values, a value of spaces only, and a last line
// that runs into the note stamp with no line break after it.
DEFormEntryValues sampleEntry()
{
    DEFormEntryValues e;
    e.lastName = QStringLiteral("O'Brien");
    e.firstName = QStringLiteral("Sean");
    e.logBookId = QStringLiteral("812");
    e.roomNumber = QStringLiteral("1204");
    e.arrivalDate = QStringLiteral("7/5/2002");
    e.category = QStringLiteral("Harbour Tour");
    e.entryText = QStringLiteral("Time: 10:00\r\nParty: 4\r\nBlank:   \r\nNote: all day (AO 2026/05/01 10:00)");
    e.whoEntered = QStringLiteral("Ann Lee");
    return e;
}

// Party: comes before Time:, unlike in the entry text, because the form follows the order of its
// elements. Missing: does not occur in the entry at all.
const QStringList kElements{QStringLiteral("Party:"), QStringLiteral("Time:"), QStringLiteral("Missing:"),
                            QStringLiteral("Blank:"), QStringLiteral("Note:")};

TEST(DEFormRowsTest, TheFilledFormHoldsItsLinesInOrderThenItsEmptyRows)
{
    const DEFormRows rows =
        FilledDEFormRows(storedDesign(), kElements, sampleEntry(), {QString(), QStringLiteral("Head Concierge")});
    // Both name lines are switched on, but only the first is printed. The weekday is worked out
    // with the month read first: 7/5/2002 is 5 July, a Friday. The entry gives no value for the
    // date line, so just its label and comma remain. Note:, which has no line break after its
    // value, comes out as damaged data.
    EXPECT_EQ(rows.rows, (QStringList{QStringLiteral("O'Brien, Sean"), QStringLiteral("Logbook ID: 812"),
                                      QStringLiteral("Room Number: 1204"), QStringLiteral("Arriving: Friday, 7/5/2002"),
                                      QStringLiteral("Date: , "), QStringLiteral("Your Request: Harbour Tour"),
                                      QStringLiteral("Party: 4"), QStringLiteral("Time: 10:00"),
                                      QStringLiteral("Note: ** Damaged Data"), QString(),
                                      QStringLiteral("Deposits are not refundable."), QString(),
                                      QStringLiteral("Sincerely, Ann Lee, Head Concierge")}));
    // Six fixed lines, five elements, two for the text, two for the closing, one for the id;
    // the second name line and the two elements without a value leave three rows empty.
    EXPECT_EQ(rows.rowCount, 16);
}

TEST(DEFormRowsTest, ClosingsAndTheDescriptionOfAnUnsavedEntry)
{
    DEFormDesign d = storedDesign();
    d.StaticArray = QStringLiteral("010000");
    d.PrintLogID = false;
    d.DisclaimerText.clear();
    DEFormEntryValues e = sampleEntry();
    // With no entry text, the values are taken from the description instead: "Party: 2" below can
    // only come from there.
    e.entryText.clear();
    e.description = QStringLiteral("Party: 2\r\n");
    // The site's own valediction (3) may be empty: the closing then opens on the name, not a comma.
    const struct
    {
        int valediction;
        const char* site;
        // A null closing means that the form has no closing rows at all.
        const char* closing;
    } cases[] = {{1, "With warm regards", "Thank you, Ann Lee, "},
                 {3, "With warm regards", "With warm regards, Ann Lee, "},
                 {3, "", "Ann Lee, "},
                 {2, "With warm regards", nullptr}};
    for (const auto& c : cases) {
        d.Valediction = qint16(c.valediction);
        // The job title is left empty, so each expected closing ends in a comma and a space.
        const DEFormRows rows = FilledDEFormRows(d, {QStringLiteral("Party:")}, e, {QLatin1String(c.site), {}});
        QStringList expected{QStringLiteral("Sean O'Brien"), QStringLiteral("Party: 2")};
        if (c.closing)
            expected << QString() << QLatin1String(c.closing);
        EXPECT_EQ(rows.rows, expected) << c.valediction;
        // One name line and one element make 2 rows; a closing adds an empty row and its own line,
        // which makes 4.
        EXPECT_EQ(rows.rowCount, c.closing ? 4 : 2);
    }
}

TEST(DEFormRowsTest, TheSampleFormShowsTheDesignersBoxes)
{
    DEFormDraft draft;
    // Index 1 is the "first last" name, 3 the arrival and 6 the logbook id. The id still prints
    // ahead of the arrival, so the printed order is not the index order.
    draft.formFields[1] = draft.formFields[6] = draft.formFields[3] = true;
    draft.lines = {QStringLiteral("Time:"), QStringLiteral("Party:")};
    draft.valediction = 3;
    const DEFormRows rows = SampleDEFormRows(draft, QStringLiteral("Cheers"));
    EXPECT_EQ(rows.rows, (QStringList{QStringLiteral("First Name Last Name"), QStringLiteral("Logbook ID: 3321"),
                                      QStringLiteral("Arriving: Friday, 7/5/2002"), QStringLiteral("Time: xxxx"),
                                      QStringLiteral("Party: xxxx"), QString(),
                                      QStringLiteral("Cheers, Zedodidur Name, Job Title")}));
    // Three boxes, two lines and two rows for the closing.
    EXPECT_EQ(rows.rowCount, 7);
    // With an empty valediction text of the site's own, the closing opens on the name, just as on
    // a filled form.
    EXPECT_EQ(SampleDEFormRows(draft, QString()).rows.last(), QStringLiteral("Zedodidur Name, Job Title"));
    draft.valediction = 2;
    EXPECT_EQ(SampleDEFormRows(draft, QString()).rowCount, 5) << "None reserves no rows";
}

TEST(DEFormRowsTest, PageTextsUseTheEnginesInchAndPercentForms)
{
    const DEFormPage page = PrintedDEFormPage(storedDesign());
    // Inch texts drop a leading zero but keep one decimal: 0.5 becomes ".5in" and 1 becomes
    // "1.0in". Index 0 is the top margin and 1 the bottom one.
    EXPECT_EQ(page.margins[0], QStringLiteral(".5in"));
    EXPECT_EQ(page.margins[1], QStringLiteral("1.0in"));
    EXPECT_EQ(page.logoSize, QStringLiteral("85%"));
    // What the side margins leave of the page: 8.5 - 0.75 - 1.25 = 6.5.
    EXPECT_EQ(page.columnWidth, QStringLiteral("6.5in"));
    EXPECT_DOUBLE_EQ(page.width, 8.5) << "the page keeps its fraction";
}

// Stands in for the printer and keeps a copy of each document, so a test can tell whether
// something was printed and what it said.
class RecordingPrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override { documents.append(document); }
    QList<ReportDocument> documents;
};

// Supplies fixed values in place of an open entry window.
class FakeEntry : public DEFormEntry
{
public:
    DEFormEntryValues deFormValues() const override { return values; }
    DEFormEntryValues values = sampleEntry();
};

class DEFormPrintTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        category = qint32(Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES ('Harbour Tour') "
                                                             "RETURNING LogTypeID"))
                              .value_or(0));
        // The old sink is kept so that TearDown can put it back. The recording printer is a member
        // of the fixture and must not stay installed once the fixture is gone.
        previous = setDefaultPrinterSink(&printer);
    }
    void TearDown() override
    {
        setDefaultPrinterSink(previous);
        // A global flag, reset here so that a test that prints without preview does not affect the
        // next one.
        gNoPrintPreview = false;
        DbTest::TearDown();
    }
    // Saves a small form: name line, request line, two elements and the "Thank you" closing. The
    // logbook id is not asked for, so no expected row shows it.
    void saveForm()
    {
        DEFormSettings s;
        s.logTypeId = category;
        s.fontName = QStringLiteral("Arial");
        s.fontSize = QStringLiteral("10");
        s.staticArray = QStringLiteral("100001");
        s.valediction = 1;
        s.leftMargin = 0.5;
        ASSERT_GT(SaveDEForm(0, s, {QStringLiteral("Time:"), QStringLiteral("Party:")}), 0);
    }

    qint32 category = 0;
    RecordingPrinter printer;
    PrinterSink* previous = nullptr;
    FakeEntry entry;
};

TEST_P(DEFormPrintTest, AnEntrysFormIsPreviewedWithTheCaptionForAnAuthorWithoutJobTitle)
{
    saveForm();
    // Clears the texts already stored under this key, so that the list inserted next is the one
    // the form reads.
    ASSERT_EQ(DeleteECT(0, QStringLiteral("I")), 0);
    // 18 empty texts put "Concierge" at index 18, the caption the form prints when the author has
    // no job title.
    ASSERT_TRUE(InsertInternationalText(0, QStringList(18, QString()) << QStringLiteral("Concierge")));
    frmDEForm window(QStringLiteral("PrintDEForm"), category, &entry, nullptr, false);
    ASSERT_TRUE(window.Form_Load());
    SaveWindowShot(&window, QStringLiteral("frmDEForm"));
    EXPECT_EQ(tableRows(window.vp->document()),
              (QStringList{QStringLiteral("O'Brien, Sean"), QStringLiteral("Your Request: Harbour Tour"),
                           QStringLiteral("Time: 10:00"), QStringLiteral("Party: 4"), QString(),
                           QStringLiteral("Thank you, Ann Lee, Concierge")}));
    // Half an inch in twips: 0.5 * 1440 = 720.
    EXPECT_DOUBLE_EQ(window.vp->builder().MarginLeft(), 720);
    EXPECT_TRUE(printer.documents.isEmpty());
    EXPECT_EQ(window.lstDeElements->count(), 2);
}

TEST_P(DEFormPrintTest, WithoutPreviewTheFormGoesToThePrinterAndNoWindowShows)
{
    saveForm();
    int shown = 0;
    // Counts every window that is opened modally, so a preview that appeared by mistake would be
    // noticed.
    prompt.onModal([&](QObject*) { return ++shown; });
    frmDEForm::Show(QStringLiteral("PrintDEForm"), category, &entry, nullptr, true);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_TRUE(printer.documents.at(0).texts().contains(QStringLiteral("Time: 10:00")));

    // Without a printer on the workstation the desk is told so in a plain sentence.
    struct NoPrinter : PrinterSink
    {
        // Fails as a workstation with no printer does; the window has to catch this error and show
        // a sentence instead.
        void print(const ReportDocument&) override { throw ReportError{kNoPrinterError, QStringLiteral("None")}; }
    } noPrinter;
    setDefaultPrinterSink(&noPrinter);
    prompt.clear();
    prompt.answer(Prompt::Answer::Ok);
    frmDEForm::Show(QStringLiteral("PrintDEForm"), category, &entry, nullptr, true);
    // Puts the recording printer back before the checks, since noPrinter lives only as long as
    // this test body.
    setDefaultPrinterSink(&printer);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("No printer is set up on this workstation, so the document "
                                                         "was not printed.  Please ask your System Administrator to "
                                                         "set one up.")});
    EXPECT_EQ(shown, 0);
}

// No form is saved for the category here, so loading stops after one box and returns false.
TEST_P(DEFormPrintTest, ACategoryWithoutAFormIsRefused)
{
    prompt.answer(Prompt::Answer::Ok);
    frmDEForm window(QStringLiteral("PrintDEForm"), category, &entry, nullptr, false);
    EXPECT_FALSE(window.Form_Load());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("I cannot find the forms definition for this type of Logbook "
                                                         "entry.  Please verify that the form has been defined.  "
                                                         "Thank you.")});
    EXPECT_TRUE(printer.documents.isEmpty());
}

TEST_P(DEFormPrintTest, TheDesignersPreviewShowsItsUnsavedDesignWithSampleTexts)
{
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, 0, "
                                         "'Time:'), (?, 1, 'Party:')"),
                          {category, category}));
    frmDEFormD designer(category, QStringLiteral("Harbour Tour"));
    designer.cboFontNames->setCurrentIndex(0);
    designer.cboFontSize->setCurrentIndex(1);
    designer.txtWidth->setText(QStringLiteral("8.5"));
    designer.chkFormFields.at(5)->setChecked(true);
    // Row 1 is Party:, and the double click puts it on the form. Time: is never picked and so must
    // be absent from the preview.
    designer.lstDynamic->setCurrentRow(1);
    designer.lstDynamic_DblClick();
    designer.optValediction.at(0)->setChecked(true);
    QStringList rows;
    double pageWidth = 0;
    qint32 previewedCategory = 0;
    // The values are copied while the preview is open, because the window may no longer exist once
    // the click handler returns.
    prompt.onModal([&](QObject* shown) {
        auto* preview = qobject_cast<frmDEForm*>(shown);
        previewedCategory = preview->logTypeId();
        rows = tableRows(preview->vp->document());
        pageWidth = preview->vp->builder().PageWidth();
        return 1;
    });
    designer.cmdPreview_Click();
    EXPECT_EQ(previewedCategory, category);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Your Request: xxxx"), QStringLiteral("Party: xxxx"), QString(),
                                 QStringLiteral("Sincerely, Zedodidur Name, Job Title")}));
    // The width typed in inches arrives in twips: 8.5 * 1440 = 12240.
    EXPECT_DOUBLE_EQ(pageWidth, 8.5 * 1440);
    EXPECT_FALSE(DEFormExists(category)) << "nothing is saved";
}

QUORVEL_DB_TEST_SUITE(DEFormPrintTest);

} // namespace
