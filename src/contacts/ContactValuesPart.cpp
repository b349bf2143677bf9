// The contact's other values in the contact window: the typed values with their editor and the
// contact types.
#include "ContactValuesPart.h"

#include "frmContactForm.h"

#include "ContactCommandRights.h"
#include "ContactDocOwner.h"
#include "ContactFormOpeners.h"
#include "ContactList.h"
#include "ContactRetrieval.h"
#include "ContactStore.h"
#include "ContactTypeChanges.h"
#include "KeywordStore.h"
#include "TicklerStore.h"
#include "frmContactDoc.h"
#include "frmContactType.h"
#include "frmTickler.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextEdit>
#include <common/ActivityLog.h>
#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/EmailAddress.h>
#include <common/Files.h>
#include <common/FlexGridDocuments.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/OutsidePrograms.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/TabStrip.h>
#include <common/TextFormat.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseCommon.h>
#include <common/modDatabaseOther.h>
#include <interfaces/InterfaceKeywords.h>
#include <logbook/CategoriesOffered.h>
#include <messages/frmEvtMessager.h>
#include <options/MapAddress.h>
#include <options/MapLink.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <platform/db/AccountWrites.h>
#include <platform/db/RowVersion.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <startup/FormCardScreen.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/PhoneNumberOption.h>
#include <startup/UserRights.h>

namespace {

const QString kAskSave = QStringLiteral("Do you wish to save your changes?");

bool isChecked(const QCheckBox* box)
{
    return box->checkState() != Qt::Unchecked;
}

} // namespace

ContactValuesPart::ContactValuesPart(frmContactForm& frame) : w(frame) {}

ContactValuesPart::~ContactValuesPart() = default;

void ContactValuesPart::RefreshContactTypes()
{
    fillContactTypes();
    txtContactNumber->clear();
}

void ContactValuesPart::grdContactInfo_Click()
{
    if (grdContactInfo->Rows() <= 1)
        return;
    if (grdContactInfo->MouseRow() >= 0) {
        grdContactInfo->setRow(grdContactInfo->MouseRow());
        grdContactInfo->setCol(grdContactInfo->MouseCol());
    }
    const int row = grdContactInfo->Row();
    const int col = grdContactInfo->Col();
    const QString text = grdContactInfo->TextMatrix(row, col);
    const int textWidth = w.fontMetrics().horizontalAdvance(text) * kTwipsPerPixel;
    if (row >= 1 && textWidth > grdContactInfo->ColWidth(col) - 72) {
        const QSize size = ContactOverlaySize(textWidth);
        const QRect cell = grdContactInfo->visualRect(grdContactInfo->model()->index(row - 1, col));
        const QPoint at = grdContactInfo->viewport()->mapTo(w.picFrame[2], cell.topLeft());
        txtOverlay->setGeometry(at.x(), at.y() - 30 / kTwipsPerPixel, size.width() / kTwipsPerPixel,
                                size.height() / kTwipsPerPixel);
        txtOverlay->setPlainText(text);
        txtOverlay->moveCursor(QTextCursor::Start);
        txtOverlay->raise();
        txtOverlay->setVisible(true);
    } else {
        txtOverlay->setVisible(false);
        txtOverlay->resize(1500 / kTwipsPerPixel, txtOverlay->height());
        txtOverlay->lower();
    }
}

void ContactValuesPart::grdContactInfo_MouseMove()
{
    txtOverlay->setVisible(false);
}

void ContactValuesPart::setContactTypeId(qint32 id)
{
    m_contactTypeId = id;
    lblContactTypeID->setText(QString::number(id));
}

void ContactValuesPart::setTypeOfType(const QString& kind)
{
    m_typeOfType = kind;
    lblTypeOfType->setText(kind);
}

void ContactValuesPart::grdContactInfo_DblClick()
{
    if (!w.cmdSave->isVisibleTo(&w))
        return;
    w.KeywordListLoading = true;
    const int row = grdContactInfo->Row();
    cboContactType->setCurrentIndex(-1);
    cboContactType->setCurrentIndex(cboContactType->findText(grdContactInfo->TextMatrix(row, 0), Qt::MatchExactly));
    if (row < 1) {
        setContactTypeId(0);
        setTypeOfType(QString());
    } else {
        txtContactNumber->setText(grdContactInfo->TextMatrix(row, 1));
        setContactTypeId(grdContactInfo->TextMatrix(row, 3).toInt());
        m_shownValueVersion = m_valueVersions.value(grdContactInfo->TextMatrix(row, 3).toInt());
        setTypeOfType(grdContactInfo->TextMatrix(row, 4));
        chkPubPriv->setChecked(grdContactInfo->TextMatrix(row, 5).compare(QLatin1String("True"), Qt::CaseInsensitive) ==
                               0);
    }
    cboContactType->setFocus();
    w.KeywordListLoading = false;
    w.ContactDataChanged = false;
}

void ContactValuesPart::cmdClearType_Click()
{
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return;
    if (w.ContactDataChanged) {
        w.MsgAnswer = Prompt::msgBox(kAskSave, Prompt::Buttons::YesNo);
        if (w.MsgAnswer == Prompt::Answer::Yes) {
            const AccountWrites::Checked checked;
            w.SaveSucceeded = SaveContactData();
            if (!w.SaveSucceeded)
                return;
        }
    }
    ClearContactDataEntry();
}

void ContactValuesPart::cmdSaveContact_Click()
{
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return;
    SaveContactData();
}

