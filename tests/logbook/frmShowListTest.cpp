#include <logbook/frmShowList.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <common/DialogState.h>
#include <platform/db/Sql.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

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

} // namespace
