/*
 * Edits a provider's weekly working hours, stored either as dated exceptions to the default
 * schedule or as named master schedules, and rotates the masters over a number of weeks. Both
 * kinds share one editor, and mScheduleId and mMasterId tell which stored record it holds, with 0
 * in both for a new one. A click on a list row clears the editor, loads the record with its row
 * version and calls keepEditor, so that later edits can be told from loaded values. A successful
 * save of either kind reloads the list concerned and clears the editor. The constructor does not
 * load anything: Form_Load has to be called once before the window is used.
 */
#include "frmTSPSchedule.h"

#include "ProviderSchedules.h"
#include "ScheduleStore.h"
#include "TSWeekGrids.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignPieces.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/TextFormat.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/RowVersion.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

using DesignParts::fixedTextBox;
using DesignParts::hiddenLabel;
using DesignParts::named;
using DesignParts::picture;
using DesignParts::plainButton;
using DesignParts::px;
using DesignParts::rowOf;

namespace {

// A text the user has finished typing as a date: ending in a four-digit year, or the stored form
// in full. "3/1" or "3/10/20" on the way to "3/10/2010" are left alone.
bool completeDateText(const QString& text)
{
    // "3/10/2010" matches through its last four digits and "2010/03/10" through the full form,
    // while "2010/03/1" matches neither and waits for its last digit. The match is about shape
    // alone, so the text must also read as a date.
    static const QRegularExpression complete(QStringLiteral("(\\d{4}$)|(^\\d{4}/\\d{2}/\\d{2}$)"));
    return complete.match(text).hasMatch() && Vb::CDate(text).has_value();
}

QLabel* caption(const char* text)
{
    return new QLabel(QLatin1String(text));
}

// Both lists use the same four cells: start date, through date, a gap and the record id that the
// click handlers read back from column 3. For a master the second cell is its name, because that
// is what its end date field holds.
QList<MSFlexGrid::RowFill> listRows(const QList<ScheduleDates>& rows)
{
    QList<MSFlexGrid::RowFill> fills;
    for (const ScheduleDates& dates : rows)
        fills.append({{dates.startDate, dates.endDate, QString(), QString::number(dates.scheduleId)}});
    return fills;
}

// Replaces the rows beneath the heading. The highlight goes too, since the row it marked no longer
// exists.
void showList(MSFlexGrid* list, const QList<ScheduleDates>& rows)
{
    list->setRows(1);
    list->setHighLight(false);
    list->AppendRows(listRows(rows));
}

// A stored date as the date boxes show it; nothing for a text that is no date.
std::optional<QString> boxDate(const QString& stored)
{
    const auto date = Vb::CDate(stored);
    if (!date)
        return std::nullopt;
    // The month has no leading zero but the day has: 5 March 2010 becomes "3/05/2010".
    return Vb::Format(*date, QStringLiteral("m/dd/yyyy"));
}

} // namespace

// Returns the function itself by reference, so a caller can put another in its place for the whole
// program; imgLogo_Click calls whatever is stored here at that time.
std::function<QString()>& frmTSPSchedule::programName()
{
    static std::function<QString()> name = [] { return AppPaths::programName(); };
    return name;
}

// The provider tab is held by reference and must outlive the window: it is asked for the provider
// again at each save and reload.
frmTSPSchedule::frmTSPSchedule(TSScheduleProviderTab& providerTab, QWidget* parent)
    : QDialog(parent), mProviderTab(providerTab)
{
    setObjectName(QStringLiteral("frmTSPSchedule"));
    setWindowTitle(QStringLiteral("Maintain Scheduling Exceptions"));
    buildWindow();
    connectHandlers();
}

frmTSPSchedule::~frmTSPSchedule()
{
    // Qt deletes the child controls in the base class destructor, after this class's own members
    // are gone. A signal sent by a control at that point would reach a handler that reads those
    // members, so the ties are cut here first.
    DetachFromControls(this);
}

