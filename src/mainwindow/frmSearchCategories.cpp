// The Administration pane of the logbook categories: add, rename, merge and delete
// categories, save their flags, limit and texts, and open their designers.
#include "frmSearch.h"

#include "FeatureWindows.h"

#include <common/Clock.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <contacts/TicklerStore.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/CategoryChanges.h>
#include <logbook/CategoryStore.h>
#include <logbook/frmDEFormD.h>
#include <logbook/frmDesignEdit.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/clsMousePtr.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The button's caption is also its mode: cmdAddCategory_Click compares the caption with this text
// to tell adding from replacing. A caption set elsewhere has to match it to the letter, or the
// click takes the replace path.
const QString kAddCategory = QStringLiteral("Add Category");
// The caption over the editor records which of the two texts is on show. Handlers compare with
// this constant, and a caption that differs from it counts as the vendor side.
const QString kGuestCaption = QStringLiteral("Guest Confirmation Text:");
const QString kVendorCaption = QStringLiteral("Vendor Confirmation Text:");
// Index in lblCaption of the caption that a click turns between the guest and the vendor text.
constexpr int kTextCaption = 28;

bool proceed(const QString& question)
{
    return Prompt::msgBox(question, Prompt::Buttons::OkCancel) == Prompt::Answer::Ok;
}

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

// Gives 0 when no category is chosen. The list's selection is tested first because
// resetCategoryPage empties the list but leaves lblCategoryID as it was; the label alone would
// still name the category chosen before, even one just deleted.
qint32 frmSearch::chosenCategoryId() const
{
    if (lstCategories->selectedItems().isEmpty())
        return 0;
    bool ok = false;
    const qint32 id = lblCategoryID->text().toInt(&ok);
    return ok ? id : 0;
}

// One editor serves two texts. txtConfText and txtVenText hold the guest and the vendor text,
// while txtConfirmationText shows one of them. The caption has to go back to the guest side here,
// since txtConfirmationText_LostFocus goes by it when it decides which box receives the editor's
// text.
void frmSearch::showCategoryTexts(const QString& guestText, const QString& vendorText)
{
    txtConfirmationText->setPlainText(guestText);
    txtConfText->setPlainText(guestText);
    txtVenText->setPlainText(vendorText);
    lblCaption[kTextCaption]->setText(kGuestCaption);
}

// Brings the pane back to having no category chosen; the add, replace and delete handlers end with
// it, so the list shows the stored names again.
void frmSearch::resetCategoryPage()
{
    txtCategory->clear();
    txtReplaceCategory->clear();
    txtConfirmationText->clear();
    cboTextDefinitions->setCurrentIndex(-1);
    for (QPushButton* categoryButton : {cmdPanel, cmdDEForm, cmdConfirmationText})
        categoryButton->setEnabled(false);
    // The list is emptied only once the new categories are at hand; if the read gives nothing, the
    // old entries stay.
    if (const auto categories = GetAllCategories4Edit()) {
        lstCategories->clear();
        for (const CategoryItem& category : *categories) {
            auto* item = new QListWidgetItem(category.name, lstCategories);
            item->setData(Qt::UserRole, category.logTypeId);
        }
    }
    txtCategory->setFocus();
}

