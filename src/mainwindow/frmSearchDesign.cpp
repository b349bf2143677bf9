// The design of the main window: its command bar, status bar, tabs and controls.
#include "frmSearch.h"

#include "CommandIds.h"
#include "SearchDesign.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/ProgramMark.h>
#include <common/WindowHelpers.h>
#include <platform/VbCompat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;
using SearchDesign::datePicker;
using SearchDesign::grid;
using SearchDesign::row;

QRadioButton* option(const QString& name, int index, const QString& caption)
{
    return named(new QRadioButton(caption), name, index);
}

QComboBox* sortList(const QString& name, const QList<std::pair<QString, int>>& items)
{
    auto* combo = named(new QComboBox, name);
    for (const auto& [caption, data] : items)
        combo->addItem(caption, data);
    return combo;
}

// A frame of option buttons in rows.
QGroupBox* optionGrid(const QString& title, const QList<QList<QRadioButton*>>& rows)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(0);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            layout->addWidget(rows.at(r).at(c), r, c);
    return group;
}

// "Sort By:" above its list.
QWidget* sortBox(QComboBox* sortList)
{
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
    prompt->setMinimumWidth(px(2100));
    auto* layout = new QHBoxLayout;
    layout->setSpacing(px(60));
    layout->addWidget(prompt);
    for (QWidget* input : inputs) {
        if (qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input))
            input->setFixedWidth(px(4500));
        layout->addWidget(input);
    }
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

QPushButton* toggleButton(const QString& name, const QString& caption, const QString& tooltip)
{
    auto* toggle = button(name, caption);
    toggle->setToolTip(tooltip);
    toggle->setFixedWidth(px(450));
    return toggle;
}

} // namespace

// The window's icons by id, as the tabs and buttons use them.
QIcon imageManagerIcon(int id)
{
    static const QStyle::StandardPixmap pixmaps[] = {
        QStyle::SP_FileIcon,               // 0
        QStyle::SP_DirHomeIcon,            // 1 Contacts
        QStyle::SP_FileDialogDetailedView, // 2 Events
        QStyle::SP_FileDialogContentsView, // 3 Logbook
        QStyle::SP_MessageBoxInformation,  // 4 Messages
        QStyle::SP_DirIcon,                // 5 Others
        QStyle::SP_FileDialogInfoView,     // 6 Profiles
        QStyle::SP_ComputerIcon,           // 7 Administration
        QStyle::SP_FileDialogContentsView, // 8 search
        QStyle::SP_FileDialogNewFolder,    // 9 add entry
        QStyle::SP_BrowserReload,          // 10 due and overdue
        QStyle::SP_FileDialogNewFolder,    // 11 add contact
        QStyle::SP_FileDialogNewFolder,    // 12 add event
        QStyle::SP_ArrowDown,              // 13 import events
        QStyle::SP_ArrowForward,           // 14 send message
        QStyle::SP_MessageBoxInformation,  // 15 message centre
        QStyle::SP_MessageBoxWarning,      // 16 retrieve messages
        QStyle::SP_FileDialogNewFolder,    // 17 add profile
        QStyle::SP_ArrowDown,              // 18 import profiles
        QStyle::SP_ArrowRight,             // 19 through
    };
    const int count = static_cast<int>(std::size(pixmaps));
    return CachedStandardIcon(pixmaps[id >= 0 && id < count ? id : 0]);
}

QAction* frmSearch::addCommand(int id, const QString& caption, const QString& tooltip)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QStringLiteral("Command") + QString::number(id));
    action->setData(id);
    if (!tooltip.isEmpty())
        action->setToolTip(tooltip);
    connect(action, &QAction::triggered, this, [this, id] { CommandBarMain_Execute(id); });
    m_commands.insert(id, action);
    return action;
}

namespace {

// The icons of the command bar's commands.
QList<std::pair<int, QIcon>> commandIcons()
{
    using namespace CommandId;
    return {{PrintToolbar, CachedStandardIcon(QStyle::SP_DialogSaveButton)},
            {QuickViewer, CachedStandardIcon(QStyle::SP_DesktopIcon)},
            {MessageCenter, imageManagerIcon(15)},
            {Whiteboard, imageManagerIcon(15)},
            {WebPages, CachedStandardIcon(QStyle::SP_DriveNetIcon)},
            {LogOff, CachedStandardIcon(QStyle::SP_DialogCloseButton)},
            {LogOn, CachedStandardIcon(QStyle::SP_DialogOkButton)}};
}

} // namespace

void frmSearch::readFirstScreenAhead()
{
    // The fonts: the desk's own, the tab strip's captions (its sheet's size) and the window's mark.
    QFont tabCaptions = QApplication::font();
    tabCaptions.setPointSize(8);
    for (const QFont& font : {QApplication::font(), tabCaptions, ProgramMarkFont()})
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Contacts"));
    // The icons: the tabs', the Contacts page's buttons and filters', the command bar's.
    QList<QIcon> icons;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 11})
        icons << imageManagerIcon(id);
    icons << CachedStandardIcon(QStyle::SP_DialogResetButton);
    for (const auto& command : commandIcons())
        icons << command.second;
    for (const QIcon& icon : icons)
        icon.actualSize(QSize(32, 32));
}