bool ContactValuesPart::SaveContactData()
{
    if (cboContactType->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Contact Type.  Thank you."));
        cboContactType->setFocus();
        return false;
    }
    const qint32 typeId = cboContactType->currentData().toInt();
    setTypeOfType(GetTypeOfType(typeId));
    if (txtContactNumber->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the number or address.  Thank you."));
        txtContactNumber->setFocus();
        return false;
    }
    if (m_typeOfType == QLatin1String("T")) {
        QString number = txtContactNumber->text();
        txtContactNumber->setText(FormatPhoneNumber(number));
    }
    const QString address = txtContactNumber->text().trimmed();
    if (!IsPlainEmailAddress(address) && IsMailContactType(typeId)) {
        Prompt::msgBox(RefusedEmailAddressMessage(address));
        txtContactNumber->setFocus();
        return false;
    }
    const qint32 contactId = w.m_contactId;
    const bool isPrivate = isChecked(chkPubPriv);
    QSqlError failure;
    const bool stored =
        w.ContactDataMode == QLatin1String("Add")
            ? InsertContactData(contactId, typeId, txtContactNumber->text(), isPrivate)
            : UpdateContactData(contactId, typeId, m_shownValueVersion, txtContactNumber->text(), isPrivate, &failure);
    if (!stored) {
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("contact value")))
            fillContactValues();
        return false;
    }
    fillContactValues();
    ClearContactDataEntry();
    return true;
}

void ContactValuesPart::ClearContactDataEntry()
{
    cboContactType->setCurrentIndex(-1);
    txtContactNumber->clear();
    setContactTypeId(0);
    setTypeOfType(QString());
    chkPubPriv->setChecked(false);
    w.ContactDataChanged = false;
    cboContactType->setFocus();
}

void ContactValuesPart::cboContactType_Click()
{
    if (cboContactType->currentIndex() < 0)
        return;
    setContactTypeId(cboContactType->currentData().toInt());
    const ContactValue current = GetCurrentContactValue(w.m_contactId, cboContactType->currentData().toInt());
    // Nobody but an administrator sees a private value; the type still counts as having one.
    txtContactNumber->setText(current.isPrivate && !gAuthorized ? QString() : current.value);
    if (!current.typeOfType.isEmpty())
        setTypeOfType(current.typeOfType);
    w.ContactDataMode = current.value.trimmed().isEmpty() ? QStringLiteral("Add") : QStringLiteral("Change");
    m_shownValueVersion = current.rowVersion;
    w.ContactDataChanged = false;
    txtContactNumber->setFocus();
}

void ContactValuesPart::txtContactNumber_Change()
{
    w.ContactDataChanged = true;
    if (w.EditingOpen())
        cmdSaveContact->setDefault(true);
}

bool ContactValuesPart::txtContactNumber_KeyPress()
{
    if (cboContactType->currentIndex() >= 0)
        return true;
    Prompt::msgBox(QStringLiteral("Please select the Contact Type before entering the Contact Data.  Thank you."));
    cboContactType->setFocus();
    return false;
}

void ContactValuesPart::txtContactNumber_LostFocus()
{
    if (cboContactType->currentIndex() < 0 ||
        !cboContactType->currentText().contains(QLatin1String("Phone"), Qt::CaseInsensitive))
        return;
    QString number = txtContactNumber->text();
    const QString formatted = FormatPhoneNumber(number);
    if (formatted != txtContactNumber->text())
        txtContactNumber->setText(formatted);
}

void ContactValuesPart::txtOverlay_DblClick()
{
    grdContactInfo_DblClick();
}

void ContactValuesPart::fillContactTypes()
{
    {
        // Filling is no choice of a type: the editor keeps no type until the user picks one.
        const QSignalBlocker blocker(cboContactType);
        cboContactType->clear();
        if (const auto types = GetContactFormTypes()) {
            for (const ContactTypeItem& type : *types)
                cboContactType->addItem(type.contactType, type.typeId);
        }
        cboContactType->setCurrentIndex(-1);
    }
    setContactTypeId(0);
}

void ContactValuesPart::fillContactValues()
{
    grdContactInfo->setRows(1);
    txtContactNumber->clear();
    cboContactType->setCurrentIndex(-1);
    m_valueVersions.clear();
    for (const ContactValueRow& row : GetCurrentContactValues(w.m_contactId, gAuthorized)) {
        m_valueVersions.insert(row.typeId, row.rowVersion);
        grdContactInfo->AddItem(row.contactType + QLatin1Char('\t') + row.value + QStringLiteral("\t\t") +
                                QString::number(row.typeId) + QLatin1Char('\t') + row.typeOfType + QLatin1Char('\t') +
                                (row.isPrivate ? QStringLiteral("True") : QStringLiteral("False")));
    }
}

void ContactValuesPart::cmdDeleteType_Click()
{
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return;
    const qint32 typeId = m_contactTypeId;
    if (typeId < 1) {
        Prompt::msgBox(QStringLiteral("No Contact Information has been selected for deletion.\r"
                                      "No action will occur.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Contact Information?\r"
                                      "Press <No> to cancel the request."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    DeleteContactData(w.m_contactId, typeId);
    // The grid shows what is stored, whichever row was current.
    fillContactValues();
    ClearContactDataEntry();
}

void ContactValuesPart::cmdTypeMnt_Click()
{
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return;
    if (w.ContactDataChanged) {
        w.MsgAnswer = Prompt::msgBox(QStringLiteral("Do you wish to save your changes?"), Prompt::Buttons::YesNo);
        const AccountWrites::Checked checked;
        if (w.MsgAnswer == Prompt::Answer::Yes && !SaveContactData())
            return;
    }
    frmContactType window(&w);
    window.Form_Load();
    Prompt::showModal(&window);
}

void ContactValuesPart::imgDocLink_DblClick()
{
    if (!txtContactNumber->text().trimmed().isEmpty())
        OpenDocumentLink(txtContactNumber->text());
}
