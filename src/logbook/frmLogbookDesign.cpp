// The design of the entry window: its four panes, their controls and the hidden record.
#include "frmLogbook.h"

#include "DataEntryPanel.h"
#include "LogbookDesign.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/DocumentGridTable.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using LogbookDesign::box;
using LogbookDesign::button;
using LogbookDesign::caption;
using LogbookDesign::editButton;
using LogbookDesign::grid;
using LogbookDesign::named;
using LogbookDesign::pane;
using LogbookDesign::picture;
using LogbookDesign::px;
using LogbookDesign::row;
using LogbookDesign::textArea;

} // namespace

// Builds bottom-up: the parts make their controls, each page goes into its own pane, and only then
// are the panes laid out in the window. The order matters, because a layout takes the pointers as
// they stand at the call: a control has to exist before the row that places it is built.
// buildFrontPage returns a page without a parent, and adding it to the layout on picFrame[0] gives
// it one.
void frmLogbook::build()
{
    setObjectName(QStringLiteral("frmLogbook"));
    setWindowTitle(QStringLiteral("The Quorvel Logbook Manager"));
    SetFormIcon(this, QStringLiteral("MAINICON"), false);

    m_outputs->buildControls();
    picFrame[0] = pane(QStringLiteral("picFrame"), 0);
    picFrame[1] = pane(QStringLiteral("picFrame"), 1);
    picFrame[2] = pane(QStringLiteral("picFrame"), 2);
    picFrame[3] = pane(QStringLiteral("picFrame"), 3);

    auto* frontLayout = new QVBoxLayout(picFrame[0]);
    frontLayout->addWidget(buildFrontPage());
    auto* profileLayout = new QVBoxLayout(picFrame[1]);
    profileLayout->addWidget(m_profile->buildPane());
    auto* panelLayout = new QVBoxLayout(picFrame[2]);
    panelLayout->addWidget(m_panel->buildPanel());
    auto* headerLayout = new QVBoxLayout(picFrame[3]);
    headerLayout->addWidget(m_record->buildHeader());
    m_record->buildHiddenLabels();
    m_profile->SetLogbookGridHeadings();

    // The guest pane takes the front page's place; the panel and its header stand beside it.
    auto* root = new QGridLayout(this);
    // Panes 0 and 1 share one cell that spans both rows, so showing both together would draw one
    // over the other. In the second column the header takes row 0 and the panel row 1, and the row
    // stretch sends spare height to the panel.
    root->addWidget(picFrame[0], 0, 0, 2, 1);
    root->addWidget(picFrame[1], 0, 0, 2, 1);
    root->addWidget(picFrame[3], 0, 1);
    root->addWidget(picFrame[2], 1, 1);
    root->setRowStretch(1, 1);
    // An explicitly hidden child stays hidden when its window is shown, so the window opens with
    // the front page alone. txtDescription_GotFocus reads the hidden state of pane 2 to tell
    // whether the panel is already open.
    picFrame[1]->hide();
    picFrame[2]->hide();
    picFrame[3]->hide();

    ForwardKeyDown(this, [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    // Handlers are connected last, when the controls exist. Signals raised while building, such as
    // the index changes as cboLanguage is filled, come too early to reach a handler connected by
    // this call.
    connectHandlers();
}

// Works in two halves: first the controls are created and given their starting state, then they
// are arranged. Combo boxes, check boxes and lists are created without a parent; the page owns
// them once the layouts holding them are joined to the page's own layout at the end. A control
// left out of those rows has to be placed and owned elsewhere.
QWidget* frmLogbook::buildFrontPage()
{
    auto* page = new QWidget;
    txtGuestID = box(QStringLiteral("txtGuestID"), 25);
    txtFirstName = box(QStringLiteral("txtFirstName"), 50);
    txtLastName = box(QStringLiteral("txtLastName"), 50);
    txtRoomNumber = box(QStringLiteral("txtRoomNumber"), 50);
    // The index carries meaning: 0 is the reference date, 1 the arrival and 2 the departure, as
    // the rows below place them. txtSelect_Change depends on it when it copies box 1 into box 0.
    for (int i = 0; i < 3; ++i) {
        txtSelect[i] = box(QStringLiteral("txtSelect"), 10, i);
        txtSelect[i]->setFixedWidth(px(1300));
        picDropDown[i] = picture(QStringLiteral("picDropDown"), QStyle::SP_ArrowDown, QString(), i);
    }
    txtReferTime = box(QStringLiteral("txtReferTime"), 10);
    txtReferTime->setFixedWidth(px(1000));
    // Long category and group names do not widen the entry page: the boxes take the room the page
    // has, and their lists open as wide as their names.
    cboTypes = named(new QComboBox, QStringLiteral("cboTypes"));
    cboTypes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboTypes->setMinimumWidth(px(2800));
    cboGroup = named(new QComboBox, QStringLiteral("cboGroup"));
    cboGroup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboGroup->setMinimumWidth(px(2400));
    cboNotified = named(new QComboBox, QStringLiteral("cboNotified"));
    // Editable, so a method that is not in the list can be typed. The length of typed text is held
    // to 50 characters in cboNotified_KeyPress, not here.
    cboNotified->setEditable(true);
    cboNotified->setMinimumWidth(px(2400));
    cboLanguage = named(new QComboBox, QStringLiteral("cboLanguage"));
    cboLanguage->setToolTip(QStringLiteral("Select the Language to be Used When Printing Forms"));
    // The rows are in display order and do not match the ids. Portuguese stands in row 4 but has
    // id 5, while id 4 belongs to User Defined in the last row. Code that needs the language must
    // therefore read the item's data, as cboLanguage_Click does, and never the row number.
    const std::pair<const char*, int> languages[] = {{"English", 0},     {"French", 1},     {"German", 2},
                                                     {"Italian", 3},     {"Portuguese", 5}, {"Spanish", 6},
                                                     {"User Defined", 4}};
    for (const auto& [language, id] : languages)
        cboLanguage->addItem(QLatin1String(language), id);
    // Adding the first item to an empty combo box selects it, so without this line English would
    // look chosen before anyone had picked a language.
    cboLanguage->setCurrentIndex(-1);

    chkCancelled = named(new QCheckBox(QStringLiteral("Cancel")), QStringLiteral("chkCancelled"));
    chkCancelled->setToolTip(
        QStringLiteral("Will append (CXL) to the name when displayed and will set the entry as Complete"));
    chkComplete = named(new QCheckBox(QStringLiteral("Complete")), QStringLiteral("chkComplete"));
    chkComplete->setToolTip(QStringLiteral("Check to indicate that this entry is complete"));
    const QString waiting =
        QStringLiteral("Check to indicate that this entry is waiting on something external to the Zedodidur Desk");
    chkOnHold = named(new QCheckBox(QStringLiteral("On Hold")), QStringLiteral("chkOnHold"));
    chkOnHold->setToolTip(waiting);
    chkPending = named(new QCheckBox(QStringLiteral("Pending")), QStringLiteral("chkPending"));
    chkPending->setToolTip(waiting);
    chkUseLHLogo = named(new QCheckBox(QStringLiteral("Use Logo")), QStringLiteral("chkUseLHLogo"));
    chkUseLHLogo->hide();

    txtDescription = textArea(QStringLiteral("txtDescription"), 1200);
    txtLogEntry = textArea(QStringLiteral("txtLogEntry"), 1800);
    txtLogEntry->setReadOnly(true);
    txtMsgNotes = textArea(QStringLiteral("txtMsgNotes"), 600);
    txtMsgNotes->setMaximumHeight(px(1000));
    lblCounterCN = named(new QLabel(QStringLiteral("250")), QStringLiteral("lblCounterCN"));

    lstTypes = named(new QListWidget, QStringLiteral("lstTypes"));
    lstTypes10 = named(new QListWidget, QStringLiteral("lstTypes10"));
    lstTypes->setMinimumWidth(px(2800));
    lstTypes10->setMaximumHeight(px(2600));

    // These two captions are kept in members, so other code can reach them by index. The remaining
    // captions are made on the spot in the rows below and cannot be addressed later.
    lblCaption[29] = named(caption(QStringLiteral("Current Logbook Notes:")), QStringLiteral("lblCaption"), 29);
    lblCaption[30] = named(caption(QStringLiteral("Guest ID:")), QStringLiteral("lblCaption"), 30);
    lblArchived = named(new QLabel(QStringLiteral("Displayed from the Archives")), QStringLiteral("lblArchived"));
    lblArchived->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    lblArchived->hide();
    lblProfiled = named(new QLabel(QStringLiteral(" * Profiled * ")), QStringLiteral("lblProfiled"));
    lblProfiled->setStyleSheet(QStringLiteral("color: #008000; font-weight: bold;"));
    lblProfiled->hide();
    lblWhoEntered = named(new QLabel, QStringLiteral("lblWhoEntered"));
    lblWhenEntered = named(new QLabel, QStringLiteral("lblWhenEntered"));
    lblLastUpdate = named(new QLabel, QStringLiteral("lblLastUpdate"));

    // The ampersands claim the Alt keys S, R, L, D, P and C on this page. Clear uses L because
    // Close has C; a new caption needs a letter outside this set, otherwise the shortcut becomes
    // ambiguous and stops triggering its button directly.
    cmdSave[0] = editButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 0);
    cmdSave[1] = editButton(QStringLiteral("cmdSave"), QStringLiteral("Save and &Repeat"), 1);
    cmdSaveAText = editButton(QStringLiteral("cmdSaveAText"), QStringLiteral("Add Archive Notes"));
    cmdClear = editButton(QStringLiteral("cmdClear"), QStringLiteral("C&lear"));
    cmdDelete = editButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdCloneEntry = editButton(QStringLiteral("cmdCloneEntry"), QStringLiteral("Clone This Entry"));
    cmdUnsentMsg = editButton(QStringLiteral("cmdUnsentMsg"), QStringLiteral("Messages/History"));
    cmdSpellCheck = editButton(QStringLiteral("cmdSpellCheck"), QStringLiteral("Spell Check"));
    cmdDocLink = editButton(QStringLiteral("cmdDocLink"), QStringLiteral("Document Links"));
    cmdOther = editButton(QStringLiteral("cmdOther"), QStringLiteral("..."));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Notification Methods"));
    cmdOther->setFixedWidth(px(450));
    cmdShowProfile = editButton(QStringLiteral("cmdShowProfile"), QStringLiteral("&P"));
    cmdShowProfile->setToolTip(QStringLiteral("Select Patron Profile"));
    cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    for (int i = 0; i < 2; ++i)
    {
        // Both buttons are made here, before build() asks for the profile pane and the panel, but
        // only index 0 is placed on this page, in the tools row.
        cmdShowEncCC[i] = editButton(QStringLiteral("cmdShowEncCC"), QStringLiteral("cc"), i);
        cmdShowEncCC[i]->setToolTip(QStringLiteral("Decrypt the Credit Card Number"));
    }
    grdDocument = named(new QTableWidget, QStringLiteral("grdDocument"));
    DocumentGridTable::FormatGrid(grdDocument);
    grdDocument->setMaximumHeight(px(1100));

    picShowProfile = picture(QStringLiteral("picShowProfile"), QStyle::SP_DirHomeIcon, QStringLiteral("Select Patron Profile"));
    picShowProfile->hide();
    imgShowForm = picture(QStringLiteral("imgShowForm"), QStyle::SP_FileDialogDetailedView,
                          QStringLiteral("Show Data Entry Form"));
    imgShowForm->hide();
    imgReminder = picture(QStringLiteral("imgReminder"), QStyle::SP_MessageBoxInformation, QStringLiteral("Reminder"));
    imgResCheck = picture(QStringLiteral("imgResCheck"), QStyle::SP_DialogApplyButton, QStringLiteral("Reservations"));
    for (ClickLabel* image : {imgReminder, imgResCheck})
        image->hide();
    imgLogo = picture(QStringLiteral("imgLogo"), QStyle::SP_ComputerIcon, QString());
    // The side column uses imgPrint[0], imgCorrespondence and imgOTEntry, none of which is created
    // in this function. The build calls of the parts, this one and the earlier
    // m_outputs->buildControls(), therefore have to stay ahead of the rows below.
    m_booking->buildIcons();
    imgMap = picture(QStringLiteral("imgMap"), QStyle::SP_DriveNetIcon,
                     QStringLiteral("DoubleClick to Create Printable Map with Directions"));
    imgMap->hide();
    // Index 0 steps forward and index 1 back. The side column places index 1 first, so that the
    // left arrow stands to the left of the right one.
    imgNext[0] =
        picture(QStringLiteral("imgNext"), QStyle::SP_ArrowRight, QStringLiteral("DoubleClick to Get next entry"), 0);
    imgNext[1] = picture(QStringLiteral("imgNext"), QStyle::SP_ArrowLeft,
                         QStringLiteral("DoubleClick to Get previous entry"), 1);

    // A notice strip inside the fields: icon, wrapped text and an OK button. It starts hidden, and
    // a click on the icon or on the text hides it again. The object name is set once more after
    // pane(), so it is exactly picTNotes whatever pane() does with index -1.
    picTNotes = pane(QStringLiteral("picTNotes"), -1);
    picTNotes->setObjectName(QStringLiteral("picTNotes"));
    lblTNotes = named(new QLabel, QStringLiteral("lblTNotes"));
    lblTNotes->setWordWrap(true);
    imgTNotes = picture(QStringLiteral("imgTNotes"), QStyle::SP_MessageBoxWarning, QString());
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    auto* notesLayout = new QHBoxLayout(picTNotes);
    notesLayout->addWidget(imgTNotes);
    notesLayout->addWidget(lblTNotes, 1);
    notesLayout->addWidget(cmdOK);
    picTNotes->hide();

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(px(90));
    // The grid has four columns: caption, control, caption, control. Widgets of one row share r,
    // and the last one placed advances it, so a row can be inserted without renumbering. The guest
    // row, for example, uses r = 0 twice and leaves r = 1 for the names. Forgetting the r++ would
    // put the next row on top of this one.
    int r = 0;
    fields->addWidget(lblCaption[30], r, 0);
    fields->addLayout(row({txtGuestID, lblProfiled, lblArchived}), r++, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("Last Name:")), r, 0);
    fields->addWidget(txtLastName, r, 1);
    fields->addWidget(caption(QStringLiteral("First Name:")), r, 2);
    fields->addWidget(txtFirstName, r++, 3);
    fields->addWidget(caption(QStringLiteral("Room Number:")), r, 0);
    fields->addWidget(txtRoomNumber, r, 1);
    fields->addWidget(caption(QStringLiteral("Group:")), r, 2);
    fields->addWidget(cboGroup, r++, 3);
    fields->addWidget(caption(QStringLiteral("Type of Entry:")), r, 0);
    fields->addLayout(row({cboTypes, imgShowForm}), r, 1);
    fields->addWidget(caption(QStringLiteral("Notified:")), r, 2);
    fields->addLayout(row({cboNotified, cmdOther}), r++, 3);
    fields->addWidget(caption(QStringLiteral("Reference Date:")), r, 0);
    fields->addLayout(row({txtSelect[0], picDropDown[0]}), r, 1);
    fields->addWidget(caption(QStringLiteral("Time:")), r, 2);
    // Without the left alignment Qt would centre this fixed-width box in its stretched column.
    fields->addWidget(txtReferTime, r++, 3, Qt::AlignLeft);
    fields->addWidget(caption(QStringLiteral("Arrival/Departure:")), r, 0);
    fields->addLayout(row({txtSelect[1], picDropDown[1], txtSelect[2], picDropDown[2]}), r++, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("Status:")), r, 0);
    fields->addLayout(row({chkComplete, chkCancelled, chkOnHold, chkPending}), r++, 1, 1, 3);
    // The strip spans all four columns. While it is hidden its row takes up no height, so the
    // fields close up around it.
    fields->addWidget(picTNotes, r++, 0, 1, 4);
    fields->addWidget(caption(QStringLiteral("Descriptive Text:")), r, 0, Qt::AlignTop);
    fields->addWidget(txtDescription, r++, 1, 1, 3);
    fields->addWidget(lblCaption[29], r, 0, Qt::AlignTop);
    fields->addWidget(txtLogEntry, r++, 1, 1, 3);
    fields->addWidget(lblCounterCN, r, 0, Qt::AlignTop | Qt::AlignRight);
    fields->addWidget(txtMsgNotes, r++, 1, 1, 3);
    fields->addWidget(caption(QStringLiteral("Entered by:")), r, 0);
    fields->addLayout(row({lblWhoEntered, lblWhenEntered, lblLastUpdate}), r++, 1, 1, 3);
    fields->addWidget(grdDocument, r++, 1, 1, 3);
    // Only the two control columns stretch, and equally; the caption columns keep the width of
    // their longest caption.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* side = new QVBoxLayout;
    side->addLayout(
        row({imgLogo, imgPrint[0], imgReminder, imgResCheck, imgCorrespondence, imgMap, imgOTEntry, picShowProfile}));
    side->addLayout(row({imgNext[1], imgNext[0], cboLanguage, chkUseLHLogo}));
    side->addWidget(caption(QStringLiteral("Logbook Entry Types:")));
    // The full list takes the spare height of the column, while the short list below it is capped
    // by its maximum height.
    side->addWidget(lstTypes, 1);
    // Wrapped, so that the list and not its caption sets the column's width: with the panel
    // beside it the window just fits a laptop's screen.
    QLabel* frequentCaption = caption(QStringLiteral("Most Frequently Used Logbook Entry Types:"));
    frequentCaption->setWordWrap(true);
    side->addWidget(frequentCaption);
    side->addWidget(lstTypes10);

    // Two rows of commands: a stored entry shows them all, and in one row they would leave no
    // room for the panel beside the page.
    auto* commands = row({cmdSave[0], cmdSave[1], cmdSaveAText, cmdClear, cmdDelete, cmdCloneEntry});
    auto* tools = row({cmdUnsentMsg, cmdSpellCheck, cmdDocLink, cmdShowProfile, cmdShowEncCC[0]});
    tools->addWidget(cmdExit);

    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(side, 0, 1);
    // Both button rows run under the fields and the side column together. Spare width goes to the
    // fields, since only column 0 stretches.
    layout->addLayout(commands, 1, 0, 1, 2);
    layout->addLayout(tools, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    return page;
}

void frmLogbook::showRecordLabels()
{
    // Redraws from m_entry, so a caller has to change the entry first and call this afterwards, as
    // cboGroup_Click and cmdDESelect_Click do.
    m_record->showRecordLabels(m_entry);
    lblWhoEntered->setText(m_entry.enteredBy);
}
