/*
 * Checks the HTML pages that hold staff messages, from the text in memory down to the bytes and
 * permissions on disk. The tests put pages into a scratch folder, either raw or through the page
 * functions, and then compare the file, the rows read back from it, or both. Escaping, card
 * masking, the code page and the split into continuation pages are largely checked as round trips:
 * what was read must be fit to save again. One test starts this same executable twice to write to
 * one page at once, and the race program they run skips itself in an ordinary run.
 */
#include <messages/MessagePages.h>

#include "DbTest.h"

#include <platform/FileModes.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Only the read and write bits of owner, group and others are compared. Execute bits, and the
// separate bits Qt reports for the current user, are masked off first.
const QFileDevice::Permissions kModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                           QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
const QFileDevice::Permissions kSharedMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;

// Two programs put rows on one page at the same moment, after meeting at a barrier of files.
const char* const kRacePage = "QUORVEL_PAGE_RACE_FILE";
// Holds A or B. It names the program's own ready file, tells it which partner to wait for, and
// marks its rows on the page.
const char* const kRaceTag = "QUORVEL_PAGE_RACE_TAG";
constexpr int kRaceRows = 40;

// One half of the race. The parent test sets both environment variables and selects this test by
// its filter; without the page variable it skips. The suite has a name of its own so that the
// filter picks nothing else, and renaming it means changing the filter too.
TEST(MessagePageRaceProgram, InsertsItsRowsWhenStartedAsARaceProgram)
{
    const QString page = qEnvironmentVariable(kRacePage);
    if (page.isEmpty())
        GTEST_SKIP() << "runs only as a program of the page race test";
    const QString tag = qEnvironmentVariable(kRaceTag);
    // Opening for writing creates the file, and the temporary object closes it at once. Its mere
    // existence is the signal; nothing is written into it.
    QFile(page + QStringLiteral(".ready") + tag).open(QIODevice::WriteOnly);
    const QString other =
        page + QStringLiteral(".ready") + (tag == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A"));
    // Thirty seconds for the partner to show up, well under the 120 the parent waits, so a lost
    // partner ends as a failure here and not as a hang.
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(other)) {
        ASSERT_FALSE(deadline.hasExpired());
        // A short poll keeps the two starts close together, so that the insertions really overlap.
        QThread::usleep(200);
    }
    for (int row = 0; row < kRaceRows; ++row) {
        // The tag goes into the date cell and the row number into the sender cell, which makes
        // each row unique: A/0 to A/39 and B/0 to B/39.
        const PageInsertion insertion = InsertMessagePageRow(page, tag, QString::number(row), QStringLiteral("text"));
        ASSERT_TRUE(insertion.ok) << insertion.error.toStdString();
    }
}

// Gives each test a pages folder under a scratch path, with helpers that look at a page as raw
// bytes or as decoded text. Both return "<missing>" for a file that cannot be read, so that it
// cannot be mistaken for an empty one.
class MessagePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNetworkPath = SharedScratchFolder(QStringLiteral("pages"));
        // As the logon makes it: the group's, with the set-group-id bit.
        FileModes::makeFolder(MessagePagesFolder());
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static QString text(const QString& path) { return ReadMessagePageFile(path).value_or(QStringLiteral("<missing>")); }
    // Stores the content encoded as a page but otherwise untouched: no line break is added, no
    // cell escaped and no card masked. Tests use it to lay down pages in a state the page
    // functions would not produce.
    static void write(const QString& path, const QString& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MessagePageBytes(content));
    }
    // The name is appended directly, so this relies on the folder path ending in a separator.
    QString page(const QString& name) const { return MessagePagesFolder() + name; }
    // Rows whose three cell lines hold 'cellChars' characters together.
    static QStringList rowOf(int cellChars, const QString& tag)
    {
        // "<td valign=top>" x2, "<td>" and three "</td>": 49 characters of tags.
        const int text = cellChars - 49 - 2 * static_cast<int>(tag.size());
        // The tag fills two cells, so it is counted twice: rowOf(200, "a") needs 200 - 49 - 2 =
        // 149 filler characters. cellChars must be at least 49 plus twice the tag's length.
        return {tag, tag, QString(text, QLatin1Char('x'))};
    }
};

