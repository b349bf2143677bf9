/*
 * Covers keyboard handling shared by windows: function keys that open windows, completion in combo
 * boxes, filters on typed characters, and selecting a control's text. The handlers take the key
 * code by reference; a filter or completion that sets it to 0 swallows the key, while any other
 * value goes on to the control. Most parts are tested twice, first by calling the handler directly
 * and then by sending Qt key events through the installed version. Function key actions are
 * global, so the fixture swaps in recorders and puts the old actions back.
 */
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/frmMTime.h>
#include <common/frmQuarter.h>

#include "DbTest.h"
#include "ScriptedPrompt.h"
#include "WindowShot.h"

#include <startup/Globals.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace {

// Replaces every function-key action by a recorder for the test's lifetime.
class FunctionKeyTest : public ::testing::Test
{
protected:
    // SetFunctionKeyAction returns the action it replaces, which is kept for TearDown. Clearing
    // gLastActivity lets a later valid time prove that a key was stamped.
    void SetUp() override
    {
        for (int key = kKeyF2; key <= kKeyF9; ++key)
            m_saved[key] =
                SetFunctionKeyAction(key, [this, key](QWidget* caller) { opened << std::make_pair(key, caller); });
        gLastActivity = QDateTime();
    }
    // The recorders capture this fixture, so they must not stay installed after it is gone.
    void TearDown() override
    {
        for (auto& [key, action] : m_saved)
            SetFunctionKeyAction(key, action);
    }

    // Key code and calling window of each action run, in the order of the key presses.
    QList<std::pair<int, QWidget*>> opened;

private:
    std::map<int, FunctionKeyAction> m_saved;
};

TEST_F(FunctionKeyTest, StampsEveryKeyAndOpensTheKeysWindowOverTheCaller)
{
    QWidget window;
    // F1 (112) and F10 (121) lie just outside the range F2 to F9, so they test both of its ends.
    for (int key : {65, 13, 112, 121}) { // A, Enter, F1, F10
        int code = key;
        HandleFunctionKeys(code, &window);
        EXPECT_EQ(code, key);
    }
    EXPECT_TRUE(gLastActivity.isValid());
    EXPECT_TRUE(opened.isEmpty());

    for (int key = kKeyF2; key <= kKeyF9; ++key) {
        int code = key;
        HandleFunctionKeys(code, &window);
        EXPECT_EQ(code, key); // the key still reaches the control
    }
    ASSERT_EQ(opened.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(opened.at(i), std::make_pair(kKeyF2 + i, &window));
}

TEST_F(FunctionKeyTest, ForwardedKeysActWhateverTheModifiersAndStillReachTheControl)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(box);
    ForwardFunctionKeys(&window);

    // Sent to the window itself, with modifiers that must not keep the action from running.
    QKeyEvent ctrlF2(QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier);
    QApplication::sendEvent(&window, &ctrlF2);
    QKeyEvent shiftF4(QEvent::KeyPress, Qt::Key_F4, Qt::ShiftModifier);
    QApplication::sendEvent(&window, &shiftF4);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0), std::make_pair(kKeyF2, &window));
    EXPECT_EQ(opened.at(1).first, 115);

    window.show();
    window.activateWindow();
    box->setFocus();
    QApplication::processEvents();
    // The rest of the test is about keys that arrive at a child with the focus, so it stops here
    // if the box did not get it.
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Cleared again so that the stamp checked below can only come from the letter typed in the
    // box.
    gLastActivity = QDateTime();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(box, &letter);
    EXPECT_EQ(box->text(), QStringLiteral("a"));
    EXPECT_TRUE(gLastActivity.isValid());
    // The same press is seen at the box and again at the window, yet it must open one window only:
    // the count goes from 2 to 3, not 4.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::AltModifier);
    QApplication::sendEvent(box, &f5); // ignored by the box, so it travels on to the window too
    EXPECT_EQ(opened.size(), 3);

    QWidget other;
    QKeyEvent elsewhere(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    QApplication::sendEvent(&other, &elsewhere);
    EXPECT_EQ(opened.size(), 3); // another window's keys are not ours
}

TEST_F(FunctionKeyTest, AKeyWithoutAWindowOpensNothing)
{
    // An empty action takes the place of the F3 recorder. The key must still be stamped as
    // activity, with nothing called.
    SetFunctionKeyAction(kKeyF2 + 1, {});
    QWidget window;
    int code = kKeyF2 + 1;
    HandleFunctionKeys(code, &window);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(gLastActivity.isValid());
}

// The windows that come with the handler open loaded, over the window that got the key.
class DefaultFunctionKeyTest : public DbTest
{
};

