// The event window's controls and their places.
#include "frmEvent.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/EmptyListNote.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/WindowHelpers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

using DesignParts::named;
using DesignParts::px;

namespace {

// Places a control at a position and size given in twips within its parent.
template <typename T> T* place(T* widget, QWidget* parent, int left, int top, int width, int height)
{
    // The parent owns the widget and deletes it with itself, so the raw pointers kept in the
    // members need no delete. The geometry then counts from the parent's top left corner, which is
    // why controls inside a panel start again at 0, 0.
    widget->setParent(parent);
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

// A maxLength of 0 sets no limit and leaves QLineEdit's own large default. The two date boxes and
// the three exception boxes are made that way.
QLineEdit* textBox(const QString& name, int maxLength, int index = -1)
{
    auto* box = named(new QLineEdit, name, index);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// Holds a value as text on the window without showing it. It starts as "0", the text that
// showExceptionId also writes when no exception is chosen.
QLabel* hiddenLabel(const QString& name, QWidget* parent)
{
    auto* label = place(named(new QLabel(QStringLiteral("0")), name), parent, 0, 0, 600, 255);
    label->setVisible(false);
    return label;
}

// Panel geometry (twips).
constexpr int kPanelTop = 4440;
// The panels end at 4440 + 3720 = 8160 twips, which leaves 240 below them in the window's 8400.
constexpr int kPanelHeight = 3720;
// A button at the foot of a panel starts at 3720 - 375 = 3345. The notes and the document grid end
// at 255 + 2940 = 3195, so 150 twips stay free between them.
constexpr int kButtonHeight = 375;

} // namespace

// Creates the controls and stores them in the members. The save and exception methods use those
// pointers without a null test, so this has to run before any of them.
void frmEvent::buildWindow()
{
    // The children stand at absolute places with no layout behind them, so a window of another
    // size would not move or stretch them.
    setFixedSize(px(12300), px(8400));
    // The index is the label's identity and has nothing to do with its place, so the numbers below
    // run out of order. Using one twice would replace the pointer to the earlier label.
    const auto caption = [this](int index, const QString& text, QWidget* parent, int left, int top, int width) {
        lblCaption[index] =
            place(named(new QLabel(text), QStringLiteral("lblCaption"), index), parent, left, top, width, 255);
        return lblCaption[index];
    };
    const auto icon = [this](const QString& name, QStyle::StandardPixmap picture, const QString& tip, int left) {
        auto* image = place(named(new ClickLabel, name), this, left, 120, 480, 480);
        image->setPixmap(CachedStandardIcon(picture).pixmap(px(480), px(480)));
        image->setToolTip(tip);
        return image;
    };

    // Heading and pictures.
    imgLogo = icon(QStringLiteral("imgLogo"), QStyle::SP_FileDialogInfoView,
                   QStringLiteral("DoubleClick to Show the About Box for the Quorvel"), 120);
    QLabel* heading = caption(3, QStringLiteral("Describe the Event"), this, 720, 210, 4000);
    // Two fonts come from the heading's own: the plain bold one is used again for txtName, the
    // larger one only for the heading.
    QFont bold = heading->font();
    bold.setBold(true);
    QFont big = bold;
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    // The caption was made 255 twips high like the others; the larger font needs the 420.
    heading->resize(px(4000), px(420));
    imgDecoration = place(named(new QLabel, QStringLiteral("imgDecoration")), this, 4800, 120, 480, 480);
    imgDecoration->setPixmap(CachedStandardIcon(QStyle::SP_DirHomeIcon).pixmap(px(480), px(480)));
    // Index 1 is the step back and stands on the left, index 0 the step forward on the right. The
    // index is written into the name here because the icon helper takes none.
    imgNext[1] = icon(QStringLiteral("imgNext_1"), QStyle::SP_ArrowLeft, QStringLiteral("Get previous event"), 6240);
    imgNext[0] = icon(QStringLiteral("imgNext_0"), QStyle::SP_ArrowRight, QStringLiteral("Get next event"), 6840);
    imgPrint = icon(QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                    QStringLiteral("DoubleClick to Print Details"), 7560);
    imgReminder = icon(QStringLiteral("imgReminder"), QStyle::SP_MessageBoxInformation,
                       QStringLiteral("Set a reminder for this entry"), 8160);
    imgNext[0]->setVisible(false);
    imgNext[1]->setVisible(false);

    // The fields: caption on the left, box beside it.
    constexpr int labelLeft = 120;
    constexpr int boxLeft = 1680;
    // Rows are 390 twips apart and boxes 315 high, which leaves 75 between them. Row 3 starts at
    // 840 + 3 * 390 = 2010; the last one, row 7, at 3570. Captions sit 30 lower than their box so
    // that the two texts line up.
    const auto row = [](int line) { return 840 + line * 390; };
    caption(0, QStringLiteral("Event Name:"), this, labelLeft, row(0) + 30, 1500);
    // 50 is the limit for typing only: showPrepared raises it when the prepared text comes out
    // longer.
    txtName = place(textBox(QStringLiteral("txtName"), 50), this, boxLeft, row(0), 4440, 315);
    txtName->setFont(bold);
    caption(4, QStringLiteral("Location:"), this, labelLeft, row(1) + 30, 1500);
    txtLocation = place(textBox(QStringLiteral("txtLocation"), 100), this, boxLeft, row(1), 4440, 315);
    caption(10, QStringLiteral("Telephone:"), this, labelLeft, row(2) + 30, 1500);
    txtTelephone = place(textBox(QStringLiteral("txtTelephone"), 50), this, boxLeft, row(2), 2400, 315);
    // Index 0 is the starting date and 1 the through date, the order in which EditAndSave reads
    // them. The picture begins 1215 twips from the box's left edge, 15 beyond its width of 1200.
    const auto dateBox = [this](int index, int left, int top) {
        txtSelect[index] = place(textBox(QStringLiteral("txtSelect"), 0, index), this, left, top, 1200, 315);
        picDropDown[index] =
            place(named(new ClickLabel, QStringLiteral("picDropDown"), index), this, left + 1215, top, 255, 300);
        // A click moves the focus to the picture, but the Tab key passes over it.
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
    };
    caption(1, QStringLiteral("Starting Date:"), this, labelLeft, row(3) + 30, 1500);
    dateBox(0, boxLeft, row(3));
    caption(2, QStringLiteral("Through Date:"), this, 3300, row(3) + 30, 1440);
    dateBox(1, 4800, row(3));
    caption(11, QStringLiteral("Dark:"), this, labelLeft, row(4) + 30, 1500);
    txtDark = place(textBox(QStringLiteral("txtDark"), 50), this, boxLeft, row(4), 1800, 315);
    // Shares the row with txtDark, which ends at 1680 + 1800 = 3480. The check box runs from 3600
    // to 6300, just short of the list at 6360.
    chkOnList = place(named(new QCheckBox(QStringLiteral("Print on Guest Events List")), QStringLiteral("chkOnList")),
                      this, 3600, row(4), 2700, 315);
    caption(6, QStringLiteral("Time:"), this, labelLeft, row(5) + 30, 1500);
    txtTime = place(textBox(QStringLiteral("txtTime"), 50), this, boxLeft, row(5), 2400, 315);
    caption(5, QStringLiteral("Type of Event:"), this, labelLeft, row(6) + 30, 1500);
    cboEventType = place(named(new QComboBox, QStringLiteral("cboEventType")), this, boxLeft, row(6), 2400, 315);
    caption(8, QStringLiteral("Low Price:"), this, labelLeft, row(7) + 30, 1500);
    txtLowPrice = place(textBox(QStringLiteral("txtLowPrice"), 50), this, boxLeft, row(7), 1200, 315);
    caption(9, QStringLiteral("High Price:"), this, 3300, row(7) + 30, 1440);
    txtHighPrice = place(textBox(QStringLiteral("txtHighPrice"), 50), this, 4800, row(7), 1200, 315);
    for (QLineEdit* price : {txtLowPrice, txtHighPrice})
        price->setAlignment(Qt::AlignRight);
    // Spans all eight rows: 840 + 3045 = 3885, the lower edge of the price boxes at 3570 + 315.
    lstEventType = place(named(new QListWidget, QStringLiteral("lstEventType")), this, 6360, row(0), 2700, 3045);
    lstEventType->setToolTip(QStringLiteral("Double Click to Select the Type of Event"));
    // EditAndSave builds its message for an empty cboEventType from the same two names, so a
    // change to either belongs in both places.
    SetEmptyListNote(lstEventType, EmptyListNoteText(QStringLiteral("Event Types"),
                                                     AdministrationPane(QStringLiteral("Event Types"))));

    // The buttons and who entered the event.
    constexpr int buttonLeft = 9360;
    constexpr int buttonWidth = 2820;
    const auto button = [&](const QString& name, const QString& text, int index, int top) {
        return place(DesignParts::button(name, text, index), this, buttonLeft, top, buttonWidth, kButtonHeight);
    };
    // The index is what cmdSave_Click receives: 0 saves and stays on the event, 1 saves and clears
    // the window for a repeat.
    cmdSave[0] = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"), 0, row(0));
    // The doubled ampersand shows as one; the single one makes R the shortcut key.
    cmdSave[1] = button(QStringLiteral("cmdSave"), QStringLiteral("Save && &Repeat"), 1, row(0) + 450);
    cmdSave[1]->setToolTip(QStringLiteral("Will Save Selected Elements for Scheduling Multiple Appearances"));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), -1, row(0) + 900);
    // L is the shortcut key because C already belongs to Close.
    cmdClear = button(QStringLiteral("cmdClear"), QStringLiteral("C&lear"), -1, row(0) + 1350);
    cmdExit = button(QStringLiteral("cmdExit"), QStringLiteral("&Close"), -1, row(0) + 1800);
    lblWhoEntered = place(named(new QLabel, QStringLiteral("lblWhoEntered")), this, buttonLeft, 3240, buttonWidth, 255);
    // 480 twips give room for a second line, which the word wrap uses. Aligned to the top, a
    // single line stays close under the name above it.
    lblWhenEntered =
        place(named(new QLabel, QStringLiteral("lblWhenEntered")), this, buttonLeft, 3495, buttonWidth, 480);
    lblWhenEntered->setWordWrap(true);
    lblWhenEntered->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblUpdated = place(named(new QLabel, QStringLiteral("lblUpdated")), this, buttonLeft, 3990, buttonWidth, 255);
    lblEventID = hiddenLabel(QStringLiteral("lblEventID"), this);
    lblWhenTest = hiddenLabel(QStringLiteral("lblWhenTest"), this);
    // Unlike the two id labels this one starts empty, so the "0" from hiddenLabel is taken out
    // again.
    lblWhenTest->clear();

