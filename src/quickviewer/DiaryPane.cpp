/*
 * Runs the diary frame of the quick viewer: one grid that shows a day's notes or its group
 * meetings, and one editor that adds new notes or changes a chosen one. The day comes from the
 * window's txtSelect[5] and the group from cboDiaryGroup; GetNotes reads both, queries the store
 * and fills the grid and mNotes in step. A double-click loads a row into the editor, and m_noteId
 * then decides whether cmdSave_Click updates that note or inserts dated ones. GetNotes also
 * empties the editor, so steps that could drop typing ask mayLeaveNote first. InstallNotePanes
 * ties this and the other note panes to the window's hooks.
 */
#include "DiaryPane.h"

#include "CategoryPanes.h"
#include "DiaryStore.h"
#include "DocumentPanes.h"
#include "DocumentStore.h"
#include "QuarterCalendar.h"
#include "QuickViewerReport.h"
#include "frmQuickViewer.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <functional>

using namespace DesignParts;

namespace {

// The repeats of a group meeting, as their option buttons name them.
const char* const kDiaryRepeats[4] = {"Daily", "Weekly", "BiWeekly", "Monthly"};
const QString kNotesView = QStringLiteral("Daily Diary");
const QString kEventsView = QStringLiteral("Group Events");
// The edit box has no length limit of its own; txtDailyNotes_Change cuts the text to this and
// counts down from it.
constexpr int kNoteLength = 250;
// The grid column with a row's key: the note's id in the notes view, the line's key in the group
// view. It is also the last column, so a selection from 0 to here covers the whole row.
constexpr int kKeyCol = 4;

// The colour of colour-coded notes: the number in the first ten characters of the site's
// option; the window-text colour when it holds none.
qint32 siteNoteColour(const QWidget* grid)
{
    // An empty option or one with other text in it leaves ok false. A number outside 0 to 16777215
    // (0xFFFFFF) is no colour either, and both fall through to the window-text colour.
    bool ok = false;
    const qint64 number = GetStringValue(QStringLiteral("ColorProfile")).left(10).trimmed().toLongLong(&ok);
    if (ok && number >= 0 && number <= 0xFFFFFF)
        return qint32(number);
    return MSFlexGrid::toOleColor(grid->palette().color(QPalette::WindowText));
}

} // namespace

// The window keeps one diary pane: the first call makes it as a direct child, and later calls find
// it there. The window deletes it with its other children.
DiaryPane* DiaryPane::of(frmQuickViewer& window)
{
    if (auto* pane = window.findChild<DiaryPane*>(QString(), Qt::FindDirectChildrenOnly))
        return pane;
    return new DiaryPane(window);
}

// The window is both parent and reference, so w stays valid as long as the pane lives. build comes
// before keepShownNote, which reads the note box and the colour box.
DiaryPane::DiaryPane(frmQuickViewer& window) : QObject(&window), w(window)
{
    setObjectName(QStringLiteral("DiaryPane"));
    build();
    keepShownNote();
}

