/*
 * Asks about unsaved typing before a window or page goes, and reads the control values that show
 * whether there is any. MayCloseWindow goes through MayLeaveWithChanges, which puts the question
 * through MayCloseWithChanges. The caller passes in the test, the save and the drop as functions,
 * so no state is kept here.
 */
#include "UnsavedChanges.h"

#include <platform/db/AccountWrites.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool MayCloseWithChanges(const std::function<bool()>& save, const QString& question, Prompt::Icon icon,
                         const QString& title)
{
    switch (Prompt::msgBox(question, Prompt::Buttons::YesNoCancel, icon, title)) {
    case Prompt::Answer::Yes: {
        // Whatever the window's save does, each write in it asks the account logged on now.
        const AccountWrites::Checked checked;
        return save();
    }
    case Prompt::Answer::No:
        return true;
    default:
        return false;
    }
}

bool MayLeaveWithChanges(const std::function<bool()>& unsaved, const std::function<void()>& save,
                         const std::function<void()>& drop)
{
    if (!unsaved())
        return true;
    // save() returns nothing, so its success is read from unsaved(): still true after Yes keeps
    // the page open.
    if (!MayCloseWithChanges([&] {
            save();
            return !unsaved();
        }))
        return false;
    // After Yes unsaved() has just been false, so in practice drop runs after No.
    if (drop && unsaved())
        drop();
    return true;
}

bool MayCloseWindow(bool& closing, const std::function<bool()>& unsaved, const std::function<void()>& save)
{
    // A refusal leaves 'closing' false, so the next attempt asks again.
    if (!closing && !MayLeaveWithChanges(unsaved, save))
        return false;
    closing = true;
    return true;
}

QStringList TypedValues(std::initializer_list<const QWidget*> controls)
{
    QStringList values;
    // Each control adds exactly one text, so two lists compare position by position; a null or
    // unlisted control adds an empty one.
    for (const QWidget* control : controls) {
        if (const auto* line = qobject_cast<const QLineEdit*>(control))
            values << line->text();
        else if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
            values << area->toPlainText();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(control))
            values << rich->toPlainText();
        else if (const auto* combo = qobject_cast<const QComboBox*>(control))
            values << combo->currentText();
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
            values << spin->text();
        else if (const auto* box = qobject_cast<const QAbstractButton*>(control))
            values << QString::number(box->isChecked());
        else if (const auto* holder = qobject_cast<const QLabel*>(control))
            values << holder->text();
        else
            values << QString();
    }
    return values;
}
