/*
 * Builds a modal dialog that turns a pattern and two dates into a series of contact dates and
 * stores them for one profile. The constructor only creates the controls; Form_Load then fills
 * them and records what they show, which is the state later edits are measured against. Changing a
 * date box refreshes the weekday and day boxes from the Starting date, and choosing a pattern
 * decides which of them is visible. Saving checks the right, the dates, the pattern and the size
 * of the series in that order, and writes only when all pass. Closing by any route runs through
 * reject(), which deals with unsaved changes first.
 */
#include "frmProfileCHR.h"

#include "ContactHistoryStore.h"
#include "ProfileWindow.h"
#include "RecurringContacts.h"
#include "ProfileRights.h"

#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/KeyHandling.h>
#include <common/UnsavedChanges.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>

#include <startup/UserRights.h>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::button;
using DesignParts::named;

namespace {

// Runs parallel to kPatternNames and to the indexes of optRecur: position 2 is BiWeekly in all
// three, so an entry added or moved in one has to be added or moved in the others.
const RecurrencePattern kPatterns[] = {RecurrencePattern::Daily, RecurrencePattern::Weekly,
                                       RecurrencePattern::BiWeekly, RecurrencePattern::Monthly};
const char* const kPatternNames[] = {"Daily", "Weekly", "BiWeekly", "Monthly"};

// Empty result when the trimmed text is no date; callers test it before using the value.
std::optional<QDate> dateOf(const QLineEdit* box)
{
    return Vb::CDate(box->text().trimmed());
}

} // namespace

// Form_Load has to follow before the window is shown, since the contact type, the starting date
// and the snapshot for unsaved changes are set there.
frmProfileCHR::frmProfileCHR(qint32 profileId, const QString& contactType, const QString& startingDate,
                             QWidget* parent)
    : QDialog(parent), m_profileId(profileId), m_contactType(contactType), m_startingDate(startingDate)
{
    buildWindow();
    ForwardFunctionKeys(this);
}

void frmProfileCHR::buildWindow()
{
    setObjectName(QStringLiteral("frmProfileCHR"));
    setWindowTitle(QStringLiteral("Setup Recurring Contacts"));
    setModal(true);

    lblCaption[1] = named(new QLabel(QStringLiteral("Recurring Entries for:")), QStringLiteral("lblCaption"), 1);
    lblCaption[2] = named(new QLabel, QStringLiteral("lblCaption"), 2);
    // font() gives no way to change the label's font in place, so a copy is made bold and set
    // back.
    QFont bold = lblCaption[2]->font();
    bold.setBold(true);
    lblCaption[2]->setFont(bold);
    imgAbout = named(new ClickLabel, QStringLiteral("imgAbout"));
    imgAbout->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    imgAbout->setToolTip(QStringLiteral("About"));

    auto* dates = new QGridLayout;
    for (int i : {0, 1}) {
        txtSelect[i] = named(new QLineEdit, QStringLiteral("txtSelect"), i);
        txtSelect[i]->setMaxLength(10);
        txtSelect[i]->setFixedWidth(110);
        picDropDown[i] = named(new ClickLabel, QStringLiteral("picDropDown"), i);
        picDropDown[i]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[i]->installEventFilter(this);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(txtSelect[i]);
        row->addWidget(picDropDown[i]);
        dates->addWidget(new QLabel(i == 0 ? QStringLiteral("Starting Date:") : QStringLiteral("Through Date:")), i, 0);
        dates->addLayout(row, i, 1);
    }
    dates->setColumnStretch(2, 1);

    fraFramer[0] = named(new QGroupBox(QStringLiteral("Recurrence Pattern")), QStringLiteral("fraFramer"), 0);
    auto* patterns = new QVBoxLayout(fraFramer[0]);
    for (int i = 0; i < 4; ++i) {
        optRecur[i] = named(new QRadioButton(QLatin1String(kPatternNames[i])), QStringLiteral("optRecur"), i);
        patterns->addWidget(optRecur[i]);
        // clicked comes only from the user; setChecked() does not raise it, which is why Form_Load
        // sets m_pattern and the button separately.
        connect(optRecur[i], &QRadioButton::clicked, this, [this, i] { optRecur_Click(i); });
    }
    optRecur[0]->setChecked(true);

    fraFramer[1] = named(new QGroupBox, QStringLiteral("fraFramer"), 1);
    lblEvery = named(new QLabel(QStringLiteral("Every")), QStringLiteral("lblEvery"));
    lblDoW = named(new QLabel, QStringLiteral("lblDoW"));
    auto* weekly = new QHBoxLayout(fraFramer[1]);
    weekly->addWidget(lblEvery);
    weekly->addWidget(lblDoW, 1);

    fraFramer[2] = named(new QGroupBox, QStringLiteral("fraFramer"), 2);
    txtDayOfMonth = named(new QLineEdit, QStringLiteral("txtDayOfMonth"));
    txtDayOfMonth->setMaxLength(2);
    txtDayOfMonth->setFixedWidth(40);
    auto* monthly = new QGridLayout(fraFramer[2]);
    monthly->addWidget(new QLabel(QStringLiteral("Day of the Month:")), 0, 0);
    monthly->addWidget(txtDayOfMonth, 0, 1, Qt::AlignLeft);
    auto* note = new QLabel(QStringLiteral("Note:  Enter '99' to set task for the Last Day of each month."));
    note->setWordWrap(true);
    monthly->addWidget(note, 1, 0, 1, 2);
    // Daily is the pattern at the start and needs no details, so the weekday and day frames begin
    // hidden.
    for (int i : {1, 2})
        fraFramer[i]->setVisible(false);

    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // whichever has the focus. With this off, setDefaultButton alone decides.
    for (QPushButton* b : {cmdSave, cmdClose})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption[1]);
    top->addWidget(lblCaption[2], 1);
    top->addWidget(imgAbout);
    auto* details = new QVBoxLayout;
    details->addWidget(fraFramer[1]);
    details->addWidget(fraFramer[2]);
    details->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraFramer[0]);
    middle->addLayout(details, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dates);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(440, 300);

    for (int i : {0, 1}) {
        // textChanged also fires for setText, so a date set by Form_Load refreshes the weekday and
        // day just as a typed one does.
        connect(txtSelect[i], &QLineEdit::textChanged, this, &frmProfileCHR::txtSelect_Change);
        connect(picDropDown[i], &ClickLabel::clicked, this, [this, i] { picDropDown_Click(i); });
    }
    // textEdited fires only for typing, so the day filled in by txtSelect_Change does not make
    // Save the default button.
    connect(txtDayOfMonth, &QLineEdit::textEdited, this, &frmProfileCHR::txtDayOfMonth_Change);
    InstallKeyPress(txtDayOfMonth, [](int& keyAscii) { AllowNumericKeys(keyAscii); });
    connect(cmdSave, &QPushButton::clicked, this, &frmProfileCHR::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmProfileCHR::cmdClose_Click);
    connect(imgAbout, &ClickLabel::clicked, this, &frmProfileCHR::imgAbout_Click);
}

