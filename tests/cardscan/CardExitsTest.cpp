// Every way what the desk typed leaves the program, fed records with a card in every text field:
// each mail route, every registered report (its page, PDF and RTF), each file writer, the
// clipboard and the record views. No more than a card's last four digits may leave, and each exit
// shows at least one card masked, so the record really reached it.
//
// A new exit fails here until it is listed: every report a print window can run must have its row
// in kReports, and every place in the sources that hands text out of the program (the mail
// hand-off, the clipboard, drags, file writers, links and outside programs) must be named in
// kPlaces, with the exits of the table that cover it or the reason it is none.
#include "BookingStandIn.h"
#include "CardKinds.h"
#include "ClearCardScan.h"
#include "LogbookWindowFixture.h"
#include "RecordingMail.h"
#include "TestCards.h"

#include <common/CardMasking.h>
#include <common/Files.h>
#include <common/MailHandOff.h>
#include <common/TextChunkStore.h>
#include <common/frmShowRecord.h>
#include <export/CsvWriter.h>
#include <export/GroupLogExport.h>
#include <export/HandHeldFiles.h>
#include <export/LogbookExportRun.h>
#include <export/TableExports.h>
#include <interfaces/OTSearchResult.h>
#include <interfaces/OTService.h>
#include <itineraries/frmItinerary.h>
#include <itineraries/frmItineraryGI.h>
#include <logbook/DEFormStore.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/LogbookGridRow.h>
#include <logbook/frmDEForm.h>
#include <logbook/frmRecordView.h>
#include <messages/MessagePages.h>
#include <options/MapLink.h>
#include <options/frmPrintOpt.h>
#include <platform/AppPaths.h>
#include <platform/db/Schema.h>
#include <printing/GridReports.h>
#include <printing/contact_profile/ContactProfileReports.h>
#include <printing/engine/PagePainter.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/engine/RtfWriter.h>
#include <printing/event_group_itinerary/EventGroupItineraryReports.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <printing/frmPrintPanel.h>
#include <printing/letters/LetterReports.h>
#include <printing/lists/ListReports.h>
#include <printing/lostfound_rental/LostFoundRentalReports.h>
#include <printing/preview/PagePrinting.h>
#include <printing/preview/PreviewControl.h>
#include <profiles/ProfileLetter.h>
#include <profiles/ProfileLookups.h>
#include <profiles/ProfileStore.h>
#include <profiles/frmProfileCor.h>
#include <profiles/frmProfileEdit.h>
#include <startup/MessageCenterPage.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Plants test card numbers in records, boxes and grids, sends them through each listed exit and
// report, and searches what comes out. carded picks a card from plantedCards, and Scan compares
// digits whatever their script or separators. The fixture CardExitsTest replaces printer, mail and
// paths and plants the records; checkEveryExit and checkEveryReport then walk the tables exits()
// and kReports. A separate test counts the exit calls in the sources against kPlaces. gOtherKinds
// chooses the card set and has to be set before the records are planted.
QString grouped(const QString& digits, const QList<int>& groups, const QString& separator)
{
    return GroupedDigits(digits, groups, separator);
}

// The digits with the mark (a keycap, an accent) after each of them.
QString withAfterEachDigit(const QString& digits, const QString& mark)
{
    // The mark follows the last digit too: "12" with an accent becomes four characters, digit,
    // accent, digit, accent.
    QString written;
    for (const QChar c : digits)
        written += c + mark;
    return written;
}

// Which set of cards the records carry: the cards of the common kinds, or those of every other
// kind (see CardExitsOfOtherKindsTest).
bool gOtherKinds = false;

// Cards of the national schemes, written with the letters input methods put between groups
// (the prolonged sound mark, the tatweel, modifier letters, the Hangul filler), in the digits
// added to Unicode lately and their look-alikes, and of no listed range but written as cards are.
const QStringList& otherKindCards()
{
    // Built on the first call and kept, so a position in the list names the same card throughout
    // the run. There are 31 cards, at 0 to 30.
    static const QStringList cards = [] {
        const QList<int> fours{4, 4, 4, 4};
        // Superscript and circled digits do not stand in ten code points in a row, so they cannot
        // be written from the code point of their zero as InDigits does for whole scripts. They
        // are looked up in a named set instead.
        const auto inSet = [](const QString& text, const char* set) { return InDigitSet(text, DigitSetNamed(set)); };
        return QStringList{
            TestCardNumber(QStringLiteral("968205"), 16, 31),
            grouped(TestCardNumber(QStringLiteral("9112"), 16, 32), fours, QStringLiteral("\u30FC")),
            grouped(TestCardNumber(QStringLiteral("9891"), 16, 33), fours, QStringLiteral("\uFF70")),
            grouped(TestCardNumber(QStringLiteral("9804"), 16, 34), fours, QStringLiteral("\u0640")),
            grouped(TestCardNumber(QStringLiteral("9051"), 16, 35), fours, QStringLiteral("\u02BC")),
            grouped(TestCardNumber(QStringLiteral("9417"), 16, 36), fours, QStringLiteral("\u3164")),
            grouped(TestCardNumber(QStringLiteral("9762"), 16, 37), fours, QStringLiteral("\u02B9")),
            TestCardNumber(QStringLiteral("6703"), 17, 38),
            grouped(TestCardNumber(QStringLiteral("8171"), 19, 39), {4, 4, 4, 4, 3}, QStringLiteral(" ")),
            TestCardNumber(QStringLiteral("8145"), 17, 40),
            InDigits(grouped(TestCardNumber(QStringLiteral("4571"), 16, 41), fours, QStringLiteral(" ")), 0x11F50),
            InDigits(TestCardNumber(QStringLiteral("5301"), 16, 42), 0x1E4F0),
            InDigits(grouped(TestCardNumber(QStringLiteral("2201"), 16, 43), fours, QStringLiteral("-")), 0x1CCF0),
            InDigits(TestCardNumber(QStringLiteral("3566"), 16, 44), 0x10D40),
            inSet(TestCardNumber(QStringLiteral("4263"), 16, 45), "superscript"),
            inSet(TestCardNumber(QStringLiteral("5125"), 16, 46), "subscript"),
            inSet(grouped(TestCardNumber(QStringLiteral("6011"), 16, 47), fours, QStringLiteral(" ")), "circled"),
            grouped(TestCardNumber(QStringLiteral("0712"), 16, 48), fours, QStringLiteral(" ")),
            grouped(TestCardNumber(QStringLiteral("7301"), 15, 49), {4, 6, 5}, QStringLiteral("-")),
            grouped(TestCardNumber(QStringLiteral("9792"), 16, 50), fours, QStringLiteral("\uA789")),
            grouped(TestCardNumber(QStringLiteral("5061"), 19, 51), {4, 4, 4, 4, 3}, QStringLiteral("\u30FC")),
            // Separators mixed and repeated, marks after each digit, groupings of no listed range
            // and card words of other languages (the written definition of a card, CardFinder.h).
            QStringLiteral("4929 0345  ") + grouped(TestCardNumber(QStringLiteral("49290345"), 16, 52).mid(8), {4, 4},
                                                      QStringLiteral("\u00A0")),
            grouped(TestCardNumber(QStringLiteral("5412"), 16, 53), {4, 4, 4, 4}, QStringLiteral(" - ")),
            withAfterEachDigit(TestCardNumber(QStringLiteral("4556"), 16, 54), QStringLiteral("\uFE0F\u20E3")),
            withAfterEachDigit(TestCardNumber(QStringLiteral("3782"), 15, 55), QStringLiteral("\u0301")),
            grouped(TestCardNumber(QStringLiteral("7123"), 13, 56), {4, 4, 5}, QStringLiteral(" ")),
            grouped(TestCardNumber(QStringLiteral("0734"), 14, 57), {4, 6, 4}, QStringLiteral("-")),
            grouped(TestCardNumber(QStringLiteral("7701"), 18, 58), {4, 4, 4, 6}, QStringLiteral(" ")),
            QStringLiteral("tarjeta de cr\u00E9dito ") + TestCardNumber(QStringLiteral("4"), 13, 59),
            QStringLiteral("Kreditkarten-Nr. ") + TestCardNumber(QStringLiteral("0934"), 16, 60),
            QStringLiteral("\uCE74\uB4DC \uBC88\uD638 ") + TestCardNumber(QStringLiteral("7012"), 17, 61),
        };
    }();
    return cards;
}

