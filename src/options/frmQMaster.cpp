/*
 * Builds and runs hand-made SQL against the main database in a dialog whose work area stays
 * covered until a key is accepted. Choosing a query type, a table and its fields builds up the
 * statement text; running it through ConsoleStore fills the result list and, for the orphan
 * checks, the key list. The delete buttons work from that key list, and m_keysFrom remembers which
 * check filled it, so a check has to run before its own delete. Handlers that run a statement,
 * delete rows, shift dates or edit the pick list first ask again whether the user still has the
 * right.
 */
#include "frmQMaster.h"

#include "ConsoleStore.h"
#include "DateShift.h"

#include <common/TextFormat.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/frmOtherData.h>
#include <common/frmShowRecord.h>
#include <common/modDatabaseOther.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <platform/db/Db.h>
#include <platform/db/Sql.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>
#include <startup/SupportPasscode.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>
#include <startup/modCryption.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

using DesignParts::named;

namespace {

const QString kConsoleRefusal = QStringLiteral("You are not authorized to use the Master Control Center.");

const QString kForm = QStringLiteral("Form frmQMaster");
// Marks in m_keysFrom that the archive check filled the key list. The other values stored there
// are query type indexes or -1 for none, so this number has to stay outside the range of the query
// types.
constexpr int kArchiveCheck = 100;

// The position of a caption is also its query type and its row in the group box, so the order has
// to follow the query type enum, and there must be at least QueryTypeCount entries because the
// constructor reads them with at().
const QStringList& queryCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Select Query"),      QStringLiteral("Update Query"),
        QStringLiteral("Duplicates Query"),  QStringLiteral("Orphan LogText"),
        QStringLiteral("Orphan MsgText"),    QStringLiteral("Orphan LogMsgs"),
        QStringLiteral("Orphan DEDesign"),   QStringLiteral("Orphan Messages (Non Log/No Text)"),
        QStringLiteral("OrphanX (Coded)"),
    };
    return captions;
}

// The fixed orphan checks: statement, the column that is Null for an orphan and the key column.
struct OrphanCheck
{
    QString sql;
    QString testColumn;
    QString keyColumn;
};

// Each statement is a LEFT JOIN from the table under test to its partner. A row without a partner
// still comes back, with Null in the partner's columns, and that Null in testColumn is what marks
// the orphan. The test column therefore has to be one that is filled in whenever a partner exists;
// otherwise matched rows would count as orphans too.
OrphanCheck fixedCheck(int type)
{
    switch (type) {
    case frmQMaster::OrphanLogText:
        return {QStringLiteral("SELECT LogText.LogID, EntryDate FROM LogText LEFT JOIN "
                               "Logbook ON LogText.LogID = Logbook.LogID;"),
                QStringLiteral("EntryDate"), QStringLiteral("LogID")};
    case frmQMaster::OrphanMsgText:
        return {QStringLiteral("SELECT MsgText.TimerID, ConciergeName FROM MsgText LEFT JOIN "
                               "MsgTimer ON MsgText.TimerID = MsgTimer.TimerID;"),
                QStringLiteral("ConciergeName"), QStringLiteral("TimerID")};
    // Only messages with a LogbookID above 0 are tested, because a message with 0 points to no
    // Logbook row and would come back as an orphan every time. Those messages are covered by the
    // OrphanMessages check.
    case frmQMaster::OrphanLogMsgs:
        return {QStringLiteral("SELECT TimerID, EnteredBy FROM MsgTimer LEFT JOIN "
                               "Logbook ON MsgTimer.LogbookID = Logbook.LogID Where MsgTimer.LogbookID > 0;"),
                QStringLiteral("EnteredBy"), QStringLiteral("TimerID")};
    case frmQMaster::OrphanDEDesign:
        return {QStringLiteral("SELECT DEDesign.LogTypeID, LogType FROM DEDesign LEFT JOIN "
                               "LogType ON DEDesign.LogTypeID = LogType.LogTypeID;"),
                QStringLiteral("LogType"), QStringLiteral("LogTypeID")};
    // Takes the messages the previous check leaves out, LogbookID = 0, and looks for those without
    // a text row. The key is the TimerID of MsgTimer, so the delete removes the message itself and
    // not a text.
    case frmQMaster::OrphanMessages:
        return {QStringLiteral("SELECT MsgTimer.TimerID, MsgDateTime, ConciergeName, MsgText FROM MsgTimer "
                               "LEFT JOIN MsgText ON MsgTimer.TimerID = MsgText.TimerID Where LogbookID = 0;"),
                QStringLiteral("MsgText"), QStringLiteral("TimerID")};
    // OrphanX has no fixed statement. Its callers build it from codedNames() before they would
    // come here; any other type gets three empty strings.
    default:
        return {};
    }
}

// The five names of the coded check as the catalogue spells them; empty when one does not
// name a table or a column of it.
struct CodedNames
{
    QString child, parent, join, key, test;
    // Testing one name is enough, because codedNames() returns either all five names or none.
    bool valid() const { return !child.isEmpty(); }
};

// Reads the boxes by position: child table, parent table, join column, key column of the child and
// test column of the parent. The SQL is later put together from the names returned here and not
// from the typed text, so text that matches no catalogue name never gets into a statement or a
// delete.
CodedNames codedNames(const QList<QLineEdit*>& boxes)
{
    const QSqlDatabase db = Db::main();
    CodedNames names;
    names.child = ConsoleStore::CatalogueTable(db, boxes.at(0)->text());
    names.parent = ConsoleStore::CatalogueTable(db, boxes.at(1)->text());
    // The column lookups below need both table names, so an unknown table ends the search here.
    if (names.child.isEmpty() || names.parent.isEmpty())
        return {};
    names.join = ConsoleStore::CatalogueColumn(db, names.child, boxes.at(2)->text());
    // The join column has to exist in both tables because the statement uses it on both sides of
    // the ON. The parent's spelling is only checked for presence; the statement uses the child's
    // spelling for both.
    const QString parentJoin = ConsoleStore::CatalogueColumn(db, names.parent, boxes.at(2)->text());
    names.key = ConsoleStore::CatalogueColumn(db, names.child, boxes.at(3)->text());
    names.test = ConsoleStore::CatalogueColumn(db, names.parent, boxes.at(4)->text());
    if (names.join.isEmpty() || parentJoin.isEmpty() || names.key.isEmpty() || names.test.isEmpty())
        return {};
    return names;
}

