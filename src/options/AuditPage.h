#pragma once

#include "SecurityAudit.h"
#include "frmConfigOpt.h"

#include <QObject>

#include <array>
#include <memory>

class MSFlexGrid;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// One security audit tab of the configuration window: its list, scope, source and sort choices,
// the export and the purge of rows older than the day box says.
template <typename Row> class GridListFill;

class AuditPage : public QObject, public ConfigOptPage
{
    Q_OBJECT
public:
    enum class Kind { LogonAttempts = 8, ProfileCardViews = 9, CardViews = 10, Suspicious = 11 };
    // Plugs the four tabs into the window's page makers.
    static void addTo(frmConfigOpt::Hooks& hooks);

    AuditPage(Kind kind, QWidget* panel);
    ~AuditPage() override;

    void load() override;
    void shown() override { Reload(); }
    void lockForMaskedMode() override;

    // Fills the list with the tab's rows of its scope (and, on the card lookups, its source).
    void Reload();
    // The purge button (cmdDeleteFL, cmdDeleteCCV, cmdDeleteCCViewL, cmdDeleteSA).
    void cmdDelete_Click();
    void cmdExport_Click();
    // The scope options of this tab: 0 "Show All", 1 "Successful Attempts", 2 "Unsuccessful Attempts".
    void optShowCC_Click(int choice);
    // 0 "Logbook", 1 "Lost And Found".
    void optSelect_Click(int choice);
    // 0 "Name", 1 "Date and Time", 2 "Zedodidur", 3 "Workstation".
    void optSort_Click(int choice);
    void grdSA_DblClick();
    void grdSA_MouseMove();

    Kind kind() const { return m_kind; }
    QString scope() const { return m_scope; }

    MSFlexGrid* grid = nullptr; // grdBadLogons, grdCCView, grdCCLView or grdSA
    QLineEdit* txtDays = nullptr; // txtDays, txtDaysCC, txtDaysCCL or txtDaysSA
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExport = nullptr;
    std::array<QRadioButton*, 3> optShowCC{};
    std::array<QRadioButton*, 2> optSelect{};
    std::array<QRadioButton*, 4> optSort{};
    QTextEdit* rtfShow = nullptr;

private:
    void SetAuditGridHeadings();
    // The rows' colours anew after a sort.
    void colourRows();

    Kind m_kind;
    QString m_scope;
    // The list, whose rest may still be coming.
    std::unique_ptr<GridListFill<AuditRow>> m_fill;
};
