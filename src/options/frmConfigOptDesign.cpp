/*
 * Builds the window: heading, tab strip, eleven stacked panels and the Save and Close buttons,
 * then the controls on the panels. The constructor runs the steps in a fixed order, because a
 * panel must exist before a page can be put on it; the colour part fills panel 2, and the pages
 * registered in hooks() come last. The builders keep the controls in the window's members, where
 * the handlers they connect can reach them. Texts set in the number boxes here are starting
 * values, not stored options.
 */
#include "frmConfigOpt.h"

#include "ColorPicker.h"
#include "GapCheckBox.h"

#include <common/ClickLabel.h>
#include <common/DateDropDown.h>
#include <common/DesignParts.h>
#include <common/GuestFormTexts.h>
#include <common/KeyHandling.h>
#include <common/TabStrip.h>
#include <common/WindowHelpers.h>
#include <platform/Registry.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

using DesignParts::named;

namespace {

// label->font() gives a copy, so the bold flag reaches the label only through setFont. The rest of
// the font stays as DesignParts::label left it.
QLabel* designHeading(const QString& text, QWidget* parent)
{
    QLabel* label = DesignParts::label(text, parent, true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A width of zero or less, such as the default -1, leaves the size to the layout or to whoever
// places the box later. Only a positive width is fixed.
QLineEdit* designBox(QWidget* parent, const QString& name, int width = -1)
{
    auto* box = named(new QLineEdit(parent), name);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

// The index goes to named() together with the name, so that the panels of one array share a name
// and differ by their number.
QFrame* designPanel(QWidget* parent, const QString& name, int index)
{
    auto* panel = named(new QFrame(parent), name, index);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

} // namespace

// Only builds the controls; Form_Load is not called from here. The parent given to QDialog owns
// the window in the usual Qt way.
frmConfigOpt::frmConfigOpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfigOpt"));
    setWindowTitle(QStringLiteral("Configuration Options"));
    ForwardFunctionKeys(this);
    // Has to come before the page builders: until it has run, every picTab entry is null and there
    // is no panel to build on.
    buildFrame();
    buildDefaultsPage(picTab[1]);
    // The colour controls live in the part. The window's cpComplete, pbSwitch and similar members
    // are references into it, so whatever build() stores there is visible through the window too.
    m_colors->build(picTab[2]);
    buildSecurityPage(picTab[3]);
    buildRightsPage(picTab[4]);
    buildOtherPage(picTab[5]);
    buildMappingPage(picTab[6]);
    // QMap walks its keys in ascending order, so the pages are made in tab order. A key outside 1
    // to 11 has no panel, and calling an empty std::function would throw, so both are skipped.
    for (auto maker = hooks().pages.cbegin(); maker != hooks().pages.cend(); ++maker) {
        if (maker.key() >= 1 && maker.key() <= 11 && maker.value()) {
            // The maker receives the window while its constructor is still running: the window's
            // own pages are built, but nothing in the constructor has loaded the options. A maker
            // that returns nothing leaves no entry in m_pages, so the map holds real pages only.
            if (std::unique_ptr<ConfigOptPage> built = maker.value()(*this, picTab[maker.key()]))
                m_pages[maker.key()] = std::move(built);
        }
    }
    // The pages are made after the buttons below them: Tab reaches Save and Close after a page.
    QWidget* last = previousInFocusChain();
    // The focus chain is a ring, so the widget before the window is the last one in it. The walk
    // goes back over labels, panels and click-only controls to the last one that Tab can reach,
    // and stops at the window itself if there is none.
    while (last != this && !(last->focusPolicy() & Qt::TabFocus))
        last = last->previousInFocusChain();
    // The two calls build on each other: first Save is put behind the last page control, then
    // Close behind Save. Swapped, Close would be placed behind Save's old position.
    setTabOrder(last, cmdSaveOptions);
    setTabOrder(cmdSaveOptions, cmdExit);
    resize(1010, 600);
}

// Makes everything the pages share. The panels are created here but stay empty; their contents
// come from the page builders, the colour part and the registered makers.
void frmConfigOpt::buildFrame()
{
    imgIcon = named(new ClickLabel(QString(), this), QStringLiteral("imgIcon"));
    SetFormIcon(this, QStringLiteral("MAINICON"), false);
    // The picture is read back from the window's icon, so SetFormIcon has to run before this line.
    imgIcon->setPixmap(windowIcon().pixmap(32, 32));
    imgIcon->setToolTip(QStringLiteral("About The Quorvel"));
    connect(imgIcon, &ClickLabel::doubleClicked, this, &frmConfigOpt::imgIcon_DblClick);
    lblHeading = named(new QLabel(QStringLiteral("Configuration Options"), this), QStringLiteral("lblHeading"));
    // The heading is sized relative to the label's own font, so it follows the font the
    // application uses: a 9-point base gives a 14-point heading.
    QFont headingFont = lblHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 5);
    lblHeading->setFont(headingFont);

    tbsTab = named(new TabStrip(this), QStringLiteral("tbsTab"));
    // The order of the captions is the order of the pages: the third, "Security Options", belongs
    // to picTab[3]. Inserting or moving a caption means renumbering the panels, the builders and
    // the keys in hooks().pages. The last five tabs have no builder in this class.
    for (const char* caption : {"Default Values", "Color Choices", "Security Options", "User Rights", "Other Options",
                                "          Mapping Options          ", "Define Correspondence", "User Logon Attempts",
                                "Profile CC Lookups", "Credit Card Lookups", "Suspicious Activity"})
        tbsTab->addTab(QString::fromLatin1(caption));
    // Connected after the tabs are added, so a change of the current tab during the filling cannot
    // reach tbsTab_Click while m_stack is still null.
    connect(tbsTab, &TabStrip::currentChanged, this, [this] { tbsTab_Click(); });

    m_stack = new QStackedWidget(this);
    m_stack->setFrameShape(QFrame::StyledPanel);
    // Tabs count from 1 and picTab[0] stays null, while the stack counts from 0. A panel's index
    // in the stack is therefore its tab minus one: picTab[1] is at 0 and picTab[11] at 10.
    for (int tab = 1; tab <= 11; ++tab) {
        picTab[tab] = named(new QWidget(m_stack), QStringLiteral("picTab"), tab);
        m_stack->addWidget(picTab[tab]);
    }

    // Both buttons are made without naming a parent. They become children of the window, which
    // then owns them, when their row is added to the main layout at the end of this method.
    cmdSaveOptions = DesignParts::button(QStringLiteral("cmdSaveOptions"), QStringLiteral("Save"));
    cmdExit = DesignParts::button(QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    for (QPushButton* button : {cmdSaveOptions, cmdExit})
        button->setMinimumWidth(96);
    connect(cmdSaveOptions, &QPushButton::clicked, this, &frmConfigOpt::cmdSaveOptions_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmConfigOpt::cmdExit_Click);

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgIcon);
    heading->addSpacing(8);
    heading->addWidget(lblHeading, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveOptions);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addSpacing(4);
    layout->addWidget(tbsTab);
    // The spacing is one value for the whole column, whatever was added before. With 0 the tab
    // strip sits directly on the stack, and the other gaps come only from the addSpacing calls of
    // 4 and 8.
    layout->setSpacing(0);
    // The stretch of 1 gives the pages the extra height when the window grows; the heading, tabs
    // and buttons keep theirs.
    layout->addWidget(m_stack, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

// The connection uses clicked, which Qt emits for the user's click but not for setChecked. Showing
// stored options therefore does not touch the default button. Pass false for defaultsSave when a
// click on the box must leave the default button alone or has a handler of its own.
QCheckBox* frmConfigOpt::optionBox(QWidget* panel, const QString& name, const QString& caption, bool defaultsSave)
{
    auto* box = named(new QCheckBox(caption, panel), name);
    if (defaultsSave)
        connect(box, &QCheckBox::clicked, this, &frmConfigOpt::makeSaveDefault);
    return box;
}

// Fills two halves side by side: a three-column grid with the default values on the left, and the
// maintenance box on the right. The grid rows are numbered by hand, so a new row in the middle
// shifts the numbers after it.
void frmConfigOpt::buildDefaultsPage(QWidget* panel)
{
    auto* left = new QGridLayout;
    left->setVerticalSpacing(6);
    cboReferenceDateFormat = named(new QComboBox(panel), QStringLiteral("cboReferenceDateFormat"));
    cboArrivalDateFormat = named(new QComboBox(panel), QStringLiteral("cboArrivalDateFormat"));
    lblReferenceDateFormat = named(new QLabel(panel), QStringLiteral("lblReferenceDateFormat"));
    lblArrivalDateFormat = named(new QLabel(panel), QStringLiteral("lblArrivalDateFormat"));
    // currentIndexChanged also fires when code adds the first item to an empty box or sets the
    // index. The two _Click handlers can therefore run while the formats are being filled in, not
    // only after a choice by the user.
    connect(cboReferenceDateFormat, &QComboBox::currentIndexChanged, this, [this] { cboReferenceDateFormat_Click(); });
    connect(cboArrivalDateFormat, &QComboBox::currentIndexChanged, this, [this] { cboArrivalDateFormat_Click(); });
    // Puts the caption in column 0 and the box with its preview in one line across columns 1 and
    // 2. The captures by reference are fine because the lambda is used only inside this method.
    const auto formatRow = [&](int row, const QString& caption, QComboBox* combo, QLabel* preview) {
        combo->setMinimumWidth(150);
        preview->setMinimumWidth(200);
        left->addWidget(DesignParts::label(caption, panel), row, 0);
        auto* line = new QHBoxLayout;
        line->addWidget(combo);
        line->addSpacing(8);
        line->addWidget(preview, 1);
        left->addLayout(line, row, 1, 1, 2);
    };
    formatRow(0, QStringLiteral("Reference Date format:"), cboReferenceDateFormat, lblReferenceDateFormat);
    formatRow(1, QStringLiteral("Arrival Date format:"), cboArrivalDateFormat, lblArrivalDateFormat);

    cboLanguage = named(new QComboBox(panel), QStringLiteral("cboLanguage"));
    // The language's id travels with the item as its data, so a choice can be matched by id and
    // does not depend on the name shown or on the order of the list.
    for (const GuestFormLanguage& language : GuestFormLanguages())
        cboLanguage->addItem(language.name, language.id);
    // Adding the first item to an empty combo box selects it. Index -1 undoes that, so no language
    // appears chosen before an option has been shown.
    cboLanguage->setCurrentIndex(-1);
    cboLanguage->setMinimumWidth(150);
    left->addWidget(DesignParts::label(QStringLiteral("Select the Default Language:"), panel), 2, 0);
    left->addWidget(cboLanguage, 2, 1, Qt::AlignLeft);

    left->addWidget(
        DesignParts::label(QStringLiteral("Using the Language of your Operating System, please enter:"), panel), 3, 0,
        1, 3);
    txtTrueValue = designBox(panel, QStringLiteral("txtTrueValue"), 90);
    txtFalseValue = designBox(panel, QStringLiteral("txtFalseValue"), 90);
    // The limit of 10 also applies to text set by code: a longer word is cut to its first 10
    // characters.
    for (QLineEdit* word : {txtTrueValue, txtFalseValue})
        word->setMaxLength(10);
    auto* words = new QHBoxLayout;
    words->addSpacing(16);
    words->addWidget(DesignParts::label(QStringLiteral("The Word that means \"True\":"), panel));
    words->addWidget(txtTrueValue);
    words->addSpacing(20);
    words->addWidget(DesignParts::label(QStringLiteral("The Word that means \"False\":"), panel));
    words->addWidget(txtFalseValue);
    words->addStretch(1);
    left->addLayout(words, 4, 0, 1, 3);

    chkGotMail = optionBox(panel, QStringLiteral("chkGotMail"),
                           QStringLiteral("Notify User Has Mail by Posting Message in Title Bar"));
    left->addWidget(chkGotMail, 5, 0, 1, 3);

    txtResendInterval = designBox(panel, QStringLiteral("txtResendInterval"), 50);
    InstallKeyFilter(txtResendInterval, AllowNumericKeys);
    txtDefaultAreaCode = designBox(panel, QStringLiteral("txtDefaultAreaCode"), 80);
    txtDefaultCountry = designBox(panel, QStringLiteral("txtDefaultCountry"), 160);
    txtComputerName = designBox(panel, QStringLiteral("txtComputerName"), 160);
    // The table sets the order on the screen, one row for each entry, with the caption across two
    // columns and the box in the third.
    const std::pair<QString, QLineEdit*> textRows[] = {
        {QStringLiteral("Define the Default Interval (in Minutes) for Resending Messages:"), txtResendInterval},
        {QStringLiteral("Define the Default Telephone Area Code for your location:"), txtDefaultAreaCode},
        {QStringLiteral("Name the Default Country for Contacts/Profiles:"), txtDefaultCountry},
    };
    // Rows 0 to 5 are taken above. The three text rows get 6, 7 and 8, the computer name 9 and its
    // button 10, which leaves row at 11 for the stretch below.
    int row = 6;
    for (const auto& [caption, box] : textRows) {
        left->addWidget(DesignParts::label(caption, panel), row, 0, 1, 2);
        left->addWidget(box, row++, 2, Qt::AlignLeft);
    }
    // Unlike clicked on the option boxes, textChanged also fires when code puts a different text
    // in the box, so filling these boxes makes Save the default button as well.
    for (QLineEdit* box : {txtDefaultAreaCode, txtDefaultCountry, txtResendInterval, txtComputerName}) {
        SelectAllOnFocus(box);
        connect(box, &QLineEdit::textChanged, this, &frmConfigOpt::makeSaveDefault);
    }
    // Carries the stored master computer through opening and Save; never shown.
    lblComputerName =
        named(DesignParts::label(QStringLiteral("Name the Master Computer that will host your Local Backup "
                                                "Copy of the Network Database:"),
                                 panel, true),
              QStringLiteral("lblComputerName"));
    cmdWhoAmI = DesignParts::button(QStringLiteral("cmdWhoAmI"), QStringLiteral("Who Am I ->"));
    left->addWidget(lblComputerName, row, 0, 1, 2);
    left->addWidget(txtComputerName, row++, 2);
    left->addWidget(cmdWhoAmI, row++, 1);
    left->setColumnStretch(1, 1);
    // Row 11 is the first empty one; giving it all the spare height keeps the rows above it
    // together at the top.
    left->setRowStretch(row, 1);

    picSQLOptions =
        named(new QGroupBox(QStringLiteral("Database Maintenance Options"), panel), QStringLiteral("picSQLOptions"));
    auto* maintenance = new QGridLayout(picSQLOptions);
    maintenance->setVerticalSpacing(10);
    // The position of a caption is the index handed to cmdSQLMaint_Click: 0 archives, 1 deletes
    // archive entries, 2 events and 3 profiles. Reordering the captions alone would put the wrong
    // label on a delete.
    const char* buttonCaptions[4] = {"Archive Logbook Entries Prior to ->", "Delete Archive Entries Prior to ->",
                                     "Delete Event Entries Prior to ->", "Delete Profile Entries Prior to ->"};
    // One index ties together a button, its date box and the drop-down beside it, and is also
    // their grid row. The lambdas copy the index, so each control keeps its own number after the
    // loop has moved on.
    for (int index = 0; index < 4; ++index) {
        cmdSQLMaint[index] =
            DesignParts::button(QStringLiteral("cmdSQLMaint"), QString::fromLatin1(buttonCaptions[index]), index);
        // In a dialog a push button is auto-default unless told otherwise, and Enter would then
        // press it while it has the focus. Switched off, a purge needs a click or the space bar.
        cmdSQLMaint[index]->setAutoDefault(false);
        // Parented now, ahead of its date box, so Tab takes each line from the left.
        cmdSQLMaint[index]->setParent(picSQLOptions);
        connect(cmdSQLMaint[index], &QPushButton::clicked, this, [this, index] { cmdSQLMaint_Click(index); });
        txtSelect[index] = named(new QLineEdit(picSQLOptions), QStringLiteral("txtSelect"), index);
        txtSelect[index]->setFixedWidth(92);
        SelectAllOnFocus(txtSelect[index]);
        // The window's eventFilter sees the events of the date box before the box does. The same
        // goes for the drop-down below, whose press, release and loss of focus have handlers here
        // but no signal connected.
        txtSelect[index]->installEventFilter(this);
        picDropDown[index] = named(new ClickLabel(QString(), picSQLOptions), QStringLiteral("picDropDown"), index);
        // A click must be able to give the drop-down the focus, or it could never lose it and no
        // FocusOut would follow. Tab still passes over it, since ClickFocus leaves out the Tab
        // flag.
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[index]->installEventFilter(this);
        connect(picDropDown[index], &ClickLabel::clicked, this, [this, index] { picDropDown_Click(index); });
        maintenance->addWidget(cmdSQLMaint[index], index, 0);
        auto* dateRow = new QHBoxLayout;
        dateRow->setSpacing(2);
        dateRow->addWidget(txtSelect[index]);
        dateRow->addWidget(picDropDown[index]);
        maintenance->addLayout(dateRow, index, 1);
    }
    cboProfileType = named(new QComboBox(picSQLOptions), QStringLiteral("cboProfileType"));
    imgClear = named(new ClickLabel(QString(), picSQLOptions), QStringLiteral("imgClear"));
    imgClear->setPixmap(CachedStandardIcon(QStyle::SP_LineEditClearButton).pixmap(16, 16));
    imgClear->setToolTip(QStringLiteral("Clear Profile Type Selection"));
    connect(imgClear, &ClickLabel::doubleClicked, this, &frmConfigOpt::imgClear_DblClick);
    maintenance->addWidget(DesignParts::label(QStringLiteral("Profile Type (Optional):"), picSQLOptions), 4, 0,
                           Qt::AlignRight);
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(2);
    typeRow->addWidget(cboProfileType, 1);
    typeRow->addWidget(imgClear);
    maintenance->addLayout(typeRow, 4, 1);
    maintenance->setRowStretch(5, 1);

    auto* page = new QHBoxLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    page->addLayout(left, 1);
    page->addSpacing(16);
    // Aligned to the top, the box keeps its natural height instead of being stretched to the
    // height of the page.
    page->addWidget(picSQLOptions, 0, Qt::AlignTop);
}

// Builds both panels with their eight check boxes first, then the number boxes, then joins the two
// and lays them out. The index into chkSecurity is what links caption, panel, number box and row,
// so the tables below must stay in step.
void frmConfigOpt::buildSecurityPage(QWidget* panel)
{
    for (int index = 0; index < 2; ++index)
        picSecurity[index] = designPanel(panel, QStringLiteral("picSecurity"), index);
    // The runs of spaces are the room for the number boxes inside the captions. Shortening them
    // would take that room away.
    const char* captions[8] = {
        "Inactivate User if No Logon in Last         days",
        "Inactivate User after      Failed Logon Attempts",
        "Enforce Strong Passwords",
        "Password must be changed every          days",
        "Logoff User if No Activity in the Last         Minutes",
        "Credit Cards may be stored for           days before purging.",
        "Remove Credit Card data when Archiving the Logbook.",
        "Logbook Credit Cards may be stored for           days after  reference date.",
    };
    for (int index = 0; index < 8; ++index) {
        // Indexes 0 to 4 go to the logon panel and 5 to 7 to the card panel: the logoff box, 4, is
        // the last on the first panel and the card storage box, 5, the first on the second.
        QWidget* parent = picSecurity[index < 5 ? 0 : 1];
        const QString caption = QString::fromLatin1(captions[index]);
        // Every box but the strong-password and archiving ones holds a number in its caption.
        QCheckBox* box = index == 2 || index == 6 ? new QCheckBox(caption, parent) : new GapCheckBox(caption, parent);
        chkSecurity[index] = named(box, QStringLiteral("chkSecurity"), index);
        // These boxes are not made by optionBox, because that makes a plain QCheckBox, so the link
        // to makeSaveDefault is repeated here.
        connect(box, &QCheckBox::clicked, this, &frmConfigOpt::makeSaveDefault);
    }

    txtLogonDays = designBox(picSecurity[0], QStringLiteral("txtLogonDays"));
    txtLogonAttempts = designBox(picSecurity[0], QStringLiteral("txtLogonAttempts"));
    txtPasswordDays = designBox(picSecurity[0], QStringLiteral("txtPasswordDays"));
    txtInactiveMinutes = designBox(picSecurity[0], QStringLiteral("txtInactiveMinutes"));
    // The starting values lie inside the ranges shown beside the boxes: 30 in 10 to 90, 3 in 3 to
    // 9, 180 in 30 to 180 and 60 in 10 to 60.
    txtLogonDays->setText(QStringLiteral("30"));
    txtLogonAttempts->setText(QStringLiteral("3"));
    // One character is enough because the highest number of attempts is 9.
    txtLogonAttempts->setMaxLength(1);
    txtPasswordDays->setText(QStringLiteral("180"));
    txtInactiveMinutes->setText(QStringLiteral("60"));
    for (QLineEdit* box : {txtLogonDays, txtLogonAttempts, txtPasswordDays, txtInactiveMinutes}) {
        InstallKeyFilter(box, AllowNumericKeys);
        SelectAllOnFocus(box);
        // Lets the window's eventFilter watch these four boxes, which have range checks of their
        // own. The two card boxes below get no filter here; cardDaysAccepted covers them.
        box->installEventFilter(this);
    }
    txtCCPurgeDays = designBox(picSecurity[1], QStringLiteral("txtCCPurgeDays"));
    txtLogCCPurgeDays = designBox(picSecurity[1], QStringLiteral("txtLogCCPurgeDays"));
    txtCCPurgeDays->setText(QStringLiteral("30"));
    txtLogCCPurgeDays->setText(QStringLiteral("15"));
    for (QLineEdit* box : {txtCCPurgeDays, txtLogCCPurgeDays}) {
        // Three characters still admit numbers such as 999, above the upper limit of 360, so the
        // length does not replace the range check.
        box->setMaxLength(3);
        box->setAlignment(Qt::AlignCenter);
        InstallKeyFilter(box, DigitsOnlyKeyPress);
    }
    // Pairs each number box with the check box whose caption it sits in. Indexes 2 and 6 are
    // absent because they have no number.
    const std::pair<int, QLineEdit*> numbers[] = {{0, txtLogonDays},    {1, txtLogonAttempts},
                                                  {3, txtPasswordDays}, {4, txtInactiveMinutes},
                                                  {5, txtCCPurgeDays},  {7, txtLogCCPurgeDays}};
    // The static_cast is valid only because every index in the table was created as a GapCheckBox
    // above. Adding 2 or 6 here, or turning a listed one into a plain QCheckBox, would be
    // undefined behaviour.
    for (const auto& [index, box] : numbers)
        static_cast<GapCheckBox*>(chkSecurity[index])->setGapBox(box, box == txtLogonAttempts ? 26 : 40);

    const auto rangeLabel = [](const char* text, QWidget* parent) {
        return DesignParts::label(QString::fromLatin1(text), parent);
    };
    auto* rules = new QGridLayout(picSecurity[0]);
    rules->setContentsMargins(14, 12, 14, 12);
    rules->setVerticalSpacing(10);
    rules->setHorizontalSpacing(24);
    // The first value is both the index into chkSecurity and the grid row. The strong-password row
    // has no range, hence the nullptr. The texts only inform the user, so a changed limit has to
    // be changed here as well as in the check.
    const std::pair<int, const char*> logonRows[] = {{0, "Range is from 10 to 90 days"},
                                                     {1, "Range is from 3 to 9 Attempts"},
                                                     {2, nullptr},
                                                     {3, "Range is from 30 to 180 days"},
                                                     {4, "Range is from 10 to 60 Minutes"}};
    for (const auto& [index, range] : logonRows) {
        rules->addWidget(chkSecurity[index], index, 0);
        if (range)
            rules->addWidget(rangeLabel(range, picSecurity[0]), index, 1);
    }
    auto* strongRules = new QVBoxLayout;
    strongRules->setSpacing(1);
    strongRules->addWidget(designHeading(QStringLiteral("A Strong Password is defined as:  "), picSecurity[0]));
    for (const char* rule :
         {"Minimum of 7 characters", "Maximum of 10 characters", "Must contain at least one alphabetic character",
          "Must contain at least one numeric character", "Must not contain the User Logon Name",
          "Must not reuse four previous passwords"})
        strongRules->addWidget(DesignParts::label(QStringLiteral("   ") + QString::fromLatin1(rule), picSecurity[0]));
    // Column 2, across all five rows of the rules and aligned to the top, so the list stands
    // beside the check boxes without pulling their rows apart.
    rules->addLayout(strongRules, 0, 2, 5, 1, Qt::AlignTop);
    rules->setColumnStretch(2, 1);

    auto* cards = new QGridLayout(picSecurity[1]);
    cards->setContentsMargins(14, 12, 14, 12);
    cards->setVerticalSpacing(10);
    cards->setHorizontalSpacing(24);
    // The grid order is not the index order: box 7 takes row 1 and box 6 row 2, so the two boxes
    // with a range come first and the archiving box last.
    cards->addWidget(chkSecurity[5], 0, 0);
    cards->addWidget(rangeLabel("Range is from 15 to 360 days", picSecurity[1]), 0, 1);
    cards->addWidget(chkSecurity[7], 1, 0);
    cards->addWidget(rangeLabel("Range is from 1 to 360 days", picSecurity[1]), 1, 1);
    cards->addWidget(chkSecurity[6], 2, 0);
    cards->setColumnStretch(2, 1);

    auto* page = new QVBoxLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    page->addWidget(picSecurity[0]);
    page->addSpacing(12);
    page->addWidget(picSecurity[1]);
    page->addStretch(1);
}

// Makes the boxes on the panel first and arranges them afterwards. Adding a box to a frame's
// layout moves it from the panel to that frame, so its parent at the end is the frame.
void frmConfigOpt::buildRightsPage(QWidget* panel)
{
    chkSecureContacts = optionBox(panel, QStringLiteral("chkSecureContacts"), QStringLiteral("Contact Information"));
    chkSecureEvents = optionBox(panel, QStringLiteral("chkSecureEvents"), QStringLiteral("Event Information"));
    chkSecureGroups = optionBox(panel, QStringLiteral("chkSecureGroups"), QStringLiteral("Group Information"));
    chkSecureProfiles = optionBox(panel, QStringLiteral("chkSecureProfiles"), QStringLiteral("Profile Information"));
    chkGNotifys = optionBox(panel, QStringLiteral("chkGNotifys"), QStringLiteral("Guest Notifications"));
    const char* hideCaptions[4] = {"Contact - Addl Info", "Contact - Directions", "Event - Links and Notes",
                                   "Contact - All Tabbed Items"};
    // optionBox takes no index, so it gets an empty name here, and named() then sets the real one
    // together with the number.
    for (int index = 0; index < 4; ++index)
        chkHideRestrict[index] = named(optionBox(panel, QString(), QString::fromLatin1(hideCaptions[index])),
                                       QStringLiteral("chkHideRestrict"), index);
    chkRental4Restrict =
        optionBox(panel, QStringLiteral("chkRental4Restrict"),
                  QStringLiteral("Allow Restricted Users to Maintain Rental and Need It Now Items"), false);
    chkDisableGuest = optionBox(panel, QStringLiteral("chkDisableGuest"),
                                QStringLiteral("Disable the \"Guest\" User Profile"), false);
    chkGuestCanPrint =
        optionBox(panel, QStringLiteral("chkGuestCanPrint"),
                  QStringLiteral("OR - Allow the \"Guest\" User to Print Contacts and Confirmations"), false);
    // The two guest boxes were made with defaultsSave false and have their own handlers instead.
    // These also run on clicked, so setting the boxes by code does not start them.
    connect(chkDisableGuest, &QCheckBox::clicked, this, &frmConfigOpt::chkDisableGuest_Click);
    connect(chkGuestCanPrint, &QCheckBox::clicked, this, &frmConfigOpt::chkGuestCanPrint_Click);

    // Makes a framed group with a heading in row 0, the boxes filled in line by line from row 1,
    // and an optional note below.
    const auto group = [panel](const QString& heading, const QList<QWidget*>& boxes, int columns,
                               const QString& note = QString()) {
        auto* frame = new QGroupBox(panel);
        auto* grid = new QGridLayout(frame);
        grid->setVerticalSpacing(8);
        grid->setHorizontalSpacing(30);
        grid->addWidget(designHeading(heading, frame), 0, 0, 1, columns);
        // With five boxes in three columns, index 4 lands in row 1 + 4 / 3 = 2 and column 4 % 3 =
        // 1, the second place of the second line.
        for (int index = 0; index < boxes.size(); ++index)
            grid->addWidget(boxes[index], 1 + index / columns, index % columns);
        // The note takes the row after the last line of boxes: five boxes in three columns give 2
        // + 4 / 3 = 3, just below row 2.
        if (!note.isEmpty())
            grid->addWidget(DesignParts::label(note, frame, true), 2 + (boxes.size() - 1) / columns, 0, 1, columns);
        // The last column takes the spare width, so the others stay as narrow as their captions.
        grid->setColumnStretch(columns - 1, 1);
        return frame;
    };
    auto* page = new QVBoxLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    page->setSpacing(12);
    page->addWidget(group(QStringLiteral("If ONLY 'Authorized Users' can maintain this information then check the "
                                         "appropriate boxes."),
                          {chkSecureContacts, chkSecureEvents, chkSecureGroups, chkSecureProfiles, chkGNotifys}, 3,
                          QStringLiteral("Note:  If unchecked  ALL users (except \"Guest\") can change information.")));
    page->addWidget(group(QStringLiteral("To 'Hide' information from Restricted Users - check the appropriate boxes"),
                          {chkHideRestrict[0], chkHideRestrict[1], chkHideRestrict[2], chkHideRestrict[3]}, 2));
    // This group has no heading, so it is put together by hand instead of through the lambda
    // above.
    auto* others = new QGroupBox(panel);
    auto* otherRows = new QVBoxLayout(others);
    otherRows->setSpacing(8);
    for (QCheckBox* box : {chkRental4Restrict, chkDisableGuest, chkGuestCanPrint})
        otherRows->addWidget(box);
    page->addWidget(others);
    page->addStretch(1);
}

// The boxes are created in the order in which they are shown, and Tab follows the order of
// creation. A new box belongs at its visible place here as well as in the layout below.
void frmConfigOpt::buildOtherPage(QWidget* panel)
{
    // The false means that a click leaves the default button as it is. On this page that also
    // holds for chkDoNotSync, chkGuestIDMand and chkAvailable.
    chkResidential = optionBox(panel, QStringLiteral("chkResidential"),
                               QStringLiteral("This is a Residential Property (Replace State in Search)"), false);
    chkProperCase =
        optionBox(panel, QStringLiteral("chkProperCase"), QStringLiteral("Automatically Proper Case All Name Fields "));
    chkDoNotSync = optionBox(panel, QStringLiteral("chkDoNotSync"),
                             QStringLiteral("Do Not Synchronize Reference Date to Arrival Date"), false);
    chkGuestID = optionBox(panel, QStringLiteral("chkGuestID"),
                           QStringLiteral("Use Guest ID in Logbook (Replace Notify in Search)"));
    chkGuestIDMand = optionBox(panel, QStringLiteral("chkGuestIDMand"), QStringLiteral("Make Mandatory"), false);
    connect(chkGuestIDMand, &QCheckBox::clicked, this, &frmConfigOpt::chkGuestIDMand_Click);
    chkStartupToday = optionBox(panel, QStringLiteral("chkStartupToday"),
                                QStringLiteral("Show Today's OPEN Activities When You Logon"));
    chkShowAll = optionBox(panel, QStringLiteral("chkShowAll"), QStringLiteral("Show ALL Entries"));
    chkYTasks =
        optionBox(panel, QStringLiteral("chkYTasks"), QStringLiteral("Allow Users to Update Yesterday's Tasks"));
    chkAvailable = optionBox(panel, QStringLiteral("chkAvailable"),
                             QStringLiteral("Print the Reference Time in Military Format on All Reports"), false);
    chkMsgCtrControl = optionBox(panel, QStringLiteral("chkMsgCtrControl"),
                                 QStringLiteral("Only Authorized Users Can Send Messages to the Msg Center"));
    chkAuthorizePurge = optionBox(panel, QStringLiteral("chkAuthorizePurge"),
                                  QStringLiteral("Only Authorized Users Can Purge or Copy the Logbook"));
    chkDisableLUE = optionBox(panel, QStringLiteral("chkDisableLUE"),
                              QStringLiteral("Disable Posting of Automatic Logbook Update Entry"));
    chkReplaceWB = optionBox(panel, QStringLiteral("chkReplaceWB"),
                             QStringLiteral("Replace the Whiteboard with the Zedodidur Message Center"));
    chkRestrictMessaging = optionBox(panel, QStringLiteral("chkRestrictMessaging"),
                                     QStringLiteral("Restricted Users Are Not Allowed to Use Messaging"));

    auto* left = new QVBoxLayout;
    left->setSpacing(9);
    for (QCheckBox* box : {chkResidential, chkProperCase, chkDoNotSync})
        left->addWidget(box);
    auto* guestId = new QHBoxLayout;
    guestId->addWidget(chkGuestID);
    guestId->addSpacing(16);
    guestId->addWidget(chkGuestIDMand);
    guestId->addStretch(1);
    left->addLayout(guestId);
    auto* today = new QHBoxLayout;
    today->addWidget(chkStartupToday);
    today->addSpacing(16);
    today->addWidget(chkShowAll);
    today->addStretch(1);
    left->addLayout(today);
    for (QCheckBox* box : {chkYTasks, chkAvailable, chkMsgCtrControl, chkAuthorizePurge, chkDisableLUE, chkReplaceWB,
                           chkRestrictMessaging})
        left->addWidget(box);
    left->addStretch(1);

    auto* fraCityCross =
        named(new QGroupBox(QStringLiteral("On Contact Search Grid:"), panel), QStringLiteral("fraCityCross"));
    auto* cityCross = new QVBoxLayout(fraCityCross);
    const char* choices[2] = {"Show City", "Show Cross Streets"};
    // Both radio buttons are children of the same group box, and Qt keeps such buttons exclusive:
    // choosing one clears the other. Neither is checked here, so the choice has to come from the
    // options shown later.
    for (int index = 0; index < 2; ++index) {
        optCityCross[index] = named(new QRadioButton(QString::fromLatin1(choices[index]), fraCityCross),
                                    QStringLiteral("optCityCross"), index);
        cityCross->addWidget(optCityCross[index]);
    }
    auto* fraCenter =
        named(new QGroupBox(QStringLiteral("The Zedodidur Message Center"), panel), QStringLiteral("fraCenter"));
    auto* center = new QHBoxLayout(fraCenter);
    cmdCreateCenter = DesignParts::button(QStringLiteral("cmdCreateCenter"), QStringLiteral("Create"));
    cmdEditCenter = DesignParts::button(QStringLiteral("cmdEditCenter"), QStringLiteral("Edit"));
    // As with the maintenance buttons, Enter does not press these while they have the focus.
    // Adding them to the layout makes them children of the group box.
    for (QPushButton* button : {cmdCreateCenter, cmdEditCenter}) {
        button->setAutoDefault(false);
        center->addWidget(button);
    }
    connect(cmdCreateCenter, &QPushButton::clicked, this, &frmConfigOpt::cmdCreateCenter_Click);
    connect(cmdEditCenter, &QPushButton::clicked, this, &frmConfigOpt::cmdEditCenter_Click);
    auto* right = new QVBoxLayout;
    right->setSpacing(12);
    right->addWidget(fraCityCross);
    right->addWidget(fraCenter);
    right->addStretch(1);

    auto* page = new QHBoxLayout(panel);
    page->setContentsMargins(14, 14, 14, 14);
    page->addLayout(left, 1);
    page->addSpacing(20);
    page->addLayout(right);
}

// Builds the pages of both map providers, whichever is in use; tcMapProviders shows one of them at
// a time.
void frmConfigOpt::buildMappingPage(QWidget* panel)
{
    tcMapProviders = named(new QStackedWidget(panel), QStringLiteral("tcMapProviders"));
    auto* mapPoint = new QWidget(tcMapProviders);
    auto* google = new QWidget(tcMapProviders);
    // The order of the two calls fixes the page numbers, MapPoint 0 and Google 1. The first page
    // added stays on show until the index is changed.
    tcMapProviders->addWidget(mapPoint);
    tcMapProviders->addWidget(google);

    auto* pointRows = new QGridLayout(mapPoint);
    // The keys are the section names of the registry file this platform keeps.
    pointRows->addWidget(designHeading(QStringLiteral("MapPoint Values in registry.ini"), mapPoint), 0, 0, 1, 2);
    auto* registryLine =
        DesignParts::label(QStringLiteral("If you have MapPoint installed, please verify the keys from the "
                                          "registry file ") +
                               Registry::filePath() + QLatin1Char('.'),
                           mapPoint);
    // The path in the sentence can be long, and without wrapping it would force the whole page to
    // that width.
    registryLine->setWordWrap(true);
    pointRows->addWidget(registryLine, 1, 0, 1, 2);
    const char* locations[2] = {"This will be found at HKEY_CLASSES_ROOT",
                                "This will be found at HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE"};
    const char* examples[2] = {"MapPoint.Application.13\\CLSID", "Software\\Microsoft\\MapPoint\\13.0\\USA"};
    // Entries 0 and 1 are the values to fill in, 2 and 3 the examples beside them. Each pass uses
    // a caption row and a box row and leaves one empty: index 0 takes rows 2 and 3, index 1 rows 5
    // and 6.
    for (int index = 0; index < 2; ++index) {
        txtMapPoint[index] = named(designBox(mapPoint, QString()), QStringLiteral("txtMapPoint"), index);
        txtMapPoint[index + 2] = named(designBox(mapPoint, QString()), QStringLiteral("txtMapPoint"), index + 2);
        txtMapPoint[index + 2]->setText(QString::fromLatin1(examples[index]));
        // Read-only rather than disabled, so the example can still be selected and copied.
        txtMapPoint[index + 2]->setReadOnly(true);
        pointRows->addWidget(DesignParts::label(QString::fromLatin1(locations[index]), mapPoint), 2 + index * 3, 0);
        pointRows->addWidget(txtMapPoint[index], 3 + index * 3, 0);
        pointRows->addWidget(
            DesignParts::label(QStringLiteral("Example from MapPoint 2006 (North American Version):"), mapPoint),
            2 + index * 3, 1);
        pointRows->addWidget(txtMapPoint[index + 2], 3 + index * 3, 1);
    }
    for (QLineEdit* box : txtMapPoint)
        SelectAllOnFocus(box);
    // Row 8 lies below the last boxes in row 6 and takes up the spare height.
    pointRows->setRowStretch(8, 1);

    auto* googleRows = new QVBoxLayout(google);
    googleRows->setSpacing(8);
    googleRows->addWidget(designHeading(QStringLiteral("Google Maps Settings"), google));
    googleRows->addWidget(
        DesignParts::label(QStringLiteral("Enter the URL to the Tolvane Google Maps server location:"), google));
    txtGoogleURL = designBox(google, QStringLiteral("txtGoogleURL"));
    txtGoogleURL->setMaxLength(250); // the width of a setting
    googleRows->addWidget(txtGoogleURL);
    googleRows->addStretch(1);

    auto* page = new QVBoxLayout(panel);
    page->setContentsMargins(24, 24, 24, 24);
    page->addWidget(tcMapProviders);
}