void refuseCodedNames()
{
    Prompt::msgBox(QStringLiteral("The five names of the coded check must name two tables of this database and "
                                  "their columns.  Please check them.  Thank you."),
                   Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

ClickLabel* picture(const QString& name, QStyle::StandardPixmap pixmap, const QString& tip)
{
    auto* image = named(new ClickLabel, name);
    image->setPixmap(CachedStandardIcon(pixmap).pixmap(32, 32));
    image->setToolTip(tip);
    return image;
}

// A row value as the result lines show it: Null as nothing.
QString lineValue(const QVariant& value)
{
    return value.isNull() || !value.isValid() ? QString() : value.toString();
}

// Finds a result column by name without regard to case and returns -1 when it is absent. With a
// repeated name the first one wins. Positions are looked up afterwards, not assumed, because the
// statement can be edited before it is run.
int columnOf(const QStringList& columns, const QString& name)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Builds the whole window in code and connects it. The handlers index the widget lists directly,
// so the order in which buttons and boxes are appended here is part of how they work.
frmQMaster::frmQMaster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmQMaster"));
    setWindowTitle(QStringLiteral("Master Control Center"));

    lblCaption = named(new QLabel(QStringLiteral("Master Control Center")), QStringLiteral("lblCaption"), 0);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    lblCaption->setFont(bold);
    cmdClose = DesignParts::button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    txtAdminKey = named(new QLineEdit, QStringLiteral("txtAdminKey"));
    txtAdminKey->setEchoMode(QLineEdit::Password);
    txtAdminKey->setMaxLength(10);
    txtAdminKey->setFixedWidth(90);
    imgCalculator = picture(QStringLiteral("imgCalculator"), QStyle::SP_ComputerIcon, QString());
    lblValue = named(new QLabel, QStringLiteral("lblValue"));
    lblValue->setMinimumWidth(40);

    imgDatabase = picture(QStringLiteral("imgDatabase"), QStyle::SP_DriveHDIcon, QStringLiteral("Database"));
    imgReset = picture(QStringLiteral("imgReset"), QStyle::SP_BrowserReload,
                       QStringLiteral("Double-click to bring every date up to this month"));
    imgOtherData = picture(QStringLiteral("imgOtherData"), QStyle::SP_FileDialogListView,
                           QStringLiteral("Double-click to edit the pick list"));

    cboTables = named(new QComboBox, QStringLiteral("cboTables"));
    cboTables->setEditable(true);
    // Text typed into the editable box is not added to the list. cboTables_Click() relies on this
    // when it takes a current index of 0 or more as a real table.
    cboTables->setInsertPolicy(QComboBox::NoInsert);
    cboTables->setMinimumWidth(200);
    lstFields = named(new QListWidget, QStringLiteral("lstFields"));
    auto* types = new QGroupBox(QStringLiteral("Query Type"));
    auto* typeGrid = new QGridLayout(types);
    for (int i = 0; i < QueryTypeCount; ++i) {
        // The grid row equals the query type, which lets the delete buttons below use the enum
        // values as row numbers.
        optQueryType << named(new QRadioButton(queryCaptions().at(i)), QStringLiteral("optQueryType"), i);
        typeGrid->addWidget(optQueryType.last(), i, 0);
    }
    // The delete buttons stand beside their checks: (3) LogText, (1) MsgText, (2) LogMsgs,
    // (0) DEDesign, (4) messages without text.
    for (int i = 0; i < 5; ++i) {
        cmdDelete << DesignParts::button(QStringLiteral("cmdDelete"), QStringLiteral("D"), i);
        cmdDelete.last()->setFixedWidth(28);
    }
    typeGrid->addWidget(cmdDelete.at(3), OrphanLogText, 1);
    typeGrid->addWidget(cmdDelete.at(1), OrphanMsgText, 1);
    typeGrid->addWidget(cmdDelete.at(2), OrphanLogMsgs, 1);
    typeGrid->addWidget(cmdDelete.at(0), OrphanDEDesign, 1);
    typeGrid->addWidget(cmdDelete.at(4), OrphanMessages, 1);
    cmdDeleteQueryKeys = DesignParts::button(QStringLiteral("cmdDeleteQueryKeys"), QStringLiteral("D"));
    cmdDeleteQueryKeys->setFixedWidth(28);
    typeGrid->addWidget(cmdDeleteQueryKeys, OrphanX, 1);

    auto* orphanRow = new QHBoxLayout;
    const QStringList orphanTexts = {QStringLiteral("File1"), QStringLiteral("File2"), QStringLiteral("KeyBoth"),
                                     QStringLiteral("KeyFile1"), QStringLiteral("TestField")};
    // The five boxes are read by position in codedNames(), so their order must stay: child,
    // parent, shared key, child key, test column.
    for (int i = 0; i < 5; ++i) {
        txtOrphan << named(new QLineEdit(orphanTexts.at(i)), QStringLiteral("txtOrphan"), i);
        orphanRow->addWidget(txtOrphan.last());
    }
    for (int i = 0; i < 2; ++i) {
        cmdTestArchive << DesignParts::button(QStringLiteral("cmdTestArchive"), QString::number(i + 1), i);
        cmdTestArchive.last()->setFixedWidth(28);
    }
    cmdTestArchive.at(0)->setToolTip(QStringLiteral("Identify Archived Logbook Entries"));
    cmdTestArchive.at(1)->setToolTip(QStringLiteral("Delete Archived Logbook Entries"));
    txtOther = named(new QLineEdit(QStringLiteral("ImportP")), QStringLiteral("txtOther"));
    txtOther->setFixedWidth(100);
    auto* archiveRow = new QHBoxLayout;
    archiveRow->addWidget(new QLabel(QStringLiteral("Archived Current:")));
    archiveRow->addWidget(cmdTestArchive.at(0));
    archiveRow->addWidget(cmdTestArchive.at(1));
    archiveRow->addSpacing(20);
    archiveRow->addWidget(new QLabel(QStringLiteral("Pick List:")));
    archiveRow->addWidget(txtOther);
    archiveRow->addStretch(1);

    txtQuery = named(new QPlainTextEdit, QStringLiteral("txtQuery"));
    txtQuery->setMinimumHeight(80);
    cmdFinalPrep = DesignParts::button(QStringLiteral("cmdFinalPrep"), QStringLiteral("Final Prep"));
    cmdRunQuery = DesignParts::button(QStringLiteral("cmdRunQuery"), QStringLiteral("Run Query"));
    cmdClearResults = DesignParts::button(QStringLiteral("cmdClearResults"), QStringLiteral("Clear"));
    cmdShowTest = DesignParts::button(QStringLiteral("cmdShowTest"), QStringLiteral("Test Panel"));

    // The test panel: the cipher and the card-number check.
    picOthers = named(new QGroupBox(QStringLiteral("Test Panel")), QStringLiteral("picOthers"));
    auto* testGrid = new QGridLayout(picOthers);
    for (int i = 0; i < 2; ++i) {
        txtTesting << named(new QLineEdit, QStringLiteral("txtTesting"), i);
        testGrid->addWidget(txtTesting.last(), i, 0, 1, 2);
    }
    cmdClear << DesignParts::button(QStringLiteral("cmdClear"), QString(), 0);
    cmdClear.last()->setFixedWidth(20);
    testGrid->addWidget(cmdClear.last(), 1, 2);
    // The second button sits at position 1 of the list but stands for function 2. The connections
    // below pass 0 and 2, the values cmdFunction_Click() tests for.
    cmdFunction << DesignParts::button(QStringLiteral("cmdFunction"), QStringLiteral("Encrypt"), 0)
                << DesignParts::button(QStringLiteral("cmdFunction"), QStringLiteral("Is Valid CC #"), 2);
    testGrid->addWidget(cmdFunction.at(0), 2, 0);
    testGrid->addWidget(cmdFunction.at(1), 2, 1);
    lblData << named(new QLabel, QStringLiteral("lblData"), 0) << named(new QLabel, QStringLiteral("lblData"), 1);
    testGrid->addWidget(new QLabel(QStringLiteral("Import File Name:")), 3, 0);
    testGrid->addWidget(lblData.at(0), 3, 1, 1, 2);
    testGrid->addWidget(new QLabel(QStringLiteral("Common Contacts Location:")), 4, 0);
    testGrid->addWidget(lblData.at(1), 4, 1, 1, 2);
    cmdClosePane = DesignParts::button(QStringLiteral("cmdClosePane"), QStringLiteral("Close"));
    testGrid->addWidget(cmdClosePane, 5, 1);
    picOthers->hide();

    m_working = new QWidget;
    auto* work = new QGridLayout(m_working);
    work->setContentsMargins(0, 0, 0, 0);
    auto* tableColumn = new QVBoxLayout;
    tableColumn->addWidget(new QLabel(QStringLiteral("Tables:")));
    tableColumn->addWidget(cboTables);
    tableColumn->addWidget(new QLabel(QStringLiteral("Fields:")));
    tableColumn->addWidget(lstFields, 1);
    work->addLayout(tableColumn, 0, 0, 5, 1);
    work->addWidget(types, 0, 1, 5, 1);
    work->addWidget(picOthers, 0, 2, 5, 1);
    work->addLayout(orphanRow, 5, 0, 1, 3);
    work->addLayout(archiveRow, 6, 0, 1, 3);
    work->addWidget(txtQuery, 7, 0, 1, 3);
    work->addWidget(DesignParts::widgetsInRow({cmdFinalPrep, cmdRunQuery, cmdClearResults, cmdShowTest}), 8, 0, 1, 3);
    work->setColumnStretch(2, 1);

    picScreen = named(new QWidget, QStringLiteral("picScreen"));
    auto* coverText = new QLabel(QStringLiteral("Requires Security Key to Activate"));
    QFont large = coverText->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 8);
    coverText->setFont(large);
    coverText->setAlignment(Qt::AlignCenter);
    auto* coverLayout = new QVBoxLayout(picScreen);
    coverLayout->addWidget(coverText);
    // The cover and the work area are two pages of one stack, so only one of them can be seen.
    // Adding picScreen makes the stack its parent, and setLocked() finds the stack again through
    // that parent.
    auto* stack = new QStackedWidget;
    stack->addWidget(picScreen);
    stack->addWidget(m_working);

    lstResults = named(new QListWidget, QStringLiteral("lstResults"));
    lstKeys = named(new QListWidget, QStringLiteral("lstKeys"));
    lstKeys->setFixedWidth(110);
    lstResults->setMinimumHeight(160);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption);
    top->addStretch(1);
    top->addWidget(txtAdminKey);
    top->addWidget(imgCalculator);
    top->addWidget(lblValue);
    top->addWidget(cmdClose);
    auto* left = new QVBoxLayout;
    left->addWidget(imgDatabase);
    left->addWidget(imgReset);
    left->addWidget(imgOtherData);
    left->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(stack, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lstResults, 1);
    bottom->addWidget(lstKeys);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(900, 640);

    connect(cmdClose, &QPushButton::clicked, this, &frmQMaster::cmdClose_Click);
    // textChanged also fires when the code clears the box, so clearing the key from
    // refusedAtClick() runs the handler too and locks the window.
    connect(txtAdminKey, &QLineEdit::textChanged, this, &frmQMaster::txtAdminKey_Change);
    connect(imgCalculator, &ClickLabel::clicked, this,
            [this] { imgCalculator_MouseUp(Qt::LeftButton, Qt::NoModifier); });
    // The right click arrives as a context menu request. That signal carries only a position, so
    // the connection below asks for the keyboard modifiers itself.
    imgCalculator->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(imgCalculator, &QWidget::customContextMenuRequested, this,
            [this] { imgCalculator_MouseUp(Qt::RightButton, QGuiApplication::queryKeyboardModifiers()); });
    // clicked is sent for the user's click and not for setChecked(), so optQueryType_Click() can
    // check its own button without calling itself again.
    for (int i = 0; i < QueryTypeCount; ++i)
        connect(optQueryType.at(i), &QRadioButton::clicked, this, [this, i] { optQueryType_Click(i); });
    // activated is sent only for a choice made by the user. The handlers that set the index to -1
    // therefore do not start cboTables_Click() and lose the text they are about to build.
    connect(cboTables, &QComboBox::activated, this, &frmQMaster::cboTables_Click);
    connect(lstFields, &QListWidget::itemClicked, this, &frmQMaster::lstFields_Click);
    connect(cmdFinalPrep, &QPushButton::clicked, this, &frmQMaster::cmdFinalPrep_Click);
    connect(cmdRunQuery, &QPushButton::clicked, this, &frmQMaster::cmdRunQuery_Click);
    connect(cmdClearResults, &QPushButton::clicked, this, &frmQMaster::cmdClearResults_Click);
    for (int i = 0; i < 5; ++i)
        connect(cmdDelete.at(i), &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
    connect(cmdDeleteQueryKeys, &QPushButton::clicked, this, &frmQMaster::cmdDeleteQueryKeys_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdTestArchive.at(i), &QPushButton::clicked, this, [this, i] { cmdTestArchive_Click(i); });
    connect(cmdShowTest, &QPushButton::clicked, this, &frmQMaster::cmdShowTest_Click);
    connect(cmdClosePane, &QPushButton::clicked, this, &frmQMaster::cmdClosePane_Click);
    connect(cmdFunction.at(0), &QPushButton::clicked, this, [this] { cmdFunction_Click(0); });
    connect(cmdFunction.at(1), &QPushButton::clicked, this, [this] { cmdFunction_Click(2); });
    connect(cmdClear.at(0), &QPushButton::clicked, this, [this] { cmdClear_Click(0); });
    connect(imgDatabase, &ClickLabel::clicked, this, &frmQMaster::imgDatabase_Click);
    connect(imgOtherData, &ClickLabel::doubleClicked, this, &frmQMaster::imgOtherData_DblClick);
    connect(imgReset, &ClickLabel::doubleClicked, this, &frmQMaster::imgReset_DblClick);
    connect(lstResults, &QListWidget::itemDoubleClicked, this, &frmQMaster::lstResults_DblClick);
    ForwardFunctionKeys(this);
    // Must come after all widgets exist, since it hides or shows several of them.
    setLocked(true);
}

