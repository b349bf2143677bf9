// The layout of the staff window: the head, the tab strip and the five pages.
#include "frmStaffPlus.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/SetUpLists.h>
#include <common/WindowHelpers.h>
#include <staff/RightsCatalogue.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// Hands the widgets to a horizontal holder widget that can be added to a layout as one item. The
// widgets passed in have no parent yet; they get their place in the window through this holder.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    return DesignParts::widgetsInRow(widgets);
}

// The vertical counterpart of row(): the list order is the order from top to bottom.
QWidget* column(std::initializer_list<QWidget*> widgets)
{
    return DesignParts::widgetsInColumn(widgets);
}

// Makes a label that carries a value as text without showing it. It has no parent on return, so
// the caller must put it in a layout to give it an owner. Hiding it explicitly matters: a child
// that was hidden on purpose stays hidden when its parent is shown.
QLabel* hiddenLabel(const QString& name, const QString& text)
{
    auto* label = named(new QLabel(text), name);
    label->setVisible(false);
    return label;
}

// Buttons inside a Qt dialog are auto-default at first, so Enter could press whichever one has the
// focus. That is switched off here, which leaves the choice to setDefaultButton(). The index is
// for buttons that share a name, such as the cmdSave array.
QPushButton* staffButton(const QString& name, const QString& caption, int index = -1)
{
    QPushButton* b = DesignParts::button(name, caption, index);
    b->setAutoDefault(false);
    return b;
}

