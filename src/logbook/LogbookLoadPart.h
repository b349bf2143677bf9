#pragma once

#include "EntryPermissions.h"
#include "LogbookEntry.h"

#include <QObject>

class frmLogbook;

// Loading the entry window: its lists, the entry the opening names (a stored one, a new one, one
// from a profile) shown in its controls, the arrows through the opener's list, the display
// options and status flags, what the user may do with the entry, and the clearing of the form.
// The window's handlers of these hand over to the part.
class LogbookLoadPart : public QObject
{
public:
    explicit LogbookLoadPart(frmLogbook& frame);
    ~LogbookLoadPart() override;

    // Lists, the entry the opening names (or a new one), arrows, options and rights. False when
    // the window was left closed to editing by a failed read of the entry.
    bool Form_Load();
    void Form_Activate();
    void SetDisplayOptions();
    void SetStatusFlags();
    void MakeEntryReadOnly(bool flag);
    void cmdClear_Click();

    bool loadEntry(qint32 logId, LogSource source);
    void panelIconCheck();
    void setCategoryLists(bool enabled);
    // The rights, the archive view and the read-only category applied to every control.
    EntryPermissionInputs permissionInputs() const;
    void applyPermissions();

private:
    void fillLists();
    // Chooses the entry by the opening and loads it; false when the read of a stored entry failed.
    bool chooseEntry();
    void showEntry(const LogbookEntry& entry);
    void newEntryDefaults();
    void newEntryFromProfile();
    void setArrows();
    void ClearLogbookForm();

    frmLogbook& w;
    bool m_lockedByCategory = false;
};
