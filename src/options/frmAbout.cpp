/*
 * Builds and runs the window that shows the program's version, its function keys and its maker.
 * The constructor makes the controls, lays them out and connects them; Form_Load then fills in
 * what comes from the options, the database and the program's globals, and starts the timer that
 * turns the acknowledgement lines. showEvent calls Form_Load if nobody has done so before the
 * window appears. The three switches write straight to globals of the running program on a click,
 * so closing the window has nothing left to save.
 */
#include "frmAbout.h"

#include "DesktopShortcut.h"
#include "VersionLines.h"

#include <common/ClickLabel.h>
#include <common/DesignParts.h>
#include <common/Files.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/db/Db.h>
#include <printing/engine/PrintOptions.h>
#include <startup/MakerPages.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using DesignParts::named;

namespace {

// Places in lblCaption that both the constructor and Form_Load use. kDatabaseLevel is also the
// highest index: the constructor's loop makes 26 labels, 0 to 25. A caption beyond 25 needs that
// loop raised first, because caption() hands its index straight to the list.
constexpr int kVersionLine = 5;
constexpr int kDatabaseLevel = 25;

QLabel* linkLabel(ClickLabel* label)
{
    // This is a copy of the label's font, so the underline shows only after the copy is set back
    // on the label.
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #0000c0"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

// Form_Load shows the first entry without asking whether there is one, so the list must keep at
// least one line.
QStringList frmAbout::ScrollLines()
{
    return {
        QStringLiteral("The concierges of the Harbour View Hotel"),
        QStringLiteral("The front desk of the Grand Meridian"),
        QStringLiteral("The guest services team of the Parkside Inn"),
        QStringLiteral("The night auditors who tested every release"),
        QStringLiteral("The bell staff of the Lakeshore Lodge"),
        QStringLiteral("The reservation office of the Old Mill Hotel"),
        QStringLiteral("The housekeepers who reported every lost glove"),
        QStringLiteral("The group sales managers who asked for itineraries"),
        QStringLiteral("The chief concierge of the Riverside Suites"),
        QStringLiteral("The support desk, on call through every season"),
        QStringLiteral("The translators of the guest letters"),
        QStringLiteral("The restaurant hosts who shared their lists"),
        QStringLiteral("The valet team of the Central Plaza"),
        QStringLiteral("The spa coordinators of the Seaside Resort"),
        QStringLiteral("The event planners of the Convention Centre"),
        QStringLiteral("The security officers who kept the logbook honest"),
        QStringLiteral("The trainers who taught a hundred new concierges"),
        QStringLiteral("The engineers who kept the servers running"),
        QStringLiteral("The managers who trusted the desk with new tools"),
        QStringLiteral("The guests who left kind words in the logbook"),
        QStringLiteral("The families of everyone who worked late nights"),
        QStringLiteral("Everyone who sent a suggestion to the support desk"),
        QStringLiteral("And you, for keeping the desk running smoothly"),
    };
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About The Quorvel"));
    imgLogo = named(new QLabel, QStringLiteral("Image1"));
    imgLogo->setPixmap(CachedStandardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lblTitle = named(new QLabel(QStringLiteral("The Quorvel")), QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 6);
    lblTitle->setFont(titleFont);

    // The labels start with no parent. The rows below take them by index, and the loop after the
    // layouts picks up those that no row took.
    for (int i = 0; i <= kDatabaseLevel; ++i)
        lblCaption << named(new QLabel, QStringLiteral("lblCaption"), i);
    lblPre = named(new QLabel, QStringLiteral("lblPre"));
    const QStringList keys = {QStringLiteral("F2 - Calculator"),      QStringLiteral("F3 - 3 Month Calendar"),
                              QStringLiteral("F4 - Print Screen"),    QStringLiteral("F5 - Language Skills"),
                              QStringLiteral("F6 - Contact Search"),  QStringLiteral("F7 - Profile Search"),
                              QStringLiteral("F8 - System Data"),     QStringLiteral("F9 - Military Time")};
    caption(10)->setText(QStringLiteral("Hint:"));
    caption(11)->setText(QStringLiteral("The following function keys are available from all forms:"));
    // The eight keys fill captions 12 (F2) to 19 (F9). A ninth would land on caption 20, which the
    // next statement gives the shortcut text, so the captions behind it would have to move first.
    for (int i = 0; i < keys.size(); ++i)
        caption(12 + i)->setText(keys.at(i));
    caption(20)->setText(QStringLiteral("To install a shortcut for this program on your desktop press the "
                                        "\"Install Shortcut\" button."));
    caption(20)->setWordWrap(true);
    caption(21)->setText(QStringLiteral("Have Questions?  -  Email us at -->"));
    caption(22)->setText(QStringLiteral("With thanks to all who helped shape this program:"));
    caption(23)->setText(QStringLiteral("Our Hall of Fame"));

    chkStopMessenger = named(
        new QCheckBox(QStringLiteral("  <--   Hold Presentation of Messages Until I Uncheck This Checkbox")),
        QStringLiteral("chkStopMessenger"));
    chkStopPrintPreview = named(
        new QCheckBox(QStringLiteral("  <--   Stop the Print Preview Feature Until I Uncheck This Checkbox")),
        QStringLiteral("chkStopPrintPreview"));
    chkUseAltLogo = named(
        new QCheckBox(QStringLiteral("  <--   Use the Alternate Logo (picQRLogo1)  Until I Uncheck This Checkbox")),
        QStringLiteral("chkUseAltLogo"));
    cmdShortcut = DesignParts::button(QStringLiteral("cmdShortcut"), QStringLiteral("Install Shortcut"));
    lblEmailSupport = named(new ClickLabel, QStringLiteral("lblEmailSupport"));
    lblHyperLink = named(new ClickLabel, QStringLiteral("lblHyperLink"));
    linkLabel(lblEmailSupport);
    linkLabel(lblHyperLink);
    lblScrollOfFame = named(new QLabel, QStringLiteral("lblScrollOfFame"));
    lblScrollOfFame->setAlignment(Qt::AlignCenter);
    QFont fame = lblScrollOfFame->font();
    fame.setItalic(true);
    lblScrollOfFame->setFont(fame);
    lblScrollOfFame->setMinimumWidth(380);
    cmdClose = DesignParts::button(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmdClose->setDefault(true);
    // The timer is only prepared here; Form_Load starts it once there are lines to turn. At 3000
    // ms a line, the 23 lines take 69 seconds to come round.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);

    // Title and version on top, the maker's lines beside the logo.
    auto* titleBox = new QVBoxLayout;
    titleBox->addWidget(lblTitle);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(caption(kVersionLine));
    versionRow->addSpacing(6);
    versionRow->addWidget(lblPre);
    versionRow->addStretch(1);
    titleBox->addLayout(versionRow);
    titleBox->addWidget(caption(kDatabaseLevel));
    auto* makerBox = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        caption(i)->setAlignment(Qt::AlignRight);
        makerBox->addWidget(caption(i));
    }
    auto* top = new QHBoxLayout;
    top->addWidget(imgLogo, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(titleBox, 1);
    top->addLayout(makerBox);

    auto* keysBox = new QGridLayout;
    keysBox->addWidget(caption(10), 0, 0);
    keysBox->addWidget(caption(11), 0, 1, 1, 2);
    // Fills downwards, four keys to a column, below the hint in row 0. F5 (i = 3) goes to row 4,
    // column 1; F6 (i = 4) starts again at row 1, column 2.
    for (int i = 0; i < keys.size(); ++i)
        keysBox->addWidget(caption(12 + i), 1 + i % 4, 1 + i / 4);
    // Column 3 holds nothing and takes the spare width, so the two columns of keys stay together
    // on the left.
    keysBox->setColumnStretch(3, 1);

    auto* switches = new QVBoxLayout;
    switches->addWidget(chkStopMessenger);
    switches->addWidget(chkStopPrintPreview);
    switches->addWidget(chkUseAltLogo);

    auto* shortcutRow = new QHBoxLayout;
    shortcutRow->addWidget(cmdShortcut);
    shortcutRow->addWidget(caption(20), 1);
    auto* mailRow = new QHBoxLayout;
    mailRow->addWidget(caption(21));
    mailRow->addWidget(lblEmailSupport);
    mailRow->addStretch(1);
    mailRow->addWidget(lblHyperLink);

    auto* fameBox = new QVBoxLayout;
    caption(22)->setAlignment(Qt::AlignCenter);
    caption(23)->setAlignment(Qt::AlignCenter);
    fameBox->addWidget(caption(22));
    fameBox->addWidget(caption(23));
    fameBox->addWidget(lblScrollOfFame);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(6), 1);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    // Adding a row to the window's own layout makes the window the parent of the row's widgets,
    // nested rows included. The search for unplaced captions below relies on that.
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(keysBox);
    layout->addSpacing(8);
    layout->addLayout(switches);
    layout->addSpacing(8);
    layout->addLayout(shortcutRow);
    layout->addLayout(mailRow);
    layout->addSpacing(8);
    layout->addLayout(fameBox);
    layout->addStretch(1);
    layout->addLayout(bottom);
    resize(720, 560);
    // The captions no row places keep their texts for the window's code: the window owns them, hidden.
    for (QLabel* unplaced : std::as_const(lblCaption)) {
        // A label that still has no parent is in no row: 7, 8, 9 and 24 at present. The test holds
        // only after the last addLayout; run earlier, it would also catch and hide captions that
        // do have a place. Without hide() the adopted labels would appear with the window, outside
        // its layout.
        if (!unplaced->parentWidget()) {
            unplaced->setParent(this);
            unplaced->hide();
        }
    }

    // The boxes are connected by clicked, which Qt sends for the user's clicks but not for
    // setChecked. Form_Load can therefore set the boxes from the globals without running these
    // handlers and writing the globals back.
    connect(chkStopMessenger, &QCheckBox::clicked, this, &frmAbout::chkStopMessenger_Click);
    connect(chkStopPrintPreview, &QCheckBox::clicked, this, &frmAbout::chkStopPrintPreview_Click);
    connect(chkUseAltLogo, &QCheckBox::clicked, this, &frmAbout::chkUseAltLogo_Click);
    connect(Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
    connect(cmdShortcut, &QPushButton::clicked, this, &frmAbout::cmdShortcut_Click);
    connect(lblEmailSupport, &ClickLabel::clicked, this, &frmAbout::lblEmailSupport_Click);
    connect(lblHyperLink, &ClickLabel::clicked, this, &frmAbout::lblHyperLink_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAbout::cmdClose_Click);
}

QLabel* frmAbout::caption(int index) const
{
    return lblCaption.at(index);
}

// Fills the window from the current state of the program. The version, engine and database level
// are read once here and not refreshed while the window stays open. Calling it again rereads them
// and starts the acknowledgements from the first line.
void frmAbout::Form_Load()
{
    // Set before anything else, so that a show event arriving from here on does not load a second
    // time.
    m_loaded = true;
    caption(0)->setText(MakerPages::makerName());
    caption(1)->setText(MakerPages::postalAddress());
    caption(2)->setText(MakerPages::telephone());
    caption(3)->setText(MakerPages::facsimile());
    caption(6)->setText(MakerPages::rightsNotice());
    // The engine text is empty when the main connection is closed or gives no answer; the version
    // line then simply does without it.
    caption(kVersionLine)
        ->setText(AboutVersionLine(CurrentProgramVersion(), gCardScreening,
                                   GetBooleanValue(BoolOption::kEnhancedEncryption), DatabaseEngineText(Db::main())));
    lblPre->setText(BuildTag());
    caption(kDatabaseLevel)
        ->setText(QStringLiteral("Database Level: ") + QString::number(GetDoubleValue(QStringLiteral("DBUpdateLevel"))));
    lblEmailSupport->setText(MakerPages::supportEmail());
    lblHyperLink->setText(MakerPages::home());
    m_lines = ScrollLines();
    m_line = 0;
    lblScrollOfFame->setText(m_lines.at(0));
    // The boxes show what the globals hold now, so a switch set during an earlier visit to this
    // window appears checked.
    chkStopMessenger->setChecked(gMessengerOff);
    chkStopPrintPreview->setChecked(gNoPrintPreview);
    chkUseAltLogo->setChecked(gUseLogo1);
    Timer1->start();
}

void frmAbout::showEvent(QShowEvent* event)
{
    // A window can get several show events, for instance when it is hidden and shown again. The
    // flag keeps the later ones from querying the database again and from sending the
    // acknowledgements back to the first line.
    if (!m_loaded)
        Form_Load();
    QDialog::showEvent(event);
}

void frmAbout::chkStopMessenger_Click()
{
    // Only the global changes here; no option is written.
    gMessengerOff = chkStopMessenger->isChecked();
}

void frmAbout::chkStopPrintPreview_Click()
{
    gNoPrintPreview = chkStopPrintPreview->isChecked();
}

// Switches the logo and rereads the three figures that belong to it, so that the margins and
// aspect always change together with the flag. Checked, the keys are "Logo1LeftMargin",
// "Logo1RightMargin" and "Logo1Aspect"; unchecked, the same names with "Logo" in place of "Logo1".
void frmAbout::chkUseAltLogo_Click()
{
    gUseLogo1 = chkUseAltLogo->isChecked();
    const QString prefix = gUseLogo1 ? QStringLiteral("Logo1") : QStringLiteral("Logo");
    gLogoLeftMargin = GetDoubleValue(prefix + QStringLiteral("LeftMargin"));
    gLogoRightMargin = GetDoubleValue(prefix + QStringLiteral("RightMargin"));
    gLogoAspect = GetDoubleValue(prefix + QStringLiteral("Aspect"));
}

void frmAbout::Timer1_Timer()
{
    // Before Form_Load has run there are no lines, and the remainder below would divide by zero.
    if (m_lines.isEmpty())
        return;
    // Steps round the list: after index 22, the last of 23 lines, (22 + 1) % 23 gives 0 and the
    // first line returns.
    m_line = (m_line + 1) % static_cast<int>(m_lines.size());
    lblScrollOfFame->setText(m_lines.at(m_line));
}

void frmAbout::cmdShortcut_Click()
{
    // The shortcut goes to the current user's desktop, bears the application's title and is given
    // the path of the program file that is running now. Either outcome is told to the user, as a
    // click without an answer would look like a failure.
    const bool installed =
        InstallDesktopShortcut(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                               Prompt::applicationTitle(), QCoreApplication::applicationFilePath());
    Prompt::msgBox(installed ? QStringLiteral("The Shortcut has been installed.  Thank you.")
                             : QStringLiteral("Unable to install shortcuts."));
}

void frmAbout::lblEmailSupport_Click()
{
    ShellOpenDocument(QStringLiteral("mailto:") + MakerPages::supportEmail());
}

void frmAbout::lblHyperLink_Click()
{
    ShellOpenDocument(MakerPages::home());
}

void frmAbout::cmdClose_Click()
{
    // There is nothing to confirm or undo, since each switch took effect when it was clicked.
    accept();
}
