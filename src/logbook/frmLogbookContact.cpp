// The entry window's contact link (picker, contact pane and its copy into the panel), the map
// page of the linked contact, the window's own keys and the entry's messages and history.
#include "frmLogbook.h"

#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "RecordText.h"
#include "frmLogbookMsgs.h"
#include "frmRecordView.h"

#include <common/BusyFlag.h>
#include <common/CardMasking.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <common/modDatabaseCommon.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>
#include <contacts/TicklerStore.h>
#include <platform/Prompt.h>
#include <printing/engine/PrintOptions.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

constexpr int kMessagesRight = 5;
constexpr int kNoLine = 16;
constexpr int kShiftCtrl = 2;
constexpr int kShiftCtrlShift = 3;
constexpr int kKeyR = 0x52;
constexpr int kKeyT = 0x54;
constexpr int kKeyF10 = 0x79;

// The word the hidden record view asks for, unless the site sets its own.
const QString kRecordViewKey = QStringLiteral("RecordViewPassword");
const QString kRecordViewDefault = QStringLiteral("GLYPHSTANDER");

} // namespace

void frmLogbook::cmdRolodex_Click(int index)
{
    gContactLineIndex = qint16(index);
    m_pickedContactId = openOtherWindow(QStringLiteral("frmGetContact"));
    if (m_pickedContactId > 0) {
        if (const auto contact = GetTheContactD(m_pickedContactId))
            showContactLabels(*contact);
        QApplication::processEvents();
        cmdSendAll_Click();
        m_pickedContactId = 0;
        if (gGoogleMapEnabled || gMapPointInstalled)
            imgMap->show();
    }
    gContactLineIndex = kNoLine;
}

void frmLogbook::imgContact_DblClick()
{
    if (m_contactBusy)
        return;
    const BusyFlag busy(m_contactBusy);
    gContactLineIndex = kNoLine;
    m_pickedContactId = openOtherWindow(QStringLiteral("frmGetContact"));
    if (m_pickedContactId <= 0)
        return;
    if (const auto contact = GetTheContactD(m_pickedContactId))
        showContactLabels(*contact);
    const bool linkedLines = CheckForContact2DE(m_entry.logTypeId);
    cmdSendAll->setVisible(linkedLines);
    picContactFrame->show();
    picContactFrame->raise();
    // Into view below the panel's lines, once the lines' area has made room for it; the area
    // keeps its left edge, where the pane's lines begin.
    QTimer::singleShot(0, this, [this] {
        const int half = picContactFrame->height() / 2;
        scrPanelLines->ensureVisible(0, picContactFrame->y() + half, 0, half);
    });
    if (linkedLines) {
        setDefault(nullptr);
        cmdSendAll->setDefault(true);
    }
}

void frmLogbook::cmdSendAll_Click()
{
    if (m_pickedContactId == 0 && m_entry.contactId != 0)
        m_pickedContactId = m_entry.contactId;
    if (Vb::IsDate(txtSelect[0]->text()))
        showStatusMessage(GetContactTicklers(m_pickedContactId, txtSelect[0]->text()));

    // The Contact2DE codes 1 to 8 name the summary label each linked line copies.
    const QLabel* byCode[] = {lblContactName,      lblContactAddress, lblContactCrossStreets, lblContactCData,
                              lblContactGuestInfo, lblContactDirections, lblCuisine,           lblPriceRange};
    for (int i = 0; i < kDESlotCount && i < dePanel->lblC2DE.size(); ++i) {
        const QString code = dePanel->lblC2DE[i]->text();
        if (!(code > QLatin1String("0")))
            continue;
        bool isNumber = false;
        const int number = code.toInt(&isNumber);
        if (!isNumber || number < 1 || number > 8)
            continue;
        dePanel->setValue(i, SingleAmpersands(byCode[number - 1]->text().trimmed()));
    }
    picContactFrame->hide();
    if (m_entry.isNew() && m_entry.restaurantId != 0) {
        imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability."));
        imgOpenTable->show();
    } else {
        imgOpenTable->hide();
    }
    m_pickedContactId = 0;
}

