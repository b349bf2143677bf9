/*
 * Checks the start of an outside link program and the spell check of a text box, without a user
 * and without starting a process. For the first, a runner set by the fixture records the command
 * line and returns a result the test chooses. For the second, callbacks queued on the prompt act
 * on the spelling dialog each time it opens, in the order the words come up.
 */
#include <common/OutsidePrograms.h>
#include <common/SpellChecker.h>
#include <common/frmSpelling.h>

#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <platform/AppPaths.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class SpaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runner notes the command and whether the window is hidden at that moment; after the
        // call it would be too late to tell. The arguments are joined with a bar, so a value split
        // in two would show in the text.
        SetSpaRunner([this](const QString& program, const QStringList& arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char('|'));
            hiddenWhileRunning = window.isHidden();
            return result;
        });
        window.show();
    }
    // The runner holds this fixture's pointer and is set outside it, so it is taken out before the
    // fixture goes.
    void TearDown() override { SetSpaRunner({}); }

    QWidget window;
    QStringList started;
    bool hiddenWhileRunning = false;
    qint32 result = 0;
    ScriptedPrompt prompt;
};

TEST_F(SpaTest, StartsTheLinkProgramWithOneArgument)
{
    // A number other than 0 is sent as Profile1234 and the type and value are left out. With 0 the
    // two are joined as type:value, and spaces and a semicolon stay within the one argument.
    CallSpaService(&window, 1234, QStringLiteral("T"), QStringLiteral("V"));
    CallSpaService(&window, 0, QStringLiteral("Room"), QStringLiteral("412; rm -rf x"));
    const QString program = AppPaths::programFolder() + QStringLiteral("QrSpaLink ");
    EXPECT_EQ(started,
              QStringList({program + QStringLiteral("Profile1234"), program + QStringLiteral("Room:412; rm -rf x")}));
    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_FALSE(window.isHidden());
}

TEST_F(SpaTest, FailedStartIsReportedAndTheWindowComesBack)
{
    // The message shows the part above 0x80040000, here 53. As a qint32 the sum is negative,
    // unlike the 0 of a good start.
    result = static_cast<qint32>(0x80040000u) + 53;
    prompt.answer(Prompt::Answer::Ok);
    CallSpaService(&window, 7, QString(), QString());
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith(
        QStringLiteral("Error: 53\r\nOccurred at: CallSpaService of Module modCommon\r\nDescription: ")));
    EXPECT_FALSE(window.isHidden());
}

class SpellTest : public ::testing::Test
{
protected:
    // The default dictionary outlives a test, so the path set by one is cleared for the next.
    void TearDown() override { SpellChecker::setDefaultDictionary(QString()); }
    ScriptedPrompt prompt;
};

TEST_F(SpellTest, CorrectsWordsAndKeepsTheLines)
{
    // Needs an installed dictionary; a machine without one skips the test and does not fail it.
    if (!SpellChecker().isOpen())
        GTEST_SKIP() << "no English dictionary installed";
    QTextEdit box;
    box.setPlainText(QStringLiteral("Teh guest arived\nlate, teh end"));
    // The callbacks meet "Teh", "arived" and "teh" in the order of the text, so their order here
    // matters.
    prompt.onModal([](QObject* window) {
        auto* dialog = qobject_cast<frmSpelling*>(window);
        EXPECT_GT(dialog->lstSuggestions->count(), 0);
        SaveWindowShot(dialog, QStringLiteral("frmSpelling"));
        dialog->txtChangeTo->setText(QStringLiteral("The"));
        dialog->cmdChange_Click();
        return 1;
    });
    prompt.onModal([](QObject* window) {
        auto* dialog = qobject_cast<frmSpelling*>(window);
        dialog->txtChangeTo->setText(QStringLiteral("arrived"));
        dialog->cmdChangeAll_Click();
        return 1;
    });
    prompt.onModal([](QObject* window) {
        qobject_cast<frmSpelling*>(window)->cmdIgnore_Click(); // the second "teh"
        return 0;
    });
    prompt.answer(Prompt::Answer::Ok);
    SpellCheckRTF(&box, QStringLiteral("Logbook Entry"));
    // Change replaces the one word at hand, so the ignored "teh" stays, and the line break is
    // kept.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("The guest arrived\nlate, teh end"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Spell check is completed."));
    EXPECT_EQ(prompt.messages()[0].icon, Prompt::Icon::Information);
}

TEST_F(SpellTest, EmptyBoxOrMissingDictionary)
{
    QTextEdit empty;
    SpellCheckRTF(&empty, QString()); // nothing happens, no box
    EXPECT_TRUE(prompt.texts().isEmpty());

    // No dictionary opens at this path, so the box keeps its text and the user is told what the
    // check requires.
    SpellChecker::setDefaultDictionary(QStringLiteral("/nonexistent/xx_XX"));
    QTextEdit box;
    box.setPlainText(QStringLiteral("Teh text\nstays"));
    prompt.answer(Prompt::Answer::Ok);
    SpellCheckRTF(&box, QString());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Teh text\nstays"));
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("requires")));
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("Spell Checking")));
    EXPECT_EQ(prompt.messages()[0].title, QStringLiteral("Unable to perform Spell Check"));
}

} // namespace
