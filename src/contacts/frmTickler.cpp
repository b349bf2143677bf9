/*
 * Keeps the dated status messages of one owner, a logbook category or a contact, given by the key
 * passed to the constructor. Form_Load resolves the owner, puts its name into the sample texts and
 * fills the list; a double-click brings a listed message into the editor, and Save inserts for id
 * 0 or else updates against the row version read with the list. The days of the week live in
 * m_workSchedule, a mask of 0 and 1 that follows the tick boxes. Closing runs through reject(),
 * which compares editor and template with their saved values first.
 */
#include "frmTickler.h"

#include "ContactCommandRights.h"
#include "ContactStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <logbook/CategoryStore.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The position is the index of the tick box and of the mask character, Sunday being 0.
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const QString kNoDays = QStringLiteral("0000000");
const QString kTemplateStart = QStringLiteral("~~~ ");
const QString kDefaultTemplate = QStringLiteral("~~~ X");

// Grid columns.
constexpr int kColStart = 0;
constexpr int kColThrough = 1;
constexpr int kColDays = 2;
constexpr int kColMessage = 3;
// Column 4 is a narrow blank one; the id behind it has width 0 and is read by the double-click.
constexpr int kColId = 5;

// A line break in our boxes is a line feed; the lines are joined without a blank.
QString withoutLineBreaks(QString text)
{
    // CR LF goes first, since removing the LF alone would leave the CR behind. The words meet:
    // Call and back on two lines become Callback.
    return text.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\n'));
}

QString withOwner(QString text, const QString& name)
{
    return text.replace(kTicklerPlaceholder, name);
}

// A stored date as the desk shows it.
QString shownDate(const QString& stored)
{
    const auto date = Vb::CDate(stored);
    return date ? Vb::shortDate(*date) : stored;
}

} // namespace

