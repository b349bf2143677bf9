// The guest confirmation letter of one entry, read from its page model, flow and RTF file.
#include "LetterFixture.h"

#include <printing/letters/LetterParts.h>

#include <common/TextChunkStore.h>
#include <logbook/EntrySnapshot.h>
#include <startup/Options.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The card is typed with spaces, 19 characters long, while the masked form expected on the letter
// has 16: twelve x and the last four digits. Searching for the spaced form therefore cannot hit a
// masked value.
const QString kGuestConfirmationCard = QStringLiteral("4111 1111 1111 1111");
const QString kGuestConfirmationMaskedCard = QStringLiteral("xxxxxxxxxxxx1111");
// Put together from the fixture's values: reference date 3/9/2024, time 19:30, caption 30 ("at")
// and caption 4 ("is Confirmed as:"). Changing one of these in the fixture changes this line too.
const QString kDateLine = QStringLiteral("Saturday, March 9, 2024 at 07:30 pm is Confirmed as:");

class ConfirmationTest : public EntryLetterTest
{
public:
    // Runs one whole confirmation and hands back its window. useEntry stores a copy of the entry
    // at this moment, so a test must finish its changes to entry, options and database before the
    // call; later changes do not reach the returned window. The style stays in the request until
    // the next call overwrites it.
    std::unique_ptr<frmPrintLH> confirm(int style)
    {
        request.options.confirmationStyle = qint16(style);
        useEntry(entry);
        return print(QStringLiteral("PrintGuestConfirmation"));
    }
};

// One arrangement of entry and settings with the rows expected from both table styles. The same
// setup serves two runs, so a difference between the two lists comes from the style alone.
struct ConfirmationRowCase
{
    const char* name;
    // May be null when the fixture's own entry is the case. It changes the test's entry in place,
    // and the row test resets that entry before the next case.
    std::function<void(ConfirmationTest&, EntrySnapshot&)> setUp;
    QStringList envelope;   // filled rows and the row count of style 0
    QStringList letterhead; // ... of style 2
};

// Rows as "caption|value" without their number, because the same row stands at different heights
// in the two styles; the number is put in front where a row is used.
const QString kGuestConfirmationName = QStringLiteral("Confirmation for:|Ann Lee");
const QString kGuestConfirmationArrival = QStringLiteral("Arriving:|Friday, March 8, 2024");
const QString kGuestConfirmationRequest = QStringLiteral("Your Request:|Dinner");
const QString kGuestConfirmationDate = QStringLiteral("For This Date:|") + kDateLine;

// Name, request and date are fixed at rows 1, 9 and 10, and row 11 stays empty, which gives the 11
// rows of a letter without panel lines. Panel lines start at row 12, so two of them fill 12 and 13
// and the caller passes 13 as count. filledRows leaves empty rows out but counts them in the last
// string.
QStringList envelopeRows(const QStringList& middle, const QStringList& panel = {}, int count = 11)
{
    return QStringList{QStringLiteral("1 ") + kGuestConfirmationName} + middle +
           QStringList{QStringLiteral("9 ") + kGuestConfirmationRequest,
                       QStringLiteral("10 ") + kGuestConfirmationDate} +
           panel + QStringList{QStringLiteral("rows ") + QString::number(count)};
}
// The shorter table: request and date at rows 5 and 6, row 7 empty, panel lines from row 8. Two
// panel lines therefore make 9 rows.
QStringList letterheadRows(const QStringList& middle, const QStringList& panel = {}, int count = 7)
{
    return QStringList{QStringLiteral("1 ") + kGuestConfirmationName} + middle +
           QStringList{QStringLiteral("5 ") + kGuestConfirmationRequest,
                       QStringLiteral("6 ") + kGuestConfirmationDate} +
           panel + QStringList{QStringLiteral("rows ") + QString::number(count)};
}

