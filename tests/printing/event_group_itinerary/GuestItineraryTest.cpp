// The guest itinerary on letterhead: the title block, one block per entry of the itinerary
// window's list, the closing parts, and where a damaged entry stops it; the plain-paper
// itinerary; a group's itineraries, one per guest, and the group's planned itinerary.
#include "LetterFixture.h"

#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/event_group_itinerary/GuestItinerary.h>
#include <printing/engine/ReportFrame.h>

#include <common/GuestFormTexts.h>
#include <groups/GroupLogStore.h>
#include <logbook/LogbookEntry.h>
#include <logbook/LogbookStore.h>
#include <profiles/ProfileLookups.h>

#include <QFile>

namespace {

// Base of the other fixtures in these tests. An entry has to exist in two places, the logbook
// table and the list in the request: addEntry writes both, so a test arranges settings and entries
// and then prints. Derived fixtures change the window, the captions or where the list is kept.
class GuestItineraryTest : public LetterTest
{
public:
    void SetUp() override
    {
        LetterTest::SetUp();
        RegisterEventGroupItineraryReports();
        // Option lookups are routed to the stored settings, so what setOption and setSetting write
        // is what the reports read. The source is global to the program, which is why TearDown has
        // to clear it. Profile ids arrive as text; one that is no number becomes 0.
        SetReportOptionSource({GetValueFromKey, GetStringValue, GetBooleanValue, nullptr,
                               [](const QString& id, const QString& type) {
                                   return GetProfilePreference(id.toInt(), type);
                               }});
        const std::pair<int, const char*> captions[] = {
            {0, "Itinerary for:"}, {1, "Completed by Zedodidur:"}, {6, "Your Request:"},
            {9, "Signature:"},     {10, "Date:"},
            {11, "For authorization of credit card charges we require a signature and date.  Thank you."},
        };
        // A derived fixture that wants the captions of a new database clears the flag in its
        // constructor, before SetUp gets here.
        if (ownCaptions) {
            for (const auto& [line, text] : captions)
                setCaption(line, QLatin1String(text));
        }
        // The slot order matters: the reports look for the labels in this order and not in the
        // order of the entry's text. The cases with labels out of order depend on it.
        dinner = addCategory(QStringLiteral("Dinner"), {{0, "Restaurant"}, {1, "Party Size"}, {2, "Wine & Cheese"}});
        request.printForm.present = true;
        request.printForm.selectedGuest = QStringLiteral("Ann Lee");
        // The same profile id as in the rows addEntry writes, so caption and entries speak of one
        // guest.
        request.printForm.profileId = QStringLiteral("7");
        request.printForm.itinerary.languageId = 0;
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so that the option callbacks are gone before the
        // base fixture is taken down and do not carry over to the next test.
        SetReportOptionSource({});
        LetterTest::TearDown();
    }

    // Creates a category with its labels and returns the new id. A category name that never went
    // through here, such as "Closed Category", is unknown to the reports, and its entries are
    // skipped.
    qint32 addCategory(const QString& name, std::initializer_list<std::pair<int, const char*>> labels)
    {
        const qint32 id = Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"),
                                        {name})
                              .value_or(0);
        // EXPECT and not ASSERT, because GoogleTest's fatal checks cannot be used in a function
        // that returns a value.
        for (const auto& [slot, label] : labels)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                                 "VALUES (?, ?, ?, 0)"),
                                  {id, slot, QLatin1String(label)}));
        return id;
    }

    // Stores an entry of Ann Desk's for a guest named Lee.
    static qint32 storeEntry(const QString& first, const QString& category, const QString& time, const QString& text)
    {
        // Only the first name, category, time and text vary. The fixed dates, referral on March 9
        // and arrival on March 8, 2024, are the ones the expected texts spell out as Saturday and
        // Friday.
        LogbookEntry entry;
        entry.firstName = first;
        entry.lastName = QStringLiteral("Lee");
        entry.entryType = category;
        entry.referDate = QStringLiteral("2024/03/09");
        entry.referTime = time;
        entry.arrivalDate = QStringLiteral("2024/03/08");
        entry.text = text;
        // The returned id links a list row to its stored entry; callers check that it is above
        // zero before they build the row.
        return InsertLogBook(entry, CardInput::unchanged(),
                             {QStringLiteral("Ann Desk"), QStringLiteral("AD"), QDateTime(QDate(2024, 3, 5), QTime(9, 0))});
    }
    // Stores an entry and adds it to the itinerary window's list as its row.
    void addEntry(const QString& text, const QString& category = QStringLiteral("Dinner"),
                  const QString& time = QStringLiteral("19:30"), const QString& contactId = QStringLiteral("0"))
    {
        const qint32 id = storeEntry(QStringLiteral("Ann"), category, time, text);
        ASSERT_GT(id, 0);
        const QString stored = text;
        // The order of the cells must match ItineraryColumn, through which tests reach the room
        // and the log id. The row holds no more than the first 255 characters of the text, while
        // the stored entry has all of it.
        request.printForm.itinerary.rows << QStringList{QStringLiteral("2024/03/09"), time, category, QStringLiteral("2024/03/08"),
                                                        QString(), QString::number(id), stored.left(255),
                                                        QStringLiteral("7"), QStringLiteral("1204"), contactId};
    }
    // Each call prints anew and hands over the window that holds the document. Used within one
    // expression the temporary lives long enough; a test that keeps a reference to the document
    // must keep the window too.
    std::unique_ptr<frmPrintLH> itinerary() { return print(QStringLiteral("PrintGuestItinerary")); }

    // The paragraphs before the first table.
    static QStringList titleBlock(const ReportDocument& document)
    {
        // Joins the runs of each paragraph into one string. Empty paragraphs are kept, so a blank
        // line in the title block appears as an empty string in the result.
        QStringList texts;
        for (const FlowBlock& block : document.flow) {
            // A title that is itself a table ends the block at once, which is why the custom title
            // is tested through tables instead.
            if (block.kind == FlowBlock::Kind::Table)
                break;
            // Other kinds of block, such as pictures, are passed over without ending the title
            // block.
            if (block.kind != FlowBlock::Kind::Paragraph)
                continue;
            QString text;
            for (const FlowRun& run : block.runs)
                text += run.text;
            texts << text;
        }
        return texts;
    }

    // Id of the Dinner category, set by SetUp; tests use it to attach further texts to that
    // category.
    qint32 dinner = 0;
};

