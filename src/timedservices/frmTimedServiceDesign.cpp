// The layout of the timed-services window: the heading, the tab strip and the seven frames.
#include "frmTimedService.h"

#include "ProviderStore.h"
#include "ServiceStore.h"
#include "TSLogLinks.h"
#include "TSWeekGrids.h"

#include <common/ClickLabel.h>
#include <common/DesignPieces.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QApplication>
#include <QButtonGroup>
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
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using DesignParts::fixedCombo;
using DesignParts::fixedTextBox;
using DesignParts::hiddenLabel;
using DesignParts::named;
using DesignParts::picture;
using DesignParts::plainButton;
using DesignParts::px;
using DesignParts::rowOf;

// Makes the controls and lays them out in an order the later steps depend on. The date boxes come
// first because the print and administration frames fetch them from txtSelect by index. The seven
// frames come next because each build step fills one that must already exist. Only then do the
// heading, tab strip and frames go into the dialog's layout, which makes the dialog their parent,
// and the size is fixed at the end.
void frmTimedService::buildWindow()
{
    // Puts a date box and its drop-down picture side by side in one small holder. The holder is
    // not stored: it is reached later as the parentWidget() of the text box, so the box must stay
    // a direct child of it.
    const auto dateBox = [this](int index) {
        txtSelect[index] = named(new QLineEdit, QStringLiteral("txtSelect"), index);
        txtSelect[index]->setFixedWidth(px(1380));
        picDropDown[index] = named(new ClickLabel, QStringLiteral("picDropDown"), index);
        // The picture takes the focus when clicked but is passed over by the Tab key.
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[index]->setToolTip(QStringLiteral("Click to Select Date"));
        auto* holder = rowOf({txtSelect[index], picDropDown[index]});
        holder->layout()->setSpacing(2);
        return holder;
    };
    // The returned holders belong to no frame yet; the print frame takes over 13 and 10, the
    // administration frame 12.
    for (int index = 10; index <= 13; ++index)
        dateBox(index);

    imgLogo = picture(QStringLiteral("imgLogo"), QStyle::SP_MessageBoxInformation,
                      QStringLiteral("Click to Show the About Box"), 0);
    lblCaption[11] = named(new QLabel(QStringLiteral("Work with Timed Services")), QStringLiteral("lblCaption"), 11);
    QFont titleFont = lblCaption[11]->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(13.5);
    lblCaption[11]->setFont(titleFont);
    cmdClose = plainButton(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    tbsTab = named(new QTabBar, QStringLiteral("tbsTab"));
    // The order must match the frame numbers. The bar counts from 0 and the frames from 1, so
    // "Print Schedules" is tab 1 but frame 2. The first tab added becomes the current one, which
    // fits frame 1 being the one not hidden below.
    for (const char* tab : {"Schedule Service", "Print Schedules", "Maintain Services", "Maintain Providers",
                            "Maintain Service Providers", "Logbook Links", "Administration"})
        tbsTab->addTab(QLatin1String(tab));
    tbsTab->setExpanding(false);
    tbsTab->setDrawBase(false);
    // Element 0 stays unset so that the index equals the number of the tab as the window counts
    // it, 1 to 7.
    for (int i = 1; i <= 7; ++i)
        picTSFrame[i] = named(new QFrame, QStringLiteral("picTSFrame"), i);

    // The window's references such as cmdCheckCal and grdSAvail name pointers inside the part, so
    // nothing may use the controls through them before this build has run.
    m_booking->build(picTSFrame[1]);
    buildPrintFrame();
    m_services->build(picTSFrame[3]);
    m_providers->build(picTSFrame[4]);
    buildLinksFrame();
    buildLogbookLinksFrame();
    buildAdministrationFrame();

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgLogo);
    heading->addWidget(lblCaption[11]);
    heading->addStretch(1);
    heading->addWidget(cmdClose);
    // All seven frames share cell 0, 0, so whichever one is shown takes the same place under the
    // tab strip.
    auto* frames = new QGridLayout;
    frames->setContentsMargins(0, 0, 0, 0);
    for (int i = 1; i <= 7; ++i) {
        picTSFrame[i]->setFrameShape(QFrame::StyledPanel);
        frames->addWidget(picTSFrame[i], 0, 0);
        // Only hidden here: a frame shown before the layout gives it its window would show as a
        // window of its own.
        if (i != 1)
            picTSFrame[i]->hide();
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(330), px(120), px(330), px(120));
    layout->setSpacing(0);
    layout->addLayout(heading);
    layout->addSpacing(px(90));
    layout->addWidget(tbsTab);
    // The stretch of 1 gives spare height to the frames and leaves the heading and tab strip as
    // they are.
    layout->addLayout(frames, 1);
    // At least the client area of the original; larger where today's fonts need it to show every
    // tab and every page whole.
    tbsTab->setUsesScrollButtons(false);
    // Comes last because the needed size can be measured only when the widgets are in the layout.
    // The scroll buttons are off before it, since a tab bar that may scroll reports a smaller
    // minimum width than one that must show its tabs whole.
    FixSizeAtLeast(this, QSize(px(11880), px(8175)));
}

