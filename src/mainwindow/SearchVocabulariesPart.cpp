// The Administration panes of the three small vocabularies: contact keywords, profile
// indicator types and event types.
#include "SearchVocabulariesPart.h"

#include "SearchDesign.h"
#include "frmSearch.h"

#include <common/DesignParts.h>
#include <common/EmailAddress.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <contacts/KeywordStore.h>
#include <events/EventTypeStore.h>
#include <interfaces/InterfaceKeywords.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>
#include <profiles/IndicatorTypeStore.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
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

// The width of the captions before the boxes of a pane, so that the boxes line up.
const int kCaptionWidth = px(1800);

const QString kReplace = QStringLiteral("Replace");
// The build methods give the add buttons these same captions as literals, and the replace box
// handlers hand these constants to followReplaceBox. Change a caption in both places.
const QString kAddKeyword = QStringLiteral("Add Keyword");
const QString kAddIndicator = QStringLiteral("Add Indicator");
const QString kAddType = QStringLiteral("Add Type");
// Compared with indicator names regardless of case and outer blanks, see isProtectedGuestId.
const QString kGuestIdType = QStringLiteral("GuestID");

// Refills a list from any item type by way of two member pointers, one for the shown text and one
// for the id. The id goes into Qt::UserRole, where the item click handlers read it back. Clearing
// deletes the old rows, so no QListWidgetItem pointer may be kept across a refill.
template <typename Item>
void fillList(QListWidget* list, const QList<Item>& items, QString Item::*text, qint32 Item::*id)
{
    list->clear();
    for (const Item& item : items) {
        // Giving the list as parent appends the row and makes the list its owner.
        auto* row = new QListWidgetItem(item.*text, list);
        row->setData(Qt::UserRole, item.*id);
    }
}

// Stands in for a deletion when the entry is still in use: the panel shows the number of uses. The
// change handler of the pane's name box hides it again, because the number belongs to the name
// that was counted.
void showUsage(QFrame* panel, QLabel* count, qint32 uses)
{
    count->setText(QString::number(uses));
    panel->show();
}

// True only for an explicit Yes; every other answer keeps the entry.
bool askDelete(const QString& what)
{
    return Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this ") + what +
                              QStringLiteral(".\rPress <No> if you DO NOT wish to delete."),
                          Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
}

// Returns nothing so that a click handler can leave with "return refuse(...)" in one statement.
// The focus is set after the message, which puts the user back in the box to correct.
void refuse(const QString& message, QWidget* focus)
{
    Prompt::msgBox(message);
    focus->setFocus();
}

// The indicator type's mail address is handed to the mail program as a recipient: only a plain
// one is written, and a refusal keeps the boxes for a correction.
bool refusedMailAddress(QLineEdit* box)
{
    // A blank address passes, since an indicator type need not have one. Otherwise the text
    // without outer blanks is tested, and true means the user has been told and the caller must
    // not write.
    const QString address = box->text().trimmed();
    if (address.isEmpty() || IsPlainEmailAddress(address))
        return false;
    refuse(RefusedEmailAddressMessage(address), box);
    return true;
}

// The Guest ID indicator keeps its name while Guest IDs are in use.
bool isProtectedGuestId(const QString& name)
{
    // With the option on, " guestid " matches as well as "GuestID"; with it off, no name is
    // protected.
    return GetBooleanValue(BoolOption::kUseGuestID) &&
           name.trimmed().compare(kGuestIdType, Qt::CaseInsensitive) == 0;
}


// Carries the widgets a pane has already created into vocabularyPane. The three callers fill it by
// position, so a field moved or inserted here must be moved in their brace lists too; swapping
// entry and replace, for instance, would still compile.
struct VocabularyParts
{
    QString title;
    QListWidget* list;
    QString entryCaption;
    QLineEdit* entry;
    QLineEdit* replace;
    QPushButton* add;
    QPushButton* remove;
    QFrame* message;
};

