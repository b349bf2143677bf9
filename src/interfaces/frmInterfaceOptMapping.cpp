// The interface field mapping page (tab 3) of the Interface Options window: per interface type,
// the mappings of its interface categories to a logbook category, a language and up to 15 pairs
// of an incoming field name and a data-entry label.
#include "frmInterfaceOpt.h"

#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/StoredRecordOffer.h>
#include <logbook/DataEntryLines.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// These texts are compared, case included, with the text shown in cboInterface, so what the page
// does for a type hangs on its display text and not on its id. A type renamed in the list without
// the same change here would lose its Prefill button, its hidden edit buttons or its pairing
// checks.
const QString kWebInterface = QStringLiteral("Web Interface");
const QString kMvciExport = QStringLiteral("MVCI Export");
const QString kHtngInterface = QStringLiteral("HTNG Interface");

// The languages in the order of the list, with their ids.
const std::pair<const char*, int> kLanguages[] = {{"English", 0},      {"French", 1},     {"German", 2},
                                                  {"Italian", 3},      {"Portuguese", 5}, {"Spanish", 6},
                                                  {"User Defined!", 4}};

// A drop-down's entry counts as chosen only while its text is the entry's own: text typed over it
// chooses nothing.
bool chosen(const QComboBox* combo)
{
    return combo->currentIndex() >= 0 && combo->currentText() == combo->itemText(combo->currentIndex());
}

// Editable so that text can be typed and completed. NoInsert keeps Enter from adding the typed
// text as a new entry, which would carry no id.
QComboBox* editableCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Completes the typed text to an entry; true when an entry was chosen that way.
bool completeTyped(QComboBox* combo, int& keyAscii)
{
    const QString before = combo->currentText();
    const int index = combo->currentIndex();
    ComboAutoComplete(combo, keyAscii);
    // Either change counts, because completion can land on the entry that was current already.
    // With index 2 before and after, and the text going from "Ger" to "German", the index alone
    // would miss the choice.
    return combo->currentIndex() >= 0 && (combo->currentIndex() != index || combo->currentText() != before);
}

void incompleteMapping(const QString& text)
{
    Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Incomplete Mapping"));
}

} // namespace

