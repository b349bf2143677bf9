// The design of the Administration pane of the logbook categories.
#include "frmSearch.h"

#include "SearchDesign.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>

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
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;
using SearchDesign::boldLabel;
using SearchDesign::listBox;
using SearchDesign::textBox;
using SearchDesign::usagePanel;

} // namespace

// Builds the pane for editing log book categories on the widget it is given. It works in three
// stages: create the controls and set their starting state, arrange them in nested layouts, then
// connect their signals to the form's handlers. The order matters, since the layouts and
// connections use the member pointers that the first stage fills, and starting values set before
// the connections do not run the handlers. The list stands on the left at a fixed width, while the
// right column holds the names, flags, confirmation text and action buttons and takes the
// remaining width.
void frmSearch::buildCategoryPane(QWidget* pane)
{
    lstCategories = listBox(QStringLiteral("lstCategories"));
    lstCategories->setFixedWidth(px(3000));
    // A hidden label that starts at "0", so its text reads as a number before any category has
    // been picked.
    lblCategoryID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCategoryID"));
    lblCategoryID->hide();
    txtCategory = textBox(QStringLiteral("txtCategory"), 50);
    txtReplaceCategory = textBox(QStringLiteral("txtReplaceCategory"), 50);
    auto* replaceCaption = named(new ClickLabel(QStringLiteral("Replace With:")), QStringLiteral("lblCaption"), 14);
    // The caption goes into the form's shared lblCaption array, and the layout below reads it back
    // from slot 14, so this assignment must come first. The click handler is given the same 14;
    // change the number in all these places together.
    lblCaption[14] = replaceCaption;
    connect(replaceCaption, &ClickLabel::clicked, this, [this] { lblCaption_Click(14); });
    cmdAddCategory = button(QStringLiteral("cmdAddCategory"), QStringLiteral("Add Category"));
    cmdDeleteCategory = button(QStringLiteral("cmdDeleteCategory"), QStringLiteral("Delete"));
    picMessage = usagePanel(QStringLiteral("picMessage"), lblCountCategories, QStringLiteral("lblCountCategories"),
                            QStringLiteral("Log Book entries using this Category."),
                            QStringLiteral("We will Not Delete this Category. You may wish to Replace these entries "
                                           "with another category."));
    chkAuthorized = named(new QCheckBox(QStringLiteral("Check if this is for Authorized Users Only")),
                          QStringLiteral("chkAuthorized"));
    chkRestriction = named(new QCheckBox(QStringLiteral("Check if this is a Restricted Category")),
                           QStringLiteral("chkRestriction"));
    chkDNP = named(new QCheckBox(QStringLiteral("Do Not Print on Guest Itinerary")), QStringLiteral("chkDNP"));
    chkLogCatReadOnly = named(new QCheckBox(QStringLiteral("Check here to make Category Read Only.")),
                              QStringLiteral("chkLogCatReadOnly"));
    // The check box, the number box and a label added in the layout read as one sentence: "Allow
    // Only 0 Logbook Entries per Day" with the starting value.
    chkDayLogs = named(new QCheckBox(QStringLiteral("Allow Only")), QStringLiteral("chkDayLogs"));
    txtDayLogs = textBox(QStringLiteral("txtDayLogs"), 2);
    txtDayLogs->setText(QStringLiteral("0"));
    txtDayLogs->setAlignment(Qt::AlignCenter);
    txtDayLogs->setFixedWidth(px(450));
    InstallKeyFilter(txtDayLogs, &AllowNumericKeys);
    chkLocked = named(new QCheckBox, QStringLiteral("chkLocked"));
    chkLocked->hide();
    auto* textCaption =
        named(new ClickLabel(QStringLiteral("Guest Confirmation Text:")), QStringLiteral("lblCaption"), 28);
    lblCaption[28] = textCaption;
    textCaption->setCursor(Qt::PointingHandCursor);
    txtConfirmationText = named(new QTextEdit, QStringLiteral("txtConfirmationText"));
    // Pasted or dropped text loses its formatting, so the box holds plain text only.
    txtConfirmationText->setAcceptRichText(false);
    txtConfirmationText->setMinimumHeight(px(600));
    txtConfirmationText->installEventFilter(this);
    SelectAllOnFocus(txtConfirmationText);
    txtConfText = named(new QPlainTextEdit, QStringLiteral("txtConfText"));
    txtConfText->hide();
    txtVenText = named(new QPlainTextEdit, QStringLiteral("txtVenText"));
    txtVenText->hide();
    cboTextDefinitions = named(new QComboBox, QStringLiteral("cboTextDefinitions"));
    // The user can type in the box to find an entry, but NoInsert keeps Enter from adding the
    // typed text to the list as a new item.
    cboTextDefinitions->setEditable(true);
    cboTextDefinitions->setInsertPolicy(QComboBox::NoInsert);
    InstallComboAutoComplete(cboTextDefinitions);
    cmdCloneText = button(QStringLiteral("cmdCloneText"), QStringLiteral("Clo&ne"));
    // The doubled ampersand shows as a single "&"; one alone would mark a keyboard shortcut, as it
    // does for the "n" in "Clo&ne".
    cmdConfirmationText =
        button(QStringLiteral("cmdConfirmationText"), QStringLiteral("Save Confirmation Text && Statuses"));
    cmdPanel = button(QStringLiteral("cmdPanel"), QStringLiteral("Work With Data Entry Panel"));
    cmdDEForm = button(QStringLiteral("cmdDEForm"), QStringLiteral("Work With Custom Form"));
    cmdTickler = button(QStringLiteral("cmdTickler"), QStringLiteral("Work With Status Messages"));
    // These five buttons start disabled, and nothing in this method enables them again.
    for (QWidget* control :
         {static_cast<QWidget*>(cmdCloneText), static_cast<QWidget*>(cmdConfirmationText),
          static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm), static_cast<QWidget*>(cmdTickler)})
        control->setEnabled(false);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Category:")), 0, 0);
    names->addWidget(txtCategory, 0, 1);
    names->addWidget(lblCaption[14], 1, 0);
    names->addWidget(txtReplaceCategory, 1, 1);
    auto* nameButtons = new QHBoxLayout;
    nameButtons->addWidget(cmdAddCategory);
    nameButtons->addWidget(cmdDeleteCategory);
    nameButtons->addStretch(1);
    auto* dayLogs = new QHBoxLayout;
    dayLogs->setSpacing(px(60));
    dayLogs->addWidget(chkDayLogs);
    dayLogs->addWidget(txtDayLogs);
    dayLogs->addWidget(new QLabel(QStringLiteral("Logbook Entries per Day")));
    dayLogs->addStretch(1);
    auto* caption = new QHBoxLayout;
    caption->addWidget(textCaption);
    caption->addWidget(new QLabel(QStringLiteral("<-- Click to Change")));
    caption->addStretch(1);
    auto* clone = new QHBoxLayout;
    clone->addWidget(new QLabel(QStringLiteral("Select Clone Candidate:")));
    clone->addWidget(cboTextDefinitions, 1);
    clone->addWidget(cmdCloneText);
    auto* actions = new QGridLayout;
    // The save button spans both columns of the grid; the three "Work With" buttons fill the cells
    // below it.
    actions->addWidget(cmdConfirmationText, 0, 0, 1, 2);
    actions->addWidget(cmdPanel, 1, 0);
    actions->addWidget(cmdDEForm, 1, 1);
    actions->addWidget(cmdTickler, 2, 0);

    auto* right = new QVBoxLayout;
    right->setSpacing(px(45));
    right->addLayout(names);
    right->addLayout(nameButtons);
    right->addWidget(picMessage);
    for (QCheckBox* flag : {chkAuthorized, chkRestriction, chkDNP, chkLogCatReadOnly})
        right->addWidget(flag);
    right->addLayout(dayLogs);
    right->addLayout(caption);
    // This is the only item in the right column with a stretch factor, so the confirmation text
    // takes the spare height when the window grows.
    right->addWidget(txtConfirmationText, 1);
    right->addLayout(clone);
    right->addLayout(actions);
    // Hidden controls take no space in a layout, but adding them makes the pane their parent, so
    // they are destroyed with it and cannot appear as separate windows if shown. The casts are
    // needed because the list mixes a label, a check box and text boxes, and a braced list in a
    // loop needs one common type.
    for (QWidget* hidden : {static_cast<QWidget*>(lblCategoryID), static_cast<QWidget*>(chkLocked),
                            static_cast<QWidget*>(txtConfText), static_cast<QWidget*>(txtVenText)})
        right->addWidget(hidden);

    auto* left = new QVBoxLayout;
    left->addWidget(boldLabel(QStringLiteral("Log Book Categories:")));
    left->addWidget(lstCategories, 1);
    // Constructing the layout with the pane installs it there. Adding the left and right columns
    // to it then gives their widgets the pane as parent.
    auto* layout = new QHBoxLayout(pane);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The signal also fires when the selection is cleared, for example when the list is emptied,
    // so the handler runs only if an item is selected. Selecting a row from code triggers it just
    // as a user's click does.
    connect(lstCategories, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstCategories->selectedItems().isEmpty())
            lstCategories_Click();
    });
    // textChanged also fires when code sets the text, so txtCategory_Change runs when a category's
    // name is loaded into the box as well as when the user types.
    connect(txtCategory, &QLineEdit::textChanged, this, &frmSearch::txtCategory_Change);
    // Only the user's edit enters replace mode; the page's own changes set the caption alone.
    connect(txtReplaceCategory, &QLineEdit::textEdited, this, &frmSearch::txtReplaceCategory_Change);
    // One button serves both actions, and its caption follows the trimmed text: "  Dinner" gives
    // "Replace", while three spaces trim to nothing and give "Add Category". Clearing the box from
    // code therefore restores the caption too.
    connect(txtReplaceCategory, &QLineEdit::textChanged, this, [this](const QString& text) {
        cmdAddCategory->setText(text.trimmed().isEmpty() ? QStringLiteral("Add Category") : QStringLiteral("Replace"));
    });
    // clicked is used for the check boxes because setChecked does not emit it. Code can load a
    // category's flags into them without running these handlers.
    connect(chkAuthorized, &QCheckBox::clicked, this, &frmSearch::chkAuthorized_Click);
    connect(chkRestriction, &QCheckBox::clicked, this, &frmSearch::chkRestriction_Click);
    connect(chkDNP, &QCheckBox::clicked, this, &frmSearch::chkDNP_Click);
    // Unlike the check boxes, this signal also fires when code fills the text, so the handler must
    // expect calls that are not the user's edits.
    connect(txtConfirmationText, &QTextEdit::textChanged, this, &frmSearch::txtConfirmationText_Change);
    connect(textCaption, &ClickLabel::clicked, this, [this] { lblCaption_Click(28); });
    // activated fires only when the user picks an entry, even the one already current; filling the
    // list or setting the index from code does not run the handler.
    connect(cboTextDefinitions, &QComboBox::activated, this, &frmSearch::cboTextDefinitions_Click);
    connect(cmdCloneText, &QPushButton::clicked, this, &frmSearch::cmdCloneText_Click);
    connect(cmdConfirmationText, &QPushButton::clicked, this, &frmSearch::cmdConfirmationText_Click);
    connect(cmdAddCategory, &QPushButton::clicked, this, &frmSearch::cmdAddCategory_Click);
    connect(cmdDeleteCategory, &QPushButton::clicked, this, &frmSearch::cmdDeleteCategory_Click);
    connect(cmdPanel, &QPushButton::clicked, this, &frmSearch::cmdPanel_Click);
    connect(cmdDEForm, &QPushButton::clicked, this, &frmSearch::cmdDEForm_Click);
    connect(cmdTickler, &QPushButton::clicked, this, &frmSearch::cmdTickler_Click);
}