// The cards the records carry: one per issuer, digit script and separator people type.
const QStringList& plantedCards()
{
    // Read at each call, not once. Were the switch to change between planting and scanning, the
    // scan would look for cards that no record holds.
    if (gOtherKinds)
        return otherKindCards();
    static const QStringList cards = [] {
        // TestCardNumber takes the leading digits and the length: this card begins with 4665 and
        // has 16 digits. The 21 cards of the list below stand at 0 to 20, and other code relies on
        // those positions through carded(n) and plantedCards().at(n).
        const QString visa = TestCardNumber(QStringLiteral("4665"), 16, 1);
        const QString master = TestCardNumber(QStringLiteral("5412"), 16, 2);
        const QString amex = TestCardNumber(QStringLiteral("3782"), 15, 3);
        return QStringList{
            visa,
            grouped(TestCardNumber(QStringLiteral("4532"), 16, 4), {4, 4, 4, 4}, QStringLiteral(" ")),
            grouped(master, {4, 4, 4, 4}, QStringLiteral("-")),
            grouped(TestCardNumber(QStringLiteral("2223"), 16, 5), {4, 4, 4, 4}, QStringLiteral(".")),
            grouped(amex, {4, 6, 5}, QStringLiteral(" ")),
            TestCardNumber(QStringLiteral("3622"), 14, 6),
            TestCardNumber(QStringLiteral("6011"), 16, 7),
            TestCardNumber(QStringLiteral("3530"), 16, 8),
            TestCardNumber(QStringLiteral("6212"), 19, 9),
            TestCardNumber(QStringLiteral("4929"), 19, 10),
            grouped(TestCardNumber(QStringLiteral("4716"), 16, 11), {4, 4, 4, 4}, QStringLiteral("\u00A0")),
            InDigits(TestCardNumber(QStringLiteral("4539"), 16, 12), U'\uFF10'),
            InDigits(TestCardNumber(QStringLiteral("5191"), 16, 13), U'\u0660'),
            InDigits(grouped(TestCardNumber(QStringLiteral("4024"), 16, 14), {4, 4, 4, 4}, QStringLiteral(" ")),
                     U'\u0966'),
            InDigits(TestCardNumber(QStringLiteral("3714"), 15, 15), U'\u09E6'),
            InDigits(TestCardNumber(QStringLiteral("4916"), 16, 16), U'\u0E50'),
            InDigits(TestCardNumber(QStringLiteral("4485"), 16, 17), U'\U0001D7CE'),
            grouped(TestCardNumber(QStringLiteral("6500"), 16, 18), {4, 4, 4, 4}, QStringLiteral("-")),
            TestCardNumber(QStringLiteral("3005"), 14, 19),
            InDigits(grouped(TestCardNumber(QStringLiteral("4111"), 16, 20), {4, 4, 4, 4}, QStringLiteral(" ")),
                     U'\uFF10'),
            grouped(TestCardNumber(QStringLiteral("5555"), 16, 21), {4, 4, 4, 4}, QStringLiteral(" ")),
        };
    }();
    return cards;
}

// The text's digits of every script as "0" to "9", one character each; other characters kept.
QString plainDigits(const QString& text)
{
    QString plain;
    // Goes by whole code points. The digits from U+1D7CE on take two QChars each, and a walk over
    // QChars would meet surrogate halves that have no digit value.
    for (const char32_t c : text.toUcs4()) {
        // Qt's own tables are asked first, and DigitSetValue when they answer -1. U+0664, an
        // Arabic-Indic four, becomes "4"; a letter that neither knows is copied as it is.
        const int digit = QChar::digitValue(c) >= 0 ? QChar::digitValue(c) : DigitSetValue(c);
        if (digit >= 0)
            plain += QChar(u'0' + digit);
        else
            plain += QString::fromUcs4(&c, 1);
    }
    return plain;
}

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : plainDigits(text)) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

// What a scan of the texts that left an exit found.
struct Scan
{
    QStringList leaks; // cards readable beyond their last four digits
    int masked = 0;    // planted cards seen masked

    // Whole texts: searched for any card in the clear, and for the planted ones.
    void texts(const QStringList& texts)
    {
        for (const QString& text : texts) {
            for (const QString& number : ClearCardScan::numbersIn(text))
                leaks << number;
            planted(text);
        }
    }
    // The lines of a page as it wraps them, a long word cut anywhere: searched as one text for the
    // planted cards, whatever the cuts.
    void lines(const QStringList& lines) { planted(lines.join(QString())); }

    // Looks at the same text in two ways: as a bare row of digits, to find a card in the clear,
    // and with its separators taken out but its letters kept, to find a masked one. It adds to
    // leaks, masked and seen, so one Scan can gather the findings of many texts.
    void planted(const QString& text)
    {
        const QString digits = digitsOnly(text);
        QString compact = plainDigits(text);
        // Taking out spaces, dots and dashes gives grouped masks one form: "xxxx-xxxx-xxxx-1234"
        // and "xxxx xxxx xxxx 1234" both end in "xxxx1234", which the test below looks for.
        compact.remove(QRegularExpression(QStringLiteral("[\\s.\\-\\x{00A0}]")));
        for (const QString& card : plantedCards()) {
            const QString cardDigits = digitsOnly(card);
            // chopped(4) takes off the part that may be shown. For a card of 16 digits the first
            // 12 must not appear in a row, and for one of 19 the first 15; the last four alone do
            // not match.
            if (digits.contains(cardDigits.chopped(4)))
                leaks << QStringLiteral("the card ending ") + cardDigits.right(4);
            // A masked card is recognised by four small x and its last four digits; the search
            // minds upper and lower case, so a mask of capital X would not count. A card found on
            // three pages adds 1 to masked, since seen remembers its digits for the whole scan.
            if (compact.contains(QStringLiteral("xxxx") + cardDigits.right(4)) && !seen.contains(cardDigits)) {
                seen.insert(cardDigits);
                ++masked;
            }
        }
    }
    QSet<QString> seen;
};

// For exits that hand back plain texts. Reports fill a Scan through scanDocument instead, because
// their pages have to be searched as wrapped lines.
Scan scan(const QStringList& texts)
{
    Scan result;
    result.texts(texts);
    return result;
}

// Typed text with a card in it; the marker keeps the run's clear card scan off the databases
// that hold it on purpose.
QString carded(int n)
{
    // The remainder keeps any count inside the list: with 21 cards, carded(20) is the last one and
    // carded(21) carries the first again. Callers can thus pass a running counter or a grid
    // position without knowing how many cards there are.
    return QStringLiteral("TESTCARD ") + plantedCards().at(n % plantedCards().size());
}

// Takes the place of the default printer and keeps what was sent to it, so report() can search
// printed documents as well as the one shown in the window.
class RecordingPrinter : public PrinterSink
{
public:
    void print(const ReportDocument& document) override { documents.append(document); }
    QList<ReportDocument> documents;
};

// Stands in for the profile window behind the letters. plantRecords fills its record with the
// values stored for the guest, so the letter and the database describe the same person, and
// refreshing the history does nothing.
class FakeProfile final : public ProfileLetterSource
{
public:
    ProfileRecord CurrentProfile() const override { return profile; }
    QString CurrentGroupName() const override { return carded(5); }
    void RefreshContactHistory() override {}
    ProfileRecord profile;
};

// The fixture behind the exits and reports. Its helpers are public because the functions in the
// exits() table are no members and call them on the fixture they are given. Each helper drives one
// way out and returns the texts that left, or a Scan in the case of report().
class CardExitsTest : public LogbookWindowTest
{
public:
    // Runs every exit, and every report, on the planted records and scans what left.
    void checkEveryExit();
    // Defined further down, after the tables exits() and kReports that the two checks walk.
    void checkEveryReport();

    void SetUp() override
    {
        // Comes first, because the steps below already use the database and prompt of the base
        // fixture.
        LogbookWindowTest::SetUp();
        prompt.allowUnexpected();
        // Printed documents land in printer from here on; the earlier sink is kept so that
        // TearDown can put it back.
        previousPrinter = setDefaultPrinterSink(&printer);
        // Reports a printer as present, so the printing code goes on where the machine has none.
        PagePrinting::setPrinterLookup([] { return true; });
        // Answers that the link was opened without opening it, so no browser starts during a run.
        SetUrlOpener([](const QString&) { return true; });
        // The work, network and user paths below all lie in this folder, so the files of the exits
        // stay together. Names are joined to it without a slash, so the path has to end with one.
        folder = TestScratchFolder(QStringLiteral("card_exits"));
        gWorkAreaPath = folder + QStringLiteral("work/");
        gNetworkPath = folder;
        gUserSettingsPath = folder + QStringLiteral("user/");
        for (const QString& sub : {QStringLiteral("work"), QStringLiteral("user"), QStringLiteral("Images"),
                                   QStringLiteral("PalmSync"), QStringLiteral("WebPages")})
            QDir().mkpath(folder + sub);
        gReportFontName = QStringLiteral("Arial");
        gReportFontSize = QStringLiteral("10");
        // The same text is stored as the name of the user ann in plantRecords and used as
        // enteredBy in cardedEntry, so the places that show the user's name carry the same card.
        gConciergeName = carded(0);
        // An administrator, stored, since the commands that send read the flags from the account.
        StoreLogonFlags(true, false);
        // The report options are read through these functions. The address lookup needs a small
        // wrapper because the id arrives as text while GetEmailAddress takes a number; the last
        // entry stays empty.
        SetReportOptionSource({GetValueFromKey,
                               GetStringValue,
                               GetBooleanValue,
                               [](const QString& id) { return GetEmailAddress(id.toInt()); },
                               {}});
        registerEveryReport();
        plantRecords();
    }
    void TearDown() override
    {
        // The sinks, lookups and report settings are shared by the whole test program, so they are
        // put back or cleared here; otherwise later tests would print into a fixture that no
        // longer exists.
        setDefaultPrinterSink(previousPrinter);
        PagePrinting::setPrinterLookup(nullptr);
        SetUrlOpener(nullptr);
        SetReportOptionSource({});
        gReportFontName.clear();
        gReportFontSize.clear();
        gUserSettingsPath.clear();
        LogbookWindowTest::TearDown();
    }

    static void registerEveryReport()
    {
        RegisterLetterReports();
        RegisterListReports();
        RegisterEventGroupItineraryReports();
        RegisterContactProfileReports();
        RegisterLostFoundRentalReports();
        RegisterGridReports();
        RegisterLogoPreview();
        const PrintRequest none;
        // Built for the effect of its constructor alone and destroyed at the end of this method.
        // Without it the list of registered reports that checkEveryReport compares would lack the
        // screen image.
        frmPrintPanel panel(none); // registers the screen image
    }

