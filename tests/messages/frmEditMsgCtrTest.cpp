/*
 * Runs the message page editor on real page files in a scratch folder. The rows of a page, or of a
 * set of pages, load into a grid; a deletion changes the grid alone until a save writes the files
 * again. The tests therefore compare the grid with what is read back from disk. SetUp creates an
 * empty personal page, which a test must fill, or replace by another path, before it constructs an
 * editor on it.
 */
#include <messages/MessagePages.h>
#include <platform/ProgramState.h>
#include <messages/frmEditMsgCtr.h>

#include "CloseWays.h"
#include "DbTest.h"
#include "StaffLogon.h"
#include "WindowShot.h"

#include <common/MSFlexGrid.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// A desk user whose account may write: the editor's saves ask it as they write.
class frmEditMsgCtrTest : public DbTest
{
protected:
    // The order matters: gNetworkPath points at the scratch folder before page paths are asked
    // for, and the folder exists before the page is created in it.
    void SetUp() override
    {
        DbTest::SetUp();
        gNetworkPath = TestScratchFolder(QStringLiteral("editor"));
        QDir().mkpath(MessagePagesFolder());
        gConciergeInitials = QStringLiteral("AB");
        gConciergeName = QStringLiteral("Ann Baker");
        ASSERT_TRUE(CreatePersonalMessagePage(MessageCenterTemplate(), gConciergeName, gConciergeInitials));
        page = PersonalMessagePagePath(gConciergeInitials);
        StoreLogonFlags(false);
    }
    void TearDown() override
    {
        // The logon is shared by the process, so it is cleared here and does not carry over into
        // the next test.
        gSession.clearLogon();
        DbTest::TearDown();
    }
    // Inserts rows as the pop-up does, oldest first, so the page lists them newest first.
    void insertRows(const QStringList& texts)
    {
        for (const QString& text : texts)
            ASSERT_TRUE(
                InsertMessagePageRow(page, QStringLiteral("2024/03/05 14:00"), QStringLiteral("Bo Diaz"), text).ok);
    }
    // Gives the message texts in grid order. Row 0 holds the headings, so reading starts at row 1;
    // column 2 is the text.
    static QStringList texts(const frmEditMsgCtr& editor)
    {
        QStringList result;
        for (int row = 1; row < editor.grdMessage->Rows(); ++row)
            result << editor.grdMessage->TextMatrix(row, 2);
        return result;
    }

    // The page the editor is opened on.
    QString page;
};

// Uses exec() because the refusal lies in opening: with a head but no rows the user gets one
// message, the result is Rejected, and no modal window appears.
TEST_P(frmEditMsgCtrTest, APageWithoutRowsIsNotShown)
{
    prompt.answer(Prompt::Answer::Ok);
    frmEditMsgCtr editor(page);
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("There are no messages to edit on your page.")});
    EXPECT_TRUE(prompt.modalWindows().isEmpty());
}

TEST_P(frmEditMsgCtrTest, DeletedRowsAreGoneFromTheSavedPageOnly)
{
    // The middle message is empty to reach the date and sender fallback; the last has a line break
    // and angle brackets, which must survive being written as HTML and read back.
    insertRows({QStringLiteral("first"), QString(), QStringLiteral("third\r\nwith <two> lines")});
    frmEditMsgCtr editor(page);
    ASSERT_TRUE(editor.Form_Load());
    EXPECT_EQ(editor.PageFileName, QStringLiteral("MsgCtrAB.htm"));
    EXPECT_EQ(editor.grdMessage->TextMatrix(0, 2), QStringLiteral("Text of Message"));
    EXPECT_EQ(editor.grdMessage->ColWidth(4), 0);
    EXPECT_EQ(texts(editor),
              (QStringList{QStringLiteral("third\r\nwith <two> lines"), QString(), QStringLiteral("first")}));
    SaveWindowShot(&editor, QStringLiteral("frmEditMsgCtr"));

    // Deleting needs a chosen row; a row without text shows its date and sender.
    prompt.answer(Prompt::Answer::Ok);
    editor.cmdDelete_Click();
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral(
                                  "Please select the Message to be deleted by double-clicking on it.  Thank you.")});
    // Row 2 is the empty message, the second of three in either order. The double-click chooses
    // the row that cmdDelete_Click then removes.
    editor.grdMessage_DblClick(2);
    EXPECT_EQ(editor.txtMessage->toPlainText(), QStringLiteral("2024/03/05 14:00 > Bo Diaz"));
    editor.cmdDelete_Click();
    EXPECT_TRUE(editor.EditorDirty);
    EXPECT_EQ(texts(editor), (QStringList{QStringLiteral("third\r\nwith <two> lines"), QStringLiteral("first")}));
    // The baseline for the closing checks below. Its empty cell belongs to the row just deleted
    // from the grid, so the file is still untouched.
    const QString before = ReadMessagePageFile(page).value_or(QString());
    EXPECT_TRUE(before.contains(QStringLiteral("<td></td>"))) << "nothing is written before saving";

    // Cancel, however the editor is closed, keeps it open with the deletion.
    editor.show();
    for (const CloseWay way : {CloseWay::CloseButton, CloseWay::Escape, CloseWay::TitleBar}) {
        SCOPED_TRACE(closeWayName(way));
        prompt.clear();
        prompt.answer(Prompt::Answer::Cancel);
        closeBy(&editor, way, [&] { editor.cmdClose_Click(); });
        ExpectOneCloseQuestion(prompt);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(texts(editor).size(), 2);
        EXPECT_EQ(ReadMessagePageFile(page).value_or(QString()), before);
    }

    // No leaves the page as it was.
    prompt.answer(Prompt::Answer::No);
    editor.cmdClose_Click();
    EXPECT_EQ(prompt.texts().last(), QStringLiteral("Do you wish to save your changes?"));
    EXPECT_EQ(ReadMessagePageFile(page).value_or(QString()), before);

    // Answering No left the file alone, but the editor object still holds its two remaining rows,
    // so an explicit save can write them now.
    editor.cmdSave_Click();
    // A second editor loads from disk, so its rows show what was saved and not what the first one
    // remembers.
    frmEditMsgCtr again(page);
    ASSERT_TRUE(again.Form_Load());
    EXPECT_EQ(texts(again), (QStringList{QStringLiteral("third\r\nwith <two> lines"), QStringLiteral("first")}));

    // Deleting every row leaves the head and the page end.
    for (int i = 0; i < 2; ++i) {
        // Row 1 both times: once the first row is deleted, the remaining one moves up into its
        // place.
        again.grdMessage_DblClick(1);
        again.cmdDelete_Click();
    }
    prompt.answer(Prompt::Answer::Yes);
    again.cmdClose_Click();
    const QString emptied = ReadMessagePageFile(page).value_or(QString());
    // The closing tags follow the marker line directly, so no row is left between them.
    EXPECT_TRUE(emptied.endsWith(kMessageMarkerLine + QStringLiteral("\r\n</table></font></BODY></HTML>\r\n")));
    EXPECT_TRUE(emptied.contains(QStringLiteral("Personal Message Center for Ann Baker")));
}