// The shape the three vocabulary panes share: the list on the left; the entry and replace
// boxes, the two buttons and the usage panel on the right. Returns the right column's
// layout, for the fields a pane has besides.
QVBoxLayout* vocabularyPane(QWidget* pane, const VocabularyParts& parts)
{
    auto* boxes = new QGridLayout;
    boxes->setColumnMinimumWidth(0, kCaptionWidth);
    boxes->addWidget(new QLabel(parts.entryCaption), 0, 0);
    boxes->addWidget(parts.entry, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Replace With:")), 1, 0);
    boxes->addWidget(parts.replace, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(parts.add);
    buttons->addWidget(parts.remove);
    buttons->addStretch(1);

    auto* right = new QVBoxLayout;
    right->addSpacing(px(300));
    right->addLayout(boxes);
    right->addLayout(buttons);
    right->addWidget(parts.message);

    auto* left = new QVBoxLayout;
    left->addWidget(boldLabel(parts.title));
    // The stretch gives the list all the height left under its title.
    left->addWidget(parts.list, 1);

    // Installing this layout on the pane makes the widgets in the nested layouts children of the
    // pane, which then deletes them with itself.
    auto* layout = new QHBoxLayout(pane);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    // The column is returned without a closing stretch. The caller first adds its own widgets and
    // then the stretch, which keeps everything at the top.
    return right;
}

} // namespace

SearchVocabulariesPart::SearchVocabulariesPart(frmSearch& frame) : w(frame) {}

// ---- design -------------------------------------------------------------------------------

void SearchVocabulariesPart::buildKeywordPane(QWidget* pane)
{
    lvwKeywords = listBox(QStringLiteral("lvwKeywords"));
    txtKeyword = textBox(QStringLiteral("txtKeyword"), 50);
    txtReplaceKeyword = textBox(QStringLiteral("txtReplaceKeyword"), 50);
    cmdAddKeyword = button(QStringLiteral("cmdAddKeyword"), QStringLiteral("Add Keyword"));
    cmdDeleteKeyword = button(QStringLiteral("cmdDeleteKeyword"), QStringLiteral("Delete"));
    picKeywordMsg = usagePanel(QStringLiteral("picKeywordMsg"), lblKeywordCount, QStringLiteral("lblKeywordCount"),
                               QStringLiteral("Contact entries using this Keyword."),
                               QStringLiteral("We will Not Delete this Contact Keyword.  You may wish to Replace "
                                              "these entries with another keyword."));
    // A hidden label that holds the id of the picked row as text, "0" until a row is picked.
    lblKeywordID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblKeywordID"));
    lblKeywordID->hide();
    QVBoxLayout* right =
        vocabularyPane(pane, {QStringLiteral("Contact Keywords:"), lvwKeywords, QStringLiteral("Keyword:"), txtKeyword,
                              txtReplaceKeyword, cmdAddKeyword, cmdDeleteKeyword, picKeywordMsg});
    right->addWidget(lblKeywordID);
    right->addStretch(1);

    // Listening to the selection rather than to clicks lets the arrow keys fill the box too. A
    // selection that has become empty is ignored, so the text in the box stays.
    connect(lvwKeywords, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = lvwKeywords->selectedItems();
        if (!items.isEmpty())
            lvwKeywords_ItemClick(items.first());
    });
    // textChanged is also emitted when code sets or clears a box, so picking a row and clearing
    // after a write run these change handlers as well.
    connect(txtKeyword, &QLineEdit::textChanged, this, &SearchVocabulariesPart::txtKeyword_Change);
    connect(txtReplaceKeyword, &QLineEdit::textChanged, this, &SearchVocabulariesPart::txtReplaceKeyword_Change);
    connect(cmdAddKeyword, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdAddKeyword_Click);
    connect(cmdDeleteKeyword, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdDeleteKeyword_Click);
}

