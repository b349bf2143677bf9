#include "LogbookContactPart.h"

#include "CategoryStore.h"
#include "DataEntryPanel.h"
#include "LogbookDesign.h"
#include "frmLogbook.h"

#include <common/BusyFlag.h>
#include <common/CardMasking.h>
#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/SqlText.h>
#include <common/TextFormat.h>
#include <common/modDatabaseCommon.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/ContactStore.h>
#include <contacts/TicklerStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The contact labels of the entry window, written by the contact summary.
class WindowContactPanel final : public ContactPanel
{
public:
    explicit WindowContactPanel(QWidget* window) : m_window(window) {}
    void SetContactLabel(const QString& label, const QString& caption) override
    {
        if (auto* target = m_window->findChild<QLabel*>(label))
            target->setText(caption);
    }

private:
    QWidget* m_window;
};

} // namespace

LogbookContactPart::LogbookContactPart(frmLogbook& frame) : w(frame) {}

LogbookContactPart::~LogbookContactPart() = default;

QFrame* LogbookContactPart::buildPane()
{
    using namespace LogbookDesign;
    picContactFrame = named(new QFrame, QStringLiteral("picContactFrame"));
    picContactFrame->setFrameShape(QFrame::StyledPanel);
    cmdSendAll = button(QStringLiteral("cmdSendAll"), QStringLiteral("--->"));
    cmdClosePane = button(QStringLiteral("cmdClosePane"), QStringLiteral("Close"));
    auto contactLabel = [](const QString& name) {
        auto* label = named(new QLabel, name);
        label->setWordWrap(true);
        return label;
    };
    lblContactName = contactLabel(QStringLiteral("lblContactName"));
    lblContactCData = contactLabel(QStringLiteral("lblContactCData"));
    lblContactAddress = contactLabel(QStringLiteral("lblContactAddress"));
    lblContactCrossStreets = contactLabel(QStringLiteral("lblContactCrossStreets"));
    lblContactGuestInfo = contactLabel(QStringLiteral("lblContactGuestInfo"));
    lblContactDirections = contactLabel(QStringLiteral("lblContactDirections"));
    lblCuisine = contactLabel(QStringLiteral("lblCuisine"));
    lblPriceRange = contactLabel(QStringLiteral("lblPriceRange"));
    auto* contactLayout = new QVBoxLayout(picContactFrame);
    contactLayout->addWidget(caption(QStringLiteral("Drag and Drop Contact Information to your Data Entry Panel")));
    for (QLabel* label : {lblContactName, lblContactCData, lblContactAddress, lblContactCrossStreets,
                          lblContactGuestInfo, lblContactDirections, lblCuisine, lblPriceRange})
        contactLayout->addWidget(label);
    contactLayout->addLayout(row({cmdSendAll, cmdClosePane}));
    picContactFrame->hide();

    connect(cmdClosePane, &QPushButton::clicked, &w, [this] { w.cmdClosePane_Click(); });
    connect(cmdSendAll, &QPushButton::clicked, &w, [this] { w.cmdSendAll_Click(); });
    return picContactFrame;
}

void LogbookContactPart::showContactLabels(const ContactSummary& contact)
{
    w.m_entry.contactId = contact.contactId;
    if (contact.otRestaurantId)
        w.m_entry.restaurantId = *contact.otRestaurantId;
    WindowContactPanel labels(&w);
    ShowContactSummary(labels, contact);
    w.showRecordLabels();
}

void LogbookContactPart::cmdClosePane_Click()
{
    // The panel beside the contact pane keeps what was typed into it: the entry's save and the
    // panel's Close still carry it into the entry.
    picContactFrame->hide();
    w.m_pickedContactId = 0;
}

void LogbookContactPart::cmdRolodex_Click(int index)
{
    w.m_pickedContactId = w.openOtherWindow(QStringLiteral("frmGetContact"), false, index);
    if (w.m_pickedContactId > 0) {
        if (const auto contact = GetTheContactD(w.m_pickedContactId))
            showContactLabels(*contact);
        QApplication::processEvents();
        cmdSendAll_Click();
        w.m_pickedContactId = 0;
        if (gGoogleMapEnabled || gMapPointInstalled)
            w.imgMap->show();
    }
}

void LogbookContactPart::imgContact_DblClick()
{
    if (m_contactBusy)
        return;
    const BusyFlag busy(m_contactBusy);
    w.m_pickedContactId = w.openOtherWindow(QStringLiteral("frmGetContact"));
    if (w.m_pickedContactId <= 0)
        return;
    if (const auto contact = GetTheContactD(w.m_pickedContactId))
        showContactLabels(*contact);
    const bool linkedLines = CheckForContact2DE(w.m_entry.logTypeId);
    cmdSendAll->setVisible(linkedLines);
    picContactFrame->show();
    picContactFrame->raise();
    // Into view below the panel's lines, once the lines' area has made room for it; the area
    // keeps its left edge, where the pane's lines begin.
    QTimer::singleShot(0, &w, [this] {
        const int half = picContactFrame->height() / 2;
        w.scrPanelLines->ensureVisible(0, picContactFrame->y() + half, 0, half);
    });
    if (linkedLines) {
        w.setDefault(nullptr);
        cmdSendAll->setDefault(true);
    }
}

void LogbookContactPart::cmdSendAll_Click()
{
    if (w.m_pickedContactId == 0 && w.m_entry.contactId != 0)
        w.m_pickedContactId = w.m_entry.contactId;
    if (Vb::IsDate(w.txtSelect[0]->text()))
        w.m_panel->showStatusMessage(GetContactTicklers(w.m_pickedContactId, w.txtSelect[0]->text()));

    // The Contact2DE codes 1 to 8 name the summary label each linked line copies.
    const QLabel* byCode[] = {lblContactName,  lblContactAddress,   lblContactCrossStreets,
                              lblContactCData, lblContactGuestInfo, lblContactDirections,
                              lblCuisine,      lblPriceRange};
    for (int i = 0; i < kDESlotCount; ++i) {
        const QString code = w.dePanel->markers(i).c2de;
        if (!(code > QLatin1String("0")))
            continue;
        bool isNumber = false;
        const int number = code.toInt(&isNumber);
        if (!isNumber || number < 1 || number > 8)
            continue;
        w.dePanel->setValue(i, SingleAmpersands(byCode[number - 1]->text().trimmed()));
    }
    picContactFrame->hide();
    if (w.m_entry.isNew() && w.m_entry.restaurantId != 0) {
        w.imgOpenTable->setToolTip(QStringLiteral("DoubleClick to Get Open Table Availability."));
        w.imgOpenTable->show();
    } else {
        w.imgOpenTable->hide();
    }
    w.m_pickedContactId = 0;
}

QString LogbookContactPart::MapAddress() const
{
    const qint32 contactId = w.m_entry.contactId;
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

void LogbookContactPart::imgMap_DblClick()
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
