#pragma once

#include "OTSearchResult.h"
#include "OpenTableSetup.h"

#include <QDialog>
#include <QList>

#include <array>
#include <memory>

class ClickLabel;
class MSFlexGrid;
class OpenTableBookingHost;
class OTService;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// Books a table for the guest of one logbook entry: searches one restaurant or the whole area
// for a date, time and party size, shows the offered times and confirms the one picked, writing
// the booking into the entry through its host.
class frmOpenTable : public QDialog
{
    Q_OBJECT

public:
    explicit frmOpenTable(OpenTableBookingHost& entry, QWidget* parent = nullptr);
    ~frmOpenTable() override;

    void AddContact(qint32 ContactID, const QString& Contact, qint32 OTRestaurantID, const QString& OTCuisine,
                    const QString& OTNeighborhood, const QString& OTPrice, const QString& OTHost);
    // The confirmation number of the booking made in this opening; "" when none was made.
    QString GetConfirmationID() const { return m_confirmation; }
    void service_StatusChanged(const QString& Status);

    // False when no client could be set up (the window has hidden itself).
    bool Form_Load();
    void Form_KeyDown(int keyCode);
    void cboTime_Click();
    void cmdSearch_Click();
    void grdSchedule_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void imgClear_DblClick();
    void picDropDown_Click();
    void picDropDown_MouseDown();
    void picDropDown_MouseUp();
    void picDropDown_LostFocus();
    void txtSelect_KeyDown(int keyCode);

    // The client's transport for the next Form_Load (tests); Qt Network when none is given.
    void useTransport(std::unique_ptr<HttpTransport> transport) { m_transport = std::move(transport); }
    bool exchangeRunning() const { return m_busy; }
    OTService* service() const { return m_service.get(); }

    ClickLabel* imgOpenTable = nullptr;
    QComboBox* cboRestaurant = nullptr;
    ClickLabel* imgClear = nullptr;
    QComboBox* cboPartySize = nullptr;
    QLineEdit* txtSelect = nullptr;
    ClickLabel* picDropDown = nullptr;
    std::array<QComboBox*, 3> cboTime{};
    QLabel* lblStartTime = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtNotes = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    MSFlexGrid* grdSchedule = nullptr;
    QStatusBar* stsStatus = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormatScheduleGrid();
    OTRestaurant FindRestaurant(qint32 OTRestaurantID) const;
    void chooseTime(const QString& time);
    void setExchange(bool running);
    // Runs a handler's body; an unexpected failure is shown and the window stays usable.
    template <typename Body>
    void guarded(const char* procedure, Body body);

    OpenTableBookingHost& m_entry;
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<OTService> m_service;
    QList<OTRestaurant> m_restaurants;
    QList<OTSearchResult> m_results;
    int m_pickedResult = -1;
    qint16 m_pickedSlot = 0;
    QString m_requestTime = QStringLiteral("12:00 AM"); // the time asked for, which lblStartTime shows
    QString m_confirmation;
    bool m_busy = false;
};

// Shows the booking window over one entry; the confirmation number of the booking made in it,
// "" when none was made.
QString BookOpenTable(OpenTableBookingHost& entry, QWidget* parent);