// The cases pin down one difference: style 0 closes up the rows between name and request, while
// style 2 keeps spouse, arrival and room at rows 2, 3 and 4 even when one is missing. Suppressing
// the arrival caption with "@~~" also differs: style 0 drops the row, style 2 prints the date with
// an empty caption.
const ConfirmationRowCase kGuestConfirmationRowCases[] = {
    {"plain", nullptr, envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival}),
     letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival})},
    {"spouse and room",
     [](ConfirmationTest& t, EntrySnapshot&) {
         t.setSetting("PrintSpouseName", QStringLiteral("True"));
         t.setSpouse(QStringLiteral("Mary Lee"));
         t.setOption("PrintRoom", true);
     },
     envelopeRows({r(2, QStringLiteral("Spouse Name:"), QStringLiteral("Mary Lee")),
                   QStringLiteral("3 ") + kGuestConfirmationArrival,
                   r(4, QStringLiteral("Room Number:"), QStringLiteral("1204"))}),
     letterheadRows({r(2, QStringLiteral("Spouse Name:"), QStringLiteral("Mary Lee")),
                     QStringLiteral("3 ") + kGuestConfirmationArrival,
                     r(4, QStringLiteral("Room Number:"), QStringLiteral("1204"))})},
    {"a blank spouse keeps the rows up",
     [](ConfirmationTest& t, EntrySnapshot&) {
         t.setSetting("PrintSpouseName", QStringLiteral("True"));
         // Spaces alone count as no spouse. Style 0 then has arrival at 2 and room at 3; style 2
         // leaves row 2 empty and keeps them at 3 and 4.
         t.setSpouse(QStringLiteral("   "));
         t.setOption("PrintRoom", true);
     },
     envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival,
                   r(3, QStringLiteral("Room Number:"), QStringLiteral("1204"))}),
     letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival,
                     r(4, QStringLiteral("Room Number:"), QStringLiteral("1204"))})},
    {"spouse option off",
     [](ConfirmationTest& t, EntrySnapshot&) {
         t.setSetting("PrintSpouseName", QStringLiteral("False"));
         // The profile does have a spouse here, so it is the setting alone that keeps the row out.
         t.setSpouse(QStringLiteral("Mary Lee"));
     },
     envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival}),
     letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival})},
    {"arrival caption suppressed", [](ConfirmationTest& t, EntrySnapshot&) { t.setCaption(5, QStringLiteral("@~~")); },
     envelopeRows({}), letterheadRows({r(3, QString(), QStringLiteral("Friday, March 8, 2024"))})},
    {"no arrival date", [](ConfirmationTest&, EntrySnapshot& e) { e.arrivalDate = QStringLiteral("  "); },
     envelopeRows({}), letterheadRows({})},
    {"room 12A with numbers only",
     [](ConfirmationTest& t, EntrySnapshot& e) {
         t.setOption("PrintRoom", true);
         // With this option on, a room number holding a letter loses its whole row rather than
         // being cut to "12". The next case prints the same "12A" with the option off.
         t.setOption("PrintRmNO", true);
         e.roomNumber = QStringLiteral("12A");
     },
     envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival}),
     letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival})},
    {"room 12A",
     [](ConfirmationTest& t, EntrySnapshot& e) {
         t.setOption("PrintRoom", true);
         e.roomNumber = QStringLiteral("12A");
     },
     envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival,
                   r(3, QStringLiteral("Room Number:"), QStringLiteral("12A"))}),
     letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival,
                     r(4, QStringLiteral("Room Number:"), QStringLiteral("12A"))})},
    {"printable panel lines",
     [](ConfirmationTest&, EntrySnapshot& e) {
         // The count is kept in step with the list below. Of the five lines only two print: Notes
         // carries the mark "X", Hidden is not shown and Blank holds only spaces. The two left
         // take neighbouring rows without gaps, and the doubled ampersand of "B&&B" prints as one.
         e.lineCount = QStringLiteral("5");
         e.lines = {panelLine("Restaurant", QStringLiteral("Bistro")),
                    panelLine("Notes", QStringLiteral("Quiet"), true, "X"),
                    panelLine("Hidden", QStringLiteral("secret"), false), panelLine("Blank", QStringLiteral("   ")),
                    panelLine("B&&B", QStringLiteral("4 guests"))};
     },
     envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival},
                  {r(12, QStringLiteral("Restaurant"), QStringLiteral("Bistro")),
                   r(13, QStringLiteral("B&B"), QStringLiteral("4 guests"))},
                  13),
     letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival},
                    {r(8, QStringLiteral("Restaurant"), QStringLiteral("Bistro")),
                     r(9, QStringLiteral("B&B"), QStringLiteral("4 guests"))},
                    9)},
};

