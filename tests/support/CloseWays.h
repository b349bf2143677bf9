#pragma once

#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

// What a desk types into one editor of a window ('type'), the COUNT query of the row its Save
// stores and the statement that tidies up after a case: the cases of a close or leave question.
template <typename Window> struct TypedEditor
{
    const char* name;
    std::function<void(Window&)> type;
    const char* stored;
    const char* cleanUp;
};

// The three ways a user closes a window: its Close button, Escape and the title bar's close box.
enum class CloseWay { CloseButton, Escape, TitleBar };

inline const char* closeWayName(CloseWay way)
{
    switch (way) {
    case CloseWay::CloseButton:
        return "Close";
    case CloseWay::Escape:
        return "Escape";
    default:
        return "title bar";
    }
}

// Closes a shown window the given way; 'pressClose' presses the window's own Close.
inline void closeBy(QWidget* window, CloseWay way, const std::function<void()>& pressClose)
{
    switch (way) {
    case CloseWay::CloseButton:
        pressClose();
        break;
    case CloseWay::Escape: {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        break;
    }
    case CloseWay::TitleBar:
        window->close();
        break;
    }
}

// The close asked one question: the save question with Yes, No and Cancel.
inline void ExpectOneCloseQuestion(const ScriptedPrompt& prompt)
{
    ASSERT_EQ(prompt.messages().size(), 1);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Do you wish to save your changes?"));
    EXPECT_EQ(prompt.messages()[0].buttons, Prompt::Buttons::YesNoCancel);
}

// Closes a shown window the given way with 'answer' scripted for the close question, which must be
// asked once.
inline void closeAnswering(ScriptedPrompt& prompt, QWidget* window, CloseWay way, Prompt::Answer answer,
                           const std::function<void()>& pressClose)
{
    prompt.clear();
    prompt.answer(answer);
    closeBy(window, way, pressClose);
    ExpectOneCloseQuestion(prompt);
}

// Runs 'check' for every way of closing with every answer to the close question, each traced.
inline void forEachCloseAndAnswer(const std::function<void(CloseWay, Prompt::Answer)>& check,
                                  std::initializer_list<CloseWay> ways = {CloseWay::CloseButton, CloseWay::Escape,
                                                                          CloseWay::TitleBar})
{
    for (const CloseWay way : ways) {
        for (const Prompt::Answer answer : {Prompt::Answer::Yes, Prompt::Answer::No, Prompt::Answer::Cancel}) {
            SCOPED_TRACE(closeWayName(way));
            SCOPED_TRACE(int(answer));
            check(way, answer);
        }
    }
}
