// The start-up set-up of the main window's own controls.
#include "frmSearch.h"

#include "CommandIds.h"
#include "MainWindowGlobals.h"

#include <common/Clock.h>
#include <logbook/CategoriesOffered.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>
#include <contacts/ContactLists.h>
#include <events/EventTypeStore.h>
#include <platform/VbCompat.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>

// Captions, icons, default choices and option-dependent visibility are given to the main window's
// controls in stages. The tab icons come first, then what can be set without the database, and the
// controls of the later pages follow in setUpHiddenPages, which must not run before those pages'
// widgets exist. That stage ends in setUpSearchDefaults, which sets the usage captions, resets the
// messages and whiteboard parts, checks the opening criteria and fills the lists. The command
// visibility follows the kWhiteboard option wherever it is set here.
QIcon imageManagerIcon(int id);

void frmSearch::setUpCommandBar()
{
    // Every command is reached through its id (commandAction), so the shared actions need no switch.
    for (int i = 0; i < tabControlMain->count(); ++i)
        tabControlMain->setTabIcon(i, imageManagerIcon(i + 1));
}

namespace {

// Pairs a button with its caption and image id for setLooks. The button is only pointed to, not
// owned, and must already exist, since setLooks uses it without a null test.
struct ButtonLook
{
    QPushButton* button;
    QString caption;
    int icon;
};

void setLooks(const QList<ButtonLook>& looks)
{
    for (const ButtonLook& look : looks) {
        look.button->setText(look.caption);
        look.button->setIcon(imageManagerIcon(look.icon));
    }
}

} // namespace

void frmSearch::setUpControlsBeforeDatabase()
{
    // Button icons and captions of the Contacts page; the other pages' come with them.
    setLooks({{pbSearch[0], QStringLiteral("Search"), 8}, {pbNewContact, QStringLiteral("&Add a Contact"), 11}});

    // The order is that of the tab indexes used elsewhere, Contacts being 0 and Administration 6.
    // The words matter too: tabControlMain_SelectedChanged picks a page's preparation by its
    // caption, so a caption reworded here needs the same change there.
    static const QStringList tabCaptions = {QStringLiteral("Contacts"),      QStringLiteral("Events"),
                                            QStringLiteral("Logbook"),       QStringLiteral("Messages"),
                                            QStringLiteral("Others"),        QStringLiteral("Profiles"),
                                            QStringLiteral("Administration")};
    // The tabs carry their icons since the command bar's set-up: given again, each icon would lay
    // the whole strip out anew after the caption before it.
    for (int i = 0; i < tabCaptions.size(); ++i)
        tabControlMain->setTabText(i, QLatin1Char(' ') + tabCaptions.at(i) + QStringLiteral("  "));
    gCurrentTab = 0;

    statusBar()->show();
    statusPane(StatusPane::SearchStatus)->clear();
    statusPane(StatusPane::Spare)->clear();

    // Language ids of the printed guest texts, in list order.
    static const int languageIds[] = {0, 1, 2, 3, 5, 6, 4};
    // Row and id differ from the fifth row on: row 4 carries id 5, row 5 id 6 and row 6 id 4. The
    // stored id, not the row, is what syncLanguageFromGlobal compares with gLanguageID. The table
    // has seven entries and the loop follows the list's count, so a longer list needs a longer
    // table.
    for (int i = 0; i < cboLanguage->count(); ++i)
        cboLanguage->setItemData(i, languageIds[i]);
    cboLanguage->setCurrentIndex(0);

    setCommandVisible(CommandId::LogOff, false);
    mSkipGridClick = false;
}

// The two commands exclude each other: with kWhiteboard on, the Message Center command shows and
// the Whiteboard command goes; with it off, the reverse.
void frmSearch::setUpControlsForOptions()
{
    const bool whiteboard = GetBooleanValue(BoolOption::kWhiteboard);
    setCommandVisible(CommandId::MessageCenter, whiteboard);
    setCommandVisible(CommandId::Whiteboard, !whiteboard);
}

void frmSearch::setUpContactsPageDefaults()
{
    // The page opens on a name.
    optAccess[10]->setChecked(true);
    optPaper[2]->setEnabled(false);
    optPaper[3]->setEnabled(false);
    cmdPrintGLc->setEnabled(false);
}