void DiaryPane::build()
{
    cmdDiaryShow = button(QStringLiteral("cmdDiaryShow"), kNotesView);
    cmdDiaryShow->setAutoDefault(false);
    // Indexes 2 and 3 are the ones imgMove_DblClick accepts; entries 0 and 1 of imgMove stay null.
    for (int i : {2, 3}) {
        imgMove[size_t(i)] = named(new ClickLabel, QStringLiteral("imgMove"), i);
        imgMove[size_t(i)]->setPixmap(
            CachedStandardIcon(i == 2 ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight).pixmap(16, 16));
        imgMove[size_t(i)]->setToolTip(i == 2 ? QStringLiteral("Double-Click to see the previous date")
                                              : QStringLiteral("Double-Click to see the next date"));
        connect(imgMove[size_t(i)], &ClickLabel::doubleClicked, this, [this, i] { imgMove_DblClick(i); });
    }
    txtDailyNotes = named(new QPlainTextEdit, QStringLiteral("txtDailyNotes"));
    txtDailyNotes->setFixedHeight(px(900));
    lblCounterDN = named(new QLabel(QString::number(kNoteLength)), QStringLiteral("lblCounterDN"));
    chkColorCode = named(new QCheckBox(QStringLiteral("Color Code this Entry")), QStringLiteral("chkColorCode"));
    lblDailyNotes = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblDailyNotes"));
    lblDailyNotes->hide();
    lblNoteWho = named(new QLabel, QStringLiteral("lblNoteWho"));
    lblNoteWho->hide();
    for (int i = 0; i < 4; ++i) {
        optRecurDD[size_t(i)] =
            named(new QRadioButton(QLatin1String(kDiaryRepeats[i])), QStringLiteral("optRecurDD"), i);
        // The clicked signal comes from the user alone; setChecked in code does not raise it, so
        // resetEditor calls optRecurDD_Click itself.
        connect(optRecurDD[size_t(i)], &QRadioButton::clicked, this, [this, i] { optRecurDD_Click(i); });
    }
    optRecurDD[0]->setChecked(true);
    fraFramerDD[0] = qobject_cast<QFrame*>(w.fraFramerDD);
    txtDoM = named(new QLineEdit, QStringLiteral("txtDoM"));
    txtDoM->setMaxLength(2);
    InstallKeyFilter(txtDoM, &AllowNumericKeys);
    txtDoM->setFixedWidth(px(500));
    fraFramerDD[1] = named(new QFrame, QStringLiteral("fraFramerDD"), 1);
    {
        auto* inner = new QHBoxLayout(fraFramerDD[1]);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(new QLabel(QStringLiteral("Day of the Month:")));
        inner->addWidget(txtDoM);
        inner->addWidget(new QLabel(QStringLiteral("Note:  Enter '99' to set task for the Last Day of each month.")));
    }
    lblEvery = named(new QLabel(QStringLiteral("Every")), QStringLiteral("lblEvery"));
    lblDoWD = named(new QLabel, QStringLiteral("lblDoWD"));
    fraFramerDD[2] = named(new QFrame, QStringLiteral("fraFramerDD"), 2);
    {
        auto* inner = new QHBoxLayout(fraFramerDD[2]);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(lblEvery);
        inner->addWidget(lblDoWD);
        inner->addStretch(1);
    }
    fraFramerDD[1]->hide();
    fraFramerDD[2]->hide();

    // The editor frame: the date range row of the window, then the repetition and the note.
    auto* editor = new QVBoxLayout;
    // Moving the window's date row into a holder takes the layout off fraFramerDD. This has to
    // happen before the new layout is set below, as Qt refuses a second layout on a widget that
    // still has one.
    QLayout* dates = w.fraFramerDD->layout();
    auto* holder = new QWidget;
    holder->setLayout(dates);
    editor->setContentsMargins(0, 0, 0, 0);
    editor->addWidget(holder);
    editor->addWidget(
        widgetsInRow({optRecurDD[0], optRecurDD[1], optRecurDD[2], optRecurDD[3], fraFramerDD[1], fraFramerDD[2]}));
    editor->addWidget(new QLabel(QStringLiteral("Note: will use selected Group, if any")));
    editor->addWidget(txtDailyNotes);
    editor->addWidget(widgetsInRow(
        {chkColorCode, new QLabel(QStringLiteral("Characters left:")), lblCounterDN, lblDailyNotes, lblNoteWho}));
    w.fraFramerDD->setLayout(editor);
    static_cast<QFrame*>(w.fraFramerDD)->setFrameShape(QFrame::StyledPanel);

    // Relies on the window's own arrangement: the second item in frame 11's column must be a
    // widget with a horizontal layout. The arrows go to its left end and the view switch just
    // before its last item.
    auto* column = qobject_cast<QVBoxLayout*>(w.fraFrame[11]->layout());
    auto* top = qobject_cast<QHBoxLayout*>(column->itemAt(1)->widget()->layout());
    top->insertWidget(0, imgMove[2]);
    top->insertWidget(1, imgMove[3]);
    top->insertWidget(top->count() - 1, cmdDiaryShow);

    MSFlexGrid* grid = w.grdDaily;
    grid->setWordWrap(true);
    connect(grid, &MSFlexGrid::DblClick, this, &DiaryPane::grdDaily_DblClick);
    connect(cmdDiaryShow, &QPushButton::clicked, this, &DiaryPane::cmdDiaryShow_Click);
    connect(w.cmdOtherGroup, &QPushButton::clicked, this, &DiaryPane::cmdOtherGroup_Click);
    w.cmdOtherGroup->setToolTip(QStringLiteral("Maintain the List of Diary Groups"));
    // A group chosen or completed from what was typed shows its notes; the refills as the pane opens do not.
    InstallComboAutoComplete(w.cboDiaryGroup);
    connect(w.cboDiaryGroup, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && w.shownFrame() == 11)
            cboDiaryGroup_Click();
    });
    connect(txtDailyNotes, &QPlainTextEdit::textChanged, this, &DiaryPane::txtDailyNotes_Change);
    // The start date drives the weekday label and the day of the month in the repetition row.
    connect(w.txtSelect[8], &QLineEdit::textChanged, this, &DiaryPane::txtSelect8_Change);
    // textEdited answers typing only, so the day that txtSelect8_Change fills in does not make
    // Save the default button.
    connect(txtDoM, &QLineEdit::textEdited, this, [this] { w.cmdSave[5]->setDefault(true); });
}

