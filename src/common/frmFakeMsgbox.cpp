/*
 * Asks whether to view waiting messages and answers No by itself after a minute without a reply.
 * Form_Load puts the count into the text and starts the timer. The two buttons and the timer all
 * end in cmdResponse_Click, which stops the timer, keeps the answer and closes the dialog.
 */
#include "frmFakeMsgbox.h"

#include "WindowHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// "~~" stands for the count of messages waiting.
const QString kMessage = QStringLiteral("You have ~~  messages.  Would you like to view them now?");

} // namespace

frmFakeMsgbox::frmFakeMsgbox(const QString& count, QWidget* parent) : QDialog(parent), m_count(count)
{
    setObjectName(QStringLiteral("frmFakeMsgbox"));
    setWindowTitle(QStringLiteral("The Quorvel"));
    lblLabel = new QLabel(kMessage, this);
    lblLabel->setObjectName(QStringLiteral("lblLabel"));
    lblLabel->setWordWrap(true);
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    const QString captions[2] = {QStringLiteral("Yes"), QStringLiteral("No")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int index = 0; index < 2; ++index) {
        auto* button = new QPushButton(captions[index], this);
        button->setObjectName(QStringLiteral("cmdResponse"));
        // The index is captured by value, as the loop variable is gone by the time of a click: 0
        // is Yes, 1 is No.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdResponse_Click(index); });
        buttons->addWidget(button);
        cmdResponse[static_cast<size_t>(index)] = button;
    }
    buttons->addStretch(1);
    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(60000);
    connect(tmrTimer, &QTimer::timeout, this, &frmFakeMsgbox::tmrTimer_Timer);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(14);
    layout->addWidget(imgLogo, 0, 0, Qt::AlignTop);
    layout->addWidget(lblLabel, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A word-wrapped label can shrink to a narrow column, and the window takes its size from the
    // layout.
    lblLabel->setMinimumWidth(260);
}

void frmFakeMsgbox::Form_Load()
{
    // Keeps showEvent from loading a second time. When a caller loads the form before showing it,
    // the minute runs from that call.
    m_loaded = true;
    tmrTimer->start();
    // Works on a copy, so the shared template keeps its mark.
    lblLabel->setText(QString(kMessage).replace(QStringLiteral("~~"), m_count));
}

void frmFakeMsgbox::cmdResponse_Click(int index)
{
    // The timer repeats, so left running it would answer again after the dialog has closed.
    tmrTimer->stop();
    m_answeredYes = index == 0;
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void frmFakeMsgbox::tmrTimer_Timer()
{
    // The same path as a click on No.
    cmdResponse_Click(1);
}

void frmFakeMsgbox::showEvent(QShowEvent* event)
{
    // Loaded before the base class handles the event, so the count is in place when the window
    // appears.
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}