using ConfirmationLetterTest = ConfirmationTest;

TEST_P(ConfirmationLetterTest, RowsStandWhereEachStylePutsThem)
{
    // The cases edit entry directly, so each one starts again from this copy; otherwise the room
    // "12A" of one case would carry over into the next.
    const EntrySnapshot sample = entry;
    for (const ConfirmationRowCase& c : kGuestConfirmationRowCases) {
        entry = sample;
        // Settings, options and captions live in the database and outlast a case, so all that a
        // case may switch is put back before its setup runs.
        setSetting("PrintSpouseName", QStringLiteral("False"));
        setOption("PrintRoom", false);
        setOption("PrintRmNO", false);
        setCaption(5, QStringLiteral("Arriving:"));
        // setSpouse only inserts. Without this delete, profile 7 would collect a spouse row from
        // each earlier case, and a case that expects none could find one.
        ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ProfilePI")));
        if (c.setUp)
            c.setUp(*this, entry);
        // The window is a temporary that lives until the end of this statement, which is long
        // enough because filledRows returns strings of its own.
        EXPECT_EQ(filledRows(confirm(0)->vp->document()), c.envelope) << c.name;
        EXPECT_EQ(filledRows(confirm(2)->vp->document()), c.letterhead) << c.name;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// A plain test, since the function works on the passed structure alone and needs neither database
// nor window.
TEST(LetterDateText, TheTimeFollowsTheDateAsTheOptionsSay)
{
    struct Case
    {
        const char* time;
        bool noReferTime;
        bool timeSegments;
        const char* expected;
    };
    // A blank time drops the word "at" along with the time, and so does noReferTime. Otherwise the
    // time is rewritten on a 12-hour clock, 19:30 as "07:30 pm" and 9:05 AM as "09:05 am", unless
    // timeSegments is on, which prints it exactly as given.
    const Case cases[] = {
        {"", false, false, "Saturday, March 9, 2024 is Confirmed as:"},
        {"  ", false, true, "Saturday, March 9, 2024 is Confirmed as:"},
        {"19:30", true, false, "Saturday, March 9, 2024 is Confirmed as:"},
        {"19:30", false, false, "Saturday, March 9, 2024 at 07:30 pm is Confirmed as:"},
        {"9:05 AM", false, false, "Saturday, March 9, 2024 at 09:05 am is Confirmed as:"},
        {"Evening", false, true, "Saturday, March 9, 2024 at Evening is Confirmed as:"},
        {"19:30", false, true, "Saturday, March 9, 2024 at 19:30 is Confirmed as:"},
    };
    for (const Case& c : cases) {
        LetterDateLine line;
        line.date = QStringLiteral("2024/03/09");
        line.time = QLatin1String(c.time);
        line.dateFormat = QStringLiteral("Long Date");
        line.noReferTime = c.noReferTime;
        line.timeSegments = c.timeSegments;
        line.at = QStringLiteral("at");
        line.isConfirmed = QStringLiteral("is Confirmed as:");
        EXPECT_EQ(LetterDateText(line), QLatin1String(c.expected)) << c.time;
    }
}

TEST_P(ConfirmationLetterTest, ACardNumberIsLeftOutWithNoCreditCardsAndOtherwiseMaskedWhateverTheScreening)
{
    entry.lineCount = QStringLiteral("3");
    // The first and last line hold the same digits, with and without spaces, so that only the
    // label tells the card from the tracking number.
    entry.lines = {panelLine("Card", kGuestConfirmationCard), panelLine("Notes", QStringLiteral("window seat")),
                   panelLine("FedEx Tracking Number", QStringLiteral("4111111111111111"))};
    for (const bool screening : {false, true}) {
        // This is a global, not part of the fixture, so it is set back to false at the end of the
        // test for those that run after it.
        gCardScreening = screening;
        for (const bool noCards : {false, true}) {
            setOption("NoCreditCards", noCards);
            for (const int style : {0, 2}) {
                const auto window = confirm(style);
                const QStringList rows = filledRows(window->vp->document());
                // The first panel row is one below the fixed rows: 11 + 1 for style 0 and 7 + 1
                // for style 2.
                const int first = style == 0 ? 12 : 8;
                QStringList panel;
                if (!noCards)
                    panel << r(first, QStringLiteral("Card"), kGuestConfirmationMaskedCard);
                // The size of the list so far gives the next free row. In style 0 the note stands
                // at row 13 below a printed card and moves up to 12 when the card is left out.
                panel << r(first + panel.size(), QStringLiteral("Notes"), QStringLiteral("window seat"));
                // Marked as a tracking number on its label, the number prints as typed (as on screen);
                // NoCreditCards leaves out every card-like value.
                if (!noCards)
                    panel << r(first + panel.size(), QStringLiteral("FedEx Tracking Number"),
                               QStringLiteral("4111111111111111"));
                // Takes the last rows before the closing "rows N" string. With one panel line and
                // six strings in all, the slice starts at 6 - 1 - 1 = 4 and holds one row.
                EXPECT_EQ(rows.mid(rows.size() - 1 - panel.size(), panel.size()), panel)
                    << "screening " << screening << " no cards " << noCards << " style " << style;
                // Searches the whole flow's texts and not just the table. Only the spaced form is
                // looked for, because the tracking number may rightly print its 16 digits
                // unbroken.
                for (const QString& text : window->vp->document().texts())
                    EXPECT_FALSE(text.contains(kGuestConfirmationCard)) << text.toStdString();
            }
        }
    }
    gCardScreening = false;
}

TEST_P(ConfirmationLetterTest, TheValueColumnNarrowsForAWideRightMarginOnEnvelopesAndLargeFontGrowsTheType)
{
    struct Case
    {
        int style;
        double rightMargin;
        double valueWidth; // inches
    };
    // The pairs stand on both sides of the limit: at a right margin of 1.5 inches the envelope's
    // value column is still 4.9 wide, at 1.6 it is one inch narrower. Style 2 ignores the margin
    // in both.
    for (const Case& c : {Case{0, 1.5, 4.9}, Case{0, 1.6, 3.9}, Case{2, 1.5, 4.9}, Case{2, 1.6, 4.9}}) {
        request.options.cfRightMargin = c.rightMargin;
        const auto window = confirm(c.style);
        const ReportDocument& document = window->vp->document();
        const FlowBlock* table = nullptr;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table && !table)
                table = &block;
        }
        // Stops here when the flow has no table, since the next check reads through the pointer.
        ASSERT_TRUE(table);
        // Widths are kept in twips, 1440 to the inch, so 1.7 inches are 2448 and 4.9 are 7056.
        EXPECT_EQ(table->widths, (QList<double>{1.7 * 1440, c.valueWidth * 1440})) << c.style << " " << c.rightMargin;
    }
    // Values are set apart in bold; Large Font sets everything at 12 points instead.
    for (const bool large : {false, true}) {
        entry.largeFont = large;
        const auto window = confirm(0);
        const PageItem* caption = window->vp->document().findText(QStringLiteral("Confirmation for:"));
        const PageItem* value = window->vp->document().findText(QStringLiteral("Ann Lee"));
        const PageItem* valediction = window->vp->document().findText(QStringLiteral("Kind regards, "));
        ASSERT_TRUE(caption && value && valediction);
        EXPECT_EQ(value->font.bold, !large);
        EXPECT_FALSE(caption->font.bold);
        // The smaller size is the report font size the fixture sets, not a fixed size of the
        // letter.
        EXPECT_EQ(value->font.size, large ? 12 : 10);
        EXPECT_EQ(valediction->font.size, large ? 12 : 10);
    }
}