// One label and its value to a line, each closed by a line end. The tests for damaged entries use
// the same text without the last line end.
const QString kDinnerText = QStringLiteral("Restaurant Bistro\r\nParty Size 4\r\n");
// March 9, 2024 is a Saturday, and the default entry time 19:30 is printed as 07:30 pm.
const QString kDate = QStringLiteral("For This Date:|Saturday, March 9, 2024 - 07:30 pm is Confirmed as:");
const QString kConcierge = QStringLiteral("Completed by Zedodidur:|Ann Desk");

// One entry text, an optional preparation and the entry table expected from it.
struct BlockCase
{
    const char* name;
    QString text;
    // Runs before the entry is added. It may be empty and is tested before the call, since calling
    // an empty std::function throws.
    std::function<void(GuestItineraryTest&)> setUp;
    QStringList rows; // filled rows, then the row count
};

// Rows are reserved by counting labels anywhere in the text, but filled by a search that moves
// forward. In the second case both labels count, 3 + 2 = 5 rows; Restaurant is found on the second
// line, Party Size lies before that point, and row 5 stays empty. With PrintTeam on the concierge
// row is not filled but still counted, so 4 of 5 rows are used. The strings used here are defined
// above because initialization within a source file follows that order.
const BlockCase kBlockCases[] = {
    {"plain", kDinnerText, nullptr,
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kConcierge, QStringLiteral("3 ") + kDate,
      r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), r(5, QStringLiteral("Party Size"), QStringLiteral("4")),
      QStringLiteral("rows 5")}},
    {"labels out of order: counted, yet the one before the search start stays empty",
     QStringLiteral("Party Size 4\r\nRestaurant Bistro\r\n"), nullptr,
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kConcierge, QStringLiteral("3 ") + kDate,
      r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), QStringLiteral("rows 5")}},
    {"letter case and a single ampersand", QStringLiteral("RESTAURANT Bistro\r\nWine & Cheese Brie\r\n"), nullptr,
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kConcierge, QStringLiteral("3 ") + kDate,
      r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")),
      r(5, QStringLiteral("Wine & Cheese"), QStringLiteral("Brie")), QStringLiteral("rows 5")}},
    {"a label twice: the first after the search start", QStringLiteral("Restaurant Bistro\r\nRestaurant Cafe\r\n"),
     nullptr,
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kConcierge, QStringLiteral("3 ") + kDate,
      r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), QStringLiteral("rows 4")}},
    {"PrintTeam on: no concierge row, one empty row at the end", kDinnerText,
     [](GuestItineraryTest& t) { t.setOption("PrintTeam", true); },
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kDate,
      r(3, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), r(4, QStringLiteral("Party Size"), QStringLiteral("4")),
      QStringLiteral("rows 5")}},
    {"Do Not Print Refer Time", kDinnerText,
     [](GuestItineraryTest& t) { t.request.printForm.itinerary.noReferTime = true; },
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kConcierge,
      QStringLiteral("3 For This Date:|Saturday, March 9, 2024 is Confirmed as:"),
      r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), r(5, QStringLiteral("Party Size"), QStringLiteral("4")),
      QStringLiteral("rows 5")}},
    {"category text", kDinnerText,
     [](GuestItineraryTest& t) { ASSERT_TRUE(InsertECT(t.dinner, QStringLiteral("W"), QStringLiteral("  Jackets, please. "))); },
     {QStringLiteral("1 Dinner|"), QStringLiteral("2 ") + kConcierge, QStringLiteral("3 ") + kDate,
      r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), r(5, QStringLiteral("Party Size"), QStringLiteral("4")),
      QStringLiteral("6 Additional Information:|"), QStringLiteral("7 Jackets, please.|"), QStringLiteral("rows 7")}},
};

TEST_P(GuestItineraryTest, EntryBlockReservesByCountingAndFillsByReading)
{
    for (const BlockCase& c : kBlockCases) {
        // Replacing all the form values drops the rows and flags of the case before, so each case
        // prints a single entry.
        request.printForm.itinerary = ItineraryFormValues();
        // Options are stored in the database and outlast a case, so PrintTeam is switched off
        // again each time. The category text is not removed, which is why its case comes last: a
        // case after it would print two more rows.
        setOption("PrintTeam", false);
        if (c.setUp)
            c.setUp(*this);
        addEntry(c.text);
        // Both sides are joined to standard strings so that a failure shows the rows as readable
        // lines.
        EXPECT_EQ(filledRows(itinerary()->vp->document()).join(u'\n').toStdString(),
                  c.rows.join(u'\n').toStdString())
            << c.name;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());
}

