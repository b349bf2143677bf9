#pragma once

#include "HttpTransport.h"

#include <QDialog>

#include <memory>

class OTService;
class QLabel;
class QPushButton;
class QStatusBar;

// "Cancel Open Table Reservation": cancels one table booking at the service when shown and
// reports the outcome; OK hides it. A window is made for each entry.
class frmOTCancel : public QDialog
{
    Q_OBJECT

public:
    explicit frmOTCancel(QWidget* parent = nullptr);
    ~frmOTCancel() override;

    // The booking number to cancel, set before the window is shown.
    QString OTReservationID;

    // Runs the cancellation on the first activation of this showing only.
    void Form_Activate();
    void cmdOK_Click();
    void service_StatusChanged(const QString& Status);

    // Whether the service cancelled the booking.
    bool cancelled() const { return m_cancelled; }
    // The client's transport (tests); Qt Network when none is given.
    void useTransport(std::unique_ptr<HttpTransport> transport) { m_transport = std::move(transport); }

    QLabel* lblCaption = nullptr;
    QPushButton* cmdOK = nullptr;
    QStatusBar* stsStatus = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<HttpTransport> m_transport;
    std::unique_ptr<OTService> m_service;
    bool m_ran = false;
    bool m_cancelled = false;
};

// Shows the cancellation window for one booking; true when the service cancelled it.
bool CancelOpenTableReservation(const QString& reservationId, QWidget* parent);