// The switches and texts that shape the end of the letter, with the paragraphs expected after the
// table. Both styles must give the same paragraphs.
struct ClosingCase
{
    const char* name;
    bool team;
    bool spacing;
    const char* author;
    bool categoryText;
    bool signatureText;
    QStringList paragraphs;
};

// The heading is caption 8 with two spaces in front, and empty paragraphs set the block apart. It
// appears only when the entry's category has a text.
const QStringList kGuestTextBlock = {QString(), QStringLiteral("  Additional Information:"), QString(),
                                     QStringLiteral("Enjoy your dinner."), QString()};

TEST_P(ConfirmationLetterTest, TheClosingSignsForTheAuthorOrTheTeamBelowTheCategoryAndLanguageTexts)
{
    addStaff(QStringLiteral("Ann Desk"), QStringLiteral("Head Concierge"));
    // With no job title, the line below the name falls back to caption 18, "Concierge Services".
    addStaff(QStringLiteral("Bob Night"), QString());
    entry.logTypeId = QStringLiteral("31");
    const QStringList signature = {QStringLiteral("Warm wishes from the desk."), QString()};
    // The stored valediction is "Kind regards"; the letter adds the comma and the space.
    const QStringList ending = {QStringLiteral("Kind regards, "), QString()};
    const ClosingCase cases[] = {
        {"author with title", false, false, "Ann Desk", true, true,
         kGuestTextBlock + QStringList{QString()} + signature + ending +
             QStringList{QStringLiteral("Ann Desk\nHead Concierge")}},
        {"author without title", false, false, "Bob Night", true, true,
         kGuestTextBlock + QStringList{QString()} + signature + ending +
             QStringList{QStringLiteral("Bob Night\nConcierge Services")}},
        {"team with spacing", true, true, "Ann Desk", false, false,
         QStringList{QString()} + ending +
             QStringList{QString(), QString(), QString(), QStringLiteral("The Concierge Team\nHarbor Hotel")}},
        {"no texts", false, false, "Ann Desk", false, false,
         QStringList{QString()} + ending + QStringList{QStringLiteral("Ann Desk\nHead Concierge")}},
    };
    for (const ClosingCase& c : cases) {
        // Texts stored for one case would still be there for the next, so both are removed first
        // and then added only as the case asks. The key 31 is the entry's logTypeId, which ties
        // the text to its category.
        ASSERT_EQ(DeleteECT(31, QStringLiteral("W")), 0);
        ASSERT_EQ(DeleteECT(0, QStringLiteral("S0")), 0);
        if (c.categoryText) {
            ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
        }
        if (c.signatureText) {
            ASSERT_TRUE(InsertECT(0, QStringLiteral("S0"), QStringLiteral("Warm wishes from the desk.")));
        }
        setOption("PrintTeam", c.team);
        // Signature spacing adds three empty paragraphs to the one that always follows the
        // valediction in these cases, leaving room to sign by hand.
        setOption("SignatureSpacing", c.spacing);
        entry.author = QLatin1String(c.author);
        for (const int style : {0, 2})
            EXPECT_EQ(paragraphsAfterTable(confirm(style)->vp->document()), c.paragraphs) << c.name << " " << style;
    }
    // The category's heading is bold; on letterhead only while Large Font is off.
    ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
    entry.largeFont = true;
    for (const int style : {0, 2}) {
        const auto window = confirm(style);
        const PageItem* heading = window->vp->document().findText(QStringLiteral("  Additional Information:"));
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->font.bold, style == 0);
    }
}

