// The main timer (inactivity log-off and message checks) and the fitting of the result grids.
#include "SearchTimerPart.h"

#include "frmSearch.h"

#include "MainWindowGlobals.h"

#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <common/frmFakeMsgbox.h>
#include <platform/Prompt.h>
#include <platform/db/LostConnection.h>
#include <startup/Globals.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/frmWarning.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kMailMarker = QStringLiteral("~~~  You,ve Got Mail!");
const QString kMailSuffix = QStringLiteral("  ~~~  You,ve Got Mail!");

// The window's minimum size in the normal state.
constexpr int kMinimumWidthTwips = 8000;
constexpr int kMinimumHeightTwips = 5000;

// a * b / c rounded to the nearest whole number, halves to the even neighbour.
qint64 scaleHalfEven(qint64 a, qint64 b, qint64 c)
{
    const qint64 product = a * b;
    qint64 quotient = product / c;
    const qint64 twiceRest = 2 * (product % c);
    if (twiceRest > c || (twiceRest == c && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

// The desk's idleness, by a steady clock; one for the program, as gLastActivity is.
IdleClock& idleClock()
{
    static IdleClock clock;
    return clock;
}

} // namespace

SearchTimerPart::SearchTimerPart(frmSearch& frame) : w(frame) {}

void SearchTimerPart::buildTimers()
{
    tmrTimer = new QTimer(&w);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(60000);
    QObject::connect(tmrTimer, &QTimer::timeout, &w, &frmSearch::tmrTimer_Timer);
    tmrResize = new QTimer(&w);
    tmrResize->setObjectName(QStringLiteral("tmrResize"));
    tmrResize->setSingleShot(true);
    tmrResize->setInterval(250);
    QObject::connect(tmrResize, &QTimer::timeout, &w, &frmSearch::tmrResize_Timer);
    tmrResizeSlow = new QTimer(&w);
    tmrResizeSlow->setObjectName(QStringLiteral("tmrResizeSlow"));
    tmrResizeSlow->setSingleShot(true);
    tmrResizeSlow->setInterval(1);
    QObject::connect(tmrResizeSlow, &QTimer::timeout, &w, &frmSearch::tmrResizeSlow_Timer);
}

void SearchTimerPart::tmrTimer_Timer()
{
    // Nobody asked for this refresh just now: while the server stays away it says so once a minute.
    const LostConnection::Unattended unattended;
    if (gInactivityLogoff && inactivityStep())
        return;
    if (!gMessengerOff)
        messageStep();
}

bool SearchTimerPart::inactivityStep()
{
    const qint64 limit = gInactiveMinutes;
    if (!gConciergeName.isEmpty() && idleClock().minutes(gLastActivity) == limit) {
        if (frmSearch::hooks().showWarning)
            frmSearch::hooks().showWarning();
    }
    if (gConciergeName.isEmpty() || idleClock().minutes(gLastActivity) <= limit)
        return false;
    // No log-off time is written: the user did not log off.
    gSuppressLogon = true;
    w.setWindowTitle(QStringLiteral("The Quorvel"));
    if (w.isMinimized())
        mLogonOnRestore = true;
    else
        w.Logon(true);
    return true;
}

void SearchTimerPart::messageStep()
{
    // A stop request ends a count step without resetting the counter; it then stays past 5.
    if (mTickCount <= 5)
        ++mTickCount;
    if (mTickCount != 5 || mMsgBusy) {
        if (frmSearch::hooks().checkForMessagesU)
            frmSearch::hooks().checkForMessagesU();
        return;
    }
    if (!gConciergeName.isEmpty()) {
        const int count = frmSearch::hooks().countMessages ? frmSearch::hooks().countMessages() : 0;
        const bool noMailMsg = GetBooleanValue(BoolOption::kNoMailMsg);
        if (count > 1) {
            mMsgBusy = true;
            if (noMailMsg) {
                markCaptionWithMail(count);
            } else {
                restoreIfMinimized();
                setFakeMsgBoxText(QString::number(count));
                frmFakeMsgbox question(QString::number(count), &w);
                Prompt::showModal(&question);
                setFakeMsgBoxText(question.answeredYes() ? QStringLiteral("Yes") : QStringLiteral("No"));
                if (w.txtFakeMsgBox->text() == QLatin1String("Yes")) {
                    const bool deferred = frmSearch::hooks().checkForMessages && frmSearch::hooks().checkForMessages();
                    if (deferred) {
                        mMsgBusy = false;
                        return;
                    }
                }
                setFakeMsgBoxText(QString());
            }
        } else if (count == 1) {
            if (noMailMsg) {
                if (!w.windowTitle().contains(kMailMarker))
                    w.setWindowTitle(w.windowTitle() + kMailSuffix);
            } else {
                mMsgBusy = true;
                restoreIfMinimized();
                if (frmSearch::hooks().checkForMessages)
                    frmSearch::hooks().checkForMessages();
            }
        }
    }
    mMsgBusy = false;
    mTickCount = 0;
}

void SearchTimerPart::markCaptionWithMail(int count)
{
    const QString marker = kMailSuffix + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    QString caption = w.windowTitle();
    const qsizetype at = caption.indexOf(kMailMarker);
    // An earlier marker goes with the two blanks before it, so the caption keeps one marker.
    if (at >= 0)
        caption = caption.left(qMax<qsizetype>(0, at - 2));
    w.setWindowTitle(caption + marker);
}

void SearchTimerPart::setFakeMsgBoxText(const QString& text)
{
    w.txtFakeMsgBox->setText(text);
}

void SearchTimerPart::restoreIfMinimized()
{
    if (!w.isMinimized())
        return;
    w.showNormal();
    w.raise();
    w.activateWindow();
}

void SearchTimerPart::FitGridColumns(MSFlexGrid* grid)
{
    if (!grid)
        return;
    const qint64 width = qint64(grid->width()) * kTwipsPerPixel;
    const int columns = grid->Cols();
    QList<qint64> recorded;
    qint64 total = 0;
    for (int col = 0; col < columns; ++col) {
        const qint64 columnWidth = grid->ColWidth(col);
        total += columnWidth;
        recorded.append(columnWidth == 0 ? 1 : columnWidth);
    }
    // Every column hidden: nothing to share.
    if (total <= 0)
        return;
    for (int col = 0; col < columns; ++col) {
        if (recorded.at(col) > 1)
            grid->setColWidth(col, static_cast<int>(scaleHalfEven(width, recorded.at(col), total)));
    }
}

void SearchTimerPart::FitCurrentTabGrids()
{
    const int tab = w.tabControlMain->currentIndex();
    if (tab >= 0 && tab <= 3) {
        FitGridColumns(w.grdSearch.value(gCurrentTab));
        FitGridColumns(w.grdSearch.value(3));
        FitGridColumns(w.grdSearch.value(4));
    } else if (tab == 5) {
        FitGridColumns(w.grdProfiler);
    } else if (tab == 6) {
        // The layout keeps the label beside its caption; it sizes itself to its text.
        w.lblSentFrom->adjustSize();
    }
}

void SearchTimerPart::Form_Resize()
{
    m_resizeQueued = false;
    if (w.isMaximized()) {
        FitCurrentTabGrids();
        tmrResize->start();
        mWasMaximized = true;
    } else if (w.isMinimized()) {
        mWasMaximized = false;
    } else {
        const QSize least(kMinimumWidthTwips / kTwipsPerPixel, kMinimumHeightTwips / kTwipsPerPixel);
        if (w.width() < least.width() || w.height() < least.height())
            w.resize(qMax(w.width(), least.width()), qMax(w.height(), least.height()));
        if (mWasMaximized)
            tmrResize->start();
        else
            FitCurrentTabGrids();
        mWasMaximized = false;
    }
    if (mLogonOnRestore) {
        mLogonOnRestore = false;
        w.Logon(true);
    }
}

void SearchTimerPart::tmrResize_Timer()
{
    tmrResize->stop();
    FitCurrentTabGrids();
}

void SearchTimerPart::tmrResizeSlow_Timer()
{
    tmrResizeSlow->stop();
    FitCurrentTabGrids();
}

void SearchTimerPart::queueResize()
{
    // Several resize events of one change run the handling once, after the toolkit has laid out.
    if (m_resizeQueued || !w.m_loaded)
        return;
    m_resizeQueued = true;
    QMetaObject::invokeMethod(&w, &frmSearch::Form_Resize, Qt::QueuedConnection);
}
