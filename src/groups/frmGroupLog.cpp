// The entry-set window: opening, the list of templates, saving, deleting, clearing, closing,
// the itinerary print and the window's keys.
#include "frmGroupLog.h"

#include "GroupGrids.h"
#include "GroupLogStore.h"
#include "GroupSchedule.h"
#include "frmGroupsD.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/CategoryStore.h>
#include <logbook/DataEntryPanel.h>
#include <logbook/EntrySaveRules.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintJob.h>
#include <printing/frmPrintLH.h>
#include <startup/FormCardScreen.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kPrintGroupRight = 10;
constexpr int kKeyR = 0x52;
constexpr int kShiftCtrl = 2;

const QString kPrintContext = QStringLiteral("frmGroupLog");
const QString kTooLong = QStringLiteral("The Data Entry Panel holds more than 1,500 characters, which a Group Logbook "
                                        "Entry cannot store.  Please shorten it.  Thank you.");

} // namespace

frmGroupLog::frmGroupLog(const GroupLogOpening& opening, QWidget* parent) : QDialog(parent), m_opening(opening)
{
    buildWindow();
    connectHandlers();
}

frmGroupLog::~frmGroupLog() = default;

void frmGroupLog::connectHandlers()
{
    // Every change of these boxes counts, the window's own included.
    for (QLineEdit* box : {txtLogName, txtSelect[0], txtReferTime})
        connect(box, &QLineEdit::textChanged, this, [this] { mChanged = true; });
    for (QWidget* box : std::initializer_list<QWidget*>{txtLogName, txtSelect[0], txtReferTime})
        SelectAllOnFocus(box);
    for (int i = 0; i < dePanel->txtTextBox.size(); ++i) {
        QPlainTextEdit* value = dePanel->txtTextBox[i];
        connect(value, &QPlainTextEdit::textChanged, this, [this] { mChanged = true; });
        InstallKeyPress(value, [this, i](int& keyAscii) { txtTextBox_KeyPress(i, keyAscii); });
        SelectAllOnFocus(value);
        value->viewport()->installEventFilter(this);
        value->setAcceptDrops(true);
    }
    for (QWidget* watched : std::initializer_list<QWidget*>{txtReferTime, txtSelect[0], cboTypes, picDropDown[0]})
        watched->installEventFilter(this);
    for (QLabel* label : {lblContactName, lblContactCData, lblContactAddress, lblContactCrossStreets,
                          lblContactGuestInfo, lblContactDirections})
        label->installEventFilter(this);

    connect(lstTypes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            lstTypes_Click();
    });
    connect(cboTypes, &QComboBox::activated, this, &frmGroupLog::cboTypes_Click);
    InstallKeyPress(cboTypes, [this](int& keyAscii) { cboTypes_KeyPress(keyAscii); });
    connect(picDropDown[0], &ClickLabel::clicked, this, [this] { picDropDown_Click(0); });
    connect(imgContact, &ClickLabel::doubleClicked, this, &frmGroupLog::imgContact_DblClick);
    connect(cmdSendAll, &QPushButton::clicked, this, &frmGroupLog::cmdSendAll_Click);
    connect(cmdClosePane, &QPushButton::clicked, this, &frmGroupLog::cmdClosePane_Click);
    for (int i : {0, 1})
        connect(cmdSave[i], &QPushButton::clicked, this, [this, i] { cmdSave_Click(i); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmGroupLog::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmGroupLog::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmGroupLog::cmdExit_Click);
    connect(imgItinerary, &ClickLabel::clicked, this, &frmGroupLog::imgItinerary_Click);
    connect(imgIcon, &ClickLabel::clicked, this, &frmGroupLog::imgIcon_Click);
    ForwardKeyDown(this, [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

bool frmGroupLog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
        int slot = -1;
        for (int i = 0; i < dePanel->txtTextBox.size(); ++i) {
            if (watched == dePanel->txtTextBox[i]->viewport())
                slot = i;
        }
        if (slot < 0)
            return QDialog::eventFilter(watched, event);
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasText() || !DroppedPanelText(drop->source())) {
            event->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            txtTextBox_DragDrop(slot, drop->source());
        return true;
    }
    if (type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == txtReferTime)
            txtReferTime_LostFocus();
        else if (watched == cboTypes && reason != Qt::PopupFocusReason)
            cboTypes_LostFocus();
        else if (watched == picDropDown[0])
            picDropDown[0]->setPixmap(DropDownArrow(false));
    } else if (type == QEvent::KeyPress && watched == txtSelect[0]) {
        const int code = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key());
        if (code != 0) {
            txtSelect_KeyDown(0, code);
            return true;
        }
    } else if (type == QEvent::MouseButtonPress) {
        if (watched == picDropDown[0]) {
            picDropDown[0]->setPixmap(DropDownArrow(true));
        } else if (auto* label = qobject_cast<QLabel*>(watched); label && !label->text().isEmpty()) {
            startLabelDrag(label);
            return true;
        }
    } else if (type == QEvent::MouseButtonRelease && watched == picDropDown[0]) {
        picDropDown[0]->setPixmap(DropDownArrow(false));
    }
    return QDialog::eventFilter(watched, event);
}

