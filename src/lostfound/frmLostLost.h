#pragma once

#include "LostFoundReaders.h"

#include <profiles/ProfilePick.h>

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>

class ClickLabel;
class MatchSearchPart;
class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Maintain Lost Items": records an item a guest reports lost with the guest's contact data,
// searches the found items for it and hands a pair to the match window.
class frmLostLost : public QDialog, public ProfilePickTarget
{
    Q_OBJECT

public:
    explicit frmLostLost(QWidget* parent = nullptr);
    ~frmLostLost() override;

    // Set-up for the item the lost-and-found window chose ("0": a new item).
    void Form_Load(const QString& hubItemId);
    void ClearLostItem();
    void FormatFoundMatchGrid();

    // index 0 Save, 1 Save & Repeat.
    void pbSave_Click(int index);
    void pbClear_Click() { ClearLostItem(); }
    void pbDelete_Click();
    void pbPrint_Click();
    void pbClose_Click();
    void cmdSearchFor_Click();
    void cmdMatch_Click();
    void grdSearch_Click();
    void grdSearch_DblClick();
    void chkSearch_Click(int index);
    void txtSearch_Change();
    void imgProfile_DblClick();
    void cmdOther_Click(int index);
    void picDropDown_Click();

    void TakePickedProfile(const QList<PickedValue>& values) override;

    QPlainTextEdit* txtLost0 = nullptr;   // txtLost(0): the description
    std::array<QLineEdit*, 13> txtLost{}; // 1 value, 2..11 the guest's contact data, 12 room number
    QComboBox* cboCategory = nullptr;
    QComboBox* cboLocation = nullptr;
    std::array<QLineEdit*, 1> txtSelect{}; // the date lost
    std::array<ClickLabel*, 1> picDropDown{};
    QLineEdit* txtItemID = nullptr;
    QLabel* lblEntered = nullptr;
    ClickLabel* imgProfile = nullptr;
    std::array<QPushButton*, 2> cmdOther{};
    QLineEdit* txtSearch = nullptr;
    std::array<QCheckBox*, 3> chkSearch{};
    QPushButton* cmdSearchFor = nullptr;
    QPushButton* cmdMatch = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    std::array<QPushButton*, 2> pbSave{};
    QPushButton* pbClear = nullptr;
    QPushButton* pbDelete = nullptr;
    QPushButton* pbPrint = nullptr;
    QPushButton* pbClose = nullptr;

    // Typed values not saved yet, where this user may save them.
    bool hasUnsavedChanges() const;
    // True once this window saved, deleted or matched an item: the lost-and-found list behind
    // it no longer shows the items as they are.
    bool itemsChanged() const { return m_itemsChanged; }

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_itemsChanged = false;
    // The search for the item among the found items.
    std::unique_ptr<MatchSearchPart> m_search;
    // What the window shows of what its Save stores; a close compares it with the saved item.
    QStringList shownValues() const;
    void keepSavedValues() { mSavedValues = shownValues(); }
    bool mayClose();
    void buildDesign();
    void connectHandlers();
    bool hasRight(int position) const;
    bool refusedAtClick();
    void fillItem(const ItemView& view);
    void showReadOnly();
    void offerStoredItem(const QString& notDone);
    void searchFoundItems();
    QHash<QString, QVariant> printContextValues() const;
    bool saved() const { return txtItemID->text() != QLatin1String("0"); }

    bool mLoading = false;
    bool mReadOnly = false;
    qint32 mRowVersion = 0; // of the item as shown, for the next save
    QStringList mSavedValues;
    bool mClosing = false;
};

// Opens the lost item window modally for the item in 'hubItemId'; true when it changed items.
bool ShowLostItemWindow(const QString& hubItemId, QWidget* owner);