// Builds two like groups, each a button with its date box, and below them the controls that hold
// data without being seen.
void frmTimedService::buildPrintFrame()
{
    const char* const captions[] = {"Print Provider Sheets for the Selected Date",
                                    "Print Location Sheets for the Selected Date"};
    // The date box of each group, by the same index as the captions: the provider sheets (0) use
    // box 13, the location sheets (1) box 10.
    const int dates[] = {13, 10};
    auto* layout = new QVBoxLayout(picTSFrame[2]);
    layout->setContentsMargins(px(690), px(450), px(690), px(450));
    layout->setSpacing(px(450));
    for (int i = 0; i < 2; ++i) {
        fraPrint[i] = named(new QGroupBox(QLatin1String(captions[i])), QStringLiteral("fraPrint"), i);
        cmdPrintPS[i] = plainButton(QStringLiteral("cmdPrintPS"), QLatin1String(captions[i]), i);
        auto* group = new QHBoxLayout(fraPrint[i]);
        group->setContentsMargins(px(300), px(300), px(300), px(300));
        group->addWidget(cmdPrintPS[i]);
        group->addSpacing(px(300));
        // Adding the holder to this layout moves the box and its picture into the group together.
        group->addWidget(txtSelect[dates[i]]->parentWidget());
        group->addStretch(1);
        layout->addWidget(fraPrint[i]);
    }
    lstLocations = named(new QListWidget, QStringLiteral("lstLocations"));
    grdAdmPrint = named(new MSFlexGrid, QStringLiteral("grdAdmPrint"));
    lblStartDateP = hiddenLabel(QStringLiteral("lblStartDateP"), QStringLiteral("StartDateP"));
    lblEndDateP = hiddenLabel(QStringLiteral("lblEndDateP"), QStringLiteral("EndDateP"));
    lblStartDateM = hiddenLabel(QStringLiteral("lblStartDateM"), QStringLiteral("StartDateM"));
    lblEndDateM = hiddenLabel(QStringLiteral("lblEndDateM"), QStringLiteral("EndDateM"));
    // An explicit hide lasts when the frame itself is shown, so the list and the grid do not
    // appear with the tab.
    lstLocations->setVisible(false);
    grdAdmPrint->setVisible(false);
    // The unseen controls go into the layout as well, so that the frame becomes their owner and
    // deletes them with the window.
    layout->addWidget(rowOf({lstLocations, grdAdmPrint, lblStartDateP, lblEndDateP, lblStartDateM, lblEndDateM}));
    layout->addStretch(1);
}

