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

namespace {

// The dark blue of the booking tab's names and values (&H800000).
const QColor kTSValueColour(0, 0, 128);

QLabel* tsCaption(const QString& text)
{
    return new QLabel(text);
}

// A value label of the booking tab: dark blue, sized to its text.
QLabel* tsValue(const QString& name)
{
    auto* label = named(new QLabel, name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kTSValueColour);
    label->setPalette(palette);
    return label;
}

} // namespace

void frmTimedService::buildWindow()
{
    const auto dateBox = [this](int index) {
        txtSelect[index] = named(new QLineEdit, QStringLiteral("txtSelect"), index);
        txtSelect[index]->setFixedWidth(px(1380));
        picDropDown[index] = named(new ClickLabel, QStringLiteral("picDropDown"), index);
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[index]->setToolTip(QStringLiteral("Click to Select Date"));
        auto* holder = rowOf({txtSelect[index], picDropDown[index]});
        holder->layout()->setSpacing(2);
        return holder;
    };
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
    for (const char* tab : {"Schedule Service", "Print Schedules", "Maintain Services", "Maintain Providers",
                            "Maintain Service Providers", "Logbook Links", "Administration"})
        tbsTab->addTab(QLatin1String(tab));
    tbsTab->setExpanding(false);
    tbsTab->setDrawBase(false);
    for (int i = 1; i <= 7; ++i)
        picTSFrame[i] = named(new QFrame, QStringLiteral("picTSFrame"), i);

    buildBookingFrame();
    buildPrintFrame();
    buildServicesFrame();
    buildProvidersFrame();
    buildLinksFrame();
    buildLogbookLinksFrame();
    buildAdministrationFrame();

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgLogo);
    heading->addWidget(lblCaption[11]);
    heading->addStretch(1);
    heading->addWidget(cmdClose);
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
    layout->addLayout(frames, 1);
    // At least the client area of the original; larger where today's fonts need it to show every
    // tab and every page whole.
    tbsTab->setUsesScrollButtons(false);
    FixSizeAtLeast(this, QSize(px(11880), px(8175)));
}

