// The three search pages: their controls, laid out as the desk knows them, and the Logbook page's
// preparation when its tab is chosen.
#include "SearchPagesPart.h"

#include "MainWindowGlobals.h"
#include "SearchDesign.h"
#include "frmSearch.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/MSFlexGrid.h>
#include <common/OtherDataFill.h>
#include <common/WindowHelpers.h>
#include <common/modDatabaseOther.h>
#include <logbook/CategoriesOffered.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;
using SearchDesign::datePicker;
using SearchDesign::grid;
using SearchDesign::option;
using SearchDesign::row;
using SearchDesign::sortList;

// The Logbook tab's index among the main tabs.
constexpr int kLogbookTab = 2;

// A frame of option buttons in rows.
QGroupBox* optionGrid(const QString& title, const QList<QList<QRadioButton*>>& rows)
{
    // Adding the buttons to the layout makes the box their parent. Radio buttons under one parent
    // exclude each other by default, so each box holds one choice.
    auto* group = new QGroupBox(title);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(0);
    // Rows may differ in length; a shorter one leaves its last cells empty.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            layout->addWidget(rows.at(r).at(c), r, c);
    return group;
}

// "Sort By:" above its list.
QWidget* sortBox(QComboBox* sortList)
{
    // Created without a parent; the layout that later receives the box takes it over.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(30));
    layout->addWidget(new QLabel(QStringLiteral("Sort By:")));
    layout->addWidget(sortList);
    return box;
}

// The prompt, the criterion's inputs (one kind shows at a time) and the Search button at the end.
QHBoxLayout* searchRow(QLabel* prompt, std::initializer_list<QWidget*> inputs, QPushButton* search)
{
    // A least width keeps the inputs from shifting when optAccess_Click puts a shorter or longer
    // prompt here.
    prompt->setMinimumWidth(px(2100));
    auto* layout = new QHBoxLayout;
    layout->setSpacing(px(60));
    layout->addWidget(prompt);
    for (QWidget* input : inputs) {
        // Text boxes and lists share one width, so swapping one for the other leaves the row
        // unchanged. Date pickers, buttons and check boxes keep their own size.
        if (qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input))
            input->setFixedWidth(px(4500));
        layout->addWidget(input);
    }
    // Takes up the room left by hidden inputs, which holds the Search button at the right end
    // whichever criterion is chosen.
    layout->addStretch(1);
    search->setMinimumWidth(px(1800));
    layout->addWidget(search);
    return layout;
}

// The small icon that clears an optional filter on a double-click.
ClickLabel* clearIcon(const QString& name)
{
    auto* icon = named(new ClickLabel, name);
    ShowStandardIcon(icon, QStyle::SP_DialogResetButton, 16);
    icon->setToolTip(QStringLiteral("Double-click to clear"));
    return icon;
}

// For captions of a single character, hence the small fixed width; the tooltip has to explain what
// the button switches.
QPushButton* toggleButton(const QString& name, const QString& caption, const QString& tooltip)
{
    auto* toggle = button(name, caption);
    toggle->setToolTip(tooltip);
    toggle->setFixedWidth(px(450));
    return toggle;
}

} // namespace

// Only keeps the window. The controls do not exist until the build methods have run, so these come
// before setUpSearchPages and prepareLogbookTab.
SearchPagesPart::SearchPagesPart(frmSearch& frame) : w(frame) {}

