#pragma once

#include "ReportWriterQuery.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

class ClickLabel;
class MSFlexGrid;
template <typename Row> class GridListFill;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "The Logbook Report Writer": the entries of one category in a date range with up to three of
// its data-entry values as columns, limited to an author, a message group or a group of guests,
// a status and without cancelled entries, from the current or the archived logbook. The list is
// sorted, opened entry by entry, exported to CSV and printed. Modeless, one instance. The
// layout lives in frmVenComDesign.cpp, export and prints in frmVenComOutput.cpp.
class frmVenCom : public QDialog
{
    Q_OBJECT

public:
    explicit frmVenCom(QWidget* parent = nullptr);
    ~frmVenCom() override;

    void Form_Load();
    void FormatGrid();

    void cmdGetData_Click();
    void grdSearch_Click();
    void cboCategory_Click();
    void cboDEElement_Click(int index);
    void cboDEElement_Change(int index);
    void cboSelect_Click();
    void optWhichDate_Click(int index);
    void optStatus_Click(int index);
    void optClick_Click(int index);
    void txtSelect_Change();
    void txtSelect_KeyDown(int index, int keyCode);
    void picDropDown_Click(int index);
    void chkGroup_Click();
    void imgClear_DblClick();
    // Switches between the live and the archived entries; the caption shows the choice.
    void cmdWhich_Click();
    // Whether the search reads the live or the archived entries.
    LogSource which() const { return m_which; }
    void imgLogo_DblClick();
    void cmdExit_Click();

    // Saved selections.
    void imgDefault_DblClick(int index);
    void lstDefinition_Click();
    void cmdCancel_Click();

    // Output.
    void cmdExport_Click();
    void imgEraseOld_Click();
    void imgPrint_DblClick(int index);
    void FormatExportGrid();

    // The readable selection of the last search ("Oops" after one that stopped at a check).
    const QString& SelectionDescription() const { return mSelectionDescription; }
    // The selection of the last search that passed its checks.
    const ReportWriterSelection& Selection() const { return mSelection; }

    // Controls, named as the system names them.
    std::array<QLabel*, 7> lblCaption{};
    QComboBox* cboCategory = nullptr;
    std::array<QComboBox*, 3> cboDEElement{};
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> optWhichDate{};
    std::array<QLineEdit*, 2> txtSelect{};
    QLabel* lblThrough = nullptr;
    std::array<ClickLabel*, 2> picDropDown{};
    QCheckBox* chkGroup = nullptr;
    QComboBox* cboSelect = nullptr;
    ClickLabel* imgClear = nullptr;
    QGroupBox* fraOneOfMany = nullptr;
    std::array<QRadioButton*, 3> optStatus{};
    QCheckBox* chkNoCancels = nullptr;
    QPushButton* cmdWhich = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> optClick{};
    QPushButton* cmdGetData = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QLabel* lblCount = nullptr;
    std::array<ClickLabel*, 2> imgDefault{};
    QFrame* picFrame = nullptr;
    QListWidget* lstDefinition = nullptr;
    QPushButton* cmdCancel = nullptr;
    std::array<ClickLabel*, 2> imgPrint{};
    QPushButton* cmdExport = nullptr;
    QCheckBox* chkShowAll = nullptr;
    QCheckBox* chkMultiple = nullptr;
    ClickLabel* imgEraseOld = nullptr;
    MSFlexGrid* grdExport = nullptr;
    ClickLabel* imgLogo = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    class Loader;

    void buildDesign();
    void connectHandlers();
    void fillStaffList();
    void clearList();
    void runSearch(const QString& groupEntry);
    // Sorts the entry rows on the key columns with their colours; the total row stays last.
    void sortList(const QList<int>& keys, bool numeric);
    // The whole list is in: its total row.
    void closeList();
    // The list, whose rest may still be coming.
    std::unique_ptr<GridListFill<ReportWriterRow>> m_fill;
    QHash<QString, QVariant> printContextValues() const;

    ReportWriterSelection mSelection;
    QString mSelectionDescription;
    QString mSortDescription;
    int mStatusChoice = 2;
    int mClickChoice = 0;
    // The switch's choice; cmdWhich's caption is written from it.
    LogSource m_which = LogSource::Current;
    bool mSearchBusy = false;
    bool mClickBusy = false;
    bool mPrintBusy = false;
    int m_filling = 0;
};