// A maxLength of 0 means no limit of our own. The test is needed because setMaxLength(0) would
// make a box that accepts no text at all.
QLineEdit* staffBox(const QString& name, int maxLength = 0)
{
    auto* box = named(new QLineEdit, name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// Sizes come in twips and go through px(). They are minimums, so a list can still grow with the
// window.
QListWidget* staffList(const QString& name, int widthTwips, int heightTwips)
{
    auto* list = named(new QListWidget, name);
    list->setMinimumSize(px(widthTwips), px(heightTwips));
    return list;
}

QLabel* bold(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

} // namespace

// Creates the widgets and fills the member pointers, so it has to run before any method that
// touches a control. It can run only once per window: the outer layout is installed on the window
// itself, and a widget takes one layout. The order of the addWidget and addLayout calls gives the
// order on screen: head, tab strip, the pages, then the foot with Close.
void frmStaffPlus::buildDesign()
{
    setWindowTitle(QStringLiteral("Maintain Zedodidur Staff"));
    auto* outer = new QVBoxLayout(this);

    imgAbout = named(new ClickLabel, QStringLiteral("imgAbout"));
    imgAbout->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgAbout->setToolTip(QStringLiteral("About"));
    lblTitle = named(new QLabel(QStringLiteral("Maintain Zedodidur Staff")), QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    // Sized relative to the font the label already has, so the title follows the user's font
    // setting: 9 points become 15.
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblConcierge = named(new QLabel, QStringLiteral("lblConcierge"));
    QFont nameFont = lblConcierge->font();
    nameFont.setPointSize(nameFont.pointSize() + 3);
    nameFont.setBold(true);
    lblConcierge->setFont(nameFont);
    lblConciergeID = hiddenLabel(QStringLiteral("lblConciergeID"), QStringLiteral("0"));
    lblStatus = hiddenLabel(QStringLiteral("lblStatus"), QString());
    lblAuthority = hiddenLabel(QStringLiteral("lblAuthority"), QStringLiteral("N"));
    lblRestricted = hiddenLabel(QStringLiteral("lblRestricted"), QStringLiteral("N"));
    auto* head = new QHBoxLayout;
    head->addWidget(imgAbout);
    head->addWidget(lblTitle);
    head->addSpacing(px(600));
    // The stretch gives the name all the width the rest of the head leaves over.
    head->addWidget(lblConcierge, 1);
    // These labels are in the layout only to get an owner. They take no room there, because a
    // layout skips hidden widgets.
    for (QLabel* hidden : {lblConciergeID, lblStatus, lblAuthority, lblRestricted})
        head->addWidget(hidden);
    outer->addLayout(head);

    // A bare QTabBar has no pages of its own. The captions stand in the same order as the frames
    // built below, but tabs count from 0 and picFrame from 1: "Security Authorizations" is tab 2
    // and its page is picFrame[3]. A new or moved caption needs the same change in the frames.
    tsTab = named(new QTabBar, QStringLiteral("tsTab"));
    for (const char* caption : {"Basic Staff Information", "Language Skills", "Security Authorizations",
                                "Logbook Categories", "Rental Categories"})
        tsTab->addTab(QLatin1String(caption));
    tsTab->setExpanding(false);
    // Without scroll buttons the bar asks for enough width to show all its tabs.
    tsTab->setUsesScrollButtons(false);
    outer->addWidget(tsTab);

    picFrame[1] = buildBasicPage();
    picFrame[2] = buildLanguagePage();
    picFrame[3] = buildRightsPage();
    // One builder serves both category pages: false gives the logbook page, true the rental page.
    // Both calls are needed, because each fills its own set of members.
    picFrame[4] = buildGrantsPage(false);
    picFrame[5] = buildGrantsPage(true);
    for (int page = 1; page <= 5; ++page) {
        named(picFrame[page], QStringLiteral("picFrame"), page);
        // All five pages sit one below the other in the same layout, and a hidden one takes no
        // space. Exactly one should be visible at a time, or the visible ones would share the
        // height. The window opens on page 1.
        if (page != 1)
            picFrame[page]->hide();
        outer->addWidget(picFrame[page], 1);
    }

    cmdClose = staffButton(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(cmdClose);
    outer->addLayout(foot);
}

// Builds three columns: the staff list, the fields with their flags and buttons, and the message
// group area. It also creates picFrame[12], which lies inside this page and is not one of the five
// tab pages.
QWidget* frmStaffPlus::buildBasicPage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);

    chkShowMsgGroups = named(new QCheckBox(QStringLiteral("Show Message Groups")), QStringLiteral("chkShowMsgGroups"));
    lstStaff = staffList(QStringLiteral("lstStaff"), 3600, 4800);
    layout->addWidget(column({bold(QStringLiteral("Zedodidur Staff")), chkShowMsgGroups, lstStaff}));

    auto* fields = new QWidget;
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    txtConcierge = staffBox(QStringLiteral("txtConcierge"), 50);
    txtInitials = staffBox(QStringLiteral("txtInitials"));
    txtUserProfile = staffBox(QStringLiteral("txtUserProfile"), 25);
    txtJobTitle = staffBox(QStringLiteral("txtJobTitle"));
    txtConciergeTelephone = staffBox(QStringLiteral("txtConciergeTelephone"));
    txtEmailAddress = staffBox(QStringLiteral("txtEmailAddress"));
    txtEUserID = staffBox(QStringLiteral("txtEUserID"));
    txtOTConciergeID = staffBox(QStringLiteral("txtOTConciergeID"));
    // Holds several group names in one text, joined with ", " by imgMsgGroup_DblClick(). A single
    // group name can have 24 characters, so two full names fit exactly: 24 + 2 + 24 = 50.
    txtMsgGroups = staffBox(QStringLiteral("txtMsgGroups"), 50);
    lblLastLogon = named(new QLabel, QStringLiteral("lblLastLogon"));
    lblLastPWChange = named(new QLabel, QStringLiteral("lblLastPWChange"));
    // This caption and the next are kept in members, unlike the other captions, so code outside
    // this method can reach them.
    lblEUserID = named(new QLabel(QStringLiteral("Network User ID:")), QStringLiteral("lblEUserID"));
    lblOTConciergeID = named(new QLabel(QStringLiteral("Open Table ID:")), QStringLiteral("lblOTConciergeID"));
    // The order here is the order on screen, and the tab order of the boxes follows their creation
    // above. To move a field, change both places.
    const QList<std::pair<QWidget*, QWidget*>> rows = {
        {new QLabel(QStringLiteral("Zedodidur Name:")), txtConcierge},
        {new QLabel(QStringLiteral("Initials:")), txtInitials},
        {new QLabel(QStringLiteral("Logon Name:")), txtUserProfile},
        {new QLabel(QStringLiteral("Job Title:")), txtJobTitle},
        {new QLabel(QStringLiteral("Telephone:")), txtConciergeTelephone},
        {new QLabel(QStringLiteral("Email Address:")), txtEmailAddress},
        {lblEUserID, txtEUserID},
        {lblOTConciergeID, txtOTConciergeID},
        {new QLabel(QStringLiteral("Message Group(s):")), txtMsgGroups},
        {new QLabel(QStringLiteral("Last Logon:")), lblLastLogon},
        {new QLabel(QStringLiteral("Last PW Change:")), lblLastPWChange},
    };
    // Entry i becomes grid row i, with the caption in column 0 and the field in column 1. "Logon
    // Name:" is entry 2 and so lands in row 2. The grid also takes over the labels that were
    // created without a parent in the list.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows[i].first, i, 0, Qt::AlignRight);
        grid->addWidget(rows[i].second, i, 1);
    }
    // One minimum is enough for all the fields, because they share grid column 1 and the widest
    // demand sets its width.
    txtConcierge->setMinimumWidth(px(3600));

    auto flag = [](const QString& name, const QString& caption) {
        auto* box = named(new QCheckBox(caption), name);
        // Right-to-left layout puts the check mark after the caption instead of before it.
        box->setLayoutDirection(Qt::RightToLeft);
        return box;
    };
    chkAuthority =
        flag(QStringLiteral("chkAuthority"), QStringLiteral("Authorized to Maintain the Zedodidur Manager:"));
    chkInactive =
        flag(QStringLiteral("chkInactive"), QStringLiteral("Status of this Zedodidur Staff Member is Inactive:"));
    chkRestricted = flag(QStringLiteral("chkRestricted"), QStringLiteral("Can ONLY Access Restricted Logbook Types:"));
    chkReadOnly = flag(QStringLiteral("chkReadOnly"), QStringLiteral("READ ONLY Permission for ALL Logbook Entries"));
    chkLanguageOnly =
        flag(QStringLiteral("chkLanguageOnly"), QStringLiteral("Language Only Entry (Not Zedodidur Staff) "));
    chkInhibitMsg =
        flag(QStringLiteral("chkInhibitMsg"), QStringLiteral("Do Not Include in '*All QR Users' Message Group:"));
    chkDNIMessages =
        flag(QStringLiteral("chkDNIMessages"), QStringLiteral("Do Not Include in Zedodidur Selection Lists"));
    auto* flags =
        column({chkAuthority, chkInactive, chkRestricted, chkReadOnly, chkLanguageOnly, chkInhibitMsg, chkDNIMessages});

    // Five Save buttons carry the same "&S" mnemonic: this one and cmdSave[0] to cmdSave[3], one
    // on each page. They don't clash as long as one page is shown at a time, since Qt ignores the
    // shortcut of a widget that isn't visible.
    cmdChange[0] = staffButton(QStringLiteral("cmdChange"), QStringLiteral("&Save"), 0);
    cmdClear = staffButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"));
    cmdDelete = staffButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdExport = staffButton(QStringLiteral("cmdExport"), QStringLiteral("Export Staff List"));
    cmdReset[0] = staffButton(QStringLiteral("cmdReset"), QStringLiteral("Reset Logon Password"), 0);
    cmdReset[0]->setToolTip(QStringLiteral("Will reset the Logon Password to the Logon Name"));
    cmdReset[1] = staffButton(QStringLiteral("cmdReset"), QStringLiteral("Reset Credit Card Password"), 1);
    cmdReset[1]->setToolTip(QStringLiteral("Will reset the Credit Card Decryption Password to the Logon Name"));

    // The reminder shown after a new member has been saved.
    picFrame[12] = named(new QFrame, QStringLiteral("picFrame"), 12);
    // The selector must match the object name that named() builds from the name and index 12.
    // Selecting by name also keeps the border off the labels inside, because QLabel is itself a
    // QFrame.
    picFrame[12]->setStyleSheet(QStringLiteral("QFrame#picFrame_12 { background: #FFFFC0; border: 1px solid gray; }"));
    lblName = named(new QLabel, QStringLiteral("lblName"));
    lblPasswordPlus = named(new QLabel, QStringLiteral("lblPasswordPlus"));
    for (QLabel* label : {lblName, lblPasswordPlus})
        label->setStyleSheet(QStringLiteral("font-weight: bold"));
    // The sentence is put together from separate labels so that only the two inserted values,
    // lblName and lblPasswordPlus, are bold. Both are empty here and need their text before the
    // frame is shown.
    auto* reminder = new QVBoxLayout(picFrame[12]);
    reminder->addWidget(row({new QLabel(QStringLiteral("A Reminder:  When")), lblName}));
    reminder->addWidget(new QLabel(QStringLiteral("logs on for the first time the Logon Name and")));
    reminder->addWidget(row({new QLabel(QStringLiteral("the Password will both be")), lblPasswordPlus}));
    picFrame[12]->setVisible(false);

    auto* middle = new QVBoxLayout;
    middle->addWidget(fields);
    middle->addWidget(flags);
    middle->addWidget(row({cmdChange[0], cmdClear, cmdDelete, cmdExport}));
    middle->addWidget(row({cmdReset[0], cmdReset[1]}));
    middle->addWidget(picFrame[12]);
    // Takes up the spare height, so the fields stay together at the top whether or not the
    // reminder is visible.
    middle->addStretch(1);
    layout->addLayout(middle, 1);
    layout->addWidget(buildGroupArea());
    return page;
}

// Builds the controls that the handlers in frmStaffPlusGroups.cpp work on. txtMsgGroup names the
// group to add, delete, rename or assign. txtReplaceMsgGroup holds the new name for a rename, and
// while it is blank cmdAddMsgGroup adds instead.
QWidget* frmStaffPlus::buildGroupArea()
{
    auto* area = named(new QGroupBox(QStringLiteral("Message Groups")), QStringLiteral("fraMsgGroups"));
    auto* layout = new QVBoxLayout(area);
    lstMsgGroups = staffList(QStringLiteral("lstMsgGroups"), 2700, 2400);
    txtMsgGroup = staffBox(QStringLiteral("txtMsgGroup"), 24);
    // Same limit as txtMsgGroup, so a renamed group can't be longer than an added one.
    txtReplaceMsgGroup = staffBox(QStringLiteral("txtReplaceMsgGroup"), 24);
    cmdAddMsgGroup = staffButton(QStringLiteral("cmdAddMsgGroup"), QStringLiteral("Add Group"));
    cmdDeleteMsgGroup = staffButton(QStringLiteral("cmdDeleteMsgGroup"), QStringLiteral("Delete"));
    imgMsgGroup = named(new ClickLabel, QStringLiteral("imgMsgGroup"));
    imgMsgGroup->setPixmap(CachedStandardIcon(QStyle::SP_ArrowLeft).pixmap(24, 24));
    imgMsgGroup->setToolTip(QStringLiteral("Double-Click to Assign Zedodidur to this Message Group"));

    // Shown by cmdDeleteMsgGroup_Click() when a group still has members. The count is written into
    // lblMsgGroupCount first, as the label is empty here.
    picMsgGroupMessage = named(new QFrame, QStringLiteral("picMsgGroupMessage"));
    lblMsgGroupCount = named(new QLabel, QStringLiteral("lblMsgGroupCount"));
    lblMsgGroupCount->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* message = new QVBoxLayout(picMsgGroupMessage);
    message->setContentsMargins(0, 0, 0, 0);
    message->addWidget(
        row({new QLabel(QStringLiteral("We found")), lblMsgGroupCount, new QLabel(QStringLiteral("entries using"))}));
    message->addWidget(new QLabel(QStringLiteral("this Message Group.  We cannot delete it.")));
    picMsgGroupMessage->setVisible(false);

    layout->addWidget(lstMsgGroups, 1);
    layout->addWidget(row({new QLabel(QStringLiteral("Message Group:")), imgMsgGroup}));
    layout->addWidget(txtMsgGroup);
    layout->addWidget(new QLabel(QStringLiteral("Replace With:")));
    layout->addWidget(txtReplaceMsgGroup);
    layout->addWidget(row({cmdAddMsgGroup, cmdDeleteMsgGroup}));
    layout->addWidget(picMsgGroupMessage);
    return area;
}

// Builds the list of all skills, the list of the chosen ones, and a grid for the weekly schedule
// with the shift box and this page's Save button.
QWidget* frmStaffPlus::buildLanguagePage()
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    lstLSkill = staffList(QStringLiteral("lstLSkill"), 3000, 4000);
    lstSLSkill = staffList(QStringLiteral("lstSLSkill"), 3000, 4000);
    cmdOther = staffButton(QStringLiteral("cmdOther"), QStringLiteral("Maintain Language Skills"));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Language Skills"));
    SetEmptyListNote(lstLSkill, EmptyListNoteText(QStringLiteral("Language Skills"),
                                                  QStringLiteral("They are added with \"Maintain Language Skills\".")));
    layout->addWidget(column({bold(QStringLiteral("Language Skills")),
                              new QLabel(QStringLiteral("(Double-Click to Select)")), lstLSkill, cmdOther}));
    layout->addWidget(column(
        {bold(QStringLiteral("Languages:")), new QLabel(QStringLiteral("(Double-Click to Remove)")), lstSLSkill}));

    auto* schedule = new QWidget;
    auto* grid = new QGridLayout(schedule);
    // The heading spans seven columns, one for each day; the shift caption and its box below do
    // the same.
    grid->addWidget(new QLabel(QStringLiteral("Work Schedule:")), 0, 0, 1, 7);
    // The week starts on Sunday: index 0 is Sunday, 2 is Tuesday and 4 is Thursday. The same index
    // is used for chkWorkSchedule and shpSchedule, so the order can't change on its own.
    const char* letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int day = 0; day < 7; ++day) {
        grid->addWidget(new QLabel(QLatin1String(letters[day])), 1, day, Qt::AlignHCenter);
        chkWorkSchedule[day] = named(new QCheckBox, QStringLiteral("chkWorkSchedule"), day);
        // The shape marks the day that has the focus.
        shpSchedule[day] = named(new QFrame, QStringLiteral("shpSchedule"), day);
        shpSchedule[day]->setFrameShape(QFrame::NoFrame);
        auto* shape = new QHBoxLayout(shpSchedule[day]);
        // The small margin keeps the check box clear of the edge, so a frame drawn around it can
        // be seen.
        shape->setContentsMargins(2, 2, 2, 2);
        shape->addWidget(chkWorkSchedule[day]);
        // The window gets each box's events before the box itself does, which lets it notice the
        // focus coming and going.
        chkWorkSchedule[day]->installEventFilter(this);
        grid->addWidget(shpSchedule[day], 2, day, Qt::AlignHCenter);
        grid->setColumnMinimumWidth(day, px(420));
    }
    // Seven characters for seven days, all "0" like the boxes, which start unchecked. Grid row 3
    // takes no height because the label is hidden.
    lblWorkSchedule = hiddenLabel(QStringLiteral("lblWorkSchedule"), QStringLiteral("0000000"));
    grid->addWidget(lblWorkSchedule, 3, 0);
    txtShiftHours = staffBox(QStringLiteral("txtShiftHours"));
    grid->addWidget(new QLabel(QStringLiteral("Hours or Shift:")), 4, 0, 1, 7);
    grid->addWidget(txtShiftHours, 5, 0, 1, 7);
    cmdSave[0] = staffButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 0);
    grid->addWidget(cmdSave[0], 6, 0, 1, 3);
    // Row 7 is empty and takes the spare height, which keeps the schedule at the top.
    grid->setRowStretch(7, 1);
    layout->addWidget(schedule);
    layout->addStretch(1);
    return page;
}

