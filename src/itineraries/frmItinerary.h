#pragma once

#include "ItineraryWindowBase.h"

#include <memory>

class QLineEdit;
template <typename Row> class GridListFill;

// "Select Guest for Itinerary Creation": finds a guest by last name, lists the guest's entries
// to trim and print or e-mail, or lists the guests arriving on a date and prints all their
// itineraries in one run without preview.
class frmItinerary : public ItineraryWindowBase
{
    Q_OBJECT
public:
    explicit frmItinerary(QWidget* parent = nullptr);
    ~frmItinerary() override;

    // 'searchText' is the main window's search text: the last name to look for.
    void Form_Load(const QString& searchText);
    void Form_Activate();
    void chkNoTime_Click();
    void txtLastName_Change();
    void txtSelect_Change();
    void cmdGuestSelect_Click();
    void grdGuestSearch_DblClick();
    void cmdGetSpaSoft_Click();
    void cmdByADate_Click();
    void picDropDown_Click();
    void cmdSearch_Click();
    void grdANames_DblClick();
    void cmdPrintADate_Click();
    void cmdClose_Click(int index);

    // Grid layouts: "Details" (entries) or "Name" (guests) for grdGuestSearch; any other
    // text changes nothing.
    void FormatEntriesGrid(const QString& mode);
    void FormatGuestGrid();
    bool isNameMode() const;

    QLineEdit* txtLastName = nullptr;
    QPushButton* cmdGuestSelect = nullptr;
    QPushButton* cmdByADate = nullptr;
    QPushButton* cmdGetSpaSoft = nullptr;
    QWidget* picFrame = nullptr;
    std::array<QLineEdit*, 1> txtSelect{};
    std::array<ClickLabel*, 1> picDropDown{};
    QPushButton* cmdSearch = nullptr;
    MSFlexGrid* grdANames = nullptr;
    QPushButton* cmdPrintADate = nullptr;

protected:
    void reportPrintFailure(const QString& description) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showItineraryControls(bool shown);
    void placeArrivalPanel();

    QString m_lastName;
    QString m_firstName;
    bool m_searchBusy = false;
    bool m_runBusy = false;
    // The guests of a last name, whose rest may still be coming.
    std::unique_ptr<GridListFill<GuestNameRow>> m_guestFill;
};
