/*
 * Shows the contact types in a grid beside an editor for one of them, and adds, changes, deletes
 * or renumbers them through the contact type store. A click on a row copies it into the editor
 * together with its id and row version; id 0 means a new type, so a save inserts instead of
 * updating. TypeChanged is shared by the handlers: editing sets it, loading and storing reset it,
 * and Clear, Close and Escape ask about saving while it is set. Form_Load has to run before the
 * window is used, since the grid gets its columns there.
 */
#include "frmContactType.h"

#include "ContactCommandRights.h"
#include "ContactTypeStore.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <interfaces/InterfaceKeywords.h>
#include <options/frmAbout.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;

namespace {

const QString kAskSave = QStringLiteral("Do You Wish to Save Your Changes?");
const QString kCaptionAdd = QStringLiteral("&Add");
const QString kCaptionSave = QStringLiteral("&Save");

// Grid columns.
constexpr int kColOrder = 0;
constexpr int kColType = 1;
// Column 2 is a narrow blank one, so the id follows at 3; it and the kind have width 0 and are
// kept for the handlers to read.
constexpr int kColId = 3;
constexpr int kColKind = 4;

// The kinds of contact type, as the options name them; a kind is stored as its first letter.
const QString kTypeCaptions[] = {QStringLiteral("Telephone Number"), QStringLiteral("E-Mail Address"),
                                 QStringLiteral("Internet Address"), QStringLiteral("Other Contact Type")};

} // namespace

frmContactType::frmContactType(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmContactType"));
    setWindowTitle(QStringLiteral("Maintain Contact Types"));
    buildWindow();
    ForwardFunctionKeys(this);
    InstallKeyFilter(txtSequence, AllowNumericKeys);
    connect(grdTypes, &MSFlexGrid::Click, this, &frmContactType::grdTypes_Click);
    // clicked comes from the user and not from setChecked, so code that switches an option has to
    // set SelectedType as well. The key is copied into each handler because the iterator moves on.
    for (auto it = optTypeType.cbegin(); it != optTypeType.cend(); ++it)
        connect(it.value(), &QRadioButton::clicked, this, [this, index = it.key()] { optTypeType_Click(index); });
    // textChanged also fires when code fills the boxes, which is why loading and clearing reset
    // TypeChanged after writing the texts.
    connect(txtType, &QLineEdit::textChanged, this, &frmContactType::txtType_Change);
    connect(txtSequence, &QLineEdit::textChanged, this, &frmContactType::txtSequence_Change);
    connect(cmdSave, &QPushButton::clicked, this, &frmContactType::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmContactType::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmContactType::cmdClear_Click);
    connect(cmdResequence, &QPushButton::clicked, this, &frmContactType::cmdResequence_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmContactType::cmdExit_Click);
    connect(imgLogo, &ClickLabel::doubleClicked, this, &frmContactType::imgLogo_DblClick);
}