// Creates the Contacts controls, lays them out and returns the page for the caller to place.
// Controls that other parts of the window share, such as the search button and the result grid,
// are stored in the window's own members under this page's index. No signal is connected here;
// setUpSearchPages does that later.
QWidget* SearchPagesPart::buildContactsTab()
{
    auto* page = new QWidget;
    lblSelect[0] = named(new QLabel(QStringLiteral("Enter Primary Name:")), QStringLiteral("lblSelect"), 0);
    txtSelect[0] = named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    cboSelect[0] = named(new QComboBox, QStringLiteral("cboSelect"), 0);
    // Shares its place with the text box and comes into view only for the keyword criterion.
    cboSelect[0]->hide();
    chkStartWith = named(new QCheckBox(QStringLiteral("Starts With")), QStringLiteral("chkStartWith"));
    w.pbSearch[0] = button(QStringLiteral("pbSearch"), QString(), 0);
    // chkArea_Click rewrites this caption, and refills the list beside it, when the filter
    // switches between cities and areas.
    w.lblCaption[108] = named(new QLabel(QStringLiteral("City (Optional):")), QStringLiteral("lblCaption"), 108);
    cboCityNames = named(new QComboBox, QStringLiteral("cboCityNames"));
    cboCityNames->setMinimumWidth(px(2400));
    imgClearC = clearIcon(QStringLiteral("imgClearC"));
    chkArea = named(new QCheckBox(QStringLiteral("Area")), QStringLiteral("chkArea"));
    pbNewContact = button(QStringLiteral("pbNewContact"), QString());
    cmdImportC = button(QStringLiteral("cmdImportC"), QStringLiteral("Import Contacts"));
    // Stays hidden until prepareLogbookTab finds an import file for an authorized user.
    cmdImportC->hide();
    cmdContactCSV = button(QStringLiteral("cmdContactCSV"), QStringLiteral("Extract List to CSV File"));
    // The position of a caption fixes its option number: "Keyword" at position 3 becomes
    // optAccess[13], the value optAccess_Click tests for. Reordering the captions would change
    // what the options do.
    static const QStringList captions = {QStringLiteral("Primary Name"), QStringLiteral("Contact Data"),
                                         QStringLiteral("Address"),      QStringLiteral("Keyword"),
                                         QStringLiteral("None"),         QStringLiteral("Open Table")};
    for (int i = 0; i < captions.size(); ++i)
        optAccess[10 + i] = option(QStringLiteral("optAccess"), 10 + i, captions.at(i));
    // Mind the numbering: here the letterhead comes first, as 2, and plain paper is 3, while on
    // the Events page plain paper is 0 and the letterhead 1.
    optPaper[2] = option(QStringLiteral("optPaper"), 2, QStringLiteral("Letterhead"));
    optPaper[3] = option(QStringLiteral("optPaper"), 3, QStringLiteral("Plain Paper"));
    cmdPrintGLc = button(QStringLiteral("cmdPrintGLc"), QStringLiteral("Print Guest List"));
    // The number beside each text is the sort order's own and follows neither the position in the
    // list nor the criterion numbers: "Primary Name" sorts as 11 but is searched as option 10.
    cboContactSort = sortList(QStringLiteral("cboContactSort"), {{QStringLiteral("Rank and Name"), 10},
                                                                 {QStringLiteral("Primary Name"), 11},
                                                                 {QStringLiteral("Proximity"), 12},
                                                                 {QStringLiteral("Address"), 16},
                                                                 {QStringLiteral("City and Name"), 15},
                                                                 {QStringLiteral("Keyword"), 13},
                                                                 {QStringLiteral("Last Updated"), 17},
                                                                 {QStringLiteral("Rating and Name"), 14}});
    w.grdSearch[0] = grid(QStringLiteral("grdSearch"), 0);

    auto* selectBy = optionGrid(QStringLiteral("Select by"), {{optAccess[10], optAccess[11], optAccess[12]},
                                                              {optAccess[13], optAccess[14], optAccess[15]}});
    auto* guestList = new QGroupBox(QStringLiteral("Guest List"));
    auto* guestListLayout = new QHBoxLayout(guestList);
    guestListLayout->addWidget(optPaper[2]);
    guestListLayout->addWidget(optPaper[3]);
    guestListLayout->addWidget(cmdPrintGLc);
    // The number of contacts the last guest list printed.
    lblCountGL = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCountGL"));
    guestListLayout->addWidget(lblCountGL);

    auto* layout = new QVBoxLayout(page);
    // The text box and the keyword list are alternatives; optAccess_Click shows one, or neither.
    layout->addLayout(searchRow(lblSelect[0], {txtSelect[0], cboSelect[0], chkStartWith}, w.pbSearch[0]));
    layout->addLayout(row({w.lblCaption[108], cboCityNames, imgClearC, chkArea}));
    layout->addLayout(row({selectBy, sortBox(cboContactSort), guestList, pbNewContact, cmdContactCSV, cmdImportC}));
    // The stretch of 1 gives the grid all the height the rows above do not need.
    layout->addWidget(w.grdSearch[0], 1);
    return page;
}

