// The layout of the report writer window.
#include "frmVenCom.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignPieces.h>
#include <common/MSFlexGrid.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

QRadioButton* option(const QString& name, const QString& caption, int index)
{
    return named(new QRadioButton(caption), name, index);
}

QLabel* caption(const QString& text, int index)
{
    return named(new QLabel(text), QStringLiteral("lblCaption"), index);
}

} // namespace

void frmVenCom::buildDesign()
{
    setObjectName(QStringLiteral("frmVenCom"));
    auto* top = new QVBoxLayout(this);

    // The selection: category and labels, dates, author or group, status.
    auto* choices = new QGridLayout;
    lblCaption[0] = caption(QStringLiteral("Select Category:"), 0);
    cboCategory = fixedCombo(QStringLiteral("cboCategory"), 2800);
    choices->addWidget(lblCaption[0], 0, 0);
    choices->addWidget(cboCategory, 0, 1);
    for (int i = 0; i < 3; ++i) {
        cboDEElement[size_t(i)] = fixedCombo(QStringLiteral("cboDEElement"), 2800, i);
        choices->addWidget(cboDEElement[size_t(i)], 1 + i, 1);
    }

    Frame2 = named(new QGroupBox(QStringLiteral("Selection Date Range ->")), QStringLiteral("Frame2"));
    auto* dateKinds = new QVBoxLayout(Frame2);
    optWhichDate[0] = option(QStringLiteral("optWhichDate"), QStringLiteral("Reference Date"), 0);
    optWhichDate[1] = option(QStringLiteral("optWhichDate"), QStringLiteral("Entry Date"), 1);
    dateKinds->addWidget(optWhichDate[0]);
    dateKinds->addWidget(optWhichDate[1]);
    choices->addWidget(Frame2, 0, 2, 3, 1);
    auto* dates = new QGridLayout;
    lblThrough = named(new QLabel(QStringLiteral("Through:")), QStringLiteral("lblThrough"));
    for (int i = 0; i < 2; ++i) {
        txtSelect[size_t(i)] = fixedTextBox(QStringLiteral("txtSelect"), 1300);
        txtSelect[size_t(i)]->setObjectName(QStringLiteral("txtSelect_") + QString::number(i));
        picDropDown[size_t(i)] = named(new ClickLabel, QStringLiteral("picDropDown"), i);
        picDropDown[size_t(i)]->setPixmap(DropDownArrow(false));
        picDropDown[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
    }
    dates->addWidget(txtSelect[0], 0, 1);
    dates->addWidget(picDropDown[0], 0, 2);
    dates->addWidget(lblThrough, 1, 0, Qt::AlignRight);
    dates->addWidget(txtSelect[1], 1, 1);
    dates->addWidget(picDropDown[1], 1, 2);
    choices->addLayout(dates, 0, 3, 2, 1);

    chkGroup = named(new QCheckBox(QStringLiteral("Use Group")), QStringLiteral("chkGroup"));
    lblCaption[1] = caption(QStringLiteral("Optional - Zedodidur:"), 1);
    cboSelect = fixedCombo(QStringLiteral("cboSelect"), 2800);
    imgClear = picture(QStringLiteral("imgClear"), QStyle::SP_DialogResetButton, QStringLiteral("Remove the Selection"));
    choices->addWidget(chkGroup, 2, 3);
    choices->addWidget(lblCaption[1], 3, 2, Qt::AlignRight);
    choices->addWidget(rowOf({cboSelect, imgClear}), 3, 3);

    fraOneOfMany = named(new QGroupBox, QStringLiteral("fraOneOfMany"));
    auto* statuses = new QHBoxLayout(fraOneOfMany);
    const char* const kStatuses[] = {"Open", "Closed", "All"};
    for (int i = 0; i < 3; ++i) {
        optStatus[size_t(i)] = option(QStringLiteral("optStatus"), QLatin1String(kStatuses[i]), i);
        statuses->addWidget(optStatus[size_t(i)]);
    }
    chkNoCancels = named(new QCheckBox(QStringLiteral("Do Not Include 'Cancelled' Entries")),
                         QStringLiteral("chkNoCancels"));
    cmdWhich = plainButton(QStringLiteral("cmdWhich"), LogSwitchCaption(m_which));
    choices->addWidget(fraOneOfMany, 0, 4, 2, 1);
    choices->addWidget(chkNoCancels, 2, 4);
    choices->addWidget(cmdWhich, 3, 4);

    Frame1 = named(new QGroupBox(QStringLiteral("Select \"Click\" Option: ")), QStringLiteral("Frame1"));
    auto* clicks = new QVBoxLayout(Frame1);
    optClick[0] = option(QStringLiteral("optClick"), QStringLiteral("Sort Selections"), 0);
    optClick[1] = option(QStringLiteral("optClick"), QStringLiteral("Show Logbook"), 1);
    clicks->addWidget(optClick[0]);
    clicks->addWidget(optClick[1]);
    cmdGetData = plainButton(QStringLiteral("cmdGetData"), QStringLiteral("&Search"));
    choices->addWidget(Frame1, 0, 5, 3, 1);
    choices->addWidget(cmdGetData, 3, 5);
    choices->setColumnStretch(6, 1);
    top->addLayout(choices);

    grdSearch = named(new MSFlexGrid, QStringLiteral("grdSearch"));
    grdSearch->setMinimumHeight(px(4000));
    top->addWidget(grdSearch, 1);
    // The export grid is in no layout: the window owns it.
    grdExport = named(new MSFlexGrid(this), QStringLiteral("grdExport"));
    grdExport->hide();

    // The saved-selection panel; it lies over the list while it is shown.
    picFrame = named(new QFrame(this), QStringLiteral("picFrame"));
    picFrame->setFrameShape(QFrame::Box);
    picFrame->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(picFrame);
    lblCaption[5] = caption(QStringLiteral("Select Your Common Logbook Report Writer Definition"), 5);
    lblCaption[6] = caption(QStringLiteral("Select Definition:"), 6);
    lstDefinition = named(new QListWidget, QStringLiteral("lstDefinition"));
    cmdCancel = plainButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    panel->addWidget(lblCaption[5]);
    panel->addWidget(lblCaption[6]);
    panel->addWidget(lstDefinition);
    panel->addWidget(cmdCancel, 0, Qt::AlignRight);
    picFrame->resize(px(6000), px(3600));
    picFrame->hide();

    // The foot: count, saved selections, prints, export and closing.
    lblCount = named(new QLabel(QStringLiteral("0 Entries were Selected")), QStringLiteral("lblCount"));
    const QString defaultTip = QStringLiteral("DoubleClick to Set Your Default Logbook Report Writer Selections");
    imgDefault[0] = picture(QStringLiteral("imgDefault"), QStyle::SP_FileDialogDetailedView, defaultTip, 0);
    imgDefault[1] = picture(QStringLiteral("imgDefault"), QStyle::SP_FileDialogListView, defaultTip, 1);
    imgPrint[0] = picture(QStringLiteral("imgPrint"), QStyle::SP_FileIcon, QStringLiteral("DoubleClick to Print List"), 0);
    imgPrint[1] = picture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogContentsView,
                          QStringLiteral("DoubleClick to Print List with Page Break on Selected Element 1"), 1);
    cmdExport = plainButton(QStringLiteral("cmdExport"), QStringLiteral("&Export"));
    chkShowAll = named(new QCheckBox(QStringLiteral("Export All Data Entry Elements")), QStringLiteral("chkShowAll"));
    chkMultiple = named(new QCheckBox, QStringLiteral("chkMultiple"));
    chkMultiple->setToolTip(QStringLiteral("Create Multiple csv Files"));
    imgEraseOld = picture(QStringLiteral("imgEraseOld"), QStyle::SP_TrashIcon, QStringLiteral("Delete All of the Export Files"));
    imgLogo = picture(QStringLiteral("imgLogo"), QStyle::SP_MessageBoxInformation,
                      QStringLiteral("DoubleClick to Show the About Box"));
    cmdExit = plainButton(QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    auto* foot = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{lblCount, imgDefault[0], imgDefault[1], imgPrint[0],
                                                          imgPrint[1], cmdExport, chkShowAll, chkMultiple,
                                                          imgEraseOld})
        foot->addWidget(widget);
    foot->addStretch(1);
    foot->addWidget(imgLogo);
    foot->addWidget(cmdExit);
    top->addLayout(foot);
    resize(px(15000), px(8400));
}
