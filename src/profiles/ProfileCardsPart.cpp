// The cards page of the profile window: the stored cards, the viewer that reveals one and its
// viewing history.
#include "ProfileCardsPart.h"

#include "frmProfileEdit.h"

#include "ProfileCardStore.h"
#include "ProfileRights.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/StoredRecordOffer.h>
#include <common/clsMsgBoxCustom.h>
#include <options/CardViewHistory.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>
#include <startup/cards/CardRevealSteps.h>
#include <startup/cards/CardViewRecords.h>
#include <startup/cards/CardViewerPassword.h>
#include <startup/cards/frmChangePWCC.h>
#include <startup/modCryption.h>
#include <startup/modLuhn.h>

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

const QString kNotValidCard = QStringLiteral("This is NOT a valid Credit Card Number.  Please verify.");
// The refusal of "Maintain/Decrypt Credit Cards" (ProfileRight::kCards).
const QString kCardsRefusal = QStringLiteral("You are not authorized to maintain Credit Cards.");

// Add and Change need a card type; a new site has none until it adds them.
bool cardTypesListed(const QComboBox* types)
{
    if (types->count() > 0)
        return true;
    Prompt::msgBox(EmptyListMessage(
        QStringLiteral("Credit Card Types"),
        ListButtonBeside(QStringLiteral("card type"), QStringLiteral("Maintain the List of Credit Card Types"))));
    return false;
}

// Grid columns of a card row.
constexpr int kTypeCol = 0;
constexpr int kNumberCol = 1;
constexpr int kExpiryCol = 2;
constexpr int kCardIdCol = 5;
constexpr int kNumberCipherCol = 6;
constexpr int kExpiryCipherCol = 7;

QPushButton* cardButton(const QString& name, const QString& text)
{
    auto* b = DesignParts::button(name, text);
    b->setAutoDefault(false);
    return b;
}

// On entering the expiry box the first open place of the template is selected, so the next
// key fills it.
class ExpiryFocus : public QObject
{
public:
    explicit ExpiryFocus(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_box, [box = m_box] { SelectNextOpenPlace(box); });
        return false;
    }
    static void SelectNextOpenPlace(QLineEdit* box)
    {
        const qsizetype at = box->displayText().indexOf(QLatin1Char('_'));
        if (at >= 0)
            box->setSelection(static_cast<int>(at), 1);
    }

private:
    QLineEdit* m_box;
};

// The row of the grid that shows the card; 0 when none does.
int rowOfCard(const MSFlexGrid* grid, const QString& cardId)
{
    for (int row = 1; row < grid->Rows(); ++row) {
        if (grid->TextMatrix(row, kCardIdCol) == cardId)
            return row;
    }
    return 0;
}

void selectWholeRow(MSFlexGrid* grid, int row)
{
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    grid->setHighLight(true);
}

} // namespace

ProfileCardsPart::ProfileCardsPart(frmProfileEdit& frame) : w(frame) {}

ProfileCardsPart::~ProfileCardsPart() = default;

