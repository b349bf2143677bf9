/*
 * Drives the real message and progress boxes of DesktopPrompt through the Prompt functions. Each
 * test installs a DesktopPrompt as the handler, lets Prompt open the box, and puts the previous
 * handler back at the end. The message box is answered from a timer, while the progress box is
 * looked for among the program's top-level windows.
 */
#include <platform/DesktopPrompt.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DefaultCase
{
    const char* name;
    Prompt::Buttons buttons;
    std::optional<Prompt::Answer> named; // nothing: the box names no default
    QMessageBox::StandardButton expected;
    Prompt::Answer answer; // what Enter on the box answers
};

class DesktopPromptDefaultTest : public ::testing::TestWithParam<DefaultCase>
{
};

// The real box makes the named button the one Enter presses; without a name, the first.
TEST_P(DesktopPromptDefaultTest, EnterPressesTheNamedButton)
{
    const DefaultCase& c = GetParam();
    DesktopPrompt desktop;
    Prompt::Handler* previous = Prompt::setHandler(&desktop);
    std::optional<QMessageBox::StandardButton> shownDefault;
    QTimer poll;
    // msgBox returns only once its box is closed, so the box has to be inspected and answered from
    // a timer that fires while it is open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box isn't up yet; the next tick, 10 ms later, looks again.
        if (!box)
            return;
        poll.stop();
        shownDefault = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        // Both branches close the box. With no default button to click, rejecting it keeps the
        // test from waiting for ever.
        if (box->defaultButton())
            box->defaultButton()->click();
        else
            box->reject();
    });
    poll.start(10);
    const Prompt::Answer answer =
        Prompt::msgBox(QStringLiteral("Delete the item?"), c.buttons, Prompt::Icon::Question, QString(), c.named);
    // Put back before the assertions, as a failing ASSERT leaves the test at once and the handler
    // is a local object.
    Prompt::setHandler(previous);
    // Stays empty if the timer never found a box, so it must be checked before it is dereferenced
    // below.
    ASSERT_TRUE(shownDefault.has_value());
    EXPECT_EQ(*shownDefault, c.expected);
    EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, DesktopPromptDefaultTest,
    ::testing::Values(
        DefaultCase{"OkAlone", Prompt::Buttons::Ok, std::nullopt, QMessageBox::Ok, Prompt::Answer::Ok},
        DefaultCase{"YesNoFirst", Prompt::Buttons::YesNo, std::nullopt, QMessageBox::Yes, Prompt::Answer::Yes},
        DefaultCase{"YesNoNamedNo", Prompt::Buttons::YesNo, Prompt::Answer::No, QMessageBox::No, Prompt::Answer::No},
        DefaultCase{"OkCancelNamedCancel", Prompt::Buttons::OkCancel, Prompt::Answer::Cancel, QMessageBox::Cancel,
                    Prompt::Answer::Cancel},
        DefaultCase{"YesNoCancelFirst", Prompt::Buttons::YesNoCancel, std::nullopt, QMessageBox::Yes,
                    Prompt::Answer::Yes}),
    [](const ::testing::TestParamInfo<DefaultCase>& param) { return std::string(param.param.name); });

// One long step of the program's own work, told as 0 of 0 (a check of a whole file): its box comes up
// once the work has lasted as long as a counted one waits, and the program's events run meanwhile.
TEST(DesktopPromptProgressTest, WorkOfUnknownLengthShowsItsBoxOnceItHasLasted)
{
    DesktopPrompt desktop;
    Prompt::Handler* previous = Prompt::setHandler(&desktop);
    // Counts only visible boxes: a progress dialog that exists but is still hidden gives null.
    const auto shownBox = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QProgressDialog*>(window); box && box->isVisible())
                return box;
        }
        return static_cast<QProgressDialog*>(nullptr);
    };
    {
        const auto waiting = Prompt::beginProgress(QStringLiteral("Restoring..."), QStringLiteral("Restore a Backup"));
        waiting->progress(0, 0, QStringLiteral("Checking the backup"));
        EXPECT_EQ(shownBox(), nullptr);
        // Sleeping blocks this thread and runs no events, so whatever has changed afterwards was
        // done by the second progress() call.
        QThread::msleep(600);
        bool eventsRan = false;
        // A zero timer fires only when events are processed. Nothing in the test does so itself,
        // so the flag shows that progress() did.
        QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });
        waiting->progress(0, 0, QStringLiteral("Checking the backup"));
        const QProgressDialog* box = shownBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->labelText(), QStringLiteral("Checking the backup"));
        // A maximum of 0 makes Qt show a busy bar instead of a percentage.
        EXPECT_EQ(box->maximum(), 0);
        EXPECT_TRUE(eventsRan);
    }
    // The end of the block destroyed the progress object, and its box has to go with it.
    EXPECT_EQ(shownBox(), nullptr);
    Prompt::setHandler(previous);
}

} // namespace
