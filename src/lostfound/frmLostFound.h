#pragma once

#include "LostFoundChanges.h"
#include "LostFoundReaders.h"
#include "frmSelectPhoto.h"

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
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Maintain Found Items": records one found item, keeps its change history and photograph,
// searches the lost items for its owner and hands a pair to the match window.
class frmLostFound : public QDialog, public FoundPhotoTarget
{
    Q_OBJECT

public:
    explicit frmLostFound(QWidget* parent = nullptr);
    ~frmLostFound() override;

    // Set-up for the item the lost-and-found window chose ("0": a new item).
    void Form_Load(const QString& hubItemId);
    void ClearFoundItem();
    void FormatLostMatchGrid();
    void CloseFoundItem();

    void pbSave_Click();
    void pbClear_Click() { ClearFoundItem(); }
    void pbDelete_Click();
    void pbPrint_Click();
    void pbClose_Click() { CloseFoundItem(); }
    void cmdSearchFor_Click();
    void cmdMatch_Click();
    void cmdReturn_Click();
    void cmdImportPhoto_Click();
    void cmdOther_Click(int index);
    void imgArtWork_DblClick();
    void grdSearch_Click();
    void chkSearch_Click(int index);
    void txtSearch_Change();
    void tabMain_SelectedChanged(int index);
    void picDropDown_Click(int index);

    // History and locking.
    void LoadCurrentFormValues();
    QList<FieldChange> SaveLFHistory() const;
    void LockAllItems();

    // The photograph chosen in the picker (empty: no photograph).
    void TakePhoto(const QString& fileName) override;
    void ShowNoPhotoNotice() override;

    // The named boxes of the window and their texts, in the window's order.
    FormSnapshot currentValues() const;
    // The item shown, 0 for a new one; lblItemID shows it.
    qint32 itemId() const { return m_itemId; }
    // The file name of the item's photograph in the photo folder, empty for none; the hidden
    // lblPhotoName shows it.
    const QString& photoName() const { return m_photoName; }
    const FormSnapshot& snapshot() const { return mSnapshot; }

    QPlainTextEdit* txtFound0 = nullptr;   // txtFound(0): the description
    std::array<QLineEdit*, 5> txtFound{};  // 1 value, 2 tag number, 3 finder, 4 room number
    std::array<QLineEdit*, 2> txtSelect{}; // 0 date found, 1 date disposed
    std::array<ClickLabel*, 2> picDropDown{};
    QComboBox* cboCategory = nullptr;
    QComboBox* cboLocation = nullptr;
    QComboBox* cboStorage = nullptr;
    QComboBox* cboDisposition = nullptr;
    std::array<QPushButton*, 4> cmdOther{};
    std::array<QLabel*, 5> lblUdCat{};
    std::array<QComboBox*, 5> cboUdItems{};
    QLabel* lblCaption10 = nullptr; // "Tag Number:"
    QLabel* lblItemID = nullptr;
    QLabel* lblItemIdCap = nullptr;
    QLabel* lblEntered = nullptr;
    QLabel* lblPhotoName = nullptr;
    QLabel* lblNoPhoto = nullptr;
    ClickLabel* imgArtWork = nullptr;
    QTabWidget* tabMain = nullptr;
    QPlainTextEdit* editHistory = nullptr;
    QPushButton* cmdImportPhoto = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QCheckBox*, 3> chkSearch{};
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearchFor = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QPushButton* cmdMatch = nullptr;
    QPushButton* cmdReturn = nullptr;
    QPushButton* pbSave = nullptr;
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
    // The search for the item's owner among the lost items.
    std::unique_ptr<MatchSearchPart> m_search;
    void buildDesign();
    void connectHandlers();
    void setUpUserDefinedSlots();
    bool hasRight(int position) const;
    bool maySave() const;
    bool editLocked() const;
    bool refusedAtClick();
    // The rights and the list lock of the pick-list buttons: false after showing the refusal.
    bool mayChangeLists();
    void fillItem(const ItemView& view);
    void showStoredItem(const ItemView& view);
    void offerStoredItem(const QString& notDone);
    ItemRecord recordFromWindow(double value) const;
    void searchLostItems();
    void handOffToMatch(qint32 lostId);
    void showPhoto(const QString& fileName);
    // What the window shows as saved (or as a fresh item); a close compares against it.
    void keepSavedValues();
    bool mayClose();
    QHash<QString, QVariant> printContextValues() const;

    bool mUseItemIdAsTag = false;
    // The status the window read or last saved ("" for a new item); a save or delete goes only
    // while the item still has it.
    QString mItemStatus;
    qint32 mRowVersion = 0; // of the item as shown, for the next save
    QString mDefaultDisposition;
    FormSnapshot mSnapshot;
    bool mHasSnapshot = false;
    FormSnapshot mSavedValues;
    bool mClosing = false;
    bool mLocked = false;
    bool mLoading = false;
    qint32 m_itemId = 0;
    QString m_photoName;
    // The captions of the five user-defined category slots, as lblUdCat shows them.
    std::array<QString, 5> m_udCaptions;
    void setItemId(qint32 itemId);
    void setPhotoName(const QString& name);
    void setUdCaption(int slot, const QString& caption);
};

// Opens the found item window modally for the item in 'hubItemId'; true when it changed items.
bool ShowFoundItemWindow(const QString& hubItemId, QWidget* owner);