void ProfileCardsPart::build(QWidget* page)
{
    auto* cardsStack = new QGridLayout(page);
    cardsStack->setContentsMargins(0, 0, 0, 0);
    auto* cards = new QWidget;
    auto* layout = new QGridLayout(cards);
    grdCreditCards = named(new MSFlexGrid, QStringLiteral("grdCreditCards"));
    grdCreditCards->setMinimumHeight(px(1200));
    cboCCType = named(new QComboBox, QStringLiteral("cboCCType"));
    cboCCType->setEditable(true);
    cboCCType->setInsertPolicy(QComboBox::NoInsert);
    w.cmdOther[4] = cardButton(QStringLiteral("cmdOther_4"), QStringLiteral("..."));
    w.cmdOther[4]->setFixedWidth(px(450));
    w.cmdOther[4]->setToolTip(QStringLiteral("Maintain the List of Credit Card Types"));
    txtCCNumber = named(new QLineEdit, QStringLiteral("txtCCNumber"));
    txtCCNumber->setMaxLength(25);
    txtCCNumber->setMinimumWidth(px(2400));
    txtCCExpiration = named(new QLineEdit, QStringLiteral("txtCCExpiration"));
    // Month and year: four keys give "mm/yy"; a picked card shows its stored "xx/xx".
    txtCCExpiration->setInputMask(QStringLiteral("nn/nn;_"));
    txtCCExpiration->setMaximumWidth(px(900));
    cmdAddCC = cardButton(QStringLiteral("cmdAddCC"), QStringLiteral("Add"));
    cmdChangeCC = cardButton(QStringLiteral("cmdChangeCC"), QStringLiteral("Change"));
    cmdDeleteCC = cardButton(QStringLiteral("cmdDeleteCC"), QStringLiteral("Delete"));
    layout->addWidget(grdCreditCards, 0, 0, 1, 6);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cboCCType, 1);
    typeRow->addWidget(w.cmdOther[4]);
    layout->addLayout(typeRow, 1, 0);
    layout->addWidget(txtCCNumber, 1, 1, 1, 2);
    layout->addWidget(txtCCExpiration, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("(mm/yy)")), 1, 4);
    layout->addWidget(cmdAddCC, 2, 3);
    layout->addWidget(cmdChangeCC, 2, 4);
    layout->addWidget(cmdDeleteCC, 2, 5);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // The viewer, beside the list while a card is picked.
    picView = named(new QFrame, QStringLiteral("picView"));
    picView->setFrameShape(QFrame::StyledPanel);
    {
        auto* viewer = new QGridLayout(picView);
        const char* captions[4] = {"Reason for Viewing CC Number:", "Password:", "Credit Card Number:", "Expires:"};
        const int lengths[4] = {100, 25, 25, 5};
        for (int i = 0; i < 4; ++i) {
            txtActualCCN[i] = named(new QLineEdit, QStringLiteral("txtActualCCN"), i);
            txtActualCCN[i]->setMaxLength(lengths[i]);
            viewer->addWidget(new QLabel(QLatin1String(captions[i])), i * 2, 0, 1, 2);
            viewer->addWidget(txtActualCCN[i], i * 2 + 1, 0, 1, 2);
        }
        txtActualCCN[1]->setEchoMode(QLineEdit::Password);
        txtActualCCN[2]->setReadOnly(true);
        txtActualCCN[3]->setReadOnly(true);
        cmdShowCCN = cardButton(QStringLiteral("cmdShowCCN"), QStringLiteral("Show CC Number"));
        cmdChangeCCPW = cardButton(QStringLiteral("cmdChangeCCPW"), QStringLiteral("Change Password"));
        cmdViewCCNH = cardButton(QStringLiteral("cmdViewCCNH"), QStringLiteral("Viewing History"));
        viewer->addWidget(cmdShowCCN, 8, 0, 1, 2);
        viewer->addWidget(cmdChangeCCPW, 9, 0);
        viewer->addWidget(cmdViewCCNH, 9, 1);
        viewer->setRowStretch(10, 1);
    }
    picView->setFixedWidth(px(3600));
    picView->setVisible(false);
    layout->addWidget(picView, 0, 6, 3, 1);

    // The viewing history, over the whole page.
    picCCViewH = named(new QFrame, QStringLiteral("picCCViewH"));
    picCCViewH->setFrameShape(QFrame::StyledPanel);
    picCCViewH->setAutoFillBackground(true);
    {
        auto* history = new QGridLayout(picCCViewH);
        grdCCVH = named(new MSFlexGrid, QStringLiteral("grdCCVH"));
        txtReason = named(new QLineEdit, QStringLiteral("txtReason"));
        txtReason->setMaxLength(100);
        txtReason->setReadOnly(true);
        cmdCloseCCV = cardButton(QStringLiteral("cmdCloseCCV"), QStringLiteral("Close"));
        history->addWidget(grdCCVH, 0, 0, 1, 2);
        history->addWidget(new QLabel(QStringLiteral("Expanded Reason (Click on Entry to View):")), 1, 0, 1, 2);
        history->addWidget(txtReason, 2, 0);
        history->addWidget(cmdCloseCCV, 2, 1);
        history->setRowStretch(0, 1);
    }
    picCCViewH->setVisible(false);

    picHideCC = named(new QFrame, QStringLiteral("picHideCC"));
    picHideCC->setAutoFillBackground(true);
    auto* notice = new QVBoxLayout(picHideCC);
    auto* noticeText =
        new QLabel(QStringLiteral("Credit Card Information is not allowed in this version of The Quorvel. "));
    noticeText->setWordWrap(true);
    noticeText->setAlignment(Qt::AlignCenter);
    notice->addWidget(noticeText);
    picHideCC->setVisible(false);

    cardsStack->addWidget(cards, 0, 0);
    cardsStack->addWidget(picCCViewH, 0, 0);
    cardsStack->addWidget(picHideCC, 0, 0);
}

