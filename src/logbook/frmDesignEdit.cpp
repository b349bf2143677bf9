/*
 * Runs the dialog in which the user designs the data entry lines of one logbook category. The grid
 * holds the design while the window is open: a row is copied into the editors, changed there, and
 * goes back to the grid and the preview when Add is pressed. The store is written only by Save,
 * which checks the labels for clashes and hands the grid's rows to UpdateDEDefinition. Closing
 * asks first when m_changed is set or lineTyped finds a line still in the editors. Locks hide
 * buttons, and Add, Delete, Clear All and Clone test the lock again themselves.
 */
#include "frmDesignEdit.h"

#include "CategoryStore.h"
#include "DataEntryLines.h"

#include <common/TextFormat.h>
#include <common/ActivityLog.h>
#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/UnsavedChanges.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <startup/UserRights.h>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grid has this many lines below its heading row, so grid rows run from 1 to 15, while the
// preview lists and the stored sequence numbers run from 0 to 14.
constexpr int kLines = 15;
// Serves both as the column heading and as the mark in a row's cell. The flag is read back by
// comparing the cell with this exact text, so writer and reader must share the constant; kDnP
// works the same way.
const QString kNumbers = QStringLiteral("0-9");
const QString kDnP = QStringLiteral("DnP");
// Mark in the ColLocked cell of a line that may not be changed; an unlocked line has an empty cell
// there.
const QString kLocked = QStringLiteral("Locked");

// The position in this list is the link code kept in the C2DE column: 0 is no link, 2 is
// "Address". Reordering or inserting captions would change the meaning of codes already stored.
const QStringList kLinkCaptions{QStringLiteral("Do Not Link this Element"),
                                QStringLiteral("Contact Name"),
                                QStringLiteral("Address"),
                                QStringLiteral("Cross Streets"),
                                QStringLiteral("Contact Data (Telephone)"),
                                QStringLiteral("Guest Information"),
                                QStringLiteral("Directions"),
                                QStringLiteral("Cuisine"),
                                QStringLiteral("Price Range")};

// Shown by cmdAdd_Click when the label consists of nothing but the colon.
const QString kLabelNote = QStringLiteral(
    "Please enter the Label Text for this line.\r\rNote:\rIf you wish to have a 'Non-Labeled' field\ryou may use a "
    "double semicolon (::); or\ra non-intrusive character like a period (.)\ror tilde (~); or perhaps you may use "
    "the\rthe 'at' sign (@) to indicate generic content.");

// Text for a clash of kind Duplicate, where cmdSave_Click found the same label twice.
QString duplicateMessage(const QString& label)
{
    return QStringLiteral("We have found duplicate labels (") + label +
           QStringLiteral(") defined.\rThis will cause unpredictable results when attempting to display\ror print the "
                          "data entry design.  Please add a numeric or character\rqualifer to one or both of these "
                          "labels to distinguish them.\r\rExamples: Two 'Address' labels may become 'Address 1' and "
                          "'Address 2' or\rtwo 'Agent' labels may become 'Check-In Agent' and Check-Out Agent'.");
}

// Text for the other kind of clash, where one label is the tail of another, as "Address:" is of "-
// Address:". The shorter label comes first.
QString containedMessage(const QString& label, const QString& other)
{
    return QStringLiteral("We have found two labels ('") + label + QStringLiteral("' And '") + other +
           QStringLiteral(
               "')\r where the second label ENDS with the same exact text of the first label.\r\rThis will cause "
               "unpredictable results when attempting to display or print the\rdata entry design.  Please add a "
               "numeric or character qualifer to one or both of\rthese labels to distinguish them.\r\rExamples:\rThe "
               "'Address:' and '- Address:' labels may become 'Address 1:' and 'Address 2:' or\rthe 'Agent' and '~ "
               "Agent:' labels may become 'Check-In Agent' and Check-Out Agent'.");
}

