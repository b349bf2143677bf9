#pragma once

#include <QDialog>
#include <QMap>
#include <QStringList>

class ClickLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Setup Recurring Contacts": stores a series of planned contacts of one contact type for a
// guest profile, one per day, week, other week or month between two dates. Opened modally by
// the profile window, which reloads its contact history when stored() is true.
class frmProfileCHR : public QDialog
{
    Q_OBJECT
public:
    frmProfileCHR(qint32 profileId, const QString& contactType, const QString& startingDate,
                  QWidget* parent = nullptr);

    QMap<int, QLabel*> lblCaption; // 1 "Recurring Entries for:", 2 the contact type
    QMap<int, QLineEdit*> txtSelect; // 0 Starting, 1 Through
    QMap<int, ClickLabel*> picDropDown;
    QMap<int, QGroupBox*> fraFramer; // 0 pattern, 1 weekday, 2 day of the month
    QMap<int, QRadioButton*> optRecur; // 0 Daily, 1 Weekly, 2 BiWeekly, 3 Monthly
    QLabel* lblEvery = nullptr;
    QLabel* lblDoW = nullptr;
    QLineEdit* txtDayOfMonth = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
    ClickLabel* imgAbout = nullptr;

    void Form_Load();
    void optRecur_Click(int index);
    void txtSelect_Change();
    void txtDayOfMonth_Change();
    void picDropDown_Click(int index);
    void cmdSave_Click();
    void cmdClose_Click();
    void imgAbout_Click();

    // The caption of the chosen pattern.
    QString pattern() const { return m_pattern; }
    // Whether a series was stored.
    bool stored() const { return m_stored; }

    // Dates or a pattern changed since the opening and no series stored.
    bool hasUnsavedChanges() const { return !m_stored && shownValues() != m_shownAtOpening; }

public Q_SLOTS:
    // Close, Escape and the title bar.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void setDefaultButton(QPushButton* button);
    QStringList shownValues() const;

    qint32 m_profileId;
    QString m_contactType;
    QString m_startingDate;
    QString m_pattern = QStringLiteral("Daily");
    bool m_stored = false;
    QStringList m_shownAtOpening;
    bool m_closing = false;
};
