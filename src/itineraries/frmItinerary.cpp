/*
 * Turns a guest search into itineraries, for one guest or for everybody arriving on a date. The
 * grid grdGuestSearch has two layouts: "Name" lists guests, and double-clicking one lays the grid
 * out again as "Details" with that guest's entries, where a double-click goes to row removal
 * instead. The arrival panel covers this grid and lists its guests in a grid of its own; its print
 * run uses the covered grid as a work area, loading and printing one guest after another.
 * Form_Load lays out the grids and takes over the search text, which Form_Activate then uses to
 * start the first search.
 */
#include "frmItinerary.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/OutsidePrograms.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <printing/PrintRequest.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both prompts go into lblSelectedGuest, and which one is right depends on what a double-click
// does in the list on show.
const QString kSelectPrompt = QStringLiteral("Double-Click Guest Name to Select -->");
const QString kRemovePrompt = QStringLiteral("Double-Click Guest Name to Remove -->");
const QString kNoGuests = QStringLiteral("No Guests Found for the Last Name Selected");

// Column positions matter more than titles here: the double-click handler and the print run read
// the last name from column 2 and the first name from column 3. Moving a column means changing
// those reads and both places that build guest rows.
const QList<ItineraryWindowBase::GridColumn> kNameColumns = {{"Guest Name", 5340}, {"", 255},        {"Last Name", 0},
                                                             {"First Name", 0},    {"ProfileID", 0}, {"", -1}};

} // namespace