// Creates a push button that does not become the dialog's default just by having the focus.
// QDialog otherwise turns on auto-default for its push buttons, and Enter could then press one the
// user never chose.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The name may be null for fixed captions that nothing has to look up later.
QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The order matters: build creates the controls that the later calls work on, and the size is
// taken only after Form_Load, because the texts, lock notice and preview lines it shows all count
// in the size hint.
frmDesignEdit::frmDesignEdit(qint32 logTypeId, const QString& categoryName, bool categoryLocked, QWidget* parent)
    : QDialog(parent), m_logTypeId(logTypeId), m_categoryName(categoryName), m_categoryLocked(categoryLocked)
{
    setObjectName(QStringLiteral("frmDesignEdit"));
    setWindowTitle(QStringLiteral("Design Data Entry Form"));
    build();
    ForwardFunctionKeys(this);
    SelectAllOnFocus(txtLabel);
    InstallComboAutoComplete(cboDefinitions);
    Form_Load();
    // The size the controls ask for, with the room the wrapped notice needs at that width: held
    // to part of a small screen, the window would lay the notice over the preview.
    const QSize wanted = sizeHint();
    // heightForWidth returns -1 when the layout has no height that depends on its width; the
    // larger of the two values then keeps the height of the size hint.
    resize(wanted.width(), std::max(wanted.height(), heightForWidth(wanted.width())));
}

