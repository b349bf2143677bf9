/*
 * Runs the event window from opening to closing, except for storing the event and its schedule
 * exceptions. ShowEventManager builds the window, Form_Load fills it from the list's current row
 * or sets it up for a new event, and SetDisplayOptions then shows what the mode and the user's
 * rights allow. Edits reach markChanged through the widgets' change signals, and it raises
 * EventChanged unless m_loading says the program itself is writing the fields. Clearing, stepping
 * to another event and closing look at EventChanged first, so code that fills fields must hold
 * m_loading meanwhile, and EventEditMode must be set before SetDisplayOptions runs.
 */
#include "frmEvent.h"

#include "EventExceptions.h"
#include "EventList.h"
#include "EventRecord.h"
#include "EventRights.h"
#include "EventStore.h"
#include "EventTypeStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/DocumentLinks.h>
#include <common/Files.h>
#include <common/FlexGridDocuments.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/TextFormat.h>
#include <common/UnsavedChanges.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/PhoneNumberOption.h>
#include <startup/UserRights.h>
#include <platform/db/AccountWrites.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using DesignParts::px;

namespace {

const QString kEnteredFormat = QStringLiteral("dddd,  mmmm dd, yyyy   hh:mm am/pm");

// A width of 0 is for columns that hold data for the code, such as the file name that
// grdDocument_DblClick reads back.
struct GridColumn
{
    const char* heading;
    int width;
};

// The column count comes from the list given. Row 0 takes the headings, so 'rows' must be at least
// 1.
void formatGrid(MSFlexGrid* grid, int rows, std::initializer_list<GridColumn> columns)
{
    grid->setFixedCols(0);
    grid->setRows(rows);
    grid->setCols(static_cast<int>(columns.size()));
    int col = 0;
    for (const GridColumn& column : columns) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, column.width);
        grid->setTextMatrix(0, col, QLatin1String(column.heading));
        ++col;
    }
}

// Selects the first entry equal to the text, letter case included; none equal leaves the choice.
void chooseExactly(QComboBox* combo, const QString& text)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

// buildWindow comes first because the widget pointers start as null and the connect methods use
// them directly.
frmEvent::frmEvent(EventList& list, QWidget* parent) : QDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmEvent"));
    setWindowTitle(QStringLiteral("Zedodidur Event Manager"));
    buildWindow();
    connectHandlers();
    connectActions();
    ForwardFunctionKeys(this);
    keepShownException();
}

frmEvent::~frmEvent() = default;

