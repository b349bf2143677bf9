// The entry-set window's category and data-entry panel: building the panel, reading a stored
// template's values back into it and composing the text from it; the reference date and time
// boxes; the contact pick with its pane, its copy into the panel and drops onto the panel.
#include "frmGroupLog.h"

#include <common/BusyFlag.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/UnsavedChanges.h>
#include <common/frmCalendar.h>
#include <common/WindowHelpers.h>
#include <contacts/frmGetContact.h>
#include <logbook/CategoryStore.h>
#include <logbook/DEDefinition.h>
#include <logbook/DataEntryLines.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/PanelReadBack.h>
#include <logbook/ReferTimeBox.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using DesignParts::px;

namespace {

// The calendar opens below and right of the date box, at the desk's offsets.
constexpr int kCalendarBelow = 780;
constexpr int kCalendarRight = 45;

} // namespace

// The category.

void frmGroupLog::cboTypes_Click()
{
    // The panel stands beside the category box: choosing its own category again leaves it as it is.
    if (panelBuiltForChoice() && !picFrame[2]->isHidden())
        return;
    // Another category lays the panel out afresh: values typed into it are saved with their own
    // category, dropped, or kept with that category chosen again.
    const qint32 chosen = ChosenItemId(cboTypes);
    const qint32 built = m_panelLogTypeId;
    if (!MayLeaveWithChanges([this] { return panelTyped(); },
                             [this, built] {
                                 selectCategory(built);
                                 cmdSave_Click(0);
                             })) {
        selectCategory(built);
        return;
    }
    selectCategory(chosen);
    picFrame[2]->hide();
    if (cboTypes->currentIndex() < 0)
        return;
    if (CheckForCategoryDE(cboTypes->currentData().toInt()) > 0)
        DoDEPanel();
    mChanged = false;
}

bool frmGroupLog::panelTyped() const
{
    return !picFrame[2]->isHidden() && panelValues() != m_panelFilled;
}

QStringList frmGroupLog::panelValues() const
{
    QStringList values;
    for (int i = 0; i < kDESlotCount; ++i)
        values << dePanel->value(i);
    return values;
}

void frmGroupLog::selectCategory(qint32 logTypeId)
{
    const bool filling = m_filling;
    m_filling = true;
    cboTypes->setCurrentIndex(logTypeId > 0 ? cboTypes->findData(logTypeId) : -1);
    m_filling = filling;
}

void frmGroupLog::cboTypes_LostFocus()
{
    // Leaving the box lays the panel out only for a category it was not laid out for yet (a
    // choice made by typing), as choosing it does.
    if (cboTypes->currentIndex() < 0 || panelBuiltForChoice())
        return;
    cboTypes_Click();
}

void frmGroupLog::cboTypes_KeyPress(int& keyAscii)
{
    const int before = cboTypes->currentIndex();
    ComboAutoComplete(cboTypes, keyAscii);
    if (cboTypes->currentIndex() != before)
        cboTypes_Click();
}

bool frmGroupLog::panelBuiltForChoice() const
{
    return cboTypes->currentIndex() >= 0 && m_panelLogTypeId != 0 &&
           cboTypes->currentData().toInt() == m_panelLogTypeId;
}

void frmGroupLog::DoDEPanel()
{
    if (cboTypes->currentIndex() < 0)
        return;
    m_panelLogTypeId = cboTypes->currentData().toInt();
    GetDEDefinition(*dePanel, m_panelLogTypeId);
    if (m_groupLogId != 0)
        LoadDEValues();
    m_panelFilled = panelValues();
    picFrame[2]->show();
}

void frmGroupLog::LoadDEValues()
{
    for (int i = 0; i < kDESlotCount; ++i)
        dePanel->setValue(i, QString());
    if (m_logEntry.isEmpty())
        return;
    const PanelReadBack read = ReadPanelValues(m_logEntry, dePanel->slotValues());
    for (int i = 0; i < kDESlotCount; ++i) {
        if (!dePanel->isSlotShown(i))
            continue;
        dePanel->setValue(i, read.values[i]);
        if (i == read.damagedSlot)
            break;
    }
}

void frmGroupLog::maskCardLine()
{
    const QList<DESlotValue> slots = dePanel->slotValues();
    for (const int line : PanelCardLines(slots)) {
        const CardLineCards taken = TakeCardLineCards(slots.at(line).value);
        if (!taken.cards.isEmpty())
            dePanel->setValue(line, taken.value);
    }
}

QString frmGroupLog::composedText() const
{
    // Lines left from another category's panel never count.
    if (!panelBuiltForChoice())
        return {};
    return BuildDEElementBlock(dePanel->slotValues(), false);
}

// The date and time.

void frmGroupLog::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect.value(index);
    if (!box)
        return;
    const QDate start = Vb::CDate(box->text().trimmed()).value_or(Clock::today());
    const QPoint position =
        frameGeometry().topLeft() + box->mapTo(this, QPoint(0, 0)) + QPoint(px(kCalendarRight), px(kCalendarBelow));
    DropDownDateBox(box, this, position, start);
}

void frmGroupLog::txtSelect_KeyDown(int index, int keyCode)
{
    if (QLineEdit* box = txtSelect.value(index))
        StepDateBox(box, keyCode);
}

void frmGroupLog::txtReferTime_LostFocus()
{
    NormalizeReferTimeBox(txtReferTime);
}

// The panel's boxes.

void frmGroupLog::txtTextBox_KeyPress(int index, int& keyAscii)
{
    FilterPanelLineKey(*dePanel, index, keyAscii);
}

void frmGroupLog::txtTextBox_DragDrop(int index, QObject* source)
{
    if (index < 0 || index >= dePanel->txtTextBox.size())
        return;
    if (const auto text = DroppedPanelText(source))
        dePanel->txtTextBox[index]->setPlainText(*text);
}

// The contact.

void frmGroupLog::imgContact_DblClick()
{
    if (m_contactBusy)
        return;
    const BusyFlag busy(m_contactBusy);
    const qint32 picked = PickContact(this);
    if (picked > 0) {
        if (const auto contact = GetTheContactD(picked))
            showContact(*contact);
        cmdSendAll->setVisible(cboTypes->currentIndex() >= 0 && CheckForContact2DE(cboTypes->currentData().toInt()));
        picContactFrame->show();
        picContactFrame->raise();
        if (!cmdSendAll->isHidden())
            cmdSendAll->setDefault(true);
        repaint();
    }
}

void frmGroupLog::showContact(const ContactSummary& contact)
{
    m_contact = contact;
    lblContactID->setText(QString::number(contact.contactId));
    if (contact.otRestaurantId)
        lblOTRestaurantID->setText(QString::number(*contact.otRestaurantId));
    lblContactName->setText(contact.contactName);
    lblContactCData->setText(contact.contactCData);
    lblContactAddress->setText(contact.contactAddress);
    lblContactCrossStreets->setText(contact.contactCrossStreets);
    lblContactGuestInfo->setText(contact.guestInfo);
    lblContactDirections->setText(contact.directions);
    lblCuisine->setText(contact.cuisine);
    lblPriceRange->setText(contact.priceRange);
}

void frmGroupLog::cmdSendAll_Click()
{
    if (m_contact) {
        for (int i = 0; i < kDESlotCount; ++i) {
            const QString code = dePanel->markers(i).c2de;
            if (!(code > QLatin1String("0")))
                continue;
            if (const auto value = ContactLinkText(*m_contact, code))
                dePanel->setValue(i, value->trimmed());
        }
    }
    picContactFrame->hide();
}

void frmGroupLog::cmdClosePane_Click()
{
    picContactFrame->hide();
}