    // A row in each table the exits read, with a card in every text column wide enough for one;
    // dates and times are ones the readers take.
    void plantRecord(const QString& table, const QVariantMap& given = {})
    {
        // The columns come from the program's own schema and not from a list kept here, so a text
        // column added to a table gets a card without a change to this test.
        for (const Schema::Part& part : Schema::catalogue()) {
            for (const Schema::Table& t : part.tables) {
                if (t.name != table)
                    continue;
                QStringList names;
                QVariantList values;
                for (const Schema::Column& column : t.columns) {
                    // The order of the cases matters. A given value wins over everything, even for
                    // an id. Other ids and cipher columns are left out, numbers become 0, and
                    // names with Date or Time get a fixed value the readers accept. What remains
                    // is filled by width: 41 and more takes the next card, 25 to 40 the first
                    // card, and anything narrower is left out. The marker with its space has 9
                    // characters and the first card 16 digits, which makes the 25.
                    QVariant value;
                    if (given.contains(column.name))
                        value = given.value(column.name);
                    else if (column.type == Schema::Type::Id || column.cipher)
                        continue;
                    else if (column.type != Schema::Type::Text && column.type != Schema::Type::Memo)
                        value = 0;
                    else if (column.name.contains(QLatin1String("Date")))
                        value = QStringLiteral("2024/12/20");
                    else if (column.name.contains(QLatin1String("Time")))
                        value = QStringLiteral("19:30");
                    else if (column.type == Schema::Type::Memo || column.size >= 41)
                        value = carded(m_field++);
                    else if (column.size >= 25)
                        value = QString(QStringLiteral("TESTCARD ") + plantedCards().at(0));
                    else
                        continue;
                    names << column.name;
                    values << value;
                }
                // Table and column names come from the schema and are joined into the statement,
                // while the values are bound, so cards with quotes, letters or unusual scripts
                // need no escaping.
                const QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                                    names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                    Sql::placeholders(names.size()) + QLatin1Char(')');
                QSqlError error;
                ASSERT_TRUE(Sql::exec(db(), sql, values, &error))
                    << table.toStdString() << ": " << error.text().toStdString();
                return;
            }
        }
        // Reached when the catalogue has no table of this name. Failing here keeps a misspelt or
        // renamed table from passing as planted.
        FAIL() << "no table " << table.toStdString();
    }