// Builds the Events page in the same way as the Contacts page, with page index 1 for the shared
// controls and option numbers from 20.
QWidget* SearchPagesPart::buildEventsTab()
{
    auto* page = new QWidget;
    lblSelect[1] = named(new QLabel(QStringLiteral("Enter Event Name:")), QStringLiteral("lblSelect"), 1);
    txtEventSearch = named(new QLineEdit, QStringLiteral("txtEventSearch"));
    // Takes no part in the choice of criterion and has no handler; prepareLogbookTab fills it with
    // categories.
    cboSelect[1] = named(new QComboBox, QStringLiteral("cboSelect"), 1);
    cboSelect[1]->hide();
    // Neither the dates nor pbThrough[0] is hidden here. Choosing a criterion through
    // optAccess_Click leaves only the inputs that belong to it.
    datepickEventsFrom = datePicker(QStringLiteral("datepickEventsFrom"), 1500);
    datepickEventsTo = datePicker(QStringLiteral("datepickEventsTo"), 1500);
    pbThrough[0] = button(QStringLiteral("pbThrough"), QString(), 0);
    w.lblCaption[109] = named(new QLabel(QStringLiteral("Event Type (Optional):")), QStringLiteral("lblCaption"), 109);
    cboEventType = named(new QComboBox, QStringLiteral("cboEventType"));
    cboEventType->setMinimumWidth(px(2400));
    imgClearEvent = clearIcon(QStringLiteral("imgClearEvent"));
    w.pbSearch[1] = button(QStringLiteral("pbSearch"), QString(), 1);
    pbNewEvent = button(QStringLiteral("pbNewEvent"), QString());
    pbImportEvents = button(QStringLiteral("pbImportEvents"), QString());
    static const QStringList captions = {QStringLiteral("Event Date"), QStringLiteral("Event Name"),
                                         QStringLiteral("Location"), QStringLiteral("Updated Date"),
                                         QStringLiteral("None")};
    // Gives 20 for the event date up to 24 for None; optAccess_Click relies on 20 and 23 being the
    // two date criteria and on 21 and 22 taking text.
    for (int i = 0; i < captions.size(); ++i)
        optAccess[20 + i] = option(QStringLiteral("optAccess"), 20 + i, captions.at(i));
    // These numbers look like the criterion numbers but differ in meaning: 20 sorts by event name,
    // whereas option 20 searches by event date, and 21 is the other way round.
    cboEventSort = sortList(QStringLiteral("cboEventSort"), {{QStringLiteral("Event Name"), 20},
                                                             {QStringLiteral("Event Date"), 21},
                                                             {QStringLiteral("Location"), 22},
                                                             {QStringLiteral("Type of Event"), 23},
                                                             {QStringLiteral("Low Price"), 24},
                                                             {QStringLiteral("High Price"), 25}});
    w.grdSearch[1] = grid(QStringLiteral("grdSearch"), 1);
    // The reverse of the Contacts page's order, so code reading optPaper must know which page's
    // pair it has.
    optPaper[0] = option(QStringLiteral("optPaper"), 0, QStringLiteral("Plain Paper"));
    optPaper[1] = option(QStringLiteral("optPaper"), 1, QStringLiteral("Letterhead"));
    static const QStringList listCaptions = {QStringLiteral("Continuous"), QStringLiteral("Limited Dates"),
                                             QStringLiteral("Future Events")};
    // Parallel to listCaptions: the loop reads both by the same index, so they must keep the same
    // length and order.
    static const QStringList listTips = {
        QStringLiteral("Will List Events with No Starting or Ending Date"),
        QStringLiteral("Will List Events with With Starting Date of -7 to + 21 Days (Or Selected Dates)"),
        QStringLiteral("Will List Events with With Starting Date Greater Than 21 Days from Today")};
    for (int i = 0; i < listCaptions.size(); ++i) {
        cmdPrintGL[i] = button(QStringLiteral("cmdPrintGL"), listCaptions.at(i), i);
        cmdPrintGL[i]->setToolTip(listTips.at(i));
        // The window's button style pads more than the size hint allows for.
        cmdPrintGL[i]->setMinimumWidth(cmdPrintGL[i]->fontMetrics().horizontalAdvance(listCaptions.at(i)) + 24);
    }
    // Holds the events of one guest list while it prints; never shown.
    grdEvents = grid(QStringLiteral("grdEvents"));
    // The column count is fixed here, before any guest list puts its events into the grid.
    grdEvents->setCols(10);
    grdEvents->hide();

    auto* selectBy = optionGrid(QStringLiteral("Select by"),
                                {{optAccess[20], optAccess[21], optAccess[22]}, {optAccess[23], optAccess[24]}});
    auto* guestLists = new QGroupBox(QStringLiteral("Guest Events Lists"));
    // The paper above the three list buttons, so the row keeps its width.
    auto* guestListsLayout = new QGridLayout(guestLists);
    guestListsLayout->addWidget(optPaper[0], 0, 0);
    guestListsLayout->addWidget(optPaper[1], 0, 1);
    for (int i = 0; i < listCaptions.size(); ++i)
        guestListsLayout->addWidget(cmdPrintGL[i], 1, i);
    auto* layout = new QVBoxLayout(page);
    // The "through" button stands between the two dates, and all three are shown and hidden
    // together.
    layout->addLayout(searchRow(lblSelect[1],
                                {txtEventSearch, cboSelect[1], datepickEventsFrom, pbThrough[0], datepickEventsTo},
                                w.pbSearch[1]));
    layout->addLayout(row({w.lblCaption[109], cboEventType, imgClearEvent}));
    layout->addLayout(row({selectBy, sortBox(cboEventSort), guestLists, pbNewEvent, pbImportEvents}));
    layout->addWidget(w.grdSearch[1], 1);
    // Placed in the layout although it stays hidden, so that the page owns it; a hidden widget
    // takes no room.
    layout->addWidget(grdEvents);
    return page;
}

