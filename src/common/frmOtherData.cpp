/*
 * Edits the values of one pick list, whose type is given to the constructor. Clicking a row copies
 * its text into the boxes and its id and stored text into m_otherId and m_otherValue; an id of 0
 * means that the typing is a new value. Add, Change and Delete ask the opener's right again, check
 * the value, call the database functions, then empty the boxes and fill the list again.
 * m_shownValues holds the box contents last taken as saved, and the difference from it decides
 * whether there are unsaved changes. Form_Load has to run before the editor is used.
 */
#include "frmOtherData.h"

#include "Clock.h"
#include "OtherDataFill.h"
#include "UnsavedChanges.h"
#include "modDatabaseOther.h"
#include "WindowHelpers.h"

#include <platform/Prompt.h>
#include <platform/ProgramState.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Ties a list type to its window texts. The type must match the editor's list name exactly,
// including case; a list without an entry keeps the placeholder texts set by the constructor.
struct ListCaption
{
    const char* type;
    const char* caption;
    const char* title;
};

// Window caption and title of each list the editor is opened for.
constexpr ListCaption kCaptions[] = {
    {"Area", "Maintain Contact Areas", "Contact Areas"},
    {"Category", "Maintain Rental Categories", "Rental Categories"},
    {"CCType", "Maintain Credit Card Types", "Credit Card Types"},
    {"Contacted", "Maintain Last Contact Type", "Last Contact Type"},
    {"Diary", "Maintain Diary Groups", "Diary Groups"},
    {"Disposal", "Maintain Lost/Found Dispositions", "Lost/Found Dispositions"},
    {"GroupMgr", "Maintain Group Managers", "Group Managers"},
    {"KeyGroup", "Maintain Key Groups", "Key Groups"},
    {"Language", "Maintain Language Skills", "Language Skills"},
    {"LFCategory", "Maintain Lost/Found Categories", "Lost/Found Categories"},
    {"LFLocation", "Maintain Lost/Found Locations", "Lost/Found Locations"},
    {"LFReturns", "Maintain Lost/Found Return Types", "Lost/Found Return Types"},
    {"LFStorage", "Maintain Lost/Found Storage Places", "Lost/Found Storage Places"},
    {"Notified", "Maintain Notification Methods", "Notification Methods"},
    {"ProType", "Maintain Profile Types", "Profile Types"},
    {"Result", "Maintain Contact Results", "Contact Results"},
    {"ResType", "Maintain Reservation Types", "Reservation Types"},
    {"SalesMgr", "Maintain Sales Managers", "Sales Managers"},
    {"Salutation", "Maintain Salutations", "Salutations"},
    {"TaskType", "Maintain Task Categories", "Task Categories"},
    {"TService", "Maintain Timed Services", "Timed Services Categories"},
    {"TSVenue", "Maintain Timed Services", "Timed Services Locations"},
    {"Venue", "Maintain Meeting Rooms", "Meeting Rooms"},
    {"Where", "Maintain Scheduling Locations", "Scheduling Locations"},
};

// Row text that stands for a missing abbreviation. lstOtherValue_Click compares with it to leave
// the abbreviation box empty, so it must stay identical to the text the filled rows carry.
const QString kNoAbbreviation = QStringLiteral("(No Abbreviation Entered)");

} // namespace