frmTickler::frmTickler(const QString& ownerKey, QWidget* parent) : QDialog(parent), m_ownerKey(ownerKey)
{
    setObjectName(QStringLiteral("frmTickler"));
    setWindowTitle(QStringLiteral("Maintain Dated Status Messages"));
    buildWindow();
    ForwardFunctionKeys(this);
    for (int i : {0, 1}) {
        txtSelect[i]->installEventFilter(this);
        picDropDown[i]->installEventFilter(this);
        connect(txtSelect[i], &QLineEdit::textChanged, this, [this] { setDefaultButton(cmdSave); });
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        SelectAllOnFocus(txtSelect[i]);
    }
    connect(chkSelect, &QCheckBox::toggled, this, &frmTickler::chkSelect_Click);
    for (int i = 0; i < 7; ++i) {
        chkWorkSchedule[i]->installEventFilter(this);
        connect(chkWorkSchedule[i], &QCheckBox::toggled, this, [this, i] { chkWorkSchedule_Click(i); });
    }
    connect(imgClear, &ClickLabel::clicked, this, &frmTickler::imgClear_Click);
    connect(txtTMessage, &QPlainTextEdit::textChanged, this, &frmTickler::txtTMessage_Change);
    // Mouse events of a text box arrive at its viewport, so the filter sits there and not on the
    // box.
    for (auto it = txtSample.cbegin(); it != txtSample.cend(); ++it)
        it.value()->viewport()->installEventFilter(this);
    txtTemplate->installEventFilter(this);
    connect(txtTemplate, &QPlainTextEdit::textChanged, this, [this] {
        if (txtTemplate->toPlainText().size() > kMaxText) {
            // This raises the signal once more, but the cut text is within the limit and passes.
            // The cursor goes back to the end because setPlainText moves it to the start.
            txtTemplate->setPlainText(txtTemplate->toPlainText().left(kMaxText));
            txtTemplate->moveCursor(QTextCursor::End);
        }
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmTickler::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTickler::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmTickler::cmdClear_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTickler::cmdClose_Click);
    connect(cmdSaveT, &QPushButton::clicked, this, &frmTickler::cmdSaveT_Click);
    connect(grdTickler, &MSFlexGrid::DblClick, this, &frmTickler::grdTickler_DblClick);
}

// Switching the others off lets Enter follow what happened last: Save after an edit, the
// template's Save while that box has the focus, Close after loading.
void frmTickler::setDefaultButton(QPushButton* button)
{
    for (QPushButton* each : {cmdSave, cmdDelete, cmdClear, cmdClose, cmdSaveT})
        each->setDefault(each == button);
}

void frmTickler::Form_Load()
{
    // Runs at every return, the early one without an owner included, so that what loading put into
    // the boxes does not count as unsaved.
    const auto keepShown = qScopeGuard([this] {
        keepMessage();
        m_savedTemplate = txtTemplate->toPlainText();
    });
    for (int i : {0, 1})
        picDropDown[i]->setPixmap(DropDownArrow(false));
    m_owner = ParseTicklerKey(m_ownerKey);
    if (!m_owner) {
        // No owner to keep messages for: the window shows nothing and saves nothing.
        lblCaption[1]->clear();
        for (QPushButton* button : {cmdSave, cmdDelete, cmdSaveT})
            button->setEnabled(false);
        FormatStatusMessageGrid();
        setDefaultButton(cmdClose);
        return;
    }
    if (m_owner->kind == QLatin1Char('L')) {
        m_ownerName = GetLogTypeName(m_owner->id);
        lblCaption[1]->setText(QStringLiteral("Logbook Category - ") + m_ownerName);
    } else {
        m_ownerName = GetContactName(m_owner->id);
        lblCaption[1]->setText(QStringLiteral("Contact Named - ") + m_ownerName);
    }
    const QString storedTemplate = GetStringValue(QStringLiteral("Tickler"));
    // A stored text that is just the placeholder gives the default template and no sixth sample.
    // An empty one leaves the template box as it was built.
    if (storedTemplate == kTicklerPlaceholder) {
        txtTemplate->setPlainText(kDefaultTemplate);
    } else if (!storedTemplate.isEmpty()) {
        txtSample[5]->setPlainText(withOwner(storedTemplate, m_ownerName));
        txtSample[5]->setVisible(true);
        txtTemplate->setPlainText(storedTemplate);
    }
    for (int i = 0; i <= 4; ++i)
        txtSample[i]->setPlainText(withOwner(txtSample[i]->toPlainText(), m_ownerName));
    FormatStatusMessageGrid();
    fillGrid();
    setDefaultButton(cmdClose);
}

void frmTickler::FormatStatusMessageGrid()
{
    grdTickler->setFixedCols(0);
    grdTickler->setRows(1);
    grdTickler->setCols(6);
    const std::pair<const char*, int> columns[] = {
        {"Starting Date", 1200}, {"Through Date", 1200}, {"Days of Week", 1500}, {"Message", 7020}, {"", 240}, {"", 0}};
    for (int col = 0; col < 6; ++col) {
        grdTickler->setTextMatrix(0, col, QLatin1String(columns[col].first));
        grdTickler->setColWidth(col, columns[col].second);
        grdTickler->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdTickler->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
}

void frmTickler::fillGrid()
{
    if (!m_owner)
        return;
    const auto rows = GetTicklers(*m_owner);
    // A failed read keeps the old rows and their versions together.
    if (!rows)
        return;
    grdTickler->setRows(1);
    m_messageVersions.clear();
    for (const TicklerRow& row : *rows) {
        m_messageVersions.insert(row.ticklerId, row.rowVersion);
        grdTickler->AddItem(row.startingDate + QLatin1Char('\t') + row.throughDate + QLatin1Char('\t') + row.dayOfWeek +
                            QLatin1Char('\t') + row.message + QStringLiteral("\t\t") + QString::number(row.ticklerId));
    }
}

void frmTickler::setTicklerId(qint32 id)
{
    m_ticklerId = id;
    lblTicklerID->setText(QString::number(id));
}

// Empties the editor for a new message without asking. The snapshot comes last, since it has to
// match the empty boxes.
void frmTickler::ClearStatusMessage()
{
    setTicklerId(0);
    txtTMessage->clear();
    txtSelect[0]->clear();
    txtSelect[1]->clear();
    chkSelect->setChecked(false);
    for (int i = 0; i < 7; ++i)
        tickDay(i, false);
    keepMessage();
}

// toggled comes only when the tick changes, so the handler is called by hand as well; running it
// twice gives the same mask.
void frmTickler::tickDay(int index, bool on)
{
    chkWorkSchedule[index]->setChecked(on);
    chkWorkSchedule_Click(index); // the mask follows even when the tick did not change
}

void frmTickler::chkSelect_Click()
{
    fraDoW->setVisible(chkSelect->isChecked());
}

void frmTickler::chkWorkSchedule_Click(int index)
{
    // One character per day from Sunday on: Monday and Friday ticked give 0100010.
    m_workSchedule[index] = chkWorkSchedule[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    lblWorkSchedule->setText(m_workSchedule);
    setDefaultButton(cmdSave);
}

void frmTickler::imgClear_Click()
{
    for (int i = 0; i < 7; ++i)
        tickDay(i, false);
}

void frmTickler::txtTMessage_Change()
{
    const QString text = txtTMessage->toPlainText();
    if (text.size() > kMaxText) {
        txtTMessage->setPlainText(text.left(kMaxText));
        txtTMessage->moveCursor(QTextCursor::End);
        return; // the change runs again for the cut text
    }
    lblCounter->setText(QString::number(kMaxText - text.size()));
    setDefaultButton(cmdSave);
}

void frmTickler::txtSample_DblClick(int index)
{
    txtTMessage->setPlainText(txtSample[index]->toPlainText());
}

void frmTickler::txtTemplate_GotFocus()
{
    setDefaultButton(cmdSaveT);
    // Selects the first X so that typing replaces it; in the default template that is position 4.
    // A template without one keeps the cursor where it is.
    const qsizetype x = txtTemplate->toPlainText().indexOf(QLatin1Char('X'));
    if (x < 0)
        return;
    QTextCursor cursor = txtTemplate->textCursor();
    cursor.setPosition(static_cast<int>(x));
    cursor.setPosition(static_cast<int>(x) + 1, QTextCursor::KeepAnchor);
    txtTemplate->setTextCursor(cursor);
}

void frmTickler::txtSelect_KeyDown(int index, int keyCode)
{
    StepDateBox(txtSelect[index], keyCode);
}

void frmTickler::picDropDown_Click(int index)
{
    QDate start;
    if (index == 1)
        start = Vb::CDate(txtSelect[0]->text().trimmed()).value_or(QDate());
    // Just below the box, as the drop-down of a combo box opens.
    const QPoint below = txtSelect[index]->mapToGlobal(QPoint(3, txtSelect[index]->height()));
    DropDownDateBox(txtSelect[index], this, below, start);
}

// Checks the editor for a save and returns the two dates, which are written only when every check
// has passed. On the way it also ticks the days from the range and takes line breaks out of the
// message, so callers read mask and text afterwards.
bool frmTickler::checkedDates(QDate* start, QDate* through)
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        Prompt::msgBox(text);
        focus->setFocus();
        return false;
    };
    const auto starting = Vb::CDate(txtSelect[0]->text().trimmed());
    if (!starting)
        return refuse(QStringLiteral("Please enter a valid Starting Date for this Message.  Thank you."), txtSelect[0]);
    const auto ending = Vb::CDate(txtSelect[1]->text().trimmed());
    if (chkSelect->isChecked()) {
        if (!m_workSchedule.contains(QLatin1Char('1')))
            return refuse(QStringLiteral("You must select at least one Day of the Week to display the Message."),
                          chkWorkSchedule[0]);
    } else {
        // The days come from the range: each day of a range under a week, else every day.
        for (int i = 0; i < 7; ++i)
            tickDay(i, false);
        // Without a valid end 7 is assumed, and the limit of 6 below then ticks all seven days. An
        // end before the start is negative: no day is ticked and the check further down refuses
        // it.
        const qint64 days = ending ? starting->daysTo(*ending) : 7;
        // Both ends count: Friday to Sunday is 2 days apart and ticks 5, 6 and 0, as Qt numbers
        // Sunday 7 and 7 % 7 is 0.
        for (qint64 n = 0; n <= std::min<qint64>(days, 6); ++n)
            tickDay(starting->addDays(n).dayOfWeek() % 7, true);
    }
    if (txtTMessage->toPlainText().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the Message to be presented.  Thank you."), txtTMessage);
    const QString oneLine = withoutLineBreaks(txtTMessage->toPlainText());
    if (oneLine != txtTMessage->toPlainText())
        txtTMessage->setPlainText(oneLine);
    // A blank Through Date means no end and is passed on as the last day of 9999; equal dates are
    // allowed and give one day.
    if (txtSelect[1]->text().trimmed().isEmpty()) {
        *through = QDate(9999, 12, 31);
    } else if (!ending) {
        return refuse(QStringLiteral("Please enter a valid Through Date for this Message.  Thank you."), txtSelect[1]);
    } else if (*ending < *starting) {
        return refuse(QStringLiteral("The Through Date must be Equal to or Later than the Starting Date.  Thank you."),
                      txtSelect[1]);
    } else {
        *through = *ending;
    }
    *start = *starting;
    return true;
}

void frmTickler::cmdSave_Click()
{
    if (refusedAtClick() || !m_owner)
        return;
    QDate start, through;
    if (!checkedDates(&start, &through))
        return;
    const qint32 ticklerId = m_ticklerId;
    // Taken after checkedDates, which may have changed both the ticks and the message.
    const QString mask = m_workSchedule;
    const QString message = txtTMessage->toPlainText();
    QSqlError failure;
    // Id 0 inserts; the update sends the version noted when the message was loaded, and it alone
    // fills failure.
    const bool stored = ticklerId == 0
                            ? InsertTickler(*m_owner, start, through, mask, message)
                            : UpdateTickler(ticklerId, m_shownMessageVersion, start, through, mask, message, &failure);
    if (!stored) {
        // The box was shown, or the list shows a message changed at another desk as now stored;
        // the editor keeps what was typed.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("message")))
            fillGrid();
        return;
    }
    // Also brings the saved values up to date, by which reject() recognises that the save went
    // through.
    ClearStatusMessage();
    fillGrid();
    gLastActivity = Clock::now();
    cmdClose->setFocus();
}

bool frmTickler::refusedAtClick() const
{
    // The right of the button that opened the window, asked again of whoever is logged on now: a
    // contact's messages need the contact manager's, a category's the Administration pane's.
    const bool category = m_owner && m_owner->kind == QLatin1Char('L');
    return category ? !RightAtClick(QStringLiteral("Administration"), 3, kAdministrationRefusal)
                    : !ContactCommandAllowed(ContactCommand::StatusMessages);
}

void frmTickler::cmdDelete_Click()
{
    if (refusedAtClick())
        return;
    // The message in the editor is deleted, not the row marked in the list; 0 means none was
    // loaded.
    if (m_ticklerId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Message you wish to delete.  Thank you."));
    } else if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Message.\r"
                                             "Press <No> if you DO NOT wish to delete."),
                              Prompt::Buttons::YesNo) == Prompt::Answer::Yes) {
        DeleteTickler(m_ticklerId);
        ClearStatusMessage();
        fillGrid();
        cmdClose->setFocus();
    }
    gLastActivity = Clock::now();
}