// Builds the Logbook page with page index 2. Its options take 0 to 9 and 19 in the array shared
// with the other two pages. Several controls start in a provisional state that prepareLogbookTab
// and optAccess_Click settle once the page is used.
QWidget* SearchPagesPart::buildLogbookTab()
{
    auto* page = new QWidget;
    lblSelect[2] = named(new QLabel(QStringLiteral("Search:")), QStringLiteral("lblSelect"), 2);
    // The starting text is only a filler; the first criterion chosen on this page clears it.
    txtLogSearch = named(new QLineEdit(QStringLiteral("Search")), QStringLiteral("txtLogSearch"));
    cboSelect[2] = named(new QComboBox, QStringLiteral("cboSelect"), 2);
    cboSelect[2]->hide();
    datepickLogFrom = datePicker(QStringLiteral("datepickLogFrom"), 1515);
    datepickLogTo = datePicker(QStringLiteral("datepickLogTo"), 1515);
    pbThrough[1] = button(QStringLiteral("pbThrough"), QString(), 1);
    cmdItinerary = button(QStringLiteral("cmdItinerary"), QStringLiteral("Itinerary"));
    w.pbSearch[2] = button(QStringLiteral("pbSearch"), QString(), 2);
    // More than a caption: its Tag property remembers whether profile types were chosen, and
    // chkElement_Click and cmdCorP_Click depend on that.
    w.lblCaption[4] = named(new QLabel(QStringLiteral("Category (Opt):")), QStringLiteral("lblCaption"), 4);
    cmdCorP = toggleButton(QStringLiteral("cmdCorP"), QStringLiteral(">"),
                           QStringLiteral("Toggle between Profile Type and Category"));
    cboCategory = named(new QComboBox, QStringLiteral("cboCategory"));
    cboCategory->setFixedWidth(px(2400));
    cboSearchProfileTypes = named(new QComboBox, QStringLiteral("cboSearchProfileTypes"));
    cboSearchProfileTypes->setFixedWidth(px(2400));
    // Hidden to agree with the Category caption above; from here on the handlers show this list or
    // the category list, not both.
    cboSearchProfileTypes->hide();
    imgClear = clearIcon(QStringLiteral("imgClear"));
    chkElement = named(new QCheckBox(QStringLiteral("Element")), QStringLiteral("chkElement"));
    cmdWhich = button(QStringLiteral("cmdWhich"), QStringLiteral("Current"));
    static const QStringList captions = {QStringLiteral("Arrival Date"), QStringLiteral("Zedodidur"),
                                         QStringLiteral("Last Name"),    QStringLiteral("First Name"),
                                         QStringLiteral("Room Number"),  QStringLiteral("Entry Date"),
                                         QStringLiteral("Refer Date"),   QStringLiteral("None"),
                                         QStringLiteral("Logbook ID"),   QStringLiteral("Group")};
    for (int i = 0; i < captions.size(); ++i)
        optAccess[i] = option(QStringLiteral("optAccess"), i, captions.at(i));
    // Numbered apart from the others because 10 to 15 are taken by the Contacts options in the
    // same array.
    optAccess[19] = option(QStringLiteral("optAccess"), 19, QStringLiteral("Guest ID"));
    // prepareLogbookTab shows it when the guest ID option is in use.
    optAccess[19]->hide();
    cmdAorD = toggleButton(QStringLiteral("cmdAorD"), QStringLiteral("<"),
                           QStringLiteral("Toggle between Arrival and Departure Date"));
    cmdEorU = toggleButton(QStringLiteral("cmdEorU"), QStringLiteral("<"),
                           QStringLiteral("Toggle between Entry and Update Date"));
    // The frames below take options 0 to 2 of this array and of optSelectDate, so both caption
    // lists must supply at least three entries.
    for (int index = 0; index < kStatusCaptions.size(); ++index)
        optStatus[index] = option(QStringLiteral("optStatus"), index, kStatusCaptions.at(index));
    chkNoCancels = named(new QCheckBox(QStringLiteral("No 'Cancelled'")), QStringLiteral("chkNoCancels"));
    for (int index = 0; index < kDateOptionCaptions.size(); ++index)
        optSelectDate[index] = option(QStringLiteral("optSelectDate"), index, kDateOptionCaptions.at(index));
    // The numbers are not in list order: the third entry is 3 and the fifth is 2. An entry may be
    // moved within the list as long as it keeps its number.
    cboLogSort = sortList(QStringLiteral("cboLogSort"), {{QStringLiteral("Last Name, First Name"), 0},
                                                         {QStringLiteral("Room Number and Reference Date"), 1},
                                                         {QStringLiteral("Logbook Category and Name"), 3},
                                                         {QStringLiteral("Notification Type or Guest ID"), 4},
                                                         {QStringLiteral("Reference Date and Name"), 2},
                                                         {QStringLiteral("Reference Date and Category"), 6},
                                                         {QStringLiteral("Who Entered and Name"), 5},
                                                         {QStringLiteral("Reference Date and Logbook ID"), 7},
                                                         {QStringLiteral("Status and Date"), 8},
                                                         {QStringLiteral("Status and Name"), 9},
                                                         {QStringLiteral("Entry Date and Time"), 10},
                                                         {QStringLiteral("Reference Date and Time"), 11},
                                                         {QStringLiteral("Reference Date (Desc) and Name"), 12}});
    // Has to come before the layout, whose last row of controls places w.lblToday, w.lblUpToday
    // and w.cmdGetToday.
    w.m_today->buildTodayLinks();
    pbNewLogEntry = button(QStringLiteral("pbNewLogEntry"), QString());
    // The same button under two names; the window reaches it by page index.
    w.cmdAdd[2] = pbNewLogEntry;
    w.grdSearch[2] = grid(QStringLiteral("grdSearch"), 2);

    // The two switchable date options carry their toggle button in front of them.
    auto withToggle = [](QPushButton* toggle, QRadioButton* option) {
        auto* pair = new QWidget;
        auto* pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->setSpacing(px(30));
        pairLayout->addWidget(toggle);
        pairLayout->addWidget(option);
        // Keeps the option close to its toggle when the grid column is wider than the pair.
        pairLayout->addStretch(1);
        return pair;
    };
    auto* selectBy = new QGroupBox(QStringLiteral("Select by"));
    auto* selectLayout = new QGridLayout(selectBy);
    selectLayout->setVerticalSpacing(0);
    // Written row by row, six to a row, so Entry Date falls directly below Arrival Date and both
    // toggles line up in the first column. Guest ID closes the first row, where hiding it leaves
    // no gap between the other options.
    const QList<QWidget*> cells = {
        withToggle(cmdAorD, optAccess[0]), optAccess[1], optAccess[2], optAccess[3], optAccess[4], optAccess[19],
        withToggle(cmdEorU, optAccess[5]), optAccess[6], optAccess[7], optAccess[8], optAccess[9]};
    // Position 5 (Guest ID) gives row 0, column 5; position 6 (Entry Date) gives row 1, column 0;
    // the last, position 10, gives row 1, column 4.
    for (int i = 0; i < cells.size(); ++i)
        selectLayout->addWidget(cells.at(i), i / 6, i % 6);
    auto* status = optionGrid(QStringLiteral("Status"), {{optStatus[0], optStatus[1], optStatus[2]}});
    // Kept in a member because optAccess_Click disables the whole frame while a date criterion is
    // chosen.
    fraOneOfMany[0] = named(optionGrid(QStringLiteral("Select Date Entered Time Frame"),
                                       {{optSelectDate[0], optSelectDate[1], optSelectDate[2]}}),
                            QStringLiteral("fraOneOfMany"), 0);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(searchRow(
        lblSelect[2], {txtLogSearch, cboSelect[2], datepickLogFrom, pbThrough[1], datepickLogTo, cmdItinerary},
        w.pbSearch[2]));
    // The two lists stand side by side, so whichever one shows appears in the same spot.
    layout->addLayout(
        row({w.lblCaption[4], cmdCorP, cboCategory, cboSearchProfileTypes, imgClear, chkElement, cmdWhich}));
    layout->addLayout(row({selectBy}));
    layout->addLayout(row({status, chkNoCancels, fraOneOfMany[0], sortBox(cboLogSort)}));
    layout->addLayout(row({w.lblToday, w.lblUpToday, w.cmdGetToday, pbNewLogEntry}));
    layout->addWidget(w.grdSearch[2], 1);
    return page;
}