// Creates the controls and connects them once, without reading any data. Preview lines, link
// panel, progress panel and lock notice start hidden and are shown by the methods that need them.
void frmDesignEdit::build()
{
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 0);

    lblLogbookText = label(this, "lblLogbookText", QString());
    QFont bold = lblLogbookText->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblLogbookText->setFont(bold);
    lblLogBookID = label(this, "lblLogBookID", QString());
    lblLogBookID->hide();
    lblLocked = label(this, "lblLocked", QString());
    lblLocked->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblLocked->hide();
    left->addWidget(lblLogbookText);
    left->addWidget(lblLocked);

    grdLabel = new MSFlexGrid(this);
    grdLabel->setObjectName(QStringLiteral("grdLabel"));
    grdLabel->setMinimumSize(330, 300);
    left->addWidget(grdLabel, 1);
    // Passes the row under the mouse, which can be the heading or lie outside the lines;
    // grdLabel_Click sorts those out.
    connect(grdLabel, &MSFlexGrid::Click, this, [this] { grdLabel_Click(grdLabel->MouseRow()); });

    left->addWidget(label(this, nullptr, QStringLiteral("Label to be used for information requested:")));
    txtLabel = new QLineEdit(this);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    txtLabel->setMaxLength(kDELabelLength);
    // textEdited is emitted for the user's typing but not for setText, so loading a row into the
    // editor does not make Add the default button.
    connect(txtLabel, &QLineEdit::textEdited, this, [this] { txtLabel_Change(); });
    connect(txtLabel, &QLineEdit::returnPressed, this, [this] {
        if (cmdAdd->isDefault() && cmdAdd->isEnabled() && !cmdAdd->isHidden())
            cmdAdd_Click();
    });
    left->addWidget(txtLabel);
    chkEncrypt = new QCheckBox(QStringLiteral("Allow ONLY Numbers in this Field (and .-$)"), this);
    chkEncrypt->setObjectName(QStringLiteral("chkEncrypt"));
    chkDoNotPrint = new QCheckBox(QStringLiteral("Do Not Print on Confirmation Forms"), this);
    chkDoNotPrint->setObjectName(QStringLiteral("chkDoNotPrint"));
    left->addWidget(chkEncrypt);
    left->addWidget(chkDoNotPrint);
    // Hidden copy of the link code in the editor; showLinkCode keeps it equal to m_linkCode.
    lblContact2DE = label(this, "lblContact2DE", QStringLiteral("0"));
    lblContact2DE->hide();

    auto* lineButtons = new QHBoxLayout;
    cmdAdd = button(this, "cmdAdd", QStringLiteral("&Add"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdC2DE = button(this, "cmdC2DE", QStringLiteral("Link C2DE"));
    cmdClear = button(this, "cmdClear", QStringLiteral("&Clear All"));
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdC2DE, cmdClear})
        lineButtons->addWidget(b);
    left->addLayout(lineButtons);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdC2DE, &QPushButton::clicked, this, [this] { cmdC2DE_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });

    picC2DE = new QFrame(this);
    picC2DE->setObjectName(QStringLiteral("picC2DE"));
    picC2DE->setFrameShape(QFrame::Box);
    auto* linkLayout = new QVBoxLayout(picC2DE);
    linkLayout->addWidget(
        label(picC2DE, nullptr, QStringLiteral("Link this Data Entry Element to the Contact Display Field:")));
    // One radio button per caption, in list order, so that the index a button passes on is also
    // its link code.
    for (int i = 0; i < int(kLinkCaptions.size()); ++i) {
        auto* option = new QRadioButton(kLinkCaptions.at(i), picC2DE);
        option->setObjectName(QStringLiteral("optC2DE") + QString::number(i));
        linkLayout->addWidget(option);
        optC2DE << option;
        connect(option, &QRadioButton::clicked, this, [this, i] { optC2DE_Click(i); });
    }
    optC2DE.at(0)->setChecked(true);
    cmdOKC2DE = button(picC2DE, "cmdOKC2DE", QStringLiteral("OK"));
    linkLayout->addWidget(cmdOKC2DE);
    connect(cmdOKC2DE, &QPushButton::clicked, this, [this] { cmdOKC2DE_Click(); });
    picC2DE->hide();
    left->addWidget(picC2DE);

    auto* cloneRow = new QHBoxLayout;
    cboDefinitions = new QComboBox(this);
    cboDefinitions->setObjectName(QStringLiteral("cboDefinitions"));
    cboDefinitions->setMinimumWidth(200);
    cmdClone = button(this, "cmdClone", QStringLiteral("Clo&ne"));
    cloneRow->addWidget(cboDefinitions, 1);
    cloneRow->addWidget(cmdClone);
    left->addLayout(cloneRow);
    // activated is emitted only when the user picks an entry, so filling the list and resetting
    // its index in Form_Load do not enable Clone.
    connect(cboDefinitions, &QComboBox::activated, this, [this] { cboDefinitions_Click(); });
    connect(cmdClone, &QPushButton::clicked, this, [this] { cmdClone_Click(); });

    auto* right = new QVBoxLayout;
    root->addLayout(right, 1);
    picFrame = new QFrame(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setFrameShape(QFrame::StyledPanel);
    auto* preview = new QGridLayout(picFrame);
    // All lines are created up front and only shown or hidden afterwards. Hidden widgets take no
    // room in the layout, so the visible lines close up. Index i belongs to grid row i + 1.
    for (int i = 0; i < kLines; ++i) {
        auto* caption = label(picFrame, nullptr, QString());
        caption->setObjectName(QStringLiteral("lblLabel") + QString::number(i));
        // Label text is typed by users. Without plain text mode, QLabel would guess the format and
        // could render a label containing tags as rich text.
        caption->setTextFormat(Qt::PlainText);
        auto* box = new QLineEdit(picFrame);
        box->setObjectName(QStringLiteral("txtTextBox") + QString::number(i));
        box->setReadOnly(true);
        caption->hide();
        box->hide();
        preview->addWidget(caption, i, 0, Qt::AlignRight);
        preview->addWidget(box, i, 1);
        lblLabel << caption;
        txtTextBox << box;
    }
    preview->setColumnStretch(1, 1);
    // The empty row after the last line takes the spare height and keeps the lines together at the
    // top.
    preview->setRowStretch(kLines, 1);
    picFrame->setMinimumSize(420, 420);
    right->addWidget(picFrame, 1);

    picWarning = new QFrame(this);
    picWarning->setObjectName(QStringLiteral("picWarning"));
    picWarning->setFrameShape(QFrame::Box);
    auto* warning = new QVBoxLayout(picWarning);
    warning->addWidget(label(picWarning, nullptr, QStringLiteral("Please be aware that:")));
    auto* warningText =
        label(picWarning, nullptr,
              QStringLiteral("If you decide to CHANGE the TEXT of \"Label to be used for information requested:\"     "
                             "ALL of the entries you and your staff have entered for the Logbook Entry type WILL BE "
                             "UPDATED in both the Current and the Archive Tables!  This can be a LENGTHY process."));
    // Wrapping makes the height of this notice depend on the window's width, which is why the
    // constructor asks for heightForWidth.
    warningText->setWordWrap(true);
    warning->addWidget(warningText);
    right->addWidget(picWarning);

    picChange = new QFrame(this);
    picChange->setObjectName(QStringLiteral("picChange"));
    picChange->setFrameShape(QFrame::Box);
    auto* change = new QGridLayout(picChange);
    lblChangeFrom = label(picChange, "lblChangeFrom", QString());
    lblChangeTo = label(picChange, "lblChangeTo", QString());
    lblChangeCount = label(picChange, "lblChangeCount", QString());
    change->addWidget(label(picChange, nullptr, QStringLiteral("Now changing:")), 0, 0);
    change->addWidget(lblChangeFrom, 0, 1);
    change->addWidget(label(picChange, nullptr, QStringLiteral("to:")), 1, 0);
    change->addWidget(lblChangeTo, 1, 1);
    change->addWidget(lblChangeCount, 2, 0, 1, 2);
    picChange->hide();
    right->addWidget(picChange);

    auto* actions = new QHBoxLayout;
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save Data Entry Design"));
    cmdExit = button(this, "cmdExit", QStringLiteral("Close"));
    actions->addStretch(1);
    actions->addWidget(cmdSave);
    actions->addWidget(cmdExit);
    right->addLayout(actions);
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// The code as text, in the form in which it is written to the C2DE cell.
QString frmDesignEdit::linkCode() const
{
    return m_linkCode;
}

// The code in the editor is set only here, so that the member and the hidden label cannot drift
// apart.
void frmDesignEdit::showLinkCode(const QString& code)
{
    m_linkCode = code;
    lblContact2DE->setText(code);
}

// Puts the window into its starting state: headings first, then the clone list, then the stored
// lines, and the category lock last. The buttons are disabled before the lines are read because
// GetDEEditDefinition enables Add again for a design without lines.
void frmDesignEdit::Form_Load()
{
    lblLogbookText->setText(m_categoryName);
    lblLogBookID->setText(QString::number(m_logTypeId));
    SetDesignGridHeadings();
    showLinkCode(QStringLiteral("0"));
    cmdC2DE->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdClone->setEnabled(false);
    cboDefinitions->clear();
    // Without a result the list simply stays empty, and the rest of the form still loads.
    if (const auto candidates = GetCloneCandidates()) {
        for (const CategoryItem& item : *candidates)
            cboDefinitions->addItem(item.name, item.logTypeId);
    }
    // QComboBox selects the first item added to an empty list. Dropping that selection makes the
    // user pick a category before Clone is enabled.
    cboDefinitions->setCurrentIndex(-1);
    GetDEEditDefinition(m_logTypeId);
    // Applied after the lines are read, because a locked line writes its own notice into the same
    // label; the notice for the whole category has to win.
    if (m_categoryLocked) {
        lblLocked->setText(QStringLiteral("This Logbook Category is LOCKED and may not be changed."));
        lblLocked->show();
        for (QWidget* control :
             {static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdDelete),
              static_cast<QWidget*>(cmdClear), static_cast<QWidget*>(cmdClone), static_cast<QWidget*>(cmdC2DE),
              static_cast<QWidget*>(cboDefinitions)})
            control->hide();
        chkEncrypt->setEnabled(false);
        chkDoNotPrint->setEnabled(false);
    }
    // Filling the form is not a change by the user. Flag and editor values are set as the starting
    // point here, so that closing an untouched window asks nothing.
    m_changed = false;
    keepShownLine();
}