void frmTimedService::buildBookingFrame()
{
    cmdCheckCal = plainButton(QStringLiteral("cmdCheckCal"), QStringLiteral("Check Calendar"));
    cboCategorySS = fixedCombo(QStringLiteral("cboCategorySS"), 3000);
    cboServiceSS = fixedCombo(QStringLiteral("cboServiceSS"), 3000);
    cboProviderSS = fixedCombo(QStringLiteral("cboProviderSS"), 3000);
    lblLocationName = tsValue(QStringLiteral("lblLocationName"));
    lblPriceSS = tsValue(QStringLiteral("lblPriceSS"));
    lblGenderSS = tsValue(QStringLiteral("lblGenderSS"));
    lblDurationSS = tsValue(QStringLiteral("lblDurationSS"));
    lblServiceTime = tsValue(QStringLiteral("lblServiceTime"));
    const char* const statuses[] = {"Confirmed", "Paid", "Checked In"};
    for (int i = 0; i < 3; ++i)
        chkStuff[i] = named(new QCheckBox(QLatin1String(statuses[i])), QStringLiteral("chkStuff"), i);
    txtLastName = fixedTextBox(QStringLiteral("txtLastName"), 1800, 50);
    txtFirstName = fixedTextBox(QStringLiteral("txtFirstName"), 1800, 255);
    for (QLineEdit* name : {txtLastName, txtFirstName}) {
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        QPalette palette = name->palette();
        palette.setColor(QPalette::Text, kTSValueColour);
        name->setPalette(palette);
    }
    txtGratuity = fixedTextBox(QStringLiteral("txtGratuity"), 720, 50);
    txtConfirmation = fixedTextBox(QStringLiteral("txtConfirmation"), 1200, 50);
    txtPOSNumber = fixedTextBox(QStringLiteral("txtPOSNumber"), 1200, 50);
    txtInstructions = named(new QTextEdit, QStringLiteral("txtInstructions"));
    txtInstructions->setAcceptRichText(false);
    txtInstructions->setFixedSize(px(3000), px(720));
    cmdUseLG = plainButton(QStringLiteral("cmdUseLG"), QStringLiteral("Use Last\nGuest Info"));
    cmdUseLG->setFixedSize(px(1200), px(660));
    cmdBookSS[0] = plainButton(QStringLiteral("cmdBookSS"), QStringLiteral("Save"), 0);
    cmdBookSS[2] = plainButton(QStringLiteral("cmdBookSS"), QStringLiteral("Clear"), 2);
    cmdBookSS[3] = plainButton(QStringLiteral("cmdBookSS"), QStringLiteral("Delete"), 3);
    imgLogbook = picture(QStringLiteral("imgLogbook"), QStyle::SP_FileDialogContentsView,
                         QStringLiteral("Show the Logbook Entry"));
    imgProfile =
        picture(QStringLiteral("imgProfile"), QStyle::SP_DirHomeIcon, QStringLiteral("Link to a Guest Profile"));
    imgLogbook->setVisible(false);
    imgProfile->setVisible(false);
    grdSAvail = named(new MSFlexGrid, QStringLiteral("grdSAvail"));
    // Wider than the original 4590 twips by the time column, which today's fonts need wider.
    grdSAvail->setFixedWidth(px(5100));
    lblTimedServiceID = hiddenLabel(QStringLiteral("lblTimedServiceID"));
    lblProfileID = hiddenLabel(QStringLiteral("lblProfileID"));
    lblLocationID = hiddenLabel(QStringLiteral("lblLocationID"));
    lblDuration = hiddenLabel(QStringLiteral("lblDuration"), QStringLiteral("Duration"));
    lblStartDate = hiddenLabel(QStringLiteral("lblStartDate"), QStringLiteral("StartDate"));
    lblEndDate = hiddenLabel(QStringLiteral("lblEndDate"), QStringLiteral("EndDate"));
    lblStartDateSM = hiddenLabel(QStringLiteral("lblStartDateSM"), QStringLiteral("StartDateSM"));
    lblEndDateSM = hiddenLabel(QStringLiteral("lblEndDateSM"), QStringLiteral("EndDateSM"));
    lblCommission = hiddenLabel(QStringLiteral("lblCommission"), QStringLiteral("Commission"));
    // No card is kept with a booking: the holder starts empty.
    lblEncCC = hiddenLabel(QStringLiteral("lblEncCC"), QString());

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(px(150));
    fields->setVerticalSpacing(px(45));
    int r = 0;
    const auto line = [&](const char* caption, QWidget* field) {
        fields->addWidget(tsCaption(QLatin1String(caption)), r, 1);
        fields->addWidget(field, r++, 2);
    };
    line("Reference Date:", rowOf({txtSelect[11]->parentWidget(), cmdCheckCal}));
    line("Select Category:", cboCategorySS);
    line("Select Service:", cboServiceSS);
    line("Select Provider:", cboProviderSS);
    line("Location:", lblLocationName);
    line("Price:", rowOf({lblPriceSS, tsCaption(QStringLiteral("Provider Gender:")), lblGenderSS}));
    line("Duration:", rowOf({lblDurationSS, tsCaption(QStringLiteral("Service Time:")), lblServiceTime}));
    // The second captions of the price and duration rows line up.
    for (QWidget* value : {static_cast<QWidget*>(lblPriceSS), static_cast<QWidget*>(lblDurationSS)})
        value->setMinimumWidth(px(1035));
    fields->addWidget(imgLogbook, r, 0);
    fields->addWidget(rowOf({chkStuff[0], chkStuff[1], chkStuff[2]}), r++, 1, 1, 2);
    fields->addWidget(imgProfile, r, 0, 2, 1);
    line("Last Name:", txtLastName);
    line("First Name:", txtFirstName);
    fields->addWidget(cmdUseLG, r, 2, 2, 1, Qt::AlignRight);
    line("Gratuity:", txtGratuity);
    line("Confirmation:", txtConfirmation);
    line("POS Number:", txtPOSNumber);
    line("Special Instructions:", txtInstructions);
    fields->addWidget(rowOf({cmdBookSS[3], cmdBookSS[2], cmdBookSS[0]}), r++, 1, 1, 2);
    fields->addWidget(rowOf({lblTimedServiceID, lblProfileID, lblLocationID, lblDuration, lblStartDate, lblEndDate,
                             lblStartDateSM, lblEndDateSM, lblCommission, lblEncCC}),
                      r++, 1);
    fields->setRowStretch(r, 1);
    fields->setColumnMinimumWidth(0, 26);

    auto* layout = new QHBoxLayout(picTSFrame[1]);
    layout->setContentsMargins(px(450), px(225), px(450), px(150));
    layout->addLayout(fields);
    layout->addSpacing(px(600));
    layout->addWidget(grdSAvail);
    layout->addStretch(1);
}

