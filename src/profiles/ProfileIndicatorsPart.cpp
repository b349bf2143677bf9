// The Indicators page of the profile window.
#include "ProfileIndicatorsPart.h"

#include "frmProfileEdit.h"

#include "ProfileIndicatorStore.h"

#include <common/MSFlexGrid.h>
#include "ProfileStore.h"
#include "ProfileRights.h"
#include <QListWidget>
#include <common/MailHandOff.h>
#include <common/SetUpLists.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/CardNumbers.h>
#include <startup/Globals.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kColType = 0;
constexpr int kColSelection = 1;
constexpr int kColId = 3;
// Shorter texts are never screened for a card number.
constexpr qsizetype kShortestScreened = 15;

} // namespace

ProfileIndicatorsPart::ProfileIndicatorsPart(frmProfileEdit& frame) : w(frame) {}

ProfileIndicatorsPart::~ProfileIndicatorsPart() = default;

void ProfileIndicatorsPart::connectControls()
{
    connect(grdProfiler, &MSFlexGrid::DblClick, this, &ProfileIndicatorsPart::grdProfiler_DblClick);
    connect(cmdAddXP, &QPushButton::clicked, this, &ProfileIndicatorsPart::cmdAddXP_Click);
    connect(cmdChangeXP, &QPushButton::clicked, this, &ProfileIndicatorsPart::cmdChangeXP_Click);
    connect(cmdDeleteXP, &QPushButton::clicked, this, &ProfileIndicatorsPart::cmdDeleteXP_Click);
    connect(cmdCreateEmail, &QPushButton::clicked, this, &ProfileIndicatorsPart::cmdCreateEmail_Click);
}

void ProfileIndicatorsPart::FillProfilePI()
{
    const auto rows = GetProfilePI(w.m_profileId);
    grdProfiler->setRows(1);
    if (!rows)
        return;
    QList<MSFlexGrid::RowFill> fills;
    m_indicatorVersions.clear();
    for (const IndicatorRow& row : *rows) {
        fills.append({{row.preferenceType, row.preferenceSelection, QString(), QString::number(row.profilePIId)}});
        m_indicatorVersions.insert(row.profilePIId, row.rowVersion);
    }
    grdProfiler->AppendRows(fills);
}

void ProfileIndicatorsPart::grdProfiler_DblClick()
{
    if (!w.mayMaintain(ProfileRight::kIndicators, ProfileRight::kIndicatorsRefusal))
        return;
    const int row = w.pickGridRow(grdProfiler);
    if (row == 0)
        return;
    w.shownIndicator.show(grdProfiler->TextMatrix(row, kColId).toInt());
    m_pickedIndicatorVersion = m_indicatorVersions.value(grdProfiler->TextMatrix(row, kColId).toInt());
    // A type no longer listed leaves the type chosen before.
    const int type = w.cboProfileType[0]->findText(grdProfiler->TextMatrix(row, kColType), Qt::MatchExactly);
    if (type >= 0) {
        w.cboProfileType[0]->setCurrentIndex(type);
        cboProfileType_Click(type);
    }
    txtProfileSelection->setText(grdProfiler->TextMatrix(row, kColSelection));
    w.keepChild(frmProfileEdit::IndicatorEditor);
}

bool ProfileIndicatorsPart::writeIndicator(bool change)
{
    QComboBox* types = w.cboProfileType[0];
    if (types->count() == 0) {
        Prompt::msgBox(EmptyListMessage(QStringLiteral("Profile Indicators"),
                                        AdministrationPane(QStringLiteral("Profile Indicators"))));
        return false;
    }
    if (txtProfileSelection->text().isEmpty() || types->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please enter information into all fields before selecting the ") +
                       (change ? QStringLiteral("Change") : QStringLiteral("Add")) +
                       QStringLiteral(" button.  Thank you."));
        return false;
    }
    QString typed = txtProfileSelection->text();
    const QString prepared = PrepareSQLText(typed, true);
    txtProfileSelection->setText(prepared);
    QString screened = prepared;
    // An indicator is shown and printed wherever the profile goes: a card never stands in one,
    // whatever the screening option.
    if (prepared.size() >= kShortestScreened && CheckForCCNumber(screened, false)) {
        Prompt::msgBox(QStringLiteral("A Credit Card Number may Not be stored as a Profile Indicator"));
        txtProfileSelection->setFocus();
        return false;
    }
    // The prepared text doubles apostrophes for a statement; the value is stored as typed.
    const QString selection = SingleApostrophes(prepared);
    const QString type = types->itemText(types->currentIndex());
    const qint32 sequence = types->itemData(types->currentIndex()).toInt();
    const qint32 profileId = w.m_profileId;
    QSqlError failure;
    if (change && !UpdateProfilePI(w.shownIndicator.id, m_pickedIndicatorVersion, type, sequence, selection, &failure) &&
        RecordChanged(failure)) {
        // The list shows the indicator as stored; the typed change stays in the boxes.
        if (OfferRecordAsStored(QStringLiteral("indicator")))
            FillProfilePI();
        return false;
    }
    if (!change)
        InsertProfilePI(profileId, type, sequence, selection);
    FillProfilePI();
    txtProfileSelection->clear();
    w.shownIndicator.show(0);
    w.keepChild(frmProfileEdit::IndicatorEditor);
    types->setFocus();
    return true;
}

