// The Profiles page: its controls, the search's rows in the grid, the floating box and heading
// sorts, opening and adding profiles, and the guest's photograph from the right-button menu.
#include "SearchProfilesPart.h"

#include "CommandIds.h"
#include "GridDetailBox.h"
#include "LogbookWindows.h"
#include "MainWindowGlobals.h"
#include "SearchDesign.h"
#include "frmSearch.h"

#include <startup/UserRights.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/GridColors.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <common/OtherDataFill.h>
#include <common/modDatabaseOther.h>
#include <common/SearchStatus.h>
#include <contacts/frmContactDoc.h>
#include <lostfound/frmSelectPhoto.h>
#include <options/frmAbout.h>
#include <platform/Prompt.h>
#include <profiles/FlexGridProfileList.h>
#include <profiles/ProfileSearch.h>
#include <common/GridListFill.h>
#include <profiles/ProfileStore.h>
#include <profiles/ProfileTypes.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/clsMousePtr.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;
using SearchDesign::datePicker;
using SearchDesign::grid;
using SearchDesign::option;
using SearchDesign::row;
using SearchDesign::sortList;

// The photo picker in its profile mode for the profile window.
PhotoChoice ChooseProfilePhoto(QWidget* parent, const QString& profileId)
{
    // The hint and the tag are set before Form_Load, which is called by hand here, so that loading
    // can already use them. The choice is read after the modal call has returned, while the picker
    // still exists on the stack.
    frmSelectPhoto picker(parent);
    picker.setItemHint(profileId);
    picker.Tag = QStringLiteral("PROFILE");
    picker.Form_Load();
    Prompt::showModal(&picker);
    switch (picker.choice) {
    case frmSelectPhoto::Choice::Photo:
        return {PhotoChoice::Kind::Chosen, picker.chosenPath};
    case frmSelectPhoto::Choice::NoPhoto:
        return {PhotoChoice::Kind::NoPhoto, QString()};
    case frmSelectPhoto::Choice::None:
        break;
    }
    // Closing the picker without a choice gives a default PhotoChoice, kept apart from an explicit
    // "no photo".
    return {};
}

const QString kNoFilter = QStringLiteral("No Filter");

// Passes the Profiles grid's pointer events to the window's handlers.
class ProfilerMouseFilter : public QObject
{
public:
    // The window is the filter's parent and deletes it, so m_window stays valid for as long as the
    // filter lives.
    explicit ProfilerMouseFilter(frmSearch* window) : QObject(window), m_window(window) {}

protected:
    // Watches presses, releases and moves and lets them through: returning false leaves the grid
    // its own handling, which its click signals depend on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            m_window->grdProfiler_MouseMove();
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Stored in the coordinates of the tab area, and before grdProfiler_MouseUp runs,
            // because that handler may open the menu. The cast holds because the filter is
            // installed on the grid's viewport, a widget.
            m_window->mGridCursor = m_window->tabAreaPoint(static_cast<QWidget*>(watched), mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonRelease)
                m_window->grdProfiler_MouseUp(mouse->button());
        }
        return false;
    }

private:
    frmSearch* m_window;
};

} // namespace

SearchProfilesPart::SearchProfilesPart(frmSearch& frame) : w(frame) {}

SearchProfilesPart::~SearchProfilesPart() = default;

