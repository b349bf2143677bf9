// The contact window's printouts: the contact entry report, the directions letter and the guest
// list sheet, with and without a route map.
#include "ContactPrintFixture.h"

#include <QFile>

namespace {

// Runs the reports and holds the window of the last run. entry() and letter() return a reference
// into that window, so the next run of the same kind makes an earlier reference invalid; copy what
// has to outlast it, as the tests do with flow() and tables().
class ContactPrints : public ContactPrintTest
{
public:
    const ReportDocument& entry()
    {
        obj = printObj(QStringLiteral("PrintContactEntry"));
        return obj->vp->document();
    }
    const ReportDocument& letter(const QString& report)
    {
        lh = print(report);
        return lh->vp->document();
    }
    // Must run before the report is printed. The file has a .gif name but PNG content: Qt can't
    // write GIF, so the format is given explicitly instead of being taken from the name. A failed
    // save ends this method early and leaves useLHLogo as it was.
    void saveLogo()
    {
        QImage logo(240, 96, QImage::Format_RGB32);
        logo.fill(QColor(0x20, 0x40, 0x80));
        ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
        request.options.useLHLogo = true;
    }
    // The box of the first body text line that begins with 'text' (an empty box when none does).
    static QRectF textBox(const ReportDocument& document, const QString& text)
    {
        // Header items are passed over so that letterhead text can't match, and pages are read in
        // order, so a later repeat of the text doesn't matter.
        for (const Page& page : document.pages) {
            for (const PageItem& item : page.items) {
                if (item.kind == ItemKind::Text && !item.header && item.text.startsWith(text))
                    return item.box;
            }
        }
        return {};
    }

