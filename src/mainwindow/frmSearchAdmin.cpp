// The Administration panes of the three small vocabularies: contact keywords, profile
// indicator types and event types; and the fills of the pane buttons.
#include "frmSearch.h"

#include <common/EmailAddress.h>
#include <common/SqlText.h>
#include <common/StoredRecordOffer.h>
#include <contacts/KeywordStore.h>
#include <events/EventTypeStore.h>
#include <interfaces/InterfaceKeywords.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/CategoryStore.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>
#include <startup/Globals.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>
#include <profiles/IndicatorTypeStore.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kReplace = QStringLiteral("Replace");
const QString kAddKeyword = QStringLiteral("Add Keyword");
const QString kAddIndicator = QStringLiteral("Add Indicator");
const QString kAddType = QStringLiteral("Add Type");
const QString kGuestIdType = QStringLiteral("GuestID");

template <typename Item>
void fillList(QListWidget* list, const QList<Item>& items, QString Item::*text, qint32 Item::*id)
{
    list->clear();
    for (const Item& item : items) {
        auto* row = new QListWidgetItem(item.*text, list);
        row->setData(Qt::UserRole, item.*id);
    }
}

void showUsage(QFrame* panel, QLabel* count, qint32 uses)
{
    count->setText(QString::number(uses));
    panel->show();
}

bool askDelete(const QString& what)
{
    return Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this ") + what +
                              QStringLiteral(".\rPress <No> if you DO NOT wish to delete."),
                          Prompt::Buttons::YesNo) == Prompt::Answer::Yes;
}

void refuse(const QString& message, QWidget* focus)
{
    Prompt::msgBox(message);
    focus->setFocus();
}

// The indicator type's mail address is handed to the mail program as a recipient: only a plain
// one is written, and a refusal keeps the boxes for a correction.
bool refusedMailAddress(QLineEdit* box)
{
    const QString address = box->text().trimmed();
    if (address.isEmpty() || IsPlainEmailAddress(address))
        return false;
    refuse(RefusedEmailAddressMessage(address), box);
    return true;
}

// The Guest ID indicator keeps its name while Guest IDs are in use.
bool isProtectedGuestId(const QString& name)
{
    return GetBooleanValue(BoolOption::kUseGuestID) && name.trimmed().compare(kGuestIdType, Qt::CaseInsensitive) == 0;
}

} // namespace

bool frmSearch::nobodyLoggedOn() const
{
    return gConciergeName.trimmed().isEmpty();
}

bool frmSearch::paneRefusedAtClick(int pane) const
{
    const LogonAtClick logon = LoggedOnAtClick();
    if (logon.writes() && (logon.administrator || logon.restricted ||
                           hasRight(QStringLiteral("Administration"), AdministrationPaneRight(pane))))
        return false;
    RefuseAtClick(kAdministrationRefusal);
    return true;
}

void frmSearch::fillKeywords()
{
    if (const auto keywords = GetMntKeywords())
        fillList(lvwKeywords, *keywords, &KeywordItem::keyword, &KeywordItem::keywordId);
}

void frmSearch::fillEventTypes()
{
    if (const auto types = GetMntEventTypes())
        fillList(lvwEventTypes, *types, &EventTypeItem::name, &EventTypeItem::typeId);
}

void frmSearch::fillPreferenceTypes()
{
    if (const auto types = GetAllPreferenceTypes())
        fillList(lvwPrefTypes, *types, &IndicatorTypeItem::text, &IndicatorTypeItem::typeId);
}

void frmSearch::fillCategoryPane()
{
    resetCategoryPage();
    if (const auto candidates = GetCloneCandidates()) {
        cboTextDefinitions->clear();
        for (const CategoryItem& item : *candidates)
            cboTextDefinitions->addItem(item.name, item.logTypeId);
        cboTextDefinitions->setCurrentIndex(-1);
    }
}

