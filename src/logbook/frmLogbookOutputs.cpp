// What the entry window makes of the open entry without saving it: prints, e-mails and the
// export line. Each reads a snapshot of the entry taken when the command starts.
#include "frmLogbook.h"

#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "EntryMail.h"
#include "PanelReadBack.h"
#include "frmDEForm.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/MailHandOff.h>
#include <common/SqlText.h>
#include <common/TextChunkStore.h>
#include <common/frmShowRecord.h>
#include <common/modDatabaseOther.h>
#include <contacts/ContactStore.h>
#include <platform/Prompt.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintJob.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <profiles/ProfileLookups.h>
#include <staff/StaffLists.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

namespace {

constexpr int kPrintDetailsRight = 13;
constexpr int kVendorRequestRight = 14;
constexpr int kGuestRequestRight = 15;
constexpr int kConfirmationRight = 16;
constexpr int kExportRight = 11;

const QString kPrintWindowName = QStringLiteral("frmLogbook");
const QString kNotAuthorizedPrintEmail = QStringLiteral("You are not authorized to Print/Email ");

// Shows a print window with the entry's snapshot as the "frmLogbook" context its report reads;
// afterwards the context answers nothing again, so no later print reads this entry.
void showWithSnapshot(const EntrySnapshot& entry, void (*show)(const PrintAsk&), const PrintAsk& ask)
{
    RegisterPrintContext(kPrintWindowName,
                         [entry](const QString& control) { return EntrySnapshotValue(entry, control); });
    show(ask);
    RegisterPrintContext(kPrintWindowName, [](const QString&) { return QVariant(); });
}

} // namespace

EntrySnapshot frmLogbook::entrySnapshot() const
{
    EntrySnapshot entry;
    entry.firstName = txtFirstName->text();
    entry.lastName = txtLastName->text();
    entry.roomNumber = txtRoomNumber->text();
    entry.referenceDate = txtSelect[0]->text();
    entry.arrivalDate = txtSelect[1]->text();
    entry.departureDate = txtSelect[2]->text();
    entry.referTime = txtReferTime->text();
    entry.logTypeId = QString::number(m_entry.logTypeId);
    entry.category = categoryName();
    entry.entryType = lblEntryType->text();
    entry.groupId = m_entry.groupId;
    entry.groupName = cboGroup->currentIndex() >= 0 ? cboGroup->currentText() : QString();
    entry.complete = chkComplete->isChecked();
    entry.cancelled = chkCancelled->isChecked();
    entry.onHold = chkOnHold->isChecked();
    entry.pending = chkPending->isChecked();
    entry.notified = cboNotified->currentText();
    for (int i = 0; i < kDESlotCount; ++i) {
        EntryPanelLine line;
        line.label = dePanel->lblLabel[i]->text();
        line.value = dePanel->txtTextBox[i]->toPlainText();
        line.dnp = dePanel->lblDNP.size() > i ? dePanel->lblDNP[i]->text() : QString();
        line.c2de = dePanel->lblC2DE.size() > i ? dePanel->lblC2DE[i]->text() : QString();
        line.labelShown = dePanel->isSlotShown(i);
        line.valueShown = dePanel->isSlotShown(i);
        entry.lines.append(line);
    }
    entry.lineCount = dePanel->lblLineCount->text();
    entry.logBookId = QString::number(m_entry.logId);
    entry.profileId = QString::number(m_entry.profileId);
    entry.contactId = QString::number(m_entry.contactId);
    entry.author = m_entry.enteredBy;
    entry.languageId = gLanguageID;
    entry.largeFont = chkFontPlus->isChecked();
    entry.useLogo = chkUseLHLogo->isChecked();
    entry.entryText = txtLogEntry->toPlainText();
    entry.description = txtDescription->toPlainText();
    return entry;
}