TEST_P(GuestItineraryTest, BlankTimeAndAlignmentShapeTheBlock)
{
    // A time of one blank counts as no time: the date line goes without it, just as with the
    // option that leaves the time out.
    addEntry(kDinnerText, QStringLiteral("Dinner"), QStringLiteral(" "));
    EXPECT_EQ(filledRows(itinerary()->vp->document()).value(2),
              QStringLiteral("3 For This Date:|Saturday, March 9, 2024 is Confirmed as:"));
    // Only setting 1 centers the heading cell. For 0 and 2 the remainder by three is 0, so those
    // two settings look alike in this cell.
    for (const int align : {0, 1, 2}) {
        setSetting("ItineraryItinAlign", QString::number(align));
        const auto window = itinerary();
        const ReportDocument& document = window->vp->document();
        const FlowBlock* table = nullptr;
        for (const FlowBlock& block : document.flow)
            if (block.kind == FlowBlock::Kind::Table && !table)
                table = &block;
        ASSERT_TRUE(table) << align;
        const int heading = table->rows[0][0].align % 3;
        EXPECT_EQ(heading, align == 1 ? 1 : 0) << align;
    }
}

TEST_P(GuestItineraryTest, TitleBlockWithSpouseArrivalAndRoom)
{
    setSetting("PrintSpouseName", QStringLiteral("True"));
    // Stored for profile 7, the profile named both in the window's caption and in each entry's
    // row.
    ASSERT_TRUE(Sql::exec(db(),
                          QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) "
                                         "VALUES (7, 'Spouse Name', 'Mary Lee')")));
    setOption("PrintRoomItin", true);
    setOption("PrintRoom", true);
    // An entry of an unknown category at the head of the list must not disturb the title block,
    // which is expected once and complete.
    addEntry(kDinnerText, QStringLiteral("Closed Category"));
    addEntry(kDinnerText);
    // The closing empty string is the blank line between the title block and the first table.
    const QStringList expected{QStringLiteral("Itinerary for: Ann Lee"), QStringLiteral("Spouse Name: Mary Lee"),
                               QStringLiteral("Arriving: Friday, March 8, 2024"), QStringLiteral("Room Number: 1204"),
                               QString()};
    EXPECT_EQ(titleBlock(itinerary()->vp->document()), expected);

    // The name search leaves the caption empty: the entries' profile gives the spouse.
    request.printForm.profileId = QString();
    EXPECT_EQ(titleBlock(itinerary()->vp->document()), expected);

    // Only numeric rooms with PrintRmNO: 12B gives no room line.
    setOption("PrintRmNO", true);
    // Only the first row gets the room with a letter; the second keeps 1204. The check is
    // therefore limited to 12B not being printed.
    request.printForm.itinerary.rows[0][ItineraryColumn::Room] = QStringLiteral("12B");
    EXPECT_FALSE(titleBlock(itinerary()->vp->document()).contains(QStringLiteral("Room Number: 12B")));
}

TEST_P(GuestItineraryTest, CustomTitleIsAThreePartTableWithoutSpouse)
{
    setSetting("UseCustomItineraryTitle", QStringLiteral("1"));
    setSetting("PrintSpouseName", QStringLiteral("True"));
    // Each part has a type and, where needed, a value. As the expected cells show, type 1 gives
    // the guest's name, type 2 the value as it stands, and type 5 a date written in the value's
    // pattern.
    setSetting("CustomItineraryType0", QStringLiteral("1"));
    setSetting("CustomItineraryType1", QStringLiteral("2"));
    setSetting("CustomItineraryValue1", QStringLiteral("Welcome"));
    setSetting("CustomItineraryType2", QStringLiteral("5"));
    setSetting("CustomItineraryValue2", QStringLiteral("YYYY/MM/DD"));
    addEntry(kDinnerText);
    const auto all = tables(itinerary()->vp->document());
    // The custom title comes first as a table of its own, so the entry's table can only be the
    // second. Spouse printing is switched on, yet the title row has just its three cells.
    ASSERT_GE(all.size(), 2);
    EXPECT_EQ(all[0], (QList<QStringList>{{QStringLiteral("Ann Lee"), QStringLiteral("Welcome"),
                                           QStringLiteral("2024/03/05")}}));
}

TEST_P(GuestItineraryTest, ClosingPartsAndHeadingFollowTheBoxes)
{
    ASSERT_TRUE(InsertECT(0, QStringLiteral("H0"), QStringLiteral("Welcome to the Harbor Hotel")));
    ASSERT_TRUE(InsertECT(0, QStringLiteral("F0"), QStringLiteral("Concierge desk, extension 5")));
    // A reference into the request, so what is set here, and the clearing of the rows further
    // down, takes effect at the next print without being copied back.
    ItineraryFormValues& form = request.printForm.itinerary;
    form.useHeadFoot = true;
    form.signatureLine = true;
    form.fontPlus = true;
    // Two lines, of which the second is looked for, so a closing text cut at its first line break
    // would be noticed.
    form.closingText = QStringLiteral("Kind regards,\r\nThe Concierge");
    addEntry(kDinnerText);
    const auto window = itinerary();
    const QStringList texts = window->vp->document().texts();
    for (const QString& expected :
         {QStringLiteral("Welcome to the Harbor Hotel"), QStringLiteral("Signature:  ___________________________"),
          QStringLiteral("Date:       ____________"), QStringLiteral("Concierge desk, extension 5")})
        EXPECT_TRUE(window->vp->document().findText(expected)) << expected.toStdString();
    EXPECT_TRUE(window->vp->document().findText(QStringLiteral("The Concierge")));
    EXPECT_EQ(LayoutFaults(window->vp->document()), QStringList());
    SavePageShot(window->vp->document().pages[0], QStringLiteral("guest_itinerary"));

    // Nothing printable but the closing parts: they begin the document themselves.
    form.rows.clear();
    EXPECT_TRUE(itinerary()->vp->document().findText(QStringLiteral("The Concierge")));
}

