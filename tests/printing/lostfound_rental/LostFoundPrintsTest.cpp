// The lost-and-found forms and list, read from the page model of the print windows.
#include "LetterFixture.h"

#include <printing/lostfound_rental/LostFoundPrints.h>
#include <printing/lostfound_rental/LostFoundRentalReports.h>

#include "ScriptedPrompt.h"

namespace {

// One point is 20 twips, at 1440 twips to the inch. It serves as the tolerance where a position
// depends on font metrics or rounding, while coordinates that the reports fix themselves are
// mostly compared to within 1 twip.
constexpr double kPoint = 20; // twips

// Stands in for the five windows the reports read from. A test fills `values`, prints by report
// key and reads the resulting document through the static helpers below. The values stay in place
// between prints of one test, so a second print sees everything the first one saw unless the test
// overwrites it.
class LostFoundPrintsTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterLostFoundRentalReports();
        // The source is set through a free function and not on the fixture, so it would outlast
        // the test object. TearDown therefore replaces it with an empty one.
        SetReportOptionSource({GetValueFromKey, GetStringValue, GetBooleanValue});
        request.options.conciergeName = QStringLiteral("Manager");
        // Each window name gets its own reader. The lambda looks a control up at the moment the
        // report asks, so values set after SetUp, or changed between two prints, are still seen.
        // Capturing the name as a QLatin1String is enough because it points at a string literal.
        for (const char* window : {"frmLostFound", "frmLostLost", "frmLostMatched", "frmLostDisposed", "frmLostAndFound"})
            request.context.add(QLatin1String(window), [this, name = QLatin1String(window)](const QString& control) {
                // The comparison leaves out the window, so a control of that name fails in
                // whichever of the five windows it is read from.
                if (control == failing)
                    throw ReportError{failure, QStringLiteral("Forced")};
                // A control that was never set yields an invalid QVariant and no error, which lets
                // a test fill in just the fields it is about.
                return values.value(QString(name) + QLatin1Char('.') + control);
            });
    }
    void TearDown() override
    {
        // Undoes the global option source before the base fixture takes its own state down, the
        // reverse of the order in SetUp.
        SetReportOptionSource({});
        LetterTest::TearDown();
    }
    void set(const QString& window, const QString& control, const QVariant& value)
    {
        // The key is the window and the control joined by a dot, as in "frmLostFound.cboStorage".
        // The reader in SetUp builds the same key, so the two must change together. Setting a
        // control again replaces its value.
        values[window + QLatin1Char('.') + control] = value;
    }
    void setDisclaimer(const char* name, const QString& text)
    {
        // Deleting first leaves exactly one row for the name, whether or not the database already
        // had a text for it. A failed ASSERT here leaves this helper but not the calling test,
        // which goes on and then fails on the missing text.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM GlobalString WHERE StringName = ?"), {QLatin1String(name)}));
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO GlobalString (StringName, StringValue) VALUES (?, ?)"),
                              {QLatin1String(name), text}));
    }
    void found(const char* control, const QVariant& value) { set(QStringLiteral("frmLostFound"), QLatin1String(control), value); }
    void lost(const char* control, const QVariant& value) { set(QStringLiteral("frmLostLost"), QLatin1String(control), value); }

    void foundItem()
    {
        found("lblItemID", QStringLiteral("1234"));
        found("txtFound(0)", QStringLiteral("Blue silk scarf"));
        found("txtFound(1)", QStringLiteral("25.00"));
        found("txtFound(2)", QStringLiteral("T-88"));
        // Visibility is looked up like any other control, under the name with ".Visible" appended.
        // The tag test switches it to choose between the tag and the item id.
        found("txtFound(2).Visible", true);
        found("txtFound(3)", QStringLiteral("Pat Finder"));
        found("txtFound(4)", QStringLiteral("1204"));
        found("txtSelect(0)", QStringLiteral("3/14/2009"));
        found("cboLocation", QStringLiteral("Lobby"));
        found("cboStorage", QStringLiteral("Safe"));
        found("cboCategory", QStringLiteral("Clothing"));
        found("cboDisposition", QStringLiteral("Held"));
        // The captions count from 1 and the slots from 0. Slots 1 and 3 carry their own default
        // captions, "Custom (2):" and "Custom (4):", and are expected to print empty. Slot 2
        // carries the default caption of slot 1, which is not its own, so it is expected to print.
        const char* captions[] = {"Colour:", "Custom (2):", "Custom (2):", "Custom (4):", "Size:"};
        for (int i = 0; i < 5; ++i) {
            // The temporary byte array lives until the end of the full statement, so the pointer
            // handed to found() stays valid for the whole call.
            found(QStringLiteral("lblUdCat(%1)").arg(i).toLatin1().constData(), QLatin1String(captions[i]));
            found(QStringLiteral("cboUdItems(%1)").arg(i).toLatin1().constData(),
                  QStringLiteral("value %1").arg(i));
        }
        found("LastStatusBy.Name", QStringLiteral("Ann Smith"));
        found("LastStatusDateTime", QStringLiteral("2009/03/14 16:45"));
    }

    // The text item of that text on a page.
    static const PageItem* item(const ReportDocument& document, const QString& text, int page = 0)
    {
        // A page that does not exist gives null, just as a missing text does, so a test can ask
        // for an item without checking the page count first.
        if (page >= document.pages.size())
            return nullptr;
        // The match is on the whole text, blanks included, and the first one in item order wins.
        // The pointer refers into the document, so the window that owns it must stay alive while
        // the pointer is used.
        for (const PageItem& it : document.pages[page].items) {
            if (it.kind == ItemKind::Text && it.text == text)
                return &it;
        }
        return nullptr;
    }
    static QList<QRectF> lines(const ReportDocument& document, int page = 0)
    {
        QList<QRectF> found;
        // value() gives an empty page when the index is out of range, so the result is then an
        // empty list. The loop binds to a member of that temporary page, which keeps it alive
        // until the loop ends.
        for (const PageItem& it : document.pages.value(page).items) {
            if (it.kind == ItemKind::Line)
                found << it.box;
        }
        return found;
    }
    static bool hasLine(const QList<QRectF>& all, double x1, double x2, double y)
    {
        for (const QRectF& line : all) {
            // The two ends must agree to within a twip, but the height on the page may be off by
            // up to a point, because callers often derive it from the box of a text. The height
            // check rejects the sides of frames and other vertical lines.
            if (qAbs(line.left() - x1) < 1 && qAbs(line.right() - x2) < 1 && qAbs(line.top() - y) < kPoint &&
                line.height() < 1)
                return true;
        }
        return false;
    }
    // The bottom of the last table's row laid out: where the builder stands after the report.
    static double endY(const frmPrintLH& window) { return window.vp->builder().CurrentY(); }
    QString shot(const ReportDocument& document, const QString& name, int page = 0)
    {
        // Every call doubles as a layout check of the whole document, although just the one page
        // is saved as a picture. The check does not stop the test, so the picture is still written
        // when faults are found and can be looked at.
        QStringList faults = LayoutFaults(document);
        // A paragraph of one blank (after a fill-in line) shows nothing.
        faults.removeIf([](const QString& fault) { return fault.endsWith(QStringLiteral(" /  ")); });
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ": " << faults.join(QLatin1Char('\n')).toStdString();
        return SavePageShot(document.pages.value(page), name);
    }

    // What the windows show, keyed "window.control". The readers registered in SetUp consult it
    // live.
    QHash<QString, QVariant> values;
    // The control whose reading throws, named without its window. While it is empty, no named
    // control fails.
    QString failing;
    // The error number thrown for the failing control. With 5 the form is abandoned and a dialog
    // is shown; with kSkippableError just the one cell stays empty.
    int failure = 5;
    // Takes the place of the user at dialogs. An expected dialog needs its answer queued before
    // the print, and an empty texts() afterwards shows that none came up.
    ScriptedPrompt prompt;
};

