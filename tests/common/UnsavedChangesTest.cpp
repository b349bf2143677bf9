/*
 * Checks when the question about unsaved changes is asked and what each answer leads to.
 * MayLeaveWithChanges works through three callbacks, which tell whether typing is unsaved, save it
 * and drop it; MayCloseWindow takes the first two and a flag held by the caller. ScriptedPrompt
 * gives the answers queued before the call and keeps the questions asked, so the tests can compare
 * those too.
 */
#include <common/UnsavedChanges.h>

#include "ScriptedPrompt.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

// A page with typing in it: a save may be refused (the typing stays), a drop clears it.
struct Page
{
    bool typed = true;
    bool saveRefused = false;
    int saves = 0;
    int drops = 0;

    bool leave()
    {
        return MayLeaveWithChanges([this] { return typed; },
                                   [this] {
                                       ++saves;
                                       // The save callback returns nothing, so typing that is
                                       // still there afterwards is the only sign that the save was
                                       // refused.
                                       typed = saveRefused;
                                   },
                                   [this] {
                                       ++drops;
                                       typed = false;
                                   });
    }
};

struct LeaveCase
{
    const char* name;
    bool typed;
    bool saveRefused;
    std::optional<Prompt::Answer> answer; // nothing: no question asked
    bool mayLeave;
    int saves;
    int drops;
    bool typedAfter;
};

TEST(UnsavedChangesTest, LeavingAPageAsksOnlyWhileTypingIsUnsavedAndKeepsItUnlessSavedOrDropped)
{
    const LeaveCase cases[] = {
        {"nothing typed", false, false, std::nullopt, true, 0, 0, false},
        {"yes saves", true, false, Prompt::Answer::Yes, true, 1, 0, false},
        {"yes with the save refused stays", true, true, Prompt::Answer::Yes, false, 1, 0, true},
        {"no drops the typing", true, false, Prompt::Answer::No, true, 0, 1, false},
        {"cancel stays with the typing", true, false, Prompt::Answer::Cancel, false, 0, 0, true},
    };
    for (const LeaveCase& leaving : cases) {
        SCOPED_TRACE(leaving.name);
        ScriptedPrompt prompt;
        if (leaving.answer)
            prompt.answer(*leaving.answer);
        Page page{leaving.typed, leaving.saveRefused};
        EXPECT_EQ(page.leave(), leaving.mayLeave);
        EXPECT_EQ(page.saves, leaving.saves);
        EXPECT_EQ(page.drops, leaving.drops);
        EXPECT_EQ(page.typed, leaving.typedAfter);
        // With no answer queued the list must be empty, so a question asked when nothing is typed
        // fails here.
        EXPECT_EQ(prompt.texts(), leaving.answer ? QStringList{kSaveChangesQuestion} : QStringList{});
    }
}

TEST(UnsavedChangesTest, AWindowClosingAsksOnceAndKeepsWhatANoLeavesForItsCaller)
{
    ScriptedPrompt prompt;
    bool typed = true;
    bool closing = false;
    int saves = 0;
    const auto unsaved = [&] { return typed; };
    const auto save = [&] { ++saves; };

    // One answer serves both calls below, since the second must not ask.
    prompt.answer(Prompt::Answer::No);
    EXPECT_TRUE(MayCloseWindow(closing, unsaved, save));
    // The first call sets the flag, and the second returns true because of it, although typed is
    // still true.
    EXPECT_TRUE(closing);
    // The close event's own reject after the answer: no second question.
    EXPECT_TRUE(MayCloseWindow(closing, unsaved, save));
    EXPECT_EQ(prompt.texts(), QStringList{kSaveChangesQuestion});
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(typed);
}

} // namespace