void SearchVocabulariesPart::buildEventTypePane(QWidget* pane)
{
    lvwEventTypes = listBox(QStringLiteral("lvwEventTypes"));
    txtType = textBox(QStringLiteral("txtType"), 50);
    txtReplaceType = textBox(QStringLiteral("txtReplaceType"), 50);
    cmdAddType = button(QStringLiteral("cmdAddType"), QStringLiteral("Add Type"));
    cmdDeleteType = button(QStringLiteral("cmdDeleteType"), QStringLiteral("Delete"));
    picTypeMessage = usagePanel(QStringLiteral("picTypeMessage"), lblTypeCount, QStringLiteral("lblTypeCount"),
                                QStringLiteral("Event entries using this Event Type."),
                                QStringLiteral("We will Not Delete this Event Type.  You may wish to Replace these "
                                               "entries with another type."));
    // Hidden like the keyword pane's id label; lvwEventTypes_ItemClick writes the picked row's id
    // here.
    lblTypeID = named(new QLabel(QStringLiteral("0")), QStringLiteral("lblTypeID"));
    lblTypeID->hide();
    QVBoxLayout* right =
        vocabularyPane(pane, {QStringLiteral("Event Types:"), lvwEventTypes, QStringLiteral("Event Type:"), txtType,
                              txtReplaceType, cmdAddType, cmdDeleteType, picTypeMessage});
    right->addWidget(lblTypeID);
    right->addStretch(1);

    connect(lvwEventTypes, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = lvwEventTypes->selectedItems();
        if (!items.isEmpty())
            lvwEventTypes_ItemClick(items.first());
    });
    connect(txtType, &QLineEdit::textChanged, this, &SearchVocabulariesPart::txtType_Change);
    connect(txtReplaceType, &QLineEdit::textChanged, this, &SearchVocabulariesPart::txtReplaceType_Change);
    connect(cmdAddType, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdAddType_Click);
    connect(cmdDeleteType, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdDeleteType_Click);
}

