/*
 * Builds and runs the guest pane: profile matches, a summary, stored cards and indicators. Opening
 * it starts a lookup that writes its results back through the GuestProfilePane methods. Two ids in
 * the window's entry steer the rest: profileId is the linked profile and paneProfileId the one on
 * show, so a double click can preview a match while the link stays as it was. Select copies a
 * match into the entry and sets the link. The card viewer works on the card grid through the
 * ProfileCardCaller methods.
 */
#include "LogbookProfilePart.h"

#include "LogbookDesign.h"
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
#include <QEvent>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Numbers passed to holdsRight under "Logbook": the first guards opening the pane, the second the
// profile window, the third copying a match into the entry.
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
    // Ten characters hold a full date such as 12/31/2024; anything longer is cut there.
    return Vb::Format(stored, QStringLiteral("Short Date")).left(10);
}

} // namespace

// Holds the window by reference, so the window must outlive the part. The control pointers stay
// null until buildPane runs.
LogbookProfilePart::LogbookProfilePart(frmLogbook& frame) : w(frame) {}

LogbookProfilePart::~LogbookProfilePart() = default;

// Makes the controls, lays them out, then connects them; the later steps use the pointers, so this
// order matters. The page is returned without a parent, and the caller has to place it in the
// window.
QWidget* LogbookProfilePart::buildPane()
{
    using namespace LogbookDesign;
    auto* page = new QWidget;
    grdSelect = grid(QStringLiteral("grdSelect"), 11);
    grdProfiler = grid(QStringLiteral("grdProfiler"), 4);
    grdCreditCards = grid(QStringLiteral("grdCreditCards"), 9);
    for (MSFlexGrid* list : {grdSelect, grdProfiler, grdCreditCards}) {
        list->setFixedCols(0);
        list->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    }
    txtNotes = textArea(QStringLiteral("txtNotes"), 700);
    txtNotes->setReadOnly(true);
    lblUnitCap = named(new QLabel(QStringLiteral("Unit Number:")), QStringLiteral("lblUnitCap"));
    lblUnit = named(new QLabel, QStringLiteral("lblUnit"));
    // While the unit row is hidden, UnitShown is false and Select leaves the room number alone.
    lblUnitCap->hide();
    lblUnit->hide();
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    cmdEdit = editButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit"));
    cmdSelect = button(QStringLiteral("cmdSelect"), QStringLiteral("Select"));
    cmdSelect->setEnabled(false);
    cmdDESelect = button(QStringLiteral("cmdDESelect"), QStringLiteral("Deselect"));
    auto value = [](const QString& name) {
        auto* label = named(new QLabel, name);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setCursor(Qt::OpenHandCursor);
        return label;
    };
    lblName = value(QStringLiteral("lblName"));
    lblAddress = value(QStringLiteral("lblAddress"));
    lblAddress->setMinimumHeight(px(480));
    lblAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTelephone = value(QStringLiteral("lblTelephone"));
    lblCellPhone = value(QStringLiteral("lblCellPhone"));
    lblBPhone = value(QStringLiteral("lblBPhone"));
    lblFacsimile = value(QStringLiteral("lblFacsimile"));
    lblEmailAddress = value(QStringLiteral("lblEmailAddress"));
    lblEMailAddressB = value(QStringLiteral("lblEMailAddressB"));
    lblDecrypt = named(new ClickLabel, QStringLiteral("lblDecrypt"));
    lblDecrypt->setText(QStringLiteral("Decrypt Information"));
    lblDecrypt->setStyleSheet(QStringLiteral("color: #0000C0; text-decoration: underline;"));
    lblDecrypt->setCursor(Qt::PointingHandCursor);
    // A child of the card grid and far larger than the list, so showing it covers the cards
    // without any resizing.
    picHideCC = named(new QLabel(grdCreditCards), QStringLiteral("picHideCC"));
    picHideCC->setAutoFillBackground(true);
    picHideCC->setGeometry(0, 0, 4000, 4000);
    picHideCC->hide();
    txtDragDrop = named(new QLineEdit(page), QStringLiteral("txtDragDrop"));
    txtDragDrop->hide();
    for (int i = 0; i < 2; ++i) {
        txtActualCCN[i] = named(new QLineEdit(page), QStringLiteral("txtActualCCN"), i);
        txtActualCCN[i]->hide();
    }
    txtActualCCN[0]->setText(QStringLiteral("In Logbook Entriy - Create or Update"));
    txtActualCCN[1]->setEchoMode(QLineEdit::Password);
    // QLineEdit applies the limit to text set by code as well, so setViewPassword keeps at most 25
    // characters.
    txtActualCCN[1]->setMaxLength(25);
    lblProfileCCID = named(new QLabel(page), QStringLiteral("lblProfileCCID"));
    lblProfileCCID->hide();

    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(px(90));
    summary->setVerticalSpacing(px(30));
    const std::pair<const char*, QLabel*> pairs[] = {
        {"Name:", lblName},
        {"Address:", lblAddress},
        {"Home:", lblTelephone},
        {"Cell:", lblCellPhone},
        {"Business:", lblBPhone},
        {"Fax:", lblFacsimile},
        {"EMail Address:", lblEmailAddress},
        {"Business EMail:", lblEMailAddressB},
    };
    int r = 0;
    // Caption and value share a row because r moves on only in the second call. The eight pairs
    // take rows 0 to 7, which leaves row 8 for the unit.
    for (const auto& [text, label] : pairs) {
        summary->addWidget(caption(QLatin1String(text)), r, 0, Qt::AlignLeft | Qt::AlignTop);
        summary->addWidget(label, r++, 1);
    }
    summary->addWidget(lblUnitCap, r, 0);
    summary->addWidget(lblUnit, r++, 1);
    summary->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row({cmdEdit, cmdSelect, cmdDESelect, cmdClose}));
    layout->addWidget(caption(QStringLiteral("DoubleClick to View Guest Profile:")));
    layout->addWidget(grdSelect, 2);
    layout->addLayout(summary);
    layout->addWidget(txtNotes, 1);
    layout->addLayout(row({caption(QStringLiteral("Credit Card Information:")), lblDecrypt}));
    layout->addWidget(grdCreditCards, 1);
    layout->addWidget(caption(QStringLiteral("Profile Indicators:")));
    layout->addWidget(grdProfiler, 2);

    connect(grdSelect, &MSFlexGrid::DblClick, &w, [this] { w.grdSelect_DblClick(); });
    // Row 0 is the heading, so Select is enabled from row 1 on.
    connect(grdSelect, &MSFlexGrid::RowColChange, this, [this] { cmdSelect->setEnabled(grdSelect->Row() >= 1); });
    connect(cmdSelect, &QPushButton::clicked, &w, [this] { w.cmdSelect_Click(); });
    connect(cmdEdit, &QPushButton::clicked, &w, [this] { w.cmdEdit_Click(); });
    connect(grdProfiler, &QAbstractItemView::pressed, &w, [this] { w.grdProfiler_MouseDown(); });
    connect(grdCreditCards, &QAbstractItemView::pressed, &w, [this] { w.grdCreditCards_MouseDown(); });
    connect(lblDecrypt, &ClickLabel::clicked, &w, [this] { w.lblDecrypt_Click(); });
    // The summary's values drag their captions into the entry.
    for (QLabel* label : summaryValues())
        label->installEventFilter(this);
    return page;
}

