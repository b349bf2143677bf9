// The Administration pane of the logbook categories: add, rename, merge and delete
// categories, save their flags, limit and texts, and open their designers.
#include "SearchCategoriesPart.h"

#include "FeatureWindows.h"
#include "SearchDesign.h"
#include "frmSearch.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <contacts/frmTickler.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/CategoryChanges.h>
#include <logbook/CategoryStore.h>
#include <logbook/frmDEFormD.h>
#include <logbook/frmDesignEdit.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/clsMousePtr.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <startup/OptionNames.h>

using DesignParts::button;
using DesignParts::named;
using DesignParts::px;
using SearchDesign::boldLabel;
using SearchDesign::listBox;
using SearchDesign::textBox;
using SearchDesign::usagePanel;

namespace {

// Lets an administrator maintain the logbook categories from one pane. Filling the pane reads the
// list, and choosing an entry loads its texts, flags and row version; the save sends these back
// with that version, so a change made elsewhere in between is noticed. Adding, replacing and
// deleting work by name or id and then reset the page, which reads the list again. One visible
// editor serves both the guest and the vendor text: two hidden boxes hold the texts, and
// m_editorShowsGuest tells which one the editor stands for. The actions on a chosen category
// depend on the list's selection, not just on the last id loaded.
const QString kAddCategory = QStringLiteral("Add Category");
const QString kGuestCaption = QStringLiteral("Guest Confirmation Text:");
const QString kVendorCaption = QStringLiteral("Vendor Confirmation Text:");
// Index in the window's lblCaption of the clickable caption above the text editor. Its text must
// agree with m_editorShowsGuest.
constexpr int kTextCaption = 28;

// Closing the question in another way than with OK counts as no, so callers can simply return on
// false.
bool proceed(const QString& question)
{
    return Prompt::msgBox(question, Prompt::Buttons::OkCancel) == Prompt::Answer::Ok;
}

// Asked when the replacement name is not yet in the list; mergeQuestion is asked when it names a
// different existing category.
QString renameQuestion(const QString& from, const QString& to)
{
    return QStringLiteral("The ") + from + QStringLiteral(" CURRENT and ARCHIVE entries will be changed to ") + to +
           QStringLiteral(".  The data entry panel and custom form definition will not change If you wish to proceed "
                          "with this change please select <OK>.  If you do not wish to proceed select <Cancel>.");
}

QString mergeQuestion(const QString& from, const QString& into)
{
    return QStringLiteral("The ") + from + QStringLiteral(" entries will be changed to ") + into +
           QStringLiteral(".  This means that all ") + from +
           QStringLiteral(" entries created using a User Defined Data Entry Panel must be assessed.  If the Panels are "
                          "not EXACTLY the same we will have problems displaying the ") +
           into + QStringLiteral(" Panels with the ") + from +
           QStringLiteral(" information.  If you wish to proceed with this change please select <OK>.  If you do not "
                          "wish to proceed select <Cancel>.");
}

} // namespace

SearchCategoriesPart::SearchCategoriesPart(frmSearch& frame) : w(frame) {}