void frmSearch::buildCommandBar()
{
    using namespace CommandId;
    addCommand(QuickViewer, QStringLiteral("Quick Viewer"));
    addCommand(MessageCenter, QStringLiteral("Message Center"));
    addCommand(LogOn, QStringLiteral("Logon"));
    addCommand(LogOff, QStringLiteral("Logoff"));
    addCommand(QueryMaster, QStringLiteral("Query Master"));
    addCommand(Whiteboard, QStringLiteral("Whiteboard"));
    addCommand(WebPages, QStringLiteral("Quorvel Web Pages"));
    addCommand(Tutorials, QStringLiteral("Online Video Tutorials"), QStringLiteral("Tutorials"));
    addCommand(Website, QStringLiteral("Tolvane Website"), QStringLiteral("Tolvane Home"));
    addCommand(Export, QStringLiteral("Export"));
    addCommand(PrintToolbar, QStringLiteral("Print"));
    addCommand(HelpOnline, QStringLiteral("Help Online"));
    addCommand(RemoteSupport, QStringLiteral("Remote Support"));
    addCommand(PrintMenu, QStringLiteral("Print"));
    addCommand(About, QStringLiteral("&About Quorvel..."));
    addCommand(Exit, QStringLiteral("E&xit"));
    for (const auto& [id, caption] :
         {std::pair{SkinLuna, QStringLiteral("XP (Luna)")}, std::pair{SkinRoyale, QStringLiteral("XP (Royale)")},
          std::pair{SkinVista, QStringLiteral("Vista")}, std::pair{SkinOffice2007, QStringLiteral("Office 2007")},
          std::pair{SkinNone, QStringLiteral("None")}, std::pair{TabSmall, QStringLiteral("Small")},
          std::pair{TabLarge, QStringLiteral("Large")}, std::pair{ToolbarSmall, QStringLiteral("Small Icons")},
          std::pair{ToolbarLarge, QStringLiteral("Large Icons")}})
        addCommand(id, caption)->setCheckable(true);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(commandAction(Export));
    file->addAction(commandAction(PrintMenu));
    file->addAction(commandAction(Exit));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QMenu* styles = tools->addMenu(QStringLiteral("Visual Styles"));
    m_commands.insert(VisualStyles, styles->menuAction());
    QMenu* theme = styles->addMenu(QStringLiteral("Theme"));
    m_commands.insert(Theme, theme->menuAction());
    for (int id : {SkinLuna, SkinRoyale, SkinVista, SkinOffice2007, SkinNone})
        theme->addAction(commandAction(id));
    QMenu* toolbarSize = styles->addMenu(QStringLiteral("Toolbar Size"));
    m_commands.insert(ToolbarSize, toolbarSize->menuAction());
    toolbarSize->addAction(commandAction(ToolbarSmall));
    toolbarSize->addAction(commandAction(ToolbarLarge));
    QMenu* tabSize = styles->addMenu(QStringLiteral("Tab Control Size"));
    tabSize->setToolTip(QStringLiteral("Bar Sizes"));
    m_commands.insert(TabControlSize, tabSize->menuAction());
    tabSize->addAction(commandAction(TabSmall));
    tabSize->addAction(commandAction(TabLarge));
    for (int id : {QuickViewer, QueryMaster, MessageCenter, Whiteboard, WebPages})
        tools->addAction(commandAction(id));

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    for (int id : {Website, RemoteSupport, HelpOnline, About})
        help->addAction(commandAction(id));

    toolbarStandard = addToolBar(QStringLiteral("Standard"));
    toolbarStandard->setObjectName(QStringLiteral("toolbarStandard"));
    toolbarStandard->setMovable(false);
    toolbarStandard->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const auto& [id, icon] : commandIcons())
        commandAction(id)->setIcon(icon);
    for (int id : {PrintToolbar, QuickViewer, MessageCenter, Whiteboard, WebPages})
        toolbarStandard->addAction(commandAction(id));

    cboLanguage = named(new QComboBox, QStringLiteral("cboLanguage"));
    cboLanguage->setToolTip(QStringLiteral("Language"));
    for (const QString& language :
         {QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("Italian"),
          QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("User Defined")})
        cboLanguage->addItem(language);
    auto* languageAction = new QWidgetAction(this);
    languageAction->setText(QStringLiteral("Language"));
    languageAction->setData(Language);
    languageAction->setDefaultWidget(cboLanguage);
    m_commands.insert(Language, languageAction);
    toolbarStandard->addAction(languageAction);
    connect(cboLanguage, &QComboBox::activated, this, [this] { CommandBarMain_Execute(CommandId::Language); });
    toolbarStandard->addAction(commandAction(LogOff));
    toolbarStandard->addAction(commandAction(LogOn));
}

void frmSearch::buildStatusBar()
{
    auto addPane = [this](int id, int widthPixels, bool permanent) {
        auto* pane = named(new QLabel, QStringLiteral("Pane"), id);
        if (widthPixels > 0)
            pane->setFixedWidth(widthPixels);
        if (permanent)
            statusBar()->addPermanentWidget(pane);
        else
            statusBar()->addWidget(pane, 1);
        m_statusPanes.insert(id, pane);
        return pane;
    };
    addPane(StatusPane::SearchStatus, 0, false);
    addPane(StatusPane::Spare, 55, true);
    addPane(StatusPane::CapsLock, 0, true)->setText(QStringLiteral("CAP"));
    addPane(StatusPane::NumLock, 0, true)->setText(QStringLiteral("NUM"));
}