// The one place that changes m_noteId, so the hidden label cannot drift from it.
void DiaryPane::setNoteId(qint32 noteId)
{
    m_noteId = noteId;
    lblDailyNotes->setText(QString::number(noteId));
}

void DiaryPane::setGroupEvents(bool groupEvents)
{
    m_groupEvents = groupEvents;
    cmdDiaryShow->setText(groupEvents ? kEventsView : kNotesView);
}

// Takes the baseline that noteTyped compares with. It has to follow each load or clearing of the
// editor, or the pane would take its own filling for the user's typing.
void DiaryPane::keepShownNote()
{
    mShownNote = TypedValues({txtDailyNotes, chkColorCode});
}

bool DiaryPane::noteTyped() const
{
    // A colour chosen alone is no note yet.
    if (m_noteId == 0 && txtDailyNotes->toPlainText().trimmed().isEmpty())
        return false;
    // For a stored note, emptying the text or switching the colour counts as a change too.
    return TypedValues({txtDailyNotes, chkColorCode}) != mShownNote;
}

// Called before a step that would replace the editor's content. The save it offers is the ordinary
// cmdSave_Click, which can end without saving, for example on a bad date range, and then leaves
// the typed note in the editor.
bool DiaryPane::mayLeaveNote()
{
    return MayLeaveWithChanges([this] { return noteTyped(); }, [this] { cmdSave_Click(); });
}

// The day is not set here: GetNotes takes it from txtSelect[5] as the window left it.
void DiaryPane::Open()
{
    // The window has just refilled the group box: no group is chosen, so every note shows.
    w.cboDiaryGroup->setCurrentIndex(-1);
    // Back on the notes, whichever view was left.
    setGroupEvents(false);
    w.fraFramerDD->show();
    GetNotes();
}

// Puts the chosen day in the heading and refills whichever view is on. It does not ask about a
// typed note although GetNotes drops it, so callers go through mayLeaveNote first.
void DiaryPane::ShowDiaryDay()
{
    // An empty or unreadable date counts as today. GetNotes and GetGroupDiary read the same box by
    // the same rule, so heading and list show the same day.
    const QDate day = Vb::CDate(w.txtSelect[5]->text().trimmed()).value_or(Clock::today());
    w.lblDiaryDate->setText(Vb::Format(day, QStringLiteral("dddd")) + QStringLiteral(", ") + Vb::shortDate(day));
    if (showingGroupEvents())
        GetGroupDiary();
    else
        GetNotes();
}