    void plantRecords()
    {
        setString("ConfirmationText1", carded(1));
        setString("Valediction", carded(2));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE Zedodidur SET Zedodidur = ?, JobTitle = ? WHERE "
                                             "ConciergeID = ?"),
                              {carded(0), carded(3), ann}));
        // Writes the 31 lines numbered 0 to 30. Each is deleted before it is inserted, so a line
        // that is already there cannot clash with the new one or stand beside it.
        for (int line = 0; line < 31; ++line) {
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("DELETE FROM EvConText WHERE EvConKey = 0 AND EvConType = 'I' AND "
                                                 "Sequence = ?"),
                                  {line}));
            ASSERT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                                 "VALUES (0, 'I', ?, ?)"),
                                  {line, carded(line)}));
        }
        for (const char* kind : {"W", "V"})
            ASSERT_TRUE(InsertECT(dinner, QLatin1String(kind), carded(4)));
        // The category's correspondence letter, with a merge field of its panel.
        const auto letter = Sql::insertId(
            db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('B', 'Dinner') RETURNING OtherID"));
        ASSERT_TRUE(letter);
        ASSERT_TRUE(InsertECT(qint32(*letter), QStringLiteral("B"), carded(4) + QStringLiteral("\r\n~~~Line 1")));
        for (const char* kind : {"H0", "F0", "S0"})
            ASSERT_TRUE(InsertECT(0, QLatin1String(kind), carded(5)));
        for (int slot = 0; slot < 3; ++slot)
            addLine(dinner, slot, QStringLiteral("Line ") + QString::number(slot + 1));
        DEFormSettings form;
        form.logTypeId = dinner;
        form.fontName = QStringLiteral("Arial");
        form.fontSize = QStringLiteral("10");
        form.staticArray = QStringLiteral("111111");
        form.valediction = 3;
        form.disclaimer = carded(8);
        // The custom form uses two of the three lines. A result above 0 is the id of the stored
        // form; anything else ends the planting here.
        ASSERT_GT(SaveDEForm(0, form, {QStringLiteral("Line 1"), QStringLiteral("Line 2")}), 0);

        ProfileRecord p;
        p.firstName = carded(6);
        p.lastName = carded(7);
        p.emailAddress = QStringLiteral("guest@example.com");
        p.companyName = carded(8);
        p.title = carded(9);
        p.profileColor = kProfileColorBlack;
        // The new id links the other records to this guest: the logbook entry, the rows planted in
        // the loop below and the guest's indicator carry it.
        profileId = InsertProfile(p);
        ASSERT_GT(profileId, 0);
        profile.profile = p;
        // The copy was taken before the id was known, so it is added by hand; without it the
        // letter window would work on a profile with no stored row.
        profile.profile.profileId = profileId;

        // The entry most exits read. Its note is written as label and value on each line, with the
        // labels added above. GroupID 7 is the group that the group log row, contextValue and the
        // group extract use as well, and profileId ties the entry to the planted guest.
        plantRecord(QStringLiteral("Logbook"),
                    {{QStringLiteral("EntryType"), QStringLiteral("Dinner")},
                     {QStringLiteral("ProfileID"), profileId},
                     {QStringLiteral("GroupID"), 7},
                     {QStringLiteral("Pending"), 1},
                     {QStringLiteral("LastName"), carded(7)},
                     {QStringLiteral("GuestID"), guestId},
                     {QStringLiteral("NoteField"),
                      QString(QStringLiteral("Line 1 ") + carded(10) + QStringLiteral("\r\nLine 2 ") + carded(11) +
                              QStringLiteral("\r\n"))}});
        // The highest id belongs to the row just inserted. The print requests, the record view and
        // the limousine request open the entry by this number.
        logId = Sql::scalar(db(), QStringLiteral("SELECT MAX(LogID) FROM Logbook"))->toInt();
        plantRecord(QStringLiteral("GroupLog"),
                    {{QStringLiteral("GroupID"), 7}, {QStringLiteral("EntryType"), QStringLiteral("Dinner")}});
        // plantRecord looks values up by column name, so a table without a ProfileID column simply
        // ignores the one given here.
        for (const char* table : {"Contact", "Event", "LostAndFound", "ProfileCH", "MsgText", "GroupName",
                                  "Reservation", "TaskMaster", "DayNotes", "Documents"})
            plantRecord(QLatin1String(table), {{QStringLiteral("ProfileID"), profileId}});
        // The address is stored under the type carded(12), and the ProfilePI row below gives the
        // guest an indicator of that same type. The two texts have to agree, since the type is
        // what they have in common.
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfileTS (PreferenceType, SequenceNo, PublicPrivate, "
                                             "EmailAddress) VALUES (?, 1, 0, 'desk@example.com')"),
                              {carded(12)}));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection, "
                                             "SequenceNo, PublicPrivate) VALUES (?, ?, ?, 1, 0)"),
                              {profileId, carded(12), carded(13)}));
    }
    void setString(const char* name, const QString& value)
    {
        UpdateGlobalString(value, StringOptionName(QLatin1String(name)));
    }

    // Texts of the mails handed over since the last call.
    QStringList mailed()
    {
        QStringList texts;
        // Recipients, subject, body and attachment are each taken as a text of their own, so a
        // card in a file name counts just like one in the body.
        for (const MailMessage& message : std::as_const(mail.composed))
            texts << message.recipients << message.subject << message.body << message.attachment;
        // The exits of a check run one after another on the same fixture. Emptying the record here
        // keeps the mails of one exit out of the findings of the next.
        mail.composed.clear();
        return texts;
    }

    // The entry window of a new entry with a card in every box it sends.
    frmLogbook* cardedEntry()
    {
        // Opens a new, unsaved entry and fills it by hand, so these exits are tested on what
        // stands in the window and not on the planted row.
        frmLogbook* w = newEntry();
        w->txtLastName->setText(carded(0));
        w->txtFirstName->setText(carded(1));
        w->txtGuestID->setText(carded(2));
        w->txtRoomNumber->setText(plantedCards().at(3));
        w->txtDescription->setPlainText(carded(4));
        w->entry().enteredBy = carded(0);
        w->entry().profileId = profileId;
        // Comes before the loop, because the data-entry boxes it shows are the ones filled next.
        // They take carded(5), carded(6) and carded(7).
        w->imgShowForm_Click();
        for (int slot = 0; slot < 3; ++slot)
            w->dePanel->txtTextBox[slot]->setPlainText(carded(5 + slot));
        return w;
    }
    // The kind is the index of the e-mail picture: 0 the guest service request, 1 the guest
    // confirmation, 2 the vendor request and 3 the custom form, as the table in exits() names
    // them.
    QStringList entryMail(int kind)
    {
        frmLogbook* w = cardedEntry();
        w->imgEmail_DblClick(kind);
        return mailed();
    }

    // A template, since both itinerary windows offer the same members. They differ in the search
    // text: one is given the marker, the other the guest's id.
    template <class Window> QStringList itineraryMail(Window& window, const QString& search)
    {
        // The hooks are shared by both itinerary windows, so the former ones are kept and put back
        // before the method returns.
        const ItineraryWindowBase::Hooks saved = ItineraryWindowBase::hooks();
        // Replaces the opening of a print window with nothing, so the e-mail command runs through
        // without showing one.
        ItineraryWindowBase::hooks().showPrintWindow = [](const QString&, const PrintAsk&) {};
        window.Form_Load(search);
        window.Form_Activate();
        // The double click is raised by hand and has no mouse position of its own. The cell is set
        // first, to row 1, the first below the heading.
        window.grdGuestSearch->setMouseCell(1, 0);
        Q_EMIT window.grdGuestSearch->DblClick();
        window.txtValediction->setPlainText(carded(14));
        window.cmdEmailItinerary_Click();
        ItineraryWindowBase::hooks() = saved;
        return mailed();
    }

    QStringList profileLetter()
    {
        frmProfileCor letters(profile);
        letters.Form_Load();
        // Set after Form_Load, so that nothing the load puts into the box replaces the cards. The
        // two cards stand on separate lines.
        letters.txtCorrespondence->setPlainText(carded(15) + QStringLiteral("\n") + carded(16));
        letters.optMailBy_Click(1);
        letters.EMailLetter();
        return mailed();
    }

    QStringList indicatorMail()
    {
        frmProfileEdit window(ProfileOpening{profileId, nullptr, std::nullopt});
        window.Form_Load();
        // Form_Load has to run first, because the entry is looked up by its text in a list the
        // window fills; in an empty list findText would answer -1.
        window.cboProfileType[1]->setCurrentIndex(
            window.cboProfileType[1]->findText(QStringLiteral("*All Indicators")));
        window.txtFirstName->setText(carded(17));
        window.cmdCreateEmail_Click();
        return mailed();
    }

    // One request that serves all reports: the grid, the print form and the context are filled
    // whether or not the named report reads them. The entry and profile numbers are those of
    // planted rows, so a report that reads the database by them finds carded records too.
    PrintRequest cardedRequest(const QString& name)
    {
        PrintRequest request;
        request.reportName = name;
        request.reportTitle = carded(18);
        request.description = carded(19);
        request.selection = carded(20);
        request.options.conciergeName = carded(0);
        request.options.networkPath = folder;
        request.options.workAreaPath = gWorkAreaPath;
        request.grid = cardedGrid();
        request.printForm.present = true;
        request.printForm.selectedGuest = carded(1);
        request.printForm.profileId = QString::number(profileId);
        // The itinerary's single row mixes cards with real keys: the sixth cell is the planted
        // entry's number and the eighth the guest's profile, both as text, as a grid would hold
        // them.
        request.printForm.itinerary.rows = {{QStringLiteral("2024/12/20"), QStringLiteral("19:30"),
                                             QStringLiteral("Dinner"), QStringLiteral("2024/12/19"), carded(2),
                                             QString::number(logId), carded(3), QString::number(profileId)}};
        request.printForm.itinerary.closingText = carded(4);
        // The values are not stored in the request but asked of contextValue by control name. The
        // function holds this fixture's pointer, so the request must not outlive the test.
        for (const QString& window : contextWindows())
            request.context.add(window, [this](const QString& control) { return contextValue(control); });
        return request;
    }
    GridSnapshot cardedGrid()
    {
        GridSnapshot grid;
        grid.fixedRows = 1;
        // Row 0 holds the headings and rows 1 and 2 the cards, numbered row * 20 + column. Row 1
        // therefore runs from carded(20) to carded(39) and row 2 from carded(40) to carded(59), so
        // every card of the common set appears in the grid.
        for (int row = 0; row < 3; ++row) {
            QStringList cells;
            for (int col = 0; col < 20; ++col)
                cells << (row == 0 ? QStringLiteral("Heading ") + QString::number(col) : carded(row * 20 + col));
            // A logbook list's row names its stored entry, category and dates where the lists keep them.
            if (row > 0) {
                cells[LogbookGrid::LogId] = QString::number(logId);
                cells[LogbookGrid::Category] = QStringLiteral("Dinner");
                cells[LogbookGrid::ReferDate] = QStringLiteral("2024/12/20");
                cells[LogbookGrid::ArrivalDate] = QStringLiteral("12/20/2024");
            }
            grid.cells << cells;
        }
        grid.colWidths = QList<double>(20, 1200);
        return grid;
    }
    // What a control of another window holds: a card in every box, a list of them in every grid,
    // sensible numbers, ticks, dates and times where a report reads those.
    QVariant contextValue(const QString& control)
    {
        // The first test that matches decides, so special names stand before general ones:
        // lblProfileID has to be caught before the test for "ID", which would answer "1" instead
        // of the planted profile. A name that no test knows gets the next card, so a control newly
        // read by a report carries one without a change here.
        if (control.startsWith(QLatin1String("grd")))
            return QVariant::fromValue(cardedGrid());
        if (control.endsWith(QLatin1String(".Visible")))
            return true;
        if (control.contains(QLatin1String("ListIndex")) || control.startsWith(QLatin1String("lblIndex")))
            return 0;
        if (control.startsWith(QLatin1String("chk")) || control.startsWith(QLatin1String("opt")))
            return false;
        if (control == QLatin1String("lblGroupID"))
            return QStringLiteral("7");
        if (control.startsWith(QLatin1String("cboCategory")))
            return carded(20); // the category of the first row of every grid
        if (control == QLatin1String("lblProfileID"))
            return QString::number(profileId);
        if (control == QLatin1String("lblLogBookID") || control == QLatin1String("lblLogTypeID"))
            return QString::number(control == QLatin1String("lblLogBookID") ? logId : dinner);
        if (control.contains(QLatin1String("ID")) || control.contains(QLatin1String("Count")))
            return QStringLiteral("1");
        if (control == QLatin1String("cboTypes"))
            return QStringLiteral("Dinner");
        if (control.contains(QLatin1String("Date")) || control.startsWith(QLatin1String("txtSelect")))
            return QStringLiteral("12/20/2024");
        if (control.contains(QLatin1String("Time")))
            return QStringLiteral("7:30 PM");
        if (control.startsWith(QLatin1String("lblLabel")))
            return QString(QStringLiteral("Line ") + QString::number(m_field++ % 3 + 1));
        return carded(m_field++);
    }
    // The windows whose controls cardedRequest answers for. A report that starts to read another
    // window needs its name here, or this request gives it no cards from there.
    static QStringList contextWindows()
    {
        return {QStringLiteral("frmLogbook"),     QStringLiteral("frmReservation"), QStringLiteral("frmSearch"),
                QStringLiteral("frmRental1"),     QStringLiteral("frmQuickViewer"), QStringLiteral("frmProfileEdit"),
                QStringLiteral("frmVenCom"),      QStringLiteral("frmPresentMsg"),  QStringLiteral("frmTimedService"),
                QStringLiteral("frmProfileCor"),  QStringLiteral("frmEvent"),       QStringLiteral("frmContactForm"),
                QStringLiteral("frmGroupsD"),     QStringLiteral("frmGroupLog"),    QStringLiteral("frmLostAndFound"),
                QStringLiteral("frmGroups"),      QStringLiteral("frmKeyControl"),  QStringLiteral("frmItinerary"),
                QStringLiteral("frmItineraryGI"), QStringLiteral("frmTickler"),     QStringLiteral("frmPrintOpt"),
                QStringLiteral("frmLostFound"),   QStringLiteral("frmLostLost"),    QStringLiteral("frmLostMatched"),
                QStringLiteral("frmLostDisposed")};
    }

    // Form_Load is called on the window's own type before the pointer is moved into one of the
    // base type. The caller owns the window and has to keep it while it reads vp's document.
    std::unique_ptr<PrintWindowBase> printWindow(PrintWindow window, const PrintRequest& request)
    {
        std::unique_ptr<PrintWindowBase> shown;
        if (window == PrintWindow::LH) {
            auto lh = std::make_unique<frmPrintLH>(request);
            lh->Form_Load();
            shown = std::move(lh);
        } else if (window == PrintWindow::Obj) {
            auto obj = std::make_unique<frmPrintObj>(request);
            obj->Form_Load();
            shown = std::move(obj);
        } else {
            auto panel = std::make_unique<frmPrintPanel>(request);
            panel->Form_Load();
            shown = std::move(panel);
        }
        return shown;
    }
    // Everything a report's document holds as text: its pages as they wrap their lines, and the
    // header and the flow the RTF file is written from as whole texts.
    static void scanDocument(const ReportDocument& document, Scan& found)
    {
        for (const Page& page : document.pages) {
            QStringList lines;
            for (const PageItem& item : page.items)
                lines << item.text;
            // Joined with nothing in between, so a card cut by the wrapping is whole again:
            // "xxxx12" at the end of one line and "34" at the start of the next give "xxxx1234".
            // The other texts of a page are run together as well, which is why these are searched
            // for planted cards alone.
            found.lines(lines);
        }
        // Here the texts are uncut, so the search for any card number in the clear can be used
        // beside the one for the planted cards.
        found.texts(documentFlow(document) << document.header);
    }
    Scan report(PrintWindow window, const QString& name)
    {
        // Drops what an earlier report printed, so its cards are not counted for this one.
        printer.documents.clear();
        PrintRequest request = cardedRequest(name);
        // The standard window prints the guest forms of the standard report style.
        request.options.confirmationStyle = window == PrintWindow::Obj ? 1 : 0;
        const auto shown = printWindow(window, request);
        Scan found;
        // Both the document in the window and those sent to the printer go into the same Scan, so
        // a leak in either is reported and a masked card in either shows that the records arrived.
        scanDocument(shown->vp->document(), found);
        for (const ReportDocument& printed : std::as_const(printer.documents))
            scanDocument(printed, found);
        return found;
    }

    // The report's PDF and RTF files, read back as the guest's programs read them.
    QStringList pdfAndRtf()
    {
        PrintRequest request = cardedRequest(QStringLiteral("PrintGuestItinerary"));
        const auto shown = printWindow(PrintWindow::LH, request);
        const QString pdf = folder + QStringLiteral("itinerary.pdf");
        const QString rtf = folder + QStringLiteral("itinerary.rtf");
        EXPECT_TRUE(PdfOutput::write(shown->vp->document(), pdf, nullptr));
        EXPECT_TRUE(RtfWriter::write(shown->vp->document(), rtf, nullptr));
        // The RTF text is taken twice, here straight from the writer and below from the file.
        QStringList texts{QString::fromLatin1(RtfWriter::toRtf(shown->vp->document()))};
        // Reading the PDF back needs an outside tool. Where it is not installed the PDF is still
        // written and that is checked, but the texts then come from the RTF alone.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess tool;
            // The dash makes the tool write to standard output, from where the text is read once
            // it has ended; the wait lasts 30 seconds at most.
            tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            tool.waitForFinished(30000);
            texts << QString::fromUtf8(tool.readAllStandardOutput());
        }
        QFile file(rtf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        texts << QString::fromLatin1(file.readAll());
        return texts;
    }

    QStringList pdfAndMail()
    {
        PrintRequest request = cardedRequest(QStringLiteral("PrintGuestItinerary"));
        const auto shown = printWindow(PrintWindow::LH, request);
        shown->cmdPDF_Click(1);
        QStringList texts = mailed();
        // The names of the files in the work folder count as text too, since a name made from a
        // title would carry the title's card.
        texts << QDir(gWorkAreaPath).entryList(QDir::Files);
        return texts;
    }

    QStringList senderRequestFile()
    {
        const QString sender = MailSenderPath();
        {
            // An empty file at the sender's path makes the program look installed. The braces
            // close it before the message is sent.
            QFile program(sender);
            EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        }
        // Only a plain address is handed on, so the cards travel in the subject and the body.
        SendMapiMessage({QStringLiteral("ann@example.com"),
                         carded(2),
                         carded(3) + QStringLiteral("\r\n") + carded(4),
                         QString(),
                         {}});
        // Taken away again, because the exits that follow run on the same fixture and would
        // otherwise find a sender too.
        QFile::remove(sender);
        QStringList texts;
        // The request's full name is not known here, so each file that begins with qremail is
        // read.
        for (const QString& name : QDir(gWorkAreaPath).entryList({QStringLiteral("qremail*")}, QDir::Files))
            texts << read(gWorkAreaPath + name);
        return texts;
    }

    // Gathers the runs of the paragraphs and the cells of the tables in the order of the flow. It
    // leaves out the header, which scanDocument adds itself.
    static QStringList documentFlow(const ReportDocument& document)
    {
        QStringList texts;
        for (const FlowBlock& block : document.flow) {
            for (const FlowRun& run : block.runs)
                texts << run.text;
            for (const QList<FlowCell>& row : block.rows) {
                for (const FlowCell& cell : row)
                    texts << cell.text;
            }
        }
        return texts;
    }

    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }
    // Every text value of every table of an SQLite file.
    static QStringList sqliteTexts(const QString& path)
    {
        QStringList texts;
        {
            // Qt wants each copy of a connection and its queries gone before removeDatabase is
            // called. The inner braces end them in time, and the name can then be used again for
            // the next file.
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exits_read"));
            file.setDatabaseName(path);
            if (file.open()) {
                for (const QString& table : file.tables()) {
                    // The names come from the file itself, so they are put in double quotes in
                    // case one is a reserved word or holds a space.
                    QSqlQuery rows(QStringLiteral("SELECT * FROM \"") + table + QLatin1Char('"'), file);
                    while (rows.next()) {
                        for (int c = 0; c < rows.record().count(); ++c)
                            texts << rows.value(c).toString();
                    }
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("exits_read"));
        return texts;
    }

    // Lets the CSV writers work on a GridSnapshot. It holds its own copy, so what a writer puts
    // back through setCell does not touch the grid it was made from.
    class Grid : public CsvGrid
    {
    public:
        explicit Grid(const GridSnapshot& grid) : m_grid(grid) {}
        int rowCount() const override { return m_grid.rows(); }
        int columnCount() const override { return m_grid.cols(); }
        QString cell(int row, int col) const override { return m_grid.text(row, col); }
        void setCell(int row, int col, const QString& text) override { m_grid.cells[row][col] = text; }

    private:
        GridSnapshot m_grid;
    };
    QStringList listFile(int kind)
    {
        Grid grid(cardedGrid());
        const QString name = QStringLiteral("list.csv");
        if (kind == 0)
            EXPECT_TRUE(CreateCSVFile(grid, 19, name));
        else if (kind == 1)
            EXPECT_TRUE(CreateCSVFileP(grid, 6, name));
        else {
            // The third kind is written in two steps: write fills the file and place must follow
            // before it is read under its final name below.
            CsvRecordFile record(name);
            EXPECT_TRUE(record.write(grid, 19));
            EXPECT_TRUE(record.place());
        }
        return {read(gWorkAreaPath + name)};
    }
    QStringList logbookExport()
    {
        LogbookExportRequest request;
        request.selection.categoryNames = {QStringLiteral("Dinner")};
        request.items = {{dinner, QStringLiteral("Dinner"), QStringLiteral("Line 1")},
                         {dinner, QStringLiteral("Dinner"), QStringLiteral("Line 2")}};
        request.categoryIds = {{QStringLiteral("Dinner"), dinner}};
        request.path = gWorkAreaPath + QStringLiteral("logbook.csv");
        RunLogbookExport(request);
        return {read(request.path)};
    }
    QStringList recordViews(bool copy)
    {
        frmShowRecord viewer(carded(5) + QStringLiteral("\r\n") + carded(6));
        viewer.Form_Load();
        QStringList texts{viewer.txtRecord->toPlainText()};
        if (copy) {
            viewer.cmdCopy_Click();
            // Replaces the window's text, so with copy set the result shows what reached the
            // clipboard and a card seen in the window alone cannot stand in for it.
            texts = {QApplication::clipboard()->text()};
        }
        return texts;
    }
    QStringList entryRecordView()
    {
        frmLogbook* w = open(fromLogbookTab({logId}, 1));
        w->cmdOK_Click();
        QStringList texts;
        const QString path = folder + QStringLiteral("record.txt");
        // The answers and the handler are set up before the key press, because the record view is
        // modal: it opens and closes inside Form_KeyDown, and nothing here could act on it in
        // between.
        prompt.answerInput(QStringLiteral("glyphstander"));
        prompt.answerFile(path);
        // Runs while the view is open. It takes the text on show and saves the record to the file
        // named above; the handler holds a reference to texts, which lives on until the method
        // returns.
        prompt.onModal([&texts](QObject* window) {
            auto* view = qobject_cast<frmRecordView*>(window);
            texts << view->txtRecord->toPlainText();
            view->cmdSaveAs_Click();
            return 0;
        });
        w->Form_KeyDown(0x54, 3);
        // Read after the view has closed, so one result holds all three outputs: the window's
        // text, the clipboard and the saved file.
        texts << QApplication::clipboard()->text() << read(path);
        return texts;
    }

    // The category's custom form, printed from an entry with a card in every value.
    QStringList customForm()
    {
        // A minimal entry that gives the form its values. The window keeps working with its
        // address, so it is declared before the window and is destroyed after it.
        struct Entry : DEFormEntry
        {
            DEFormEntryValues deFormValues() const override { return values; }
            DEFormEntryValues values;
        } entry;
        entry.values = {carded(1),
                        carded(2),
                        QString::number(logId),
                        plantedCards().at(3),
                        QStringLiteral("12/20/2024"),
                        QStringLiteral("12/21/2024"),
                        QStringLiteral("Dinner"),
                        QStringLiteral("Line 1 ") + carded(4) + QStringLiteral("\r\nLine 2 ") + carded(5),
                        carded(6),
                        carded(0),
                        dinner};
        frmDEForm window(QStringLiteral("PrintDEForm"), dinner, &entry, nullptr, false);
        EXPECT_TRUE(window.Form_Load());
        // The flow holds every text of the form whole, as its pages show them.
        return documentFlow(window.vp->document());
    }

    // A restaurant booking sent to the online service, every box of the guest carded: the values of
    // the request as the service reads them.
    static QStringList bookingRequest()
    {
        // Answers in place of the online service and records the requests. Each page has to be
        // queued before the call that fetches it: the list of times before the search, the
        // confirmation before Confirm.
        BookingStandIn standIn;
        OTService service;
        service.Initialize(standIn.address(), 12, 77, 0, 8);
        standIn.queuePage("<html><form><input type=\"radio\" name=\"ReserveDetails\" "
                          "value=\"1234,05/14/2010 7:00 PM,100\"><input type=\"radio\" name=\"ReserveDetails\" "
                          "value=\"1234,05/14/2010 7:30 PM,0\"></form></html>");
        const QList<OTSearchResult> results =
            service.SingleSearch(1234, QStringLiteral("05/14/2010"), QStringLiteral("7:30 PM"), 4);
        // One table is expected for the search at 7:30 PM. The early return after it keeps first()
        // from being called on an empty list.
        EXPECT_EQ(results.size(), 1);
        if (results.isEmpty())
            return {};
        OTSearchResult result = results.first();
        standIn.queuePage("<input name=\"reservationID\" value=\"77\">");
        result.Confirm(1, carded(1), carded(2), plantedCards().at(3), carded(4), 0, 0);
        QStringList texts;
        for (const RecordedRequest& request : standIn.requests()) {
            QByteArray body = request.body;
            // Form data writes a space as a plus, which QUrlQuery leaves as it is. It is changed
            // to %20 before the decoding; a real plus arrives as %2B and is not touched.
            body.replace('+', "%20");
            const QUrlQuery query(QString::fromLatin1(body));
            for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
                texts << value;
        }
        return texts;
    }

    // The links to the web map page: the search and contact windows' (BuildMapLink) with a card in
    // every box, and the entry window's to its carded contact. Read back as the map service reads them.
    QStringList mapLinks()
    {
        // The two addresses take carded(1) to carded(10), a different card in each part, so a part
        // left unmasked can be told by the four digits in the message.
        const MapAddress from{carded(1), carded(2), carded(3), carded(4), carded(5)};
        const MapAddress to{carded(6), carded(7), carded(8), carded(9), carded(10)};
        frmLogbook* w = open();
        // The newest contact is the one plantRecords stored; the entry's map link is built from
        // its address.
        w->entry().contactId = Sql::scalar(db(), QStringLiteral("SELECT MAX(ContactID) FROM Contact"))->toInt();
        QStringList texts;
        for (const QString& link :
             {BuildMapLink(QStringLiteral("https://maps.example.com/"), from, to, QStringLiteral("P77")),
              w->MapAddress()}) {
            EXPECT_FALSE(link.isEmpty());
            // The plus signs are turned into spaces while the text is still encoded. After the
            // decoding a real plus, sent as %2B, could no longer be told from a space.
            texts << QString::fromLatin1(QByteArray::fromPercentEncoding(link.toLatin1().replace('+', ' ')));
        }
        return texts;
    }

    // The limousine service's request, written from an entry whose every mapped line holds a card.
    QStringList odsRequest()
    {
        const qint32 limo = addCategory(QStringLiteral("Limo"));
        // Makes the new category the one the limousine code looks for. The id is captured by
        // value, since the hook is called after this statement; it is cleared again before the
        // method returns.
        frmLogbook::hooks().odsLogTypeId = [limo] { return limo; };
        // Each pair holds a label and its short element name. The label names the data-entry line,
        // and the mapping below finds the line by it.
        const char* const lines[][2] = {
            {"Card", "ccnumb"}, {"Billing", "bcode"}, {"Pickup", "pickup"}, {"Notes", "notes"}};
        for (int slot = 0; slot < 4; ++slot) {
            addLine(limo, slot, QLatin1String(lines[slot][0]));
            // The statement copies DesignID from the line addLine has just made, so that call has
            // to come first. With no line of that label the SELECT would yield no row and nothing
            // would be mapped, though the statement succeeds.
            EXPECT_TRUE(Sql::exec(
                db(),
                QStringLiteral("INSERT INTO OdsLimoMapping (OdsElement, OdsElementShort, QrElementID, "
                               "LogbookCategoryID, Required) SELECT ?, ?, DesignID, ?, 0 FROM "
                               "DEDesign WHERE LabelText = ?"),
                {QLatin1String(lines[slot][0]), QLatin1String(lines[slot][1]), limo, QLatin1String(lines[slot][0])}));
        }
        // The code's ID is 1, the value the Billing line is given below, so the request can look
        // the code up.
        EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO OdsLimoBillCodes (ID, OdsCode, Description) VALUES "
                                                   "(1, '5001', 'House')")));
        SetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("P77"));
        frmLogbook* w = open();
        w->txtFirstName->setText(carded(1));
        w->txtLastName->setText(carded(2));
        w->txtRoomNumber->setText(plantedCards().at(3));
        w->txtSelect[0]->setText(QStringLiteral("12/22/2024"));
        w->entry().logId = logId;
        chooseCategory(QStringLiteral("Limo"));
        w->imgShowForm_Click();
        // In the order of the slots: Card, Billing, Pickup, Notes. Billing takes the id of the
        // code stored above, and the other three take cards.
        const QString values[] = {plantedCards().at(4), QStringLiteral("1"), carded(5), carded(6)};
        for (int slot = 0; slot < 4; ++slot)
            w->dePanel->setValue(slot, values[slot]);
        const QString path = gUserSettingsPath + QStringLiteral("OdsIN.txt");
        EXPECT_TRUE(w->ValidateODS(path, 0));
        // Cleared so that the exits that follow do not treat a category as the limousine's.
        frmLogbook::hooks().odsLogTypeId = {};
        return {read(path)};
    }

    RecordingMail mail;
    RecordingPrinter printer;
    PrinterSink* previousPrinter = nullptr;
    FakeProfile profile;
    QString folder;
    qint32 profileId = 0;
    qint32 logId = 0;
    // Stored as the planted entry's GuestID and used as the search text of the single-guest
    // itinerary window, so it is kept in one place: the search finds the entry by this very text.
    const QString guestId = carded(9);