// Reads the current pointers, so it is usable only after buildPane has made the labels. Clearing
// the summary and the drag filter both run over this list; a value left out would keep old text
// and would not drag.
std::array<QLabel*, 9> LogbookProfilePart::summaryValues() const
{
    return {lblName,      lblAddress,      lblTelephone,     lblCellPhone, lblBPhone,
            lblFacsimile, lblEmailAddress, lblEMailAddressB, lblUnit};
}

// Sees the labels' events before they do. A press on a label with text starts the drag and is
// swallowed by returning true; a press on an empty label goes on as usual.
bool LogbookProfilePart::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLabel* label : summaryValues()) {
            if (watched == label && !label->text().isEmpty()) {
                w.dragText(label, label->text());
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Columns of width 0 are out of sight but still hold data that other methods read by number, such
// as the ids and names Select copies and the values storedCards collects. A column moved here must
// be moved in those methods and in the rows they get.
void LogbookProfilePart::SetLogbookGridHeadings()
{
    using LogbookDesign::layOutHeadings;
    layOutHeadings(grdSelect, 11,
                   {{0, "Profiled Name", 2130},
                    {1, "City, State", 2130},
                    {2, "", 195},
                    {3, "0", 0},
                    {4, "", 0},
                    {5, "", 0},
                    {6, "", 0},
                    {7, "", 0},
                    {8, "", 0},
                    {9, "", 0}});
    layOutHeadings(grdCreditCards, 9,
                   {{0, "Type", 1065},
                    {1, "Credit Card Number", 2130},
                    {2, "Expires", 1065},
                    {3, "", 195},
                    {4, "", 0},
                    {5, "", 0},
                    {6, "", 0},
                    {7, "", 0},
                    {8, "", 0}});
    layOutHeadings(grdProfiler, 4, {{0, "Preference", 1420}, {1, "Selection", 2840}, {2, "", 195}, {3, "", 0}});
}

// Empties the pane, runs the lookup, shows the linked profile, then swaps the frames. Without the
// right nothing is touched; with both search boxes empty the pane is emptied but the frames stay
// as they are.
void LogbookProfilePart::picShowProfile_Click()
{
    if (!w.holdsRight(QStringLiteral("Logbook"), kLinkProfileRight)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Link to the Profile Information."));
        return;
    }
    // One row means the heading alone. Emptying comes first so that nothing of the profile shown
    // last remains if the call ends early.
    grdCreditCards->setRows(1);
    grdProfiler->setRows(1);
    clearPaneSummary();
    w.m_entry.paneProfileId = 0;
    w.showRecordLabels();

    // Without a Guest ID or a last name there is nothing to look for: the lookup starts a profile.
    if (w.txtGuestID->text().isEmpty() && w.txtLastName->text().isEmpty()) {
        if (gAuthorized || !gSecureProfiles)
            w.openOtherWindow(QStringLiteral("frmProfileEdit"));
        return;
    }

    // The Guest ID wins when both boxes are filled: with 1234 typed there, the search is for 1234
    // and the last name is ignored.
    const bool byGuestId = !w.txtGuestID->text().isEmpty();
    grdSelect->setRows(1);
    GetGuestSelections(byGuestId ? w.txtGuestID->text() : w.txtLastName->text(), *this,
                       byGuestId ? GuestSearchField::GuestID : GuestSearchField::LastName, true);
    // Select is offered only while the linked profile's row is chosen.
    cmdSelect->setEnabled(grdSelect->HighLight() && grdSelect->Row() > 0);

    // The pane shows the linked profile, never the first match.
    const qint32 linked = w.m_entry.profileId;
    // The lookup may have set another id through LinkedProfileListed or SetPicProfileID, so the
    // entry's own link is put back. With an id of 0 no profile is loaded.
    w.m_entry.paneProfileId = linked;
    w.showRecordLabels();
    if (linked > 0)
        showPaneProfile(linked);
    picHideCC->setVisible(GetBooleanValue(BoolOption::kNoCreditCards));

    w.picFrame[0]->hide();
    w.picFrame[1]->show();
    // The profile frame is not lifted over a contact frame that is open.
    if (w.picContactFrame->isHidden())
        w.picFrame[1]->raise();
}

void LogbookProfilePart::clearPaneSummary()
{
    for (QLabel* label : summaryValues())
        label->clear();
    txtNotes->clear();
}

// Loads one profile into the pane without changing the entry's link. The old content goes first,
// because a field or list that brings nothing for this profile would otherwise keep the last
// guest's data.
void LogbookProfilePart::showPaneProfile(qint32 profileId)
{
    clearPaneSummary();
    w.m_entry.paneProfileId = profileId;
    w.showRecordLabels();
    GetProfileDisplayInformation(profileId, *this);
    grdCreditCards->setRows(1);
    // No result leaves the heading row only. ProfileCardGridTexts sets the column order that
    // storedCards, showCard and the card drag rely on.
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

// The entry's link, not the profile on show; an entry without a link gives "0".
QString LogbookProfilePart::LinkedProfileID() const
{
    return QString::number(w.m_entry.profileId);
}

void LogbookProfilePart::ClearMatches()
{
    grdSelect->setRows(1);
}

// Returns the match's row in the numbering SelectMatch takes: with only the heading present, the
// first match makes two rows and gets 1.
int LogbookProfilePart::AddMatch(const QStringList& cells)
{
    grdSelect->AppendRows({MSFlexGrid::RowFill{cells}});
    return grdSelect->Rows() - 1;
}

// Row 0 switches the highlight off, which also makes picShowProfile_Click disable Select. The
// selection runs over columns 0 to 2, the ones with a width.
void LogbookProfilePart::SelectMatch(int row)
{
    grdSelect->setHighLight(row > 0);
    grdSelect->setRow(row);
    grdSelect->setCol(0);
    grdSelect->setRowSel(row);
    grdSelect->setColSel(2);
}

void LogbookProfilePart::LinkedProfileListed(const QString& profileId, const QString& /*groupId*/)
{
    // Opening the pane never changes the entry's group link: only Select does.
    w.m_entry.paneProfileId = profileId.toInt();
    w.showRecordLabels();
}

// Text that is not a number becomes 0, the value for no profile.
void LogbookProfilePart::SetPicProfileID(const QString& profileId)
{
    w.m_entry.paneProfileId = profileId.toInt();
    w.showRecordLabels();
}

// A SummaryField without a case here would be dropped silently, so a new one needs its own branch.
void LogbookProfilePart::SetSummaryText(SummaryField field, const QString& text)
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

// isHidden tells whether the label itself was hidden, so the answer holds while the pane is off
// screen; isVisible would then be false either way.
bool LogbookProfilePart::UnitShown() const
{
    return !lblUnit->isHidden();
}

void LogbookProfilePart::grdSelect_DblClick()
{
    // Row 0 means that no match was hit, and the pane stays as it is.
    const int row = PickMouseDataRow(grdSelect);
    if (row == 0)
        return;
    showPaneProfile(grdSelect->TextMatrix(row, kMatchProfileId).toInt());
}

// Names and Guest ID replace what was typed, while a date goes only into an empty box. The ids are
// stored in m_entry before showRecordLabels so that the labels show the new link.
void LogbookProfilePart::cmdSelect_Click()
{
    if (!w.holdsRight(QStringLiteral("Logbook"), kSelectProfileRight)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Select the Profile Information."));
        return;
    }
    // The heading row is no match: Select copies nothing from it.
    const int row = grdSelect->Row();
    if (row < 1 || row >= grdSelect->Rows())
        return;
    const auto cell = [this, row](int col) { return grdSelect->TextMatrix(row, col); };
    w.txtFirstName->setText(cell(kMatchFirstName));
    w.txtLastName->setText(cell(kMatchLastName));
    w.txtGuestID->setText(cell(kMatchGuestId));
    w.txtFrontPage_Change();
    // A blank cell converts to 0, so a match without a group sets the entry's group id to 0.
    w.m_entry.profileId = cell(kMatchProfileId).toInt();
    w.m_entry.groupId = cell(kMatchGroupId).toInt();
    w.showRecordLabels();
    if (!lblUnit->isHidden()) {
        w.txtRoomNumber->setText(cell(kMatchUnit));
        w.txtFrontPage_Change();
    }
    // Pairs of box and grid column: arrival fills box 0, the reference date, as well as box 1, and
    // departure fills box 2. With box 1 already typed in, boxes 0 and 2 can still be filled.
    const std::pair<int, int> dates[] = {{0, kMatchArrival}, {1, kMatchArrival}, {2, kMatchDeparture}};
    for (const auto& [box, col] : dates) {
        if (!w.txtSelect[box]->text().trimmed().isEmpty())
            continue;
        w.txtSelect[box]->setText(boxDate(cell(col)));
        w.txtSelect_Change(box);
    }
    // The combo moves only to a group it lists; findData gives -1 for others, and the choice then
    // stays as it was.
    if (w.m_entry.groupId > 0) {
        const int group = w.cboGroup->findData(w.m_entry.groupId);
        if (group >= 0)
            w.cboGroup->setCurrentIndex(group);
    }
    w.lblProfiled->show();
}

void LogbookProfilePart::cmdEdit_Click()
{
    if (!w.holdsRight(QStringLiteral("Logbook"), kEditProfileRight)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Edit the Profile Information."));
        return;
    }
    // A new profile takes the names typed in the entry.
    w.openOtherWindow(QStringLiteral("frmProfileEdit"), true);
    gLastActivity = Clock::now();
}

void LogbookProfilePart::grdProfiler_MouseDown()
{
    const int row = grdProfiler->MouseRow();
    // The press may have hit the heading or no row at all, so both ends are checked before the
    // grid is read.
    if (grdProfiler->Rows() <= 1 || row < 1 || row >= grdProfiler->Rows())
        return;
    grdProfiler->setRow(row);
    txtDragDrop->setText(grdProfiler->TextMatrix(row, 1));
    w.dragText(txtDragDrop, txtDragDrop->text());
}

// Cells A, B and C in columns 0 to 2 are dragged as "A  B  Exp. C".
void LogbookProfilePart::grdCreditCards_MouseDown()
{
    const int row = grdCreditCards->MouseRow();
    if (grdCreditCards->Rows() <= 1 || row < 1 || row >= grdCreditCards->Rows())
        return;
    grdCreditCards->setRow(row);
    // The line carries what the grid shows: masked until a reveal.
    txtDragDrop->setText(grdCreditCards->TextMatrix(row, 0) + QStringLiteral("  ") +
                         grdCreditCards->TextMatrix(row, 1) + QStringLiteral("  Exp. ") +
                         grdCreditCards->TextMatrix(row, 2));
    w.dragText(txtDragDrop, txtDragDrop->text());
}

void LogbookProfilePart::lblDecrypt_Click()
{
    OpenShowEncCCP(*this, &w);
}

// After a double click on another match this differs from the entry's profileId.
qint32 LogbookProfilePart::cardProfileId() const
{
    // The grid lists the shown profile's cards, so their key and their view records are its own.
    return w.m_entry.paneProfileId;
}

// Reads the card grid's zero-width columns in the order the fields of StoredCard take them. Row r
// becomes list index r - 1, and a grid with only its heading gives an empty list.
QList<StoredCard> LogbookProfilePart::storedCards() const
{
    QList<StoredCard> cards;
    for (int r = 1; r < grdCreditCards->Rows(); ++r)
        cards.append({grdCreditCards->TextMatrix(r, 6), grdCreditCards->TextMatrix(r, 7),
                      grdCreditCards->TextMatrix(r, 4), grdCreditCards->TextMatrix(r, 5)});
    return cards;
}

// Turns the list index back into a grid row: index 0 is row 1, under the heading. Only the visible
// number and expiry change, so storedCards still returns the same values; loading a profile again
// replaces both texts.
void LogbookProfilePart::showCard(int index, const QString& number, const QString& expiry)
{
    grdCreditCards->setTextMatrix(index + 1, 1, number);
    grdCreditCards->setTextMatrix(index + 1, 2, expiry);
}

QString LogbookProfilePart::viewReason() const
{
    return txtActualCCN[0]->text();
}

void LogbookProfilePart::setViewPassword(const QString& password)
{
    txtActualCCN[1]->setText(password);
}

void LogbookProfilePart::setProfileCCID(const QString& cardId)
{
    lblProfileCCID->setText(cardId);
}
