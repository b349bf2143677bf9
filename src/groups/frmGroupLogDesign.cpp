// The layout of the entry-set window, in the twips of the desk's windows.
#include "frmGroupLog.h"

#include "GroupDesign.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/WindowHelpers.h>
#include <logbook/DataEntryPanel.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// Every caption is one line high (255 twips) and gets no object name. The callers drop the
// returned pointer, so a caption whose text must change later needs a member of its own.
QLabel* caption(const QString& text, QWidget* parent, int left, int top, int width)
{
    return place(new QLabel(text), parent, left, top, width, 255);
}

} // namespace

// Places everything at fixed positions, so moving one control means checking its neighbours by
// hand. The right edge is shared: 6720 + 4920, 3600 + 8040 and 10500 + 1140 all give 11640, which
// leaves a margin of 120 in the width of 11760. Downwards, the schedule ends at 2820, the list and
// the panel at 9600, and the buttons at 10095 of 10200.
void frmGroupLog::buildWindow()
{
    setObjectName(QStringLiteral("frmGroupLog"));
    setWindowTitle(QStringLiteral("Define Logbook Entry Set for Group"));
    // 720 twips shorter than the first design, for a laptop's screen: the set list and the panel
    // give up the room, which the panel's fifteen lines do not need.
    setFixedSize(px(11760), px(10200));

    // The pixmap is asked for at the label's own size, 480 twips turned into pixels, so that it
    // fills the label.
    const auto icon = [this](const QString& name, QStyle::StandardPixmap picture, const QString& tip, int left) {
        auto* image = place(named(new ClickLabel, name), this, left, 120, 480, 480);
        image->setPixmap(CachedStandardIcon(picture).pixmap(px(480), px(480)));
        image->setToolTip(tip);
        return image;
    };
    imgIcon = icon(QStringLiteral("imgIcon"), QStyle::SP_FileDialogInfoView,
                   QStringLiteral("Click to Show the About Box for the Quorvel"), 120);
    lblGroupName = place(named(new QLabel, QStringLiteral("lblGroupName")), this, 720, 120, 8400, 330);
    // A widget's font can't be altered in place: a copy is changed and then set back.
    QFont big = lblGroupName->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    lblGroupName->setFont(big);
    lblGroupDates = place(named(new QLabel, QStringLiteral("lblGroupDates")), this, 720, 480, 8400, 255);
    imgContact = icon(QStringLiteral("imgContact"), QStyle::SP_DirHomeIcon,
                      QStringLiteral("DoubleClick to Select from List of Contacts"), 10380);
    imgItinerary = icon(QStringLiteral("imgItinerary"), QStyle::SP_FileDialogContentsView,
                        QStringLiteral("Print the Group Itinerary"), 10980);

    // The group's schedule, for reference.
    caption(QStringLiteral("Meeting Schedule:"), this, 120, 900, 3000);
    grdSchedule = place(named(new MSFlexGrid, QStringLiteral("grdSchedule")), this, 120, 1140, 6360, 1680);

    // The open template.
    caption(QStringLiteral("Logbook Entry Name:"), this, 6720, 900, 3000);
    txtLogName = place(named(new QLineEdit, QStringLiteral("txtLogName")), this, 6720, 1140, 4920, 315);
    // The limit also cuts text that code sets, so a stored name longer than 50 characters would
    // show shortened.
    txtLogName->setMaxLength(50);
    caption(QStringLiteral("Type of Entry:"), this, 6720, 1560, 3000);
    cboTypes = place(named(new QComboBox, QStringLiteral("cboTypes")), this, 6720, 1800, 4920, 315);
    caption(QStringLiteral("Reference Date:"), this, 6720, 2220, 1800);
    // The box and its arrow share the key 0, by which picDropDown_Click finds the box to fill. The
    // box ends at 6720 + 1350 = 8070, and the arrow starts 15 twips further on.
    txtSelect[0] = place(named(new QLineEdit, QStringLiteral("txtSelect"), 0), this, 6720, 2460, 1350, 315);
    picDropDown[0] = place(named(new ClickLabel, QStringLiteral("picDropDown"), 0), this, 8085, 2460, 255, 300);
    // A click moves the focus to the arrow, so the box being edited loses it; the Tab key passes
    // the arrow by.
    picDropDown[0]->setFocusPolicy(Qt::ClickFocus);
    picDropDown[0]->setToolTip(QStringLiteral("Click to Select Date"));
    picDropDown[0]->setPixmap(DropDownArrow(false));
    caption(QStringLiteral("Time:"), this, 8640, 2220, 900);
    txtReferTime = place(named(new QLineEdit, QStringLiteral("txtReferTime")), this, 8640, 2460, 900, 315);
    lblGroupLogID =
        place(named(new QLabel(QStringLiteral("0")), QStringLiteral("lblGroupLogID")), this, 9720, 2460, 600, 255);
    // The explicit hide keeps the label out of sight when the window itself is shown, while its
    // text can still be read and written. The same goes for txtLogEntry below.
    lblGroupLogID->hide();
    txtLogEntry = place(named(new QPlainTextEdit, QStringLiteral("txtLogEntry")), this, 10380, 2460, 600, 315);
    txtLogEntry->hide();

    // The set.
    caption(QStringLiteral("Logbook Entry Names:"), this, 120, 3000, 3000);
    // The list ends at 3240 + 6360 = 9600, level with the panel's frame at 3000 + 6600.
    lstTypes = place(named(new QListWidget, QStringLiteral("lstTypes")), this, 120, 3240, 3300, 6360);
    SetEmptyListNote(lstTypes, EmptyListNoteText(QStringLiteral("Logbook Categories"),
                                                 AdministrationPane(QStringLiteral("Logbook Categories"))));

    // The data-entry panel: the category's lines, labels right-aligned beside their values.
    picFrame[2] = place(named(new QFrame, QStringLiteral("picFrame"), 2), this, 3600, 3000, 8040, 6600);
    picFrame[2]->setFrameShape(QFrame::StyledPanel);
    DataEntryPanel::Features features;
    // The feature must be switched off before the panel is constructed, since the constructor
    // takes the features.
    features.rolodex = false;
    dePanel = named(new DataEntryPanel(features), QStringLiteral("dePanel"));
    // Two alignments are needed: the first sets the text within the label, the second sets the
    // label within its layout cell. The second works only on widgets that the layout already
    // holds, so the panel has to be built by now.
    for (QLabel* label : dePanel->lblLabel) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dePanel->layout()->setAlignment(label, Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* panelLayout = new QVBoxLayout(picFrame[2]);
    panelLayout->setContentsMargins(px(120), px(120), px(120), px(120));
    // The frame keeps its place: lines wider or more than it holds scroll.
    auto* lines = named(new QScrollArea, QStringLiteral("scrPanelLines"));
    lines->setFrameShape(QFrame::NoFrame);
    // The panel grows with the scroll area, and scroll bars come only when its minimum size
    // exceeds the visible room.
    lines->setWidgetResizable(true);
    lines->setWidget(dePanel);
    panelLayout->addWidget(lines);
    // Hidden means that no panel is laid out: cboTypes_Click and panelTyped test for it, and
    // DoDEPanel shows the frame once the lines are filled.
    picFrame[2]->hide();

    // The contact pane, over the right of the panel.
    picContactFrame = place(named(new QFrame, QStringLiteral("picContactFrame")), this, 7440, 3000, 4200, 5400);
    picContactFrame->setFrameShape(QFrame::Box);
    // A child widget paints no background by default, and the panel beneath would show through
    // this pane.
    picContactFrame->setAutoFillBackground(true);
    // Wrapping lets long addresses run over several lines in the narrow pane, and the open hand
    // tells the user that the text can be dragged.
    const auto contactLabel = [](const QString& name) {
        auto* label = named(new QLabel, name);
        label->setWordWrap(true);
        label->setCursor(Qt::OpenHandCursor);
        return label;
    };
    lblContactName = contactLabel(QStringLiteral("lblContactName"));
    QFont bold = lblContactName->font();
    bold.setBold(true);
    lblContactName->setFont(bold);
    lblContactCData = contactLabel(QStringLiteral("lblContactCData"));
    lblContactAddress = contactLabel(QStringLiteral("lblContactAddress"));
    lblContactCrossStreets = contactLabel(QStringLiteral("lblContactCrossStreets"));
    lblContactGuestInfo = contactLabel(QStringLiteral("lblContactGuestInfo"));
    lblContactDirections = contactLabel(QStringLiteral("lblContactDirections"));
    lblCuisine = contactLabel(QStringLiteral("lblCuisine"));
    lblPriceRange = contactLabel(QStringLiteral("lblPriceRange"));
    lblContactID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblContactID"));
    lblOTRestaurantID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblOTRestaurantID"));
    cmdSendAll = DesignParts::button(QStringLiteral("cmdSendAll"), QStringLiteral("<---"));
    cmdSendAll->setToolTip(QStringLiteral("Send Linked Information to Your Data Entry Panel"));
    cmdClosePane = DesignParts::button(QStringLiteral("cmdClosePane"), QStringLiteral("Close"));
    auto* hint = new QLabel(QStringLiteral("Drag and Drop Contact Information to your Data Entry Panel"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    auto* contactLayout = new QVBoxLayout(picContactFrame);
    contactLayout->addWidget(hint);
    // The order in this list is the order from top to bottom. Adding a label to the layout also
    // makes it a child of the pane, which then owns it, so the labels hidden below are added too.
    for (QLabel* label : {lblContactName, lblContactCData, lblContactAddress, lblContactCrossStreets,
                          lblContactGuestInfo, lblContactDirections, lblCuisine, lblPriceRange, lblContactID,
                          lblOTRestaurantID})
        contactLayout->addWidget(label);
    // Hidden labels take no room in the layout, yet showContact still writes their texts.
    for (QLabel* hidden : {lblCuisine, lblPriceRange, lblContactID, lblOTRestaurantID})
        hidden->hide();
    // The stretch takes up the spare height, which keeps the texts at the top and the buttons at
    // the bottom.
    contactLayout->addStretch(1);
    auto* paneButtons = new QHBoxLayout;
    paneButtons->addWidget(cmdSendAll);
    paneButtons->addStretch(1);
    paneButtons->addWidget(cmdClosePane);
    contactLayout->addLayout(paneButtons);
    // Stays hidden until imgContact_DblClick has a contact to show.
    picContactFrame->hide();

    // The commands.
    const auto command = [this](QPushButton* button, int left, int width) {
        place(button, this, left, 9720, width, 375);
        // In a dialog, push buttons are auto-default, and Enter in a text box could then press one
        // of them.
        button->setAutoDefault(false);
        return button;
    };
    // The index tells the two Save buttons apart. Neighbours stand 120 twips apart: 3600 + 1140 +
    // 120 = 4860, where the next one starts. A doubled ampersand shows as one, so the second reads
    // "Save & Repeat" with R as its shortcut.
    cmdSave[0] = command(DesignParts::button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 0), 3600, 1140);
    cmdSave[1] =
        command(DesignParts::button(QStringLiteral("cmdSave"), QStringLiteral("Save && &Repeat"), 1), 4860, 1620);
    cmdDelete = command(DesignParts::button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete")), 6600, 1140);
    cmdClear = command(DesignParts::button(QStringLiteral("cmdClear"), QStringLiteral("Clear")), 7860, 1140);
    cmdExit = command(DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("&Close")), 10500, 1140);
    // The pane's two buttons stand in a layout and don't go through the helper above, so they are
    // switched here. imgContact_DblClick makes cmdSendAll the default itself when the button is on
    // show.
    cmdSendAll->setAutoDefault(false);
    cmdClosePane->setAutoDefault(false);
}