void frmTSPSchedule::buildWindow()
{
    imgLogo = picture(QStringLiteral("imgLogo"), QStyle::SP_MessageBoxInformation,
                      QStringLiteral("Click to Show the About Box"));
    lblName = named(new QLabel, QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    lblName->setFont(bold);
    cmdClose = plainButton(QStringLiteral("cmdClose"), QStringLiteral("Close"));

    grdScheduleDates = named(new MSFlexGrid, QStringLiteral("grdScheduleDates"));
    grdScheduleDates->setFixedSize(px(3700), px(2520));
    grdMPS = named(new MSFlexGrid, QStringLiteral("grdMPS"));
    grdMPS->setFixedSize(px(3700), px(1800));
    for (MSFlexGrid* list : {grdScheduleDates, grdMPS})
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdCalSchedule = TSWeekGrid(QStringLiteral("grdCalSchedule"));

    // Three date boxes with their arrows: 0 is the exception's starting date, 1 its through date
    // and 2 the first week of a rotation.
    for (int i = 0; i < 3; ++i) {
        txtSelect[i] = named(new QLineEdit, QStringLiteral("txtSelect"), i);
        txtSelect[i]->setFixedWidth(px(1380));
        picDropDown[i] = named(new ClickLabel, QStringLiteral("picDropDown"), i);
        // A click may take the focus to the arrow, but the Tab key passes over it.
        picDropDown[i]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[i]->setToolTip(QStringLiteral("Click to Select Date"));
    }
    const auto dateBox = [this](int i) {
        auto* holder = rowOf({txtSelect[i], picDropDown[i]});
        holder->layout()->setSpacing(2);
        return holder;
    };
    txtMPS = fixedTextBox(QStringLiteral("txtMPS"), 2700, 50);
    txtWeeks = fixedTextBox(QStringLiteral("txtWeeks"), 600, 3);
    // The order of these captions is fixed by the switch in cmdSaveP_Click, which acts on the
    // button's index.
    const char* const saves[] = {"Set Day", "Set All", "Save Schedule Exceptions", "Save Master Schedule",
                                 "Rotate Master Schedules for a Period of:"};
    for (int i = 0; i < 5; ++i)
        cmdSaveP[i] = plainButton(QStringLiteral("cmdSaveP"), QLatin1String(saves[i]), i);
    cmdDelete[0] = plainButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete"), 0);
    cmdDelete[1] = plainButton(QStringLiteral("cmdDelete"), QStringLiteral("Delete Master"), 1);
    cmdClear = plainButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"));

    // The week controls are members of this window but are made by TSMakeWeekControls, so that
    // call has to come before TSLayOutWeekControls and before connectHandlers use them.
    const TSWeekControls weekControls{picSFrame, chkOnOff, shpSchedule, cboTime, lblWS,
                                      lblStartP, lblEndP,  lblStartM,   lblEndM};
    TSMakeWeekControls(weekControls);
    lblMPS = hiddenLabel(QStringLiteral("lblMPS"));
    lblPScheduleID = hiddenLabel(QStringLiteral("lblPScheduleID"));

    // Left: the exceptions over the masters.
    auto* lists = new QVBoxLayout;
    lists->setSpacing(0);
    lists->addWidget(caption("Exceptions to the Default Schedule"));
    lists->addWidget(grdScheduleDates);
    lists->addSpacing(px(240));
    lists->addWidget(caption("Master Schedules"));
    lists->addWidget(grdMPS);
    lists->addStretch(1);

    // Middle: the day grid under its headings.
    auto* week = new QVBoxLayout;
    week->setSpacing(0);
    week->addWidget(TSWeekHeading());
    week->addWidget(grdCalSchedule);
    week->addStretch(1);

    // Right: the work days, the time lists with Set Day and Set All, the dates and the note.
    auto* editor = new QGridLayout;
    editor->setHorizontalSpacing(px(90));
    editor->setVerticalSpacing(px(45));
    TSLayOutWeekControls(editor, weekControls);
    for (int i = 0; i < 2; ++i)
        cmdSaveP[i]->setFixedWidth(px(1050));
    editor->addWidget(cmdSaveP[0], 1, 2);
    editor->addWidget(cmdSaveP[1], 2, 2);
    editor->addWidget(caption("Starting Date:"), 5, 0);
    editor->addWidget(dateBox(0), 5, 1, 1, 2);
    editor->addWidget(caption("Through Date:"), 6, 0);
    editor->addWidget(dateBox(1), 6, 1, 1, 2);
    auto* note = named(new QLabel(QStringLiteral("Note:  to indicate a Vacation or Leave of Absence enter ONLY the "
                                                 "Starting Date and the Through Date (no Work Schedule, no Work "
                                                 "Time, no Meal Time.")),
                       QStringLiteral("lblNote"));
    note->setWordWrap(true);
    note->setFixedWidth(px(3900));
    editor->addWidget(note, 7, 0, 1, 3);
    editor->setRowStretch(8, 1);

    auto* exceptionButtons = rowOf({cmdDelete[0], cmdClear, cmdSaveP[2]}, false);
    auto* middleAndRight = new QGridLayout;
    middleAndRight->setHorizontalSpacing(px(360));
    middleAndRight->addLayout(week, 0, 0);
    middleAndRight->addLayout(editor, 0, 1);
    middleAndRight->addWidget(exceptionButtons, 1, 0, 1, 2, Qt::AlignRight);

    auto* master = rowOf({cmdSaveP[3], caption("Master Schedule:"), txtMPS, cmdDelete[1]});
    auto* rotation = rowOf({cmdSaveP[4], txtWeeks, caption("Weeks Starting On:"), dateBox(2)});
    auto* masterLines = new QVBoxLayout;
    masterLines->addWidget(master);
    masterLines->addWidget(rotation);
    middleAndRight->addLayout(masterLines, 2, 0, 1, 2);
    middleAndRight->setRowStretch(3, 1);

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgLogo);
    heading->addWidget(lblName);
    heading->addStretch(1);
    heading->addWidget(cmdClose);

    auto* body = new QHBoxLayout;
    body->addLayout(lists);
    body->addSpacing(px(360));
    body->addLayout(middleAndRight, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(240), px(120), px(240), px(240));
    layout->addLayout(heading);
    layout->addLayout(body, 1);
    // The hidden labels still get a place in the layout, which puts them under the window so that
    // it deletes them.
    layout->addWidget(rowOf({lblWS, lblStartP, lblEndP, lblStartM, lblEndM, lblMPS, lblPScheduleID}));
}