QWidget* frmSearch::buildContactsTab()
{
    auto* page = new QWidget;
    lblSelect[0] = named(new QLabel(QStringLiteral("Enter Primary Name:")), QStringLiteral("lblSelect"), 0);
    txtSelect[0] = named(new QLineEdit, QStringLiteral("txtSelect"), 0);
    cboSelect[0] = named(new QComboBox, QStringLiteral("cboSelect"), 0);
    cboSelect[0]->hide();
    chkStartWith = named(new QCheckBox(QStringLiteral("Starts With")), QStringLiteral("chkStartWith"));
    pbSearch[0] = button(QStringLiteral("pbSearch"), QString(), 0);
    lblCaption[108] = named(new QLabel(QStringLiteral("City (Optional):")), QStringLiteral("lblCaption"), 108);
    cboCityNames = named(new QComboBox, QStringLiteral("cboCityNames"));
    cboCityNames->setMinimumWidth(px(2400));
    imgClearC = clearIcon(QStringLiteral("imgClearC"));
    chkArea = named(new QCheckBox(QStringLiteral("Area")), QStringLiteral("chkArea"));
    pbNewContact = button(QStringLiteral("pbNewContact"), QString());
    cmdImportC = button(QStringLiteral("cmdImportC"), QStringLiteral("Import Contacts"));
    cmdImportC->hide();
    cmdContactCSV = button(QStringLiteral("cmdContactCSV"), QStringLiteral("Extract List to CSV File"));
    static const QStringList captions = {QStringLiteral("Primary Name"), QStringLiteral("Contact Data"),
                                         QStringLiteral("Address"),      QStringLiteral("Keyword"),
                                         QStringLiteral("None"),         QStringLiteral("Open Table")};
    for (int i = 0; i < captions.size(); ++i)
        optAccess[10 + i] = option(QStringLiteral("optAccess"), 10 + i, captions.at(i));
    optPaper[2] = option(QStringLiteral("optPaper"), 2, QStringLiteral("Letterhead"));
    optPaper[3] = option(QStringLiteral("optPaper"), 3, QStringLiteral("Plain Paper"));
    cmdPrintGLc = button(QStringLiteral("cmdPrintGLc"), QStringLiteral("Print Guest List"));
    cboContactSort = sortList(QStringLiteral("cboContactSort"), {{QStringLiteral("Rank and Name"), 10},
                                                                 {QStringLiteral("Primary Name"), 11},
                                                                 {QStringLiteral("Proximity"), 12},
                                                                 {QStringLiteral("Address"), 16},
                                                                 {QStringLiteral("City and Name"), 15},
                                                                 {QStringLiteral("Keyword"), 13},
                                                                 {QStringLiteral("Last Updated"), 17},
                                                                 {QStringLiteral("Rating and Name"), 14}});
    grdSearch[0] = grid(QStringLiteral("grdSearch"), 0);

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
    layout->addLayout(searchRow(lblSelect[0], {txtSelect[0], cboSelect[0], chkStartWith}, pbSearch[0]));
    layout->addLayout(row({lblCaption[108], cboCityNames, imgClearC, chkArea}));
    layout->addLayout(row({selectBy, sortBox(cboContactSort), guestList, pbNewContact, cmdContactCSV, cmdImportC}));
    layout->addWidget(grdSearch[0], 1);
    return page;
}