TEST_F(MessagePagesTest, RowsGoRightAfterTheMarkerNewestFirstEscapedAndInCodePage1252)
{
    ASSERT_TRUE(CreatePersonalMessagePage(MessageCenterTemplate(), QStringLiteral("Zoë <Desk>"), QStringLiteral("ZD")));
    const QString path = PersonalMessagePagePath(QStringLiteral("ZD"));
    const QString created = text(path);
    // Only the heading phrase is replaced, and the name is escaped on the way in, so "<Desk>"
    // cannot act as a tag. The page title uses other words and stays as it is.
    EXPECT_EQ(created, MessageCenterTemplate().replace(QStringLiteral("The Zedodidur Message Center"),
                                                       QStringLiteral("Personal Message Center for Zoë &lt;Desk&gt;")) +
                           kCrLf);
    EXPECT_TRUE(created.contains(QStringLiteral("<title>Tolvane Message Center</title>")));
    // In code page 1252 the letter ë is the single byte EB, where UTF-8 would need two. The blank
    // after it also ends the hex escape in the literal.
    EXPECT_TRUE(bytes(path).contains("Zo\xeb &lt;")) << "single bytes of code page 1252";

    const PageInsertion first = InsertMessagePageRow(path, QStringLiteral("2024/03/05 14:05"), QStringLiteral("Ann"),
                                                     QStringLiteral("Bags to room 12 & <b>now</b>\r\nThen the car"));
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    const PageInsertion second = InsertMessagePageRow(path, QStringLiteral("2024/03/06 09:00"),
                                                      QStringLiteral("Bo  (2 Group)"), QStringLiteral("Café € 中"));
    ASSERT_TRUE(second.ok);
    const QString after = text(path);
    // The later insertion stands above the earlier one because each goes in directly below the
    // marker. The euro sign has a place in code page 1252 and stays a character, while 中 (U+4E2D,
    // decimal 20013) has none and becomes a reference.
    const QString expectedRows = kMessageMarkerLine + kCrLf +
                                 QStringLiteral("<tr>\r\n<td valign=top>2024/03/06 09:00</td>\r\n"
                                                "<td valign=top>Bo  (2 Group)</td>\r\n<td>Café € &#20013;</td>\r\n"
                                                "</tr>\r\n\r\n"
                                                "<tr>\r\n<td valign=top>2024/03/05 14:05</td>\r\n"
                                                "<td valign=top>Ann</td>\r\n"
                                                "<td>Bags to room 12 &amp; &lt;b&gt;now&lt;/b&gt;\r\nThen the car"
                                                "</td>\r\n</tr>\r\n\r\n\r\n</table>");
    EXPECT_TRUE(after.contains(expectedRows)) << after.toStdString();
    // Each write adds one line break at the end; the length is that of the page before it.
    EXPECT_TRUE(after.endsWith(QStringLiteral("</HTML>\r\n\r\n\r\n\r\n")));
    // Creating the page and inserting twice make three writes, which with the template's own line
    // break gives the four above. The reported length leaves out the two characters of the last
    // one.
    EXPECT_EQ(second.length, after.size() - 2);
    EXPECT_TRUE(bytes(path).contains("Caf\xe9 \x80 &#20013;"));

    // The editor reads the rows back as they were typed.
    const PageSetRead read = ReadMessagePageSet({path});
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows.at(0).at(2), QStringLiteral("Café € 中"));
    EXPECT_EQ(read.rows.at(1).at(2), QStringLiteral("Bags to room 12 & <b>now</b>\r\nThen the car"));
    // The head includes the marker line itself, so it can be handed back to WriteMessagePageSet as
    // it is.
    EXPECT_TRUE(read.head.endsWith(kMessageMarkerLine));
}

