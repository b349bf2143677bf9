/*
 * Composes a reminder about the record of a source window and stores one message for each chosen
 * recipient. The first showing runs Form_Load, which sets date and time to now and fills the
 * recipient lists and the text. From then on m_deliveryTime holds the time to send: the combos and
 * the Now button change it through setDeliveryTime, and cmdSave_Click uses it once sender,
 * recipients and text have passed. Closing compares the text with the one first shown to decide
 * whether there is anything to lose.
 */
#include "frmEvtMessager.h"

#include "MessageScreen.h"
#include "MessageStore.h"
#include "ReminderSender.h"
#include "ReminderText.h"
#include "ReminderTimeBoxes.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/UnsavedChanges.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/Globals.h>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Twelve-hour clock with two digits: 15:07 becomes "03:07 PM" and five past midnight "12:05 AM",
// the form the combos are set from.
const QString kTimeFormat = QStringLiteral("hh:mm AP");

QString timeText(const QDateTime& when)
{
    return when.time().toString(kTimeFormat);
}

} // namespace

// The source is kept by reference and read again on loading and on sending, so it must outlive
// this window.
frmEvtMessager::frmEvtMessager(const ReminderSource& source, QWidget* parent) : QDialog(parent), m_source(source)
{
    setObjectName(QStringLiteral("frmEvtMessager"));
    setWindowTitle(QStringLiteral("Send Message Reminder"));
    // The two lists belong to m_recipients; these pointers are only a second way to reach them.
    lstConcierges = m_recipients.lstConcierges;
    lstSelected = m_recipients.lstSelected;
    txtSelect[0] = DesignParts::named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    txtSelect[0]->setMaxLength(10);
    txtSelect[0]->setFixedWidth(DesignParts::px(1500));
    txtSelect[0]->installEventFilter(this);
    SelectAllOnFocus(txtSelect[0]);
    picDropDown[0] = DesignParts::named(new ClickLabel, QStringLiteral("picDropDown"), 0);
    picDropDown[0]->installEventFilter(this);
    connect(picDropDown[0], &ClickLabel::clicked, this, [this] { picDropDown_Click(0); });
    for (int i = 0; i < 3; ++i) {
        cboTime[i] = DesignParts::named(new QComboBox, QStringLiteral("cboTime"), i);
        cboTime[i]->addItems(ReminderTimeEntries(i));
        // Cleared before the signal is connected, so that building the window does not set a
        // delivery time.
        cboTime[i]->setCurrentIndex(-1);
        connect(cboTime[i], &QComboBox::currentIndexChanged, this, [this, i] { cboTime_Click(i); });
    }
    lblTime = DesignParts::named(new QLabel, QStringLiteral("lblTime"));
    lblTime->hide();
    cmdNow = DesignParts::button(QStringLiteral("cmdNow"), QStringLiteral("Set Reminder Time to  &Now"));
    txtMessageText = DesignParts::named(new QTextEdit, QStringLiteral("txtMessageText"));
    txtMessageText->setAcceptRichText(false);
    cmdSave = DesignParts::button(QStringLiteral("cmdSave"), QStringLiteral("&Send Message"));
    cmdExit = DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("&Cancel"));
    connect(lstConcierges, &QListWidget::itemDoubleClicked, this, &frmEvtMessager::lstConcierges_DblClick);
    connect(lstSelected, &QListWidget::itemDoubleClicked, this, &frmEvtMessager::lstSelected_DblClick);
    connect(cmdNow, &QPushButton::clicked, this, &frmEvtMessager::cmdNow_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEvtMessager::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEvtMessager::cmdExit_Click);

    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("for a \"follow-up\" reminder to be sent")));
    date->addStretch(1);
    auto* when = new QHBoxLayout;
    when->addWidget(new QLabel(QStringLiteral("on this on")));
    when->addWidget(txtSelect[0]);
    when->addWidget(picDropDown[0]);
    when->addSpacing(DesignParts::px(240));
    when->addWidget(new QLabel(QStringLiteral("at")));
    for (int i = 0; i < 3; ++i)
        when->addWidget(cboTime[i]);
    when->addWidget(lblTime);
    when->addStretch(1);
    when->addWidget(cmdNow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    m_recipients.addTo(layout);
    layout->addLayout(date);
    layout->addLayout(when);
    layout->addWidget(txtMessageText, 1);
    layout->addLayout(buttons);
    resize(DesignParts::px(8400), DesignParts::px(7200));
    ForwardFunctionKeys(this);
}