using LostFoundPrints = LostFoundPrintsTest;

// Calls HandlingOf directly, so this needs neither a database nor a window.
TEST(LostFoundHandling, TheStaffNamePrintsWholeAndTheStampIsCut)
{
    // The expected time is in each case the last five characters of the stamp, with no check that
    // they are a time: "2009/03/14 16:45" gives "16:45" and "not a date" gives " date". The date,
    // in contrast, is turned round to month, day, year and stays empty when it cannot be read. The
    // name loses its outer blanks but keeps the inner ones.
    const struct
    {
        const char *name, *stamp, *handler, *date, *time;
    } cases[] = {
        {"Ann Smith", "2009/03/14 16:45", "Ann Smith", "03/14/2009", "16:45"},
        {"Jo on Call", "2009/03/14 08:05", "Jo on Call", "03/14/2009", "08:05"},
        {" Ann ", "2031/12/01 23:59", "Ann", "12/01/2031", "23:59"},
        {"", "2009/03/14 16:45", "", "", ""},   // no handler recorded: the block prints empty
        {"Ann", "not a date", "Ann", "", " date"}, // a stamp that is no date leaves the date empty
    };
    for (const auto& c : cases) {
        const HandlingValues v = HandlingOf(QLatin1String(c.name), QLatin1String(c.stamp));
        EXPECT_EQ(v.handler, QLatin1String(c.handler)) << c.name;
        EXPECT_EQ(v.date, QLatin1String(c.date)) << c.name;
        EXPECT_EQ(v.time, QLatin1String(c.time)) << c.name;
    }
}

TEST(LostFoundHandling, APictureIsFittedInsideItsSquareAndCentred)
{
    // The scale is the smaller of the two ratios, and the space left over is halved. A 400 by 200
    // picture is scaled by 8 to 3200 by 1600 and moves down by (3200 - 1600) / 2 = 800, from 5000
    // to 5800. The 100 by 400 one becomes 800 wide and moves right by 1200. The 50 by 50 one is
    // enlarged to fill the square.
    const QRectF square(7900, 5000, 3200, 3200);
    EXPECT_EQ(FittedPictureBox(QSizeF(400, 200), square), QRectF(7900, 5800, 3200, 1600));
    EXPECT_EQ(FittedPictureBox(QSizeF(100, 400), square), QRectF(9100, 5000, 800, 3200));
    EXPECT_EQ(FittedPictureBox(QSizeF(50, 50), square), square);
}