void frmSearch::followReplaceBox(QPushButton* add, const QLineEdit* replace, const QString& addCaption)
{
    if (replace->text().trimmed().isEmpty()) {
        add->setText(addCaption);
        return;
    }
    add->setText(kReplace);
    setDefaultButton(add);
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtConfirmationText && event->type() == QEvent::FocusOut)
        txtConfirmationText_LostFocus();
    if (txtLogBookMsg && watched == txtLogBookMsg->viewport() && event->type() == QEvent::MouseButtonRelease)
        txtLogBookMsg_Click();
    if (watched == imgHidden && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        imgHidden_MouseUp(mouse->button(), mouse->modifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}

// Contact keywords.

void frmSearch::lvwKeywords_ItemClick(QListWidgetItem* item)
{
    if (!item || nobodyLoggedOn())
        return;
    txtKeyword->setText(item->text());
    lblKeywordID->setText(QString::number(item->data(Qt::UserRole).toInt()));
    picKeywordMsg->hide();
    // The contact interface's own keywords are neither renamed nor deleted here.
    const bool ours = !VLKeywordExists(item->text());
    cmdAddKeyword->setEnabled(ours);
    cmdDeleteKeyword->setEnabled(ours);
}

void frmSearch::txtKeyword_Change()
{
    picKeywordMsg->hide();
    setDefaultButton(cmdAddKeyword);
}

void frmSearch::txtReplaceKeyword_Change()
{
    followReplaceBox(cmdAddKeyword, txtReplaceKeyword, kAddKeyword);
}

void frmSearch::cmdAddKeyword_Click()
{
    if (paneRefusedAtClick(0))
        return;
    clsMousePtr busy;
    const QString keyword = txtKeyword->text().trimmed();
    if (cmdAddKeyword->text() == kAddKeyword) {
        if (keyword.isEmpty())
            return refuse(QStringLiteral("Cannot Add a Blank Keyword."), txtKeyword);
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
        if (ReplaceKeyword(keyword, txtReplaceKeyword->text()) == KeywordChange::NotFound)
            Prompt::msgBox(notFound);
    }
    fillKeywords();
    txtKeyword->clear();
    txtReplaceKeyword->clear();
}

void frmSearch::cmdDeleteKeyword_Click()
{
    if (paneRefusedAtClick(0))
        return;
    const QString keyword = txtKeyword->text().trimmed();
    if (const qint32 uses = CountKeywordUse(keyword, txtReplaceKeyword->text()); uses >= 1)
        return showUsage(picKeywordMsg, lblKeywordCount, uses);
    if (!askDelete(QStringLiteral("Keyword")))
        return;
    DeleteKeyword(keyword);
    fillKeywords();
    txtKeyword->clear();
}

// Profile indicators.

void frmSearch::clearIndicatorBoxes()
{
    m_pickedIndicatorType.clear();
    for (QLineEdit* box : {txtPreferenceType, txtReplacePreference, txtEntryHint, txtPIEmailAddress, txtTSSequence})
        box->clear();
    chkPubPriv->setChecked(false);
}

void frmSearch::lvwPrefTypes_ItemClick(QListWidgetItem* item)
{
    if (!item || nobodyLoggedOn())
        return;
    // The text after the sequence prefix "0000 - ".
    const QString text = item->text();
    txtPreferenceType->setText(text.contains(QStringLiteral(" - ")) ? text.mid(7) : text);
    txtReplacePreference->clear();
    m_pickedIndicatorType.clear();
    if (const auto fields = GetProfileType(item->data(Qt::UserRole).toInt())) {
        m_pickedIndicatorType = txtPreferenceType->text();
        m_indicatorTypeVersion = fields->rowVersion.value_or(0);
        txtEntryHint->setText(fields->entryHint);
        txtPIEmailAddress->setText(fields->emailAddress);
        txtTSSequence->setText(fields->sequence);
        chkPubPriv->setChecked(fields->isPrivate);
    }
    picPrefTypeMessage->hide();
}

void frmSearch::txtPreferenceType_Change()
{
    picPrefTypeMessage->hide();
    setDefaultButton(cmdAddPreference);
}

void frmSearch::txtReplacePreference_Change()
{
    followReplaceBox(cmdAddPreference, txtReplacePreference, kAddIndicator);
}

void frmSearch::prepareEntryHint()
{
    // The entry hint is stored as prepared text, and the box shows what is stored.
    QString hint = txtEntryHint->text();
    txtEntryHint->setText(PrepareSQLText(hint, false));
}

IndicatorTypeFields frmSearch::indicatorFields()
{
    prepareEntryHint();
    if (txtTSSequence->text().trimmed().isEmpty())
        txtTSSequence->setText(kDefaultIndicatorSequence);
    return {txtEntryHint->text(), txtPIEmailAddress->text(), txtTSSequence->text(), chkPubPriv->isChecked()};
}

void frmSearch::cmdAddPreference_Click()
{
    if (paneRefusedAtClick(3))
        return;
    clsMousePtr busy;
    const QString name = txtPreferenceType->text().trimmed();
    prepareEntryHint();
    if (cmdAddPreference->text() == kAddIndicator) {
        if (name.isEmpty())
            return refuse(QStringLiteral("Cannot Add a Blank Indicator."), txtPreferenceType);
        const bool exists = FindPreferenceType(name) == 0;
        const IndicatorTypeFields fields = indicatorFields();
        if (exists)
            return refuse(QStringLiteral("The Indicator already exists in the list of available indicators."),
                          txtPreferenceType);
        if (refusedMailAddress(txtPIEmailAddress))
            return;
        InsertProfleType(name, fields);
    } else {
        if (name.isEmpty())
            return refuse(QStringLiteral("Cannot Replace a Blank Indicator."), txtPreferenceType);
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
        if (ReplacePreferenceType(name, txtReplacePreference->text().trimmed(), fields) == IndicatorChange::NotFound)
            Prompt::msgBox(notFound);
    }
    clearIndicatorBoxes();
    fillPreferenceTypes();
    txtPreferenceType->setFocus();
}

void frmSearch::cmdUpdateSequence_Click()
{
    if (paneRefusedAtClick(3))
        return;
    // A sequence that is no number is refused before anything is written; the boxes stay for a correction.
    if (refusedMailAddress(txtPIEmailAddress))
        return;
    const QString name = txtPreferenceType->text().trimmed();
    IndicatorTypeFields fields = indicatorFields();
    // Only the type read from the list is known as it was; one merely named is written as typed.
    if (name.compare(m_pickedIndicatorType.trimmed(), Qt::CaseInsensitive) == 0)
        fields.rowVersion = m_indicatorTypeVersion;
    QSqlError failure;
    if (!UpdatePrefSequenceNo(name, fields, &failure)) {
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

void frmSearch::cmdDeletePreference_Click()
{
    if (paneRefusedAtClick(3))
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
    txtPreferenceType->setFocus();
}

// Event types.

void frmSearch::lvwEventTypes_ItemClick(QListWidgetItem* item)
{
    if (!item || nobodyLoggedOn())
        return;
    txtType->setText(item->text());
    lblTypeID->setText(QString::number(item->data(Qt::UserRole).toInt()));
    picTypeMessage->hide();
}

void frmSearch::txtType_Change()
{
    picTypeMessage->hide();
    setDefaultButton(cmdAddType);
}

void frmSearch::txtReplaceType_Change()
{
    followReplaceBox(cmdAddType, txtReplaceType, kAddType);
}

void frmSearch::cmdAddType_Click()
{
    if (paneRefusedAtClick(1))
        return;
    clsMousePtr busy;
    const QString type = txtType->text().trimmed();
    if (cmdAddType->text() == kAddType) {
        if (type.isEmpty())
            return refuse(QStringLiteral("Cannot Add a Blank Event Type."), txtType);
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
        if (absent == 1) {
            Prompt::msgBox(notFound);
            return;
        }
        if (ReplaceEventType(type, txtReplaceType->text()) == EventTypeChange::NotFound)
            Prompt::msgBox(notFound);
    }
    txtType->clear();
    txtReplaceType->clear();
    fillEventTypes();
}

void frmSearch::cmdDeleteType_Click()
{
    if (paneRefusedAtClick(1))
        return;
    const QString type = txtType->text().trimmed();
    if (type.isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please select an Event Type to delete from the Event Types list."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Selection Needed"));
        return;
    }
    if (const qint32 uses = CountTypes(type); uses >= 1)
        return showUsage(picTypeMessage, lblTypeCount, uses);
    if (!askDelete(QStringLiteral("Event Type")))
        return;
    DeleteTypeByCategory(type);
    fillEventTypes();
    txtType->clear();
}
