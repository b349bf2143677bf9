#pragma once

#include <platform/Prompt.h>

#include <QString>

#include <functional>

// The question of a window with a Save of its own that is closed (its Close, Escape, the title
// bar) while it holds changes not yet saved.
inline const QString kSaveChangesQuestion = QStringLiteral("Do you wish to save your changes?");

// Asks it with Yes, No and Cancel. True when the window may close: after No, or after Yes when
// 'save' stored the changes. Cancel, and a Yes whose save was refused, keep the window open with
// what was typed.
bool MayCloseWithChanges(const std::function<bool()>& save, const QString& question = kSaveChangesQuestion,
                         Prompt::Icon icon = Prompt::Icon::None, const QString& title = QString());
