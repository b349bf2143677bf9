#pragma once

#include "InterfaceTranslations.h"
#include "OdsLimoStore.h"
#include "RestaurantList.h"

#include <common/ShownId.h>

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class MSFlexGrid;
template <typename Row> class GridListFill;
struct ContactPickRow;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QGroupBox;
class QFrame;
class QLabel;
class QListWidget;
class QTreeWidget;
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
    ~frmInterfaceOpt() override;

    // Administrators and users holding Administration right 12 may open the window; anyone else
    // (restricted users included) is told so and False comes back. Its saves, imports and deletes,
    // and those of the billing-code editor it opens, ask it again of whoever is logged on when
    // they run.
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

    // Interface field mapping page.
    void cboCategory_Click(int index);
    void cboInterface_Click();
    // Typing completes to the first entry beginning with the text; a completed entry counts as chosen.
    void cboInterface_KeyPress(int& keyAscii);
    void cboCategory_KeyPress(int index, int& keyAscii);
    void lstTypes_Click();
    void cmdPrefill_Click();
    void cmdClear_Click();
    void cmdDelete_Click();
    void cmdSave_Click();

    // Limousine service page.
    void LoadOdsTab();
    void LoadOdsLogbookFields(bool autoMatch);
    void AttemptOdsSync();
    void ReloadBillingCodes();
    void cboOdsLogCat_Click();
    void cmdAddOdsCode_Click();
    void cmdEditOdsCode_Click();
    void cmdDelOdsCode_Click();
    void btnSaveODS_Click();
    int odsTabLoads() const { return m_odsLoads; }

    // Contact interface page.
    void grdKeywords_DblClick();
    void grdKeywordsS_DblClick();
    void grdTypes_DblClick();
    void grdTypesS_DblClick();
    void cmdSaveV_Click();

    // Each page's typed changes not yet saved.
    bool hasUnsavedChanges() const;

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
    QComboBox* cboInterface = nullptr;
    QListWidget* lstTypes = nullptr;
    QLineEdit* txtIFCategory = nullptr;
    QComboBox* cboLanguage = nullptr;
    QComboBox* cboCategory1 = nullptr; // the logbook category list of the mapping page (index 1)
    QList<QLineEdit*> txtWebElement;
    QList<QComboBox*> cboWebElement;
    QLabel* lblIFTranslateID = nullptr;
    // The mapping shown, 0 for a new one; show() writes it and lblIFTranslateID.
    ShownId shownTranslateId;
    qint32 m_mappingVersion = 0; // of the mapping shown, for the next save
    QPushButton* cmdPrefill = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClear = nullptr;

    QLabel* lblCaption = nullptr;
    QLabel* lblOdsSetup = nullptr; // says so when the service's field list cannot be shown
    QTreeWidget* lvOdsBillingCodes = nullptr;
    QPushButton* cmdAddOdsCode = nullptr;
    QPushButton* cmdEditOdsCode = nullptr;
    QPushButton* cmdDelOdsCode = nullptr;
    QComboBox* cboOdsLogCat = nullptr;
    QFrame* pctOdsFieldPanel = nullptr;
    QList<QLineEdit*> txtReqItem;
    QList<QLabel*> imgBiArrow;
    QList<QComboBox*> cboLogItem;
    QPushButton* btnSaveODS = nullptr;

    MSFlexGrid* grdKeywords = nullptr;
    MSFlexGrid* grdKeywordsS = nullptr;
    MSFlexGrid* grdTypes = nullptr;
    MSFlexGrid* grdTypesS = nullptr;
    QPushButton* cmdSaveV = nullptr;

protected:
    void reject() override;

private:
    // The contacts a filter picks, whose rest may still be coming.
    std::unique_ptr<GridListFill<ContactPickRow>> m_pickFill;
    static MSFlexGrid* newGrid(QWidget* parent);
    QWidget* buildBookingPage();
    void loadBookingPage();
    QWidget* buildImportPage();
    void loadImportPage();
    // The current data row of the incoming list; -1 when the heading or nothing is current.
    int incomingRow() const;
    void dropIncoming(int row);
    void clearChoice();
    // Keep the import page's choices and write their labels from them.
    void showChosenIncoming(const QString& name);
    void showChosenContactId(qint32 contactId);
    QWidget* buildMappingPage();
    void loadMappingPage();
    void fillMappingList();
    QWidget* buildOdsPage();
    void loadOdsLists();
    void fillBillingCodes();
    QWidget* buildPmsPage();
    QWidget* buildContactInterfacePage();
    void loadPmsPage();
    // False when the stored switch does not read as a boolean (the rest of the page stays empty).
    bool loadContactInterfacePage();
    // What each page shows, compared with what it showed when loaded or last saved.
    QStringList bookingShown() const;
    QStringList pmsShown() const;
    QStringList mappingShown() const;
    QStringList odsShown() const;
    QStringList contactShown() const;
    void addChosen(MSFlexGrid* from, MSFlexGrid* to, int column, int lastColumn);
    void removeChosen(MSFlexGrid* grid, int lastColumn);

    int m_currentTab = 1;
    bool m_switching = false;
    QString m_dateFormat;
    qint16 m_searchMode = 0;
    bool m_choosingContact = false;
    QString m_chosenIncoming;     // the incoming restaurant chosen, empty for none
    qint32 m_chosenContactId = 0; // the restaurant contact it is to update, 0 for none
    // The restaurants listed in grdIncoming, one per data row in the same order.
    QList<RestaurantRow> m_incoming;
    // The limousine page: loaded once per opening; choosing a category matches automatically
    // once the first load is done.
    QList<OdsBillingCode> m_odsCodes;
    QList<OdsMapping> m_odsMappings;
    bool m_odsAutoMatch = false;
    bool m_odsLoaded = false;
    int m_odsLoads = 0;
    QStringList m_savedBooking;
    QStringList m_savedPms;
    QStringList m_savedMapping;
    QStringList m_savedOds;
    QStringList m_savedContact;
    bool m_closing = false;
};
