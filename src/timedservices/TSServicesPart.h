#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <array>

class frmTimedService;
class MSFlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct ServiceRecord;

// The "Maintain Services" tab of the timed-services window: the services grid, the edit fields with
// their pick lists, save and delete. The window's handlers of these controls hand over to the part.
class TSServicesPart : public QObject
{
public:
    explicit TSServicesPart(frmTimedService& frame);
    ~TSServicesPart() override;

    // The tab's controls into its frame; its Clear button is the window's cmdClear(4).
    void build(QFrame* frame);
    void connectHandlers();
    // The tab as it opens: the services listed, the pick lists filled once.
    void openServicesTab();

    void grdServices_Click();
    void cmdSaveS_Click();
    void cmdDeleteS_Click();
    void cmdOther_Click(int index);
    void GetServicesForEdit();
    void clearServiceFields();
    // Keeps the service shown and writes its hidden label.
    void showServiceId(qint32 serviceId);

    MSFlexGrid* grdServices = nullptr;
    QComboBox* cboCategoryS = nullptr;
    QComboBox* cboVenueS = nullptr;
    QComboBox* cboDurationS = nullptr;
    std::array<QPushButton*, 2> cmdOther{};
    QLineEdit* txtNameS = nullptr;
    QLineEdit* txtPriceS = nullptr;
    QPushButton* cmdSaveS = nullptr;
    QPushButton* cmdDeleteS = nullptr;
    QLabel* lblServiceID = nullptr;
    qint32 mServiceId = 0;                  // of the service shown, 0 for a new one
    QHash<qint32, qint32> mServiceVersions; // of the listed services
    qint32 mServiceVersion = 0;             // of the service shown

private:
    void sortServicesByCategory();
    bool serviceEntered(ServiceRecord& service);

    frmTimedService& w;
};