QWidget* frmSearch::buildEventsTab()
{
    auto* page = new QWidget;
    lblSelect[1] = named(new QLabel(QStringLiteral("Enter Event Name:")), QStringLiteral("lblSelect"), 1);
    txtEventSearch = named(new QLineEdit, QStringLiteral("txtEventSearch"));
    cboSelect[1] = named(new QComboBox, QStringLiteral("cboSelect"), 1);
    cboSelect[1]->hide();
    datepickEventsFrom = datePicker(QStringLiteral("datepickEventsFrom"), 1500);
    datepickEventsTo = datePicker(QStringLiteral("datepickEventsTo"), 1500);
    pbThrough[0] = button(QStringLiteral("pbThrough"), QString(), 0);
    lblCaption[109] = named(new QLabel(QStringLiteral("Event Type (Optional):")), QStringLiteral("lblCaption"), 109);
    cboEventType = named(new QComboBox, QStringLiteral("cboEventType"));
    cboEventType->setMinimumWidth(px(2400));
    imgClearEvent = clearIcon(QStringLiteral("imgClearEvent"));
    pbSearch[1] = button(QStringLiteral("pbSearch"), QString(), 1);
    pbNewEvent = button(QStringLiteral("pbNewEvent"), QString());
    pbImportEvents = button(QStringLiteral("pbImportEvents"), QString());
    static const QStringList captions = {QStringLiteral("Event Date"), QStringLiteral("Event Name"),
                                         QStringLiteral("Location"), QStringLiteral("Updated Date"),
                                         QStringLiteral("None")};
    for (int i = 0; i < captions.size(); ++i)
        optAccess[20 + i] = option(QStringLiteral("optAccess"), 20 + i, captions.at(i));
    cboEventSort = sortList(QStringLiteral("cboEventSort"), {{QStringLiteral("Event Name"), 20},
                                                             {QStringLiteral("Event Date"), 21},
                                                             {QStringLiteral("Location"), 22},
                                                             {QStringLiteral("Type of Event"), 23},
                                                             {QStringLiteral("Low Price"), 24},
                                                             {QStringLiteral("High Price"), 25}});
    grdSearch[1] = grid(QStringLiteral("grdSearch"), 1);
    optPaper[0] = option(QStringLiteral("optPaper"), 0, QStringLiteral("Plain Paper"));
    optPaper[1] = option(QStringLiteral("optPaper"), 1, QStringLiteral("Letterhead"));
    static const QStringList listCaptions = {QStringLiteral("Continuous"), QStringLiteral("Limited Dates"),
                                             QStringLiteral("Future Events")};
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
    layout->addLayout(searchRow(
        lblSelect[1], {txtEventSearch, cboSelect[1], datepickEventsFrom, pbThrough[0], datepickEventsTo}, pbSearch[1]));
    layout->addLayout(row({lblCaption[109], cboEventType, imgClearEvent}));
    layout->addLayout(row({selectBy, sortBox(cboEventSort), guestLists, pbNewEvent, pbImportEvents}));
    layout->addWidget(grdSearch[1], 1);
    layout->addWidget(grdEvents);
    return page;
}

QWidget* frmSearch::buildLogbookTab()
{
    auto* page = new QWidget;
    lblSelect[2] = named(new QLabel(QStringLiteral("Search:")), QStringLiteral("lblSelect"), 2);
    txtLogSearch = named(new QLineEdit(QStringLiteral("Search")), QStringLiteral("txtLogSearch"));
    cboSelect[2] = named(new QComboBox, QStringLiteral("cboSelect"), 2);
    cboSelect[2]->hide();
    datepickLogFrom = datePicker(QStringLiteral("datepickLogFrom"), 1515);
    datepickLogTo = datePicker(QStringLiteral("datepickLogTo"), 1515);
    pbThrough[1] = button(QStringLiteral("pbThrough"), QString(), 1);
    cmdItinerary = button(QStringLiteral("cmdItinerary"), QStringLiteral("Itinerary"));
    pbSearch[2] = button(QStringLiteral("pbSearch"), QString(), 2);
    lblCaption[4] = named(new QLabel(QStringLiteral("Category (Opt):")), QStringLiteral("lblCaption"), 4);
    cmdCorP = toggleButton(QStringLiteral("cmdCorP"), QStringLiteral(">"),
                           QStringLiteral("Toggle between Profile Type and Category"));
    cboCategory = named(new QComboBox, QStringLiteral("cboCategory"));
    cboCategory->setFixedWidth(px(2400));
    cboSearchProfileTypes = named(new QComboBox, QStringLiteral("cboSearchProfileTypes"));
    cboSearchProfileTypes->setFixedWidth(px(2400));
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
    optAccess[19] = option(QStringLiteral("optAccess"), 19, QStringLiteral("Guest ID"));
    optAccess[19]->hide();
    cmdAorD = toggleButton(QStringLiteral("cmdAorD"), QStringLiteral("<"),
                           QStringLiteral("Toggle between Arrival and Departure Date"));
    cmdEorU = toggleButton(QStringLiteral("cmdEorU"), QStringLiteral("<"),
                           QStringLiteral("Toggle between Entry and Update Date"));
    optStatus[0] = option(QStringLiteral("optStatus"), 0, QStringLiteral("Open"));
    optStatus[1] = option(QStringLiteral("optStatus"), 1, QStringLiteral("Closed"));
    optStatus[2] = option(QStringLiteral("optStatus"), 2, QStringLiteral("All"));
    chkNoCancels = named(new QCheckBox(QStringLiteral("No 'Cancelled'")), QStringLiteral("chkNoCancels"));
    optSelectDate[0] = option(QStringLiteral("optSelectDate"), 0, QStringLiteral("Recent"));
    optSelectDate[1] = option(QStringLiteral("optSelectDate"), 1, QStringLiteral("Last 7 Days"));
    optSelectDate[2] = option(QStringLiteral("optSelectDate"), 2, QStringLiteral("All Dates"));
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
    lblToday = named(new ClickLabel(QStringLiteral("Today")), QStringLiteral("lblToday"));
    lblToday->setToolTip(QStringLiteral("Show Today's Logbook Entries"));
    lblUpToday = named(new ClickLabel(QStringLiteral("Updated Today")), QStringLiteral("lblUpToday"));
    lblUpToday->setToolTip(QStringLiteral("Show All Logbook Entries Updated Today"));
    for (ClickLabel* link : {lblToday, lblUpToday}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: #1f4e9c; text-decoration: underline;"));
    }
    cmdGetToday = button(QStringLiteral("cmdGetToday"), QString());
    pbNewLogEntry = button(QStringLiteral("pbNewLogEntry"), QString());
    cmdAdd[2] = pbNewLogEntry;
    grdSearch[2] = grid(QStringLiteral("grdSearch"), 2);

    // The two switchable date options carry their toggle button in front of them.
    auto withToggle = [](QPushButton* toggle, QRadioButton* option) {
        auto* pair = new QWidget;
        auto* pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        pairLayout->setSpacing(px(30));
        pairLayout->addWidget(toggle);
        pairLayout->addWidget(option);
        pairLayout->addStretch(1);
        return pair;
    };
    auto* selectBy = new QGroupBox(QStringLiteral("Select by"));
    auto* selectLayout = new QGridLayout(selectBy);
    selectLayout->setVerticalSpacing(0);
    const QList<QWidget*> cells = {
        withToggle(cmdAorD, optAccess[0]), optAccess[1], optAccess[2], optAccess[3], optAccess[4], optAccess[19],
        withToggle(cmdEorU, optAccess[5]), optAccess[6], optAccess[7], optAccess[8], optAccess[9]};
    for (int i = 0; i < cells.size(); ++i)
        selectLayout->addWidget(cells.at(i), i / 6, i % 6);
    auto* status = optionGrid(QStringLiteral("Status"), {{optStatus[0], optStatus[1], optStatus[2]}});
    fraOneOfMany[0] = named(optionGrid(QStringLiteral("Select Date Entered Time Frame"),
                                       {{optSelectDate[0], optSelectDate[1], optSelectDate[2]}}),
                            QStringLiteral("fraOneOfMany"), 0);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(searchRow(
        lblSelect[2], {txtLogSearch, cboSelect[2], datepickLogFrom, pbThrough[1], datepickLogTo, cmdItinerary},
        pbSearch[2]));
    layout->addLayout(
        row({lblCaption[4], cmdCorP, cboCategory, cboSearchProfileTypes, imgClear, chkElement, cmdWhich}));
    layout->addLayout(row({selectBy}));
    layout->addLayout(row({status, chkNoCancels, fraOneOfMany[0], sortBox(cboLogSort)}));
    layout->addLayout(row({lblToday, lblUpToday, cmdGetToday, pbNewLogEntry}));
    layout->addWidget(grdSearch[2], 1);
    return page;
}

