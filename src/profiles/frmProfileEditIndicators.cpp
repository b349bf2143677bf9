#include "frmProfileEdit.h"

#include "ProfileIndicatorStore.h"

#include <common/MSFlexGrid.h>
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

void frmProfileEdit::FillProfilePI()
{
    const auto rows = GetProfilePI(static_cast<qint32>(Vb::toNumber(lblProfileID->text())));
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

bool frmProfileEdit::mayMaintain(qint16 right, const QString& refusal)
{
    return RightAtClick(QStringLiteral("Profiles"), right, refusal);
}

bool frmProfileEdit::mayMaintainProfile()
{
    return mayMaintain(1, QStringLiteral("You are not authorized to Add Profiles Information."));
}

int frmProfileEdit::pickGridRow(MSFlexGrid* grid)
{
    if (grid->Rows() <= 1)
        return 0;
    const int clicked = grid->MouseRow() >= 1 ? grid->MouseRow() : grid->Row();
    const int row = qBound(1, clicked, grid->Rows() - 1);
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setHighLight(true);
    return row;
}

void frmProfileEdit::grdProfiler_DblClick()
{
    if (!mayMaintain(6, QStringLiteral("You are not authorized to Maintain Indicators.")))
        return;
    const int row = pickGridRow(grdProfiler);
    if (row == 0)
        return;
    lblProfilePIID->setText(grdProfiler->TextMatrix(row, kColId));
    m_pickedIndicatorVersion = m_indicatorVersions.value(grdProfiler->TextMatrix(row, kColId).toInt());
    // A type no longer listed leaves the type chosen before.
    const int type = cboProfileType[0]->findText(grdProfiler->TextMatrix(row, kColType), Qt::MatchExactly);
    if (type >= 0) {
        cboProfileType[0]->setCurrentIndex(type);
        cboProfileType_Click(type);
    }
    txtProfileSelection->setText(grdProfiler->TextMatrix(row, kColSelection));
    keepChild(IndicatorEditor);
}

bool frmProfileEdit::writeIndicator(bool change)
{
    QComboBox* types = cboProfileType[0];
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
    const qint32 profileId = static_cast<qint32>(Vb::toNumber(lblProfileID->text()));
    QSqlError failure;
    if (change &&
        !UpdateProfilePI(static_cast<qint32>(Vb::toNumber(lblProfilePIID->text())), m_pickedIndicatorVersion, type,
                         sequence, selection, &failure) &&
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
    lblProfilePIID->setText(QStringLiteral("0"));
    keepChild(IndicatorEditor);
    types->setFocus();
    return true;
}

void frmProfileEdit::cmdAddXP_Click()
{
    if (!mayMaintain(6, QStringLiteral("You are not authorized to Maintain Indicators.")))
        return;
    writeIndicator(false);
}

void frmProfileEdit::cmdChangeXP_Click()
{
    if (!mayMaintain(6, QStringLiteral("You are not authorized to Maintain Indicators.")))
        return;
    // Only a picked indicator is changed.
    if (lblProfilePIID->text() == QLatin1String("0")) {
        Prompt::msgBox(QStringLiteral("Please select the Profile Indicator before pressing the Change button.  "
                                      "Thank you."));
        return;
    }
    writeIndicator(true);
}

void frmProfileEdit::cmdDeleteXP_Click()
{
    if (!mayMaintain(6, QStringLiteral("You are not authorized to Maintain Indicators.")))
        return;
    const QString refusal =
        QStringLiteral("Please select the Profile Indicator before pressing the Delete button.  Thank you.");
    if (txtProfileSelection->text().isEmpty() || cboProfileType[0]->currentIndex() < 0 ||
        lblProfilePIID->text() == QLatin1String("0")) {
        Prompt::msgBox(refusal);
        return;
    }
    DeleteProfilePI(static_cast<qint32>(Vb::toNumber(lblProfilePIID->text())));
    FillProfilePI();
    grdProfiler->setHighLight(false);
    cboProfileType[0]->setCurrentIndex(-1);
    lblEntryHint->clear();
    txtProfileSelection->clear();
    lblProfilePIID->setText(QStringLiteral("0"));
    keepChild(IndicatorEditor);
    cboProfileType[0]->setFocus();
}

void frmProfileEdit::cmdCreateEmail_Click()
{
    if (!mayMaintain(5, QStringLiteral("You are not authorized to Send Indicator Email.")))
        return;
    if (cboProfileType[1]->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Indicator(s) to use in the email.  Thank you."));
        cboProfileType[1]->setFocus();
        return;
    }
    SendIndicatorEmail();
}

void frmProfileEdit::SendIndicatorEmail()
{
    QComboBox* choice = cboProfileType[1];
    const QString subject = QStringLiteral("The Quorvel:  Profile Notes - ") + txtFirstName->text() + QLatin1Char(' ') +
                            txtLastName->text();
    const QString chosen = choice->currentText();
    const QString recipient = GetEmailAddressPT(chosen);
    // The grid holds exactly the indicators this user may see.
    QList<IndicatorRow> rows;
    for (int row = 1; row < grdProfiler->Rows(); ++row)
        rows.append({0, grdProfiler->TextMatrix(row, kColType), grdProfiler->TextMatrix(row, kColSelection)});
    const QString body = IndicatorEmailBody(rows, choice->currentIndex() == 0 ? QString() : chosen);
    SendMapiMessage(recipient, subject, body, QString());
}