TEST_F(MessagePagesTest, CardNumbersLeaveForThePagesMaskedAndThePagesStayWithTheGroup)
{
    const QString path = GeneralMessagePagePath();
    write(path, MessageCenterTemplate());
    ASSERT_TRUE(InsertMessagePageRow(path, QStringLiteral("2024/03/05"), QStringLiteral("Ann 2221-0000-0000-0009"),
                                     QStringLiteral("Room 1204 card 4111 1111 1111 1111\r\nor 1204-4012888888881881"))
                    .ok);
    // Twelve x and the last four digits replace each card, whether its groups are joined by
    // hyphens, blanks or nothing. The room number 1204 survives, even where only a hyphen parts it
    // from the card.
    const QString row = QStringLiteral("<td valign=top>Ann xxxxxxxxxxxx0009</td>\r\n"
                                       "<td>Room 1204 card xxxxxxxxxxxx1111\r\nor 1204-xxxxxxxxxxxx1881</td>");
    EXPECT_TRUE(text(path).contains(row)) << text(path).toStdString();
    // The file was made by a plain QFile, so the group's access and the lack of any for others
    // must come from the insertion.
    EXPECT_EQ(QFileInfo(path).permissions() & kModeBits, kSharedMode);

    // A page written before keeps its rows as they were typed until the editor saves it again.
    const QString old = page(QStringLiteral("MsgCtrOL.htm"));
    write(old, MessageCenterTemplate().replace(kMessageMarkerLine,
                                               kMessageMarkerLine + kCrLf +
                                                   QStringLiteral("<tr>\r\n<td valign=top>d</td>\r\n<td valign=top>s"
                                                                  "</td>\r\n<td>Visa 4111111111111111</td>\r\n</tr>")));
    const PageSetRead read = ReadMessagePageSet({old});
    ASSERT_FALSE(read.error);
    // Reading hands the card over unmasked; it is the save that masks it and sets the shared mode.
    ASSERT_TRUE(WriteMessagePageSet(old, read.head, read.rows));
    EXPECT_TRUE(text(old).contains(QStringLiteral("<td>Visa xxxxxxxxxxxx1111</td>"))) << text(old).toStdString();
    EXPECT_EQ(QFileInfo(old).permissions() & kModeBits, kSharedMode);
}

TEST_F(MessagePagesTest, APageThatCannotTakeTheRowStaysAsItWas)
{
    // An insertion needs a page that exists and holds the marker. Without the marker it must
    // report an error and leave the text alone, and a missing page must not be created.
    const QString noMarker = page(QStringLiteral("MsgCtrNM.htm"));
    write(noMarker, QStringLiteral("<html>no marker</html>"));
    const PageInsertion refused =
        InsertMessagePageRow(noMarker, QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("t"));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(text(noMarker), QStringLiteral("<html>no marker</html>"));

    const PageInsertion missing = InsertMessagePageRow(page(QStringLiteral("MsgCtrXX.htm")), QStringLiteral("d"),
                                                       QStringLiteral("s"), QStringLiteral("t"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(QFile::exists(page(QStringLiteral("MsgCtrXX.htm"))));

    // Unsafe initials name no file at all.
    EXPECT_FALSE(CreatePersonalMessagePage(MessageCenterTemplate(), QStringLiteral("Eve"), QStringLiteral("../EV")));
    // The refusal shows as an empty path, so a caller has to check for it before using the result
    // as a file name.
    EXPECT_TRUE(PersonalMessagePagePath(QStringLiteral("A/B")).isEmpty());
}

TEST_F(MessagePagesTest, TwoProgramsPuttingRowsOnOnePageAtOnceLoseNone)
{
    const QString path = GeneralMessagePagePath();
    write(path, MessageCenterTemplate());
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kRacePage), path);
        environment.insert(QString::fromLatin1(kRaceTag), tag);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same executable, narrowed to the race program. The environment set
        // above is what keeps it from skipping.
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=MessagePageRaceProgram.*")});
        programs.push_back(std::move(process));
    }
    // Waiting has to be a second loop: each program stands at the barrier until the other has
    // started, so waiting inside the first loop would let the first one time out.
    for (auto& process : programs) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAll().toStdString();
    }
    const PageSetRead read = ReadMessagePageSet({path});
    ASSERT_FALSE(read.error);
    QSet<QString> rows;
    for (const QStringList& row : read.rows)
        rows.insert(row.at(0) + QLatin1Char('/') + row.at(1));
    // Both counts must be 80. The list alone would miss one row lost and another doubled, which
    // still makes 80 rows but only 79 different ones.
    EXPECT_EQ(read.rows.size(), 2 * kRaceRows);
    EXPECT_EQ(rows.size(), 2 * kRaceRows);
}

