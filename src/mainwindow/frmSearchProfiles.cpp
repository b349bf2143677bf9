#include "frmSearch.h"

#include "CommandIds.h"

#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <lostfound/frmSelectPhoto.h>
#include <platform/Prompt.h>
#include <profiles/FlexGridProfileList.h>

#include <QLabel>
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
