// The layout of the lost-and-found window: the top bar, the search page and the Administration page.
#include "frmLostAndFound.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/MSFlexGrid.h>
#include <common/WindowHelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// In a dialog, an auto-default button takes over the Enter key when it gets the focus. With that
// turned off, Enter follows the explicit setDefault calls, such as the one cboSelect_Click makes
// for cmdSearch.
QPushButton* lfButton(const QString& name, const QString& caption)
{
    QPushButton* b = DesignParts::button(name, caption);
    b->setAutoDefault(false);
    return b;
}

// An index of -1 marks a picture that stands alone, such as imgLogo. The two imgSafe pictures pass
// their place in the array instead.
ClickLabel* picture(const QString& name, int index, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* label = named(new ClickLabel, name, index);
    label->setPixmap(CachedStandardIcon(icon).pixmap(32, 32));
    label->setToolTip(tip);
    return label;
}

// The index must equal that of the date box beside it, because picDropDown_Click uses it to find
// the box in txtSelect.
ClickLabel* dropDown(int index)
{
    auto* button = named(new ClickLabel, QStringLiteral("picDropDown"), index);
    button->setPixmap(DropDownArrow(false));
    return button;
}

// The default width suits a date. Box 0 doubles as the box for typed text, so buildDesign widens
// it and optSearch_Click switches it between the two widths.
QLineEdit* dateBox(int index)
{
    auto* box = named(new QLineEdit, QStringLiteral("txtSelect"), index);
    box->setFixedWidth(px(1335));
    return box;
}

// Adding a widget to the layout makes holder its parent, so the row owns its contents. The holder
// itself has no parent until the caller puts it in a layout. The closing stretch packs the widgets
// to the left when the row is wider than they need.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return holder;
}

QPlainTextEdit* disclaimer(const QString& name)
{
    auto* edit = named(new QPlainTextEdit, name);
    edit->setFixedHeight(px(900));
    return edit;
}

} // namespace