private:
    // Counts the cards handed out by plantRecord and contextValue, so neighbouring columns and
    // controls get different ones. It also chooses the label in contextValue, and it is not set
    // back between reports.
    int m_field = 0;
};

// One way out of the program, driven with the carded records.
struct Exit
{
    const char* kind;
    // Also the key by which kPlaces names an exit, so a changed name has to be changed there too;
    // the kind serves the failure message alone.
    const char* name;
    std::function<QStringList(CardExitsTest&)> run;
};

const QList<Exit>& exits()
{
    // Built once and shared by the tests of both fixtures, so no function in it may hold on to a
    // fixture. Each gets the running one as its argument.
    static const QList<Exit> table = {
        {"mail", "entry e-mail: guest service request", [](CardExitsTest& t) { return t.entryMail(0); }},
        {"mail", "entry e-mail: guest confirmation", [](CardExitsTest& t) { return t.entryMail(1); }},
        {"mail", "entry e-mail: vendor service request", [](CardExitsTest& t) { return t.entryMail(2); }},
        {"mail", "entry e-mail: custom form", [](CardExitsTest& t) { return t.entryMail(3); }},
        {"mail", "itinerary e-mail: guest itinerary window",
         [](CardExitsTest& t) {
             frmItinerary window;
             // Each text from carded starts with this marker, the planted last name included, so
             // the search finds the entry whichever card set is in use.
             return t.itineraryMail(window, QStringLiteral("TESTCARD"));
         }},
        {"mail", "itinerary e-mail: single-guest itinerary window",
         [](CardExitsTest& t) {
             frmItineraryGI window;
             return t.itineraryMail(window, t.guestId);
         }},
        {"mail", "profile letter e-mail", [](CardExitsTest& t) { return t.profileLetter(); }},
        {"mail", "indicator e-mail", [](CardExitsTest& t) { return t.indicatorMail(); }},
        {"mail", "print preview: PDF && Email", [](CardExitsTest& t) { return t.pdfAndMail(); }},
        {"file", "mail sender's request file", [](CardExitsTest& t) { return t.senderRequestFile(); }},
        {"print", "custom form printout (frmDEForm)", [](CardExitsTest& t) { return t.customForm(); }},
        {"file", "report PDF and RTF files", [](CardExitsTest& t) { return t.pdfAndRtf(); }},
        {"file", "list file (CreateCSVFile)", [](CardExitsTest& t) { return t.listFile(0); }},
        {"file", "profile extract (CreateCSVFileP)", [](CardExitsTest& t) { return t.listFile(1); }},
        {"file", "record file of a purge (CsvRecordFile)", [](CardExitsTest& t) { return t.listFile(2); }},
        {"file", "whole-table export (BuildAllContactCSV)",
         [](CardExitsTest& t) {
             EXPECT_TRUE(BuildAllContactCSV());
             return QStringList{t.read(gWorkAreaPath + kAllContactsFile)};
         }},
        {"file", "group entries extract (BuildAllGroupLogsCSV)",
         [](CardExitsTest& t) {
             // Group 7 is the one the planted entry and the group log row belong to; another
             // number would give an extract without their cards.
             EXPECT_TRUE(BuildAllGroupLogsCSV(7, {carded(1), carded(2), carded(3)}));
             return QStringList{t.read(gWorkAreaPath + kGroupLogExtractFile)};
         }},
        {"file", "logbook export (RunLogbookExport)", [](CardExitsTest& t) { return t.logbookExport(); }},
        {"file", "hand-held contact file (BuildContactTable)",
         [](CardExitsTest& t) {
             EXPECT_TRUE(BuildContactTable());
             return t.sqliteTexts(t.folder + kHandHeldFolder + kContactSyncFile);
         }},
        {"file", "hand-held logbook file (BuildHostTable)",
         [](CardExitsTest& t) {
             // The planted dates are 2024/12/20, inside this month.
             EXPECT_TRUE(BuildHostTable(QDate(2024, 12, 1), QDate(2024, 12, 31)));
             return t.sqliteTexts(t.folder + kHandHeldFolder + kLogSyncFile);
         }},
        {"file", "message pages (WriteMessagePageSet)",
         [](CardExitsTest& t) {
             const QString page = t.folder + QStringLiteral("WebPages/Messages.htm");
             EXPECT_TRUE(WriteMessagePageSet(page, carded(1), {{carded(2), carded(3), carded(4)}}));
             return QStringList{t.read(page)};
         }},
        {"file", "personal message page (CreatePersonalMessagePage)",
         [](CardExitsTest& t) {
             EXPECT_TRUE(CreatePersonalMessagePage(carded(1) + QStringLiteral(" ") + kMessageCenterPhrase, carded(2),
                                                   QStringLiteral("AD")));
             // The path is worked out from the same "AD" that was given to the page's writer, so
             // the two have to stay alike.
             return QStringList{t.read(PersonalMessagePagePath(QStringLiteral("AD")))};
         }},
        {"request", "restaurant booking request (OTSearchResult::Confirm)",
         [](CardExitsTest&) { return CardExitsTest::bookingRequest(); }},
        {"request", "map links (BuildMapLink, the entry window's map)", [](CardExitsTest& t) { return t.mapLinks(); }},
        {"file", "limousine request (ValidateODS)", [](CardExitsTest& t) { return t.odsRequest(); }},
        {"file", "entry record view: Save As, clipboard and window",
         [](CardExitsTest& t) { return t.entryRecordView(); }},
        {"clipboard", "record viewer Copy (frmShowRecord)", [](CardExitsTest& t) { return t.recordViews(true); }},
        {"record view", "record viewer (frmShowRecord)", [](CardExitsTest& t) { return t.recordViews(false); }},
    };
    return table;
}

