// The entry window's profile pane: the guest lookup, the preview and link of a profile, its
// indicators and stored cards, and the reveals of the entry's and the profile's cards.
#include "frmLogbook.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/GridHelpers.h>
#include <common/MSFlexGrid.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <profiles/ProfileCardStore.h>
#include <profiles/ProfileIndicatorStore.h>
#include <profiles/ProfilePaneStore.h>
#include <startup/LogonState.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/cards/CardRevealOpeners.h>
#include <startup/UserRights.h>

#include <QComboBox>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kLinkProfileRight = 6;
constexpr int kEditProfileRight = 7;
constexpr int kSelectProfileRight = 8;

// Grid columns of a match row.
constexpr int kMatchProfileId = 3;
constexpr int kMatchFirstName = 4;
constexpr int kMatchLastName = 5;
constexpr int kMatchGroupId = 6;
constexpr int kMatchGuestId = 7;
constexpr int kMatchArrival = 8;
constexpr int kMatchDeparture = 9;
constexpr int kMatchUnit = 10;

// A profile date as the date boxes take it.
QString boxDate(const QString& stored)
{
    return Vb::Format(stored, QStringLiteral("Short Date")).left(10);
}

} // namespace

void frmLogbook::picShowProfile_Click()
{
    if (!holdsRight(QStringLiteral("Logbook"), kLinkProfileRight)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Link to the Profile Information."));
        return;
    }
    grdCreditCards->setRows(1);
    grdProfiler->setRows(1);
    clearPaneSummary();
    m_entry.paneProfileId = 0;
    showRecordLabels();

    // Without a Guest ID or a last name there is nothing to look for: the lookup starts a profile.
    if (txtGuestID->text().isEmpty() && txtLastName->text().isEmpty()) {
        if (gAuthorized || !gSecureProfiles)
            openOtherWindow(QStringLiteral("frmProfileEdit"));
        return;
    }

    const bool byGuestId = !txtGuestID->text().isEmpty();
    grdSelect->setRows(1);
    GetGuestSelections(byGuestId ? txtGuestID->text() : txtLastName->text(), *this,
                       byGuestId ? GuestSearchField::GuestID : GuestSearchField::LastName, true);
    // Select is offered only while the linked profile's row is chosen.
    cmdSelect->setEnabled(grdSelect->HighLight() && grdSelect->Row() > 0);

    // The pane shows the linked profile, never the first match.
    const qint32 linked = m_entry.profileId;
    m_entry.paneProfileId = linked;
    showRecordLabels();
    if (linked > 0)
        showPaneProfile(linked);
    picHideCC->setVisible(GetBooleanValue(BoolOption::kNoCreditCards));

    picFrame[0]->hide();
    picFrame[1]->show();
    if (picContactFrame->isHidden())
        picFrame[1]->raise();
}

void frmLogbook::clearPaneSummary()
{
    for (QLabel* label : {lblName, lblAddress, lblEmailAddress, lblEMailAddressB, lblFacsimile, lblTelephone,
                          lblBPhone, lblCellPhone, lblUnit})
        label->clear();
    txtNotes->clear();
}

void frmLogbook::showPaneProfile(qint32 profileId)
{
    clearPaneSummary();
    m_entry.paneProfileId = profileId;
    showRecordLabels();
    GetProfileDisplayInformation(profileId, *this);
    grdCreditCards->setRows(1);
    if (const auto cards = GetProfileCC(profileId)) {
        QList<MSFlexGrid::RowFill> rows;
        for (const ProfileCardRow& card : *cards)
            rows.append({ProfileCardGridTexts(card)});
        grdCreditCards->AppendRows(rows);
    }
    grdProfiler->setRows(1);
    if (const auto indicators = GetProfilePI(profileId)) {
        QList<MSFlexGrid::RowFill> rows;
        for (const IndicatorRow& indicator : *indicators)
            rows.append({{indicator.preferenceType, indicator.preferenceSelection, QString(),
                          QString::number(indicator.profilePIId)}});
        grdProfiler->AppendRows(rows);
    }
}

QString frmLogbook::LinkedProfileID() const
{
    return QString::number(m_entry.profileId);
}

void frmLogbook::ClearMatches()
{
    grdSelect->setRows(1);
}

int frmLogbook::AddMatch(const QStringList& cells)
{
    grdSelect->AppendRows({MSFlexGrid::RowFill{cells}});
    return grdSelect->Rows() - 1;
}

void frmLogbook::SelectMatch(int row)
{
    grdSelect->setHighLight(row > 0);
    grdSelect->setRow(row);
    grdSelect->setCol(0);
    grdSelect->setRowSel(row);
    grdSelect->setColSel(2);
}

void frmLogbook::LinkedProfileListed(const QString& profileId, const QString& /*groupId*/)
{
    // Opening the pane never changes the entry's group link: only Select does.
    m_entry.paneProfileId = profileId.toInt();
    showRecordLabels();
}

void frmLogbook::SetPicProfileID(const QString& profileId)
{
    m_entry.paneProfileId = profileId.toInt();
    showRecordLabels();
}