QWidget* frmSearch::buildMessagesTab()
{
    grdSearch[3] = grid(QStringLiteral("grdSearch"), 3);
    grdSearch[4] = grid(QStringLiteral("grdSearch"), 4);
    return m_messages->buildTab(grdSearch[3], grdSearch[4]);
}

QWidget* frmSearch::buildOthersTab()
{
    static const QStringList captions = {
        QStringLiteral("Work with Groups and Conventions"),
        QStringLiteral("Work with the Rental and Inventory Items"),
        QStringLiteral("Work with Reservations"),
        QStringLiteral("Work with Your Personal Message Center"),
        QStringLiteral("Work with the Logbook Report Writer"),
        QStringLiteral("Create Your Own Point-to-Point Map"),
        QStringLiteral("Work with Lost and Found Items"),
        QStringLiteral("Work with Key Control Application"),
        QStringLiteral("Work with Timed Services"),
        QStringLiteral("Import Your Web Site Requests"),
    };
    static const QStyle::StandardPixmap icons[] = {
        QStyle::SP_DirHomeIcon,      QStyle::SP_DriveHDIcon,        QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileIcon,         QStyle::SP_FileDialogInfoView, QStyle::SP_DriveNetIcon,
        QStyle::SP_DialogHelpButton, QStyle::SP_DialogApplyButton,  QStyle::SP_BrowserReload,
        QStyle::SP_ArrowDown,
    };
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setHorizontalSpacing(px(240));
    for (int i = 0; i < captions.size(); ++i) {
        // The caption texts of the design are shifted by one: index 5 is the report writer, 6 the map.
        const int index = i < 4 ? i : i + 1;
        auto* icon = named(new ClickLabel, QStringLiteral("imgOthers"), index);
        ShowStandardIcon(icon, icons[i], 32);
        connect(icon, &ClickLabel::doubleClicked, this, [this, index] { imgOthers_DblClick(index); });
        auto* caption = named(new ClickLabel(captions.at(i)), QStringLiteral("lblOthers"), index);
        connect(caption, &ClickLabel::clicked, this, [this, index] { lblOthers_Click(index); });
        icon->setCursor(Qt::PointingHandCursor);
        caption->setCursor(Qt::PointingHandCursor);
        imgOthers[index] = icon;
        lblOthers[index] = caption;
        const int gridRow = i % 5;
        const int gridCol = (i / 5) * 2;
        layout->addWidget(imgOthers[index], gridRow, gridCol);
        layout->addWidget(lblOthers[index], gridRow, gridCol + 1);
    }
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(5, 1);
    // The map pair stays hidden until the site's map settings show it.
    imgOthers[6]->hide();
    lblOthers[6]->hide();
    return page;
}