void frmTickler::cmdClear_Click()
{
    gLastActivity = Clock::now();
    ClearStatusMessage();
}

// The editor as one comparable list; the mask is in it, so a changed tick counts as a change. The
// template is compared apart because it is saved apart.
QStringList frmTickler::messageValues() const
{
    return {txtSelect[0]->text(), txtSelect[1]->text(), txtTMessage->toPlainText(), m_workSchedule,
            QString::number(chkSelect->isChecked())};
}

bool frmTickler::hasUnsavedChanges() const
{
    // Without an owner nothing can be saved, so nothing counts as unsaved.
    return m_owner && (messageValues() != m_savedMessage || txtTemplate->toPlainText() != m_savedTemplate);
}

void frmTickler::cmdClose_Click()
{
    reject();
}

void frmTickler::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); },
            [this] {
                if (messageValues() != m_savedMessage)
                    cmdSave_Click();
                // A message save that was refused leaves the values different, and the template is
                // then not saved either. If only the template changed, the first step is skipped
                // and this one runs.
                if (messageValues() == m_savedMessage && txtTemplate->toPlainText() != m_savedTemplate)
                    cmdSaveT_Click();
            }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

void frmTickler::cmdSaveT_Click()
{
    if (refusedAtClick() || !m_owner)
        return;
    QString text = withoutLineBreaks(txtTemplate->toPlainText());
    // Call X becomes ~~~ Call X; a text that has the beginning already is not given a second one.
    if (!text.startsWith(kTemplateStart))
        text = kTemplateStart + text;
    txtTemplate->setPlainText(text);
    SaveTicklerOption(text);
    txtSample[5]->setPlainText(withOwner(text, m_ownerName));
    txtSample[5]->setVisible(true);
    m_savedTemplate = text;
}