    // The panels.
    const auto panel = [this](int index, int left, int width) {
        // The three panels stand side by side with 120 twips between them: 120 to 3180, 3300 to
        // 7680 and 7800 to 12180. The last edge is also that of the buttons above, 9360 + 2820.
        auto* frame =
            place(named(new QFrame, QStringLiteral("picFrame"), index), this, left, kPanelTop, width, kPanelHeight);
        picFrame[index] = frame;
        return frame;
    };
    QFrame* notes = panel(0, 120, 3060);
    caption(7, QStringLiteral("Event Notes:"), notes, 0, 0, 3060);
    txtNotes = place(named(new QTextEdit, QStringLiteral("txtNotes")), notes, 0, 255, 3060, 2940);
    // The save reads the notes with toPlainText, so pasted formatting would be lost; it is kept
    // out at entry instead.
    txtNotes->setAcceptRichText(false);
    cmdSpellCheck = place(DesignParts::button(QStringLiteral("cmdSpellCheck"), QStringLiteral("Spell Check")), notes, 0,
                          kPanelHeight - kButtonHeight, 1500, kButtonHeight);
    cmdSpellCheck->setToolTip(QStringLiteral("Check Spelling in Event Notes"));

    QFrame* documents = panel(1, 3300, 4380);
    caption(45, QStringLiteral("Double Click to View Linked Document:"), documents, 0, 0, 4380);
    // EditAndSave reads the links back from this grid, columns 0 and 1 of each row from 1 on.
    grdDocument = place(named(new MSFlexGrid, QStringLiteral("grdDocument")), documents, 0, 255, 4380, 2940);
    cmdDocLink = place(DesignParts::button(QStringLiteral("cmdDocLink"), QStringLiteral("Maintain Links")), documents,
                       0, kPanelHeight - kButtonHeight, 1800, kButtonHeight);
    cmdDocLink->setToolTip(QStringLiteral("Browse for the Linked Document"));