QWidget* frmSearch::buildProfilesTab()
{
    auto* page = new QWidget;
    lblSelectPI[0] = named(new QLabel, QStringLiteral("lblSelectPI"), 0);
    txtSelectPI = named(new QLineEdit, QStringLiteral("txtSelectPI"));
    txtSelectPI->setMinimumWidth(px(2400));
    cboSelectPI = named(new QComboBox, QStringLiteral("cboSelectPI"));
    cboSelectPI->setMinimumWidth(px(3000));
    cboSelectPI->hide();
    pbSearch[3] = button(QStringLiteral("pbSearch"), QString(), 3);
    pbAddProfile = button(QStringLiteral("pbAddProfile"), QString());
    pbImport = button(QStringLiteral("pbImport"), QString());
    static const QStringList captions = {
        QStringLiteral("Last Name"),    QStringLiteral("First Name"), QStringLiteral("State"),
        QStringLiteral("Indicator"),    QStringLiteral("Group"),      QStringLiteral("Contact Type"),
        QStringLiteral("Profile Type"), QStringLiteral("None"),       QStringLiteral("Private Entries")};
    auto* options = new QGroupBox(QStringLiteral("Select By"));
    options->setObjectName(QStringLiteral("fraPIOptions"));
    auto* optionsLayout = new QGridLayout(options);
    for (int i = 0; i < captions.size(); ++i) {
        optPISelect[i] = option(QStringLiteral("optPISelect"), i, captions.at(i));
        optionsLayout->addWidget(optPISelect[i], i / 5, i % 5);
    }
    optPISelect[8]->hide();
    cboProfileSort = sortList(QStringLiteral("cboProfileSort"), {{QStringLiteral("Last Name"), 0},
                                                                 {QStringLiteral("First Name"), 1},
                                                                 {QStringLiteral("State and City"), 2},
                                                                 {QStringLiteral("Email Address"), 3},
                                                                 {QStringLiteral("Color Code"), 4}});
    grdProfiler = grid(QStringLiteral("grdProfiler"));
    lblProfileFilter = named(new QLabel(QStringLiteral("Profile Type Filter:")), QStringLiteral("lblProfileFilter"));
    cboProfileFilter = named(new QComboBox, QStringLiteral("cboProfileFilter"));
    cboProfileFilter->setMinimumWidth(px(2400));
    lblProfileType = named(new QLabel(QStringLiteral("Replace Email with...")), QStringLiteral("lblProfileType"));
    cboProfileType = named(new QComboBox, QStringLiteral("cboProfileType"));
    cboProfileType->setMinimumWidth(px(2400));
    chkNoResults = named(new QCheckBox(QStringLiteral("With NO Results")), QStringLiteral("chkNoResults"));
    chkNoResults->setToolTip(QStringLiteral("Show Only Contacts Where No Result has Been Entered"));
    chkNoResults->hide();
    chkByDate = named(new QCheckBox(QStringLiteral("Select By Date")), QStringLiteral("chkByDate"));
    chkByDate->setToolTip(QStringLiteral("Show Only Contacts for the Selected Dates"));
    chkByDate->hide();
    lblSelectPI[1] = named(new QLabel, QStringLiteral("lblSelectPI"), 1);
    lblSelectPI[1]->hide();
    txtSelectPIC = named(new QLineEdit, QStringLiteral("txtSelectPIC"));
    txtSelectPIC->setMinimumWidth(px(2400));
    txtSelectPIC->hide();
    lblSelectPI[2] = named(new QLabel(QStringLiteral("Through")), QStringLiteral("lblSelectPI"), 2);
    lblSelectPI[2]->hide();
    for (int i = 0; i < 2; ++i) {
        datepickProfiles[i] =
            named(datePicker(QStringLiteral("datepickProfiles"), 1500), QStringLiteral("datepickProfiles"), i);
        datepickProfiles[i]->hide();
    }
    lblProfileID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblProfileID"));
    lblProfileID->hide();

    auto* layout = new QVBoxLayout(page);
    // Line 1: the criterion's value; line 2: the optional city or indicator value, or the
    // contact dates. txtSelectPI moves to line 2 for the Indicator criterion.
    m_piLine1 = row({lblSelectPI[0], cboSelectPI, txtSelectPI, pbSearch[3]});
    m_piLine2 = row({lblSelectPI[1], txtSelectPIC, datepickProfiles[0], lblSelectPI[2], datepickProfiles[1], chkByDate,
                     chkNoResults, lblProfileID});
    layout->addLayout(m_piLine1);
    layout->addLayout(m_piLine2);
    layout->addLayout(row({lblProfileFilter, cboProfileFilter, lblProfileType, cboProfileType}));
    layout->addLayout(row({options}));
    layout->addLayout(row({new QLabel(QStringLiteral("Sort By:")), cboProfileSort, pbAddProfile, pbImport}));
    layout->addWidget(grdProfiler, 1);
    return page;
}

