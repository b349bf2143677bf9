/*
 * Shows a found item together with the lost report it is paired with, takes the details of its
 * return and stores them. ShowMatchedItemWindow builds the window and Form_Load reads the pair
 * into it; the window opens only if that worked. cmdMatch_Click then checks the boxes, gathers
 * them into an ItemReturn, has it stored, requests a printout and closes. Loading, profile
 * picking, storing and printing all find their values by the index in txtDisposed, so a change to
 * that numbering has to be made in each of them. The request kept at load names the pair again at
 * the store, and m_matched carries the outcome to the caller.
 */
#include "frmLostMatched.h"

#include "LostFoundItemParts.h"
#include "LostFoundPrintNames.h"
#include "LostFoundReturn.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>
#include <profiles/frmGetProfile.h>
#include <startup/FormCardScreen.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// One key serves both filling the combo box and editing its list, so an edited list is the one
// that is read back.
const QString kReturnsList = QStringLiteral("LFReturns");

} // namespace

frmLostMatched::frmLostMatched(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLostMatched"));
    buildDesign();
    // Has to follow buildDesign, which creates the widgets that the connections and the event
    // filters are attached to.
    connectHandlers();
}

frmLostMatched::~frmLostMatched() = default;

void frmLostMatched::buildDesign()
{
    setWindowTitle(QStringLiteral("Work with Matched Items"));
    auto* outer = new QVBoxLayout(this);
    // Boxes 0 to 11 show the item and are read-only, 12 to 21 hold the owner's contact data, 22
    // the return charge and 23 the payment method. The notes have number 24 but stand outside the
    // array, because they need a multi-line edit.
    for (int i = 0; i < 24; ++i) {
        txtDisposed[size_t(i)] = named(new QLineEdit, QStringLiteral("txtDisposed"), i);
        if (i < 12) {
            txtDisposed[size_t(i)]->setReadOnly(true);
        txtDisposed[size_t(i)]->setMinimumWidth(px(1800));
            // Keeps the display boxes out of the tab chain and from taking the focus on a click,
            // so the keyboard reaches just the boxes that can be filled in.
            txtDisposed[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        }
    }
    txtDisposed24 = named(new QPlainTextEdit, QStringLiteral("txtDisposed"), 24);
    txtDisposed24->setFixedHeight(px(1100));
    for (int i = 0; i < 2; ++i) {
        txtSelect[size_t(i)] = named(new QLineEdit, QStringLiteral("txtSelect"), i);
        txtSelect[size_t(i)]->setFixedWidth(px(1500));
        picDropDown[size_t(i)] = named(new ClickLabel, QStringLiteral("picDropDown"), i);
        picDropDown[size_t(i)]->setPixmap(DropDownArrow(false));
    }
    cboReturned = named(new QComboBox, QStringLiteral("cboReturned"));
    cboReturned->setMinimumWidth(px(2400));
    cmdOther = ItemButton(QStringLiteral("cmdOther"), QString(), 1);
    cmdOther->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Return Methods"));
    cmdOther->setFixedWidth(px(450));
    // Hidden holders of the window's values, never placed: the window owns them.
    lblLostID = named(new QLabel(QStringLiteral("0"), this), QStringLiteral("lblLostID"));
    lblFoundID = named(new QLabel(QStringLiteral("0"), this), QStringLiteral("lblFoundID"));
    lblPhotoName = named(new QLabel(this), QStringLiteral("lblPhotoName"));
    lblEncCC = named(new QLabel(this), QStringLiteral("lblEncCC"));
    for (QLabel* hidden : {lblLostID, lblFoundID, lblPhotoName, lblEncCC})
        hidden->setVisible(false);

    auto caption = [](const char* text) { return new QLabel(QLatin1String(text)); };
    auto* top = new QHBoxLayout;
    top->addWidget(ItemDetailsBox(txtDisposed), 1);
    top->addLayout(ItemPhotoColumn(&imgArtWork, &lblNoPhoto));
    outer->addLayout(top);

    auto* returned = new QGroupBox(QStringLiteral("Return Information"));
    auto* returnLayout = new QGridLayout(returned);
    returnLayout->addWidget(caption("Date Disposed:"), 0, 0);
    returnLayout->addWidget(DesignParts::widgetsInRow({txtSelect[1], picDropDown[1]}), 0, 1);
    returnLayout->addWidget(caption("Date Returned:"), 0, 2);
    returnLayout->addWidget(DesignParts::widgetsInRow({txtSelect[0], picDropDown[0]}), 0, 3);
    returnLayout->addWidget(caption("How Returned:"), 1, 0);
    returnLayout->addWidget(DesignParts::widgetsInRow({cboReturned, cmdOther}), 1, 1);
    returnLayout->addWidget(caption("Return Charge:"), 1, 2);
    returnLayout->addWidget(txtDisposed[22], 1, 3);
    returnLayout->addWidget(caption("Payment Method:"), 2, 2);
    returnLayout->addWidget(txtDisposed[23], 2, 3);
    returnLayout->addWidget(caption("Return Notes:"), 3, 0, Qt::AlignTop);
    returnLayout->addWidget(txtDisposed24, 3, 1, 1, 3);
    returnLayout->setColumnStretch(1, 1);
    returnLayout->setColumnStretch(3, 1);
    outer->addWidget(returned);

    auto* owner = new QGroupBox(QStringLiteral("Owner Contact Information"));
    auto* ownerLayout = new QGridLayout(owner);
    imgProfile = named(new ClickLabel, QStringLiteral("imgProfile"));
    imgProfile->setPixmap(CachedStandardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
    imgProfile->setToolTip(QStringLiteral("Link to a Guest Profile"));
    // The order of these labels is that of boxes 12 to 21, and the owner arrays in Form_Load and
    // cmdMatch_Click repeat it. A field moved in one of them would show or store data under the
    // wrong label.
    const char* ownerLabels[] = {"First Name:",  "Last Name:",  "Address:",    "City:",        "State:",
                                 "Postal Code:", "Home Phone:", "Work Phone:", "Other Phone:", "Email Address:"};
    for (int i = 0; i < 10; ++i) {
        // Five rows in two pairs of columns: i = 7, "Work Phone:", gives row 7 % 5 = 2 and column
        // (7 / 5) * 2 = 2, with its box 19 beside it in column 3.
        ownerLayout->addWidget(caption(ownerLabels[i]), i % 5, (i / 5) * 2);
        ownerLayout->addWidget(txtDisposed[size_t(i + 12)], i % 5, (i / 5) * 2 + 1);
    }
    ownerLayout->addWidget(imgProfile, 0, 4, Qt::AlignTop);
    ownerLayout->setColumnStretch(1, 1);
    ownerLayout->setColumnStretch(3, 1);
    outer->addWidget(owner);

    cmdMatch = ItemButton(QStringLiteral("cmdMatch"), QStringLiteral("Return to Owner"));
    pbClose = ItemButton(QStringLiteral("pbClose"), QStringLiteral(" Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdMatch);
    buttons->addWidget(pbClose);
    outer->addLayout(buttons);

    // The list button of How Returned follows its list; the commands follow the owner's fields.
    QWidget* order[] = {txtSelect[1],    txtSelect[0],    cboReturned,  cmdOther,
                        txtDisposed[22], txtDisposed[23], txtDisposed24};
    QWidget* previous = nullptr;
    for (QWidget* next : order) {
        // The first widget has no predecessor; after the loop previous is the notes box, from
        // which the chain goes on to the owner's boxes.
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    for (int i = 12; i < 22; ++i) {
        setTabOrder(previous, txtDisposed[size_t(i)]);
        previous = txtDisposed[size_t(i)];
    }
    setTabOrder(previous, cmdMatch);
    setTabOrder(cmdMatch, pbClose);
}

void frmLostMatched::connectHandlers()
{
    connect(cmdMatch, &QPushButton::clicked, this, &frmLostMatched::cmdMatch_Click);
    connect(pbClose, &QPushButton::clicked, this, &frmLostMatched::pbClose_Click);
    connect(cmdOther, &QPushButton::clicked, this, &frmLostMatched::cmdOther_Click);
    connect(imgArtWork, &ClickLabel::doubleClicked, this, &frmLostMatched::imgArtWork_DblClick);
    connect(imgProfile, &ClickLabel::doubleClicked, this, &frmLostMatched::imgProfile_DblClick);
    // Makes Enter press Return to Owner once a method is chosen. The activated signal comes from
    // the user's choice alone, so resetting the index in Form_Load does not set it off.
    connect(cboReturned, &QComboBox::activated, this, [this] { cmdMatch->setDefault(true); });
    for (int i = 0; i < 2; ++i) {
        // Unlike activated, textChanged also fires for setText, so filling in today's date in
        // Form_Load already makes Return to Owner the default button.
        connect(txtSelect[size_t(i)], &QLineEdit::textChanged, this, [this] { cmdMatch->setDefault(true); });
        connect(picDropDown[size_t(i)], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
        picDropDown[size_t(i)]->installEventFilter(this);
    }
    InstallComboAutoComplete(cboReturned);
}

// Returns false, after reporting the failure, when the pair can't be read; the caller must then
// not show the window, as the item boxes are still empty.
bool frmLostMatched::Form_Load(const MatchRequest& request)
{
    const QString today = Vb::shortDate(Clock::today());
    txtSelect[0]->setText(today);
    txtSelect[1]->setText(today);
    FillPickList(cboReturned, kReturnsList);
    // Clears the selection after the list is filled, so that the user has to choose a method and
    // the first entry is not stored by default.
    cboReturned->setCurrentIndex(-1);
    m_request = request;
    lblLostID->setText(QString::number(request.lostId));
    lblFoundID->setText(QString::number(request.foundId));
    setEncCard(QString());
    StoreStatus status;
    const std::optional<PotentialMatch> match = LFGetThePotentialMatch(request, &status);
    if (!match) {
        ReportItemFailure(status);
        return false;
    }
    const ItemView& found = match->found;
    const ItemRecord& f = found.record;
    // Positions match boxes 0 to 11. The empty strings at 3, 7 and 11 are the places of the lost
    // location, lost date and lost value, which come from the lost report further down.
    const QString itemTexts[] = {f.itemText,       f.category,        f.foundLocation, QString(),
                                 match->disposition, f.finderName,    found.foundDate, QString(),
                                 found.disposedDate, f.tagNumber,     found.estValueFound, QString()};
    for (int i = 0; i < 12; ++i)
        txtDisposed[size_t(i)]->setText(itemTexts[i]);
    m_photoName = f.photographName;
    lblPhotoName->setText(f.photographName);
    ShowItemPhoto(imgArtWork, lblNoPhoto, f.photographName);
    // The match may come without a lost report. The three lost boxes and the owner's boxes then
    // stay blank, and the owner can be typed in or picked from a profile.
    if (match->lost) {
        const ItemRecord& l = match->lost->record;
        txtDisposed[3]->setText(l.lostLocation);
        txtDisposed[7]->setText(match->lost->lostDate);
        txtDisposed[11]->setText(match->lost->estValueLost);
        const QString owner[] = {l.firstName,  l.lastName,  l.address,   l.city,       l.state,
                                 l.postalCode, l.homePhone, l.workPhone, l.otherPhone, l.emailAddress};
        for (int i = 0; i < 10; ++i)
            txtDisposed[size_t(i + 12)]->setText(owner[i]);
    }
    return true;
}

// Returns true when the user must be stopped, after telling them so; callers leave at once on
// true. The right is asked for at each click, not once at load.
bool frmLostMatched::refusedAtClick()
{
    if (LostFoundRightAtClick(11))
        return false;
    RefuseAtClick(QStringLiteral("You are not authorized to Match Found Items."));
    return true;
}

void frmLostMatched::cmdMatch_Click()
{
    if (refusedAtClick())
        return;
    // Placed ahead of the checks and of the reading of the boxes into the return; nothing below
    // depends on a result from it.
    if (gCardScreening)
        CheckFormCCFields(this, QStringLiteral("L&F Matched"), txtDisposed[0]->text(), {});
    // The list is looked at only if no method is entered. If it passes, an empty method still gets
    // the ordinary message from the checks below.
    if (cboReturned->currentText().trimmed().isEmpty() &&
        !SetUpListsFilled({{cboReturned, "Return Methods", "How Returned", cmdOther}}))
        return;
    if (!PassesSaveChecks({
            {!IsDateOrEmpty(txtSelect[1]), txtSelect[1], "Please enter a valid Disposition Date.  Thank you."},
            {!IsDateOrEmpty(txtSelect[0]), txtSelect[0], "Please enter a valid Date Returned.  Thank you."},
            {cboReturned->currentIndex() < 0 && cboReturned->currentText().trimmed().isEmpty(), cboReturned,
             "Please select the Return Method."},
        }))
        return;
    // Writes the zero into the box itself, so a blank charge is converted, stored and printed as 0
    // alike.
    if (txtDisposed[22]->text().trimmed().isEmpty())
        txtDisposed[22]->setText(QStringLiteral("0"));
    const std::optional<double> charge = EstimatedValueOf(txtDisposed[22]->text());
    // Text that gives no number ends the attempt before anything is stored, and the window stays
    // open with the entries kept.
    if (!charge) {
        Prompt::errorBoxOccurredAt(13, QStringLiteral("LFMatchItem"), QStringLiteral("Module modDatabaseLF"),
                                   QStringLiteral("Type mismatch"));
        return;
    }

    ItemReturn r;
    r.request = m_request;
    r.returnDate = StoredDateOf(txtSelect[0]->text());
    r.disposedDate = StoredDateOf(txtSelect[1]->text());
    r.disposition = txtDisposed[4]->text();
    r.returnMethod = cboReturned->currentText();
    r.paymentMethod = txtDisposed[23]->text();
    r.returnCharge = *charge;
    r.photographName = m_photoName;
    r.card = m_encCard;
    // Pointers to the fields in box order, so that one loop can fill them: i = 3 puts box 15 into
    // the city.
    QString* owner[] = {&r.firstName,  &r.lastName,  &r.address,   &r.city,       &r.state,
                        &r.postalCode, &r.homePhone, &r.workPhone, &r.otherPhone, &r.emailAddress};
    for (int i = 0; i < 10; ++i)
        *owner[i] = txtDisposed[size_t(i + 12)]->text();
    r.notes = txtDisposed24->toPlainText();

    StoreStatus status;
    // Only Returned goes on below the switch. The other two results show a message and leave the
    // window open, with m_matched not set and nothing printed.
    switch (LFMatchItem(r, &status)) {
    case ItemReturnResult::Returned:
        break;
    case ItemReturnResult::Changed:
        Prompt::msgBox(kItemReturnedElsewhere);
        return;
    case ItemReturnResult::Failed:
        ReportLostFoundFailure(status);
        return;
    }
    // The card holder never keeps a clear number past the return.
    setEncCard(QString());
    // Compared in upper case, so "Zor" also selects the ZUROPrintMatchedItem layout; any other
    // value, or an empty one, gets PrintMatchedItemSheet.
    const bool zor = GetValueFromKey(QStringLiteral("Property"), QString()).toUpper() == QLatin1String("ZOR");
    // The printout reads the pair as the desk entered it for the return.
    QHash<QString, QVariant> values{{QStringLiteral("lblLostID"), QString::number(m_request.lostId)},
                                    {QStringLiteral("lblFoundID"), QString::number(m_request.foundId)},
                                    {LostFoundPrint::indexed("txtDisposed", 24), txtDisposed24->toPlainText()},
                                    {LostFoundPrint::indexed("txtSelect", 0), txtSelect[0]->text()},
                                    {LostFoundPrint::indexed("txtSelect", 1), txtSelect[1]->text()},
                                    {QStringLiteral("cboReturned"), cboReturned->currentText()}};
    for (int i = 0; i < int(txtDisposed.size()); ++i)
        values.insert(LostFoundPrint::indexed("txtDisposed", i), txtDisposed[size_t(i)] ? txtDisposed[size_t(i)]->text() : QString());
    RequestItemPrint(QStringLiteral("Matched Lost and Found Item"),
                     zor ? QStringLiteral("ZUROPrintMatchedItem") : QStringLiteral("PrintMatchedItemSheet"),
                     LostFoundPrint::matchedWindow(), values);
    // Set before closing, because the caller reads this flag and not the dialog's own result.
    m_matched = true;
    accept();
}

// Changes the member and the hidden label together. cmdMatch_Click sends the member with the
// return, so setting just one would let the two differ.
void frmLostMatched::setEncCard(const QString& card)
{
    m_encCard = card;
    lblEncCC->setText(card);
}

void frmLostMatched::pbClose_Click()
{
    reject();
}

void frmLostMatched::cmdOther_Click()
{
    if (refusedAtClick())
        return;
    // The right is checked again through the callback, which turns the result round:
    // refusedAtClick says true for "stop", the callback true for "go on". The combo box is
    // refilled only when EditPickList returns true.
    if (EditPickList(this, kReturnsList, [this] { return !refusedAtClick(); }))
        FillPickList(cboReturned, kReturnsList);
}

void frmLostMatched::imgArtWork_DblClick()
{
    OpenItemPhoto(m_photoName);
}

void frmLostMatched::imgProfile_DblClick()
{
    // Hands over this window as the target; the picked values come back through TakePickedProfile.
    PickProfileFor(PickTarget::MatchedItem, *this, this);
}

void frmLostMatched::TakePickedProfile(const QList<PickedValue>& values)
{
    for (const PickedValue& value : values) {
        // Accepts the owner's boxes alone. A value for index 14 fills the address, while one for
        // 22 or for another control is ignored, so a profile can't overwrite the item's details,
        // the charge or the payment method.
        if (value.control == u"txtDisposed" && value.index >= 12 && value.index < 22)
            txtDisposed[size_t(value.index)]->setText(value.value);
    }
}

void frmLostMatched::picDropDown_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    QLineEdit* box = txtSelect[size_t(index)];
    // The point is the lower left corner of the date box in screen coordinates, which puts the
    // calendar directly under it.
    DropDownDateBox(box, this, box->mapToGlobal(QPoint(0, box->height())));
}

bool frmLostMatched::eventFilter(QObject* watched, QEvent* event)
{
    // Only changes how the arrow looks while pressed. The event still goes to the base class, and
    // the click itself arrives through the clicked signal.
    for (ClickLabel* button : picDropDown) {
        if (watched == button)
            ShowDropDownPress(button, event->type());
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowMatchedItemWindow(const MatchRequest& request, QWidget* owner)
{
    frmLostMatched window(owner);
    // After a failed load the window is never shown and the result stays that of a window without
    // a return; Form_Load has already reported the reason.
    if (window.Form_Load(request))
        Prompt::showModal(&window);
    return window.matched();
}
