// The contact manager's commands on the contact as a whole and the windows it opens on it.
#include "frmContactForm.h"

#include "ContactCommandRights.h"
#include "ContactDocOwner.h"
#include "ContactFormOpeners.h"
#include "ContactList.h"
#include "ContactStore.h"
#include "TicklerStore.h"
#include "frmContactDoc.h"
#include "frmContactType.h"
#include "frmTickler.h"

#include <common/ActivityLog.h>
#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/OutsidePrograms.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseCommon.h>
#include <common/modDatabaseOther.h>
#include <messages/frmEvtMessager.h>
#include <options/MapAddress.h>
#include <options/MapLink.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintLH.h>
#include <printing/frmPrintObj.h>
#include <startup/FormCardScreen.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <platform/db/AccountWrites.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Compared with gConciergeName before the logbook and the reminder open. QString's == is exact,
// letter case included, so a user name spelled differently is not taken for the guest viewer.
const QString kGuestViewer = QStringLiteral("Guest Viewer");

// Shared by the map picture and the print pictures, which both stop here when their map settings
// are not filled in.
void showMapInformationBox()
{
    Prompt::msgBox(QStringLiteral("Please enter your mapping information by selecting\r"
                                  "the Administration tab and clicking the'Create Your Own Map' button."));
}

} // namespace

// One shared object, made on the first call and returned by reference, so a function stored in it
// by one caller is what imgLogbook_DblClick finds later.
ContactFormOpeners& contactFormOpeners()
{
    static ContactFormOpeners openers;
    return openers;
}

// Needs the controls to exist already: a connection from a null pointer is not made. The maps are
// walked once, so a button added to one of them afterwards stays unconnected.
void frmContactForm::connectCommands()
{
    connect(cmdClone, &QPushButton::clicked, this, &frmContactForm::cmdClone_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmContactForm::cmdDelete_Click);
    connect(cmdDeleteType, &QPushButton::clicked, this, &frmContactForm::cmdDeleteType_Click);
    connect(cmdLinks, &QPushButton::clicked, this, &frmContactForm::cmdLinks_Click);
    connect(cmdOther, &QPushButton::clicked, this, &frmContactForm::cmdOther_Click);
    // The key is captured by value because the iterator moves on before any click arrives; each
    // button therefore keeps its own index.
    for (auto it = cmdSpellCheck.cbegin(); it != cmdSpellCheck.cend(); ++it)
        connect(it.value(), &QPushButton::clicked, this, [this, index = it.key()] { cmdSpellCheck_Click(index); });
    connect(cmdTickler, &QPushButton::clicked, this, &frmContactForm::cmdTickler_Click);
    connect(cmdTypeMnt, &QPushButton::clicked, this, &frmContactForm::cmdTypeMnt_Click);
    connect(grdDocument, &MSFlexGrid::DblClick, this, &frmContactForm::grdDocument_DblClick);
    connect(imgDocLink, &ClickLabel::doubleClicked, this, &frmContactForm::imgDocLink_DblClick);
    connect(imgLogbook, &ClickLabel::doubleClicked, this, &frmContactForm::imgLogbook_DblClick);
    connect(imgLogo, &ClickLabel::doubleClicked, this, &frmContactForm::imgLogo_DblClick);
    connect(imgMap, &ClickLabel::doubleClicked, this, &frmContactForm::imgMap_DblClick);
    for (auto it = imgNext.cbegin(); it != imgNext.cend(); ++it)
        connect(it.value(), &ClickLabel::doubleClicked, this, [this, index = it.key()] { imgNext_DblClick(index); });
    for (auto it = imgPrint.cbegin(); it != imgPrint.cend(); ++it)
        connect(it.value(), &ClickLabel::doubleClicked, this, [this, index = it.key()] { imgPrint_DblClick(index); });
    connect(imgPrintGL, &ClickLabel::doubleClicked, this, &frmContactForm::imgPrintGL_DblClick);
    connect(imgReminder, &ClickLabel::doubleClicked, this, &frmContactForm::imgReminder_DblClick);
}

