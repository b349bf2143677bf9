// The whole-table CSV exports of contacts, profiles, events and staff.
#include <export/TableExports.h>
#include <platform/ProgramState.h>
#include <startup/FactoryAccount.h>
#include <startup/OptionReaders.h>

#include "DbTest.h"
#include "MissingTable.h"

#include <common/TextChunkStore.h>
#include <platform/FileModes.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Splits a file of the whole-table frame back into lines of fields, as a spreadsheet reads it:
// fields in double quotes, a doubled quote standing for one, line breaks inside quotes kept.
QList<QStringList> readCsv(const QByteArray& bytes)
{
    // Latin-1 turns each byte into exactly one character, so the parser sees the file byte by byte
    // and no byte sequence is rejected or merged.
    const QString text = QString::fromLatin1(bytes);
    QList<QStringList> lines;
    QStringList fields;
    QString field;
    // While this is true, commas and line breaks are field text; once it is false, they divide
    // fields and lines.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The doubled quote has to be tested before the single one, or its first half would
            // end the field. The bytes "a ""b""" give a "b": each pair adds one quote and skips a
            // character, and the last lone quote closes the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            // Only a CR directly followed by LF ends a line. The last field has no comma after it,
            // so it is added here, and the step below skips the LF.
            fields << field;
            lines << fields;
            fields.clear();
            field.clear();
            ++i;
        } else {
            // A character outside quotes that is no separator is kept behind a marker, so a field
            // written without quotes fails its comparison: an unquoted 12 reads as
            // <stray>1<stray>2.
            field += QLatin1String("<stray>") + c;
        }
    }
    // What remains here was not closed by CR LF. The extra field makes both the content and the
    // field count of that line differ from what a test expects.
    if (!fields.isEmpty() || !field.isEmpty())
        lines << (fields << field << QStringLiteral("<unterminated>"));
    return lines;
}

// Fixture of the export tests: it points the global work area at a scratch folder, and the helpers
// read the exports back from there. File names are appended to the path without a separator, so
// the path must end in a slash.
class TableExportsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gWorkAreaPath = TestScratchFolder(QStringLiteral("table_csv"));
        QDir().mkpath(gWorkAreaPath);
    }
    // The card numbers typed for the masking cases do not stay in the test's database.
    void TearDown() override
    {
        // This runs before the base class's teardown, so it does not depend on what that leaves of
        // the connection. There is no WHERE, so the nicknames of all contacts go, whichever test
        // typed them.
        Sql::exec(db(), QStringLiteral("UPDATE Contact SET NickName = NULL"));
        DbTest::TearDown();
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(gWorkAreaPath + name);
        // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
        // file. Passed through readCsv it becomes one line of stray characters marked as
        // unterminated.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    QList<QStringList> lines(const QString& name) const { return readCsv(bytes(name)); }
    // A column name cannot be a bound parameter, so it is joined into the statement, while the
    // value is bound. A failed ASSERT leaves only this helper: the test is marked failed but goes
    // on.
    void setOption(const char* name, bool on)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("UPDATE GlobalValues SET ") + BooleanOptionColumn(QLatin1String(name)) +
                                  QStringLiteral(" = ?"),
                              {on}));
    }
    void exec(const QString& sql, const QVariantList& params = {}) { ASSERT_TRUE(Sql::exec(db(), sql, params)); }
    // Returns the new ProfileID, or 0 when the insert gives none. The private flag is a QVariant
    // so that a test can also store NULL. Title and City3 are the same for all these profiles, so
    // the tests can look for them in fixed columns.
    qint32 addProfile(const char* first, const char* last, const QVariant& isPrivate)
    {
        return Sql::insertId(db(),
                             QStringLiteral("INSERT INTO Profile (FirstName, LastName, PublicPrivate, Title, City3) "
                                            "VALUES (?, ?, ?, 'Dr', 'Lyon') RETURNING ProfileID"),
                             {QLatin1String(first), QLatin1String(last), isPrivate})
            .value_or(0);
    }
};