// Starts a new note in the editor, then lists the day's notes. The editor is emptied before the
// query, so it is blank even when the query fails.
void DiaryPane::GetNotes()
{
    txtDailyNotes->clear();
    setNoteId(0);
    m_noteWho.clear();
    lblNoteWho->clear();
    mAuthorId = 0;
    // Follows the clearing above, so an untouched editor does not count as typed.
    keepShownNote();
    // Enter closes the pane until text is entered; txtDailyNotes_Change then makes Save the
    // default again. Clearing the box above does not, as that handler ignores empty text.
    w.cmdSave[5]->setDefault(false);
    w.cmdClose[10]->setDefault(true);
    txtDailyNotes->setFocus();
    const QDate day = Vb::CDate(w.txtSelect[5]->text().trimmed()).value_or(Clock::today());
    // With no group chosen the name is empty, which the store takes as notes of every group.
    const QString group = w.cboDiaryGroup->currentIndex() >= 0 ? w.cboDiaryGroup->currentText() : QString();
    StoreStatus status;
    const auto notes = ::GetNotes(day, group, &status);
    MSFlexGrid* grid = w.grdDaily;
    grid->setRedraw(false);
    // Drops all but the heading row, so notes start at row 1 and row r belongs to mNotes[r - 1].
    grid->setRows(1);
    grid->setHighLight(false);
    // A failed query gives an empty list here and is reported at the end.
    mNotes = notes.value_or(QList<DayNoteRow>());
    QList<MSFlexGrid::RowFill> rows;
    const qint32 plain = MSFlexGrid::toOleColor(grid->palette().color(QPalette::WindowText));
    const qint32 coded = siteNoteColour(grid);
    for (const DayNoteRow& note : mNotes) {
        // A stored date in another form than yyyy/MM/dd is shown as it stands rather than left
        // blank.
        const QDate date = QDate::fromString(note.noteDate, QStringLiteral("yyyy/MM/dd"));
        rows.append({{note.text, QString(), note.author, date.isValid() ? Vb::shortDate(date) : note.noteDate,
                      QString::number(note.noteId)},
                     note.colorCode ? coded : plain,
                     -1,
                     1});
    }
    grid->AppendRows(rows);
    // Only column 0 holds the note text that wraps; row 0 is the heading.
    for (int row = 1; row < grid->Rows(); ++row)
        AdjustDiaryRowHeight(row, 0);
    if (grid->Rows() > 1) {
        grid->setRow(grid->Rows() - 1);
        grid->setCol(0);
        grid->setColSel(kKeyCol);
    }
    // Drawing is switched on again before a failure is reported, so the grid is up to date behind
    // the message.
    grid->setRedraw(true);
    ReportQuickViewerFailure(status);
}

// Makes a row tall enough for its wrapped text. The text is measured at the column's width less 8
// pixels in a box of ample height, and 6 pixels are added. A row is only ever made taller: text 50
// high turns a row of 30 into 56, while text 20 high needs 26 and leaves it at 30.
void DiaryPane::AdjustDiaryRowHeight(int row, int col)
{
    MSFlexGrid* grid = w.grdDaily;
    const int width = px(grid->ColWidth(col)) - 8;
    // A hidden or very narrow column leaves no width to wrap in.
    if (width <= 0)
        return;
    const QFontMetrics metrics(grid->font());
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, grid->TextMatrix(row, col));
    const int needed = bounds.height() + 6;
    if (grid->verticalHeader()->sectionSize(row) < needed)
        grid->verticalHeader()->resizeSection(row, needed);
}

