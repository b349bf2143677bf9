// The database maintenance buttons of the first page and the message-centre page buttons.
#include "frmConfigOpt.h"

#include "LogbookMaintenance.h"

#include <common/Clock.h>
#include <common/Files.h>
#include <platform/ProgramState.h>
#include <messages/frmEditMsgCtr.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/MessageCenterPage.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct MaintenanceButton
{
    // Handed to HoldsRightAtClick as the number within that group. It is not consulted while
    // gAuthorizePurge is on.
    qint16 right; // position in the "Maintenance" rights
    const char* refusal;
    // Shown when the date box holds no text that reads as a date.
    const char* request;
    const char* question; // followed by the date text
    // Completes the sentence "Press <No> if you DO NOT wish ", so it has to start with "to" and
    // end with its own full stop.
    const char* declining;
    // Shown only when the purge returns status 0.
    const char* success;
};

// The row order is the button index, and txtSelect and the switch in cmdSQLMaint_Click use the
// same index, so a row cannot move alone. The right numbers do not follow the row order: index 1
// needs right 4 and index 2 needs right 3.
const MaintenanceButton kButtons[4] = {
    {2, "You are not authorized to Archive Logbook Entries.",
     "Please select the date to be used for archiving the CURRENT Logbook Entries.  Thank you.",
     "Press <Yes> to ARCHIVE all Logbook Entries PRIOR to ", "to archive the Logbook Entries.",
     "Your Logbook Entries have been archived.  Thank you."},
    {4, "You are not authorized to Delete Logbook Archives.",
     "Please select the date to be used for purging the ARCHIVE file.  Thank you.",
     "Press <Yes> to DELETE all Log ARCHIVE Entries prior to ", "to delete the Log ARCHIVE Entries.",
     "Your Archive Logbook Entries have been deleted.  Thank you."},
    {3, "You are not authorized to Delete Events.",
     "Please select the date to be used for purging the Event Entries.  Thank you.",
     "Press <Yes> to DELETE all Event Entries prior to ", "to delete the Event Entries.",
     "Your Event Entries have been deleted.  Thank you."},
    {6, "You are not authorized to Delete Guest Profiles.",
     "Please select the date to be used for purging the Profile Entries.  Thank you.",
     "Press <Yes> to DELETE all Profile Entries who departed PRIOR to ", "to delete the Guest Profile Entries.",
     "Your Profile Entries have been deleted.  Thank you."},
};

} // namespace