// Fills in the openers that the profile window calls and wires the page's commands. An opener that
// is already set is kept; refillProfileTypeFilter is the exception and is replaced on each call,
// as it belongs to one particular window.
void SearchProfilesPart::connectProfileCommands()
{
    if (!profileWindowOpeners().choosePhoto)
        profileWindowOpeners().choosePhoto = &ChooseProfilePhoto;
    if (!profileWindowOpeners().showAbout)
        profileWindowOpeners().showAbout = [](QWidget* parent) {
            frmAbout about(parent);
            Prompt::showModal(&about);
        };
    // The profile's links under the profile's stored name.
    if (!profileWindowOpeners().showContactDoc)
        profileWindowOpeners().showContactDoc = [](QWidget* parent, qint32 profileId) {
            // Read when the link is used, so a name changed since then is picked up. A profile
            // without a record opens with empty names. The rights question is handed over as a
            // function and asked when that function is called.
            const auto profile = GetProfileRecord(profileId);
            OpenContactDoc(ContactDocOwner::Profile(profileId, profile ? profile->firstName : QString(),
                                                    profile ? profile->lastName : QString()),
                           parent, [] {
                               return RightAtClick(
                                   QStringLiteral("Profiles"), 1,
                                   QStringLiteral("You are not authorized to Add Profiles Information."));
                           });
        };
    if (!profileWindowOpeners().showLogbook)
        profileWindowOpeners().showLogbook = &ShowLogbookFromProfile;
    // The filter of the main window that exists now; a closed main window is passed over.
    profileWindowOpeners().refillProfileTypeFilter = [window = QPointer<frmSearch>(&w)] {
        if (window)
            window->RefillProfileFilter();
    };
    QObject::connect(pbAddProfile, &QPushButton::clicked, &w, &frmSearch::pbAddProfile_Click);
    QObject::connect(grdProfiler, &MSFlexGrid::DblClick, &w, &frmSearch::grdProfiler_DblClick);
    QObject::connect(grdProfiler, &MSFlexGrid::Click, &w, &frmSearch::grdProfiler_Click);
    // Without tracking, Qt reports moves just while a button is held, and the floating box would
    // not go away when the pointer moves. Tracking and filter go on the viewport, because that is
    // the widget receiving the grid's mouse events.
    grdProfiler->viewport()->setMouseTracking(true);
    grdProfiler->viewport()->installEventFilter(new ProfilerMouseFilter(&w));
    mnuProfile = new QMenu(QStringLiteral("ProfileMenu"), &w);
    mnuProfile->setObjectName(QStringLiteral("mnuProfile"));
    mnuProfilePhotograph = mnuProfile->addAction(QStringLiteral("Show Photograph"));
    mnuProfilePhotograph->setObjectName(QStringLiteral("mnuProfilePhotograph"));
    QObject::connect(mnuProfilePhotograph, &QAction::triggered, &w, &frmSearch::mnuProfilePhotograph_Click);
    // Connects the inputs, which must exist by now; buildProfilesTab therefore has to run before
    // this method.
    connectProfileCriteria();
}

// Gathers the filter and the page's options into one search, sets the headings that depend on it,
// and fills the grid. Rows may go on arriving after the first ones are shown, which is why the
// count and the row to select are kept outside the call.
void SearchProfilesPart::GetTheProfiles(int sortCode, const ProfileFilter& filter, int criterion, const QString& column,
                                        bool preference)
{
    ProfileSearch search;
    search.sortCode = sortCode;
    search.filter = filter;
    search.criterion = criterion;
    search.column6Name = column;
    search.column6IsIndicator = preference;
    search.noResults = chkNoResults->isChecked();
    // The type filter applies only while it is offered (not under the Profile Type criterion).
    if (!cboProfileFilter->isHidden() && cboProfileFilter->currentIndex() >= 0 &&
        cboProfileFilter->currentText() != kNoFilter)
        search.profileType = cboProfileFilter->currentText();
    search.residential = GetBooleanValue(BoolOption::kIsResidential);
    // Whether private profiles are listed follows from the logon state at the time of the search.
    search.showPrivate = gAuthorized;
    // The profile last opened by double click is selected again if the new search finds it.
    search.selectProfileId = m_profileId;

    const ProfileHeadings headings = ProfileSearchHeadings(search);
    grdProfiler->setTextMatrix(0, 5, headings.column5);
    grdProfiler->setTextMatrix(0, 6, headings.column6);
    // The filler is made once and reused by later searches. Its functions must therefore not
    // capture anything that belongs to a single search; wanted reads the member m_profileToSelect
    // for that reason.
    if (!m_profileFill) {
        GridListFill<ProfileSearchRow>::Shape shape;
        shape.fillOf = [](const ProfileSearchRow& row, int gridRow) -> MSFlexGrid::RowFill {
            return {row.texts, row.fore, GridBandColor(gridRow), 8};
        };
        shape.wanted = [this](const ProfileSearchRow& row) {
            // 0 stands for no profile to select; without the first test a row whose id text is not
            // a number would match, since toInt gives 0 for it.
            return m_profileToSelect != 0 && row.texts.at(kProfileIdColumn).toInt() == m_profileToSelect;
        };
        shape.lastSelectedColumn = 7;
        shape.failed = ShowProfileSearchError;
        m_profileFill = std::make_unique<GridListFill<ProfileSearchRow>>(grdProfiler, shape);
    }
    // Has to be set before fill, whose rows are compared with it as they arrive.
    m_profileToSelect = search.selectProfileId;
    // The count follows the rows of a long list as they arrive.
    auto counted = [](qint32 rows, bool) {
        // The text is stored in any case, but the pane is refreshed just while this tab is in
        // front, so late rows do not overwrite the status of another page.
        gProfileSearchStatus = EntriesSelectedLine(rows);
        if (gCurrentTab == 5)
            SetSearchStatus(QStringLiteral("5"), false);
    };
    // A failed fill gives no count, and the earlier status text stays.
    if (const auto listed = m_profileFill->fill(ProfileSearchReading(search), VisibleGridRows(grdProfiler), counted)) {
        gProfileSearchStatus = EntriesSelectedLine(*listed);
        SetSearchStatus(QStringLiteral("5"), false);
    }
}

