/*
 * Builds the entry window's output controls and turns clicks on them into a printed report, a mail
 * message or an export line. A command first tests whether it may run, then mostly works from an
 * EntrySnapshot, so later typing does not alter that document. Reports fetch their fields from the
 * snapshot through a print context registered around one show call. The printed custom form goes
 * another way: it receives this object and reads the window through deFormValues. The controls
 * must be built before the panel page lays them out, and separate busy flags guard printing and
 * mailing.
 */
#include "LogbookOutputsPart.h"

#include "LogbookDesign.h"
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

// These numbers are lookup keys for the rights filed under "Logbook", so changing one makes a
// command test a different right. Two are shared: the correspondence letter uses
// kPrintDetailsRight and the custom form uses kConfirmationRight.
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
    // The lambda holds its own copy of the entry, so a field lookup does not depend on the
    // caller's snapshot. Both registrations use the same name, which is how the second one
    // displaces the first.
    RegisterPrintContext(kPrintWindowName,
                         [entry](const QString& control) { return EntrySnapshotValue(entry, control); });
    show(ask);
    RegisterPrintContext(kPrintWindowName, [](const QString&) { return QVariant(); });
}

} // namespace

LogbookOutputsPart::LogbookOutputsPart(frmLogbook& frame) : w(frame) {}

LogbookOutputsPart::~LogbookOutputsPart() = default;

// The controls are created here without a place in a layout. LogbookPanelPart::buildPanel puts the
// panel's share of them into its rows, so this has to run before it.
void LogbookOutputsPart::buildControls()
{
    using namespace LogbookDesign;
    imgCorrespondence = picture(QStringLiteral("imgCorrespondence"), QStyle::SP_FileIcon,
                                QStringLiteral("DoubleClick to Print Logbook Correspondence Form"));
    imgCorrespondence->hide();
    imgPrint[0] = picture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                          QStringLiteral("DoubleClick to Print Details"), 0);
    cmdExport = editButton(QStringLiteral("cmdExport"), QStringLiteral("Export"));
    cmdExport->setToolTip(QStringLiteral("Create Descriptive String to Use in PMS Messaging"));
    imgDEForm = picture(QStringLiteral("imgDEForm"), QStyle::SP_FileDialogContentsView,
                        QStringLiteral("DoubleClick to Print Custom Form"));
    // Stays hidden until DoDEPanel lays out a category for which DEFormExists answers true.
    imgDEForm->hide();
    const char* printTips[] = {"DoubleClick to Print or Email Guest Confirmation Form",
                               "DoubleClick to Print or Email Service Request Form (Plain Paper)",
                               "DoubleClick to Print or Email Vendor Service Request Form"};
    const QStyle::StandardPixmap printPictures[] = {QStyle::SP_DialogApplyButton, QStyle::SP_FileIcon,
                                                    QStyle::SP_FileLinkIcon};
    // Icon 0 was made above, so tips and pictures are read at i - 1: icon 3 takes element 2, the
    // vendor request.
    for (int i = 1; i < 4; ++i)
        imgPrint[i] = picture(QStringLiteral("imgPrint"), printPictures[i - 1], QLatin1String(printTips[i - 1]), i);
    chkEmail = named(new QCheckBox(QStringLiteral("Email")), QStringLiteral("chkEmail"));
    chkNoPreview = named(new QCheckBox(QStringLiteral("No Preview")), QStringLiteral("chkNoPreview"));
    chkNoPreview->setToolTip(QStringLiteral("Print on Default Printer with No Print Preview"));
    chkFontPlus = named(new QCheckBox(QStringLiteral("Large Font")), QStringLiteral("chkFontPlus"));
    chkFontPlus->setToolTip(QStringLiteral("Increase Font Size for Better Fax Quality"));

    // Each lambda copies its i, so icon 2 still reports 2 after the loop has ended. With the
    // window as context object, Qt drops these connections when the window is destroyed.
    for (int i = 0; i < 4; ++i)
        connect(imgPrint[i], &ClickLabel::doubleClicked, &w, [this, i] { w.imgPrint_DblClick(i); });
    connect(imgCorrespondence, &ClickLabel::doubleClicked, &w, [this] { w.imgCorrespondence_DblClick(); });
    connect(imgDEForm, &ClickLabel::doubleClicked, &w, [this] { w.imgDEForm_DblClick(); });
    connect(cmdExport, &QPushButton::clicked, &w, [this] { w.cmdExport_Click(); });
}