// Every report a print window can run. A report that shows none of the planted cards with the
// carded request and records names why.
struct ReportRow
{
    PrintWindow window;
    const char* name;
    // Left out, the report has to show a planted card. With a reason it has to show none, so a
    // reason that no longer holds makes the check fail.
    const char* noCardBecause = nullptr;
};

// The order is free, since checkEveryReport sorts the names of each window before it compares
// them. A name such as PrintGuestItinerary stands once for each window that runs it, and each row
// is run on its own.
const ReportRow kReports[] = {
    {PrintWindow::LH, "PrintContactD"},
    {PrintWindow::LH, "PrintContactExtras"},
    {PrintWindow::LH, "PrintContactGL", "lists the contacts marked for the guest list only; none is planted"},
    {PrintWindow::LH, "PrintEventContinuous"},
    {PrintWindow::LH, "PrintEventFuture"},
    {PrintWindow::LH, "PrintEventHeadliner"},
    {PrintWindow::LH, "PrintFoundItem"},
    {PrintWindow::LH, "PrintGroupDetails"},
    {PrintWindow::LH, "PrintGroupItineraries"},
    {PrintWindow::LH, "PrintGroupItinerary"},
    {PrintWindow::LH, "PrintGuestArrivals"},
    {PrintWindow::LH, "PrintGuestConfirmation"},
    {PrintWindow::LH, "PrintGuestItinerary"},
    {PrintWindow::LH, "PrintLetter"},
    {PrintWindow::LH, "PrintLocationSheets"},
    {PrintWindow::LH, "PrintLogbookCorrespondence"},
    {PrintWindow::LH, "PrintMatchedItemSheet"},
    {PrintWindow::LH, "PrintPreview", "the logo preview prints the logo and built-in sample lines only"},
    {PrintWindow::LH, "PrintProviderSheets", "lists the timed-service providers working that day; none are planted"},
    {PrintWindow::LH, "PrintSignUpSheet"},
    {PrintWindow::LH, "ZUROPrintDisposedItem"},
    {PrintWindow::LH, "ZUROPrintFoundItem"},
    {PrintWindow::LH, "ZUROPrintLostItem"},
    {PrintWindow::LH, "ZUROPrintMatchedItem"},
    {PrintWindow::Obj, "PrintConfirmationReport"},
    {PrintWindow::Obj, "PrintContactEntry"},
    {PrintWindow::Obj, "PrintContactGL", "lists the contacts marked for the guest list only; none is planted"},
    {PrintWindow::Obj, "PrintContactList"},
    {PrintWindow::Obj, "PrintDailyDiary"},
    {PrintWindow::Obj, "PrintDailyDuties"},
    {PrintWindow::Obj, "PrintDocRead"},
    {PrintWindow::Obj, "PrintDocsByConcierge"},
    {PrintWindow::Obj, "PrintDocsRead"},
    {PrintWindow::Obj, "PrintDueBack"},
    {PrintWindow::Obj, "PrintEventContinuous"},
    {PrintWindow::Obj, "PrintEventEntry"},
    {PrintWindow::Obj, "PrintEventFuture"},
    {PrintWindow::Obj, "PrintEventHeadliner"},
    {PrintWindow::Obj, "PrintEventList"},
    {PrintWindow::Obj, "PrintFaxList"},
    {PrintWindow::Obj, "PrintGroupDetails"},
    {PrintWindow::Obj, "PrintGroupList"},
    {PrintWindow::Obj, "PrintGuestArrivals"},
    {PrintWindow::Obj, "PrintGuestItinerary"},
    {PrintWindow::Obj, "PrintGuestServiceRequest"},
    {PrintWindow::Obj, "PrintInventoryList"},
    {PrintWindow::Obj, "PrintLogbookEntry"},
    {PrintWindow::Obj, "PrintLogbookList"},
    {PrintWindow::Obj, "PrintLogbookMessages"},
    {PrintWindow::Obj, "PrintLostFoundList"},
    {PrintWindow::Obj, "PrintMessage"},
    {PrintWindow::Obj, "PrintMessageList"},
    {PrintWindow::Obj, "PrintPhoneList"},
    {PrintWindow::Obj, "PrintProfileList"},
    {PrintWindow::Obj, "PrintProfileReport"},
    {PrintWindow::Obj, "PrintQVList"},
    {PrintWindow::Obj, "PrintRentalCharges"},
    {PrintWindow::Obj, "PrintRentalResults"},
    {PrintWindow::Obj, "PrintReservations"},
    {PrintWindow::Obj, "PrintReservationsByName"},
    {PrintWindow::Obj, "PrintReservationsPB"},
    {PrintWindow::Obj, "PrintShoppingList"},
    {PrintWindow::Obj, "PrintUnavailability"},
    {PrintWindow::Obj, "PrintVCLogs"},
    {PrintWindow::Obj, "PrintVCLogsDE1"},
    {PrintWindow::Obj, "PrintVendorServiceRequest"},
    {PrintWindow::Obj, "PrintWaitList"},
    {PrintWindow::Obj, "ReportLandscape"},
    {PrintWindow::Obj, "ReportPortrait"},
    {PrintWindow::Panel, "PrintScreenImage"},
};