void frmTSPSchedule::connectHandlers()
{
    connect(imgLogo, &ClickLabel::clicked, this, &frmTSPSchedule::imgLogo_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTSPSchedule::cmdClose_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmTSPSchedule::cmdClear_Click);
    for (int i = 0; i < 5; ++i)
        connect(cmdSaveP[i], &QPushButton::clicked, this, [this, i] { cmdSaveP_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdDelete[i], &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
    for (int i = 0; i < 7; ++i) {
        // Every change of a box, by the user or by the window itself, keeps lblWS in step.
        connect(chkOnOff[i], &QCheckBox::toggled, this, [this, i] { chkOnOff_Click(i); });
        chkOnOff[i]->installEventFilter(this);
    }
    // activated is sent for a user's choice and not for setCurrentIndex, so Form_Load has to call
    // cboTime_Click itself after setting the lists.
    for (int i = 0; i < 8; ++i)
        connect(cboTime[i], &QComboBox::activated, this, [this, i] { cboTime_Click(i); });
    connect(grdMPS, &MSFlexGrid::Click, this, &frmTSPSchedule::grdMPS_Click);
    connect(grdScheduleDates, &MSFlexGrid::Click, this, &frmTSPSchedule::grdScheduleDates_Click);
    connect(grdCalSchedule, &MSFlexGrid::Click, this, &frmTSPSchedule::grdCalSchedule_Click);
    for (int i = 0; i < 3; ++i) {
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        picDropDown[i]->installEventFilter(this);
        connect(txtSelect[i], &QLineEdit::textChanged, this, [this, i] { txtSelect_Change(i); });
    }
    // A date typed into "Weeks Starting On" in a form of its own becomes its Sunday once the box is left.
    connect(txtSelect[2], &QLineEdit::editingFinished, this, [this] {
        if (const auto date = Vb::CDate(txtSelect[2]->text().trimmed()))
            txtSelect[2]->setText(Vb::dbDate(StartOfWeek(*date)));
    });
}

bool frmTSPSchedule::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched == picDropDown[i])
            ShowDropDownPress(picDropDown[i], event->type());
    }
    for (int i = 0; i < 7; ++i) {
        // The frame behind a work-day box follows the keyboard focus. The event is not consumed,
        // so the box still handles it.
        if (watched == chkOnOff[i] && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            shpSchedule[i]->setVisible(event->type() == QEvent::FocusIn);
    }
    return QDialog::eventFilter(watched, event);
}

