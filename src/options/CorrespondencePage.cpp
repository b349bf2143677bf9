/*
 * Puts a page on the configuration window for editing stored correspondence texts that may carry
 * ~~~ placeholders. A click in the list, or a name picked from the entry types, fills the name,
 * text and id, and Save or Delete then acts on that id. The id is the state the handlers share: 0
 * means a new definition, and any other value the stored one being edited. Each path that replaces
 * the shown definition ends with keepDefinition(), after both fields hold their final values. A
 * completed Save or Delete empties the fields and then reads the list again.
 */
#include "CorrespondencePage.h"

#include "CorrespondenceStore.h"

#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/TextChunkStore.h>
#include <common/modDatabaseOther.h>
#include <logbook/frmShowList.h>
#include <platform/Prompt.h>
#include <startup/UserRights.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

using DesignParts::named;

// Text form of id 0, so the hidden label starts out agreeing with a page that shows no stored
// definition.
const QString kNewDefinition = QStringLiteral("0");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Registers a factory under kTab, so the page is built only when the hook is called with its
// panel. The page is a QObject child of that panel and is also held by the returned unique_ptr, so
// the pointer has to release it before the panel is destroyed.
void CorrespondencePage::addTo(frmConfigOpt::Hooks& hooks)
{
    hooks.pages.insert(kTab, [](frmConfigOpt&, QWidget* panel) -> std::unique_ptr<ConfigOptPage> {
        return std::make_unique<CorrespondencePage>(panel);
    });
}