TEST_P(ConfirmationLetterTest, TheContactPictureComesOnlyFromTheImagesFolderAndMovesOnWhenThePageIsFull)
{
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("Images/guest.png"), "PNG"));
    // A real picture one level above Images. Because it exists, a letter without it shows that the
    // path was refused and not merely that nothing was found.
    ASSERT_TRUE(picture.save(folder + QStringLiteral("outside.png"), "PNG"));
    setContact(QStringLiteral("guest.png"));
    const auto shown = confirm(0);
    const auto placed = PlacedPictures(shown->vp->document());
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].first, 0);
    EXPECT_EQ(placed[0].second.left(), 1.5 * 1440);
    // A pixel counts as 15 twips, so 120 by 60 pixels become 1800 by 900 twips.
    EXPECT_EQ(placed[0].second.size(), QSizeF(120 * 15, 60 * 15));
    // The text goes on below the picture.
    const PageItem* valediction = shown->vp->document().findText(QStringLiteral("Kind regards, "));
    ASSERT_TRUE(valediction);
    EXPECT_GE(valediction->box.top(), placed[0].second.bottom());

    // Seen from Images, both names with ".." lead to the existing outside.png. The missing file
    // and the empty name must also leave the letter without a picture, not stop it.
    for (const QString& name : {QStringLiteral("missing.png"), QStringLiteral("../outside.png"),
                                QStringLiteral("Images/../../outside.png"), QString()}) {
        setContact(name);
        EXPECT_TRUE(PlacedPictures(confirm(0)->vp->document()).isEmpty()) << name.toStdString();
    }
    entry.contactId = QStringLiteral("0");
    EXPECT_TRUE(PlacedPictures(confirm(0)->vp->document()).isEmpty());

    // A table that ends low on the page puts the picture on the next one.
    setContact(QStringLiteral("guest.png"));
    // Six inches of top margin push the table so far down that the picture no longer fits below
    // it, and it lands on the page with index 1.
    request.options.cfTopMargin = 6.0;
    const auto low = confirm(2);
    const auto moved = PlacedPictures(low->vp->document());
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].first, 1);
    EXPECT_EQ(low->vp->document().pageStarts.value(1), PageStartReason::NewPage);
}