// Creates the controls, lays them out and connects them last, so that the starting values set here
// do not run the handlers while other controls are still null.
void SearchCategoriesPart::buildCategoryPane(QWidget* pane)
{
    lstCategories = listBox(QStringLiteral("lstCategories"));
    lstCategories->setFixedWidth(px(3000));
    lblCategoryID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblCategoryID"));
    lblCategoryID->hide();
    txtCategory = textBox(QStringLiteral("txtCategory"), 50);
    txtReplaceCategory = textBox(QStringLiteral("txtReplaceCategory"), 50);
    auto* replaceCaption = named(new ClickLabel(QStringLiteral("Replace With:")), QStringLiteral("lblCaption"), 14);
    // Also registered with the window, because lstCategories_Click shows and hides the caption
    // through lblCaption[14].
    w.lblCaption[14] = replaceCaption;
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
    chkDayLogs = named(new QCheckBox(QStringLiteral("Allow Only")), QStringLiteral("chkDayLogs"));
    txtDayLogs = textBox(QStringLiteral("txtDayLogs"), 2);
    txtDayLogs->setText(QStringLiteral("0"));
    txtDayLogs->setAlignment(Qt::AlignCenter);
    txtDayLogs->setFixedWidth(px(450));
    // The filter works on key presses; cmdConfirmationText_Click still checks the number and its
    // range before saving.
    InstallKeyFilter(txtDayLogs, &AllowNumericKeys);
    chkLocked = named(new QCheckBox, QStringLiteral("chkLocked"));
    chkLocked->hide();
    auto* textCaption =
        named(new ClickLabel(QStringLiteral("Guest Confirmation Text:")), QStringLiteral("lblCaption"), 28);
    w.lblCaption[28] = textCaption;
    textCaption->setCursor(Qt::PointingHandCursor);
    txtConfirmationText = named(new QTextEdit, QStringLiteral("txtConfirmationText"));
    // The texts are kept and saved as plain text, so pasted formatting is not taken in.
    txtConfirmationText->setAcceptRichText(false);
    txtConfirmationText->setMinimumHeight(px(600));
    // Leads to eventFilter, which copies the editor into the hidden box of the shown text when the
    // focus leaves.
    txtConfirmationText->installEventFilter(this);
    SelectAllOnFocus(txtConfirmationText);
    // These two hidden boxes hold the guest and the vendor text while the editor shows one of
    // them. The save reads them, not the editor.
    txtConfText = named(new QPlainTextEdit, QStringLiteral("txtConfText"));
    txtConfText->hide();
    txtVenText = named(new QPlainTextEdit, QStringLiteral("txtVenText"));
    txtVenText->hide();
    cboTextDefinitions = named(new QComboBox, QStringLiteral("cboTextDefinitions"));
    cboTextDefinitions->setEditable(true);
    // The box is editable for the completion of typed names. NoInsert keeps a typed name from
    // becoming an entry, which would have no category id behind it.
    cboTextDefinitions->setInsertPolicy(QComboBox::NoInsert);
    InstallComboAutoComplete(cboTextDefinitions);
    cmdCloneText = button(QStringLiteral("cmdCloneText"), QStringLiteral("Clo&ne"));
    cmdConfirmationText =
        button(QStringLiteral("cmdConfirmationText"), QStringLiteral("Save Confirmation Text && Statuses"));
    cmdPanel = button(QStringLiteral("cmdPanel"), QStringLiteral("Work With Data Entry Panel"));
    cmdDEForm = button(QStringLiteral("cmdDEForm"), QStringLiteral("Work With Custom Form"));
    cmdTickler = button(QStringLiteral("cmdTickler"), QStringLiteral("Work With Status Messages"));
    // These need a category or a clone candidate first, so they start disabled. The casts give the
    // braced list a single element type.
    for (QWidget* control :
         {static_cast<QWidget*>(cmdCloneText), static_cast<QWidget*>(cmdConfirmationText),
          static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm), static_cast<QWidget*>(cmdTickler)})
        control->setEnabled(false);

    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("Category:")), 0, 0);
    names->addWidget(txtCategory, 0, 1);
    names->addWidget(w.lblCaption[14], 1, 0);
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
    right->addWidget(txtConfirmationText, 1);
    right->addLayout(clone);
    right->addLayout(actions);
    // Adding the hidden controls to the layout gives them the pane as parent, which then deletes
    // them; hidden widgets take up no room.
    for (QWidget* hidden : {static_cast<QWidget*>(lblCategoryID), static_cast<QWidget*>(chkLocked),
                            static_cast<QWidget*>(txtConfText), static_cast<QWidget*>(txtVenText)})
        right->addWidget(hidden);

    auto* left = new QVBoxLayout;
    left->addWidget(boldLabel(QStringLiteral("Log Book Categories:")));
    left->addWidget(lstCategories, 1);
    auto* layout = new QHBoxLayout(pane);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The signal also comes when the selection is emptied, as when the list is rebuilt, and then
    // there is no category to load.
    connect(lstCategories, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lstCategories->selectedItems().isEmpty())
            lstCategories_Click();
    });
    connect(txtCategory, &QLineEdit::textChanged, this, &SearchCategoriesPart::txtCategory_Change);
    // Only the user's edit enters replace mode; the page's own changes set the caption alone.
    connect(txtReplaceCategory, &QLineEdit::textEdited, this, &SearchCategoriesPart::txtReplaceCategory_Change);
    connect(txtReplaceCategory, &QLineEdit::textChanged, this, [this] {
        cmdAddCategory->setText(SearchAdminPart::replaces(txtReplaceCategory) ? QStringLiteral("Replace")
                                                                              : kAddCategory);
    });
    // The check boxes use clicked, which setChecked does not emit, so loading a category's flags
    // does not run these handlers.
    connect(chkAuthorized, &QCheckBox::clicked, this, &SearchCategoriesPart::chkAuthorized_Click);
    connect(chkRestriction, &QCheckBox::clicked, this, &SearchCategoriesPart::chkRestriction_Click);
    connect(chkDNP, &QCheckBox::clicked, this, &SearchCategoriesPart::chkDNP_Click);
    // Unlike the check boxes, this signal also comes when the page itself sets or clears the text.
    // Code that does so has to set button states and the default button afterwards.
    connect(txtConfirmationText, &QTextEdit::textChanged, this, &SearchCategoriesPart::txtConfirmationText_Change);
    connect(textCaption, &ClickLabel::clicked, this, [this] { lblCaption_Click(28); });
    // activated comes from the user's choice alone, so setting the index to -1 in a reset does not
    // enable the clone button.
    connect(cboTextDefinitions, &QComboBox::activated, this, &SearchCategoriesPart::cboTextDefinitions_Click);
    connect(cmdCloneText, &QPushButton::clicked, this, &SearchCategoriesPart::cmdCloneText_Click);
    connect(cmdConfirmationText, &QPushButton::clicked, this, &SearchCategoriesPart::cmdConfirmationText_Click);
    connect(cmdAddCategory, &QPushButton::clicked, this, &SearchCategoriesPart::cmdAddCategory_Click);
    connect(cmdDeleteCategory, &QPushButton::clicked, this, &SearchCategoriesPart::cmdDeleteCategory_Click);
    connect(cmdPanel, &QPushButton::clicked, this, &SearchCategoriesPart::cmdPanel_Click);
    connect(cmdDEForm, &QPushButton::clicked, this, &SearchCategoriesPart::cmdDEForm_Click);
    connect(cmdTickler, &QPushButton::clicked, this, &SearchCategoriesPart::cmdTickler_Click);
}