// Lists the day's group meetings in the same grid. The chosen diary group plays no part, and the
// editor is left alone.
void DiaryPane::GetGroupDiary()
{
    const QDate day = Vb::CDate(w.txtSelect[5]->text().trimmed()).value_or(Clock::today());
    StoreStatus status;
    const auto lines = ::GetGroupDiary(day, &status);
    MSFlexGrid* grid = w.grdDaily;
    grid->setRedraw(false);
    grid->setRows(1);
    grid->setHighLight(false);
    // These rows are not notes, so no row may lead to an entry of the earlier list.
    mNotes.clear();
    QList<MSFlexGrid::RowFill> rows;
    // Author and date stay blank; only the text and the key are filled.
    for (const DiaryLine& line : lines.value_or(QList<DiaryLine>()))
        rows.append({{line.text, QString(), QString(), QString(), line.key}});
    grid->AppendRows(rows);
    if (grid->Rows() > 1)
        grid->setRow(grid->Rows() - 1);
    grid->setRedraw(true);
    ReportQuickViewerFailure(status);
}

// Brings the editor back to a new, undated, daily note. Clearing the start date also clears the
// weekday label through txtSelect8_Change.
void DiaryPane::resetEditor()
{
    w.txtSelect[8]->clear();
    w.txtSelect[2]->clear();
    chkColorCode->setChecked(false);
    optRecurDD[0]->setChecked(true);
    optRecurDD_Click(0);
    // Comes last: optRecurDD_Click has just made Save the default button, which GetNotes hands
    // back to Close, and the unticked colour box has to be part of the baseline GetNotes keeps.
    GetNotes();
}

