// The letters printed from a text on letterhead: the merge of the logbook letter's fields, the
// letters' logo and their text as printed.
#include "LetterFixture.h"

#include <printing/letters/CorrespondenceLetters.h>

#include <common/TextChunkStore.h>
#include <startup/Options.h>

#include <QImage>

namespace {

// One definition merged over a small field list.
TEST(MergeCorrespondence, OnePassFillsEachFieldWhereItStandsAndNeverSearchesAValueAgain)
{
    // Counts, by field name, how often a merge asked for a value. The functions in the field list
    // hold it by reference, so it has to outlive them.
    QHash<QString, int> asked;
    const auto value = [&asked](const char* name, const char* text) {
        // The text comes from a function instead of a stored string, so listing a field leaves the
        // count alone and only a call from the merge moves it.
        return MergeField{QLatin1String(name), [&asked, name, text] {
                              ++asked[QLatin1String(name)];
                              return QString::fromLatin1(text);
                          }};
    };
    // Trap's value looks like a field itself, which a second pass over the result would turn into
    // Ann. Guest stands ahead of the longer Guests, so a text holding ~~~Guests shows which of the
    // two names is taken.
    const QList<MergeField> fields = {value("Name", "Ann"), value("Trap", "~~~Name"), value("Guest", "2"),
                                      value("Guests", "never"), value("Unused", "x")};
    struct Case
    {
        const char* definition;
        const char* merged;
    };
    // ~~~Guests gives 2s: Guest is filled with 2 and the s stays as text. In ~~~~Name the first
    // tilde is plain text and the last three open the field. Names match by exact case and need no
    // end mark, as NameFirst shows, while an unknown name and bare tildes stay as typed.
    const Case cases[] = {
        {"Dear guest, welcome.", "Dear guest, welcome."},
        {"Dear ~~~Name,", "Dear Ann,"},
        {"~~~Name and ~~~Name again", "Ann and Ann again"},
        {"~~~name and ~~~NAME", "~~~name and ~~~NAME"},
        {"~~~Guests", "2s"},
        {"[~~~Trap]", "[~~~Name]"},
        {"~~~~Name", "~Ann"},
        {"~~~Nobody ~~~", "~~~Nobody ~~~"},
        {"~~~NameFirst", "AnnFirst"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeCorrespondence(QLatin1String(c.definition), fields), QLatin1String(c.merged)) << c.definition;
    // Each value is asked once per merge, and only when its field stands in the text.
    asked.clear();
    // The merged text is of no interest here. Name stands twice but counts once, and Trap, Guests
    // and Unused must be absent from the hash, since asking for a value is what inserts its key.
    MergeCorrespondence(QStringLiteral("~~~Name ~~~Name ~~~Guest"), fields);
    EXPECT_EQ(asked, (QHash<QString, int>{{QStringLiteral("Name"), 1}, {QStringLiteral("Guest"), 1}}));
}

// Gives the tests an entry with known dates and names, a profile held in memory for merging single
// fields, and helpers that store categories and letter texts for the tests that print through the
// database.
class CorrespondenceTest : public EntryLetterTest
{
public:
    void SetUp() override
    {
        // The base set-up runs first, so whatever it puts into the entry cannot overwrite the
        // values given here.
        EntryLetterTest::SetUp();
        entry.departureDate = QStringLiteral("3/10/2024");
        entry.referTime = QStringLiteral("19:05");
        entry.groupName = QStringLiteral("Smith Wedding");
        // The blanks around Boston must be trimmed for the home line to read "Boston, MA  02110".
        // The other address has a state and postal code but no city, so its line has to begin with
        // ON and carry no stray comma.
        profileColumns = {{QStringLiteral("FirstName"), QStringLiteral("Annabel")},
                          {QStringLiteral("LastName"), QStringLiteral("Lee-Smith")},
                          {QStringLiteral("Address1S"), QStringLiteral("1 Harbor Way")},
                          {QStringLiteral("CityS"), QStringLiteral(" Boston ")},
                          {QStringLiteral("StateS"), QStringLiteral("MA")},
                          {QStringLiteral("PostalCodeS"), QStringLiteral("02110")},
                          {QStringLiteral("State3"), QStringLiteral("ON")},
                          {QStringLiteral("PostalCode3"), QStringLiteral("K1A")}};
    }
    // The profile as a stand-in that counts its reads; an unnamed column reads as "[column]",
    // except the other and business city lines' parts, which are empty.
    LogbookLetterSources sources()
    {
        // The count is raised before the column is looked at, so a read of an empty or unnamed
        // column counts as well.
        return {[this](const QString& column, qint32 profileId) -> QString {
                    ++profileReads;
                    EXPECT_EQ(profileId, 7);
                    if (profileColumns.contains(column))
                        return profileColumns.value(column);
                    // Reached only for columns missing from the hash, such as City3 or State2. An
                    // empty part is what lets the business line come out blank.
                    if (column.startsWith(QLatin1String("City")) || column.startsWith(QLatin1String("State")) ||
                        column.startsWith(QLatin1String("PostalCode")))
                        return QString();
                    // Echoing the column name makes the expected text say which column a field
                    // asked for: [Address13] for the first line of the other address, [Address12]
                    // for the business one.
                    return QLatin1Char('[') + column + QLatin1Char(']');
                },
                [](qint32) { return QStringLiteral("Mary Lee"); }};
    }
    QString merge(const QString& definition)
    {
        // The entry is handed over and the field list built anew for each merge, so a test can
        // change the entry between two calls and see the change.
        useEntry(entry);
        return MergeCorrespondence(definition, LogbookLetterFields(request, sources()));
    }
    // A label's place in the list becomes its SequenceNo, counted from 0. If the category cannot
    // be stored the id returned is 0.
    qint32 addCategory(const QString& name, const QStringList& labels)
    {
        const auto id =
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name});
        for (qsizetype i = 0; i < labels.size(); ++i)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                                 "VALUES (?, ?, ?, 0)"),
                                  {id.value_or(0), int(i), labels[i]}));
        return id.value_or(0);
    }
    // A definition takes two rows: the category's name under type B, then the text filed under
    // that row's new id. A failed ASSERT leaves only this helper, and the calling test goes on.
    void addDefinition(const QString& category, const QString& text)
    {
        const auto id = Sql::insertId(
            db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('B', ?) RETURNING OtherID"),
            {category});
        ASSERT_TRUE(id);
        ASSERT_TRUE(InsertECT(*id, QStringLiteral("B"), text));
    }
    // The letter's printed paragraphs.
    static QStringList letterParagraphs(const ReportDocument& document)
    {
        // The runs of a paragraph are joined, so a change of font within it does not split the
        // text. Paragraphs without text are kept, because an empty letter is recognised by its
        // single empty string.
        QStringList texts;
        for (const FlowBlock& block : document.flow) {
            if (block.kind != FlowBlock::Kind::Paragraph)
                continue;
            QString text;
            for (const FlowRun& run : block.runs)
                text += run.text;
            texts << text;
        }
        return texts;
    }
    static qsizetype logos(const ReportDocument& document) { return PlacedPictures(document).size(); }

    QHash<QString, QString> profileColumns;
    // Grows over all merges of a test, so a test that checks a later merge on its own sets it back
    // to 0 first.
    int profileReads = 0;
};