// Loads the chosen category into the pane. cmdConfirmationText_Click calls it too, to show the
// stored record again after a save met a changed one.
void frmSearch::lstCategories_Click()
{
    const auto items = lstCategories->selectedItems();
    if (items.isEmpty() || nobodyLoggedOn())
        return;
    txtCategory->setText(items.first()->text());
    // The id travels in the item's UserRole data, put there by resetCategoryPage, and goes on to
    // lblCategoryID, from which chosenCategoryId reads it.
    const qint32 id = items.first()->data(Qt::UserRole).toInt();
    lblCategoryID->setText(QString::number(id));

    const CategoryTexts texts = GetCategoryTexts(id);
    showCategoryTexts(texts.confirmation, texts.vendor);
    if (const auto settings = GetLogTypeSettings(id)) {
        // Kept for the next save: cmdConfirmationText_Click hands this version to
        // UpdateCategoryFlags along with the values.
        m_categoryRowVersion = settings->rowVersion;
        chkAuthorized->setChecked(settings->isReserved);
        chkRestriction->setChecked(settings->restricted);
        chkDNP->setChecked(settings->dnpItinerary);
        chkLocked->setChecked(settings->mvciLocked);
        chkLogCatReadOnly->setChecked(settings->readOnly);
        // One stored number feeds two controls: 0 leaves the box unticked, while 7 ticks it and
        // shows 7 beside it.
        chkDayLogs->setChecked(settings->dayLogs > 0);
        txtDayLogs->setText(QString::number(settings->dayLogs));
    } else {
        chkAuthorized->setChecked(false);
    }
    picMessage->hide();

    // Leaves replace mode: the add button's caption follows the emptied box.
    txtReplaceCategory->clear();
    // This has to come after the clearing above, because txtReplaceCategory_Change disables
    // several of these controls and makes the editor read-only.
    for (QWidget* control : {static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm),
                             static_cast<QWidget*>(cmdConfirmationText), static_cast<QWidget*>(cmdTickler),
                             static_cast<QWidget*>(chkRestriction), static_cast<QWidget*>(cboTextDefinitions)})
        control->setEnabled(true);
    txtConfirmationText->setReadOnly(false);

    // A category with a locked panel line keeps its name and its existence at such a property.
    if (GetBooleanValue(BoolOption::kMVCIProperty)) {
        // Visibility is set in both directions, so an unlocked category chosen after a locked one
        // brings the three controls back. With the option off it is not touched.
        const bool locked = CheckForMVCILocked(id);
        lblCaption[14]->setVisible(!locked);
        txtReplaceCategory->setVisible(!locked);
        cmdDeleteCategory->setVisible(!locked);
    }
}

void frmSearch::txtCategory_Change()
{
    picMessage->hide();
    setDefaultButton(cmdAddCategory);
}

// Naming a replacement puts the pane in replace mode: flags, text and designers belong to a single
// chosen category and are switched off. Emptying the box by hand restores the button's caption but
// not these controls; choosing a category in the list enables them again.
void frmSearch::txtReplaceCategory_Change()
{
    chkRestriction->setChecked(false);
    chkRestriction->setEnabled(false);
    txtConfirmationText->clear();
    txtConfirmationText->setReadOnly(true);
    for (QWidget* control : {static_cast<QWidget*>(cmdPanel), static_cast<QWidget*>(cmdDEForm),
                             static_cast<QWidget*>(cmdConfirmationText), static_cast<QWidget*>(cboTextDefinitions)})
        control->setEnabled(false);
    // Blanks do not count as a replacement: "  " trims to nothing and keeps the add caption, while
    // "Taxi" gives "Replace". cmdAddCategory_Click reads its mode from this caption.
    cmdAddCategory->setText(txtReplaceCategory->text().trimmed().isEmpty() ? kAddCategory : QStringLiteral("Replace"));
    setDefaultButton(cmdAddCategory);
}

void frmSearch::chkAuthorized_Click()
{
    setDefaultButton(cmdConfirmationText);
}

void frmSearch::chkRestriction_Click()
{
    setDefaultButton(cmdConfirmationText);
}

void frmSearch::chkDNP_Click()
{
    setDefaultButton(cmdConfirmationText);
}

void frmSearch::txtConfirmationText_Change()
{
    // The designers work on the chosen category only.
    if (chosenCategoryId() != 0) {
        cmdPanel->setEnabled(true);
        cmdDEForm->setEnabled(true);
    }
    setDefaultButton(cmdConfirmationText);
}