TEST_F(MessagePagesTest, PagesSplitAfterTheRowWhoseCellsPassTheLimit)
{
    struct Case
    {
        const char* label;
        QList<int> rowChars;
        int pages;
    };
    // The limit is 48000 characters of cell lines. 24000 + 24000 just reaches it and does not
    // split; 24000 + 24001 passes it, but a new page starts only if another row follows. The count
    // begins again on each page, so two rows of 48001 fill a page each and the row of 100 gets the
    // third.
    const Case cases[] = {
        {"exactly at the limit", {24000, 24000}, 1},
        {"one over, more rows follow", {24000, 24001, 100}, 2},
        {"one over on the last row", {24000, 24001}, 1},
        {"three pages", {48001, 48001, 100}, 3},
    };
    // Section 0 is the text before the marker and does not include it, so the marker is put back
    // to form a complete head.
    const QString head = MessageCenterTemplate().section(kMessageMarkerLine, 0, 0) + kMessageMarkerLine;
    for (const Case& c : cases) {
        QList<QStringList> rows;
        for (int i = 0; i < c.rowChars.size(); ++i)
            rows << rowOf(c.rowChars.at(i), QStringLiteral("r") + QString::number(i));
        const QStringList pages = BuildMessagePageSet(head, rows, QStringLiteral("Messages.htm"));
        ASSERT_EQ(pages.size(), c.pages) << c.label;
        // Each page but the last links to the next. File numbers run one behind page numbers: the
        // first page, index 0, links to Messages1.htm and calls it page 2.
        for (int i = 0; i + 1 < pages.size(); ++i) {
            EXPECT_TRUE(pages.at(i).endsWith(QStringLiteral(" \r\n</table>\r\n<a href=\"Messages") +
                                             QString::number(i + 1) + QStringLiteral(".htm\">Go to Page Number ") +
                                             QString::number(i + 2) +
                                             QStringLiteral("</a>\r\n</font></BODY></HTML>\r\n")))
                << c.label << " page " << i;
            EXPECT_TRUE(pages.at(i + 1).contains(QStringLiteral("Message Center - Page ") + QString::number(i + 2) +
                                                 QStringLiteral("<BR></Strong>")))
                << c.label;
        }
        EXPECT_FALSE(pages.last().contains(QStringLiteral("Go to Page Number"))) << c.label;
        EXPECT_TRUE(pages.last().endsWith(QStringLiteral("</HTML>\r\n"))) << c.label;
    }
    // No rows at all: the head and the page end.
    EXPECT_EQ(BuildMessagePageSet(head, {}, QStringLiteral("Messages.htm")),
              QStringList{head + kCrLf + QStringLiteral("</table></font></BODY></HTML>\r\n")});
}

TEST_F(MessagePagesTest, ASetIsReadInPageOrderAndAnUnchangedSaveWritesTheSameRows)
{
    const QString first = GeneralMessagePagePath();
    write(first, MessageCenterTemplate());
    QList<QStringList> rows;
    // Two rows make 60000 characters and pass the limit, so the five rows are spread 2, 2 and 1
    // over three files.
    for (int i = 0; i < 5; ++i)
        rows << rowOf(30000, QStringLiteral("row ") + QString::number(i));
    // Puts a line break and an ampersand into the first row of the second page, the page whose
    // bytes are compared after the second save.
    rows[2][2].prepend(QStringLiteral("two\r\nlines & more"));
    const PageSetRead empty = ReadMessagePageSet({first});
    // The template has its marker but no rows below it, which counts as an empty first page and
    // not as an error.
    EXPECT_TRUE(empty.firstPageEmpty);

    // The head of the template page is everything up to its marker line.
    const QString head = MessageCenterTemplate().section(kMessageMarkerLine, 0, 0) + kMessageMarkerLine;
    ASSERT_TRUE(WriteMessagePageSet(first, head, rows));
    const QStringList files = MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("Messages.htm"));
    ASSERT_EQ(files,
              (QStringList{first, page(QStringLiteral("Messages1.htm")), page(QStringLiteral("Messages2.htm"))}));

    const PageSetRead read = ReadMessagePageSet(files);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.head, head);
    ASSERT_EQ(read.rows.size(), rows.size());
    // A row read back has five cells, while the rows written here have three, so only the first
    // three are compared.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(read.rows.at(i).mid(0, 3), rows.at(i)) << i;

    const QByteArray before = bytes(files.at(1));
    ASSERT_TRUE(WriteMessagePageSet(first, read.head, read.rows));
    // Equal bytes show that escaping does not pile up: "&" is stored as "&amp;", read back as "&"
    // and stored the same way again.
    EXPECT_EQ(bytes(files.at(1)), before);

    // A smaller set leaves no old continuation behind.
    ASSERT_TRUE(WriteMessagePageSet(first, read.head, read.rows.mid(0, 1)));
    EXPECT_EQ(MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("Messages.htm")), QStringList{first});
}