    QFrame* exceptions = panel(2, 7800, 4380);
    caption(12, QStringLiteral("Exceptions to Event Dates:"), exceptions, 0, 0, 4380);
    // Lower than the document grid, ending at 1755, because the three entry boxes have to fit
    // between it and the buttons.
    grdSchedule = place(named(new MSFlexGrid, QStringLiteral("grdSchedule")), exceptions, 0, 255, 4380, 1500);
    caption(13, QStringLiteral("From Date OR Every:"), exceptions, 0, 1860, 1980);
    // The index of each txtSE box is also its column in grdSchedule: grdSchedule_Click copies
    // column i into box i, so the two orders must stay the same.
    txtSE[0] = place(textBox(QStringLiteral("txtSE"), 0, 0), exceptions, 2040, 1830, 2340, 315);
    caption(15, QStringLiteral("Through Date or DoW:"), exceptions, 0, 2250, 1980);
    txtSE[1] = place(textBox(QStringLiteral("txtSE"), 0, 1), exceptions, 2040, 2220, 2340, 315);
    caption(14, QStringLiteral("Description of Exception:"), exceptions, 0, 2640, 4380);
    txtSE[2] = place(textBox(QStringLiteral("txtSE"), 0, 2), exceptions, 0, 2895, 4380, 315);
    // Three buttons of 1260 with gaps of 300 fill the panel exactly: the last one ends at 3120 +
    // 1260 = 4380.
    const auto panelButton = [&](const QString& name, const QString& text, int left) {
        return place(DesignParts::button(name, text), exceptions, left, kPanelHeight - kButtonHeight, 1260,
                     kButtonHeight);
    };
    cmdSaveSE = panelButton(QStringLiteral("cmdSaveSE"), QStringLiteral("Save"), 0);
    cmdDeleteSE = panelButton(QStringLiteral("cmdDeleteSE"), QStringLiteral("Delete"), 1560);
    cmdClearSE = panelButton(QStringLiteral("cmdClearSE"), QStringLiteral("Clear"), 3120);
    lblSEID = hiddenLabel(QStringLiteral("lblSEID"), exceptions);

    // In a dialog, Qt lets a focused auto-default button take the Enter key. Turned off, the
    // choice made through setDefaultButton holds.
    for (QPushButton* each : {cmdSave[0], cmdSave[1], cmdDelete, cmdClear, cmdExit, cmdSpellCheck, cmdDocLink,
                              cmdSaveSE, cmdDeleteSE, cmdClearSE})
        each->setAutoDefault(false);

    // Tab order of the fields, the list of event types beside them, then the buttons.
    const QList<QWidget*> order = {txtName,    txtLocation, txtTelephone, txtSelect[0], txtSelect[1], txtDark,
                                   chkOnList,  txtTime,     cboEventType, txtLowPrice,  txtHighPrice, lstEventType,
                                   cmdSave[0], cmdSave[1],  cmdDelete,    cmdClear,     cmdExit};
    // Each call links one pair, so the pairs have to be set from first to last. Qt needs both
    // widgets in the same window, which holds because all were given their parents above. The
    // controls in the panels are not part of this chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}
