/*
 * Drives the category picker by calling its handlers directly, mostly without showing it.
 * Form_Load fills the list and has to succeed before a row can be picked; chosen() then holds a
 * value only after Select or a double click. The first tests pass the categories in and need no
 * database, while the last one lets the window read them from the LogType table. An empty list is
 * reported in a message and makes the load fail.
 */
#include <logbook/frmShowList.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <platform/db/Sql.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(ShowListTest, PicksOneCategoryOrAnswersNothing)
{
    ScriptedPrompt prompt;
    {
        frmShowList list({QStringLiteral("Dining")});
        ASSERT_TRUE(list.Form_Load());
        ASSERT_EQ(list.lstMain->count(), 1);
        EXPECT_FALSE(list.chosen());
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        // Setting the row only moves the selection; the click handler called next is what the test
        // relies on to enable Select.
        list.lstMain->setCurrentRow(0);
        list.lstMain_Click();
        EXPECT_TRUE(list.cmdSelect->isEnabled());
        list.close(); // the close box after a click, without Select
        EXPECT_FALSE(list.chosen());
    }
    {
        frmShowList list({QStringLiteral("Dining"), QStringLiteral("Transport")});
        ASSERT_TRUE(list.Form_Load());
        SaveWindowShot(&list, QStringLiteral("frmShowList"));
        list.lstMain->setCurrentRow(1);
        list.lstMain_DblClick();
        EXPECT_EQ(list.chosen(), std::optional<QString>(QStringLiteral("Transport")));
    }
    {
        // Cancel after a pick in an earlier showing answers nothing.
        frmShowList list({QStringLiteral("Dining")});
        ASSERT_TRUE(list.Form_Load());
        list.lstMain->setCurrentRow(0);
        list.cmdSelect_Click();
        ASSERT_TRUE(list.chosen());
        // The same window is loaded a second time, so the pick from the first showing must not
        // survive the Cancel.
        ASSERT_TRUE(list.Form_Load());
        list.cmdCancel_Click();
        EXPECT_FALSE(list.chosen());
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST(ShowListTest, NoCategoriesTellsAndCancels)
{
    ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::Ok);
    frmShowList list(QStringList{});
    EXPECT_FALSE(list.Form_Load());
    EXPECT_FALSE(list.chosen());
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Unable to locate any custom Logbook Types."));
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("No Types Found"));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Information);

    // Shown without a Form_Load of the caller's, it loads and closes itself.
    prompt.answer(Prompt::Answer::Ok);
    frmShowList shown(QStringList{});
    // The timer accepts the dialog, so a window that wrongly stays open ends with Accepted and
    // fails the check instead of hanging the run.
    QTimer::singleShot(3000, &shown, &QDialog::accept); // would only fire if the window stayed open
    EXPECT_EQ(shown.exec(), QDialog::Rejected);
    EXPECT_FALSE(shown.chosen());
}

class ShowListDbTest : public DbTest
{
};

TEST_P(ShowListDbTest, ListsTheCategoriesOfTheDatabaseByName)
{
    {
        // No category has been added yet, so the list read from the database is empty and its
        // message needs an answer.
        prompt.answer(Prompt::Answer::Ok);
        frmShowList empty;
        EXPECT_FALSE(empty.Form_Load());
        EXPECT_FALSE(empty.chosen());
    }
    // Added out of order on purpose: Transport, Dining, Spa must come back as Dining, Spa,
    // Transport.
    for (const char* name : {"Transport", "Dining", "Spa"})
        ASSERT_TRUE(
            Sql::exec(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?)"), {QString::fromLatin1(name)}));
    frmShowList list;
    ASSERT_TRUE(list.Form_Load());
    ASSERT_EQ(list.lstMain->count(), 3);
    EXPECT_EQ(list.lstMain->item(0)->text(), QStringLiteral("Dining"));
    EXPECT_EQ(list.lstMain->item(2)->text(), QStringLiteral("Transport"));
}

QUORVEL_DB_TEST_SUITE(ShowListDbTest);

} // namespace
