// The main timer (inactivity log-off and message checks) and the fitting of the result grids.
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

void frmSearch::tmrTimer_Timer()
{
    // Nobody asked for this refresh just now: while the server stays away it says so once a minute.
    const LostConnection::Unattended unattended;
    if (gInactivityLogoff && inactivityStep())
        return;
    if (!gMessengerOff)
        messageStep();
}

bool frmSearch::inactivityStep()
{
    const qint64 limit = gInactiveMinutes;
    if (!gConciergeName.isEmpty() && idleClock().minutes(gLastActivity) == limit) {
        if (hooks().showWarning)
            hooks().showWarning();
    }
    if (gConciergeName.isEmpty() || idleClock().minutes(gLastActivity) <= limit)
        return false;
    // No log-off time is written: the user did not log off.
    gSuppressLogon = true;
    setWindowTitle(QStringLiteral("The Quorvel"));
    if (isMinimized())
        mLogonOnRestore = true;
    else
        Logon(true);
    return true;
}

void frmSearch::messageStep()
{
    // A stop request ends a count step without resetting the counter; it then stays past 5.
    if (mTickCount <= 5)
        ++mTickCount;
    if (mTickCount != 5 || mMsgBusy) {
        if (hooks().checkForMessagesU)
            hooks().checkForMessagesU();
        return;
    }
    if (!gConciergeName.isEmpty()) {
        const int count = hooks().countMessages ? hooks().countMessages() : 0;
        const bool noMailMsg = GetBooleanValue(BoolOption::kNoMailMsg);
        if (count > 1) {
            mMsgBusy = true;
            if (noMailMsg) {
                markCaptionWithMail(count);
            } else {
                restoreIfMinimized();
                setFakeMsgBoxText(QString::number(count));
                frmFakeMsgbox question(QString::number(count), this);
                Prompt::showModal(&question);
                setFakeMsgBoxText(question.answeredYes() ? QStringLiteral("Yes") : QStringLiteral("No"));
                if (txtFakeMsgBox->text() == QLatin1String("Yes")) {
                    if (hooks().checkForMessages)
                        hooks().checkForMessages();
                    if (gStopMessenger) {
                        gStopMessenger = false;
                        mMsgBusy = false;
                        return;
                    }
                }
                setFakeMsgBoxText(QString());
            }
        } else if (count == 1) {
            if (noMailMsg) {
                if (!windowTitle().contains(kMailMarker))
                    setWindowTitle(windowTitle() + kMailSuffix);
            } else {
                mMsgBusy = true;
                restoreIfMinimized();
                if (hooks().checkForMessages)
                    hooks().checkForMessages();
            }
        }
    }
    mMsgBusy = false;
    mTickCount = 0;
}

void frmSearch::markCaptionWithMail(int count)
{
    const QString marker = kMailSuffix + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    QString caption = windowTitle();
    const qsizetype at = caption.indexOf(kMailMarker);
    // An earlier marker goes with the two blanks before it, so the caption keeps one marker.
    if (at >= 0)
        caption = caption.left(qMax<qsizetype>(0, at - 2));
    setWindowTitle(caption + marker);
}

void frmSearch::setFakeMsgBoxText(const QString& text)
{
    txtFakeMsgBox->setText(text);
}

void frmSearch::restoreIfMinimized()
{
    if (!isMinimized())
        return;
    showNormal();
    raise();
    activateWindow();
}

void frmSearch::FitGridColumns(MSFlexGrid* grid)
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

void frmSearch::FitCurrentTabGrids()
{
    const int tab = tabControlMain->currentIndex();
    if (tab >= 0 && tab <= 3) {
        FitGridColumns(grdSearch.value(gCurrentTab));
        FitGridColumns(grdSearch.value(3));
        FitGridColumns(grdSearch.value(4));
    } else if (tab == 5) {
        FitGridColumns(grdProfiler);
    } else if (tab == 6) {
        // The layout keeps the label beside its caption; it sizes itself to its text.
        lblSentFrom->adjustSize();
    }
}

void frmSearch::Form_Resize()
{
    m_resizeQueued = false;
    if (isMaximized()) {
        FitCurrentTabGrids();
        tmrResize->start();
        mWasMaximized = true;
    } else if (isMinimized()) {
        mWasMaximized = false;
    } else {
        const QSize least(kMinimumWidthTwips / kTwipsPerPixel, kMinimumHeightTwips / kTwipsPerPixel);
        if (width() < least.width() || height() < least.height())
            resize(qMax(width(), least.width()), qMax(height(), least.height()));
        if (mWasMaximized)
            tmrResize->start();
        else
            FitCurrentTabGrids();
        mWasMaximized = false;
    }
    if (mLogonOnRestore) {
        mLogonOnRestore = false;
        Logon(true);
    }
}

void frmSearch::tmrResize_Timer()
{
    tmrResize->stop();
    FitCurrentTabGrids();
}

void frmSearch::tmrResizeSlow_Timer()
{
    tmrResizeSlow->stop();
    FitCurrentTabGrids();
}

void frmSearch::queueResize()
{
    // Several resize events of one change run the handling once, after the toolkit has laid out.
    if (m_resizeQueued || !m_loaded)
        return;
    m_resizeQueued = true;
    QMetaObject::invokeMethod(this, &frmSearch::Form_Resize, Qt::QueuedConnection);
}

void frmSearch::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    queueResize();
}

void frmSearch::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        queueResize();
}