QWidget* frmSearch::buildAdministrationTab()
{
    static const QStringList paneCaptions = {
        QStringLiteral("Contact List Keywords"), QStringLiteral("Event Types"),
        QStringLiteral("Logbook Categories"),    QStringLiteral("Profile Indicators"),
        QStringLiteral("Zedodidur Whiteboard"),  QStringLiteral("Check Whiteboard Usage"),
        QStringLiteral("Manage Messages"),       QStringLiteral("Create Your Own Map"),
    };
    auto* page = new QWidget;
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < paneCaptions.size(); ++i) {
        cmdSelect[i] = button(QStringLiteral("cmdSelect"), paneCaptions.at(i), i);
        connect(cmdSelect[i], &QPushButton::clicked, this, [this, i] { cmdSelect_Click(i); });
        buttons->addWidget(cmdSelect[i]);
    }
    cmdSelect[7]->hide();
    buttons->addSpacing(px(240));
    cmdStaff = button(QStringLiteral("cmdStaff"), QStringLiteral("Zedodidur Staff"));
    cmdConfigOpt = button(QStringLiteral("cmdConfigOpt"), QStringLiteral("Configuration Options"));
    cmdPrintOpt = button(QStringLiteral("cmdPrintOpt"), QStringLiteral("Print Options"));
    cmdInterOpt = button(QStringLiteral("cmdInterOpt"), QStringLiteral("Interface Options"));
    connect(cmdStaff, &QPushButton::clicked, this, &frmSearch::cmdStaff_Click);
    connect(cmdConfigOpt, &QPushButton::clicked, this, &frmSearch::cmdConfigOpt_Click);
    connect(cmdPrintOpt, &QPushButton::clicked, this, &frmSearch::cmdPrintOpt_Click);
    connect(cmdInterOpt, &QPushButton::clicked, this, &frmSearch::cmdInterOpt_Click);
    for (QPushButton* optionButton : {cmdStaff, cmdConfigOpt, cmdPrintOpt, cmdInterOpt})
        buttons->addWidget(optionButton);
    buttons->addStretch(1);

    shapeAdmin[1] = named(new QFrame, QStringLiteral("shapeAdmin"), 1);
    shapeAdmin[1]->setFrameShape(QFrame::StyledPanel);
    picBlueLine = named(new QFrame, QStringLiteral("picBlueLine"));
    picBlueLine->setFixedHeight(qMax(1, px(15)));
    picBlueLine->setStyleSheet(QStringLiteral("background-color: #1f4e9c;"));
    tabControlAdmin = named(new QTabWidget, QStringLiteral("tabControlAdmin"));
    tabControlAdmin->tabBar()->hide();
    for (int i = 0; i < paneCaptions.size(); ++i) {
        auto* pane = new QWidget;
        tabControlAdmin->addTab(pane, paneCaptions.at(i));
        if (i < 4 || i == 7)
            continue; // built below
        // The message-centre panes: their title until their controls come.
        auto* paneLayout = new QVBoxLayout(pane);
        auto* title = new QLabel(paneCaptions.at(i));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        paneLayout->addWidget(title);
        paneLayout->addStretch(1);
    }
    m_vocabularies->buildKeywordPane(tabControlAdmin->widget(0));
    m_vocabularies->buildEventTypePane(tabControlAdmin->widget(1));
    m_categories->buildCategoryPane(tabControlAdmin->widget(2));
    m_vocabularies->buildIndicatorPane(tabControlAdmin->widget(3));
    m_map->buildMapPane(tabControlAdmin->widget(7));
    m_whiteboard->buildWhiteboardPane(tabControlAdmin->widget(4));
    m_whiteboard->buildUsagePane(tabControlAdmin->widget(5));
    m_messages->buildManageMessagesPane(tabControlAdmin->widget(6), pbSearch[4]);
    auto* shapeLayout = new QVBoxLayout(shapeAdmin[1]);
    shapeLayout->setContentsMargins(0, 0, 0, 0);
    shapeLayout->setSpacing(0);
    shapeLayout->addWidget(picBlueLine);
    shapeLayout->addWidget(tabControlAdmin, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(shapeAdmin[1], 1);
    return page;
}

namespace {

// Option and check boxes keep their whole caption when a row runs short of room; the window grows
// to fit them instead.
QWidget* keepingWholeCaptions(QWidget* page)
{
    for (QAbstractButton* box : page->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(box) || qobject_cast<QCheckBox*>(box))
            box->setMinimumWidth(box->sizeHint().width());
    }
    return page;
}

} // namespace

void frmSearch::buildTabs()
{
    resizerMain = named(new QWidget, QStringLiteral("resizerMain"));
    auto* layout = new QVBoxLayout(resizerMain);
    layout->setContentsMargins(px(60), px(60), px(60), px(60));
    tabControlMain = named(new QTabWidget, QStringLiteral("tabControlMain"));
    layout->addWidget(tabControlMain);
    for (const QString& caption :
         {QStringLiteral("Contacts"), QStringLiteral("Events"), QStringLiteral("Logbook"), QStringLiteral("Messages"),
          QStringLiteral("Others"), QStringLiteral("Profiles"), QStringLiteral("Administration")}) {
        // Each tab holds its page once shown; until then the page waits outside the window.
        auto* holder = new QWidget;
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        tabControlMain->addTab(holder, caption);
        m_pagesNotShown.emplace_back();
    }
    // Seven tabs with large icons must fit the first-run width. Laid on once the tabs are there:
    // each tab added lays the strip out again, which under a sheet of its own measures every
    // caption anew.
    tabControlMain->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 1px; font-size: 8pt; }"));
    // The page in front when the window opens; the others come after the logon window
    // (buildHiddenPages).
    m_pagesNotShown.front().reset(keepingWholeCaptions(buildContactsTab()));
    // Before the tab's own handling, which may work on the page's controls as shown.
    connect(tabControlMain, &QTabWidget::currentChanged, this, &frmSearch::showMainTabPage);
    connect(tabControlMain, &QTabWidget::currentChanged, this, &frmSearch::onMainTabChanged);
    showMainTabPage(tabControlMain->currentIndex());
    setCentralWidget(resizerMain);
}