// Brings the page up to date with the options and the data as they are now, keeping the user's
// choices where possible. All three pages must be built already, because it also touches the
// Contacts page's text box and import button and the Events page's list.
void SearchPagesPart::prepareLogbookTab()
{
    // One option drives both the Guest ID criterion and the heading of grid column 4, so the two
    // always agree.
    const bool guestId = GetBooleanValue(BoolOption::kUseGuestID);
    optAccess[19]->setVisible(guestId);
    w.grdSearch[2]->setTextMatrix(0, 4, guestId ? QStringLiteral("Guest ID") : QStringLiteral("Notify"));

    // Refill the profile types, keeping the user's choice (the first entry is no choice).
    cboSearchProfileTypes->setProperty("Tag", QStringLiteral("Loading"));
    // Has to be read before the refill replaces the entries. Index 0 counts as no choice, as does
    // -1.
    const QString chosen = cboSearchProfileTypes->currentIndex() > 0 ? cboSearchProfileTypes->currentText() : QString();
    GetOtherData(cboSearchProfileTypes, kOtherTypeProfile, false, false, false);
    // Matches the whole text without regard to case and gives -1 when the type is no longer
    // offered.
    const int found = chosen.isEmpty() ? -1 : cboSearchProfileTypes->findText(chosen, Qt::MatchFixedString);
    // A type that moved from entry 4 to entry 6 is chosen again at 6; one that has gone falls back
    // to entry 0, and an empty list gets -1.
    cboSearchProfileTypes->setCurrentIndex(found >= 0 ? found : (cboSearchProfileTypes->count() > 0 ? 0 : -1));
    // Cleared only after the index is set, so the "Loading" mark covers the restored choice as
    // well as the refill.
    cboSearchProfileTypes->setProperty("Tag", QString());

    // isVisible() is true only if the page around the box is showing too. Should the category list
    // also be visible, it takes the focus further down.
    if (txtSelect[0]->isVisible())
        txtSelect[0]->setFocus();
    // The file is looked for each time the tab is prepared, so the button comes and goes with it.
    // gNetworkPath must end in a separator, since the file name is appended directly. For other
    // users the button keeps the hidden state it was built with.
    if (gAuthorized)
        cmdImportC->setVisible(FileExists(gNetworkPath + QStringLiteral("VI_Export.mdb")));

    // With the Events tab's code the offered categories go into that tab's selection list.
    const QString selectedCategory = cboCategory->currentIndex() >= 0 ? cboCategory->currentText() : QString();
    // The list is cleared only once there is a result; without one the earlier entries stay. Each
    // entry carries its logTypeId as item data.
    if (const auto categories = GetAllCategories(kLogbookTab - 1, selectedCategory)) {
        cboSelect[1]->clear();
        for (const CategoryItem& item : categories->items)
            cboSelect[1]->addItem(item.name, item.logTypeId);
    }
    if (cboCategory->isVisible())
        cboCategory->setFocus();
    // Set last, so that the Logbook search button is the default whatever the steps above have
    // changed.
    w.setDefaultButton(w.pbSearch[2]);
}