void SearchVocabulariesPart::buildIndicatorPane(QWidget* pane)
{
    lvwPrefTypes = listBox(QStringLiteral("lvwPrefTypes"));
    txtPreferenceType = textBox(QStringLiteral("txtPreferenceType"), 50);
    txtReplacePreference = textBox(QStringLiteral("txtReplacePreference"), 50);
    cmdAddPreference = button(QStringLiteral("cmdAddPreference"), QStringLiteral("Add Indicator"));
    cmdDeletePreference = button(QStringLiteral("cmdDeletePreference"), QStringLiteral("Delete"));
    picPrefTypeMessage = usagePanel(
        QStringLiteral("picPrefTypeMessage"), lblPrefTypeCount, QStringLiteral("lblPrefTypeCount"),
        QStringLiteral("Patron Preference entries using this Profile Indicator."),
        QStringLiteral("We will Not Delete this Profile Indicator. You may wish to Replace these entries with another "
                       "indicator."));
    // The widgets from here on exist only for indicators. They are not part of VocabularyParts and
    // go below the shared ones through the returned column.
    txtEntryHint = textBox(QStringLiteral("txtEntryHint"), 100);
    txtPIEmailAddress = textBox(QStringLiteral("txtPIEmailAddress"), 100);
    txtTSSequence = textBox(QStringLiteral("txtTSSequence"), 4);
    txtTSSequence->setFixedWidth(px(900));
    // Checked means private: the state is written to and read from isPrivate without being
    // inverted.
    chkPubPriv = named(new QCheckBox(QStringLiteral("Private Entry (Shown Only to Authorized Users)")),
                       QStringLiteral("chkPubPriv"));
    cmdUpdateSequence = button(QStringLiteral("cmdUpdateSequence"),
                               QStringLiteral("Update Entry Hint, Email Address, Sequence and Private Flag"));
    QVBoxLayout* right = vocabularyPane(
        pane, {QStringLiteral("Profile Indicators:"), lvwPrefTypes, QStringLiteral("Profile Indicator:"),
               txtPreferenceType, txtReplacePreference, cmdAddPreference, cmdDeletePreference, picPrefTypeMessage});
    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(0, kCaptionWidth);
    fields->addWidget(new QLabel(QStringLiteral("Entry Hint:")), 0, 0);
    // The hint and the address span columns 1 and 2, while the sequence row keeps column 2 for its
    // note.
    fields->addWidget(txtEntryHint, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Email Address:")), 1, 0);
    fields->addWidget(txtPIEmailAddress, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Display Sequence:")), 2, 0);
    fields->addWidget(txtTSSequence, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("(For Sequencing Display Order)")), 2, 2);
    fields->setColumnStretch(2, 1);
    right->addSpacing(px(120));
    right->addLayout(fields);
    right->addWidget(chkPubPriv);
    auto* update = new QHBoxLayout;
    update->addWidget(cmdUpdateSequence);
    update->addStretch(1);
    right->addLayout(update);
    right->addStretch(1);

    connect(lvwPrefTypes, &QListWidget::itemSelectionChanged, this, [this] {
        const auto items = lvwPrefTypes->selectedItems();
        if (!items.isEmpty())
            lvwPrefTypes_ItemClick(items.first());
    });
    connect(txtPreferenceType, &QLineEdit::textChanged, this, &SearchVocabulariesPart::txtPreferenceType_Change);
    connect(txtReplacePreference, &QLineEdit::textChanged, this, &SearchVocabulariesPart::txtReplacePreference_Change);
    connect(cmdAddPreference, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdAddPreference_Click);
    connect(cmdDeletePreference, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdDeletePreference_Click);
    // Updating has a button of its own because it leaves the indicator's name alone, whereas the
    // add button inserts or replaces a name.
    connect(cmdUpdateSequence, &QPushButton::clicked, this, &SearchVocabulariesPart::cmdUpdateSequence_Click);
}

// ---- the panes ----------------------------------------------------------------------------

void SearchVocabulariesPart::fillKeywords()
{
    // When the read yields nothing, the list keeps its present rows, because fillList is the one
    // that clears it. A result without items does empty the list.
    if (const auto keywords = GetMntKeywords())
        fillList(lvwKeywords, *keywords, &KeywordItem::keyword, &KeywordItem::keywordId);
}

void SearchVocabulariesPart::fillEventTypes()
{
    if (const auto types = GetMntEventTypes())
        fillList(lvwEventTypes, *types, &EventTypeItem::name, &EventTypeItem::typeId);
}

void SearchVocabulariesPart::fillPreferenceTypes()
{
    // The text of these rows may begin with the display sequence, which lvwPrefTypes_ItemClick
    // takes off again.
    if (const auto types = GetAllPreferenceTypes())
        fillList(lvwPrefTypes, *types, &IndicatorTypeItem::text, &IndicatorTypeItem::typeId);
}

// Contact keywords.

void SearchVocabulariesPart::lvwKeywords_ItemClick(QListWidgetItem* item)
{
    // Without a row or a logged-on user the boxes stay as they are.
    if (!item || w.admin().nobodyLoggedOn())
        return;
    txtKeyword->setText(item->text());
    lblKeywordID->setText(QString::number(item->data(Qt::UserRole).toInt()));
    // Setting the text hides the panel only if the text differs, since textChanged is not emitted
    // for an equal one. This call covers picking the row whose name already stands in the box.
    picKeywordMsg->hide();
    // The contact interface's own keywords are neither renamed nor deleted here.
    const bool ours = !VLKeywordExists(item->text());
    // Decided each time a row is picked; txtKeyword_Change does not decide it anew while the user
    // types.
    cmdAddKeyword->setEnabled(ours);
    cmdDeleteKeyword->setEnabled(ours);
}

void SearchVocabulariesPart::txtKeyword_Change()
{
    // A count shown for the former text says nothing about the new one.
    picKeywordMsg->hide();
    w.setDefaultButton(cmdAddKeyword);
}

void SearchVocabulariesPart::txtReplaceKeyword_Change()
{
    w.admin().followReplaceBox(cmdAddKeyword, txtReplaceKeyword, kAddKeyword);
}

// One button serves two jobs: replaces() looks at the replace box and chooses between adding the
// keyword and replacing it. The early returns leave the boxes filled for a correction; only a run
// that reaches the end refills the list and clears them.
void SearchVocabulariesPart::cmdAddKeyword_Click()
{
    if (w.admin().paneRefusedAtClick(0))
        return;
    clsMousePtr busy;
    const QString keyword = txtKeyword->text().trimmed();
    if (!SearchAdminPart::replaces(txtReplaceKeyword)) {
        if (keyword.isEmpty())
            return refuse(QStringLiteral("Cannot Add a Blank Keyword."), txtKeyword);
        // The answer 1 means that the keyword is not in the list yet. Any other answer stops the
        // insert, and the replace branch below reads the same 1 as nothing to replace.
        if (IsNewKeyword(keyword) != 1)
            return refuse(QStringLiteral("The Keyword already exists in the list of available Categories."),
                          txtKeyword);
        InsertKeyword(keyword);
    } else {
        if (keyword.isEmpty())
            return refuse(QStringLiteral("Cannot Replace a Blank Contact Keyword."), txtKeyword);
        const QString notFound =
            QStringLiteral("The Search Keyword does not exist\rin the list of available keywords.");
        if (IsNewKeyword(keyword) == 1) {
            Prompt::msgBox(notFound);
            return;
        }
        // The keyword can be gone by the time of the write, although the check above found it.
        // After this message the method runs on, so the list is read again and shows what is
        // really there.
        if (ReplaceKeyword(keyword, txtReplaceKeyword->text()) == KeywordChange::NotFound)
            Prompt::msgBox(notFound);
    }
    fillKeywords();
    txtKeyword->clear();
    txtReplaceKeyword->clear();
}

void SearchVocabulariesPart::cmdDeleteKeyword_Click()
{
    if (w.admin().paneRefusedAtClick(0))
        return;
    const QString keyword = txtKeyword->text().trimmed();
    // Use is counted before the question is asked. With 3 contact entries the panel shows 3 and
    // nothing is deleted; with 0 the user is asked to confirm.
    if (const qint32 uses = CountKeywordUse(keyword, txtReplaceKeyword->text()); uses >= 1)
        return showUsage(picKeywordMsg, lblKeywordCount, uses);
    if (!askDelete(QStringLiteral("Keyword")))
        return;
    // The keyword is deleted by its text in the box, not by the id of the picked row, so a typed
    // name works without a selection.
    DeleteKeyword(keyword);
    fillKeywords();
    txtKeyword->clear();
}

// Profile indicators.

void SearchVocabulariesPart::clearIndicatorBoxes()
{
    // Forgetting the picked type matters as much as clearing the boxes: cmdUpdateSequence_Click
    // compares the typed name with it to decide whether the kept row version applies.
    m_pickedIndicatorType.clear();
    for (QLineEdit* box : {txtPreferenceType, txtReplacePreference, txtEntryHint, txtPIEmailAddress, txtTSSequence})
        box->clear();
    chkPubPriv->setChecked(false);
}

void SearchVocabulariesPart::lvwPrefTypes_ItemClick(QListWidgetItem* item)
{
    if (!item || w.admin().nobodyLoggedOn())
        return;
    // The text after the sequence prefix "0000 - ".
    const QString text = item->text();
    // The prefix is four digits and " - ", seven characters in all, so "0010 - Allergies" becomes
    // "Allergies". Text without " - " is taken whole.
    txtPreferenceType->setText(text.contains(QStringLiteral(" - ")) ? text.mid(7) : text);
    txtReplacePreference->clear();
    // Cleared before the read, so if the read yields nothing, no row version is claimed for this
    // name in a later update.
    m_pickedIndicatorType.clear();
    if (const auto fields = GetProfileType(item->data(Qt::UserRole).toInt())) {
        m_pickedIndicatorType = txtPreferenceType->text();
        // The version belongs to the values now put into the boxes, and a later update sends it
        // along to detect a change made in between. A missing version is kept as 0.
        m_indicatorTypeVersion = fields->rowVersion.value_or(0);
        txtEntryHint->setText(fields->entryHint);
        txtPIEmailAddress->setText(fields->emailAddress);
        txtTSSequence->setText(fields->sequence);
        chkPubPriv->setChecked(fields->isPrivate);
    }
    picPrefTypeMessage->hide();
}

void SearchVocabulariesPart::txtPreferenceType_Change()
{
    picPrefTypeMessage->hide();
    w.setDefaultButton(cmdAddPreference);
}

void SearchVocabulariesPart::txtReplacePreference_Change()
{
    w.admin().followReplaceBox(cmdAddPreference, txtReplacePreference, kAddIndicator);
}

void SearchVocabulariesPart::prepareEntryHint()
{
    // The entry hint is stored as prepared text, and the box shows what is stored.
    QString hint = txtEntryHint->text();
    txtEntryHint->setText(PrepareSQLText(hint, false));
}

// Collecting the fields also changes the boxes: the hint is prepared and a blank sequence becomes
// the default one, so the user sees the values that are about to be written. The row version is
// not set here; only the update adds it.
IndicatorTypeFields SearchVocabulariesPart::indicatorFields()
{
    prepareEntryHint();
    if (txtTSSequence->text().trimmed().isEmpty())
        txtTSSequence->setText(kDefaultIndicatorSequence);
    return {txtEntryHint->text(), txtPIEmailAddress->text(), txtTSSequence->text(), chkPubPriv->isChecked()};
}

// Works like the add button of the keyword pane, but writes the hint, address, sequence and
// private flag along with the name, both when adding and when replacing.
void SearchVocabulariesPart::cmdAddPreference_Click()
{
    if (w.admin().paneRefusedAtClick(3))
        return;
    clsMousePtr busy;
    const QString name = txtPreferenceType->text().trimmed();
    prepareEntryHint();
    if (!SearchAdminPart::replaces(txtReplacePreference)) {
        if (name.isEmpty())
            return refuse(QStringLiteral("Cannot Add a Blank Indicator."), txtPreferenceType);
        // FindPreferenceType answers 0 for a name that exists, the reverse of what a found flag
        // suggests. The replace branch relies on the same meaning and refuses any other answer.
        const bool exists = FindPreferenceType(name) == 0;
        const IndicatorTypeFields fields = indicatorFields();
        if (exists)
            return refuse(QStringLiteral("The Indicator already exists in the list of available indicators."),
                          txtPreferenceType);
        // Checked last before the insert. A refused address ends the click with nothing written
        // and the boxes still filled.
        if (refusedMailAddress(txtPIEmailAddress))
            return;
        InsertProfleType(name, fields);
    } else {
        if (name.isEmpty())
            return refuse(QStringLiteral("Cannot Replace a Blank Indicator."), txtPreferenceType);
        // Tested before the lookup, so the protected name gets this message whether or not it is
        // in the list.
        if (isProtectedGuestId(name)) {
            Prompt::msgBox(QStringLiteral("You have opted to use the Mandatory Guest ID.  You may NOT Change/Replace "
                                          "this Profile Indicator."));
            return;
        }
        const QString notFound =
            QStringLiteral("The Indicator to replace does not exist\rin the list of available Indicators.");
        if (FindPreferenceType(name) != 0)
            return refuse(notFound, txtPreferenceType);
        const IndicatorTypeFields fields = indicatorFields();
        if (refusedMailAddress(txtPIEmailAddress))
            return;
        // Only this write decides whether the type was still there. After NotFound the method
        // still clears the boxes and reads the list again.
        if (ReplacePreferenceType(name, txtReplacePreference->text().trimmed(), fields) == IndicatorChange::NotFound)
            Prompt::msgBox(notFound);
    }
    clearIndicatorBoxes();
    fillPreferenceTypes();
    txtPreferenceType->setFocus();
}

void SearchVocabulariesPart::cmdUpdateSequence_Click()
{
    if (w.admin().paneRefusedAtClick(3))
        return;
    // A sequence that is no number is refused before anything is written; the boxes stay for a correction.
    if (refusedMailAddress(txtPIEmailAddress))
        return;
    const QString name = txtPreferenceType->text().trimmed();
    // Picking "Allergies" keeps its row version. If the box then reads "allergies", the names
    // still match and the version goes with the update; if it reads "Diet", the update goes
    // without one.
    IndicatorTypeFields fields = indicatorFields();
    // Only the type read from the list is known as it was; one merely named is written as typed.
    if (name.compare(m_pickedIndicatorType.trimmed(), Qt::CaseInsensitive) == 0)
        fields.rowVersion = m_indicatorTypeVersion;
    QSqlError failure;
    // On failure the method returns before the boxes are cleared, so the typed values survive.
    if (!UpdatePrefSequenceNo(name, fields, &failure)) {
        // When the record was changed in the meantime and the user accepts the offer, the current
        // row is picked again. That replaces the typed values with the stored ones and fetches the
        // new row version, which the next update needs. If the user declines, the boxes stay as
        // typed.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("indicator type"))) {
            if (const auto stored = lvwPrefTypes->currentItem())
                lvwPrefTypes_ItemClick(stored);
        }
        return;
    }
    clearIndicatorBoxes();
    fillPreferenceTypes();
    txtPreferenceType->setFocus();
}

