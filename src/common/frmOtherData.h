#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The pick-list editor: adds, changes and deletes the values of the list named by
// gOtherType. Closed after a change (by Close, Escape or the title bar) it leaves "Changed" in
// gOtherType.
class frmOtherData : public QDialog
{
    Q_OBJECT
public:
    explicit frmOtherData(QWidget* parent = nullptr);

    void Form_Load();
    void lstOtherValue_Click();
    void txtOtherValue_Change();
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    bool changed() const { return m_changed; }
    // The button Enter presses.
    QPushButton* defaultButton() const;

    QLabel* lblTitle = nullptr;
    QListWidget* lstOtherValue = nullptr;
    QLineEdit* txtOtherValue = nullptr;
    QLabel* lblOtherValue1 = nullptr;
    QLineEdit* txtOtherValue1 = nullptr;
    QLabel* lblOtherID = nullptr;
    QLabel* lblOtherValue = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* Image1 = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
    void ClearOtherValue();
    void fillList();
    void setDefault(QPushButton* button);
    // Tells the caller through gOtherType whether the list changed.
    void leaveAnswer();
    bool isProfileTypes() const;

    QString m_list;
    bool m_changed = false;
    qint32 m_work = 0;
};

// Opens the pick-list editor modally on the list named 'list' and answers whether the user
// changed it. gOtherType is empty afterwards; a caller refilling its control names the list again.
bool EditPickList(QWidget* owner, const QString& list);
