/*
 * Warns an idle user with a modal countdown and measures how long the desk has been idle. Showing
 * the window starts a one-second timer; OK refreshes gLastActivity and accepts, while reaching
 * zero rejects. ShowInactivityWarning turns that into a yes or no for its caller. IdleClock counts
 * idle time on a steady clock, so that a change of the desk's clock doesn't distort it, and leaves
 * the rounding to IdleMinutes.
 */
#include "frmWarning.h"

#include "Globals.h"

#include <common/Clock.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kPositionTwips = 1200;

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

frmWarning::frmWarning(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWarning"));
    setWindowTitle(QStringLiteral("Impending Logoff Warning"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    const QStringList texts = {QStringLiteral("The Quorvel"), QStringLiteral("Impending Logoff Warning"),
                               QStringLiteral("You will be logged off in"),
                               QStringLiteral("seconds if you do not press OK.")};
    for (int i = 0; i < 4; ++i)
        lblLabel[i] = label(this, QStringLiteral("lblLabel_") + QString::number(i), texts.at(i));
    QFont title = lblLabel[0]->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    lblLabel[0]->setFont(title);
    QFont heading = lblLabel[1]->font();
    heading.setBold(true);
    lblLabel[1]->setFont(heading);

    lblTimer = label(this, QStringLiteral("lblTimer"), QString::number(m_secondsLeft));
    lblTimer->setFont(title);
    lblTimer->setAlignment(Qt::AlignCenter);
    // Room for three digits is kept from the start, so the text beside the number doesn't shift
    // when the count loses a digit.
    lblTimer->setMinimumWidth(lblTimer->fontMetrics().horizontalAdvance(QStringLiteral("000")));

    cmdResponse = new QPushButton(QStringLiteral("OK"), this);
    cmdResponse->setObjectName(QStringLiteral("cmdResponse"));
    cmdResponse->setDefault(true);
    connect(cmdResponse, &QPushButton::clicked, this, &frmWarning::cmdResponse_Click);

    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(1000);
    connect(tmrTimer, &QTimer::timeout, this, &frmWarning::tmrTimer_Timer);

    picFrame = new QFrame(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setFrameShape(QFrame::StyledPanel);
    imgSafe = label(picFrame, QStringLiteral("imgSafe"), QString());
    imgSafe->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    auto* frameLayout = new QVBoxLayout(picFrame);
    frameLayout->addWidget(imgSafe, 0, Qt::AlignCenter);

    auto* countdown = new QHBoxLayout;
    countdown->addWidget(lblLabel[2]);
    countdown->addWidget(lblTimer);
    countdown->addWidget(lblLabel[3]);
    countdown->addStretch();

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(lblLabel[0]);
    textColumn->addWidget(lblLabel[1]);
    textColumn->addSpacing(8);
    textColumn->addLayout(countdown);
    textColumn->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(picFrame, 0, Qt::AlignTop);
    body->addLayout(textColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(cmdResponse, 0, Qt::AlignHCenter);
    // Has to follow the layouts, because the size hint is worked out from them.
    setFixedSize(sizeHint());
}

// Called from showEvent rather than the constructor, so no seconds are lost before the window is
// visible.
void frmWarning::Form_Load()
{
    move(kPositionTwips / kTwipsPerPixel, kPositionTwips / kTwipsPerPixel);
    tmrTimer->start();
}

// Counts down first and shows the result: with 1 second left, the tick shows 0 and closes the
// window.
void frmWarning::tmrTimer_Timer()
{
    const int remaining = --m_secondsLeft;
    lblTimer->setText(QString::number(remaining));
    if (remaining <= 0) {
        tmrTimer->stop();
        // Set before reject, so the expiry is on record by the time the window closes; it also
        // keeps a later show event from starting the countdown again.
        m_ranOut = true;
        reject();
    }
}

void frmWarning::cmdResponse_Click()
{
    // Restarts the idle measurement from this moment; otherwise the same idle time would still
    // count after the answer.
    gLastActivity = Clock::now();
    tmrTimer->stop();
    accept();
}

void frmWarning::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event; a running countdown must not be moved and
    // restarted by the next one.
    if (!tmrTimer->isActive() && !m_ranOut)
        Form_Load();
}

// True only if the user pressed OK in time; the countdown running out or any other way of closing
// gives false.
bool ShowInactivityWarning(QWidget* parent)
{
    frmWarning warning(parent);
    return Prompt::showModal(&warning) == QDialog::Accepted && !warning.ranOut();
}

// The time source can be passed in, which lets a caller control the clock; an empty function
// selects the system's steady clock in milliseconds.
IdleClock::IdleClock(std::function<qint64()> steadyMs) : m_steadyMs(std::move(steadyMs))
{
    if (!m_steadyMs) {
        m_steadyMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
}

// The desk's clock is read once for each new stamp; from then on only steady time is added. For
// example, a stamp of 10:00:30 first seen at 10:00:50 gives 20,000 ms; 100 seconds later the total
// is 120,000 ms, so the end time is 10:02:30 and the result 2, even if the desk's clock was
// changed in between.
qint64 IdleClock::minutes(const QDateTime& lastActivity)
{
    const qint64 steady = m_steadyMs();
    if (lastActivity != m_stamp) {
        m_stamp = lastActivity;
        // Uses the reading already taken, so the call that sees a new stamp adds no steady time of
        // its own.
        m_seenAtMs = steady;
        // The time between the stamp and now (one timer step at most, or what a caller set) is only
        // known from the desk's clock; a clock stepped back meanwhile counts as none.
        m_idleWhenSeenMs = qMax<qint64>(0, lastActivity.msecsTo(Clock::now()));
    }
    return IdleMinutes(lastActivity, lastActivity.addMSecs(m_idleWhenSeenMs + (steady - m_seenAtMs)));
}

// Counts the minute marks passed, not full minutes: 10:00:59 to 10:01:00 gives 1, while 10:00:00
// to 10:00:59 gives 0.
qint64 IdleMinutes(const QDateTime& lastActivity, const QDateTime& now)
{
    const auto minuteOf = [](const QDateTime& when) { return when.toSecsSinceEpoch() / 60; };
    return minuteOf(now) - minuteOf(lastActivity);
}