TEST_P(GuestItineraryTest, AnItineraryWithNothingToPrintSaysSoAndShowsNoPreview)
{
    addEntry(kDinnerText, QStringLiteral("Closed Category"));
    // The answer has to be waiting before the print starts, because the message is raised while
    // itinerary() is still running.
    prompt.answer(Prompt::Answer::Ok);
    const auto window = itinerary();
    // No page, one message and a window that closes itself belong together: the user is told why
    // nothing appears and is not left with an empty preview.
    EXPECT_TRUE(window->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    EXPECT_TRUE(window->closedByItself());
}

TEST_P(GuestItineraryTest, DamagedEntryStopsTheItineraryWithItsMessage)
{
    request.printForm.itinerary.signatureLine = true;
    addEntry(kDinnerText);
    // Without the last line end the end of the Party Size value cannot be found, which is what the
    // letterhead itinerary treats as damage. It is placed between two good entries to show what
    // happens before and after it.
    addEntry(QStringLiteral("Restaurant Bistro\r\nParty Size 4"));
    addEntry(kDinnerText);
    // Read from the list because the message names the entry by its log id, which the database
    // assigns.
    const QString damagedId = request.printForm.itinerary.rows[1][ItineraryColumn::LogId];
    prompt.answer(Prompt::Answer::Ok);
    const auto window = itinerary();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0], ItineraryDamagedMessage(damagedId));
    // Only the table of the first entry is left. The good third entry, the signature line and the
    // preview are all given up once the damaged one is met.
    EXPECT_EQ(tables(window->vp->document()).size(), 1);
    EXPECT_FALSE(window->vp->document().findText(QStringLiteral("Signature:")));
    EXPECT_FALSE(window->state().previewShown);
}

TEST_P(GuestItineraryTest, RtfRunWritesTheExportFileAndEachRequestStartsAFirstPage)
{
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    request.options.useLHLogo = true;
    addEntry(kDinnerText);
    // The second round shows that nothing is left over from the first: the logo is placed once in
    // each document, and the page flag is down again after each print.
    for (int run = 0; run < 2; ++run) {
        const auto window = itinerary();
        EXPECT_EQ(PlacedPictures(window->vp->document()).size(), 1) << run;
        EXPECT_FALSE(window->state().mPageFlag) << run;
    }
    const QString file = request.options.workAreaPath + QStringLiteral("Export.rtf");
    // A file from an earlier run is deleted first, so finding it afterwards proves that this click
    // wrote it.
    QFile::remove(file);
    const auto window = itinerary();
    window->cmdRTF_Click();
    EXPECT_TRUE(QFile::exists(file));
}

TEST_P(GuestItineraryTest, ContactPictureIsDrawnThroughItsHolderOnlyForAPlainName)
{
    // Far wider than it is high, unlike the 1230 by 1395 holder, so a picture placed in its own
    // proportions would fail the size check.
    QImage photo(300, 40, QImage::Format_RGB32);
    photo.fill(QColor(200, 170, 90));
    ASSERT_TRUE(photo.save(folder + QStringLiteral("Images/spa.png"), "PNG"));
    // This file really exists one level above Images. The "../outside.png" case thus finds no
    // picture because of the path in the name, and not because the file is absent.
    ASSERT_TRUE(photo.save(folder + QStringLiteral("outside.png"), "PNG"));
    const struct
    {
        const char* graphic;
        int pictures;
    } cases[] = {{"spa.png", 1}, {"missing.png", 0}, {"../outside.png", 0}, {"", 0}};
    for (const auto& c : cases) {
        // Each case stores a contact of its own and clears the list, so the count of pictures
        // belongs to one entry with one graphic name.
        const auto contact = Sql::insertId(db(),
                                           QStringLiteral("INSERT INTO Contact (ContactName, GraphicFile) VALUES "
                                                          "('Spa', ?) RETURNING ContactID"),
                                           {QLatin1String(c.graphic)});
        request.printForm.itinerary.rows.clear();
        addEntry(kDinnerText, QStringLiteral("Dinner"), QStringLiteral("19:30"), QString::number(contact.value_or(0)));
        const auto window = itinerary();
        const auto placed = PlacedPictures(window->vp->document());
        ASSERT_EQ(placed.size(), c.pictures) << c.graphic;
        if (c.pictures) // the holder's size, whatever the picture's
            EXPECT_EQ(placed[0].second.size(), QSizeF(1230, 1395)) << c.graphic;
    }
    EXPECT_TRUE(prompt.messages().isEmpty());

    // Low on the page the picture starts a new one.
    request.printForm.itinerary.rows.clear();
    const auto contact = Sql::insertId(
        db(), QStringLiteral("INSERT INTO Contact (ContactName, GraphicFile) VALUES ('Spa', 'spa.png') RETURNING ContactID"));
    // Six entries with a picture each need more height than one page offers. Every picture must
    // begin no lower than 10000 units, about 6.9 inches, with one unit allowed for rounding, and
    // the document must therefore reach a second page.
    for (int i = 0; i < 6; ++i)
        addEntry(kDinnerText, QStringLiteral("Dinner"), QStringLiteral("19:30"), QString::number(contact.value_or(0)));
    const auto window = itinerary();
    for (const auto& [page, box] : PlacedPictures(window->vp->document()))
        EXPECT_LE(box.top(), 10000 + 1) << page;
    EXPECT_GE(window->vp->document().pages.size(), 2);
    EXPECT_EQ(LayoutFaults(window->vp->document()), QStringList());
    SavePageShot(window->vp->document().pages[0], QStringLiteral("guest_itinerary_pictures"));
}

