// The category box and the data-entry panel of the entry window, handed over to the panel part,
// and the date drop-downs.
#include "frmLogbook.h"

#include "CategoryStore.h"
#include "DEDefinition.h"
#include "DEFormStore.h"
#include "DailyLimit.h"
#include "DataEntryPanel.h"
#include "PanelReadBack.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/frmCalendar.h>
#include <common/modDatabaseCommon.h>
#include <contacts/ContactRetrieval.h>
#include <contacts/TicklerStore.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/LogonState.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The calendar stands below and left of its date box: 780 and 1200 twips at 15 twips a pixel.
constexpr int kCalendarBelow = 780 / 15;
constexpr int kCalendarLeft = 1200 / 15;

} // namespace

std::optional<QString> frmLogbook::droppedText(QObject* source)
{
    return DroppedControlText(source);
}

// Choosing a category.

void frmLogbook::cboTypes_Click()
{
    m_panel->cboTypes_Click();
}

void frmLogbook::cboTypes_KeyPress(int& keyAscii)
{
    m_panel->cboTypes_KeyPress(keyAscii);
}

// The panel.

void frmLogbook::DoDEPanel(bool bHideBackPanel)
{
    m_panel->DoDEPanel(bHideBackPanel);
}

void frmLogbook::imgShowForm_Click()
{
    m_panel->imgShowForm_Click();
}

void frmLogbook::cmdExitDE_Click()
{
    m_panel->cmdExitDE_Click();
}

int frmLogbook::CheckInList(const QString& szText) const
{
    return m_panel->CheckInList(szText);
}

void frmLogbook::lstTypes_DblClick()
{
    m_panel->lstTypes_DblClick();
}

void frmLogbook::lstTypes10_DblClick()
{
    m_panel->lstTypes10_DblClick();
}

// The value boxes.

void frmLogbook::txtTextBox_Change(int index)
{
    m_panel->txtTextBox_Change(index);
}

void frmLogbook::txtTextBox_GotFocus(int index)
{
    m_panel->txtTextBox_GotFocus(index);
}

void frmLogbook::txtTextBox_KeyPress(int index, int& keyAscii)
{
    m_panel->txtTextBox_KeyPress(index, keyAscii);
}

void frmLogbook::txtTextBox_DragDrop(int index, QObject* source)
{
    m_panel->txtTextBox_DragDrop(index, source);
}

// The date drop-downs.

void frmLogbook::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    const auto date = Vb::CDate(box->text().trimmed());
    const QString before = box->text();
    const QPoint inWindow = box->mapTo(this, QPoint(0, 0));
    const QPoint position(x() + inWindow.x() - kCalendarLeft, y() + inWindow.y() + kCalendarBelow);
    DropDownDateBox(box, this, position, date.value_or(Clock::today()));
    if (box->text() != before)
        txtSelect_Change(index);
}

void frmLogbook::picDropDown_MouseDown(int index)
{
    picDropDown[index]->setPixmap(DropDownArrow(true));
}

void frmLogbook::picDropDown_MouseUp(int index)
{
    picDropDown[index]->setPixmap(DropDownArrow(false));
}

void frmLogbook::picDropDown_LostFocus(int index)
{
    picDropDown_MouseUp(index);
}