// Reads the boxes and m_entry at the moment of the call rather than from a snapshot, so the custom
// form sees names, dates and a description that are typed but not yet saved.
DEFormEntryValues LogbookOutputsPart::deFormValues() const
{
    DEFormEntryValues values;
    values.lastName = w.txtLastName->text();
    values.firstName = w.txtFirstName->text();
    values.logBookId = QString::number(w.m_entry.logId);
    values.roomNumber = w.txtRoomNumber->text();
    values.arrivalDate = w.txtSelect[1]->text();
    values.referenceDate = w.txtSelect[0]->text();
    values.category = w.categoryName();
    values.entryText = w.m_runningText;
    values.description = w.txtDescription->toPlainText();
    values.whoEntered = w.m_entry.enteredBy;
    values.logTypeId = w.m_entry.logTypeId;
    return values;
}

// The tests run in order: a print under way, an unsaved entry, the user's right. The busy flag and
// the snapshot are taken after them, so a refusal leaves nothing to undo.
void LogbookOutputsPart::imgPrint_DblClick(int index)
{
    if (m_printBusy)
        return;
    // With kPrintLogID on, a new entry has to be saved first, except for the vendor request (index
    // 3). The exception holds for paper: with Email ticked, imgEmail_DblClick repeats the test for
    // whatever kind it is given.
    if (index != 3 && GetBooleanValue(BoolOption::kPrintLogID) && w.m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("You must <Save> this Logbook Entry before\rthe Logbook ID can be printed."));
        return;
    }
    // Either flag skips the rights of the single documents. For other users the switch picks the
    // right and its refusal text together, so the two stay matched.
    if (!gAuthorized && !gRestricted) {
        bool allowed = false;
        QString refusal;
        switch (index) {
        case 0:
            allowed = w.userRight(QStringLiteral("Logbook"), kPrintDetailsRight);
            refusal = QStringLiteral("You are not authorized to print Logbook Details.");
            break;
        case 1:
            // The guest viewer's confirmation depends on the kGuestPrintAbility option and not on
            // a user right.
            allowed = gConciergeName == kGuestViewerName ? GetBooleanValue(BoolOption::kGuestPrintAbility)
                                                         : w.userRight(QStringLiteral("Logbook"), kConfirmationRight);
            refusal = kNotAuthorizedPrintEmail + QStringLiteral("the Guest Confirmation.");
            break;
        case 2:
            allowed = w.userRight(QStringLiteral("Logbook"), kGuestRequestRight);
            refusal = kNotAuthorizedPrintEmail + QStringLiteral("the Guest Service Request.");
            break;
        default:
            allowed = w.userRight(QStringLiteral("Logbook"), kVendorRequestRight);
            refusal = kNotAuthorizedPrintEmail + QStringLiteral("the Vendor Service Request.");
            break;
        }
        if (!allowed) {
            RefuseAtClick(refusal);
            return;
        }
    }
    // Held until the function returns, whichever path it takes, so the test at the top turns away
    // a double-click that arrives meanwhile.
    const BusyFlag busy(m_printBusy);
    const EntrySnapshot entry = w.entrySnapshot();
    // The details leave before the choices below are read, so Email and No Preview have no effect
    // on them.
    if (index == 0) {
        showWithSnapshot(
            entry, &frmPrintObj::Show,
            {.reportName = QStringLiteral("PrintLogbookEntry"), .reportTitle = QStringLiteral("Logbook Details")});
        return;
    }
    if (chkEmail->isChecked()) {
        // Print indexes and mail kinds are numbered differently: index 2, the guest request,
        // becomes kind 0, and index 3, the vendor request, becomes kind 2. Element 0 is a filler,
        // as index 0 has already returned.
        const int kinds[] = {0, 1, 0, 2};
        imgEmail_DblClick(kinds[index]);
        return;
    }
    const bool noPreview = chkNoPreview->isChecked();
    // Confirmation styles 0 and 2 go through frmPrintLH, which takes the logo choice. A
    // confirmation of another style falls to the branch below and prints as
    // PrintConfirmationReport.
    if (index == 1 && (gConfirmationStyle == 0 || gConfirmationStyle == 2)) {
        const bool logo = w.chkUseLHLogo->isChecked();
        showWithSnapshot(entry, &frmPrintLH::Show,
                         {.reportName = QStringLiteral("PrintGuestConfirmation"),
                          .reportTitle = QStringLiteral("Guest Confirmation"),
                          .noPreviewOnce = noPreview,
                          .useLHLogoOnce = logo});
        // The logo choice counts for one print, so the box is cleared once it has been used.
        if (logo)
            w.chkUseLHLogo->setChecked(false);
    } else {
        // The empty first elements keep both tables aligned with the icon index.
        const char* titles[] = {"", "Guest Confirmation", "Guest Service Request", "Guest Vendor Request"};
        const char* names[] = {"", "PrintConfirmationReport", "PrintGuestServiceRequest", "PrintVendorServiceRequest"};
        showWithSnapshot(entry, &frmPrintObj::Show,
                         {.reportName = QLatin1String(names[index]),
                          .reportTitle = QLatin1String(titles[index]),
                          .noPreviewOnce = noPreview});
    }
}