// Copies the editor into the box of the side on show, an empty text included. The save calls it
// directly, so what was typed last is stored even if the editor never lost the focus.
void frmSearch::txtConfirmationText_LostFocus()
{
    QPlainTextEdit* kept = lblCaption[kTextCaption]->text() == kGuestCaption ? txtConfText : txtVenText;
    kept->setPlainText(txtConfirmationText->toPlainText());
}

void frmSearch::lblCaption_Click(int index)
{
    // Set before the index test, so a click on another caption that arrives here counts as
    // activity too.
    gLastActivity = Clock::now();
    if (index != kTextCaption)
        return;
    const QString text = txtConfirmationText->toPlainText();
    // An emptied editor keeps the text it showed; leaving the editor is what stores an emptying.
    const bool showsGuest = lblCaption[kTextCaption]->text() == kGuestCaption;
    if (!text.trimmed().isEmpty())
        (showsGuest ? txtConfText : txtVenText)->setPlainText(text);
    // The text on show has to be put away before this line overwrites the editor. With guest text
    // A on show and vendor text B, A goes to txtConfText, the editor gets B and the caption turns
    // to the vendor side; the next click reverses it.
    txtConfirmationText->setPlainText((showsGuest ? txtVenText : txtConfText)->toPlainText());
    lblCaption[kTextCaption]->setText(showsGuest ? kVendorCaption : kGuestCaption);
}

void frmSearch::txtLogBookMsg_Click()
{
    txtLogBookMsg->hide();
}

void frmSearch::cboTextDefinitions_Click()
{
    cmdCloneText->setEnabled(true);
}

// Takes over both texts of another category, whose id is the combo's item data. They replace the
// pane's texts but reach the chosen category's record only through cmdConfirmationText_Click.
void frmSearch::cmdCloneText_Click()
{
    if (nobodyLoggedOn() || cboTextDefinitions->currentIndex() < 0)
        return;
    const CategoryTexts texts = GetCategoryTexts(cboTextDefinitions->currentData().toInt());
    showCategoryTexts(texts.confirmation, texts.vendor);
}

// Saves flags, day limit and both texts of the chosen category in one update, guarded by the row
// version read when it was chosen.
void frmSearch::cmdConfirmationText_Click()
{
    if (paneRefusedAtClick(2))
        return;
    const qint32 id = chosenCategoryId();
    if (id == 0)
        return;
    // The editor's text counts, as when the button takes the focus from it.
    txtConfirmationText_LostFocus();
    // Stays 0, which means no limit, unless the box is ticked. When it is, an empty field, "abc",
    // "0" or a number above kMaxDayLogs stops the save before the update.
    qint32 dayLogs = 0;
    if (chkDayLogs->isChecked()) {
        bool ok = false;
        dayLogs = txtDayLogs->text().trimmed().toInt(&ok);
        if (!ok || dayLogs < 1 || dayLogs > kMaxDayLogs) {
            Prompt::msgBox(QStringLiteral("Please enter a number ranging from 1 to 99 in this field."));
            txtDayLogs->setFocus();
            return;
        }
    }
    QString guestText = txtConfText->toPlainText();
    // The prepared form goes back into the box, while the update below takes its texts from
    // guestText and vendorText and not from the boxes.
    txtConfText->setPlainText(PrepareSQLText(guestText, false));
    QString vendorText = txtVenText->toPlainText();
    txtVenText->setPlainText(PrepareSQLText(vendorText, false));
    // The members are filled by position. Four booleans stand side by side, so two of them swapped
    // would still compile and store the wrong flags. chkLocked is shown in the pane but is not
    // part of this save.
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
    // Success brings a new row version, which must be kept, or a second save without choosing the
    // category again would go out with the old one. If the record was changed meanwhile and
    // OfferRecordAsStored returns true, the pane is loaded afresh and the unsaved entries give way
    // to the stored ones.
    if (UpdateCategoryFlags(flags, &failure))
        m_categoryRowVersion = flags.rowVersion;
    else if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("category")))
        lstCategories_Click();
}

