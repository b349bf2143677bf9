// The profile window and the logbook: the guest's entries, opening one or starting a new one in
// the entry window, the reminder about the guest and the spa link.
#include "frmProfileEdit.h"

#include "ProfileLogbookList.h"
#include "ProfileRights.h"

#include <common/ClickLabel.h>
#include <common/GridHelpers.h>
#include <common/GridListFill.h>
#include <common/MSFlexGrid.h>
#include <common/OutsidePrograms.h>
#include <messages/frmEvtMessager.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The fill in GetProfileLB() writes the log id to this column and grdLogbook_DblClick() reads it
// back, so both must keep to the same cell order.
constexpr int kLogIdColumn = 4;
// The status colour covers the date, category, group and blank columns.
constexpr int kColouredColumns = 4;

} // namespace

void frmProfileEdit::connectLogbookLinks()
{
    connect(grdLogbook, &MSFlexGrid::DblClick, this, &frmProfileEdit::grdLogbook_DblClick);
    connect(imgLogbook, &ClickLabel::doubleClicked, this, &frmProfileEdit::imgLogbook_DblClick);
    connect(imgReminder, &ClickLabel::doubleClicked, this, &frmProfileEdit::imgReminder_DblClick);
    connect(pbService, &QPushButton::clicked, this, &frmProfileEdit::pbService_Click);
}

// Starts filling the list for the given profile from the source in m_which. The fill object is
// built on the first call and kept, so Refresh and the archive switch reuse it with a new reading.
void frmProfileEdit::GetProfileLB(qint32 profileId)
{
    const LogSource source = m_which;
    // A frequent guest's entries over the years may run to thousands: the first screen shows at once.
    if (!m_logbookFill) {
        GridListFill<ProfileLogbookRow>::Shape shape;
        // The five cells follow the column order that FormatProfileGrids() gives grdLogbook: the
        // empty fourth one is the narrow spacer, and the id goes into the last column, whose width
        // of 0 hides it.
        shape.fillOf = [](const ProfileLogbookRow& entry, int) -> MSFlexGrid::RowFill {
            return {{entry.referDate, entry.entryType, entry.groupName, QString(), QString::number(entry.logId)},
                    -1,
                    entry.backColor,
                    kColouredColumns};
        };
        shape.lastSelectedColumn = GridListFillBase::kNoSelection;
        shape.failed = ShowProfileLogbookError;
        m_logbookFill = std::make_unique<GridListFill<ProfileLogbookRow>>(grdLogbook, shape);
    }
    // The reading carries the profile and source of this call, and the visible row count tells the
    // fill how much makes up the first screen.
    m_logbookFill->fill(ProfileLogbookReading(profileId, source), VisibleGridRows(grdLogbook));
}

// Shows the entry whose id was last put into m_logBookId, so callers must set that first.
void frmProfileEdit::showLogbookEntry()
{
    // The opener is optional. When none is set, the code below puts up a plain modal dialog with
    // the logbook title instead.
    if (const auto& show = profileWindowOpeners().showLogbook) {
        // The entry window that opened this window is still shown: it cannot be shown again.
        if (!show(*this, this))
            Prompt::msgBox(QStringLiteral("To RETURN to the Logbook Panel please press the Close button.  Thank you."));
        return;
    }
    QDialog window(this);
    window.setObjectName(QStringLiteral("frmLogbook"));
    window.setWindowTitle(QStringLiteral("The Quorvel Logbook Manager - ") + gConciergeName);
    Prompt::showModal(&window);
}

void frmProfileEdit::grdLogbook_DblClick()
{
    if (!mayMaintain(ProfileRight::kLogbookEntries,
                     QStringLiteral("You are not authorized to maintain Logbook Entries.")))
        return;
    // Neither an empty list nor its heading row names an entry.
    const int row = PickMouseDataRow(grdLogbook);
    if (row == 0)
        return;
    // Must come before showLogbookEntry(), which takes no id and relies on this member.
    m_logBookId.show(grdLogbook->TextMatrix(row, kLogIdColumn).toInt());
    showLogbookEntry();
    // Enter reloads the lists after the entry window.
    setDefaultButton(cmdRefresh);
}

void frmProfileEdit::imgLogbook_DblClick()
{
    // Id 0 stands for no stored entry, so the window opens for a new one.
    m_logBookId.show(0);
    showLogbookEntry();
}

void frmProfileEdit::imgReminder_DblClick()
{
    // The window takes this form by reference and lives on the stack, so it is gone before the
    // form can be.
    frmEvtMessager window(*this, this);
    window.Form_Load();
    Prompt::showModal(&window);
}

void frmProfileEdit::pbService_Click()
{
    CallSpaService(this, m_profileId, QString(), QString());
}

// The id as text; a new entry reads "0".
QString frmProfileEdit::LogBookID() const
{
    return QString::number(m_logBookId.id);
}

LogSource frmProfileEdit::WhichSource() const
{
    return m_which;
}

MSFlexGrid* frmProfileEdit::LogbookList() const
{
    return grdLogbook;
}

qint32 frmProfileEdit::ProfileID() const
{
    return m_profileId;
}

QString frmProfileEdit::LastName() const
{
    return txtLastName->text();
}

QString frmProfileEdit::FirstName() const
{
    return txtFirstName->text();
}

QString frmProfileEdit::Salutation() const
{
    return cboSalutation->currentText();
}

// isHidden() tells whether the box itself was hidden, not whether it can be seen right now: on a
// page that is not in front, it still counts as shown.
bool frmProfileEdit::UnitShown() const
{
    return !txtUnit->isHidden();
}

QString frmProfileEdit::Unit() const
{
    return txtUnit->text();
}

// Having no choice comes back as nullopt instead of a number, so a caller can tell it from an id.
std::optional<qint32> frmProfileEdit::ChosenGroupID() const
{
    if (cboGroupName->currentIndex() < 0)
        return std::nullopt;
    return chosenGroupId();
}

// Pairs the Preference and Selection columns. The loop starts at 1 to skip the heading, so a grid
// without entries gives an empty list.
QList<QPair<QString, QString>> frmProfileEdit::IndicatorRows() const
{
    QList<QPair<QString, QString>> rows;
    for (int row = 1; row < grdProfiler->Rows(); ++row)
        rows.append({grdProfiler->TextMatrix(row, 0), grdProfiler->TextMatrix(row, 1)});
    return rows;
}

ReminderSourceKind frmProfileEdit::sourceKind() const
{
    return ReminderSourceKind::Profile;
}

QString frmProfileEdit::labelCaption(int index) const
{
    // value() gives a null pointer for an index that has no label; the caption is then an empty
    // string.
    const QLabel* label = lblCaption.value(index);
    return label ? label->text() : QString();
}

QString frmProfileEdit::fieldValue(const QString& field) const
{
    // "txtAddress(0)" is the box named "txtAddress_0".
    QString name = field;
    // Only a name with both brackets is rewritten: the closing one is cut off, then the opening
    // one becomes the underscore. A plain name such as "txtLastName" is looked up as it stands.
    if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('('))) {
        name.chop(1);
        name.replace(QLatin1Char('('), QLatin1Char('_'));
    }
    // The search goes by object name and by type, so an unknown name, or one that belongs to
    // another kind of widget, gives an empty string.
    const auto* box = findChild<QLineEdit*>(name);
    return box ? box->text() : QString();
}

QString frmProfileEdit::notes() const
{
    return txtNotes->toPlainText();
}

// The profile window has nothing to add here, so the list is empty for every profile.
QList<QPair<QString, QString>> frmProfileEdit::contactInformation() const
{
    return {};
}