// The text expected for one field, once with a profile to read and once without.
struct FieldCase
{
    const char* field;
    const char* withProfile;
    const char* withoutProfile;
};

// The entry's guest is Ann Lee and the profile's is Annabel Lee-Smith, so a field that reads the
// wrong one of the two is noticed. The today fields hold only while the letters take March 5, 2024
// as the current day.
const FieldCase kFieldCases[] = {
    {"LogDeparture", "Sunday, March 10, 2024", "Sunday, March 10, 2024"},
    {"LogArrival", "Friday, March 8, 2024", "Friday, March 8, 2024"},
    {"LogReferDate", "Saturday, March 9, 2024", "Saturday, March 9, 2024"},
    {"LogReferTime", "07:05 pm", "07:05 pm"},
    {"LogFirstName", "Ann", "Ann"},
    {"LogLastName", "Lee", "Lee"},
    {"NameSpouse", "Mary Lee", ""},
    {"LogRoomNumber", "Room Number: 1204", "Room Number: 1204"},
    {"GroupName", "Smith Wedding", "Smith Wedding"},
    {"DateTodayLong", "Tuesday, March 5, 2024", "Tuesday, March 5, 2024"},
    {"DateTodayShort", "3/5/2024", "3/5/2024"},
    {"NameSender", "Manager", "Manager"},
    {"NameFirst", "Annabel", ""},
    {"NameLast", "Lee-Smith", ""},
    {"NameBothFirstLast", "Annabel Lee-Smith", ""},
    {"AddressHomeLine1", "1 Harbor Way", ""},
    {"AddressHomeLine2", "[Address2S]", ""},
    {"AddressHomeCityStatePostal", "Boston, MA  02110", ""},
    {"AddressHomeCountry", "[CountryS]", ""},
    {"AddressOtherLine1", "[Address13]", ""},
    {"AddressOtherLine2", "[Address23]", ""},
    {"AddressOtherCityStatePostal", "ON  K1A", ""},
    {"AddressOtherCountry", "[Country3]", ""},
    {"AddressBusinessLine1", "[Address12]", ""},
    {"AddressBusinessLine2", "[Address22]", ""},
    {"AddressBusinessCityStatePostal", "", ""},
    {"AddressBusinessCountry", "[Country2]", ""},
    {"JobTitle", "[Title]", ""},
};