frmItinerary::frmItinerary(QWidget* parent)
    : ItineraryWindowBase(QStringLiteral("frmItinerary"), languageList(QStringLiteral("Not Used"), false), true, parent)
{
    setWindowTitle(QStringLiteral("Select Guest for Itinerary Creation"));
    lblCaption[0]->setText(QStringLiteral("Enter the Last Name:"));
    txtLastName = new QLineEdit(this);
    txtLastName->setObjectName(QStringLiteral("txtLastName"));
    cmdGuestSelect = new QPushButton(QStringLiteral("Select Guests by Last Name"), this);
    cmdGuestSelect->setObjectName(QStringLiteral("cmdGuestSelect"));
    cmdByADate = new QPushButton(QStringLiteral("Select Guests by Arrival Date"), this);
    cmdByADate->setObjectName(QStringLiteral("cmdByADate"));
    cmdGetSpaSoft = new QPushButton(QStringLiteral("Locate Guest in SpaSoft"), this);
    cmdGetSpaSoft->setObjectName(QStringLiteral("cmdGetSpaSoft"));

    auto* top = new QVBoxLayout;
    auto* search = new QGridLayout;
    search->addWidget(lblCaption[0], 0, 0);
    search->addWidget(txtLastName, 0, 1);
    search->addWidget(cmdGuestSelect, 1, 0);
    search->addWidget(cmdByADate, 1, 1);
    search->addWidget(cmdGetSpaSoft, 2, 0, 1, 2);
    top->addLayout(search);
    auto* guest = new QHBoxLayout;
    guest->addWidget(lblSelectedGuest);
    guest->addWidget(lblCaption[7], 1);
    top->addLayout(guest);
    buildLayout(top);

    // The arrival panel lies over the search controls and the grid.
    picFrame = new QWidget(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setAutoFillBackground(true);
    // The base class has already created this label, as it has lblCaption[6] and cmdClose[1];
    // giving them picFrame as parent makes them show and hide with the panel.
    lblCaption[5]->setParent(picFrame);
    lblCaption[5]->setText(QStringLiteral("Arrival Date:"));
    txtSelect[0] = new QLineEdit(picFrame);
    txtSelect[0]->setObjectName(QStringLiteral("txtSelect_0"));
    picDropDown[0] = new ClickLabel(QString(), picFrame);
    picDropDown[0]->setObjectName(QStringLiteral("picDropDown_0"));
    picDropDown[0]->setPixmap(DropDownArrow(false));
    cmdSearch = new QPushButton(QStringLiteral("Search"), picFrame);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    grdANames = new MSFlexGrid(picFrame);
    grdANames->setObjectName(QStringLiteral("grdANames"));
    grdANames->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);
    cmdPrintADate = new QPushButton(QStringLiteral("Print All Arrivals by Date"), picFrame);
    cmdPrintADate->setObjectName(QStringLiteral("cmdPrintADate"));
    lblCaption[6]->setParent(picFrame);
    lblCaption[6]->setText(
        QStringLiteral("Note: Print Preview Not Available, Itineraries will print to default printer."));
    lblCaption[6]->setWordWrap(true);
    cmdClose[1]->setParent(picFrame);
    auto* panel = new QVBoxLayout(picFrame);
    auto* date = new QHBoxLayout;
    date->addWidget(lblCaption[5]);
    date->addWidget(txtSelect[0]);
    date->addWidget(picDropDown[0]);
    date->addWidget(cmdSearch);
    date->addStretch(1);
    panel->addLayout(date);
    panel->addWidget(grdANames, 1);
    panel->addWidget(lblCaption[6]);
    auto* run = new QHBoxLayout;
    run->addWidget(cmdPrintADate);
    run->addStretch(1);
    run->addWidget(cmdClose[1]);
    panel->addLayout(run);
    picFrame->hide();

    // QCheckBox::clicked reports user clicks but not setChecked, so loading the stored setting in
    // Form_Load does not write it back.
    connect(chkNoTime, &QCheckBox::clicked, this, &frmItinerary::chkNoTime_Click);
    // QLineEdit::textEdited fires for typing but not for setText or clear. Filling in the search
    // text from code therefore leaves the default button alone.
    connect(txtLastName, &QLineEdit::textEdited, this, &frmItinerary::txtLastName_Change);
    connect(txtSelect[0], &QLineEdit::textEdited, this, &frmItinerary::txtSelect_Change);
    connect(cmdGuestSelect, &QPushButton::clicked, this, &frmItinerary::cmdGuestSelect_Click);
    connect(grdGuestSearch, &MSFlexGrid::DblClick, this, &frmItinerary::grdGuestSearch_DblClick);
    connect(cmdGetSpaSoft, &QPushButton::clicked, this, &frmItinerary::cmdGetSpaSoft_Click);
    connect(cmdByADate, &QPushButton::clicked, this, &frmItinerary::cmdByADate_Click);
    connect(picDropDown[0], &ClickLabel::clicked, this, &frmItinerary::picDropDown_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmItinerary::cmdSearch_Click);
    connect(grdANames, &MSFlexGrid::DblClick, this, &frmItinerary::grdANames_DblClick);
    connect(cmdPrintADate, &QPushButton::clicked, this, &frmItinerary::cmdPrintADate_Click);
    // Both Close buttons share one handler and the index tells them apart: 0 closes the window, 1
    // only hides the arrival panel.
    for (int i = 0; i < 2; ++i)
        connect(cmdClose[i], &QPushButton::clicked, this, [this, i] { cmdClose_Click(i); });
    resize(900, 560);
}

// Defined here because the header only declares GridListFill, and the unique_ptr needs the
// complete type to delete it. As a member, the fill is destroyed before the QWidget base deletes
// the child widgets.
frmItinerary::~frmItinerary() = default;

// Prepares the window without searching. The name put into txtLastName here is picked up by
// Form_Activate.
void frmItinerary::Form_Load(const QString& searchText)
{
    if (GetValueFromKey(QStringLiteral("SpaSoftPropertyID"), QStringLiteral("0")) == u"0") {
        // Without the spa link the two search buttons take its room.
        cmdGetSpaSoft->hide();
        // Integer arithmetic for 1.3 times the natural height: a hint of 25 gives 325 / 10 = 32.
        const int height = cmdGuestSelect->sizeHint().height() * 13 / 10;
        cmdGuestSelect->setMinimumHeight(height);
        cmdByADate->setMinimumHeight(height);
    }
    FormatEntriesGrid(QStringLiteral("Name"));
    FormatGuestGrid();
    resetOptions();
    showItineraryControls(false);
    if (!searchText.isEmpty())
        txtLastName->setText(searchText);
    chkNoTime->setChecked(GetValueFromKey(QStringLiteral("DNP_Itinerary_RefTime"), QString()).toLower() == u"true");
}

