// The shared CSV writers of the list windows.
#include <export/CsvWriter.h>
#include <platform/ProgramState.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Runs the CSV writers on grids held in memory and compares the files they leave, mostly byte for
// byte, with what is expected. TableGrid supplies the cells, and its writable rows reveal whether
// a writer touched the grid. The fixture points gWorkAreaPath at a scratch folder, the writers get
// names relative to it, and written() reads the result back while prompt collects the message
// boxes. The CsvFrame tests call the field functions directly and need neither folder nor prompt.
class TableGrid : public CsvGrid
{
public:
    explicit TableGrid(QList<QStringList> rows)
        : m_rows(std::move(rows))
    {
    }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    // The first row sets the width of the whole grid. The empty case is answered beforehand
    // because first() must not be called on an empty list.
    int columnCount() const override { return m_rows.isEmpty() ? 0 : static_cast<int>(m_rows.first().size()); }
    QString cell(int row, int col) const override { return m_rows.at(row).at(col); }
    void setCell(int row, int col, const QString& text) override { m_rows[row][col] = text; }

    QList<QStringList> m_rows;
};

// A row of 16 cells named after their column ("c0" ... "c15").
QStringList numberedRow(const QString& prefix)
{
    QStringList cells;
    for (int c = 0; c < 16; ++c)
        cells << prefix + QString::number(c);
    return cells;
}

class CsvWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gWorkAreaPath = TestScratchFolder(QStringLiteral("csv"));
        QDir().mkpath(gWorkAreaPath);
    }
    QByteArray written(const QString& name) const
    {
        // The name is joined on without a separator, so gWorkAreaPath has to end in a slash.
        QFile file(gWorkAreaPath + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    ScriptedPrompt prompt;
};

TEST_F(CsvWriterTest, TheGeneralWriterLeavesCommasAndQuotesOutOfTheFileButNotOutOfTheGrid)
{
    // The last column is an index and is itself included: 1 writes columns 0 and 1 and leaves
    // "hidden" out. In the fields the comma and quotes are dropped, the line feed becomes a blank,
    // and the card number keeps its last four digits behind twelve x's. The null cell still counts
    // as a field, hence the line that starts with a comma.
    TableGrid grid({{QStringLiteral("Primary Name"), QStringLiteral("Data"), QStringLiteral("hidden")},
                    {QStringLiteral("Smith, John"), QStringLiteral("say \"hi\"\nthere"), QStringLiteral("9")},
                    {QString(), QString::fromUtf8("Caf\u00e9 4111 1111 1111 1111"), QStringLiteral("10")}});
    const QList<QStringList> cells = grid.m_rows;
    ASSERT_TRUE(CreateCSVFile(grid, 1, QStringLiteral("QRContacts.csv")));
    EXPECT_EQ(written(QStringLiteral("QRContacts.csv")),
              QByteArray("Primary Name,Data\r\nSmith John,say hi there\r\n,Caf\xe9 xxxxxxxxxxxx1111\r\n"));
    EXPECT_EQ(grid.m_rows, cells) << "the list on the screen stays as shown";

    // A second list replaces the first; one column gives no comma at all.
    TableGrid heading({{QStringLiteral("Only")}});
    ASSERT_TRUE(CreateCSVFile(heading, 0, QStringLiteral("QRContacts.csv")));
    EXPECT_EQ(written(QStringLiteral("QRContacts.csv")), QByteArray("Only\r\n"));
    // A grid without rows is no failure: the file is replaced by one of zero bytes.
    TableGrid empty({});
    ASSERT_TRUE(CreateCSVFile(empty, 0, QStringLiteral("QRContacts.csv")));
    EXPECT_EQ(written(QStringLiteral("QRContacts.csv")), QByteArray());
    EXPECT_TRUE(prompt.texts().isEmpty());
}

struct ProfileCase
{
    qint16 lastColumn;
    const char* line;
};

class CsvWriterProfileTest : public CsvWriterTest, public ::testing::WithParamInterface<ProfileCase>
{
};

// Each cell holds the name of its own column, so the line spells out which columns were taken.
// Last column 4 gives c0 to c4, 5 adds c15 and then c13, and 6 adds c14 behind them; the number is
// therefore no plain upper bound as in the general writer.
TEST_P(CsvWriterProfileTest, TheProfileWriterPicksItsColumnsInItsOrder)
{
    TableGrid grid({numberedRow(QStringLiteral("c"))});
    ASSERT_TRUE(CreateCSVFileP(grid, GetParam().lastColumn, QStringLiteral("QRExtract.csv")));
    EXPECT_EQ(written(QStringLiteral("QRExtract.csv")), QByteArray(GetParam().line) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CsvWriterProfileTest,
                         ::testing::Values(ProfileCase{4, "c0,c1,c2,c3,c4"}, ProfileCase{5, "c0,c1,c2,c3,c4,c15,c13"},
                                           ProfileCase{6, "c0,c1,c2,c3,c4,c15,c13,c14"}));

TEST_F(CsvWriterTest, TheProfileWriterWritesNoCommaInsideAFieldAndLeavesTheGrid)
{
    QStringList row = numberedRow(QStringLiteral("c"));
    row[0] = QStringLiteral("Smith, John");
    // Column 15 is written sixth, ahead of 13 and 14, and its card number is masked as well.
    row[15] = QStringLiteral("5555 5555 5555 4444");
    TableGrid grid({row});
    ASSERT_TRUE(CreateCSVFileP(grid, 6, QStringLiteral("QRExtract.csv")));
    EXPECT_EQ(written(QStringLiteral("QRExtract.csv")), QByteArray("Smith John,c1,c2,c3,c4,xxxxxxxxxxxx4444,c13,c14\r\n"));
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("Smith, John"));
}

TEST_F(CsvWriterTest, AFailureKeepsTheEarlierFileShowsTheBoxAndReturnsFalse)
{
    prompt.allowUnexpected();
    TableGrid earlier({{QStringLiteral("kept")}});
    // Both names must hold a good file first, or nothing would show that a failed write leaves the
    // earlier one alone.
    for (const char* name : {"wide.csv", "narrow.csv"})
        ASSERT_TRUE(CreateCSVFile(earlier, 0, QLatin1String(name)));
    TableGrid grid({{QStringLiteral("a"), QStringLiteral("b")}});
    // The grid has only columns 0 and 1, so last column 2 asks for one too many. The profile
    // writer below needs columns up to 15 of the same grid.
    EXPECT_FALSE(CreateCSVFile(grid, 2, QStringLiteral("wide.csv")));
    EXPECT_FALSE(CreateCSVFileP(grid, 6, QStringLiteral("narrow.csv")));
    EXPECT_FALSE(CreateCSVFile(grid, 1, QStringLiteral("no/such/folder.csv")));
    // A folder bearing the name stands in the way of the finished file. QDir::Files keeps this
    // folder out of the listing checked at the end.
    QDir().mkpath(gWorkAreaPath + QStringLiteral("taken.csv"));
    EXPECT_FALSE(CreateCSVFile(grid, 1, QStringLiteral("taken.csv"))) << "a name that cannot be replaced";
    ASSERT_EQ(prompt.texts().size(), 4);
    EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  CreateCSVFile of Module modDatabase")));
    EXPECT_TRUE(prompt.texts()[1].contains(QStringLiteral("Occurred at:  CreateCSVFileP of Module modDatabase")));
    for (const char* name : {"wide.csv", "narrow.csv"})
        EXPECT_EQ(written(QLatin1String(name)), QByteArray("kept\r\n"));
    EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files), QStringList({QStringLiteral("narrow.csv"), QStringLiteral("wide.csv")}))
        << "no temporary file is left behind";
}