// One button, two jobs: its caption, set by txtReplaceCategory_Change, decides whether the name is
// added or replaced by another.
void frmSearch::cmdAddCategory_Click()
{
    if (paneRefusedAtClick(2))
        return;
    clsMousePtr busy;
    const QString name = txtCategory->text();
    if (cmdAddCategory->text() == kAddCategory) {
        if (name.trimmed().isEmpty()) {
            Prompt::msgBox(QStringLiteral("Cannot Add a Blank Category."));
            return;
        }
        // GetTheCategory answers true when the name is not in the list yet, the reverse of what a
        // reader may expect. Here false leads to the "already exists" message.
        if (!GetTheCategory(name))
            Prompt::msgBox(QStringLiteral("The Category already exists in the list of available categories."));
        else
            InsertCategory(name);
        resetCategoryPage();
        return;
    }

    // No test for blank is made on the replacement, as txtReplaceCategory_Change gives the button
    // its "Replace" caption only when this box holds more than blanks.
    const QString replacement = txtReplaceCategory->text();
    if (name.trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Cannot Replace a Blank Category."));
        return;
    }
    // True means the name is unknown, so there is nothing to replace.
    if (GetTheCategory(name)) {
        Prompt::msgBox(QStringLiteral("The Category Code to be replaced does not\rexist in the list of available "
                                      "categories."));
        resetCategoryPage();
        return;
    }
    // Three outcomes. An unused name renames the category after a question. A name that exists but
    // differs just in letter case, such as "taxi" for "Taxi", renames without one. A different
    // existing name merges the two, with its own warning about the panels.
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
        // The order matters: the first category gives up its entries and goes, the second receives
        // them.
        MergeCategory(name, replacement);
    }
    // Declining a question returns before this point, so the two names typed stay in their boxes
    // for another try.
    resetCategoryPage();
}

// Deletes a category only when it has no entries; otherwise it shows their number and stops.
void frmSearch::cmdDeleteCategory_Click()
{
    if (paneRefusedAtClick(2))
        return;
    const qint32 id = chosenCategoryId();
    if (id == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Logbook Category you wish to Delete."));
        txtCategory->setFocus();
        return;
    }
    // The count goes by the name in the list, not by txtCategory, which may have been edited since
    // the choice. The panel with the number stays until another category is chosen or the name is
    // typed over.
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
    DeleteCategory(id);
    resetCategoryPage();
}

void frmSearch::cmdPanel_Click()
{
    if (nobodyLoggedOn() || mPanelOpen || chosenCategoryId() == 0)
        return;
    // Blocks a second designer while the modal one runs, since the window can still receive calls
    // during that time.
    mPanelOpen = true;
    {
        // The inner block destroys the designer before the flag is released, so a new one cannot
        // start while the old one still exists.
        frmDesignEdit designer(chosenCategoryId(), txtCategory->text(), chkLocked->isChecked(), this);
        Prompt::showModal(&designer);
    }
    mPanelOpen = false;
    gLastActivity = Clock::now();
}

void frmSearch::cmdDEForm_Click()
{
    if (nobodyLoggedOn() || chosenCategoryId() == 0)
        return;
    {
        frmDEFormD designer(chosenCategoryId(), txtCategory->text(), this);
        Prompt::showModal(&designer);
    }
    // The idle time counts from the closing of the designer, not from the click that opened it.
    gLastActivity = Clock::now();
}

void frmSearch::cmdTickler_Click()
{
    if (nobodyLoggedOn() || chosenCategoryId() == 0)
        return;
    // The key is the letter L and the category id, "L12" for id 12. It is a global the status
    // messages window can read, so it is set before that window is shown.
    gTicklerKey = QStringLiteral("L") + lblCategoryID->text();
    showFeatureWindow(FeatureWindow::StatusMessages);
}