// The change date is the tenth field and has no caption, so the caption line is one field shorter
// than the lines below it.
TEST_P(TableExportsTest, ContactsHaveNineCaptionsOverTenFieldsWithTheirNotesAndChangeDate)
{
    ASSERT_TRUE(BuildAllContactCSV());
    EXPECT_EQ(bytes(kAllContactsFile),
              QByteArray("\"Company\",\"Business Phone\",\"Business Street\",\"Business Street 2\",\"Business City\","
                         "\"Business State\",\"Business Postal Code\",\"Business Country\",\"Notes\"\r\n"))
        << "an empty table gives the caption line alone";

    // The name holds both a comma and quotes, to show that the frame brings them back unchanged.
    // The date is written month first and without leading zeros.
    exec(QStringLiteral("INSERT INTO Contact (ContactName, NickName, Address, City, Country, KeywordSet, Rating, "
                        "Ranking, UpdateDate) VALUES ('Chez \"Lou\", Bistro', 'Lou', '1 Quay', 'Nice', 'France', "
                        "'Dining, French', 4, 2, '3/7/2024')"));
    // Here the rating fields are NULL and the change date is text that is no date.
    exec(QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet, Rating, Ranking, UpdateDate) "
                        "VALUES ('Alpine Cabs', NULL, NULL, NULL, 'soon')"));
    exec(QStringLiteral("INSERT INTO Contact (ContactName, NickName, UpdateDate) VALUES ('Card Hall', "
                        "'pay 4111 1111 1111 1111', NULL)"));
    ASSERT_TRUE(BuildAllContactCSV());
    const QList<QStringList> file = lines(kAllContactsFile);
    // The caption line and three contacts. They come sorted by name, not in the order of the
    // inserts: Alpine Cabs, Card Hall, Chez "Lou", Bistro.
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[0].size(), 9);
    // NULL ratings leave their labels in the notes with nothing after them, and a change date that
    // cannot be read as a date is passed on as it stands.
    EXPECT_EQ(file[1], TextList({"Alpine Cabs", "", "", "", "", "", "", "", " Rating =   Ranking = ", "soon"}));
    // Of the sixteen digits typed, twelve become x and the last four stay; the spaces between the
    // groups go. A NULL change date, checked next, gives an empty field.
    EXPECT_EQ(file[2][1], QStringLiteral("pay xxxxxxxxxxxx1111"));
    EXPECT_EQ(file[2][9], QString());
    // The notes are the keywords followed by rating and ranking, and 3/7/2024 becomes 2024/03/07,
    // so the month is read first.
    EXPECT_EQ(file[3], TextList({"Chez \"Lou\", Bistro", "Lou", "1 Quay", "", "Nice", "", "", "France",
                                 "Dining, French Rating = 4  Ranking = 2", "2024/03/07"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_P(TableExportsTest, ProfilesFollowTheUsersRightsAndTheArrivalOption)
{
    // The three profiles cover the values of PublicPrivate: 0 is open to all users, 1 is for
    // administrators, and NULL counts as open, which is why Xu is expected in all four cases.
    const qint32 open = addProfile("Ann", "Zeller", 0);
    const qint32 hidden = addProfile("Bea", "Young", 1);
    addProfile("Cal", "Xu", Sql::null());
    // The note has 322 characters: 16, a line break of two, 300 and 4. It must come back whole in
    // one field.
    ASSERT_TRUE(
        InsertECT(open, QStringLiteral("P"),
                  QStringLiteral("Allergic to nuts\r\n") + QString(300, QLatin1Char('n')) + QStringLiteral(" end")));
    exec(QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) VALUES (?, 'Arrival "
                        "Date', '2024/06/01')"),
         {open});
    exec(QStringLiteral("INSERT INTO ProfilePI (ProfileID, PreferenceType, PreferenceSelection) VALUES (?, 'Pillow', "
                        "'Feather')"),
         {hidden});
    struct Case
    {
        bool administrator;
        bool arrivalOption;
        QStringList lastNames;
    };
    // The two flags are crossed to show that they are independent: the administrator flag changes
    // which rows appear, the option changes only the width.
    const Case cases[] = {{false, false, TextList({"Xu", "Zeller"})},
                          {true, false, TextList({"Xu", "Young", "Zeller"})},
                          {false, true, TextList({"Xu", "Zeller"})},
                          {true, true, TextList({"Xu", "Young", "Zeller"})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "administrator " << c.administrator << " option " << c.arrivalOption);
        gAuthorized = c.administrator;
        setOption("MVCIProperty", c.arrivalOption);
        ASSERT_TRUE(BuildAllProfileCSV());
        const QList<QStringList> file = lines(kAllProfilesFile);
        // The arrival date is added after the notes, at index 27, so indexes 0 to 26 mean the same
        // with and without the option.
        const int width = c.arrivalOption ? 28 : 27;
        QStringList names;
        // The caption line is included, so it is held to the same width and gives the first of the
        // names, Last Name.
        for (const QStringList& line : file) {
            EXPECT_EQ(line.size(), width) << line.join(QLatin1Char('|')).toStdString();
            names << line.value(1);
        }
        EXPECT_EQ(names, QStringList{QStringLiteral("Last Name")} + c.lastNames);
        EXPECT_EQ(file[0][2], QStringLiteral("Job Title"));
        EXPECT_EQ(file[0][26], QStringLiteral("Notes"));
        // Rows are sorted by last name and Zeller is open to all users, so this profile is the
        // last line in all four cases.
        const QStringList& zeller = file.constLast();
        EXPECT_EQ(zeller[2], QStringLiteral("Dr"));
        EXPECT_EQ(zeller[22], QStringLiteral("Lyon")) << "Other City";
        // The line break inside the note, CR and LF together, becomes a single space.
        EXPECT_EQ(zeller[26],
                  QStringLiteral("Allergic to nuts ") + QString(300, QLatin1Char('n')) + QStringLiteral(" end"));
        if (c.arrivalOption) {
            EXPECT_EQ(file[0][27], QStringLiteral("Arrival Date"));
            EXPECT_EQ(zeller[27], QStringLiteral("2024/06/01"));
            EXPECT_EQ(file[1][27], QString());
        }
    }
}

TEST_P(TableExportsTest, ProfileNotesAreMatchedToTheirProfilesAcrossManyReads)
{
    // More profiles than one read of notes takes, each with its own note.
    for (int i = 0; i < 905; ++i) {
        // Padding to four digits makes the sort by last name equal to the order of the inserts,
        // P0000 to P0904. Without it P10 would sort before P2 and the index arithmetic below would
        // fail.
        const QString name = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        const qint32 id = Sql::insertId(db(),
                                        QStringLiteral("INSERT INTO Profile (FirstName, LastName) VALUES ('F', ?) "
                                                       "RETURNING ProfileID"),
                                        {name})
                              .value_or(0);
        // Every third profile gets its own last name as its note, so a note attached to the wrong
        // profile shows up within the line itself.
        if (i % 3 == 0)
            exec(QStringLiteral(
                     "INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) VALUES (?, 'P', 1, ?)"),
                 {id, name});
    }
    ASSERT_TRUE(BuildAllProfileCSV());
    const QList<QStringList> file = lines(kAllProfilesFile);
    ASSERT_EQ(file.size(), 906);
    // Line i + 1 belongs to profile i because of the caption line: P0003 is at file[4] and has a
    // note, P0004 at file[5] has none. ASSERT stops at the first mismatch instead of reporting
    // hundreds.
    for (int i = 0; i < 905; ++i)
        ASSERT_EQ(file[i + 1][26], i % 3 == 0 ? file[i + 1][1] : QString()) << file[i + 1][1].toStdString();
}

// A long export shows the prompt layer's progress box (on the desk once it has lasted a moment),
// counting the rows written from none, and ends it with the export.
TEST_P(TableExportsTest, EachExportTellsItsProgressInTheBox)
{
    exec(QStringLiteral("INSERT INTO Contact (ContactName) VALUES ('Acme')"));
    exec(QStringLiteral("INSERT INTO Event (EventName) VALUES ('Opera')"));
    addProfile("Ann", "Lee", 0);
    // Each export function is paired with the text its box must show, so one loop can check all
    // four.
    const struct
    {
        bool (*build)();
        const char* what;
    } cases[] = {{&BuildAllContactCSV, "Exporting the contacts..."},
                 {&BuildAllProfileCSV, "Exporting the profiles..."},
                 {&BuildAllEventsCSV, "Exporting the events..."},
                 {&BuildAllStaffCSV, "Exporting the staff..."}};
    for (const auto& c : cases) {
        // Drops the texts recorded for the export before, since the checks below expect exactly
        // one wait text and look at the first progress text.
        prompt.clear();
        ASSERT_TRUE(c.build()) << c.what;
        EXPECT_EQ(prompt.waitTexts(), QStringList{QLatin1String(c.what)});
        ASSERT_FALSE(prompt.progressTexts().isEmpty()) << c.what;
        EXPECT_EQ(prompt.progressTexts().constFirst(),
                  QStringLiteral("0 of 0: ") + QLatin1String(c.what) + QStringLiteral(" 0 rows written."));
        EXPECT_TRUE(prompt.messages().isEmpty()) << c.what;
    }
}

TEST_P(TableExportsTest, EventsHaveTwelveFieldsWithPricePatternListingFlagAndNotes)
{
    exec(QStringLiteral("INSERT INTO Event (EventName, Location, StartingDate, ThroughDate, LowPrice, HighPrice, "
                        "PrintOnList, EventType) VALUES ('Opera', 'Hall', '2024/07/01', '7/3/2024', 1234.5, 0, 1, "
                        "'Music')"));
    // The low price has no whole part, the high price needs rounding and two thousands separators,
    // and the listing flag is NULL.
    exec(QStringLiteral("INSERT INTO Event (EventName, LowPrice, HighPrice, PrintOnList) VALUES ('Ballet', 0.5, "
                        "1234567.891, NULL)"));
    exec(QStringLiteral(
        "INSERT INTO Event (EventName, LowPrice, HighPrice, PrintOnList) VALUES ('Circus', 12, NULL, 0)"));
    const qint32 opera =
        Sql::scalar(db(), QStringLiteral("SELECT EventID FROM Event WHERE EventName = 'Opera'"))->toInt();
    // Notes are stored under a key and a type letter: E for an event here, P for a profile in the
    // tests above.
    ASSERT_TRUE(InsertECT(opera, QStringLiteral("E"), QStringLiteral("Black tie.\r\nNo \"late\" entry.")));
    ASSERT_TRUE(BuildAllEventsCSV());
    const QList<QStringList> file = lines(kAllEventsFile);
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file[0], TextList({"Event Name", "Location", "Telephone", "Starting Date", "Through Date", "Dark", "Time",
                                 "Type of Event", "Low Price", "High Price", "Print on Guest List", "Event Notes"}));
    // Prices have two decimals and no zero before the point: 0.5 gives .50 and 1234567.891 gives
    // 1,234,567.89. A NULL listing flag counts as N.
    EXPECT_EQ(file[1], TextList({"Ballet", "", "", "", "", "", "", "", ".50", "1,234,567.89", "N", ""}));
    // A NULL price is an empty field, unlike a price of 0, which the Opera line shows as .00.
    EXPECT_EQ(file[2], TextList({"Circus", "", "", "", "", "", "", "", "12.00", "", "N", ""}));
    EXPECT_EQ(file[3], TextList({"Opera", "Hall", "", "2024/07/01", "2024/07/03", "", "", "Music", "1,234.50", ".00",
                                 "Y", "Black tie. No \"late\" entry."}));
}

TEST_P(TableExportsTest, EventsOfTheCommonDatabaseAreExportedFromIt)
{
    openCommonDatabase(QStringLiteral("events"));
    gCommonEvents = true;
    // Both databases get an event, so the result shows which one was read: a caption line and
    // Shared Gala alone, without Local Only.
    ASSERT_TRUE(Sql::exec(Db::common(), QStringLiteral("INSERT INTO Event (EventName) VALUES ('Shared Gala')")));
    exec(QStringLiteral("INSERT INTO Event (EventName) VALUES ('Local Only')"));
    ASSERT_TRUE(BuildAllEventsCSV());
    const QList<QStringList> file = lines(kAllEventsFile);
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file[1][0], QStringLiteral("Shared Gala"));
}