    std::unique_ptr<frmPrintObj> obj;
    std::unique_ptr<frmPrintLH> lh;
};

// The table keeps its twelve rows whatever is filled in. Guest info and guest list holding only
// blanks or line breaks, as in the 1 Star case, leave their rows with both cells empty, caption
// included, while real text comes through with its line break unchanged.
TEST_P(ContactPrints, EntryTableHasTwelveRowsWithTheRatingAsWritten)
{
    const std::tuple<int, const char*, const char*, const char*> cases[] = {
        {0, "Unrated", "", ""},
        {1, "1 Star", "  ", "\r\n "},
        {5, "5 Stars", "Ask for Marc", "Free dessert\r\nfor hotel guests"},
    };
    for (const auto& [rating, ratingText, guestInfo, guestList] : cases) {
        SCOPED_TRACE(ratingText);
        contact.insert(QStringLiteral("ContactRating"), rating);
        contact.insert(QStringLiteral("txtGuestInfo"), QLatin1String(guestInfo));
        contact.insert(QStringLiteral("txtGuestList"), QLatin1String(guestList));
        // value(0) yields an empty table when none was printed, so the size assertion stops the
        // test before the indexing below.
        const QList<QStringList> table = tables(entry()).value(0);
        ASSERT_EQ(table.size(), 12);
        EXPECT_EQ(table[0], (QStringList{QStringLiteral("Primary Name:"), QStringLiteral("Bistro du Port")}));
        EXPECT_EQ(table[3], (QStringList{QStringLiteral("Cross Streets:"), QStringLiteral("at Pier 3")}));
        EXPECT_EQ(table[7], (QStringList{QStringLiteral("Postal Code:"), QStringLiteral("94001")}));
        EXPECT_EQ(table[8], (QStringList{QStringLiteral("Contact Rating:"), QLatin1String(ratingText)}));
        EXPECT_EQ(table[9], (QStringList{QStringLiteral("Keywords or Services:"), QStringLiteral("Dining, Seafood")}));
        const bool info = !QString::fromLatin1(guestInfo).trimmed().isEmpty();
        EXPECT_EQ(table[10],
                  info ? (QStringList{QStringLiteral("Guest Information (for Logbook):"), QLatin1String(guestInfo)})
                       : (QStringList{QString(), QString()}));
        const bool list = !QString::fromLatin1(guestList).trimmed().isEmpty();
        EXPECT_EQ(table[11],
                  list ? (QStringList{QStringLiteral("Information for Special Guest List:"), QLatin1String(guestList)})
                       : (QStringList{QString(), QString()}));
    }
}

// One printout of the entry report: what is put in the contact, the site options and the route
// service, and the blocks expected from it.
struct EntryCase
{
    const char* name;
    bool mapName; // the site names its map
    bool service; // a route service is configured
    bool mapMade; // the service answers with a map
    QString directions;
    QString notes;
    QList<QStringList> contactInfo; // rows of the extra contacts grid after its heading row
    QStringList flow;               // after the title and the field table
};

TEST_P(ContactPrints, EntryBlocksFollowTheTableInOrder)
{
    // The outer blanks and the carriage return exercise the clean-up: in the expected block below
    // the lines are trimmed and parted by plain line feeds.
    const QString dirs = QStringLiteral(" Go west\r\nPark behind ");
    const QString notes = QStringLiteral("Closed Mondays");
    const QList<QStringList> info = {{QStringLiteral("Email"), QStringLiteral("book@bistro.example")},
                                     {QStringLiteral("Fax"), QStringLiteral("555-0199")},
                                     {QStringLiteral("Web"), QStringLiteral("bistro.example")}};
    const QString dirBlock = QStringLiteral("Directions:  \nGo west\nPark behind\n\n");
    const QString noteBlock = QStringLiteral("Additional Details:  \nClosed Mondays\n\n");
    // The map's place is never dropped: with no picture an empty paragraph stands there, seen as
    // an empty string. Directions and notes share one paragraph. Blank directions print no
    // caption, but when a route is found for a contact without directions, the route text up to
    // SUMMARY takes their place. The grid counts its heading, so three entries give a table of 4
    // rows.
    const EntryCase cases[] = {
        {"map, directions, notes and three entries",
         true,
         true,
         true,
         dirs,
         notes,
         info,
         {QStringLiteral("<picture>"), dirBlock + noteBlock, QStringLiteral("<table 4>")}},
        {"no route service: a blank line instead of the map", true, false, true, dirs, {}, {}, {QString(), dirBlock}},
        {"no map name: a blank line", false, true, true, {}, notes, {}, {QString(), noteBlock}},
        {"the route fails: a blank line", true, true, false, QStringLiteral("   "), {}, {}, {QString()}},
        {"the route fills empty directions",
         true,
         true,
         true,
         {},
         {},
         {},
         {QStringLiteral("<picture>"), QStringLiteral("Directions:  \nTurn left on Main St\nContinue to Oak Ave\n\n")}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The provider is shared by the cases, so its record is emptied for the call count below
        // to belong to this run alone.
        route->calls.clear();
        setString("MapName", c.mapName ? QStringLiteral("Harbor Hotel") : QString());
        request.options.mapPointInstalled = c.service;
        // A failing route (the contact's end not found) writes nothing and makes no map.
        route->answer.endFound = c.mapMade;
        // Set anew for each case, as the fixture stores whatever a report writes to a control in
        // this same table.
        contact.insert(QStringLiteral("txtDirections"), c.directions);
        contact.insert(QStringLiteral("txtNotes"), c.notes);
        // Rows includes the heading, so no entries means 1. Cells of the first case stay in the
        // contact during the later ones, and this count is what keeps them from printing.
        contact.insert(QStringLiteral("grdContactInfo.Rows"), int(c.contactInfo.size()) + 1);
        // Grid row 0 is the heading, so entry 0 goes to grid row 1.
        for (int row = 0; row < c.contactInfo.size(); ++row) {
            for (int col = 0; col < 2; ++col)
                contact.insert(ContactInfoCellKey(row + 1, col), c.contactInfo[row][col]);
        }
        const ReportDocument& document = entry();
        const QStringList items = flow(document);
        ASSERT_GE(items.size(), 2);
        EXPECT_EQ(items.mid(0, 2),
                  (QStringList{QStringLiteral("Contact Detail Information"), QStringLiteral("<table 12>")}));
        EXPECT_EQ(items.mid(2), c.flow);
        // The service is asked only if the site names its map and a service is configured; a
        // failing route still counts as one call.
        EXPECT_EQ(route->calls.size(), c.mapName && c.service ? 1 : 0);
        if (!c.contactInfo.isEmpty()) {
            const QList<QStringList> table = tables(document).value(1);
            EXPECT_EQ(table.value(0), (QStringList{QStringLiteral("Contact Type:"), QStringLiteral("Contact Data:")}));
            EXPECT_EQ(table.value(3), (QStringList{QStringLiteral("Web"), QStringLiteral("bistro.example")}));
        }
        // The caption blocks stand 0.3 inch below what precedes them, with no space after.
        for (const FlowBlock& block : document.flow) {
            // The emptiness test must come before runs[0]. Since notes follow directions in the
            // same paragraph, the second prefix matches only where the directions are absent.
            if (block.kind == FlowBlock::Kind::Paragraph && !block.runs.isEmpty() &&
                (block.runs[0].text.startsWith(QStringLiteral("Directions:")) ||
                 block.runs[0].text.startsWith(QStringLiteral("Additional Details:")))) {
                // 0.3 * 1440 is 432 twips.
                EXPECT_DOUBLE_EQ(block.spaceBefore, 0.3 * 1440);
                EXPECT_DOUBLE_EQ(block.spaceAfter, 0);
            }
        }
        EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(QLatin1Char('\n')).toStdString();
    }
    // Prints once more with the last case's settings, which include a map.
    SavePageShot(entry().pages.value(0), QStringLiteral("contact-entry"));
}

TEST_P(ContactPrints, TheMapStandsAtItsPlaceAndSizeWithTheTextBelowIt)
{
    contact.insert(QStringLiteral("txtDirections"), QStringLiteral("Go west"));
    // The scale applies to the picture at 15 twips a pixel. At 0.88 the 300 by 200 map becomes
    // 3960 by 2640 twips, and at 0.95 it becomes 4275 by 2850.
    const std::tuple<const char*, double> cases[] = {
        {"PrintContactEntry", 0.88}, {"PrintContactD", 0.88}, {"PrintContactExtras", 0.95}};
    for (const auto& [report, scale] : cases) {
        SCOPED_TRACE(report);
        const ReportDocument& document =
            QLatin1String(report) == u"PrintContactEntry" ? entry() : letter(QLatin1String(report));
        const auto pictures = PlacedPictures(document);
        ASSERT_EQ(pictures.size(), 1);
        const QRectF box = pictures[0].second;
        // The logo test below tells the map from the logo by this left edge, so the two values
        // must change together.
        EXPECT_DOUBLE_EQ(box.left(), 1500);
        EXPECT_NEAR(box.width(), scale * 300 * 15, 1);
        EXPECT_NEAR(box.height(), scale * 200 * 15, 1);
        // The guest list sheet prints its directions above the map; the others below it.
        const double text = textBox(document, QStringLiteral("Go west")).top();
        // Vertical positions grow down the page, so a smaller top means higher up. 144 twips, a
        // tenth of an inch, is the least gap allowed under the map.
        if (QLatin1String(report) == u"PrintContactExtras")
            EXPECT_LT(text, box.top());
        else
            EXPECT_GE(text, box.bottom() + 144);
    }
}

TEST_P(ContactPrints, DirectionsLetterKeepsTheLetterheadMargins)
{
    // In inches, so the text starts at 2160 twips. Being unequal to the right margin of 1440, it
    // moves the expected centre: on a page 12240 wide that is (2160 + 12240 - 1440) / 2 = 6480,
    // against 6120 for the middle of the page.
    request.options.lhLeftMargin = 1.5;
    contact.insert(QStringLiteral("txtDirections"), QStringLiteral("Go west"));
    const ReportDocument& document = letter(QStringLiteral("PrintContactD"));
    const QStringList items = flow(document);
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items.mid(0, 5),
              (QStringList{QStringLiteral("Directions to: Bistro du Port"), QString(), QStringLiteral("<table 8>"),
                           QStringLiteral("<picture>"), QStringLiteral("Directions:  \nGo west\n\n")}));
    const QList<QStringList> table = tables(document).value(0);
    ASSERT_EQ(table.size(), 8);
    EXPECT_EQ(table[0], (QStringList{QStringLiteral("Contact Data:"), QStringLiteral("555-0188")}));
    EXPECT_EQ(table[5], (QStringList{QStringLiteral("Country:"), QStringLiteral("USA")}));
    EXPECT_EQ(table[7], (QStringList{QString(), QString()}));
    // The title style centres the heading between the letterhead margins.
    const double centre = (1.5 * 1440 + document.pages[0].size.width() - 1440) / 2;
    EXPECT_NEAR(textBox(document, QStringLiteral("Directions to:")).center().x(), centre, 1);
    // The colon matters: this prefix can't match the heading, which begins with "Directions to:".
    EXPECT_DOUBLE_EQ(textBox(document, QStringLiteral("Directions:")).left(), 1.5 * 1440);
    EXPECT_TRUE(LayoutFaults(document).isEmpty());
    SavePageShot(document.pages.value(0), QStringLiteral("contact-directions"));
}

TEST_P(ContactPrints, CreateRtfIsOfferedOnlyWithoutARouteService)
{
    lh = print(QStringLiteral("PrintContactD"));
    // isHidden reports the button's own state; isVisible would also be false while the window
    // around it isn't shown.
    EXPECT_TRUE(lh->cmdRTF->isHidden());
    request.options.mapPointInstalled = false;
    lh = print(QStringLiteral("PrintContactD"));
    ASSERT_FALSE(lh->cmdRTF->isHidden());
    EXPECT_TRUE(route->calls.size() == 1); // only the run with the service asked for a route
    lh->cmdRTF_Click();
    const QString rtf = folder + QStringLiteral("work/Export.rtf");
    ASSERT_TRUE(QFile::exists(rtf));
    EXPECT_EQ(g_openedFiles, QStringList{rtf});
    // An empty result skips the content check, and the test then vouches only for the file's
    // existence and its opening.
    const QString text = UnrtfText(rtf);
    if (!text.isEmpty())
        EXPECT_TRUE(text.contains(QStringLiteral("Directions to: Bistro du Port")));
}

// Boxes that differ from the fixture's contact, and the text the sheet must then print under the
// title.
struct SheetCase
{
    const char* name;
    QHash<QString, QString> boxes; // changed from the standard contact
    QString subtitle;              // the bold lines under the title
};

TEST_P(ContactPrints, GuestListSheetPrintsTheLinesThatArePresent)
{
    // The city decides its whole line: a blank city drops state and postal code too, while a city
    // alone prints without the comma. The txtNickName line ends in two line feeds, which is why
    // the third case, lacking it, ends in one.
    const SheetCase cases[] = {
        {"every line", {}, QStringLiteral("12 Quay St\nat Pier 3\nBayport, CA  94001\n555-0188\n\n")},
        {"no city: no city line even with state and postal code",
         {{QStringLiteral("txtCity"), QStringLiteral(" ")}},
         QStringLiteral("12 Quay St\nat Pier 3\n555-0188\n\n")},
        {"city alone: no lone comma",
         {{QStringLiteral("txtState"), {}},
          {QStringLiteral("txtPostalCode"), {}},
          {QStringLiteral("txtAddress"), {}},
          {QStringLiteral("txtCrossStreets"), {}},
          {QStringLiteral("txtNickName"), {}}},
         QStringLiteral("Bayport\n")},
    };
    const QHash<QString, QVariant> standard = contact;
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the untouched contact, or boxes emptied by one case would be missing in the
        // next.
        contact = standard;
        for (auto it = c.boxes.cbegin(); it != c.boxes.cend(); ++it)
            contact.insert(it.key(), it.value());
        contact.insert(QStringLiteral("txtGuestList"), QStringLiteral("Ten percent off\r\nfor hotel guests"));
        const QStringList items = flow(letter(QStringLiteral("PrintContactExtras")));
        ASSERT_GE(items.size(), 2);
        EXPECT_EQ(items[0], QStringLiteral("Bistro du Port"));
        // The sub-title lines, the line feed of the body and the guest-list text with its line break
        // run on.
        EXPECT_TRUE(items[1].startsWith(c.subtitle + QStringLiteral("\nTen percent off\nfor hotel guests\n\n\n")))
            << items[1].toStdString();
    }
}

