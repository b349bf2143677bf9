// The layout of the found item window: the item's fields, the history and photograph pages, the
// lost item search and the buttons.
#include "frmLostFound.h"

#include "LostFoundItemParts.h"
#include "MatchSearchPart.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using DesignParts::named;
using DesignParts::px;

namespace {

// Makes one empty pick list box with the shared minimum width; entries have to be filled in
// elsewhere. The four single lists leave the index at -1, while the user-defined boxes pass 0 to 4
// because they share one name.
QComboBox* pickList(const QString& name, int index = -1)
{
    auto* box = named(new QComboBox, name, index);
    // Not editable, so the current text is either one of the entries or empty, and nothing can be
    // typed that the list lacks.
    box->setEditable(false);
    box->setMinimumWidth(px(2800));
    return box;
}

// Makes the small button beside a pick list. It carries an icon and no caption, so the tooltip is
// what tells the user which list it maintains.
QPushButton* listButton(int index, const QString& tip)
{
    QPushButton* b = ItemButton(QStringLiteral("cmdOther"), QString(), index);
    b->setIcon(CachedStandardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(tip);
    b->setFixedWidth(px(450));
    return b;
}

} // namespace

// Creates the widgets and stores them in the public members, which are null until this has run, so
// whatever reads or connects them must come later. Widgets are made without a parent; they get one
// when their layout joins the outer layout, which is installed on the dialog, and the window then
// deletes them.
void frmLostFound::buildDesign()
{
    setWindowTitle(QStringLiteral("Maintain Found Items"));
    auto* outer = new QVBoxLayout(this);

    // The item's fields, two columns of captions and boxes.
    auto* fields = new QGridLayout;
    txtFound0 = named(new QPlainTextEdit, QStringLiteral("txtFound"), 0);
    txtFound0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFound0->setFixedHeight(px(900));
    // Starts at 1 because index 0 is the multi-line description, held in txtFound0. txtFound[0]
    // stays null, so loops over this array must skip it.
    for (int i = 1; i < 5; ++i)
        txtFound[size_t(i)] = named(new QLineEdit, QStringLiteral("txtFound"), i);
    // A date box and its arrow share one index, so the index of a clicked arrow is enough to find
    // the box it fills.
    for (int i = 0; i < 2; ++i) {
        txtSelect[size_t(i)] = named(new QLineEdit, QStringLiteral("txtSelect"), i);
        txtSelect[size_t(i)]->setFixedWidth(px(1500));
        picDropDown[size_t(i)] = named(new ClickLabel, QStringLiteral("picDropDown"), i);
        picDropDown[size_t(i)]->setPixmap(DropDownArrow(false));
    }
    cboCategory = pickList(QStringLiteral("cboCategory"));
    cboLocation = pickList(QStringLiteral("cboLocation"));
    cboStorage = pickList(QStringLiteral("cboStorage"));
    cboDisposition = pickList(QStringLiteral("cboDisposition"));
    // The order of these tips is the order of cmdOther: 0 category, 1 where found, 2 storage, 3
    // disposition. The rows below pair each button with its list by the same numbers, so a change
    // here must be made there too.
    const char* tips[] = {"Maintain the List of Categories", "Maintain the List of Where Found Locations",
                          "Maintain the List of Storage Locations", "Maintain the List of Dispositions"};
    for (int i = 0; i < 4; ++i)
        cmdOther[size_t(i)] = listButton(i, QLatin1String(tips[i]));
    lblCaption10 = named(new QLabel(QStringLiteral("Tag Number:")), QStringLiteral("lblCaption"), 10);
    lblItemIdCap = named(new QLabel(QStringLiteral("Item ID: ")), QStringLiteral("lblItemIdCap"));
    lblItemIdCap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    lblItemID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblItemID"));

    // Reads the text as Latin-1, so a caption with characters outside that set would show wrongly.
    auto caption = [](const char* text) { return new QLabel(QLatin1String(text)); };
    auto withButton = [](QWidget* box, QPushButton* button) { return DesignParts::widgetsInRow({box, button}); };
    // The item's fields on the left, its history and photograph beside them: one above the other
    // they would not fit the screen together with the search below.
    auto* top = new QHBoxLayout;
    auto* item = new QVBoxLayout;
    auto* description = new QHBoxLayout;
    QLabel* descriptionCaption = caption("Item Description:");
    descriptionCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->addWidget(descriptionCaption);
    description->addWidget(txtFound0, 1);
    item->addLayout(description);

    // The row number moves on in the last call of each row, after both pairs of caption and box
    // are placed. The five rows of pairs take 0 to 4 and the note takes 5, which leaves 6 for the
    // first user-defined row.
    int row = 0;
    fields->addWidget(caption("Item Category:"), row, 0);
    fields->addWidget(withButton(cboCategory, cmdOther[0]), row, 1);
    fields->addWidget(caption("Finder:"), row, 2);
    fields->addWidget(txtFound[3], row++, 3);
    fields->addWidget(caption("Where Found:"), row, 0);
    fields->addWidget(withButton(cboLocation, cmdOther[1]), row, 1);
    fields->addWidget(caption("Date Found:"), row, 2);
    fields->addWidget(DesignParts::widgetsInRow({txtSelect[0], picDropDown[0]}), row++, 3);
    fields->addWidget(caption("Storage Location:"), row, 0);
    fields->addWidget(withButton(cboStorage, cmdOther[2]), row, 1);
    fields->addWidget(caption("Room Number:"), row, 2);
    fields->addWidget(txtFound[4], row++, 3);
    fields->addWidget(caption("Disposition:"), row, 0);
    fields->addWidget(withButton(cboDisposition, cmdOther[3]), row, 1);
    fields->addWidget(caption("Estimated Value:"), row, 2);
    fields->addWidget(txtFound[1], row++, 3);
    fields->addWidget(caption("Date Disposed:"), row, 0);
    fields->addWidget(DesignParts::widgetsInRow({txtSelect[1], picDropDown[1]}), row, 1);
    fields->addWidget(lblCaption10, row, 2);
    fields->addWidget(DesignParts::widgetsInRow({txtFound[2], lblItemIdCap, lblItemID}, false), row++, 3);
    fields->addWidget(
        new QLabel(QStringLiteral("To Change this from Found Item to Disposed\nenter the Date Disposed.")), row++, 1);
    // Places the user-defined slots two to a row. With row at 6, slot 3 lands in row 7 with its
    // caption in column 2 and its box in column 3, and slot 4 starts row 8 at column 0. The
    // captions are created empty and get their text later.
    for (int i = 0; i < 5; ++i) {
        lblUdCat[size_t(i)] = named(new QLabel, QStringLiteral("lblUdCat"), i);
        cboUdItems[size_t(i)] = pickList(QStringLiteral("cboUdItems"), i);
        fields->addWidget(lblUdCat[size_t(i)], row + i / 2, (i % 2) * 2);
        fields->addWidget(cboUdItems[size_t(i)], row + i / 2, (i % 2) * 2 + 1);
    }
    // Only the two box columns stretch, so extra width goes to the boxes and the captions keep
    // their natural size.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    item->addLayout(fields);

    lblEntered = named(new QLabel, QStringLiteral("lblEntered"));
    lblPhotoName = named(new QLabel, QStringLiteral("lblPhotoName"));
    lblPhotoName->setVisible(false);
    item->addWidget(DesignParts::widgetsInRow({lblEntered, lblPhotoName}));
    item->addStretch(1);
    // The stretch of 2 here against 1 for the tabs shares spare width two to one in favour of the
    // fields.
    top->addLayout(item, 2);

    // History and photograph pages, the Import button beside them.
    tabMain = named(new QTabWidget, QStringLiteral("tabMain"));
    editHistory = named(new QPlainTextEdit, QStringLiteral("editHistory"));
    // Read-only still lets the user scroll, select and copy the history.
    editHistory->setReadOnly(true);
    tabMain->addTab(editHistory, QStringLiteral("Item History"));
    auto* photoPage = new QWidget;
    auto* photoLayout = new QVBoxLayout(photoPage);
    imgArtWork = named(new ClickLabel, QStringLiteral("imgArtWork"));
    // The fixed size keeps the page from shifting when a photograph of another size, or none, is
    // shown.
    imgArtWork->setFixedSize(px(3000), px(2000));
    imgArtWork->setAlignment(Qt::AlignCenter);
    lblNoPhoto = named(new QLabel(QStringLiteral("No Photograph is Linked to this Item")), QStringLiteral("lblNoPhoto"));
    photoLayout->addWidget(imgArtWork);
    photoLayout->addWidget(lblNoPhoto);
    photoLayout->addStretch(1);
    tabMain->addTab(photoPage, QStringLiteral("Photograph"));
    tabMain->setMinimumHeight(px(2700));
    cmdImportPhoto = ItemButton(QStringLiteral("cmdImportPhoto"), QStringLiteral("Import"));
    // The history page is in front at first, and the button stays hidden until other code shows
    // it.
    cmdImportPhoto->setVisible(false);
    top->addWidget(tabMain, 1);
    top->addWidget(cmdImportPhoto, 0, Qt::AlignTop);
    outer->addLayout(top);

    // The lost item search.
    m_search = std::make_unique<MatchSearchPart>(
        MatchSearchPart::Design{"Lost Item Search",
                                {"Use Category", "Use Where Found", "Use Date Found   (+/- 2 days)"},
                                "Search Lost Items",
                                1500,
                                {{"Category", 1800},
                                 {"Item Description", 3600},
                                 {"Date Lost", 1575},
                                 {"Location Lost", 1950},
                                 {"Name", 1950},
                                 {"", 240},
                                 {"LostID", 0}},
                                false});
    // These members point at the very widgets the search part built, so a change made through the
    // window is seen by m_search and the other way round.
    Frame1 = named(m_search->frame, QStringLiteral("Frame1"));
    chkSearch = m_search->chkSearch;
    txtSearch = m_search->txtSearch;
    cmdSearchFor = m_search->cmdSearchFor;
    cmdMatch = m_search->cmdMatch;
    grdSearch = m_search->grdSearch;
    // The search frame is the one part of the outer layout with a stretch, so a taller window
    // gives its extra height to the search.
    outer->addWidget(Frame1, 1);

    cmdReturn = ItemButton(QStringLiteral("cmdReturn"), QStringLiteral("Return to Owner - No Lost Item Entry was Found"));
    pbSave = ItemButton(QStringLiteral("pbSave"), QStringLiteral(" Save"));
    pbClear = ItemButton(QStringLiteral("pbClear"), QStringLiteral(" Clear"));
    pbDelete = ItemButton(QStringLiteral("pbDelete"), QStringLiteral(" Delete"));
    pbPrint = ItemButton(QStringLiteral("pbPrint"), QStringLiteral(" Print"));
    pbClose = ItemButton(QStringLiteral("pbClose"), QStringLiteral(" Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdReturn);
    // The stretch leaves the return button alone at the left edge and pushes the other five to the
    // right.
    buttons->addStretch(1);
    for (QPushButton* b : {pbSave, pbClear, pbDelete, pbPrint, pbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
}
