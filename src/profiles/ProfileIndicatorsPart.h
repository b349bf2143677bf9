#pragma once

#include <QHash>
#include <QObject>

class frmProfileEdit;
class MSFlexGrid;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Indicators page of the profile window: the guest's indicators with their Add, Change and
// Delete, the trip history shown in their place, and the indicator e-mail. The window's handlers of
// these controls hand over to the part.
class ProfileIndicatorsPart : public QObject
{
public:
    explicit ProfileIndicatorsPart(frmProfileEdit& frame);
    ~ProfileIndicatorsPart() override;

    void connectControls();

    // Refills the grid from the table.
    void FillProfilePI();
    void grdProfiler_DblClick();
    void cmdAddXP_Click();
    void cmdChangeXP_Click();
    void cmdDeleteXP_Click();
    void cmdCreateEmail_Click();
    void SendIndicatorEmail();
    void cboProfileType_Click(int index);
    void txtProfileSelection_Change();
    void cmdTrips_Click();

    MSFlexGrid* grdProfiler = nullptr;
    QLineEdit* txtProfileSelection = nullptr;
    QLabel* lblEntryHint = nullptr;
    QListWidget* lstEntryHint = nullptr;
    QPushButton* cmdAddXP = nullptr;
    QPushButton* cmdChangeXP = nullptr;
    QPushButton* cmdDeleteXP = nullptr;
    MSFlexGrid* grdTrips = nullptr;
    QPushButton* cmdTrips = nullptr;
    QPushButton* cmdCreateEmail = nullptr;

private:
    bool writeIndicator(bool change);

    frmProfileEdit& w;
    // The row versions of the listed indicators, and of the one picked for a change.
    QHash<qint32, qint32> m_indicatorVersions;
    qint32 m_pickedIndicatorVersion = 0;
    // Whether the list shows the trip history in place of the indicators; cmdTrips' caption offers the other.
    bool m_showingTrips = false;
};
