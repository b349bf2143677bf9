#pragma once

#include <QDialog>

// A window with a Save of its own. Its Close (closeWindow), Escape and the title bar (reject)
// all ask the save question while the window holds typing not yet saved; Yes runs its Save,
// and Cancel, or a Save that was refused, keeps the window with what was typed.
class UnsavedChangesDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Values typed, or shown values changed, that the window's Save has not stored yet.
    virtual bool hasUnsavedChanges() const = 0;

public Q_SLOTS:
    void reject() override;

protected:
    // Stores what was typed; a refused save leaves hasUnsavedChanges() true.
    virtual void saveChanges() = 0;
    // Asks while there is typing to lose; true when the window may close.
    bool mayClose();
    // The window's Close button: closes as accepted once mayClose() allows it.
    void closeWindow();
};