// Creates the widgets and wires them; contents that depend on stored data come later, from
// loadMappingPage and the click handlers. Entry n of txtWebElement and entry n of cboWebElement
// form one pair. Both lists are appended to, so the page must be built once only: a second call
// would leave indices 0 to 14 pointing at the first page's rows.
QWidget* frmInterfaceOpt::buildMappingPage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QHBoxLayout(page);

    auto* left = new QGridLayout;
    cboInterface = editableCombo(page);
    lstTypes = new QListWidget(page);
    txtIFCategory = new QLineEdit(page);
    cboLanguage = editableCombo(page);
    for (const auto& [name, id] : kLanguages)
        cboLanguage->addItem(QLatin1String(name), id);
    // Adding the first item to an empty QComboBox makes it current. Without this reset English
    // would stand as chosen though nobody picked it.
    cboLanguage->setCurrentIndex(-1);
    cboCategory1 = editableCombo(page);
    int row = 0;
    left->addWidget(new QLabel(QStringLiteral("Type of Interface:"), page), row++, 0);
    left->addWidget(cboInterface, row++, 0);
    left->addWidget(new QLabel(QStringLiteral("Select Interface Category:"), page), row++, 0);
    left->addWidget(lstTypes, row++, 0);
    left->addWidget(new QLabel(QStringLiteral("Interface  Category:"), page), row++, 0);
    left->addWidget(txtIFCategory, row++, 0);
    left->addWidget(new QLabel(QStringLiteral("Select Language:"), page), row++, 0);
    left->addWidget(cboLanguage, row++, 0);
    left->addWidget(new QLabel(QStringLiteral("Select Logbook Category:"), page), row++, 0);
    left->addWidget(cboCategory1, row++, 0);
    // Id 0 stands for a mapping that is not stored yet: cmdSave_Click inserts for 0 and updates
    // for other ids.
    lblIFTranslateID = new QLabel(QStringLiteral("0"), page);
    lblIFTranslateID->hide();
    shownTranslateId.labelShowingId = lblIFTranslateID;
    cmdSave = new QPushButton(QStringLiteral("Save"), page);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), page);
    cmdClear = new QPushButton(QStringLiteral("Clear"), page);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClear})
        buttons->addWidget(button);
    buttons->addStretch();
    left->addLayout(buttons, row++, 0);
    // Row 3 is the mapping list, which takes the spare height. The number has to follow if a row
    // is added above it.
    left->setRowStretch(3, 1);
    layout->addLayout(left, 2);

    auto* pairs = new QGridLayout;
    pairs->setVerticalSpacing(2);
    cmdPrefill = new QPushButton(QStringLiteral("Prefill ->"), page);
    cmdPrefill->hide();
    pairs->addWidget(cmdPrefill, 0, 0, Qt::AlignLeft);
    for (int n = 0; n < kTranslationPairs; ++n) {
        txtWebElement << new QLineEdit(page);
        cboWebElement << editableCombo(page);
        cboWebElement.last()->setMinimumWidth(190);
        pairs->addWidget(txtWebElement.last(), n + 1, 0);
        pairs->addWidget(cboWebElement.last(), n + 1, 1);
    }
    // Row 0 holds the Prefill button and rows 1 to 15 the pairs, so the empty row 16 takes the
    // spare height and keeps the pairs together at the top.
    pairs->setRowStretch(kTranslationPairs + 1, 1);
    layout->addLayout(pairs, 3);

    InstallKeyPress(cboInterface->lineEdit(), [this](int& keyAscii) { cboInterface_KeyPress(keyAscii); });
    InstallKeyPress(cboCategory1->lineEdit(), [this](int& keyAscii) { cboCategory_KeyPress(1, keyAscii); });
    SelectAllOnFocus(txtIFCategory);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex. Code that
    // selects an entry itself must therefore call the handler too, as lstTypes_Click does for the
    // category.
    connect(cboInterface, &QComboBox::activated, this, &frmInterfaceOpt::cboInterface_Click);
    connect(cboCategory1, &QComboBox::activated, this, [this] { cboCategory_Click(1); });
    connect(lstTypes, &QListWidget::itemClicked, this, &frmInterfaceOpt::lstTypes_Click);
    connect(cmdPrefill, &QPushButton::clicked, this, &frmInterfaceOpt::cmdPrefill_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmInterfaceOpt::cmdClear_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmInterfaceOpt::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmInterfaceOpt::cmdSave_Click);
    return page;
}

void frmInterfaceOpt::loadMappingPage()
{
    // An id that is not in the list gives -1: no language is then preselected, and cmdSave_Click
    // insists on one.
    cboLanguage->setCurrentIndex(cboLanguage->findData(gLanguageID));
    cboInterface->clear();
    for (const IFListItem& item : GetIFParameters())
        cboInterface->addItem(item.text, item.id);
    cboInterface->setCurrentIndex(-1);
}

// Index 0 is passed on to the overload for the other category drop-down; index 1 is this page's.
// For index 1 it refills the fifteen label lists from the chosen category and drops their
// selections, so labels can only be selected after this call.
void frmInterfaceOpt::cboCategory_Click(int index)
{
    if (index == 0) {
        cboCategory_Click();
        return;
    }
    gLastActivity = Clock::now();
    if (index != 1 || !chosen(cboCategory1))
        return;
    // A lookup without a result counts as an empty list, so the labels of the category chosen
    // before do not linger.
    const QStringList labels = GetDEElements(cboCategory1->currentData().toInt()).value_or(QStringList());
    for (QComboBox* list : cboWebElement) {
        list->clear();
        list->addItems(labels);
        list->setCurrentIndex(-1);
    }
}

void frmInterfaceOpt::cboInterface_KeyPress(int& keyAscii)
{
    if (completeTyped(cboInterface, keyAscii))
        cboInterface_Click();
}

void frmInterfaceOpt::cboCategory_KeyPress(int index, int& keyAscii)
{
    QComboBox* combo = index == 1 ? cboCategory1 : cboCategory;
    if (completeTyped(combo, keyAscii))
        cboCategory_Click(index);
}

