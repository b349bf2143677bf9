#pragma once

#include "RestaurantList.h"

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
// tab: the booking service page (tab 1), the restaurant list import (tab 2), the hotel-system file
// page (tab 4) and the contact interface page (tab 5).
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

    // Restaurant list import page.
    void cmdImport_Click();
    void GetOpenTableIL(const QString& area);
    void grdIncoming_DblClick();
    void optAccess_Click(int index);
    void txtSelect_Change();
    void cmdSearch_Click();
    void grdSearch_DblClick();
    void cmdAdd_Click();
    void cmdSelect_Click();
    qint16 searchMode() const { return m_searchMode; }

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
    QLineEdit* txtOTServiceURL = nullptr;

    QPushButton* cmdImport = nullptr;
    MSFlexGrid* grdIncoming = nullptr;
    QLabel* lblData = nullptr;
    QGroupBox* fraOneOfMany = nullptr;
    QList<QRadioButton*> optAccess; // by index: name, address, keyword
    QLabel* lblSelect = nullptr;
    QLineEdit* txtSelect = nullptr;
    QComboBox* cboSelect = nullptr;
    QPushButton* cmdSearch = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QLabel* lblRestaurant = nullptr;
    QLabel* lblContactID = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdAdd = nullptr;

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
    static MSFlexGrid* newGrid(QWidget* parent);
    QWidget* buildBookingPage();
    void loadBookingPage();
    QWidget* buildImportPage();
    void loadImportPage();
    // The current data row of the incoming list; -1 when the heading or nothing is current.
    int incomingRow() const;
    void dropIncoming(int row);
    void clearChoice();
    QWidget* buildPmsPage();
    QWidget* buildContactInterfacePage();
    void loadPmsPage();
    // False when the stored switch does not read as a boolean (the rest of the page stays empty).
    bool loadContactInterfacePage();
    void addChosen(MSFlexGrid* from, MSFlexGrid* to, int column, int lastColumn);
    void removeChosen(MSFlexGrid* grid, int lastColumn);

    int m_currentTab = 1;
    bool m_switching = false;
    QString m_dateFormat;
    qint16 m_searchMode = 0;
    bool m_choosingContact = false;
    // The restaurants listed in grdIncoming, one per data row in the same order.
    QList<RestaurantRow> m_incoming;
};