// Creates the controls that the click handlers use through member pointers, so it has to run
// before any of them. The pages share one array: txtSelect and picDropDown 0 and 1 go on the
// search page, 2 to 4 on the Administration page. The method reads m_addKind for the Add button,
// so that member needs its value beforehand.
void frmLostAndFound::buildDesign()
{
    setWindowTitle(QStringLiteral("Work with Lost and Found Items"));
    auto* outer = new QVBoxLayout(this);

    // Top bar: logo, heading, the safe pictures, Print and Close.
    imgLogo = picture(QStringLiteral("imgLogo"), -1, QStyle::SP_DialogYesButton, QStringLiteral("About"));
    lblCaption = named(new QLabel(QStringLiteral("Work With Lost and Found Items")), QStringLiteral("lblCaption"));
    QFont headingFont = lblCaption->font();
    headingFont.setPointSize(headingFont.pointSize() + 6);
    headingFont.setBold(true);
    lblCaption->setFont(headingFont);
    // The two pictures share one spot in the top bar. A hidden widget takes no room in the layout,
    // so swapping their visibility looks like a single picture that changes. The window starts
    // with the logon picture showing.
    imgSafe[0] =
        picture(QStringLiteral("imgSafe"), 0, QStyle::SP_DialogOpenButton, QStringLiteral("DoubleClick to Logon"));
    imgSafe[1] =
        picture(QStringLiteral("imgSafe"), 1, QStyle::SP_DialogCloseButton, QStringLiteral("DoubleClick to Logoff"));
    imgSafe[1]->setVisible(false);
    pbPrint = lfButton(QStringLiteral("pbPrint"), QStringLiteral(" Print"));
    pbClose = lfButton(QStringLiteral("pbClose"), QStringLiteral(" Close"));
    // The label is in the layout but hidden, so its text is state held in a control and not
    // something the user sees. It starts at 0.
    lblItemID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblItemID"));
    lblItemID->setVisible(false);
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addWidget(lblCaption);
    top->addStretch(1);
    top->addWidget(imgSafe[0]);
    top->addWidget(imgSafe[1]);
    top->addWidget(lblItemID);
    top->addWidget(pbPrint);
    top->addWidget(pbClose);
    outer->addLayout(top);

    tabMain = named(new QTabWidget, QStringLiteral("tabMain"));
    // The stretch of 1 gives the tabs all the extra height when the window grows, and the top bar
    // keeps its own.
    outer->addWidget(tabMain, 1);

    // ---- Search page ----
    auto* search = new QWidget;
    auto* searchLayout = new QVBoxLayout(search);
    auto* criteria = new QHBoxLayout;

    auto* kindBox = new QGroupBox(QStringLiteral("Search for"));
    auto* kindLayout = new QVBoxLayout(kindBox);
    // The order is binding: optSelect_Click stores the button index as mItemKind, and the rest of
    // the search code reads 0 as lost, 1 as found and 2 as disposed.
    const char* kinds[] = {"Lost Items", "Found Items", "Disposed"};
    for (int i = 0; i < 3; ++i) {
        optSelect[size_t(i)] = named(new QRadioButton(QLatin1String(kinds[i])), QStringLiteral("optSelect"), i);
        kindLayout->addWidget(optSelect[size_t(i)]);
    }
    kindLayout->addStretch(1);
    criteria->addWidget(kindBox);

    auto* optionBox = new QGroupBox(QStringLiteral("Select by"));
    auto* optionLayout = new QGridLayout(optionBox);
    // The position in this array is the option number that optSearch_Click and cmdSearch_Click
    // switch on, so entries can't be reordered freely. Captions 1 to 6 are starting texts that
    // optSelect_Click rewrites to fit the kind; 0 and 7 keep theirs.
    const char* options[] = {"Search Word",  "Date Found", "Where Found", "Room No.",
                             "Where Stored", "Tag Number", "Finder Name", "None"};
    for (int i = 0; i < 8; ++i) {
        optSearch[size_t(i)] = named(new QRadioButton(QLatin1String(options[i])), QStringLiteral("optSearch"), i);
        // Fills the grid downwards in two columns of four. Option 5, for instance, lands in row 5
        // % 4 = 1 and column 5 / 4 = 1, beside option 1.
        optionLayout->addWidget(optSearch[size_t(i)], i % 4, i / 4);
    }
    criteria->addWidget(optionBox);

    auto* entryBox = new QGroupBox;
    auto* entryLayout = new QVBoxLayout(entryBox);
    lblSelect = named(new QLabel, QStringLiteral("lblSelect"));
    lblThrough = named(new QLabel(QStringLiteral("Through")), QStringLiteral("lblThrough"));
    // All five pairs are made here, though three of them are placed much later in the group of
    // purge and disposal dates. That group relies on this loop having run.
    for (int i = 0; i < 5; ++i) {
        txtSelect[size_t(i)] = dateBox(i);
        picDropDown[size_t(i)] = dropDown(i);
    }
    txtSelect[0]->setFixedWidth(px(2910));
    cboSelect = named(new QComboBox, QStringLiteral("cboSelect"));
    cboSelect->setMinimumWidth(px(2910));
    cboCategory = named(new QComboBox, QStringLiteral("cboCategory"));
    cboCategory->setMinimumWidth(px(2400));
    imgClearCat = picture(QStringLiteral("imgClearCat"), -1, QStyle::SP_DialogResetButton,
                          QStringLiteral("Clear Category Selection"));
    cmdSearch = lfButton(QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    entryLayout->addWidget(lblSelect);
    // Text entry and date range use this same row. A text option shows box 0 alone, and the date
    // option shows all five widgets.
    entryLayout->addWidget(row({txtSelect[0], picDropDown[0], lblThrough, txtSelect[1], picDropDown[1]}));
    entryLayout->addWidget(cboSelect);
    entryLayout->addWidget(new QLabel(QStringLiteral("Category (Opt):")));
    entryLayout->addWidget(row({cboCategory, imgClearCat}));
    entryLayout->addStretch(1);
    criteria->addWidget(entryBox, 1);
    // The window opens on "None": no criterion shown.
    for (QWidget* control : {static_cast<QWidget*>(lblThrough), static_cast<QWidget*>(cboSelect),
                             static_cast<QWidget*>(txtSelect[0]), static_cast<QWidget*>(txtSelect[1]),
                             static_cast<QWidget*>(picDropDown[0]), static_cast<QWidget*>(picDropDown[1])})
        control->setVisible(false);

    auto* buttons = new QVBoxLayout;
    cmdAdd = lfButton(QStringLiteral("cmdAdd"), QString());
    // Gives cmdAdd, created with an empty caption, its text. The call has to follow the creation
    // of the button because setAddKind writes to it directly.
    setAddKind(m_addKind);
    buttons->addWidget(cmdSearch);
    buttons->addWidget(cmdAdd);
    buttons->addStretch(1);
    criteria->addLayout(buttons);
    searchLayout->addLayout(criteria);

    grdSearch = named(new MSFlexGrid, QStringLiteral("grdSearch"));
    // With no fixed column and one fixed row, row 0 is the heading and data starts at row 1.
    // FormatSearchGrid, emptyList and the grid's mouse handlers all count on that.
    grdSearch->setFixedCols(0);
    grdSearch->setFixedRows(1);
    grdSearch->setMinimumHeight(px(4000));
    searchLayout->addWidget(grdSearch, 1);
    // The same wording as in emptyList, so an untouched window and an emptied list read alike.
    lblCounter = named(new QLabel(QStringLiteral("0 Entries were selected.")), QStringLiteral("lblCounter"));
    searchLayout->addWidget(lblCounter);
    tabMain->addTab(search, QStringLiteral("Search for Lost and Found Items"));

    // ---- Administration page ----
    auto* admin = new QWidget;
    auto* adminLayout = new QGridLayout(admin);

    auto* categories = new QGroupBox(QStringLiteral("User Defined Categories"));
    auto* categoriesLayout = new QGridLayout(categories);
    auto* categoriesNote = new QLabel(
        QStringLiteral("The Found Item module will allow for up to 5 User Defined lists. You may enter the List "
                       "Categories along with their Category items below."));
    categoriesNote->setWordWrap(true);
    categoriesLayout->addWidget(categoriesNote, 0, 0, 1, 2);
    categoriesLayout->addWidget(new QLabel(QStringLiteral("Categories (5 item maximum):")), 1, 0);
    categoriesLayout->addWidget(new QLabel(QStringLiteral("Category Items:")), 1, 1);
    lstCategory = named(new QListWidget, QStringLiteral("lstCategory"));
    lstCategoryItem = named(new QListWidget, QStringLiteral("lstCategoryItem"));
    lstCategory->setFixedHeight(px(1500));
    lstCategoryItem->setFixedHeight(px(1500));
    categoriesLayout->addWidget(lstCategory, 2, 0);
    categoriesLayout->addWidget(lstCategoryItem, 2, 1);
    cmdNewCat = lfButton(QStringLiteral("cmdNewCat"), QStringLiteral("New"));
    cmdRenameCat = lfButton(QStringLiteral("cmdRenameCat"), QStringLiteral("Rename"));
    cmdDeleteCat = lfButton(QStringLiteral("cmdDeleteCat"), QStringLiteral("Delete"));
    // This is the New button under the item list, the counterpart of cmdNewCat under the category
    // list. The member and its object name share the same spelling, so change both together or
    // neither.
    cmdNetCatItem = lfButton(QStringLiteral("cmdNetCatItem"), QStringLiteral("New"));
    cmdRenameCatItem = lfButton(QStringLiteral("cmdRenameCatItem"), QStringLiteral("Rename"));
    cmdDeleteCatItem = lfButton(QStringLiteral("cmdDeleteCatItem"), QStringLiteral("Delete"));
    categoriesLayout->addWidget(row({cmdNewCat, cmdRenameCat, cmdDeleteCat}), 3, 0);
    categoriesLayout->addWidget(row({cmdNetCatItem, cmdRenameCatItem, cmdDeleteCatItem}), 3, 1);
    // Spans rows 0 and 1 of the left column, so the Options and Photographs groups can stack
    // beside it on the right.
    adminLayout->addWidget(categories, 0, 0, 2, 1);

    auto* defaults = new QGroupBox(QStringLiteral("Options"));
    auto* defaultsLayout = new QGridLayout(defaults);
    cboDisposition = named(new QComboBox, QStringLiteral("cboDisposition"));
    cboDefault = named(new QComboBox, QStringLiteral("cboDefault"));
    cboDisposition->setMinimumWidth(px(2400));
    cboDefault->setMinimumWidth(px(2400));
    // One of two Save buttons on this page. This one belongs to the Options group, and pbSave
    // stands under the disclaimers.
    cmdSave = lfButton(QStringLiteral("cmdSave"), QStringLiteral("Save"));
    chkUseItemIdAsTag =
        named(new QCheckBox(QStringLiteral("Use ItemID as Tag Number")), QStringLiteral("chkUseItemIdAsTag"));
    chkLockCategoryItems =
        named(new QCheckBox(QStringLiteral("Lock Category Items")), QStringLiteral("chkLockCategoryItems"));
    chkLockEditiing =
        named(new QCheckBox(QStringLiteral("Lock Editing of Found Items")), QStringLiteral("chkLockEditiing"));
    defaultsLayout->addWidget(new QLabel(QStringLiteral("Default Disposition for Matched Items:")), 0, 0);
    defaultsLayout->addWidget(cboDisposition, 0, 1);
    defaultsLayout->addWidget(new QLabel(QStringLiteral("Default Disposition for Found Items:")), 1, 0);
    defaultsLayout->addWidget(cboDefault, 1, 1);
    defaultsLayout->addWidget(cmdSave, 2, 1, Qt::AlignRight);
    defaultsLayout->addWidget(chkUseItemIdAsTag, 3, 0, 1, 2);
    defaultsLayout->addWidget(chkLockCategoryItems, 4, 0, 1, 2);
    defaultsLayout->addWidget(chkLockEditiing, 5, 0, 1, 2);
    adminLayout->addWidget(defaults, 0, 1);

    auto* folder = new QGroupBox(QStringLiteral("Photographs"));
    auto* folderLayout = new QVBoxLayout(folder);
    folderLayout->addWidget(new QLabel(QStringLiteral("Folder where photographs are stored;")));
    // Styled as a link to show that it can be clicked. It gets no text here, and word wrap lets a
    // long path run over several lines instead of widening the page.
    lblPhotoPath = named(new ClickLabel, QStringLiteral("lblPhotoPath"));
    lblPhotoPath->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    lblPhotoPath->setWordWrap(true);
    folderLayout->addWidget(lblPhotoPath);
    adminLayout->addWidget(folder, 1, 1);

    auto* cutOffs = new QGroupBox(QStringLiteral("Purge and Disposal Dates"));
    auto* cutOffLayout = new QGridLayout(cutOffs);
    // lfButton takes no index, so the array position is written into the object name by hand.
    // Index 1 is the lost-item purge and index 0 the disposed-item purge, the reverse of their
    // order on the page.
    cmdDeleteLF[1] = lfButton(QStringLiteral("cmdDeleteLF_1"), QStringLiteral("Delete All Lost Item Entries Prior to ->"));
    cmdDispose = lfButton(QStringLiteral("cmdDispose"), QStringLiteral("Dispose of All Found Items Entries Prior to ->"));
    cmdDeleteLF[0] = lfButton(QStringLiteral("cmdDeleteLF_0"), QStringLiteral("Delete All  Disposed Entries Prior to ->"));
    // Lost-item purge at the top, mass disposal in the middle, disposed-item purge at the bottom.
    const std::pair<QPushButton*, int> cutOffRows[] = {{cmdDeleteLF[1], 4}, {cmdDispose, 2}, {cmdDeleteLF[0], 3}};
    // Box numbers don't follow the rows: row 0 uses date box 4, row 1 uses box 2 and row 2 uses
    // box 3. Code that needs a cut-off date must go by these pairs, or it would read the date that
    // belongs to another button.
    for (int r = 0; r < 3; ++r) {
        const auto [button, box] = cutOffRows[r];
        cutOffLayout->addWidget(button, r, 0);
        cutOffLayout->addWidget(row({txtSelect[size_t(box)], picDropDown[size_t(box)]}), r, 1);
    }
    adminLayout->addWidget(cutOffs, 2, 0);

    auto* disclaimers = new QGroupBox(QStringLiteral("Disclaimers"));
    auto* disclaimerLayout = new QGridLayout(disclaimers);
    editLostDisclaimer = disclaimer(QStringLiteral("editLostDisclaimer"));
    editFoundDisclaimer = disclaimer(QStringLiteral("editFoundDisclaimer"));
    editDisposedDisclaimer = disclaimer(QStringLiteral("editDisposedDisclaimer"));
    disclaimerLayout->addWidget(new QLabel(QStringLiteral("Lost:")), 0, 0);
    disclaimerLayout->addWidget(editLostDisclaimer, 0, 1);
    disclaimerLayout->addWidget(new QLabel(QStringLiteral("Found:")), 1, 0);
    disclaimerLayout->addWidget(editFoundDisclaimer, 1, 1);
    disclaimerLayout->addWidget(new QLabel(QStringLiteral("Disposed:")), 2, 0);
    disclaimerLayout->addWidget(editDisposedDisclaimer, 2, 1);
    pbSave = lfButton(QStringLiteral("pbSave"), QStringLiteral("Save"));
    disclaimerLayout->addWidget(pbSave, 3, 1, Qt::AlignRight);
    adminLayout->addWidget(disclaimers, 2, 1);
    // Row 3 holds nothing. Giving it the stretch makes it soak up spare height, which keeps the
    // groups in rows 0 to 2 at the top.
    adminLayout->setRowStretch(3, 1);
    tabMain->addTab(admin, QStringLiteral("Administration"));

    // Comes last because the minimum size depends on everything added above. Width and height are
    // compared separately: a wanted 800 by 560 against a minimum of 850 by 500 gives 850 by 560.
    resize(QSize(px(12000), px(8400)).expandedTo(minimumSizeHint()));
}