void frmTickler::grdTickler_DblClick()
{
    // MouseRow tells where the double-click fell, so one on the heading is ignored even while a
    // row is current.
    const int row = grdTickler->MouseRow();
    if (row < 1 || grdTickler->Rows() < 2 || row >= grdTickler->Rows())
        return;
    grdTickler->setRow(row);
    grdTickler->setColSel(grdTickler->Cols() - 1);
    txtSelect[0]->setText(shownDate(grdTickler->TextMatrix(row, kColStart)));
    const QString through = grdTickler->TextMatrix(row, kColThrough);
    // No end shows as blank, and checkedDates turns a blank back into no end.
    txtSelect[1]->setText(through == kTicklerNoEnd ? QString() : shownDate(through));
    txtTMessage->setPlainText(grdTickler->TextMatrix(row, kColMessage));
    setTicklerId(grdTickler->TextMatrix(row, kColId).toInt());
    m_shownMessageVersion = m_messageVersions.value(grdTickler->TextMatrix(row, kColId).toInt());
    const QString days = grdTickler->TextMatrix(row, kColDays);
    // The days column holds the short names, so a text with Mon in it ticks box 1.
    for (int i = 0; i < 7; ++i)
        tickDay(i, days.contains(QLatin1String(kDays[i])));
    // Switched on so that a save keeps the loaded days; off, checkedDates would work them out anew
    // from the dates.
    chkSelect->setChecked(true);
    keepMessage();
}

// Reacts to events of the watched boxes and passes them on to the base; only a double-click on a
// sample stops here, so the text box does not select a word as well.
bool frmTickler::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    for (int i : {0, 1}) {
        if (watched == txtSelect[i] && type == QEvent::KeyPress)
            txtSelect_KeyDown(i, DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key()));
        if (watched == picDropDown[i])
            ShowDropDownPress(picDropDown[i], type);
    }
    for (int i = 0; i < 7; ++i) {
        if (watched == chkWorkSchedule[i] && (type == QEvent::FocusIn || type == QEvent::FocusOut))
            shpSchedule[i]->setVisible(type == QEvent::FocusIn);
    }
    for (auto it = txtSample.cbegin(); it != txtSample.cend(); ++it) {
        if (watched == it.value()->viewport() && type == QEvent::MouseButtonDblClick) {
            txtSample_DblClick(it.key());
            return true;
        }
    }
    if (watched == txtTemplate && type == QEvent::FocusIn)
        txtTemplate_GotFocus();
    return QDialog::eventFilter(watched, event);
}
