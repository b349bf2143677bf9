#pragma once

#include <QObject>
#include <QString>

class frmSearch;
class QCheckBox;
class QComboBox;
class QEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QWidget;

// The Administration pane of the logbook categories (pane 2): add, rename, merge and delete
// categories, save their flags, limit and texts, and open their designers. Its actions need a
// logged-on user; with nobody logged on they do nothing. The main window's handlers of these
// controls hand over to the part.
class SearchCategoriesPart : public QObject
{
public:
    explicit SearchCategoriesPart(frmSearch& frame);

    void buildCategoryPane(QWidget* pane);
    // The pane as it opens: no category chosen, the clone candidates offered.
    void fillCategoryPane();

    void lstCategories_Click();
    void txtCategory_Change();
    // The user's edit of the replace box (a change made by the page only sets the add button's caption).
    void txtReplaceCategory_Change();
    void chkAuthorized_Click();
    void chkRestriction_Click();
    void chkDNP_Click();
    void txtConfirmationText_Change();
    void txtConfirmationText_LostFocus();
    void lblCaption_Click(int index);
    void cboTextDefinitions_Click();
    void cmdCloneText_Click();
    void cmdConfirmationText_Click();
    void cmdAddCategory_Click();
    void cmdDeleteCategory_Click();
    void cmdPanel_Click();
    void cmdDEForm_Click();
    void cmdTickler_Click();
    // The id of the category chosen, 0 when none is.
    qint32 chosenCategoryId() const;

    // The chosen category's id is chosenCategoryId() (lblCategoryID shows it), its name in
    // txtCategory and its panel lock in chkLocked: the panel designer, the custom form designer and
    // the status messages take the category from there.
    QListWidget* lstCategories = nullptr;
    QLabel* lblCategoryID = nullptr;
    QLineEdit* txtCategory = nullptr;
    QLineEdit* txtReplaceCategory = nullptr;
    QPushButton* cmdAddCategory = nullptr;
    QPushButton* cmdDeleteCategory = nullptr;
    QFrame* picMessage = nullptr;
    QLabel* lblCountCategories = nullptr;
    QCheckBox* chkAuthorized = nullptr;
    QCheckBox* chkRestriction = nullptr;
    QCheckBox* chkDNP = nullptr;
    QCheckBox* chkLogCatReadOnly = nullptr;
    QCheckBox* chkDayLogs = nullptr;
    QLineEdit* txtDayLogs = nullptr;
    QCheckBox* chkLocked = nullptr;
    QTextEdit* txtConfirmationText = nullptr;
    QPlainTextEdit* txtConfText = nullptr;
    QPlainTextEdit* txtVenText = nullptr;
    QComboBox* cboTextDefinitions = nullptr;
    QPushButton* cmdCloneText = nullptr;
    QPushButton* cmdConfirmationText = nullptr;
    QPushButton* cmdPanel = nullptr;
    QPushButton* cmdDEForm = nullptr;
    QPushButton* cmdTickler = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the text editor shows the guest's confirmation text rather than the vendor's; the
    // editor's caption (lblCaption(28)) is written from it.
    bool m_editorShowsGuest = true;
    void setEditorShowsGuest(bool guest);
    qint32 m_categoryId = 0;
    // Back to no category chosen: boxes emptied, the category's buttons disabled, the list reloaded.
    void resetCategoryPage();
    void showCategoryTexts(const QString& guestText, const QString& vendorText);

    frmSearch& w;
    qint32 m_categoryRowVersion = 0; // of the chosen category's flags as shown
    // The panel designer is open (a second press of its button does nothing).
    bool mPanelOpen = false;
};