void frmGroupLog::startLabelDrag(QLabel* label)
{
    auto* drag = new QDrag(label);
    auto* mime = new QMimeData;
    mime->setText(label->text());
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

// Opening.

void frmGroupLog::Form_Load()
{
    m_filling = true;
    if (const auto categories = GetLogbookTypes()) {
        for (const CategoryItem& category : *categories)
            cboTypes->addItem(category.name, category.logTypeId);
    }
    cboTypes->setCurrentIndex(-1);
    FormatScheduleGrid();
    lblGroupName->setText(m_opening.groupName);
    lblGroupDates->setText(QStringLiteral("From: ") + m_opening.fromDate + QStringLiteral(" Through: ") +
                           m_opening.toDate);
    m_filling = false;
    GetGroupLogs();
    showGroupLogId(0);
    picFrame[2]->hide();
    picContactFrame->hide();
    mChanged = false;
}

void frmGroupLog::FormatScheduleGrid()
{
    // The desk's widths (990, 900, 900, 1650, 1650 twips) widened for dates and times in this
    // font, within the grid's width.
    FormatGroupGrid(grdSchedule, {{"Date", 1200, Qt::AlignHCenter},
                                  {"Start", 1020, Qt::AlignHCenter},
                                  {"End", 1020, Qt::AlignHCenter},
                                  {"What", 1530, Qt::AlignLeft},
                                  {"Where", 1530, Qt::AlignLeft}});
    for (const QStringList& cells : std::as_const(m_opening.scheduleRows)) {
        const int row = grdSchedule->Rows();
        grdSchedule->setRows(row + 1);
        for (int col = GroupScheduleColumn::Date; col <= GroupScheduleColumn::Where; ++col)
            grdSchedule->setTextMatrix(row, col, cells.value(col));
    }
}

void frmGroupLog::GetGroupLogs()
{
    m_filling = true;
    lstTypes->clear();
    for (const GroupLogListItem& item : ::GetGroupLogs(m_opening.groupId)) {
        auto* entry = new QListWidgetItem(item.logName, lstTypes);
        entry->setData(Qt::UserRole, item.groupLogId);
    }
    lstTypes->setCurrentRow(-1);
    m_filling = false;
}

void frmGroupLog::setLogEntry(const QString& text)
{
    m_logEntry = text;
    txtLogEntry->setPlainText(text);
}

void frmGroupLog::lstTypes_Click()
{
    QListWidgetItem* item = lstTypes->currentItem();
    if (!item)
        return;
    const qint32 chosen = item->data(Qt::UserRole).toInt();
    const qint32 shown = m_groupLogId;
    // Another template takes the place of the one typed into: it is saved first, dropped, or
    // kept with its own item chosen again. Its own item keeps what was typed.
    if (mChanged && chosen == shown)
        return;
    if (!MayLeaveWithChanges([this] { return mChanged; }, [this] { cmdSave_Click(0); })) {
        selectTemplate(shown);
        return;
    }
    // A save fills the list again.
    selectTemplate(chosen);
    loadTemplate(chosen);
}

void frmGroupLog::selectTemplate(qint32 groupLogId)
{
    const bool filling = m_filling;
    m_filling = true;
    int row = -1;
    for (int i = 0; i < lstTypes->count(); ++i) {
        if (groupLogId > 0 && lstTypes->item(i)->data(Qt::UserRole).toInt() == groupLogId)
            row = i;
    }
    lstTypes->setCurrentRow(row);
    m_filling = filling;
}

void frmGroupLog::loadTemplate(qint32 groupLogId)
{
    const auto entry = GetGroupLog(groupLogId);
    if (!entry)
        return;
    // The text is in place before the category is chosen, so the panel is built and filled once.
    txtLogName->setText(entry->logName);
    setLogEntry(entry->text);
    showGroupLogId(entry->groupLogId);
    m_rowVersion = entry->rowVersion;
    txtSelect[0]->setText(entry->referDate.isValid() ? Vb::shortDate(entry->referDate) : QString());
    txtReferTime->setText(entry->referTime);
    // A category the box lacks (renamed, removed or not the user's) leaves the choice as it was.
    const int index = cboTypes->findText(entry->entryType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        cboTypes->setCurrentIndex(index);
    if (cboTypes->currentIndex() >= 0 && CheckForCategoryDE(cboTypes->currentData().toInt()) > 0)
        DoDEPanel();
    else
        picFrame[2]->hide();
    mChanged = false;
}

// Saving, deleting, clearing.

bool frmGroupLog::refuse(const QString& text, QWidget* focus)
{
    Prompt::msgBox(text);
    if (focus)
        focus->setFocus();
    return false;
}

void frmGroupLog::cmdSave_Click(int index)
{
    if (GroupMaintenanceRefused())
        return;
    if (txtLogName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("Please enter a Name for this Logbook Entry.  Thank you."), txtLogName);
        return;
    }
    if (cboTypes->currentIndex() < 0) {
        refuse(cboTypes->count() > 0 ? QStringLiteral("Please select a Type for this Logbook Entry.  Thank you.")
                                     : NoCategoriesMessage(),
               cboTypes);
        return;
    }
    const auto referDate = Vb::CDate(txtSelect[0]->text().trimmed());
    if (!referDate) {
        refuse(QStringLiteral("Please enter a valid Reference Date for this") +
                   QStringLiteral(" Logbook Entry.  Thank you."),
               txtSelect[0]);
        return;
    }
    if (panelBuiltForChoice())
        maskCardLine();
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("Group Logbook"), txtLogName->text(), {QStringLiteral("none")});
    const QString text = composedText();
    if (TrimBlanks(text).isEmpty()) {
        refuse(QStringLiteral("Please enter some information in the Data Entry Panel.  Thank you."), nullptr);
        return;
    }
    // A cut line would later read back as damaged data, so nothing is cut here.
    if (text.size() > kGroupLogTextLimit) {
        refuse(kTooLong, nullptr);
        return;
    }

    setLogEntry(text);
    GroupLogTemplate entry;
    entry.groupLogId = m_groupLogId;
    entry.groupId = m_opening.groupId;
    entry.logName = txtLogName->text();
    entry.entryType = cboTypes->itemText(cboTypes->currentIndex());
    entry.referDate = *referDate;
    entry.referTime = txtReferTime->text();
    entry.text = text;
    entry.rowVersion = m_rowVersion;
    QSqlError failure;
    const bool stored = m_groupLogId == 0 ? InsertGroupLog(entry).has_value() : UpdateGroupLog(entry, &failure);
    // A failed store has shown its box; the typed template stays for another try, unless the desk
    // asks to see one changed at another desk as it is now stored.
    if (!stored) {
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("entry")))
            lstTypes_Click();
        return;
    }
    ClearGroupLogEntry(index);
    gLastActivity = Clock::now();
    GetGroupLogs();
}

