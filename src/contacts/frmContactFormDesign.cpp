/*
 * Builds the contact window in code: it creates the controls, gives them object names, sets their
 * starting state and places them in nested layouts. Small helpers at the top create and name one
 * control at a time, and buildWindow stores the results in the form's members and arranges them as
 * header, left-hand fields, tabbed pages and bottom bar. Most controls start without a parent and
 * get one when their layout is attached to a widget, so the layout calls also settle ownership. No
 * signals are connected here, and code that uses these members needs buildWindow to have run
 * first.
 */
#include "frmContactForm.h"

#include <common/ClickLabel.h>
#include <common/EmptyListNote.h>
#include <common/MSFlexGrid.h>
#include <common/SetUpLists.h>
#include <common/TabStrip.h>
#include <common/WindowHelpers.h>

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
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, not as a QWidget, so that creating, naming and storing a
// control fit in one expression without a cast.
template <typename T> T* named(T* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// A maxLength of 0 means "set no limit", leaving Qt's default in place. The test matters because
// passing 0 on to setMaxLength would give a field that accepts no text at all.
QLineEdit* box(const char* name, int maxLength)
{
    auto* edit = named(new QLineEdit, QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Uses a QTextEdit but turns rich text off, so text pasted or dropped by the user arrives without
// its formatting.
QTextEdit* richBox(const char* name)
{
    auto* edit = named(new QTextEdit, QLatin1String(name));
    edit->setAcceptRichText(false);
    return edit;
}

QPushButton* button(const char* name, const QString& caption)
{
    return named(new QPushButton(caption), QLatin1String(name));
}

// Makes a clickable picture from a standard style icon at 24 by 24. The name is a QString, not a
// char pointer as in box and button, so that it can take the result of indexed.
ClickLabel* picture(const QString& name, const QString& toolTip, QStyle::StandardPixmap icon)
{
    auto* image = named(new ClickLabel, name);
    image->setToolTip(toolTip);
    image->setPixmap(CachedStandardIcon(icon).pixmap(24, 24));
    return image;
}

// Builds the object name of a control array element: indexed("optRating", 3) gives "optRating(3)".
// The number is the same index the control has in its member array, so name and array position
// must change together.
QString indexed(const char* name, int index)
{
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace

// Meant to run once per form: a second call would create a second set of controls, overwrite the
// member pointers, and try to install a second layout on a widget that already has one.
void frmContactForm::buildWindow()
{
    // Creates a label and files it in lblCaption under the given index before returning it for
    // placement. The indexes don't follow screen order, and using one twice would replace the
    // stored pointer to the earlier label.
    auto caption = [this](int index, const QString& text) {
        auto* label = named(new QLabel(text), indexed("lblCaption", index));
        lblCaption[index] = label;
        return label;
    };
    // Returns the widget so that hiding can be nested inside an addWidget call. The explicit hide
    // lasts: the widget stays hidden when its parent is shown, until something shows it again.
    auto hidden = [](QWidget* widget) {
        widget->setVisible(false);
        return widget;
    };

    // Header.
    caption(21, QStringLiteral("Zedodidur Contact Manager"));
    // The title starts from the label's own font and is scaled by 1.5, so a 10 point font becomes
    // 15 point, and the family stays the same.
    QFont titleFont = lblCaption[21]->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblCaption[21]->setFont(titleFont);
    imgLogo = picture(QStringLiteral("imgLogo"), QString(), QStyle::SP_FileDialogInfoView);
    lblWhoEntered = named(new QLabel, QStringLiteral("lblWhoEntered"));
    lblWhenEntered = named(new QLabel, QStringLiteral("lblWhenEntered"));
    cmdExit = button("cmdExit", QStringLiteral("&Close"));

    // Left column.
    txtName = box("txtName", 50);
    txtNickName = box("txtNickName", 50);
    txtAddress = box("txtAddress", 50);
    txtCrossStreets = box("txtCrossStreets", 50);
    txtCity = box("txtCity", 30);
    cboArea = named(new QComboBox, QStringLiteral("cboArea"));
    // The button has an icon and no caption, which leaves the tooltip as the only text that
    // explains it.
    cmdOther = button("cmdOther", QString());
    cmdOther->setIcon(CachedStandardIcon(QStyle::SP_FileDialogListView));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Areas"));
    txtState = box("txtState", 3);
    txtCountry = box("txtCountry", 0);
    txtPostalCode = box("txtPostalCode", 0);
    chkContactPrivate = named(new QCheckBox(QStringLiteral("Private Entry (Shown Only to Authorized Users)")),
                              QStringLiteral("chkContactPrivate"));
    chkColorCode = named(new QCheckBox(QStringLiteral("Color Code this Contact on Search Display")),
                         QStringLiteral("chkColorCode"));
    chkIsClosed = named(new QCheckBox(QStringLiteral("Color Code in Red to Indicate \"Closed\" Status")),
                        QStringLiteral("chkIsClosed"));
    txtKeywordSet = box("txtKeywordSet", 255);
    // Read-only stops typing but not setText from code. The 255 character limit still applies to
    // text set that way, and longer text is cut.
    txtKeywordSet->setReadOnly(true);
    cboLogType = named(new QComboBox, QStringLiteral("cboLogType"));
    txtProximity = box("txtProximity", 50);
    fraFrame[1] = named(new QGroupBox, indexed("fraFrame", 1));
    cmdClone = button("cmdClone", QStringLiteral("Clone this Entry for Another Language   ->"));
    cboLanguage = named(new QComboBox, QStringLiteral("cboLanguage"));
    cboLanguage->setToolTip(QStringLiteral("Select the Language to be Used When Printing Forms"));
    // The number is stored as item data and is not the row. The two part from row 4 on: Portuguese
    // is row 4 with id 5, Spanish row 5 with id 6, and "User Defined!" row 6 with id 4. Code that
    // needs the id must read the item data, not currentIndex.
    const std::pair<const char*, int> languages[] = {{"English", 0},      {"French", 1},     {"German", 2},
                                                     {"Italian", 3},      {"Portuguese", 5}, {"Spanish", 6},
                                                     {"User Defined!", 4}};
    for (const auto& [name, id] : languages)
        cboLanguage->addItem(QLatin1String(name), id);
    // This layout is built on the group box, so the clone button and the language list become its
    // children as soon as they are added.
    auto* cloneRow = new QHBoxLayout(fraFrame[1]);
    cloneRow->addWidget(cmdClone);
    cloneRow->addWidget(cboLanguage);

    auto* left = new QGridLayout;
    int row = 0;
    // Adds one caption and control to the left grid and moves row on by one, since row is captured
    // by reference. With an extra widget, both share column 1 and the main one takes the spare
    // width. The order of the calls below is therefore the order on screen.
    auto field = [&](int index, const QString& text, QWidget* widget, QWidget* extra = nullptr) {
        left->addWidget(caption(index, text), row, 0);
        if (extra) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(widget, 1);
            pair->addWidget(extra);
            left->addLayout(pair, row++, 1);
        } else {
            left->addWidget(widget, row++, 1);
        }
    };
    field(0, QStringLiteral("Primary Name:"), txtName);
    field(8, QStringLiteral("Contact Data:"), txtNickName);
    field(1, QStringLiteral("Address:"), txtAddress);
    field(15, QStringLiteral("Cross Streets:"), txtCrossStreets);
    field(2, QStringLiteral("City:"), txtCity);
    field(16, QStringLiteral("Area:"), cboArea, cmdOther);
    field(5, QStringLiteral("State:"), txtState);
    field(6, QStringLiteral("Country:"), txtCountry);
    field(3, QStringLiteral("Postal Code:"), txtPostalCode);
    // The check boxes carry their own text, so they span both columns and advance row themselves
    // instead of going through field.
    left->addWidget(chkContactPrivate, row++, 0, 1, 2);
    left->addWidget(chkColorCode, row++, 0, 1, 2);
    left->addWidget(chkIsClosed, row++, 0, 1, 2);
    field(7, QStringLiteral("Keywords:"), txtKeywordSet);
    field(13, QStringLiteral("Log Type:"), cboLogType);
    field(17, QStringLiteral("Proximity:"), txtProximity);
    left->addWidget(fraFrame[1], row++, 0, 1, 2);
    // By now row is one past the last used row: 15 fields and boxes plus the clone frame fill rows
    // 0 to 15, so row 16 is empty. Giving it the stretch collects spare height at the bottom and
    // keeps the fields together at the top.
    left->setRowStretch(row, 1);

    // Tab pages.
    // Two rows of tabs: in one row the seven tabs set the window's width, edge to edge.
    tsTab = named(new TabStrip, QStringLiteral("tsTab"));
    // The order here fixes the page numbers, as entry 0 becomes page 1. The doubled ampersand is
    // Qt's escape for showing a single one instead of marking a shortcut key.
    const char* tabs[] = {"Rating, Ranking and Notes", "Extra Contacts", "Linked Documents", "Log Notes && Directions",
                          "Guest List Text",           "Keywords",       "Open Table"};
    for (int page = 1; page <= 7; ++page) {
        const int at = tsTab->addTab(QLatin1String(tabs[page - 1]));
        // Tab positions start at 0 and pages at 1, so the page number is kept as tab data. The
        // first tab has position 0 and data 1, which is the index to use with picFrame.
        tsTab->setTabData(at, page);
        picFrame[page] = named(new QWidget, indexed("picFrame", page));
    }

    // 1: rating, ranking and notes.
    fraRating = named(new QGroupBox(QStringLiteral("Rate this Contact ")), QStringLiteral("fraRating"));
    auto* ratingLayout = new QGridLayout(fraRating);
    // Button 0 is the unrated choice and gets no stars, so this loop leaves imgRating[0] unset.
    // For the others the label repeats the star character i times: i = 3 gives three stars.
    for (int i = 0; i <= 5; ++i) {
        optRating[i] = named(new QRadioButton(i == 0 ? QStringLiteral("n/r") : QString()), indexed("optRating", i));
        ratingLayout->addWidget(optRating[i], i, 0);
        if (i > 0) {
            imgRating[i] = named(new QLabel(QString(i, QChar(0x2605))), indexed("imgRating", i));
            ratingLayout->addWidget(imgRating[i], i, 1);
        }
    }
    optRating[0]->setToolTip(QStringLiteral("(n/r = Not Rated)"));
    fraFrame[0] = named(new QGroupBox(QStringLiteral("Position on the Search List  (Rank)")), indexed("fraFrame", 0));
    auto* rankingLayout = new QVBoxLayout(fraFrame[0]);
    const char* rankings[] = {"At the Top", "Near the Top", "In the Middle", "Near the Bottom", "At the Bottom"};
    // Ranks run from 1 to 5 while the text array starts at 0, hence the i - 1. These buttons sit
    // in a different group box from the ratings, so Qt keeps the two choices independent of each
    // other.
    for (int i = 1; i <= 5; ++i) {
        optRanking[i] = named(new QRadioButton(QLatin1String(rankings[i - 1])), indexed("optRanking", i));
        rankingLayout->addWidget(optRanking[i]);
    }
    // Starting choices are "n/r" and "In the Middle", so both groups have a button selected from
    // the outset.
    optRating[0]->setChecked(true);
    optRanking[3]->setChecked(true);
    txtNotes = richBox("txtNotes");
    // Made together here but used on three pages: 2 belongs to the notes, 1 to the guest
    // information and 0 to the guest list text. The loop must stay ahead of the code that lays out
    // those pages.
    for (int i = 0; i <= 2; ++i) {
        cmdSpellCheck[i] = named(new QPushButton, indexed("cmdSpellCheck", i));
        cmdSpellCheck[i]->setIcon(CachedStandardIcon(QStyle::SP_DialogApplyButton));
        cmdSpellCheck[i]->setToolTip(QStringLiteral("Check Spelling"));
    }
    {
        auto* page = new QGridLayout(picFrame[1]);
        page->addWidget(fraRating, 0, 0);
        page->addWidget(fraFrame[0], 0, 1);
        page->addWidget(caption(9, QStringLiteral("Additional Information or Notes:")), 1, 0, 1, 2);
        page->addWidget(cmdSpellCheck[2], 1, 2, Qt::AlignRight);
        page->addWidget(txtNotes, 2, 0, 1, 3);
    }

    // 2: extra contacts.
    grdContactInfo = named(new MSFlexGrid, QStringLiteral("grdContactInfo"));
    txtOverlay = named(new QPlainTextEdit, QStringLiteral("txtOverlay"));
    txtOverlay->setReadOnly(true);
    txtOverlay->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    txtOverlay->setVisible(false);
    imgDocLink = picture(QStringLiteral("imgDocLink"), QStringLiteral("Show Linked Document in Browser"),
                         QStyle::SP_DirLinkIcon);
    picContactPanel = named(new QWidget, QStringLiteral("picContactPanel"));
    cboContactType = named(new QComboBox, QStringLiteral("cboContactType"));
    txtContactNumber = box("txtContactNumber", 0);
    chkPubPriv = named(new QCheckBox(QStringLiteral("Private Entry (Shown Only to Authorized Users)")),
                       QStringLiteral("chkPubPriv"));
    // A contact number starts out marked private, unlike chkContactPrivate for the whole entry,
    // which is left unticked.
    chkPubPriv->setChecked(true);
    cmdSaveContact = button("cmdSaveContact", QStringLiteral("Save"));
    cmdClearType = button("cmdClearType", QStringLiteral("Clear"));
    cmdDeleteType = button("cmdDeleteType", QStringLiteral("Delete"));
    cmdTypeMnt = button("cmdTypeMnt", QStringLiteral("Maintain Contact Types"));
    lblContactTypeID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblContactTypeID"));
    lblTypeOfType = named(new QLabel, QStringLiteral("lblTypeOfType"));
    {
        auto* panel = new QGridLayout(picContactPanel);
        panel->addWidget(caption(10, QStringLiteral("Contact Type:")), 0, 0);
        panel->addWidget(cboContactType, 0, 1);
        panel->addWidget(caption(11, QStringLiteral("Number or Address:")), 1, 0);
        panel->addWidget(txtContactNumber, 1, 1);
        panel->addWidget(chkPubPriv, 2, 0, 1, 2);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {cmdSaveContact, cmdClearType, cmdDeleteType, cmdTypeMnt})
            buttons->addWidget(b);
        panel->addLayout(buttons, 3, 0, 1, 2);
        // The two hidden labels take up no room in the grid, but adding them gives them a parent
        // that will delete them.
        panel->addWidget(hidden(lblContactTypeID), 4, 0);
        panel->addWidget(hidden(lblTypeOfType), 4, 1);
        auto* page = new QGridLayout(picFrame[2]);
        page->addWidget(caption(4, QStringLiteral("Contact Information:")), 0, 0);
        page->addWidget(imgDocLink, 0, 1, Qt::AlignRight);
        page->addWidget(grdContactInfo, 1, 0, 1, 2);
        page->addWidget(picContactPanel, 2, 0, 1, 2);
        // Parented to the page but kept out of its layout, so the grid neither places nor sizes
        // it. Being the last child added, it is stacked above the other controls on the page and
        // can cover them when shown.
        txtOverlay->setParent(picFrame[2]);
    }

    // 3: linked documents.
    grdDocument = named(new MSFlexGrid, QStringLiteral("grdDocument"));
    cmdLinks = button("cmdLinks", QStringLiteral("Maintain Linked Documents"));
    cmdLinks->setToolTip(QStringLiteral("Link Document to this Contact"));
    txtGraphicFile = box("txtGraphicFile", 50);
    {
        auto* page = new QGridLayout(picFrame[3]);
        page->addWidget(caption(22, QStringLiteral("Double Click to View Linked Document:")), 0, 0, 1, 2);
        page->addWidget(grdDocument, 1, 0, 1, 2);
        page->addWidget(cmdLinks, 2, 0, 1, 2, Qt::AlignLeft);
        page->addWidget(caption(26, QStringLiteral("Itinerary Graphic File:")), 3, 0);
        page->addWidget(txtGraphicFile, 3, 1);
        // The captions below go in column 1 from row 4 down, in list order and not by index: 32 is
        // on row 4, 27 on row 5, and 28, created empty, on row 6.
        int line = 4;
        for (const auto& [index, text] :
             {std::pair{32, QStringLiteral("(Example:  TheRestaurant.gif)")},
              std::pair{27, QStringLiteral("Stored in the Images folder in")}, std::pair{28, QString()},
              std::pair{29, QStringLiteral("This graphic (no larger than 3 by 5 inches)")},
              std::pair{30, QStringLiteral("will print on the Guest Itinerary")}})
            page->addWidget(caption(index, text), line++, 1);
    }

    // 4: log notes and directions.
    txtGuestInfo = richBox("txtGuestInfo");
    lblCounter = named(new QLabel(QStringLiteral("250")), QStringLiteral("lblCounter"));
    txtDirections = richBox("txtDirections");
    {
        auto* page = new QGridLayout(picFrame[4]);
        page->addWidget(
            caption(20, QStringLiteral("Guest Information (Dress Code, etc. - Available on Logbook Entry Panel):")), 0,
            0);
        page->addWidget(lblCounter, 0, 1);
        page->addWidget(cmdSpellCheck[1], 0, 2);
        page->addWidget(txtGuestInfo, 1, 0, 1, 3);
        page->addWidget(caption(12, QStringLiteral("Directions (How to Get There):")), 2, 0, 1, 3);
        page->addWidget(txtDirections, 3, 0, 1, 3);
    }

    // 5: guest list text.
    txtGuestList = richBox("txtGuestList");
    chkGuestList = named(new QCheckBox(QStringLiteral("Print on Guest List")), QStringLiteral("chkGuestList"));
    imgPrintGL = picture(QStringLiteral("imgPrintGL"), QStringLiteral("DoubleClick to Print"),
                         QStyle::SP_FileDialogDetailedView);
    {
        auto* page = new QGridLayout(picFrame[5]);
        page->addWidget(caption(18, QStringLiteral("Information to Print on Special Guest List:")), 0, 0);
        page->addWidget(cmdSpellCheck[0], 0, 1);
        page->addWidget(txtGuestList, 1, 0, 1, 2);
        page->addWidget(chkGuestList, 2, 0);
        page->addWidget(imgPrintGL, 2, 1);
    }

    // 6: keywords.
    lstKeywords = named(new QListWidget, QStringLiteral("lstKeywords"));
    SetEmptyListNote(lstKeywords, EmptyListNoteText(QStringLiteral("Contact Keywords"),
                                                    AdministrationPane(QStringLiteral("Contact List Keywords"))));
    (new QVBoxLayout(picFrame[6]))->addWidget(lstKeywords);

    // 7: the booking service.
    txtOTRestaurantID = box("txtOTRestaurantID", 30);
    txtOTNeighborhood = box("txtOTNeighborhood", 30);
    txtOTCuisine = box("txtOTCuisine", 30);
    txtOTPrice = box("txtOTPrice", 30);
    txtOTHost = box("txtOTHost", 30);
    txtOTHost->setReadOnly(true);
    // The limit of 30 given to box also applies to setText, so a longer kBookingHost would be cut
    // to 30 characters.
    txtOTHost->setText(kBookingHost);
    {
        auto* page = new QGridLayout(picFrame[7]);
        int line = 0;
        for (const auto& [index, text, edit] : {std::tuple{14, QStringLiteral("Open Table ID:"), txtOTRestaurantID},
                                                std::tuple{23, QStringLiteral("Neighborhood:"), txtOTNeighborhood},
                                                std::tuple{24, QStringLiteral("Cuisine:"), txtOTCuisine},
                                                std::tuple{25, QStringLiteral("Price Range:"), txtOTPrice},
                                                std::tuple{31, QStringLiteral("Host URL:"), txtOTHost}}) {
            page->addWidget(caption(index, text), line, 0);
            page->addWidget(edit, line++, 1);
        }
        // Has to follow the loop, because lblCaption[31] is only set when caption runs there.
        // Hiding both the label and its field makes the whole row collapse.
        hidden(lblCaption[31]);
        hidden(txtOTHost);
        page->setRowStretch(line, 1);
    }

    auto* pages = new QGridLayout;
    pages->setContentsMargins(0, 0, 0, 0);
    // The seven pages share one grid cell, so just one should be visible at a time. Page 1 is left
    // showing; changing page means hiding the current one and showing another.
    for (int page = 1; page <= 7; ++page) {
        pages->addWidget(picFrame[page], 0, 0);
        if (page != 1)
            picFrame[page]->hide();
    }
    auto* right = new QVBoxLayout;
    right->addWidget(tsTab);
    right->addLayout(pages, 1);

    // Bottom bar.
    imgNext[1] = picture(indexed("imgNext", 1), QStringLiteral("Get previous contact"), QStyle::SP_ArrowBack);
    imgNext[0] = picture(indexed("imgNext", 0), QStringLiteral("Get next contact"), QStyle::SP_ArrowForward);
    imgPrint[0] = picture(indexed("imgPrint", 0), QStringLiteral("DoubleClick to Print Details"),
                          QStyle::SP_FileDialogDetailedView);
    imgPrint[1] = picture(indexed("imgPrint", 1), QStringLiteral("DoubleClick to Print Directions"),
                          QStyle::SP_FileDialogContentsView);
    imgReminder = picture(QStringLiteral("imgReminder"), QStringLiteral("Set a reminder for this entry"),
                          QStyle::SP_MessageBoxInformation);
    imgMap = picture(QStringLiteral("imgMap"), QStringLiteral("Create Printable Map with Directions"),
                     QStyle::SP_DriveNetIcon);
    // Hidden at the start although it is added to the bar below; the layout closes the gap until
    // it is shown.
    imgMap->setVisible(false);
    imgLogbook =
        picture(QStringLiteral("imgLogbook"), QStringLiteral("Create A Logbook Entry"), QStyle::SP_FileDialogNewFolder);
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdDelete = button("cmdDelete", QStringLiteral("&Delete"));
    // The shortcut letter is L because C is already taken by the Close button.
    cmdClear = button("cmdClear", QStringLiteral("C&lear"));
    cmdTickler = button("cmdTickler", QStringLiteral("Work With Status Messages"));
    cmdTickler->setEnabled(false);
    lblLastUpdated = named(new QLabel, QStringLiteral("lblLastUpdated"));
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{imgNext[1], imgNext[0], imgPrint[0], imgPrint[1], imgReminder,
                                                      imgMap, imgLogbook})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(caption(19, QStringLiteral("Last Updated:")));
    bottom->addWidget(lblLastUpdated);
    bottom->addStretch(1);
    for (QPushButton* b : {cmdTickler, cmdSave, cmdDelete, cmdClear, cmdExit})
        bottom->addWidget(b);

    // Hidden helpers.
    lblContactID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblContactID"));
    lblLanguageID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblLanguageID"));
    grdKeywordsS = named(new MSFlexGrid, QStringLiteral("grdKeywordsS"));
    grdTypesS = named(new MSFlexGrid, QStringLiteral("grdTypesS"));

    auto* header = new QHBoxLayout;
    header->addWidget(imgLogo);
    header->addWidget(lblCaption[21]);
    header->addStretch(1);
    auto* stamps = new QVBoxLayout;
    stamps->addWidget(lblWhoEntered);
    stamps->addWidget(lblWhenEntered);
    header->addLayout(stamps);
    // The element type is spelled out because the list mixes labels and grids, from which C++
    // can't deduce a common type. Placing these in the header gives them the form as parent,
    // though they are never seen there.
    for (QWidget* w : std::initializer_list<QWidget*>{lblContactID, lblLanguageID, grdKeywordsS, grdTypesS})
        header->addWidget(hidden(w));

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 3);
    // Attaching the nested layouts to this one makes the form the parent of the controls that
    // still have none, such as the left-hand fields, the pages and the bottom bar buttons.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);
    // An initial size only; the user can resize the window, and the body takes the extra height,
    // shared 2 to 3 in width between fields and pages.
    resize(1100, 660);
}