// Sets up one heading row and kLines rows for the design. The last four columns have width 0: they
// carry values along with a row that the user does not see.
void frmDesignEdit::SetDesignGridHeadings()
{
    grdLabel->setCols(8);
    grdLabel->setRows(kLines + 1);
    grdLabel->setFixedRows(1);
    grdLabel->setFixedCols(0);
    const QStringList headings{kNumbers,
                               kDnP,
                               QStringLiteral("C2DE"),
                               QStringLiteral("Message Text"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0")};
    const int widths[] = {510, 510, 600, 2880, 0, 0, 0, 0};
    for (int col = 0; col < 8; ++col) {
        grdLabel->setTextMatrix(0, col, headings.at(col));
        grdLabel->setColWidth(col, widths[col]);
        grdLabel->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Writes the lines of the given category into the grid and the preview. Form_Load calls it for the
// category itself, cmdClone_Click for the one to copy. Only rows that have a stored line are
// touched, so the caller must start from empty rows. When the lines cannot be read, an error box
// is shown and the grid stays as it was.
void frmDesignEdit::GetDEEditDefinition(qint32 logTypeId)
{
    const auto lines = GetDEDesignLines(logTypeId);
    if (!lines) {
        Prompt::errorBoxOccurredAt(0, QStringLiteral("GetDEEditDefinition"), QStringLiteral("Module modDatabase"),
                                   QStringLiteral("The design could not be read."));
        return;
    }
    for (const DEDesignLine& line : *lines) {
        // Sequence numbers count from 0 and grid rows from 1: 0 goes to row 1 and 14 to row 15. A
        // 15 would give row 16, past the grid and the preview lists, so reading stops there with
        // an error; lines already placed remain.
        const int row = line.sequenceNo + 1;
        if (row < 1 || row > kLines) {
            Prompt::errorBoxOccurredAt(9, QStringLiteral("GetDEEditDefinition"), QStringLiteral("Module modDatabase"),
                                       QStringLiteral("Subscript out of range"));
            return;
        }
        grdLabel->setTextMatrix(row, ColNumbers, line.encryptThis ? kNumbers : QString());
        grdLabel->setTextMatrix(row, ColDnP, line.doNotPrint ? kDnP : QString());
        grdLabel->setTextMatrix(row, ColC2DE, QString::number(line.contact2DE));
        grdLabel->setTextMatrix(row, ColLabel, line.labelText);
        // Second copy of the label, which editing does not change. It lets gridRows report the
        // label as loaded next to the label as it is now.
        grdLabel->setTextMatrix(row, ColLoaded, line.labelText);
        grdLabel->setTextMatrix(row, ColDesignID, QString::number(line.designId));
        QLabel* caption = lblLabel.at(row - 1);
        caption->setText(line.labelText);
        caption->show();
        txtTextBox.at(row - 1)->show();
        // A single locked line takes Clear All and Clone away for the whole design, since both
        // empty every row, locked ones included. The link button also goes, but setLineButtonsFor
        // brings it back on an unlocked row.
        if (line.mvciLocked) {
            caption->setStyleSheet(QStringLiteral("color: red;"));
            grdLabel->setTextMatrix(row, ColLocked, kLocked);
            lblLocked->setText(QStringLiteral("The Labels in Red are LOCKED and may not be changed."));
            lblLocked->show();
            for (QWidget* control : {static_cast<QWidget*>(cmdClear), static_cast<QWidget*>(cmdClone),
                                     static_cast<QWidget*>(cmdC2DE), static_cast<QWidget*>(cboDefinitions)})
                control->hide();
        } else {
            caption->setStyleSheet(QString());
            grdLabel->setTextMatrix(row, ColLocked, QString());
        }
    }
    // A new design has nothing to click on yet, so the first row is made current and the first
    // label can be added straight away.
    if (lines->isEmpty()) {
        grdLabel->setRow(1);
        cmdAdd->setEnabled(true);
    }
}

// Shows or hides the line buttons to suit the lock of one row. It must leave a locked category
// alone, or selecting an unlocked row would bring back the buttons that Form_Load hid.
void frmDesignEdit::setLineButtonsFor(int row)
{
    if (m_categoryLocked)
        return;
    const bool locked = grdLabel->TextMatrix(row, ColLocked) == kLocked;
    cmdAdd->setVisible(!locked);
    cmdDelete->setVisible(!locked);
    cmdC2DE->setVisible(!locked);
}

// Copies a grid row into the editors and makes it the current row. The row must lie between 1 and
// kLines; the callers check this.
void frmDesignEdit::loadEditors(int row)
{
    grdLabel->setRow(row);
    grdLabel->setCol(0);
    grdLabel->setColSel(4);
    setLineButtonsFor(row);
    chkEncrypt->setChecked(grdLabel->TextMatrix(row, ColNumbers) == kNumbers);
    chkDoNotPrint->setChecked(grdLabel->TextMatrix(row, ColDnP) == kDnP);
    const QString code = grdLabel->TextMatrix(row, ColC2DE);
    // A row that never had a line has an empty cell, which counts as no link.
    showLinkCode(code.isEmpty() ? QStringLiteral("0") : code);
    txtLabel->setText(grdLabel->TextMatrix(row, ColLabel));
    m_editorRow = row;
    // Has to follow the last editor that is filled; taken earlier, the row's own values would look
    // like something the user typed.
    keepShownLine();
    txtLabel->setFocus();
}

// Takes the present editor values as the unchanged state that lineTyped compares against.
void frmDesignEdit::keepShownLine()
{
    m_shownLine = lineValues();
}

// The link code is appended because it lives in a member and not in one of the input controls.
QStringList frmDesignEdit::lineValues() const
{
    return TypedValues({txtLabel, chkEncrypt, chkDoNotPrint}) << m_linkCode;
}

// True when the editors differ from the values last loaded or added. It uses isHidden, which
// reports an explicit hide, whereas isVisible would also be false while the window itself is not
// shown.
bool frmDesignEdit::lineTyped() const
{
    // Only an Add the user may press takes the line into the design.
    return !cmdAdd->isHidden() && cmdAdd->isEnabled() && lineValues() != m_shownLine;
}

void frmDesignEdit::grdLabel_Click(int row)
{
    // Row 0 is the heading; a click there or outside the lines changes nothing.
    if (row < 1 || row > kLines)
        return;
    // The line typed is added to its own row first, or dropped, as the desk answers.
    if (row != m_editorRow && !MayLeaveWithChanges([this] { return lineTyped(); }, [this] { cmdAdd_Click(); })) {
        // Add and Delete act on the grid's current row, so that row must be the one whose values
        // the editors show.
        grdLabel->setRow(m_editorRow);
        return;
    }
    // Adding the pending line moves the editors to the row after it; loading the clicked row
    // afterwards makes the user's choice the one that counts.
    loadEditors(row);
    cmdDelete->setEnabled(!grdLabel->TextMatrix(row, ColLabel).trimmed().isEmpty());
    cmdC2DE->setEnabled(true);
    cmdAdd->setEnabled(true);
}

void frmDesignEdit::txtLabel_Change()
{
    cmdAdd->setDefault(true);
}

// Writes the editors into the current grid row and its preview line, then moves on to the next
// row. An empty label takes the line out of the preview. The design itself is not stored until
// Save.
void frmDesignEdit::cmdAdd_Click()
{
    gLastActivity = Clock::now();
    const int row = grdLabel->Row();
    if (row < 1 || row > kLines || m_categoryLocked || grdLabel->TextMatrix(row, ColLocked) == kLocked)
        return;
    QString text = txtLabel->text();
    if (text.isEmpty()) {
        // The line is taken out: its row forgets the line it was loaded with.
        grdLabel->setTextMatrix(row, ColLoaded, QString());
        lblLabel.at(row - 1)->hide();
        txtTextBox.at(row - 1)->hide();
    } else {
        // "Agent" becomes "Agent:". A label that already fills kDELabelLength loses its last
        // character to make room for the colon, and the editor shows the result.
        if (!text.endsWith(QLatin1Char(':'))) {
            // The colon must still fit the label's column.
            text = text.left(kDELabelLength - 1) + QLatin1Char(':');
            txtLabel->setText(text);
        }
        // Returns before the grid is touched and before keepShownLine, so the line still counts as
        // typed; askToClose relies on that to notice the refusal.
        if (text == QLatin1String(":")) {
            Prompt::msgBox(kLabelNote);
            txtLabel->setFocus();
            return;
        }
        lblLabel.at(row - 1)->show();
        txtTextBox.at(row - 1)->show();
    }
    lblLabel.at(row - 1)->setText(text);
    grdLabel->setTextMatrix(row, ColNumbers, chkEncrypt->isChecked() ? kNumbers : QString());
    grdLabel->setTextMatrix(row, ColDnP, chkDoNotPrint->isChecked() ? kDnP : QString());
    grdLabel->setTextMatrix(row, ColC2DE, m_linkCode);
    grdLabel->setTextMatrix(row, ColLabel, text);
    m_changed = true;
    // The values are now in the grid. This matters most on the last row, where no further row is
    // loaded and the line would otherwise still count as typed.
    keepShownLine();
    if (row < kLines) {
        loadEditors(row + 1);
        cmdDelete->setEnabled(true);
    }
}

void frmDesignEdit::cmdC2DE_Click()
{
    const int code = m_linkCode.toInt();
    // toInt gives 0 for text that is not a number, and a code without a button leaves the
    // selection as it is.
    if (code >= 0 && code < int(optC2DE.size()))
        optC2DE.at(code)->setChecked(true);
    picC2DE->show();
}

void frmDesignEdit::optC2DE_Click(int index)
{
    m_optionIndex = index;
}

void frmDesignEdit::cmdOKC2DE_Click()
{
    // The code goes only into the editor; the grid's C2DE cell changes when cmdAdd_Click writes
    // the row.
    showLinkCode(QString::number(m_optionIndex));
    picC2DE->hide();
}

// Resets a row and its preview line to the state without a line, including the lock mark and the
// red style. The loaded label goes too, so a label added here later is not paired with the old
// one. The row must lie between 1 and kLines, since row - 1 indexes the preview lists.
void frmDesignEdit::emptyRow(int row)
{
    for (int col : {ColNumbers, ColDnP, ColC2DE, ColLabel, ColLoaded, ColLocked})
        grdLabel->setTextMatrix(row, col, QString());
    grdLabel->setTextMatrix(row, ColDesignID, QStringLiteral("0"));
    lblLabel.at(row - 1)->setText(QString());
    lblLabel.at(row - 1)->setStyleSheet(QString());
    lblLabel.at(row - 1)->hide();
    txtTextBox.at(row - 1)->hide();
}

void frmDesignEdit::cmdDelete_Click()
{
    gLastActivity = Clock::now();
    const int row = grdLabel->Row();
    if (row < 1 || row > kLines || m_categoryLocked || grdLabel->TextMatrix(row, ColLocked) == kLocked)
        return;
    emptyRow(row);
    txtLabel->clear();
    showLinkCode(QStringLiteral("0"));
    // Emptying the editor is part of the deletion and must not count as a typed line.
    keepShownLine();
    cmdDelete->setEnabled(false);
    m_changed = true;
}

void frmDesignEdit::cmdClear_Click()
{
    gLastActivity = Clock::now();
    // The button is hidden as soon as one line is locked, so its hidden state also stands for that
    // case here.
    if (m_categoryLocked || cmdClear->isHidden())
        return;
    for (int row = 1; row <= kLines; ++row)
        emptyRow(row);
    txtLabel->clear();
    chkEncrypt->setChecked(false);
    chkDoNotPrint->setChecked(false);
    showLinkCode(QStringLiteral("0"));
    m_optionIndex = 0;
    cmdDelete->setEnabled(false);
    cmdC2DE->setEnabled(true);
    m_changed = true;
    txtLabel->setFocus();
    grdLabel->setRow(1);
    m_editorRow = 1;
    // Comes after all editors are reset, so the cleared first row is the new starting point.
    keepShownLine();
}

void frmDesignEdit::cboDefinitions_Click()
{
    cmdClone->setEnabled(cboDefinitions->currentIndex() >= 0);
}

void frmDesignEdit::cmdClone_Click()
{
    gLastActivity = Clock::now();
    if (m_categoryLocked || cmdClone->isHidden() || cboDefinitions->currentIndex() < 0)
        return;
    // The lines of this category are replaced by the other's: none of them can be renamed now.
    for (int row = 1; row <= kLines; ++row)
        emptyRow(row);
    // Rows for which the other category has no line stay empty, because the reading writes only
    // the rows it receives.
    GetDEEditDefinition(cboDefinitions->currentData().toInt());
}

// Returns one entry for each of the kLines rows, empty ones included, so a line's position is
// given by its row. A line loaded as "Agent:" and changed to "Desk Agent:" carries both texts,
// which is how a rename can be told from a new line.
QList<DEDesignRow> frmDesignEdit::gridRows() const
{
    QList<DEDesignRow> rows;
    for (int row = 1; row <= kLines; ++row) {
        DEDesignRow line;
        line.row = row;
        line.label = grdLabel->TextMatrix(row, ColLabel);
        line.loadedLabel = grdLabel->TextMatrix(row, ColLoaded);
        line.numbersOnly = grdLabel->TextMatrix(row, ColNumbers) == kNumbers;
        line.doNotPrint = grdLabel->TextMatrix(row, ColDnP) == kDnP;
        line.contact2DE = grdLabel->TextMatrix(row, ColC2DE);
        line.locked = grdLabel->TextMatrix(row, ColLocked) == kLocked;
        rows << line;
    }
    return rows;
}

// Called back by UpdateDEDefinition during the save. It shows the old and new labels as lists in
// matching order, and a count such as "20 of 250 entries".
void frmDesignEdit::showProgress(const QList<DELabelRename>& renames, int done, int total)
{
    static QElapsedTimer sinceRepaint;
    QStringList from, to;
    for (const DELabelRename& rename : renames) {
        from << rename.from;
        to << rename.to;
    }
    lblChangeFrom->setText(from.join(QStringLiteral("; ")));
    lblChangeTo->setText(to.join(QStringLiteral("; ")));
    lblChangeCount->setText(QString::number(done) + QStringLiteral(" of ") +
                            CountOf(total, QStringLiteral("entry"), QStringLiteral("entries")));
    picChange->show();
    // The window repaints now and then while the entries are rewritten; clicks wait.
    if (done == 0 || done == total || !sinceRepaint.isValid() || sinceRepaint.elapsed() > 100) {
        sinceRepaint.start();
        // Leaving out user input keeps a click on Save or Close from running in the middle of the
        // update.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Checks the right, the lock and the labels, in that order, and only then writes the log entry and
// the design. Returns true only when the design was stored and the dialog accepted, which
// askToClose passes on as its own answer.
bool frmDesignEdit::cmdSave_Click()
{
    // "Logbook Categories" of the Administration rights, which opened the designer from its pane.
    if (!RightAtClick(QStringLiteral("Administration"), 3, kAdministrationRefusal))
        return false;
    gLastActivity = Clock::now();
    if (m_categoryLocked)
        return false;
    QStringList labels;
    // Empty rows are left out, or two of them would count as duplicate labels.
    for (const DEDesignRow& row : gridRows()) {
        if (!row.label.isEmpty())
            labels << row.label;
    }
    if (const auto clash = FindDELabelClash(labels)) {
        Prompt::msgBox(clash->kind == DELabelClash::Kind::Duplicate ? duplicateMessage(clash->label)
                                                                    : containedMessage(clash->label, clash->other));
        return false;
    }
    WriteActivityLog(QStringLiteral("User: ") + gConciergeName + QStringLiteral(" Changed the Logbook Category: ") +
                     m_categoryName + QStringLiteral(" on: ") + Vb::auditDateText(Clock::now()) +
                     QStringLiteral(" at PC Named: ") + gComputerName);
    // A failed save was told by its box; the window stays with the design as the desk left it.
    if (UpdateDEDefinition(m_logTypeId, gridRows(), [this](const QList<DELabelRename>& renames, int done, int total) {
            showProgress(renames, done, total);
        }) != 0)
        return false;
    m_changed = false;
    // Set before accept, so that a close event raised by closing the dialog goes through without
    // asking again.
    m_closing = true;
    accept();
    return true;
}

// Returns true when the window may close. Both the grid and the line still in the editors count as
// changes.
bool frmDesignEdit::askToClose()
{
    if (!m_changed && !lineTyped())
        return true;
    // A line typed goes into the design before the design is saved, once Save's right is asked: a
    // refusal leaves the line typed where it was.
    return MayCloseWithChanges([this] {
        if (!RightAtClick(QStringLiteral("Administration"), 3, kAdministrationRefusal))
            return false;
        if (lineTyped())
            cmdAdd_Click();
        // If the line still counts as typed, cmdAdd_Click refused it, as it does for a lone colon.
        // The design is then not saved without it, and the window stays open.
        return !lineTyped() && cmdSave_Click();
    });
}

void frmDesignEdit::cmdExit_Click()
{
    if (!askToClose())
        return;
    gLastActivity = Clock::now();
    // When the question led to a save, cmdSave_Click has already accepted the dialog and set
    // m_closing; a reject now would overwrite that result.
    if (!m_closing) {
        m_closing = true;
        reject();
    }
}

// Handles closing from the title bar with the same question as the Close button. Once m_closing is
// set, the event passes without a second question.
void frmDesignEdit::closeEvent(QCloseEvent* event)
{
    if (m_closing || askToClose()) {
        if (!m_closing) {
            // Set before reject, because closing the dialog can bring another close event here,
            // which must not ask or reject again.
            m_closing = true;
            reject();
        }
        event->accept();
        return;
    }
    event->ignore();
}

void frmDesignEdit::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