// Expects the later pages to be built, as it reaches straight into their widgets. The logon calls
// buildHiddenPages before it touches such controls for the same reason.
void frmSearch::setUpHiddenPages()
{
    // As the controls were set up before the database.
    for (int i = 1; i <= 3; ++i)
        setLooks({{pbSearch[i], QStringLiteral("Search"), 8}});
    setLooks({
        {pbSearch[4], QStringLiteral("Search Messages"), 8},
        {pbNewLogEntry, QStringLiteral("&Add Logbook Entry"), 9},
        {cmdGetToday, QStringLiteral("&Due and Overdue"), 10},
        {pbNewEvent, QStringLiteral("&Add an Event"), 12},
        {pbImportEvents, QStringLiteral("Import  Events"), 13},
        {pbSendMsg, QStringLiteral("&Send Message"), 14},
        {pbMessageCenter, QStringLiteral("Message &Center"), 15},
        {pbMailAlert, QStringLiteral("Retrieve Messages"), 16},
        {pbAddProfile, QStringLiteral("&Add a Profile"), 17},
        {pbImport, QStringLiteral("Import Profiles"), 18},
        {pbMsgButton[0], QStringLiteral("Show Logbook"), 3},
        {pbThrough[0], QStringLiteral("Through"), 19},
        {pbThrough[1], QStringLiteral("Through"), 19},
    });
    // Icon only: the caption stays as the tooltip.
    for (QPushButton* iconOnly : {pbMailAlert, pbThrough[0], pbThrough[1]}) {
        // The tooltip has to be taken before the text is cleared; the other way round it would be
        // empty.
        iconOnly->setToolTip(iconOnly->text());
        iconOnly->setText(QString());
    }
    lblSelect[1]->clear();
    lblSelect[2]->clear();
    lblSelectPI[0]->clear();
    const QDate today = Clock::today();
    for (QDateEdit* picker : {datepickEventsFrom, datepickEventsTo, datepickLogFrom, datepickLogTo})
        picker->setDate(today);
    datepickSearchMessages->setDate(today);
    datepickMessages->setDate(today);
    timepickMessages->setTime(Clock::now().time());

    // As the options have them.
    if (gMapPointInstalled || gGoogleMapEnabled) {
        // Either map option is enough to show the map controls; with neither, they stay as they
        // were built.
        cmdSelect[7]->show();
        imgOthers[6]->show();
        lblOthers[6]->show();
    }
    chkWebMessage->setVisible(GetBooleanValue(BoolOption::kWhiteboard));
    // Hidden first, then shown again if either of the two options is on, so the button does not
    // depend on how the page was built.
    pbImport->hide();
    if (GetBooleanValue(BoolOption::kImportP))
        pbImport->show();
    if (GetBooleanValue(BoolOption::kMVCIProperty))
        pbImport->show();

    setUpSearchDefaults();
}

void frmSearch::SetUsagePageCaptions()
{
    const bool whiteboard = GetBooleanValue(BoolOption::kWhiteboard);
    setCommandVisible(CommandId::Whiteboard, !whiteboard);
    setCommandVisible(CommandId::MessageCenter, whiteboard);
    cmdSelect[4]->setEnabled(!whiteboard);
    chkWebMessage->setVisible(whiteboard);
    // The captions follow the same option as the commands above, so the usage page speaks of the
    // one facility that can be opened.
    cmdSelect[5]->setText(whiteboard ? QStringLiteral("Check Msg Center Usage")
                                     : QStringLiteral("Check Whiteboard Usage"));
    lblCaption[47]->setText(whiteboard
                                ? QStringLiteral("Last time the Message Center was Viewed by the Zedodidur Staff")
                                : QStringLiteral("Last time the Whiteboard was Viewed by the Zedodidur Staff"));
    cmdSendWBMsg->setText(whiteboard ? QStringLiteral("Send Reminder to all staff members who have not viewed the "
                                                      "message center in the last three days")
                                     : QStringLiteral("Send Reminder to all staff members who have not viewed the "
                                                      "whiteboard in the last three days"));
}

// Signals may fire while these defaults are set, so the order counts: the messages and whiteboard
// parts are reset before the first option button is checked.
void frmSearch::setUpSearchDefaults()
{
    SetUsagePageCaptions();
    SetSearchGridHeadings();

    m_messages->resetState();
    m_whiteboard->resetState();
    // The pages open on their first criteria: a name for the contacts, none for events and
    // logbook entries, the logbook's quick search box in view.
    setUpContactsPageDefaults();
    optAccess[24]->setChecked(true);
    optAccess[7]->setChecked(true);
    optPISelect[7]->setChecked(true);
    optStatus[2]->setChecked(true);
    optSelectDate[2]->setChecked(true);
    for (QWidget* hidden : {static_cast<QWidget*>(txtEventSearch), static_cast<QWidget*>(datepickEventsFrom),
                            static_cast<QWidget*>(datepickEventsTo), static_cast<QWidget*>(pbThrough[0]),
                            static_cast<QWidget*>(datepickLogFrom), static_cast<QWidget*>(datepickLogTo),
                            static_cast<QWidget*>(pbThrough[1]), static_cast<QWidget*>(cmdItinerary)})
        hidden->hide();

    // The text now in the box is passed as the name to select, so a refill can keep the present
    // choice.
    fillCategoryList(cboCategory->currentText());
    cboCityNames->clear();
    cboCityNames->addItems(GetCityNames());
    // A Qt combo box that was empty selects its first row once items are added; -1 takes that
    // back, so no city is chosen until the user picks one. The event types below need the same.
    cboCityNames->setCurrentIndex(-1);
    cboEventType->clear();
    for (const EventTypeItem& type : GetAllEventTypes())
        cboEventType->addItem(type.name, type.typeId);
    cboEventType->setCurrentIndex(-1);

    // Marks the four sort changes as made by code and not by the user. It must drop again right
    // after them, or later choices would count as code's as well.
    mSettingControls = true;
    cboLogSort->setCurrentIndex(4);
    cboEventSort->setCurrentIndex(0);
    cboContactSort->setCurrentIndex(0);
    cboProfileSort->setCurrentIndex(0);
    mSettingControls = false;
}

// Refills the category list, keeping each category's logTypeId as item data beside its name. The
// caller names the category to select; the logon passes a single blank.
void frmSearch::fillCategoryList(const QString& selectName)
{
    // Tested before the list is cleared, so when no categories come back the old entries and the
    // old choice stay.
    const auto categories = GetAllCategories(kCallerMainSearch, selectName);
    if (!categories)
        return;
    cboCategory->clear();
    for (const CategoryItem& item : categories->items)
        cboCategory->addItem(item.name, item.logTypeId);
    // Set after the rows are in, as the index refers to the new list; clearing and adding have
    // moved the selection meanwhile.
    cboCategory->setCurrentIndex(categories->selected);
}