// The captions as a new database stores them, none set by the test.
class NewSiteItineraryTest : public GuestItineraryTest
{
public:
    // Must happen in the constructor: GoogleTest calls SetUp after it, and SetUp is where the flag
    // is read.
    NewSiteItineraryTest() { ownCaptions = false; }
};

TEST_P(NewSiteItineraryTest, AFreshDatabasePrintsEveryLabel)
{
    setOption("PrintRoomItin", true);
    setOption("PrintRoom", true);
    request.printForm.itinerary.signatureLine = true;
    addEntry(kDinnerText);
    const auto window = itinerary();
    const ReportDocument& document = window->vp->document();
    EXPECT_EQ(titleBlock(document),
              (QStringList{QStringLiteral("Itinerary for: Ann Lee"), QStringLiteral("Arriving: Friday, March 8, 2024"),
                           QStringLiteral("Room Number: 1204"), QString()}));
    // The same rows as the plain case with captions set by the test, so the captions a new
    // database brings must match those in the entry block word for word.
    EXPECT_EQ(filledRows(document), kBlockCases[0].rows);
    // The last expected line is taken from the program's own defaults, number 11, the number under
    // which the base fixture sets the credit card text.
    const QStringList closing = paragraphsAfterTable(document);
    for (const QString& line : {QStringLiteral("Signature:  ___________________________"),
                                QStringLiteral("Date:       ____________"), GuestFormDefaults()[11]})
        EXPECT_TRUE(closing.contains(line)) << line.toStdString();
    SavePageShot(document.pages.value(0), QStringLiteral("new_site_itinerary"));
}

QUORVEL_DB_TEST_SUITE(NewSiteItineraryTest);

// The same guest, entries and options as the letterhead tests, printed through the plain-paper
// window, so differences in the results come from the report.
class PlainItineraryTest : public GuestItineraryTest
{
public:
    std::unique_ptr<frmPrintObj> plain() { return printObj(QStringLiteral("PrintGuestItinerary")); }
};

TEST_P(PlainItineraryTest, OneHeadingThenATablePerEntryAndDamagedValuesRunToTheEnd)
{
    // Here the concierge row stays in its place as an empty second row, whereas the letterhead
    // leaves it out and ends with an empty row.
    setOption("PrintTeam", true);
    addEntry(kDinnerText);
    addEntry(kDinnerText, QStringLiteral("Closed Category"));
    // The text that stops the letterhead itinerary. On plain paper it is no damage: the value runs
    // to the end of the text, and no message is expected. The missing time also leaves the date
    // line without one.
    addEntry(QStringLiteral("Restaurant Bistro\r\nParty Size 4"), QStringLiteral("Dinner"), QString());
    const auto window = plain();
    const ReportDocument& document = window->vp->document();
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Plain paper has two spaces after the colon where the letterhead has one, and no blank line
    // follows the block.
    EXPECT_EQ(titleBlock(document), (QStringList{QStringLiteral("Itinerary for:  Ann Lee"),
                                                 QStringLiteral("Arriving:  Friday, March 8, 2024")}));
    const auto all = tables(document);
    // Two tables for three entries, as the one of unknown category is passed over without stopping
    // the rest.
    ASSERT_EQ(all.size(), 2);
    const QList<QStringList> first{
        {QStringLiteral("Your Request:"), QStringLiteral("Dinner")},
        {QString(), QString()},
        {QStringLiteral("For This Date:"), QStringLiteral("Saturday, March 9, 2024 - 07:30 pm is Confirmed as:")},
        {QStringLiteral("Restaurant"), QStringLiteral("Bistro")},
        {QStringLiteral("Party Size"), QStringLiteral("4")}};
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1][2], (QStringList{QStringLiteral("For This Date:"),
                                       QStringLiteral("Saturday, March 9, 2024 is Confirmed as:")}));
    EXPECT_EQ(all[1][4], (QStringList{QStringLiteral("Party Size"), QStringLiteral("4")}));
    // The table is followed by two empty paragraphs before anything else.
    EXPECT_EQ(paragraphsAfterTable(document).mid(0, 2), (QStringList{QString(), QString()}));

    // The heading begins 1.25 inch down the page.
    for (const PageItem& item : document.pages[0].items)
        if (item.text.startsWith(u"Itinerary for:"))
            EXPECT_GE(item.box.top(), 1800);
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("guest_itinerary_plain"));
}

