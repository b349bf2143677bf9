/*
 * Checks the rules applied before an entry is saved, without a database: each case starts from an
 * entry that passes, spoils one or more fields and expects the first refusal, or none.
 * CheckEntryForSave also writes to its argument, completing a date typed without a year, so the
 * tests look at the check object afterwards as well. The last test covers the choice of a row
 * colour from four status flags.
 */
#include <logbook/EntrySaveRules.h>

#include <gtest/gtest.h>

namespace {

// Passed in as today's date, so the limits of 180 and 730 days are counted from a fixed day and
// not from the clock.
const QDate kToday(2024, 12, 20);

// A check that passes: a new entry with a category and today's reference date.
EntrySaveCheck passing()
{
    EntrySaveCheck check;
    check.categoryChosen = true;
    check.referenceDate = QStringLiteral("12/20/2024");
    check.isNew = true;
    return check;
}

// One refusal or acceptance. For accepted cases the loop moves on before comparing field, so the
// Note given there has no effect.
struct Case
{
    const char* name;
    std::function<void(EntrySaveCheck&)> setUp;
    const char* message; // nullptr: accepted
    EntryField field;
};

// %1 takes Arrival, Departure or Reference; the three date checks share these wordings.
const QString kValidity = QStringLiteral("Please enter a valid %1 Date for this Logbook Entry.  Thank you.");
const QString kPast =
    QStringLiteral("The %1 Date is greater than 180 days in the past.  This is not acceptable for a new entry.");
const QString kFuture =
    QStringLiteral("The %1 Date is greater than 730 days in the future.  This is not acceptable for a new entry.");

TEST(EntrySaveRulesTest, ChecksRunInOrderWithTheirMessagesAndFields)
{
    // The dates sit on both sides of each limit. From 12/20/2024, 6/23/2024 is 180 days back and
    // accepted, while 6/22/2024 is 181 and refused. Ahead, 12/20/2026 is 730 days and accepted,
    // 12/21/2026 is 731 and refused.
    const Case cases[] = {
        {"separator in the note",
         [](auto& c) {
             // The separator counts only with a blank on both sides. The missing category is a
             // second fault, there to show that the note is checked first.
             c.note = QStringLiteral("Call back ~~~ later");
             c.categoryChosen = false;
         },
         "The character string '~~~' is not allowed\rin the text of your Logbook entry.  These\r"
         "characters are reserved for message separators.",
         EntryField::Note},
        {"tildes without both blanks", [](auto& c) { c.note = QStringLiteral("~~~ start and end~~~"); }, nullptr,
         EntryField::Note},
        {"mandatory guest id of blanks, before the category",
         [](auto& c) {
             // Two faults again: the guest id is checked before the category, and blanks do not
             // count as an id.
             c.guestIdMandatory = true;
             c.guestId = QStringLiteral("   ");
             c.categoryChosen = false;
         },
         "Please enter a Guest ID for this Logbook Entry.  Thank you.", EntryField::GuestId},
        {"guest id not mandatory", [](auto& c) { c.guestId.clear(); }, nullptr, EntryField::Note},
        {"no category", [](auto& c) { c.categoryChosen = false; },
         "Please select a Type for this Logbook Entry.  Thank you.", EntryField::Category},
        {"arrival not a date", [](auto& c) { c.arrivalDate = QStringLiteral("13/45/2024"); }, "arrival-validity",
         EntryField::ArrivalDate},
        {"arrival with its year too far back", [](auto& c) { c.arrivalDate = QStringLiteral("1/5/2024"); },
         "arrival-past", EntryField::ArrivalDate},
        {"departure too far ahead", [](auto& c) { c.departureDate = QStringLiteral("12/21/2026"); }, "departure-future",
         EntryField::DepartureDate},
        {"departure 730 days ahead", [](auto& c) { c.departureDate = QStringLiteral("12/20/2026"); }, nullptr,
         EntryField::Note},
        {"reference empty", [](auto& c) { c.referenceDate = QStringLiteral("  "); }, "reference-validity",
         EntryField::ReferenceDate},
        {"reference 181 days back", [](auto& c) { c.referenceDate = QStringLiteral("6/22/2024"); }, "reference-past",
         EntryField::ReferenceDate},
        {"reference 180 days back", [](auto& c) { c.referenceDate = QStringLiteral("6/23/2024"); }, nullptr,
         EntryField::Note},
        {"a stored entry's old dates",
         [](auto& c) {
             // More than three years back and five years ahead both pass, because the day limits
             // apply to new entries only.
             c.isNew = false;
             c.referenceDate = QStringLiteral("3/1/2021");
             c.arrivalDate = QStringLiteral("1/5/2030");
         },
         nullptr, EntryField::Note},
        {"a stored entry's date must still be a date",
         [](auto& c) {
             // What still holds for a stored entry is that the text must be a date.
             c.isNew = false;
             c.departureDate = QStringLiteral("soon");
         },
         "departure-validity", EntryField::DepartureDate},
    };
    // Turns a short key such as "arrival-past" into kPast with Arrival filled in. Messages that
    // are no such key come back unchanged and are compared as written.
    const auto expected = [](const char* message) {
        const QString text = QLatin1String(message);
        for (const char* date : {"Arrival", "Departure", "Reference"}) {
            const QString lower = QString::fromLatin1(date).toLower();
            if (text == lower + QStringLiteral("-validity"))
                return kValidity.arg(QLatin1String(date));
            if (text == lower + QStringLiteral("-past"))
                return kPast.arg(QLatin1String(date));
            if (text == lower + QStringLiteral("-future"))
                return kFuture.arg(QLatin1String(date));
        }
        return text;
    };
    for (const Case& c : cases) {
        // A fresh check for each case, since both setUp and CheckEntryForSave change it.
        EntrySaveCheck check = passing();
        c.setUp(check);
        const auto refusal = CheckEntryForSave(check, kToday);
        if (!c.message) {
            // The streamed text is evaluated only when the expectation fails, which is when
            // refusal holds a message to read.
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->message.toStdString();
            continue;
        }
        // Stops before the two lines below read an empty result.
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->message, expected(c.message)) << c.name;
        EXPECT_EQ(refusal->field, c.field) << c.name;
    }
}

