/*
 * Builds and runs a security audit tab. A design chosen by Kind supplies control names, columns,
 * export details and which option groups to create. load sets the starting scope and headings;
 * Reload then asks for the list of that scope and hands its reading to a row filler that the page
 * keeps. Rows may still be arriving when Reload returns, so sorting and exporting complete them
 * first. A failed card viewing is remembered in a hidden column, from which the row colours are
 * set again after a sort.
 */
#include "AuditPage.h"

#include <common/DesignParts.h>
#include <common/GridColors.h>
#include <common/GridListFill.h>
#include <common/GridRowsComing.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/modFlexGridSort.h>
#include <export/CsvWriter.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/CardNumbers.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using DesignParts::named;

// The date-and-time columns are a little wider than the original's, so the stamp shows whole in
// today's fonts.
struct Heading
{
    const char* text;
    int width; // twips; 0 hides the column
};

// What differs from tab to tab. The two bases are control indices in a numbering that runs across
// the tabs, so scope choice 2 on a tab with scopeBase 3 is optShowCC number 5. A base of -1 leaves
// the whole group out.
struct KindDesign
{
    const char* gridName;
    const char* dayBoxName;
    const char* deleteName;
    const char* question;
    int exportIndex;
    const char* exportFile;
    int exportLastColumn;
    const char* emptyMessage;
    int scopeBase; // the first optShowCC of the tab, -1 none
    int sortBase;  // the optSort of "Name" on the tab, -1 none
    QList<Heading> headings;
};

// Both card-view tabs share these columns and differ in the first heading alone. The zero-width
// last column has index 6 and carries the failed mark, so adding or removing a column means
// changing kFailedMarkColumn as well.
const QList<Heading> cardViewHeadings(const char* nameHeading)
{
    return {{nameHeading, 2460}, {"Date and Time", 1800}, {"Zedodidur", 1500}, {"Workstation", 1200},
            {"Reason", 3090},    {"", 240},               {"0", 0}};
}

// The designs are function-local statics, built on the first call and shared afterwards, so
// callers can keep the returned reference.
const KindDesign& design(AuditPage::Kind kind)
{
    static const KindDesign logons{"grdBadLogons",
                                   "txtDays",
                                   "cmdDeleteFL",
                                   "Press <Yes> to DELETE the Failed Logon Entries.",
                                   0,
                                   "FailedLogons.csv",
                                   3,
                                   "There are no Failed Logons to export.",
                                   6,
                                   -1,
                                   {{"Workstation", 1680},
                                    {"Date and Time", 1800},
                                    {"Logon Name", 1740},
                                    {"Password", 1740},
                                    {"", 240},
                                    {"0", 0},
                                    {"Encrypted", 0}}};
    static const KindDesign profileViews{"grdCCView",
                                         "txtDaysCC",
                                         "cmdDeleteCCV",
                                         "Press <Yes> to DELETE the Profile Credit Card Viewed Entries.",
                                         1,
                                         "ProfileCreditCardViews.csv",
                                         4,
                                         "There are no Profile CC Views to export.",
                                         0,
                                         0,
                                         cardViewHeadings("Profile Name")};
    // Scope options 3 to 5 and sort options 4 to 7 continue after those of the profile tab, 0 to 2
    // and 0 to 3, so that no index is used twice.
    static const KindDesign cardViews{"grdCCLView",
                                      "txtDaysCCL",
                                      "cmdDeleteCCViewL",
                                      "Press <Yes> to DELETE the Logbook Credit Card Viewed Entries.",
                                      2,
                                      "CreditCardViews.csv",
                                      4,
                                      "There are no Credit Card Views to export.",
                                      3,
                                      4,
                                      cardViewHeadings("Logbook Name")};
    static const KindDesign suspicious{"grdSA",
                                       "txtDaysSA",
                                       "cmdDeleteSA",
                                       "Press <Yes> to DELETE the Suspicious Activity Entries.",
                                       3,
                                       "SuspiciousActivity.csv",
                                       7,
                                       "There are no Suspicious Activity Entries to export.",
                                       -1,
                                       11,
                                       {{"Name", 1500},
                                        {"Date and Time", 1800},
                                        {"Zedodidur", 1500},
                                        {"Workstation", 1200},
                                        {"QR Module", 1230},
                                        {"Field", 1230},
                                        {"Data", 1590},
                                        {"", 240},
                                        {"0", 0},
                                        {"0", 0}}};
    switch (kind) {
    case AuditPage::Kind::LogonAttempts:
        return logons;
    case AuditPage::Kind::ProfileCardViews:
        return profileViews;
    case AuditPage::Kind::CardViews:
        return cardViews;
    // Suspicious leaves the switch and gets its design from the return below, which also gives the
    // function a result on every path.
    case AuditPage::Kind::Suspicious:
        break;
    }
    return suspicious;
}