// Staff names of other scripts, whose characters the page files hold as numbered references.
const QStringList& otherScriptNames()
{
    // Written as references, the five letters of "Ольга" become
    // &#1054;&#1083;&#1100;&#1075;&#1072;, a run of twenty digits. Masking that looked at the raw
    // digits could take such a name for a card number.
    static const QStringList names = {
        QStringLiteral("Ольга Смирнова"), QStringLiteral("Дмитрий"),    QStringLiteral("Анна-Мария"),
        QStringLiteral("Юлия Ёлкина"),    QStringLiteral("Пётр"),       QStringLiteral("فاطمة الزهراء"),
        QStringLiteral("محمد"),           QStringLiteral("عائشة"),      QStringLiteral("يوسف بن علي"),
        QStringLiteral("ليلى"),           QStringLiteral("अनीता शर्मा"), QStringLiteral("राजेश"),
        QStringLiteral("प्रिया"),          QStringLiteral("विक्रम सिंह"), QStringLiteral("सुनीता"),
        QStringLiteral("山田 花子"),      QStringLiteral("佐藤健"),     QStringLiteral("たなか ゆき"),
        QStringLiteral("スズキ・イチロー"), QStringLiteral("渡辺 美咲"),
    };
    return names;
}

TEST_F(MessagePagesTest, NamesOfOtherScriptsInTheHeadSurviveEverySave)
{
    // The heading names the staff; a page read back holds their letters as references, and each
    // save masks the head again. A card in the head, plain or written in references, still goes.
    const QString first = GeneralMessagePagePath();
    QString head = MessageCenterTemplate().section(kMessageMarkerLine, 0, 0);
    // The references spell out ordinary characters: &#32; is a blank, and &#52;&#48;&#49;&#50; is
    // 4012. The second card therefore reads 4012 8888 8888 1881 to someone viewing the page,
    // though the file never shows it as one run of digits.
    head.replace(kMessageCenterPhrase, otherScriptNames().join(QStringLiteral(", ")) +
                                           QStringLiteral(" &nbsp;Card 4111&#32;1111&#32;1111&#32;1111 "
                                                          "&#52;&#48;&#49;&#50;8888&nbsp;8888&nbsp;1881"));
    head += kMessageMarkerLine;
    QList<QStringList> rows;
    for (const QString& name : otherScriptNames())
        rows << QStringList{QStringLiteral("2026/12/16 08:00"), name, name + QStringLiteral(" 4111 1111 1111 1111")};
    QString written;
    for (int save = 0; save < 3; ++save) {
        // The first save takes the head built above, and the later ones take what the file gave
        // back. All three must produce the same page, so masking and references have to settle
        // with the first save.
        ASSERT_TRUE(WriteMessagePageSet(first, save == 0 ? head : ReadMessagePageSet({first}).head, rows));
        const QString page = text(first);
        if (save == 0)
            written = page;
        EXPECT_EQ(page, written) << "save " << save;
    }
    const PageSetRead read = ReadMessagePageSet({first});
    ASSERT_FALSE(read.error);
    const QString shown = UnescapePageCell(read.head);
    for (const QString& name : otherScriptNames())
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("4111"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("8888"))) << written.toStdString();
    // Masking drops the separators inside a card but keeps the blank between the two cards, so
    // they do not run together.
    EXPECT_TRUE(shown.contains(QStringLiteral("Card xxxxxxxxxxxx1111 xxxxxxxxxxxx1881"))) << shown.toStdString();
    ASSERT_EQ(read.rows.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read.rows.at(i).at(1), rows.at(i).at(1));
        EXPECT_EQ(read.rows.at(i).at(2), rows.at(i).at(1) + QStringLiteral(" xxxxxxxxxxxx1111"));
    }

    // A head without a card is written back as the file held it, its references as they were.
    const QString plainHead = QStringLiteral("<h1>&#1054;&#1083;&#1100;&#1075;&#1072; &#x5C71;&#x7530; &nbsp;</h1>") +
                              kCrLf + kMessageMarkerLine;
    // Nothing here needs masking, so the head must not be rewritten in another notation: the
    // hexadecimal &#x5C71; may not turn into the decimal &#23665;, nor &nbsp; into a plain blank.
    ASSERT_TRUE(WriteMessagePageSet(first, plainHead, rows.mid(0, 1)));
    EXPECT_EQ(ReadMessagePageSet({first}).head, plainHead);

    // A personal page made from a template that holds names as references keeps them, and its own.
    QString templateText = MessageCenterTemplate();
    // The encoded names consist only of ASCII characters and references, so fromLatin1 takes them
    // over unchanged. They go in before the marker and thus become part of the head.
    templateText.insert(templateText.indexOf(kMessageMarkerLine),
                        QString::fromLatin1(MessagePageBytes(otherScriptNames().join(QStringLiteral(", ")))) + kCrLf);
    for (const QString& name : otherScriptNames()) {
        // The new name appears as its letters in the returned text, while the references already
        // in the template stay references.
        EXPECT_EQ(PersonalMessagePage(templateText, name),
                  QString(templateText).replace(kMessageCenterPhrase, QStringLiteral("Personal Message Center for ") + name))
            << name.toStdString();
    }
    // The name is masked before it is written as references: an ideographic space between its groups,
    // written "&#12288;", hides no card.
    EXPECT_FALSE(PersonalMessagePage(templateText, QStringLiteral("Lee 4111\u30001111\u30001111\u30001111"))
                     .contains(QStringLiteral("4111")));
}