// Stores the shown contact a second time in another language and leaves the window on the copy.
// Choosing the language the contact is already stored in is refused, as is choosing none.
void frmContactForm::cmdClone_Click()
{
    if (!ContactCommandAllowed(ContactCommand::Clone))
        return;
    // No language chosen counts as the contact's own.
    if (cboLanguage->currentIndex() < 0 || m_languageId == cboLanguage->currentData().toInt()) {
        Prompt::msgBox(QStringLiteral("Please select the Language you wish to use."));
        cboLanguage->setFocus();
        return;
    }
    gLanguageID = cboLanguage->currentData().toInt();
    // The copy is a new store of what the window shows: screened as a save is.
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Contacts"), txtName->text(), {QStringLiteral("none")});
    // An empty result means nothing was stored. The window then keeps showing the original, with
    // its change mark as it was.
    const auto copyId = InsertContact(ContactFromControls());
    if (!copyId)
        return;
    // From here the copy is the chosen contact, while the list's current row is not moved;
    // cmdDelete_Click allows for the two differing.
    m_contactList.SetChosenContactId(*copyId);
    loadContact(*copyId);
    ContactEditMode = QStringLiteral("Change");
    // The main window's list holds no row for the copy.
    imgNext[0]->setVisible(false);
    imgNext[1]->setVisible(false);
    // Cleared after the load, so a change mark raised while the boxes were being filled does not
    // pass for an edit by the user.
    ContactChanged = false;
}

// Asks for the right and then for confirmation, removes the stored contact, logs it, takes its row
// out of the main list and closes the window. A contact not yet stored has id 0, so for it only
// the closing happens.
void frmContactForm::cmdDelete_Click()
{
    if (!ContactCommandAllowed(ContactCommand::Delete))
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Contact?\r"
                                      "Press <No> to cancel the request."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    const qint32 contactId = m_contactId;
    if (contactId > 0) {
        // A failure has been shown; the contact, the window and the list stay as they were.
        if (!RemoveContact(contactId))
            return;
        // Written only once the removal has succeeded. The name comes from the box as it stands,
        // including an edit that was not saved.
        WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QStringLiteral(" Deleted the Contact: ") +
                         txtName->text() + QStringLiteral(" on: ") + Vb::auditDateText(Clock::now()) +
                         QStringLiteral(" at PC Named: ") + gComputerName);
        // Only the row of the deleted contact leaves the list (a copy made here has none).
        int row = m_contactList.CurrentRow();
        // The current row is tried first and the list is searched only if it holds another
        // contact. Say row 2 holds contact 10 and its copy 57 was made here: deleting 57 finds 10
        // in row 2, the search ends without a match, row stays 0 and contact 10 keeps its row.
        if (row < 1 || m_contactList.ContactIdOfRow(row) != contactId) {
            row = 0;
            // Contacts begin at row 1, so 0 is free to mean that no row was found.
            for (int r = 1; r < m_contactList.RowCount(); ++r) {
                if (m_contactList.ContactIdOfRow(r) == contactId) {
                    row = r;
                    break;
                }
            }
        }
        if (row > 0)
            m_contactList.RemoveRow(row);
    }
    // The deleted contact's edits no longer matter; clearing the mark before the exit leaves the
    // closing no unsaved change to ask about.
    ContactChanged = false;
    gLastActivity = Clock::now();
    cmdExit_Click();
}

// The extra-contact controls belong to the values part, so the work is done there;
// cmdTypeMnt_Click and imgDocLink_DblClick pass their events on in the same way.
void frmContactForm::cmdDeleteType_Click()
{
    m_values->cmdDeleteType_Click();
}

void frmContactForm::cmdLinks_Click()
{
    if (!ContactCommandAllowed(ContactCommand::LinkedDocuments))
        return;
    // The right is handed over as a function and not as a result, so it can be asked again while
    // the documents window is in use.
    OpenContactDoc(ContactDocOwner::Contact(m_contactId, txtName->text()), this,
                   [] { return ContactCommandAllowed(ContactCommand::LinkedDocuments); });
    // Links may have been added or removed in that window, so the grid is filled again whatever
    // was done there.
    fillDocuments();
}

