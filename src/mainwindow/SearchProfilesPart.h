#pragma once

#include <profiles/ProfileSearch.h>

#include <QMap>
#include <QString>

#include <memory>
#include <optional>

class frmSearch;
template <typename Row> class GridListFill;
class MSFlexGrid;
struct ProfileSearchRow;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

// The Profiles page: its criteria (the "Select By" options and the inputs each of them shows, the
// inputs that empty the list, the sort list that re-sorts the listed rows) and its list (the add
// button, the double-clicked profile with next and previous over the list, the floating box and
// heading sorts, the guest's photograph from the right-button menu). The main window's handlers of
// these controls hand over to the part.
class SearchProfilesPart
{
public:
    explicit SearchProfilesPart(frmSearch& frame);
    ~SearchProfilesPart();

    QWidget* buildProfilesTab();
    void connectProfileCommands();
    // The tab as it is chosen: the indicator lists read again, the search button the default.
    void prepareProfilesTab();

    void optPISelect_Click(int index);
    void cboSelectPI_Click();
    void cboSelectPI_KeyPress(int& keyAscii);
    void txtSelectPI_Change();
    void txtSelectPIC_Change();
    void cboProfileType_Click();
    void cboProfileFilter_Click();
    void cboProfileSort_Click();
    void datepickProfiles_Change(int index);
    void pbAddProfile_Click();
    void grdProfiler_DblClick();
    void grdProfiler_Click();
    void grdProfiler_MouseMove();
    void grdProfiler_MouseUp(Qt::MouseButton button);
    void mnuProfilePhotograph_Click();
    // Refills the profile type filter from its pick list, keeping the chosen type when it is still there.
    void RefillProfileFilter();

    // The criteria as a filter with the selection line in the window's mSelectionText; the typed
    // name, state or unit is shown prepared. Nothing ("Oops") when an entry is missing: the user
    // has been told and the focus moved there.
    std::optional<ProfileFilter> BuildProfileFilterString();
    // Lists the profiles of the filter into grdProfiler with the count line; 'column' names what
    // column 6 shows ('preference': an indicator type). The row of the profile last opened becomes
    // current.
    void GetTheProfiles(int sortCode, const ProfileFilter& filter, int criterion, const QString& column,
                        bool preference);
    // Empties the list to its heading row and shows the empty count in the status bar.
    void resetProfileList();

    QMap<int, QLabel*> lblSelectPI;
    QLineEdit* txtSelectPI = nullptr;
    QLineEdit* txtSelectPIC = nullptr;
    QComboBox* cboSelectPI = nullptr;
    QMap<int, QRadioButton*> optPISelect;
    QMap<int, QDateEdit*> datepickProfiles;
    QCheckBox* chkNoResults = nullptr;
    QCheckBox* chkByDate = nullptr;
    QComboBox* cboProfileSort = nullptr;
    QLabel* lblProfileFilter = nullptr;
    QComboBox* cboProfileFilter = nullptr;
    QLabel* lblProfileType = nullptr;
    QComboBox* cboProfileType = nullptr;
    // Hidden: the ProfileID of the profile last opened from the list ("0" for none).
    QLabel* lblProfileID = nullptr;
    QPushButton* pbAddProfile = nullptr;
    QPushButton* pbImport = nullptr;
    MSFlexGrid* grdProfiler = nullptr;
    QMenu* mnuProfile = nullptr;
    QAction* mnuProfilePhotograph = nullptr;
    bool mProfilePhotographBusy = false;

    // The search state of the page: its criterion, sort code and sort text.
    qint16 mProfileCriterion = 7;
    qint16 mProfileSort = 0;
    QString mProfileSortText = QStringLiteral("Last Name");
    // The profile last opened from the list, 0 for none; lblProfileID shows it.
    qint32 openedProfileId() const { return m_profileId; }

private:
    void connectProfileCriteria();
    // Puts txtSelectPI on the first or the second line of the criteria.
    void placeProfileValueBox(bool secondLine);

    frmSearch& w;
    qint32 m_profileId = 0;
    QHBoxLayout* m_piLine1 = nullptr;
    QHBoxLayout* m_piLine2 = nullptr;
    // The list's fill and the profile it selects when it arrives.
    std::unique_ptr<GridListFill<ProfileSearchRow>> m_profileFill;
    qint32 m_profileToSelect = 0;
};