// Three outcomes are tried in order: a type in use shows its count, the protected Guest ID gets a
// message, and anything else is deleted after a Yes. A Guest ID still in use therefore shows the
// panel and not the message.
void SearchVocabulariesPart::cmdDeletePreference_Click()
{
    if (w.admin().paneRefusedAtClick(3))
        return;
    const QString name = txtPreferenceType->text().trimmed();
    if (const qint32 uses = CountUsedPreference(name); uses >= 1) {
        showUsage(picPrefTypeMessage, lblPrefTypeCount, uses);
    } else if (isProtectedGuestId(name)) {
        Prompt::msgBox(QStringLiteral("You have opted to use the Mandatory Guest ID.  You may NOT delete this Profile "
                                      "Indicator."));
    } else if (askDelete(QStringLiteral("Preference Type"))) {
        DeletePreferenceType(name);
        clearIndicatorBoxes();
        fillPreferenceTypes();
    }
    // Reached after every outcome, a declined question included; only a click refused at the top
    // skips it.
    txtPreferenceType->setFocus();
}

// Event types.

void SearchVocabulariesPart::lvwEventTypes_ItemClick(QListWidgetItem* item)
{
    // Event types have no interface-owned entries to guard here, so unlike the keyword handler
    // this one leaves the buttons alone.
    if (!item || w.admin().nobodyLoggedOn())
        return;
    txtType->setText(item->text());
    lblTypeID->setText(QString::number(item->data(Qt::UserRole).toInt()));
    // Needed when the picked name equals the text in the box, as no change signal hides the panel
    // then.
    picTypeMessage->hide();
}

