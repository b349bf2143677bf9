#pragma once

#include "ReminderRecipients.h"

#include <QDialog>
#include <QMap>

class ClickLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class ReminderSource;

// "Send Message Reminder" about a contact, a guest profile, a group or an event: the text
// describes the record as its window stands and may be edited; the chosen users get it as a
// plain message at the chosen date and time. The caller hands over its window as the source.
class frmEvtMessager : public QDialog
{
    Q_OBJECT
public:
    explicit frmEvtMessager(const ReminderSource& source, QWidget* parent = nullptr);

    void Form_Load();
    void lstConcierges_DblClick();
    void lstSelected_DblClick();
    void cmdNow_Click();
    // Any of the three time combos: the time to send follows them (not while code sets them).
    void cboTime_Click(int index);
    void picDropDown_Click(int index);
    void txtSelect_KeyDown(int index, int keyCode);
    void cmdSave_Click();
    void cmdExit_Click();

    QListWidget* lstConcierges = nullptr;
    QListWidget* lstSelected = nullptr;
    QMap<int, QLineEdit*> txtSelect;
    QMap<int, ClickLabel*> picDropDown;
    // 0 hours "12", "01" .. "11"; 1 minutes "00" .. "50"; 2 "AM", "PM".
    QMap<int, QComboBox*> cboTime;
    // Hidden: the time that will be used, "hh:mm AM".
    QLabel* lblTime = nullptr;
    QPushButton* cmdNow = nullptr;
    QTextEdit* txtMessageText = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // Recipients chosen or the text changed, and the message not sent.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar; Cancel drops the message without asking.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReminderRecipients m_recipients;
    // Sets the combos from the delivery time: the hour, the minutes rounded down to ten, AM or PM.
    void SetTimeCombos();
    // Keeps the delivery's time of day ("hh:mm AM") and writes its hidden label.
    void setDeliveryTime(const QString& time);

    const ReminderSource& m_source;
    bool m_settingCombos = false;
    QString m_deliveryTime;
    bool m_loaded = false;
    QString m_shownText;
    bool m_sent = false;
    bool m_closing = false;
};
