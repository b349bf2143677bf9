// The limousine service page (tab 6) of the Interface Options window: the service's billing codes,
// the logbook category of limousine bookings and the service's fields matched to its lines.
#include "frmInterfaceOpt.h"

#include "frmOdsCodes.h"

#include <common/StoredRecordOffer.h>
#include <common/modDatabaseCommon.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/RowVersion.h>

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

// The number of field rows on the page. It is also the largest field list LoadOdsTab accepts and
// the number of distinct logbook lines btnSaveODS_Click demands.
constexpr int kOdsRows = 15;
// A twip is 1/1440 inch, which makes 15 to a pixel at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

// The code of the selected row; with none selected the desk is told which row to pick for 'action'.
std::optional<OdsBillingCode> selectedCode(const QTreeWidget* list, const QString& action)
{
    const QTreeWidgetItem* item = list->currentItem();
    // In a QTreeWidget the current row need not be a selected one, so both are checked before a
    // row is edited or removed.
    if (!item || !item->isSelected()) {
        Prompt::msgBox(
            QStringLiteral("No Billing Code has been selected. \r\n\r\nPlease select the Billing Code you wish to ") +
                action + QLatin1Char('.'),
            Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("No Billing Code Selected"));
        return std::nullopt;
    }
    // The code is rebuilt from the row's texts, so the columns must stay in the order
    // fillBillingCodes writes them: ID, code, description.
    return OdsBillingCode{static_cast<qint16>(item->text(0).toInt()), item->text(1), item->text(2)};
}

} // namespace

// Creates the widgets and wires them; loadOdsLists and LoadOdsTab fill them. Index i in
// txtReqItem, imgBiArrow and cboLogItem is one row of the panel. The three lists are appended to,
// so this must run once only. The drop-downs are not editable, so an index of 0 or more is enough
// to tell that an entry is chosen.
QWidget* frmInterfaceOpt::buildOdsPage()
{
    auto* page = new QWidget(picTab);
    auto* layout = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    lblCaption = new QLabel(QStringLiteral("On Demand Sedan Interface Options"), page);
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    left->addWidget(lblCaption);
    const QStringList texts = {
        QStringLiteral("This screen is used to setup automated Limo bookings via the internet to On Demand Sedan "
                       "and Limo. Please complete the following three items."),
        QStringLiteral("1) You must have at least one billing code entered. Please contact ODS Limo for codes."),
        QStringLiteral("2) Select the Quorvel Logbook Category which you wish to use for all ODS bookings."),
        QStringLiteral("3) Select a Quorvel Logbook Field to each ODS Required Field (we will attempt to auto-sync "
                       "them after you select the category).")};
    for (const QString& text : texts) {
        auto* label = new QLabel(text, page);
        label->setWordWrap(true);
        left->addWidget(label);
    }
    left->addWidget(new QLabel(QStringLiteral("ODS Billing Codes"), page));
    lvOdsBillingCodes = new QTreeWidget(page);
    lvOdsBillingCodes->setRootIsDecorated(false);
    lvOdsBillingCodes->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(lvOdsBillingCodes, 1);
    cmdAddOdsCode = new QPushButton(QStringLiteral("Add"), page);
    cmdEditOdsCode = new QPushButton(QStringLiteral("Edit"), page);
    cmdDelOdsCode = new QPushButton(QStringLiteral("Remove"), page);
    auto* codeButtons = new QHBoxLayout;
    codeButtons->addWidget(cmdAddOdsCode);
    codeButtons->addWidget(cmdEditOdsCode);
    codeButtons->addWidget(cmdDelOdsCode);
    codeButtons->addStretch();
    left->addLayout(codeButtons);
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Select ODS Logbook Category"), page));
    cboOdsLogCat = new QComboBox(page);
    right->addWidget(cboOdsLogCat);
    lblOdsSetup = new QLabel(page);
    lblOdsSetup->setWordWrap(true);
    lblOdsSetup->setStyleSheet(QStringLiteral("color: #b00000"));
    // Shown by LoadOdsTab only when the stored field list is empty or longer than the panel.
    lblOdsSetup->hide();
    right->addWidget(lblOdsSetup);
    pctOdsFieldPanel = new QFrame(page);
    auto* panel = new QGridLayout(pctOdsFieldPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setVerticalSpacing(2);
    panel->addWidget(new QLabel(QStringLiteral("ODS Required Field"), pctOdsFieldPanel), 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("Matching Logbook Field"), pctOdsFieldPanel), 0, 2);
    // Grid row 0 holds the headings, so field i sits in grid row i + 1.
    for (int i = 0; i < kOdsRows; ++i) {
        auto* field = new QLineEdit(pctOdsFieldPanel);
        field->setReadOnly(true);
        auto* arrow = new QLabel(QStringLiteral("\u2194"), pctOdsFieldPanel);
        auto* line = new QComboBox(pctOdsFieldPanel);
        line->setMinimumWidth(170);
        txtReqItem << field;
        imgBiArrow << arrow;
        cboLogItem << line;
        panel->addWidget(field, i + 1, 0);
        panel->addWidget(arrow, i + 1, 1);
        panel->addWidget(line, i + 1, 2);
    }
    right->addWidget(pctOdsFieldPanel);
    btnSaveODS = new QPushButton(QStringLiteral("Save"), page);
    right->addWidget(btnSaveODS, 0, Qt::AlignRight);
    right->addStretch();
    layout->addLayout(right, 3);

    // activated is not emitted for setCurrentIndex, so LoadOdsTab calls the handler itself after
    // selecting the stored category.
    connect(cboOdsLogCat, &QComboBox::activated, this, &frmInterfaceOpt::cboOdsLogCat_Click);
    connect(cmdAddOdsCode, &QPushButton::clicked, this, &frmInterfaceOpt::cmdAddOdsCode_Click);
    connect(cmdEditOdsCode, &QPushButton::clicked, this, &frmInterfaceOpt::cmdEditOdsCode_Click);
    connect(cmdDelOdsCode, &QPushButton::clicked, this, &frmInterfaceOpt::cmdDelOdsCode_Click);
    connect(btnSaveODS, &QPushButton::clicked, this, &frmInterfaceOpt::btnSaveODS_Click);
    return page;
}