TEST_P(DefaultFunctionKeyTest, F3AndF9OpenTheirWindows)
{
    QWidget caller;
    QStringList shown;
    // Each handler answers one modal window, in the order they are queued: the first takes the one
    // opened by F3, the second the one opened by F9.
    prompt.onModal([&](QObject* window) {
        // The cast gives null for a window of another class, so the checks below test the pointer
        // before using it.
        auto* calendar = qobject_cast<frmQuarter*>(window);
        EXPECT_TRUE(calendar && calendar->heldYear() != 2000); // loaded: it holds the months around today
        EXPECT_EQ(calendar ? calendar->parentWidget() : nullptr, &caller);
        shown << window->objectName();
        return 0;
    });
    prompt.onModal([&](QObject* window) {
        auto* chart = qobject_cast<frmMTime*>(window);
        EXPECT_TRUE(chart && chart->windowTitle() == QStringLiteral("Military Time Chart"));
        // One backend is enough for the picture, as the chart is the same on each run of the
        // suite.
        if (chart && backend() == Backend::Sqlite) {
            chart->show();
            SaveWindowShot(chart, QStringLiteral("frmMTime"));
        }
        shown << window->objectName();
        return 0;
    });
    for (int key : {kKeyF2 + 1, kKeyF9})
        HandleFunctionKeys(key, &caller);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmQuarter"), QStringLiteral("frmMTime")}));
}

QUORVEL_DB_TEST_SUITE(DefaultFunctionKeyTest);

// Feeds characters to the completion as key presses would. It edits the combo text itself, so each
// code must come back as 0, or the control would insert the character a second time.
void type(QComboBox* combo, const QString& keys)
{
    for (const QChar c : keys) {
        int keyAscii = c.unicode();
        ComboAutoComplete(combo, keyAscii);
        EXPECT_EQ(keyAscii, 0);
    }
}

TEST(ComboAutoComplete, CompletesToTheFirstItemAndDropsWhatMatchesNone)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Smith"), QStringLiteral("Small"), QStringLiteral("Jones")});
    // Adding items to an empty combo box selects the first one, so selection and text are cleared
    // to start from nothing typed.
    combo.setCurrentIndex(-1);
    combo.setEditText(QString());

    type(&combo, QStringLiteral("s"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Smith"));
    // The typed part is now Sm, so the selection starts at 2 and covers the completed tail, ith.
    // The next key replaces that tail.
    type(&combo, QStringLiteral("m"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Smith"));
    EXPECT_EQ(combo.lineEdit()->selectionStart(), 2);
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ith"));
    // No item starts with Smx, so the key is dropped and text and selection stay as they were,
    // leaving Sm as the typed part for the next key.
    type(&combo, QStringLiteral("x"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Smith"));
    type(&combo, QStringLiteral("A"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Small")); // case ignored, the selected tail replaced
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ll"));

    // Backspace is no text to complete; its code 8 must come back unchanged so that the control
    // can delete.
    int backspace = 8;
    ComboAutoComplete(&combo, backspace);
    EXPECT_EQ(backspace, 8);
}

TEST(ComboAutoComplete, TypedKeysGoThroughTheInstalledCompletion)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Smith"), QStringLiteral("Small")});
    combo.setEditText(QString());
    InstallComboAutoComplete(&combo);
    // The events carry their character as text with key code 0. After s, m and a the match is
    // Small; q fits no item and is swallowed.
    for (const char* key : {"s", "m", "a", "q"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QApplication::sendEvent(combo.lineEdit(), &press);
    }
    EXPECT_EQ(combo.currentText(), QStringLiteral("Small"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ll"));
}

// Runs each character through the filter and collects those not set to 0, so the result is what a
// text box would receive.
QString passed(void (*filter)(int&), const QString& typed)
{
    QString out;
    for (const QChar c : typed) {
        int keyAscii = c.unicode();
        filter(keyAscii);
        if (keyAscii != 0)
            out += QChar(static_cast<char16_t>(keyAscii));
    }
    return out;
}

TEST(KeyFilters, PassOnlyTheirCharacters)
{
    // The plus sign, the space and the letter are dropped, while backspace passes, since without
    // it the user could not correct an entry.
    EXPECT_EQ(passed(AllowNumericKeys, QStringLiteral("-1,5.0+ a\b")), QStringLiteral("-1,5.0\b"));
    EXPECT_EQ(passed(DigitsOnlyKeyPress, QStringLiteral("12-3.4 \b")), QStringLiteral("1234\b"));

    const QString saved = gCurrencySymbol;
    gCurrencySymbol = QStringLiteral("€");
    // AllowCurrencyKeys also returns a value, so a lambda without captures gives it the signature
    // that passed() takes.
    const auto currency = [](int& keyAscii) { AllowCurrencyKeys(keyAscii); };
    // The dollar sign passes although the symbol is set to the euro; the pound sign and the x do
    // not.
    EXPECT_EQ(passed(currency, QStringLiteral("€$£12,34.5-6/7:8x")), QStringLiteral("€$12,34.5-6/7:8"));
    int pound = 0xA3;
    EXPECT_FALSE(AllowCurrencyKeys(pound));
    EXPECT_EQ(pound, 0);
    gCurrencySymbol = saved;

    QLineEdit box;
    InstallKeyFilter(&box, DigitsOnlyKeyPress);
    for (const char* key : {"4", "x", "2"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QApplication::sendEvent(&box, &press);
    }
    EXPECT_EQ(box.text(), QStringLiteral("42"));
}

TEST(SelectAllText, SelectsTextBoxesAndLeavesOtherControlsAlone)
{
    QLineEdit box(QStringLiteral("Smith"));
    SelectAllText(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("Smith"));
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("Jones"));
    SelectAllText(&combo);
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("Jones"));
    QLabel label(QStringLiteral("x"));
    // Neither call has a result to check: a control without text to select, and no control at all,
    // must simply be left alone.
    SelectAllText(&label);
    SelectAllText(nullptr);
}

} // namespace