TEST_P(LostFoundPrints, TheFoundFormPlacesItsBandGridHandlingPhotoAndDisclaimer)
{
    foundItem();
    // Twice as wide as high, so that the fitted picture differs from the square and a wrong scale
    // or offset shows up in the check of its box below.
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    found("imgArtWork", photo);
    setDisclaimer("LF_Found_Disclaimer", QStringLiteral("Items are held for 90 days."));
    const auto window = print(QStringLiteral("ZUROPrintFoundItem"));
    const ReportDocument& document = window->vp->document();
    ASSERT_EQ(document.pages.size(), 1);
    const auto all = tables(document);
    // In order these are the header band, the grid of fields, the description heading, the
    // description text and the disclaimer. The checks below go by these positions, so a table
    // added to the form shifts them.
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0][0], TextList({"", "Found Property Form", "Item ID: 1234 "}));
    EXPECT_EQ(all[0][1].value(0), QStringLiteral("Found By: Pat Finder"));
    // The user-defined slots: a named one, the slot's own "Custom (n):" caption empty, the same
    // caption in another slot printed.
    const QList<QStringList> expected = {
        TextList({"Where Found:", "Lobby", "Colour:", "value 0"}),
        TextList({"Room Number:", "1204", "", ""}),
        TextList({"Storage Location:", "Safe", "Custom (2):", "value 2"}),
        TextList({"Item Category:", "Clothing", "", ""}),
        TextList({"Date Found:", "3/14/2009", "Size:", "value 4"}),
        TextList({"Estimated Value:", "25.00", "Disposition:", "Held"}),
    };
    EXPECT_EQ(all[1], expected);
    EXPECT_EQ(all[2][0].value(0), QStringLiteral("Item Description"));
    EXPECT_EQ(all[3][0].value(0), QStringLiteral("Blue silk scarf"));
    EXPECT_EQ(all[4][0].value(0), QStringLiteral("Items are held for 90 days."));

    // The header band starts at the left margin, three 2.4-inch columns wide.
    const PageItem* title = item(document, QStringLiteral("Found Property Form"));
    ASSERT_NE(title, nullptr);
    // The title belongs in the second column, which runs from 720 + 3456 = 4176 to 720 + 6912 =
    // 7632, with a point of slack at each side.
    EXPECT_GT(title->box.left(), 720 + 3456 - kPoint);
    EXPECT_LT(title->box.right(), 720 + 2 * 3456 + kPoint);

    // The handling block: values at 2600 above lines to 6500, the labels at the left margin.
    const QList<QRectF> drawn = lines(document);
    // Carries the top of the last value found, so that handler, date and time must stand below one
    // another in that order.
    double previous = 0;
    for (const char* value : {"Ann Smith", "03/14/2009", "16:45"}) {
        const PageItem* text = item(document, QLatin1String(value));
        ASSERT_NE(text, nullptr) << value;
        EXPECT_NEAR(text->box.left(), 2600, 1) << value;
        EXPECT_GT(text->box.top(), previous);
        previous = text->box.top();
        EXPECT_TRUE(hasLine(drawn, 2600, 6500, text->box.bottom())) << value;
    }
    const PageItem* handled = item(document, QStringLiteral("Handled By:"));
    ASSERT_NE(handled, nullptr);
    EXPECT_NEAR(handled->box.left(), 720, 1);
    EXPECT_NEAR(handled->box.top(), item(document, QStringLiteral("Ann Smith"))->box.top(), 1);
    ASSERT_NE(item(document, QStringLiteral("Finder's Signature:")), nullptr);

    // The photograph: frame, grey band and word; the wide picture fitted in the square.
    const double y0 = handled->box.top();
    // The square for the picture spans 7900 to 11100 and starts level with "Handled By:". The
    // frame lies just outside it, one twip out at the left and top and two at the right and
    // bottom, hence 7899, 11102, y0 - 1 and y0 + 3202.
    EXPECT_TRUE(hasLine(drawn, 7899, 11102, y0 - 1));
    EXPECT_TRUE(hasLine(drawn, 7899, 11102, y0 + 3202));
    const auto pictures = PlacedPictures(document);
    ASSERT_FALSE(pictures.isEmpty());
    // The last picture is taken because a logo, when the options ask for one, is placed before it.
    // The photograph is scaled to 3200 by 1600 and so begins 800 below the top of the square.
    EXPECT_EQ(pictures.last().second, QRectF(7900, y0 + 800, 3200, 1600));
    // The band sits directly on the frame: 400 high, ending at y0, and as wide as the frame, since
    // 7899 + 3203 = 11102. The loop looks for one rectangle that matches in place, size and
    // colour.
    bool band = false;
    for (const PageItem& it : document.pages[0].items)
        band = band || (it.kind == ItemKind::Rect && it.box == QRectF(7899, y0 - 400, 3203, 400) &&
                        it.color == QColor(224, 224, 224));
    EXPECT_TRUE(band);
    const PageItem* word = item(document, QStringLiteral("Photo"));
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->box.left(), 9200, 1);
    EXPECT_NEAR(word->box.top(), y0 - 300, 1);

    // The disclaimer reaches the bottom margin.
    EXPECT_NEAR(endY(*window), 15840 - 720, kPoint);
    shot(document, QStringLiteral("LostFound_FoundForm"));
}