// The calls in the sources through which text leaves the program or is written to a file, a link or
// another program is opened.
const QRegularExpression kExitCall(QStringLiteral(
    "SendMapiMessage\\s*\\(|clipboard\\(\\)|\\bQDrag\\b|FileModes::open\\(|\\bQSaveFile\\b|CreateNewFile\\(|"
    "CreateNextFreeFile\\(|\\bCsvOutputFile\\b|CreateCSVFileP?\\(|\\bCsvRecordFile\\b|\\bSyncFileBuild\\b|"
    "WriteMessagePageFiles\\(|\\bQPdfWriter\\b|RtfWriter::write\\(|QIODevice::(?:WriteOnly|Append)|startDetached\\(|"
    "RunShellCommand\\(|\\bQNetworkAccessManager\\b|\\bQTcpSocket\\b|\\bQSslSocket\\b|ShellOpenDocument\\(|"
    "RunProgramInEventLoop\\(|WaitForProcessToEnd\\(|QDesktopServices::openUrl\\(|\\bQProcess\\s+\\w+\\s*[;({]"));

// Each source file that makes such calls, how many, and the exits above that cover them, separated by
// " | " ("every report": the report rows), or, after "none: ", why what they write is no text the desk
// typed.
struct Place
{
    // Relative to the source root and with forward slashes, as the test below cuts it from the
    // path it finds; another way of writing it would not match.
    const char* file;
    // The exact number of matches of kExitCall in the file. One call more or fewer fails the test,
    // so the reason or exit given here is looked at again whenever a file gains a way out.
    int calls;
    const char* coveredBy;
};

