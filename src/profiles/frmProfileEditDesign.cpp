/*
 * Builds the whole profile window in code: one long method creates the widgets, names them, stores
 * them in the form's members and nests them in layouts. Small local helpers give text boxes,
 * combos, grids, pictures and buttons their common settings. Each of the two tab strips is a bare
 * QTabBar over a stack of pages in one grid cell, so tab number and page index must agree. The
 * cards page is filled by m_cards, and hidden labels are tied to the id holders. m_cards and
 * m_which must be set before the build, and the cover over the lower part is made after the
 * layouts so that it lies on top.
 */
#include "frmProfileEdit.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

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
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;

namespace {

// The limit holds for typed text and for text set by code: QLineEdit cuts off what goes beyond it,
// so a 60-character value put in a box of 50 keeps its first 50. Callers pass an index only for a
// box that belongs to an array.
QLineEdit* box(const QString& name, int maxLength, int index = -1)
{
    auto* edit = named(new QLineEdit, name, index);
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* combo(const QString& name, bool editable, int index = -1)
{
    auto* c = named(new QComboBox, name, index);
    c->setEditable(editable);
    // By default an editable QComboBox adds typed text to its list when Enter is pressed. With
    // NoInsert the text stays in the edit field and the list changes only through code.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

MSFlexGrid* grid(const QString& name)
{
    auto* g = named(new MSFlexGrid, name);
    // A starting minimum for the grids made here; a caller may replace it afterwards, as the Links
    // page does.
    g->setMinimumHeight(px(1200));
    return g;
}

ClickLabel* picture(const QString& name, const QString& toolTip, QStyle::StandardPixmap icon, int index = -1)
{
    auto* image = named(new ClickLabel, name, index);
    image->setToolTip(toolTip);
    // QIcon may return a smaller pixmap than the size asked for, but does not scale one up, so 24
    // by 24 is an upper bound.
    image->setPixmap(CachedStandardIcon(icon).pixmap(24, 24));
    return image;
}

QLabel* caption(const QString& text)
{
    // The label has no parent yet. The layout that takes it passes it to a widget, so a caller
    // must place each caption it asks for.
    return new QLabel(text);
}

// A page of a tab strip: every page of one strip lies in the same place, only one shown.
QWidget* page(const QString& name, int index, QGridLayout* stack)
{
    auto* p = named(new QWidget, name, index);
    // Stacked pages would draw over each other if two were visible, so code that switches tabs has
    // to hide the old page as well as show the new one.
    stack->addWidget(p, 0, 0);
    // Page 0 stays visible because QTabBar makes the first tab added the current one. The explicit
    // hide keeps the other pages from appearing together with their parent.
    if (index != 0)
        p->hide();
    return p;
}

// A QTabBar has no pages of its own, so the order of the captions is what links a tab to a page.
// Moving a caption means moving the page with the same index.
QTabBar* tabStrip(const QString& name, std::initializer_list<const char*> tabs)
{
    auto* strip = named(new QTabBar, name);
    // These three settings keep the tabs at their natural width with full captions. Without scroll
    // buttons or shortened text, the strip asks for enough width to show all its tabs.
    strip->setExpanding(false);
    strip->setUsesScrollButtons(false);
    strip->setElideMode(Qt::ElideNone);
    for (const char* tab : tabs)
        strip->addTab(QLatin1String(tab));
    return strip;
}

QPushButton* smallButton(const QString& name, const QString& text)
{
    auto* b = button(name, text);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a text box
    // could then press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Most widgets and layouts start without a parent and come under the dialog when the finished
// layouts are attached near the end. Members set here must not be used before their block has run,
// and a second call would create a second set of widgets.
void frmProfileEdit::buildWindow()
{
    setObjectName(QStringLiteral("frmProfileEdit"));
    setWindowTitle(QStringLiteral("Maintain Guest Profile Information"));
    setModal(true);

    // Name block.
    auto* nameBlock = new QGridLayout;
    txtFirstName = box(QStringLiteral("txtFirstName"), 50);
    txtLastName = box(QStringLiteral("txtLastName"), 50);
    cboSalutation = combo(QStringLiteral("cboSalutation"), true);
    // The array index is written into the name because smallButton takes no index. Entries 2 and 3
    // of cmdOther are made in this block, 0 and 1 only with the contact history page.
    cmdOther[3] = smallButton(QStringLiteral("cmdOther_3"), QStringLiteral("..."));
    cmdOther[3]->setFixedWidth(px(450));
    cmdOther[3]->setToolTip(QStringLiteral("Maintain the List of Salutations"));
    lblUnit = named(new QLabel(QStringLiteral("Unit:")), QStringLiteral("lblUnit"));
    txtUnit = box(QStringLiteral("txtUnit"), 50);
    txtEmailAddress = box(QStringLiteral("txtEmailAddress"), 100);
    txtEMailAddrB = box(QStringLiteral("txtEMailAddrB"), 100);
    txtCompanyName = box(QStringLiteral("txtCompanyName"), 50);
    cboProType = combo(QStringLiteral("cboProType"), true);
    cmdOther[2] = smallButton(QStringLiteral("cmdOther_2"), QStringLiteral("..."));
    cmdOther[2]->setFixedWidth(px(450));
    cmdOther[2]->setToolTip(QStringLiteral("Maintain the List of Profile Types"));
    txtJobTitle = box(QStringLiteral("txtJobTitle"), 50);
    // Not editable, unlike the salutation and profile type combos, so the user can only choose a
    // group that is in the list.
    cboGroupName = combo(QStringLiteral("cboGroupName"), false);
    cmdGroupLog = smallButton(QStringLiteral("cmdGroupLog"), QStringLiteral("Create Group Logbook Entries"));
    lblGroupLog = named(new QLabel, QStringLiteral("lblGroupLog"));
    chkColorCode = named(new QCheckBox(QStringLiteral("Color Code")), QStringLiteral("chkColorCode"));
    chkPubPriv = named(new QCheckBox(QStringLiteral("Private Entry (Shown Only to Authorized Users)")),
                       QStringLiteral("chkPubPriv"));
    // The second text is a hexadecimal colour with red in the lowest byte: Red ends in FF, while
    // Blue has its C0 in the third byte from the right. That is the reverse of Qt's #RRGGBB order,
    // so the bytes must be swapped before a QColor is made from it.
    const QString colours[4][2] = {{QStringLiteral("Red"), QStringLiteral("&H000000FF&")},
                                   {QStringLiteral("Green"), QStringLiteral("&H0000C000&")},
                                   {QStringLiteral("Blue"), QStringLiteral("&H00C00000&")},
                                   {QStringLiteral("Black"), QStringLiteral("&H00000000&")}};
    // Radio buttons with the same parent exclude each other. The frame becomes the parent of these
    // four, which keeps the choice of colour apart from other radio buttons in the window.
    auto* colourFrame = named(new QFrame, QStringLiteral("fraColor"));
    colourFrame->setFrameShape(QFrame::StyledPanel);
    auto* colourRow = new QHBoxLayout(colourFrame);
    colourRow->setContentsMargins(4, 0, 4, 0);
    for (int i = 0; i < 4; ++i) {
        optComplete[i] = named(new QRadioButton(colours[i][0]), QStringLiteral("optComplete"), i);
        // The colour text travels with the button, so the chosen colour can be read from the
        // checked button without a second table.
        optComplete[i]->setProperty("Tag", colours[i][1]);
        colourRow->addWidget(optComplete[i]);
    }
    // The last widget of each line is added with row++, which moves on to the next line. The first
    // line ends with cmdOther[3] at row 0, so lblCaption[1] lands in row 1. A widget added to a
    // line must come before that increment.
    int row = 0;
    // Only captions that need to be found again go into lblCaption; the rest are anonymous. This
    // method fills entries 0, 1 and 8 here and 4 to 7 and 32 on the home address page, so the
    // array has gaps.
    lblCaption[0] = named(caption(QStringLiteral("First Name:")), QStringLiteral("lblCaption"), 0);
    lblCaption[1] = named(caption(QStringLiteral("Last Name:")), QStringLiteral("lblCaption"), 1);
    lblCaption[8] = named(caption(QStringLiteral("Home Email:")), QStringLiteral("lblCaption"), 8);
    nameBlock->addWidget(lblCaption[0], row, 0);
    nameBlock->addWidget(txtFirstName, row, 1, 1, 2);
    nameBlock->addWidget(caption(QStringLiteral("Salutation:")), row, 3);
    nameBlock->addWidget(cboSalutation, row, 4);
    nameBlock->addWidget(cmdOther[3], row++, 5);
    nameBlock->addWidget(lblCaption[1], row, 0);
    nameBlock->addWidget(txtLastName, row, 1, 1, 2);
    nameBlock->addWidget(lblUnit, row, 3);
    nameBlock->addWidget(txtUnit, row++, 4, 1, 2);
    nameBlock->addWidget(lblCaption[8], row, 0);
    nameBlock->addWidget(txtEmailAddress, row++, 1, 1, 5);
    nameBlock->addWidget(caption(QStringLiteral("Business Email:")), row, 0);
    nameBlock->addWidget(txtEMailAddrB, row++, 1, 1, 5);
    nameBlock->addWidget(caption(QStringLiteral("Company Name:")), row, 0);
    nameBlock->addWidget(txtCompanyName, row++, 1, 1, 5);
    nameBlock->addWidget(caption(QStringLiteral("Job/Title:")), row, 0);
    nameBlock->addWidget(txtJobTitle, row, 1, 1, 2);
    nameBlock->addWidget(caption(QStringLiteral("Profile Type:")), row, 3);
    nameBlock->addWidget(cboProType, row, 4);
    nameBlock->addWidget(cmdOther[2], row++, 5);
    nameBlock->addWidget(caption(QStringLiteral("Group Name:")), row, 0);
    nameBlock->addWidget(cboGroupName, row, 1, 1, 2);
    nameBlock->addWidget(cmdGroupLog, row, 3, 1, 2);
    nameBlock->addWidget(lblGroupLog, row++, 5);
    nameBlock->addWidget(chkColorCode, row, 0);
    nameBlock->addWidget(colourFrame, row, 1, 1, 2);
    nameBlock->addWidget(chkPubPriv, row++, 3, 1, 3);
    // Spare width goes to the columns with the entry fields, while the caption columns keep their
    // natural width.
    nameBlock->setColumnStretch(1, 1);
    nameBlock->setColumnStretch(4, 1);

    // Upper tab strip.
    tsTab2 = tabStrip(QStringLiteral("tsTab2"), {"Phones", "Home", "Business", "Other", "Assistant", "Links"});
    // This stack has no owner until upperFrame takes it with setLayout, and the six pages have no
    // parent until then.
    auto* upperStack = new QGridLayout;
    for (int i = 0; i < 6; ++i)
        picFrameA[i] = page(QStringLiteral("picFrameA"), i, upperStack);
    {
        auto* phones = new QGridLayout(picFrameA[0]);
        txtHomePhone = box(QStringLiteral("txtHomePhone"), 25);
        txtBusinessPhone = box(QStringLiteral("txtBusinessPhone"), 25);
        txtCellPhone = box(QStringLiteral("txtCellPhone"), 25);
        txtFaxPhone = box(QStringLiteral("txtFaxPhone"), 25);
        txtOtherPhone = box(QStringLiteral("txtOtherPhone"), 25);
        int r = 0;
        // The order of the pairs is the order of the rows, and r moves on after each text box.
        for (auto [label, edit] : {std::pair{"Home Phone:", txtHomePhone}, std::pair{"Business Phone:", txtBusinessPhone},
                                   std::pair{"Cell Phone:", txtCellPhone}, std::pair{"Fax Phone:", txtFaxPhone},
                                   std::pair{"Other Phone:", txtOtherPhone}}) {
            phones->addWidget(caption(QLatin1String(label)), r, 0);
            phones->addWidget(edit, r++, 1);
        }
        // After five pairs r is 5, an empty row. It takes the spare height and holds the phone
        // lines together at the top.
        phones->setRowStretch(r, 1);
        phones->setColumnStretch(1, 1);
    }
    // Page 0 holds the phones, so address set 0, 1 or 2 belongs to page set + 1: Home, Business
    // and Other. The same set number indexes all the address arrays.
    for (int set = 0; set < 3; ++set) {
        auto* address = new QGridLayout(picFrameA[set + 1]);
        txtAddress[set] = box(QStringLiteral("txtAddress"), 50, set);
        txtAddress2[set] = box(QStringLiteral("txtAddress2"), 50, set);
        txtCity[set] = box(QStringLiteral("txtCity"), 50, set);
        txtState[set] = box(QStringLiteral("txtState"), 50, set);
        txtCountry[set] = box(QStringLiteral("txtCountry"), 50, set);
        txtPostalCode[set] = box(QStringLiteral("txtPostalCode"), 25, set);
        chkPrimaryAddr[set] =
            named(new QCheckBox(QStringLiteral("Is Primary Address")), QStringLiteral("chkPrimaryAddr"), set);
        // The home address's captions are the ones the reminder text names.
        auto addressCaption = [this, set](const char* text, int index) {
            QLabel* label = caption(QLatin1String(text));
            // The index counts only for set 0. The business and other pages pass the same numbers,
            // but storing their labels too would overwrite the home captions, so those stay
            // anonymous.
            if (set == 0)
                lblCaption[index] = named(label, QStringLiteral("lblCaption"), index);
            return label;
        };
        address->addWidget(addressCaption("Address:", 4), 0, 0);
        address->addWidget(txtAddress[set], 0, 1, 1, 3);
        address->addWidget(addressCaption("Address 2:", 32), 1, 0);
        address->addWidget(txtAddress2[set], 1, 1, 1, 3);
        address->addWidget(addressCaption("City:", 5), 2, 0);
        address->addWidget(txtCity[set], 2, 1);
        address->addWidget(addressCaption("State:", 6), 2, 2);
        address->addWidget(txtState[set], 2, 3);
        address->addWidget(caption(QStringLiteral("Country:")), 3, 0);
        address->addWidget(txtCountry[set], 3, 1);
        address->addWidget(addressCaption("Postal Code:", 7), 3, 2);
        address->addWidget(txtPostalCode[set], 3, 3);
        address->addWidget(chkPrimaryAddr[set], 4, 1);
        address->setRowStretch(5, 1);
        // City and state share the spare width 3 to 2. The two address lines span both columns and
        // the caption between them.
        address->setColumnStretch(1, 3);
        address->setColumnStretch(3, 2);
    }
    {
        auto* assistant = new QGridLayout(picFrameA[4]);
        // Lengths and labels run in parallel, and their position is also the index in
        // txtAssociate: entry 1 is the email with 100 characters, entry 2 the cell phone with 25.
        // Changing the order changes which field each index means.
        const int lengths[5] = {100, 100, 25, 25, 25};
        const char* labels[5] = {"Name:", "Email:", "Cell Phone:", "Business:", "Fax Phone:"};
        for (int i = 0; i < 5; ++i) {
            txtAssociate[i] = box(QStringLiteral("txtAssociate"), lengths[i], i);
            assistant->addWidget(caption(QLatin1String(labels[i])), i, 0);
            assistant->addWidget(txtAssociate[i], i, 1);
        }
        assistant->setRowStretch(5, 1);
        assistant->setColumnStretch(1, 1);
    }
    {
        auto* links = new QVBoxLayout(picFrameA[5]);
        grdDocument = grid(QStringLiteral("grdDocument"));
        // Replaces the larger minimum set by grid, so it has to follow that call.
        grdDocument->setMinimumHeight(px(600));
        cmdDocLink = smallButton(QStringLiteral("cmdDocLink"), QStringLiteral("Maintain Link"));
        cmdDocLink->setToolTip(QStringLiteral("Browse for the Linked Document"));
        links->addWidget(caption(QStringLiteral("Double Click to View Linked Document:")));
        links->addWidget(grdDocument, 1);
        links->addWidget(cmdDocLink, 0, Qt::AlignRight);
    }

    // The indicator e-mail frame.
    fraFrame[1] = named(new QGroupBox(QStringLiteral("Indicator Email")), QStringLiteral("fraFrame"), 1);
    {
        auto* mail = new QHBoxLayout(fraFrame[1]);
        // Entry 1 of cboProfileType is made here, entry 0 later on the Indicators page. Code that
        // loops over both must wait until the build is done.
        cboProfileType[1] = combo(QStringLiteral("cboProfileType"), true, 1);
        cmdCreateEmail = smallButton(QStringLiteral("cmdCreateEmail"), QStringLiteral("Email"));
        mail->addWidget(cboProfileType[1], 1);
        mail->addWidget(cmdCreateEmail);
    }

    auto* upper = new QVBoxLayout;
    upper->setSpacing(0);
    upper->addWidget(tsTab2);
    auto* upperFrame = named(new QFrame, QStringLiteral("fraUpperPages"));
    upperFrame->setFrameShape(QFrame::StyledPanel);
    // The frame takes over the stack and becomes the parent of all six pages.
    upperFrame->setLayout(upperStack);
    upper->addWidget(upperFrame, 1);
    upper->addSpacing(6);
    upper->addWidget(fraFrame[1]);

    // Notes and picture.
    tabBottomLeft = named(new QTabWidget, QStringLiteral("tabBottomLeft"));
    txtNotes = named(new QTextEdit, QStringLiteral("txtNotes"));
    // Pasted or dropped text loses its formatting, which keeps notes plain. The setting covers
    // user input only; HTML set by code would still be shown as formatted.
    txtNotes->setAcceptRichText(false);
    tabBottomLeft->addTab(txtNotes, QStringLiteral("Notes"));
    {
        auto* picturePage = new QWidget;
        auto* pictureLayout = new QVBoxLayout(picturePage);
        imgGuestPic = named(new QLabel, QStringLiteral("imgGuestPic"));
        imgGuestPic->setAlignment(Qt::AlignCenter);
        // Without a minimum the label would shrink to almost nothing while it holds no picture.
        imgGuestPic->setMinimumSize(px(2400), px(2000));
        imgGuestPic->setFrameShape(QFrame::StyledPanel);
        cmdUpdatePic = smallButton(QStringLiteral("cmdUpdatePic"), QStringLiteral("Update Picture"));
        // Hidden explicitly so that it does not appear along with its page; a hidden widget also
        // takes no room in the layout.
        cmdUpdatePic->setVisible(false);
        pictureLayout->addWidget(imgGuestPic, 1);
        pictureLayout->addWidget(cmdUpdatePic, 0, Qt::AlignHCenter);
        tabBottomLeft->addTab(picturePage, QStringLiteral("Picture"));
    }

    // Lower tab strip.
    tsTab = tabStrip(QStringLiteral("tsTab"), {"Indicators", "Contact History", "Group Logs", "Logbook Entries",
                                               "Credit Cards", "Contact Flags"});
    // Same arrangement as the upper stack: picFrame[i] belongs to tab i of tsTab, and lowerFrame
    // takes over the layout further down.
    auto* lowerStack = new QGridLayout;
    for (int i = 0; i < 6; ++i)
        picFrame[i] = page(QStringLiteral("picFrame"), i, lowerStack);
    {
        auto* indicators = new QGridLayout(picFrame[0]);
        grdProfiler = grid(QStringLiteral("grdProfiler"));
        grdTrips = grid(QStringLiteral("grdTrips"));
        // Both grids are placed in the same cell, so only one may be visible at a time. The
        // indicators are shown first, and whatever shows the trips has to hide grdProfiler.
        grdTrips->setVisible(false);
        cboProfileType[0] = combo(QStringLiteral("cboProfileType"), true, 0);
        txtProfileSelection = box(QStringLiteral("txtProfileSelection"), 255);
        lblEntryHint = named(new QLabel, QStringLiteral("lblEntryHint"));
        // As no layout takes this list, the dialog is given as its parent. Otherwise nothing would
        // own it, and showing it would open a separate window.
        lstEntryHint = named(new QListWidget(this), QStringLiteral("lstEntryHint")); // a hidden list, never placed
        lstEntryHint->setVisible(false);
        cmdAddXP = smallButton(QStringLiteral("cmdAddXP"), QStringLiteral("Add"));
        cmdChangeXP = smallButton(QStringLiteral("cmdChangeXP"), QStringLiteral("Change"));
        cmdDeleteXP = smallButton(QStringLiteral("cmdDeleteXP"), QStringLiteral("Delete"));
        cmdTrips = smallButton(QStringLiteral("cmdTrips"), QStringLiteral("Show Trip History"));
        indicators->addWidget(grdProfiler, 0, 0, 1, 5);
        indicators->addWidget(grdTrips, 0, 0, 1, 5);
        indicators->addWidget(cboProfileType[0], 1, 0);
        indicators->addWidget(txtProfileSelection, 1, 1, 1, 4);
        indicators->addWidget(lblEntryHint, 2, 0, 1, 2);
        indicators->addWidget(cmdAddXP, 2, 2);
        indicators->addWidget(cmdChangeXP, 2, 3);
        indicators->addWidget(cmdDeleteXP, 2, 4);
        indicators->addWidget(cmdTrips, 3, 0);
        indicators->setColumnStretch(1, 1);
        indicators->setRowStretch(0, 1);
    }
    {
        auto* history = new QGridLayout(picFrame[1]);
        grdContactHistory = grid(QStringLiteral("grdContactHistory"));
        cboContactType = combo(QStringLiteral("cboContactType"), true);
        cboContactResult = combo(QStringLiteral("cboContactResult"), true);
        // Ten characters fit a date of two-digit day and month, four-digit year and two
        // separators: 2 + 2 + 4 + 2.
        txtSelect[0] = box(QStringLiteral("txtSelect"), 10, 0);
        picDropDown[0] = named(new ClickLabel, QStringLiteral("picDropDown"), 0);
        picDropDown[0]->setPixmap(DropDownArrow(false));
        cmdAddCH = smallButton(QStringLiteral("cmdAddCH"), QStringLiteral("Add"));
        cmdChangeCH = smallButton(QStringLiteral("cmdChangeCH"), QStringLiteral("Change"));
        cmdDeleteCH = smallButton(QStringLiteral("cmdDeleteCH"), QStringLiteral("Delete"));
        cmdDeleteBD = smallButton(QStringLiteral("cmdDeleteBD"), QStringLiteral("Delete by Date"));
        cmdRecur = smallButton(QStringLiteral("cmdRecur"), QStringLiteral("Recurring"));
        cmdCorrespondence = smallButton(QStringLiteral("cmdCorrespondence"), QStringLiteral("Correspondence"));
        history->addWidget(grdContactHistory, 0, 0, 1, 6);
        history->addWidget(caption(QStringLiteral("Contact Type:")), 1, 0);
        // Completes cmdOther with entries 0 and 1. Entry 0 goes beside the contact type and entry
        // 1 beside the result.
        for (int i : {0, 1}) {
            cmdOther[i] = smallButton(QStringLiteral("cmdOther_") + QString::number(i), QStringLiteral("..."));
            cmdOther[i]->setFixedWidth(px(450));
            cmdOther[i]->setToolTip(QStringLiteral("Maintain the List of Last Contact Methods"));
        }
        // The inner row keeps the combo and its button side by side as one item, though it spans
        // two grid columns.
        auto* typeRow = new QHBoxLayout;
        typeRow->addWidget(cboContactType, 1);
        typeRow->addWidget(cmdOther[0]);
        history->addLayout(typeRow, 1, 1, 1, 2);
        history->addWidget(caption(QStringLiteral("Result:")), 1, 3);
        auto* resultRow = new QHBoxLayout;
        resultRow->addWidget(cboContactResult, 1);
        resultRow->addWidget(cmdOther[1]);
        history->addLayout(resultRow, 1, 4, 1, 2);
        cmdAddCH->setToolTip(QStringLiteral("Add a New Contact"));
        cmdChangeCH->setToolTip(QStringLiteral("Change the Selected Contact"));
        cmdDeleteCH->setToolTip(QStringLiteral("Delete the Selected Contact"));
        cmdDeleteBD->setToolTip(QStringLiteral("Delete All Contacts Prior to Selected Date"));
        cmdRecur->setToolTip(QStringLiteral("Set Up a Recurring Set of Contacts"));
        history->addWidget(caption(QStringLiteral("Contact Date:")), 2, 0);
        auto* dateRow = new QHBoxLayout;
        // No gap, so the date box and its arrow look like a single drop-down field.
        dateRow->setSpacing(0);
        dateRow->addWidget(txtSelect[0]);
        dateRow->addWidget(picDropDown[0]);
        history->addLayout(dateRow, 2, 1);
        history->addWidget(cmdAddCH, 2, 3);
        history->addWidget(cmdChangeCH, 2, 4);
        history->addWidget(cmdDeleteCH, 2, 5);
        history->addWidget(cmdDeleteBD, 3, 3);
        history->addWidget(cmdRecur, 3, 4);
        history->addWidget(cmdCorrespondence, 3, 5);
        history->setRowStretch(0, 1);
        history->setColumnStretch(1, 1);
    }
    {
        auto* groups = new QGridLayout(picFrame[2]);
        grdGroupLogs = grid(QStringLiteral("grdGroupLogs"));
        // These two exclude each other through their common parent page and do not affect the
        // colour buttons. Neither is checked at this point.
        optSort[0] = named(new QRadioButton(QStringLiteral("Creation Date")), QStringLiteral("optSort"), 0);
        optSort[1] = named(new QRadioButton(QStringLiteral("Group Name")), QStringLiteral("optSort"), 1);
        groups->addWidget(grdGroupLogs, 0, 0, 1, 3);
        groups->addWidget(caption(QStringLiteral("Sort by:")), 1, 0);
        groups->addWidget(optSort[0], 1, 1);
        groups->addWidget(optSort[1], 1, 2);
        groups->setRowStretch(0, 1);
        groups->setColumnStretch(2, 1);
    }
    {
        auto* logbook = new QGridLayout(picFrame[3]);
        grdLogbook = grid(QStringLiteral("grdLogbook"));
        // The caption is worked out once from the value m_which has now. A later change of m_which
        // does not reach the button unless its text is set again.
        cmdWhich = smallButton(QStringLiteral("cmdWhich"), LogSwitchCaption(m_which));
        cmdRefresh = smallButton(QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"));
        logbook->addWidget(grdLogbook, 0, 0, 1, 3);
        logbook->addWidget(cmdWhich, 1, 1);
        logbook->addWidget(cmdRefresh, 1, 2);
        logbook->setRowStretch(0, 1);
        logbook->setColumnStretch(0, 1);
    }
    // The cards part fills the page of the Credit Cards tab, so the page must exist already. The
    // hidden card id label is created only later and cannot be used during this call.
    m_cards->build(picFrame[4]);
    {
        auto* flags = new QGridLayout(picFrame[5]);
        // A tick forbids a way of contact: with chkEmail checked, the home email is not to be
        // used. Code that reads these boxes must not take a tick as permission.
        auto* note = new QLabel(
            QStringLiteral("Check to indicate that address type should NOT be USED to contact the Individual "));
        note->setWordWrap(true);
        chkSnailMail = named(new QCheckBox(QStringLiteral("Postal Mail")), QStringLiteral("chkSnailMail"));
        chkEmail = named(new QCheckBox(QStringLiteral("Home Email")), QStringLiteral("chkEmail"));
        chkEmailB = named(new QCheckBox(QStringLiteral("Business Email")), QStringLiteral("chkEmailB"));
        chkHomePhone = named(new QCheckBox(QStringLiteral("Home Phone")), QStringLiteral("chkHomePhone"));
        chkFaxPhone = named(new QCheckBox(QStringLiteral("Fax Phone")), QStringLiteral("chkFaxPhone"));
        chkBusinessPhone = named(new QCheckBox(QStringLiteral("Business Phone")), QStringLiteral("chkBusinessPhone"));
        chkCellPhone = named(new QCheckBox(QStringLiteral("Cell Phone")), QStringLiteral("chkCellPhone"));
        chkOtherPhone = named(new QCheckBox(QStringLiteral("Other Phone")), QStringLiteral("chkOtherPhone"));
        flags->addWidget(note, 0, 0, 1, 2);
        const QList<QCheckBox*> boxes{chkSnailMail, chkEmail,     chkEmailB,    chkHomePhone,
                                      chkFaxPhone,  chkBusinessPhone, chkCellPhone, chkOtherPhone};
        // Two boxes per row, starting below the note: i = 5, the business phone, goes to row 3,
        // column 1. The eighth box ends in row 4, so row 5 can take the spare height.
        for (int i = 0; i < boxes.size(); ++i)
            flags->addWidget(boxes[i], 1 + i / 2, i % 2);
        flags->setRowStretch(5, 1);
    }
    auto* lower = new QVBoxLayout;
    lower->setSpacing(0);
    lower->addWidget(tsTab);
    auto* lowerFrame = named(new QFrame, QStringLiteral("fraLowerPages"));
    lowerFrame->setFrameShape(QFrame::StyledPanel);
    lowerFrame->setLayout(lowerStack);
    lower->addWidget(lowerFrame, 1);

    // Notes, picture and lower tabs share one widget, so the whole lower part has a single
    // rectangle.
    m_bottomArea = named(new QWidget, QStringLiteral("fraBottomArea"));
    auto* bottom = new QHBoxLayout(m_bottomArea);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(tabBottomLeft, 1);
    // The stretch factors give the lower tabs about two thirds of the spare width and the notes
    // one third.
    bottom->addLayout(lower, 2);

    // Buttons and small images.
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    cmdClear = button(QStringLiteral("cmdClear"), QStringLiteral("Clear"));
    pbService = button(QStringLiteral("pbService"), QStringLiteral("&Contact SpaSoft"));
    // Entry 0 means next and entry 1 previous. The column below places entry 1 first, so the up
    // arrow stands above the down arrow.
    imgNext[0] = picture(QStringLiteral("imgNext"), QStringLiteral("Get next entry"), QStyle::SP_ArrowDown, 0);
    imgNext[1] = picture(QStringLiteral("imgNext"), QStringLiteral("Get previous entry"), QStyle::SP_ArrowUp, 1);
    imgPrint = picture(QStringLiteral("imgPrint"), QStringLiteral("DoubleClick to Print Details"),
                       QStyle::SP_FileDialogDetailedView);
    imgLogbook = picture(QStringLiteral("imgLogbook"), QStringLiteral("Create A Logbook Entry"), QStyle::SP_FileIcon);
    imgReminder = picture(QStringLiteral("imgReminder"), QStringLiteral("Set a reminder for this entry"),
                          QStyle::SP_MessageBoxInformation);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdClose, cmdSave, cmdDelete, cmdClear, pbService}) {
        b->setMinimumWidth(px(1200));
        // These buttons do not come from smallButton, so the setting is repeated here to stop
        // Enter from pressing Close, Save or Delete by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    for (QWidget* image : std::initializer_list<QWidget*>{imgNext[1], imgNext[0], imgPrint, imgLogbook, imgReminder})
        buttons->addWidget(image, 0, Qt::AlignHCenter);
    // Both arrows stay out of sight, and take no room, until other code shows them.
    imgNext[0]->setVisible(false);
    imgNext[1]->setVisible(false);

    // Status bar.
    stsMain = named(new QStatusBar, QStringLiteral("stsMain"));
    stsMain->setSizeGripEnabled(false);
    // Panels are numbered from 1; this loop leaves entry 0 of stsPanel alone. A temporary message
    // shown in the status bar covers both panels while it lasts.
    for (int i : {1, 2}) {
        stsPanel[i] = named(new QLabel, QStringLiteral("stsPanel"), i);
        stsMain->addWidget(stsPanel[i], 1);
    }

    // Hidden ids.
    auto hiddenId = [this](const char* name) {
        // The label starts with the text 0. It lies in no layout, so it needs the dialog as its
        // owner, and if it were not hidden it would appear in the window's top left corner.
        auto* label = named(new QLabel(QStringLiteral("0"), this), QLatin1String(name));
        label->setVisible(false);
        return label;
    };
    lblProfileID = hiddenId("lblProfileID");
    lblProfileCCID = hiddenId("lblProfileCCID");
    lblProfileCHID = hiddenId("lblProfileCHID");
    lblProfilePIID = hiddenId("lblProfilePIID");
    lblLogBookID = hiddenId("lblLogBookID");
    // The id holders can be given their labels only after those exist. Four of the five labels are
    // tied this way; lblProfileID is not.
    shownCard.labelShowingId = lblProfileCCID;
    shownContactHistory.labelShowingId = lblProfileCHID;
    shownIndicator.labelShowingId = lblProfilePIID;
    m_logBookId.labelShowingId = lblLogBookID;

    auto* top = new QHBoxLayout;
    top->addLayout(nameBlock, 1);
    top->addLayout(upper, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    // Only the lower area has a stretch factor here, so added height goes to the notes and lower
    // tabs rather than the name block.
    left->addWidget(m_bottomArea, 1);
    auto* outer = new QHBoxLayout;
    outer->addLayout(left, 1);
    outer->addLayout(buttons);
    // Attaching this layout to the dialog brings the nested layouts and their widgets under its
    // ownership.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(6, 6, 6, 0);
    window->addLayout(outer, 1);
    window->addWidget(stsMain);

    // The cover over the lower part of a profile that is not stored.
    fraHideBottom = named(new QFrame(this), QStringLiteral("fraHideBottom"));
    fraHideBottom->setFrameShape(QFrame::StyledPanel);
    // A plain child frame paints no background of its own, and the widgets underneath would show
    // through.
    fraHideBottom->setAutoFillBackground(true);
    {
        auto* cover = new QHBoxLayout(fraHideBottom);
        auto* sign = new QLabel;
        sign->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
        auto* texts = new QVBoxLayout;
        texts->addStretch(1);
        // The heading is told apart by its first letter: lines that do not begin with R are
        // indented. Another entry starting with R would line up with the heading.
        for (const char* text : {"Required information includes:", "First Name", "Last Name"}) {
            auto* label = new QLabel(QLatin1String(text));
            if (text[0] != 'R')
                label->setIndent(px(300));
            texts->addWidget(label);
        }
        texts->addStretch(1);
        // Stretches on both sides center the sign and texts across the cover, as those in the
        // column do from top to bottom.
        cover->addStretch(1);
        cover->addWidget(sign);
        cover->addLayout(texts);
        cover->addStretch(1);
    }
    // The cover starts hidden and has to be shown when a profile is not stored yet.
    fraHideBottom->setVisible(false);

    // The desk types a guest's first name, Tab, the last name: the two name boxes come first,
    // then the salutation and unit beside them, then the lines below.
    setTabOrder(txtFirstName, txtLastName);
    setTabOrder(txtLastName, cboSalutation);
    setTabOrder(cboSalutation, cmdOther[3]);
    setTabOrder(cmdOther[3], txtUnit);
    setTabOrder(txtUnit, txtEmailAddress);

    // Only the opening size: the user can change it, and the layout's own minimum still applies if
    // it is larger.
    resize(px(17400), px(9600));
}
