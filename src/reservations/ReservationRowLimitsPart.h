#pragma once

#include "ResTypeStore.h"

#include <QObject>
#include <QString>

#include <optional>

class frmReservation;
class MSFlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;

// The "Define Row Limits" tab of the reservation window: the limit of each time row of a type that
// uses row totals, per date. The window's handlers of these controls hand over to the part.
class ReservationRowLimitsPart : public QObject
{
public:
    explicit ReservationRowLimitsPart(frmReservation& frame);
    ~ReservationRowLimitsPart() override;

    // "Define Row Limits".
    void cboRowType_Click();
    void txtSelect_Change(int index);
    void grdRowLimits_Click();
    void ResetRowLimits();
    void saveRowLimit();
    // The time of the row chosen, empty for none; lblRowTime shows it.
    const QString& rowTime() const { return m_rowTime; }

    // Tab 6, "Define Row Limits".
    QComboBox* cboRowType = nullptr;
    QLabel* lblDoW = nullptr;
    QLabel* lblRowFrom = nullptr;
    QLabel* lblRowThrough = nullptr;
    QLabel* lblRowMinute = nullptr;
    QLabel* lblRowCount = nullptr;
    QLabel* lblRowDoW = nullptr;
    MSFlexGrid* grdRowLimits = nullptr;
    QLabel* lblRowTime = nullptr;
    QLineEdit* txtRowLimit = nullptr;
    QLabel* lblResRowID = nullptr;

private:
    // Row limits.
    void BuildRowLimits();
    void selectRowLimit(int row);
    void setRowTime(const QString& rowTime);

    frmReservation& w;
    // The category chosen in cboRowType as read (its hours, interval, days and price, which the
    // hidden row labels show), and the time of the row chosen.
    std::optional<ResTypeRecord> m_rowType;
    QString m_rowTime;
};
