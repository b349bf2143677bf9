// The restaurant list import page (tab 2) of the Interface Options window: the service's
// restaurants of the site's area are listed, looked up among the contacts, and added or linked.
#include "frmInterfaceOpt.h"

#include "InterfaceOptionsStore.h"
#include "RestaurantImport.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <contacts/ContactFilterInput.h>
#include <contacts/KeywordStore.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <startup/OptionReaders.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Hidden columns of the incoming list beyond the five shown.
constexpr int kIncomingColumns = 12;
// Column of grdSearch that holds the contact's id. It has to agree with the layout GetTheContactsB
// fills, because grdSearch_DblClick reads the chosen id from here.
constexpr int kContactIdColumn = 6;

// The list file's rows carry a restaurant id; one without it stops the listing, as a missing
// value always did.
constexpr int kInvalidUseOfNull = 94;

} // namespace

// Builds the page's widgets and wires their signals; loadImportPage sets the starting state. Each
// widget gets a parent or is placed in a layout of the page, so Qt's parent chain under picTab
// owns them and the member pointers only refer to them.
QWidget* frmInterfaceOpt::buildImportPage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QVBoxLayout(page);

    cmdImport = new QPushButton(QStringLiteral("Search List"), page);
    grdIncoming = newGrid(page);
    auto* top = new QHBoxLayout;
    top->addWidget(cmdImport);
    top->addWidget(new QLabel(QStringLiteral("Restaurant:"), page));
    lblData = new QLabel(page);
    lblData->setMinimumWidth(220);
    top->addWidget(lblData, 1);
    layout->addLayout(top);
    layout->addWidget(grdIncoming, 1);

    fraOneOfMany = new QGroupBox(QStringLiteral("Select by"), page);
    auto* options = new QHBoxLayout(fraOneOfMany);
    const QStringList captions = {QStringLiteral("Primary Name"), QStringLiteral("Address"), QStringLiteral("Keyword")};
    // The position in captions is also the search mode: optAccess_Click stores this index in
    // m_searchMode and cmdSearch_Click hands it to BuildWhereInterface. Reordering the captions
    // therefore changes what a search means.
    for (int index = 0; index < captions.size(); ++index) {
        auto* button = new QRadioButton(captions.at(index), fraOneOfMany);
        optAccess << button;
        options->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, index] { optAccess_Click(index); });
    }
    // Only clicked is connected, and setChecked does not emit it. So optAccess_Click does not run
    // here, where it would use lblSelect, txtSelect and grdSearch before they are created.
    optAccess.first()->setChecked(true);

    lblSelect = new QLabel(QStringLiteral("Enter Primary Name:"), page);
    txtSelect = new QLineEdit(page);
    txtSelect->setObjectName(QStringLiteral("txtSelect"));
    cboSelect = new QComboBox(page);
    cboSelect->setEditable(true);
    // The keyword box shares its place in the row with txtSelect; optAccess_Click shows one and
    // hides the other.
    cboSelect->hide();
    cmdSearch = new QPushButton(QStringLiteral("Search QR"), page);
    auto* search = new QHBoxLayout;
    search->addWidget(fraOneOfMany);
    search->addWidget(lblSelect);
    search->addWidget(txtSelect, 1);
    search->addWidget(cboSelect, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);

    grdSearch = newGrid(page);
    layout->addWidget(grdSearch, 1);

    lblRestaurant = new QLabel(page);
    // A hidden copy of m_chosenContactId, starting at the same 0 that means no contact is chosen.
    // showChosenContactId keeps the two equal.
    lblContactID = new QLabel(QStringLiteral("0"), page);
    lblContactID->hide();
    cmdSelect = new QPushButton(QStringLiteral("Update Selected Restaurant"), page);
    cmdAdd = new QPushButton(QStringLiteral("Add Restaurant"), page);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Contact:"), page));
    bottom->addWidget(lblRestaurant, 1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdAdd);
    layout->addLayout(bottom);

    SelectAllOnFocus(txtSelect);
    InstallComboAutoComplete(cboSelect);
    connect(cmdImport, &QPushButton::clicked, this, &frmInterfaceOpt::cmdImport_Click);
    connect(grdIncoming, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdIncoming_DblClick);
    connect(txtSelect, &QLineEdit::textChanged, this, &frmInterfaceOpt::txtSelect_Change);
    connect(cmdSearch, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSearch_Click);
    connect(grdSearch, &MSFlexGrid::DblClick, this, &frmInterfaceOpt::grdSearch_DblClick);
    connect(cmdAdd, &QPushButton::clicked, this, &frmInterfaceOpt::cmdAdd_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSelect_Click);
    return page;
}