void LogbookOutputsPart::imgCorrespondence_DblClick()
{
    // Tested before the right, so a type without a letter gives this message to every user.
    if (GetLogCorrespondenceID(w.cboTypes->currentText()) == 0) {
        Prompt::msgBox(QStringLiteral("There is no Correspondence definition for this Logbook Entry Type."));
        return;
    }
    if (!w.holdsRight(QStringLiteral("Logbook"), kPrintDetailsRight, RightHolders::AdministratorsAndRestricted,
                      RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to print Logbook (Correspondence) Details."));
        return;
    }
    // The letter reads the panel values as the entry text holds them; the boxes keep what is typed.
    EntrySnapshot entry = w.entrySnapshot();
    if (w.cboTypes->currentIndex() >= 0) {
        const QString source = w.m_runningText.isEmpty() ? w.noteText() : w.m_runningText;
        const PanelReadBack read = ReadPanelValues(source, w.dePanel->slotValues());
        // Bounded by both the slot count and the snapshot's own lines. A slot the category does
        // not show keeps its snapshot value.
        for (int i = 0; i < kDESlotCount && i < entry.lines.size(); ++i) {
            if (w.dePanel->isSlotShown(i))
                entry.lines[i].value = read.values[i];
        }
    }
    showWithSnapshot(entry, &frmPrintLH::Show,
                     {.reportName = QStringLiteral("PrintLogbookCorrespondence"),
                      .reportTitle = QStringLiteral("Logbook Correspondence")});
}

void LogbookOutputsPart::imgDEForm_DblClick()
{
    if (!w.holdsRight(QStringLiteral("Logbook"), kConfirmationRight, RightHolders::AdministratorsAndRestricted,
                      RightUse::Reads)) {
        Prompt::msgBox(kNotAuthorizedPrintEmail + QStringLiteral("the Custom Form."));
        return;
    }
    if (chkEmail->isChecked()) {
        imgEmail_DblClick(3);
        return;
    }
    // The form gets this object as its DEFormEntry and asks deFormValues for the entry, so no
    // print context is registered for it.
    frmDEForm::Show(QStringLiteral("PrintDEForm"), w.m_entry.logTypeId, this, nullptr, chkNoPreview->isChecked(), &w);
}

void LogbookOutputsPart::imgEmail_DblClick(int kind)
{
    // Mail has its own flag because imgPrint_DblClick calls this while m_printBusy is set; with
    // one shared flag that call would return here at once.
    if (m_mailBusy)
        return;
    if (GetBooleanValue(BoolOption::kPrintLogID) && w.m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("You must <Save> this Logbook Entry before\rthe Logbook ID can be emailed."));
        return;
    }
    const BusyFlag busy(m_mailBusy);
    const EntrySnapshot entry = w.entrySnapshot();
    // The cast tests no range, so a caller has to pass 0 to 3.
    const auto mailKind = static_cast<EntryMailKind>(kind);

    EntryMailTexts texts;
    const int language = gLanguageID;
    // The language is copied into the lambda, so the captions of one mail stay in one language.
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
        // A profile id of "0" means no linked profile; the recipient is then left as it was
        // initialised. The contact id below follows the same rule.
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
        // The elements are looked up by the design's id, so the design must be fetched first.
        // Without elements an empty list is used.
        texts.elements = GetDEFormElements(texts.design.DEFormSID).value_or(QStringList());
        break;
    }
    const EntryMail mail = ComposeEntryMail(mailKind, entry, texts);
    // Raising m_filling makes txtTextBox_Change ignore the masked text, so it does not count as
    // typing. The lines are masked before the message is handed over, and stay so whatever becomes
    // of it.
    ++w.m_filling;
    for (const auto& [slot, masked] : mail.maskedLines)
        w.dePanel->txtTextBox[slot]->setPlainText(masked);
    --w.m_filling;
    SendMapiMessage(MailMessage{mail.recipient, mail.subject, mail.body, QString(), mail.spared});
}

void LogbookOutputsPart::cmdExport_Click()
{
    if (!w.holdsRight(QStringLiteral("Logbook"), kExportRight, RightHolders::AdministratorsAndRestricted,
                      RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Export Logbook Information."));
        return;
    }
    frmShowRecord viewer(EntryExportLine(w.entrySnapshot()), &w);
    // Form_Load is called by hand and has to come before the modal show, which does not return
    // until the viewer is closed.
    viewer.Form_Load();
    Prompt::showModal(&viewer);
    w.cmdExitDE->setFocus();
}