// Where the card-view lists keep, out of sight, that a row was an unsuccessful attempt, so the
// mark moves with the row when the list is sorted.
constexpr int kFailedMarkColumn = 6;
const QString kFailedMark = QStringLiteral("U");

// The list as the CSV writer reads it: every cell masked as text leaving the program, and the
// list on screen left as it is.
class MaskedGridCsv : public CsvGrid
{
public:
    // The grid is borrowed and must outlive this adapter; cmdExport_Click keeps the adapter on the
    // stack for one export.
    explicit MaskedGridCsv(const MSFlexGrid* grid) : m_grid(grid) {}
    int rowCount() const override { return m_grid->Rows(); }
    int columnCount() const override { return m_grid->Cols(); }
    // Masking happens on each read, and the heading row passes through it like the others.
    QString cell(int row, int col) const override { return MaskOutgoingText(m_grid->TextMatrix(row, col)); }
    // A write is dropped: a later read of the same cell still gives the masked grid text and not
    // the value that was set.
    void setCell(int, int, const QString&) override {}

private:
    const MSFlexGrid* m_grid;
};

// Event filter for the grid of the Suspicious tab: a mouse move there makes the page hide its
// full-text box. As a child of the page it is deleted along with it.
class GridMouseWatch : public QObject
{
public:
    GridMouseWatch(AuditPage* page) : QObject(page), m_page(page) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_page->grdSA_MouseMove();
        // The base filter answers false, so the grid still receives the move and handles it as
        // usual.
        return QObject::eventFilter(watched, event);
    }

private:
    AuditPage* m_page;
};

} // namespace

// Registers a page maker under the number of each Kind, 8 to 11. No page is built here; that
// happens when a maker is called.
void AuditPage::addTo(frmConfigOpt::Hooks& hooks)
{
    for (const Kind kind : {Kind::LogonAttempts, Kind::ProfileCardViews, Kind::CardViews, Kind::Suspicious}) {
        // The kind is captured by value because the loop variable is gone by the time the maker
        // runs.
        hooks.pages.insert(int(kind), [kind](frmConfigOpt&, QWidget* panel) -> std::unique_ptr<ConfigOptPage> {
            return std::make_unique<AuditPage>(kind, panel);
        });
    }
}