TEST_P(ConfirmationLetterTest, TheRtfRunWritesTheLetterWithTheCardMaskedAndOpensIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    entry.lineCount = QStringLiteral("2");
    entry.lines = {panelLine("Restaurant", QStringLiteral("Bistro")), panelLine("Card", kGuestConfirmationCard)};
    const auto window = confirm(0);
    EXPECT_FALSE(window->cmdRTF->isHidden());
    window->cmdRTF_Click();
    const QString path = folder + QStringLiteral("work/Export.rtf");
    ASSERT_TRUE(QFile::exists(path));
    // The fixture's opener only records the path, so no program starts. Comparing the whole list
    // also proves that the file was opened just once.
    EXPECT_EQ(g_openedFiles, QStringList{path});
    const QString text = UnrtfText(path);
    for (const QString& part :
         {QStringLiteral("Confirmation for:"), QStringLiteral("Ann Lee"), kDateLine, QStringLiteral("Restaurant"),
          QStringLiteral("Bistro"), kGuestConfirmationMaskedCard, QStringLiteral("Ann Desk")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    // The raw bytes are searched as well, because the text unrtf prints need not show everything
    // the file holds. Both spellings of the number are tried.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    EXPECT_FALSE(rtf.contains("4111 1111 1111 1111"));
    EXPECT_FALSE(rtf.contains("4111111111111111"));
    // The preview keeps the letter; the export is set up for the RTF run only.
    EXPECT_FALSE(window->vp->document().pages.isEmpty());
    EXPECT_TRUE(window->vp->builder().ExportFile().isEmpty());
}

TEST_P(ConfirmationLetterTest, TheStandardStyleStartsNoDocumentAndAnUnreadableSwitchPrintsNothing)
{
    EXPECT_TRUE(confirm(1)->vp->document().pages.isEmpty());

    // Without preview the letter goes to the printer and no window stays.
    request.noPreviewOnce = true;
    const auto printed = confirm(2);
    EXPECT_TRUE(printed->closedByItself());
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_TRUE(printer.documents[0].findText(QStringLiteral("Ann Lee")));

    // A value that is neither True nor False raises error 13 while the letter is being built.
    setSetting("NoReferTime", QStringLiteral("Maybe"));
    // The answer has to be queued before the run, as the message comes up inside confirm.
    prompt.answer(Prompt::Answer::Ok);
    confirm(0);
    // Still the one document of the run before, so the failed letter did not reach the printer.
    EXPECT_EQ(printer.documents.size(), 1);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0], QStringLiteral("Error: 13\r\nOccurred at:  PrintGuestConfirmation of Form frmPrintLH"
                                                "\r\nDescription:Type mismatch"));
}