TEST_P(PlainItineraryTest, CategoryTextFollowsItsTableAndAnEmptyListPrintsNothing)
{
    // Queued for the first print only, which finds an empty list. The second print has an entry
    // and raises no message.
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_TRUE(plain()->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    ASSERT_TRUE(InsertECT(dinner, QStringLiteral("W"), QStringLiteral("Jackets, please.")));
    request.printForm.itinerary.closingText = QStringLiteral("Kind regards");
    addEntry(kDinnerText);
    const auto window = plain();
    const QStringList after = paragraphsAfterTable(window->vp->document());
    // On plain paper the category text follows the table as paragraphs, where the letterhead puts
    // it into two further table rows. The closing text comes after it.
    EXPECT_EQ(after.mid(0, 4), (QStringList{QString(), QStringLiteral("Additional Information:  "),
                                            QStringLiteral("Jackets, please."), QStringLiteral("Kind regards")}));
}


// The group window's list of its guests' entries, as the request's grid snapshot.
class GroupItinerariesTest : public GuestItineraryTest
{
public:
    // The base part comes first, as it creates the database content and the printing options; only
    // the grid is added. Its heading row has ten cells, as many as each guest row.
    void SetUp() override
    {
        GuestItineraryTest::SetUp();
        request.grid.fixedRows = 1;
        request.grid.cells = {QStringList(10, QStringLiteral("heading"))};
    }
    void addGuestEntry(const QString& first, const QString& profile, const QString& text,
                       const QString& category = QStringLiteral("Dinner"), const QString& room = QStringLiteral("1204"),
                       const QString& contactId = QStringLiteral("0"))
    {
        // No time is stored, so the date lines of these tests end without one.
        const qint32 id = storeEntry(first, category, QString(), text);
        ASSERT_GT(id, 0);
        // Unlike in the itinerary window's rows, the fifth cell holds the guest's name, since one
        // list covers several guests. The profile and room are given only here and are not part of
        // the stored entry, so the row is what tells the guests apart.
        request.grid.cells << QStringList{QStringLiteral("2024/03/09"), QString(), category, QStringLiteral("2024/03/08"),
                                          first + QStringLiteral(" Lee"), QString::number(id), text.left(255),
                                          profile, room, contactId};
    }
    std::unique_ptr<frmPrintLH> itineraries() { return print(QStringLiteral("PrintGroupItineraries")); }

    // The page each paragraph of the text begins on.
    static QList<int> pagesOf(const ReportDocument& document, const QString& text)
    {
        // Gives one page index for each item whose whole text matches, in page order. The size is
        // therefore the number of occurrences, and a text found twice on a page gives that page
        // twice.
        QList<int> pages;
        for (qsizetype page = 0; page < document.pages.size(); ++page)
            for (const PageItem& item : document.pages[page].items)
                if (item.text == text)
                    pages << int(page);
        return pages;
    }
};

TEST_P(GroupItinerariesTest, EachGuestStartsANewPageAfterTheFootingOfTheOneBefore)
{
    ASSERT_TRUE(InsertECT(0, QStringLiteral("H0"), QStringLiteral("Welcome to the Harbor Hotel")));
    ASSERT_TRUE(InsertECT(0, QStringLiteral("F0"), QStringLiteral("Concierge desk, extension 5")));
    setOption("PrintRoomItin", true);
    setOption("PrintRoom", true);
    addGuestEntry(QStringLiteral("Ann"), QStringLiteral("7"), kDinnerText);
    addGuestEntry(QStringLiteral("Ann"), QStringLiteral("7"), kDinnerText);
    // Another guest of the same name, then a guest whose only entry has an unknown category.
    addGuestEntry(QStringLiteral("Ann"), QStringLiteral("8"), kDinnerText);
    addGuestEntry(QStringLiteral("Bo"), QStringLiteral("9"), kDinnerText, QStringLiteral("Closed Category"));
    // Three edge cases in one guest: a profile of 0 still gets an itinerary, a room of blanks
    // gives no room line, and the value without a line end does not stop the print.
    addGuestEntry(QStringLiteral("Cy"), QStringLiteral("0"), QStringLiteral("Restaurant Bistro\r\nParty Size 4"),
                  QStringLiteral("Dinner"), QStringLiteral("  "));
    const auto window = itineraries();
    const ReportDocument& document = window->vp->document();
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Profile 7 has two entries under one title, and profile 8 has its own title despite the same
    // name. Guests are therefore separated by more than the name.
    EXPECT_EQ(pagesOf(document, QStringLiteral("Itinerary for: Ann Lee")).size(), 2);
    EXPECT_TRUE(pagesOf(document, QStringLiteral("Itinerary for: Bo Lee")).isEmpty());
    // The lists are joined in grid order, both Ann Lees and then Cy Lee, which lets the loop below
    // expect rising page numbers.
    const QList<int> titles = pagesOf(document, QStringLiteral("Itinerary for: Ann Lee")) +
                              pagesOf(document, QStringLiteral("Itinerary for: Cy Lee"));
    const QList<int> footings = pagesOf(document, QStringLiteral("Concierge desk, extension 5"));
    ASSERT_EQ(titles.size(), 3);
    ASSERT_EQ(footings.size(), 3);
    // Starts at the second guest and compares with the one before. If a footing is on page 0, the
    // next title must be on page 1, so no blank page may come between them either.
    for (int guest = 1; guest < 3; ++guest) {
        EXPECT_GT(titles[guest], titles[guest - 1]);
        EXPECT_EQ(footings[guest - 1] + 1, titles[guest]) << guest;
    }
    // Two room lines for three titles, because Cy's room is blank, while the heading text is
    // repeated for all three.
    EXPECT_EQ(pagesOf(document, QStringLiteral("Room Number: 1204")).size(), 2);
    EXPECT_EQ(pagesOf(document, QStringLiteral("Welcome to the Harbor Hotel")).size(), 3);

    const auto all = tables(document);
    // Profile 7 accounts for two tables, profile 8 and Cy for one each; Bo's entry has none.
    ASSERT_EQ(all.size(), 4);
    const QList<QStringList> first{
        {QStringLiteral("Your Request:"), QStringLiteral("Dinner")},
        {QStringLiteral("Completed by Zedodidur:"), QStringLiteral("Ann Desk")},
        {QStringLiteral("For This Date:"), QStringLiteral("Saturday, March 9, 2024 is Confirmed as:")},
        {QStringLiteral("Restaurant"), QStringLiteral("Bistro")},
        {QStringLiteral("Party Size"), QStringLiteral("4")}};
    EXPECT_EQ(all[0], first);
    // A value without a line end runs to the end of the text.
    EXPECT_EQ(all[3][4], (QStringList{QStringLiteral("Party Size"), QStringLiteral("4")}));
    EXPECT_EQ(LayoutFaults(document), QStringList());
    // The limit of two is lowered to the number of pages, so a shorter document is not read past
    // its end.
    for (int page = 0; page < std::min<int>(2, int(document.pages.size())); ++page)
        SavePageShot(document.pages[page], QStringLiteral("group_itineraries_") + QString::number(page));
    EXPECT_FALSE(window->state().mPageFlag);
}

TEST_P(GroupItinerariesTest, EntryTableRowsFollowTheLabelsFound)
{
    // Stored once ahead of the loop, so both cases expect the same paragraphs after their table,
    // even the one in which no label is found.
    ASSERT_TRUE(InsertECT(dinner, QStringLiteral("W"), QStringLiteral("Jackets, please.")));
    // The first text has three known labels, so 3 + 3 = 6 rows are reserved. Restaurant is found
    // on the second line, Party Size before it is missed, and Wine & Cheese moves up into row 5,
    // leaving row 6 empty. The label prints in its stored spelling, not as typed. The second text
    // has no label: three rows are reserved and two filled.
    const struct
    {
        const char* name;
        QString text;
        bool printTeam;
        QStringList rows;
    } cases[] = {
        {"out of order, letter case, single ampersand", QStringLiteral("Party Size 4\r\nrestaurant Bistro\r\nWine & Cheese Brie\r\n"), false,
         {QStringLiteral("1 Your Request:|Dinner"), QStringLiteral("2 Completed by Zedodidur:|Ann Desk"),
          QStringLiteral("3 For This Date:|Saturday, March 9, 2024 is Confirmed as:"),
          r(4, QStringLiteral("Restaurant"), QStringLiteral("Bistro")), r(5, QStringLiteral("Wine & Cheese"), QStringLiteral("Brie")),
          QStringLiteral("rows 6")}},
        {"PrintTeam on: no concierge row", QStringLiteral("Note only\r\n"), true,
         {QStringLiteral("1 Your Request:|Dinner"), QStringLiteral("2 For This Date:|Saturday, March 9, 2024 is Confirmed as:"),
          QStringLiteral("rows 3")}},
    };
    for (const auto& c : cases) {
        // Cuts the grid back to its heading row, so the entry of the case before is not printed
        // again.
        request.grid.cells.resize(1);
        setOption("PrintTeam", c.printTeam);
        addGuestEntry(QStringLiteral("Ann"), QStringLiteral("7"), c.text);
        const auto window = itineraries();
        EXPECT_EQ(filledRows(window->vp->document()).join(u'\n').toStdString(), c.rows.join(u'\n').toStdString())
            << c.name;
        EXPECT_EQ(paragraphsAfterTable(window->vp->document()).mid(0, 3),
                  (QStringList{QString(), QStringLiteral("Additional Information:  "), QStringLiteral("Jackets, please.")}))
            << c.name;
    }
}

TEST_P(GroupItinerariesTest, ContactPictureFollowsItsTable)
{
    QImage photo(300, 40, QImage::Format_RGB32);
    photo.fill(QColor(200, 170, 90));
    ASSERT_TRUE(photo.save(folder + QStringLiteral("Images/spa.png"), "PNG"));
    const auto contact = Sql::insertId(
        db(), QStringLiteral("INSERT INTO Contact (ContactName, GraphicFile) VALUES ('Spa', 'spa.png') RETURNING ContactID"));
    addGuestEntry(QStringLiteral("Ann"), QStringLiteral("7"), kDinnerText, QStringLiteral("Dinner"),
                  QStringLiteral("1204"), QString::number(contact.value_or(0)));
    // Contact id 0 stands for no contact, so this second entry adds a table but no picture, and
    // the count stays at one.
    addGuestEntry(QStringLiteral("Ann"), QStringLiteral("7"), kDinnerText, QStringLiteral("Dinner"),
                  QStringLiteral("1204"), QStringLiteral("0"));
    const auto window = itineraries();
    const auto placed = PlacedPictures(window->vp->document());
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].second.size(), QSizeF(1230, 1395));
    EXPECT_EQ(LayoutFaults(window->vp->document()), QStringList());
}