void frmContactForm::cmdOther_Click()
{
    if (!ContactMaintenanceAtClick())
        return;
    // The list is refilled only when the editor reports true; otherwise the combo and its choice
    // are left alone.
    if (EditPickList(this, QStringLiteral("Area"), ContactMaintenanceAtClick)) {
        // The contact keeps its area when the list is filled again.
        const QString area = cboArea->currentIndex() >= 0 ? cboArea->currentText() : QString();
        cboArea->clear();
        GetOtherData(cboArea, QStringLiteral("Area"), false, false, false);
        // findText gives -1 for a text it does not find, so an area that was renamed or removed in
        // the editor leaves the combo with nothing chosen. Without the empty test, an empty text
        // would be searched for like any other.
        cboArea->setCurrentIndex(area.isEmpty() ? -1 : cboArea->findText(area, Qt::MatchExactly));
    }
}

void frmContactForm::cmdSpellCheck_Click(int index)
{
    // The order is the button index: 0 guest list, 1 guest information, 2 notes. Changing it would
    // send a button to the wrong box; the range test below keeps the index inside the array.
    QTextEdit* const boxes[] = {txtGuestList, txtGuestInfo, txtNotes};
    if (index < 0 || index > 2)
        return;
    SpellCheckRTF(boxes[index], windowTitle());
}

void frmContactForm::cmdTickler_Click()
{
    if (!ContactCommandAllowed(ContactCommand::StatusMessages))
        return;
    gLastActivity = Clock::now();
    // The owner is given as the letter C followed by the contact id, so contact 42 becomes "C42".
    frmTickler window(QStringLiteral("C") + QString::number(m_contactId), this);
    window.Form_Load();
    Prompt::showModal(&window);
}

void frmContactForm::cmdTypeMnt_Click()
{
    m_values->cmdTypeMnt_Click();
}

void frmContactForm::grdDocument_DblClick()
{
    if (!ContactCommandAllowed(ContactCommand::ViewLinkedDocument))
        return;
    // Row 0 is not a document, and a row at or past the end has no cell to read. The text in
    // column 1 is what gets opened.
    const int row = grdDocument->Row();
    if (row > 0 && row < grdDocument->Rows())
        OpenDocumentLink(grdDocument->TextMatrix(row, 1));
}

void frmContactForm::imgDocLink_DblClick()
{
    m_values->imgDocLink_DblClick();
}

void frmContactForm::imgLogbook_DblClick()
{
    // The guest viewer reads only: its own refusal says so before any right is asked.
    if (gConciergeName == kGuestViewer) {
        Prompt::msgBox(QStringLiteral("As a Guest Viewer you are not\rauthorized to add\rinformation to the logbook."));
        return;
    }
    if (!ContactCommandAllowed(ContactCommand::LogbookEntry))
        return;
    // The function is used when one has been set in the shared openers; otherwise a bare dialog is
    // shown under the name frmLogbook.
    if (const auto& show = contactFormOpeners().showNewLogbookEntry) {
        show(this, m_contactId);
    } else {
        QDialog window(this);
        window.setObjectName(QStringLiteral("frmLogbook"));
        Prompt::showModal(&window);
    }
}

void frmContactForm::imgLogo_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

// Needs the MapName option; without it the user is told where to enter the mapping information and
// nothing is opened.
void frmContactForm::imgMap_DblClick()
{
    if (GetStringValue(QStringLiteral("MapName")).isEmpty()) {
        showMapInformationBox();
        return;
    }
    MapAddress property = GetPropertyAddress();
    property.name = GetMapName();
    // Taken from the boxes and not from the store, so the map follows an address that has been
    // typed but not saved.
    const MapAddress contact{txtName->text(), txtAddress->text(), txtCity->text(), txtState->text(),
                             txtPostalCode->text()};
    ShellOpenDocument(BuildMapLink(GetValueFromKey(QStringLiteral("MapURL"), QString()), property, contact,
                                   GetValueFromKey(QStringLiteral("PropertyID"), QString())));
}