// The order is free. A file must stand here once, because the test puts the rows into a map, where
// a second row of the same name would replace the count of the first.
const Place kPlaces[] = {
    {"src/common/ActivityLog.cpp", 5, "none: the activity log masks every line it writes (MaskCardNumbers)"},
    {"src/common/DocumentLinks.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/common/Files.cpp", 17,
     "none: new files for the writers listed here, documents the desk linked handed to the desktop as they are, and "
     "the helpers that open links and start programs for the callers listed here"},
    {"src/common/KeyHandling.cpp", 1, "none: starts the calculator"},
    {"src/common/MailHandOff.cpp", 6, "mail sender's request file"},
    {"src/common/OutsidePrograms.cpp", 1, "none: the spa link gets a profile id or the guest's look-up key"},
    {"src/common/frmShowRecord.cpp", 1, "record viewer Copy (frmShowRecord)"},
    {"src/contacts/frmContactFormCommands.cpp", 1, "map links (BuildMapLink, the entry window's map)"},
    {"src/events/frmEventCommands.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/export/CsvWriter.cpp", 41, "list file (CreateCSVFile)"},
    {"src/export/GroupLogExport.cpp", 1, "group entries extract (BuildAllGroupLogsCSV)"},
    {"src/export/HandHeldFiles.cpp", 3, "hand-held logbook file (BuildHostTable)"},
    {"src/export/LogbookExportRun.cpp", 3, "logbook export (RunLogbookExport)"},
    {"src/export/RecordFiles.cpp", 1, "none: an empty lock file that keeps a work folder's settle and its writers apart"},
    {"src/export/SyncFile.cpp", 11, "hand-held contact file (BuildContactTable)"},
    {"src/export/TableExports.cpp", 1, "whole-table export (BuildAllContactCSV)"},
    {"src/groups/frmGroupLog.cpp", 2, "none: drags a label of the window onto its own boxes"},
    {"src/groups/frmGroupsDHandOffs.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/interfaces/NetworkHttpTransport.cpp", 7, "restaurant booking request (OTSearchResult::Confirm)"},
    {"src/interfaces/RestaurantList.cpp", 1,
     "none: reads the restaurant list with the export program, given the list's file and table name"},
    {"src/itineraries/ItineraryWindowBase.cpp", 1, "itinerary e-mail: guest itinerary window"},
    {"src/keycontrol/KeyReports.cpp", 1, "record file of a purge (CsvRecordFile)"},
    {"src/keycontrol/frmKeyControlReports.cpp", 2, "list file (CreateCSVFile)"},
    {"src/logbook/LogbookContactPart.cpp", 1, "map links (BuildMapLink, the entry window's map)"},
    {"src/logbook/LogbookOdsPart.cpp", 3, "limousine request (ValidateODS)"},
    {"src/logbook/LogbookOutputsPart.cpp", 1, "entry e-mail: guest service request"},
    {"src/logbook/frmLogbook.cpp", 2, "none: drags the profile pane's texts onto the entry's own boxes"},
    {"src/logbook/frmLogbookContact.cpp", 1, "entry record view: Save As, clipboard and window"},
    {"src/logbook/frmLogbookFields.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/logbook/frmRecordView.cpp", 2, "entry record view: Save As, clipboard and window"},
    {"src/lostfound/LostFoundItemParts.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/lostfound/LostFoundPurge.cpp", 2, "record file of a purge (CsvRecordFile)"},
    {"src/lostfound/PhotoImport.cpp", 2, "none: copies a photograph into the photograph folder"},
    {"src/lostfound/frmLostAndFound.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/lostfound/frmLostAndFoundSearch.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/lostfound/frmLostFound.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/lostfound/frmLostLost.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/maintenance/SiteBackup.cpp", 6,
     "none: copies the database and the shared folder's stored files byte for byte, and a note in the program's own words"},
    {"src/mainwindow/SearchLauncherPart.cpp", 3,
     "none: starts the site's web import program, opens the site's web page and the help request naming the site "
     "and the user"},
    {"src/mainwindow/SearchMapPart.cpp", 1, "map links (BuildMapLink, the entry window's map)"},
    {"src/mainwindow/SearchMessagesPart.cpp", 1, "personal message page (CreatePersonalMessagePage)"},
    {"src/mainwindow/SearchProfilesPart.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/mainwindow/SearchResultsGrid.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/mainwindow/SearchResultsLists.cpp", 3, "profile extract (CreateCSVFileP)"},
    {"src/mainwindow/UserSettings.cpp", 2, "none: the user's skin setting"},
    {"src/mainwindow/frmSearch.cpp", 1, "none: starts the site's daily program"},
    {"src/mainwindow/frmSearchCommands.cpp", 3, "none: opens the maker's pages"},
    {"src/messages/MessagePages.cpp", 2, "message pages (WriteMessagePageSet)"},
    {"src/messages/ShowWhiteboard.cpp", 1, "message pages (WriteMessagePageSet)"},
    {"src/options/AuditPage.cpp", 1, "list file (CreateCSVFile)"},
    {"src/options/DesktopShortcut.cpp", 3, "none: the desktop entry of the program"},
    {"src/options/frmAbout.cpp", 2, "none: opens the maker's support address and web page"},
    {"src/options/frmConfigOptMaint.cpp", 1, "none: writes the built-in message center page"},
    {"src/options/frmPropShow.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/platform/FileModes.cpp", 3, "none: opens files for the writers listed here"},
    {"src/platform/ProfileFile.cpp", 7, "none: settings files"},
    {"src/platform/RegularFile.cpp", 4, "none: opens existing files for the writers listed here"},
    {"src/platform/db/Db.cpp", 2, "none: creates an empty database file"},
    {"src/printing/PrintWindowBase.cpp", 1, "print preview: PDF && Email"},
    {"src/printing/engine/PagePainter.cpp", 4, "report PDF and RTF files"},
    {"src/printing/engine/ReportBuilder.cpp", 1, "every report"},
    {"src/printing/engine/RtfWriter.cpp", 3, "report PDF and RTF files"},
    {"src/profiles/ProfileDocumentsPart.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/profiles/ProfileIndicatorsPart.cpp", 1, "indicator e-mail"},
    {"src/profiles/frmProfileCor.cpp", 1, "profile letter e-mail"},
    {"src/quickviewer/DocumentPanes.cpp", 1,
     "none: hands a document, photograph or web site the desk linked to the desktop by its path"},
    {"src/quickviewer/GraphPanes.cpp", 1, "list file (CreateCSVFile)"},
    {"src/rentals/frmRental1Lists.cpp", 1, "list file (CreateCSVFile)"},
    {"src/reportwriter/frmVenComOutput.cpp", 2, "list file (CreateCSVFile)"},
    {"src/reservations/ReservationListsPart.cpp", 1, "list file (CreateCSVFile)"},
    {"src/startup/MessageCenterPage.cpp", 7, "personal message page (CreatePersonalMessagePage)"},
    {"src/startup/SiteKeys.cpp", 1, "none: the site's cipher keys, owner-only"},
    {"src/startup/clsCryptAPI.cpp", 2, "none: writes enciphered files"},
    {"src/startup/modWhereDB.cpp", 1, "none: an empty probe file for the data folder's access"},
};

// A new call that hands text out, or writes a file, fails here until its place is listed.
TEST(CardExitPlaces, EveryCallThatHandsTextOutIsCoveredByAnExitOrSaysWhyItIsNone)
{
    const QString root = QStringLiteral(QUORVEL_SOURCE_DIR) + QLatin1Char('/');
    QMap<QString, int> found;
    // Goes through the folders below src and looks at .cpp files; a call in a header is not
    // counted.
    for (QDirIterator it(root + QStringLiteral("src"), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        int calls = 0;
        // The search is over plain text, so a mention in an #include or a comment counts as well:
        // a file that includes QSaveFile and uses it once has two matches.
        for (auto match = kExitCall.globalMatch(text); match.hasNext(); match.next())
            ++calls;
        if (calls > 0)
            found.insert(path.mid(root.size()), calls);
    }
    QMap<QString, int> listed;
    // Starts with the words that stand for the report rows, which have no entry in exits() and
    // would be refused as an unknown name.
    QSet<QString> exitNames{QStringLiteral("every report")};
    for (const Exit& exit : exits())
        exitNames.insert(QLatin1String(exit.name));
    for (const Place& place : kPlaces) {
        listed.insert(QLatin1String(place.file), place.calls);
        const QString covered = QLatin1String(place.coveredBy);
        // A row with a reason names no exit, so there is nothing to look up; its count is compared
        // all the same.
        if (covered.startsWith(QLatin1String("none: ")))
            continue;
        for (const QString& name : covered.split(QStringLiteral(" | ")))
            EXPECT_TRUE(exitNames.contains(name)) << place.file << ": no exit named " << name.toStdString();
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        // A file that is not listed counts as 0, so a first call in a new file fails here as 0
        // against 1. A changed number in a listed file fails in the same way.
        EXPECT_EQ(listed.value(it.key(), 0), it.value())
            << it.key().toStdString() << ": a call that hands text out or writes a file is not listed in kPlaces";
    }
    // The other direction: a listed file that was deleted, moved or has lost its last such call is
    // reported, so old rows do not pile up.
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        EXPECT_TRUE(found.contains(it.key())) << it.key().toStdString() << " is listed but makes no such call";
}

TEST_P(CardExitsTest, NoExitLetsMoreOfACardOutThanItsLastFourDigits)
{
    checkEveryExit();
}

TEST_P(CardExitsTest, NoReportLetsMoreOfACardOutThanItsLastFourDigits)
{
    checkEveryReport();
}

// The same exits and reports, the records carrying cards of every other kind.
class CardExitsOfOtherKindsTest : public CardExitsTest
{
public:
    // Checks the cards before anything is planted, then switches the set and lets the common setup
    // plant it.
    void SetUp() override
    {
        // The scan reads every card's digits, whatever they are written in, or it would see no leak.
        for (const QString& card : otherKindCards()) {
            const QString digits = digitsOnly(card);
            // A card needs at least 13 digits and a last digit that fits the Luhn rule. Were a
            // script unknown to plainDigits, its card would come out with no digits and stop the
            // setup here.
            ASSERT_TRUE(digits.size() >= 13 && LuhnCheckDigit(digits.chopped(1)) == digits.back())
                << card.toStdString();
        }
        // Has to come before the common setup, which plants the records from whichever set is
        // chosen at that moment.
        gOtherKinds = true;
        CardExitsTest::SetUp();
    }
    void TearDown() override
    {
        CardExitsTest::TearDown();
        // Set back last, so the tests that follow in the same process get the common cards again.
        gOtherKinds = false;
    }
};

TEST_P(CardExitsOfOtherKindsTest, NoExitLetsMoreOfACardOutThanItsLastFourDigits)
{
    checkEveryExit();
}

TEST_P(CardExitsOfOtherKindsTest, NoReportLetsMoreOfACardOutThanItsLastFourDigits)
{
    checkEveryReport();
}

void CardExitsTest::checkEveryExit()
{
    // The exits run in the table's order on one fixture and one set of records, so a helper that
    // changes a hook or leaves something others would read has to undo it.
    for (const Exit& exit : exits()) {
        SCOPED_TRACE(std::string(exit.kind) + ": " + exit.name);
        const Scan found = scan(exit.run(*this));
        EXPECT_TRUE(found.leaks.isEmpty()) << found.leaks.join(QStringLiteral(", ")).toStdString();
        // An empty list of leaks proves nothing if the records never got there. At least one
        // masked card shows that the exit carried the planted text and that it was masked on the
        // way.
        EXPECT_GE(found.masked, 1) << "no planted card reached this exit";
    }
}

void CardExitsTest::checkEveryReport()
{
    for (const PrintWindow window : {PrintWindow::LH, PrintWindow::Obj, PrintWindow::Panel}) {
        QStringList listed;
        for (const ReportRow& row : kReports) {
            if (row.window == window)
                listed << QLatin1String(row.name);
        }
        listed.sort();
        // The names are compared as one string, so a report without a row and a row without a
        // report both show up, and the message prints both lists. The rows are sorted for this,
        // and RegisteredReports has to give its names in the same order.
        EXPECT_EQ(RegisteredReports(window).join(QLatin1Char(' ')).toStdString(),
                  listed.join(QLatin1Char(' ')).toStdString())
            << printWindowName(window).toStdString() << ": every report it runs is listed in kReports";
    }
    for (const ReportRow& row : kReports) {
        SCOPED_TRACE(printWindowName(row.window).toStdString() + " " + row.name);
        const Scan found = report(row.window, QLatin1String(row.name));
        EXPECT_TRUE(found.leaks.isEmpty()) << found.leaks.join(QStringLiteral(", ")).toStdString();
        // Ties the two facts together: without a reason at least one masked card is needed, and
        // with a reason there must be none. A row with a reason passes at 0 cards and fails at 3.
        EXPECT_EQ(found.masked >= 1, row.noCardBecause == nullptr) << found.masked << " planted cards shown";
    }
}

// Tests written with TEST_P run for the parameters their suite is given, so a further fixture with
// such tests needs its own line here.
QUORVEL_DB_TEST_SUITE(CardExitsTest);
QUORVEL_DB_TEST_SUITE(CardExitsOfOtherKindsTest);

} // namespace