// Formats the grids before rows go into them and fills the lists for the tab's provider.
// keepEditor comes last, so the opening state of the editor is what later edits are measured
// against.
void frmTSPSchedule::Form_Load()
{
    for (ClickLabel* button : picDropDown)
        button->setPixmap(DropDownArrow(false));
    lblName->setText(mProviderTab.scheduleProviderName());
    FormatScheduleGrids();
    GetProviderSchedules(mProviderTab.scheduleProviderId());
    // Selecting the first entries sends no signal, so each handler is called by hand; otherwise
    // mHours would be empty until the user touched every time list.
    for (int i = 0; i < 8; ++i) {
        cboTime[i]->setCurrentIndex(0);
        cboTime_Click(i);
    }
    keepEditor();
}

// Column 3 of both lists has no width and carries the record id. The masters' start date column is
// hidden as well, because it holds a fixed marker and not a date of their own.
void frmTSPSchedule::FormatScheduleGrids()
{
    TSLayoutWeekGrid(grdCalSchedule);
    TSLayoutGrid(grdScheduleDates, 1,
                 {{"Start Date", 1485}, {"Through Date", 1485}, {"", 240, true}, {"Schedule Key", 0, true}, {"", -1}});
    TSLayoutGrid(
        grdMPS, 1,
        {{"Start Date", 0}, {"Master Schedule Name", 2970}, {"", 240, true}, {"Schedule Key", 0, true}, {"", -1}});
    for (MSFlexGrid* grid : {grdCalSchedule, grdScheduleDates, grdMPS})
        grid->setHighLight(false);
}

void frmTSPSchedule::cboTime_Click(int index)
{
    QLabel* const labels[] = {lblStartP, lblEndP, lblStartM, lblEndM};
    QString* const hours[] = {&mHours.workStart, &mHours.workEnd, &mHours.mealStart, &mHours.mealEnd};
    // The eight lists form four pairs, each joined with a colon: work start, work end, meal start
    // and meal end. Index 5 gives pair 2, so lists 4 and 5 together make the meal start.
    const int pair = index / 2;
    *hours[pair] = cboTime[2 * pair]->currentText() + QLatin1Char(':') + cboTime[2 * pair + 1]->currentText();
    labels[pair]->setText(*hours[pair]);
}

void frmTSPSchedule::chkOnOff_Click(int index)
{
    // The flags are padded or cut to seven characters first, so writing at 'index' stays in range
    // even when mWorkDays is still empty. From "0000000", ticking box 2 gives "0010000".
    QString flags = mWorkDays.leftJustified(7, QLatin1Char('0'), true);
    flags[index] = chkOnOff[index]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    showWorkDays(flags);
}

// The field and its hidden label are changed together here and in the two methods below; setting
// the field alone would leave the label behind.
void frmTSPSchedule::showScheduleId(qint32 scheduleId)
{
    mScheduleId = scheduleId;
    lblPScheduleID->setText(QString::number(scheduleId));
}

void frmTSPSchedule::showMasterId(qint32 masterId)
{
    mMasterId = masterId;
    lblMPS->setText(QString::number(masterId));
}

void frmTSPSchedule::showWorkDays(const QString& days)
{
    mWorkDays = days;
    lblWS->setText(days);
}

void frmTSPSchedule::grdCalSchedule_Click()
{
    TSWeekGridClick(grdCalSchedule);
}

// Joins the two halves of a week: the times from the grid and the work-day flags from mWorkDays.
WeekSchedule frmTSPSchedule::editedWeek() const
{
    return TSWeekOfGrid(grdCalSchedule, mWorkDays);
}

// Each of the five buttons checks the user's right before it acts. Set Day and Set All change the
// week grid alone, and their hours reach the store when a save reads the grid through editedWeek.
void frmTSPSchedule::cmdSaveP_Click(int index)
{
    if (!RightAtClick(QStringLiteral("AddOns"), kTSMaintenanceRight, kTSTabRefusal, RightHolders::Administrators))
        return;
    const DayHours hours = mHours;
    switch (index) {
    case 0:
        TSSetDay(grdCalSchedule, chkOnOff, hours);
        break;
    case 1:
        TSSetAll(grdCalSchedule, chkOnOff, hours);
        break;
    case 2:
        saveException();
        break;
    case 3:
        saveMaster();
        break;
    case 4:
        rotateMasters();
        break;
    default:
        break;
    }
}