using Correspondence = CorrespondenceTest;

TEST_P(Correspondence, EveryStandardFieldFillsWithAndWithoutAProfile)
{
    for (const char* profile : {"7", "0", "x"}) {
        entry.profileId = QLatin1String(profile);
        const bool with = entry.profileId == u"7";
        for (const FieldCase& c : kFieldCases) {
            // The angle brackets turn an empty value into <> and make a stray blank at either end
            // fail the comparison.
            EXPECT_EQ(merge(QStringLiteral("<~~~") + QLatin1String(c.field) + QLatin1Char('>')),
                      QLatin1Char('<') + QLatin1String(with ? c.withProfile : c.withoutProfile) + QLatin1Char('>'))
                << c.field << " profile " << profile;
        }
    }
    // The room and the refer time as the entry has them.
    entry.profileId = QStringLiteral("7");
    // A blank room takes its caption away too: the field gives nothing at all, not "Room Number: "
    // with no number behind it.
    entry.roomNumber = QStringLiteral("  ");
    // A refer time that cannot be read as a time of day is printed as it was typed, and it stays
    // so with TimeSegments on.
    entry.referTime = QStringLiteral("Evening");
    EXPECT_EQ(merge(QStringLiteral("[~~~LogRoomNumber][~~~LogReferTime]")), QStringLiteral("[][Evening]"));
    setOption("TimeSegments", true);
    EXPECT_EQ(merge(QStringLiteral("[~~~LogReferTime]")), QStringLiteral("[Evening]"));
    entry.referTime = QStringLiteral(" ");
    EXPECT_EQ(merge(QStringLiteral("[~~~LogReferTime]")), QStringLiteral("[]"));
}

TEST_P(Correspondence, ProfileColumnsAreReadOnlyForTheFieldsTheLetterHolds)
{
    merge(QStringLiteral("Dear ~~~LogFirstName ~~~LogLastName, see you ~~~LogReferDate at ~~~GroupName."));
    EXPECT_EQ(profileReads, 0);
    merge(QStringLiteral("~~~NameFirst ~~~NameFirst ~~~AddressHomeCityStatePostal"));
    // One read for NameFirst, although it stands twice, and three for the city, state and postal
    // code of the address line: 1 + 3 = 4.
    EXPECT_EQ(profileReads, 4);
    profileReads = 0;
    // Without a profile the same fields come out empty and not one column is asked for.
    entry.profileId = QStringLiteral("0");
    merge(QStringLiteral("~~~NameFirst ~~~AddressHomeCityStatePostal"));
    EXPECT_EQ(profileReads, 0);
}

TEST_P(Correspondence, TheLogbookLetterMergesThePanelLabelsAndPrintsOnLetterhead)
{
    // The labels cover the awkward names: one that begins another, one with an ampersand, two
    // ending in a colon, and Nowhere, for which the entry below has no line.
    addCategory(QStringLiteral("Dinner"),
                {QStringLiteral("Guest"), QStringLiteral("Guests:"), QStringLiteral("B&B"),
                 QStringLiteral("Pickup Time:"), QStringLiteral("Nowhere"), QStringLiteral("Card")});
    entry.lineCount = QStringLiteral("5");
    // The panel shows B&&B where the category stores B&B, and the letter's field has to find its
    // value across that difference.
    entry.lines = {panelLine("Guest", QStringLiteral("Ann")), panelLine("Guests:", QStringLiteral("4")),
                   panelLine("B&&B", QStringLiteral("yes")), panelLine("Pickup Time:", QStringLiteral("7 pm")),
                   panelLine("Card", QStringLiteral("4111 1111 1111 1111"))};
    const auto profile = Sql::insertId(
        db(),
        QStringLiteral("INSERT INTO Profile (FirstName, LastName) VALUES ('Annabel', 'Lee') RETURNING ProfileID"));
    entry.profileId = QString::number(profile.value_or(0));
    addDefinition(QStringLiteral("Dinner"),
                  QStringLiteral("Dear ~~~NameFirst,\r\n~~~Guest / ~~~Guests / ~~~B&B / ~~~Pickup Time / ~~~Nowhere / "
                                 "~~~NameFirst Initial\r\nCard ~~~Card"));
    useEntry(entry);
    const auto window = print(QStringLiteral("PrintLogbookCorrespondence"));
    // Guest comes before Guests in the panel, so ~~~Guests gives Ann and a left-over s. Nowhere
    // has no value and its field stays in the text. The line ends become \n inside a single
    // paragraph, and the card number keeps its last four digits only.
    EXPECT_EQ(letterParagraphs(window->vp->document()),
              QStringList{QStringLiteral("Dear Annabel,\nAnn / Anns / yes / 7 pm / ~~~Nowhere / Annabel Initial\n"
                                         "Card xxxxxxxxxxxx1111")});
    EXPECT_FALSE(window->cmdRTF->isHidden());
    EXPECT_TRUE(prompt.messages().isEmpty());

    // A category without a definition prints an empty letter.
    entry.category = QStringLiteral("Spa");
    useEntry(entry);
    EXPECT_EQ(letterParagraphs(print(QStringLiteral("PrintLogbookCorrespondence"))->vp->document()),
              QStringList{QString()});
}

