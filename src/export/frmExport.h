#pragma once

#include "ExportDefinitionCodec.h"

#include <common/modDatabaseCommon.h>

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The data-entry items of one category as the window shows them, with the desk's choices
// (BackPanelItem::Checked).
struct CategoryItemSet
{
    qint32 CategoryID = 0;
    QList<BackPanelItem> Items;
};

// "Quorvel Export": the logbook entries that the chosen criteria pick, written to one CSV file
// with a column per chosen data-entry item; the criteria are kept as named definitions shared by
// every desk.
class frmExport : public QDialog
{
    Q_OBJECT

public:
    explicit frmExport(QWidget* parent = nullptr);
    ~frmExport() override;

    // Sets the window up. Without the definitions table the window refuses to open: refused()
    // is then true and the window closes itself.
    void Form_Load();
    bool refused() const { return m_refused; }

    // The saved definitions and the export file.
    void cboSavedExports_Click();
    void pbSave_Click();
    void pbDel_Click();
    void pbBrowse_Click();
    void pbExit_Click();
    void txtExportFile_GotFocus();
    // Checks the box as the focus leaves it; true keeps the focus in the box.
    bool txtExportFile_Validate();
    // Creates every missing folder of the path, top down; false when one cannot be made (its box shown).
    static bool CreateDirectoryTree(const QString& path);

    // The criteria.
    void LoadLogbookCategories();
    void LoadProfileTypes();
    void LoadConcierges();
    void LoadGroups();
    void LoadSearchDetailsRoot();
    void SelectLogbookItem(const QString& categoryKey);
    void ShowFirstSelectedCategory();
    void UpdateSelectedLogbookCategories(qint32 categoryId, bool selected);
    void UpdateSelectedDates();
    void UpdateSelectedProfileTypes();
    void UpdateSelectedConcierge();
    void UpdateSelectedGroups();
    void UpdateSelectedStatus();
    void ClearEverything();
    void chkSelectAllCats_Click();
    // Acts on the summary line at (mTreeMouseX, mTreeMouseY) of the tree's viewport.
    void tvwDetails_DblClick();

    // The sort levels and the export run.
    void LoadSortCombos(bool loadItems);
    void cboSort_Click(int index);
    QList<BackPanelItem> GetOutputFieldNames() const;
    void pbExportCSV_Click();

    // The criteria as a definition keeps them, and their application to the window.
    ExportCriteria CurrentCriteria() const;
    void ApplyCriteria(const ExportCriteria& criteria);

    // Controls.
    QComboBox* cboSavedExports = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbDel = nullptr;
    QLineEdit* txtExportFile = nullptr;
    QPushButton* pbBrowse = nullptr;
    QPushButton* pbExportCSV = nullptr;
    QPushButton* pbExit = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lvElements = nullptr;
    QTabWidget* tabControlMain = nullptr;
    QListWidget* lvwLogbookCategories = nullptr;
    QLabel* lblCatHeader = nullptr;
    QListWidget* lvwLogCatItems = nullptr;
    QCheckBox* chkSelectAllCats = nullptr;
    std::array<QRadioButton*, 2> rbDateType{};
    QDateEdit* datepickFrom = nullptr;
    QDateEdit* datepickTo = nullptr;
    QListWidget* lvwProfileTypes = nullptr;
    QListWidget* lvwConcierges = nullptr;
    QListWidget* lvwGroups = nullptr;
    std::array<QRadioButton*, 3> rbStatus{};
    std::array<QRadioButton*, 2> rbCancelled{};
    QGroupBox* groupSort = nullptr;
    std::array<QComboBox*, 4> cboSort{};
    std::array<QComboBox*, 4> cboSortOrder{};
    QGroupBox* GroupBox3 = nullptr;
    QTreeWidget* tvwDetails = nullptr;

    QList<CategoryItemSet> mCategoryItemSets;
    int mTreeMouseX = 0;
    int mTreeMouseY = 0;
    bool mLoading = false;
    bool mAddingDefinition = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's right asked again of whoever is logged on when a definition or the export is
    // written; true after the refusal.
    static bool refusedAtClick();
    void buildControls();
    QWidget* buildCategoryPage();
    QWidget* buildDatePage();
    QWidget* buildStatusPage();
    void connectHandlers();

    void lvElements_ItemCheck(QListWidgetItem* item);
    void lvElements_ItemClick(QListWidgetItem* item);
    void lvwLogCatItems_ItemCheck(QListWidgetItem* item);
    void lvwProfileTypes_ItemCheck(QListWidgetItem* item);
    void setSelectAllBox(bool allChecked);
    QListWidgetItem* element(const QString& key) const;
    bool elementChecked(const QString& key) const;
    void setElementChecked(const QString& key, bool checked);
    void writeSummaryLine(const QString& rootKey, const QString& text);
    QString categoryName(qint32 categoryId) const;
    qint32 currentDefinitionId() const;
    // Adds a definition under a name the desk types; false when nothing was added.
    bool addDefinition();
    // Tells the desk that the picked definition was deleted at another desk and drops it from the list.
    void definitionGone();
    void applyDefinitionList(QListWidget* list, const QString& elementKey, const QList<qint32>& keys);

    bool m_refused = false;
    // The loaded definition lost keys that no longer exist: the run does not save over it.
    bool m_keysSkipped = false;
    qint32 m_definitionVersion = 0; // of the definition shown, for its save
    // Saves the shown criteria as the definition; a definition changed at another desk meanwhile
    // is offered as stored ('notDone' says what did not happen). False when nothing was saved.
    bool saveDefinition(const QString& notDone);
};
