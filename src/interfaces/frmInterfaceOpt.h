#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class MSFlexGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

// Interface Options: the administrator's window for the links to outside parties, one page per
// tab: the booking service page (tab 1), the hotel-system file page (tab 4) and the contact
// interface page (tab 5).
class frmInterfaceOpt : public QDialog
{
    Q_OBJECT

public:
    explicit frmInterfaceOpt(QWidget* parent = nullptr);

    // Administrators and users holding Administration right 12 may open the window; anyone else
    // (restricted users included) is told so and False comes back.
    static bool MayOpen();

    void Form_Load();
    void tbsTab_Click(int tabNumber);
    void FormatInterfaceGrids();
    void cmdExit_Click();
    int currentTab() const { return m_currentTab; }

    // Booking service page.
    void cboCategory_Click();
    void cmdSaveOptions_Click();

    // Hotel-system file page.
    void optDate_Click(int index);
    void cmdSavePMS_Click();
    QString chosenDateFormat() const { return m_dateFormat; }

    // Contact interface page.
    void grdKeywords_DblClick();
    void grdKeywordsS_DblClick();
    void grdTypes_DblClick();
    void grdTypesS_DblClick();
    void cmdSaveV_Click();

    QTabBar* tbsTab = nullptr;
    QStackedWidget* picTab = nullptr;
    QPushButton* cmdExit = nullptr;

    QLineEdit* txtOTHotelID = nullptr;
    QLineEdit* txtOTPartnerID = nullptr;
    QLineEdit* txtOTAreaID = nullptr;
    QLineEdit* txtOTMetroName = nullptr;
    QLineEdit* txtPhone = nullptr;
    QComboBox* cboCategory = nullptr;
    QList<QComboBox*> cboDEElement; // by index: name, number, time, confirmation, notes, phone
    QPushButton* cmdSaveOptions = nullptr;

    QCheckBox* chkScheduled = nullptr;
    QGroupBox* fraFrame = nullptr;
    QList<QRadioButton*> optDate; // by index, as the formats are numbered
    QCheckBox* chkSalutation = nullptr;
    QPushButton* cmdSavePMS = nullptr;

    QCheckBox* chkEnableV = nullptr;
    MSFlexGrid* grdKeywords = nullptr;
    MSFlexGrid* grdKeywordsS = nullptr;
    MSFlexGrid* grdTypes = nullptr;
    MSFlexGrid* grdTypesS = nullptr;
    QPushButton* cmdSaveV = nullptr;

private:
    QWidget* buildBookingPage();
    void loadBookingPage();
    QWidget* buildPmsPage();
    QWidget* buildContactInterfacePage();
    void loadPmsPage();
    bool loadContactInterfacePage();
    void addChosen(MSFlexGrid* from, MSFlexGrid* to, int column, int lastColumn);
    void removeChosen(MSFlexGrid* grid, int lastColumn);

    int m_currentTab = 1;
    bool m_switching = false;
    QString m_dateFormat;
};