// Needs a logon that may write and is an administrator, and on top of that one of two names: the
// support profile or the one in the site setting. Being an administrator alone is not enough.
bool frmQMaster::UserMayOpen()
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (!logon.writes() || !logon.administrator)
        return false;
    // A site setting, so that no person's name is fixed in the program.
    const QString queryMaster =
        GetValueFromKey(QStringLiteral("QueryMasterUser"), QStringLiteral("TOBY KRANE")).trimmed().toUpper();
    // Both sides are put in upper case, so the case in which the setting or the logon name was
    // entered does not matter.
    const QString name = gConciergeName.toUpper();
    return name == QLatin1String("SUPPORT PROFILE") || name == queryMaster;
}

// Returns true when the click must be dropped, so callers write "if refused, return" as their
// first step. Besides telling the user, it puts the window back under its cover, and the key has
// to be typed again.
bool frmQMaster::refusedAtClick()
{
    if (UserMayOpen())
        return false;
    RefuseAtClick(kConsoleRefusal);
    txtAdminKey->clear();
    // Needed even after the clear above: if the key box was empty already, no change signal is
    // sent and nothing else would lock the window.
    setLocked(true);
    return true;
}

// Fills the table list from the open main database and starts without a selection, so that no
// statement is begun for a table nobody chose. The window is locked on every load, whatever state
// it was left in.
void frmQMaster::Form_Load()
{
    cboTables->clear();
    cboTables->addItems(ConsoleStore::Tables(Db::main()));
    cboTables->setCurrentIndex(-1);
    setLocked(true);
}