// Copies the categories out of cboCategory, which must be filled before this runs. It must also
// come before LoadOdsTab, which looks up the stored category in the copied list.
void frmInterfaceOpt::loadOdsLists()
{
    pctOdsFieldPanel->setFrameShape(QFrame::NoFrame);
    cboOdsLogCat->clear();
    for (int k = 0; k < cboCategory->count(); ++k)
        cboOdsLogCat->addItem(cboCategory->itemText(k), cboCategory->itemData(k));
    cboOdsLogCat->setCurrentIndex(-1);
    lvOdsBillingCodes->setHeaderLabels(
        {QStringLiteral("ID"), QStringLiteral("ODS Code"), QStringLiteral("Description")});
    // Integer division gives 400 / 15 = 26 pixels plus 10 for the ID column, then 100 and 213 for
    // the other two.
    for (const auto& [column, twips] : {std::pair{0, 400}, std::pair{1, 1500}, std::pair{2, 3200}})
        lvOdsBillingCodes->setColumnWidth(column, twips / kTwipsPerPixel + (column == 0 ? 10 : 0));
}

// Shows m_odsCodes as it stands in memory. After a change in the store, ReloadBillingCodes has to
// be used instead.
void frmInterfaceOpt::fillBillingCodes()
{
    lvOdsBillingCodes->clear();
    for (const OdsBillingCode& code : m_odsCodes)
        lvOdsBillingCodes->addTopLevelItem(
            new QTreeWidgetItem({QString::number(code.ID), code.OdsCode, code.Description}));
}

