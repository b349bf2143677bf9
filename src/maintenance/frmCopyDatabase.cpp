/*
 * Runs a database copy from a dialog and shows its progress and the check of its tables. The copy
 * is one call of CopyDatabase inside the Copy button's handler, so the handler returns only when
 * the copy has ended. Meanwhile CopyDatabase calls back into the dialog with its progress and its
 * question, and the progress callback lets Qt handle waiting events. Since clicks and keys can
 * therefore arrive in the middle of a copy, m_copying guards the ways to start a second copy or
 * leave the window. The outcome is kept in m_outcome, from which the table of checks and the
 * closing message are filled.
 */
#include "frmCopyDatabase.h"

#include "SiteLaunch.h"

#include <platform/Prompt.h>
#include <platform/db/ConnectionString.h>
#include <startup/SiteSettings.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// How often the window paints the progress and answers its events while the copy runs.
constexpr qint64 kCopyEventsEveryMs = 40;

const QString kCopyTitle = QStringLiteral("Copy the Database");

// Groups the digits the English way whatever the workstation's locale: 1234567 is shown as
// 1,234,567.
QString shownNumber(qint64 number)
{
    return QLocale(QLocale::English).toString(number);
}

// Makes an item without an owner; the table takes it over in setItem. The flags leave out editing,
// and numbers are set to the right so that their digits line up.
QTableWidgetItem* cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// Keeps the source string whole in m_source, because the field shows only a masked form that could
// not be used to connect. The target is merely the field's first text: the copy reads the field
// again when it starts.
frmCopyDatabase::frmCopyDatabase(const QString& source, const QString& target, const QString& networkPath,
                                 QWidget* parent)
    : QDialog(parent), m_source(source), m_networkPath(networkPath)
{
    setObjectName(QStringLiteral("frmCopyDatabase"));
    setWindowTitle(Prompt::applicationTitle() + QStringLiteral(" - ") + kCopyTitle);

    lblSource = new QLabel(QStringLiteral("&Database to copy:"), this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    // The database the launch text names (or --from), shown without its password.
    txtSource = new QLineEdit(ConnectionString::masked(source), this);
    txtSource->setObjectName(QStringLiteral("txtSource"));
    txtSource->setReadOnly(true);
    lblSource->setBuddy(txtSource);
    lblTarget = new QLabel(QStringLiteral("&Copy into:"), this);
    lblTarget->setObjectName(QStringLiteral("lblTarget"));
    txtTarget = new QLineEdit(target, this);
    txtTarget->setObjectName(QStringLiteral("txtTarget"));
    txtTarget->setPlaceholderText(QStringLiteral("Provider=PostgreSQL;Server=...;Port=5432;Database=...;User ID=..."));
    lblTarget->setBuddy(txtTarget);
    cmdFile = new QPushButton(QStringLiteral("&File..."), this);
    cmdFile->setObjectName(QStringLiteral("cmdFile"));
    lblNote = new QLabel(QStringLiteral("Stop the desks first: what they save during the copy is not in it. The copy "
                                        "goes only into an empty database, and the database copied is only read."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblStep = new QLabel(this);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    prgCopy = new QProgressBar(this);
    prgCopy->setObjectName(QStringLiteral("prgCopy"));
    // A range of 0 to 1 at value 0 draws an empty bar; 0 to 0 would make it move as if work were
    // going on.
    prgCopy->setRange(0, 1);
    prgCopy->setValue(0);
    grdCheck = new QTableWidget(0, 5, this);
    grdCheck->setObjectName(QStringLiteral("grdCheck"));
    grdCheck->setHorizontalHeaderLabels({QStringLiteral("Table"), QStringLiteral("Rows"), QStringLiteral("Rows Copied"),
                                         QStringLiteral("Checksum"), QStringLiteral("Checksum of the Copy")});
    grdCheck->verticalHeader()->hide();
    grdCheck->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grdCheck->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCheck->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCheck->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdCheck->horizontalHeader()->setStretchLastSection(true);
    cmdCopy = new QPushButton(QStringLiteral("C&opy"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    // Enter in the target field presses this button, so the copy's own question is what stands
    // between a stray Enter and a start.
    cmdCopy->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("Clo&se"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* fields = new QGridLayout;
    fields->addWidget(lblSource, 0, 0);
    fields->addWidget(txtSource, 0, 1, 1, 2);
    fields->addWidget(lblTarget, 1, 0);
    fields->addWidget(txtTarget, 1, 1);
    fields->addWidget(cmdFile, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(lblNote);
    layout->addWidget(lblStep);
    layout->addWidget(prgCopy);
    layout->addWidget(grdCheck, 1);
    layout->addLayout(buttons);
    resize(760, 540);

    connect(cmdCopy, &QPushButton::clicked, this, &frmCopyDatabase::cmdCopy_Click);
    connect(cmdFile, &QPushButton::clicked, this, &frmCopyDatabase::cmdFile_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCopyDatabase::cmdClose_Click);
}

// Replaces the whole target text with an SQLite connection string for the chosen file; a cancelled
// choice gives an empty name and leaves the text as it was.
void frmCopyDatabase::cmdFile_Click()
{
    Prompt::FileRequest request;
    request.save = true;
    request.title = QStringLiteral("Copy into the File");
    request.directory = m_networkPath.isEmpty() ? QDir::homePath() : m_networkPath;
    request.filter = QStringLiteral("Database files (*.db);;All files (*)");
    const QString file = Prompt::chooseFile(request);
    if (!file.isEmpty())
        txtTarget->setText(QStringLiteral("Provider=SQLite;Data Source=") + file);
}

// Checks both strings, asks, then copies and reports. Anything but Yes returns before any state
// has changed, so the table of an earlier copy stays on view.
void frmCopyDatabase::cmdCopy_Click()
{
    if (m_copying)
        return;
    // Taken from m_source, not from txtSource, whose text is masked.
    const QString source = m_source.trimmed();
    const QString target = txtTarget->text().trimmed();
    if (source.isEmpty() || target.isEmpty()) {
        Prompt::msgBox(QStringLiteral("Please type the connection strings of the database to copy and of the "
                                      "database to copy it into."),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation, kCopyTitle);
        txtTarget->setFocus();
        return;
    }
    if (Prompt::msgBox(QStringLiteral("Copy the database ") + DatabaseShownName(source) + QStringLiteral(" into ") +
                           DatabaseShownName(target) +
                           QStringLiteral("?\n\nHave the desks been stopped? What they save during the copy is not "
                                          "in it."),
                       Prompt::Buttons::YesNo, Prompt::Icon::Question, kCopyTitle) != Prompt::Answer::Yes)
        return;

    // Set before the copy starts and cleared once it has returned: the events handled during the
    // copy must already find it true, and the window could not be closed if it stayed true.
    m_copying = true;
    enableControls(false);
    // Clears the checks of an earlier copy, so that they are not taken for this one's while it
    // runs.
    grdCheck->setRowCount(0);
    m_sinceEvents.start();
    // Both callbacks use this dialog and its widgets, which works because the call is waited for
    // here, on the thread that runs the window.
    m_outcome = CopyDatabase({source, target, [this](const QStringList& unknown) { return askCopyWithout(unknown); }},
                             [this](const CopyProgress& progress) { showProgress(progress); });
    m_copying = false;
    enableControls(true);
    // Done for every result, so a copy that came out different shows which tables differ behind
    // the message.
    showChecks();

    const double seconds = double(m_outcome.milliseconds) / 1000.0;
    switch (m_outcome.result) {
    case CopyOutcome::Result::Copied:
        // One decimal is enough here: 12345 milliseconds read as 12.3 s.
        lblStep->setText(QStringLiteral("Copied in ") + QString::number(seconds, 'f', 1) + QStringLiteral(" s."));
        // The last step may have left the bar moving (0 to 0) or scaled to its own total, so the
        // range is set again before the value.
        prgCopy->setRange(0, 1);
        prgCopy->setValue(1);
        // LaunchTextFor leaves the password out of the example text, so the box does not show it
        // even when the target string holds one.
        Prompt::msgBox(m_outcome.message +
                           QStringLiteral("\n\nTo move the site to it, change the launch text of every workstation to "
                                          "name it, for example\n\n") +
                           LaunchTextFor(target, m_networkPath) +
                           QStringLiteral("\n\nthen start the desks. The site's card keys are not in the database: "
                                          "every workstation needs the site's ") +
                           SiteSettings::filePath() + QStringLiteral(", as before."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, kCopyTitle);
        break;
    case CopyOutcome::Result::Refused:
    case CopyOutcome::Result::Failed:
    case CopyOutcome::Result::Different:
        lblStep->setText(QStringLiteral("Not copied."));
        prgCopy->setRange(0, 1);
        prgCopy->setValue(0);
        Prompt::msgBox(m_outcome.message, Prompt::Buttons::Ok, Prompt::Icon::Critical, kCopyTitle);
        break;
    }
}

// Disabled controls take no clicks or typing while showProgress handles events. The source field
// is not in the list since it is read-only anyway.
void frmCopyDatabase::enableControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{txtTarget, cmdFile, cmdCopy, cmdClose})
        control->setEnabled(enabled);
}

void frmCopyDatabase::cmdClose_Click()
{
    if (!m_copying)
        accept();
}

void frmCopyDatabase::closeEvent(QCloseEvent* event)
{
    // The copy runs to its end (or its failure); a window closed under it would leave nothing to show.
    if (m_copying)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// QDialog answers Escape with reject(), which would end the dialog under a running copy, so the
// key is swallowed until the copy is over.
void frmCopyDatabase::keyPressEvent(QKeyEvent* event)
{
    if (m_copying && event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Called by CopyDatabase while the copy is under way, with the names it found. Only Yes gives
// true; any other answer goes back as false.
bool frmCopyDatabase::askCopyWithout(const QStringList& unknown)
{
    return Prompt::msgBox(QStringLiteral("The database holds tables and columns this program does not use:\n\n") +
                              unknown.join(QStringLiteral(", ")) +
                              QStringLiteral("\n\nThey are not copied. Copy the rest?"),
                          Prompt::Buttons::YesNo, Prompt::Icon::Question, kCopyTitle) == Prompt::Answer::Yes;
}

// Called by CopyDatabase again and again, so the label and bar are set each time but events are
// handled only once kCopyEventsEveryMs has passed; a step without a unit shows its name alone.
void frmCopyDatabase::showProgress(const CopyProgress& progress)
{
    QString text = progress.step;
    if (!progress.unit.isEmpty())
        text += QStringLiteral(": ") + shownNumber(progress.done) + QStringLiteral(" of ") +
                shownNumber(progress.total) + QLatin1Char(' ') + progress.unit;
    lblStep->setText(text);
    // A bar of the step's share where it has one, else one that moves to show the work goes on.
    if (progress.total > 0) {
        // The bar counts in int while the totals are 64-bit, so large totals are scaled down to at
        // most a million. A total of 2,500,000 gives scale 3 and a range of 833,333; done is
        // divided alike, so the bar is full exactly when done reaches the total.
        const int scale = progress.total > 1000000 ? int(progress.total / 1000000 + 1) : 1;
        prgCopy->setRange(0, int(progress.total / scale));
        prgCopy->setValue(int(progress.done / scale));
    } else {
        prgCopy->setRange(0, 0);
    }
    if (m_sinceEvents.elapsed() < kCopyEventsEveryMs)
        return;
    // Paints the window and delivers waiting clicks and keys, which may run this dialog's handlers
    // before the copy goes on; m_copying is what they check.
    QApplication::processEvents();
    // Restarted after the events, so the time spent on them does not count towards the next
    // interval.
    m_sinceEvents.start();
}

// Rebuilds the table from m_outcome, one row for each check, and so must run after the outcome is
// stored. With no checks it is left empty.
void frmCopyDatabase::showChecks()
{
    grdCheck->setRowCount(int(m_outcome.checks.size()));
    for (int row = 0; row < m_outcome.checks.size(); ++row) {
        const TableCheck& check = m_outcome.checks.at(row);
        grdCheck->setItem(row, 0, cell(check.table));
        grdCheck->setItem(row, 1, cell(shownNumber(check.sourceRows), true));
        grdCheck->setItem(row, 2, cell(shownNumber(check.targetRows), true));
        grdCheck->setItem(row, 3, cell(check.sourceSum));
        grdCheck->setItem(row, 4, cell(check.targetSum));
        // Colours the whole row red where the two sides do not match. It comes after the setItem
        // calls because item() returns null for a cell not yet filled.
        if (!check.same()) {
            for (int column = 0; column < grdCheck->columnCount(); ++column)
                grdCheck->item(row, column)->setForeground(Qt::red);
        }
    }
}