TEST_F(CsvWriterTest, AQuietRecordShowsNoBoxAndHandsItsFailureOnToBeToldLater)
{
    TableGrid grid({{QStringLiteral("a"), QStringLiteral("b")}});
    // (file, last column, the error's number, its description)
    const struct
    {
        const char* file;
        qint16 lastColumn;
        int number;
        // Null means the exact wording is not compared; the description then only has to be
        // non-empty.
        const char* description;
    } cases[] = {
        {"wide.csv", 2, 9, "Subscript out of range"},
        {"no/such/folder.csv", 1, 75, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        prompt.clear();
        CsvRecordFile record(QLatin1String(c.file));
        CsvFailure failure;
        // The failure goes into the CsvFailure instead of a box, so prompt must still be empty
        // afterwards.
        EXPECT_FALSE(record.writeQuietly(grid, c.lastColumn, &failure));
        EXPECT_TRUE(prompt.texts().isEmpty());
        EXPECT_EQ(failure.number, c.number);
        if (c.description)
            EXPECT_EQ(failure.description, QLatin1String(c.description));
        EXPECT_FALSE(failure.description.isEmpty());
        // Only now is a box due, so its answer is scripted after the quiet write and just before
        // the failure is told.
        prompt.answer(Prompt::Answer::Ok);
        CsvRecordFile::tellWriteFailure(failure);
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts()[0].startsWith(QStringLiteral("Error: ") + QString::number(c.number)));
        EXPECT_TRUE(prompt.texts()[0].contains(QStringLiteral("Occurred at:  CreateCSVFile of Module modDatabase")));
    }
    EXPECT_TRUE(QDir(gWorkAreaPath).entryList(QDir::Files).isEmpty()) << "no temporary file is left behind";
}

TEST_F(CsvWriterTest, TextOutsideTheCodePageMakesTheFileUtf8WithItsMarkAndEveryCharacterSurvives)
{
    // Text the code page holds keeps the file as it always was, byte for byte.
    TableGrid latin({{QStringLiteral("Name")}, {QString::fromUtf8("Caf\u00e9 \u20ac5")}});
    ASSERT_TRUE(CreateCSVFile(latin, 0, QStringLiteral("QRContacts.csv")));
    // The literal is split because a hex escape takes in all hex digits that follow: "\x805" would
    // be read as a single escape. One byte each for the accented letter and the euro sign shows
    // that the file is in the code page.
    EXPECT_EQ(written(QStringLiteral("QRContacts.csv")), QByteArray("Name\r\nCaf\xe9 \x80") + "5\r\n");

    const QString names = QString::fromUtf8("\u5f20\u4f1f / \u0418\u0432\u0430\u043d");
    // This character lies above U+FFFF and takes two QChars, which must be encoded together into
    // four bytes.
    const QString emoji = QString::fromUtf8("Room \xF0\x9F\x8C\xB4 suite");
    TableGrid world({{QStringLiteral("Name"), QStringLiteral("Note")},
                     {names, QString::fromUtf8("Caf\u00e9")},
                     {emoji, QStringLiteral("=SUM(A1)")}});
    ASSERT_TRUE(CreateCSVFile(world, 1, QStringLiteral("QRContacts.csv")));
    const QByteArray bytes = written(QStringLiteral("QRContacts.csv"));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // No cell holds a question mark, so one in the file would stand for a character lost in
    // encoding.
    EXPECT_FALSE(bytes.contains('?'));
    // Read back as a spreadsheet reads it: the mark tells the encoding.
    QFile file(gWorkAreaPath + QStringLiteral("QRContacts.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextStream reader(&file);
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Name,Note"), names + QString::fromUtf8(",Caf\u00e9"),
                                  emoji + QStringLiteral(",'=SUM(A1)")}));

    // The whole-table frame too, through the file it is written with.
    CsvOutputFile quoted(QStringLiteral("AllContacts.csv"));
    ASSERT_TRUE(quoted.open());
    ASSERT_TRUE(quoted.writeQuoted({QStringLiteral("Company")}));
    ASSERT_TRUE(quoted.writeQuoted({names}));
    ASSERT_TRUE(quoted.commit());
    EXPECT_EQ(written(QStringLiteral("AllContacts.csv")),
              QByteArray("\xEF\xBB\xBF\"Company\"\r\n\"") + names.toUtf8() + "\"\r\n");
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The lines go out in the code page as they come; a character it lacks after megabytes of them
// turns all that was written, on disk already or not, into UTF-8 behind the mark.
TEST_F(CsvWriterTest, ACharacterOutsideTheCodePageAfterMegabytesMakesTheWholeFileUtf8)
{
    // In the code page each of these characters takes one byte, but in UTF-8 the accented letter
    // takes two and the euro sign three, so lines already written have to be converted, not just
    // preceded by the mark.
    const QString latin = QString::fromUtf8("Caf\u00e9 \u20ac5 \"quoted\", ") + QString(380, QLatin1Char('x'));
    const QString world = QString::fromUtf8("\u5f20\u4f1f");
    struct Case
    {
        const char* what;
        int linesBefore;
        bool quoted;
    };
    // The plain lines run past the megabyte the writer keeps before it writes.
    for (const Case& c : {Case{"plain lines", 3200, false}, Case{"quoted fields", 200, true}}) {
        SCOPED_TRACE(c.what);
        CsvOutputFile file(QStringLiteral("big.csv"));
        ASSERT_TRUE(file.open());
        QString expected;
        // A failing ASSERT in here leaves only the lambda, not the test, but still marks the test
        // as failed.
        const auto write = [&](const QString& text) {
            // writeLine puts the text out as given, commas and quotes included. For quoted fields
            // the expected text comes from QuotedCsvLine itself, whose form the CsvFrame tests pin
            // down.
            if (c.quoted) {
                ASSERT_TRUE(file.writeQuoted({text, text}));
                expected += QuotedCsvLine({text, text}) + QStringLiteral("\r\n");
            } else {
                ASSERT_TRUE(file.writeLine(text));
                expected += text + QStringLiteral("\r\n");
            }
        };
        // 3200 lines of about 400 characters make some 1.29 million, above the 1200 * 1024 =
        // 1228800 asserted below. The quoted case stays far under that.
        for (int i = 0; i < c.linesBefore; ++i)
            write(latin + QString::number(i));
        write(world);
        // A line that would fit the code page must still come out as UTF-8 after the change.
        write(latin);
        ASSERT_TRUE(file.commit());
        if (!c.quoted)
            ASSERT_GT(expected.size(), 1200 * 1024);
        const QByteArray bytes = written(QStringLiteral("big.csv"));
        // Compared as a truth value, so a mismatch prints the size and not the whole content.
        EXPECT_TRUE(bytes == QByteArray("\xEF\xBB\xBF") + expected.toUtf8()) << "of " << bytes.size() << " bytes";
    }
    EXPECT_EQ(QDir(gWorkAreaPath).entryList(QDir::Files), QStringList{QStringLiteral("big.csv")});
}

