#pragma once

#include <QDateTime>
#include <QDialog>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

// "Impending Logoff Warning": counts 60 seconds down. OK says the user is still there
// (gLastActivity becomes now); when the count runs out the window closes without it and
// the caller logs the user off.
class frmWarning : public QDialog
{
    Q_OBJECT
public:
    explicit frmWarning(QWidget* parent = nullptr);

    void Form_Load();
    void tmrTimer_Timer();
    void cmdResponse_Click();

    // True once the count reached 0.
    bool ranOut() const { return m_ranOut; }

    std::array<QLabel*, 4> lblLabel{};
    QLabel* lblTimer = nullptr;
    QPushButton* cmdResponse = nullptr;
    QTimer* tmrTimer = nullptr;
    QFrame* picFrame = nullptr;
    QLabel* imgSafe = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_secondsLeft = 60; // of the countdown lblTimer shows
    bool m_ranOut = false;
};

// Shows the warning modally over 'parent'. True when the user pressed OK; false when the
// count ran out (or the window was closed without OK), and the user is to be logged off.
bool ShowInactivityWarning(QWidget* parent);

// The idle time the log-off is measured in: the minute boundaries between the last user
// action and now (10:00:59 to 10:01:00 is one minute).
qint64 IdleMinutes(const QDateTime& lastActivity, const QDateTime& now);

// The idle time of the desk measured on a steady clock, so that a clock stepped back or forward
// (a time server, a change of the system time) neither delays nor hastens the log-off. The last
// action is stamped with the desk's time (gLastActivity); a stamp is timed on the steady clock from
// the first call that sees it, counting what the desk's clock says passed before that call.
class IdleClock
{
public:
    // 'steadyMs' reads milliseconds of a clock that never goes back; empty: the system's.
    explicit IdleClock(std::function<qint64()> steadyMs = {});
    // IdleMinutes from 'lastActivity' to now, now being that stamp's moment plus the steady time since.
    qint64 minutes(const QDateTime& lastActivity);

private:
    std::function<qint64()> m_steadyMs;
    QDateTime m_stamp;
    qint64 m_seenAtMs = 0;
    qint64 m_idleWhenSeenMs = 0;
};
