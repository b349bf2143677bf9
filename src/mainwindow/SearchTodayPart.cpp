// The one-click lists of the Logbook page: today's entries, the entries updated today and the
// due and overdue entries.
#include "SearchTodayPart.h"

#include "MainWindowGlobals.h"
#include "frmSearch.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <logbook/LogbookQuery.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/clsMousePtr.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Field = LogbookQuery::Field;
using Match = LogbookQuery::Match;

} // namespace

using namespace DesignParts;

SearchTodayPart::SearchTodayPart(frmSearch& frame) : w(frame) {}

void SearchTodayPart::buildTodayLinks()
{
    lblToday = named(new ClickLabel(QStringLiteral("Today")), QStringLiteral("lblToday"));
    lblToday->setToolTip(QStringLiteral("Show Today's Logbook Entries"));
    lblUpToday = named(new ClickLabel(QStringLiteral("Updated Today")), QStringLiteral("lblUpToday"));
    lblUpToday->setToolTip(QStringLiteral("Show All Logbook Entries Updated Today"));
    for (ClickLabel* link : {lblToday, lblUpToday}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: #1f4e9c; text-decoration: underline;"));
    }
    cmdGetToday = button(QStringLiteral("cmdGetToday"), QString());
}

void SearchTodayPart::connectTodayLinks()
{
    QObject::connect(lblToday, &ClickLabel::clicked, &w, &frmSearch::lblToday_Click);
    QObject::connect(lblUpToday, &ClickLabel::clicked, &w, &frmSearch::lblUpToday_Click);
    QObject::connect(cmdGetToday, &QPushButton::clicked, &w, &frmSearch::cmdGetToday_Click);
}

// Only sets the page's controls and starts no search, so each caller runs its own afterwards.
// Status 2 shows all entries and 0 the open ones.
void SearchTodayPart::selectReferToday(int status)
{
    w.selectAccess(6);
    w.selectDateOption(2);
    w.selectStatus(status);
    w.cboCategory->setCurrentIndex(-1);
    const QDate today = Clock::today();
    w.datepickLogFrom->setDate(today);
    w.datepickLogTo->setDate(today);
    // The source is switched only when the page stands on the archive; otherwise setWhich is not
    // called.
    if (w.which() == LogSource::Archive)
        w.setWhich(LogSource::Current);
}

void SearchTodayPart::lblToday_Click()
{
    // The start option chooses between all of today's entries and the open ones. RunSearch comes
    // second because the controls must already hold the criterion.
    selectReferToday(GetBooleanValue(BoolOption::kStartWithTodayAll) ? 2 : 0);
    w.RunSearch(2);
}

void SearchTodayPart::lblUpToday_Click()
{
    selectReferToday(2);
    // Both bounds are today's date, so the range is a single day. The updated date travels in the
    // query itself, while selectReferToday has only set the controls.
    const QString today = Vb::dbDate(Clock::today());
    LogbookQuery query;
    query.where(Field::UpdatedDate, Match::Between, today, today);
    w.GetTheLogEntries(2, 2, query);
}

void SearchTodayPart::cmdGetToday_Click()
{
    // Both refusals return before any control, the remembered list name or the activity time is
    // touched.
    if (gConciergeName == QLatin1String("Guest Viewer")) {
        Prompt::msgBox(QStringLiteral("As a Guest Viewer you are not\rauthorized to use this\rfeature."));
        return;
    }
    if (!w.holdsRight(QStringLiteral("Logbook"), 2)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Show the Due and Overdue Entries."));
        return;
    }
    w.mLastLogbookList = QStringLiteral("DueAndOver");
    // The inactivity step of the main timer counts its minutes from gLastActivity, so this click
    // starts the count afresh.
    gLastActivity = Clock::now();
    clsMousePtr hourglass;
    w.setWhich(LogSource::Current);
    // setChecked does not emit clicked, so the click handler is called by hand after the box is
    // cleared.
    if (w.chkElement->isChecked()) {
        w.chkElement->setChecked(false);
        w.chkElement_Click();
    }
    w.cboCategory->setCurrentIndex(-1);
    w.m_logbookId.show(0);
    w.selectStatus(0);
    w.selectDateOption(2);
    w.selectAccess(7);
    const QDate today = Clock::today();

    LogbookQuery query;
    // On 10 May this takes open entries with a refer date of 10 May or earlier, which covers the
    // due and the overdue ones together. Cancelled entries are left out.
    query.where(Field::ReferDate, Match::AtMost, Vb::dbDate(today));
    query.status = LogbookQuery::Status::Open;
    query.noCancels = true;
    w.mSelectionText =
        QStringLiteral("Where Status is Open and Reference Date is less than or equal to ") + Vb::shortDate(today);
    w.GetTheLogEntries(w.mLogbookSort, w.mDateOption, query);

    // The options show All while the grid keeps the due entries.
    w.mSettingControls = true;
    // The query has already run with the open status, so moving the option from 0 to 2 comes too
    // late to widen the list. The flag is raised for this one change and must be lowered again
    // straight after it.
    w.selectStatus(2);
    w.mSettingControls = false;
}