QString frmLogbook::MapAddress() const
{
    const qint32 contactId = m_entry.contactId;
    // The contact's boxes leave for the map service in the link: masked like any typed text that leaves.
    const auto part = [contactId](int number) {
        return MaskOutgoingText(GetContactAddress(contactId, number).trimmed());
    };
    const QString address = part(1);
    const QString city = part(2);
    const QString state = part(3);
    const QString postalCode = part(4);
    if (address.isEmpty() && city.isEmpty() && state.isEmpty() && postalCode.isEmpty())
        return {};
    const auto option = [](const char* name) { return URLEncode(GetStringValue(QLatin1String(name))); };
    return GetValueFromKey(QStringLiteral("MapURL"), QString()) + QStringLiteral("?from=") + option("MapAddress") +
           QLatin1Char(',') + option("MapCity") + QLatin1Char(',') + option("MapState") + QLatin1Char(',') +
           option("MapPostalCode") + QStringLiteral(" (") + URLEncode(GetMapName()) + QStringLiteral(")&to=") +
           URLEncode(address) + QLatin1Char(',') + URLEncode(city) + QLatin1Char(',') + URLEncode(state) +
           QLatin1Char(',') + URLEncode(postalCode) + QStringLiteral(" (") + URLEncode(part(0)) +
           QStringLiteral(")&ID=") + URLEncode(GetValueFromKey(QStringLiteral("PropertyID"), QStringLiteral("0")));
}

void frmLogbook::imgMap_DblClick()
{
    if (GetStringValue(QStringLiteral("MapName")).isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter your mapping information by selecting\r"
                                      "the Administration tab and clicking the'Create Your Own Map' button."));
        return;
    }
    const QString page = MapAddress();
    if (page.isEmpty()) {
        Prompt::msgBox(QStringLiteral("We do NOT have an Ending address."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, QStringLiteral("No Ending Address"));
        return;
    }
    ShellOpenDocument(page);
}

void frmLogbook::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == kKeyR && shift == kShiftCtrl) {
        if (m_entry.openTableId == QLatin1String("0"))
            imgContact_DblClick();
        return;
    }
    if (keyCode == kKeyF10 && shift == 0 &&
        GetValueFromKey(QStringLiteral("OdsLimoInterface"), QStringLiteral("false")).toLower() ==
            QLatin1String("true")) {
        openOtherWindow(QStringLiteral("frmOdsCodes"));
        return;
    }
    HandleFunctionKeys(keyCode, this);
    if (keyCode == kKeyT && shift == kShiftCtrlShift)
        showRecordView();
}

void frmLogbook::showRecordView()
{
    const auto typed = Prompt::inputBox(QStringLiteral("Please enter a password to continue."),
                                        QStringLiteral("Password Entry"));
    const QString word = GetValueFromKey(kRecordViewKey, kRecordViewDefault);
    if (!typed || word.isEmpty() || typed->toUpper() != word.toUpper())
        return;
    const QString block = GetLogbookRecordText(QStringLiteral("Logbook"), QStringLiteral("LogID"), m_entry.logId);
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(MaskOutgoingText(block));
    }
    frmRecordView view(block, this);
    Prompt::showModal(&view);
}

void frmLogbook::cmdUnsentMsg_Click()
{
    if (!holdsRight(QStringLiteral("Logbook"), kMessagesRight, RightHolders::AdministratorsAndRestricted,
                    RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to View Logbook Messages."));
        return;
    }
    if (m_entry.isNew()) {
        Prompt::msgBox(QStringLiteral("This logbook entry has not been saved.  There are no messages.  Thank you."));
        return;
    }
    frmLogbookMsgs messages(m_entry.logId, this);
    messages.Form_Load();
    Prompt::showModal(&messages);
}
