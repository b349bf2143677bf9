#pragma once

#include "ShownId.h"
#include "UnsavedChangesDialog.h"
#include "modDatabaseOther.h"

#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// The pick-list editor: adds, changes and deletes the values of the list it is opened on.
// However it closes (Close, Escape or the title bar), changed() tells whether the list changed.
class frmOtherData : public UnsavedChangesDialog
{
    Q_OBJECT
public:
    explicit frmOtherData(const OtherKind& list = OtherKind(), QWidget* parent = nullptr);

    void Form_Load();
    void lstOtherValue_Click();
    void txtOtherValue_Change();
    void cmdAdd_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    bool changed() const { return m_changed; }
    // The list the editor is open on.
    const OtherKind& list() const { return m_list; }
    // The rights test of the button that opened the editor, made again when Add, Change or Delete
    // is pressed (of whoever is logged on then): false after it has shown its refusal. Unset, the
    // editor asks no right.
    void setRightAtClick(std::function<bool()> allowed) { m_rightAtClick = std::move(allowed); }
    // A value typed (or a chosen one changed) and not yet added or changed in the list.
    bool hasUnsavedChanges() const override;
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

protected:
    // A window shown without its Form_Load having run loads itself first.
    void showEvent(QShowEvent* event) override;
    // Adds the value typed, or changes the chosen one to it.
    void saveChanges() override;
    void done(int result) override;

private:
    bool m_loaded = false;
    void ClearOtherValue();
    void fillList();
    void setDefault(QPushButton* button);
    QListWidgetItem* rowOf(qint32 otherId) const;
    // Keeps the chosen value as stored (what a rename replaces) and writes the hidden label from it.
    void showOtherValue(const QString& value);
    // The chosen value's id (0: none chosen, a value to add); show() writes it and lblOtherID.
    ShownId m_otherId;
    QString m_otherValue;
    // The value boxes as the list last filled them.
    void keepShownValues();
    bool isProfileTypes() const;

    QString m_list;
    bool m_changed = false;
    qint32 m_work = 0;
    QStringList m_shownValues;
    // False after the refusal of the opener's right.
    bool refusedAtClick() const { return m_rightAtClick && !m_rightAtClick(); }

    std::function<bool()> m_rightAtClick;
};

// Opens the pick-list editor modally on the list named 'list' and answers whether the user
// changed it.
// The caller hands over the rights test of the command that opened the editor; the editor's
// changes ask it again.
bool EditPickList(QWidget* owner, const QString& list, std::function<bool()> rightAtClick);
