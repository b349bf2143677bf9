#pragma once

#include <platform/Prompt.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QWidget;

// The question of a window with a Save of its own that is closed (its Close, Escape, the title
// bar) while it holds changes not yet saved.
inline const QString kSaveChangesQuestion = QStringLiteral("Do you wish to save your changes?");

// Asks it with Yes, No and Cancel. True when the window may close: after No, or after Yes when
// 'save' stored the changes. Cancel, and a Yes whose save was refused, keep the window open with
// what was typed.
bool MayCloseWithChanges(const std::function<bool()>& save, const QString& question = kSaveChangesQuestion,
                         Prompt::Icon icon = Prompt::Icon::None, const QString& title = QString());

// Asks before a page holding typing not yet saved is left, or its window closed; nothing is asked
// while 'unsaved' says there is none. Yes runs 'save', and the page may go once nothing is left
// unsaved; No runs 'drop', where given, on what is still unsaved. False keeps the page with what
// was typed.
bool MayLeaveWithChanges(const std::function<bool()>& unsaved, const std::function<void()>& save,
                         const std::function<void()>& drop = {});

// The close of a window whose Save stores what it shows: asks while 'unsaved' says so, and Yes runs
// 'save'. True when the window may close. 'closing' marks a close under way, so that the close
// event's own reject does not ask a second time.
bool MayCloseWindow(bool& closing, const std::function<bool()>& unsaved, const std::function<void()>& save);

// What the controls of an editor hold as the desk typed or chose it (boxes, text areas, list,
// spin, check and option boxes, and the hidden labels that keep a choice), one text each. An
// editor whose values differ from those taken as it was loaded, cleared or saved holds typing
// not yet saved.
QStringList TypedValues(std::initializer_list<const QWidget*> controls);