void frmGroupLog::cmdDelete_Click()
{
    if (GroupMaintenanceRefused())
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to confirm that you\rwish to delete this Entry?\r"
                                      "Press <No> to cancel the request."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    if (const auto error = DeleteGroupLog(m_groupLogId)) {
        Prompt::errorBoxProcedure(Db::errorNumber(*error), error->text(), QStringLiteral("DeleteGroupLog"),
                                  QStringLiteral("Module modDatabase"));
        return;
    }
    ClearGroupLogEntry(0);
    gLastActivity = Clock::now();
    GetGroupLogs();
}

void frmGroupLog::cmdClear_Click()
{
    gLastActivity = Clock::now();
    ClearGroupLogEntry(0);
}

void frmGroupLog::ClearGroupLogEntry(int keep)
{
    showGroupLogId(0);
    txtLogName->clear();
    txtSelect[0]->clear();
    txtReferTime->clear();
    m_filling = true;
    lstTypes->setCurrentRow(-1);
    m_filling = false;
    if (keep != 0)
        return;
    picFrame[2]->hide();
    cboTypes->setCurrentIndex(-1);
    cboTypes_Click();
    mChanged = false;
}

// Closing.

bool frmGroupLog::mayClose()
{
    // Yes saves and keeps the window open, whatever the save's outcome.
    return !mChanged || MayCloseWithChanges([this] {
        cmdSave_Click(0);
        return false;
    });
}