TEST_P(LostFoundPrints, AFoundItemWithoutHandlerOrPhotoStillPrintsTheBlockAndAFullPageRunsOn)
{
    foundItem();
    found("LastStatusBy.Name", QString());
    const auto window = print(QStringLiteral("ZUROPrintFoundItem"));
    const ReportDocument& document = window->vp->document();
    EXPECT_TRUE(prompt.texts().isEmpty());
    for (const char* label : {"Handled By:", "Date Handled:", "Time Handled:", "Finder's Signature:", "Photo"})
        EXPECT_NE(item(document, QLatin1String(label)), nullptr) << label;
    // The stamp is still set by foundItem(), so this shows that a missing handler also suppresses
    // the date and time beside it.
    EXPECT_EQ(item(document, QStringLiteral("16:45")), nullptr);
    // The logo is the one picture that may remain once there is no photograph, and it counts just
    // when the option for it is on.
    EXPECT_TRUE(PlacedPictures(document).isEmpty() ||
                PlacedPictures(document).size() == (request.options.useLHLogo ? 1 : 0));
    EXPECT_EQ(tables(document).size(), 5);

    // A description that leaves less than a line below the lost form's signature line: the
    // disclaimer takes one line on page 2 and the form above it stays whole on page 1.
    setDisclaimer("LF_Lost_Disclaimer", QStringLiteral("Held for 90 days."));
    lost("LastStatusBy.Name", QStringLiteral("Ann Smith"));
    lost("LastStatusDateTime", QStringLiteral("2009/03/14 16:45"));
    bool ranOn = false;
    // How many lines fill the page depends on the fonts at hand, so the description grows line by
    // line until the wanted break occurs. The first length that gives two pages with the signature
    // still on page 1 is checked, and the search ends there.
    for (int lines = 10; lines < 40 && !ranOn; ++lines) {
        lost("txtLost(0)", QString(QString(QStringLiteral("line\n")).repeated(lines) + QStringLiteral("end")));
        const auto full = print(QStringLiteral("ZUROPrintLostItem"));
        const ReportDocument& doc = full->vp->document();
        int signaturePage = -1;
        doc.findText(QStringLiteral("Reporter's Signature:"), &signaturePage);
        if (doc.pages.size() == 2 && signaturePage == 0) {
            ranOn = true;
            EXPECT_TRUE(doc.texts(1).contains(QStringLiteral("Held for 90 days.")));
            EXPECT_FALSE(doc.texts(0).contains(QStringLiteral("Held for 90 days.")));
            SavePageShot(doc.pages[0], QStringLiteral("LostFound_LostFormFull"));
        }
    }
    // Without this the test would pass with nothing checked if no length between 10 and 39
    // produced the break.
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(LostFoundPrints, AFailureInAPropertyFormShowsWhereAndPrintsNothing)
{
    foundItem();
    request.noPreviewOnce = true;
    failing = QStringLiteral("cboStorage");
    // The dialog names the procedure that failed, which is not always the report key:
    // "ZUROPrintLostItem" reports itself as "PrintLostItem".
    const struct
    {
        const char *key, *procedure;
    } cases[] = {{"ZUROPrintFoundItem", "ZUROPrintFoundItem"},
                 {"ZUROPrintLostItem", "PrintLostItem"},
                 {"ZUROPrintDisposedItem", "ZUROPrintDisposedItem"},
                 {"PrintFoundItem", "PrintFoundItem"}};
    for (const auto& c : cases) {
        // Each form must be made to fail on a control that it really reads: the storage place for
        // the two found forms, the category for the lost one and txtDisposed(21) for the disposal
        // form.
        failing = QLatin1String(c.key) == QLatin1String("ZUROPrintFoundItem") || QLatin1String(c.key) == QLatin1String("PrintFoundItem")
                      ? QStringLiteral("cboStorage")
                  : QLatin1String(c.key) == QLatin1String("ZUROPrintLostItem") ? QStringLiteral("cboCategory")
                                                                                : QStringLiteral("txtDisposed(21)");
        // Clearing drops the text of the previous form, so the comparison below also proves that
        // each failure shows exactly one dialog. The answer has to be queued before the print that
        // raises it.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        print(QLatin1String(c.key));
        EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("Error: 5\r\nOccurred at:  ") + QLatin1String(c.procedure) +
                                              QStringLiteral(" of Form frmPrintLH\r\nDescription:Forced")});
    }
    // Checked once after all four forms: none of them may have sent a partly built document to the
    // printer.
    EXPECT_TRUE(printer.documents.isEmpty());
}

