// The Profiles page's list: the search's rows in the grid, the floating box and heading sorts,
// opening and adding profiles, and the guest's photograph from the right-button menu.
#include "frmSearch.h"

#include "CommandIds.h"
#include "GridDetailBox.h"
#include "LogbookWindows.h"
#include "MainWindowGlobals.h"

#include <startup/UserRights.h>
#include <common/Clock.h>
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
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/clsMousePtr.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The photo picker in its profile mode for the profile window.
PhotoChoice ChooseProfilePhoto(QWidget* parent, const QString& profileId)
{
    frmSelectPhoto picker(parent);
    picker.lblItemID->setText(profileId);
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
    return {};
}

const QString kNoFilter = QStringLiteral("No Filter");

int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// Passes the Profiles grid's pointer events to the window's handlers.
class ProfilerMouseFilter : public QObject
{
public:
    explicit ProfilerMouseFilter(frmSearch* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            m_window->grdProfiler_MouseMove();
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_window->mGridCursor =
                m_window->tabAreaPoint(static_cast<QWidget*>(watched), mouse->position().toPoint());
            if (event->type() == QEvent::MouseButtonRelease)
                m_window->grdProfiler_MouseUp(mouse->button());
        }
        return false;
    }

private:
    frmSearch* m_window;
};

} // namespace

void frmSearch::connectProfileCommands()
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
    profileWindowOpeners().refillProfileTypeFilter = [window = QPointer<frmSearch>(this)] {
        if (window)
            window->RefillProfileFilter();
    };
    connect(pbAddProfile, &QPushButton::clicked, this, &frmSearch::pbAddProfile_Click);
    connect(grdProfiler, &MSFlexGrid::DblClick, this, &frmSearch::grdProfiler_DblClick);
    connect(grdProfiler, &MSFlexGrid::Click, this, &frmSearch::grdProfiler_Click);
    grdProfiler->viewport()->setMouseTracking(true);
    grdProfiler->viewport()->installEventFilter(new ProfilerMouseFilter(this));
    mnuProfile = new QMenu(QStringLiteral("ProfileMenu"), this);
    mnuProfile->setObjectName(QStringLiteral("mnuProfile"));
    mnuProfilePhotograph = mnuProfile->addAction(QStringLiteral("Show Photograph"));
    mnuProfilePhotograph->setObjectName(QStringLiteral("mnuProfilePhotograph"));
    connect(mnuProfilePhotograph, &QAction::triggered, this, &frmSearch::mnuProfilePhotograph_Click);
    connectProfileCriteria();
}

void frmSearch::GetTheProfiles(int sortCode, const ProfileFilter& filter, int criterion, const QString& column,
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
    search.showPrivate = gAuthorized;
    search.selectProfileId = lblProfileID->text().toInt();

    const ProfileHeadings headings = ProfileSearchHeadings(search);
    grdProfiler->setTextMatrix(0, 5, headings.column5);
    grdProfiler->setTextMatrix(0, 6, headings.column6);
    if (!m_profileFill) {
        GridListFill<ProfileSearchRow>::Shape shape;
        shape.fillOf = [](const ProfileSearchRow& row, int gridRow) -> MSFlexGrid::RowFill {
            return {row.texts, row.fore, GridBandColor(gridRow), 8};
        };
        shape.wanted = [this](const ProfileSearchRow& row) {
            return m_profileToSelect != 0 && row.texts.at(kProfileIdColumn).toInt() == m_profileToSelect;
        };
        shape.lastSelectedColumn = 7;
        shape.failed = ShowProfileSearchError;
        m_profileFill = std::make_unique<GridListFill<ProfileSearchRow>>(grdProfiler, shape);
    }
    m_profileToSelect = search.selectProfileId;
    // The count follows the rows of a long list as they arrive.
    auto counted = [](qint32 rows, bool) {
        gProfileSearchStatus = EntriesSelectedLine(rows);
        if (gCurrentTab == 5)
            SetSearchStatus(QStringLiteral("5"), false);
    };
    if (const auto listed = m_profileFill->fill(ProfileSearchReading(search), VisibleGridRows(grdProfiler), counted)) {
        gProfileSearchStatus = EntriesSelectedLine(*listed);
        SetSearchStatus(QStringLiteral("5"), false);
    }
}