TEST_P(ContactPrints, GuestListSheetPrintsDirectionsWithOrWithoutAMap)
{
    // A failing route is modelled here by an empty map picture while the found flags stay true,
    // unlike the entry test, which clears endFound. The directions must print all the same.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"with a map", true, true}, {"no route service", false, false}, {"the route fails", true, false}};
    for (const auto& [name, service, made] : cases) {
        SCOPED_TRACE(name);
        request.options.mapPointInstalled = service;
        route->answer.map = made ? MapPicture() : QImage();
        contact.insert(QStringLiteral("txtDirections"), QStringLiteral("Go west\r\nPark behind"));
        const ReportDocument& document = letter(QStringLiteral("PrintContactExtras"));
        const QStringList items = flow(document);
        ASSERT_FALSE(items.isEmpty());
        // Joined without a separator, so the check holds whichever paragraph carries the text. The
        // block ends in three line feeds here, one more than in the entry report.
        EXPECT_TRUE(items.join(QString()).contains(QStringLiteral("Directions:  \nGo west\nPark behind\n\n\n")));
        EXPECT_EQ(PlacedPictures(document).size(), made ? 1 : 0);
        EXPECT_EQ(items.last() == u"<picture>", made);
        // The caption is set in italics, not bold.
        bool italic = false;
        for (const FlowBlock& block : document.flow) {
            for (const FlowRun& run : block.runs) {
                // The flag stays false if no run begins with the caption, so a missing caption
                // fails the test as well.
                if (run.text.startsWith(QStringLiteral("Directions:")))
                    italic = run.font.italic && !run.font.bold;
            }
        }
        EXPECT_TRUE(italic);
    }
}