TEST(EntrySaveRulesTest, ANewEntrysDateWithoutYearMovesAheadWhenLongPast)
{
    EntrySaveCheck check = passing();
    // January 5 of the current year lies more than 180 days back, so the next one is meant:
    // 1/5/2025, 16 days ahead. A year typed by the user is never moved, which is why 1/5/2024 is
    // refused in the table above.
    check.arrivalDate = QStringLiteral("1/5");    // 350 days back this year
    check.referenceDate = QStringLiteral("10/1"); // 80 days back: stays
    EXPECT_FALSE(CheckEntryForSave(check, kToday));
    EXPECT_EQ(check.arrivalDate, QStringLiteral("1/5/2025"));
    // Within the limit the text stays as typed, without a year added.
    EXPECT_EQ(check.referenceDate, QStringLiteral("10/1"));

    // The completed text stays also when a later date is refused; a stored entry's is never completed.
    check = passing();
    check.arrivalDate = QStringLiteral("1/5");
    // The arrival date is checked before the reference date, so it is already completed when the
    // empty reference date causes the refusal.
    check.referenceDate.clear();
    ASSERT_TRUE(CheckEntryForSave(check, kToday));
    EXPECT_EQ(check.arrivalDate, QStringLiteral("1/5/2025"));
    check = passing();
    check.isNew = false;
    check.arrivalDate = QStringLiteral("1/5");
    EXPECT_FALSE(CheckEntryForSave(check, kToday));
    EXPECT_EQ(check.arrivalDate, QStringLiteral("1/5"));
}

// The flags stand in the order complete, cancelled, on hold, pending, but cancelled is asked
// first: with all four set the row gets ColorCancel. Each following line clears the winner of the
// line before to reveal the next.
TEST(EntrySaveRulesTest, TheSavedRowsColourFollowsCancelledThenCompleteThenOnHoldThenPending)
{
    EXPECT_EQ(SavedRowColorName({true, true, true, true}), QStringLiteral("ColorCancel"));
    EXPECT_EQ(SavedRowColorName({true, false, true, true}), QStringLiteral("ColorComplete"));
    EXPECT_EQ(SavedRowColorName({false, false, true, true}), QStringLiteral("ColorOnHold"));
    EXPECT_EQ(SavedRowColorName({false, false, false, true}), QStringLiteral("ColorPending"));
    // With no flag set the row falls to ColorIncomplete.
    EXPECT_EQ(SavedRowColorName({}), QStringLiteral("ColorIncomplete"));
}

} // namespace