bool frmQMaster::isLocked() const
{
    // isHidden() reports the flag set on the cover itself. isVisible() would also depend on the
    // dialog being on screen and would give the wrong answer before it is shown.
    return !picScreen->isHidden();
}

// The one place that switches between cover and work area. The three pictures at the left lie
// outside the stack, so they are hidden separately.
void frmQMaster::setLocked(bool locked)
{
    auto* stack = qobject_cast<QStackedWidget*>(picScreen->parentWidget());
    if (stack)
        stack->setCurrentWidget(locked ? picScreen : m_working);
    // The flag is set by hand as well as through the stack because isLocked() reads it.
    picScreen->setHidden(!locked);
    m_working->setHidden(locked);
    imgReset->setHidden(locked);
    imgOtherData->setHidden(locked);
    imgDatabase->setHidden(locked);
}

// Runs on every keystroke. An empty box locks, exactly four characters are tried, and any other
// length leaves the lock as it is: after an accepted key, a fifth character changes nothing, while
// emptying the box covers the window again.
void frmQMaster::txtAdminKey_Change()
{
    const QString typed = txtAdminKey->text();
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty()) {
        setLocked(true);
        return;
    }
    // A half-typed key is not tried. Typing four characters leads to one call of
    // TryConsoleAccessKey() and not four, which matters because that call can answer with a
    // lockout.
    if (trimmed.size() != 4)
        return;
    const ConsoleKeyTry outcome = TryConsoleAccessKey(typed);
    // Also locks a window that was open when the four characters now in the box are not accepted.
    setLocked(outcome != ConsoleKeyTry::Accepted);
    if (outcome == ConsoleKeyTry::LockedOut)
        Prompt::msgBox(kConsoleLockedOutMessage, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
}

