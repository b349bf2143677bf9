#include "frmRWDefaults.h"

#include "RWDefaultLoading.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DesignPieces.h>
#include <common/KeyHandling.h>
#include <common/StoredRecordOffer.h>
#include <common/UnsavedChanges.h>
#include <logbook/CategoriesOffered.h>
#include <logbook/DataEntryLines.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <staff/StaffLists.h>
#include <startup/UserRights.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace DesignParts;

namespace {

const QString kCaption = QStringLiteral("Define Your Common Logbook Report Writer Selections");

template <size_t N> int checkedIndex(const std::array<QRadioButton*, N>& group)
{
    for (size_t i = 0; i < N; ++i) {
        if (group[i]->isChecked())
            return int(i);
    }
    return -1;
}

template <size_t N> void check(const std::array<QRadioButton*, N>& group, int index)
{
    if (index >= 0 && size_t(index) < N)
        group[size_t(index)]->setChecked(true);
}

QGroupBox* optionFrame(const QString& name, const QString& caption)
{
    return named(new QGroupBox(caption), name);
}

} // namespace

// Applies a saved selection to the window's controls in "Edit" mode: each step runs the
// handling the user's own choice would.
class frmRWDefaults::Loader final : public RWDefaultTarget
{
public:
    explicit Loader(frmRWDefaults& window) : w(window) {}

    void loadCategory(const QString& category) override
    {
        if (SelectExactEntry(w.cboCategory, category))
            w.cboCategory_Click();
    }
    void loadLabel(int index, const QString& label) override
    {
        ReselectExactEntry(w.cboDEElement[size_t(index)], label);
    }
    void loadStaff(const QString& entry) override { ReselectExactEntry(w.cboSelect, entry); }
    void loadChecks(bool noCancels, bool showAll) override
    {
        w.chkNoCancels->setChecked(noCancels);
        w.chkShowAll->setChecked(showAll);
    }
    void loadStatus(int code) override { choose(w.optStatus, code, &frmRWDefaults::optStatus_Click); }
    void loadWhichDate(int code) override { choose(w.optWhichDate, code, &frmRWDefaults::optWhichDate_Click); }
    void loadEditExtras(const RWDefault& selection) override
    {
        w.txtDefinition->setText(selection.definition);
        w.showDefaultId(selection.defaultId);
        w.m_rowVersion = selection.rowVersion;
        choose(w.optDatabase, selection.currentArch, &frmRWDefaults::optDatabase_Click);
        choose(w.optFrom, selection.date2, &frmRWDefaults::optFrom_Click);
        choose(w.optThrough, selection.date3, &frmRWDefaults::optThrough_Click);
    }

private:
    template <size_t N>
    void choose(const std::array<QRadioButton*, N>& group, int code, void (frmRWDefaults::*click)(int))
    {
        if (code < 0 || size_t(code) >= N)
            return;
        group[size_t(code)]->setChecked(true);
        (w.*click)(code);
    }

    frmRWDefaults& w;
};

frmRWDefaults::frmRWDefaults(QWidget* parent) : QDialog(parent)
{
    buildDesign();
    connectHandlers();
}

frmRWDefaults::~frmRWDefaults() = default;