void SearchProfilesPart::pbAddProfile_Click()
{
    // The right is tested before the window opens; a refusal leaves the page as it was.
    if (!w.passesRightsTest(QStringLiteral("Profiles"), 1,
                            QStringLiteral("You are not authorized to Add Profiles Information.")))
        return;
    // An opening without profile id or list is what asks for a new profile. The hook may be unset,
    // in which case no window opens.
    if (w.hooks().showProfile)
        w.hooks().showProfile(ProfileOpening{});
    gLastActivity = Clock::now();
}

// Remembers the profile before it looks for the opener, so a later search selects its row even if
// no window could be shown.
void SearchProfilesPart::grdProfiler_DblClick()
{
    const int row = PickMouseDataRow(grdProfiler);
    if (row == 0)
        return;
    m_profileId = grdProfiler->TextMatrix(row, kProfileIdColumn).toInt();
    lblProfileID->setText(grdProfiler->TextMatrix(row, kProfileIdColumn));
    if (!w.hooks().showProfile)
        return;
    // Gives the profile window access to the listed rows, and lets it update the status text
    // through the function. Text and pane are set together so that a later refresh shows the same
    // words.
    FlexGridProfileList list(grdProfiler, [this](const QString& text) {
        gProfileSearchStatus = text;
        w.statusPane(StatusPane::SearchStatus)->setText(text);
    });
    ProfileOpening opening;
    opening.profileId = m_profileId;
    // The list lives on this method's stack, so the opener must be done with the pointer when it
    // returns.
    opening.list = &list;
    w.hooks().showProfile(opening);
    gLastActivity = Clock::now();
}