void frmTimedService::buildPrintFrame()
{
    const char* const captions[] = {"Print Provider Sheets for the Selected Date",
                                    "Print Location Sheets for the Selected Date"};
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
    lstLocations->setVisible(false);
    grdAdmPrint->setVisible(false);
    layout->addWidget(rowOf({lstLocations, grdAdmPrint, lblStartDateP, lblEndDateP, lblStartDateM, lblEndDateM}));
    layout->addStretch(1);
}

void frmTimedService::buildServicesFrame()
{
    grdServices = named(new MSFlexGrid, QStringLiteral("grdServices"));
    grdServices->setMinimumWidth(px(9855));
    grdServices->setFixedHeight(px(4140));
    cboCategoryS = fixedCombo(QStringLiteral("cboCategoryS"), 3000);
    cboVenueS = fixedCombo(QStringLiteral("cboVenueS"), 3000);
    cboDurationS = fixedCombo(QStringLiteral("cboDurationS"), 1200);
    for (int i = 0; i < 2; ++i) {
        cmdOther[i] = named(new QPushButton, QStringLiteral("cmdOther"), i);
        cmdOther[i]->setAutoDefault(false);
        cmdOther[i]->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
        cmdOther[i]->setToolTip(i == 0 ? QStringLiteral("Maintain the Timed Services Categories")
                                       : QStringLiteral("Maintain the Timed Services Locations"));
    }
    txtNameS = fixedTextBox(QStringLiteral("txtNameS"), 3000, 50);
    txtPriceS = fixedTextBox(QStringLiteral("txtPriceS"), 1200, kServicePriceBox.length);
    cmdSaveS = plainButton(QStringLiteral("cmdSaveS"), QStringLiteral("Save"));
    cmdClear[4] = plainButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"), 4);
    cmdDeleteS = plainButton(QStringLiteral("cmdDeleteS"), QStringLiteral("Delete"));
    lblServiceID = hiddenLabel(QStringLiteral("lblServiceID"));

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(px(120));
    fields->addWidget(tsCaption(QStringLiteral("Category:")), 0, 0);
    fields->addWidget(rowOf({cboCategoryS, cmdOther[0]}), 0, 1);
    fields->addWidget(tsCaption(QStringLiteral("Service Name:")), 1, 0);
    fields->addWidget(txtNameS, 1, 1);
    fields->addWidget(tsCaption(QStringLiteral("Location:")), 0, 2);
    fields->addWidget(rowOf({cboVenueS, cmdOther[1]}), 0, 3);
    fields->addWidget(tsCaption(QStringLiteral("Price:")), 1, 2);
    fields->addWidget(txtPriceS, 1, 3);
    fields->addWidget(tsCaption(QStringLiteral("Duration in Minutes:")), 2, 2);
    fields->addWidget(cboDurationS, 2, 3);
    fields->addWidget(lblServiceID, 2, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdSaveS, cmdClear[4], cmdDeleteS}) {
        button->setFixedWidth(px(1200));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(fields);
    lower->addStretch(1);
    lower->addLayout(buttons);

    auto* layout = new QVBoxLayout(picTSFrame[3]);
    layout->setContentsMargins(px(690), px(240), px(630), px(120));
    layout->addWidget(grdServices);
    layout->addSpacing(px(240));
    layout->addLayout(lower);
    layout->addStretch(1);
}

