// The Administration tab: its pane buttons and the panes they show, the option buttons beside
// them, and what the panes share: the logon and rights tests of their actions and the add button
// that follows a replace box.
#include "SearchAdminPart.h"

#include "FeatureWindows.h"
#include "MainWindowGlobals.h"
#include "frmSearch.h"

#include <common/Clock.h>
#include <common/DesignParts.h>
#include <messages/frmNewsNote.h>
#include <options/frmConfigOpt.h>
#include <startup/Globals.h>
#include <startup/UserRights.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

// Builds the Administration tab as a column of buttons beside a stack of panes, and decides who
// may open them. A press reaches the window's handler, which hands it to this part; the part tests
// the right, raises the page that has the button's index, has the pane's data read again and marks
// the button bold. The panes must be built before a press can arrive, because the fills work on
// their controls. Pane parts such as the categories one call back here for the rights test before
// they write and for the state of their replace box.
const QString kReplace = QStringLiteral("Replace");

} // namespace

SearchAdminPart::SearchAdminPart(frmSearch& frame) : w(frame) {}

QWidget* SearchAdminPart::buildAdministrationTab()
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
        QObject::connect(cmdSelect[i], &QPushButton::clicked, &w, [this, i] { w.cmdSelect_Click(i); });
        buttons->addWidget(cmdSelect[i]);
    }
    cmdSelect[7]->hide();
    buttons->addSpacing(px(240));
    cmdStaff = button(QStringLiteral("cmdStaff"), QStringLiteral("Zedodidur Staff"));
    cmdConfigOpt = button(QStringLiteral("cmdConfigOpt"), QStringLiteral("Configuration Options"));
    cmdPrintOpt = button(QStringLiteral("cmdPrintOpt"), QStringLiteral("Print Options"));
    cmdInterOpt = button(QStringLiteral("cmdInterOpt"), QStringLiteral("Interface Options"));
    QObject::connect(cmdStaff, &QPushButton::clicked, &w, &frmSearch::cmdStaff_Click);
    QObject::connect(cmdConfigOpt, &QPushButton::clicked, &w, &frmSearch::cmdConfigOpt_Click);
    QObject::connect(cmdPrintOpt, &QPushButton::clicked, &w, &frmSearch::cmdPrintOpt_Click);
    QObject::connect(cmdInterOpt, &QPushButton::clicked, &w, &frmSearch::cmdInterOpt_Click);
    for (QPushButton* optionButton : {cmdStaff, cmdConfigOpt, cmdPrintOpt, cmdInterOpt})
        buttons->addWidget(optionButton);
    buttons->addStretch(1);

    shapeAdmin[1] = named(new QFrame, QStringLiteral("shapeAdmin"), 1);
    shapeAdmin[1]->setFrameShape(QFrame::StyledPanel);
    picBlueLine = named(new QFrame, QStringLiteral("picBlueLine"));
    picBlueLine->setFixedHeight(qMax(1, px(15)));
    picBlueLine->setStyleSheet(QStringLiteral("background-color: #1f4e9c;"));
    tabControlAdmin = named(new QTabWidget, QStringLiteral("tabControlAdmin"));
    // With the tab bar hidden the user changes pages through the cmdSelect buttons, so a pane's
    // page index must stay equal to its button's index.
    tabControlAdmin->tabBar()->hide();
    for (int i = 0; i < paneCaptions.size(); ++i) {
        auto* pane = new QWidget;
        tabControlAdmin->addTab(pane, paneCaptions.at(i));
        // Panes 0 to 3 and 7 reach their builders as bare widgets. Panes 4 to 6 already own a
        // layout with a title, and Qt refuses a second layout on a widget, so their builders have
        // to work with this one.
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
    // The builders need the pages added by the loop above: widget(i) returns null for a page that
    // does not exist.
    w.m_vocabularies->buildKeywordPane(tabControlAdmin->widget(0));
    w.m_vocabularies->buildEventTypePane(tabControlAdmin->widget(1));
    w.m_categories->buildCategoryPane(tabControlAdmin->widget(2));
    w.m_vocabularies->buildIndicatorPane(tabControlAdmin->widget(3));
    w.m_map->buildMapPane(tabControlAdmin->widget(7));
    w.m_whiteboard->buildWhiteboardPane(tabControlAdmin->widget(4));
    w.m_whiteboard->buildUsagePane(tabControlAdmin->widget(5));
    w.m_messages->buildManageMessagesPane(tabControlAdmin->widget(6), w.pbSearch[4]);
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

// Once the administrator branch has run, mAdminPrepared keeps the pane that was left open. For
// other users the flag stays false, so their rights are looked up at each call and the first
// permitted pane is raised again; without a permitted pane nothing changes.
void SearchAdminPart::prepareAdministrationTab()
{
    if (mAdminPrepared)
        return;
    if (w.holdsRight(QStringLiteral("Administration"), 1, RightHolders::Administrators)) {
        cmdSelect_Click(0);
        cmdSelect[0]->setFocus();
        mAdminPrepared = true;
        return;
    }
    // The first pane the user may use; the next choice of the tab looks again.
    for (int pane = 1; pane <= 7; ++pane) {
        // Right 5 belongs to the staff button, so the numbering skips it: panes 1 to 3 ask for
        // rights 2 to 4, and panes 4 to 7 for rights 6 to 9. Pane 3 gives 3 + 1 = 4, pane 4 gives
        // 4 + 2 = 6.
        const int position = pane < 4 ? pane + 1 : pane + 2;
        if (w.hasRight(QStringLiteral("Administration"), position)) {
            cmdSelect_Click(pane);
            return;
        }
    }
}

void SearchAdminPart::cmdSelect_Click(int index)
{
    // One of the four conditions is enough to pass. A refusal leaves the shown pane, the bold
    // button and the activity time as they were. The index must be a key of cmdSelect, 0 to 7.
    if (!gAuthorized && !gRestricted && !w.mLogOffReset &&
        !w.hasRight(QStringLiteral("Administration"), AdministrationPaneRight(index))) {
        RefuseAtClick(kAdministrationRefusal);
        return;
    }
    gLastActivity = Clock::now();
    tabControlAdmin->setCurrentIndex(index);
    // The lists are read again at every press, so other workstations' changes show.
    switch (index) {
    case 0:
        w.m_vocabularies->fillKeywords();
        break;
    case 1:
        w.m_vocabularies->fillEventTypes();
        break;
    case 2:
        w.m_categories->fillCategoryPane();
        break;
    case 3:
        w.m_vocabularies->fillPreferenceTypes();
        break;
    case 4:
        GetTheNews(w.grdNews);
        break;
    case 5:
        w.GetWhiteBoardViewLog();
        break;
    case 6:
        w.lblSentFrom->clear();
        break;
    case 7:
        w.m_map->openMapPaneFill();
        break;
    default:
        break;
    }
    markAdminButton(cmdSelect[index]);
}

// Goes through all the buttons, not just the pressed one, so that the previously marked button
// loses its bold font. Callers run it after their rights test, so a refused press does not move
// the mark.
void SearchAdminPart::markAdminButton(QPushButton* pressed)
{
    QList<QPushButton*> buttons = cmdSelect.values();
    buttons << cmdStaff << cmdConfigOpt << cmdPrintOpt << cmdInterOpt;
    for (QPushButton* button : buttons) {
        QFont font = button->font();
        font.setBold(button == pressed);
        button->setFont(font);
    }
}

void SearchAdminPart::cmdConfigOpt_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Administration"), 10, kAdministrationRefusal))
        return;
    markAdminButton(cmdConfigOpt);
    // The hook captures this part and is set just for the time showFeatureWindow runs; emptying it
    // afterwards keeps a later save elsewhere from calling back into the contact grid.
    frmConfigOpt::hooks().optionsSaved = [this] { w.ResetContactGridAfterOptions(); };
    w.showFeatureWindow(FeatureWindow::ConfigOptions);
    frmConfigOpt::hooks().optionsSaved = {};
    w.SetUsagePageCaptions();
    gLastActivity = Clock::now();
}