// On a cell whose text does not fit, shows the whole text in the floating box; on a heading, sorts
// by that column. A click on a cell that shows its text in full has no effect here.
void SearchProfilesPart::grdProfiler_Click()
{
    // The flag swallows exactly one click and is taken back at once, so the next one counts again.
    if (w.mSkipGridClick) {
        w.mSkipGridClick = false;
        return;
    }
    if (grdProfiler->Rows() <= 1)
        return;
    const int row = grdProfiler->MouseRow();
    const int col = grdProfiler->MouseCol();
    if (row < 0 || col < 0)
        return;
    const QString text = grdProfiler->TextMatrix(row, col);
    // Measured with the window's font and turned into twips, the unit in which the column width is
    // compared.
    const double textTwips = static_cast<double>(QFontMetrics(w.font()).horizontalAdvance(text)) * kTwipsPerPixel;
    if (row >= 1 && ProfilerCellCutOff(textTwips, grdProfiler->ColWidth(col))) {
        // Row and column are set together with their selection ends, so that the selection shrinks
        // to the clicked cell.
        grdProfiler->setRow(row);
        grdProfiler->setCol(col);
        grdProfiler->setRowSel(row);
        grdProfiler->setColSel(col);
        // The cell's top in the window, below the grid's heading row.
        const QPoint gridTopLeft = w.tabAreaPoint(grdProfiler, QPoint(0, 0));
        // The grid counts its heading as row 0, while the view's rows start below it: grid row 3
        // is view row 2, hence row - 1 and the heading's height added separately.
        const int cellTop =
            (gridTopLeft.y() + grdProfiler->horizontalHeader()->height() + grdProfiler->rowViewportPosition(row - 1)) *
            kTwipsPerPixel;
        const int cellLeft = grdProfiler->columnViewportPosition(col) * kTwipsPerPixel;
        const ProfilerDetailBox box =
            ProfilerDetailBoxTwips(textTwips, col, cellLeft, cellTop, grdProfiler->width() * kTwipsPerPixel);
        // The left edge from the helper is relative to the grid, so the grid's own offset is
        // added; for column 6 the value is taken as it stands.
        const int left = col == 6 ? px(box.left) : gridTopLeft.x() + px(box.left);
        w.txtOverlay->setPlainText(text);
        w.txtOverlay->setGeometry(left, px(box.top), px(box.width), px(box.height));
        // The box shares the window with the grid and has to be lifted above it to be seen.
        w.txtOverlay->raise();
        QTextCursor caret = w.txtOverlay->textCursor();
        // Puts the caret at the start, so that a long text is shown from its beginning.
        caret.setPosition(0);
        w.txtOverlay->setTextCursor(caret);
        w.txtOverlay->show();
    } else if (row == 0) {
        SortRowsByColumns(grdProfiler, {col});
        // The color bands go by position, so after a sort the rows carry the colors of their old
        // places until they are redrawn.
        RedrawRowColors(grdProfiler);
    }
}

// The box lasts until the pointer next moves over the grid; the test spares a hide call on each of
// the many moves.
void SearchProfilesPart::grdProfiler_MouseMove()
{
    if (w.txtOverlay->isVisible())
        w.txtOverlay->hide();
}

// Offers the photograph menu for a right click on a listed profile that has a picture. The guest
// viewer gets no menu, and neither does a grid holding just its heading.
void SearchProfilesPart::grdProfiler_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton || gConciergeName == kGuestViewerName || grdProfiler->Rows() <= 1)
        return;
    const int row = grdProfiler->MouseRow();
    if (row < 0 || row >= grdProfiler->Rows())
        return;
    // Selects the whole row before the menu opens, because mnuProfilePhotograph_Click takes its
    // profile from the grid's current row. A heading click gets this far too and stops at the next
    // test.
    grdProfiler->setRow(row);
    grdProfiler->setCol(0);
    grdProfiler->setRowSel(row);
    grdProfiler->setColSel(grdProfiler->Cols() - 1);
    if (row < 1)
        return;
    // No stored picture, no menu; the row stays selected.
    if (ProfilePictureLocation(grdProfiler->TextMatrix(row, kProfileIdColumn).toInt()).trimmed().isEmpty())
        return;
    w.results().showMenuAtCursor(mnuProfile, mnuProfilePhotograph);
}

// The flag keeps a second trigger from opening the picture again while the first call is still at
// work. Row and path are tested anew, since the command works from the grid's state at this moment
// and not from the click that opened the menu.
void SearchProfilesPart::mnuProfilePhotograph_Click()
{
    if (mProfilePhotographBusy)
        return;
    mProfilePhotographBusy = true;
    const int row = grdProfiler->Row();
    if (row >= 1 && row < grdProfiler->Rows()) {
        const QString path = ProfilePictureLocation(grdProfiler->TextMatrix(row, kProfileIdColumn).toInt());
        // A file no program takes is named to the user.
        if (!path.trimmed().isEmpty())
            ShellOpenDocument(path);
    }
    // Reached on both outcomes of the tests above; a return added before it would leave the
    // command blocked.
    mProfilePhotographBusy = false;
}