// Puts the window into its opening state. The order matters at the end: the snapshot must come
// last.
void frmProfileCHR::Form_Load()
{
    lblCaption[2]->setText(m_contactType);
    m_pattern = QStringLiteral("Daily");
    optRecur[0]->setChecked(true);
    for (int i : {0, 1})
        picDropDown[i]->setPixmap(DropDownArrow(false));
    // Setting the text runs txtSelect_Change, which fills the day box: a starting date on the 15th
    // puts 15 there. Taken before this, the snapshot would lack both values and an untouched
    // window would count as changed.
    txtSelect[0]->setText(m_startingDate);
    m_shownAtOpening = shownValues();
}

void frmProfileCHR::optRecur_Click(int index)
{
    // Weekly and BiWeekly share the weekday frame and differ only in the wording, "Every" against
    // "Every Other"; Daily (0) hides both frames.
    fraFramer[1]->setVisible(index == 1 || index == 2);
    fraFramer[2]->setVisible(index == 3);
    lblEvery->setText(index == 2 ? QStringLiteral("Every Other") : QStringLiteral("Every"));
    // This caption is what cmdSave_Click maps back to a pattern and what shownValues compares, so
    // it must be spelled as in kPatternNames.
    m_pattern = QLatin1String(kPatternNames[index]);
    update();
    setDefaultButton(cmdSave);
}

void frmProfileCHR::txtSelect_Change()
{
    // While the Starting box holds no date (one being typed) the labels keep what they showed.
    const auto start = dateOf(txtSelect[0]);
    if (!start)
        return;
    // The weekday and the day both come from the Starting date, whichever of the two boxes
    // changed.
    lblDoW->setText(Vb::Format(*start, QStringLiteral("dddd")));
    txtDayOfMonth->setText(QString::number(start->day()));
}

void frmProfileCHR::txtDayOfMonth_Change()
{
    setDefaultButton(cmdSave);
}

void frmProfileCHR::picDropDown_Click(int index)
{
    // Stays an invalid QDate for the Starting box, and for the Through box while Starting holds no
    // date.
    QDate start;
    if (index == 1 && !txtSelect[0]->text().trimmed().isEmpty())
        start = dateOf(txtSelect[0]).value_or(QDate());
    // Bottom edge of the box in screen coordinates, three pixels in from its left side.
    const QPoint below = txtSelect[index]->mapToGlobal(QPoint(3, txtSelect[index]->height()));
    DropDownDateBox(txtSelect[index], this, below, start);
}

