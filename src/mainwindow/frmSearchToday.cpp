// The one-click lists of the Logbook page: today's entries, the entries updated today and the
// due and overdue entries.
#include "frmSearch.h"

#include "MainWindowGlobals.h"

#include <common/Clock.h>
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

void frmSearch::selectReferToday(int status)
{
    selectAccess(6);
    selectDateOption(2);
    selectStatus(status);
    cboCategory->setCurrentIndex(-1);
    const QDate today = Clock::today();
    datepickLogFrom->setDate(today);
    datepickLogTo->setDate(today);
    if (m_which == LogSource::Archive)
        setWhich(LogSource::Current);
}

void frmSearch::lblToday_Click()
{
    selectReferToday(GetBooleanValue(BoolOption::kStartWithTodayAll) ? 2 : 0);
    RunSearch(2);
}

void frmSearch::lblUpToday_Click()
{
    selectReferToday(2);
    const QString today = Vb::dbDate(Clock::today());
    LogbookQuery query;
    query.where(Field::UpdatedDate, Match::Between, today, today);
    GetTheLogEntries(2, 2, query);
}

void frmSearch::cmdGetToday_Click()
{
    if (gConciergeName == QLatin1String("Guest Viewer")) {
        Prompt::msgBox(QStringLiteral("As a Guest Viewer you are not\rauthorized to use this\rfeature."));
        return;
    }
    if (!holdsRight(QStringLiteral("Logbook"), 2)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Show the Due and Overdue Entries."));
        return;
    }
    mLastLogbookList = QStringLiteral("DueAndOver");
    gLastActivity = Clock::now();
    clsMousePtr hourglass;
    setWhich(LogSource::Current);
    if (chkElement->isChecked()) {
        chkElement->setChecked(false);
        chkElement_Click();
    }
    cboCategory->setCurrentIndex(-1);
    lblLogBookID->setText(QStringLiteral("0"));
    selectStatus(0);
    selectDateOption(2);
    selectAccess(7);
    const QDate today = Clock::today();

    LogbookQuery query;
    query.where(Field::ReferDate, Match::AtMost, Vb::dbDate(today));
    query.status = LogbookQuery::Status::Open;
    query.noCancels = true;
    mSelectionText =
        QStringLiteral("Where Status is Open and Reference Date is less than or equal to ") + Vb::shortDate(today);
    GetTheLogEntries(mLogbookSort, mDateOption, query);

    // The options show All while the grid keeps the due entries.
    mSettingControls = true;
    selectStatus(2);
    mSettingControls = false;
}
