/*
 * Checks the queries behind the itinerary windows: guest names by typed text or arrival date, and
 * entries by guest, guest id or group. Each test stores its own Logbook rows, often out of order,
 * and compares what comes back, so that sorting, filtering and display form are tested together.
 * Several tests also require that no message box was raised.
 */
#include <itineraries/ItineraryQueries.h>

#include "ItineraryFixture.h"

#include <gtest/gtest.h>

namespace {

// SetUp defines which categories can be listed. Housekeeping is stored as kept off the itinerary,
// and a category used without being added here counts as unknown.
class ItineraryQueriesTest : public ItineraryFixture
{
protected:
    void SetUp() override
    {
        ItineraryFixture::SetUp();
        category(QStringLiteral("Dining"));
        category(QStringLiteral("Spa"));
        category(QStringLiteral("Housekeeping"), true);
    }
    static QStringList names(const QList<GuestNameRow>& rows)
    {
        QStringList list;
        for (const GuestNameRow& row : rows)
            list << row.displayName;
        return list;
    }
    static QStringList categories(const QList<ItineraryEntryRow>& rows)
    {
        QStringList list;
        // Gives texts such as "Spa@6/3/2026 09:00 AM". An entry without a time keeps the blank at
        // the end, as in "Dining@6/2/2026 ".
        for (const ItineraryEntryRow& row : rows)
            list << row.category + QLatin1Char('@') + row.referDate + QLatin1Char(' ') + row.referTime;
        return list;
    }
};

// The typed text is matched anywhere in the last name without regard to case; text after a comma
// narrows by first name.
TEST_P(ItineraryQueriesTest, NameSearchFindsGuestsByTypedText)
{
    // The mixed upper and lower case is deliberate: "SMITH" and "john" must be shown as "Smith,
    // John", and "O'Hara" as "O'hara, Sean".
    for (const auto& [last, first] :
         {std::pair{"SMITH", "john"}, std::pair{"Smithers", "Jane"}, std::pair{"Blacksmith", "Al"},
          std::pair{"O'Hara", "Sean"}, std::pair{"Jones", "Jo"}, std::pair{"Smi_th", "Ivy"}})
        entry({QString::fromLatin1(last), QString::fromLatin1(first)});
    // The last value sets cancelled. The name search is expected to find this guest all the same.
    entry({QStringLiteral("Gone"), QStringLiteral("Gil"), QStringLiteral("Dining"), QStringLiteral("2026/06/02"),
           QStringLiteral(""), QStringLiteral("2026/06/01"), true});

    struct Case
    {
        const char* typed;
        std::vector<const char*> expected;
    };
    // Typed % and _ work as wildcards. "smi_h," finds Smith, with _ standing for the t, but not
    // "Smi_th", whose fifth letter is t and not h. Blanks after the comma are ignored, and a comma
    // with nothing behind it does not narrow the search.
    const Case cases[] = {
        {"smith", {"Blacksmith, Al", "Smith, John", "Smithers, Jane"}},
        {"smith,j", {"Smith, John", "Smithers, Jane"}},
        {"smith, J", {"Smith, John", "Smithers, Jane"}},
        {"Smith,  ja", {"Smithers, Jane"}},
        {"o'h", {"O'hara, Sean"}},
        {"s%th", {"Smi_th, Ivy", "Smith, John", "Smithers, Jane", "Blacksmith, Al"}},
        {"smi_h,", {"Blacksmith, Al", "Smith, John", "Smithers, Jane"}},
        {"gone", {"Gone, Gil"}},
        {"nobody", {}},
    };
    for (const Case& c : cases) {
        QStringList got = names(GetGuestList(QString::fromUtf8(c.typed)));
        QStringList want;
        for (const char* name : c.expected)
            want << QString::fromUtf8(name);
        // Both lists are sorted because this test is about which guests are found, not their
        // order.
        got.sort(Qt::CaseInsensitive);
        want.sort(Qt::CaseInsensitive);
        EXPECT_EQ(got, want) << c.typed;
    }
    const QList<GuestNameRow> smith = GetGuestList(QStringLiteral("smith,jo"));
    ASSERT_FALSE(smith.isEmpty());
    EXPECT_EQ(smith.first().lastName, QStringLiteral("SMITH")) << "the stored name is kept for the entry lists";
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// One guest gets six entries and three are listed: the Housekeeping, unknown and cancelled ones
// drop out, and the rest come by date although the latest of the first two was stored first.
TEST_P(ItineraryQueriesTest, EntryListsKeepTheListedCategoriesInOrderWithStatusColours)
{
    // Colours are stored as text. The letters after 65280 check that reading stops at the first
    // character that is no digit.
    setString(QStringLiteral("ColorPending"), QStringLiteral("255"));
    setString(QStringLiteral("ColorComplete"), QStringLiteral("65280xyz"));
    setString(QStringLiteral("ColorIncomplete"), QStringLiteral("16711680"));
    const QString o = QStringLiteral("O'Hara"), s = QStringLiteral("Sean");
    Entry late{o, s, QStringLiteral("Spa"), QStringLiteral("2026/06/03"), QStringLiteral("09:00 AM")};
    // Both flags are set to show which colour wins.
    late.pending = true;
    late.complete = true;
    entry(late);
    Entry early{o, s, QStringLiteral("Dining"), QStringLiteral("2026/06/02")};
    early.complete = true;
    // The note, room and time are stored as NULL and must come back as empty cells.
    early.note = null();
    early.room = null();
    early.referTime = null();
    early.contactId = 9;
    early.profileId = 77;
    const qint32 earlyId = entry(early);
    entry({o, s, QStringLiteral("Housekeeping")});
    entry({o, s, QStringLiteral("Unknown category")});
    Entry cancelled{o, s, QStringLiteral("Spa")};
    cancelled.cancelled = true;
    entry(cancelled);
    // A different arrival date does not keep an entry out of GetGuestDetails; GetGuestDetailsA
    // below picks this one alone by that date.
    Entry otherArrival{o, s, QStringLiteral("Spa"), QStringLiteral("2026/06/04")};
    otherArrival.arrival = QStringLiteral("2026/07/01");
    entry(otherArrival);

    const QList<ItineraryEntryRow> rows = GetGuestDetails(o, s);
    EXPECT_EQ(categories(rows),
              (QStringList{QStringLiteral("Dining@6/2/2026 "), QStringLiteral("Spa@6/3/2026 09:00 AM"),
                           QStringLiteral("Spa@6/4/2026 07:30 PM")}));
    // The checks below index rows 0 to 2, so the test must stop here if the size is wrong.
    ASSERT_EQ(rows.size(), 3);
    // The dates change from stored 2026/06/02 to shown 6/2/2026, and the ten cells must be in the
    // grid's column order.
    EXPECT_EQ(ItineraryEntryCells(rows[0], ItineraryGrid::Guest),
              (QStringList{QStringLiteral("6/2/2026"), QString(), QStringLiteral("Dining"), QStringLiteral("6/1/2026"),
                           QString(), QString::number(earlyId), QString(), QStringLiteral("77"), QString(),
                           QStringLiteral("9")}));
    // The list by guest id has one cell fewer, which matches the nine columns of the single guest
    // window.
    EXPECT_EQ(ItineraryEntryCells(rows[0], ItineraryGrid::GuestById).size(), 9);
    // Cell 4 is empty in the guest list; the group list puts the guest's name there.
    EXPECT_EQ(ItineraryEntryCells(rows[0], ItineraryGrid::Group).at(4), QStringLiteral("Sean O'Hara"));
    EXPECT_EQ(rows[0].statusColor, 65280) << "complete; the number is read from the option's start";
    EXPECT_EQ(rows[1].statusColor, 255) << "pending wins over complete";
    // Neither flag is set on this entry, so it gets the colour for incomplete.
    EXPECT_EQ(rows[2].statusColor, 16711680);

    EXPECT_EQ(GetGuestDetailsA(o, s, QStringLiteral("2026/07/01")).size(), 1);
    Entry byId{QStringLiteral("Lee"), QStringLiteral("Ann"), QStringLiteral("Spa")};
    byId.guestId = QStringLiteral("G-17");
    entry(byId);
    const QList<ItineraryEntryRow> guest = GetGuestDetailsByGuestID(QStringLiteral("G-17"));
    ASSERT_EQ(guest.size(), 1);
    EXPECT_EQ(guest[0].firstName + QLatin1Char(' ') + guest[0].lastName, QStringLiteral("Ann Lee"));
    EXPECT_TRUE(GetGuestDetailsByGuestID(QStringLiteral("nobody")).isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty()) << "an unknown category is left out without a box";
}

// Rows are ordered by guest name first and by date within each guest.
TEST_P(ItineraryQueriesTest, GroupListRunsMemberByMember)
{
    Entry b1{QStringLiteral("Brown"), QStringLiteral("Bo"), QStringLiteral("Spa"), QStringLiteral("2026/06/05")};
    b1.groupId = 4;
    Entry a1{QStringLiteral("Adams"), QStringLiteral("Al"), QStringLiteral("Dining"), QStringLiteral("2026/06/09")};
    a1.groupId = 4;
    // Stored after a1 but dated eight days before it, so it must be listed ahead of a1.
    Entry a2 = a1;
    a2.referDate = QStringLiteral("2026/06/01");
    Entry notInGroup = a1;
    notInGroup.groupId = 5;
    notInGroup.category = QStringLiteral("Spa");
    // Brown is stored first and must still come after both Adams entries; group 5 must not appear.
    for (const Entry& e : {b1, a1, a2, notInGroup})
        entry(e);

    const GroupItineraries group = GetGroupItineraries(4);
    EXPECT_TRUE(group.hasNames);
    QStringList order;
    for (const ItineraryEntryRow& row : group.rows)
        order << ItineraryEntryCells(row, ItineraryGrid::Group).at(4) + QLatin1Char('/') + row.referDate;
    EXPECT_EQ(order, (QStringList{QStringLiteral("Al Adams/6/1/2026"), QStringLiteral("Al Adams/6/9/2026"),
                                  QStringLiteral("Bo Brown/6/5/2026")}));
    EXPECT_EQ(group.rows.first().statusColor, -1);

    // Group 6 holds only a kept-off and a cancelled entry. The result must tell this apart from
    // group 99, which has no entries: names without rows against no names.
    Entry hidden{QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("Housekeeping")};
    hidden.groupId = 6;
    Entry cancelled{QStringLiteral("Cole"), QStringLiteral("Cy"), QStringLiteral("Spa")};
    cancelled.groupId = 6;
    cancelled.cancelled = true;
    entry(hidden);
    entry(cancelled);
    const GroupItineraries nothingListed = GetGroupItineraries(6);
    EXPECT_TRUE(nothingListed.hasNames) << "names, but no entry to list";
    EXPECT_TRUE(nothingListed.rows.isEmpty());
    EXPECT_FALSE(GetGroupItineraries(99).hasNames);
    EXPECT_TRUE(prompt.messages().isEmpty());
}

// Two guests may share a name within a group, so the profile id has to keep their entries
// together.
TEST_P(ItineraryQueriesTest, GroupMembersOfOneNameStayApartByProfile)
{
    Entry first{QStringLiteral("Lee"), QStringLiteral("Ann")};
    first.groupId = 4;
    first.profileId = 7;
    Entry second = first;
    // Profile 3 is stored after profile 7 but has to be listed before it.
    second.profileId = 3;
    second.referDate = QStringLiteral("2026/06/01");
    Entry noProfile = first;
    noProfile.profileId = 0;
    const qint32 firstId = entry(first);
    const qint32 secondId = entry(second);
    const qint32 noProfileId = entry(noProfile);
    // A profile left empty counts as none.
    Entry nullProfile = noProfile;
    const qint32 nullId = entry(nullProfile);
    // entry() binds a number for the profile and cannot store NULL, so the column is cleared
    // afterwards.
    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE Logbook SET ProfileID = NULL WHERE LogID = ?"), {nullId}));

    // Expected order of profiles: 0 and NULL (read as 0), then 3, then 7.
    const GroupItineraries group = GetGroupItineraries(4);
    QList<QPair<qint32, qint32>> listed;
    for (const ItineraryEntryRow& row : group.rows)
        listed.append({row.profileId, row.logId});
    // By profile within the name; the entries without one together, first.
    const QList<QPair<qint32, qint32>> expected{{0, noProfileId}, {0, nullId}, {3, secondId}, {7, firstId}};
    EXPECT_EQ(listed, expected);
}

// Cancelled guests are included, a guest arriving on another day is not, and the names are sorted:
// Young comes before Zed although stored later.
TEST_P(ItineraryQueriesTest, ArrivalListNamesEveryGuestOfTheDate)
{
    entry({QStringLiteral("Zed"), QStringLiteral("Zoe")});
    Entry cancelled{QStringLiteral("Young"), QStringLiteral("Yan")};
    cancelled.cancelled = true;
    entry(cancelled);
    Entry other{QStringLiteral("Xu"), QStringLiteral("Xi")};
    other.arrival = QStringLiteral("2026/06/02");
    entry(other);
    QStringList got;
    for (const GuestNameRow& row : GetGuestListA(QDate(2026, 6, 1)))
        got << row.displayName;
    EXPECT_EQ(got, (QStringList{QStringLiteral("Young, Yan"), QStringLiteral("Zed, Zoe")}));
}

QUORVEL_DB_TEST_SUITE(ItineraryQueriesTest);

} // namespace
