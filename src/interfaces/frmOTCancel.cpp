#include "frmOTCancel.h"

#include "OTService.h"
#include "OpenTableSetup.h"

#include <platform/Prompt.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

frmOTCancel::frmOTCancel(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOTCancel"));
    setWindowTitle(QStringLiteral("Cancel Open Table Reservation"));
    lblCaption = new QLabel;
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    lblCaption->setMinimumSize(380, 60);
    lblCaption->setAlignment(Qt::AlignCenter);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    stsStatus = new QStatusBar;
    stsStatus->setObjectName(QStringLiteral("stsStatus"));
    stsStatus->setSizeGripEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption, 1);
    layout->addLayout(buttons);
    layout->addWidget(stsStatus);
    connect(cmdOK, &QPushButton::clicked, this, &frmOTCancel::cmdOK_Click);
}

frmOTCancel::~frmOTCancel() = default;

void frmOTCancel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the window has painted, as an activation would.
    QTimer::singleShot(0, this, &frmOTCancel::Form_Activate);
}

void frmOTCancel::Form_Activate()
{
    // A box of the client re-activates the window: the booking is cancelled once per showing.
    if (m_ran)
        return;
    m_ran = true;
    m_cancelled = false;
    try {
        cmdOK->hide();
        lblCaption->setText(QStringLiteral("Cancelling reservation #") + OTReservationID);
        m_service = GetOpenTableService(std::move(m_transport));
        if (!m_service) {
            hide();
            done(QDialog::Rejected);
            return;
        }
        connect(m_service.get(), &OTService::StatusChanged, this, &frmOTCancel::service_StatusChanged);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
        m_cancelled = m_service->Cancel(OTReservationID);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        Prompt::errorBoxOccurredAt(0, QStringLiteral("Form_Activate"), QStringLiteral("Form frmOTCancel"),
                                   QString::fromUtf8(error.what()));
    }
    cmdOK->show();
    lblCaption->setText(m_cancelled ? QStringLiteral("The reservation has been cancelled.")
                                    : QStringLiteral("An error occured while trying to cancel the Open Table \n"
                                                     "reservation.  You may want to follow up with Open Table or "
                                                     "the restaurant manually."));
}

void frmOTCancel::cmdOK_Click()
{
    hide();
    done(QDialog::Accepted);
}

void frmOTCancel::service_StatusChanged(const QString& Status)
{
    stsStatus->showMessage(Status);
    QApplication::processEvents();
}

bool CancelOpenTableReservation(const QString& reservationId, QWidget* parent)
{
    frmOTCancel window(parent);
    window.OTReservationID = reservationId;
    Prompt::showModal(&window);
    // A scripted or headless show may not activate the window: the request runs all the same.
    window.Form_Activate();
    return window.cancelled();
}