TEST_P(GroupItinerariesTest, AnEmptyGridSaysThereIsNothingToPrint)
{
    // A stored footing is not enough to make a document: with the heading row alone the report
    // must still say there is nothing to print.
    ASSERT_TRUE(InsertECT(0, QStringLiteral("F0"), QStringLiteral("Concierge desk, extension 5")));
    prompt.answer(Prompt::Answer::Ok);
    const auto window = itineraries();
    EXPECT_TRUE(window->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    EXPECT_TRUE(window->closedByItself());
}

// The group's planned entry set, read from the stored templates.
class GroupItineraryTest : public GuestItineraryTest
{
public:
    void SetUp() override
    {
        GuestItineraryTest::SetUp();
        // Plays the group window. The id chooses which templates are read and the name goes into
        // the title. The arrival is read through this at each call, so a test can change it
        // between two prints; any other control gives an invalid QVariant.
        request.context.add(QStringLiteral("frmGroupLog"), [this](const QString& control) -> QVariant {
            if (control == u"lblGroupID")
                return QStringLiteral("12");
            if (control == u"lblGroupName")
                return QStringLiteral("Harbor Choir");
            if (control == u"txtSelect(1)")
                return arrival;
            return {};
        });
    }
    // The default group is the one the simulated window shows. Passing another id stores a
    // template that must stay out of the printout.
    void addTemplate(const QString& category, const QDate& date, const QString& time, const QString& text,
                     qint32 groupId = 12)
    {
        GroupLogTemplate entry;
        entry.groupId = groupId;
        entry.logName = category + QLatin1Char(' ') + time;
        entry.entryType = category;
        entry.referDate = date;
        entry.referTime = time;
        entry.text = text;
        ASSERT_TRUE(InsertGroupLog(entry));
    }
    std::unique_ptr<frmPrintLH> groupItinerary() { return print(QStringLiteral("PrintGroupItinerary")); }

    // Text of the window's arrival box. March 8, 2024 prints as a Friday.
    QString arrival = QStringLiteral("2024/03/08");
};

TEST_P(GroupItineraryTest, TitleOnceAboveTheFirstKnownTemplateThenTablesInDateOrder)
{
    // The earliest template has an unknown category, so the title has to wait for the first one
    // that can be printed.
    addTemplate(QStringLiteral("Closed Category"), QDate(2024, 3, 8), QStringLiteral("08:00"), kDinnerText);
    addTemplate(QStringLiteral("Dinner"), QDate(2024, 3, 10), QStringLiteral("19:00"),
                QStringLiteral("Party Size 40\r\nRestaurant Bistro\r\n"));
    // Stored out of order on purpose: the tables must come out as March 9 at 18:00, March 9 at
    // 20:00 and March 10, sorted by date and then by time.
    addTemplate(QStringLiteral("Dinner"), QDate(2024, 3, 9), QStringLiteral("20:00"), kDinnerText);
    addTemplate(QStringLiteral("Dinner"), QDate(2024, 3, 9), QStringLiteral("18:00"), QStringLiteral("Restaurant Cafe"));
    // Same day and time as a template of group 12 but for group 13, so a missing group filter
    // would show up as a fourth table.
    addTemplate(QStringLiteral("Dinner"), QDate(2024, 3, 9), QStringLiteral("18:00"), kDinnerText, 13);
    const auto window = groupItinerary();
    const ReportDocument& document = window->vp->document();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(titleBlock(document), (QStringList{QStringLiteral("Itinerary for: Harbor Choir"),
                                                 QStringLiteral("Arriving: Friday, March 8, 2024")}));
    const auto all = tables(document);
    ASSERT_EQ(all.size(), 3);
    // 18:00: the value without a line end runs to the end of the text; the last row stays empty.
    const QList<QStringList> first{
        {QStringLiteral("Your Request:"), QStringLiteral("Dinner")},
        {QStringLiteral("For This Date:"), QStringLiteral("Saturday, March 9, 2024 is Confirmed as:")},
        {QStringLiteral("Restaurant"), QStringLiteral("Cafe")},
        {QString(), QString()}};
    EXPECT_EQ(all[0], first);
    // Three rows are reserved beside the labels but only two are filled, as this printout has no
    // concierge row: two labels make 3 + 2 = 5 rows, and the single label of the first table makes
    // four.
    EXPECT_EQ(all[1].size(), 5);
    EXPECT_EQ(all[1][3], (QStringList{QStringLiteral("Party Size"), QStringLiteral("4")}));
    EXPECT_EQ(all[2][1][1], QStringLiteral("Sunday, March 10, 2024 is Confirmed as:"));
    // Out of order: the label before the search start is counted, its row stays empty.
    EXPECT_EQ(all[2].size(), 5);
    EXPECT_EQ(all[2][2], (QStringList{QStringLiteral("Restaurant"), QStringLiteral("Bistro")}));
    EXPECT_EQ(all[2][3], (QStringList{QString(), QString()}));
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("group_itinerary"));
    EXPECT_FALSE(window->state().mPageFlag);

    // A blank arrival box leaves an empty line under the title.
    arrival = QStringLiteral("  ");
    EXPECT_EQ(titleBlock(groupItinerary()->vp->document()),
              (QStringList{QStringLiteral("Itinerary for: Harbor Choir"), QString()}));
}