void frmSearch::pbAddProfile_Click()
{
    if (!passesRightsTest(QStringLiteral("Profiles"), 1,
                          QStringLiteral("You are not authorized to Add Profiles Information.")))
        return;
    if (hooks().showProfile)
        hooks().showProfile(ProfileOpening{});
    gLastActivity = Clock::now();
}

void frmSearch::grdProfiler_DblClick()
{
    const int row = PickMouseDataRow(grdProfiler);
    if (row == 0)
        return;
    lblProfileID->setText(grdProfiler->TextMatrix(row, kProfileIdColumn));
    if (!hooks().showProfile)
        return;
    FlexGridProfileList list(grdProfiler, [this](const QString& text) {
        gProfileSearchStatus = text;
        statusPane(StatusPane::SearchStatus)->setText(text);
    });
    ProfileOpening opening;
    opening.profileId = lblProfileID->text().toInt();
    opening.list = &list;
    hooks().showProfile(opening);
    gLastActivity = Clock::now();
}

void frmSearch::grdProfiler_Click()
{
    if (mSkipGridClick) {
        mSkipGridClick = false;
        return;
    }
    if (grdProfiler->Rows() <= 1)
        return;
    const int row = grdProfiler->MouseRow();
    const int col = grdProfiler->MouseCol();
    if (row < 0 || col < 0)
        return;
    const QString text = grdProfiler->TextMatrix(row, col);
    const double textTwips = static_cast<double>(QFontMetrics(font()).horizontalAdvance(text)) * kTwipsPerPixel;
    if (row >= 1 && ProfilerCellCutOff(textTwips, grdProfiler->ColWidth(col))) {
        grdProfiler->setRow(row);
        grdProfiler->setCol(col);
        grdProfiler->setRowSel(row);
        grdProfiler->setColSel(col);
        // The cell's top in the window, below the grid's heading row.
        const QPoint gridTopLeft = tabAreaPoint(grdProfiler, QPoint(0, 0));
        const int cellTop =
            (gridTopLeft.y() + grdProfiler->horizontalHeader()->height() + grdProfiler->rowViewportPosition(row - 1)) *
            kTwipsPerPixel;
        const int cellLeft = grdProfiler->columnViewportPosition(col) * kTwipsPerPixel;
        const ProfilerDetailBox box =
            ProfilerDetailBoxTwips(textTwips, col, cellLeft, cellTop, grdProfiler->width() * kTwipsPerPixel);
        const int left = col == 6 ? px(box.left) : gridTopLeft.x() + px(box.left);
        txtOverlay->setPlainText(text);
        txtOverlay->setGeometry(left, px(box.top), px(box.width), px(box.height));
        txtOverlay->raise();
        QTextCursor caret = txtOverlay->textCursor();
        caret.setPosition(0);
        txtOverlay->setTextCursor(caret);
        txtOverlay->show();
    } else if (row == 0) {
        SortRowsByColumns(grdProfiler, {col});
        RedrawRowColors(grdProfiler);
    }
}

void frmSearch::grdProfiler_MouseMove()
{
    if (txtOverlay->isVisible())
        txtOverlay->hide();
}

void frmSearch::grdProfiler_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton || gConciergeName == kGuestViewerName || grdProfiler->Rows() <= 1)
        return;
    const int row = grdProfiler->MouseRow();
    if (row < 0 || row >= grdProfiler->Rows())
        return;
    grdProfiler->setRow(row);
    grdProfiler->setCol(0);
    grdProfiler->setRowSel(row);
    grdProfiler->setColSel(grdProfiler->Cols() - 1);
    if (row < 1)
        return;
    if (ProfilePictureLocation(grdProfiler->TextMatrix(row, kProfileIdColumn).toInt()).trimmed().isEmpty())
        return;
    showMenuAtCursor(mnuProfile, mnuProfilePhotograph);
}

void frmSearch::mnuProfilePhotograph_Click()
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
    mProfilePhotographBusy = false;
}

void frmSearch::RefillProfileFilter()
{
    const QString kept = cboProfileFilter->currentIndex() > 0 ? cboProfileFilter->currentText() : QString();
    GetOtherData(cboProfileFilter, kOtherTypeProfile, false, false, false);
    const int again = kept.isEmpty() ? -1 : cboProfileFilter->findText(kept, Qt::MatchExactly);
    cboProfileFilter->setCurrentIndex(again >= 0 ? again : (cboProfileFilter->count() > 0 ? 0 : -1));
}