void SearchAdminPart::cmdPrintOpt_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Administration"), 11, kAdministrationRefusal))
        return;
    markAdminButton(cmdPrintOpt);
    w.showModelessWindow(FeatureWindow::PrintOptions);
}

void SearchAdminPart::cmdInterOpt_Click()
{
    if (!w.passesRightsTest(QStringLiteral("Administration"), 12, kAdministrationRefusal))
        return;
    markAdminButton(cmdInterOpt);
    w.showFeatureWindow(FeatureWindow::InterfaceOptions);
}

void SearchAdminPart::cmdStaff_Click()
{
    // While mLogOffReset is set the staff window opens without the rights test; the other three
    // option buttons have no such exception.
    if (!w.mLogOffReset && !w.passesRightsTest(QStringLiteral("Administration"), 5,
                                               QStringLiteral("You are not authorized to Maintain Staff Information.")))
        return;
    markAdminButton(cmdStaff);
    w.showFeatureWindow(FeatureWindow::Staff);
    gLastActivity = Clock::now();
}

bool SearchAdminPart::nobodyLoggedOn() const
{
    return gConciergeName.trimmed().isEmpty();
}

// Stricter than the test that opens a pane: the logon must be one that writes, and must also be an
// administrator, be restricted or hold the pane's right. A logon with the right but without
// writes() is refused. Callers stop on true, since the message has already been shown.
bool SearchAdminPart::paneRefusedAtClick(int pane) const
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (logon.writes() && (logon.administrator || logon.restricted ||
                           w.hasRight(QStringLiteral("Administration"), AdministrationPaneRight(pane))))
        return false;
    RefuseAtClick(kAdministrationRefusal);
    return true;
}

bool SearchAdminPart::replaces(const QLineEdit* replace)
{
    return !replace->text().trimmed().isEmpty();
}

// A box holding just spaces counts as empty. The default button moves to the add button when there
// is something to replace; emptying the box restores the caption but leaves the default button
// where it is.
void SearchAdminPart::followReplaceBox(QPushButton* add, const QLineEdit* replace, const QString& addCaption)
{
    if (!replaces(replace)) {
        add->setText(addCaption);
        return;
    }
    add->setText(kReplace);
    w.setDefaultButton(add);
}
