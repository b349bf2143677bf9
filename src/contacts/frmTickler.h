#pragma once

#include "TicklerStore.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <optional>

class ClickLabel;
class MSFlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// "Maintain Dated Status Messages": the dated status messages of one contact or logbook
// category, named by its owner key ("C" and a ContactID, or "L" and a LogTypeID), with the
// sample texts and the one message template of the database. It hands nothing back to its caller.
class frmTickler : public QDialog
{
    Q_OBJECT
public:
    explicit frmTickler(const QString& ownerKey = QString(), QWidget* parent = nullptr);

    QMap<int, QLabel*> lblCaption;
    QGroupBox* fraFrame = nullptr;
    QMap<int, QLineEdit*> txtSelect;    // 0 starting date, 1 through date
    QMap<int, ClickLabel*> picDropDown; // their calendar buttons
    QCheckBox* chkSelect = nullptr;     // "Select Day(s) of the Week"
    QWidget* fraDoW = nullptr;
    QWidget* picScheduleFrame = nullptr;
    QMap<int, QCheckBox*> chkWorkSchedule; // 0 Sunday ... 6 Saturday
    QMap<int, QFrame*> shpSchedule;
    ClickLabel* imgClear = nullptr;
    QPlainTextEdit* txtTMessage = nullptr;
    QLabel* lblCounter = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblTicklerID = nullptr;    // shows ticklerId()
    QLabel* lblWorkSchedule = nullptr; // shows workSchedule()
    MSFlexGrid* grdTickler = nullptr;
    QMap<int, QPlainTextEdit*> txtSample; // 0-4 samples, 5 the template
    QPlainTextEdit* txtTemplate = nullptr;
    QPushButton* cmdSaveT = nullptr;
    QLabel* Image1 = nullptr;

    // The most characters of a message, a sample and the template.
    static constexpr int kMaxText = 250;

    void Form_Load();
    void FormatStatusMessageGrid();
    void ClearStatusMessage();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    void cmdClose_Click();
    void cmdSaveT_Click();
    void grdTickler_DblClick();
    void chkSelect_Click();
    void chkWorkSchedule_Click(int index);
    void imgClear_Click();
    void txtTMessage_Change();
    void txtSample_DblClick(int index);
    void txtTemplate_GotFocus();
    // Up and Page Up put the date one day later, Down and Page Down one day earlier.
    void txtSelect_KeyDown(int index, int keyCode);
    // The calendar for the box: on its date, else (the through date) on the starting date,
    // else on today.
    void picDropDown_Click(int index);

    // The owner of the messages shown; nothing for a key without a whole number, which shows
    // nothing and lets nothing be saved.
    const std::optional<TicklerOwner>& owner() const { return m_owner; }
    const QString& ownerName() const { return m_ownerName; }
    // The message in the editor, 0 for a new one.
    qint32 ticklerId() const { return m_ticklerId; }
    // The day mask of the editor, "1" for a chosen day, Sunday first.
    const QString& workSchedule() const { return m_workSchedule; }
    // Writes the message in the editor and the hidden label showing it.
    void setTicklerId(qint32 id);

    // A message or the template typed and not saved yet.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the message editor shows of what its Save stores.
    QStringList messageValues() const;
    void keepMessage() { m_savedMessage = messageValues(); }
    void buildWindow();
    void fillGrid();
    void setDefaultButton(QPushButton* button);
    void tickDay(int index, bool on);
    // The save checks; false after the message, the focus on the box to mend.
    bool checkedDates(QDate* start, QDate* through);

    QString m_ownerKey;
    std::optional<TicklerOwner> m_owner;
    // The row versions of the listed messages, and of the one shown for a change.
    QHash<qint32, qint32> m_messageVersions;
    qint32 m_shownMessageVersion = 0;
    qint32 m_ticklerId = 0;
    QString m_workSchedule = QStringLiteral("0000000");
    // The opener's right asked again when a message is saved or deleted; true after the refusal.
    bool refusedAtClick() const;
    QString m_ownerName;
    QStringList m_savedMessage;
    QString m_savedTemplate;
    bool m_closing = false;
};