// Reads the codes and the field mapping on the first call. Later calls return at the flag, so they
// do not overwrite choices that are not saved yet; a caller who wants the stored state again
// clears m_odsLoaded first, as btnSaveODS_Click does.
void frmInterfaceOpt::LoadOdsTab()
{
    ++m_odsLoads;
    if (m_odsLoaded)
        return;
    m_odsLoaded = true;
    m_odsCodes.clear();
    m_odsMappings.clear();
    GetOdsBillingCodes(m_odsCodes);
    LoadOdsLabels(m_odsMappings);
    fillBillingCodes();
    // The panel shows 15 fields: a table it cannot show is reported and cannot be saved.
    if (m_odsMappings.isEmpty() || m_odsMappings.size() > kOdsRows) {
        lblOdsSetup->setText(
            QStringLiteral("The ODS Limo field list is not set up correctly.  Please call Tolvane Technical Support."));
        lblOdsSetup->show();
        btnSaveODS->setEnabled(false);
        m_odsAutoMatch = true;
        m_savedOds = odsShown();
        // Has to leave before the loop below, which indexes the fifteen row widgets by mapping: a
        // sixteenth mapping would run past their end, and first() needs at least one.
        return;
    }
    // One row is enough to tell the category, because btnSaveODS_Click writes the same one into
    // each row.
    const qint32 category = m_odsMappings.first().LogbookCategoryID;
    bool stored = false;
    if (category >= 1) {
        const int index = cboOdsLogCat->findData(category);
        if (index >= 0) {
            // Matching by name is off while the stored category is put back, since the stored
            // lines are selected below. On the first load the field texts are still empty as well,
            // and an empty text matches the first line, so each row would be given that line.
            m_odsAutoMatch = false;
            cboOdsLogCat->setCurrentIndex(index);
            cboOdsLogCat_Click();
            stored = true;
        }
    }
    for (int i = 0; i < m_odsMappings.size(); ++i) {
        txtReqItem.at(i)->setText(m_odsMappings.at(i).OdsElement);
        txtReqItem.at(i)->setReadOnly(true);
        // The lists were filled by cboOdsLogCat_Click above, so the stored line can be looked up
        // now. An id of 0 or less means that no line is stored for the field; a line the category
        // no longer has gives -1 and leaves the row unselected.
        if (stored && m_odsMappings.at(i).QrElementID > 0)
            cboLogItem.at(i)->setCurrentIndex(cboLogItem.at(i)->findData(m_odsMappings.at(i).QrElementID));
    }
    // On again, so that a category picked by the desk gets its lines matched by name.
    m_odsAutoMatch = true;
    m_savedOds = odsShown();
}

void frmInterfaceOpt::cboOdsLogCat_Click()
{
    LoadOdsLogbookFields(m_odsAutoMatch);
}

// Gives each row the same lines, with the DesignID as data, which btnSaveODS_Click stores as
// QrElementID. Without a chosen category the lists end up empty. Former selections are dropped in
// either case.
void frmInterfaceOpt::LoadOdsLogbookFields(bool autoMatch)
{
    QList<BackPanelItem> lines;
    if (cboOdsLogCat->currentIndex() >= 0)
        GetLogbookBackPanelItems(cboOdsLogCat->currentData().toInt(), lines);
    for (QComboBox* list : cboLogItem) {
        list->clear();
        for (const BackPanelItem& line : lines)
            list->addItem(line.LabelText, line.DesignID);
        list->setCurrentIndex(-1);
    }
    if (autoMatch)
        AttemptOdsSync();
}

// Proposes a line for each field by comparing texts without regard to case. Rows are matched
// independently, so two fields can be given the same line; btnSaveODS_Click refuses that until the
// desk corrects it. A row without a match stays unselected.
void frmInterfaceOpt::AttemptOdsSync()
{
    // The lists hold the same lines, so the first one speaks for the rest.
    if (cboLogItem.first()->count() == 0)
        return;
    for (int i = 0; i < kOdsRows; ++i) {
        const QString field = txtReqItem.at(i)->text().toLower();
        QComboBox* list = cboLogItem.at(i);
        // Containment either way, the first in list order: an empty text matches anything.
        for (int k = 0; k < list->count(); ++k) {
            const QString label = list->itemText(k).toLower();
            // List order decides, not the closest match: for a field "Passenger Name" and the
            // lines "Name" and "Passenger Name", the first is taken because the field contains it.
            if (field.contains(label) || label.contains(field)) {
                list->setCurrentIndex(k);
                break;
            }
        }
    }
}

// Rereads only the billing codes. The category and field choices on the page are left alone, even
// when they are not saved yet.
void frmInterfaceOpt::ReloadBillingCodes()
{
    m_odsCodes.clear();
    GetOdsBillingCodes(m_odsCodes);
    fillBillingCodes();
}

void frmInterfaceOpt::cmdAddOdsCode_Click()
{
    if (!MayOpen())
        return;
    OdsBillingCode code;
    // The ID is fetched before the editor opens and travels in the otherwise empty code, so
    // without one there is nothing to edit.
    code.ID = GetNextOdsBillingID();
    if (code.ID == 0)
        return; // the store has said why
    frmOdsCodes editor(frmOdsCodes::Mode::Add, code, this);
    editor.Form_Load();
    Prompt::showModal(&editor);
    if (editor.reload())
        ReloadBillingCodes();
}

void frmInterfaceOpt::cmdEditOdsCode_Click()
{
    if (!MayOpen())
        return;
    const auto code = selectedCode(lvOdsBillingCodes, QStringLiteral("Edit"));
    if (!code)
        return;
    // The editor starts from the values in the selected row, not from a fresh read of the store.
    // The list is read again only if the editor asks for it through reload().
    frmOdsCodes editor(frmOdsCodes::Mode::Modify, *code, this);
    editor.Form_Load();
    Prompt::showModal(&editor);
    if (editor.reload())
        ReloadBillingCodes();
}