void frmQMaster::imgCalculator_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (button == Qt::LeftButton) {
        lblValue->clear();
        return;
    }
    // The modifiers must be Ctrl and nothing else; Ctrl with Shift is ignored.
    if (button != Qt::RightButton || modifiers != Qt::ControlModifier)
        return;
    lblValue->setText(ConsoleSupportCode(Clock::today()));
    // The sleep below blocks the event loop, so without an immediate repaint the text would be
    // cleared again before it was ever drawn.
    lblValue->repaint();
    QThread::msleep(500);
    lblValue->clear();
}

// The count decides where lstFields_Click() puts its commas, so it has to be reset whenever the
// statement text is started afresh.
void frmQMaster::resetFieldCounter()
{
    m_fieldCount = 0;
}

// Starts a new query of the given type: everything left from the previous one is emptied, and for
// the orphan checks the full statement is written at once. For the first three types the text
// stays empty until a table is chosen.
void frmQMaster::optQueryType_Click(int index)
{
    m_queryTypeIndex = index;
    m_queryType = queryCaptions().value(index);
    if (index >= 0 && index < optQueryType.size())
        optQueryType.at(index)->setChecked(true);
    resetFieldCounter();
    cboTables->setCurrentIndex(-1);
    cboTables->setEditText(QString());
    lstFields->clear();
    txtQuery->clear();
    lstResults->clear();
    lstKeys->clear();
    // The key list was just emptied, so no check owns it any more and the delete buttons refuse
    // until one is run.
    m_keysFrom = -1;
    cboTables->setFocus();
    if (index == OrphanX) {
        const CodedNames names = codedNames(txtOrphan);
        if (!names.valid()) {
            refuseCodedNames();
            return;
        }
        // With the boxes holding A, B, K, ID and T, and all of them found in the catalogue, this
        // gives SELECT A.ID, B.T FROM A LEFT JOIN B ON A.K = B.K; and rows with a Null T are the
        // orphans.
        txtQuery->setPlainText(QStringLiteral("SELECT ") + names.child + QLatin1Char('.') + names.key +
                               QStringLiteral(", ") + names.parent + QLatin1Char('.') + names.test +
                               QStringLiteral(" FROM ") + names.child + QStringLiteral(" LEFT JOIN ") + names.parent +
                               QStringLiteral(" ON ") + names.child + QLatin1Char('.') + names.join +
                               QStringLiteral(" = ") + names.parent + QLatin1Char('.') + names.join +
                               QLatin1Char(';'));
    } else if (index >= OrphanLogText) {
        txtQuery->setPlainText(fixedCheck(index).sql);
    }
}

// Begins the statement for the chosen table and lists its columns. In an orphan check the
// statement is left alone and only the columns are shown.
void frmQMaster::cboTables_Click()
{
    resetFieldCounter();
    const QString table = cboTables->currentIndex() >= 0 ? cboTables->currentText() : QString();
    if (table.isEmpty()) {
        lstFields->clear();
        return;
    }
    if (m_queryTypeIndex == UpdateQuery)
        txtQuery->setPlainText(QStringLiteral("Update ") + table + QStringLiteral(" Set "));
    else if (m_queryTypeIndex == SelectQuery || m_queryTypeIndex == DuplicatesQuery)
        txtQuery->setPlainText(QStringLiteral("Select "));
    lstFields->clear();
    lstFields->addItems(ConsoleStore::Columns(Db::main(), table));
}

// Appends the clicked field to the statement. For a Select the text grows as "Select A", then
// "Select A, B, ", then "Select A, B, C, ": the second click puts the comma before its field, and
// from then on each click leaves one behind. cmdFinalPrep_Click() takes off the last one.
void frmQMaster::lstFields_Click()
{
    QListWidgetItem* item = lstFields->currentItem();
    if (!item)
        return;
    const QString field = item->text();
    const QString table = cboTables->currentText();
    QString text = txtQuery->toPlainText();
    // True only for the second field, since the first click leaves no comma behind it.
    if (m_fieldCount == 1)
        text += QStringLiteral(", ");
    switch (m_queryTypeIndex) {
    case UpdateQuery:
        text += field + QStringLiteral(" = ~~");
        break;
    case SelectQuery:
        text += field;
        break;
    case DuplicatesQuery:
        // The grouped count in the plain SQL both engines take.
        text += field + QStringLiteral(" AS ") + field + QStringLiteral("Field, COUNT(*) AS NumberOfDups From ") +
                table + QStringLiteral(" GROUP BY ") + field + QStringLiteral(" HAVING COUNT(*) > 1");
        break;
    default:
        break;
    }
    if (m_fieldCount > 0)
        text += QStringLiteral(", ");
    ++m_fieldCount;
    txtQuery->setPlainText(text);
}

