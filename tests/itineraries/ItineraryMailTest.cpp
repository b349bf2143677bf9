/*
 * Checks the text, subject and recipient that BuildItinerary makes from grid rows and stored data.
 * SetUp stores one Spa entry with its labels, captions, heading, footer and profile, and full()
 * gives an input that uses them all. One test compares the whole body, the next varies one part
 * after another, and the last covers the choice of address.
 */
#include <itineraries/ItineraryMail.h>

#include "ItineraryFixture.h"

#include <common/GuestFormTexts.h>
#include <common/TextChunkStore.h>

#include <gtest/gtest.h>

namespace {

// Kept apart because both whole-body expectations contain it.
const QString kCardLine = QStringLiteral("For authorization of credit card charges for the applicable transactions "
                                         "listed above we require a signature and date.  Thank you.");

class ItineraryMailTest : public ItineraryFixture
{
protected:
    void SetUp() override
    {
        ItineraryFixture::SetUp();
        // The category comes first, since the labels and the closing wording below are stored
        // under its id.
        spa = category(QStringLiteral("Spa"));
        const std::pair<int, const char*> labels[] = {
            {0, "Treatment:"}, {1, "Fish & Chips:"}, {2, "Therapist:"}, {3, "Hidden:"}};
        for (const auto& [line, label] : labels)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText, DoNotPrint) "
                                                 "VALUES (?, ?, ?, ?)"),
                                  {spa, line, QString::fromLatin1(label), line == 3 ? 1 : 0}));
        // This wording is expected under "Additional Information:" after the Spa request.
        EXPECT_TRUE(InsertECT(spa, QStringLiteral("W"), QStringLiteral("Enjoy.")));
        EXPECT_EQ(DeleteECT(0, QStringLiteral("I")), 0); // the window's wordings in place of a new database's
        EXPECT_TRUE(InsertInternationalText(0, GuestFormDefaults()));
        // Key 0 is used for texts that belong to the whole letter: H0 is expected before the
        // requests and F0 after the signature part.
        EXPECT_TRUE(InsertECT(0, QStringLiteral("H0"), QStringLiteral("Welcome text")));
        EXPECT_TRUE(InsertECT(0, QStringLiteral("F0"), QStringLiteral("Goodbye text")));
        // Ends the subject: "Your Itinerary - " followed by "Hotel Vale".
        setString(QStringLiteral("ConfirmationText1"), QStringLiteral("Hotel Vale"));
        // With this off the body has the "Completed by" line; the "print team" case turns it on
        // and expects the line gone.
        setBoolean(QStringLiteral("PrintTeam"), false);
        profile = qint32(Sql::insertId(db(),
                                       QStringLiteral("INSERT INTO Profile (LastName, EmailAddress) VALUES (?, ?) "
                                                      "RETURNING ProfileID"),
                                       {QStringLiteral("O'Hara"), QStringLiteral("sean@example.com")})
                             .value_or(0));
        Entry spaEntry{QStringLiteral("O'Hara"), QStringLiteral("Sean"), QStringLiteral("Spa")};
        spaEntry.note = QStringLiteral("Treatment: Massage\r\nHidden: x\r\nFish & Chips: yes\r\n");
        logId = entry(spaEntry);
        // The therapist is stored only here and not in the note of the grid row, so "Therapist:
        // Kim" in the body shows that the stored continuation is read as well.
        EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO LogText (LogID, Sequence, NoteField) VALUES (?, 1, ?)"),
                              {logId, QStringLiteral("Therapist: Kim")}));
    }
    // A grid row as the lists write it.
    QStringList row(const QString& category, qint32 id, const QString& note, const QString& profileId,
                    const QString& arrival = QStringLiteral("6/1/2026")) const
    {
        // Ten cells in the order of the guest grid: cell 0 is the refer date, 2 the category, 3
        // the arrival, 5 the log id, 6 the note and 7 the profile id.
        return {QStringLiteral("6/2/2026"), QString(), category,  arrival,   QString(),
                QString::number(id),        note,      profileId, QString(), QString()};
    }
    ItineraryMailInput full() const
    {
        ItineraryMailInput input;
        // The first row has an unknown category, id 0 and a profile that is no number, so it adds
        // no request and no address. Its arrival date still heads the letter, as the Spa row has
        // none.
        input.rows = {row(QStringLiteral("Gone Category"), 0, QString(), QStringLiteral("x")),
                      row(QStringLiteral("Spa"), logId,
                          QStringLiteral("Treatment: Massage\r\nHidden: x\r\nFish & Chips: yes\r\n"),
                          QString::number(profile), QString())};
        input.selectedGuest = QStringLiteral("Sean O'Hara");
        input.useHeadFoot = true;
        input.signatureLine = true;
        // The outer spaces and the CR are there to be removed: the body ends with "Thanks\nBye"
        // and one closing CRLF.
        input.closingText = QStringLiteral("  Thanks\r\nBye  ");
        return input;
    }
    qint32 spa = 0;
    qint32 profile = 0;
    qint32 logId = 0;
};