DEFormEntryValues frmLogbook::deFormValues() const
{
    DEFormEntryValues values;
    values.lastName = txtLastName->text();
    values.firstName = txtFirstName->text();
    values.logBookId = QString::number(m_entry.logId);
    values.roomNumber = txtRoomNumber->text();
    values.arrivalDate = txtSelect[1]->text();
    values.referenceDate = txtSelect[0]->text();
    values.category = categoryName();
    values.entryText = m_runningText;
    values.description = txtDescription->toPlainText();
    values.whoEntered = m_entry.enteredBy;
    values.logTypeId = m_entry.logTypeId;
    return values;
}

void frmLogbook::imgPrint_DblClick(int index)
{
    if (m_printBusy)
        return;
    if (index != 3 && GetBooleanValue(BoolOption::kPrintLogID) && m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("You must <Save> this Logbook Entry before\rthe Logbook ID can be printed."));
        return;
    }
    if (!gAuthorized && !gRestricted) {
        bool allowed = false;
        QString refusal;
        switch (index) {
        case 0:
            allowed = userRight(QStringLiteral("Logbook"), kPrintDetailsRight);
            refusal = QStringLiteral("You are not authorized to print Logbook Details.");
            break;
        case 1:
            allowed = gConciergeName == kGuestViewerName ? GetBooleanValue(BoolOption::kGuestPrintAbility)
                                                         : userRight(QStringLiteral("Logbook"), kConfirmationRight);
            refusal = kNotAuthorizedPrintEmail + QStringLiteral("the Guest Confirmation.");
            break;
        case 2:
            allowed = userRight(QStringLiteral("Logbook"), kGuestRequestRight);
            refusal = kNotAuthorizedPrintEmail + QStringLiteral("the Guest Service Request.");
            break;
        default:
            allowed = userRight(QStringLiteral("Logbook"), kVendorRequestRight);
            refusal = kNotAuthorizedPrintEmail + QStringLiteral("the Vendor Service Request.");
            break;
        }
        if (!allowed) {
            RefuseAtClick(refusal);
            return;
        }
    }
    const BusyFlag busy(m_printBusy);
    const EntrySnapshot entry = entrySnapshot();
    if (index == 0) {
        showWithSnapshot(
            entry, &frmPrintObj::Show,
            {.reportName = QStringLiteral("PrintLogbookEntry"), .reportTitle = QStringLiteral("Logbook Details")});
        return;
    }
    if (chkEmail->isChecked()) {
        const int kinds[] = {0, 1, 0, 2};
        imgEmail_DblClick(kinds[index]);
        return;
    }
    const bool noPreview = chkNoPreview->isChecked();
    if (index == 1 && (gConfirmationStyle == 0 || gConfirmationStyle == 2)) {
        const bool logo = chkUseLHLogo->isChecked();
        showWithSnapshot(entry, &frmPrintLH::Show,
                         {.reportName = QStringLiteral("PrintGuestConfirmation"),
                          .reportTitle = QStringLiteral("Guest Confirmation"),
                          .noPreviewOnce = noPreview,
                          .useLHLogoOnce = logo});
        if (logo)
            chkUseLHLogo->setChecked(false);
    } else {
        const char* titles[] = {"", "Guest Confirmation", "Guest Service Request", "Guest Vendor Request"};
        const char* names[] = {"", "PrintConfirmationReport", "PrintGuestServiceRequest", "PrintVendorServiceRequest"};
        showWithSnapshot(entry, &frmPrintObj::Show,
                         {.reportName = QLatin1String(names[index]),
                          .reportTitle = QLatin1String(titles[index]),
                          .noPreviewOnce = noPreview});
    }
}