TEST_P(ConfirmationLetterTest, BothStylesLieOnThePaperWithoutCutOrCrowdedTexts)
{
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    // The name ends in .gif but the data is PNG: the format is passed explicitly because Qt does
    // not write GIF files.
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    QImage photo(160, 110, QImage::Format_RGB32);
    photo.fill(QColor(200, 170, 90));
    ASSERT_TRUE(photo.save(folder + QStringLiteral("Images/spa.png"), "PNG"));
    setContact(QStringLiteral("spa.png"));
    request.options.useLHLogo = true;
    request.options.logoLeftMargin = 3.0;
    request.options.logoRightMargin = 0.5;
    // Changes the entry and the stored texts, so it has to come before the first confirm. The
    // contact set above stays linked.
    fillWholeConfirmation();
    for (const int style : {0, 2}) {
        const auto window = confirm(style);
        const ReportDocument& document = window->vp->document();
        ASSERT_EQ(document.pages.size(), 1) << style;
        // A fault is a text beyond the page edges, with half an inch kept free on the right, or
        // two texts overlapping by more than one twip in both directions.
        EXPECT_EQ(LayoutFaults(document), QStringList()) << style;
        SavePageShot(document.pages[0], QStringLiteral("letter_confirmation_style%1").arg(style));
    }
}

// The captions as a new database stores them, none set by the test.
class NewSiteConfirmationTest : public ConfirmationTest
{
public:
    // Set in the constructor because the fixture's SetUp reads the flag, and SetUp has already run
    // by the time a test body starts.
    NewSiteConfirmationTest() { ownCaptions = false; }
};

TEST_P(NewSiteConfirmationTest, AFreshDatabasePrintsEveryLabelAndTheClosing)
{
    addStaff(QStringLiteral("Ann Desk"), QString()); // no job title: the services line signs
    setOption("PrintRoom", true);
    ASSERT_TRUE(InsertECT(31, QStringLiteral("W"), QStringLiteral("Enjoy your dinner.")));
    const QString room = QStringLiteral("Room Number:|1204");
    // The valediction and the services line come from the database's own defaults here. No
    // signature text is stored, so the category block is followed directly by the closing.
    const QStringList closing = kGuestTextBlock + QStringList{QString(), QStringLiteral("Sincerely, "), QString(),
                                                              QStringLiteral("Ann Desk\nZedodidur Services")};
    for (const int style : {0, 2}) {
        const auto window = confirm(style);
        const ReportDocument& document = window->vp->document();
        EXPECT_EQ(
            filledRows(document),
            style == 0
                ? envelopeRows({QStringLiteral("2 ") + kGuestConfirmationArrival, QStringLiteral("3 ") + room})
                : letterheadRows({QStringLiteral("3 ") + kGuestConfirmationArrival, QStringLiteral("4 ") + room}));
        EXPECT_EQ(paragraphsAfterTable(document), closing) << style;
        // value(0) gives an empty page when there is none, where an index would stop the program.
        SavePageShot(document.pages.value(0), QStringLiteral("new_site_confirmation_style%1").arg(style));
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(NewSiteConfirmationTest, ASiteWithoutAValedictionClosesWithoutALoneComma)
{
    addStaff(QStringLiteral("Ann Desk"), QString());
    setString("Valediction", QString());
    // The valediction's line stays, empty, so the signature keeps its place.
    const QStringList closing{QString(), QString(), QString(), QStringLiteral("Ann Desk\nZedodidur Services")};
    for (const int style : {0, 2}) {
        const auto window = confirm(style);
        EXPECT_EQ(paragraphsAfterTable(window->vp->document()), closing) << style;
        SavePageShot(window->vp->document().pages.value(0),
                     QStringLiteral("no_valediction_confirmation_style%1").arg(style));
    }
}

// A TEST_P body runs only for a suite that is instantiated, so each fixture class with such tests
// needs its own line here.
QUORVEL_DB_TEST_SUITE(ConfirmationLetterTest);
QUORVEL_DB_TEST_SUITE(NewSiteConfirmationTest);

} // namespace
