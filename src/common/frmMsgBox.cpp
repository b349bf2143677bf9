/*
 * Shows a question with a Yes and a No button and keeps the answer for the caller to read.
 * Form_Load resets the answer and blocks closing by other ways, then Form_Activate restores the
 * remembered tick and ends the loading phase. While m_loading is set, changes of the check box are
 * not written to the settings file. The buttons store their answer before they end the dialog
 * through done(), which the blocked reject() does not touch.
 */
#include "frmMsgBox.h"

#include "clsMsgBoxCustom.h"
#include "Files.h"
#include "WindowHelpers.h"

#include <platform/Prompt.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmMsgBox::frmMsgBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    // 7185 twips inner width.
    setFixedWidth(479);

    lblMessage = new QLabel(QStringLiteral("Message Box Message"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // 0 question, 1 warning, 2 information; all in one place, all hidden at first.
    const QStyle::StandardPixmap pictures[3] = {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
                                                QStyle::SP_MessageBoxInformation};
    auto* icons = new QGridLayout;
    for (int index = 0; index < 3; ++index) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("imgIcon"));
        icon->setPixmap(CachedStandardIcon(pictures[index]).pixmap(32, 32));
        icon->setFixedSize(32, 32);
        icon->hide();
        icons->addWidget(icon, 0, 0, Qt::AlignTop);
        imgIcon[static_cast<size_t>(index)] = icon;
    }
    // The empty second row takes up spare height, so the picture stays level with the top of the
    // message.
    icons->setRowStretch(1, 1);

    cmdYes = new QPushButton(QStringLiteral("&Yes"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdNo = new QPushButton(QStringLiteral("&No"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    for (QPushButton* button : {cmdYes, cmdNo})
        button->setFixedSize(85, 25);
    chkDoNotShowAgain =
        new QCheckBox(QStringLiteral("Check here if you do not want to see this message in the future."), this);
    chkDoNotShowAgain->setObjectName(QStringLiteral("chkDoNotShowAgain"));
    chkDoNotShowAgain->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 12, 8);
    layout->setHorizontalSpacing(16);
    layout->addLayout(icons, 0, 0, 2, 1);
    layout->addWidget(lblMessage, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(chkDoNotShowAgain, 2, 0, 1, 2);
    layout->setRowStretch(0, 1);

    connect(cmdYes, &QPushButton::clicked, this, &frmMsgBox::cmdYes_Click);
    connect(cmdNo, &QPushButton::clicked, this, &frmMsgBox::cmdNo_Click);
    // toggled also fires when code sets the tick, which is why chkDoNotShowAgain_Click has to test
    // m_loading.
    connect(chkDoNotShowAgain, &QCheckBox::toggled, this, [this] { chkDoNotShowAgain_Click(); });
}

qint16 frmMsgBox::EnableCloseButton(QWidget* window, bool enable)
{
    if (!window)
        return -1;
    // Qt hides a visible window when its flags change, so this belongs before the window is shown.
    window->setWindowFlag(Qt::WindowCloseButtonHint, enable);
    // Other windows lose just the title bar button; a frmMsgBox also remembers the state, which
    // closeEvent() and reject() test.
    if (auto* box = qobject_cast<frmMsgBox*>(window))
        box->m_closeEnabled = enable;
    return 0;
}

void frmMsgBox::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the window open.
    if (!m_closeEnabled) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmMsgBox::reject()
{
    // Escape and the close command would leave without an answer.
    if (m_closeEnabled)
        QDialog::reject();
}

void frmMsgBox::Form_Load()
{
    // Stays set until Form_Activate; a tick made before that is not stored.
    m_loading = true;
    m_answer = MsgBoxAnswer::No;
    EnableCloseButton(this, false);
}

void frmMsgBox::Form_Activate()
{
    // The key must be set and the check box shown before this runs, otherwise the stored choice is
    // not read. A missing entry reads as "False" and leaves the box as it is.
    if (!m_key.isEmpty() && !chkDoNotShowAgain->isHidden() &&
        INIRead(QStringLiteral("Settings"), m_key, clsMsgBoxCustom::SettingsFile(), QStringLiteral("False")) ==
            QLatin1String("True"))
        chkDoNotShowAgain->setChecked(true);
    // Cleared after the tick is restored, so that restoring it does not write the same value back.
    m_loading = false;
}

void frmMsgBox::chkDoNotShowAgain_Click()
{
    if (m_loading)
        return;
    // Both states are written, so taking the tick away is remembered as well.
    INIWrite(QStringLiteral("Settings"), m_key,
             chkDoNotShowAgain->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
             clsMsgBoxCustom::SettingsFile());
}

void frmMsgBox::cmdYes_Click()
{
    m_answer = MsgBoxAnswer::Yes;
    done(QDialog::Accepted);
}

void frmMsgBox::cmdNo_Click()
{
    m_answer = MsgBoxAnswer::No;
    done(QDialog::Rejected);
}