void frmTimedService::buildLinksFrame()
{
    cboProvider = fixedCombo(QStringLiteral("cboProvider"), 3000);
    chkAll = named(new QCheckBox(QStringLiteral("Able to Perform All Services")), QStringLiteral("chkAll"));
    // Two tabs share the cmdSave array, so the index tells cmdSave_Click which Save was pressed: 3
    // here, 4 on the logbook links tab.
    cmdSave[3] = plainButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 3);
    lstCategories = named(new QListWidget, QStringLiteral("lstCategories"));
    lstSelected = named(new QListWidget, QStringLiteral("lstSelected"));
    lblProvidersID = hiddenLabel(QStringLiteral("lblProvidersID"));

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(px(600));
    // The newline puts the double-click hint on a second line of the same label, centred under the
    // title.
    const auto heading = [](const char* title, const char* hint) {
        auto* label = TSCaption(QLatin1String(title) + QLatin1Char('\n') + QLatin1String(hint));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    lists->addWidget(heading("Timed Services", "(Double-Click to Select)"), 0, 0);
    lists->addWidget(heading("Selected Services", "(Double-Click to Remove)"), 0, 1);
    for (QListWidget* list : {lstCategories, lstSelected})
        list->setFixedWidth(px(4200));
    lists->addWidget(lstCategories, 1, 0);
    lists->addWidget(lstSelected, 1, 1);

    auto* layout = new QVBoxLayout(picTSFrame[5]);
    layout->setContentsMargins(px(690), px(300), px(690), px(300));
    layout->addWidget(
        rowOf({TSCaption(QStringLiteral("Select Provider:")), cboProvider, chkAll, cmdSave[3], lblProvidersID}));
    layout->addSpacing(px(240));
    layout->addLayout(lists, 1);
}

void frmTimedService::buildLogbookLinksFrame()
{
    cboCategoryTS = fixedCombo(QStringLiteral("cboCategoryTS"), 3000);
    cboCategoryLS = fixedCombo(QStringLiteral("cboCategoryLS"), 3000);
    cmdSave[4] = plainButton(QStringLiteral("cmdSave"), QStringLiteral("Save"), 4);
    lblLogLinkID = hiddenLabel(QStringLiteral("lblLogLinkID"));
    auto* lines = new QGridLayout;
    lines->setVerticalSpacing(px(30));
    // One index ties a line together: caption, label and combo i all stand in grid row i.
    // kTSLinkCaptions must therefore hold at least ten entries.
    for (int i = 0; i < 10; ++i) {
        lblTSLink[i] = named(new QLabel(kTSLinkCaptions.at(i)), QStringLiteral("lblTSLink"), i);
        lblTSLink[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cboDEElement[i] = fixedCombo(QStringLiteral("cboDEElement"), 3000, i);
        lines->addWidget(lblTSLink[i], i, 0);
        lines->addWidget(cboDEElement[i], i, 1);
    }
    // Column 2 holds nothing; it takes the spare width so that labels and combos stay together at
    // the left.
    lines->setColumnStretch(2, 1);

    auto* choice = new QVBoxLayout;
    choice->addWidget(
        rowOf({TSCaption(QStringLiteral("Select Timed Service Category:")), cboCategoryTS, cmdSave[4], lblLogLinkID}));
    choice->addWidget(rowOf(
        {TSCaption(QStringLiteral("Select Logbook Category Used for this Timed Service Category:")), cboCategoryLS}));

    auto* layout = new QVBoxLayout(picTSFrame[6]);
    layout->setContentsMargins(px(690), px(300), px(690), px(120));
    layout->addLayout(choice);
    layout->addSpacing(px(240));
    layout->addWidget(TSCaption(QStringLiteral("Select Data Entry Element Used for:")));
    layout->addLayout(lines);
    layout->addStretch(1);
}

void frmTimedService::buildAdministrationFrame()
{
    fraAdmin = named(new QGroupBox(QStringLiteral("Delete All Timed Service Entries Prior to Selected Date")),
                     QStringLiteral("fraAdmin"));
    // The arrow ending the caption points at the date box, so the box has to follow the button in
    // the row.
    cmdDeleteTS =
        plainButton(QStringLiteral("cmdDeleteTS"), QStringLiteral("Delete All Timed Services Entries Prior to ->"));
    auto* group = new QHBoxLayout(fraAdmin);
    group->setContentsMargins(px(300), px(300), px(300), px(300));
    group->addWidget(cmdDeleteTS);
    // Fetches the holder of box 12, so this frame cannot be built before buildWindow has made the
    // date boxes.
    group->addWidget(txtSelect[12]->parentWidget());
    group->addStretch(1);
    auto* layout = new QVBoxLayout(picTSFrame[7]);
    layout->setContentsMargins(px(690), px(450), px(690), px(450));
    layout->addWidget(fraAdmin);
    layout->addStretch(1);
}