TEST_P(ContactPrints, GuestListSheetLogoStandsOnThePageOneOnly)
{
    saveLogo();
    QString longText;
    // Seventy lines overflow the first page, so a logo repeated on page two would be caught.
    for (int line = 1; line <= 70; ++line)
        longText += QStringLiteral("Line %1 of the special guest list offer\r\n").arg(line);
    contact.insert(QStringLiteral("txtGuestList"), longText);
    const ReportDocument& document = letter(QStringLiteral("PrintContactExtras"));
    ASSERT_GE(document.pages.size(), 2);
    const auto pictures = PlacedPictures(document);
    int logos = 0;
    for (const auto& [page, box] : pictures) {
        // The fixture's route puts a map on this sheet too. It starts at 1500, and a picture that
        // starts elsewhere is taken for the logo.
        if (box.left() != 1500) {
            EXPECT_EQ(page, 0);
            ++logos;
        }
    }
    EXPECT_EQ(logos, 1);
    EXPECT_FALSE(lh->state().mPageFlag);
    SavePageShot(document.pages.value(0), QStringLiteral("contact-guest-sheet-1"));
    SavePageShot(document.pages.value(1), QStringLiteral("contact-guest-sheet-2"));
}

TEST_P(ContactPrints, CardNumbersLeaveMasked)
{
    const QString card = QStringLiteral("4111 1111 1111 1111");
    // The number goes into six boxes and, below, one grid cell, so a report that prints one of
    // them unmasked fails.
    for (const char* box : {"txtName", "txtNickName", "txtGuestList", "txtGuestInfo", "txtDirections", "txtNotes"})
        contact.insert(QLatin1String(box), QString(QStringLiteral("pay with ") + card));
    contact.insert(QStringLiteral("grdContactInfo.Rows"), 2);
    contact.insert(ContactInfoCellKey(1, 0), QStringLiteral("Card"));
    contact.insert(ContactInfoCellKey(1, 1), card);
    for (const char* report : {"PrintContactEntry", "PrintContactD", "PrintContactExtras"}) {
        SCOPED_TRACE(report);
        const ReportDocument& document =
            QLatin1String(report) == u"PrintContactEntry" ? entry() : letter(QLatin1String(report));
        // flow() gives a table only as its row count, so the cell texts have to be added
        // separately.
        QString all = flow(document).join(QLatin1Char('|'));
        for (const auto& table : tables(document)) {
            for (const QStringList& row : table)
                all += row.join(QLatin1Char('|'));
        }
        // Shows that the boxes did print; without it an empty document would pass the two checks
        // below.
        EXPECT_TRUE(all.contains(QStringLiteral("pay with")));
        EXPECT_FALSE(all.contains(card));
        // Looks for the number with its spaces taken out, by its first eight digits.
        EXPECT_FALSE(all.contains(QStringLiteral("41111111")));
    }
}

// TEST_P bodies run only for an instantiated suite, and no other line here names the suite for
// that, so removing this one would drop the tests above.
QUORVEL_DB_TEST_SUITE(ContactPrints);

} // namespace