void frmGroupLog::cmdExit_Click()
{
    if (!mayClose())
        return;
    gLastActivity = Clock::now();
    m_unloading = true;
    accept();
}

bool frmGroupLog::Form_QueryUnload()
{
    return !mayClose();
}

void frmGroupLog::closeEvent(QCloseEvent* event)
{
    if (!m_unloading && Form_QueryUnload()) {
        event->ignore();
        return;
    }
    m_unloading = true;
    QDialog::closeEvent(event);
}

void frmGroupLog::reject()
{
    // Escape closes as the title bar does, with the question about unsaved changes.
    if (m_unloading)
        QDialog::reject();
    else
        close();
}

// Printing, keys, About.

void frmGroupLog::imgItinerary_Click()
{
    if (!HoldsRightAtClick(QStringLiteral("Others"), kPrintGroupRight, RightHolders::AdministratorsAndRestricted,
                           RightUse::Reads)) {
        RefuseAtClick(QStringLiteral("You are not authorized to print Group Information."));
        return;
    }
    if (lstTypes->count() == 0) {
        Prompt::msgBox(QStringLiteral("Please create some Group Logbook Entries.  Thank you."));
        return;
    }
    // The report prints the stored templates of the group this window serves.
    RegisterPrintContext(kPrintContext,
                         [group = m_opening.groupId, name = m_opening.groupName,
                          arrival = m_opening.fromDate](const QString& control) -> QVariant {
                             if (control == QLatin1String("lblGroupID"))
                                 return QString::number(group);
                             if (control == QLatin1String("lblGroupName"))
                                 return name;
                             if (control == QLatin1String("txtSelect(1)"))
                                 return arrival; // the group's arrival date as the group window shows it
                             return {};
                         });
    frmPrintLH::Show(
        {.reportName = QStringLiteral("PrintGroupItinerary"), .reportTitle = QStringLiteral("Group Itinerary")});
    RegisterPrintContext(kPrintContext, [](const QString&) { return QVariant(); });
}

void frmGroupLog::imgIcon_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void frmGroupLog::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == kKeyR && shift == kShiftCtrl) {
        imgContact_DblClick();
        return;
    }
    HandleFunctionKeys(keyCode, this);
}

void ShowGroupLog(const GroupLogOpening& opening, QWidget* owner)
{
    frmGroupLog window(opening, owner);
    window.Form_Load();
    Prompt::showModal(&window);
}

void frmGroupLog::showGroupLogId(qint32 groupLogId)
{
    m_groupLogId = groupLogId;
    lblGroupLogID->setText(QString::number(groupLogId));
}
