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
using SearchDesign::option;
using SearchDesign::row;
using SearchDesign::sortList;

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
    // The icons are not read here: each is read when it is first drawn, and the start's logon
    // window, which no icon of the main window's is in, need not wait for them.
    QFont tabCaptions = QApplication::font();
    tabCaptions.setPointSize(8);
    for (const QFont& font : {QApplication::font(), tabCaptions, ProgramMarkFont()})
        QFontMetrics(font).horizontalAdvance(QStringLiteral("Contacts"));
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

QWidget* frmSearch::buildMessagesTab()
{
    grdSearch[3] = grid(QStringLiteral("grdSearch"), 3);
    grdSearch[4] = grid(QStringLiteral("grdSearch"), 4);
    return m_messages->buildTab(grdSearch[3], grdSearch[4]);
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
    m_pages->setUpSearchPages();
    m_results->connectLogbookCommands();
    m_profiles->connectProfileCommands();
    m_results->connectGridCommands();
    m_results->connectListCommands();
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
    m_contactId.labelShowingId = lblContactID;
    m_eventId.labelShowingId = lblEventID;
    m_logbookId.labelShowingId = lblLogBookID;
    cmdTemp = button(QStringLiteral("cmdTemp"), QString());
    cmdTemp->setParent(resizerMain);
    cmdTemp->setFixedSize(0, 0);
    Command1 = button(QStringLiteral("Command1"), QString());
    Command1->setParent(resizerMain);
    Command1->hide();
    m_timer->buildTimers();
}
