// The layout of the rental window: the tab strip, the six panels and their controls.
#include "frmRental1.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// Makes a label that carries a value and is not shown. The caption starts as "0" unless the caller
// passes another text; the time and date holders pass QString() and so start empty.
QLabel* rentalHidden(const QString& name, int index = -1, const QString& caption = QStringLiteral("0"))
{
    auto* label = named(new QLabel(caption), name, index);
    // The explicit hide comes before the label gets a parent. Qt remembers it, so the label stays
    // hidden when its panel or the window is shown later.
    label->setVisible(false);
    return label;
}

QPushButton* rentalButton(const QString& name, const QString& caption, int index = -1)
{
    QPushButton* b = DesignParts::button(name, caption, index);
    // In a dialog, Qt can let Enter press an auto-default button. With this off, Enter typed in a
    // field does not set off a save or a delete.
    b->setAutoDefault(false);
    return b;
}

// The width is given in twips and turned into pixels by px. A maxLength of 0 means that the caller
// sets no limit, and Qt's own default stays in force.
QLineEdit* rentalBox(const QString& name, int index, int widthTwips, int maxLength = 0)
{
    auto* box = named(new QLineEdit, name, index);
    box->setFixedWidth(px(widthTwips));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// The tip has a second use: printPicture reads it back as the visible caption, so a picture meant
// for printPicture needs its tip at this point.
ClickLabel* rentalPicture(const QString& name, QStyle::StandardPixmap pixmap, const QString& tip, int index = -1)
{
    auto* label = named(new ClickLabel, name, index);
    label->setPixmap(CachedStandardIcon(pixmap).pixmap(24, 24));
    label->setToolTip(tip);
    return label;
}

// Lines widgets up in a holder of their own, so that several can fill one cell of a grid or one
// line of a box. The layout makes the holder their parent, and they are deleted with it.
QWidget* rentalRow(std::initializer_list<QWidget*> widgets, bool stretch = true)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    // Without margins a field inside a row starts at the same left edge as a field put straight
    // into the grid.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The trailing stretch takes up the spare width, which keeps the widgets at their own size and
    // packed to the left.
    if (stretch)
        layout->addStretch(1);
    return holder;
}

// The heading is the label's default font in bold, raised by "larger" points: 3 for the window
// title, 1 for a panel, 0 for a panel that needs bold alone.
QLabel* rentalHeading(const QString& text, int larger = 1)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + larger);
    label->setFont(font);
    return label;
}

// A print picture with its caption beside it, both at their own size.
QWidget* printPicture(ClickLabel* picture)
{
    auto* caption = new QLabel(picture->toolTip());
    QFont font = caption->font();
    font.setPointSize(font.pointSize() - 1);
    caption->setFont(font);
    // The cast gives both entries one pointer type, which the braced list needs to form a single
    // initializer list.
    for (QLabel* label : {static_cast<QLabel*>(picture), caption})
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // No stretch here: the holder is then as wide as its two labels, and two print pictures can
    // stand side by side in a row.
    QWidget* holder = rentalRow({picture, caption}, false);
    holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return holder;
}

// Label-and-field rows of a panel.
class FieldRows
{
public:
    // The row counter starts at 0 for each FieldRows, so one object has to fill a grid from top to
    // bottom. A second one on the same grid would lay its rows over those of the first.
    explicit FieldRows(QGridLayout* grid) : m_grid(grid)
    {
        m_grid->setHorizontalSpacing(8);
        m_grid->setVerticalSpacing(6);
    }
    void add(const QString& caption, QWidget* field)
    {
        // Both calls use the same row; the counter moves on in the second one, after the caption
        // is placed. Swapping the two would put the caption one row too low.
        m_grid->addWidget(new QLabel(caption), m_row, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(field, m_row++, 1);
    }
    // Takes one row and both columns, for button rows and other widgets that have no caption.
    void span(QWidget* widget) { m_grid->addWidget(widget, m_row++, 0, 1, 2); }

private:
    // Not owned: the grid belongs to the widget or the layout it is put into.
    QGridLayout* m_grid;
    // The next free row of the grid.
    int m_row = 0;
};

} // namespace