TEST_P(frmEditMsgCtrTest, TheGeneralPageIsEditedAsASetOfPages)
{
    page = GeneralMessagePagePath();
    QList<QStringList> rows;
    // Four rows of 30000 characters, dated 2024/03/05 down to 2024/03/02, are large enough
    // together to be split over two files.
    for (int i = 0; i < 4; ++i)
        rows << QStringList{QStringLiteral("2024/03/0") + QString::number(5 - i), QStringLiteral("Bo"),
                            QString(30000, QLatin1Char(static_cast<char>('a' + i)))};
    // section() returns the text before the marker without the marker itself, so it is added
    // again; rows are written after it.
    const QString head = MessageCenterTemplate().section(kMessageMarkerLine, 0, 0) + kMessageMarkerLine;
    ASSERT_TRUE(WriteMessagePageSet(page, head, rows));
    frmEditMsgCtr editor(page);
    ASSERT_TRUE(editor.Form_Load());
    EXPECT_EQ(editor.PageFileName, QStringLiteral("Messages.htm"));
    ASSERT_EQ(editor.List1->count(), 2);
    EXPECT_TRUE(editor.List1->item(1)->text().endsWith(QStringLiteral("Messages1.htm")));
    // One heading row plus four messages, gathered from both files. Row 4 is the last one written,
    // where i is 3 and the day is 5 - 3 = 2.
    EXPECT_EQ(editor.grdMessage->Rows(), 5);
    EXPECT_EQ(editor.grdMessage->TextMatrix(4, 0), QStringLiteral("2024/03/02"));

    editor.grdMessage_DblClick(4);
    editor.cmdDelete_Click();
    editor.cmdSave_Click();
    // Three large rows still need two files. Reading the whole set back counts the messages
    // wherever the split falls.
    EXPECT_EQ(MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("Messages.htm")).size(), 2);
    EXPECT_EQ(ReadMessagePageSet(MessagePageSetFiles(MessagePagesFolder(), QStringLiteral("Messages.htm"))).rows.size(),
              3);
}

TEST_P(frmEditMsgCtrTest, AfterAReadErrorNothingCanBeSaved)
{
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Appended behind the closing tags of the page, while insertRows puts its row at the marker.
    // Both must be read, "kept" before "t".
    file.write("<tr><td valign=top>d</td><td valign=top>s</td><td>t</td></tr>\r\n");
    file.close();
    insertRows({QStringLiteral("kept")});
    // A continuation page with a row of six cells.
    QFile broken(MessagePagesFolder() + QStringLiteral("MsgCtrAB1.htm"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(MessagePageBytes(kMessageMarkerLine + QStringLiteral("\r\n<tr><td>1</td><td>2</td><td>3</td><td>4</td>"
                                                                      "<td>5</td><td>6</td></tr>")));
    broken.close();
    prompt.answer(Prompt::Answer::Ok);
    frmEditMsgCtr editor(page);
    ASSERT_TRUE(editor.Form_Load());
    EXPECT_EQ(prompt.texts(),
              QStringList{QStringLiteral("Error: 381\r\nProcedure:  GetMessageFile of Form frmEditMsgCtr"
                                         "\r\nMessage:Subscript out of range")});
    // What was read before the error stays in the grid, including the first cells of the broken
    // row, whose third cell is "3".
    EXPECT_EQ(texts(editor), (QStringList{QStringLiteral("kept"), QStringLiteral("t"), QStringLiteral("3")}));
    // The grid may hold only part of the pages after a read error, so saving it could drop
    // messages that were never loaded.
    EXPECT_FALSE(editor.cmdSave->isEnabled());
    editor.grdMessage_DblClick(1);
    editor.cmdDelete_Click();
    // No question: the pages stay as they are.
    editor.cmdClose_Click();
    // The one prompt is still the read error: closing asked nothing, although a row had been
    // deleted from the grid.
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(QFile::exists(MessagePagesFolder() + QStringLiteral("MsgCtrAB1.htm")));
    EXPECT_TRUE(ReadMessagePageFile(page).value_or(QString()).contains(QStringLiteral("kept")));
}

QUORVEL_DB_TEST_SUITE(frmEditMsgCtrTest);

} // namespace