// Refills the type filter and keeps the user's choice by text, as positions can shift. If the
// chosen type is gone, findText gives -1 and the first entry is taken; an empty list ends with no
// choice. Position 0 is not remembered, since it is where the fallback leads anyway.
void SearchProfilesPart::RefillProfileFilter()
{
    const QString kept = cboProfileFilter->currentIndex() > 0 ? cboProfileFilter->currentText() : QString();
    GetOtherData(cboProfileFilter, kOtherTypeProfile, false, false, false);
    const int again = kept.isEmpty() ? -1 : cboProfileFilter->findText(kept, Qt::MatchExactly);
    cboProfileFilter->setCurrentIndex(again >= 0 ? again : (cboProfileFilter->count() > 0 ? 0 : -1));
}

// Creates the page's controls and lays them out. They start without a parent and are given to the
// page when their rows join its layout, so a control left out of the rows would have no owner and
// no place.
QWidget* SearchProfilesPart::buildProfilesTab()
{
    auto* page = new QWidget;
    lblSelectPI[0] = named(new QLabel, QStringLiteral("lblSelectPI"), 0);
    txtSelectPI = named(new QLineEdit, QStringLiteral("txtSelectPI"));
    txtSelectPI->setMinimumWidth(px(2400));
    cboSelectPI = named(new QComboBox, QStringLiteral("cboSelectPI"));
    cboSelectPI->setMinimumWidth(px(3000));
    cboSelectPI->hide();
    // The button sits in the window's own array; index 3 is the one the handlers of this page make
    // the default.
    w.pbSearch[3] = button(QStringLiteral("pbSearch"), QString(), 3);
    pbAddProfile = button(QStringLiteral("pbAddProfile"), QString());
    pbImport = button(QStringLiteral("pbImport"), QString());
    // The position is the criterion number used by optPISelect_Click and BuildProfileFilterString,
    // so a new caption belongs at the end or those numbers change too. Position 2 is renamed by
    // prepareProfilesTab.
    static const QStringList captions = {
        QStringLiteral("Last Name"),    QStringLiteral("First Name"), QStringLiteral("State"),
        QStringLiteral("Indicator"),    QStringLiteral("Group"),      QStringLiteral("Contact Type"),
        QStringLiteral("Profile Type"), QStringLiteral("None"),       QStringLiteral("Private Entries")};
    auto* options = new QGroupBox(QStringLiteral("Select By"));
    options->setObjectName(QStringLiteral("fraPIOptions"));
    auto* optionsLayout = new QGridLayout(options);
    for (int i = 0; i < captions.size(); ++i) {
        optPISelect[i] = option(QStringLiteral("optPISelect"), i, captions.at(i));
        // Five to a row: option 7 goes to row 1, column 2.
        optionsLayout->addWidget(optPISelect[i], i / 5, i % 5);
    }
    // Created like the others, so index 8 stays valid, but not offered from the start.
    optPISelect[8]->hide();
    // The number behind each caption is the sort code; cboProfileSort_Click uses it as the
    // position in its table of columns. optPISelect_Click renames the item at position 3, so the
    // order matters as well.
    cboProfileSort = sortList(QStringLiteral("cboProfileSort"), {{QStringLiteral("Last Name"), 0},
                                                                 {QStringLiteral("First Name"), 1},
                                                                 {QStringLiteral("State and City"), 2},
                                                                 {QStringLiteral("Email Address"), 3},
                                                                 {QStringLiteral("Color Code"), 4}});
    grdProfiler = grid(QStringLiteral("grdProfiler"));
    lblProfileFilter = named(new QLabel(QStringLiteral("Profile Type Filter:")), QStringLiteral("lblProfileFilter"));
    cboProfileFilter = named(new QComboBox, QStringLiteral("cboProfileFilter"));
    cboProfileFilter->setMinimumWidth(px(2400));
    lblProfileType = named(new QLabel(QStringLiteral("Replace Email with...")), QStringLiteral("lblProfileType"));
    cboProfileType = named(new QComboBox, QStringLiteral("cboProfileType"));
    cboProfileType->setMinimumWidth(px(2400));
    chkNoResults = named(new QCheckBox(QStringLiteral("With NO Results")), QStringLiteral("chkNoResults"));
    chkNoResults->setToolTip(QStringLiteral("Show Only Contacts Where No Result has Been Entered"));
    chkNoResults->hide();
    chkByDate = named(new QCheckBox(QStringLiteral("Select By Date")), QStringLiteral("chkByDate"));
    chkByDate->setToolTip(QStringLiteral("Show Only Contacts for the Selected Dates"));
    chkByDate->hide();
    lblSelectPI[1] = named(new QLabel, QStringLiteral("lblSelectPI"), 1);
    lblSelectPI[1]->hide();
    txtSelectPIC = named(new QLineEdit, QStringLiteral("txtSelectPIC"));
    txtSelectPIC->setMinimumWidth(px(2400));
    txtSelectPIC->hide();
    lblSelectPI[2] = named(new QLabel(QStringLiteral("Through")), QStringLiteral("lblSelectPI"), 2);
    lblSelectPI[2]->hide();
    for (int i = 0; i < 2; ++i) {
        datepickProfiles[i] =
            named(datePicker(QStringLiteral("datepickProfiles"), 1500), QStringLiteral("datepickProfiles"), i);
        datepickProfiles[i]->hide();
    }
    // Holds the id of the profile last opened by double click and is not shown.
    lblProfileID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblProfileID"));
    lblProfileID->hide();

    auto* layout = new QVBoxLayout(page);
    // Line 1: the criterion's value; line 2: the optional city or indicator value, or the
    // contact dates. txtSelectPI moves to line 2 for the Indicator criterion.
    m_piLine1 = row({lblSelectPI[0], cboSelectPI, txtSelectPI, w.pbSearch[3]});
    m_piLine2 = row({lblSelectPI[1], txtSelectPIC, datepickProfiles[0], lblSelectPI[2], datepickProfiles[1], chkByDate,
                     chkNoResults, lblProfileID});
    layout->addLayout(m_piLine1);
    layout->addLayout(m_piLine2);
    layout->addLayout(row({lblProfileFilter, cboProfileFilter, lblProfileType, cboProfileType}));
    layout->addLayout(row({options}));
    layout->addLayout(row({new QLabel(QStringLiteral("Sort By:")), cboProfileSort, pbAddProfile, pbImport}));
    // The stretch gives the spare height to the grid.
    layout->addWidget(grdProfiler, 1);
    return page;
}

// Brings captions and lists up to date for the page. Unlike buildProfilesTab it creates no
// controls, so it can run again.
void SearchProfilesPart::prepareProfilesTab()
{
    optPISelect[2]->setText(GetBooleanValue(BoolOption::kIsResidential) ? QStringLiteral("Unit")
                                                                        : QStringLiteral("State"));
    // Filled while still empty, so a later call keeps the user's filter; RefillProfileFilter
    // handles changed types.
    if (cboProfileFilter->count() == 0) {
        GetOtherData(cboProfileFilter, kOtherTypeProfile, false, false, false);
        cboProfileFilter->setCurrentIndex(cboProfileFilter->count() > 0 ? 0 : -1);
    }
    // Cleared inside the test, so if the types cannot be read the earlier entries remain. A
    // successful refill drops the previous choice.
    if (const auto types = GetProfileTypes(false, true, true)) {
        cboProfileType->clear();
        for (const ProfileTypeEntry& entry : *types)
            cboProfileType->addItem(entry.text, entry.data);
        cboProfileType->setCurrentIndex(-1);
    }
    w.setDefaultButton(w.pbSearch[3]);
    SetSearchStatus(QStringLiteral("5"), false);
}