// Stores the editor as a dated exception, as an update if one is loaded and as a new record
// otherwise. A failed check or save returns early and does not clear the editor, so the user can
// correct it.
void frmTSPSchedule::saveException()
{
    const auto start = Vb::CDate(txtSelect[0]->text().trimmed());
    if (!start) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Starting Date for this Schedule Exception.  Thank you."));
        txtSelect[0]->setFocus();
        return;
    }
    const qint32 scheduleId = mScheduleId;
    QDate through;
    if (txtSelect[1]->text().trimmed().isEmpty()) {
        // A new exception without a through date lasts one day; a stored one without an end keeps it.
        through = scheduleId > 0 && mOpenEnded ? *Vb::CDate(kOpenEndDate) : *start;
    } else {
        const auto typed = Vb::CDate(txtSelect[1]->text().trimmed());
        if (!typed) {
            Prompt::msgBox(
                QStringLiteral("Please enter a valid Through Date for this  Schedule Exception.  Thank you."));
            txtSelect[1]->setFocus();
            return;
        }
        // daysTo is negative when the through date lies before the start; the same day gives 0 and
        // is allowed.
        if (start->daysTo(*typed) < 0) {
            Prompt::msgBox(
                QStringLiteral("The Through Date must be Equal to or Later than the Starting Date.  Thank you."));
            txtSelect[1]->setFocus();
            return;
        }
        through = *typed;
    }
    const qint32 providerId = mProviderTab.scheduleProviderId();
    // An update passes the row version read with the record, so a change stored by somebody else
    // in the meantime is noticed and not overwritten. A new record has no version to compare.
    const TSStoreStatus status =
        scheduleId > 0 ? UpdateProviderSchedule(scheduleId, mScheduleVersion, providerId, *start, through, editedWeek())
                       : InsertProviderSchedule(providerId, *start, through, editedWeek()).status;
    if (!status) {
        if (RecordChanged(status.error))
            offerStoredSchedule(scheduleId);
        else
            ReportTSStoreFailure(status);
        return;
    }
    // The list is reloaded before the editor is cleared; clearing then sets the ids back to 0, so
    // a second save would make a new record.
    BuildScheduleGrids();
    cmdClear_Click();
}

// Works like saveException but without dates, as a master has just a name and a week. It uses the
// same mScheduleVersion, which is possible because the editor holds one record at a time.
void frmTSPSchedule::saveMaster()
{
    const qint32 masterId = mMasterId;
    const qint32 providerId = mProviderTab.scheduleProviderId();
    const TSStoreStatus status =
        masterId > 0 ? UpdateMasterSchedule(masterId, mScheduleVersion, providerId, txtMPS->text(), editedWeek())
                     : InsertMasterSchedule(providerId, txtMPS->text(), editedWeek()).status;
    if (!status) {
        if (RecordChanged(status.error))
            offerStoredSchedule(masterId);
        else
            ReportTSStoreFailure(status);
        return;
    }
    cmdClear_Click();
    // BuildScheduleGrids would reload the exceptions alone; the masters are listed by this call.
    GetProviderSchedules(providerId);
}

