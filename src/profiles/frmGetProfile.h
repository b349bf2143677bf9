#pragma once

#include "ProfilePick.h"
#include "ProfileSearch.h"

#include <QDialog>
#include <QMap>

#include <memory>
#include <optional>

class MSFlexGrid;
template <typename Row> class GridListFill;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Select Profile to Display": finds guests by last name, first name or profile type and shows
// their phones, company and job title. Opened by F7 it only looks guests up; opened for a
// window that takes a guest (PickProfileFor), a double-click on a guest writes the guest into
// that window and closes the picker.
class frmGetProfile : public QDialog
{
    Q_OBJECT
public:
    // The window that takes the chosen guest; none for a look-up.
    struct Opener
    {
        PickTarget target = PickTarget::TimedService;
        ProfilePickTarget* window = nullptr;
        // The rental window's row (its picture's index) that receives the guest.
        int pickIndex = 0;
    };
    explicit frmGetProfile(std::optional<Opener> opener = std::nullopt, QWidget* parent = nullptr);
    ~frmGetProfile() override;

    const std::optional<Opener>& opener() const { return m_opener; }
    // Whether a double-click still hands a guest to the opener.
    bool taking() const { return m_taking; }

    QGroupBox* fraOneOfMany = nullptr;
    QMap<int, QRadioButton*> optAccess; // 0 Last Name, 1 First Name, 2 Profile Type
    QMap<int, QLabel*> lblSelect;
    QMap<int, QLineEdit*> txtSelect;
    QMap<int, QComboBox*> cboSelect;
    QPushButton* cmdGetData = nullptr;
    QPushButton* cmdClose = nullptr;
    MSFlexGrid* grdSearch = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblTitle = nullptr;

    void Form_Load();
    void optAccess_Click(int index);
    void cmdGetData_Click();
    // The row under the mouse is the grid's MouseRow.
    void grdSearch_Click();
    void grdSearch_DblClick();
    void cmdClose_Click();
    // Lays the result list out with its headings and widths, without data rows.
    void FormatProfileSearchGrid();

    int searchMode() const { return m_mode; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    // Unloads the window; its opener's flag goes down with it.
    void unload();

    std::optional<Opener> m_opener;
    // True while the opener may still take a guest: once taken, or the picker closed, no more.
    bool m_taking = false;
    // The list, whose rest may still be coming.
    std::unique_ptr<GridListFill<ProfileSearchRow>> m_fill;
    int m_mode = 0;
    bool m_clickBusy = false;
};

// The picker's criteria as a filter: mode 0 a contains-match on the last name, 1 on the first
// name (the box showing its prepared text), 2 the chosen profile type; any other mode none.
// Nothing ("Oops") when the value is missing: the user has been told and the focus moved there.
std::optional<ProfileFilter> BuildWhereProfile(frmGetProfile& picker, int mode);

// Shows the picker modally for the window (for the rental window's row 'pickIndex') and returns
// when it has closed.
void PickProfileFor(PickTarget target, ProfilePickTarget& window, QWidget* parent, int pickIndex = 0);
// Plugs the look-up picker into F7 of the shared key handler.
void InstallProfilePickerKey();