void frmTimedService::buildProvidersFrame()
{
    lstProvider = named(new QListWidget, QStringLiteral("lstProvider"));
    lstProvider->setFixedWidth(px(2850));
    txtNameP = fixedTextBox(QStringLiteral("txtNameP"), 3000, 50);
    genderGroup = new QButtonGroup(this);
    const char* const genders[] = {"Male", "Female"};
    for (int i = 0; i < 2; ++i) {
        optGender[i] = named(new QRadioButton(QLatin1String(genders[i])), QStringLiteral("optGender"), i);
        genderGroup->addButton(optGender[i], i);
    }
    txtCommission = fixedTextBox(QStringLiteral("txtCommission"), 900, kCommissionBox.length);
    cmdDeleteP = plainButton(QStringLiteral("cmdDeleteP"), QStringLiteral("Delete"));
    cmdClear[3] = plainButton(QStringLiteral("cmdClear"), QStringLiteral("Clear"), 3);
    const char* const saves[] = {"Set Day", "Set All", "Save", "Set Schedule Exceptions"};
    for (int i = 0; i < 4; ++i)
        cmdSaveP[i] = plainButton(QStringLiteral("cmdSaveP"), QLatin1String(saves[i]), i);
    grdSchedule = TSWeekGrid(QStringLiteral("grdSchedule"));
    grdCalSchedule = TSWeekGrid(QStringLiteral("grdCalSchedule"));
    grdScheduleDates = named(new MSFlexGrid, QStringLiteral("grdScheduleDates"));
    grdScheduleDates->setFixedSize(px(3600), px(2520));
    grdScheduleDates->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const TSWeekControls week{picSFrame, chkOnOff, shpSchedule, cboTime, lblWS, lblStartP, lblEndP, lblStartM, lblEndM};
    TSMakeWeekControls(week);
    lblProviderID = hiddenLabel(QStringLiteral("lblProviderID"));

    auto* left = new QVBoxLayout;
    left->addWidget(tsCaption(QStringLiteral("Providers:")));
    left->addWidget(lstProvider, 1);
    left->addWidget(cmdSaveP[3]);

    auto* person = new QGridLayout;
    person->setHorizontalSpacing(px(120));
    person->addWidget(tsCaption(QStringLiteral("Provider Name:")), 0, 0);
    person->addWidget(txtNameP, 0, 1);
    person->addWidget(tsCaption(QStringLiteral("Gender:")), 1, 0);
    person->addWidget(rowOf({optGender[0], optGender[1]}), 1, 1);
    person->addWidget(tsCaption(QStringLiteral("Commission Percentage:")), 2, 0);
    person->addWidget(txtCommission, 2, 1);
    auto* topButtons = new QHBoxLayout;
    topButtons->setAlignment(Qt::AlignTop);
    for (QPushButton* button : {cmdDeleteP, cmdClear[3], cmdSaveP[2]}) {
        button->setFixedWidth(px(1050));
        topButtons->addWidget(button);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(person);
    top->addStretch(1);
    top->addLayout(topButtons);

    auto* times = new QGridLayout;
    times->setHorizontalSpacing(px(90));
    times->setVerticalSpacing(px(30));
    TSLayOutWeekControls(times, week);
    times->addWidget(rowOf({cmdSaveP[0], cmdSaveP[1]}), 5, 0, 1, 2);
    times->setRowStretch(6, 1);

    auto* defaultWeek = new QVBoxLayout;
    defaultWeek->setSpacing(0);
    defaultWeek->addWidget(TSWeekHeading());
    defaultWeek->addWidget(grdSchedule);
    auto* middle = new QHBoxLayout;
    middle->addLayout(defaultWeek);
    middle->addSpacing(px(240));
    middle->addLayout(times);
    middle->addStretch(1);

    auto* exceptionWeek = new QVBoxLayout;
    exceptionWeek->setSpacing(0);
    exceptionWeek->addWidget(TSWeekHeading());
    exceptionWeek->addWidget(grdCalSchedule);
    auto* exceptionDates = new QVBoxLayout;
    exceptionDates->setSpacing(0);
    exceptionDates->addWidget(tsCaption(QStringLiteral("Exceptions to the Default Schedule")));
    exceptionDates->addWidget(grdScheduleDates);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(exceptionDates);
    bottom->addSpacing(px(240));
    bottom->addLayout(exceptionWeek);
    bottom->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addLayout(middle);
    right->addLayout(bottom);
    right->addWidget(rowOf({lblProviderID, lblWS, lblStartP, lblEndP, lblStartM, lblEndM}));
    right->addStretch(1);

    auto* layout = new QHBoxLayout(picTSFrame[4]);
    layout->addLayout(left);
    layout->addSpacing(px(240));
    layout->addLayout(right, 1);
}

void frmTimedService::buildLinksFrame()
{
    cboProvider = fixedCombo(QStringLiteral("cboProvider"), 3000);
    chkAll = named(new QCheckBox(QStringLiteral("Able to Perform All Services")), QStringLiteral("chkAll"));
    cmdSave[3] = plainButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 3);
    lstCategories = named(new QListWidget, QStringLiteral("lstCategories"));
    lstSelected = named(new QListWidget, QStringLiteral("lstSelected"));
    lblProvidersID = hiddenLabel(QStringLiteral("lblProvidersID"));

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(px(600));
    const auto heading = [](const char* title, const char* hint) {
        auto* label = tsCaption(QLatin1String(title) + QLatin1Char('\n') + QLatin1String(hint));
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
        rowOf({tsCaption(QStringLiteral("Select Provider:")), cboProvider, chkAll, cmdSave[3], lblProvidersID}));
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
    for (int i = 0; i < 10; ++i) {
        lblTSLink[i] = named(new QLabel(kTSLinkCaptions.at(i)), QStringLiteral("lblTSLink"), i);
        lblTSLink[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cboDEElement[i] = fixedCombo(QStringLiteral("cboDEElement"), 3000, i);
        lines->addWidget(lblTSLink[i], i, 0);
        lines->addWidget(cboDEElement[i], i, 1);
    }
    lines->setColumnStretch(2, 1);

    auto* choice = new QVBoxLayout;
    choice->addWidget(
        rowOf({tsCaption(QStringLiteral("Select Timed Service Category:")), cboCategoryTS, cmdSave[4], lblLogLinkID}));
    choice->addWidget(rowOf(
        {tsCaption(QStringLiteral("Select Logbook Category Used for this Timed Service Category:")), cboCategoryLS}));

    auto* layout = new QVBoxLayout(picTSFrame[6]);
    layout->setContentsMargins(px(690), px(300), px(690), px(120));
    layout->addLayout(choice);
    layout->addSpacing(px(240));
    layout->addWidget(tsCaption(QStringLiteral("Select Data Entry Element Used for:")));
    layout->addLayout(lines);
    layout->addStretch(1);
}

void frmTimedService::buildAdministrationFrame()
{
    fraAdmin = named(new QGroupBox(QStringLiteral("Delete All Timed Service Entries Prior to Selected Date")),
                     QStringLiteral("fraAdmin"));
    cmdDeleteTS =
        plainButton(QStringLiteral("cmdDeleteTS"), QStringLiteral("Delete All Timed Services Entries Prior to ->"));
    auto* group = new QHBoxLayout(fraAdmin);
    group->setContentsMargins(px(300), px(300), px(300), px(300));
    group->addWidget(cmdDeleteTS);
    group->addWidget(txtSelect[12]->parentWidget());
    group->addStretch(1);
    auto* layout = new QVBoxLayout(picTSFrame[7]);
    layout->setContentsMargins(px(690), px(450), px(690), px(450));
    layout->addWidget(fraAdmin);
    layout->addStretch(1);
}