// Puts the page in primary name mode, matching the radio button checked when the page was built.
// No contact or keyword is read here; those wait for a search or a change of mode.
void frmInterfaceOpt::loadImportPage()
{
    lblSelect->setText(QStringLiteral("Enter Primary Name:"));
    txtSelect->show();
    m_searchMode = 0;
}

// Checks the list file, the logbook category and the metropolitan area in that order, and stops at
// the first one missing with its own message. The category is not used for the listing itself; it
// is needed later, when cmdAdd_Click passes it to AddRestaurant.
void frmInterfaceOpt::cmdImport_Click()
{
    if (!RestaurantListSource(gNetworkPath).exists()) {
        Prompt::msgBox(QStringLiteral("You have not downloaded the Open Table List file (OTList.mdb)\r"
                                      "from our ftp site.  Please download the file and try again."));
        return;
    }
    const QString area = GetStringValue(QStringLiteral("MetroArea"));
    if (cboCategory->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("You must select the Logbook Category used for Open Table Reservations\r"
                                      "before importing the list.  Please select it and try again."));
        return;
    }
    // An area made only of blanks counts as undefined, but a usable one is passed on exactly as
    // stored, untrimmed.
    if (area.trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("You must define your Metropolitan Area before "
                                      "you import your restaurants.  Thank you."));
    } else {
        GetOpenTableIL(area);
    }
    gLastActivity = Clock::now();
}

// Refills grdIncoming and m_incoming together, so that data row n of the grid and entry n of the
// list describe the same restaurant. The other handlers rely on this to get from a grid row to the
// full record.
void frmInterfaceOpt::GetOpenTableIL(const QString& area)
{
    const QString procedure = QStringLiteral("GetOpenTableIL");
    const QString module = QStringLiteral("Module modDatabase");
    QString error;
    // The file is read before anything is cleared, so when reading fails the previous listing
    // stays on screen and usable.
    const auto rows = RestaurantListSource(gNetworkPath).rows(&error);
    if (!rows) {
        Prompt::errorBoxOccurredAt(0, procedure, module, error);
        return;
    }
    grdIncoming->setRows(grdIncoming->FixedRows());
    m_incoming.clear();
    for (const RestaurantRow& item : RowsToImport(*rows, area, ImportedListIds())) {
        // Rows listed before the bad one stay in both the grid and m_incoming, still in step,
        // because the check comes before either is extended.
        if (item.otId <= 0) {
            Prompt::errorBoxOccurredAt(kInvalidUseOfNull, procedure, module, QStringLiteral("Invalid use of Null"));
            return;
        }
        // The row count before growing is the index of the new last row. With one heading row and
        // an empty list, Rows() is 1, so the first restaurant goes to row 1 and becomes entry 0 of
        // m_incoming.
        const int row = grdIncoming->Rows();
        grdIncoming->setRows(row + 1);
        // The order here is the column order of the grid, and the count must stay equal to
        // kIncomingColumns, since the loop below reads that many entries. Column 5 is deliberately
        // filled with an empty text.
        const QStringList texts = {item.restaurant,
                                   FormatListPhone(item.phone),
                                   item.address,
                                   item.city,
                                   item.cuisine,
                                   QString(),
                                   item.state,
                                   item.postalCode,
                                   QString::number(item.otListId),
                                   item.neighborhood,
                                   item.price,
                                   QString::number(item.otId)};
        for (int col = 0; col < kIncomingColumns; ++col)
            grdIncoming->setTextMatrix(row, col, texts.at(col));
        m_incoming << item;
    }
}