TEST_P(TableExportsTest, StaffLeaveOutTheSupportLogonsAndShowTheOptionalFieldsByOption)
{
    // Columns that appear only by option, and the password, are filled in for each row, so their
    // absence from a file is the export's doing and not that of empty data.
    const char* insert = "INSERT INTO Zedodidur (UserProfile, Initials, Zedodidur, Status, JobTitle, OTConciergeID, "
                         "MessageGroup, LastLogon, LastPWChange, EUserID, Password, LSkillsOnly) "
                         "VALUES (?, ?, ?, ?, 'Concierge', 77, 'Front', '2024/02/03', '1/5/2024', 'DOM-maria', "
                         "'secret-hash', ?)";
    // The two rows whose names hold the word support, in small or capital letters, must be missing
    // from the file. The inactive row and the one with LSkillsOnly set must still be there.
    const std::tuple<const char*, const char*, const char*, const char*, bool> rows[] = {
        {"maria", "ML", "Maria Lane", "A", false},
        {"sup", "SP", "support profile", "A", false},
        {"tol", "TS", "Tolvane SUPPORT", "A", false},
        {"old", "OL", "Old Timer", "I", false},
        {"lang", "LG", "Lingua Only", "A", true}};
    for (const auto& [logon, initials, name, status, languageOnly] : rows)
        exec(QLatin1String(insert),
             {QLatin1String(logon), QLatin1String(initials), QLatin1String(name), QLatin1String(status), languageOnly});
    struct Case
    {
        bool openTable;
        bool masked;
        QStringList captions;
        QStringList maria;
    };
    // The captions are split where Open Table ID goes in, after Job Title; Network User ID goes at
    // the very end. The four cases are therefore 9, 10, 10 and 11 fields wide.
    const QStringList base{QStringLiteral("Zedodidur Name"), QStringLiteral("Initials"), QStringLiteral("Logon Name"),
                           QStringLiteral("Job Title")};
    const QStringList rest{QStringLiteral("Message Group(s)"), QStringLiteral("EmailAddress"),
                           QStringLiteral("Telephone"), QStringLiteral("Last Logon"), QStringLiteral("Last PW Change")};
    const QStringList mariaBase = TextList({"Maria Lane", "ML", "maria", "Concierge"});
    const QStringList mariaRest = TextList({"Front", "", "", "2024/02/03", "2024/01/05"});
    const Case cases[] = {
        {false, false, base + rest, mariaBase + mariaRest},
        {true, false, base + QStringList{QStringLiteral("Open Table ID")} + rest,
         mariaBase + TextList({"77"}) + mariaRest},
        {false, true, base + rest + QStringList{QStringLiteral("Network User ID")},
         mariaBase + mariaRest + TextList({"DOM-maria"})},
        {true, true,
         base + QStringList{QStringLiteral("Open Table ID")} + rest + QStringList{QStringLiteral("Network User ID")},
         mariaBase + TextList({"77"}) + mariaRest + TextList({"DOM-maria"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "OpenTable " << c.openTable << " masked " << c.masked);
        setOption("OpenTable", c.openTable);
        gMaskedMode = c.masked;
        ASSERT_TRUE(BuildAllStaffCSV());
        const QList<QStringList> file = lines(kAllStaffFile);
        // value(0) gives an empty list when the file has no lines, so the comparison fails instead
        // of the test crashing.
        EXPECT_EQ(file.value(0), c.captions);
        QStringList names;
        for (const QStringList& line : file.mid(1)) {
            EXPECT_EQ(line.size(), c.captions.size());
            names << line.value(0);
            if (line.value(0) == QLatin1String("Maria Lane"))
                EXPECT_EQ(line, c.maria);
        }
        // The names are sorted. The last one was not inserted by this test: the factory manager's
        // row is already in the table.
        EXPECT_EQ(names, QStringList({QStringLiteral("Lingua Only"), QStringLiteral("Maria Lane"),
                                      QStringLiteral("Old Timer"), kFactoryManagerName}));
        // Searches the raw bytes, so the stored password would be found in whatever field it
        // stood, in each combination of the options.
        EXPECT_FALSE(bytes(kAllStaffFile).contains("secret-hash"));
    }
}

TEST_P(TableExportsTest, AFailureKeepsTheEarlierFileShowsTheBoxAndReturnsFalse)
{
    exec(QStringLiteral("INSERT INTO Contact (ContactName) VALUES ('Kept')"));
    exec(QStringLiteral("INSERT INTO Event (EventName) VALUES ('Kept')"));
    ASSERT_TRUE(BuildAllContactCSV());
    ASSERT_TRUE(BuildAllEventsCSV());
    // The bytes of the good exports are kept, so the failed runs can be shown to have left both
    // files exactly as they were.
    const QByteArray contacts = bytes(kAllContactsFile);
    const QByteArray events = bytes(kAllEventsFile);
    {
        MissingTable gone(db(), QStringLiteral("Contact"));
        // The answer is set before the export because the box is shown, and must be answered,
        // inside that call.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(BuildAllContactCSV());
    }
    {
        MissingTable gone(db(), QStringLiteral("Event"));
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_FALSE(BuildAllEventsCSV()) << "the event export ends at its first failure";
    }
    EXPECT_EQ(bytes(kAllContactsFile), contacts);
    EXPECT_EQ(bytes(kAllEventsFile), events);
    ASSERT_EQ(prompt.messages().size(), 2);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  BuildAllContactCSV of Module modDatabase")));
    EXPECT_TRUE(prompt.texts()[1].contains(QStringLiteral("Occurred at:  BuildAllEventsCSV of Module modDatabase")));
    EXPECT_EQ(prompt.messages()[1].icon, Prompt::Icon::Exclamation);

    // A file name that cannot be replaced, and a work folder that is gone.
    prompt.clear();
    // A folder is made under the staff file's own name, so the export cannot put its file there.
    QDir().mkpath(gWorkAreaPath + kAllStaffFile);
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(BuildAllStaffCSV());
    // This folder is never made, so the export has nowhere to write. The changed path stays in the
    // global until the next SetUp sets it again.
    gWorkAreaPath += QStringLiteral("gone/");
    prompt.answer(Prompt::Answer::Ok);
    EXPECT_FALSE(BuildAllProfileCSV());
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  BuildAllStaffCSV of Module modDatabase")));
    EXPECT_TRUE(prompt.texts()[1].contains(QStringLiteral("Occurred at:  BuildAllProfileCSV of Module modDatabase")));
}

// Guest exports are the user's alone, wherever the work folder lies: the user's own data folder or
// the user's folder in the shared folder.
TEST_P(TableExportsTest, AnExportIsTheOwnersAloneWhereverTheWorkFolderLies)
{
    // Qt can report more than the plain mode bits, such as those of the current user, so the
    // comparisons look only at this mask. It includes read and write for others, so that such
    // access would make them fail.
    const QFileDevice::Permissions modeBits = FileModes::kShared | QFileDevice::ReadOther | QFileDevice::WriteOther;
    gNetworkPath.clear(); // the work folder of this test is the user's own
    ASSERT_TRUE(BuildAllContactCSV());
    EXPECT_EQ(QFileInfo(gWorkAreaPath + kAllContactsFile).permissions() & modeBits, FileModes::kOwnerOnly);

    // As when the work folder is the user's folder on the share.
    gNetworkPath = QFileInfo(QDir::cleanPath(gWorkAreaPath)).path() + QLatin1Char('/');
    // The network path is now the parent of the work folder. cleanPath had to drop the closing
    // slash first: for /tmp/x/table_csv/ path() would otherwise give /tmp/x/table_csv, not /tmp/x.
    ASSERT_TRUE(BuildAllEventsCSV());
    gNetworkPath.clear();
    EXPECT_EQ(QFileInfo(gWorkAreaPath + kAllEventsFile).permissions() & modeBits, FileModes::kOwnerOnly);
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated with parameters, so the
// fixture has to be named here.
QUORVEL_DB_TEST_SUITE(TableExportsTest);

} // namespace