TEST_P(ItineraryMailTest, BodyFollowsTheItineraryOrderByteForByte)
{
    const ItineraryMail mail = BuildItinerary(full());
    EXPECT_EQ(mail.subject, QStringLiteral("Your Itinerary - Hotel Vale"));
    EXPECT_EQ(mail.recipient, QStringLiteral("sean@example.com"));
    // The requests follow the heading, and the footer and closing text come after the signature.
    // Stored "Treatment: Massage" appears with two spaces after the colon, and dates gain their
    // weekday, so 6/2/2026 becomes "Tuesday, 6/2/2026".
    const QString expected = QStringLiteral("\r\n\r\n"
                                            "Itinerary for:  Sean O'Hara\r\n"
                                            "Arriving:  Monday, 6/1/2026\r\n\r\n"
                                            "\r\nWelcome text\r\n\r\n"
                                            "Your Request:  Spa\r\n"
                                            "Completed by Zedodidur:  Ann\r\n"
                                            "For This Date:  Tuesday, 6/2/2026 is Confirmed as:\r\n"
                                            "Treatment:  Massage\r\n"
                                            "Fish & Chips:  yes\r\n"
                                            "Therapist:  Kim\r\n"
                                            "\r\n"
                                            "Additional Information:\r\nEnjoy.\r\n\r\n") +
                             kCardLine +
                             QStringLiteral("\r\n\r\n\r\n"
                                            "Signature:  ___________________________\r\n\r\n\r\n"
                                            "Date:  ____________\r\n"
                                            "\r\nGoodbye text\r\n\r\n"
                                            "\r\n\r\nThanks\nBye\r\n");
    EXPECT_EQ(mail.body, expected);
}