// Builds its check boxes from RightsCatalogue() instead of a fixed list. The Tabs area becomes the
// row of switches at the top; the areas from Globals up to Count each become one page under
// tsTabI. A box's position in its array is its position in the catalogue, so reordering the
// catalogue reorders the arrays as well.
QWidget* frmStaffPlus::buildRightsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const QList<RightsArea>& catalogue = RightsCatalogue();

    auto* switches = new QGroupBox(QStringLiteral("The Tabs"));
    auto* switchLayout = new QHBoxLayout(switches);
    const RightsArea& tabs = catalogue.at(RightsIndex::Tabs);
    for (int i = 0; i < tabs.boxes.size(); ++i) {
        auto* box = named(new QCheckBox(tabs.boxes.at(i).caption), QStringLiteral("chkTabs"), i);
        chkTabs.append(box);
        switchLayout->addWidget(box);
    }
    lblTabs = hiddenLabel(QStringLiteral("lblTabs"), QString());
    // Starts the area with no rights: a string of zeros as long as the area's width, so a width of
    // 5 gives "00000". The length comes from width and not from the number of boxes.
    setRightsString(RightsIndex::Tabs, QString(tabs.width, QLatin1Char('0')));
    switchLayout->addWidget(lblTabs);
    switchLayout->addStretch(1);
    layout->addWidget(switches);

    tsTabI = named(new QTabBar, QStringLiteral("tsTabI"));
    tsTabI->setExpanding(false);
    tsTabI->setUsesScrollButtons(false); // every area's tab in sight
    // Sorts the areas by the tab they belong to, since the catalogue order can differ from the tab
    // order. The ten slots must all be filled: the areas need ten different editorPage values from
    // 0 to 9, because the loops below use each slot without testing for null.
    QList<const RightsArea*> byPage(10, nullptr);
    for (int column = RightsIndex::Globals; column < RightsIndex::Count; ++column)
        byPage[catalogue.at(column).editorPage] = &catalogue.at(column);
    for (const RightsArea* area : byPage)
        tsTabI->addTab(area->editorTab);
    layout->addWidget(tsTabI);

    for (int pageIndex = 0; pageIndex < 10; ++pageIndex) {
        const RightsArea& area = *byPage.at(pageIndex);
        // Two numberings meet here. pageIndex follows the tabs and is used for picSubject; number
        // follows the catalogue and is used for chkTab, lblTab and the check-all buttons. The
        // pointer difference gives the catalogue index, and 1 is taken off because the Tabs area
        // has no page. An area at catalogue index 4 with editorPage 7 puts chkTab[3] on
        // picSubject[7]. It works only while area refers to the element inside the catalogue, not
        // to a copy.
        const int number = static_cast<int>(&area - &catalogue.at(0)) - 1; // the box array's area number
        auto* subject = named(new QWidget, QStringLiteral("picSubject"), pageIndex);
        auto* grid = new QGridLayout(subject);
        lblTab[number] = hiddenLabel(QStringLiteral("lblTab"), QString());
        named(lblTab[number], QStringLiteral("lblTab"), number);
        // Adding 1 turns the box array's number back into the catalogue index. At this point the
        // area's label exists but its check boxes don't.
        setRightsString(number + 1, QString(area.width, QLatin1Char('0')));
        const QString arrayName = QStringLiteral("chkTab") + QString::number(number);
        // The boxes go group by group (ungrouped ones first), flowing down columns of ten rows; a
        // group that fits a column is not split.
        // A hidden box is in no layout: the page owns it. The shown ones get their place in the
        // focus chain from the grid, group by group.
        for (int i = 0; i < area.boxes.size(); ++i) {
            const bool hidden = area.boxes.at(i).hidden;
            auto* box = named(new QCheckBox(area.boxes.at(i).caption, hidden ? subject : nullptr), arrayName, i);
            if (hidden)
                box->hide();
            // Hidden boxes are appended too. Leaving them out would shift the later ones, and
            // chkTab[number][i] would no longer belong to boxes[i].
            chkTab[number].append(box);
        }
        // The empty name goes in first, which puts ungrouped boxes at the top. The other groups
        // follow in the order of their first shown box; a group with only hidden boxes gets no
        // heading.
        QStringList groups{QString()};
        for (const RightBox& right : area.boxes) {
            if (!right.hidden && !groups.contains(right.group))
                groups << right.group;
        }
        const int perColumn = 10;
        int gridRow = 0;
        int gridColumn = 0;
        for (const QString& group : groups) {
            // Searches the whole area, so the boxes of a group come together even if they are not
            // neighbours in the catalogue.
            QList<QCheckBox*> members;
            for (int i = 0; i < area.boxes.size(); ++i) {
                if (!area.boxes.at(i).hidden && area.boxes.at(i).group == group)
                    members << chkTab[number][i];
            }
            // This can only be the ungrouped entry, as a named group is listed only when it has a
            // shown box.
            if (members.isEmpty())
                continue;
            // A named group needs one more row for its heading: 4 boxes take 5 rows.
            const int rows = static_cast<int>(members.size()) + (group.isEmpty() ? 0 : 1);
            // With 7 rows used, a group of 4 boxes would need 7 + 5 = 12 rows, so it starts a new
            // column. A group of 12 boxes needs 13 rows and fits no column, so it starts where it
            // is and is split below. The first test avoids leaving an empty column behind.
            if (gridRow > 0 && gridRow + rows > perColumn && rows <= perColumn) {
                gridRow = 0;
                ++gridColumn;
            }
            if (!group.isEmpty())
                grid->addWidget(bold(group), gridRow++, gridColumn);
            for (QCheckBox* box : members) {
                // Splits a long group: of 12 ungrouped boxes, ten fill rows 0 to 9 and the last
                // two go to rows 0 and 1 of the next column.
                if (gridRow >= perColumn) {
                    gridRow = 0;
                    ++gridColumn;
                }
                grid->addWidget(box, gridRow++, gridColumn);
            }
        }
        cmdCheckAll[number] = staffButton(QStringLiteral("cmdCheckAll"), QStringLiteral("Check All"), number);
        cmdUncheckAll[number] = staffButton(QStringLiteral("cmdUncheckAll"), QStringLiteral("Uncheck All"), number);
        // The buttons go in row 11, under all the columns used. Row 10 and the column after the
        // last one take the spare space, so the boxes stay packed at the top left.
        grid->addWidget(row({cmdCheckAll[number], cmdUncheckAll[number], lblTab[number]}), perColumn + 1, 0, 1,
                        gridColumn + 1);
        grid->setRowStretch(perColumn, 1);
        grid->setColumnStretch(gridColumn + 1, 1);
        picSubject[pageIndex] = subject;
        // As with the main pages, the areas share one layout and only the first starts visible.
        if (pageIndex != 0)
            subject->hide();
        layout->addWidget(subject, 1);
    }

    lblVazuzedavUdarID = hiddenLabel(QStringLiteral("lblVazuzedavUdarID"), QStringLiteral("0"));
    cboSelect = named(new QComboBox, QStringLiteral("cboSelect"));
    cboSelect->setMinimumWidth(px(3000));
    cmdClone = staffButton(QStringLiteral("cmdClone"), QStringLiteral("Clone"));
    cmdSave[1] = staffButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 1);
    layout->addWidget(row({new QLabel(QStringLiteral("Optional - Clone Zedodidur Rights:")), cboSelect, cmdClone,
                           lblVazuzedavUdarID, cmdSave[1]}));
    return page;
}

