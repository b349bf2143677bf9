#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class ClickLabel;
class MSFlexGrid;
struct WaitListEntry;
template <typename Row> class GridListFill;
class QLabel;
class QLineEdit;
class QPushButton;
struct UnavailabilityFilter;

// What the reservation window hands the wait list: the type and booking date of its calendar.
struct WaitListContext
{
    qint32 resTypeId = 0;
    QString category;
    QDate bookingDate;
    bool calendarFull = false; // every calendar cell is booked: requests may be added
};

// Lays out a wait-list grid: Date, Name, How to Contact, a spacer and the hidden WaitListID.
void FormatWaitListGrid(MSFlexGrid* grid);
// Cuts a wait-list grid back to its heading and lists the requests the filter selects, its first
// screen at once and the rest beside the window through 'fill' (kept by the window, the list
// before it stopped); a failure is reported after the requests read before it.
void FillWaitListGrid(std::unique_ptr<GridListFill<WaitListEntry>>& fill, MSFlexGrid* grid,
                      const UnavailabilityFilter& filter);

// The wait list of one reservation type and date: requests are added while the calendar is
// full, picked with a double-click and removed.
class frmWaitList : public QDialog
{
    Q_OBJECT

public:
    explicit frmWaitList(const WaitListContext& context, QWidget* parent = nullptr);
    ~frmWaitList() override;

    void Form_Load();
    void cmdSave_Click();
    void cmdRemove_Click();
    void cmdClear_Click();
    void grdWaitList_DblClick();
    void cmdClose_Click(int index);
    void imgIcon_Click();

    std::array<QLabel*, 7> lblCaption{};
    QLineEdit* txtName = nullptr;
    QLineEdit* txtContact = nullptr;
    MSFlexGrid* grdWaitList = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdClear = nullptr;
    std::array<QPushButton*, 2> cmdClose{};
    QLabel* lblWaitListID = nullptr;
    ClickLabel* imgIcon = nullptr;

    // A request typed and not added yet.
    bool hasUnsavedChanges() const;

public Q_SLOTS:
    // Escape and the title bar close as Close does.
    void reject() override;

private:
    void refill();
    // The entry picked in the list, 0 for none; lblWaitListID shows it.
    qint32 m_waitListId = 0;
    void setWaitListId(qint32 waitListId);
    // The list, whose rest may still be coming.
    std::unique_ptr<GridListFill<WaitListEntry>> m_fill;
    // The wait list's right asked again of whoever is logged on when an entry is added or
    // removed; true after the refusal.
    bool refusedAtClick() const;

    WaitListContext m_context;
    bool m_closing = false;
};
