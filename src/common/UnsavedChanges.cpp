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