void frmInterfaceOpt::cmdDelOdsCode_Click()
{
    if (!MayOpen())
        return;
    const auto code = selectedCode(lvOdsBillingCodes, QStringLiteral("Remove"));
    if (!code)
        return;
    const QString question = QStringLiteral("Are you sure you wish to DELETE the following item:\r\n\r\nID: ") +
                             QString::number(code->ID) + QStringLiteral("\r\nOdsCode: ") + code->OdsCode +
                             QStringLiteral("\r\nDescription: ") + code->Description;
    if (Prompt::msgBox(question, Prompt::Buttons::YesNo, Prompt::Icon::Question,
                       QStringLiteral("Confirm Billing Code Deletion"), Prompt::Answer::No) != Prompt::Answer::Yes)
        return;
    // Only an actual deletion rereads the list. A code in use is explained to the desk, and after
    // a failure the row simply stays.
    switch (DeleteOdsBillingCode(code->ID)) {
    case OdsDeleteResult::Deleted:
        ReloadBillingCodes();
        break;
    case OdsDeleteResult::InUse:
        Prompt::msgBox(QStringLiteral("This Billing Code is used by logbook entries and cannot be removed."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        break;
    case OdsDeleteResult::Failed:
        break;
    }
}

void frmInterfaceOpt::btnSaveODS_Click()
{
    if (!MayOpen())
        return;
    // A disabled button sends no clicks, but the handler can also be called directly. LoadOdsTab
    // disables the button when the field list is empty or too long, and a longer list would run
    // past the end of cboLogItem below.
    if (!btnSaveODS->isEnabled())
        return;
    // One count covers both rules. Stopping at the first unmatched row leaves fewer than 15
    // labels, and a line used twice is held once, so 15 rows with one repeat give 14. Texts are
    // compared, not ids: two different lines with the same label count as a repeat.
    QSet<QString> labels;
    for (QComboBox* list : cboLogItem) {
        if (list->currentIndex() < 0)
            break;
        labels.insert(list->currentText());
    }
    if (labels.size() != kOdsRows || cboOdsLogCat->currentIndex() < 0) {
        Prompt::msgBox(QStringList{QStringLiteral("There is a problem with the way the ODS Required Field matches up"),
                                   QStringLiteral("with the matching Quorvel Logbook Fields."), QString(),
                                   QStringLiteral("You must have every field matched"), QString(),
                                   QStringLiteral(" AND "), QString(),
                                   QStringLiteral("You may not have any Quorvel Logbook Field"),
                                   QStringLiteral("defined more than one time."), QString(),
                                   QStringLiteral("Please verify all fields.")}
                           .join(QStringLiteral("\r\n")),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, QStringLiteral("Invalid Field Matchup"));
        return;
    }
    const qint32 category = cboOdsLogCat->currentData().toInt();
    // The changes go into a copy, so after a failed save m_odsMappings still holds the values and
    // row versions it had before, ready for another try.
    QList<OdsMapping> matched = m_odsMappings;
    for (int i = 0; i < matched.size(); ++i) {
        matched[i].LogbookCategoryID = category;
        matched[i].QrElementID = cboLogItem.at(i)->currentData().toInt();
    }
    QSqlError failure;
    if (!SaveOdsMappings(matched, &failure)) {
        // The choices stay unless the desk asks to see the mapping as another desk stored it.
        if (RecordChanged(failure) && OfferRecordAsStored(QStringLiteral("field mapping"))) {
            // Without clearing the flag LoadOdsTab would return at once, and the page would go on
            // showing the refused choices.
            m_odsLoaded = false;
            LoadOdsTab();
        }
        return;
    }
    // Takes the place of a reread: a row at version 3 is kept as 4. This relies on a save raising
    // each stored version by exactly one; otherwise the next save from this page would be taken
    // for a conflict with another desk.
    for (OdsMapping& row : matched)
        ++row.rowVersion;
    // The running program books limousines in this category only once it is stored.
    m_odsMappings = matched;
    m_savedOds = odsShown();
    gOdsLogTypeID = category;
    Prompt::msgBox(QStringLiteral("The ODS Interface Options have been successfully saved!"), Prompt::Buttons::Ok,
                   Prompt::Icon::Information, QStringLiteral("Data Successfully Saved"));
}
