#include <common/DialogState.h>
#include <common/MainWindowSlots.h>
#include <common/frmFakeMsgbox.h>
#include <common/frmShowList.h>
#include <common/frmShowRecord.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

TEST(ShowListTest, PicksOneCategoryOrAnswersCancel)
{
    ScriptedPrompt prompt;
    {
        gInputBoxText = QStringLiteral("LogTypes");
        frmShowList list({QStringLiteral("Dining")});
        ASSERT_TRUE(list.Form_Load());
        ASSERT_EQ(list.lstMain->count(), 1);
        EXPECT_EQ(gInputBoxText, QStringLiteral("Cancel"));
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        list.lstMain->setCurrentRow(0);
        list.lstMain_Click();
        EXPECT_TRUE(list.cmdSelect->isEnabled());
        list.close(); // the close box after a click, without Select
        EXPECT_EQ(gInputBoxText, QStringLiteral("Cancel"));
    }
    {
        gInputBoxText = QStringLiteral("LogTypes");
        frmShowList list({QStringLiteral("Dining"), QStringLiteral("Transport")});
        ASSERT_TRUE(list.Form_Load());
        SaveWindowShot(&list, QStringLiteral("frmShowList"));
        list.lstMain->setCurrentRow(1);
        list.lstMain_DblClick();
        EXPECT_EQ(gInputBoxText, QStringLiteral("Transport"));
    }
    {
        gInputBoxText = QStringLiteral("Other");
        frmShowList list({QStringLiteral("Dining")});
        ASSERT_TRUE(list.Form_Load());
        EXPECT_EQ(list.lstMain->count(), 0);
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST(ShowListTest, NoCategoriesTellsAndCancels)
{
    ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::Ok);
    gInputBoxText = QStringLiteral("LogTypes");
    frmShowList list(QStringList{});
    EXPECT_FALSE(list.Form_Load());
    EXPECT_EQ(gInputBoxText, QStringLiteral("Cancel"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Unable to locate any custom Logbook Types."));
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("No Types Found"));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Information);

    // Shown without a Form_Load of the caller's, it loads and closes itself.
    prompt.answer(Prompt::Answer::Ok);
    gInputBoxText = QStringLiteral("LogTypes");
    frmShowList shown(QStringList{});
    QTimer::singleShot(3000, &shown, &QDialog::accept); // would only fire if the window stayed open
    EXPECT_EQ(shown.exec(), QDialog::Rejected);
    EXPECT_EQ(gInputBoxText, QStringLiteral("Cancel"));
}

class ShowListDbTest : public DbTest
{
};

TEST_P(ShowListDbTest, ListsTheCategoriesOfTheDatabaseByName)
{
    gInputBoxText = QStringLiteral("LogTypes");
    {
        prompt.answer(Prompt::Answer::Ok);
        frmShowList empty;
        EXPECT_FALSE(empty.Form_Load());
        EXPECT_EQ(gInputBoxText, QStringLiteral("Cancel"));
    }
    for (const char* name : {"Transport", "Dining", "Spa"})
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?)"), {QString::fromLatin1(name)}));
    gInputBoxText = QStringLiteral("LogTypes");
    frmShowList list;
    ASSERT_TRUE(list.Form_Load());
    ASSERT_EQ(list.lstMain->count(), 3);
    EXPECT_EQ(list.lstMain->item(0)->text(), QStringLiteral("Dining"));
    EXPECT_EQ(list.lstMain->item(2)->text(), QStringLiteral("Transport"));
}

QUORVEL_DB_TEST_SUITE(ShowListDbTest);

TEST(FakeMsgboxTest, ShowsTheCountAndAnswers)
{
    for (int index : {0, 1}) {
        gTxtFakeMsgBox = QStringLiteral("12");
        frmFakeMsgbox box;
        box.Form_Load();
        EXPECT_EQ(box.lblLabel->text(), QStringLiteral("You have 12  messages.  Would you like to view them now?"));
        if (index == 0)
            SaveWindowShot(&box, QStringLiteral("frmFakeMsgbox"));
        box.cmdResponse_Click(index);
        EXPECT_EQ(gTxtFakeMsgBox, index == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
        EXPECT_FALSE(box.tmrTimer->isActive());
    }
}

TEST(FakeMsgboxTest, LeftAloneItAnswersNo)
{
    gTxtFakeMsgBox = QStringLiteral("3");
    frmFakeMsgbox box;
    EXPECT_EQ(box.tmrTimer->interval(), 60000);
    EXPECT_FALSE(box.tmrTimer->isActive());
    box.tmrTimer->setInterval(20); // the minute, shortened
    box.Form_Load();
    ASSERT_TRUE(box.tmrTimer->isActive());
    QElapsedTimer waited;
    waited.start();
    while (gTxtFakeMsgBox == QStringLiteral("3") && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(gTxtFakeMsgBox, QStringLiteral("No"));
}

TEST(ShowRecordTest, CopiesTheTextAsEdited)
{
    gRecordText = QStringLiteral("Guest: Smith\r\nRoom: 412");
    frmShowRecord window;
    window.Form_Load();
    EXPECT_EQ(window.txtRecord->toPlainText(), QStringLiteral("Guest: Smith\nRoom: 412"));
    SaveWindowShot(&window, QStringLiteral("frmShowRecord"));
    window.txtRecord->appendPlainText(QStringLiteral("Note: late arrival"));
    window.cmdCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Guest: Smith\nRoom: 412\nNote: late arrival"));
}

} // namespace