// Lays out the choices, the list and the button line from top to bottom, without reading any rows.
// Option groups that the design leaves out are not created and their array entries stay null,
// which load and optSort_Click test before using them.
AuditPage::AuditPage(Kind kind, QWidget* panel) : QObject(panel), m_kind(kind)
{
    const KindDesign& look = design(kind);
    auto* page = new QVBoxLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    auto* choices = new QHBoxLayout;
    page->addLayout(choices);

    const char* scopeCaptions[3] = {"Show All", "Successful Attempts", "Unsuccessful Attempts"};
    if (look.scopeBase >= 0) {
        // The frames are numbered by tab: scope bases 0, 3 and 6 give frames 0, 1 and 2.
        auto* box = named(new QGroupBox(panel), QStringLiteral("fraShowCC"), look.scopeBase / 3);
        auto* column = new QVBoxLayout(box);
        for (int choice = 0; choice < 3; ++choice) {
            optShowCC[choice] = named(new QRadioButton(QString::fromLatin1(scopeCaptions[choice]), box),
                                      QStringLiteral("optShowCC"), look.scopeBase + choice);
            column->addWidget(optShowCC[choice]);
            // A button emits clicked when it is pressed but not on setChecked, so the handler can
            // check its own option without being run a second time.
            connect(optShowCC[choice], &QRadioButton::clicked, this, [this, choice] { optShowCC_Click(choice); });
        }
        choices->addWidget(box);
    }
    if (kind == Kind::CardViews) {
        auto* box = named(new QGroupBox(QStringLiteral("Select:"), panel), QStringLiteral("fraSelect"));
        auto* column = new QVBoxLayout(box);
        const char* captions[2] = {"Logbook", "Lost And Found"};
        for (int choice = 0; choice < 2; ++choice) {
            optSelect[choice] =
                named(new QRadioButton(QString::fromLatin1(captions[choice]), box), QStringLiteral("optSelect"), choice);
            column->addWidget(optSelect[choice]);
            connect(optSelect[choice], &QRadioButton::clicked, this, [this, choice] { optSelect_Click(choice); });
        }
        // The starting source is chosen here and not in load, which leaves this choice alone.
        optSelect[0]->setChecked(true);
        choices->addWidget(box);
    }
    if (look.sortBase >= 0) {
        auto* box = named(new QGroupBox(QStringLiteral("Sort by:"), panel), QStringLiteral("fraSort"));
        auto* column = new QVBoxLayout(box);
        const char* captions[4] = {"Name", "Date and Time", "Zedodidur", "Workstation"};
        // The Suspicious Activity tab numbers its sort options the other way round.
        const int step = kind == Kind::Suspicious ? -1 : 1;
        // On the Suspicious tab base 11 with step -1 numbers the options 11, 10, 9, 8; on the
        // CardViews tab base 4 with step 1 gives 4, 5, 6, 7. The handler receives the choice 0 to
        // 3 in both cases, never this number.
        for (int choice = 0; choice < 4; ++choice) {
            optSort[choice] = named(new QRadioButton(QString::fromLatin1(captions[choice]), box),
                                    QStringLiteral("optSort"), look.sortBase + step * choice);
            column->addWidget(optSort[choice]);
            connect(optSort[choice], &QRadioButton::clicked, this, [this, choice] { optSort_Click(choice); });
        }
        // Checking the option does not sort anything, since setChecked emits no clicked. The rows
        // stand as the list delivers them until an option is pressed.
        optSort[kind == Kind::Suspicious ? 1 : 0]->setChecked(true);
        choices->addWidget(box);
    }
    choices->addStretch(1);

    grid = named(new MSFlexGrid(panel), QString::fromLatin1(look.gridName));
    page->addWidget(grid, 1);
    if (kind == Kind::Suspicious) {
        // The box is a child of the grid so that it can lie over the list. It stays hidden until a
        // double click fills it.
        rtfShow = named(new QTextEdit(grid), QStringLiteral("rtfShow"));
        rtfShow->setReadOnly(true);
        rtfShow->hide();
        // Without tracking, Qt reports mouse moves only while a button is held down, and the box
        // would stay open when the pointer merely moves. The moves arrive at the viewport, so the
        // filter is installed there.
        grid->setMouseTracking(true);
        grid->viewport()->setMouseTracking(true);
        grid->viewport()->installEventFilter(new GridMouseWatch(this));
        connect(grid, &MSFlexGrid::DblClick, this, &AuditPage::grdSA_DblClick);
    }

    auto* buttons = new QHBoxLayout;
    cmdExport = DesignParts::button(QStringLiteral("cmdExport"), QStringLiteral("&Export"), look.exportIndex);
    cmdDelete = DesignParts::button(QString::fromLatin1(look.deleteName), QStringLiteral("Delete All Entries More Than"));
    // Parented now, ahead of the day box, so Tab takes the line from the left.
    for (QPushButton* button : {cmdExport, cmdDelete}) {
        // In a dialog Enter can press an auto-default button, which here could be the purge, so
        // both buttons have it switched off.
        button->setAutoDefault(false);
        button->setParent(panel);
    }
    txtDays = named(new QLineEdit(QStringLiteral("120"), panel), QString::fromLatin1(look.dayBoxName));
    txtDays->setFixedWidth(48);
    InstallKeyFilter(txtDays, &AllowNumericKeys);
    buttons->addWidget(cmdExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(txtDays);
    buttons->addWidget(new QLabel(QStringLiteral("Days Old"), panel));
    page->addLayout(buttons);
    connect(cmdExport, &QPushButton::clicked, this, &AuditPage::cmdExport_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &AuditPage::cmdDelete_Click);
}

// Prepares the scope and the headings but reads no rows; shown does that through Reload. The
// failed logons start with the unsuccessful attempts, the other tabs with everything.
void AuditPage::load()
{
    m_scope = m_kind == Kind::LogonAttempts ? QStringLiteral("Bad") : QStringLiteral("All");
    // The options are null on a tab without a scope group. Checking one does not run
    // optShowCC_Click, so m_scope is set separately above and the two must agree.
    if (optShowCC[0])
        optShowCC[m_kind == Kind::LogonAttempts ? 2 : 0]->setChecked(true);
    SetAuditGridHeadings();
}

AuditPage::~AuditPage() = default;

// Fixes the purge age at 360 days and disables the box, so that it cannot be typed over. The
// Suspicious tab keeps its own entry.
void AuditPage::lockForMaskedMode()
{
    if (m_kind == Kind::Suspicious)
        return;
    txtDays->setText(QStringLiteral("360"));
    txtDays->setEnabled(false);
}

// Leaves the grid with its heading row alone, which is why fewer than two rows means an empty list
// elsewhere. Columns of width 0 still hold text that TextMatrix can read, so they can carry data
// for the code.
void AuditPage::SetAuditGridHeadings()
{
    const QList<Heading>& headings = design(m_kind).headings;
    grid->setFixedCols(0);
    grid->setCols(int(headings.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    for (int col = 0; col < headings.size(); ++col) {
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setColWidth(col, headings.at(col).width);
        grid->setTextMatrix(0, col, QString::fromLatin1(headings.at(col).text));
    }
}

// Starts a fresh read for the current scope. The Suspicious list takes no scope, and the source
// choice counts on the CardViews tab alone, where optSelect exists.
void AuditPage::Reload()
{
    const AuditScope scope = AuditScopeFromText(m_scope);
    AuditList list;
    switch (m_kind) {
    case Kind::LogonAttempts:
        list = LogonAttemptsList(scope);
        break;
    case Kind::ProfileCardViews:
        list = CardViewsList(CardViewSource::Profile, scope);
        break;
    case Kind::CardViews:
        list = CardViewsList(optSelect[1]->isChecked() ? CardViewSource::LostAndFound : CardViewSource::Logbook, scope);
        break;
    case Kind::Suspicious:
        list = SuspiciousActivityList();
        break;
    }
    const Kind kind = m_kind;
    const bool cardViews = kind == Kind::ProfileCardViews || kind == Kind::CardViews;
    // The colour setting is read once per reload and not for each row. Text that is no number
    // becomes 0, which is black as an OLE colour; -1 is the value used for a line without a colour
    // of its own.
    const qint32 failedColour =
        cardViews ? GetStringValue(QStringLiteral("ColorIncomplete")).left(10).toInt() : qint32(-1);
    GridListFill<AuditRow>::Shape shape;
    // This function can still be called for later rows after Reload has returned, so it captures
    // copies and no references to locals.
    shape.fillOf = [kind, cardViews, failedColour](const AuditRow& row, int gridRow) {
        MSFlexGrid::RowFill line;
        line.texts = row.cells;
        if (cardViews) {
            // Short rows are padded so that the mark lands in column 6: five cells get one empty
            // text, and the mark follows as the seventh. This relies on a row bringing no more
            // than six cells.
            while (line.texts.size() < kFailedMarkColumn)
                line.texts << QString();
            line.texts << (row.unsuccessful ? kFailedMark : QString());
            // A failed viewing in the failure colour over the shown columns.
            line.fore = row.unsuccessful ? failedColour : -1;
            // Five columns means 0 to 4, the same span that colourRows paints after a sort; change
            // both together. The Suspicious branch likewise matches with eight, 0 to 7.
            line.coloredCols = 5;
        } else if (kind == Kind::Suspicious) {
            // Alternating backgrounds over the shown columns, whatever the alternate-colour option says.
            line.back = GridBandColor(gridRow);
            line.coloredCols = 8;
        }
        return line;
    };
    shape.lastSelectedColumn = GridListFillBase::kNoSelection;
    // The list is captured by value because a read can fail after this method has ended.
    shape.failed = [list](const QSqlError& error) { ShowAuditError(list, error); };
    // The filler is a member because it has to live on while rows are still coming. Assigning the
    // new one destroys the filler of the previous reload.
    m_fill = std::make_unique<GridListFill<AuditRow>>(grid, shape);
    m_fill->fill(list.reading, VisibleGridRows(grid));
}

void AuditPage::colourRows()
{
    if (m_kind == Kind::Suspicious) {
        // Alternating backgrounds over the shown columns, whatever the alternate-colour option says.
        for (int row = 1; row < grid->Rows(); ++row) {
            // Bands follow the position and not the entry, so they have to be laid again after a
            // sort: row 1 gets gGridAltColor2, row 2 gets gGridAltColor1, and so on.
            for (int col = 0; col <= 7; ++col)
                grid->setCellColors(row, col, -1, row % 2 == 0 ? gGridAltColor1 : gGridAltColor2);
        }
        return;
    }
    // The failed logons have neither sort options nor row colours.
    if (m_kind == Kind::LogonAttempts)
        return;
    const qint32 failedColour = GetStringValue(QStringLiteral("ColorIncomplete")).left(10).toInt();
    for (int row = 1; row < grid->Rows(); ++row) {
        // The mark moved along with its row, so the test holds wherever the entry stands now.
        const bool failed = grid->TextMatrix(row, kFailedMarkColumn) == kFailedMark;
        // Successful rows are given -1 explicitly, so that no failure colour stays behind on a
        // line that now shows another entry.
        for (int col = 0; col <= 4; ++col)
            grid->setCellColors(row, col, failed ? failedColour : -1, -1);
    }
}

void AuditPage::optShowCC_Click(int choice)
{
    static const QString scopes[3] = {QStringLiteral("All"), QStringLiteral("Good"), QStringLiteral("Bad")};
    if (choice < 0 || choice > 2)
        return;
    optShowCC[choice]->setChecked(true);
    // The scope is kept as text, using the same words as load; Reload turns it into an AuditScope.
    m_scope = scopes[choice];
    Reload();
}

void AuditPage::optSelect_Click(int choice)
{
    // The kind is tested first because the source options exist on the CardViews tab alone.
    if (m_kind != Kind::CardViews || choice < 0 || choice > 1)
        return;
    optSelect[choice]->setChecked(true);
    Reload();
}

// The choice is also the column to sort by, so name, stamp, Zedodidur and workstation must remain
// columns 0 to 3 on each tab that offers sorting.
void AuditPage::optSort_Click(int choice)
{
    // The options are null on the failed logons tab. Fewer than three rows means a heading with at
    // most one entry, where there is nothing to order.
    if (!optSort[0] || choice < 0 || choice > 3 || grid->Rows() < 3)
        return;
    optSort[choice]->setChecked(true);
    // The whole list is sorted, the rows still coming too.
    CompleteRows(grid);
    // The keys are copied before any row moves. The heading row is included so that a key's
    // position equals its grid row: the key of row 5 is keys.at(5).
    QList<QString> keys;
    keys.reserve(grid->Rows());
    for (int row = 0; row < grid->Rows(); ++row)
        keys << grid->TextMatrix(row, choice);
    // Newest first by the stamp text; the other columns alphabetically, whatever the letter case.
    const bool newestFirst = choice == 1;
    // Sorting starts at row 1, which keeps the heading in place. Comparing stamps as text follows
    // time only as long as their text runs from the largest unit to the smallest in fixed widths.
    SortFlexGridRows(grid, 1, grid->Rows() - 1, [&keys, newestFirst](int first, int second) {
        return newestFirst ? keys.at(first) > keys.at(second)
                           : keys.at(first).compare(keys.at(second), Qt::CaseInsensitive) < 0;
    });
    colourRows();
}

// Shows the whole "Data" text of the current row, column 6, in a read-only box. An empty list or a
// current row that is the heading is ignored.
void AuditPage::grdSA_DblClick()
{
    if (!rtfShow || grid->Rows() < 2 || grid->Row() < 1)
        return;
    rtfShow->setPlainText(grid->TextMatrix(grid->Row(), 6));
    // The viewport's geometry is given in the grid's coordinates, which are also those of the box,
    // so no mapping is needed. With a viewport at x 0 and 600 wide, the box starts at 300 and is
    // 300 wide.
    const QRect area = grid->viewport()->geometry();
    rtfShow->setGeometry(area.x() + area.width() / 2, area.y(), area.width() / 2, area.height());
    rtfShow->show();
    rtfShow->raise();
}

// Called for each move over the viewport. The box itself is not watched, so the pointer can move
// inside it without closing it.
void AuditPage::grdSA_MouseMove()
{
    if (rtfShow)
        rtfShow->hide();
}

void AuditPage::cmdExport_Click()
{
    const KindDesign& look = design(m_kind);
    if (grid->Rows() < 2) {
        Prompt::msgBox(QString::fromLatin1(look.emptyMessage));
        return;
    }
    // Rows still coming have to arrive first, or the file would end at those read so far.
    CompleteRows(grid);
    MaskedGridCsv csv(grid);
    const QString fileName = QString::fromLatin1(look.exportFile);
    // The file is opened only when the writer reports success.
    if (CreateCSVFile(csv, qint16(look.exportLastColumn), fileName))
        OpenCreatedFile(fileName);
}

// The right is checked before the question is put, and the purge runs only after a Yes; any other
// way out leaves the entries and the list as they were.
void AuditPage::cmdDelete_Click()
{
    if (!RightAtClick(QStringLiteral("Administration"), kConfigOptionsRight, kAdministrationRefusal))
        return;
    const KindDesign& look = design(m_kind);
    if (Prompt::msgBox(QString::fromLatin1(look.question) + QStringLiteral("\rPress <No> if you DO NOT wish to delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Listed in the order of Kind, whose values start at 8: CardViews is 10, and 10 - 8 = 2 picks
    // LogbookCardViews. A new Kind needs its place here too.
    static const AuditLog logs[4] = {AuditLog::LogonAttempts, AuditLog::ProfileCardViews, AuditLog::LogbookCardViews,
                                     AuditLog::Suspicious};
    // The age goes on as the text in the box, without being parsed here. The purge is not told
    // which scope or source the list shows.
    DeleteAuditEntries(logs[int(m_kind) - int(Kind::LogonAttempts)], txtDays->text());
    // Whatever the purge did, the list shows what is stored now, in the scope its option shows.
    Reload();
}