void ProfileCardsPart::connectControls()
{
    connect(cmdAddCC, &QPushButton::clicked, this, &ProfileCardsPart::cmdAddCC_Click);
    connect(cmdChangeCC, &QPushButton::clicked, this, &ProfileCardsPart::cmdChangeCC_Click);
    connect(cmdDeleteCC, &QPushButton::clicked, this, &ProfileCardsPart::cmdDeleteCC_Click);
    connect(grdCreditCards, &MSFlexGrid::DblClick, this, &ProfileCardsPart::grdCreditCards_DblClick);
    connect(cmdShowCCN, &QPushButton::clicked, this, &ProfileCardsPart::cmdShowCCN_Click);
    connect(cmdChangeCCPW, &QPushButton::clicked, this, &ProfileCardsPart::cmdChangeCCPW_Click);
    connect(cmdViewCCNH, &QPushButton::clicked, this, &ProfileCardsPart::cmdViewCCNH_Click);
    connect(grdCCVH, &MSFlexGrid::Click, this, &ProfileCardsPart::grdCCVH_Click);
    connect(cmdCloseCCV, &QPushButton::clicked, this, &ProfileCardsPart::cmdCloseCCV_Click);
    // Typing a card makes Add the button Enter presses; typing reason or password, Show.
    connect(txtCCNumber, &QLineEdit::textEdited, this, [this] { w.setDefaultButton(cmdAddCC); });
    connect(txtCCExpiration, &QLineEdit::textEdited, this, [this] {
        ExpiryFocus::SelectNextOpenPlace(txtCCExpiration);
        w.setDefaultButton(cmdAddCC);
    });
    new ExpiryFocus(txtCCExpiration);
    for (int i : {0, 1})
        connect(txtActualCCN[i], &QLineEdit::textEdited, this, [this] { w.setDefaultButton(cmdShowCCN); });
    SelectAllOnFocus(txtCCNumber);
    for (QLineEdit* box : txtActualCCN)
        SelectAllOnFocus(box);
}

void ProfileCardsPart::resetCardEntries()
{
    cboCCType->setCurrentIndex(-1);
    txtCCNumber->clear();
    txtCCExpiration->clear();
    w.shownCard.show(0);
    // The viewer belongs to the card that was picked.
    ClearCardViewer();
    w.keepChild(frmProfileEdit::CardEditor);
}

void ProfileCardsPart::fillCardGrid()
{
    grdCreditCards->setRows(1);
    const auto cards = GetProfileCC(w.m_profileId);
    if (!cards)
        return;
    QList<MSFlexGrid::RowFill> rows;
    m_cardVersions.clear();
    for (const ProfileCardRow& card : *cards) {
        rows.append({ProfileCardGridTexts(card)});
        m_cardVersions.insert(card.profileCCId, card.rowVersion);
    }
    grdCreditCards->AppendRows(rows);
}