TEST_F(MessagePagesTest, SetsOfInitialsThatBeginAlikeStayApart)
{
    for (const char* name : {"MsgCtrAB.htm", "MsgCtrAB1.htm", "MsgCtrAB12.htm", "MsgCtrABC.htm", "MsgCtrABC1.htm",
                             "msgctrab2.htm", "MsgCtrAB1x.htm"})
        write(page(QLatin1String(name)), MessageCenterTemplate());
    // Continuations are ordered by number, not as text, so 2 comes before 12, and letter case is
    // ignored. Only digits may follow the initials: AB1x and the ABC files do not belong to the
    // set.
    EXPECT_EQ(MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("MsgCtrAB.htm")),
              (QStringList{page(QStringLiteral("MsgCtrAB.htm")), page(QStringLiteral("MsgCtrAB1.htm")),
                           page(QStringLiteral("msgctrab2.htm")), page(QStringLiteral("MsgCtrAB12.htm"))}));

    // Saving AB's set as one page removes AB's continuations and nothing of ABC's.
    const QString head = MessageCenterTemplate().section(kMessageMarkerLine, 0, 0) + kMessageMarkerLine;
    ASSERT_TRUE(WriteMessagePageSet(page(QStringLiteral("MsgCtrAB.htm")), head, {rowOf(200, QStringLiteral("a"))}));
    EXPECT_EQ(MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("MsgCtrAB.htm")),
              QStringList{page(QStringLiteral("MsgCtrAB.htm"))});
    // MsgCtrABC.htm and MsgCtrABC1.htm are both still there.
    EXPECT_EQ(MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("MsgCtrABC.htm")).size(), 2);
}