// To be pressed once, after the last field: "Select A, B, " becomes "Select A, B From T". A second
// press would add another From.
void frmQMaster::cmdFinalPrep_Click()
{
    QString text = txtQuery->toPlainText();
    // The comma is looked for one place before the end because the separator is a comma and a
    // space. With a single field there is none and nothing is cut.
    if (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char(','))
        text.chop(2);
    if (m_queryTypeIndex == SelectQuery)
        text += QStringLiteral(" From ") + cboTables->currentText();
    txtQuery->setPlainText(text);
}

// Handed to ConsoleStore as a callback, so the question can name the number of rows concerned:
// "This deletes 1 row." or "This deletes 3 rows."
bool frmQMaster::confirmRows(const QString& action, int rows) const
{
    return Prompt::msgBox(action + QStringLiteral(" ") + QString::number(rows) +
                              (rows == 1 ? QStringLiteral(" row.") : QStringLiteral(" rows.")) +
                              QStringLiteral("  Do you wish to continue?"),
                          Prompt::Buttons::YesNo, Prompt::Icon::Question) == Prompt::Answer::Yes;
}

// Runs the text as it stands in the box, including changes made by hand. The chosen query type,
// not the text, decides whether it goes to Change() or Select() and whether rows are tested as
// orphans.
void frmQMaster::cmdRunQuery_Click()
{
    if (refusedAtClick())
        return;
    const QString sql = txtQuery->toPlainText();
    ConsoleStore::Failure failure;
    auto showFailure = [&failure] {
        Prompt::errorBoxOccurredAt(failure.number, QStringLiteral("cmdRunQuery_Click"), kForm, failure.description);
    };
    // An update leaves the lists as they are and adds one line on success. A negative result
    // without a description shows no message.
    if (m_queryTypeIndex == UpdateQuery) {
        const int rows = ConsoleStore::Change(
            Db::main(), sql, [this](int count) { return confirmRows(QStringLiteral("This update changes"), count); },
            &failure);
        if (rows >= 0)
            lstResults->addItem(QStringLiteral("Update Query Completed Successfully"));
        else if (!failure.description.isEmpty())
            showFailure();
        return;
    }
    ConsoleStore::Rows rows;
    // The lists are emptied only after the statement has succeeded, so a faulty one leaves the
    // previous results and keys in place.
    if (!ConsoleStore::Select(Db::main(), sql, &rows, &failure)) {
        showFailure();
        return;
    }
    lstResults->clear();
    lstKeys->clear();
    const bool orphan = m_queryTypeIndex >= OrphanLogText;
    // Records the owner of the key list before it is filled; an ordinary Select leaves it without
    // one, and no delete button will accept it.
    m_keysFrom = orphan ? m_queryTypeIndex : -1;
    int testAt = -1;
    int keyAt = -1;
    if (m_queryTypeIndex == OrphanX) {
        const CodedNames names = codedNames(txtOrphan);
        if (names.valid()) {
            testAt = columnOf(rows.columns, names.test);
            keyAt = columnOf(rows.columns, names.key);
        }
    } else if (orphan) {
        testAt = columnOf(rows.columns, fixedCheck(m_queryTypeIndex).testColumn);
        keyAt = columnOf(rows.columns, fixedCheck(m_queryTypeIndex).keyColumn);
    }
    // An edited statement may no longer return the test or key column. Without both, orphans
    // cannot be told from other rows, so the run stops with an empty key list that belongs to no
    // check.
    if (orphan && (testAt < 0 || keyAt < 0)) {
        m_keysFrom = -1;
        failure = {0, QStringLiteral("The statement does not return the columns of this check.")};
        showFailure();
        return;
    }
    m_lastDesignKey = 0;
    int count = 0;
    for (const QVariantList& row : rows.values) {
        if (orphan) {
            // A value in the partner's column means the join found a match, so the row is no
            // orphan and is neither listed nor counted.
            if (!Sql::isNull(row.at(testAt)))
                continue;
            const qint64 key = row.at(keyAt).toLongLong();
            // Several DEDesign rows can share one LogTypeID, and a single delete by key removes
            // them all. Neighbouring repeats are listed once: keys 7, 7, 9 give the entries 7 and
            // 9, while the result list still shows three lines.
            if (m_queryTypeIndex != OrphanDEDesign || key != m_lastDesignKey)
                lstKeys->addItem(QString::number(key));
            m_lastDesignKey = key;
        }
        QString line;
        for (const QVariant& value : row)
            line += lineValue(value) + QStringLiteral(", ");
        lstResults->addItem(line);
        ++count;
    }
    lstResults->addItem(QStringLiteral("End of Query Results - ") +
                        CountOf(count, QStringLiteral("Record"), QStringLiteral("Records")) +
                        QStringLiteral(" Processed"));
}

void frmQMaster::cmdClearResults_Click()
{
    resetFieldCounter();
    cboTables->setCurrentIndex(-1);
    cboTables->setEditText(QString());
    lstFields->clear();
    txtQuery->clear();
    lstResults->clear();
    lstKeys->clear();
    m_keysFrom = -1;
    cboTables->setFocus();
}

// Reads the first count entries as numbers. The count is passed in because the archive check ends
// its list with a line that is not a key.
QList<qint64> frmQMaster::listedKeys(int count) const
{
    QList<qint64> keys;
    for (int i = 0; i < count; ++i)
        keys << lstKeys->item(i)->text().toLongLong();
    return keys;
}