void ProfileIndicatorsPart::cmdAddXP_Click()
{
    if (!w.mayMaintain(ProfileRight::kIndicators, ProfileRight::kIndicatorsRefusal))
        return;
    writeIndicator(false);
}

void ProfileIndicatorsPart::cmdChangeXP_Click()
{
    if (!w.mayMaintain(ProfileRight::kIndicators, ProfileRight::kIndicatorsRefusal))
        return;
    // Only a picked indicator is changed.
    if (w.shownIndicator.id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Profile Indicator before pressing the Change button.  "
                                      "Thank you."));
        return;
    }
    writeIndicator(true);
}

void ProfileIndicatorsPart::cmdDeleteXP_Click()
{
    if (!w.mayMaintain(ProfileRight::kIndicators, ProfileRight::kIndicatorsRefusal))
        return;
    const QString refusal =
        QStringLiteral("Please select the Profile Indicator before pressing the Delete button.  Thank you.");
    if (txtProfileSelection->text().isEmpty() || w.cboProfileType[0]->currentIndex() < 0 || w.shownIndicator.id == 0) {
        Prompt::msgBox(refusal);
        return;
    }
    DeleteProfilePI(w.shownIndicator.id);
    FillProfilePI();
    grdProfiler->setHighLight(false);
    w.cboProfileType[0]->setCurrentIndex(-1);
    lblEntryHint->clear();
    txtProfileSelection->clear();
    w.shownIndicator.show(0);
    w.keepChild(frmProfileEdit::IndicatorEditor);
    w.cboProfileType[0]->setFocus();
}

void ProfileIndicatorsPart::cmdCreateEmail_Click()
{
    if (!w.mayMaintain(ProfileRight::kIndicatorEmail,
                       QStringLiteral("You are not authorized to Send Indicator Email.")))
        return;
    if (w.cboProfileType[1]->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Indicator(s) to use in the email.  Thank you."));
        w.cboProfileType[1]->setFocus();
        return;
    }
    SendIndicatorEmail();
}

void ProfileIndicatorsPart::SendIndicatorEmail()
{
    QComboBox* choice = w.cboProfileType[1];
    const QString subject = QStringLiteral("The Quorvel:  Profile Notes - ") + w.txtFirstName->text() +
                            QLatin1Char(' ') + w.txtLastName->text();
    const QString chosen = choice->currentText();
    const QString recipient = GetEmailAddressPT(chosen);
    // The grid holds exactly the indicators this user may see.
    QList<IndicatorRow> rows;
    for (int row = 1; row < grdProfiler->Rows(); ++row)
        rows.append({0, grdProfiler->TextMatrix(row, kColType), grdProfiler->TextMatrix(row, kColSelection)});
    const QString body = IndicatorEmailBody(rows, choice->currentIndex() == 0 ? QString() : chosen);
    SendMapiMessage(recipient, subject, body, QString());
}

void ProfileIndicatorsPart::cboProfileType_Click(int index)
{
    lblEntryHint->setText(index >= 0 && index < lstEntryHint->count() ? lstEntryHint->item(index)->text() : QString());
}

void ProfileIndicatorsPart::txtProfileSelection_Change()
{
    w.setDefaultButton(cmdAddXP);
}

void ProfileIndicatorsPart::cmdTrips_Click()
{
    const QList<QPushButton*> indicatorButtons{cmdAddXP, cmdChangeXP, cmdDeleteXP};
    m_showingTrips = !m_showingTrips;
    if (m_showingTrips) {
        grdProfiler->setVisible(false);
        grdTrips->setVisible(true);
        grdTrips->setRows(1);
        const QList<TripRow> trips = GetTripHistory(w.m_profileId);
        for (const TripRow& trip : trips) {
            const int row = grdTrips->Rows();
            grdTrips->setRows(row + 1);
            grdTrips->setTextMatrix(row, 0, trip.confirmation);
            grdTrips->setTextMatrix(row, 1, trip.arrivalDate);
            grdTrips->setTextMatrix(row, 2, trip.departureDate);
            grdTrips->setTextMatrix(row, 4, QString::number(trip.profileTHId));
        }
        for (QPushButton* b : indicatorButtons)
            b->setVisible(false);
        cmdTrips->setText(QStringLiteral("Show Profile Indicators"));
    } else {
        grdTrips->setVisible(false);
        grdProfiler->setVisible(true);
        const bool mayMaintain = HoldsRightAtClick(QStringLiteral("Profiles"), ProfileRight::kIndicators);
        for (QPushButton* b : indicatorButtons)
            b->setVisible(mayMaintain);
        cmdTrips->setText(QStringLiteral("Show Trip History"));
    }
}