// Accepts a row only if it is below the heading, inside the grid and backed by an entry of
// m_incoming. With one heading row and three restaurants, rows 1 to 3 are returned as they are,
// while 0 and 4 give -1. Callers use row - 1 as the list index.
int frmInterfaceOpt::incomingRow() const
{
    const int row = grdIncoming->Row();
    if (row < grdIncoming->FixedRows() || row >= grdIncoming->Rows() || row - 1 >= m_incoming.size())
        return -1;
    return row;
}

// Takes the current restaurant as the chosen one and at once looks for contacts with a similar
// name, so the desk can see whether to link it or add it. A double click outside the data rows
// just clears the choice.
void frmInterfaceOpt::grdIncoming_DblClick()
{
    const int row = incomingRow();
    if (row < 0) {
        showChosenIncoming(QString());
        return;
    }
    grdIncoming->setHighLight(true);
    const QString name = grdIncoming->TextMatrix(row, 0);
    showChosenIncoming(name);
    if (m_searchMode != 0) {
        // setChecked does not emit clicked, so the switch to primary name mode has to be made by
        // calling optAccess_Click as well.
        optAccess.first()->setChecked(true);
        optAccess_Click(0);
    }
    // Searches by the first word only, to find contacts whose names are written a little
    // differently: "Blue Door Cafe" searches for "Blue". A name without a blank is used whole.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    txtSelect->setText(blank < 0 ? name : name.left(blank));
    cmdSearch_Click();
}

// Changes the search mode and empties the old input and results, so that hits found under one mode
// are not left standing under another. Clearing a text that was not empty also fires
// txtSelect_Change, which drops the chosen contact.
void frmInterfaceOpt::optAccess_Click(int index)
{
    gLastActivity = Clock::now();
    m_searchMode = static_cast<qint16>(index);
    txtSelect->clear();
    txtSelect->hide();
    cboSelect->clear();
    cboSelect->hide();
    grdSearch->setRows(grdSearch->FixedRows());
    switch (index) {
    case 0:
    case 1:
        lblSelect->setText(index == 0 ? QStringLiteral("Enter Primary Name:") : QStringLiteral("Enter Address Data:"));
        txtSelect->show();
        txtSelect->setFocus();
        break;
    case 2:
        lblSelect->setText(QStringLiteral("Select Keyword:"));
        if (const auto keywords = GetAllKeywords()) {
            for (const KeywordItem& item : *keywords)
                cboSelect->addItem(item.keyword, item.keywordId);
        }
        // Adding items to an empty combo box selects the first one; -1 undoes that, so the desk
        // must pick a keyword.
        cboSelect->setCurrentIndex(-1);
        cboSelect->show();
        cboSelect->setFocus();
        break;
    default:
        break;
    }
}

// Results and chosen contact belong to the text they were searched with, so any edit discards
// both. This also runs when code sets the text to something different.
void frmInterfaceOpt::txtSelect_Change()
{
    showChosenContactId(0);
    lblRestaurant->clear();
    grdSearch->setRows(grdSearch->FixedRows());
    grdSearch->setHighLight(false);
}

void frmInterfaceOpt::cmdSearch_Click()
{
    showChosenContactId(0);
    const ContactFilterChoice choice = BuildWhereInterface(m_searchMode, txtSelect, cboSelect);
    // A refused choice leaves the results grid as it was, although the chosen contact has already
    // been reset above.
    if (!choice.refused) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The fill is kept in m_pickFill because rows may still arrive after this call returns;
        // the wait cursor covers only the call itself.
        GetTheContactsB(m_pickFill, grdSearch, choice.filter);
        QGuiApplication::restoreOverrideCursor();
    }
    gLastActivity = Clock::now();
}