TEST_P(Correspondence, TheLogoStandsUnlessTheProfileLetterWindowIsOpenWithItsBoxTicked)
{
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    // The format is given outright because the name ends in .gif, from which Qt would choose a GIF
    // writer it does not have.
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    request.options.useLHLogo = true;
    addDefinition(QStringLiteral("Dinner"), QStringLiteral("Dear ~~~LogFirstName,"));
    useEntry(entry);
    struct Case
    {
        const char* window; // "": the window is not open
        qsizetype logos;
    };
    // A missing window and an unticked box both keep the logo; only the ticked box removes it,
    // from the logbook letter as well as from the profile letter.
    for (const Case& c : {Case{"", 1}, Case{"0", 1}, Case{"1", 0}}) {
        // Kept so that the window added for one case is gone again before the next.
        PrintContext context = request.context;
        if (*c.window)
            request.context.add(QStringLiteral("frmProfileCor"), [c](const QString& control) -> QVariant {
                if (control == u"chkNoGraphic")
                    return QString::fromLatin1(c.window).toInt();
                // Any control but the tick box answers with the letter's text.
                return QStringLiteral("Dear Ann,\r\nYour table is booked.");
            });
        for (const QString& report : {QStringLiteral("PrintLogbookCorrespondence"), QStringLiteral("PrintLetter")}) {
            if (report == u"PrintLetter" && !*c.window)
                continue; // the profile letter comes only from its open window
            const auto window = print(report);
            EXPECT_EQ(logos(window->vp->document()), c.logos) << report.toStdString() << " window " << c.window;
            if (report == u"PrintLetter" && c.logos == 1) {
                EXPECT_EQ(LayoutFaults(window->vp->document()), QStringList());
                SavePageShot(window->vp->document().pages[0], QStringLiteral("profile_letter_logo"));
            }
        }
        request.context = context;
    }
}

TEST_P(Correspondence, TheProfileLetterPrintsTheBoxTextPlainInTheLetterheadStyle)
{
    QString text = QStringLiteral("Dear Ann,\r\nThank you for staying with us.\r\nCard 4111 1111 1111 1111");
    // The text is held by reference, so the change further down reaches the window without adding
    // it to the context again.
    request.context.add(QStringLiteral("frmProfileCor"), [&text](const QString& control) -> QVariant {
        return control == u"chkNoGraphic" ? QVariant(0) : QVariant(text);
    });
    request.options.reportFontName = QStringLiteral("Times New Roman");
    request.options.reportFontSize = QStringLiteral("11");
    const auto window = print(QStringLiteral("PrintLetter"));
    const ReportDocument& document = window->vp->document();
    EXPECT_EQ(letterParagraphs(document),
              QStringList{QStringLiteral("Dear Ann,\nThank you for staying with us.\nCard xxxxxxxxxxxx1111")});
    const PageItem* line = document.findText(QStringLiteral("Thank you for staying with us."));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(line->font.size, 11);
    EXPECT_FALSE(line->font.bold);
    // The letterhead margins stand under the styles.
    EXPECT_EQ(line->box.left(), 1440);
    EXPECT_FALSE(window->cmdRTF->isHidden());
    EXPECT_EQ(LayoutFaults(document), QStringList());
    SavePageShot(document.pages[0], QStringLiteral("profile_letter"));

    // A blank box gives the letterhead page alone.
    text = QStringLiteral("  ");
    request.options.useLHLogo = true;
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(30, 60, 120));
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    const auto blank = print(QStringLiteral("PrintLetter"));
    // Checked with ASSERT because the logo count means something only if the blank box still gave
    // a page.
    ASSERT_EQ(blank->vp->document().pages.size(), 1);
    EXPECT_EQ(logos(blank->vp->document()), 1);
}

QUORVEL_DB_TEST_SUITE(Correspondence);

} // namespace