void frmRWDefaults::buildDesign()
{
    setObjectName(QStringLiteral("frmRWDefaults"));
    setWindowTitle(kCaption);
    auto* top = new QVBoxLayout(this);
    lblHeading = named(new QLabel(kCaption), QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblHeading->setFont(heading);
    top->addWidget(lblHeading, 0, Qt::AlignHCenter);

    auto* form = new QGridLayout;
    int row = 0;
    auto label = [](const char* text) { return new QLabel(QLatin1String(text)); };
    cboDefinition = fixedCombo(QStringLiteral("cboDefinition"), 3600);
    imgClear = picture(QStringLiteral("imgClear"), QStyle::SP_DialogResetButton,
                       QStringLiteral("Clear the Definition Selection"));
    cmdCreate = plainButton(QStringLiteral("cmdCreate"), QStringLiteral("Create New Definition"));
    cmdClone = plainButton(QStringLiteral("cmdClone"), QStringLiteral("Clone this Definition"));
    form->addWidget(label("Select Definition:"), row, 0, Qt::AlignRight);
    form->addWidget(rowOf({cboDefinition, imgClear, label("OR:"), cmdCreate, cmdClone}), row++, 1);

    txtDefinition = fixedTextBox(QStringLiteral("txtDefinition"), 3600, 100);
    lblDefaultID = hiddenLabel(QStringLiteral("lblDefaultID"));
    form->addWidget(label("Definition Name:"), row, 0, Qt::AlignRight);
    form->addWidget(rowOf({txtDefinition, lblDefaultID}), row++, 1);

    cboCategory = fixedCombo(QStringLiteral("cboCategory"), 3600);
    form->addWidget(label("Select Category:"), row, 0, Qt::AlignRight);
    form->addWidget(cboCategory, row++, 1);
    const char* const kLabels[] = {"First DE Element:", "Second DE Element:", "Third DE Element:"};
    for (int i = 0; i < 3; ++i) {
        cboDEElement[size_t(i)] = fixedCombo(QStringLiteral("cboDEElement"), 3600, i);
        form->addWidget(label(kLabels[i]), row, 0, Qt::AlignRight);
        form->addWidget(cboDEElement[size_t(i)], row++, 1);
    }
    cboSelect = fixedCombo(QStringLiteral("cboSelect"), 3600);
    form->addWidget(label("Optional - Zedodidur:"), row, 0, Qt::AlignRight);
    form->addWidget(cboSelect, row++, 1);

    // Each option group sits on a widget of its own, so its buttons exclude only each other.
    auto* statusRow = new QWidget;
    auto* statuses = new QHBoxLayout(statusRow);
    statuses->setContentsMargins(0, 0, 0, 0);
    const char* const kStatuses[] = {"Open", "Closed", "All"};
    for (int i = 0; i < 3; ++i) {
        optStatus[size_t(i)] = named(new QRadioButton(QLatin1String(kStatuses[i])), QStringLiteral("optStatus"), i);
        statuses->addWidget(optStatus[size_t(i)]);
    }
    statuses->addStretch(1);
    form->addWidget(label("Status:"), row, 0, Qt::AlignRight);
    form->addWidget(statusRow, row++, 1);

    auto* databaseRow = new QWidget;
    auto* databases = new QHBoxLayout(databaseRow);
    databases->setContentsMargins(0, 0, 0, 0);
    optDatabase[0] = named(new QRadioButton(QStringLiteral("Current")), QStringLiteral("optDatabase"), 0);
    optDatabase[1] = named(new QRadioButton(QStringLiteral("Archive")), QStringLiteral("optDatabase"), 1);
    databases->addWidget(optDatabase[0]);
    databases->addWidget(optDatabase[1]);
    databases->addStretch(1);
    form->addWidget(label("Database:"), row, 0, Qt::AlignRight);
    form->addWidget(databaseRow, row++, 1);

    chkNoCancels =
        named(new QCheckBox(QStringLiteral("Do Not Include 'Cancelled' Entries")), QStringLiteral("chkNoCancels"));
    chkShowAll = named(new QCheckBox(QStringLiteral("Export All Data Entry Elements")), QStringLiteral("chkShowAll"));
    form->addWidget(chkNoCancels, row++, 1);
    form->addWidget(chkShowAll, row++, 1);
    form->setColumnStretch(2, 1);
    top->addLayout(form);

    // The date options, shown in date order; the stored codes are the indexes.
    auto* frames = new QHBoxLayout;
    fraWhichDate = optionFrame(QStringLiteral("fraWhichDate"), QStringLiteral("Selection DateType"));
    auto* whichDates = new QVBoxLayout(fraWhichDate);
    optWhichDate[0] = named(new QRadioButton(QStringLiteral("Reference Date")), QStringLiteral("optWhichDate"), 0);
    optWhichDate[1] = named(new QRadioButton(QStringLiteral("Entry Date")), QStringLiteral("optWhichDate"), 1);
    whichDates->addWidget(optWhichDate[0]);
    whichDates->addWidget(optWhichDate[1]);
    whichDates->addStretch(1);

    fraFrom = optionFrame(QStringLiteral("fraFrom"), QStringLiteral("From Date"));
    const char* const kFrom[] = {"Today", "First Day of This Month", "First Day of Last Month", "Yesterday",
                                 "Tomorrow"};
    for (int i = 0; i < 5; ++i)
        optFrom[size_t(i)] = named(new QRadioButton(QLatin1String(kFrom[i])), QStringLiteral("optFrom"), i);
    auto* froms = new QVBoxLayout(fraFrom);
    for (int index : {3, 0, 4, 1, 2})
        froms->addWidget(optFrom[size_t(index)]);
    froms->addStretch(1);

    fraThrough = optionFrame(QStringLiteral("fraThrough"), QStringLiteral("Through Date"));
    const char* const kThrough[] = {
        "Today", "Tomorrow", "Seven Days from Today", "Last Day of This Month", "Last Day of Last Month", "Yesterday"};
    for (int i = 0; i < 6; ++i)
        optThrough[size_t(i)] = named(new QRadioButton(QLatin1String(kThrough[i])), QStringLiteral("optThrough"), i);
    auto* throughs = new QVBoxLayout(fraThrough);
    for (int index : {5, 0, 1, 2, 3, 4})
        throughs->addWidget(optThrough[size_t(index)]);
    throughs->addStretch(1);
    frames->addWidget(fraWhichDate);
    frames->addWidget(fraFrom);
    frames->addWidget(fraThrough);
    top->addLayout(frames);

    cmdSave = plainButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdDelete = plainButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdExit = plainButton(QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdExit);
    top->addLayout(buttons);
}

void frmRWDefaults::connectHandlers()
{
    connect(cboDefinition, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            cboDefinition_Click();
    });
    connect(imgClear, &ClickLabel::clicked, this, [this] { imgClear_Click(); });
    connect(cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(); });
    for (QComboBox* combo : {cboDefinition, cboCategory, cboDEElement[0], cboDEElement[1], cboDEElement[2], cboSelect})
        InstallComboAutoComplete(combo);
    for (int i = 0; i < 2; ++i) {
        connect(optDatabase[size_t(i)], &QRadioButton::clicked, this, [this, i] { optDatabase_Click(i); });
        connect(optWhichDate[size_t(i)], &QRadioButton::clicked, this, [this, i] { optWhichDate_Click(i); });
    }
    for (int i = 0; i < 3; ++i)
        connect(optStatus[size_t(i)], &QRadioButton::clicked, this, [this, i] { optStatus_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(optFrom[size_t(i)], &QRadioButton::clicked, this, [this, i] { optFrom_Click(i); });
    for (int i = 0; i < 6; ++i)
        connect(optThrough[size_t(i)], &QRadioButton::clicked, this, [this, i] { optThrough_Click(i); });
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdClone, &QPushButton::clicked, this, [this] { cmdClone_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    ForwardKeyDown(this, [this](int keyCode, int) { Form_KeyDown(keyCode); });
}

void frmRWDefaults::Form_Load()
{
    const QScopedValueRollback filling(m_filling, m_filling + 1);
    cboCategory->clear();
    if (const auto categories = GetAllCategories(kCallerReportDefaults, QStringLiteral(" "))) {
        for (const CategoryItem& item : categories->items)
            cboCategory->addItem(item.name, item.logTypeId);
    }
    cboSelect->clear();
    if (const auto staff = GetAllConcierges(true, false, false, false))
        cboSelect->addItems(staff->entries);
    fillDefinitionList();
    ClearDefinition();
}

void frmRWDefaults::Form_KeyDown(int& keyCode)
{
    HandleFunctionKeys(keyCode, this);
}

void frmRWDefaults::fillDefinitionList()
{
    const QScopedValueRollback filling(m_filling, m_filling + 1);
    const auto names = GetRWDefaultsList();
    if (!names)
        return; // the list keeps what it showed; the window stays usable
    cboDefinition->clear();
    for (const RWDefaultName& name : *names)
        cboDefinition->addItem(name.definition, name.defaultId);
    cboDefinition->setCurrentIndex(-1);
}

void frmRWDefaults::ClearDefinition()
{
    const QScopedValueRollback filling(m_filling, m_filling + 1);
    showDefaultId(0);
    txtDefinition->clear();
    // What a save of an untouched group stores is shown chosen.
    check(optDatabase, 0);
    DatabaseIndex = 0;
    check(optFrom, 0);
    FromIndex = 0;
    check(optStatus, 0);
    StatusIndex = 0;
    check(optThrough, 0);
    ThroughIndex = 0;
    check(optWhichDate, 0);
    WhichDateIndex = 0;
    cboSelect->setCurrentIndex(-1);
    cboCategory->setCurrentIndex(-1);
    for (QComboBox* combo : cboDEElement)
        combo->clear();
    chkNoCancels->setChecked(true);
    chkShowAll->setChecked(false);
    m_savedSelection = shownSelection();
}

void frmRWDefaults::cboDefinition_Click()
{
    if (cboDefinition->currentIndex() < 0) {
        ClearDefinition();
        return;
    }
    Loader loader(*this);
    GetRWDefault(loader, RWDefaultMode::Edit, cboDefinition->currentData().toInt());
    m_savedSelection = shownSelection();
}

void frmRWDefaults::cboDefinition_Change()
{
    cboDefinition_Click();
}

void frmRWDefaults::imgClear_Click()
{
    // Deselecting a box with no selection signals nothing; the window is cleared all the same.
    if (cboDefinition->currentIndex() >= 0)
        cboDefinition->setCurrentIndex(-1);
    else
        ClearDefinition();
}

void frmRWDefaults::cboCategory_Click()
{
    if (cboCategory->currentIndex() < 0)
        return;
    const auto labels = GetDEElements(cboCategory->currentData().toInt());
    for (QComboBox* combo : cboDEElement) {
        combo->clear();
        if (labels)
            combo->addItems(*labels);
        combo->setCurrentIndex(-1);
    }
}

void frmRWDefaults::optDatabase_Click(int index)
{
    DatabaseIndex = index;
}

void frmRWDefaults::optStatus_Click(int index)
{
    StatusIndex = index;
}

void frmRWDefaults::optWhichDate_Click(int index)
{
    WhichDateIndex = index;
}

void frmRWDefaults::optFrom_Click(int index)
{
    FromIndex = index;
}

void frmRWDefaults::optThrough_Click(int index)
{
    ThroughIndex = index;
}

void frmRWDefaults::cmdCreate_Click()
{
    ClearDefinition();
    txtDefinition->setFocus();
    gLastActivity = Clock::now();
}

void frmRWDefaults::cmdClone_Click()
{
    gLastActivity = Clock::now();
    if (cboDefinition->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("Please select the Report Definition you wish to Clone."));
        return;
    }
    showDefaultId(0);
    txtDefinition->clear();
    txtDefinition->setFocus();
}

void frmRWDefaults::showDefaultId(qint32 defaultId)
{
    m_defaultId = defaultId;
    lblDefaultID->setText(QString::number(defaultId));
}

RWDefault frmRWDefaults::shownSelection() const
{
    auto chosen = [](const QComboBox* combo) { return combo->currentIndex() >= 0 ? combo->currentText() : QString(); };
    RWDefault s;
    s.defaultId = m_defaultId;
    s.rowVersion = m_rowVersion;
    s.definition = txtDefinition->text();
    s.category = chosen(cboCategory);
    s.firstDee = chosen(cboDEElement[0]);
    s.secondDee = chosen(cboDEElement[1]);
    s.thirdDee = chosen(cboDEElement[2]);
    s.zedodidur = chosen(cboSelect);
    s.dniCancel = chkNoCancels->isChecked();
    s.exportAll = chkShowAll->isChecked();
    s.currentArch = DatabaseIndex;
    s.status = StatusIndex;
    s.date1 = WhichDateIndex;
    s.date2 = FromIndex;
    s.date3 = ThroughIndex;
    return s;
}

void frmRWDefaults::cmdSave_Click()
{
    if (ReportWriterRefusedAtClick())
        return;
    if (txtDefinition->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("The Definition must be entered."));
        txtDefinition->setFocus();
        return;
    }
    if (cboCategory->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("You must select a Category."));
        cboCategory->setFocus();
        return;
    }
    if (cboDEElement[0]->currentIndex() < 0) {
        Prompt::msgBox(QStringLiteral("You must select at least the First DE Element."));
        cboDEElement[0]->setFocus();
        return;
    }
    const RWDefault selection = shownSelection();
    // A save that failed keeps what was typed, so nothing is lost to a passing fault; one changed
    // at another desk is shown as stored once the desk asks to see it.
    const RWDefaultSave result = selection.defaultId != 0           ? UpdateRWDefaults(selection)
                                 : InsertRWDefaults(selection) != 0 ? RWDefaultSave::Saved
                                                                    : RWDefaultSave::Failed;
    if (result == RWDefaultSave::Changed && OfferRecordAsStored(QStringLiteral("selection")))
        cboDefinition_Click();
    if (result != RWDefaultSave::Saved)
        return;
    fillDefinitionList();
    ClearDefinition();
    gLastActivity = Clock::now();
    cmdExit->setFocus();
}

bool ReportWriterRefusedAtClick()
{
    return !RightAtClick(QStringLiteral("Others"), 5,
                         QStringLiteral("You are not authorized to Work with the Logbook Report Writer."),
                         RightHolders::Administrators);
}

void frmRWDefaults::cmdDelete_Click()
{
    gLastActivity = Clock::now();
    if (ReportWriterRefusedAtClick())
        return;
    if (m_defaultId == 0) {
        Prompt::msgBox(QStringLiteral("Please select the Report Definition you wish to delete."));
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Do you wish to delete this Report Definition?"), Prompt::Buttons::YesNo) !=
        Prompt::Answer::Yes)
        return;
    DeleteRWDefault(m_defaultId);
    fillDefinitionList();
    ClearDefinition();
    cmdExit->setFocus();
}

void frmRWDefaults::cmdExit_Click()
{
    reject();
}

void frmRWDefaults::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}