void ProfileCardsPart::cmdAddCC_Click()
{
    if (!w.mayMaintain(ProfileRight::kCards, kCardsRefusal))
        return;
    const QString number = txtCCNumber->text();
    const QString expiry = txtCCExpiration->displayText();
    if (!cardTypesListed(cboCCType))
        return;
    if (number.trimmed().isEmpty() || cboCCType->currentIndex() < 0 || !Vb::IsNumeric(expiry.left(2))) {
        Prompt::msgBox(QStringLiteral("Please enter information into all fields before selecting the Add button.  "
                                      "Thank you."));
        return;
    }
    if (!IsValidCCNumber(number)) {
        Prompt::msgBox(kNotValidCard);
        txtCCNumber->setFocus();
        return;
    }
    if (gMaskedMode) {
        const QString days = GetValueFromKey(QStringLiteral("Purge_CC_N_Days"), QStringLiteral("0"));
        const qint32 n = Vb::IsNumeric(days) ? Vb::CLng(Vb::toNumber(days)) : 0;
        if (n > 0) {
            const QString count = QString::number(n);
            clsMsgBoxCustom box;
            box.Caption = QStringLiteral("Credit Card Storage Information");
            box.MsgType = 1;
            box.DoNotShowKey = QStringLiteral("DNS_ProCcWarning");
            box.Message = QStringLiteral("Credit cards entered in Guest Profiles will be removed after ") + count +
                          QStringLiteral(" days, \nper PCI requirements of limiting credit card retention.  If you "
                                         "wish  \nto enter a credit card number for a reservation more than ") +
                          count +
                          QStringLiteral(" days out, \nplease use the LogBook to do so.\n\nDo you still wish "
                                         "to store this Credit Card Number?");
            if (box.Show(&w) == MsgBoxAnswer::No)
                return;
        }
    }
    const ProfileCardInput card{w.m_profileId, cboCCType->itemText(cboCCType->currentIndex()), number, expiry};
    // A card that could not be stored stays in the fields.
    if (InsertProfileCC(card) <= 0)
        return;
    fillCardGrid();
    resetCardEntries();
    cboCCType->setFocus();
}

void ProfileCardsPart::cmdChangeCC_Click()
{
    if (!w.mayMaintain(ProfileRight::kCards, kCardsRefusal))
        return;
    if (w.shownCard.id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Credit Card before pressing the Change button.  Thank you."));
        return;
    }
    const QString number = txtCCNumber->text();
    const QString expiry = txtCCExpiration->displayText();
    if (!cardTypesListed(cboCCType))
        return;
    if (number.trimmed().isEmpty() || expiry.trimmed().isEmpty() || cboCCType->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please enter information into all fields before selecting the Change button.  "
                                      "Thank you."));
        return;
    }
    // What still shows the stored masked form keeps its cipher text; nothing is deciphered here.
    const bool newNumber = !number.startsWith(QLatin1String("XXX"), Qt::CaseInsensitive);
    const bool newExpiry = !expiry.startsWith(QLatin1String("XX"), Qt::CaseInsensitive);
    if (newNumber && !IsValidCCNumber(number)) {
        Prompt::msgBox(kNotValidCard);
        txtCCNumber->setFocus();
        return;
    }
    ProfileCardChange change{w.m_profileId, w.shownCard.id,   cboCCType->itemText(cboCCType->currentIndex()),
                             std::nullopt,  std::nullopt, m_pickedCardVersion};
    if (newNumber)
        change.number = number;
    if (newExpiry)
        change.expiry = expiry;
    QSqlError failure;
    if (!UpdateProfileCC(change, &failure)) {
        // The list shows the card as stored; the typed change stays in the boxes.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("card")))
            fillCardGrid();
        return;
    }
    fillCardGrid();
    resetCardEntries();
    cboCCType->setFocus();
}

void ProfileCardsPart::cmdDeleteCC_Click()
{
    if (!w.mayMaintain(ProfileRight::kCards, kCardsRefusal))
        return;
    if (w.shownCard.id == 0 || cboCCType->currentText().isEmpty() || txtCCNumber->text().isEmpty() ||
        txtCCExpiration->text().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the Credit Card before pressing the Delete button.  Thank you."));
        return;
    }
    DeleteProfileCC(w.m_profileId, w.shownCard.id);
    fillCardGrid();
    grdCreditCards->setHighLight(false);
    resetCardEntries();
    cboCCType->setFocus();
}