// Moves the window one row along the main window's list. Unsaved changes are offered for saving
// first: a save that fails keeps the window on this contact, while No goes on without saving.
void frmContactForm::imgNext_DblClick(int index)
{
    if (NextBusy)
        return;
    if (ContactChanged) {
        MsgAnswer = Prompt::msgBox(QStringLiteral("Do you wish to save your changes?"), Prompt::Buttons::YesNo);
        const AccountWrites::Checked checked;
        if (MsgAnswer == Prompt::Answer::Yes && !SaveContact())
            return;
    }
    ContactChanged = false;
    // Set for the rest of the method. Nothing below resets it by hand, so the early return relies
    // on the guard's end of scope.
    const BusyFlag busy(NextBusy);
    // Rows run from 1 to RowCount() - 1. With a RowCount() of 5, next from row 4 gives 5 and
    // previous from row 1 gives 0, and both stop at the test below.
    const int row = m_contactList.CurrentRow() + (index == 0 ? 1 : -1);
    if (row < 1 || row >= m_contactList.RowCount())
        return;
    m_contactList.SelectRow(row);
    const qint32 contactId = m_contactList.ContactIdOfRow(row);
    // Row, chosen id and window are moved together, so the main list and this window point at the
    // same contact.
    m_contactList.SetChosenContactId(contactId);
    loadContact(contactId);
    ContactEditMode = QStringLiteral("Change");
    // The ticks in the keyword list belong to the previous contact until they are set again. This
    // is needed here only when that page is the one in view; TabOfPage gives -1 if its tab was
    // removed.
    if (TabOfPage(6) >= 0 && CurrentPage == 6)
        tickKeywordsFromSet();
    // Each picture disappears at its end of the list: with a RowCount() of 5, next is hidden on
    // row 4 and previous on row 1. A list with a single contact hides both.
    imgNext[0]->setVisible(row != m_contactList.RowCount() - 1);
    imgNext[1]->setVisible(row != 1);
    if (EditingOpen())
        cmdSave->setEnabled(true);
    cmdTickler->setEnabled(true);
    // Cleared a second time because loading and ticking have written to the controls since the
    // first.
    ContactChanged = false;
}

// Index 0 prints the details through the report window and 1 the directions through the letterhead
// window; another index prints nothing.
void frmContactForm::imgPrint_DblClick(int index)
{
    // Both must hold to stop the print: no map name entered and gMapPointInstalled set. With the
    // flag off, an empty map name does not matter.
    if (GetStringValue(QStringLiteral("MapName")).isEmpty() && gMapPointInstalled) {
        showMapInformationBox();
        return;
    }
    if (PrintBusy)
        return;
    if (index == 0) {
        if (!ContactCommandAllowed(ContactCommand::PrintDetails))
            return;
        const BusyFlag busy(PrintBusy);
        showContactPrint(
            false, {.reportName = QStringLiteral("PrintContactEntry"), .reportTitle = QStringLiteral("Contact Entry")});
    } else if (index == 1) {
        const BusyFlag busy(PrintBusy);
        showContactPrint(
            true, {.reportName = QStringLiteral("PrintContactD"), .reportTitle = QStringLiteral("Contact Directions")});
    }
}

void frmContactForm::imgPrintGL_DblClick()
{
    if (PrintGLBusy)
        return;
    const BusyFlag busy(PrintGLBusy);
    showContactPrint(true, {.reportName = QStringLiteral("PrintContactExtras"),
                            .reportTitle = QStringLiteral("Contact Guest List")});
}