void frmEvtMessager::Form_Load()
{
    m_loaded = true;
    const QDateTime now = Clock::now();
    txtSelect[0]->setText(Vb::shortDate(now.date()));
    picDropDown[0]->setPixmap(DropDownArrow(false));
    // The time must be set before SetTimeCombos, which reads it. At 3:07 PM the combos show 03, 00
    // and PM, while the time to send stays "03:07 PM" until a combo is changed.
    setDeliveryTime(timeText(now));
    SetTimeCombos();
    m_recipients.fill();
    txtMessageText->setPlainText(ReminderText(m_source, ReminderNotesHidden(m_source.sourceKind())));
    // Read back from the box and not taken from the string put in, since the box may change line
    // breaks; comparing with the raw string could report a change nobody made.
    m_shownText = txtMessageText->toPlainText();
}

void frmEvtMessager::setDeliveryTime(const QString& time)
{
    m_deliveryTime = time;
    lblTime->setText(time);
}

void frmEvtMessager::SetTimeCombos()
{
    // Without the flag, each combo set here would call cboTime_Click, which would replace "03:07
    // PM" by the rounded time of the combos.
    m_settingCombos = true;
    SetTimeCombosFrom(m_deliveryTime, cboTime);
    m_settingCombos = false;
}

void frmEvtMessager::cboTime_Click(int index)
{
    Q_UNUSED(index);
    if (m_settingCombos)
        return;
    // The time is built from all three combos together, so it does not matter which of them
    // changed.
    setDeliveryTime(TimeOfCombos(cboTime));
}

void frmEvtMessager::lstConcierges_DblClick()
{
    m_recipients.choose();
}

void frmEvtMessager::lstSelected_DblClick()
{
    m_recipients.unchoose();
}

void frmEvtMessager::cmdNow_Click()
{
    const QDateTime now = Clock::now();
    setDeliveryTime(timeText(now));
    SetTimeCombos();
    txtSelect[0]->setText(Vb::shortDate(now.date()));
    cmdSave->setFocus();
}

void frmEvtMessager::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect.value(index);
    if (!box)
        return;
    // Opens at the lower left corner of the box, in screen coordinates.
    DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())), Clock::today());
}

void frmEvtMessager::txtSelect_KeyDown(int index, int keyCode)
{
    if (QLineEdit* box = txtSelect.value(index))
        StepDateBox(box, keyCode);
}

void frmEvtMessager::cmdSave_Click()
{
    if (!ReminderSenderPasses())
        return;
    const std::optional<QStringList> recipients = m_recipients.chosenOrAsked();
    if (!recipients)
        return;
    // A text of blanks says nothing either.
    if (txtMessageText->toPlainText().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the text of your message.\rThank you."));
        txtMessageText->setFocus();
        return;
    }
    // The screened text goes back into the box before the date is checked, so if the date is
    // refused the user already sees the text that would be sent.
    const QString screened =
        ScreenMessageText(txtMessageText->toPlainText(), ReminderSourceWord(m_source.sourceKind()), *recipients);
    if (screened != txtMessageText->toPlainText())
        txtMessageText->setPlainText(screened);
    // Passes the kept time along with the combos, so the exact minute survives as long as no combo
    // was touched.
    const auto deliveryTime = ReminderBoxesDeliveryTime(txtSelect[0], cboTime, m_deliveryTime);
    if (!deliveryTime)
        return;
    // Taken once before the loop, so the messages to all recipients carry the same moment.
    const QDateTime now = Clock::now();
    for (const QString& recipient : *recipients)
        InsertTheMessage(MessageSend{gConciergeName, recipient, *deliveryTime, screened, false, 0}, now);
    gLastActivity = Clock::now();
    // Set before accept(): hasUnsavedChanges() is false from here on, and reject() knows that the
    // window has closed already.
    m_sent = true;
    accept();
}

void frmEvtMessager::cmdExit_Click()
{
    gLastActivity = Clock::now();
    // Tells reject() that the close is meant, so the message is dropped without a question.
    m_closing = true;
    reject();
}

bool frmEvtMessager::hasUnsavedChanges() const
{
    // A changed date or time alone does not count as something to lose.
    return !m_sent && (m_recipients.anyChosen() || txtMessageText->toPlainText() != m_shownText);
}

void frmEvtMessager::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    // A message sent by the answer has closed the window already.
    if (!m_sent)
        QDialog::reject();
}

void frmEvtMessager::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}

bool frmEvtMessager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSelect[0] && event->type() == QEvent::KeyPress) {
        const int code = DateBoxKeyCode(static_cast<QKeyEvent*>(event)->key());
        // A code of 0 means the key does not step the date, and the box handles it as usual. A
        // stepping key is swallowed here, so it does not act in the box as well.
        if (code != 0) {
            txtSelect_KeyDown(0, code);
            return true;
        }
    }
    if (watched == picDropDown[0])
        ShowDropDownPress(picDropDown[0], event->type());
    return QDialog::eventFilter(watched, event);
}
