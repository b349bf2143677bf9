// The message groups on page 1 of the staff window: the list of groups, adding, renaming and
// deleting a group, and assigning groups to the member shown.
#include "frmStaffPlus.h"

#include <common/modDatabaseOther.h>
#include <platform/Prompt.h>
#include <staff/MessageGroups.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The hourglass while a group change runs.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Doing it in the
    // destructor covers the early returns; a copy would restore twice, hence the deleted copies.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Decides between adding and renaming; a replacement of only spaces counts as none.
bool replacing(const QLineEdit* replacement)
{
    return !replacement->text().trimmed().isEmpty();
}

} // namespace

void frmStaffPlus::lstMsgGroups_Click()
{
    // With no current item, the name box keeps its text.
    if (QListWidgetItem* item = lstMsgGroups->currentItem())
        txtMsgGroup->setText(item->text());
    picMsgGroupMessage->setVisible(false);
}

// Tells whether the name box holds a change still to be made. A replacement always counts;
// otherwise the name must be absent from the list, so one just picked there gives false.
bool frmStaffPlus::msgGroupTyped() const
{
    const QString name = txtMsgGroup->text().trimmed();
    // isHidden() is true only for a button hidden itself, not for one on a page that is out of
    // view.
    if (name.isEmpty() || !cmdAddMsgGroup->isEnabled() || cmdAddMsgGroup->isHidden())
        return false;
    return replacing(txtReplaceMsgGroup) || lstMsgGroups->findItems(name, Qt::MatchExactly).isEmpty();
}

void frmStaffPlus::txtMsgGroup_Change()
{
    // The count shown belonged to the previous name.
    picMsgGroupMessage->setVisible(false);
    setDefaultButton(cmdAddMsgGroup);
}

void frmStaffPlus::txtReplaceMsgGroup_Change()
{
    if (replacing(txtReplaceMsgGroup)) {
        cmdAddMsgGroup->setText(QStringLiteral("Replace"));
        setDefaultButton(cmdAddMsgGroup);
    } else {
        cmdAddMsgGroup->setText(QStringLiteral("Add Group"));
    }
}

void frmStaffPlus::cmdAddMsgGroup_Click()
{
    if (!mayMaintainStaff())
        return;
    WaitCursor wait;
    const QString name = txtMsgGroup->text();
    if (!replacing(txtReplaceMsgGroup)) {
        if (name.trimmed().isEmpty()) {
            showRefusal(QStringLiteral("Cannot Add a Blank Message Group."), txtMsgGroup);
            return;
        }
        // A duplicate only gets a message, then the list is reloaded and the boxes cleared. A
        // refused rename returns early and keeps the typed text.
        if (InsertMsgGroup(name) == MsgGroupResult::Exists)
            Prompt::msgBox(QStringLiteral("The Message Group already exists in the list of available groups."));
    } else {
        if (name.trimmed().isEmpty()) {
            showRefusal(QStringLiteral("Cannot Replace a Blank Message Group."), txtMsgGroup);
            return;
        }
        switch (RenameMsgGroup(name, txtReplaceMsgGroup->text())) {
        case MsgGroupResult::Missing:
            Prompt::msgBox(QStringLiteral("The Message Group does not exist\rin the list of available types."));
            return;
        case MsgGroupResult::Exists:
            Prompt::msgBox(QStringLiteral("The Message Group already exists in the list of available groups."));
            return;
        case MsgGroupResult::Failed:
            return; // the box has been shown; the boxes keep what was typed
        default:
            break;
        }
        // Reached only after a rename that went through.
        GetAllConcierges4Edit();
    }
    reloadMsgGroups();
    txtMsgGroup->clear();
    txtReplaceMsgGroup->clear();
}

void frmStaffPlus::cmdDeleteMsgGroup_Click()
{
    if (!mayMaintainStaff())
        return;
    const QString name = txtMsgGroup->text();
    if (name.trimmed().isEmpty()) {
        txtMsgGroup->setFocus();
        return;
    }
    const auto members = CountMsgGroup(name);
    if (!members) {
        txtMsgGroup->setFocus(); // a count that failed deletes nothing
        return;
    }
    qint32 holders = *members;
    // With members the question is skipped: a count of 3 goes straight to the message below.
    // DeleteMsgGroup() can raise holders from 0, and then the same message shows the new count.
    // Answering No leaves 0 and shows nothing.
    if (holders < 1 && Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Message Group.\r"
                                                     "Press <No> if you DO NOT wish to delete."),
                                      Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
        // Counted again in the delete's own change: a member may have joined meanwhile.
        const MsgGroupResult result = DeleteMsgGroup(name, &holders);
        if (result == MsgGroupResult::Done) {
            reloadMsgGroups();
            txtMsgGroup->clear();
            txtReplaceMsgGroup->clear();
        }
    }
    if (holders >= 1) {
        lblMsgGroupCount->setText(QString::number(holders));
        picMsgGroupMessage->setVisible(true);
    }
    txtMsgGroup->setFocus();
}

// Appends the name to the member's groups: "A" and then "B" give "A, B".
void frmStaffPlus::imgMsgGroup_DblClick()
{
    if (txtMsgGroups->text().isEmpty())
        txtMsgGroups->setText(txtMsgGroup->text());
    else
        txtMsgGroups->setText(txtMsgGroups->text() + QStringLiteral(", ") + txtMsgGroup->text());
    txtMsgGroup->clear();
    lstMsgGroups->clearSelection();
    // Clearing the selection leaves the current item in place, and lstMsgGroups_Click() reads the
    // current item.
    lstMsgGroups->setCurrentRow(-1);
}