TEST_P(LostFoundPrints, TheTagFollowsThePaperSize)
{
    foundItem();
    QImage photo(100, 100, QImage::Format_RGB32);
    photo.fill(Qt::red);
    found("imgArtWork", photo);
    // The column widths are 20, 30 and 50 percent of the page width less two margins of 1080. On
    // Letter that is 12240 - 2160 = 10080, giving 2016, 3024 and 5040; on A4 it is 9746, giving
    // 1949, 2924 and 4873 after rounding. h1 and h2 are the row heights of the upper and the lower
    // table.
    const struct
    {
        int paper;
        double pageWidth, pageHeight;
        QList<double> widths;
        double h1, h2;
    } cases[] = {
        {1, 12240, 15840, {2016, 3024, 5040}, 824, 300},
        {9, 11906, 16838, {1949, 2924, 4873}, 886, 322},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        request.options.lhPaperSize = c.paper;
        const auto window = print(QStringLiteral("PrintFoundItem"));
        const ReportDocument& document = window->vp->document();
        // On A4 the 87-underscore notes lines are wider than the page and wrap, so the signature
        // row runs onto a second page; on Letter the tag is one page.
        ASSERT_EQ(document.pages.size(), c.paper == 1 ? 1 : 2);
        ASSERT_EQ(document.pages[0].size, QSizeF(c.pageWidth, c.pageHeight));
        const FlowBlock* upper = nullptr;
        const FlowBlock* lower = nullptr;
        // The first table met becomes the upper one, and each later table replaces the lower, so
        // that ends up as the last in the flow. Both pointers refer into the document of the
        // current window.
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table)
                (upper ? lower : upper) = &block;
        }
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->widths, c.widths);
        EXPECT_EQ(upper->rows[1][0].text, QStringLiteral("TAG#  T-88"));
        EXPECT_EQ(upper->rows[1][1].text, QStringLiteral("Date Found:  3/14/2009"));
        EXPECT_EQ(lower->rows.size(), 22);
        EXPECT_EQ(lower->rows[21][0].text, QStringLiteral("Signature: __________________________________"));
        EXPECT_EQ(lower->rows[11][0].text, QString(87, QLatin1Char('_')));
        // The upper table's top row and the photograph square over rows 4 to 8.
        const PageItem* heading = item(document, QStringLiteral("Found Item Details"));
        ASSERT_NE(heading, nullptr);
        // The top margin, three quarters of an inch like the side margins of the tag.
        const double top = 1080;
        const auto pictures = PlacedPictures(document);
        ASSERT_EQ(pictures.size(), 1);
        // Worked for Letter: the side is 5 * 824 = 4120 and the top is 1080 + 3 * 824 = 3552. The
        // right half runs from 6120 to the margin at 11160, which puts the centre of the picture
        // at 6120 + 5040 / 2 = 8640.
        const double side = 5 * c.h1; // narrower than the half page: the square is centred across
        const double half = c.pageWidth / 2;
        EXPECT_NEAR(pictures[0].second.top(), top + 3 * c.h1, 1);
        EXPECT_NEAR(pictures[0].second.height(), side, 1);
        EXPECT_NEAR(pictures[0].second.center().x(), half + (half - 1080) / 2, 1);
        const PageItem* returned = item(document, QStringLiteral("Date Returned: ______________________________"));
        ASSERT_NE(returned, nullptr);
        // The lower table begins at the middle of the page and this is its fourth row, so on
        // Letter it stands near 7920 + 3 * 300 = 8820.
        EXPECT_NEAR(returned->box.top(), c.pageHeight / 2 + 3 * c.h2, kPoint);
        EXPECT_TRUE(hasLine(lines(document), 1080, c.pageWidth - 1080, c.pageHeight / 2));
        if (c.paper == 1)
            shot(document, QStringLiteral("LostFound_Tag"));
    }
    // With the item id as the tag the tag box is hidden and the id prints.
    found("txtFound(2).Visible", false);
    request.options.lhPaperSize = 1;
    EXPECT_EQ(tables(print(QStringLiteral("PrintFoundItem"))->vp->document())[0][1][0], QStringLiteral("ID#  1234"));
    found("txtFound(2).Visible", true);
    found("txtFound(2)", QString());
    EXPECT_EQ(tables(print(QStringLiteral("PrintFoundItem"))->vp->document())[0][1][0], QStringLiteral("TAG#  "));
}

TEST_P(LostFoundPrints, TheLostFormPrintsTheReporterAndTheHandlingBlock)
{
    lost("txtItemID", QStringLiteral("77"));
    lost("txtLost(0)", QStringLiteral("Black wallet"));
    lost("txtLost(1)", QStringLiteral("40.00"));
    lost("txtLost(11)", QStringLiteral("ida@example.com"));
    lost("txtLost(5)", QStringLiteral("Springfield"));
    lost("cboLocation", QStringLiteral("Pool"));
    lost("LastStatusBy.Name", QStringLiteral("Jo on Call"));
    lost("LastStatusDateTime", QStringLiteral("2009/03/14 08:05"));
    const auto window = print(QStringLiteral("ZUROPrintLostItem"));
    const ReportDocument& document = window->vp->document();
    ASSERT_EQ(document.pages.size(), 1);
    const auto all = tables(document);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[0][0], TextList({"", "Lost Property Form", "Item ID: 77 "}));
    EXPECT_EQ(all[0][1].value(0), QStringLiteral("Reported By:  ")); // blank names: the separating blank
    EXPECT_EQ(all[1].size(), 7);
    EXPECT_EQ(all[1][0], TextList({"Where Lost:", "Pool", "Address:", ""}));
    EXPECT_EQ(all[1][1], TextList({"Room Number:", "", "City:", "Springfield"}));
    EXPECT_EQ(all[1][6].value(0), QStringLiteral("Email Address:"));
    EXPECT_EQ(all[1][6].value(1), QStringLiteral("ida@example.com"));
    // Unlike the found form, this one keeps the heading and the description as two rows of one
    // table, and the text starts with a line break.
    EXPECT_EQ(all[2], (QList<QStringList>{TextList({"Item Description"}), TextList({"\r\nBlack wallet"})}));
    for (const char* value : {"Jo on Call", "03/14/2009", "08:05"}) {
        const PageItem* text = item(document, QLatin1String(value));
        ASSERT_NE(text, nullptr) << value;
        EXPECT_NEAR(text->box.left(), 2600, 1);
        EXPECT_TRUE(hasLine(lines(document), 2600, 6500, text->box.bottom())) << value;
    }
    ASSERT_NE(item(document, QStringLiteral("Reporter's Signature:")), nullptr);
    EXPECT_NEAR(endY(*window), 15840 - 720, kPoint);
    EXPECT_TRUE(prompt.texts().isEmpty());
    shot(document, QStringLiteral("LostFound_LostForm"));
}