// Common path of all orphan deletes: check the right, check that the key list came from this very
// check, delete with confirmation, then report each key. resultHead and resultTail are the words
// around the key in the report.
void frmQMaster::runOrphanDelete(int check, const QString& table, const QString& column, const QString& resultHead,
                                 const QString& resultTail)
{
    if (refusedAtClick())
        return;
    // Keys are bare numbers, and the same number may be a LogID in one table and a TimerID in
    // another. Using the list of another check would delete unrelated rows.
    if (m_keysFrom != check) {
        Prompt::msgBox(QStringLiteral("The key list was filled by another check.  Please run this check first.  "
                                      "Thank you."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    lstResults->clear();
    const QList<qint64> keys = listedKeys(lstKeys->count());
    if (keys.isEmpty())
        return;
    ConsoleStore::Failure failure;
    const QList<int> deleted = ConsoleStore::DeleteKeys(
        Db::main(), table, column, keys, [this](int rows) { return confirmRows(QStringLiteral("This deletes"), rows); },
        &failure);
    // One of three outcomes of DeleteKeys(): an empty list is a failure, a negative first entry
    // means the user answered No, and anything else means the rows are gone.
    if (deleted.isEmpty()) {
        Prompt::errorBoxOccurredAt(failure.number, check == OrphanX ? QStringLiteral("cmdDeleteQueryKeys_Click")
                                                                    : QStringLiteral("cmdDelete_Click"),
                                   kForm, failure.description);
        return;
    }
    if (!deleted.isEmpty() && deleted.first() < 0)
        return; // answered No: nothing deleted, the keys stay for another try
    for (qint64 key : keys)
        lstResults->addItem(resultHead + QString::number(key) + resultTail);
    // The keys no longer exist, so the list is given up and the check must be run again before the
    // next delete.
    lstKeys->clear();
    m_keysFrom = -1;
}

// The button numbers do not follow the order of the checks, so each one is matched here to its
// check, table and key column. These must agree with fixedCheck(), because the keys being deleted
// were read from its keyColumn.
void frmQMaster::cmdDelete_Click(int index)
{
    const QString deleted = QStringLiteral(" deleted.");
    switch (index) {
    case 3:
        runOrphanDelete(OrphanLogText, QStringLiteral("LogText"), QStringLiteral("LogID"),
                        QStringLiteral("Log Text for Key: "), deleted);
        break;
    case 1:
        runOrphanDelete(OrphanMsgText, QStringLiteral("MsgText"), QStringLiteral("TimerID"),
                        QStringLiteral("Message Text Entry for Key: "), deleted);
        break;
    case 2:
        runOrphanDelete(OrphanLogMsgs, QStringLiteral("MsgTimer"), QStringLiteral("TimerID"),
                        QStringLiteral("Message Entry for Key: "), deleted);
        break;
    case 0:
        runOrphanDelete(OrphanDEDesign, QStringLiteral("DEDesign"), QStringLiteral("LogTypeID"),
                        QStringLiteral("DE Design Entries for Key: "), deleted);
        break;
    case 4:
        runOrphanDelete(OrphanMessages, QStringLiteral("MsgTimer"), QStringLiteral("TimerID"),
                        QStringLiteral("Message Entry for Key: "), deleted);
        break;
    default:
        break;
    }
}

// Asks for the right before the catalogue is read; runOrphanDelete() asks once more on its own.
// The table and column of the delete come from codedNames(), so only names found in the catalogue
// reach it.
void frmQMaster::cmdDeleteQueryKeys_Click()
{
    if (refusedAtClick())
        return;
    const CodedNames names = codedNames(txtOrphan);
    if (!names.valid()) {
        refuseCodedNames();
        return;
    }
    runOrphanDelete(OrphanX, names.child, names.key, names.child + QStringLiteral(" Entries for Key: "),
                    QStringLiteral(" were deleted."));
}

// Button 0 looks for live entries that also exist in the archive, and button 1 deletes the ones
// found. The first fills the key list that the second needs.
void frmQMaster::cmdTestArchive_Click(int index)
{
    if (refusedAtClick())
        return;
    ConsoleStore::Failure failure;
    auto showFailure = [&failure] {
        Prompt::errorBoxOccurredAt(failure.number, QStringLiteral("cmdTestArchive_Click"), kForm,
                                   failure.description);
    };
    if (index == 0) {
        QList<ConsoleStore::ArchivedEntry> entries;
        lstResults->clear();
        lstKeys->clear();
        // Set before the search, so that a failed search leaves no owner for the list just
        // emptied.
        m_keysFrom = -1;
        if (!ConsoleStore::FindArchivedLiveEntries(Db::main(), &entries, &failure)) {
            showFailure();
            return;
        }
        int found = 0;
        for (const ConsoleStore::ArchivedEntry& entry : entries) {
            // Only entries equal to their archived copy may be deleted. One that differs holds
            // something the archive lacks, so it is reported and kept off the key list.
            if (entry.sameAsArchive) {
                lstKeys->addItem(QString::number(entry.logId));
                ++found;
            } else {
                lstResults->addItem(QStringLiteral("Logbook Entry for Key: ") + QString::number(entry.logId) +
                                    QStringLiteral(" differs from its archived copy and is kept."));
            }
        }
        // This closing line is added even when nothing was found, so the list always has one entry
        // more than it has keys.
        lstKeys->addItem(QString::number(found) + QStringLiteral(" Found"));
        m_keysFrom = kArchiveCheck;
        return;
    }
    if (m_keysFrom != kArchiveCheck) {
        Prompt::msgBox(QStringLiteral("The key list was filled by another check.  Please run this check first.  "
                                      "Thank you."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        return;
    }
    lstResults->clear();
    // Leaves out the closing "Found" line: with three keys the list has four entries and the first
    // three are read.
    const QList<qint64> keys = listedKeys(lstKeys->count() - 1);
    bool answered = true;
    const QList<qint64> deleted = ConsoleStore::DeleteArchivedLiveEntries(
        Db::main(), keys,
        [this, &answered](int rows) {
            // With no rows to delete there is nothing to ask, and going on counts as a Yes so that
            // the report below is still written. The answer is kept in a variable of the method
            // because an answer of No has to end it without a report.
            answered = rows == 0 || confirmRows(QStringLiteral("This deletes the live copy of"), rows);
            return answered;
        },
        &failure);
    if (!failure.description.isEmpty()) {
        showFailure();
        return;
    }
    if (!answered)
        return;
    // Every key asked for gets a line. A key that does not come back in the deleted list was not
    // removed, and its entry is reported as kept.
    for (qint64 key : keys) {
        lstResults->addItem(deleted.contains(key)
                                ? QStringLiteral("Logbook Entries for Key: ") + QString::number(key) +
                                      QStringLiteral(" were deleted.")
                                : QStringLiteral("Logbook Entry for Key: ") + QString::number(key) +
                                      QStringLiteral(" differs from its archived copy and is kept."));
    }
}

// The two settings are read each time the panel is opened, so it shows their present values.
void frmQMaster::cmdShowTest_Click()
{
    lblData.at(0)->setText(GetStringValue(QStringLiteral("ImportFileName")));
    lblData.at(1)->setText(GetStringValue(QStringLiteral("CommonContacts")));
    picOthers->show();
}

void frmQMaster::cmdClosePane_Click()
{
    picOthers->hide();
}

void frmQMaster::cmdFunction_Click(int index)
{
    if (index == 0) {
        txtTesting.at(1)->setText(EncryptStoredValue(txtTesting.at(0)->text()));
    } else if (index == 2) {
        // A copy is passed, so the first box keeps what was typed whatever the check does to its
        // argument.
        QString number = txtTesting.at(0)->text();
        txtTesting.at(1)->setText(EditCreditCardNumber(number, true) ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

void frmQMaster::cmdClear_Click(int index)
{
    if (index == 0) {
        txtTesting.at(0)->clear();
        txtTesting.at(1)->clear();
    }
}

// Clears the result list only, and only while a table from the list is selected. The key list and
// its owner stay, so a delete remains possible.
void frmQMaster::imgDatabase_Click()
{
    if (cboTables->currentIndex() >= 0)
        lstResults->clear();
}

void frmQMaster::imgOtherData_DblClick()
{
    if (refusedAtClick())
        return;
    frmOtherData editor(txtOther->text(), this);
    // The editor gets its own test of the right, to be asked while it is open. It refuses with the
    // same message but captures nothing of this window and so does not lock it.
    editor.setRightAtClick([] {
        if (UserMayOpen())
            return true;
        RefuseAtClick(kConsoleRefusal);
        return false;
    });
    editor.Form_Load();
    Prompt::showModal(&editor);
}

void frmQMaster::imgReset_DblClick()
{
    if (refusedAtClick())
        return;
    // Lives until the method returns, so it covers the question, the shift and any early return.
    clsMousePtr hourglass;
    QString question = QStringLiteral("Do you wish to reset all dates in the Database?");
    if (gCommonEvents && Db::isOpen(Db::kCommon))
        question += QStringLiteral("\n\nThe events of the shared events database ") + Db::common().databaseName() +
                    QStringLiteral(" are moved as well.");
    if (Prompt::msgBox(question, Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Failure is handled first and leaves the result list as it was. All other outcomes empty the
    // list and describe what happened.
    const DateShiftResult result = ShiftAllDates();
    if (result.outcome == DateShiftResult::Outcome::Failed) {
        Prompt::errorBoxOccurredAt(result.errorNumber, QStringLiteral("UpdateAllDates"),
                                   QStringLiteral("Module modDatabase"), result.error);
        return;
    }
    lstResults->clear();
    // An earlier shift whose shared events moved only now is told first.
    if (result.sharedEvents.finishedDays > 0)
        lstResults->addItem(QStringLiteral("The shared events have now moved forward by ") +
                            CountOf(result.sharedEvents.finishedDays, QStringLiteral("day"), QStringLiteral("days")) +
                            QStringLiteral(", as the rest of the database did before."));
    switch (result.outcome) {
    // Cannot be reached, since a failure has returned above; the case is there so that the switch
    // names this outcome too.
    case DateShiftResult::Outcome::Failed:
        break;
    case DateShiftResult::Outcome::EventsBehind:
        lstResults->addItem(QStringLiteral("No dates were changed."));
        break;
    case DateShiftResult::Outcome::NoEntries:
        lstResults->addItem(QStringLiteral("The Logbook holds no dated entries; no dates were changed."));
        break;
    case DateShiftResult::Outcome::Current:
        lstResults->addItem(QStringLiteral("All Dates are current and will not be changed."));
        break;
    case DateShiftResult::Outcome::Shifted:
    // Both outcomes moved the main dates and are reported alike; what is still missing from the
    // shared events is told after the switch.
    case DateShiftResult::Outcome::ShiftedEventsBehind:
        lstResults->addItem(
            QStringLiteral(
                "All Logbook, Event, Group, Rental, Reservation and Daily Diary Dates have been incremented by ") +
            CountOf(result.dayCount, QStringLiteral("day"), QStringLiteral("days")) + QLatin1Char('.'));
        // result.earliest is the date before the shift. With 5 March and a dayCount of 31, the
        // line says that it has become 5 April.
        lstResults->addItem(Vb::shortDate(result.earliest) + QStringLiteral(" has become ") +
                            Vb::shortDate(result.earliest.addDays(result.dayCount)));
        break;
    }
    // Events left behind are said in a box as well as in the list: the database is half moved.
    if (const QString behind = result.sharedEvents.behindText(); !behind.isEmpty()) {
        lstResults->addItem(behind);
        Prompt::msgBox(behind, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    }
}

// The viewer gets only the text of the line, not the row it came from. Without a current line it
// opens with an empty text.
void frmQMaster::lstResults_DblClick()
{
    QListWidgetItem* item = lstResults->currentItem();
    frmShowRecord viewer(item ? item->text() : QString(), this);
    viewer.Form_Load();
    Prompt::showModal(&viewer);
}

void frmQMaster::cmdClose_Click()
{
    accept();
}
