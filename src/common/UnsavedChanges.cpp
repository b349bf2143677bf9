#include "UnsavedChanges.h"

bool MayCloseWithChanges(const std::function<bool()>& save, const QString& question, Prompt::Icon icon,
                         const QString& title)
{
    switch (Prompt::msgBox(question, Prompt::Buttons::YesNoCancel, icon, title)) {
    case Prompt::Answer::Yes:
        return save();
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
    if (!MayCloseWithChanges([&] {
            save();
            return !unsaved();
        }))
        return false;
    if (drop && unsaved())
        drop();
    return true;
}

bool MayCloseWindow(bool& closing, const std::function<bool()>& unsaved, const std::function<void()>& save)
{
    if (!closing && !MayLeaveWithChanges(unsaved, save))
        return false;
    closing = true;
    return true;
}