TEST_P(GroupItineraryTest, NoKnownTemplateHasNothingToPrintAndRtfWritesTheExportFile)
{
    addTemplate(QStringLiteral("Closed Category"), QDate(2024, 3, 8), QStringLiteral("08:00"), kDinnerText);
    prompt.answer(Prompt::Answer::Ok);
    // The one template of group 12 has an unknown category, so this print must end with the
    // message that was answered in advance.
    EXPECT_TRUE(groupItinerary()->vp->document().pages.isEmpty());
    EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});

    // Adding a known category is enough to turn the same request into a document, which the export
    // needs.
    addTemplate(QStringLiteral("Dinner"), QDate(2024, 3, 9), QStringLiteral("18:00"), kDinnerText);
    const QString file = request.options.workAreaPath + QStringLiteral("Export.rtf");
    QFile::remove(file);
    const auto window = groupItinerary();
    window->cmdRTF_Click();
    EXPECT_TRUE(QFile::exists(file));
}

} // namespace

// Deriving from GuestItineraryTest does not bring its TEST_P bodies along, so each fixture with
// tests of its own is instantiated separately.
QUORVEL_DB_TEST_SUITE(GuestItineraryTest);
QUORVEL_DB_TEST_SUITE(PlainItineraryTest);
QUORVEL_DB_TEST_SUITE(GroupItinerariesTest);
QUORVEL_DB_TEST_SUITE(GroupItineraryTest);