void frmProfileCHR::cmdSave_Click()
{
    // The profile window's "Maintain Correspondence" ("Profiles" 7) opened the window.
    if (!RightAtClick(QStringLiteral("Profiles"), ProfileRight::kContactHistory, ProfileRight::kContactHistoryRefusal))
        return;
    // The focus moves after the message is closed, so the user lands in the box to correct.
    const auto refuse = [](const QString& text, QWidget* focus) {
        Prompt::msgBox(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
        focus->setFocus();
    };
    // An empty Through box takes over the Starting date. The difference is then 0 days, so the
    // user gets the message about the order of the dates and not the one about an invalid range.
    if (txtSelect[1]->text().trimmed().isEmpty() && dateOf(txtSelect[0]))
        txtSelect[1]->setText(txtSelect[0]->text());
    // Read only after the copy above, so that a Through date just filled in counts.
    const auto start = dateOf(txtSelect[0]);
    const auto through = dateOf(txtSelect[1]);
    if (!start || !through) {
        refuse(QStringLiteral("Please enter a valid date range."), !start ? txtSelect[0] : txtSelect[1]);
        return;
    }
    // Through must be at least one day later: March 1 to March 2 gives 1 and passes, the same day
    // gives 0, and an earlier Through date is negative.
    if (start->daysTo(*through) < 1) {
        refuse(QStringLiteral("The Through date must be greater than Starting date."), txtSelect[0]);
        return;
    }
    // Finds the index of the caption, for example "BiWeekly" gives 2 and so kPatterns[2]. The
    // default of 0 is Daily.
    int chosen = 0;
    for (int i = 0; i < 4; ++i) {
        if (m_pattern == QLatin1String(kPatternNames[i]))
            chosen = i;
    }
    if (kPatterns[chosen] == RecurrencePattern::Monthly && txtDayOfMonth->text().trimmed().isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please enter the day of the month this Contact occurs."));
        txtDayOfMonth->setFocus();
        return;
    }
    // Tested before the dates are generated, so an oversized range never gets as far as building
    // its list. A series of exactly kMostRecurrenceSteps is still accepted.
    if (RecurrenceSteps(kPatterns[chosen], *start, *through) > kMostRecurrenceSteps) {
        refuse(QStringLiteral("The date range holds too many entries for one recurring series."), txtSelect[1]);
        return;
    }
    // On failure the window stays open with its entries and m_stored stays false, so closing still
    // counts them as unsaved.
    if (!InsertProfileCHRD(m_profileId, RecurringContactDates(kPatterns[chosen], *start, *through), m_contactType))
        return;
    // Set before the window closes: hasUnsavedChanges, reject() and the caller through stored()
    // all rely on it.
    m_stored = true;
    gLastActivity = Clock::now();
    accept();
}

void frmProfileCHR::cmdClose_Click()
{
    // Goes through reject() so that the button asks about unsaved changes just as Escape does.
    reject();
}

QStringList frmProfileCHR::shownValues() const
{
    // Form_Load keeps one such list and hasUnsavedChanges compares a new one with it, so an input
    // added to the window belongs here too. Changing a value and then restoring it counts as no
    // change.
    return {txtSelect[0]->text(), txtSelect[1]->text(), m_pattern, txtDayOfMonth->text()};
}

void frmProfileCHR::reject()
{
    // A false result keeps the window open. The save handed over is the ordinary button handler
    // with all its checks, so it may end without storing anything.
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSave_Click(); }))
        return;
    // A series stored by the answer has closed the window already.
    if (!m_stored)
        QDialog::reject();
}

void frmProfileCHR::imgAbout_Click()
{
    // Uses the About window plugged in by the program if there is one; otherwise a plain dialog
    // with just a title is shown.
    if (const auto& show = profileWindowOpeners().showAbout) {
        show(this);
        return;
    }
    QDialog about(this);
    about.setObjectName(QStringLiteral("frmAbout"));
    about.setWindowTitle(QStringLiteral("About ") + Prompt::applicationTitle());
    Prompt::showModal(&about);
}

void frmProfileCHR::setDefaultButton(QPushButton* target)
{
    // Clears the flag on the other buttons in the same pass, so at most one is the default.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(b == target);
}

bool frmProfileCHR::eventFilter(QObject* watched, QEvent* event)
{
    for (int i : {0, 1}) {
        // Only updates the look of the arrow. The event is passed on below, so the label still
        // receives it and can report its click.
        if (watched == picDropDown[i])
            ShowDropDownPress(picDropDown[i], event->type());
    }
    return QDialog::eventFilter(watched, event);
}