TEST_P(LostFoundPrints, TheClaimFormOfBothWindowsPrintsItsRowsAndSignatureBlock)
{
    const QString disposed = QStringLiteral("frmLostDisposed"), matched = QStringLiteral("frmLostMatched");
    for (const QString& w : {disposed, matched}) {
        // Each control holds its own number, so the text of a printed cell tells which control it
        // was read from. Numbers 12 and 13 are emptied afterwards, which leaves just the
        // separating blank in the "Claimed By" cell.
        for (int i = 0; i <= 26; ++i)
            set(w, QStringLiteral("txtDisposed(%1)").arg(i), QStringLiteral("d%1").arg(i));
        set(w, QStringLiteral("txtDisposed(12)"), QString());
        set(w, QStringLiteral("txtDisposed(13)"), QString());
    }
    set(disposed, QStringLiteral("lblItemID"), QStringLiteral("55"));
    set(matched, QStringLiteral("lblLostID"), QStringLiteral("0"));
    set(matched, QStringLiteral("lblFoundID"), QStringLiteral("56"));
    set(matched, QStringLiteral("txtSelect(0)"), QStringLiteral("3/6/2024"));
    set(matched, QStringLiteral("txtSelect(1)"), QStringLiteral("3/5/2024"));
    set(matched, QStringLiteral("cboReturned"), QStringLiteral("Mailed"));
    setDisclaimer("LF_Disposed_Disclaimer", QStringLiteral("Released to the claimant."));
    // Both reports share one layout but draw some cells from different controls. The disposal
    // window supplies d8, d26 and d25, where the matched window uses its two date fields and
    // cboReturned. The matched form prints the lost id even when it is 0, not the found id 56, and
    // its handler is the concierge name set in SetUp.
    const struct
    {
        const char* key;
        QString id, disposedDate, returned, how, handler;
    } cases[] = {
        {"ZUROPrintDisposedItem", QStringLiteral("Item ID: 55 "), QStringLiteral("d8"), QStringLiteral("d26"),
         QStringLiteral("d25"), QString()},
        {"ZUROPrintMatchedItem", QStringLiteral("Item ID: 0 "), QStringLiteral("3/5/2024"), QStringLiteral("3/6/2024"),
         QStringLiteral("Mailed"), QStringLiteral("Manager")},
    };
    double lastEnd = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto window = print(QLatin1String(c.key));
        const ReportDocument& document = window->vp->document();
        ASSERT_EQ(document.pages.size(), 1);
        const auto all = tables(document);
        ASSERT_EQ(all.size(), 4);
        EXPECT_EQ(all[0][0], (QStringList{QString(), QStringLiteral("Claim / Disposal Property Form"), c.id}));
        ASSERT_EQ(all[1].size(), 12);
        EXPECT_EQ(all[1][0], TextList({"Claimed By", " ", "Found By:", "d5"}));
        EXPECT_EQ(all[1][4], (QStringList{QStringLiteral("Address:"), QStringLiteral("d14"),
                                          QStringLiteral("Date Disposed:"), c.disposedDate}));
        EXPECT_EQ(all[1][5].value(3), c.returned);
        EXPECT_EQ(all[1][6].value(3), c.how);
        EXPECT_EQ(all[1][9], TextList({"Work Phone:", "d19", "Return Notes:", "d24"}));
        EXPECT_EQ(all[1][10].mid(0, 2), TextList({"Other Phone:", "d20"}));
        EXPECT_EQ(all[1][11], TextList({"Email Address:", "d21", "Item Category:", "d1"}));
        EXPECT_EQ(all[2][1].value(0), QStringLiteral("\r\nd0"));
        EXPECT_EQ(all[3][0].value(0), QStringLiteral("Released to the claimant."));

        // The signature block: captions at 3000 and 7000 under lines from 3000 to 10000.
        const PageItem* officer = item(document, QStringLiteral("Name of L&F Officer & TM#"));
        const PageItem* claimant = item(document, QStringLiteral("Name of Claimant"));
        ASSERT_TRUE(officer && claimant);
        EXPECT_NEAR(officer->box.left(), 3000, 1);
        EXPECT_NEAR(claimant->box.left(), 3000, 1);
        EXPECT_TRUE(hasLine(lines(document), 3000, 10000, officer->box.top()));
        EXPECT_TRUE(hasLine(lines(document), 3000, 10000, claimant->box.top()));
        // The caption appears twice, once for the officer and once for the claimant. item() would
        // return just the first of them, so the items are counted here.
        int signatures = 0;
        for (const PageItem& it : document.pages[0].items) {
            if (it.kind == ItemKind::Text && it.text == QLatin1String("Signature")) {
                ++signatures;
                EXPECT_NEAR(it.box.left(), 7000, 1);
            }
        }
        EXPECT_EQ(signatures, 2);
        const PageItem* handled = item(document, QStringLiteral("Handled By:"));
        ASSERT_NE(handled, nullptr);
        // An empty handler means that the case makes no claim about a name, so the check is
        // skipped.
        const PageItem* name = c.handler.isEmpty() ? nullptr : item(document, c.handler);
        if (!c.handler.isEmpty()) {
            ASSERT_NE(name, nullptr);
            EXPECT_NEAR(name->box.left(), 3000, 1);
            EXPECT_NEAR(name->box.top(), handled->box.top(), 1);
        }
        // The disclaimer runs from the end of the block to the bottom margin.
        EXPECT_NEAR(endY(*window), 15840 - 720, kPoint);
        lastEnd = claimant->box.bottom();
        shot(document, QLatin1String(c.key));
    }
    EXPECT_GT(lastEnd, 0);
}