// Stores the text on the way and passes the event on, so the editor still handles its own loss of
// focus.
bool SearchCategoriesPart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtConfirmationText && event->type() == QEvent::FocusOut)
        txtConfirmationText_LostFocus();
    return QObject::eventFilter(watched, event);
}

void SearchCategoriesPart::fillCategoryPane()
{
    resetCategoryPage();
    // A failed read keeps the candidates already shown. After a good one the index goes back to
    // -1, because Qt makes the first entry added to an empty combo box the current one.
    if (const auto candidates = GetCloneCandidates()) {
        cboTextDefinitions->clear();
        for (const CategoryItem& item : *candidates)
            cboTextDefinitions->addItem(item.name, item.logTypeId);
        cboTextDefinitions->setCurrentIndex(-1);
    }
}

// m_categoryId keeps the last category loaded even after the selection is gone. If 12 was chosen
// and a reset then rebuilds the list, m_categoryId is still 12 but this returns 0, which callers
// take as no category.
qint32 SearchCategoriesPart::chosenCategoryId() const
{
    return lstCategories->selectedItems().isEmpty() ? 0 : m_categoryId;
}

// Fills the editor and both hidden boxes together and goes back to the guest text, so a vendor
// view left from the previous category cannot mix the two texts.
void SearchCategoriesPart::showCategoryTexts(const QString& guestText, const QString& vendorText)
{
    txtConfirmationText->setPlainText(guestText);
    txtConfText->setPlainText(guestText);
    txtVenText->setPlainText(vendorText);
    setEditorShowsGuest(true);
}

// Changes just the flag and the caption. The caller must put the matching text in the editor, or
// the next loss of focus stores it in the wrong box.
void SearchCategoriesPart::setEditorShowsGuest(bool guest)
{
    m_editorShowsGuest = guest;
    w.lblCaption[kTextCaption]->setText(guest ? kGuestCaption : kVendorCaption);
}

void SearchCategoriesPart::resetCategoryPage()
{
    txtCategory->clear();
    txtReplaceCategory->clear();
    txtConfirmationText->clear();
    cboTextDefinitions->setCurrentIndex(-1);
    // Has to follow the clearing of the editor: that runs txtConfirmationText_Change, which
    // enables the two designer buttons while the old category is still selected.
    for (QPushButton* categoryButton : {cmdPanel, cmdDEForm, cmdConfirmationText})
        categoryButton->setEnabled(false);
    // A failed read leaves the old list and its selection in place. A good one drops the
    // selection, so chosenCategoryId gives 0 until the user chooses again.
    if (const auto categories = GetAllCategories4Edit()) {
        lstCategories->clear();
        for (const CategoryItem& category : *categories) {
            auto* item = new QListWidgetItem(category.name, lstCategories);
            // The id travels with the entry; lstCategories_Click reads it back from the same role.
            item->setData(Qt::UserRole, category.logTypeId);
        }
    }
    txtCategory->setFocus();
}

