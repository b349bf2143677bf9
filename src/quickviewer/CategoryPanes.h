#pragma once

#include "QVCategoryStore.h"

#include <QObject>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmQuickViewer;

// The quick viewer's information lists: the data pane (frame 2) that shows a category's rows and
// lets the desk add, change and delete them, and the maintenance pane (frame 3) for categories.
class CategoryPanes : public QObject
{
    Q_OBJECT
public:
    static CategoryPanes* of(frmQuickViewer& window);

    std::array<QLineEdit*, 6> txtData{}; // 1 to 5
    QLabel* lblQVDataID = nullptr;
    std::array<QPushButton*, 2> cmdClearLabel{};
    std::array<QLineEdit*, 6> txtLabel{}; // 0 the name, 1 to 5 the labels
    QPlainTextEdit* txtNotes = nullptr;   // the notes box (txtLabel 6)
    QLabel* lblQVCategoryID = nullptr;
    QLabel* lblCounterCN = nullptr;

    // Fills the category list of the main panel (0) or of the maintenance pane (1).
    void GetQVCategories(int index);
    void lstCategory_Click(int index);
    void GetQVDataByCategory();
    void grdSearch_DblClick();
    void cmdSave_Click(int index);
    void cmdDelete_Click(int index);
    void cmdClearLabel_Click(int index);
    // The guest viewer and restricted users only read the lists.
    static bool readOnly();
    // Asks before what was typed in the data (0) or category (1) editor is dropped; Yes saves it.
    // False keeps the editor as it is.
    bool mayLeaveEditor(int index);
    qint32 shownCategory() const { return mShown; }

private:
    explicit CategoryPanes(frmQuickViewer& window);
    // A category deleted at another desk: the user is told and both lists are refilled.
    void categoryGone();
    bool refusedReadOnly();
    QStringList editorValues(int index) const;
    void keepEditor(int index);
    frmQuickViewer& w;
    qint32 mShown = 0;
    // The row and the category in the editors, 0 for new ones; lblQVDataID and lblQVCategoryID show them.
    qint32 m_dataId = 0;
    qint32 m_categoryId = 0;
    void setDataId(qint32 dataId);
    void setCategoryId(qint32 categoryId);
    // The row versions of the category in the editor, of the listed rows and of the row in the editor.
    qint32 mCategoryVersion = 0;
    QHash<qint32, qint32> mDataVersions;
    qint32 mDataVersion = 0;
    std::array<QStringList, 2> mShownEditor;
};