// Builds the widgets with placeholder texts and no rows; Form_Load supplies the captions and
// values. The abbreviation boxes start hidden because one type of list alone uses them.
frmOtherData::frmOtherData(const OtherKind& list, QWidget* parent) : UnsavedChangesDialog(parent), m_list(list)
{
    setObjectName(QStringLiteral("frmOtherData"));
    setWindowTitle(QStringLiteral("Form1"));
    lblTitle = new QLabel(QStringLiteral("Label1"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    lblTitle->setFont(bold);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(CachedStandardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    lstOtherValue = new QListWidget(this);
    lstOtherValue->setObjectName(QStringLiteral("lstOtherValue"));
    txtOtherValue = new QLineEdit(this);
    txtOtherValue->setObjectName(QStringLiteral("txtOtherValue"));
    lblOtherValue1 = new QLabel(QStringLiteral("Abbreviation:"), this);
    lblOtherValue1->setObjectName(QStringLiteral("lblOtherValue1"));
    txtOtherValue1 = new QLineEdit(this);
    txtOtherValue1->setObjectName(QStringLiteral("txtOtherValue1"));
    txtOtherValue1->setFixedWidth(90);
    lblOtherValue1->hide();
    txtOtherValue1->hide();
    lblOtherID = new QLabel(QStringLiteral("0"), this);
    lblOtherID->setObjectName(QStringLiteral("lblOtherID"));
    lblOtherID->hide();
    // Ties the hidden label to the id, so m_otherId.show() keeps both in step.
    m_otherId.labelShowingId = lblOtherID;
    lblOtherValue = new QLabel(this);
    lblOtherValue->setObjectName(QStringLiteral("lblOtherValue"));
    lblOtherValue->hide();
    cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdChange = new QPushButton(QStringLiteral("Change"), this);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Both act on a chosen row, so they stay disabled until lstOtherValue_Click has loaded one.
    cmdChange->setEnabled(false);
    cmdDelete->setEnabled(false);

    auto* header = new QHBoxLayout;
    header->addWidget(Image1);
    header->addWidget(lblTitle, 1);
    // The abbreviation stands on the value's row, to its right, when the list has one.
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(txtOtherValue, 1);
    valueRow->addWidget(lblOtherValue1);
    valueRow->addWidget(txtOtherValue1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdChange, cmdDelete, cmdClose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(lstOtherValue, 1);
    layout->addLayout(valueRow);
    layout->addLayout(buttons);
    resize(380, 360);

    // itemClicked comes from the mouse, so the setCurrentItem calls inside the handler do not
    // start it again.
    connect(lstOtherValue, &QListWidget::itemClicked, this, [this] { lstOtherValue_Click(); });
    connect(txtOtherValue, &QLineEdit::textChanged, this, [this] { txtOtherValue_Change(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmOtherData::cmdAdd_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmOtherData::cmdChange_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmOtherData::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmOtherData::cmdClose_Click);
}

// Profile types are the list with an abbreviation beside the value; this test selects the extra
// boxes and the database functions that write both.
bool frmOtherData::isProfileTypes() const
{
    return m_list == kOtherTypeProfile;
}

// Makes the given button the default and takes that role from the other three.
void frmOtherData::setDefault(QPushButton* button)
{
    for (QPushButton* each : {cmdAdd, cmdChange, cmdDelete, cmdClose})
        each->setDefault(each == button);
}

QPushButton* frmOtherData::defaultButton() const
{
    for (QPushButton* each : {cmdAdd, cmdChange, cmdDelete, cmdClose})
        if (each->isDefault())
            return each;
    return nullptr;
}

// Reloads all rows from the database. The old row items do not survive this, so callers must look
// rows up again by id.
void frmOtherData::fillList()
{
    GetOtherData(lstOtherValue, m_list, false, false, true);
    // The profile types' "No Filter" entry is a search choice, not a row that can be edited.
    for (int row = lstOtherValue->count() - 1; row >= 0; --row)
        if (lstOtherValue->item(row)->data(Qt::UserRole).toInt() == 0)
            delete lstOtherValue->takeItem(row);
}

void frmOtherData::Form_Load()
{
    // Set first, so that showEvent does not load a second time.
    m_loaded = true;
    for (const ListCaption& entry : kCaptions) {
        if (m_list == QLatin1String(entry.type)) {
            setWindowTitle(QString::fromLatin1(entry.caption));
            lblTitle->setText(QString::fromLatin1(entry.title));
        }
    }
    if (isProfileTypes()) {
        lblOtherValue1->show();
        txtOtherValue1->show();
    }
    m_changed = false;
    fillList();
    // Taken after the fill as the starting point for hasUnsavedChanges.
    keepShownValues();
    // Typing goes into the value box from the start.
    txtOtherValue->setFocus();
    gLastActivity = Clock::now();
}

// Loads the clicked row into the boxes. Typing not yet saved is dealt with first, because loading
// the row would overwrite it.
void frmOtherData::lstOtherValue_Click()
{
    QListWidgetItem* item = lstOtherValue->currentItem();
    if (!item)
        return;
    if (hasUnsavedChanges()) {
        // The id is noted before the question, since a save refills the list and the item pointer
        // would then be dangling.
        const qint32 chosen = item->data(Qt::UserRole).toInt();
        // When the user stays, the click has already moved the selection, so it is put back. With
        // a new value being typed the id is 0, rowOf finds no row and the selection becomes empty.
        if (!MayLeaveWithChanges([this] { return hasUnsavedChanges(); }, [this] { saveChanges(); })) {
            // The typing stays, with the row it belongs to still chosen.
            lstOtherValue->setCurrentItem(rowOf(m_otherId.id));
            return;
        }
        // A save fills the list again: the value clicked is found anew.
        item = rowOf(chosen);
        // The row may be gone after the refill; a null item then clears the selection and nothing
        // is loaded.
        lstOtherValue->setCurrentItem(item);
        if (!item)
            return;
    }
    QString value = item->text();
    QString abbreviation;
    if (isProfileTypes()) {
        // A profile row holds the value, a tab and the abbreviation between two enclosing
        // characters. "Corporate", tab, "(CO)" gives the value "Corporate", and mid(1, 2) cuts the
        // rest to "CO". A rest shorter than two characters gives no abbreviation.
        const qsizetype tab = value.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            const QString rest = value.mid(tab + 1);
            value = value.left(tab);
            if (rest != kNoAbbreviation && rest.size() >= 2)
                abbreviation = rest.mid(1, rest.size() - 2);
        }
        txtOtherValue1->setText(abbreviation);
    }
    {
        // Holds back textChanged, which would choose the default button before Change is enabled;
        // the handler is called by hand at the end instead.
        const QSignalBlocker block(txtOtherValue);
        txtOtherValue->setText(value);
    }
    showOtherValue(value);
    m_otherId.show(item->data(Qt::UserRole).toInt());
    // The boxes now equal the stored row, so it counts as unchanged until something is typed.
    keepShownValues();
    cmdChange->setEnabled(true);
    cmdDelete->setEnabled(true);
    txtOtherValue_Change();
}

void frmOtherData::txtOtherValue_Change()
{
    // Enter changes the chosen row when there is one and adds a value otherwise.
    setDefault(cmdChange->isEnabled() ? cmdChange : cmdAdd);
}

// Adds the typed value if it is neither blank nor already in the list. Each refusal returns before
// ClearOtherValue, so the typing stays in the boxes.
void frmOtherData::cmdAdd_Click()
{
    // The editor, opened modally, outlives an idle log-off.
    if (refusedAtClick())
        return;
    if (txtOtherValue->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Cannot Add a Blank Value."));
        txtOtherValue->setFocus();
        return;
    }
    // An id above 0 means that the list already has this value.
    m_work = GetOtherID(m_list, txtOtherValue->text());
    if (m_work > 0) {
        Prompt::msgBox(QStringLiteral("The Value already exists in the list of available values."));
        txtOtherValue->setFocus();
        return;
    }
    const bool written =
        isProfileTypes() ? InsertOtherDataAll(m_list, txtOtherValue->text().trimmed(), txtOtherValue1->text().trimmed())
                         : InsertOtherData(m_list, txtOtherValue->text());
    // A failed write was told by its box; the value stays typed for another try.
    if (!written)
        return;
    ClearOtherValue();
    gLastActivity = Clock::now();
}

// Writes the typed value over the chosen row. A value not yet in the list is a rename; one already
// there is refused, except for a profile type whose abbreviation differs from the stored one.
void frmOtherData::cmdChange_Click()
{
    if (refusedAtClick())
        return;
    const qint32 otherId = m_otherId.id;
    const QString value = txtOtherValue->text().trimmed();
    const QString abbreviation = txtOtherValue1->text().trimmed();
    if (value.isEmpty()) {
        Prompt::msgBox(QStringLiteral("Cannot Change to a Blank Value."));
        txtOtherValue->setFocus();
        return;
    }
    m_work = GetOtherID(m_list, txtOtherValue->text());
    if (m_work > 0) {
        // With "Corporate" stored under "CO", typing "CP" as its abbreviation leads to the update,
        // while leaving "CO" leads to the message.
        if (isProfileTypes() && abbreviation != GetProfileTypeAbbreviation(txtOtherValue->text())) {
            // The same type with a new abbreviation: its uses keep their text.
            if (!UpdateOtherDataAll(otherId, value, abbreviation))
                return;
            ClearOtherValue();
        } else {
            Prompt::msgBox(QStringLiteral("The Value already exists in the list of available values."));
            txtOtherValue->setFocus();
            return;
        }
    } else {
        // The row and the rows that use its old value change together.
        const bool written = isProfileTypes() ? RenameOtherDataAll(m_list, otherId, value, abbreviation, m_otherValue)
                                              : RenameOtherData(m_list, otherId, txtOtherValue->text(), m_otherValue);
        // After a failed write the row stays chosen and the typing stays in place.
        if (!written)
            return;
        ClearOtherValue();
    }
    gLastActivity = Clock::now();
}

// Deletes the chosen row after two hurdles: its value must not be in use, and the user must answer
// Yes.
void frmOtherData::cmdDelete_Click()
{
    if (refusedAtClick())
        return;
    if (m_otherId.id == 0) {
        Prompt::msgBox(QStringLiteral("Pleae select the value to be deleted.  Thank you"));
        return;
    }
    // Uses are counted by the stored text, not by what the box now shows, so typing over the value
    // does not affect the check.
    m_work = CountOtherDataUses(m_list, m_otherValue);
    if (m_work > 0) {
        Prompt::msgBox(OtherDataUsesMessage(m_work));
        txtOtherValue->setFocus();
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Press <Yes> to DELETE this Value.\nPress <No> if you DO NOT wish to delete."),
                       Prompt::Buttons::YesNo) != Prompt::Answer::Yes)
        return;
    DeleteOtherData(m_otherId.id);
    m_changed = true;
    txtOtherValue->clear();
    txtOtherValue1->clear();
    cmdChange->setEnabled(false);
    cmdDelete->setEnabled(false);
    // Clearing the box has just run txtOtherValue_Change, which picked another default button, so
    // Close must be set after it.
    setDefault(cmdClose);
    // Id 0 puts the editor back to adding, so the next typing is taken as a new value.
    m_otherId.show(0);
    fillList();
    keepShownValues();
}

// Brings the editor back to its empty state after a successful write by Add or Change, and records
// for the caller that the list has changed.
void frmOtherData::ClearOtherValue()
{
    m_changed = true;
    txtOtherValue->clear();
    txtOtherValue1->clear();
    showOtherValue(QString());
    txtOtherValue->setFocus();
    cmdChange->setEnabled(false);
    cmdDelete->setEnabled(false);
    // Must follow the clearing of the value box, whose change signal sets the default button
    // itself.
    setDefault(cmdClose);
    m_otherId.show(0);
    fillList();
    // Comes last, so the emptied boxes become the new starting point and the editor can close
    // without a question.
    keepShownValues();
}

void frmOtherData::keepShownValues()
{
    // hasUnsavedChanges reads the same boxes in the same order; the two lists must be kept alike
    // or the comparison fails.
    m_shownValues = TypedValues({txtOtherValue, txtOtherValue1});
}

// Compares the boxes with m_shownValues. With a row chosen, even an emptied box counts as a
// change.
bool frmOtherData::hasUnsavedChanges() const
{
    const QStringList values = TypedValues({txtOtherValue, txtOtherValue1});
    // Blanks alone make no value to add.
    if (m_otherId.id == 0 && values.join(QString()).trimmed().isEmpty())
        return false;
    return values != m_shownValues;
}

// The id decides which button's work is done, so a save passes the same right test, checks and
// messages as a click. A refused save leaves the typing unsaved.
void frmOtherData::saveChanges()
{
    if (m_otherId.id != 0)
        cmdChange_Click();
    else
        cmdAdd_Click();
}

// m_otherValue is what a rename replaces and what the count of uses looks for, so it must hold the
// stored text and not the typing.
void frmOtherData::showOtherValue(const QString& value)
{
    m_otherValue = value;
    lblOtherValue->setText(value);
}

// Finds the row by the id in its user data; null when the list has no such row, which callers must
// allow for.
QListWidgetItem* frmOtherData::rowOf(qint32 otherId) const
{
    for (int row = 0; row < lstOtherValue->count(); ++row) {
        if (lstOtherValue->item(row)->data(Qt::UserRole).toInt() == otherId)
            return lstOtherValue->item(row);
    }
    return nullptr;
}

void frmOtherData::cmdClose_Click()
{
    closeWindow();
}

void frmOtherData::done(int result)
{
    // Escape and the title bar too count as activity; the caller reads changed() however it closed.
    gLastActivity = Clock::now();
    // The base class ends the dialog with the given result.
    UnsavedChangesDialog::done(result);
}

void frmOtherData::showEvent(QShowEvent* event)
{
    // EditPickList has already loaded the editor by now, so this serves windows that are shown
    // directly.
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}

// The right test is handed over before the editor appears, so the first click is already covered.
// The editor lives on the stack, and its changed() is read after the modal call returns and before
// it is destroyed.
bool EditPickList(QWidget* owner, const QString& list, std::function<bool()> rightAtClick)
{
    frmOtherData editor(list, owner);
    editor.setRightAtClick(std::move(rightAtClick));
    editor.Form_Load();
    Prompt::showModal(&editor);
    return editor.changed();
}
