#pragma once

#include "ReminderRecipients.h"

#include <QDialog>
#include <QMap>

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimeEdit;

// "Send Message Reminder" about a saved logbook entry: the chosen users get a reminder linked
// to the entry at the chosen date and time. The caller hands over the entry's reference date
// (as its date box shows it) and its LogID.
class frmSetMessager : public QDialog
{
    Q_OBJECT
public:
    frmSetMessager(const QString& referenceDate, qint32 logId, QWidget* parent = nullptr);

    void Form_Load();
    void lstConcierges_DblClick();
    void lstSelected_DblClick();
    // 0 now; 1, 2, 3 early morning, before noon, early evening (tomorrow once that time has passed today).
    void cmdNow_Click(int index);
    void cmdSave_Click();
    void cmdExit_Click();

    QListWidget* lstConcierges = nullptr;
    QListWidget* lstSelected = nullptr;
    QDateEdit* datepickMain = nullptr;
    QTimeEdit* timepickMain = nullptr;
    QMap<int, QPushButton*> cmdNow;
    // Hidden: the entry's LogID.
    QLineEdit* txtMessageText = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

    // Recipients chosen and the reminder not sent.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar; Cancel drops the reminder without asking.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReminderRecipients m_recipients;
    QString m_referenceDate;
    qint32 m_logId = 0;
    bool m_loaded = false;
    bool m_sent = false;
    bool m_closing = false;
};