TEST_F(MessagePagesTest, AFailedWriteKeepsTheOldSet)
{
    const QString first = page(QStringLiteral("MsgCtrAB.htm"));
    const QString head = MessageCenterTemplate().section(kMessageMarkerLine, 0, 0) + kMessageMarkerLine;
    ASSERT_TRUE(WriteMessagePageSet(first, head, {rowOf(200, QStringLiteral("old"))}));
    const QByteArray old = bytes(first);
    // The third page's file cannot be made: a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(page(QStringLiteral("MsgCtrAB2.htm"))));
    // Rows of 48001, 48001 and 100 characters need three pages: MsgCtrAB.htm, MsgCtrAB1.htm and
    // MsgCtrAB2.htm. The first two could be written, so the failure comes only with the last.
    QString error;
    EXPECT_FALSE(WriteMessagePageSet(
        first, head,
        {rowOf(48001, QStringLiteral("a")), rowOf(48001, QStringLiteral("b")), rowOf(100, QStringLiteral("c"))},
        &error));
    EXPECT_FALSE(error.isEmpty());
    // The set changes as a whole or not at all: the first page keeps its old bytes and no new
    // continuation is left beside it.
    EXPECT_EQ(bytes(first), old);
    EXPECT_FALSE(QFile::exists(page(QStringLiteral("MsgCtrAB1.htm"))));
}

TEST_F(MessagePagesTest, RowsOfOtherShapesAreReadAsTheEditorAlwaysReadThem)
{
    const QString path = page(QStringLiteral("Messages.htm"));
    const QString head = QStringLiteral("<html>") + kCrLf + kMessageMarkerLine;
    // Five rows, each of another shape: an empty text, no sender cell, bare line feeds with a
    // plain sender cell, six cells on one line, and finally a single cell.
    write(path, head + kCrLf +
                    QStringLiteral("<tr>\r\n<td valign=top>d1</td>\r\n<td valign=top>s1</td>\r\n<td></td>\r\n</tr>\r\n"
                                   "<tr>\r\n<td valign=top>d2</td>\r\n<td>only text</td>\r\n</tr>\r\n"
                                   "<tr>\n<td valign=top>d3</td>\n<td>plain sender</td>\n<td>t3</td>\n</tr>\n"
                                   "<tr><td valign=top>d4</td><td valign=top>s4</td><td>t4</td><td>4</td><td>5</td>"
                                   "<td>6</td></tr>\r\n"
                                   "<tr>\r\n<td valign=top>never read</td>\r\n</tr>\r\n</table>"));
    const PageSetRead read = ReadMessagePageSet({path});
    ASSERT_TRUE(read.error);
    // The row with a single cell ends the reading with an error, but the four rows before it are
    // still returned. A caller must look at the error and not only at the rows.
    EXPECT_EQ(read.error->number, 381);
    ASSERT_EQ(read.rows.size(), 4);
    EXPECT_EQ(read.rows.at(0),
              (QStringList{QStringLiteral("d1"), QStringLiteral("s1"), QString(), QString(), QString()}));
    // With two cells, the one without the alignment attribute is taken as the text and the sender
    // stays empty. In the next row a plain cell does count as the sender, because a third cell
    // follows it.
    EXPECT_EQ(read.rows.at(1).mid(0, 3), (QStringList{QStringLiteral("d2"), QString(), QStringLiteral("only text")}));
    EXPECT_EQ(read.rows.at(2).mid(0, 3),
              (QStringList{QStringLiteral("d3"), QStringLiteral("plain sender"), QStringLiteral("t3")}));
    // A row keeps five cells at most, so the sixth, "6", is dropped.
    EXPECT_EQ(read.rows.at(3).mid(3), (QStringList{QStringLiteral("4"), QStringLiteral("5")}));

    // Without the marker the reading stops at once.
    write(path, QStringLiteral("<tr><td valign=top>d</td></tr>"));
    const PageSetRead noMarker = ReadMessagePageSet({path});
    ASSERT_TRUE(noMarker.error);
    // A missing marker has an error number of its own, and no row is returned although the text
    // contains one.
    EXPECT_EQ(noMarker.error->number, 5);
    EXPECT_TRUE(noMarker.rows.isEmpty());
}

} // namespace