// A row count below 2 means that only the header row is there. The search then runs by itself if a
// last name is present; once rows are listed, activating the window again keeps them.
void frmItinerary::Form_Activate()
{
    selectCurrentLanguage();
    if (grdGuestSearch->Rows() < 2 && !txtLastName->text().isEmpty())
        cmdGuestSelect_Click();
    else
        setDefaultButton(cmdClose[0]);
}

// Switches what makes sense only once a guest is chosen. The spa button is enabled here with true
// only after the double-click handler has stored the guest's names, which cmdGetSpaSoft_Click may
// need.
void frmItinerary::showItineraryControls(bool shown)
{
    cmdPrintItinerary->setVisible(shown);
    cmdEmailItinerary->setVisible(shown);
    fraFrame->setVisible(shown);
    lblCaption[2]->setVisible(shown);
    cmdGetSpaSoft->setEnabled(shown);
}

void frmItinerary::chkNoTime_Click()
{
    // Form_Load compares this value in lower case with "true", so the spelling written here has to
    // stay a form of that word.
    SetValueFromKey(QStringLiteral("DNP_Itinerary_RefTime"),
                    chkNoTime->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmItinerary::txtLastName_Change()
{
    setDefaultButton(cmdGuestSelect);
}

void frmItinerary::txtSelect_Change()
{
    setDefaultButton(cmdSearch);
}

// The header text itself records the mode; there is no separate flag. The literal must match the
// first title in kNameColumns, or double-clicks on guests would be taken for row removals.
bool frmItinerary::isNameMode() const
{
    return grdGuestSearch->TextMatrix(0, 0) == u"Guest Name";
}

void frmItinerary::FormatEntriesGrid(const QString& mode)
{
    // Another layout of the grid: the guests still coming have no place in it.
    if (m_guestFill)
        m_guestFill->stop();
    // The stop above comes before the mode is looked at, so no late guest row can land among a
    // guest's entries.
    if (mode == u"Details") {
        formatGrid(grdGuestSearch, {{"Refer Date", 1200},
                                    {"Refer Time", 1200},
                                    {"Category", 1740},
                                    {"Arriving", 1200},
                                    {"", 255},
                                    {"Logbook Key", 0},
                                    {"Logbook Text", 0},
                                    {"Room Number", 0},
                                    {"Contact Key", 0},
                                    {"", -1}});
    } else if (mode == u"Name") {
        formatGrid(grdGuestSearch, kNameColumns);
    }
}

void frmItinerary::FormatGuestGrid()
{
    // Takes columns 0 to 4 and drops the last one. The name columns keep their positions, so rows
    // are built the same way for both guest grids.
    formatGrid(grdANames, kNameColumns.mid(0, 5));
}

void frmItinerary::cmdGuestSelect_Click()
{
    // A call arriving while this one is still running returns at once. The flag is cleared when
    // the fill has been started, not when its last row is in, so a new search can replace a list
    // that is still coming: FormatEntriesGrid stops the old fill first.
    if (m_searchBusy)
        return;
    m_searchBusy = true;
    picFrame->hide();
    FormatEntriesGrid(QStringLiteral("Name"));
    showItineraryControls(false);
    // The fill object is built on the first search and reused afterwards, so its callbacks must
    // not depend on anything belonging to a single search.
    if (!m_guestFill) {
        GridListFill<GuestNameRow>::Shape shape;
        // Cells follow the order of kNameColumns: display name, blank, last name, first name.
        shape.fillOf = [](const GuestNameRow& guest, int) -> MSFlexGrid::RowFill {
            return {{guest.displayName, QString(), guest.lastName, guest.firstName}};
        };
        shape.lastSelectedColumn = GridListFillBase::kNoSelection;
        // A name list that fails is no list, and shows no box.
        shape.failed = [this](const QSqlError&) {
            // If rows arrived before the failure, they stay and the label is left as it is; only a
            // grid with nothing but its header reports no guests.
            if (grdGuestSearch->Rows() < 2)
                lblSelectedGuest->setText(kNoGuests);
        };
        m_guestFill = std::make_unique<GridListFill<GuestNameRow>>(grdGuestSearch, shape);
    }
    lblCaption[7]->clear();
    // The callback picks the label from the row count: 0 rows gives the no-guests text, 1 or more
    // the prompt to select.
    m_guestFill->fill(GuestListReading(txtLastName->text()), VisibleGridRows(grdGuestSearch),
                      [this](qint32 rows, bool) { lblSelectedGuest->setText(rows == 0 ? kNoGuests : kSelectPrompt); });
    gLastActivity = Clock::now();
    m_searchBusy = false;
}

void frmItinerary::grdGuestSearch_DblClick()
{
    if (grdGuestSearch->Rows() < 2)
        return;
    setDefaultButton(cmdPrintItinerary);
    if (!isNameMode()) {
        removeRowUnderMouse(grdGuestSearch);
        return;
    }
    const int row = grdGuestSearch->MouseRow();
    // Row 0 is the header, so with 3 rows in the grid only rows 1 and 2 count as guests.
    if (row < 1 || row >= grdGuestSearch->Rows())
        return;
    // The names must be read before FormatEntriesGrid below replaces the layout they are stored
    // in.
    m_lastName = grdGuestSearch->TextMatrix(row, 2);
    m_firstName = grdGuestSearch->TextMatrix(row, 3);
    const QString name = m_firstName + QLatin1Char(' ') + m_lastName;
    lblSelectedGuest->setText(name);
    showProfileId(grdGuestSearch->TextMatrix(row, 5));
    FormatEntriesGrid(QStringLiteral("Details"));
    showItineraryControls(true);
    fillEntries(GetGuestDetails(m_lastName, m_firstName), ItineraryGrid::Guest);
    // For first name Ann and last name Lee this shows "(Ann Lee)".
    lblCaption[7]->setText(QLatin1Char('(') + name + QLatin1Char(')'));
}

void frmItinerary::cmdGetSpaSoft_Click()
{
    bool isNumber = false;
    // A profile number of 1 or more is used alone, with blank names: "1042" passes 1042. Text that
    // is no number, zero or a negative value passes 0 together with the names of the guest last
    // double-clicked.
    const qint32 profileId = chosenProfileId().trimmed().toInt(&isNumber);
    if (isNumber && profileId >= 1)
        CallSpaService(this, profileId, QString(), QString());
    else
        CallSpaService(this, 0, m_firstName, m_lastName);
}

// The panel is placed before it is shown because its width comes from the grid's current geometry.
// Changing to "Details" also stops a name list that is still filling underneath.
void frmItinerary::cmdByADate_Click()
{
    placeArrivalPanel();
    picFrame->show();
    picFrame->raise();
    FormatEntriesGrid(QStringLiteral("Details"));
    lblCaption[7]->clear();
    lblSelectedGuest->setText(kRemovePrompt);
    txtLastName->clear();
    fraFrame->show();
    cmdGetSpaSoft->setEnabled(false);
}

void frmItinerary::picDropDown_Click()
{
    // The position is the lower left corner of the date box in screen coordinates, so the calendar
    // opens directly beneath it.
    DropDownDateBox(txtSelect[0], this, txtSelect[0]->mapToGlobal(QPoint(0, txtSelect[0]->height())));
}

void frmItinerary::cmdSearch_Click()
{
    const QString typed = txtSelect[0]->text().trimmed();
    // Blank text never reaches the conversion; it gets the same message as an unreadable date.
    // Both return before FormatGuestGrid, so the previous guest list stays.
    const auto date = typed.isEmpty() ? std::nullopt : Vb::CDate(typed);
    if (!date) {
        Prompt::msgBox(QStringLiteral("Please enter a valid Arrival Date.  Thank you."));
        txtSelect[0]->setFocus();
        return;
    }
    FormatGuestGrid();
    QList<MSFlexGrid::RowFill> rows;
    for (const GuestNameRow& guest : GetGuestListA(*date))
        rows.append({{guest.displayName, QString(), guest.lastName, guest.firstName}});
    grdANames->AppendRows(rows);
    gLastActivity = Clock::now();
    setDefaultButton(cmdPrintADate);
}

void frmItinerary::grdANames_DblClick()
{
    removeRowUnderMouse(grdANames);
}

void frmItinerary::cmdPrintADate_Click()
{
    if (grdANames->Rows() < 2) {
        Prompt::msgBox(QStringLiteral("Please select a valid Arrival Date and search ") +
                       QStringLiteral("for guests.  Thank you."));
        return;
    }
    // A click while the run prints (a print window's event loop) starts nothing.
    if (m_runBusy)
        return;
    m_runBusy = true;
    FormatEntriesGrid(QStringLiteral("Details"));
    const auto date = Vb::CDate(txtSelect[0]->text().trimmed());
    // Text that does not convert to a date is passed on trimmed, as typed.
    const QString arrival = date ? Vb::dbDate(*date) : txtSelect[0]->text().trimmed();
    for (int row = 1; row < grdANames->Rows(); ++row) {
        // A guest whose step fails is skipped; the run goes on with the next.
        try {
            const QString last = grdANames->TextMatrix(row, 2);
            const QString first = grdANames->TextMatrix(row, 3);
            lblSelectedGuest->setText(first + QLatin1Char(' ') + last);
            fillEntries(GetGuestDetailsA(last, first, arrival), ItineraryGrid::Guest);
            // Row 0 is the header, so a guest without entries is not printed.
            if (grdGuestSearch->Rows() > 1)
                printItinerary(QStringLiteral("Guest Intinerary"), true);
        } catch (...) {
        }
    }
    // Removes the last guest's entries before the grid goes back to the "Name" layout.
    grdGuestSearch->setRows(1);
    FormatEntriesGrid(QStringLiteral("Name"));
    lblSelectedGuest->setText(kRemovePrompt);
    setDefaultButton(cmdClose[1]);
    m_runBusy = false;
}

void frmItinerary::cmdClose_Click(int index)
{
    gLastActivity = Clock::now();
    if (index == 0) {
        close();
        return;
    }
    picFrame->hide();
    setDefaultButton(cmdGuestSelect);
    lblSelectedGuest->setText(kSelectPrompt);
}

void frmItinerary::reportPrintFailure(const QString& description)
{
    // Only the description varies; the procedure and form names are fixed text and do not follow a
    // renaming.
    Prompt::errorBoxProcedure(0, description, QStringLiteral("cmdPrintItinerary_Click"),
                              QStringLiteral("Form frmItinerary"));
}

void frmItinerary::placeArrivalPanel()
{
    // 180 twips from the top, over the left part of the window.
    const int top = 12;
    // The panel belongs to no layout, so its place is worked out by hand, here and again after
    // each resize. With a window height of 560 the panel is 560 - 12 - 8 = 540 high, which leaves
    // 8 pixels free at the bottom.
    picFrame->setGeometry(8, top, grdGuestSearch->geometry().right() - 8, height() - top - 8);
}

void frmItinerary::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, and the panel is then fitted to the grid.
    ItineraryWindowBase::resizeEvent(event);
    placeArrivalPanel();
}