// Also called by the save to show the record as stored after another user's change, which replaces
// unsaved edits on the page.
void SearchCategoriesPart::lstCategories_Click()
{
    const auto items = lstCategories->selectedItems();
    if (items.isEmpty() || w.admin().nobodyLoggedOn())
        return;
    txtCategory->setText(items.first()->text());
    const qint32 id = items.first()->data(Qt::UserRole).toInt();
    m_categoryId = id;
    lblCategoryID->setText(QString::number(id));

    const CategoryTexts texts = GetCategoryTexts(id);
    showCategoryTexts(texts.confirmation, texts.vendor);
    // The row version belongs to the settings read here and goes back with the save, so the two
    // must be taken from the same read.
    if (const auto settings = GetLogTypeSettings(id)) {
        m_categoryRowVersion = settings->rowVersion;
        chkAuthorized->setChecked(settings->isReserved);
        chkRestriction->setChecked(settings->restricted);
        chkDNP->setChecked(settings->dnpItinerary);
        chkLocked->setChecked(settings->mvciLocked);
        chkLogCatReadOnly->setChecked(settings->readOnly);
        // A stored limit of 0 means none: the box is unticked and the field shows 0. A limit of 3
        // ticks the box and shows 3.
        chkDayLogs->setChecked(settings->dayLogs > 0);
        txtDayLogs->setText(QString::number(settings->dayLogs));
    } else {
        chkAuthorized->setChecked(false);
    }
    picMessage->hide();

    // Leaves replace mode: the add button's caption follows the emptied box.
    txtReplaceCategory->clear();
    // Undoes what replace mode switched off, including the restriction box and the clone list,
    // which a page reset does not enable again.
    for (QWidget* control : {static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm),
                             static_cast<QWidget*>(cmdConfirmationText), static_cast<QWidget*>(cmdTickler),
                             static_cast<QWidget*>(chkRestriction), static_cast<QWidget*>(cboTextDefinitions)})
        control->setEnabled(true);
    txtConfirmationText->setReadOnly(false);

    // A category with a locked panel line keeps its name and its existence at such a property.
    if (GetBooleanValue(BoolOption::kMVCIProperty)) {
        const bool locked = CheckForMVCILocked(id);
        w.lblCaption[14]->setVisible(!locked);
        txtReplaceCategory->setVisible(!locked);
        cmdDeleteCategory->setVisible(!locked);
    }
}

// The usage panel speaks of the category whose deletion was tried, so it goes as soon as the name
// changes.
void SearchCategoriesPart::txtCategory_Change()
{
    picMessage->hide();
    w.setDefaultButton(cmdAddCategory);
}

// Runs on typing, not on the page's own changes. In replace mode just the names matter, so the
// flag, texts and designers are switched off; choosing a category in the list brings them back,
// while emptying the box restores only the add caption.
void SearchCategoriesPart::txtReplaceCategory_Change()
{
    chkRestriction->setChecked(false);
    chkRestriction->setEnabled(false);
    txtConfirmationText->clear();
    txtConfirmationText->setReadOnly(true);
    // Comes after the editor is cleared, because the clearing can enable the designer buttons
    // again through txtConfirmationText_Change. The default button is set last for the same
    // reason, as that handler gives it to the save button.
    for (QWidget* control : {static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm),
                             static_cast<QWidget*>(cmdConfirmationText), static_cast<QWidget*>(cboTextDefinitions)})
        control->setEnabled(false);
    cmdAddCategory->setText(SearchAdminPart::replaces(txtReplaceCategory) ? QStringLiteral("Replace") : kAddCategory);
    w.setDefaultButton(cmdAddCategory);
}

void SearchCategoriesPart::chkAuthorized_Click()
{
    w.setDefaultButton(cmdConfirmationText);
}

void SearchCategoriesPart::chkRestriction_Click()
{
    w.setDefaultButton(cmdConfirmationText);
}

void SearchCategoriesPart::chkDNP_Click()
{
    w.setDefaultButton(cmdConfirmationText);
}

void SearchCategoriesPart::txtConfirmationText_Change()
{
    // The designers work on the chosen category only.
    if (chosenCategoryId() != 0) {
        cmdPanel->setEnabled(true);
        cmdDEForm->setEnabled(true);
    }
    w.setDefaultButton(cmdConfirmationText);
}