void frmEvent::connectHandlers()
{
    // textChanged also fires when the program calls setText, which is why markChanged tests
    // m_loading.
    for (QLineEdit* box : {txtName, txtLocation, txtTelephone, txtDark, txtTime, txtLowPrice, txtHighPrice})
        connect(box, &QLineEdit::textChanged, this, &frmEvent::EventField_Change);
    connect(txtNotes, &QTextEdit::textChanged, this, &frmEvent::EventField_Change);
    connect(cboEventType, &QComboBox::currentIndexChanged, this, &frmEvent::EventField_Change);
    connect(chkOnList, &QCheckBox::toggled, this, &frmEvent::EventField_Change);
    for (QWidget* box : std::initializer_list<QWidget*>{txtName, txtLocation, txtTelephone, txtTime, txtLowPrice,
                                                        txtHighPrice, txtNotes, txtSelect[0], txtSelect[1]})
        SelectAllOnFocus(box);
    for (QLineEdit* price : {txtLowPrice, txtHighPrice})
        InstallKeyFilter(price, AllowNumericKeys);
    InstallKeyPress(cboEventType, [this](int& keyAscii) { cboEventType_KeyPress(keyAscii); });
    connect(lstEventType, &QListWidget::itemDoubleClicked, this, &frmEvent::lstEventType_DblClick);
    // Qt has no signal for losing focus on these boxes that fits every case here, so eventFilter
    // watches them and calls the LostFocus, KeyDown and arrow-drawing code.
    for (QWidget* watched : std::initializer_list<QWidget*>{txtName, txtTelephone, txtLowPrice, txtHighPrice,
                                                            txtSelect[0], txtSelect[1], picDropDown[0], picDropDown[1]})
        watched->installEventFilter(this);
    // The lambdas capture the index by value, since the loop variable is gone by the time a signal
    // arrives.
    for (int i : {0, 1}) {
        connect(txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
    }
    for (auto it = cmdSave.cbegin(); it != cmdSave.cend(); ++it)
        connect(it.value(), &QPushButton::clicked, this, [this, index = it.key()] { cmdSave_Click(index); });
    connect(cmdClear, &QPushButton::clicked, this, &frmEvent::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEvent::cmdExit_Click);

    // The schedule exceptions.
    connect(grdSchedule, &MSFlexGrid::Click, this, &frmEvent::grdSchedule_Click);
    connect(cmdSaveSE, &QPushButton::clicked, this, &frmEvent::cmdSaveSE_Click);
    connect(cmdDeleteSE, &QPushButton::clicked, this, &frmEvent::cmdDeleteSE_Click);
    connect(cmdClearSE, &QPushButton::clicked, this, &frmEvent::cmdClearSE_Click);
    for (auto it = txtSE.cbegin(); it != txtSE.cend(); ++it)
        connect(it.value(), &QLineEdit::textChanged, this, &frmEvent::txtSE_Change);
}

void frmEvent::FormatGrids()
{
    // The document grid starts with its heading row alone, the schedule grid with the heading and
    // one blank row.
    formatGrid(grdDocument, 1, {{"Link Description", 3750}, {"File Name", 0}, {"", 240}, {"0", 0}});
    formatGrid(grdSchedule, 2, {{"From", 1110}, {"Through", 1110}, {"Exception", 1530}, {"", 240}, {"0", 0}});
}

// Must run before the window is shown. A current row below 1 means no event is chosen, and the
// window then starts a new event with id 0, the user's name and the present time; otherwise it
// loads the event of that row.
void frmEvent::Form_Load()
{
    for (int i : {0, 1})
        picDropDown[i]->setPixmap(DropDownArrow(false));
    FormatGrids();
    setWindowTitle(QStringLiteral("Zedodidur Event Manager - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    // Clearing and filling the combo box changes its index and would otherwise count as an edit by
    // the user.
    m_loading = true;
    cboEventType->clear();
    lstEventType->clear();
    const QList<EventTypeItem> types = GetAllEventTypes();
    for (const EventTypeItem& type : types)
        cboEventType->addItem(type.name, type.typeId);
    // Both lists are filled from the same types in the same order; lstEventType_DblClick relies on
    // equal row numbers.
    for (const EventTypeItem& type : types)
        lstEventType->addItem(type.name);
    // Adding the first entry to an empty combo box selects it, so the choice is taken back to
    // none.
    cboEventType->setCurrentIndex(-1);
    m_loading = false;

    const int current = m_list.CurrentRow();
    if (current < 1) {
        showEventId(0);
        lblWhoEntered->setText(gConciergeName);
        lblWhenEntered->setText(Vb::Format(Clock::now(), kEnteredFormat));
        cmdDelete->setEnabled(false);
        EventEditMode = QStringLiteral("Add");
    } else {
        const qint32 eventId = m_list.EventIdOfRow(current);
        showEventId(eventId);
        loadEvent(eventId);
        EventEditMode = QStringLiteral("Change");
    }
    showStepImages(current);
    EventChanged = false;
    // Reads EventEditMode, so it has to follow the branch above that sets it.
    SetDisplayOptions();
    // Comes after SetDisplayOptions, which ends by taking the default from the Save and Exit
    // buttons.
    setDefaultButton(cmdExit);
}

void frmEvent::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears, but the starting focus is to be set only
    // the first time.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmEvent::Form_Activate()
{
    // A stored event has its name box disabled while maintenance is closed; the focus then goes to
    // the Exit button.
    if (txtName->isEnabled() && txtName->isVisibleTo(this))
        txtName->setFocus();
    else
        cmdExit->setFocus();
}

// Row 0 of the list is its heading, and RowCount counts it. With a RowCount of 6 the events are
// rows 1 to 5: at row 5 the next picture hides because 5 + 1 is 6, and at row 1 the previous
// picture hides. A new event, with a row below 1, shows neither.
void frmEvent::showStepImages(int row)
{
    imgNext[0]->setVisible(row >= 1 && row + 1 != m_list.RowCount());
    imgNext[1]->setVisible(row > 1);
}

bool frmEvent::loadEvent(qint32 eventId)
{
    const auto event = GetTheEvent(eventId);
    if (!event)
        return false;
    // Keeps the setText calls below from marking the event as changed.
    m_loading = true;
    showEventRecord(*event);
    m_loading = false;
    return true;
}

void frmEvent::showEventRecord(const EventRecord& e)
{
    m_rowVersion = e.rowVersion;
    txtName->setText(e.eventName);
    txtSelect[0]->setText(EventBoxDate(e.startingDate));
    txtSelect[1]->setText(EventBoxDate(e.throughDate));
    txtTime->setText(e.eventTime);
    txtDark->setText(e.dark);
    chkOnList->setChecked(e.printOnList);
    txtLocation->setText(e.location);
    txtTelephone->setText(e.telephone);
    txtLowPrice->setText(EventPriceText(e.lowPrice));
    txtHighPrice->setText(EventPriceText(e.highPrice));
    chooseExactly(cboEventType, e.eventType);
    txtNotes->setPlainText(e.notes);
    lblUpdated->setText(EventUpdatedCaption(e));
    // Must come before fillDocuments, which looks up the links by m_eventId.
    showEventId(e.eventId);
    fillDocuments();
    lblWhoEntered->setText(e.enteredBy);
    lblWhenTest->setText(e.entryDate);
    lblWhenEntered->setText(EventEnteredCaption(e));
    fillExceptions();
}

// Reads the links of the event now shown. It runs when an event is loaded and again after the link
// window closes.
void frmEvent::fillDocuments()
{
    FlexGridDocuments documents(grdDocument);
    GetCDocuments(documents, {QStringLiteral("E"), m_eventId});
}

// Works in layers: the mode and the maintenance state decide first what is shown, then the tests
// of rights and options only hide or lock more. Moving a right test above the first block would
// let show() bring its buttons back.
void frmEvent::SetDisplayOptions()
{
    setWindowTitle(QStringLiteral("Zedodidur Event Manager - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::longDate(Clock::today()));
    const QList<QWidget*> commands = {cmdSave[0], cmdSave[1], cmdDelete, cmdClear, cmdDocLink};
    const auto show = [](const QList<QWidget*>& widgets, bool on) {
        for (QWidget* widget : widgets)
            widget->setVisible(on);
    };
    if (EventEditMode != QLatin1String("Change")) {
        for (QLineEdit* box : {txtName, txtSelect[0], txtSelect[1], txtLocation, txtLowPrice, txtHighPrice})
            box->setReadOnly(false);
        show(commands, true);
        // Exceptions belong to a stored event, so a new one has no panel for them.
        picFrame[2]->setVisible(false);
    } else {
        // While maintenance is closed, a stored event can be looked at but its main fields are
        // disabled and the storing buttons hidden.
        const bool open = EventMaintenanceOpen();
        for (QWidget* field :
             std::initializer_list<QWidget*>{txtName, txtTime, txtNotes, txtSelect[0], txtSelect[1], txtLocation,
                                             txtTelephone, cboEventType, txtLowPrice, txtHighPrice, lstEventType})
            field->setEnabled(open);
        show(commands, open);
        picFrame[2]->setVisible(open);
    }
    if (!HoldsRightAtClick(QStringLiteral("Events"), EventRight::Notes)) {
        txtNotes->setReadOnly(true);
        cmdDocLink->setVisible(false);
    }
    // Only a user who may store sees the commands that store; links follow the notes right.
    if (!EventStoreAllowed())
        show({cmdSave[0], cmdSave[1], cmdDelete, cmdClear, cmdSaveSE, cmdDeleteSE}, false);
    // An authorized user passes whatever the other settings are. Without that, any one of the
    // three conditions is enough to hide the button.
    if (!gAuthorized && (gSecureEvents || gRestricted || gConciergeName == QLatin1String("Guest Viewer")))
        cmdDocLink->setVisible(false);
    if (gRestricted && GetBooleanValue(BoolOption::kHideEN)) {
        picFrame[0]->setVisible(false);
        picFrame[1]->setVisible(false);
    }
    cmdSave[0]->setDefault(false);
    cmdExit->setDefault(false);
}

// Empties the window for a new event, as far as SaveButtonIndex asks. With 0 every field is
// cleared; with 1, Save and Repeat, the name, place, prices, type and notes stay and only the
// dates, the ids and the exceptions go, so the same event can be entered again for other dates.
void frmEvent::ClearForAdd()
{
    m_loading = true;
    if (SaveButtonIndex == 0) {
        for (QLineEdit* box : {txtName, txtLocation, txtTelephone, txtDark, txtTime})
            box->clear();
        chkOnList->setChecked(false);
        cboEventType->setCurrentIndex(-1);
        txtLowPrice->setText(QStringLiteral("0"));
        txtHighPrice->setText(QStringLiteral("0"));
        txtNotes->clear();
        // One row is the heading alone, so this drops the listed links.
        grdDocument->setRows(1);
    }
    txtSelect[0]->clear();
    txtSelect[1]->clear();
    showEventId(0);
    showExceptionId(0);
    grdSchedule->setRows(1);
    m_loading = false;
    EventEditMode = QStringLiteral("Add");
    EventChanged = false;
    // Nothing stored to delete.
    cmdDelete->setEnabled(false);
}

// Sets the flag on each of the buttons, so that at most the one given answers the Enter key.
void frmEvent::setDefaultButton(QPushButton* button)
{
    for (QPushButton* each : {cmdSave[0], cmdSave[1], cmdDelete, cmdClear, cmdExit, cmdSaveSE, cmdDeleteSE, cmdClearSE})
        each->setDefault(each == button);
}

// Changes made while m_loading is set are ignored. With 'whenMaintenanceOnly' an edit counts only
// while maintenance is open; without it the edit always counts, but the save buttons are enabled
// and Save made the default only while it is open.
void frmEvent::markChanged(bool whenMaintenanceOnly)
{
    if (m_loading)
        return;
    const bool open = EventMaintenanceOpen();
    if (whenMaintenanceOnly && !open)
        return;
    EventChanged = true;
    if (open) {
        cmdSave[0]->setEnabled(true);
        cmdSave[1]->setEnabled(true);
        setDefaultButton(cmdSave[0]);
    }
}

void frmEvent::EventField_Change()
{
    markChanged(false);
}

// The dates count as changed only while maintenance is open, unlike the other fields.
void frmEvent::txtSelect_Change(int /*index*/)
{
    markChanged(true);
}

void frmEvent::txtName_LostFocus()
{
    if (!GetBooleanValue(BoolOption::kProperCaseName))
        return;
    QString text = txtName->text();
    const QString proper = ProperCaseText(text);
    // Casing the name is no change of its own; earlier edits keep their question.
    const bool changed = EventChanged;
    // setText fires textChanged and so raises EventChanged, which the last line puts back.
    if (proper != txtName->text())
        txtName->setText(proper);
    EventChanged = changed;
}

// Unlike the casing of a name, a reformatted number does count as a change, since the flag is not
// put back here.
void frmEvent::txtTelephone_LostFocus()
{
    QString text = txtTelephone->text();
    const QString formatted = FormatPhoneNumber(text);
    if (formatted != txtTelephone->text())
        txtTelephone->setText(formatted);
}

// Text that is not a number stays as typed. A number gets a thousands separator and two decimals,
// so 1234.5 becomes 1,234.50.
void frmEvent::txtPrice_LostFocus(QLineEdit* box)
{
    const std::optional<double> price = Vb::CDbl(box->text());
    if (!price)
        return;
    const QString formatted = Vb::FormatNumber(*price, QStringLiteral("###,###.#0"));
    if (formatted != box->text())
        box->setText(formatted);
}

void frmEvent::cboEventType_KeyPress(int& keyAscii)
{
    ComboAutoComplete(cboEventType, keyAscii);
}

void frmEvent::lstEventType_DblClick()
{
    // The row number serves as the combo box index because Form_Load fills both in the same order.
    cboEventType->setCurrentIndex(lstEventType->currentRow());
    txtLowPrice->setFocus();
}

void frmEvent::txtSelect_KeyDown(int index, int keyCode)
{
    StepDateBox(txtSelect[index], keyCode);
}

// Leaving an empty through date copies the starting date into it, so a one-day event needs its
// date typed only once.
void frmEvent::txtSelect_LostFocus(int index)
{
    if (index == 1 && txtSelect[1]->text().isEmpty() && !txtSelect[0]->text().trimmed().isEmpty())
        txtSelect[1]->setText(txtSelect[0]->text());
}

void frmEvent::picDropDown_Click(int index)
{
    // value() gives null for an index without a box, which the next test catches together with a
    // locked box.
    QLineEdit* box = txtSelect.value(index);
    if (!box || box->isReadOnly())
        return;
    // A through date without a date of its own starts on the starting date.
    QDate start;
    // For the starting date, or when the starting text is not a date, 'start' stays a null QDate.
    if (index == 1) {
        if (const auto starting = Vb::CDate(txtSelect[0]->text().trimmed()))
            start = *starting;
    }
    // The calendar is placed from the box's position within the window, added to the corner of the
    // window's frame and then moved left and down by this offset.
    const QPoint offset(-px(1200), px(IsWin2000OrLater() ? 780 : 645));
    DropDownDateBox(box, this, frameGeometry().topLeft() + box->mapTo(this, QPoint(0, 0)) + offset, start);
}

// True lets the caller go on, which includes the answer No: the edits are then given up. Only a
// save that did not succeed gives false.
bool frmEvent::askToSaveChanges()
{
    if (!EventChanged || !EventStoreAllowed())
        return true;
    if (Prompt::msgBox(kSaveChangesQuestion, Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return true;
    // Has to be a named variable so that it lives until EditAndSave has returned; an unnamed one
    // would be destroyed at the end of this line.
    const AccountWrites::Checked checked;
    return EditAndSave();
}

void frmEvent::cmdClear_Click()
{
    if (!askToSaveChanges())
        return;
    ClearForAdd();
    EventEditMode = QStringLiteral("Add");
    SetDisplayOptions();
    gLastActivity = Clock::now();
    txtName->setFocus();
}

// A user who may not store is not asked, as there would be no way to save.
bool frmEvent::mayClose()
{
    if (!EventStoreAllowed())
        return true;
    // The event first: an exception is stored for a stored event.
    return MayLeaveWithChanges([this] { return EventChanged || exceptionTyped(); },
                               [this] {
                                   // The order of the tests matters: a refused save of the event
                                   // stops here, and the exception is looked at only after the
                                   // event is stored or was unchanged.
                                   if ((!EventChanged || EditAndSave()) && exceptionTyped())
                                       cmdSaveSE_Click();
                               });
}

void frmEvent::cmdExit_Click()
{
    if (!mayClose())
        return;
    gLastActivity = Clock::now();
    // close() leads to reject(), which would put the close question a second time without this
    // flag.
    m_closingByButton = true;
    close();
    m_closingByButton = false;
}

// The result is the reverse of mayClose, since true cancels the closing. Modes other than 0 close
// without a question.
bool frmEvent::Form_QueryUnload(int unloadMode)
{
    if (unloadMode != 0)
        return false;
    return !mayClose();
}

// Returning before QDialog::reject is what keeps the window open.
void frmEvent::reject()
{
    // The close box and Escape end here (a shown window's close event calls this too).
    if (!m_closingByButton && Form_QueryUnload(0))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

// Stands in for the lost-focus and key-down events of the boxes. A handler runs before the box
// itself sees the event.
bool frmEvent::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        if (watched == txtName)
            txtName_LostFocus();
        else if (watched == txtTelephone)
            txtTelephone_LostFocus();
        else if (watched == txtLowPrice || watched == txtHighPrice)
            txtPrice_LostFocus(static_cast<QLineEdit*>(watched));
        else if (watched == txtSelect[1])
            txtSelect_LostFocus(1);
    }
    for (int i : {0, 1}) {
        if (watched == txtSelect[i] && type == QEvent::KeyPress)
            txtSelect_KeyDown(i, DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()));
        if (watched == picDropDown[i])
            ShowDropDownPress(picDropDown[i], type);
    }
    // The event is passed on rather than swallowed, so the box still handles its own focus and
    // keys.
    return QDialog::eventFilter(watched, event);
}

// Goes by the chosen entry and not by currentText, so text typed without choosing an entry gives
// an empty result.
QString frmEvent::chosenType() const
{
    return cboEventType->currentIndex() < 0 ? QString() : cboEventType->itemText(cboEventType->currentIndex());
}

// The window lives on the stack and is gone when the modal call returns, so the list need only
// last for this call.
void ShowEventManager(QWidget* owner, EventList& list)
{
    frmEvent window(list, owner);
    window.Form_Load();
    Prompt::showModal(&window);
}

// Sets the number and its label together so that they cannot differ.
void frmEvent::showEventId(qint32 eventId)
{
    m_eventId = eventId;
    lblEventID->setText(QString::number(eventId));
}
