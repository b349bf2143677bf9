/*
 * Shows one disposed item in a modal dialog whose fields are read-only. The constructor builds the
 * widgets, then Form_Load reads the item once and fills them, so it has to run before the window
 * is shown. The handlers afterwards work from what Form_Load kept: the item's number, its
 * photograph name and its stored card text. The one change made here is a new return note, typed
 * in a box that floats over the window and written by cmdSave_Click. Both ways of closing first
 * pass through mayClose, which looks for a note still unsaved.
 */
#include "frmLostDisposed.h"

#include "LostFoundChanges.h"
#include "LostFoundItemParts.h"
#include "LostFoundPrintNames.h"
#include "LostFoundReaders.h"
#include "LostFoundReturn.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <options/frmAbout.h>
#include <platform/AppPaths.h>
#include <platform/Prompt.h>
#include <platform/ProgramState.h>
#include <platform/db/Db.h>
#include <startup/OptionReaders.h>
#include <startup/cards/CardRevealOpeners.h>
#include <startup/UserRights.h>

#include <QApplication>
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

frmLostDisposed::frmLostDisposed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLostDisposed"));
    // Has to come before the connections: connecting a widget pointer that is still null only logs
    // a warning and leaves the button without effect.
    buildDesign();
    connect(cmdAddNote, &QPushButton::clicked, this, &frmLostDisposed::cmdAddNote_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLostDisposed::cmdCancel_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmLostDisposed::cmdSave_Click);
    connect(cmdDecrypt, &QPushButton::clicked, this, &frmLostDisposed::cmdDecrypt_Click);
    connect(pbPrint, &QPushButton::clicked, this, &frmLostDisposed::pbPrint_Click);
    connect(pbClose, &QPushButton::clicked, this, &frmLostDisposed::pbClose_Click);
    connect(imgArtWork, &ClickLabel::doubleClicked, this, &frmLostDisposed::imgArtWork_DblClick);
    connect(imgLogo, &ClickLabel::clicked, this, &frmLostDisposed::imgLogo_Click);
}

frmLostDisposed::~frmLostDisposed() = default;