// Also stores an empty text, which is how a text is removed. The save calls it directly as well,
// since a save started with the Enter key need not take the focus from the editor.
void SearchCategoriesPart::txtConfirmationText_LostFocus()
{
    QPlainTextEdit* kept = m_editorShowsGuest ? txtConfText : txtVenText;
    kept->setPlainText(txtConfirmationText->toPlainText());
}

// Caption 28 swaps the two texts; another index just counts as activity. With guest text A in the
// editor and B in the vendor box, a click stores A in txtConfText, shows B and changes the caption
// to the vendor one. The flag turns last, after both copies have used the old side.
void SearchCategoriesPart::lblCaption_Click(int index)
{
    gLastActivity = Clock::now();
    if (index != kTextCaption)
        return;
    const QString text = txtConfirmationText->toPlainText();
    // An emptied editor keeps the text it showed; leaving the editor is what stores an emptying.
    const bool showsGuest = m_editorShowsGuest;
    if (!text.trimmed().isEmpty())
        (showsGuest ? txtConfText : txtVenText)->setPlainText(text);
    txtConfirmationText->setPlainText((showsGuest ? txtVenText : txtConfText)->toPlainText());
    setEditorShowsGuest(!showsGuest);
}

void SearchCategoriesPart::cboTextDefinitions_Click()
{
    cmdCloneText->setEnabled(true);
}

// Copies the candidate's texts into the page only. The chosen category and its row version stay
// the same, so the texts belong to that category once the user saves.
void SearchCategoriesPart::cmdCloneText_Click()
{
    if (w.admin().nobodyLoggedOn() || cboTextDefinitions->currentIndex() < 0)
        return;
    const CategoryTexts texts = GetCategoryTexts(cboTextDefinitions->currentData().toInt());
    showCategoryTexts(texts.confirmation, texts.vendor);
}

// Saves both texts, the flags and the daily limit in one record. The rights are tested first, and
// without a selected category nothing happens.
void SearchCategoriesPart::cmdConfirmationText_Click()
{
    if (w.admin().paneRefusedAtClick(2))
        return;
    const qint32 id = chosenCategoryId();
    if (id == 0)
        return;
    // The editor's text counts, as when the button takes the focus from it.
    txtConfirmationText_LostFocus();
    // Stays 0, for no limit, when the box is unticked, whatever number the field still shows.
    qint32 dayLogs = 0;
    if (chkDayLogs->isChecked()) {
        bool ok = false;
        dayLogs = txtDayLogs->text().trimmed().toInt(&ok);
        // With the box ticked, an empty field fails the conversion and 0 fails the range test; 07
        // is accepted as 7.
        if (!ok || dayLogs < 1 || dayLogs > kMaxDayLogs) {
            Prompt::msgBox(QStringLiteral("Please enter a number ranging from 1 to 99 in this field."));
            txtDayLogs->setFocus();
            return;
        }
    }
    // The prepared text goes back into the hidden box, while the record below takes the local
    // string and not the box's content.
    QString guestText = txtConfText->toPlainText();
    txtConfText->setPlainText(PrepareSQLText(guestText, false));
    QString vendorText = txtVenText->toPlainText();
    txtVenText->setPlainText(PrepareSQLText(vendorText, false));
    // The values are matched by position: restriction comes before authorized, then the itinerary
    // flag and read only. Swapping two of these booleans would still compile and save the wrong
    // flags.
    CategoryFlags flags{id,
                        guestText,
                        vendorText,
                        chkRestriction->checkState() != Qt::Unchecked,
                        chkAuthorized->checkState() != Qt::Unchecked,
                        chkDNP->checkState() != Qt::Unchecked,
                        chkLogCatReadOnly->checkState() != Qt::Unchecked,
                        dayLogs,
                        m_categoryRowVersion};
    QSqlError failure;
    // After a save the version is taken over from the record, so a second save without reloading
    // is compared with the current one. If the record was changed meanwhile and the user accepts
    // the offer, the stored category is loaded over the edits; other failures leave the page as it
    // is.
    if (UpdateCategoryFlags(flags, &failure))
        m_categoryRowVersion = flags.rowVersion;
    else if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("category")))
        lstCategories_Click();
}