TEST_F(CsvWriterTest, AListBeyondThe16BitRowLimitIsWrittenWhole)
{
    // 40000 is more than 32767, the largest signed 16-bit number, so a row counter of that type
    // could not reach the end.
    QList<QStringList> many(40000, QStringList{QStringLiteral("x")});
    TableGrid big(many);
    ASSERT_TRUE(CreateCSVFile(big, 0, QStringLiteral("big.csv")));
    EXPECT_EQ(written(QStringLiteral("big.csv")).count("x\r\n"), 40000);
}

TEST(CsvFrame, EachValueIsOneQuotedFieldOnTheRecordsLine)
{
    struct Case
    {
        const char* value;
        const char* field;
    };
    // Quotes inside a value are doubled here, where the general writer drops them, and commas may
    // stay because the field is quoted. The digits of 12/27 survive the masking of the card number
    // before them.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"Smith, John", "\"Smith, John\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two lines\""},
        {"", "\"\""},
        {"Card 4111 1111 1111 1111 exp 12/27", "\"Card xxxxxxxxxxxx1111 exp 12/27\""},
        {"Caf\xc3\xa9", "\"Caf\xc3\xa9\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotedCsvLine({QString::fromUtf8(c.value)}), QString::fromUtf8(c.field)) << c.value;
    // The null string keeps its place as an empty quoted field, so later values stay in their
    // columns. An empty list gives an empty line without quotes.
    EXPECT_EQ(QuotedCsvLine({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("\"a\",\"\",\"b\""));
    EXPECT_EQ(QuotedCsvLine({}), QString());
}

// A spreadsheet opens these files at once: a text that it would take for a formula stays text,
// whatever blanks or control characters stand before its sign.
TEST(CsvFrame, FormulaLikeTextsKeepALeadingApostropheAndNumbersStayNumbers)
{
    // A sign counts only at the start, after blanks and control characters, so "Mary-Ann" and "a =
    // b" stay. After + or - the rest decides: "-1,234.50" reads as a number and passes, while
    // "-2+3" and "+1 555 0100" get the apostrophe. It goes in front of the leading blanks:
    // "\t=cmd" becomes "' =cmd", its tab now a blank.
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://x.example\",\"Click\")", "'=HYPERLINK(\"http://x.example\",\"Click\")"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"+1 555 0100", "'+1 555 0100"},
        {"-2+3", "'-2+3"},
        {"- see notes", "'- see notes"},
        {"-5.00", "-5.00"},
        {"+12", "+12"},
        {"-1,234.50", "-1,234.50"},
        {"Mary-Ann", "Mary-Ann"},
        {" =1", "' =1"},
        {"\t=cmd", "' =cmd"},
        {"\r\n+A1", "' +A1"},
        {"\x01@A1", "'\x01@A1"},
        {"\xe2\x80\x8b=1+1", "'\xe2\x80\x8b=1+1"}, // after a zero-width space
        // The full-width signs = + - @, the last after an ideographic blank.
        {"\xef\xbc\x9dSUM(A1)", "'\xef\xbc\x9dSUM(A1)"},
        {"\xef\xbc\x8bSUM(A1)", "'\xef\xbc\x8bSUM(A1)"},
        {"\xef\xbc\x8dSUM(A1)", "'\xef\xbc\x8dSUM(A1)"},
        {"\xe3\x80\x80\xef\xbc\xa0x", "'\xe3\x80\x80\xef\xbc\xa0x"},
        {" -5.00", " -5.00"},
        {"a = b", "a = b"},
        {"", ""},
    };
    for (const auto& [text, cell] : cases)
        EXPECT_EQ(CsvTextCell(QString::fromUtf8(text)), QString::fromUtf8(cell)) << text;
    EXPECT_EQ(QuotedCsvLine({QStringLiteral("=1+1"), QStringLiteral("-7")}), QStringLiteral("\"'=1+1\",\"-7\""));
}

// A cell stays on its record's line for every reader: CR LF is one break, and the breaks that
// only some programs honour count as well.
TEST(CsvFrame, EachLineBreakAndTabInACellBecomesOneBlank)
{
    // Breaks are not merged or trimmed: two line feeds leave two blanks, and a CR at the end
    // leaves one. In the last case the letters jump from c to g because d, e or f would be read as
    // part of the hex escape before it.
    const std::pair<const char*, const char*> cases[] = {
        {"a\r\nb", "a b"},
        {"a\n\nb\r", "a  b "},
        {"a\tb", "a b"},
        {"a\vb\fc\xc2\x85g\xe2\x80\xa8h\xe2\x80\xa9i", "a b c g h i"},
    };
    for (const auto& [text, cell] : cases)
        EXPECT_EQ(CsvTextCell(QString::fromUtf8(text)), QString::fromUtf8(cell)) << text;
}

TEST(CsvFrame, DateFieldsReadAsDatesAreWrittenYearFirstAndOtherTextsAsTheyStand)
{
    // With the year last, the month comes first: "5/9/2024" is 9 May and gains its zeros. Text
    // that is no valid date, such as "2024/13/45", passes unchanged, but blanks alone become
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"2024/05/10", "2024/05/10"}, {"5/9/2024", "2024/05/09"}, {"on request", "on request"},
        {"", ""},                     {"   ", ""},                 {"2024/13/45", "2024/13/45"}};
    for (const auto& [stored, field] : cases)
        EXPECT_EQ(CsvDateField(QLatin1String(stored)), QLatin1String(field)) << stored;
}

} // namespace