// Saves the editor in one of two ways: a note taken from the list is updated in place, without
// regard to the date boxes, while a new one is inserted once for each date of its range and
// repetition.
void DiaryPane::cmdSave_Click()
{
    if (w.paneRefusedAtClick(0))
        return;
    if (txtDailyNotes->toPlainText().trimmed().isEmpty())
        return;
    // The text is put back in the box in the form in which it goes to the store, so the user sees
    // it if a check below stops the save.
    const QString text = StoredNoteText(txtDailyNotes->toPlainText());
    txtDailyNotes->setPlainText(text);
    const bool colour = chkColorCode->checkState() != Qt::Unchecked;
    const bool groupChosen = w.cboDiaryGroup->currentIndex() >= 0;
    const QString group = groupChosen ? w.cboDiaryGroup->currentText() : QString();
    if (m_noteId != 0) {
        // Uses the author kept when the note was opened, by id where there is one and else by
        // name.
        if (!MayChangeNote(m_noteWho, mAuthorId, gConciergeName, gConciergeID, LoggedOnAtClick().administrator)) {
            Prompt::msgBox(QStringLiteral("You may not change another person's note."));
        } else {
            // With no group chosen, nullopt leaves the note's stored group as it is; an empty name
            // would overwrite it.
            StoreStatus status;
            ::UpdateNote(m_noteId, mNoteVersion, text, groupChosen ? std::optional<QString>(group) : std::nullopt,
                         colour, &status);
            // A note changed at another desk meanwhile: what was typed stays unless the desk asks
            // to see the note as stored.
            if (RecordChanged(status.error)) {
                if (OfferRecordAsStored(QStringLiteral("note")))
                    GetNotes();
                // Leaves without resetEditor to keep the typed text. The old row version is kept
                // too, so saving again meets the same conflict until the note is loaded afresh.
                return;
            }
            ReportQuickViewerFailure(status);
        }
        resetEditor();
        return;
    }
    QLineEdit* startBox = w.txtSelect[8];
    QLineEdit* throughBox = w.txtSelect[2];
    auto start = Vb::CDate(startBox->text().trimmed());
    // A note for a single day needs only the start date: an empty Through box takes a copy of it,
    // which gives a range of one day.
    if (throughBox->text().trimmed().isEmpty() && start)
        throughBox->setText(startBox->text());
    const auto through = Vb::CDate(throughBox->text().trimmed());
    if (!start || !through) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date range."), Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        (start ? throughBox : startBox)->setFocus();
        return;
    }
    // Equal dates pass, as a range of one day.
    if (*through < *start) {
        Prompt::msgBox(QStringLiteral("The Through date must be the same as or greater than Starting date."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        startBox->setFocus();
        return;
    }
    if (w.mDiaryRepeat == kDiaryMonthly && txtDoM->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the day of the month this Daily Diary Note occurs."));
        txtDoM->setFocus();
        return;
    }
    const QList<QDate> dates = DiaryRepeatDates(w.mDiaryRepeat, *start, *through);
    // DiaryRepeatDates stops one date past the limit, so a longer list than allowed shows here
    // without the whole range being worked out.
    if (dates.size() > kDiaryMaxDates) {
        Prompt::msgBox(kDiaryTooManyDates, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        throughBox->setFocus();
        return;
    }
    StoreStatus status;
    // One row per date, all in one transaction, under the logged-on user's name and id. With no
    // group chosen the group is stored as an empty text.
    InsertDatedNotes(dates, gConciergeName, gConciergeID, group, colour, text, &status);
    ReportQuickViewerFailure(status);
    resetEditor();
}

// Deletes the note in the editor after checking the right to do so and asking the user. GetNotes
// then refills the list and empties the note, while the dates and the repetition stay as they
// were.
void DiaryPane::cmdDelete_Click()
{
    if (w.paneRefusedAtClick(0))
        return;
    if (txtDailyNotes->toPlainText().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the note to delete."));
        return;
    }
    if (!MayChangeNote(m_noteWho, mAuthorId, gConciergeName, gConciergeID, LoggedOnAtClick().administrator)) {
        Prompt::msgBox(QStringLiteral("You may not delete another person's note."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete the selected note or event?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    StoreStatus status;
    ::DeleteDayNote(m_noteId, &status);
    ReportQuickViewerFailure(status);
    GetNotes();
}

// Steps the day back (2) or forward (3), counting from today when the box holds no readable date.
// The question about a typed note comes before the date changes, so a refusal leaves day, list and
// editor together.
void DiaryPane::imgMove_DblClick(int index)
{
    if ((index != 2 && index != 3) || !mayLeaveNote())
        return;
    const QDate day = Vb::CDate(w.txtSelect[5]->text().trimmed()).value_or(Clock::today());
    w.txtSelect[5]->setText(Vb::shortDate(day.addDays(index == 2 ? -1 : 1)));
    ShowDiaryDay();
}

// Switches between notes and group meetings. The editor is hidden with the group view but not
// emptied; it is the way back through GetNotes that clears it, so a typed note is asked about
// before either switch.
void DiaryPane::cmdDiaryShow_Click()
{
    if (!mayLeaveNote())
        return;
    if (showingGroupEvents()) {
        setGroupEvents(false);
        w.fraFramerDD->show();
        GetNotes();
    } else {
        setGroupEvents(true);
        w.fraFramerDD->hide();
        GetGroupDiary();
    }
}

// Loads the double-clicked note into the editor for changing or deleting. Rows of the group view
// have no note behind them.
void DiaryPane::grdDaily_DblClick()
{
    if (showingGroupEvents()) {
        Prompt::msgBox(QStringLiteral("No additional information is available\nfrom this view.  Thank you."));
        return;
    }
    MSFlexGrid* grid = w.grdDaily;
    const int row = grid->MouseRow();
    // Leaves out the heading row, clicks outside the rows, and rows without an entry in mNotes.
    if (row < 1 || row >= grid->Rows() || row > mNotes.size())
        return;
    bool isNumber = false;
    grid->TextMatrix(row, kKeyCol).toInt(&isNumber);
    if (!isNumber || !mayLeaveNote())
        return;
    grid->setHighLight(true);
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(kKeyCol);
    const DayNoteRow& note = mNotes.at(row - 1);
    // This also runs txtDailyNotes_Change, which sets the counter and makes Save the default
    // button.
    txtDailyNotes->setPlainText(grid->TextMatrix(row, 0));
    m_noteWho = grid->TextMatrix(row, 2);
    lblNoteWho->setText(m_noteWho);
    setNoteId(grid->TextMatrix(row, kKeyCol).toInt());
    mAuthorId = note.conciergeId;
    // The version is the one read with the list, so a change made at another desk since then is
    // noticed when the note is saved.
    mNoteVersion = note.rowVersion;
    chkColorCode->setChecked(note.colorCode);
    // Has to follow both the text and the colour, or the note would count as changed as soon as it
    // is opened.
    keepShownNote();
}

// Shows the extra fields a repetition needs: the weekday for weekly and biweekly, the day of the
// month for monthly, none for daily. The choice is kept in the window's mDiaryRepeat, from which
// cmdSave_Click works out the dates.
void DiaryPane::optRecurDD_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    fraFramerDD[1]->hide();
    fraFramerDD[2]->hide();
    if (index == 1 || index == 2) {
        lblEvery->setText(index == 1 ? QStringLiteral("Every") : QStringLiteral("Every Other"));
        fraFramerDD[2]->show();
    } else if (index == 3) {
        fraFramerDD[1]->show();
    }
    w.mDiaryRepeat = QLatin1String(kDiaryRepeats[index]);
    w.cmdSave[5]->setDefault(true);
}

void DiaryPane::cmdOtherGroup_Click()
{
    if (w.paneRefusedAtClick(0))
        return;
    frmOtherData editor(QStringLiteral("Diary"), &w);
    // The right is handed over as a function, so the list editor can ask it anew at a click
    // instead of keeping the answer from its opening.
    editor.setRightAtClick([this] { return !w.paneRefusedAtClick(0); });
    editor.Form_Load();
    Prompt::showModal(&editor);
    // The box is refilled only after a change, and then ends with no group chosen.
    if (editor.changed()) {
        w.cboDiaryGroup->clear();
        GetOtherData(w.cboDiaryGroup, QStringLiteral("Diary"), false, false, false);
        w.cboDiaryGroup->setCurrentIndex(-1);
    }
}

void DiaryPane::cboDiaryGroup_Click()
{
    // The group chosen is the typed note's own: a save stores the note under it.
    if (!mayLeaveNote())
        return;
    // An unreadable date is replaced in the box, so the box names the day that is listed.
    if (!Vb::IsDate(w.txtSelect[5]->text().trimmed()))
        w.txtSelect[5]->setText(Vb::shortDate(Clock::today()));
    ShowDiaryDay();
}

// Keeps the note within kNoteLength and the counter in step: 260 characters pasted are cut to 250
// and the counter shows 0.
void DiaryPane::txtDailyNotes_Change()
{
    const QString text = txtDailyNotes->toPlainText();
    if (text.size() > kNoteLength) {
        // Without the blocker, putting the cut text back would run this handler again from within
        // itself.
        QSignalBlocker block(txtDailyNotes);
        txtDailyNotes->setPlainText(text.left(kNoteLength));
        // Replacing the text moves the cursor to the start, so it is set back to the end for
        // further typing.
        txtDailyNotes->moveCursor(QTextCursor::End);
    }
    lblCounterDN->setText(QString::number(kNoteLength - txtDailyNotes->toPlainText().size()));
    if (!text.isEmpty())
        w.cmdSave[5]->setDefault(true);
}

// For 3 January 2024 the weekday label reads Wednesday and the day of the month becomes 3. Text
// that is not yet a date, as while typing, leaves both as they were.
void DiaryPane::txtSelect8_Change()
{
    const QString text = w.txtSelect[8]->text().trimmed();
    if (text.isEmpty()) {
        lblDoWD->clear();
        return;
    }
    if (const auto date = Vb::CDate(text)) {
        lblDoWD->setText(Vb::Format(*date, QStringLiteral("dddd")));
        txtDoM->setText(QString::number(date->day()));
    }
}

namespace {

// Builds the note panes after whatever the window's other panes build; installing again keeps
// one link to those, so the chain never grows.
struct NotePanesBuild
{
    std::function<void(frmQuickViewer&)> earlier;
    void operator()(frmQuickViewer& window) const
    {
        // Empty when no other pane had set a build hook; calling an empty std::function would
        // throw.
        if (earlier)
            earlier(window);
        // Called for its effect: the first call for a window makes the pane.
        DiaryPane::of(window);
        MemoPane::of(window);
        CategoryPanes::of(window)->GetQVCategories(0);
        DocumentLinksPane::of(window);
        QuarterCalendar::of(window)->BuildMonthCalendar();
    }
};

} // namespace

void InstallNotePanes()
{
    QuickViewerPanes& panes = quickViewerPanes();
    // Not null only when the hook already holds a NotePanesBuild, that is, on a repeated install.
    const auto* installed = panes.build.target<NotePanesBuild>();
    // A repeated install takes over the earlier hook from the installed one instead of wrapping
    // that one, so the panes are not built twice.
    panes.build = NotePanesBuild{installed ? installed->earlier : panes.build};
    // The hooks capture nothing and look the pane up by the window they are given, so one set
    // serves any number of windows. The arrays are numbered separately: the diary is 0 in open, 5
    // in save, 3 in remove and, by its frame number, 11 in mayLeave.
    panes.open[0] = [](frmQuickViewer& window) { DiaryPane::of(window)->Open(); };
    panes.save[5] = [](frmQuickViewer& window) { DiaryPane::of(window)->cmdSave_Click(); };
    panes.remove[3] = [](frmQuickViewer& window) { DiaryPane::of(window)->cmdDelete_Click(); };
    panes.showDiaryDay = [](frmQuickViewer& window) {
        // ShowDiaryDay does not ask about a typed note itself, so the hook does.
        if (DiaryPane::of(window)->mayLeaveNote())
            DiaryPane::of(window)->ShowDiaryDay();
    };
    panes.mayLeave[11] = [](frmQuickViewer& window) { return DiaryPane::of(window)->mayLeaveNote(); };
    panes.open[2] = [](frmQuickViewer& window) { MemoPane::of(window)->GetDocumentsMe(); };
    panes.open[5] = [](frmQuickViewer& window) {
        DocumentLinksPane::of(window)->GetDocumentsAll();
        // Follows the refill, so what the refill leaves in the link editor is the baseline.
        DocumentLinksPane::of(window)->keepShownLink();
    };
    panes.mayLeave[6] = [](frmQuickViewer& window) { return DocumentLinksPane::of(window)->mayLeaveLink(); };
    panes.save[4] = [](frmQuickViewer& window) { DocumentLinksPane::of(window)->cmdSave_Click(); };
    panes.remove[4] = [](frmQuickViewer& window) { DocumentLinksPane::of(window)->cmdDelete_Click(); };
    panes.open[3] = [](frmQuickViewer& window) { CategoryPanes::of(window)->GetQVCategories(1); };
    panes.save[0] = [](frmQuickViewer& window) { CategoryPanes::of(window)->cmdSave_Click(0); };
    panes.mayLeave[2] = [](frmQuickViewer& window) { return CategoryPanes::of(window)->mayLeaveEditor(0); };
    panes.mayLeave[3] = [](frmQuickViewer& window) { return CategoryPanes::of(window)->mayLeaveEditor(1); };
    panes.save[1] = [](frmQuickViewer& window) { CategoryPanes::of(window)->cmdSave_Click(1); };
    panes.remove[0] = [](frmQuickViewer& window) { CategoryPanes::of(window)->cmdDelete_Click(0); };
    panes.remove[1] = [](frmQuickViewer& window) { CategoryPanes::of(window)->cmdDelete_Click(1); };
    panes.countTodaysNotes = [](frmQuickViewer&) { return CountTodaysNotes(); };
    // The initials are read when the count is asked for, not when the hook is installed.
    panes.countBlankMemoRows = [](frmQuickViewer&) { return CountBlankMemoRows(gConciergeInitials); };
}