// Applies the listed masters to consecutive weeks from the chosen start. The checks run in order,
// masters, weeks, then date, and each failure shows its message and stores nothing.
void frmTSPSchedule::rotateMasters()
{
    // The heading is row 0, so a list with three masters has four rows.
    const int masters = grdMPS->Rows() - 1;
    if (masters < 1) {
        Prompt::msgBox(QStringLiteral("There are no Master Schedules defined."));
        return;
    }
    const QString weeksText = txtWeeks->text();
    // Text that is not a number counts as 0 and is caught by the range test below.
    const double weeks = Vb::IsNumeric(weeksText) ? Vb::toNumber(weeksText) : 0;
    // Comparing with the floor refuses fractions such as 2.5, and the upper limit is tested before
    // the value is cast to int.
    if (weeks < 1 || weeks > kMostRotationWeeks || weeks != std::floor(weeks)) {
        Prompt::msgBox(QStringLiteral("Please select the Number of Weeks."));
        txtWeeks->setFocus();
        return;
    }
    // Each master must come round equally often: three masters fit 12 weeks (12 % 3 is 0) but not
    // 10 (10 % 3 is 1). A single master fits any number.
    if (masters >= 2 && static_cast<int>(weeks) % masters != 0) {
        Prompt::msgBox(QStringLiteral("The Number of Weeks must be a multiple of the number of Master Schedules."));
        txtWeeks->setFocus();
        return;
    }
    const auto start = Vb::CDate(txtSelect[2]->text().trimmed());
    if (!start) {
        Prompt::msgBox(QStringLiteral("Please enter a valid date for Weeks Starting On.  Thank you."));
        txtSelect[2]->setFocus();
        return;
    }
    // The ids are collected from top to bottom, so the rotation receives the masters in the order
    // in which the user sees them.
    QList<qint32> masterIds;
    for (int row = 1; row <= masters; ++row)
        masterIds << grdMPS->TextMatrix(row, 3).toInt();
    const RotationResult result = RotateMasterSchedules(mProviderTab.scheduleProviderId(), masterIds,
                                                        StartOfWeek(*start), static_cast<int>(weeks));
    // A row number above 0 names an exception that lies in the chosen weeks; 0 means no conflict
    // was found, and the status then tells whether the rotation worked.
    if (result.conflictRow > 0) {
        // The list as the rotation found it, so the row named is the row shown.
        BuildScheduleGrids();
        Prompt::msgBox(QStringLiteral("There is an Exception to the Default Schedule defined during the selected time "
                                      "frame.  Please see row number ") +
                       QString::number(result.conflictRow) + QStringLiteral(" in the grid above."));
        return;
    }
    ReportTSStoreFailure(result.status);
    BuildScheduleGrids();
}