void frmSearch::buildHiddenPages()
{
    if (m_hiddenPagesBuilt || !m_loaded)
        return;
    m_hiddenPagesBuilt = true;
    const std::pair<int, QWidget* (frmSearch::*)()> pages[] = {
        {1, &frmSearch::buildEventsTab}, {2, &frmSearch::buildLogbookTab},  {3, &frmSearch::buildMessagesTab},
        {4, &frmSearch::buildOthersTab}, {5, &frmSearch::buildProfilesTab}, {6, &frmSearch::buildAdministrationTab},
    };
    for (const auto& [index, build] : pages)
        m_pagesNotShown[size_t(index)].reset(keepingWholeCaptions((this->*build)()));
    // The wiring of every page, the Contacts page's too: nothing of the window is clicked before
    // the logon window.
    setUpSearchPages();
    connectLogbookCommands();
    connectProfileCommands();
    connectGridCommands();
    connectListCommands();
    setUpHiddenPages();
    // A page chosen before the pages were built joins the window now.
    showMainTabPage(tabControlMain->currentIndex());
}

void frmSearch::showMainTabPage(int index)
{
    if (index > 0 && !m_hiddenPagesBuilt)
        buildHiddenPages();
    if (index < 0 || index >= static_cast<int>(m_pagesNotShown.size()) || !m_pagesNotShown[size_t(index)])
        return;
    QWidget* page = m_pagesNotShown[size_t(index)].release();
    QWidget* holder = tabControlMain->widget(index);
    holder->layout()->addWidget(page);
    page->show();
    // A change of tab hands the focus of the page before to the new page; it found the holder
    // empty, so its first control takes it now.
    if (focusWidget() != holder)
        return;
    for (QWidget* next = holder->nextInFocusChain(); next != holder; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && !next->focusProxy() && next->isVisibleTo(page) &&
            next->isEnabled() && page->isAncestorOf(next)) {
            next->setFocus();
            break;
        }
    }
}

QPoint frmSearch::tabAreaPoint(const QWidget* control, const QPoint& at) const
{
    return control->mapTo(resizerMain->isAncestorOf(control) ? resizerMain : control->window(), at);
}

void frmSearch::buildHiddenControls()
{
    txtFakeMsgBox = named(new QLineEdit(resizerMain), QStringLiteral("txtFakeMsgBox"));
    txtFakeMsgBox->hide();
    txtMsgCenter = named(new QPlainTextEdit(resizerMain), QStringLiteral("txtMsgCenter"));
    txtMsgCenter->hide();
    txtOverlay = named(new QTextEdit(resizerMain), QStringLiteral("txtOverlay"));
    txtOverlay->setReadOnly(true);
    txtOverlay->hide();
    txtLogBookMsg = named(new QTextEdit(resizerMain), QStringLiteral("txtLogBookMsg"));
    txtLogBookMsg->setReadOnly(true);
    txtLogBookMsg->viewport()->installEventFilter(this);
    txtLogBookMsg->hide();
    lblContactID = named(new QLabel(QStringLiteral("0"), resizerMain), QStringLiteral("lblContactID"));
    lblEventID = named(new QLabel(QStringLiteral("0"), resizerMain), QStringLiteral("lblEventID"));
    lblLogBookID = named(new QLabel(QStringLiteral("0"), resizerMain), QStringLiteral("lblLogBookID"));
    for (QLabel* idLabel : {lblContactID, lblEventID, lblLogBookID})
        idLabel->hide();
    cmdTemp = button(QStringLiteral("cmdTemp"), QString());
    cmdTemp->setParent(resizerMain);
    cmdTemp->setFixedSize(0, 0);
    Command1 = button(QStringLiteral("Command1"), QString());
    Command1->setParent(resizerMain);
    Command1->hide();
    tmrTimer = new QTimer(this);
    tmrTimer->setObjectName(QStringLiteral("tmrTimer"));
    tmrTimer->setInterval(60000);
    connect(tmrTimer, &QTimer::timeout, this, &frmSearch::tmrTimer_Timer);
    tmrResize = new QTimer(this);
    tmrResize->setObjectName(QStringLiteral("tmrResize"));
    tmrResize->setSingleShot(true);
    tmrResize->setInterval(250);
    connect(tmrResize, &QTimer::timeout, this, &frmSearch::tmrResize_Timer);
    tmrResizeSlow = new QTimer(this);
    tmrResizeSlow->setObjectName(QStringLiteral("tmrResizeSlow"));
    tmrResizeSlow->setSingleShot(true);
    tmrResizeSlow->setInterval(1);
    connect(tmrResizeSlow, &QTimer::timeout, this, &frmSearch::tmrResizeSlow_Timer);
}