void frmContactType::buildWindow()
{
    const auto caption = [this](int index, const QString& text) {
        lblCaption[index] = named(new QLabel(text), QStringLiteral("lblCaption"), index);
        return lblCaption[index];
    };
    imgLogo = named(new ClickLabel, QStringLiteral("imgLogo"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    imgLogo->setToolTip(QStringLiteral("Double Click to Show the About Box"));
    txtType = named(new QLineEdit, QStringLiteral("txtType"));
    txtType->setMaxLength(50);
    txtSequence = named(new QLineEdit, QStringLiteral("txtSequence"));
    txtSequence->setMaximumWidth(DesignParts::px(900));
    fraTypeType = named(new QGroupBox(QStringLiteral("Type of Contact Type")), QStringLiteral("fraTypeType"));
    auto* kinds = new QVBoxLayout(fraTypeType);
    for (int i = 0; i < 4; ++i) {
        optTypeType[i] = named(new QRadioButton(kTypeCaptions[i]), QStringLiteral("optTypeType"), i);
        kinds->addWidget(optTypeType[i]);
    }
    lblTypeID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblTypeID"));
    lblTypeID->setVisible(false);
    grdTypes = named(new MSFlexGrid, QStringLiteral("grdTypes"));
    // 3495 is the sum of the visible column widths set in FormatGrid, 750 + 2550 + 195.
    grdTypes->setMinimumWidth(DesignParts::px(3495) + 24);
    cmdSave = DesignParts::button(QStringLiteral("cmdSave"), kCaptionAdd);
    cmdDelete = DesignParts::button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdClear = DesignParts::button(QStringLiteral("cmdClear"), QStringLiteral("C&lear"));
    cmdResequence = DesignParts::button(QStringLiteral("cmdResequence"), QStringLiteral("Resequence the List"));
    cmdExit = DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    // In a dialog a push button would otherwise become the default by taking the focus, and Enter
    // would press it. Here Enter presses no button until an edit makes Save the default.
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClear, cmdResequence, cmdExit})
        button->setAutoDefault(false);

    auto* editor = new QGridLayout;
    editor->addWidget(caption(0, QStringLiteral("Type Description:")), 0, 0);
    editor->addWidget(txtType, 1, 0, 1, 2);
    editor->addWidget(caption(1, QStringLiteral("Display Sequence Number:")), 2, 0);
    editor->addWidget(txtSequence, 2, 1);
    editor->addWidget(fraTypeType, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClear})
        buttons->addWidget(button);
    editor->addLayout(buttons, 4, 0, 1, 2);
    editor->addWidget(cmdResequence, 5, 0, 1, 2);
    editor->setRowStretch(6, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(imgLogo);
    closeRow->addStretch(1);
    closeRow->addWidget(cmdExit);
    editor->addLayout(closeRow, 7, 0, 1, 2);
    editor->addWidget(lblTypeID, 8, 0);

    auto* list = new QVBoxLayout;
    list->addWidget(caption(2, QStringLiteral("Click to Select:")));
    list->addWidget(grdTypes, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addSpacing(8);
    layout->addLayout(editor);
    resize(DesignParts::px(8400), DesignParts::px(5200));
}

void frmContactType::FormatGrid()
{
    grdTypes->setRows(1);
    grdTypes->setCols(5);
    grdTypes->setFixedRows(1);
    grdTypes->setFixedCols(1);
    const std::pair<const char*, int> columns[] = {
        {"Order", 750}, {"Contact Type", 2550}, {"", 195}, {"0", 0}, {"Type of Type", 0}};
    for (int col = 0; col < 5; ++col) {
        grdTypes->setTextMatrix(0, col, QLatin1String(columns[col].first));
        grdTypes->setColWidth(col, columns[col].second);
        grdTypes->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
    grdTypes->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
}

void frmContactType::fillGrid()
{
    // Read before anything is cleared, so a failed read leaves the rows and their versions
    // matching each other.
    const auto types = GetContactTypes();
    if (!types)
        return; // the list stays as it was
    grdTypes->setRows(1);
    m_typeVersions.clear();
    for (const ContactTypeRow& type : *types) {
        // The tabs split the text into columns, the double one skipping blank column 2: sequence
        // 5, description Fax, id 12 and kind T fill columns 0, 1, 3 and 4.
        grdTypes->AddItem(QString::number(type.sequence) + QLatin1Char('\t') + type.contactType +
                          QStringLiteral("\t\t") + QString::number(type.typeId) + QLatin1Char('\t') + type.typeOfType);
        m_typeVersions.insert(type.typeId, type.rowVersion);
    }
}

void frmContactType::Form_Load()
{
    CenterForm(this);
    // Set by hand because setChecked does not emit clicked; T is the first letter of option 0.
    SelectedType = QStringLiteral("T");
    optTypeType[0]->setChecked(true);
    FormatGrid();
    fillGrid();
    setTypeId(0);
    cmdSave->setText(kCaptionAdd);
    TypeChanged = false;
}

// Chooses the option with the given key, or none for -1, which matches no key. SelectedType is
// left to the caller.
void frmContactType::setOptions(int chosen)
{
    for (auto it = optTypeType.cbegin(); it != optTypeType.cend(); ++it) {
        // Switched off one by one, so that none stays chosen.
        it.value()->setAutoExclusive(false);
        // An exclusive button that is checked ignores setChecked(false), hence the switch around
        // this line. If 3 was chosen and 0 is wanted, both are on for a moment until the loop
        // reaches 3.
        it.value()->setChecked(it.key() == chosen);
        it.value()->setAutoExclusive(true);
    }
}

// Copies the clicked row into the editor for a change. Row 0 is the heading, so a click there or
// in an empty list does nothing.
void frmContactType::grdTypes_Click()
{
    const int row = grdTypes->Row();
    if (grdTypes->Rows() <= 1 || row < 1)
        return;
    if (VLContactExists(grdTypes->TextMatrix(row, kColType))) {
        cmdDelete->setEnabled(false);
    } else {
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(true);
    }
    setTypeId(grdTypes->TextMatrix(row, kColId).toInt());
    m_shownTypeVersion = m_typeVersions.value(grdTypes->TextMatrix(row, kColId).toInt());
    txtSequence->setText(grdTypes->TextMatrix(row, kColOrder));
    txtType->setText(grdTypes->TextMatrix(row, kColType));
    const QString kind = grdTypes->TextMatrix(row, kColKind);
    for (int i = 0; i < optTypeType.size(); ++i) {
        // The stored letter is matched against the captions, so E finds E-Mail Address at index 1.
        // An empty kind is passed over because every string starts with an empty one and option 0
        // would be taken.
        if (!kind.isEmpty() && kTypeCaptions[i].startsWith(kind)) {
            setOptions(i);
            optTypeType_Click(i);
            break;
        }
    }
    cmdSave->setText(kCaptionSave);
    // Last, because filling the editor above has set the flag although the user has typed nothing.
    TypeChanged = false;
}

void frmContactType::setTypeId(qint32 id)
{
    m_typeId = id;
    lblTypeID->setText(QString::number(id));
}

void frmContactType::optTypeType_Click(int index)
{
    SelectedType = kTypeCaptions[index].left(1);
    TypeChanged = true;
}

void frmContactType::txtType_Change()
{
    cmdSave->setDefault(true);
    TypeChanged = true;
}

void frmContactType::txtSequence_Change()
{
    cmdSave->setDefault(true);
    TypeChanged = true;
}

bool frmContactType::ValidateType()
{
    const auto refuse = [](const QString& text, QWidget* focus) {
        Prompt::msgBox(text);
        focus->setFocus();
        return false;
    };
    if (txtType->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter a description for this Type."), txtType);
    if (txtSequence->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the sequence number to\rindicate where this Contact Type should\r"
                                     "appear in the list of available Contact Types."),
                      txtSequence);
    // Tests the letter and not the buttons; Clear empties it, so a new type needs a fresh choice.
    if (SelectedType.trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the Type of Contact Type."), optTypeType[0]);
    return true;
}

void frmContactType::cmdSave_Click()
{
    SaveType();
}

// Stores the editor as a new type or over the loaded one, then refills the list and empties the
// editor. The question about unsaved typing also comes here and uses the result to decide whether
// it may go on.
bool frmContactType::SaveType()
{
    // Asked here, of whoever is logged on now, whether Save or a question about the typing led here.
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return false;
    gLastActivity = Clock::now();
    if (!ValidateType())
        return false;
    const qint32 typeId = m_typeId;
    QSqlError failure;
    // Id 0 inserts. The update sends the version read with the list, and it alone fills failure,
    // so the offer below is meant for updates.
    const bool stored = typeId != 0 ? UpdateType(typeId, m_shownTypeVersion, txtType->text(), txtSequence->text(),
                                                 SelectedType, &failure)
                                    : InsertType(txtType->text(), txtSequence->text(), SelectedType);
    if (!stored) {
        // The box is shown, or the list shows a type changed at another desk as now stored; what
        // was typed stays.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("contact type")))
            fillGrid();
        return false;
    }
    fillGrid();
    // Reset before Clear, which would otherwise ask about the typing just stored and come back
    // into SaveType.
    TypeChanged = false;
    cmdClear_Click();
    return true;
}

void frmContactType::cmdDelete_Click()
{
    // The contact manager's right that opened the window, asked again of whoever is logged on now.
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return;
    if (Prompt::msgBox(QStringLiteral("Do You Wish to Delete this Contact Type?"), Prompt::Buttons::YesNoCancel) !=
        Prompt::Answer::Yes)
        return;
    // The grid's current row decides what is deleted, not the id in the editor. The heading or a
    // row out of range gives 0, and then only the refresh below takes place.
    const int row = grdTypes->Row();
    const qint32 typeId = row >= 1 && row < grdTypes->Rows() ? grdTypes->TextMatrix(row, kColId).toInt() : 0;
    if (typeId != 0) {
        const auto count = CountConData(typeId);
        if (!count) {
            // Without the count nobody was asked about the values: nothing is deleted.
            gLastActivity = Clock::now();
            return;
        }
        if (*count > 0 &&
            Prompt::msgBox(QStringLiteral("There are ") + QString::number(*count) +
                               QStringLiteral(" entries using this Contact Type.  To Delete this Contact Type and all "
                                              "Entries using this type select <Yes>.  To Retain this Type select "
                                              "<No>."),
                           Prompt::Buttons::YesNo) == Prompt::Answer::No)
            return;
        DeleteType(typeId);
    }
    fillGrid();
    TypeChanged = false;
    cmdClear_Click();
    gLastActivity = Clock::now();
}

// Empties the editor for a new type, after asking when there is unsaved typing. If the answer
// leads to a save, SaveType has already cleared through here, and the outer pass just repeats it.
void frmContactType::cmdClear_Click()
{
    if (TypeChanged) {
        if (!MayCloseWithChanges([this] { return SaveType(); }, kAskSave))
            return;
    }
    setTypeId(0);
    txtSequence->clear();
    txtType->clear();
    setOptions(-1);
    SelectedType.clear();
    cmdSave->setText(kCaptionAdd);
    TypeChanged = false;
    txtType->setFocus();
}

void frmContactType::cmdResequence_Click()
{
    if (!ContactCommandAllowed(ContactCommand::ExtraContacts))
        return;
    ResequenceTypes();
    fillGrid();
    TypeChanged = false;
    gLastActivity = Clock::now();
}

bool frmContactType::settledChanges()
{
    return !TypeChanged || MayCloseWithChanges([this] { return SaveType(); }, kAskSave);
}

void frmContactType::cmdExit_Click()
{
    if (!settledChanges())
        return;
    gLastActivity = Clock::now();
    // close() ends in reject() through the close event; the flag keeps the question just answered
    // from being asked there again.
    m_closingByButton = true;
    close();
    m_closingByButton = false;
}

// Negates the answer of settledChanges, because true means stay open here and go on there. For a
// mode other than 0 it lets the window go without asking.
bool frmContactType::Form_QueryUnload(int unloadMode)
{
    if (unloadMode != 0)
        return false;
    const bool keepOpen = !settledChanges();
    if (!keepOpen)
        gLastActivity = Clock::now();
    return keepOpen;
}

// Returning without the base call leaves the dialog visible, and the close event is then ignored.
void frmContactType::reject()
{
    // Escape, and the title bar through the close event.
    if (!m_closingByButton && Form_QueryUnload(0))
        return;
    QDialog::reject();
}

void frmContactType::imgLogo_DblClick()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}