// Button 0 deletes the loaded exception and button 1 the loaded master. An id below 1 means that
// no stored record is in the editor, so there is nothing to confirm.
void frmTSPSchedule::cmdDelete_Click(int index)
{
    if (!RightAtClick(QStringLiteral("AddOns"), kTSMaintenanceRight, kTSTabRefusal, RightHolders::Administrators))
        return;
    const bool master = index == 1;
    const qint32 key = master ? mMasterId : mScheduleId;
    const QString what = master ? QStringLiteral("Master Schedule") : QStringLiteral("Schedule Exception");
    if (key < 1) {
        Prompt::msgBox(QStringLiteral("No ") + what +
                       QStringLiteral(" has been selected for deletion.\rNo action will occur.  Thank you."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this ") + what +
                           QStringLiteral(".\rPress <No> if you DO NOT wish to delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    DeleteProviderSchedule(key);
    // The member called above reloads the exceptions after a successful delete, but a master
    // stands in the other list, which needs the full reload.
    if (master)
        GetProviderSchedules(mProviderTab.scheduleProviderId());
    else
        BuildScheduleGrids();
    cmdClear_Click();
}

// Deletes a master or an exception, as both are stored under the same kind of key. Returns 0 on
// success or the database error number after the failure has been reported, so callers need not
// report it again.
int frmTSPSchedule::DeleteProviderSchedule(qint32 scheduleKey)
{
    const TSStoreStatus status = ::DeleteProviderSchedule(scheduleKey);
    if (!status) {
        ReportTSStoreFailure(status);
        return Db::errorNumber(status.error);
    }
    BuildScheduleGrids();
    return 0;
}

// Brings the editor back to a new, empty record. The time lists and the rotation's weeks and
// starting date keep their values, so the same hours can be used for the next schedule.
void frmTSPSchedule::cmdClear_Click()
{
    showScheduleId(0);
    showMasterId(0);
    mOpenEnded = false;
    txtSelect[0]->clear();
    txtSelect[1]->clear();
    txtMPS->clear();
    lockDates(false);
    for (QCheckBox* day : chkOnOff)
        day->setChecked(false);
    // Unticking a box updates the flags through chkOnOff_Click, but a box that was already clear
    // sends no signal. Setting all seven here makes the result independent of what was ticked
    // before.
    showWorkDays(QStringLiteral("0000000"));
    TSClearWeekRows(grdCalSchedule);
    for (MSFlexGrid* grid : {grdScheduleDates, grdMPS, grdCalSchedule})
        grid->setHighLight(false);
    // This must follow the changes above, or the emptied fields would themselves count as an edit.
    keepEditor();
}

// The dates of a loaded record are fixed for the user until cmdClear_Click unlocks them. Code can
// still set them, since read-only stops typing and not setText.
void frmTSPSchedule::lockDates(bool locked)
{
    for (int i = 0; i < 2; ++i) {
        picDropDown[i]->setEnabled(!locked);
        txtSelect[i]->setReadOnly(locked);
    }
}

// Flattens the editor into one list in a fixed order, so two snapshots can be compared entry by
// entry. The time lists and the rotation boxes are not part of it: choosing an hour is no edit
// until Set Day or Set All puts it into the grid.
QStringList frmTSPSchedule::editorValues() const
{
    QStringList values{txtSelect[0]->text(), txtSelect[1]->text(), txtMPS->text(), mWorkDays};
    for (const QCheckBox* day : chkOnOff)
        values << QString::number(day->isChecked());
    for (int row = 1; row < grdCalSchedule->Rows(); ++row) {
        for (int col = 0; col < grdCalSchedule->Cols(); ++col)
            values << grdCalSchedule->TextMatrix(row, col);
    }
    return values;
}

// Chooses which save fits the editor. A loaded master, or a new record with a name and no starting
// date, is saved as a master; a name together with a starting date is saved as an exception.
bool frmTSPSchedule::saveEditor()
{
    const bool master = mMasterId > 0 || (mScheduleId == 0 && !txtMPS->text().trimmed().isEmpty() &&
                                          txtSelect[0]->text().trimmed().isEmpty());
    cmdSaveP_Click(master ? 3 : 2);
    // cmdSaveP_Click returns nothing, so success is read from the editor: a completed save clears
    // it, and a refused one leaves the edits there.
    return !hasUnsavedChanges();
}

// Escape and the title bar's close button reach this method through QDialog, and cmdClose_Click
// calls it, so the question about unsaved changes is asked for all three.
void frmTSPSchedule::reject()
{
    if (!MayCloseWindow(
            mClosing, [this] { return hasUnsavedChanges(); }, [this] { saveEditor(); }))
        return;
    QDialog::reject();
}

void frmTSPSchedule::cmdClose_Click()
{
    reject();
}

// Makes the row under the mouse current and marks it across all columns. A click on the heading or
// beside the rows returns false and changes nothing.
bool frmTSPSchedule::selectListRow(MSFlexGrid* list)
{
    const int row = list->MouseRow();
    if (row < 1 || row >= list->Rows())
        return false;
    list->setRow(row);
    list->setCol(0);
    list->setColSel(list->Cols() - 1);
    list->setHighLight(true);
    return true;
}

// Clearing first removes the mark in the other list and resets both ids, so at most one of them is
// set afterwards. A click on the heading therefore ends with an empty editor.
void frmTSPSchedule::grdMPS_Click()
{
    cmdClear_Click();
    showScheduleId(0);
    if (!selectListRow(grdMPS))
        return;
    const int row = grdMPS->Row();
    // The name comes from the list, because GetProviderScheduleDetail fills the dates, times and
    // work days but not this box.
    txtMPS->setText(grdMPS->TextMatrix(row, 1));
    showMasterId(grdMPS->TextMatrix(row, 3).toInt());
    GetProviderScheduleDetail(mMasterId);
    lockDates(true);
    keepEditor();
}

void frmTSPSchedule::grdScheduleDates_Click()
{
    cmdClear_Click();
    if (!selectListRow(grdScheduleDates))
        return;
    showScheduleId(grdScheduleDates->TextMatrix(grdScheduleDates->Row(), 3).toInt());
    GetProviderScheduleDetail(mScheduleId);
    lockDates(true);
    // Called after loading, so the values just shown are taken as unchanged.
    keepEditor();
}

// Called when a save finds that the stored record has changed. Accepting replaces the edits and
// takes over the new row version, so the next save can pass; declining leaves both as they were.
void frmTSPSchedule::offerStoredSchedule(qint32 scheduleId)
{
    if (OfferRecordAsStored(QStringLiteral("schedule"))) {
        GetProviderScheduleDetail(scheduleId);
        keepEditor();
    }
}

// Loads one record into the shared editor, be it an exception or a master. If the record cannot be
// read, the editor stays as the caller left it.
void frmTSPSchedule::GetProviderScheduleDetail(qint32 scheduleKey)
{
    const auto detail = ::GetProviderScheduleDetail(scheduleKey);
    if (!detail)
        return;
    // This fixed start date marks a master, which has no starting date to show.
    if (detail->startDate == kMasterStartDate)
        txtSelect[0]->clear();
    else if (const auto shown = boxDate(detail->startDate))
        txtSelect[0]->setText(*shown);
    mScheduleVersion = detail->rowVersion;
    // A master's EndDate holds its name: the through date stays empty.
    mOpenEnded = detail->endDate == kOpenEndDate;
    // An open end shows as an empty box, and mOpenEnded remembers it so that saveException can
    // store the open end again. The last branch also tests for a master, whose name might read as
    // a date, as "1/05/2010" would.
    if (mOpenEnded)
        txtSelect[1]->clear();
    else if (const auto shown = boxDate(detail->endDate); shown && detail->startDate != kMasterStartDate)
        txtSelect[1]->setText(*shown);
    TSShowWeekTimes(grdCalSchedule, detail->week);
    // Day 1 belongs to box 0 and to the first character of the flags. Each box that changes calls
    // chkOnOff_Click, which brings mWorkDays into line.
    for (int day = 1; day <= WeekSchedule::kDays; ++day)
        chkOnOff[day - 1]->setChecked(detail->week.workSchedule().at(day - 1) != QLatin1Char('0'));
}

// One read fills both lists. Unlike BuildScheduleGrids, it shows what came back before it reports
// a failure.
void frmTSPSchedule::GetProviderSchedules(qint32 providerId)
{
    TSStoreStatus status;
    const ProviderSchedules schedules = ::GetProviderSchedules(providerId, &status);
    showList(grdScheduleDates, schedules.exceptions);
    showList(grdMPS, schedules.masters);
    ReportTSStoreFailure(status);
}

void frmTSPSchedule::BuildScheduleGrids()
{
    TSStoreStatus status;
    const QList<ScheduleDates> exceptions = GetScheduleExceptions(mProviderTab.scheduleProviderId(), &status);
    // After a failed read the old list stays on screen and the provider tab is not told, so the
    // two keep showing the same exceptions.
    if (!status) {
        ReportTSStoreFailure(status);
        return;
    }
    showList(grdScheduleDates, exceptions);
    mProviderTab.showScheduleExceptions(exceptions);
}

void frmTSPSchedule::picDropDown_Click(int index)
{
    const QDate start = Vb::CDate(txtSelect[index]->text().trimmed()).value_or(Clock::today());
    // The calendar opens above the box: beside it for the exception's dates, to its left for the rotation's.
    const QPoint corner = txtSelect[index]->mapToGlobal(QPoint(px(index == 2 ? -1350 : 90), 0));
    DropDownDateBox(txtSelect[index], this, corner, start, CalendarCorner::BottomLeft);
}

// Turns a completed rotation date into the Sunday of its week while the user types. The
// exception's two boxes are left as typed.
void frmTSPSchedule::txtSelect_Change(int index)
{
    if (index != 2)
        return;
    const QString text = txtSelect[2]->text().trimmed();
    if (text.isEmpty() || !completeDateText(text))
        return;
    const QString sunday = Vb::dbDate(StartOfWeek(*Vb::CDate(text)));
    // setText calls this method again, and the comparison ends that: "3/10/2010", a Wednesday,
    // becomes "2010/03/07", whose Sunday is the same text, so the second call changes nothing.
    if (sunday != txtSelect[2]->text())
        txtSelect[2]->setText(sunday);
}

void frmTSPSchedule::imgLogo_Click()
{
    // The first pair of brackets fetches the stored function and the second runs it. Under another
    // program name a click on the picture does nothing.
    if (programName()() != QLatin1String("Kestal"))
        return;
    frmAbout about(this);
    Prompt::showModal(&about);
}
