#pragma once

#include "ScriptedPrompt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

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