// Builds the logbook or the rental page from the same code. The controls are made in local
// variables and stored in the matching members at the end, so a control added here needs a line in
// both branches there.
QWidget* frmStaffPlus::buildGrantsPage(bool rental)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    const QString suffix = rental ? QStringLiteral("R") : QString();
    QListWidget* available = staffList(QStringLiteral("lstCategories") + suffix, 3600, 4400);
    QListWidget* selected = staffList(QStringLiteral("lstSelected") + suffix, 3600, 4400);
    auto* all = named(new QCheckBox(rental ? QStringLiteral("Authorized to Use ALL Rental Categories")
                                           : QStringLiteral("Authorized to Use ALL Logbook Categories")),
                      QStringLiteral("chkAll") + suffix);
    // The logbook page uses the ending "L" here, not an empty one, because plain cboSelect and
    // cmdClone are already the names on the rights page.
    auto* combo =
        named(new QComboBox, QStringLiteral("cboSelect") + (rental ? QStringLiteral("R") : QStringLiteral("L")));
    combo->setMinimumWidth(px(3000));
    QPushButton* clone = staffButton(QStringLiteral("cmdClone") + (rental ? QStringLiteral("R") : QStringLiteral("L")),
                                     QStringLiteral("Clone"));
    // Save indexes 0 and 1 belong to the language and rights pages, so these pages take 2 and 3,
    // two less than their picFrame numbers.
    const int index = rental ? 3 : 2;
    cmdSave[index] = staffButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), index);

    layout->addWidget(column({bold(rental ? QStringLiteral("Rental Categories") : QStringLiteral("Logbook Categories")),
                              new QLabel(QStringLiteral("(Double-Click to Select)")), available}));
    layout->addWidget(column({bold(QStringLiteral("Selected Categories")),
                              new QLabel(QStringLiteral("(Double-Click to Remove)")), selected}));
    auto* side = new QVBoxLayout;
    side->addWidget(all);
    side->addSpacing(px(300));
    side->addWidget(new QLabel(QStringLiteral("Optional - Clone Zedodidur Rights:")));
    side->addWidget(row({combo, clone}));
    side->addSpacing(px(300));
    side->addWidget(row({cmdSave[index]}));
    side->addStretch(1);
    layout->addLayout(side, 1);

    if (rental) {
        lstCategoriesR = available;
        SetEmptyListNote(available,
                         EmptyListNoteText(QStringLiteral("Rental Categories"),
                                           QStringLiteral("They are added in \"Work with the Rental and Inventory "
                                                          "Items\", with the list button beside its Category box.")));
        lstSelectedR = selected;
        chkAllR = all;
        cboSelectR = combo;
        cmdCloneR = clone;
    } else {
        lstCategories = available;
        lstSelected = selected;
        chkAll = all;
        cboSelectL = combo;
        cmdCloneL = clone;
    }
    return page;
}