TEST_P(LostFoundPrints, TheAcknowledgementPrintsTheOwnerUnderTheLogoOnEveryPage)
{
    const QString w = QStringLiteral("frmLostMatched");
    set(w, QStringLiteral("txtDisposed(0)"), QStringLiteral("Blue scarf"));
    set(w, QStringLiteral("txtDisposed(3)"), QStringLiteral("Pool"));
    set(w, QStringLiteral("txtDisposed(15)"), QStringLiteral("Springfield"));
    set(w, QStringLiteral("txtDisposed(16)"), QStringLiteral("IL"));
    set(w, QStringLiteral("txtDisposed(17)"), QStringLiteral("62701"));
    QImage logo(192, 96, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Qt reads GIF files but does not write them, so PNG data is stored under the .gif name first.
    // The second call, which goes by the suffix, is a fallback.
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG") ||
                logo.save(folder + QStringLiteral("picQRLogo.gif")));
    for (bool useLogo : {true, false}) {
        SCOPED_TRACE(useLogo);
        request.options.useLHLogo = useLogo;
        const auto window = print(QStringLiteral("PrintMatchedItemSheet"));
        const ReportDocument& document = window->vp->document();
        ASSERT_EQ(document.pages.size(), 1);
        EXPECT_EQ(PlacedPictures(document).size(), useLogo ? 1 : 0);
        const PageItem* title = item(document, QStringLiteral("Acknowledgement of Returned Lost Item"));
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->font.bold);
        // The sheet starts 0.1 inch below the logo's place: 0.5 inch down, 1 inch high when the
        // window loaded the logo (it loads none with the logo off).
        const double start = (useLogo ? 1.6 : 0.6) * 1440;
        EXPECT_GT(title->box.top(), start);
        EXPECT_LT(title->box.top(), start + 3 * 300);
        // The middle between margins of one inch is 1440 + 9360 / 2 = 6120, the centre of the
        // page. Two points of slack allow for the measured width of the title.
        EXPECT_NEAR(title->box.center().x(), 1440 + (12240 - 2880) / 2.0, 2 * kPoint)
            << title->box.left() << " " << title->box.width();
        const auto all = tables(document);
        ASSERT_EQ(all.size(), 2);
        EXPECT_EQ(all[0][0], TextList({"Item Description", "Blue scarf"}));
        EXPECT_EQ(all[1][0], TextList({"Name", " "}));
        EXPECT_EQ(all[1][2], TextList({"City, State", "Springfield, IL   62701"}));
        if (useLogo)
            shot(document, QStringLiteral("LostFound_Acknowledgement"));
    }
    // Empty city and state (no lone comma), and a value whose reading fails skippably: only that cell is empty.
    set(w, QStringLiteral("txtDisposed(15)"), QString());
    set(w, QStringLiteral("txtDisposed(16)"), QString());
    failing = QStringLiteral("txtDisposed(3)");
    // With this error number the report carries on. The cell for txtDisposed(3) stays empty, its
    // neighbours print as before and no dialog appears, in contrast to the forms that stop at
    // error 5.
    failure = kSkippableError;
    const auto window = print(QStringLiteral("PrintMatchedItemSheet"));
    const auto all = tables(window->vp->document());
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0][2], TextList({"Where Lost", ""}));
    EXPECT_EQ(all[0][0], TextList({"Item Description", "Blue scarf"}));
    // With city and state empty, the blanks that would stand before the postal code go as well.
    EXPECT_EQ(all[1][2], TextList({"City, State", "62701"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(LostFoundPrints, TheListPrintsFiveColumnsUnderTheHeadingOfItsKind)
{
    // One heading row and 300 data rows, enough for more than three pages, so that the repeated
    // heading can be checked past the first page. The columns for the finder and the photo name
    // are there to show that they are left out.
    GridSnapshot grid;
    grid.fixedRows = 1;
    grid.cells = {TextList({"ID", "Category", "Item Description", "Date Found", "Location Found", "Finder", "PhotoName"})};
    for (int i = 1; i <= 300; ++i)
        grid.cells << QStringList{QString::number(i), QStringLiteral("Clothing"), QStringLiteral("Scarf %1").arg(i),
                                  QStringLiteral("3/14/2009"), QStringLiteral("Lobby"), QStringLiteral("Pat"),
                                  QStringLiteral("p.jpg")};
    set(QStringLiteral("frmLostAndFound"), QStringLiteral("grdSearch"), QVariant::fromValue(grid));
    // The report title carries a number that selects the heading. A value that matches none, such
    // as "x", still prints the list but without a heading.
    const struct
    {
        const char *title, *heading;
    } cases[] = {{"0", "Lost Items List"}, {"1", "Found Items List"}, {"2", "Disposed Items List"}, {"x", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        request.reportTitle = QLatin1String(c.title);
        const auto window = printObj(QStringLiteral("PrintLostFoundList"));
        const ReportDocument& document = window->vp->document();
        ASSERT_GT(document.pages.size(), 3);
        EXPECT_EQ(document.pages[0].orientation, 1);
        // On each page the expected heading must be present and the other two absent. For "x" all
        // three must be absent.
        for (int page = 0; page < document.pages.size(); ++page) {
            const QStringList texts = document.texts(page);
            for (const char* heading : {"Lost Items List", "Found Items List", "Disposed Items List"})
                EXPECT_EQ(texts.contains(QLatin1String(heading)), c.heading && qstrcmp(heading, c.heading) == 0)
                    << page;
        }
        const FlowBlock* list = nullptr;
        // Keeps the last table of the flow, so any table placed before the list does not matter.
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table)
                list = &block;
        }
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rows.size(), 301);
        // Five columns come from the grid. The sixth has an empty heading and is empty in the last
        // row too, so the finder does not print although the grid holds one.
        ASSERT_EQ(list->rows[0].size(), 6);
        QStringList heading;
        for (const FlowCell& cell : list->rows[0])
            heading << cell.text;
        EXPECT_EQ(heading, TextList({"ID", "Category", "Item Description", "Date Found", "Location Found", ""}));
        EXPECT_TRUE(list->rows[0][0].font.bold);
        EXPECT_FALSE(list->rows[1][0].font.bold);
        EXPECT_EQ(list->rows[300][2].text, QStringLiteral("Scarf 300"));
        EXPECT_TRUE(list->rows[300][5].text.isEmpty());
        if (c.heading && qstrcmp(c.title, "1") == 0)
            shot(document, QStringLiteral("LostFound_List"));
    }
}

} // namespace