void frmLogbook::imgCorrespondence_DblClick()
{
    if (GetLogCorrespondenceID(cboTypes->currentText()) == 0) {
        Prompt::msgBox(QStringLiteral("There is no Correspondence definition for this Logbook Entry Type."));
        return;
    }
    if (!holdsRight(QStringLiteral("Logbook"), kPrintDetailsRight, RightHolders::AdministratorsAndRestricted,
                    RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to print Logbook (Correspondence) Details."));
        return;
    }
    // The letter reads the panel values as the entry text holds them; the boxes keep what is typed.
    EntrySnapshot entry = entrySnapshot();
    if (cboTypes->currentIndex() >= 0) {
        const QString source = m_runningText.isEmpty() ? noteText() : m_runningText;
        const PanelReadBack read = ReadPanelValues(source, dePanel->slotValues());
        for (int i = 0; i < kDESlotCount && i < entry.lines.size(); ++i) {
            if (dePanel->isSlotShown(i))
                entry.lines[i].value = read.values[i];
        }
    }
    showWithSnapshot(entry, &frmPrintLH::Show,
                     {.reportName = QStringLiteral("PrintLogbookCorrespondence"),
                      .reportTitle = QStringLiteral("Logbook Correspondence")});
}

void frmLogbook::imgDEForm_DblClick()
{
    if (!holdsRight(QStringLiteral("Logbook"), kConfirmationRight, RightHolders::AdministratorsAndRestricted,
                    RightUse::Reads)) {
        Prompt::msgBox(kNotAuthorizedPrintEmail + QStringLiteral("the Custom Form."));
        return;
    }
    if (chkEmail->isChecked()) {
        imgEmail_DblClick(3);
        return;
    }
    frmDEForm::Show(QStringLiteral("PrintDEForm"), m_entry.logTypeId, this, nullptr, chkNoPreview->isChecked(), this);
}

void frmLogbook::imgEmail_DblClick(int kind)
{
    if (m_mailBusy)
        return;
    if (GetBooleanValue(BoolOption::kPrintLogID) && m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("You must <Save> this Logbook Entry before\rthe Logbook ID can be emailed."));
        return;
    }
    const BusyFlag busy(m_mailBusy);
    const EntrySnapshot entry = entrySnapshot();
    const auto mailKind = static_cast<EntryMailKind>(kind);

    EntryMailTexts texts;
    const int language = gLanguageID;
    texts.caption = [language](int n) { return GetECTLine(language, QStringLiteral("I"), n, false); };
    texts.printLogId = GetBooleanValue(BoolOption::kPrintLogID);
    texts.printRoom = GetBooleanValue(BoolOption::kPrintRoom);
    texts.timeSegments = GetBooleanValue(BoolOption::kTimeSegments);
    texts.cardScreening = gCardScreening;
    texts.valediction = GetStringValue(QStringLiteral("Valediction"));
    texts.confirmationText1 = GetStringValue(QStringLiteral("ConfirmationText1"));
    texts.jobTitle = GetJobTitle(entry.author);
    // Both confirmation texts follow the category the entry holds.
    const qint32 logTypeId = entry.logTypeId.toInt();
    switch (mailKind) {
    case EntryMailKind::GuestServiceRequest:
    case EntryMailKind::GuestConfirmation:
        texts.guestText = GetECT(logTypeId, QStringLiteral("W"));
        if (entry.profileId != QLatin1String("0"))
            texts.recipient = GetEmailAddress(entry.profileId.toInt());
        break;
    case EntryMailKind::VendorServiceRequest:
        texts.vendorText = GetECT(logTypeId, QStringLiteral("V"));
        if (entry.contactId != QLatin1String("0"))
            texts.recipient = GetEmailAddressC(entry.contactId.toInt());
        break;
    case EntryMailKind::CustomForm:
        texts.design = GetFormDesign(logTypeId);
        texts.elements = GetDEFormElements(texts.design.DEFormSID).value_or(QStringList());
        break;
    }
    const EntryMail mail = ComposeEntryMail(mailKind, entry, texts);
    ++m_filling;
    for (const auto& [slot, masked] : mail.maskedLines)
        dePanel->txtTextBox[slot]->setPlainText(masked);
    --m_filling;
    SendMapiMessage(MailMessage{mail.recipient, mail.subject, mail.body, QString(), mail.spared});
}

void frmLogbook::cmdExport_Click()
{
    if (!holdsRight(QStringLiteral("Logbook"), kExportRight, RightHolders::AdministratorsAndRestricted,
                    RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Export Logbook Information."));
        return;
    }
    frmShowRecord viewer(EntryExportLine(entrySnapshot()), this);
    viewer.Form_Load();
    Prompt::showModal(&viewer);
    cmdExitDE->setFocus();
}
