#include "frmTickler.h"

#include <common/ClickLabel.h>
#include <common/DesignPieces.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// A multi-line box on the window's background, as the samples are shown.
QPlainTextEdit* sampleBox(int index, const QString& text)
{
    auto* box = named(new QPlainTextEdit(text), QStringLiteral("txtSample"), index);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setBackgroundRole(QPalette::Window);
    box->viewport()->setAutoFillBackground(false);
    box->setFixedHeight(px(330));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

} // namespace

void frmTickler::buildWindow()
{
    const auto caption = [this](int index, const QString& text) {
        lblCaption[index] = named(new QLabel(text), QStringLiteral("lblCaption"), index);
        return lblCaption[index];
    };
    caption(0, QStringLiteral("Post Status Message When Creating Logbook Entries for the"));
    caption(1, QStringLiteral("~~~"));
    QFont bold = lblCaption[1]->font();
    bold.setBold(true);
    lblCaption[0]->setFont(bold);
    bold.setPointSize(bold.pointSize() + 2);
    lblCaption[1]->setFont(bold);

    // The editor.
    fraFrame = named(new QGroupBox(QStringLiteral("Select Effective Date(s)")), QStringLiteral("fraFrame"));
    for (int i : {0, 1}) {
        txtSelect[i] = named(new QLineEdit, QStringLiteral("txtSelect"), i);
        txtSelect[i]->setFixedWidth(px(1350));
        picDropDown[i] = named(new ClickLabel, QStringLiteral("picDropDown"), i);
        picDropDown[i]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[i]->setToolTip(QStringLiteral("Click to Select Date"));
    }
    chkSelect = named(new QCheckBox(QStringLiteral("Select Day(s) of the Week")), QStringLiteral("chkSelect"));
    fraDoW = named(new QWidget, QStringLiteral("fraDoW"));
    picScheduleFrame = named(new QWidget, QStringLiteral("picScheduleFrame"));
    auto* days = new QGridLayout(picScheduleFrame);
    days->setContentsMargins(0, 0, 0, 0);
    days->setHorizontalSpacing(2);
    DesignParts::addWorkDayBoxes(days, QStringLiteral("chkWorkSchedule"),
                                 [this](int day, QCheckBox* box, QFrame* frame) {
                                     chkWorkSchedule[day] = box;
                                     shpSchedule[day] = frame;
                                 });
    imgClear = named(new ClickLabel, QStringLiteral("imgClear"));
    imgClear->setPixmap(CachedStandardIcon(QStyle::SP_DialogResetButton).pixmap(16, 16));
    imgClear->setToolTip(QStringLiteral("UnSelect All Days of the Week"));
    {
        auto* dow = new QGridLayout(fraDoW);
        dow->setContentsMargins(0, 0, 0, 0);
        dow->addWidget(caption(5, QStringLiteral("Select Day(s) of the Week")), 0, 0, 1, 2);
        dow->addWidget(picScheduleFrame, 1, 0);
        dow->addWidget(imgClear, 1, 1, Qt::AlignBottom);
        dow->setColumnStretch(2, 1);
    }
    fraDoW->setVisible(false);
    txtTMessage = named(new QPlainTextEdit, QStringLiteral("txtTMessage"));
    txtTMessage->setFixedHeight(px(1000));
    lblCounter = named(new QLabel(QStringLiteral("250")), QStringLiteral("lblCounter"));
    lblTicklerID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblTicklerID"));
    lblTicklerID->setVisible(false);
    lblWorkSchedule = named(new QLabel(QStringLiteral("0000000")), QStringLiteral("lblWorkSchedule"));
    lblWorkSchedule->setVisible(false);
    {
        auto* editor = new QGridLayout(fraFrame);
        editor->addWidget(caption(2, QStringLiteral("Starting Date:")), 0, 0);
        auto* dates = new QHBoxLayout;
        dates->setSpacing(2);
        dates->addWidget(txtSelect[0]);
        dates->addWidget(picDropDown[0]);
        dates->addSpacing(10);
        dates->addWidget(caption(3, QStringLiteral("Through")));
        dates->addWidget(txtSelect[1]);
        dates->addWidget(picDropDown[1]);
        dates->addStretch(1);
        editor->addLayout(dates, 0, 1);
        editor->addWidget(caption(10, QStringLiteral("Note:  Leave Through Date Blank for Perpetual Message")), 1, 1);
        editor->addWidget(chkSelect, 2, 1);
        editor->addWidget(fraDoW, 3, 1);
        editor->addWidget(caption(4, QStringLiteral("Message Text to Display:")), 4, 0, 1, 2);
        editor->addWidget(txtTMessage, 5, 0, 1, 2);
        editor->addWidget(lblCounter, 6, 1, Qt::AlignRight);
        editor->addWidget(lblTicklerID, 7, 0);
        editor->addWidget(lblWorkSchedule, 7, 1);
    }
    cmdSave = DesignParts::button(QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdDelete = DesignParts::button(QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    cmdClear = DesignParts::button(QStringLiteral("cmdClear"), QStringLiteral("Clear"));
    cmdClose = DesignParts::button(QStringLiteral("cmdClose"), QStringLiteral("Close"));
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClear, cmdClose})
        button->setAutoDefault(false);

    // Samples and template.
    const QString samples[] = {QStringLiteral("~~~ is CLOSED this date.\n"),
                               QStringLiteral("~~~ is CLOSED for Renovations.\n"),
                               QStringLiteral("~~~ is CLOSED this date for a Private Party.\n"),
                               QStringLiteral("~~~ is CLOSED for the Season.\n"),
                               QStringLiteral("~~~ \n"),
                               QStringLiteral("~~~ X\n")};
    for (int i = 0; i < 6; ++i)
        txtSample[i] = sampleBox(i, samples[i]);
    txtSample[5]->setVisible(false);
    txtTemplate = named(new QPlainTextEdit(QStringLiteral("~~~ X\n")), QStringLiteral("txtTemplate"));
    txtTemplate->setFixedHeight(px(700));
    cmdSaveT = DesignParts::button(QStringLiteral("cmdSaveT"), QStringLiteral("Save Template Message"));
    cmdSaveT->setAutoDefault(false);
    Image1 = named(new QLabel, QStringLiteral("Image1"));
    Image1->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* purgeNote =
        caption(6, QStringLiteral("All Messages with a Through Date prior to Today's Date will be  deleted "
                                  "automatically when the first person launches The Quorvel today.  "
                                  "There is no further maintenance required for these messages."));
    purgeNote->setWordWrap(true);
    auto* samplesColumn = new QVBoxLayout;
    samplesColumn->setSpacing(2);
    samplesColumn->addWidget(
        caption(8, QStringLiteral("Sample messages - double-click to use for your message text:")));
    for (int i = 0; i < 6; ++i)
        samplesColumn->addWidget(txtSample[i]);
    samplesColumn->addSpacing(8);
    samplesColumn->addWidget(caption(9, QStringLiteral("Define your own template to be used with All entries:")));
    samplesColumn->addWidget(txtTemplate);
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(caption(11, QStringLiteral("The ~~~ will be replaced by the Contact or Category")), 1);
    templateRow->addWidget(cmdSaveT);
    samplesColumn->addLayout(templateRow);
    samplesColumn->addStretch(1);
    auto* note = new QGridLayout;
    note->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    QFont noteFont = purgeNote->font();
    noteFont.setBold(true);
    caption(7, QStringLiteral("Please Note:"))->setFont(noteFont);
    note->addWidget(lblCaption[7], 0, 1);
    note->addWidget(purgeNote, 1, 1);
    note->setColumnStretch(1, 1);
    samplesColumn->addLayout(note);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClear})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* editorColumn = new QVBoxLayout;
    editorColumn->addWidget(fraFrame);
    editorColumn->addLayout(buttons);
    editorColumn->addStretch(1);

    grdTickler = named(new MSFlexGrid, QStringLiteral("grdTickler"));
    grdTickler->setMinimumHeight(px(2200));

    auto* columns = new QHBoxLayout;
    columns->addLayout(editorColumn, 3);
    columns->addSpacing(12);
    columns->addLayout(samplesColumn, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption[0]);
    layout->addWidget(lblCaption[1]);
    layout->addLayout(columns);
    layout->addWidget(grdTickler, 1);
    resize(px(11700), px(9300));
}