// The replace box decides the action: empty or blank adds the name, otherwise the named category
// is renamed or merged. Cancelling a question or giving a blank name returns without a reset, so
// the typed names stay for correction.
void SearchCategoriesPart::cmdAddCategory_Click()
{
    if (w.admin().paneRefusedAtClick(2))
        return;
    clsMousePtr busy;
    const QString name = txtCategory->text();
    if (!SearchAdminPart::replaces(txtReplaceCategory)) {
        if (name.trimmed().isEmpty()) {
            Prompt::msgBox(QStringLiteral("Cannot Add a Blank Category."));
            return;
        }
        // GetTheCategory returns true when the name is not in the list, so true means free to add
        // here, and below it means there is nothing to replace.
        if (!GetTheCategory(name))
            Prompt::msgBox(QStringLiteral("The Category already exists in the list of available categories."));
        else
            InsertCategory(name);
        resetCategoryPage();
        return;
    }

    const QString replacement = txtReplaceCategory->text();
    if (name.trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Cannot Replace a Blank Category."));
        return;
    }
    if (GetTheCategory(name)) {
        Prompt::msgBox(QStringLiteral("The Category Code to be replaced does not\rexist in the list of available "
                                      "categories."));
        resetCategoryPage();
        return;
    }
    // Three cases. Theatre to an unlisted Shows is a rename after a question. Where the list
    // already answers for the new name, theatre to Theatre is a rename without a question, and
    // Theatre to a listed Tours is a merge. The letter case test must come before the merge, or a
    // category would be merged into itself.
    if (GetTheCategory(replacement)) {
        // A new name: the category and its entries take it.
        if (!proceed(renameQuestion(name, replacement)))
            return;
        RenameCategory(name, replacement);
    } else if (name.trimmed().compare(replacement.trimmed(), Qt::CaseInsensitive) == 0) {
        // The same category in another letter case.
        RenameCategory(name, replacement);
    } else {
        // Another category: the entries move there and this category goes.
        if (!proceed(mergeQuestion(name, replacement)))
            return;
        MergeCategory(name, replacement);
    }
    resetCategoryPage();
}

void SearchCategoriesPart::cmdDeleteCategory_Click()
{
    if (w.admin().paneRefusedAtClick(2))
        return;
    const qint32 id = chosenCategoryId();
    if (id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Logbook Category you wish to Delete."));
        txtCategory->setFocus();
        return;
    }
    // Counts by the name in the list, not the one in the edit box, which may have been changed
    // since. One entry is enough to stop the deletion and show the panel with the count.
    if (const qint32 entries = CountCategories(lstCategories->selectedItems().first()->text()); entries >= 1) {
        lblCountCategories->setText(QString::number(entries));
        picMessage->show();
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Logbook Category, \rthe Custom Form, the Data Entry "
                                      "Design and\rthe Confirmation Text Entry.\rPress <No> if you DO NOT wish to "
                                      "delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    // Reached only with no entries counted and an explicit Yes. The reset then drops the deleted
    // id from the selection.
    DeleteCategory(id);
    resetCategoryPage();
}

void SearchCategoriesPart::cmdPanel_Click()
{
    // A modal window runs its own event loop, so mPanelOpen stops a second press from opening
    // another designer on top of the first.
    if (w.admin().nobodyLoggedOn() || mPanelOpen || chosenCategoryId() == 0)
        return;
    mPanelOpen = true;
    {
        // The inner block destroys the designer before the flag is released and the activity time
        // is set. Setting the time after closing keeps the time spent in the designer from
        // counting as idle.
        frmDesignEdit designer(chosenCategoryId(), txtCategory->text(), chkLocked->isChecked(), &w);
        Prompt::showModal(&designer);
    }
    mPanelOpen = false;
    gLastActivity = Clock::now();
}

void SearchCategoriesPart::cmdDEForm_Click()
{
    if (w.admin().nobodyLoggedOn() || chosenCategoryId() == 0)
        return;
    {
        frmDEFormD designer(chosenCategoryId(), txtCategory->text(), &w);
        Prompt::showModal(&designer);
    }
    gLastActivity = Clock::now();
}

void SearchCategoriesPart::cmdTickler_Click()
{
    if (w.admin().nobodyLoggedOn() || chosenCategoryId() == 0)
        return;
    // The window is told its owner by a key of L and the category id, so category 12 gives L12.
    // Form_Load is called here, before the window is shown.
    frmTickler tickler(QStringLiteral("L") + QString::number(chosenCategoryId()), &w);
    tickler.Form_Load();
    Prompt::showModal(&tickler);
}