void frmLostDisposed::buildDesign()
{
    setWindowTitle(QStringLiteral("Display the Disposed Item"));
    auto* outer = new QVBoxLayout(this);
    // Slot 24 stays null in the array because the notes need a box of several lines. Code that
    // walks txtDisposed has to skip that slot or test for null.
    for (int i = 0; i < 27; ++i) {
        if (i == 24)
            continue;
        txtDisposed[size_t(i)] = named(new QLineEdit, QStringLiteral("txtDisposed"), i);
        txtDisposed[size_t(i)]->setReadOnly(true);
        txtDisposed[size_t(i)]->setMinimumWidth(px(1800));
    }
    // Holds the return date, which is not shown but is still filled by Form_Load and passed on by
    // pbPrint_Click.
    txtDisposed[26]->setVisible(false);
    txtDisposed24 = named(new QPlainTextEdit, QStringLiteral("txtDisposed"), 24);
    txtDisposed24->setReadOnly(true);
    txtDisposed24->setMinimumHeight(px(1000));
    auto caption = [](const char* text) { return new QLabel(QLatin1String(text)); };

    imgLogo = named(new ClickLabel, QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblEntered = named(new QLabel, QStringLiteral("lblEntered"));
    lblItemIdCap = named(new QLabel(QStringLiteral("Item ID:")), QStringLiteral("lblItemIdCap"));
    lblItemID = named(new QLabel, QStringLiteral("lblItemID"));
    auto* header = new QHBoxLayout;
    header->addWidget(imgLogo);
    header->addStretch(1);
    header->addWidget(lblEntered);
    outer->addLayout(header);

    auto* top = new QHBoxLayout;
    QGroupBox* item = ItemDetailsBox(txtDisposed, &lblTagCap);
    // The cast is unchecked, so ItemDetailsBox must go on giving its group box a QGridLayout.
    auto* itemLayout = static_cast<QGridLayout*>(item->layout());
    itemLayout->addWidget(lblItemIdCap, 7, 0);
    itemLayout->addWidget(lblItemID, 7, 1);
    top->addWidget(item, 1);
    lblPhotoName = named(new QLabel, QStringLiteral("lblPhotoName"));
    lblPhotoName->setVisible(false);
    top->addLayout(ItemPhotoColumn(&imgArtWork, &lblNoPhoto));
    outer->addLayout(top);

    auto* contact = new QGroupBox(QStringLiteral("Contact Information"));
    auto* contactLayout = new QGridLayout(contact);
    const char* contactLabels[] = {"First Name:",  "Last Name:",  "Address:",    "City:",        "State:",
                                   "Postal Code:", "Home Phone:", "Work Phone:", "Other Phone:", "Email Address:"};
    // Slots 12 to 21 fill two columns of five rows. For i = 7 the row is 2 and the caption column
    // 2, so "Work Phone:" stands beside txtDisposed[19] in column 3. The captions must keep the
    // order of the texts in Form_Load.
    for (int i = 0; i < 10; ++i) {
        contactLayout->addWidget(caption(contactLabels[i]), i % 5, (i / 5) * 2);
        contactLayout->addWidget(txtDisposed[size_t(i + 12)], i % 5, (i / 5) * 2 + 1);
    }
    contactLayout->addWidget(caption("How Returned:"), 5, 0);
    contactLayout->addWidget(txtDisposed[25], 5, 1);
    contactLayout->addWidget(caption("Return Charge:"), 5, 2);
    contactLayout->addWidget(txtDisposed[22], 5, 3);
    contactLayout->addWidget(caption("Payment Method:"), 6, 0);
    contactLayout->addWidget(txtDisposed[23], 6, 1);
    cmdDecrypt = ItemButton(QStringLiteral("cmdDecrypt"), QStringLiteral("Decrypt the Credit Card"));
    contactLayout->addWidget(cmdDecrypt, 6, 3);
    lblShowEncCC = named(new QLabel, QStringLiteral("lblShowEncCC"));
    lblShowEncCC->setVisible(false);
    contactLayout->setColumnStretch(1, 1);
    contactLayout->setColumnStretch(3, 1);
    outer->addWidget(contact);

    // The button beside the notes rather than below them keeps the window within a laptop's screen.
    auto* notes = new QGroupBox(QStringLiteral("Return Notes"));
    auto* notesLayout = new QHBoxLayout(notes);
    notesLayout->addWidget(txtDisposed24, 1);
    cmdAddNote = ItemButton(QStringLiteral("cmdAddNote"), QStringLiteral("Add Note"));
    notesLayout->addWidget(cmdAddNote, 0, Qt::AlignBottom);
    outer->addWidget(notes, 1);

    // Belongs to the window but to no layout, so it lies over the other controls and
    // cmdAddNote_Click has to place it.
    picReturnNoteBox = named(new QGroupBox(QStringLiteral("Add a new Return Note"), this),
                             QStringLiteral("picReturnNoteBox"));
    auto* noteBox = new QVBoxLayout(picReturnNoteBox);
    txtNewNote = named(new QPlainTextEdit, QStringLiteral("txtNewNote"));
    cmdSave = ItemButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = ItemButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    noteBox->addWidget(txtNewNote);
    noteBox->addWidget(DesignParts::widgetsInRow({cmdSave, cmdCancel}), 0, Qt::AlignRight);
    // Without a filled background the controls underneath would show through the box.
    picReturnNoteBox->setAutoFillBackground(true);
    picReturnNoteBox->resize(px(6000), px(2400));
    picReturnNoteBox->setVisible(false);

    pbPrint = ItemButton(QStringLiteral("pbPrint"), QStringLiteral(" Print"));
    pbClose = ItemButton(QStringLiteral("pbClose"), QStringLiteral(" Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(pbPrint);
    buttons->addWidget(pbClose);
    outer->addLayout(buttons);
    // The value holders no row places are hidden children of the window, which deletes them.
    QList<QWidget*> holders{lblPhotoName, lblShowEncCC};
    holders.append(QList<QWidget*>(txtDisposed.cbegin(), txtDisposed.cend()));
    // Must run after the layouts are in place, because a widget gets its parent when its layout
    // joins a window or group box. What has no parent by now was placed nowhere; the null slot 24
    // is passed over.
    for (QWidget* holder : std::as_const(holders)) {
        if (holder && !holder->parentWidget()) {
            holder->setParent(this);
            holder->hide();
        }
    }
}

void frmLostDisposed::Form_Load(const QString& hubItemId)
{
    pbPrint->setVisible(GetValueFromKey(QStringLiteral("Property"), QString()).toUpper() == QLatin1String("ZOR"));
    // Text that is no number, or is too large for 32 bits, gives 0. The window then stays empty
    // and m_itemId stays 0.
    const qint32 id = hubItemId.trimmed().toInt();
    cmdDecrypt->setVisible(false);
    if (id > 0 && hubItemId.trimmed() != QLatin1String("0")) {
        m_itemId = id;
        lblItemID->setText(QString::number(id));
        StoreStatus status;
        const std::optional<ItemView> view = LFGetTheDisposedItem(id, &status);
        if (view) {
            const ItemRecord& r = view->record;
            // The position in this list is the slot number: 9 is the tag number, 22 the return
            // charge, 26 the return date. The empty text at 24 only keeps the later entries in
            // step, so a field added in the middle would shift the ones after it.
            const QString texts[] = {
                r.itemText,       r.category,        r.foundLocation,     r.lostLocation,   r.disposition,
                r.finderName,     view->foundDate,   view->lostDate,      view->disposedDate, r.tagNumber,
                view->estValueFound, view->estValueLost, r.firstName,     r.lastName,       r.address,
                r.city,           r.state,           r.postalCode,        r.homePhone,      r.workPhone,
                r.otherPhone,     r.emailAddress,    view->returnCharge,  r.paymentMethod,  QString(),
                r.returnMethod,   view->returnDate};
            for (int i = 0; i < 27; ++i) {
                if (i != 24)
                    txtDisposed[size_t(i)]->setText(texts[i]);
            }
            txtDisposed24->setPlainText(view->returnNotes);
            m_photoName = r.photographName;
            lblPhotoName->setText(r.photographName);
            ShowItemPhoto(imgArtWork, lblNoPhoto, r.photographName);
            m_encCard = r.encCC;
            lblShowEncCC->setText(r.encCC);
            lblEntered->setText(view->enteredBy);
            // A stored card is only the first condition; the rights test at the end of this method
            // can still hide the button.
            cmdDecrypt->setVisible(view->cardStored);
        } else {
            // A good status without an item means that the read worked but found no row, so the
            // message for a vanished row is reported instead of an empty error.
            ReportItemFailure(status.ok() ? StoreStatus::failed(QString(), LostFoundRowGone()) : status);
        }
        // The item goes by its ID or by its tag number, so exactly one of the two pairs of caption
        // and value is shown.
        const bool idAsTag = GetValueFromKey(QStringLiteral("LF_UseItemIdAsTag"), QStringLiteral("0")) == u"1";
        lblItemID->setVisible(idAsTag);
        lblItemIdCap->setVisible(idAsTag);
        txtDisposed[9]->setVisible(!idAsTag);
        lblTagCap->setVisible(!idAsTag);
    }
    // Being authorized is enough by itself. Otherwise the right is asked through the hook, and a
    // hook that is not set counts as no right.
    const auto& right = lostFoundItemHooks().userRight;
    if (!gAuthorized && !(right && right(QStringLiteral("AddOns"), 10)))
        cmdDecrypt->setVisible(false);
}

void frmLostDisposed::cmdAddNote_Click()
{
    // Worked out at each opening because the window may have been resized: a window 800 wide and a
    // box 400 wide give a left edge of 200.
    picReturnNoteBox->move((width() - picReturnNoteBox->width()) / 2, (height() - picReturnNoteBox->height()) / 2);
    picReturnNoteBox->raise();
    picReturnNoteBox->setVisible(true);
    txtNewNote->setFocus();
}

void frmLostDisposed::cmdCancel_Click()
{
    // The typed text stays in txtNewNote, so the next Add Note shows it again.
    picReturnNoteBox->setVisible(false);
}

void frmLostDisposed::cmdSave_Click()
{
    if (!LostFoundRightAtClick(10)) {
        RefuseAtClick(QStringLiteral("You are not authorized to Add Lost and Found Items."));
        return;
    }
    // A note of nothing but blanks is not stored; the box stays open without a message.
    if (txtNewNote->toPlainText().trimmed().isEmpty())
        return;
    StoreStatus status;
    // An empty result means that the note was not stored. The box and its text are then left as
    // they are, so the user can try again.
    const std::optional<QString> text = LFAddReturnNote(m_itemId, gConciergeName, txtNewNote->toPlainText(), &status);
    if (!text) {
        if (LostFoundItemGone(status))
            Prompt::msgBox(kItemNoLongerOnFile);
        else
            Prompt::errorBoxOccurredAt(Db::errorNumber(status.error), QStringLiteral("cmdSave_Click"),
                                       QStringLiteral("Form frmLostDisposed"), status.error.text());
        return;
    }
    // Shows the notes as the store returned them instead of appending the new one here. Clearing
    // and hiding the box then makes hasUnsavedChanges false, so a save made while closing leaves
    // nothing pending.
    txtDisposed24->setPlainText(*text);
    txtNewNote->clear();
    picReturnNoteBox->setVisible(false);
    Prompt::msgBox(QStringLiteral("The return notes have been saved."), Prompt::Buttons::Ok, Prompt::Icon::Information,
                   QStringLiteral("Return Notes Saved"));
}

void frmLostDisposed::cmdDecrypt_Click()
{
    // Passes the card text on just as it was read; nothing in this window deciphers it.
    OpenShowEncCC(CardHandOff{QStringLiteral("F"), m_itemId, m_encCard}, this);
}

void frmLostDisposed::pbPrint_Click()
{
    // The values are keyed by control name and slot. An item number of 0 prints as blank.
    QHash<QString, QVariant> values{
        {QStringLiteral("lblItemID"), m_itemId != 0 ? QString::number(m_itemId) : QString()}};
    for (int i = 0; i < int(txtDisposed.size()); ++i) {
        // The null test is for slot 24, whose text comes from the notes box just below.
        QString text = txtDisposed[size_t(i)] ? txtDisposed[size_t(i)]->text() : QString();
        if (i == 24)
            text = txtDisposed24->toPlainText(); // the return notes
        values.insert(LostFoundPrint::indexed("txtDisposed", i), text);
    }
    RequestItemPrint(QStringLiteral("Matched Disposed Property Item"), QStringLiteral("ZUROPrintDisposedItem"),
                     LostFoundPrint::disposedWindow(), values);
}

void frmLostDisposed::imgArtWork_DblClick()
{
    OpenItemPhoto(m_photoName);
}

void frmLostDisposed::imgLogo_Click()
{
    // compare gives 0 for names that are equal apart from case, so under a different program name
    // the click does nothing.
    if (AppPaths::programName().compare(QLatin1String("Kestal"), Qt::CaseInsensitive) != 0)
        return;
    frmAbout about(this);
    Prompt::showModal(&about);
}

bool frmLostDisposed::hasUnsavedChanges() const
{
    // The note box's Cancel puts a note aside.
    return !picReturnNoteBox->isHidden() && !txtNewNote->toPlainText().trimmed().isEmpty();
}

bool frmLostDisposed::mayClose()
{
    // The test is passed as a function so that it can be asked again after the save: cmdSave_Click
    // returns nothing, and a failed save leaves the note in its open box.
    return MayCloseWindow(
        m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); });
}

void frmLostDisposed::pbClose_Click()
{
    // accept does not pass through reject, so this path needs its own test.
    if (mayClose())
        accept();
}

void frmLostDisposed::reject()
{
    if (mayClose())
        QDialog::reject();
}

void ShowDisposedItemWindow(const QString& hubItemId, QWidget* owner)
{
    frmLostDisposed window(owner);
    // A failed read is reported in here but does not stop the window from opening; it then opens
    // without an item.
    window.Form_Load(hubItemId);
    Prompt::showModal(&window);
}