void frmInterfaceOpt::grdSearch_DblClick()
{
    // Ignores a double click that arrives while an earlier one is still being handled.
    if (m_choosingContact)
        return;
    m_choosingContact = true;
    const int row = grdSearch->Row();
    if (row >= grdSearch->FixedRows() && row < grdSearch->Rows()) {
        grdSearch->setHighLight(true);
        // A cell that does not read as a number gives 0, which cmdSelect_Click treats as no
        // contact chosen.
        showChosenContactId(grdSearch->TextMatrix(row, kContactIdColumn).toInt());
        lblRestaurant->setText(grdSearch->TextMatrix(row, 0));
    }
    m_choosingContact = false;
}

// Removes the restaurant from the list and the grid together, keeping them in step. With one
// heading row, grid row 3 is entry 2. The last remaining data row goes by shrinking the grid to
// its heading instead of through RemoveItem.
void frmInterfaceOpt::dropIncoming(int row)
{
    m_incoming.removeAt(row - grdIncoming->FixedRows());
    if (grdIncoming->Rows() - grdIncoming->FixedRows() <= 1)
        grdIncoming->setRows(grdIncoming->FixedRows());
    else
        grdIncoming->RemoveItem(row);
}

// Forgets both halves of the choice, the incoming restaurant and the contact, but leaves the
// search results listed.
void frmInterfaceOpt::clearChoice()
{
    showChosenContactId(0);
    lblRestaurant->clear();
    showChosenIncoming(QString());
    grdSearch->setHighLight(false);
}

void frmInterfaceOpt::showChosenIncoming(const QString& name)
{
    m_chosenIncoming = name;
    lblData->setText(name);
}

void frmInterfaceOpt::showChosenContactId(qint32 contactId)
{
    m_chosenContactId = contactId;
    lblContactID->setText(QString::number(contactId));
}

namespace {

// A restaurant another desk has just imported leaves the list with a word to the desk; a failed
// write stays listed (its box has been shown) so the desk can try again.
bool leavesTheList(ImportResult result)
{
    if (result == ImportResult::AlreadyImported)
        Prompt::msgBox(AlreadyImportedMessage());
    return result != ImportResult::Failed;
}

} // namespace

// Adds the current incoming restaurant as a new contact. The right is asked again first, as the
// user logged on may have changed since the window opened.
void frmInterfaceOpt::cmdAdd_Click()
{
    if (!MayOpen())
        return;
    gLastActivity = Clock::now();
    if (m_chosenIncoming.isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select the Restaurant to Add."));
        return;
    }
    if (const int row = incomingRow(); row >= 0) {
        // With no category selected an empty text is passed on, not the text the box may show.
        const QString category = cboCategory->currentIndex() < 0 ? QString() : cboCategory->currentText();
        const ImportResult result = AddRestaurant(m_incoming.at(row - 1), category, BookingServiceHost());
        grdIncoming->setHighLight(false);
        if (leavesTheList(result))
            dropIncoming(row);
    }
    // The choice is cleared even after a failed write, so trying again starts with another double
    // click on the restaurant, which is still listed.
    clearChoice();
}

// Links the current incoming restaurant to the contact picked in grdSearch. Unlike adding, this
// needs a chosen contact, and any new search or edit of the search text resets that to 0.
void frmInterfaceOpt::cmdSelect_Click()
{
    if (!MayOpen())
        return;
    if (m_chosenContactId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Restaurant to Update."));
        gLastActivity = Clock::now();
        return;
    }
    if (const int row = incomingRow(); row >= 0) {
        const ImportResult result = LinkRestaurant(m_incoming.at(row - 1), m_chosenContactId);
        grdIncoming->setHighLight(false);
        if (leavesTheList(result))
            dropIncoming(row);
    }
    clearChoice();
    grdIncoming->setHighLight(false);
    gLastActivity = Clock::now();
}
