/*
 * Puts both ways of closing behind mayClose(), so the dialog finishes as rejected or accepted only
 * once that agrees.
 */
#include "UnsavedChangesDialog.h"

#include "UnsavedChanges.h"

bool UnsavedChangesDialog::mayClose()
{
    return MayLeaveWithChanges([this] { return hasUnsavedChanges(); }, [this] { saveChanges(); });
}

void UnsavedChangesDialog::reject()
{
    if (mayClose())
        QDialog::reject();
}

void UnsavedChangesDialog::closeWindow()
{
    if (mayClose())
        accept();
}
