#include "frmSearch.h"

#include "CommandIds.h"

#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/modDatabaseOther.h>
#include <common/SearchStatus.h>
#include <contacts/frmContactDoc.h>
#include <lostfound/frmSelectPhoto.h>
#include <options/frmAbout.h>
#include <platform/Prompt.h>
#include <profiles/FlexGridProfileList.h>
#include <profiles/ProfileStore.h>

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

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
                           parent);
        };
    // The filter of the main window that exists now; a closed main window is passed over.
    profileWindowOpeners().refillProfileTypeFilter = [window = QPointer<frmSearch>(this)] {
        if (window)
            window->RefillProfileFilter();
    };
    connect(pbAddProfile, &QPushButton::clicked, this, &frmSearch::pbAddProfile_Click);
    connect(grdProfiler, &MSFlexGrid::DblClick, this, &frmSearch::grdProfiler_DblClick);
}

void frmSearch::pbAddProfile_Click()
{
    if (hooks().showProfile)
        hooks().showProfile(ProfileOpening{});
}

void frmSearch::grdProfiler_DblClick()
{
    if (grdProfiler->Rows() <= 1 || grdProfiler->Row() < 1 || !hooks().showProfile)
        return;
    FlexGridProfileList list(grdProfiler, [this](const QString& text) {
        gProfileSearchStatus = text;
        statusPane(StatusPane::SearchStatus)->setText(text);
    });
    ProfileOpening opening;
    opening.profileId = list.ProfileIdOfRow(grdProfiler->Row());
    opening.list = &list;
    hooks().showProfile(opening);
}

void frmSearch::RefillProfileFilter()
{
    const QString kept = cboProfileFilter->currentIndex() > 0 ? cboProfileFilter->currentText() : QString();
    gOtherType = kOtherTypeProfile;
    GetOtherData(cboProfileFilter, false, false, false);
    gOtherType.clear();
    const int again = kept.isEmpty() ? -1 : cboProfileFilter->findText(kept, Qt::MatchExactly);
    cboProfileFilter->setCurrentIndex(again >= 0 ? again : (cboProfileFilter->count() > 0 ? 0 : -1));
}