void frmLogbook::SetSummaryText(SummaryField field, const QString& text)
{
    switch (field) {
    case SummaryField::Name:
        lblName->setText(text);
        break;
    case SummaryField::Address:
        lblAddress->setText(text);
        break;
    case SummaryField::EmailAddress:
        lblEmailAddress->setText(text);
        break;
    case SummaryField::EmailAddressB:
        lblEMailAddressB->setText(text);
        break;
    case SummaryField::Telephone:
        lblTelephone->setText(text);
        break;
    case SummaryField::CellPhone:
        lblCellPhone->setText(text);
        break;
    case SummaryField::BPhone:
        lblBPhone->setText(text);
        break;
    case SummaryField::Facsimile:
        lblFacsimile->setText(text);
        break;
    case SummaryField::Unit:
        lblUnit->setText(text);
        break;
    case SummaryField::Notes:
        txtNotes->setPlainText(text);
        break;
    }
}

bool frmLogbook::UnitShown() const
{
    return !lblUnit->isHidden();
}

void frmLogbook::grdSelect_DblClick()
{
    const int row = PickMouseDataRow(grdSelect);
    if (row == 0)
        return;
    showPaneProfile(grdSelect->TextMatrix(row, kMatchProfileId).toInt());
}

void frmLogbook::cmdSelect_Click()
{
    if (!holdsRight(QStringLiteral("Logbook"), kSelectProfileRight)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Select the Profile Information."));
        return;
    }
    // The heading row is no match: Select copies nothing from it.
    const int row = grdSelect->Row();
    if (row < 1 || row >= grdSelect->Rows())
        return;
    const auto cell = [this, row](int col) { return grdSelect->TextMatrix(row, col); };
    txtFirstName->setText(cell(kMatchFirstName));
    txtLastName->setText(cell(kMatchLastName));
    txtGuestID->setText(cell(kMatchGuestId));
    txtFrontPage_Change();
    m_entry.profileId = cell(kMatchProfileId).toInt();
    m_entry.groupId = cell(kMatchGroupId).toInt();
    showRecordLabels();
    if (!lblUnit->isHidden()) {
        txtRoomNumber->setText(cell(kMatchUnit));
        txtFrontPage_Change();
    }
    const std::pair<int, int> dates[] = {{0, kMatchArrival}, {1, kMatchArrival}, {2, kMatchDeparture}};
    for (const auto& [box, col] : dates) {
        if (!txtSelect[box]->text().trimmed().isEmpty())
            continue;
        txtSelect[box]->setText(boxDate(cell(col)));
        txtSelect_Change(box);
    }
    if (m_entry.groupId > 0) {
        const int group = cboGroup->findData(m_entry.groupId);
        if (group >= 0)
            cboGroup->setCurrentIndex(group);
    }
    lblProfiled->show();
}

void frmLogbook::cmdEdit_Click()
{
    if (!holdsRight(QStringLiteral("Logbook"), kEditProfileRight)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Edit the Profile Information."));
        return;
    }
    // A new profile takes the names typed in the entry.
    openOtherWindow(QStringLiteral("frmProfileEdit"), true);
    gLastActivity = Clock::now();
}

void frmLogbook::dragText(QWidget* source, const QString& text)
{
    if (hooks().startDrag) {
        hooks().startDrag(source, text);
        return;
    }
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setText(text);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void frmLogbook::grdProfiler_MouseDown()
{
    const int row = grdProfiler->MouseRow();
    if (grdProfiler->Rows() <= 1 || row < 1 || row >= grdProfiler->Rows())
        return;
    grdProfiler->setRow(row);
    txtDragDrop->setText(grdProfiler->TextMatrix(row, 1));
    dragText(txtDragDrop, txtDragDrop->text());
}

void frmLogbook::grdCreditCards_MouseDown()
{
    const int row = grdCreditCards->MouseRow();
    if (grdCreditCards->Rows() <= 1 || row < 1 || row >= grdCreditCards->Rows())
        return;
    grdCreditCards->setRow(row);
    // The line carries what the grid shows: masked until a reveal.
    txtDragDrop->setText(grdCreditCards->TextMatrix(row, 0) + QStringLiteral("  ") +
                         grdCreditCards->TextMatrix(row, 1) + QStringLiteral("  Exp. ") +
                         grdCreditCards->TextMatrix(row, 2));
    dragText(txtDragDrop, txtDragDrop->text());
}

void frmLogbook::cmdShowEncCC_Click(int /*index*/)
{
    OpenShowEncCC({QStringLiteral("L"), m_entry.logId, m_entry.encCC}, this);
}

void frmLogbook::lblDecrypt_Click()
{
    OpenShowEncCCP(*this, this);
}

qint32 frmLogbook::cardProfileId() const
{
    // The grid lists the shown profile's cards, so their key and their view records are its own.
    return m_entry.paneProfileId;
}

QList<StoredCard> frmLogbook::storedCards() const
{
    QList<StoredCard> cards;
    for (int r = 1; r < grdCreditCards->Rows(); ++r)
        cards.append({grdCreditCards->TextMatrix(r, 6), grdCreditCards->TextMatrix(r, 7),
                      grdCreditCards->TextMatrix(r, 4), grdCreditCards->TextMatrix(r, 5)});
    return cards;
}

void frmLogbook::showCard(int index, const QString& number, const QString& expiry)
{
    grdCreditCards->setTextMatrix(index + 1, 1, number);
    grdCreditCards->setTextMatrix(index + 1, 2, expiry);
}

QString frmLogbook::viewReason() const
{
    return txtActualCCN[0]->text();
}

void frmLogbook::setViewPassword(const QString& password)
{
    txtActualCCN[1]->setText(password);
}

void frmLogbook::setProfileCCID(const QString& cardId)
{
    lblProfileCCID->setText(cardId);
}