// The order here is the order on screen. A double click copies an item into the content character
// for character, so its spelling, tildes included, becomes part of the saved text.
QStringList CorrespondencePage::CommonDataItems()
{
    static const char* const items[] = {
        "~~~AddressBusinessLine1", "~~~AddressBusinessLine2", "~~~AddressBusinessCityStatePostal",
        "~~~AddressBusinessCountry", "~~~AddressHomeLine1", "~~~AddressHomeLine2", "~~~AddressHomeCityStatePostal",
        "~~~AddressHomeCountry", "~~~AddressOtherLine1", "~~~AddressOtherLine2", "~~~AddressOtherCityStatePostal",
        "~~~AddressOtherCountry", "~~~DateTodayLong", "~~~DateTodayShort", "~~~GroupName", "~~~JobTitle",
        "~~~LogArrival", "~~~LogDeparture", "~~~LogFirstName", "~~~LogLastName", "~~~LogReferDate",
        "~~~LogReferTime", "~~~LogRoomNumber", "~~~NameBothFirstLast", "~~~NameFirst", "~~~NameLast",
        "~~~NameSender", "~~~NameSpouse"};
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

CorrespondencePage::CorrespondencePage(QWidget* panel) : QObject(panel)
{
    lstCorrespondence = named(new QListWidget(panel), QStringLiteral("lstCorrespondence"));
    txtCorrespondenceName = named(new QLineEdit(panel), QStringLiteral("txtCorrespondenceName"));
    SelectAllOnFocus(txtCorrespondenceName);
    lblCorrespondenceID = named(new QLabel(kNewDefinition, panel), QStringLiteral("lblCorrespondenceID"));
    lblCorrespondenceID->hide();
    txtCorrespondence = named(new QTextEdit(panel), QStringLiteral("txtCorrespondence"));
    // Content is read back with toPlainText(), so formatting pasted here would be lost on saving;
    // refusing rich text keeps the display equal to what is stored.
    txtCorrespondence->setAcceptRichText(false);
    lstElements = named(new QListWidget(panel), QStringLiteral("lstElements"));
    lstLogbookElements = named(new QListWidget(panel), QStringLiteral("lstLogbookElements"));
    cmdFindTypes = DesignParts::button(QStringLiteral("cmdFindTypes"), QStringLiteral("?"));
    cmdFindTypes->setToolTip(QStringLiteral("Click here to view the Logbook Entry Types."));
    cmdFindTypes->setFixedWidth(28);
    cmdSave = DesignParts::button(QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdDelete = DesignParts::button(QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    cmdClear = DesignParts::button(QStringLiteral("cmdClear"), QStringLiteral("Clear"));

    auto* page = new QGridLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    auto* left = new QVBoxLayout;
    left->addWidget(caption(QStringLiteral("Correspondence Names:"), panel));
    left->addWidget(lstCorrespondence, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdSave, cmdDelete, cmdClear}) {
        // Without this, Enter in the name field of a dialog could press one of these buttons,
        // Delete among them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    left->addLayout(buttons);
    page->addLayout(left, 0, 0, 2, 1);

    auto* middle = new QVBoxLayout;
    middle->addWidget(caption(QStringLiteral("Correspondence Name:"), panel));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtCorrespondenceName, 1);
    nameRow->addWidget(cmdFindTypes);
    middle->addLayout(nameRow);
    middle->addWidget(caption(QStringLiteral("Correspondence Content:"), panel));
    middle->addWidget(txtCorrespondence, 1);
    page->addLayout(middle, 0, 1, 2, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(caption(QStringLiteral("To create replaceable content in your correspondence these data mappings "
                                            "to Logbook (~~~Log* Only) or to Profile data elements are available:"),
                             panel));
    right->addWidget(caption(QStringLiteral("Common Data Items"), panel));
    right->addWidget(lstElements, 2);
    right->addWidget(caption(QStringLiteral("Logbook Category Items"), panel));
    right->addWidget(lstLogbookElements, 1);
    page->addLayout(right, 0, 2, 2, 1);
    // The widths share 2 + 4 + 3 = 9 parts: of 900 spare pixels the content column gets about 400,
    // as long as no minimum width interferes.
    page->setColumnStretch(0, 2);
    page->setColumnStretch(1, 4);
    page->setColumnStretch(2, 3);
    // Tab reads the columns in turn: the names with their buttons, the text, the data items.
    const QList<QWidget*> order{lstCorrespondence,     cmdSave,      cmdDelete,         cmdClear,
                                txtCorrespondenceName, cmdFindTypes, txtCorrespondence, lstElements,
                                lstLogbookElements};
    // Comes after the layouts are joined to the page, because setTabOrder needs both widgets in
    // the same window and the buttons enter the panel through their layout. Nine widgets make
    // eight links, each from the previous one to the next.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(lstCorrespondence, &QListWidget::itemClicked, this, &CorrespondencePage::lstCorrespondence_Click);
    connect(lstElements, &QListWidget::itemDoubleClicked, this, &CorrespondencePage::lstElements_DblClick);
    connect(lstLogbookElements, &QListWidget::itemDoubleClicked, this,
            &CorrespondencePage::lstLogbookElements_DblClick);
    connect(cmdFindTypes, &QPushButton::clicked, this, &CorrespondencePage::cmdFindTypes_Click);
    connect(cmdSave, &QPushButton::clicked, this, &CorrespondencePage::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &CorrespondencePage::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &CorrespondencePage::cmdClear_Click);
}

// Can be called again without doubling items, since the list is emptied first. The name, text and
// id being edited are left alone.
void CorrespondencePage::load()
{
    lstElements->clear();
    lstElements->addItems(CommonDataItems());
    fillDefinitions();
}

// Leaves no row current or selected after the refill, so the list does not point to a definition
// the fields do not show.
void CorrespondencePage::fillDefinitions()
{
    GetOtherData(lstCorrespondence, QStringLiteral("B"), false, false, false);
    lstCorrespondence->setCurrentRow(-1);
    lstCorrespondence->clearSelection();
}

void CorrespondencePage::lstCorrespondence_Click()
{
    const QListWidgetItem* item = lstCorrespondence->currentItem();
    // A row can be current without being selected, for instance after a Ctrl+click that deselects
    // it; the definition shown then stays as it is.
    if (!item || !item->isSelected())
        return;
    const qint32 id = item->data(Qt::UserRole).toInt();
    txtCorrespondenceName->setText(item->text());
    showCorrespondenceId(id);
    txtCorrespondence->setPlainText(GetECT(id, QStringLiteral("B")));
    LoadLogbookElements(txtCorrespondenceName->text());
    keepDefinition();
}

void CorrespondencePage::LoadLogbookElements(const QString& categoryName)
{
    lstLogbookElements->clear();
    lstLogbookElements->addItems(CategoryMergeFields(categoryName));
}

// A picked name already in the list opens that definition; any other starts a new one under that
// name. The comparison is exact, case included, and the first match wins.
void CorrespondencePage::cmdFindTypes_Click()
{
    frmShowList picker(lstCorrespondence->window());
    if (!picker.Form_Load())
        return;
    Prompt::showModal(&picker);
    if (!picker.chosen())
        return;
    const QString chosen = *picker.chosen();
    for (int row = 0; row < lstCorrespondence->count(); ++row) {
        if (lstCorrespondence->item(row)->text() == chosen) {
            lstCorrespondence->setCurrentRow(row);
            lstCorrespondence->item(row)->setSelected(true);
            // Called directly because itemClicked comes from the mouse only; selecting the row in
            // code would not fill the fields. The row must be selected first, or the handler
            // returns early.
            lstCorrespondence_Click();
            return;
        }
    }
    lstCorrespondence->setCurrentRow(-1);
    lstCorrespondence->clearSelection();
    // Id 0 detaches the page from the definition shown before, so a Save under the picked name
    // does not go to the old id.
    showCorrespondenceId(0);
    txtCorrespondence->clear();
    txtCorrespondenceName->setText(chosen);
    LoadLogbookElements(chosen);
    keepDefinition();
}

// Adds the item at the end of the text, not at the cursor, and with no separator: "Dear " and
// ~~~NameFirst give "Dear ~~~NameFirst". Setting the whole text also resets the cursor and the
// undo history.
void CorrespondencePage::appendItem(QListWidget* list)
{
    if (const QListWidgetItem* item = list->currentItem())
        txtCorrespondence->setPlainText(txtCorrespondence->toPlainText() + item->text());
}

void CorrespondencePage::lstElements_DblClick()
{
    appendItem(lstElements);
}

void CorrespondencePage::lstLogbookElements_DblClick()
{
    appendItem(lstLogbookElements);
}

// Every refusal returns with the fields as typed, so the user can correct them and save again;
// only a saved definition reaches the clearing at the end.
void CorrespondencePage::cmdSave_Click()
{
    if (!ConfigOptionsRightAtClick())
        return;
    // Trimming serves the test alone: a name of blanks is refused, while an accepted name is
    // handed on as typed.
    if (txtCorrespondenceName->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Correspondence Definition must be given a name.  Thank you."));
        txtCorrespondenceName->setFocus();
        return;
    }
    const QString content = txtCorrespondence->toPlainText();
    if (content.trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("You must define some text for this Correspondence Definition.  Thank you."));
        txtCorrespondence->setFocus();
        return;
    }
    qint32 id = m_correspondenceId;
    switch (SaveCorrespondence(id, txtCorrespondenceName->text(), content)) {
    case CorrespondenceSave::CardNumber:
        Prompt::msgBox(QStringLiteral("A Credit Card Number may Not be saved in the Correspondence Content."));
        txtCorrespondence->setFocus();
        return;
    case CorrespondenceSave::DuplicateName:
        Prompt::msgBox(QStringLiteral("A Correspondence Definition with this name already exists.  Thank you."));
        txtCorrespondenceName->setFocus();
        return;
    case CorrespondenceSave::Failed:
        // Takes over the id as it stands after the attempt, so the next Save continues with it,
        // and keeps the typed name and text.
        showCorrespondenceId(id);
        return;
    case CorrespondenceSave::Saved:
        break;
    }
    cmdClear_Click();
    fillDefinitions();
}

void CorrespondencePage::cmdDelete_Click()
{
    if (!RightAtClick(QStringLiteral("Administration"), kConfigOptionsRight, kAdministrationRefusal))
        return;
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Correspondence Definition.\r"
                                      "Press <No> if you DO NOT wish to delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    lstLogbookElements->clear();
    // Read before cmdClear_Click() sets the id back to 0. With 0 there is nothing stored to
    // delete, and the page is merely cleared.
    const qint32 id = m_correspondenceId;
    if (id != 0)
        DeleteCorrespondence(id);
    cmdClear_Click();
    fillDefinitions();
}

void CorrespondencePage::cmdClear_Click()
{
    showCorrespondenceId(0);
    txtCorrespondenceName->clear();
    txtCorrespondence->clear();
    lstLogbookElements->clear();
    keepDefinition();
}

// The two values a user can edit here; the id is left out, since it changes only through the
// page's own handlers.
QStringList CorrespondencePage::shownDefinition() const
{
    return {txtCorrespondenceName->text(), txtCorrespondence->toPlainText()};
}

// cmdSave_Click() returns no result, so success is read from its effect: a save clears the fields
// and keeps that empty state, while a refused one leaves the edits in place and gives false.
bool CorrespondencePage::saveChanges()
{
    cmdSave_Click();
    return !hasUnsavedChanges();
}

// The one place that sets the id after construction, so the member the handlers read and the
// hidden label cannot drift apart.
void CorrespondencePage::showCorrespondenceId(qint32 id)
{
    m_correspondenceId = id;
    lblCorrespondenceID->setText(QString::number(id));
}
