// Where a box may be shown: on the window thread only, and never while a transaction of the thread
// is open (it would hold the database for as long as the desk looks at it). A box asked for
// elsewhere fails the running test through the scripted prompts, so every store and window the
// suite drives is swept by it.
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <platform/db/Transaction.h>

#include "DbTest.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace {

// The failures 'work' reports, on any thread, caught rather than failing this test.
QStringList failuresOf(const std::function<void()>& work)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        work();
    }
    QStringList failures;
    for (int i = 0; i < results.size(); ++i)
        failures << QString::fromStdString(results.GetTestPartResult(i).message());
    return failures;
}

class PromptPlaceTest : public DbTest
{
};

TEST_P(PromptPlaceTest, EveryKindOfBoxInsideATransactionFailsTheTestAndStillShows)
{
    struct Case
    {
        const char* what;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"message", [] { Prompt::msgBox(QStringLiteral("Saved?"), Prompt::Buttons::YesNo); }},
        {"input", [] { Prompt::inputBox(QStringLiteral("Name?")); }},
        {"file",
         [] {
             Prompt::chooseFile({false, QStringLiteral("Open"), QString(), QString()});
         }},
        {"window",
         [] {
             QObject window;
             window.setObjectName(QStringLiteral("frmAsk"));
             Prompt::showModal(&window);
         }},
    };
    prompt.allowUnexpected();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompt.clear();
        {
            Transaction transaction(db());
            ASSERT_TRUE(transaction.isActive());
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("UPDATE GlobalValues SET FutureD1 = FutureD1")));
            const QStringList failures = failuresOf(c.ask);
            ASSERT_EQ(failures.size(), 1) << failures.join(u'|').toStdString();
            EXPECT_TRUE(failures.at(0).contains(QStringLiteral("A box was asked for while a transaction is open")));
        }
        EXPECT_EQ(prompt.messages().size() + prompt.inputPrompts().size() + prompt.fileRequests().size() +
                      prompt.modalWindows().size(),
                  1)
            << "the box still shows";
        // Once the transaction has ended, rolled back or committed, the same box is in its place.
        EXPECT_TRUE(failuresOf(c.ask).isEmpty());
        {
            Transaction transaction(db());
            ASSERT_TRUE(transaction.commit());
        }
        EXPECT_TRUE(failuresOf(c.ask).isEmpty());
    }
}

// The count is the thread's: a work on a thread of its own holding its transaction does not stop the
// window thread's box (nor would the box hold that work's lock).
TEST_P(PromptPlaceTest, ATransactionOfAnotherThreadHoldsNoBoxBack)
{
    std::promise<int> begun;
    std::promise<void> release;
    std::thread work([&, connectString = gConnectString] {
        Db::ScopedConnection connection(connectString);
        if (!connection.isOpen()) {
            begun.set_value(-1);
            return;
        }
        Transaction transaction(connection.db());
        begun.set_value(transaction.isActive() ? Transaction::openOnThisThread() : -1);
        release.get_future().wait();
    });
    const int open = begun.get_future().get();
    prompt.answer(Prompt::Answer::Ok);
    const QStringList failures = failuresOf([] { Prompt::msgBox(QStringLiteral("Done.")); });
    release.set_value();
    work.join();
    EXPECT_EQ(open, 1);
    EXPECT_EQ(Transaction::openOnThisThread(), 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();
    EXPECT_EQ(prompt.messages().size(), 1);
}

TEST(PromptPlace, ABoxOffTheWindowThreadFailsTheTestShowsNothingAndAnswersItsSafeDefault)
{
    ScriptedPrompt prompt;
    prompt.answer(Prompt::Answer::Yes);
    prompt.answerInput(QStringLiteral("typed"));
    prompt.answerFile(QStringLiteral("/tmp/chosen"));
    Prompt::Answer answer = Prompt::Answer::Yes;
    std::optional<QString> typed;
    QString chosen = QStringLiteral("x");
    const QStringList failures = failuresOf([&] {
        std::thread work([&] {
            answer = Prompt::msgBox(QStringLiteral("Overwrite?"), Prompt::Buttons::YesNo);
            typed = Prompt::inputBox(QStringLiteral("Name?"));
            chosen = Prompt::chooseFile({true, QStringLiteral("Save"), QString(), QString()});
        });
        work.join();
    });
    ASSERT_EQ(failures.size(), 3) << failures.join(u'|').toStdString();
    for (const QString& failure : failures)
        EXPECT_TRUE(failure.contains(QStringLiteral("A box was asked for off the window thread")))
            << failure.toStdString();
    EXPECT_EQ(answer, Prompt::Answer::No);
    EXPECT_FALSE(typed.has_value());
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_TRUE(prompt.inputPrompts().isEmpty());
    EXPECT_TRUE(prompt.fileRequests().isEmpty());
    EXPECT_EQ(prompt.pendingAnswers(), 1) << "the queued answer was left for a box in its place";
}

QUORVEL_DB_TEST_SUITE(PromptPlaceTest);

} // namespace