void SearchVocabulariesPart::txtType_Change()
{
    picTypeMessage->hide();
    w.setDefaultButton(cmdAddType);
}

void SearchVocabulariesPart::txtReplaceType_Change()
{
    w.admin().followReplaceBox(cmdAddType, txtReplaceType, kAddType);
}

// Follows the keyword pane's add or replace pattern, except that the lookup can also fail, and a
// failed one ends the click in either branch.
void SearchVocabulariesPart::cmdAddType_Click()
{
    if (w.admin().paneRefusedAtClick(1))
        return;
    clsMousePtr busy;
    const QString type = txtType->text().trimmed();
    if (!SearchAdminPart::replaces(txtReplaceType)) {
        if (type.isEmpty())
            return refuse(QStringLiteral("Cannot Add a Blank Event Type."), txtType);
        // Three answers are told apart: 1 means the type is absent and may be inserted, a negative
        // one ends the click without a message from here, and any other means it already exists.
        const qint32 absent = GetTheType(type);
        if (absent < 0)
            return;
        if (absent != 1)
            return refuse(QStringLiteral("The Event Type already exists in the list of available types."), txtType);
        InsertEventType(type);
    } else {
        if (type.isEmpty())
            return refuse(QStringLiteral("Cannot Replace a Blank Event Type."), txtType);
        const QString notFound =
            QStringLiteral("The Event Type to replace does not exist\rin the list of available types.");
        const qint32 absent = GetTheType(type);
        if (absent < 0)
            return;
        // The same answer that allows an insert above means here that there is nothing to replace.
        if (absent == 1) {
            Prompt::msgBox(notFound);
            return;
        }
        if (ReplaceEventType(type, txtReplaceType->text()) == EventTypeChange::NotFound)
            Prompt::msgBox(notFound);
    }
    // Clearing the boxes runs their change handlers, which hide the usage panel and let the add
    // button follow the emptied replace box.
    txtType->clear();
    txtReplaceType->clear();
    fillEventTypes();
}

void SearchVocabulariesPart::cmdDeleteType_Click()
{
    if (w.admin().paneRefusedAtClick(1))
        return;
    const QString type = txtType->text().trimmed();
    // A blank name is stopped before the count, so neither the count nor the deletion runs without
    // a type.
    if (type.isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select an Event Type to delete from the Event Types list."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Selection Needed"));
        return;
    }
    // A type with even one event entry is kept, and the panel shows how many there are.
    if (const qint32 uses = CountTypes(type); uses >= 1)
        return showUsage(picTypeMessage, lblTypeCount, uses);
    if (!askDelete(QStringLiteral("Event Type")))
        return;
    // Deletes by the typed name and not by the id in lblTypeID. The list is read again before the
    // box is cleared.
    DeleteTypeByCategory(type);
    fillEventTypes();
    txtType->clear();
}