// Runs one of the four purges in a fixed order: right, date, question, purge. Every return after
// the busy flag is set has to clear it again, or all four buttons stay dead while the window is
// open.
void frmConfigOpt::cmdSQLMaint_Click(int index)
{
    // The index is checked before it reaches kButtons and txtSelect, which are read without any
    // further test.
    if (m_maintenanceBusy || index < 0 || index > 3)
        return;
    const MaintenanceButton& button = kButtons[index];
    // With "Only Authorized Users Can Purge or Copy the Logbook" only administrators run these.
    const LogonAtClick logon = LoggedOnAtClick();
    // The two rules replace each other and do not add up: with gAuthorizePurge on, a user who
    // holds the Maintenance right but is no administrator is refused.
    const bool allowed = gAuthorizePurge ? logon.writes() && logon.administrator
                                         : HoldsRightAtClick(QStringLiteral("Maintenance"), button.right);
    if (!allowed) {
        RefuseAtClick(QString::fromLatin1(button.refusal));
        return;
    }
    m_maintenanceBusy = true;
    QLineEdit* dateBox = txtSelect[index];
    const QString dateText = dateBox->text();
    const std::optional<QDate> cutOff = Vb::CDate(dateText);
    // Text that is no date leaves cutOff empty and falls through to the request below. Today
    // itself is accepted, since only a later day is refused. Past both tests cutOff holds a value,
    // which the purge calls rely on when they dereference it.
    if (cutOff && *cutOff > Clock::today()) {
        Prompt::msgBox(QStringLiteral("The date selected to be used for archiving the Guest\r"
                                      "Information cannot be a future date.  Thank you."));
        dateBox->setFocus();
        m_maintenanceBusy = false;
        return;
    }
    if (!cutOff) {
        Prompt::msgBox(QString::fromLatin1(button.request));
        dateBox->setFocus();
        m_maintenanceBusy = false;
        return;
    }

    // No entry, or "No Filter", judges every profile type.
    QString profileType = cboProfileType->currentIndex() < 0 ? QString() : cboProfileType->currentText();
    if (profileType.compare(QStringLiteral("No Filter"), Qt::CaseInsensitive) == 0)
        profileType.clear();
    QString question;
    // Only the profile purge takes a type, so the combo box has no effect on the other three
    // buttons. A type "Vip" is asked about as "VIP who departed PRIOR to", followed by the date as
    // it was typed.
    if (index == 3 && !profileType.isEmpty())
        question = QStringLiteral("Press <Yes> to DELETE all Profile Entries of the Profile Type:  \r") +
                   profileType.toUpper() + QStringLiteral(" who departed PRIOR to ");
    else
        question = QString::fromLatin1(button.question);
    question += dateText + QStringLiteral(".\r") + (index == 3 ? QStringLiteral("\r") : QString()) +
                QStringLiteral("Press <No> if you DO NOT wish ") + QString::fromLatin1(button.declining);

    if (Prompt::msgBox(question, Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
        clsMousePtr wait;
        wait.setMousePointer(11);
        qint32 status = 0;
        switch (index) {
        case 0: {
            // Only the stored word TRUE, in upper or lower case, turns card removal on. The
            // options Save writes this key as "True" or "False".
            const bool removeCards =
                GetValueFromKey(QStringLiteral("Purge_CC_While_Archiving"), QString()).compare(
                    QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0;
            // The logbook purge runs even when the message purge failed, and its own failure is
            // the one kept. Messages 5 and logbook 0 give status 5; messages 5 and logbook 7 give
            // 7. Success is reported only when both are 0.
            const qint32 messages = PurgeMessages(*cutOff);
            status = PurgeLogBook(*cutOff, removeCards);
            if (status == 0)
                status = messages;
            break;
        }
        case 1:
            status = PurgeArchive(*cutOff);
            break;
        case 2:
            status = PurgeEvents(*cutOff);
            break;
        // This can only be index 3, because the range was checked on entry. An empty profileType
        // stands for every type.
        default:
            status = PurgeProfiles(*cutOff, profileType);
            break;
        }
        if (status == 0)
            Prompt::msgBox(QString::fromLatin1(button.success));
    }
    cmdExit->setFocus();
    m_maintenanceBusy = false;
}

// Creates the general message page from the template unless it is already there, then switches the
// buttons from creating to editing. A page that was found counts as written, so both cases end
// with the same button states and the same advice about the link.
void frmConfigOpt::cmdCreateCenter_Click()
{
    if (!ConfigOptionsRightAtClick())
        return;
    const QString page = GeneralMessagePagePath();
    QString error;
    bool written = false;
    {
        // The existence test and the write happen under one lock, so two desks cannot both find
        // the page missing and overwrite each other. The block ends the lock's life before a
        // message box waits for the user.
        MessagePageLock lock;
        if (!lock.isLocked())
            error = lock.error();
        // A page another desk made since this window opened is kept with its messages.
        else if (FileExists(page))
            written = true;
        else
            written = WriteMessagePageFiles({{page, MessageCenterTemplate() + kPageLineEnd}}, &error);
    }
    if (!written) {
        Prompt::msgBox(QStringLiteral("The file: ") + page + QStringLiteral(" could not be created.\r") + error,
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    chkReplaceWB->setEnabled(true);
    cmdEditCenter->setEnabled(true);
    cmdCreateCenter->setEnabled(false);
    Prompt::msgBox(QStringLiteral("You should add a link to your ") + gNetworkPath +
                   QStringLiteral("WebPages/Index.htm file to access the \r"
                                  "Zedodidur Message Center.  Following 'The Zedodidur Center' you may wish to add \r"
                                  "a link like the following sample: \r"
                                  "\r"
                                  "<a href=\"Messages.htm\">Zedodidur Messages</a><br>\r"
                                  "\r"
                                  "If you wish to replace the Whiteboard with the Message Center then this link\r"
                                  "is unnecessary.  The Whiteboard Icon will launch your Conceirge Message Center."));
}

// Opens the editor on the general message page. The file is looked for again at each click,
// because it can disappear after the button was enabled.
void frmConfigOpt::cmdEditCenter_Click()
{
    if (!ConfigOptionsRightAtClick())
        return;
    const QString page = GeneralMessagePagePath();
    if (!FileExists(page)) {
        Prompt::msgBox(QStringLiteral(
            "You have not created your Zedodidur Message Center.  There is nothing to edit.  Thank you."));
        return;
    }
    frmEditMsgCtr editor(page, this);
    // The function itself is handed over, not its result, so the editor can ask for the right
    // again at its own clicks.
    editor.setRightAtClick(ConfigOptionsRightAtClick);
    Prompt::showModal(&editor);
}
