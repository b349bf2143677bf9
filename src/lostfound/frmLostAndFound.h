#pragma once

#include <common/UnsavedChangesDialog.h>

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ClickLabel;
class MSFlexGrid;
template <typename Row> class GridListFill;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The item windows this window opens for the item chosen (0: a new item).
enum class LostFoundItemWindow { Found, Lost, Disposed };

// "Work with Lost and Found Items": the search page lists lost, found or disposed items and opens
// them; the Administration page holds the office's settings. Run by a program that is not the
// desk program ("Kestal" / "@Kestal"), the window has its own logon and log-off.
class frmLostAndFound : public UnsavedChangesDialog
{
    Q_OBJECT

public:
    // What the window reaches outside itself; tests replace the parts they observe.
    struct Hooks
    {
        std::function<QString()> programName;
        std::function<void()> showLogon;
        std::function<void()> updateLogoffDate;
        std::function<bool(const QString& area, int position)> userRight;
        // Shows the item window modally over the owner; true when it saved, deleted or matched
        // an item, so that the list is searched again.
        std::function<bool(LostFoundItemWindow kind, QWidget* owner)> showItemWindow;
    };
    static Hooks& hooks();
    static Hooks defaultHooks();

    explicit frmLostAndFound(QWidget* parent = nullptr);
    ~frmLostAndFound() override;

    void Form_Load();
    void Form_Activate();
    void imgSafe_DblClick(int index);
    void cmdAdd_Click();
    void grdSearch_DblClick();
    // The item the item windows open, chosen in the list (0: a new item).
    qint32 itemId() const { return m_itemId; }
    void setItemId(qint32 itemId);
    void pbPrint_Click();
    void lblPhotoPath_Click();
    void imgLogo_Click();
    void pbClose_Click();

    // The search page.
    void optSelect_Click(int index);
    void optSearch_Click(int index);
    void cmdSearch_Click();
    void cboCategory_Click();
    void cboSelect_Click();
    void txtSelect_Change(int index);
    void imgClearCat_Click();
    void grdSearch_Click();
    void grdSearch_MouseUp(Qt::MouseButton button);
    void picDropDown_Click(int index);
    // kind: 1 lost, 2 found, 3 disposed.
    void FormatSearchGrid(int kind);

    // The Administration page: the site's own categories, options, disclaimers and clean-ups.
    void LoadUserDefinedCategories();
    void lstCategory_Click();
    void lstCategoryItem_Click();
    void cmdNewCat_Click();
    void cmdRenameCat_Click();
    void cmdDeleteCat_Click() {}
    void cmdNetCatItem_Click();
    void cmdRenameCatItem_Click();
    void cmdDeleteCatItem_Click();
    void chkLockCategoryItems_Click();
    void chkLockEditiing_Click();
    void chkUseItemIdAsTag_Click();
    void cmdSave_Click();
    void pbSave_Click();
    // index 1 lost items, 0 disposed items.
    void cmdDeleteLF_Click(int index);
    void cmdDispose_Click();

    int itemKind() const { return mItemKind; }
    int searchOption() const { return mSearchOption; }

    QLabel* lblCaption = nullptr;
    ClickLabel* imgLogo = nullptr;
    QPushButton* pbPrint = nullptr;
    QPushButton* pbClose = nullptr;
    QTabWidget* tabMain = nullptr;
    std::array<ClickLabel*, 2> imgSafe{};
    QLabel* lblItemID = nullptr; // shows itemId()

    std::array<QRadioButton*, 3> optSelect{};
    std::array<QRadioButton*, 8> optSearch{};
    QLabel* lblSelect = nullptr;
    QLabel* lblThrough = nullptr;
    std::array<QLineEdit*, 5> txtSelect{};
    std::array<ClickLabel*, 5> picDropDown{};
    QComboBox* cboSelect = nullptr;
    QComboBox* cboCategory = nullptr;
    ClickLabel* imgClearCat = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdAdd = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QLabel* lblCounter = nullptr;

    // The Administration page.
    QListWidget* lstCategory = nullptr;
    QListWidget* lstCategoryItem = nullptr;
    QPushButton* cmdNewCat = nullptr;
    QPushButton* cmdRenameCat = nullptr;
    QPushButton* cmdDeleteCat = nullptr;
    QPushButton* cmdNetCatItem = nullptr;
    QPushButton* cmdRenameCatItem = nullptr;
    QPushButton* cmdDeleteCatItem = nullptr;
    QComboBox* cboDefault = nullptr;
    QComboBox* cboDisposition = nullptr;
    QPushButton* cmdSave = nullptr;
    QCheckBox* chkUseItemIdAsTag = nullptr;
    QCheckBox* chkLockCategoryItems = nullptr;
    QCheckBox* chkLockEditiing = nullptr;
    QPlainTextEdit* editLostDisclaimer = nullptr;
    QPlainTextEdit* editFoundDisclaimer = nullptr;
    QPlainTextEdit* editDisposedDisclaimer = nullptr;
    ClickLabel* lblPhotoPath = nullptr;
    std::array<QPushButton*, 2> cmdDeleteLF{};
    QPushButton* cmdDispose = nullptr;
    QPushButton* pbSave = nullptr;

    // Disclaimers typed and not yet saved.
    bool hasUnsavedChanges() const override;

protected:
    void saveChanges() override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint32 m_itemId = 0;
    // What the tag search (optSearch(5)) looks for: the item's id or its tag number.
    QString tagSearchCaption() const
    {
        return mUseItemIdAsTag ? QStringLiteral("Item ID") : QStringLiteral("Tag Number");
    }
    // The search page's list, whose rest may still be coming.
    std::unique_ptr<GridListFill<QStringList>> m_searchFill;
    void buildDesign();
    void connectHandlers();
    bool deskMode() const;
    bool hasRight(int position) const;
    // The right held by whoever is logged on now, administrators as stored now passing.
    bool rightAtClick(int position) const;
    // Shows the Administration page only to whoever is logged on now and may use it.
    void showPagesForUser();
    // The Administration page's right, tested at each click; true (after saying so) when refused.
    bool administrationRefused();
    bool clickRefused(QCheckBox* box, bool stored);
    void logOn();
    void logOff();
    void emptyList();
    bool showItemWindow(LostFoundItemWindow kind);
    void refreshAfterItemWindow(bool itemsChanged);
    QString photoFolderIfUsable() const;
    void connectAdminHandlers();
    QString askName(const QString& caption, const QString& message, const QString& text);
    void runCleanUp(int operation);

    int mItemKind = 0;
    // What cmdAdd adds (a found or a lost item); its caption is written from it.
    LostFoundItemWindow m_addKind = LostFoundItemWindow::Found;
    void setAddKind(LostFoundItemWindow kind);
    int mSearchOption = 7;
    bool mUseItemIdAsTag = false;
    bool mLoading = false;
    bool mPhotosUsable = true;
    bool m_loaded = false;
    bool m_shownOnce = false;
    bool m_activating = false;
    QString mMatchDefault;
    QString mMatchDisposition;
    QStringList mShownDisclaimers;
};