// Takes a copy of the window's values, keyed by control name, so edits made afterwards are not in
// it. Unsaved text is included, and the rich text boxes give their plain text without formatting.
QHash<QString, QVariant> frmContactForm::printContextValues() const
{
    QHash<QString, QVariant> values;
    const std::pair<const char*, QLineEdit*> boxes[] = {{"txtName", txtName},
                                                        {"txtNickName", txtNickName},
                                                        {"txtAddress", txtAddress},
                                                        {"txtCrossStreets", txtCrossStreets},
                                                        {"txtCity", txtCity},
                                                        {"txtState", txtState},
                                                        {"txtCountry", txtCountry},
                                                        {"txtPostalCode", txtPostalCode},
                                                        {"txtKeywordSet", txtKeywordSet},
                                                        {"txtProximity", txtProximity}};
    for (const auto& [name, box] : boxes)
        values.insert(QLatin1String(name), box->text());
    const std::pair<const char*, QTextEdit*> richBoxes[] = {{"txtGuestInfo", txtGuestInfo},
                                                            {"txtGuestList", txtGuestList},
                                                            {"txtDirections", txtDirections},
                                                            {"txtNotes", txtNotes}};
    for (const auto& [name, box] : richBoxes)
        values.insert(QLatin1String(name), box->toPlainText());
    values.insert(QStringLiteral("ContactRating"), m_contactRating);
    // The row count goes along because the cells are separate entries. With 3 rows the keys run
    // from "grdContactInfo(0,0)" to "grdContactInfo(2,1)", six in all; row 0 is included here,
    // unlike in contactInformation().
    values.insert(QStringLiteral("grdContactInfo.Rows"), grdContactInfo->Rows());
    for (int row = 0; row < grdContactInfo->Rows(); ++row) {
        for (int col = 0; col < 2; ++col)
            values.insert(QStringLiteral("grdContactInfo(%1,%2)").arg(row).arg(col),
                          grdContactInfo->TextMatrix(row, col));
    }
    return values;
}

// The way back from a printout into the window. Only these two boxes accept a value; another
// control name is ignored.
void frmContactForm::writePrintContext(const QString& control, const QVariant& value)
{
    if (control == u"txtProximity")
        txtProximity->setText(value.toString());
    else if (control == u"txtDirections")
        txtDirections->setPlainText(value.toString());
}

void frmContactForm::showContactPrint(bool letterhead, const PrintAsk& ask)
{
    // Must be made before either window is shown and lasts until this method returns. The callback
    // holds this window's pointer, so it may be used only while the window exists.
    const ScopedPrintContext context(
        QStringLiteral("frmContactForm"), printContextValues(),
        [this](const QString& control, const QVariant& value) { writePrintContext(control, value); });
    if (letterhead)
        frmPrintLH::Show(ask);
    else
        frmPrintObj::Show(ask);
}

// Refuses the guest viewer in every case, and a restricted user only when the no-messaging option
// is on. With the option on, a user who is not restricted still goes on to the right check.
void frmContactForm::imgReminder_DblClick()
{
    if (gConciergeName == kGuestViewer || (GetBooleanValue(BoolOption::kNoMessaging) && gRestricted)) {
        Prompt::msgBox(QStringLiteral("As a Guest or Restricted User you do not have") +
                       QStringLiteral(" the ability to use messaging.  Thank you."));
        return;
    }
    if (!ContactCommandAllowed(ContactCommand::Reminder))
        return;
    // This window is passed twice: as the source the reminder reads its contact from, and as the
    // parent.
    frmEvtMessager window(*this, this);
    window.Form_Load();
    Prompt::showModal(&window);
}

ReminderSourceKind frmContactForm::sourceKind() const
{
    return ReminderSourceKind::Contact;
}

QString frmContactForm::labelCaption(int index) const
{
    // value() returns a null pointer for an index that is not in the map and adds no entry, so an
    // unknown index gives an empty caption.
    const QLabel* label = lblCaption.value(index);
    return label ? label->text() : QString();
}

// Finds the box by its object name, at any depth in the window. Only line edits match: the name of
// a combo or a text box gives an empty string, just as an empty box does.
QString frmContactForm::fieldValue(const QString& field) const
{
    const auto* box = findChild<QLineEdit*>(field);
    return box ? box->text() : QString();
}

QString frmContactForm::notes() const
{
    return txtNotes->toPlainText();
}

// Starts at row 1, leaving out row 0, so a grid of 3 rows gives 2 pairs made of columns 0 and 1.
QList<QPair<QString, QString>> frmContactForm::contactInformation() const
{
    QList<QPair<QString, QString>> rows;
    for (int row = 1; row < grdContactInfo->Rows(); ++row)
        rows.append({grdContactInfo->TextMatrix(row, 0), grdContactInfo->TextMatrix(row, 1)});
    return rows;
}
