/*
 * Edits a message page set in memory: loading fills the grid with the rows and a hidden box with
 * the page head, deleting takes rows out of the grid and marks the editor dirty, and saving builds
 * the set again from grid and box. exec() does the load itself when it has not run yet. Both
 * buttons and the window's close box set m_closing once the close is settled, so the question
 * about unsaved changes is not put a second time. After a read error the editor can still be
 * looked through, but it writes nothing.
 */
#include "frmEditMsgCtr.h"

#include "MessagePages.h"
#include <platform/ProgramState.h>

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <startup/Globals.h>
#include <startup/MessageCenterPage.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct GridColumn
{
    const char* heading;
    int width; // twips
};
// The order here is the column order that the indices below rely on. The last two columns are
// filled on reading, but WriteMessageFile passes on only the first three.
const GridColumn kColumns[kPageColumns] = {
    {"Date and Time", 1500}, {"Sender Name", 2400}, {"Text of Message", 5835}, {"", 270}, {"0", 0}};

constexpr int kDateColumn = 0;
constexpr int kSenderColumn = 1;
constexpr int kTextColumn = 2;

} // namespace

frmEditMsgCtr::frmEditMsgCtr(const QString& pageFile, QWidget* parent) : QDialog(parent), m_pageFile(pageFile)
{
    setObjectName(QStringLiteral("frmEditMsgCtr"));
    setWindowTitle(QStringLiteral("Message Center Editor"));
    lblCaption = new QLabel(QStringLiteral("Message Center Editor"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    lblCaption->setFont(bold);
    grdMessage = new MSFlexGrid(this);
    grdMessage->setObjectName(QStringLiteral("grdMessage"));
    grdMessage->setWordWrap(true);
    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    // The box shows the chosen row; typing in it would not choose another.
    txtMessage->setReadOnly(true);
    txtMessage->setFixedHeight(90);
    cmdDelete = new QPushButton(QStringLiteral("Delete Message"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdSave = new QPushButton(QStringLiteral("Save All Changes"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Hidden store for the file names of the set: Form_Load fills it and GetMessageFile reads them
    // back from it.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    // Hidden store for the page head, kept so that WriteMessageFile can hand it over again with
    // the rows.
    txtHolding = new QPlainTextEdit(this);
    txtHolding->setObjectName(QStringLiteral("txtHolding"));
    txtHolding->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(grdMessage, 1);
    layout->addWidget(txtMessage);
    layout->addLayout(buttons);
    resize(10005 / kTwipsPerPixel + 60, 520);

    connect(grdMessage, &MSFlexGrid::DblClick, this, [this] { grdMessage_DblClick(grdMessage->MouseRow()); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmEditMsgCtr::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmEditMsgCtr::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmEditMsgCtr::cmdClose_Click);
    ForwardFunctionKeys(this);
}

// The order counts: the grid needs its columns before rows are put in, and List1 needs the file
// names before GetMessageFile reads them.
bool frmEditMsgCtr::Form_Load()
{
    m_loaded = true;
    FormatGrid();
    const bool general = m_pageFile == GeneralMessagePagePath();
    // A personal set is looked up by the initials of the logged-on user: "AB" gives
    // "MsgCtrAB.htm".
    PageFileName = general ? QStringLiteral("Messages.htm")
                           : QStringLiteral("MsgCtr") + gConciergeInitials + QStringLiteral(".htm");
    List1->clear();
    List1->addItems(MessagePageSetFiles(MessagePagesFolder(), PageFileName));
    const bool rows = GetMessageFile();
    EditorDirty = false;
    return rows;
}

void frmEditMsgCtr::FormatGrid()
{
    grdMessage->setFixedCols(0);
    // Row 0 is the heading, so message n lies on grid row n and a grid of fewer than two rows
    // holds no message.
    grdMessage->setRows(1);
    grdMessage->setCols(kPageColumns);
    for (int col = 0; col < kPageColumns; ++col) {
        grdMessage->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grdMessage->setColWidth(col, kColumns[col].width);
        grdMessage->setTextMatrix(0, col, QString::fromLatin1(kColumns[col].heading));
    }
}

bool frmEditMsgCtr::GetMessageFile()
{
    txtHolding->clear();
    QStringList files;
    for (int i = 0; i < List1->count(); ++i)
        files << List1->item(i)->text();
    const PageSetRead read = ReadMessagePageSet(files);
    // Returns before the grid is touched, which leaves just the heading row from FormatGrid.
    if (read.firstPageEmpty) {
        Prompt::msgBox(QStringLiteral("There are no messages to edit on your page."));
        return false;
    }
    txtHolding->setPlainText(read.head);
    grdMessage->setRedraw(false);
    // One more than the messages, for the heading: three messages make four rows. A message with
    // fewer fields than columns gets empty cells, since value() gives an empty string past the
    // end.
    grdMessage->setRows(1 + static_cast<int>(read.rows.size()));
    for (int row = 0; row < read.rows.size(); ++row) {
        for (int col = 0; col < kPageColumns; ++col)
            grdMessage->setTextMatrix(row + 1, col, read.rows.at(row).value(col));
    }
    grdMessage->setRedraw(true);
    grdMessage->resizeRowsToContents();
    if (read.error) {
        // What was read is shown, but a set written from part of it would lose the rest.
        m_readFailed = true;
        cmdSave->setEnabled(false);
        Prompt::msgBox(QStringLiteral("Error: ") + QString::number(read.error->number) +
                       QStringLiteral("\r\nProcedure:  GetMessageFile of Form frmEditMsgCtr\r\nMessage:") +
                       read.error->description);
    }
    return true;
}

bool frmEditMsgCtr::WriteMessageFile()
{
    gLastActivity = Clock::now();
    QList<QStringList> rows;
    // Starts at 1 to leave the heading out. With all messages deleted the list is empty, and the
    // write is made all the same.
    for (int row = 1; row < grdMessage->Rows(); ++row)
        rows << QStringList{grdMessage->TextMatrix(row, kDateColumn), grdMessage->TextMatrix(row, kSenderColumn),
                            grdMessage->TextMatrix(row, kTextColumn)};
    QString error;
    // EditorDirty is cleared only after a successful write, so after a failed one the next attempt
    // to close asks again.
    if (WriteMessagePageSet(m_pageFile, txtHolding->toPlainText(), rows, &error)) {
        EditorDirty = false;
        return true;
    }
    Prompt::msgBox(QStringLiteral("The message page could not be saved; it stays as it was.\r\n") + error,
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    return false;
}

void frmEditMsgCtr::grdMessage_DblClick(int mouseRow)
{
    // A double-click on the heading, outside the rows or in a grid without messages changes
    // nothing.
    if (grdMessage->Rows() < 2 || mouseRow < 1 || mouseRow >= grdMessage->Rows())
        return;
    grdMessage->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    // The current row set here is the one cmdDelete_Click removes later.
    grdMessage->setRow(mouseRow);
    grdMessage->setCol(0);
    grdMessage->setColSel(grdMessage->Cols() - 1);
    const QString text = grdMessage->TextMatrix(mouseRow, kTextColumn);
    // A message without text shows date and sender instead, such as "1/2/2024 > Front Desk". The
    // box must not stay empty, because cmdDelete_Click takes an empty box to mean that no message
    // was chosen.
    txtMessage->setPlainText(text.trimmed().isEmpty()
                                 ? grdMessage->TextMatrix(mouseRow, kDateColumn) + QStringLiteral(" > ") +
                                       grdMessage->TextMatrix(mouseRow, kSenderColumn)
                                 : text);
    cmdDelete->setFocus();
}

void frmEditMsgCtr::cmdDelete_Click()
{
    if (m_rightAtClick && !m_rightAtClick())
        return;
    gLastActivity = Clock::now();
    if (txtMessage->toPlainText().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the Message to be deleted by double-clicking on it.  Thank you."));
        return;
    }
    grdMessage->setSelectionMode(MSFlexGrid::SelectionMode::Free);
    // With two rows, the heading and one message, the grid is cut back to the heading; otherwise
    // the current row is removed.
    if (grdMessage->Rows() == 2)
        grdMessage->setRows(1);
    else
        grdMessage->RemoveItem(grdMessage->Row());
    // Emptying the box forces a new double-click before the next deletion; without it a second
    // click on the button would remove whatever row is current now.
    txtMessage->clear();
    EditorDirty = true;
}

void frmEditMsgCtr::cmdSave_Click()
{
    if (m_rightAtClick && !m_rightAtClick())
        return;
    // The test of the button also stops a direct call after a read error. When the write fails the
    // window stays open with its rows.
    if (!cmdSave->isEnabled() || !WriteMessageFile())
        return;
    closeByButton();
}

void frmEditMsgCtr::cmdClose_Click()
{
    gLastActivity = Clock::now();
    if (!offerToSave())
        return;
    closeByButton();
}

bool frmEditMsgCtr::offerToSave()
{
    // After a read error there is nothing that may be saved, so the window closes without asking
    // even if rows were deleted.
    if (!EditorDirty || m_readFailed)
        return true;
    // The right the Save button asks, asked of whoever is logged on as the question is answered.
    return MayCloseWithChanges([this] { return (!m_rightAtClick || m_rightAtClick()) && WriteMessageFile(); });
}

bool frmEditMsgCtr::Form_QueryUnload()
{
    if (m_closing)
        return false;
    return !offerToSave();
}

void frmEditMsgCtr::closeByButton()
{
    // Set before accept(), so that a close event on the way passes Form_QueryUnload without a
    // question.
    m_closing = true;
    accept();
}

void frmEditMsgCtr::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload()) {
        event->ignore();
        return;
    }
    // QDialog::closeEvent calls reject() on a visible dialog. With the flag set, reject() goes on
    // to the base class; without it, it would call close() again.
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmEditMsgCtr::reject()
{
    // Escape closes as the close box does.
    if (m_closing)
        QDialog::reject();
    else
        close();
}

int frmEditMsgCtr::exec()
{
    // A caller that runs Form_Load itself must heed a false result, because m_loaded is set by
    // then and exec() shows the window.
    if (!m_loaded && !Form_Load())
        return QDialog::Rejected;
    return QDialog::exec();
}