// Each case starts from full(), changes the input, the stored data or both, and checks the body. A
// case's input change ends with it, but its stored change does not, so moving a case can alter the
// results of later ones.
TEST_P(ItineraryMailTest, OptionsAndCasesChangeTheirPartsOnly)
{
    struct Case
    {
        const char* name;
        // Either function may be nullptr, which makes an empty std::function that the loop skips.
        std::function<void(ItineraryMailInput&)> change;
        std::function<void()> setUp;
        QString expected; // the whole body, or a part it must hold after "contains:"
    };
    // The cases run in order, each keeping the stored changes of those before it.
    const Case cases[] = {
        {"no rows", [](ItineraryMailInput& in) { in = {}; }, nullptr, QStringLiteral("\r\n\r\n")},
        {"no rows, closing parts only", [](ItineraryMailInput& in) { in.rows.clear(); }, nullptr,
         QStringLiteral("\r\n\r\n") + kCardLine +
             QStringLiteral("\r\n\r\n\r\nSignature:  ___________________________\r\n\r\n\r\nDate:  ____________\r\n"
                            "\r\nGoodbye text\r\n\r\n\r\n\r\nThanks\nBye\r\n")},
        {"no arrival in row 1", [](ItineraryMailInput& in) { in.rows[0][3].clear(); }, nullptr,
         QStringLiteral("contains:Itinerary for:  Sean O'Hara\r\n\r\n\r\nWelcome text")},
        {"print team", nullptr, [this] { setBoolean(QStringLiteral("PrintTeam"), true); },
         QStringLiteral("contains:Your Request:  Spa\r\nFor This Date:")},
        {"blank heading",
         [](ItineraryMailInput& in) {
             // The signature and closing text are dropped for this case alone; the next one gets
             // them back from full().
             in.signatureLine = false;
             in.closingText.clear();
         },
         [this] {
             // The heading is replaced by three spaces. A blank text must count as none, so "Your
             // Request:" follows the arrival date after a single empty line.
             DeleteECT(0, QStringLiteral("H0"));
             Sql::exec(db(), QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                            "VALUES (0, 'H0', 1, '   ')"));
         },
         QStringLiteral("contains:Arriving:  Monday, 6/1/2026\r\n\r\nYour Request:")},
        {"hidden caption", nullptr,
         [] {
             QStringList texts = GuestFormDefaults();
             // Element 6 is the caption before the category name. With this value the caption
             // disappears but its two spaces stay, giving "  Spa" where "Your Request:  Spa"
             // stood.
             texts[6] = QStringLiteral("@~~");
             // The old captions are deleted first so that the new set replaces them, as in SetUp.
             DeleteECT(0, QStringLiteral("I"));
             InsertInternationalText(0, texts);
         },
         QStringLiteral("contains:\r\n\r\n  Spa\r\n")},
    };
    for (const Case& c : cases) {
        ItineraryMailInput input = full();
        if (c.change)
            c.change(input);
        if (c.setUp)
            c.setUp();
        const QString body = BuildItinerary(input).body;
        // The mark "contains:" is nine characters long, hence mid(9) for the text to look for.
        // Without the mark the whole body must match.
        if (c.expected.startsWith(QStringLiteral("contains:")))
            EXPECT_TRUE(body.contains(c.expected.mid(9))) << c.name << "\n" << body.toStdString();
        else
            EXPECT_EQ(body, c.expected) << c.name;
    }
}

// Rows are searched from the top, and the flag decides whether an address that is just the word
// "Recipient" counts as one.
TEST_P(ItineraryMailTest, RecipientIsTheFirstAddressFoundUnderTheWindowsRule)
{
    const qint32 placeholder = qint32(
        Sql::insertId(db(),
                      QStringLiteral("INSERT INTO Profile (LastName, EmailAddress) VALUES (?, ?) RETURNING ProfileID"),
                      {QStringLiteral("Desk"), QStringLiteral("Recipient")})
            .value_or(0));
    ItineraryMailInput input = full();
    // The real address sits between two placeholders, so taking the first row or the last row
    // blindly would fail the first check.
    input.rows = {row(QStringLiteral("Spa"), logId, QString(), QString::number(placeholder)),
                  row(QStringLiteral("Spa"), logId, QString(), QString::number(profile)),
                  row(QStringLiteral("Spa"), logId, QString(), QString::number(placeholder))};
    // The word counts as no address here, so the search passes row 1 and stops at row 2.
    input.recipientWordIsEmpty = true;
    EXPECT_EQ(BuildItinerary(input).recipient, QStringLiteral("sean@example.com"));
    // Now the word is accepted as it stands, and row 1 already answers.
    input.recipientWordIsEmpty = false;
    EXPECT_EQ(BuildItinerary(input).recipient, QStringLiteral("Recipient"));
}

QUORVEL_DB_TEST_SUITE(ItineraryMailTest);

} // namespace