// Asks the store for the mappings of the type named in cboInterface. The list is emptied first, so
// a lookup without a result leaves no rows of an earlier type. The id kept under UserRole is what
// lstTypes_Click loads by.
void frmInterfaceOpt::fillMappingList()
{
    lstTypes->clear();
    if (const auto items = GetIFCategorys(cboInterface->currentText())) {
        for (const IFListItem& item : *items) {
            auto* entry = new QListWidgetItem(item.text, lstTypes);
            entry->setData(Qt::UserRole, item.id);
        }
    }
}

void frmInterfaceOpt::cboInterface_Click()
{
    if (chosen(cboInterface)) {
        fillMappingList();
        const QString type = cboInterface->currentText();
        // Mappings of the export type can be listed and looked at, but not saved, deleted or
        // cleared here.
        for (QPushButton* button : {cmdSave, cmdDelete, cmdClear})
            button->setVisible(type != kMvciExport);
        cmdPrefill->setVisible(type == kWebInterface);
    }
    // Runs even when no entry is chosen. It sets the shown id back to 0; otherwise a mapping
    // loaded under the former type could be saved under the new one, since cmdSave_Click takes the
    // type from cboInterface and the id from shownTranslateId.
    cmdClear_Click();
}

void frmInterfaceOpt::lstTypes_Click()
{
    gLastActivity = Clock::now();
    const QListWidgetItem* item = lstTypes->currentItem();
    if (!item)
        return;
    const qint32 id = item->data(Qt::UserRole).toInt();
    // The mapping is read afresh on each call, which is why cmdSave_Click can use this method to
    // show a record as it is now stored. If nothing comes back, the page stays as it was.
    const auto mapping = GetIFCategory(id);
    if (!mapping)
        return;
    shownTranslateId.show(id);
    // Kept for the update in cmdSave_Click, so that a change made at another desk since this read
    // can be noticed.
    m_mappingVersion = mapping->rowVersion;
    // The category has to come before the pairs: cboCategory_Click refills the label lists and
    // resets their selections, so labels selected earlier would be lost.
    const int category = cboCategory1->findText(mapping->logType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (category >= 0) {
        cboCategory1->setCurrentIndex(category);
        cboCategory_Click(1);
    }
    if (const int language = cboLanguage->findData(mapping->languageCode); language >= 0)
        cboLanguage->setCurrentIndex(language);
    txtIFCategory->setText(mapping->typeOfRequest);
    for (int n = 0; n < kTranslationPairs; ++n) {
        txtWebElement.at(n)->setText(mapping->names[n]);
        QComboBox* list = cboWebElement.at(n);
        const QString& label = mapping->labels[n];
        // findText gives -1 for a label that the category's list does not hold, so such a row ends
        // up without a selection, the same as one with a blank label.
        list->setCurrentIndex(
            label.trimmed().isEmpty() ? -1 : list->findText(label, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // Taken after the last field is set. A snapshot taken earlier would differ from the page
    // although nobody had edited it.
    m_savedMapping = mappingShown();
}

// Numbers the names from 1, so row 0 gets "WebData1" and row 14 "WebData15". Names already entered
// are overwritten; the labels beside them stay.
void frmInterfaceOpt::cmdPrefill_Click()
{
    for (int n = 0; n < kTranslationPairs; ++n)
        txtWebElement.at(n)->setText(QStringLiteral("WebData") + QString::number(n + 1));
}

// Empties the page for a new mapping. The interface type, logbook category and language stay
// chosen and the label lists keep their entries, so several mappings can be entered one after
// another. With the id at 0 the next save inserts.
void frmInterfaceOpt::cmdClear_Click()
{
    gLastActivity = Clock::now();
    shownTranslateId.show(0);
    txtIFCategory->clear();
    for (QLineEdit* name : txtWebElement)
        name->clear();
    for (QComboBox* list : cboWebElement)
        list->setCurrentIndex(-1);
    m_savedMapping = mappingShown();
}

void frmInterfaceOpt::cmdDelete_Click()
{
    if (!MayOpen())
        return;
    if (Prompt::msgBox(QStringLiteral("Do you wish to Delete this Interface Field Mapping?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    DeleteIFTranslate(QString::number(shownTranslateId.id));
    // The deleted mapping leaves the list and the page at once.
    fillMappingList();
    cmdClear_Click();
}

// Validates, copies the page into an IFTranslation and then inserts or updates it. Each failed
// check returns before anything is written to the store.
void frmInterfaceOpt::cmdSave_Click()
{
    if (!MayOpen())
        return;
    gLastActivity = Clock::now();
    const struct
    {
        bool missing;
        const char* message;
        QWidget* focus;
    } checks[] = {
        {!chosen(cboInterface), "Please select the Type of Interface.  Thank you.", cboInterface},
        {txtIFCategory->text().trimmed().isEmpty(), "Please enter the Interface Category.  Thank you.", txtIFCategory},
        {!chosen(cboCategory1), "Please select the Logbook Category.  Thank you.", cboCategory1},
        {!chosen(cboLanguage), "Please select the Language.  Thank you.", cboLanguage},
    };
    // The first missing entry in table order wins and gets the focus. With both the interface
    // category and the language missing, only the interface category is reported.
    for (const auto& check : checks) {
        if (check.missing) {
            Prompt::msgBox(QLatin1String(check.message));
            check.focus->setFocus();
            return;
        }
    }
    const QString category = txtIFCategory->text();
    // Only this type is held to strict pairing: each name needs a chosen label, and no label may
    // serve two names. Other types skip both checks and lose the names that have no chosen label
    // further down.
    if (cboInterface->currentText() == kHtngInterface) {
        for (int n = 0; n < kTranslationPairs; ++n) {
            if (!txtWebElement.at(n)->text().isEmpty() && !chosen(cboWebElement.at(n))) {
                incompleteMapping(QStringLiteral("Each ") + category +
                                  QStringLiteral(" element MUST have a corresponding \r\nLogbook element.\r\n\r\n"
                                                 "Please match up all the entries before saving."));
                return;
            }
        }
        // Comparing positions is enough because cboCategory_Click gives the fifteen lists the same
        // labels in the same order. If rows 0 and 4 both have a name and stand on entry 7, row 4
        // finds 7 in the list and the save stops. Rows without a name are passed over. The loop
        // before has made sure that the positions compared here belong to chosen entries.
        QList<int> used;
        for (int n = 0; n < kTranslationPairs; ++n) {
            if (txtWebElement.at(n)->text().isEmpty())
                continue;
            const int entry = cboWebElement.at(n)->currentIndex();
            if (used.contains(entry)) {
                incompleteMapping(QStringLiteral("Each ") + category +
                                  QStringLiteral(" element MUST be mapped to a unique Logbook\r\nelement. You "
                                                 "currently have the Logbook element '") +
                                  cboWebElement.at(n)->currentText() + QStringLiteral("'\r\nmapped to multiple ") +
                                  category +
                                  QStringLiteral(" elements.\r\n\r\nPlease uniquely match up all the entries "
                                                 "before saving."));
                return;
            }
            used << entry;
        }
    }
    IFTranslation mapping;
    mapping.typeOfInterface = cboInterface->currentText();
    mapping.typeOfRequest = category;
    mapping.logType = cboCategory1->currentText();
    mapping.languageCode = cboLanguage->currentData().toInt();
    for (int n = 0; n < kTranslationPairs; ++n) {
        // A name without a chosen label is not kept; what was typed as a label is.
        if (!chosen(cboWebElement.at(n)))
            txtWebElement.at(n)->clear();
        mapping.names[n] = txtWebElement.at(n)->text();
        mapping.labels[n] = cboWebElement.at(n)->currentText();
    }
    const qint32 id = shownTranslateId.id;
    mapping.rowVersion = m_mappingVersion;
    QSqlError failure;
    // Only the update hands over 'failure', as only a record that already exists can have been
    // changed elsewhere. After a failed insert it is still a default QSqlError.
    const bool saved =
        id == 0 ? InsertInterfaceTranslation(mapping).has_value() : UpdateInterfaceTranslation(id, mapping, &failure);
    // A failed save keeps the page as typed, for another try, unless the desk asks to see a
    // mapping changed at another desk as it is now stored.
    if (!saved) {
        // The desk is asked only when the record did change. On a yes, lstTypes_Click replaces the
        // typed values and m_mappingVersion with the stored ones, so the next save is measured
        // against the newer version.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("mapping")))
            lstTypes_Click();
        return;
    }
    fillMappingList();
    // Puts the id back to 0, so what is typed next becomes a new mapping and does not overwrite
    // the one just saved.
    cmdClear_Click();
    cmdExit->setFocus();
}