void ProfileCardsPart::grdCreditCards_DblClick()
{
    if (!w.mayMaintain(ProfileRight::kCards, kCardsRefusal))
        return;
    const int row = grdCreditCards->MouseRow();
    if (row < 1 || grdCreditCards->Rows() < 2)
        return;
    selectWholeRow(grdCreditCards, row);
    w.shownCard.show(grdCreditCards->TextMatrix(row, kCardIdCol).toInt());
    m_pickedCardVersion = m_cardVersions.value(grdCreditCards->TextMatrix(row, kCardIdCol).toInt());
    const int type =
        cboCCType->findText(grdCreditCards->TextMatrix(row, kTypeCol), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (type >= 0)
        cboCCType->setCurrentIndex(type);
    txtCCNumber->setText(grdCreditCards->TextMatrix(row, kNumberCol));
    txtCCExpiration->setText(grdCreditCards->TextMatrix(row, kExpiryCol));
    w.keepChild(frmProfileEdit::CardEditor);
    // Only the reveal boxes ever hold a card in the clear, and only for the card picked.
    ClearCardViewer();
    // A restricted user in masked mode gets no viewer; everybody else who may pick a card does.
    if (!gMaskedMode || gAuthorized || !gRestricted)
        picView->setVisible(true);
}

void ProfileCardsPart::ClearCardViewer()
{
    picView->setVisible(false);
    for (QLineEdit* box : txtActualCCN)
        box->clear();
}

void ProfileCardsPart::cmdShowCCN_Click()
{
    // The right that showed the viewer, asked again of whoever is logged on now.
    if (!w.mayMaintain(ProfileRight::kCards, kCardsRefusal))
        return;
    const LogonAtClick logon = LoggedOnAtClick();
    if (gMaskedMode && !logon.administrator && logon.restricted) {
        ClearCardViewer();
        return;
    }
    QLineEdit* reason = txtActualCCN[0];
    QLineEdit* password = txtActualCCN[1];
    if (!ReadyToCheckViewPassword(reason, password, &w))
        return;

    gLastActivity = Clock::now();
    const qint32 profileId = w.m_profileId;
    const qint32 cardId = w.shownCard.id;
    const int row = rowOfCard(grdCreditCards, QString::number(cardId));
    if (row == 0)
        return;
    const TryOutcome outcome = TryCardViewerPassword(password->text());
    if (outcome != TryOutcome::Accepted) {
        if (outcome == TryOutcome::Wrong || outcome == TryOutcome::LockedNow)
            InsertProfileCCV(false, profileId, cardId, reason->text());
        if (ReportRefusedViewPassword(outcome))
            ClearCardViewer();
        else
            password->setFocus();
        return;
    }
    // Nothing is revealed without its view record.
    if (!InsertProfileCCV(true, profileId, cardId, reason->text()))
        return;
    txtActualCCN[2]->setText(DecryptCCData(grdCreditCards->TextMatrix(row, kNumberCipherCol), profileId));
    txtActualCCN[3]->setText(DecryptCCData(grdCreditCards->TextMatrix(row, kExpiryCipherCol), profileId));
}

void ProfileCardsPart::cmdChangeCCPW_Click()
{
    frmChangePWCC change(&w);
    Prompt::showModal(&change);
    txtActualCCN[1]->clear();
    (txtActualCCN[0]->text().trimmed().isEmpty() ? txtActualCCN[0] : txtActualCCN[1])->setFocus();
}

void ProfileCardsPart::cmdViewCCNH_Click()
{
    const auto records = GetCCVHistory(w.m_profileId, w.shownCard.id);
    grdCCVH->setRedraw(false);
    grdCCVH->setRows(1);
    if (records) {
        const QString colour = GetStringValue(QStringLiteral("ColorIncomplete")).left(10);
        const qint32 failed = Vb::IsNumeric(colour) ? Vb::CLng(Vb::toNumber(colour)) : -1;
        QList<MSFlexGrid::RowFill> rows;
        for (const CardViewRecord& record : *records)
            rows.append({{record.logDateTime, record.user, record.workstation, record.reason},
                         record.viewed ? -1 : failed,
                         -1,
                         record.viewed ? 0 : 4});
        grdCCVH->AppendRows(rows);
    }
    grdCCVH->setHighLight(false);
    grdCCVH->setRedraw(true);
    picCCViewH->raise();
    picCCViewH->setVisible(true);
}

void ProfileCardsPart::grdCCVH_Click()
{
    const int row = grdCCVH->MouseRow();
    if (grdCCVH->Rows() < 2 || row < 1)
        return;
    selectWholeRow(grdCCVH, row);
    txtReason->setText(grdCCVH->TextMatrix(row, 3));
}

void ProfileCardsPart::cmdCloseCCV_Click()
{
    txtReason->clear();
    picCCViewH->setVisible(false);
}
