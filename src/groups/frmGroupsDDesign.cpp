/*
 * Builds the widgets of the group details window in code and stores them in the class's public
 * members, which the handlers work on. buildWindow goes from the group's fields to the schedule,
 * the documents and hand-offs, and last the cover panel, using small lambdas for the patterns that
 * repeat. Positions are given in twips and converted by px, or handed to place. It also sets the
 * first state of the window: Save buttons disabled, id labels and cover panel hidden. It must run
 * before signals are connected, and Form_Load supplies the data later.
 */
#include "frmGroupsD.h"

#include "GroupDesign.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using DesignParts::named;
using DesignParts::px;

namespace {

// Starts with no choice, because adding items to an empty combo selects the first one and the
// entry would seem to have a time already.
QComboBox* timeList(int index, const QStringList& items)
{
    auto* list = named(new QComboBox, QStringLiteral("cboTime"), index);
    list->addItems(items);
    list->setCurrentIndex(-1);
    return list;
}

} // namespace

// Later code uses the pointers set here without testing them for null, so a widget dropped here
// must be dropped from the handlers too. Creation order counts as well: it gives the default Tab
// order, and later siblings lie above earlier ones.
void frmGroupsD::buildWindow()
{
    // The size is fixed because the children sit at absolute positions and would not follow a
    // resize.
    setFixedSize(px(11760), px(8160));
    // The index is the key in lblCaption and part of the object name, so it must be unique: using
    // one twice would replace the first pointer in the map. The parent is passed in because the
    // cover panel's lines belong to that panel, not to the window.
    const auto caption = [this](int index, const QString& text, QWidget* parent, int left, int top, int width) {
        lblCaption[index] =
            place(named(new QLabel(text), QStringLiteral("lblCaption"), index), parent, left, top, width, 255);
        return lblCaption[index];
    };
    // Makes a date box and its calendar button under one index, which eventFilter and
    // picDropDown_Click rely on to pair them. The button starts 15 twips after the box ends: with
    // left 1680 the box ends at 3030 and the button begins at 3045.
    const auto dateBox = [this](int index, int left, int top) {
        txtSelect[index] = place(named(new QLineEdit, QStringLiteral("txtSelect"), index), this, left, top, 1350, 315);
        picDropDown[index] =
            place(named(new ClickLabel, QStringLiteral("picDropDown"), index), this, left + 1365, top, 255, 300);
        // Keeps the button out of the Tab order while a click still moves the focus to it.
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[index]->setToolTip(QStringLiteral("Click to Select Date"));
    };
    // The name is taken whole, with no index, so the two print icons carry their number in the
    // name itself.
    const auto icon = [this](const QString& name, QStyle::StandardPixmap picture, const QString& tip, int left,
                             int top) {
        auto* image = place(named(new ClickLabel, name), this, left, top, 480, 480);
        image->setPixmap(CachedStandardIcon(picture).pixmap(px(480), px(480)));
        image->setToolTip(tip);
        return image;
    };

    // The group.
    imgIcon = icon(QStringLiteral("imgIcon"), QStyle::SP_FileDialogInfoView,
                   QStringLiteral("DoubleClick to Show the About Box for the Quorvel"), 120, 120);
    QLabel* title = caption(22, QStringLiteral("Groups and Conventions"), this, 720, 180, 5000);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    title->setFont(big);
    // caption gives a height of 255 twips, too low for the larger bold font set above.
    title->resize(px(5000), px(400));
    cmdSave =
        place(DesignParts::button(QStringLiteral("cmdSave"), QStringLiteral("&Save")), this, 6720, 180, 1140, 375);
    cmdClear =
        place(DesignParts::button(QStringLiteral("cmdClear"), QStringLiteral("C&lear")), this, 7920, 180, 1140, 375);
    cmdDelete =
        place(DesignParts::button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete")), this, 9120, 180, 1140, 375);
    cmdExit =
        place(DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("&Close")), this, 10320, 180, 1140, 375);
    // Stays disabled until groupField_Change sees an edit. hasUnsavedChanges also tests this
    // state, so an untouched window closes without a question.
    cmdSave->setEnabled(false);

    caption(2, QStringLiteral("Group Name:"), this, 120, 900, 1500);
    txtGroupName = place(named(new QLineEdit, QStringLiteral("txtGroupName")), this, 1680, 870, 4560, 315);
    caption(9, QStringLiteral("Attendees:"), this, 6360, 900, 1500);
    txtAttendees = place(named(new QLineEdit, QStringLiteral("txtAttendees")), this, 7920, 870, 900, 315);
    caption(4, QStringLiteral("Arrival Date:"), this, 120, 1320, 1500);
    dateBox(1, 1680, 1290);
    caption(6, QStringLiteral("Departing:"), this, 3480, 1320, 1000);
    dateBox(2, 4620, 1290);
    caption(5, QStringLiteral("Group Contact:"), this, 120, 1740, 1500);
    txtGroupContact = place(named(new QLineEdit, QStringLiteral("txtGroupContact")), this, 1680, 1710, 4560, 315);
    caption(3, QStringLiteral("Meeting Planner:"), this, 6360, 1740, 1560);
    txtMeetingPlanner = place(named(new QLineEdit, QStringLiteral("txtMeetingPlanner")), this, 7920, 1710, 3540, 315);
    caption(10, QStringLiteral("Group Manager:"), this, 120, 2160, 1500);
    cboGroupManager = place(named(new QComboBox, QStringLiteral("cboGroupManager")), this, 1680, 2130, 4140, 315);
    caption(1, QStringLiteral("Sales Manager"), this, 6360, 2160, 1500);
    cboSalesManager = place(named(new QComboBox, QStringLiteral("cboSalesManager")), this, 7920, 2130, 3120, 315);
    caption(8, QStringLiteral("Notes:"), this, 120, 2580, 1500);
    txtNotes = place(named(new QPlainTextEdit, QStringLiteral("txtNotes")), this, 1680, 2550, 9000, 435);
    // The first text must agree with kNotesCount, because the counter is not rewritten until the
    // notes change.
    lblCharacterCount = place(named(new QLabel(QStringLiteral("250")), QStringLiteral("lblCharacterCount")), this,
                              10800, 2580, 660, 255);
    lblCharacterCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblGroupID =
        place(named(new QLabel(QStringLiteral("0")), QStringLiteral("lblGroupID")), this, 10800, 900, 600, 255);
    // Kept as a hidden label that showGroupId writes; 0 stands for a new group.
    lblGroupID->setVisible(false);

    // The pick-list buttons.
    const auto listButton = [this](int index, const QString& tip, int left, int top) {
        // The index chooses the pick list that cmdOther_Click opens: 0 venues, 1 group managers, 2
        // sales managers. Each button is placed beside the combo it serves.
        cmdOther[index] = place(DesignParts::button(QStringLiteral("cmdOther"), QStringLiteral("..."), index), this,
                                left, top, 330, 315);
        cmdOther[index]->setToolTip(tip);
    };
    listButton(1, QStringLiteral("Maintain the List of Group Managers"), 5910, 2130);
    listButton(2, QStringLiteral("Maintain the List of Sales Managers"), 11130, 2130);

    // The schedule.
    caption(7, QStringLiteral("Event and Meeting Schedule:"), this, 120, 3120, 3000);
    grdSchedule = place(named(new MSFlexGrid, QStringLiteral("grdSchedule")), this, 120, 3360, 7200, 2040);
    caption(0, QStringLiteral("Event Date:"), this, 120, 5520, 1500);
    dateBox(3, 120, 5760);
    // 12 comes first because it opens each half of the day: 12 with AM is midnight and 12 with PM
    // is noon, both before 01.
    const QStringList hours = {QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                               QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"), QStringLiteral("07"),
                               QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")};
    // Times can be chosen in steps of ten minutes.
    const QStringList minutes = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                 QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")};
    const QStringList halves = {QStringLiteral("AM"), QStringLiteral("PM")};
    caption(18, QStringLiteral("Start Time:"), this, 1920, 5520, 1500);
    caption(19, QStringLiteral("End Time:"), this, 4320, 5520, 1500);
    // The first pass builds the start time and the second the end time. For half 1 the keys are 3,
    // 4 and 5, at 4320, 5010 and 5700 twips, for hour, minute and AM or PM.
    for (int half : {0, 1}) {
        const int left = half == 0 ? 1920 : 4320;
        cboTime[3 * half] = place(timeList(3 * half, hours), this, left, 5760, 660, 315);
        cboTime[3 * half + 1] = place(timeList(3 * half + 1, minutes), this, left + 690, 5760, 660, 315);
        cboTime[3 * half + 2] = place(timeList(3 * half + 2, halves), this, left + 1380, 5760, 720, 315);
    }
    // Both hidden time labels begin with the same text as m_startTime and m_endTime, so label and
    // member agree before a time is set.
    lblStartTime = place(named(new QLabel(QStringLiteral("12:00 AM")), QStringLiteral("lblStartTime")), this, 1920,
                         6120, 900, 255);
    lblEndTime =
        place(named(new QLabel(QStringLiteral("12:00 AM")), QStringLiteral("lblEndTime")), this, 4320, 6120, 900, 255);
    lblStartTime->setVisible(false);
    lblEndTime->setVisible(false);
    caption(20, QStringLiteral("Event Name:"), this, 120, 6240, 1500);
    txtWhat = place(named(new QLineEdit, QStringLiteral("txtWhat")), this, 120, 6480, 3720, 315);
    caption(21, QStringLiteral("Venue or Location:"), this, 3960, 6240, 2000);
    cboVenue = place(named(new QComboBox, QStringLiteral("cboVenue")), this, 3960, 6480, 2970, 315);
    listButton(0, QStringLiteral("Maintain the List of Meeting Rooms"), 6990, 6480);
    lblGroupScheduleID =
        place(named(new QLabel(QStringLiteral("0")), QStringLiteral("lblGroupScheduleID")), this, 6480, 5520, 600, 255);
    lblGroupScheduleID->setVisible(false);
    cmdSaveMS =
        place(DesignParts::button(QStringLiteral("cmdSaveMS"), QStringLiteral("Save")), this, 120, 7020, 1080, 375);
    cmdDeleteMS = place(DesignParts::button(QStringLiteral("cmdDeleteMS"), QStringLiteral("Delete")), this, 1260, 7020,
                        1080, 375);
    cmdClearMS =
        place(DesignParts::button(QStringLiteral("cmdClearMS"), QStringLiteral("Clear")), this, 2400, 7020, 1080, 375);
    // hasUnsavedChanges counts a schedule entry only while this button is enabled, so an entry
    // nobody has touched does not raise the close question.
    cmdSaveMS->setEnabled(false);
    cmdDeleteMS->setEnabled(false);

    // Documents and hand-offs.
    caption(23, QStringLiteral("Linked Documents:"), this, 7560, 3120, 3000);
    grdDocument = place(named(new MSFlexGrid, QStringLiteral("grdDocument")), this, 7560, 3360, 4080, 2040);
    cmdDocLink = place(DesignParts::button(QStringLiteral("cmdDocLink"), QStringLiteral("Maintain Links")), this, 7560,
                       5520, 1800, 375);
    cmdDocLink->setToolTip(QStringLiteral("Browse for the Linked Document"));
    cmdLogbook =
        place(DesignParts::button(QStringLiteral("cmdLogbook"), QStringLiteral("Manage Group Logbook Entries")), this,
              7560, 6000, 4080, 375);
    imgPrint[0] = icon(QStringLiteral("imgPrint_0"), QStyle::SP_FileDialogDetailedView,
                       QStringLiteral("DoubleClick to Print Group Details on Letterhead"), 7560, 6600);
    imgPrint[1] = icon(QStringLiteral("imgPrint_1"), QStyle::SP_FileDialogListView,
                       QStringLiteral("DoubleClick to Print Group Details on Plain Paper"), 8220, 6600);
    imgItinerary = icon(QStringLiteral("imgItinerary"), QStyle::SP_FileDialogContentsView,
                        QStringLiteral("DoubleClick to Print Guest Group Itineraries"), 8880, 6600);
    imgCSV = icon(QStringLiteral("imgCSV"), QStyle::SP_DialogSaveButton,
                  QStringLiteral("DoubleClick to Extract Group Logbook Entries"), 9540, 6600);
    imgReminder = icon(QStringLiteral("imgReminder"), QStyle::SP_MessageBoxInformation,
                       QStringLiteral("Set a reminder for this entry"), 10200, 6600);
    imgResCheck = icon(QStringLiteral("imgResCheck"), QStyle::SP_DialogApplyButton,
                       QStringLiteral("DoubleClick to Link to Reservations"), 10860, 6600);
    grdGuestSearch = place(named(new MSFlexGrid, QStringLiteral("grdGuestSearch")), this, 120, 7500, 3000, 500);
    // Hidden from the start, though FormatGrids still gives it its columns.
    grdGuestSearch->setVisible(false);

    // Push buttons in a QDialog are auto-default unless told otherwise, so whichever had the focus
    // would answer Enter. With that off here and in the next loop, setDefaultButton alone decides.
    for (auto it = cmdOther.cbegin(); it != cmdOther.cend(); ++it)
        it.value()->setAutoDefault(false);
    for (QPushButton* button :
         {cmdSave, cmdClear, cmdDelete, cmdExit, cmdSaveMS, cmdDeleteMS, cmdClearMS, cmdDocLink, cmdLogbook})
        button->setAutoDefault(false);

    // The cover panel of a new group.
    picFrame = place(named(new QFrame, QStringLiteral("picFrame")), this, 60, 9000, 11595, 4935);
    // The panel is parked at 9000 twips, below the 8160 of the window, until coverLowerPart moves
    // it to 3045. There its height of 4935 takes it down to 7980, so it covers the lower part and
    // still fits inside.
    picFrame->setFrameShape(QFrame::Box);
    // A child widget does not paint its own background by default, and the schedule widgets would
    // show through the panel.
    picFrame->setAutoFillBackground(true);
    const auto coverLine = [&](int index, const QString& text, int top, int height) {
        // The lines are children of the panel, so their positions count from its corner and they
        // move, show and hide with it.
        QLabel* line = caption(index, text, picFrame, 480, top, 10500);
        // caption allows for one line of text; the longer explanations wrap and need the greater
        // height.
        line->resize(px(10500), px(height));
        line->setWordWrap(true);
        return line;
    };
    QLabel* required = coverLine(11, QStringLiteral("To Add a New Group the following fields are required:"), 360, 300);
    QFont bold = required->font();
    bold.setBold(true);
    required->setFont(bold);
    // These four lines name the fields that EditAndSave insists on, so a change to its checks
    // needs a change here.
    coverLine(12, QStringLiteral("1)  Group Name"), 780, 255);
    coverLine(13, QStringLiteral("2)  Attendees"), 1080, 255);
    coverLine(14, QStringLiteral("3)  Group Arrival Date"), 1380, 255);
    coverLine(15, QStringLiteral("4)  Group Departure Date"), 1680, 255);
    coverLine(
        16,
        QStringLiteral("The remaining fields are optional.  Group Managers and Sales Managers are the in-house "
                       "contacts for the group.  Press the <...> button to maintain a list of these staff members."),
        2160, 600);
    coverLine(17,
              QStringLiteral("Once a Group has been added this panel will disappear and you will be able to add the "
                             "meeting schedule for the group."),
              2940, 600);
    // A child not hidden explicitly appears together with its window, so this keeps the panel away
    // until coverLowerPart asks for it.
    picFrame->setVisible(false);
}