// Creates the controls, stores them in the member arrays under their control index and then stacks
// the panels. The arrays are filled sparsely: txtQuantity gets an entry at 6 alone, cmdSaveR at 4
// and 5, txtSelect at 0 to 5. Code that loops over an array must keep to the indices made here.
// The methods that read the controls depend on this having run first.
void frmRental1::buildWindow()
{
    // Makes a date field with its picture button and returns the row that holds both. The indices
    // are 0 for the due-back list, 1 for the return panel, 2 and 3 for the search, 4 and 5 for the
    // hourly and daily check-out.
    const auto dateBox = [this](int index) {
        txtSelect[index] = rentalBox(QStringLiteral("txtSelect"), index, 1350, 10);
        picDropDown[index] = named(new ClickLabel, QStringLiteral("picDropDown"), index);
        // A click moves the focus to the picture and so out of the field being edited, while the
        // Tab key passes over it.
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[index]->setToolTip(QStringLiteral("Click to Select Date"));
        QWidget* holder = rentalRow({txtSelect[index], picDropDown[index]});
        // Replaces the usual gap of 6, so the picture reads as part of its date box.
        holder->layout()->setSpacing(2);
        return holder;
    };
    // Fills three neighbouring combos with hour, minute and AM/PM, starting at index "first": 0 to
    // 2 for the return panel, 3 to 5 for the hourly check-out. The minutes go in steps of ten, so
    // a time such as 02:45 PM has no entry to match its minutes. proposeCheckout finds its entries
    // by these exact two-character texts.
    const auto timeCombos = [this](int first) {
        const QStringList lists[] = {{QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("02"),
                                      QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
                                      QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("08"),
                                      QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11")},
                                     {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                      QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")},
                                     {QStringLiteral("AM"), QStringLiteral("PM")}};
        for (int i = 0; i < 3; ++i) {
            cboTime[first + i] = named(new QComboBox, QStringLiteral("cboTime"), first + i);
            cboTime[first + i]->addItems(lists[i]);
            // Adding items to an empty combo makes Qt select the first one. The reset has to
            // follow addItems, or an untouched time would read 12:00 AM.
            cboTime[first + i]->setCurrentIndex(-1);
        }
        return rentalRow({cboTime[first], new QLabel(QStringLiteral(":")), cboTime[first + 1], cboTime[first + 2]});
    };
    // Called for 1, the return panel, and for 4 to 6, the item panels. printContextValues reads
    // these three arrays at the same four indices.
    const auto guestFields = [this](int index) {
        txtName[index] = rentalBox(QStringLiteral("txtName"), index, 2700, 50);
        txtRoomNumber[index] = rentalBox(QStringLiteral("txtRoomNumber"), index, 1200, 20);
        txtGuestCharge[index] = rentalBox(QStringLiteral("txtGuestCharge"), index, 1200, 20);
    };
    const auto newGrid = [](const QString& name, int index = -1) {
        auto* grid = named(new MSFlexGrid, name, index);
        grid->setIndex(index);
        return grid;
    };

    // Outside the panels.
    lblTitle = rentalHeading(QStringLiteral("Rental and Inventory Items"), 3);
    imgIcon = rentalPicture(QStringLiteral("imgIcon"), QStyle::SP_MessageBoxInformation,
                            QStringLiteral("DoubleClick to Show the About Box for the Quorvel"));
    // The tabs stand in the order of the panels, but a QTabBar counts from 0 and picFrame from 1:
    // tab 0 goes with picFrame[1], tab 5 with picFrame[6]. Moving a tab means moving its panel
    // too.
    tsTab = named(new QTabBar, QStringLiteral("tsTab"));
    for (const char* tab : {"Rental and Inventory", "Hourly Items", "Daily Items", "Inventory Items",
                            "Search Rentals by Date", "Set Default Values"})
        tsTab->addTab(QLatin1String(tab));
    // Lets the tabs keep the width of their texts instead of spreading over the whole window.
    tsTab->setExpanding(false);
    // Index 1 closes the window; 4 and 5 are the Close buttons of the history panels made further
    // down.
    cmdClose[1] = rentalButton(QStringLiteral("cmdClose"), QStringLiteral("Close"), 1);
    // The frames must exist before the blocks below, since each of those installs a layout on its
    // frame.
    for (int i = 1; i <= 6; ++i)
        picFrame[i] = named(new QFrame, QStringLiteral("picFrame"), i);
    lblTime = rentalHidden(QStringLiteral("lblTime"), -1, QString());
    lblReturnDate = rentalHidden(QStringLiteral("lblReturnDate"), -1, QString());
    lblPeriodRate = rentalHidden(QStringLiteral("lblPeriodRate"), -1, QString());
    lblGuestCharge = rentalHidden(QStringLiteral("lblGuestCharge"), -1, QString());
    lblIndex = rentalHidden(QStringLiteral("lblIndex"), -1, QStringLiteral("3"));
    // This layout has no owner yet. It joins the heading at the end, and the labels become
    // children of the window there.
    auto* hidden = new QHBoxLayout;
    for (QLabel* label : {lblTime, lblReturnDate, lblPeriodRate, lblGuestCharge, lblIndex})
        hidden->addWidget(label);

    // Tab 1: the return panel, the items due back and the items below their par level.
    {
        // Comes first because the rows below hand txtName[1], txtRoomNumber[1] and
        // txtGuestCharge[1] to the layout.
        guestFields(1);
        fraRental = named(new QGroupBox(QStringLiteral("Return or Change a Rental")), QStringLiteral("fraRental"));
        lblStuffType = named(new QLabel, QStringLiteral("lblStuffType"));
        lblCheckoutDate = named(new QLabel, QStringLiteral("lblCheckoutDate"));
        lblCheckoutTime = named(new QLabel, QStringLiteral("lblCheckoutTime"));
        lblStuffID[1] = rentalHidden(QStringLiteral("lblStuffID"), 1);
        lblReturnTime[3] = rentalHidden(QStringLiteral("lblReturnTime"), 3, QString());
        cmdChangeDate = rentalButton(QStringLiteral("cmdChangeDate"), QStringLiteral("Update Return Info"));
        cmdCheckIn = rentalButton(QStringLiteral("cmdCheckIn"), QStringLiteral("Return or Check In"));
        FieldRows fields(new QGridLayout(fraRental));
        fields.add(QStringLiteral("Name:"), txtName[1]);
        fields.add(QStringLiteral("Room Number:"), txtRoomNumber[1]);
        fields.add(QStringLiteral("Return Date:"), dateBox(1));
        fields.add(QStringLiteral("Return Time:"), timeCombos(0));
        fields.add(QStringLiteral("Rental Charge:"), txtGuestCharge[1]);
        fields.add(QStringLiteral("Checkout Date:"), lblCheckoutDate);
        fields.add(QStringLiteral("Checkout Time:"), lblCheckoutTime);
        // The two hidden labels take no room in this row; they are placed here to get a parent.
        fields.span(rentalRow({lblStuffType, lblStuffID[1], lblReturnTime[3]}));
        fields.span(rentalRow({cmdChangeDate, cmdCheckIn}));
        // Disabling the box disables what is inside it. Enabling it again gives back the fields,
        // but not the two buttons, which are also switched off on their own near the end of this
        // method.
        fraRental->setEnabled(false);

        grdSchedule = newGrid(QStringLiteral("grdSchedule"));
        chkShowAll = named(new QCheckBox(QStringLiteral("Show ALL Items")), QStringLiteral("chkShowAll"));
        // The index of an imgPrint picture selects the report in the table of imgPrint_DblClick: 0
        // search results, 1 due back, 2 receipt, 3 shopping list, 4 to 6 inventory lists. The
        // numbers here and the order there must agree.
        imgPrint[1] = rentalPicture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                                    QStringLiteral("DoubleClick to Print Due Back List"), 1);
        imgPrint[2] = rentalPicture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogListView,
                                    QStringLiteral("DoubleClick to Print Return Receipt"), 2);
        grdParCheck = newGrid(QStringLiteral("grdParCheck"));
        // The right column has the stretch and takes the spare width, so this minimum is what
        // keeps the left grid from being squeezed.
        grdParCheck->setMinimumWidth(px(5640) + 24);
        imgPrint[3] = rentalPicture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                                    QStringLiteral("DoubleClick to Print Shopping List"), 3);

        auto* left = new QVBoxLayout;
        left->addWidget(fraRental);
        left->addSpacing(6);
        left->addWidget(rentalHeading(QStringLiteral("Items Below Par Level")));
        left->addWidget(grdParCheck, 1);
        left->addWidget(printPicture(imgPrint[3]));
        auto* right = new QVBoxLayout;
        right->addWidget(rentalHeading(QStringLiteral("Items Due Back")));
        right->addWidget(rentalRow({new QLabel(QStringLiteral("Due Back By:")), dateBox(0), chkShowAll}));
        right->addWidget(grdSchedule, 1);
        right->addWidget(rentalRow({printPicture(imgPrint[1]), printPicture(imgPrint[2])}));
        auto* layout = new QHBoxLayout(picFrame[1]);
        layout->addLayout(left);
        layout->addSpacing(8);
        layout->addLayout(right, 1);
    }

    // Tabs 2 to 4: the item panels of the three kinds.
    for (int k = 4; k <= 6; ++k) {
        // Hourly (4) and daily (5) items go out and come back; inventory items (6) are issued by
        // quantity. This flag decides which fields, buttons and side panels a kind gets.
        const bool rental = k != 6;
        cboCategory[k] = named(new QComboBox, QStringLiteral("cboCategory"), k);
        cboCategory[k]->setFixedWidth(px(3000));
        cmdOther[k] = rentalButton(QStringLiteral("cmdOther"), QString(), k);
        cmdOther[k]->setIcon(CachedStandardIcon(QStyle::SP_FileDialogListView));
        cmdOther[k]->setToolTip(QStringLiteral("Maintain the List of Rental Categories"));
        // The boxes are made for all three kinds, even where a kind does not show them, because
        // grdItems_Click writes item number, period, par level and on-hand count without asking
        // for the kind.
        txtItem[k] = rentalBox(QStringLiteral("txtItem"), k, 3600, 100);
        txtItemNumber[k] = rentalBox(QStringLiteral("txtItemNumber"), k, 1500, 50);
        txtRentalPeriod[k] = rentalBox(QStringLiteral("txtRentalPeriod"), k, 900, 10);
        txtCharge[k] = rentalBox(QStringLiteral("txtCharge"), k, 1200, 20);
        txtPar[k] = rentalBox(QStringLiteral("txtPar"), k, 900, 10);
        txtOnHand[k] = rentalBox(QStringLiteral("txtOnHand"), k, 900, 10);
        cmdSave[k] = rentalButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), k);
        cmdClear[k] = rentalButton(QStringLiteral("cmdClear"), QStringLiteral("C&lear"), k);
        cmdDelete[k] = rentalButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), k);
        cmdHistory[k] = rentalButton(QStringLiteral("cmdHistory"),
                                     k == 5 ? QStringLiteral("History") : QStringLiteral("&History"), k);
        lblStuffID[k] = rentalHidden(QStringLiteral("lblStuffID"), k);
        lblRentalDays[k] = rentalHidden(QStringLiteral("lblRentalDays"), k);
        grdItems[k] = newGrid(QStringLiteral("grdItems"), k);
        guestFields(k);
        imgProfile[k] = rentalPicture(QStringLiteral("imgProfile"), QStyle::SP_FileDialogContentsView,
                                      QStringLiteral("Link to a Guest Profile"), k);
        cmdCheckOut[k] = rentalButton(QStringLiteral("cmdCheckOut"),
                                      rental ? QStringLiteral("Check Out Item") : QStringLiteral("Issue Item"), k);
        cmdUseLast[k] = rentalButton(QStringLiteral("cmdUseLast"), QStringLiteral("Use Last Guest Info"), k);
        imgPrint[k] = rentalPicture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                                    QStringLiteral("DoubleClick to Print Inventory List"), k);

        const QString noun = k == 4   ? QStringLiteral("Hourly")
                             : k == 5 ? QStringLiteral("Daily")
                                      : QStringLiteral("Inventory");
        // The grid is filled before it belongs to a widget. Its fields get their parent when the
        // finished columns are added to the panel's layout below.
        auto* itemFields = new QGridLayout;
        FieldRows fields(itemFields);
        fields.add(QStringLiteral("Category:"), rentalRow({cboCategory[k], cmdOther[k]}));
        fields.add(QStringLiteral("Item Description:"), txtItem[k]);
        auto* checkout = new QGroupBox(rental ? QStringLiteral("Check Out") : QStringLiteral("Issue"));
        FieldRows guest(new QGridLayout(checkout));
        guest.add(QStringLiteral("Name:"), rentalRow({txtName[k], imgProfile[k]}));
        guest.add(QStringLiteral("Room Number:"), txtRoomNumber[k]);
        // The kinds differ in their buttons, so the row is built in the branches and added after
        // them, below the last field.
        QWidget* buttons;
        if (rental) {
            // These three exist for 4 and 5 alone; nothing may touch their entry at 6.
            cmdSaveR[k] = rentalButton(QStringLiteral("cmdSaveR"), QStringLiteral("Save and &Repeat"), k);
            cmdRentText[k] = rentalButton(QStringLiteral("cmdRentText"), QStringLiteral("&Rental Text"), k);
            lblOutTime[k] = rentalHidden(QStringLiteral("lblOutTime"), k, QString());
            fields.add(QStringLiteral("Item Number:"), txtItemNumber[k]);
            fields.add(k == 4 ? QStringLiteral("Rental Period (Hours):") : QStringLiteral("Rental Period (Days):"),
                       txtRentalPeriod[k]);
            fields.add(k == 4 ? QStringLiteral("Charge per Hour:") : QStringLiteral("Charge per Day:"), txtCharge[k]);
            // A widget that has no row of its own on this panel is hidden here and gets its parent
            // further down, with the unused ones.
            txtPar[k]->setVisible(false);
            txtOnHand[k]->setVisible(false);
            buttons = new QWidget;
            auto* grid = new QGridLayout(buttons);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->addWidget(cmdSave[k], 0, 0);
            grid->addWidget(cmdSaveR[k], 0, 1);
            grid->addWidget(cmdClear[k], 0, 2);
            grid->addWidget(cmdDelete[k], 1, 0);
            grid->addWidget(cmdHistory[k], 1, 1);
            grid->addWidget(cmdRentText[k], 1, 2);
            guest.add(QStringLiteral("Return Date:"), dateBox(k));
            // A daily item comes back on a date, an hourly one also at a time. That is why the
            // combos 3 to 5 and lblReturnTime[4] belong to the hourly panel.
            if (k == 4) {
                lblReturnTime[4] = rentalHidden(QStringLiteral("lblReturnTime"), 4, QString());
                guest.add(QStringLiteral("Return Time:"), timeCombos(3));
            }
        } else {
            fields.add(QStringLiteral("Par Level:"), txtPar[k]);
            fields.add(QStringLiteral("Number On Hand:"), txtOnHand[k]);
            fields.add(QStringLiteral("Charge per Item:"), txtCharge[k]);
            txtItemNumber[k]->setVisible(false);
            txtRentalPeriod[k]->setVisible(false);
            cmdHistory[k]->setVisible(false);
            buttons = rentalRow({cmdSave[k], cmdClear[k], cmdDelete[k]});
            // The quantity box belongs to inventory items; grdItems_Click sets it to 1 at each
            // pick.
            txtQuantity[k] = rentalBox(QStringLiteral("txtQuantity"), k, 900, 10);
            guest.add(QStringLiteral("Quantity:"), txtQuantity[k]);
        }
        // From here the kinds share their rows again: the charge follows the return fields of a
        // rental or the quantity of an issue.
        guest.add(QStringLiteral("Charge Amount:"), txtGuestCharge[k]);
        guest.span(rentalRow({cmdCheckOut[k], cmdUseLast[k]}));
        fields.span(buttons);
        // The value holders and the boxes a kind does not use stay hidden beside the print picture.
        auto* hiddenFields = rentalRow({lblStuffID[k], lblRentalDays[k]});
        // This choice has to match the setVisible(false) calls above. A widget listed here but not
        // hidden there would appear beside the print picture; one hidden there but missing here
        // would be left without a parent to delete it.
        const QList<QWidget*> unused = rental ? QList<QWidget*>{txtPar[k], txtOnHand[k], lblOutTime[k]}
                                              : QList<QWidget*>{txtItemNumber[k], txtRentalPeriod[k], cmdHistory[k]};
        for (QWidget* widget : unused)
            hiddenFields->layout()->addWidget(widget);
        // Made in the hourly pass alone, so the other passes must not add it.
        if (k == 4)
            hiddenFields->layout()->addWidget(lblReturnTime[4]);

        // The history and rental-text panels lie over the check-out fields.
        auto* side = new QGridLayout;
        // The check-out box goes into the cell first. Widgets added to the same cell later lie
        // above it, which is what lets the two panels cover it.
        side->addWidget(checkout, 0, 0);
        if (rental) {
            picHistory[k] = named(new QFrame, QStringLiteral("picHistory"), k);
            picHistory[k]->setFrameShape(QFrame::StyledPanel);
            // A plain frame paints no background of its own, and the check-out fields below would
            // show through.
            picHistory[k]->setAutoFillBackground(true);
            grdHistory[k] = newGrid(QStringLiteral("grdHistory"), k);
            cmdClose[k] = rentalButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), k);
            auto* history = new QVBoxLayout(picHistory[k]);
            history->addWidget(rentalHeading(QStringLiteral("Rental History"), 0));
            history->addWidget(grdHistory[k], 1);
            history->addWidget(rentalRow({cmdClose[k]}));
            // Stays hidden until the history is asked for; grdItems_Click hides it again when
            // another rental is picked.
            picHistory[k]->setVisible(false);

            picConfirm[k] = named(new QFrame, QStringLiteral("picConfirm"), k);
            picConfirm[k]->setFrameShape(QFrame::StyledPanel);
            picConfirm[k]->setAutoFillBackground(true);
            txtConfirmation[k] = named(new QTextEdit, QStringLiteral("txtConfirmation"), k);
            // Text pasted from elsewhere arrives without its formatting, so the box holds plain
            // text.
            txtConfirmation[k]->setAcceptRichText(false);
            txtConfirmation[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            cmdSaveRText[k] =
                rentalButton(QStringLiteral("cmdSaveRText"), QStringLiteral("Save Default Rental Text"), k);
            cmdCloseR[k] = rentalButton(QStringLiteral("cmdCloseR"), QStringLiteral("&Close"), k);
            auto* confirm = new QVBoxLayout(picConfirm[k]);
            confirm->addWidget(rentalHeading(QStringLiteral("Rental Confirmation Text"), 0));
            confirm->addWidget(txtConfirmation[k], 1);
            confirm->addWidget(rentalRow({cmdSaveRText[k], cmdCloseR[k]}));
            picConfirm[k]->setVisible(false);
            // They take the height the fields beside them give, never more.
            for (QFrame* overlay : {picHistory[k], picConfirm[k]}) {
                // Ignored makes the layout disregard the panel's preferred height. A hidden widget
                // counts for nothing in a layout, so with another policy the row could grow at the
                // moment a panel is shown and push the item grid down.
                overlay->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
                side->addWidget(overlay, 0, 0);
            }
        }

        auto* itemColumn = new QVBoxLayout;
        itemColumn->addLayout(itemFields);
        // Keeps the field rows together at the top when the check-out side is taller.
        itemColumn->addStretch(1);
        auto* top = new QHBoxLayout;
        top->addLayout(itemColumn);
        top->addSpacing(12);
        top->addLayout(side, 1);
        // The item index is two ahead of the panel number: 4, 5 and 6 go to picFrame 2, 3 and 4.
        auto* layout = new QVBoxLayout(picFrame[k - 2]);
        layout->addWidget(rentalHeading(QStringLiteral("Maintain ") + noun + QStringLiteral(" Items")));
        layout->addLayout(top);
        // The stretch of 1 gives the spare height of the panel to the item grid.
        layout->addWidget(grdItems[k], 1);
        layout->addWidget(rentalRow({printPicture(imgPrint[k]), hiddenFields}));
    }

    // Tab 5: the search of past rentals by date.
    {
        // Index 7 follows the item panels 4 to 6. Without a choice here GetStuffSearch sets no
        // category in its criteria.
        cboCategory[7] = named(new QComboBox, QStringLiteral("cboCategory"), 7);
        cboCategory[7]->setFixedWidth(px(3000));
        auto* searchBy = new QGroupBox(QStringLiteral("Search By"));
        auto* options = new QHBoxLayout(searchBy);
        optSearchBy[0] = named(new QRadioButton(QStringLiteral("Returned Date")), QStringLiteral("optSearchBy"), 0);
        optSearchBy[1] = named(new QRadioButton(QStringLiteral("Checkout Date")), QStringLiteral("optSearchBy"), 1);
        // One of the two is on from the start, and GetStuffSearch asks for the state of button 1
        // alone: when that is off, the search goes by the returned date.
        optSearchBy[0]->setChecked(true);
        // Both buttons become children of the same box, and Qt keeps radio buttons with a common
        // parent exclusive.
        options->addWidget(optSearchBy[0]);
        options->addWidget(optSearchBy[1]);
        cmdSearch = rentalButton(QStringLiteral("cmdSearch"), QStringLiteral("Search"));
        grdSearch = newGrid(QStringLiteral("grdSearch"));
        imgPrint[0] = rentalPicture(QStringLiteral("imgPrint"), QStyle::SP_FileDialogDetailedView,
                                    QStringLiteral("DoubleClick to Print Search Results"), 0);
        imgExtract = rentalPicture(QStringLiteral("imgExtract"), QStyle::SP_DialogSaveButton,
                                   QStringLiteral("Double Click to Create CSV File"));
        auto* criteria = new QGridLayout;
        FieldRows fields(criteria);
        fields.add(QStringLiteral("Category:"), rentalRow({cboCategory[7], new QLabel(QStringLiteral("(Optional)"))}));
        fields.add(QStringLiteral("From Date:"), dateBox(2));
        fields.add(QStringLiteral("Through Date:"), dateBox(3));
        auto* top = new QHBoxLayout;
        top->addLayout(criteria);
        top->addSpacing(12);
        top->addWidget(searchBy, 0, Qt::AlignTop);
        top->addSpacing(12);
        // The bottom alignment sets the button level with the last criteria row, the Through Date,
        // instead of stretching or centring it.
        top->addWidget(cmdSearch, 0, Qt::AlignBottom);
        top->addStretch(1);
        auto* layout = new QVBoxLayout(picFrame[5]);
        layout->addWidget(rentalHeading(QStringLiteral("Search Rentals by Date")));
        layout->addLayout(top);
        layout->addWidget(grdSearch, 1);
        layout->addWidget(rentalRow({printPicture(imgPrint[0]), printPicture(imgExtract)}));
    }

    // Tab 6: the default confirmation text and the receipt options.
    {
        // Index 0 is the default text; the texts at 4 and 5 belong to the hourly and daily panels.
        txtConfirmation[0] = named(new QTextEdit, QStringLiteral("txtConfirmation"), 0);
        txtConfirmation[0]->setAcceptRichText(false);
        txtConfirmation[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // A fixed size keeps the box from growing with the window; the stretch at the end of this
        // panel takes the spare height instead.
        txtConfirmation[0]->setFixedSize(px(9000), px(4200));
        auto* receipts = new QGroupBox(QStringLiteral("Optional Print Receipt Selections"));
        auto* checks = new QVBoxLayout(receipts);
        chkPrintCheckIn =
            named(new QCheckBox(QStringLiteral("Print Receipt for Check In")), QStringLiteral("chkPrintCheckIn"));
        chkPrintCheckOut =
            named(new QCheckBox(QStringLiteral("Print Receipt for Check Out")), QStringLiteral("chkPrintCheckOut"));
        checks->addWidget(chkPrintCheckIn);
        checks->addWidget(chkPrintCheckOut);
        cmdSaveRText[0] = rentalButton(QStringLiteral("cmdSaveRText"),
                                       QStringLiteral("Save Default Rental Text and Print Options"), 0);
        auto* layout = new QVBoxLayout(picFrame[6]);
        layout->addWidget(rentalHeading(QStringLiteral("Default Rental Confirmation Text")));
        layout->addWidget(txtConfirmation[0]);
        layout->addSpacing(8);
        // Without the alignment the box would stretch across the whole panel.
        layout->addWidget(receipts, 0, Qt::AlignLeft);
        layout->addSpacing(8);
        layout->addWidget(rentalRow({cmdSaveRText[0]}));
        layout->addStretch(1);
    }

    // Nothing to check out, check in, delete or show before an item or a rental is picked.
    for (int k = 4; k <= 6; ++k) {
        // For a rental, grdItems_Click switches these back on: Delete at each pick, History when
        // the item has a rental period, and the two check-out buttons through enableCheckout when
        // the item is in.
        for (QPushButton* button : {cmdCheckOut[k], cmdUseLast[k], cmdDelete[k], cmdHistory[k]})
            button->setEnabled(false);
    }
    // cmdRentText has no entry at 6 and so cannot stand in the loop above.
    for (QPushButton* button : {cmdRentText[4], cmdRentText[5], cmdCheckIn, cmdChangeDate})
        button->setEnabled(false);

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgIcon);
    heading->addWidget(lblTitle);
    heading->addStretch(1);
    heading->addLayout(hidden);
    // The six panels share one grid cell, and the visible one fills it. Whatever switches tabs has
    // to hide one panel and show another, or two would lie over each other.
    auto* frames = new QGridLayout;
    for (int i = 1; i <= 6; ++i) {
        frames->addWidget(picFrame[i], 0, 0);
        // Panel 1 stays visible, in step with the tab strip, where Qt makes the first tab added
        // the current one.
        if (i != 1)
            picFrame[i]->hide();
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose[1]);
    // Installing this layout on the window makes the window the parent of the controls collected
    // above, so they live and die with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(tsTab);
    layout->addLayout(frames, 1);
    layout->addLayout(bottom);
    // Gives the starting size after the layout is in place. It is not a fixed size, and the
    // stretches above share out the room when the window is resized.
    resize(px(16200), px(9600));
}