// The captions as a new database stores them, none set by the test.
class NewSiteLostFoundPrints : public LostFoundPrintsTest
{
public:
    // Set in the constructor because googletest constructs the fixture before it calls SetUp, so
    // the flag is already in place when the base class prepares the database.
    NewSiteLostFoundPrints() { ownCaptions = false; }
};

TEST_P(NewSiteLostFoundPrints, AFreshDatabasePrintsTheFormsLabels)
{
    foundItem();
    lost("txtItemID", QStringLiteral("77"));
    lost("txtLost(0)", QStringLiteral("Black wallet"));
    lost("cboLocation", QStringLiteral("Pool"));
    // Holds the wording expected from the stored captions. Values set above are mixed in where a
    // caption and its value share one text, as in "Item ID: 1234 ". Positions are left to the
    // tests of the single forms.
    const struct
    {
        const char* report;
        QStringList labels;
    } forms[] = {
        {"ZUROPrintFoundItem",
         TextList({"Found Property Form", "Item ID: 1234 ", "Found By: Pat Finder",
                   "Where Found:", "Room Number:", "Storage Location:", "Item Category:", "Date Found:",
                   "Estimated Value:", "Disposition:", "Item Description", "Handled By:", "Finder's Signature:"})},
        {"ZUROPrintLostItem", TextList({"Lost Property Form", "Item ID: 77 ", "Where Lost:", "Room Number:",
                                        "Email Address:", "Item Description", "Handled By:", "Reporter's Signature:"})},
    };
    for (const auto& form : forms) {
        const auto window = print(QLatin1String(form.report));
        const ReportDocument& document = window->vp->document();
        const QStringList texts = document.texts();
        for (const QString& label : form.labels)
            EXPECT_TRUE(texts.contains(label)) << form.report << ": " << label.toStdString();
        // This also runs the layout check on the stored captions, which may differ in length from
        // those the other tests use.
        shot(document, QStringLiteral("new_site_") + QLatin1String(form.report));
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Cases written with TEST_P run only when their suite is instantiated, so a new parameterised
// fixture needs a line here as well. The plain TEST cases above run without one.
QUORVEL_DB_TEST_SUITE(LostFoundPrints);
QUORVEL_DB_TEST_SUITE(NewSiteLostFoundPrints);
