/*
 * Lets the user see and change how letters, confirmation forms and reports are printed, and starts
 * the exports to .csv and hand-held files. The constructor only builds five tabs of controls;
 * Form_Load then fills them from the stored options and the global settings, so it has to run
 * before the window is used. Edits stay in the controls until cmdSaveOptions2_Click tidies them,
 * copies them to the globals and passes them to SetOptions2 as one entry; the language alone
 * becomes current as soon as it is picked. Snapshots of the controls, taken after loading and
 * after saving, are the baseline for unsaved changes. The logo preview is a report registered here
 * and fed with the box texts as they stand.
 */
#include "frmPrintOpt.h"

#include "PrintOptionsStore.h"

#include <export/CsvWriter.h>
#include <export/DataExport.h>

#include <printing/PrintRequest.h>
#include <printing/engine/ReportDispatch.h>
#include <printing/frmPrintLH.h>

#include <common/BoundedRead.h>
#include <common/ClickLabel.h>
#include <common/Clock.h>
#include <common/DateDropDown.h>
#include <common/Files.h>
#include <common/GuestFormTexts.h>
#include <common/WindowHelpers.h>
#include <common/KeyHandling.h>
#include <common/OtherDataFill.h>
#include <common/SqlText.h>
#include <common/UnsavedChanges.h>
#include <common/frmInternational.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <platform/VbCompat.h>
#include <startup/OptionNames.h>
#include <startup/OptionReaders.h>
#include <startup/Options.h>
#include <startup/UserRights.h>
#include <startup/clsMousePtr.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Form_Load finds both pictures by appending these names to gNetworkPath, so that path has to end
// in a separator already. Only the presence of this first file decides whether the letterhead logo
// may be switched on.
const QString kLogoFile = QStringLiteral("picQRLogo.gif");
const QString kLogo1File = QStringLiteral("picQRLogo1.gif");

// The font sample: two paragraphs of a guest letter.
const QString kFontSample =
    QStringLiteral("Thank you for choosing to stay with us. Our concierge team has arranged your table for two at "
                   "eight o'clock this evening, and a car will wait at the main entrance at a quarter to the hour. "
                   "Should your plans change, a call to the desk is all it takes.\r\n\r\n"
                   "Tomorrow morning the museum opens its doors an hour early for our guests. Tickets are waiting "
                   "for you at the desk together with a map of the old town, a list of the cafes we like best and "
                   "the times of the last boats across the lake, so that nothing stands between you and a day "
                   "spent exactly as you wish.");

// The texts of the logo preview page.
const QString kPreviewQuotes[4] = {
    QStringLiteral("Dear Guest, this page shows where your logo will stand on letters printed on plain paper. "
                   "The position and the size are those typed on the Logo Graphic Options tab, and the margins "
                   "are those of your confirmation forms, before anything is saved. Move the logo by changing its "
                   "left and top distances in inches, and change its size as a part of the picture's own size."),
    QStringLiteral("The text of a letter begins below the logo and runs between the left and the right margin."),
    QStringLiteral("Print this page to see the result on your own letterhead paper."),
    QStringLiteral("With our compliments, the Concierge Desk."),
};

// One row of the paper lists. The combo shows the name and carries the code as item data;
// Form_Load finds the stored size by its code and Save stores the code, so rows may change places
// but a code has to stay with its size.
struct Paper
{
    // Read with QString::fromUtf8, so the text has to be UTF-8; the half sign in the first name
    // depends on it.
    const char* name;
    int code;
};
const Paper kPapers[] = {
    {"Letter, 8\u00bd x 11 in.", 1}, {"Executive, 7 1/2 x 10 1/2 in. ", 7}, {"A4, 210 x 297 mm", 9}};

// A number typed in a box, read in the C locale; nothing when the text is not a finite number
// (the C locale also reads "inf" and "nan").
std::optional<double> numberIn(const QString& text)
{
    bool ok = false;
    // Spaces around the number are allowed, a decimal comma is not: " 2.3 " gives 2.3, while "2,3"
    // gives nothing. That is why Save turns commas into points before it looks for unusable boxes.
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A box that is exactly "0" or holds no number gets its default.
void defaultWhenUnusable(QLineEdit* box, const QString& defaultText)
{
    // Only the exact text "0" is treated as zero. "0.0" parses as a number and stays, while an
    // empty box, "abc" and "0" are all replaced.
    if (box->text() == u"0" || !numberIn(box->text()))
        box->setText(defaultText);
}

// Makes a length in inches with one decimal for the report builder: "1" becomes "1.0in". Text that
// is no number is passed on as typed, so a caller that has to calculate with the value must check
// it itself, as PrintPreview does for the side margins.
QString inchText(const QString& box)
{
    const auto value = numberIn(box);
    return value ? Vb::FormatNumber(*value, QStringLiteral("#.0")) + QStringLiteral("in") : box;
}

// findData gives -1 for a value that is not in the list, and index -1 shows the combo without a
// choice. Save relies on this: with no paper size chosen it keeps the stored one instead of
// replacing it.
void chooseData(QComboBox* combo, const QVariant& data)
{
    combo->setCurrentIndex(combo->findData(data));
}

// The filter works on keys, so the box can still hold text that is not a finished number, such as
// an empty one. Code that needs the value reads it through numberIn.
QLineEdit* numberBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setMaximumWidth(70);
    InstallKeyFilter(box, AllowNumericKeys);
    SelectAllOnFocus(box);
    return box;
}

// Hands back the same pointer in its own type, so a control can be created, named and stored in
// one expression. Names may repeat, for instance on the four letterhead margin boxes; the member
// arrays tell such controls apart, not their names.
template <typename T> T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

// The sample letter page with the logo where the print options window's boxes put it.
void PrintPreview(ReportJob& job)
{
    ReportBuilder& vp = job.vp;
    const PrintContext& boxes = job.request.context;
    // Fetches a box text by name and index. The names must match, letter for letter, the keys that
    // cmdLogoPreview_Click fills in. Margin indexes are 0 top, 1 bottom, 2 left and 3 right.
    const auto box = [&boxes](const QString& name) { return boxes.text(QStringLiteral("frmPrintOpt"), name); };
    const int logo = job.request.options.useLogo1 ? 1 : 0;
    try {
        vp.setMarginLeft(inchText(box(QStringLiteral("txtCFMargin(2)"))));
        vp.setMarginRight(inchText(box(QStringLiteral("txtCFMargin(3)"))));
        vp.setMarginTop(inchText(box(QStringLiteral("txtCFMargin(0)"))));
        vp.setMarginBottom(inchText(box(QStringLiteral("txtCFMargin(1)"))));
        vp.BeginDocument();
        // The box holds a fraction of the picture's own size, so "0.5" becomes 50 and then "50%".
        // The same text is given for both size arguments of DrawPicture. An entry that is no
        // number goes through unchanged.
        const auto aspect = numberIn(box(QStringLiteral("txtLogoAspect(%1)").arg(logo)));
        const QString size = aspect ? Vb::FormatNumber(*aspect * 100, QStringLiteral("0")) + QStringLiteral("%")
                                    : box(QStringLiteral("txtLogoAspect(%1)").arg(logo));
        vp.DrawPicture(job.state.picLogo, inchText(box(QStringLiteral("txtLogoLeft(%1)").arg(logo))),
                       inchText(box(QStringLiteral("txtLogoTop(%1)").arg(logo))), size, size);
        vp.ApplyStyle(QStringLiteral("Table"));
        // The column width below is calculated, so here the margins must be real numbers. If
        // either is not, the thrown error skips the table and ends in the error box of the catch
        // block.
        const auto left = numberIn(box(QStringLiteral("txtCFMargin(2)")));
        const auto right = numberIn(box(QStringLiteral("txtCFMargin(3)")));
        if (!left || !right)
            throw ReportError{13, QStringLiteral("Type mismatch")};
        vp.BeginTable();
        vp.TableCell(Tc::Cols, 1);
        vp.TableCell(Tc::Rows, 7);
        // Gives the text the width left between the side margins on a page 8.5 inches wide:
        // margins of 1.0 and 1.0 give 8.5 - 2.0 = 6.5, so "6.5in".
        vp.TableCell(Tc::ColWidth, vpAll, 1,
                     QString(Vb::FormatNumber(8.5 - (*left + *right), QStringLiteral("#.0")) + QStringLiteral("in")));
        vp.setTableBorder(0);
        // The four texts land in rows 1, 3, 5 and 7. The even rows stay empty as spacing, which is
        // why the table has seven rows; a fifth text would need nine.
        for (int quote = 0; quote < 4; ++quote)
            vp.TableCell(Tc::Text, quote * 2 + 1, 1, kPreviewQuotes[quote]);
        vp.EndTable();
        // Reached only once the table is complete, so an error raised above leaves the flag as it
        // was.
        job.state.previewShown = true;
        vp.EndDocument();
    } catch (const ReportError& error) {
        Prompt::errorBoxOccurredAt(error.number, QStringLiteral("PrintPreview"), QStringLiteral("Form frmPrintLH"),
                                   error.description);
    }
}

} // namespace

// Called by the constructor, so the report is known before its button can be pressed. The name and
// the window kind must agree with cmdLogoPreview_Click, which asks for "PrintPreview" and opens
// frmPrintLH.
void RegisterLogoPreview()
{
    // The flag outlives the window, so opening the options a second time does not register the
    // report again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterReport(PrintWindow::LH, QStringLiteral("PrintPreview"),
                   {QStringLiteral("PrintPreview"), false, PrintPreview});
}

// Creates controls and connections but loads no values. Tab numbers start at 1: picTab[1] to
// picTab[5] are pages 0 to 4 of the stack, and picTab[0] is not set here. The pages must be added
// in that order, because tbsTab_Click finds a page by subtracting one.
frmPrintOpt::frmPrintOpt(QWidget* parent) : QDialog(parent)
{
    RegisterLogoPreview();
    setObjectName(QStringLiteral("frmPrintOpt"));
    setWindowTitle(QStringLiteral("Quorvel Print Options"));
    ForwardFunctionKeys(this);

    auto* header = named(new QLabel(QStringLiteral("Quorvel Print Options"), this), QStringLiteral("lblCaption"));
    QFont headerFont = header->font();
    headerFont.setBold(true);
    headerFont.setPointSize(headerFont.pointSize() + 4);
    header->setFont(headerFont);
    // lblCaption is used with gaps: the header takes slot 0 and buildPaperTab takes slots 21 to
    // 24.
    lblCaption[0] = header;

    tbsTab = named(new QTabBar(this), QStringLiteral("tbsTab"));
    for (const QString& caption :
         {QStringLiteral("International Print Options"), QStringLiteral("Paper Size and Margins"),
          QStringLiteral("Confirmation Form and Others"), QStringLiteral("Logo Graphic Options"),
          QStringLiteral("Palm\u00ae Options")})
        tbsTab->addTab(caption);
    // Created without a parent; addLayout below puts it under the window's layout, which then owns
    // it. m_stack is only a borrowed pointer for switching pages.
    auto* panels = new QStackedLayout;
    for (int tab = 1; tab <= 5; ++tab) {
        picTab[tab] = named(new QWidget(this), QStringLiteral("picTab"));
        panels->addWidget(picTab[tab]);
    }
    buildLanguageTab(picTab[1]);
    buildPaperTab(picTab[2]);
    buildConfirmationTab(picTab[3]);
    buildLogoTab(picTab[4]);
    buildHandHeldTab(picTab[5]);
    // Connected after the tabs are added, because QTabBar already reports a change when its first
    // tab goes in. At that moment the pages do not exist and m_stack is not set, so the handler
    // must not run yet.
    connect(tbsTab, &QTabBar::currentChanged, this, [this] { tbsTab_Click(); });

    cmdSaveOptions2 = named(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("cmdSaveOptions2"));
    cmdExit = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdExit"));
    connect(cmdSaveOptions2, &QPushButton::clicked, this, &frmPrintOpt::cmdSaveOptions2_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPrintOpt::cmdExit_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSaveOptions2);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(tbsTab);
    layout->addLayout(panels, 1);
    layout->addLayout(buttons);
    resize(900, 600);
    m_stack = panels;
}

frmPrintOpt::~frmPrintOpt() = default;

// The combos are connected through activated and the lines through textEdited, which Qt sends for
// the user's actions and not for changes made by code. Loading values therefore sets off no
// handlers, and Form_Load has to call cboLanguage_Click itself.
void frmPrintOpt::buildLanguageTab(QWidget* panel)
{
    auto* form = new QFormLayout(panel);
    cboLanguage = named(new QComboBox(panel), QStringLiteral("cboLanguage"));
    for (const GuestFormLanguage& language : GuestFormLanguages())
        cboLanguage->addItem(language.name, language.id);
    // A combo selects its first item as soon as it is filled. Clearing that keeps a language from
    // looking chosen before Form_Load has looked up the current one.
    cboLanguage->setCurrentIndex(-1);
    connect(cboLanguage, &QComboBox::activated, this, [this] { cboLanguage_Click(); });
    form->addRow(QStringLiteral("Language:"), cboLanguage);
    // Holds the addresses of the three member pointers, so the loop can store each new box in its
    // own member.
    QLineEdit** lines[3] = {&txtConfirmationText1, &txtConfirmationText2, &txtConfirmationText3};
    for (int line = 0; line < 3; ++line) {
        *lines[line] = named(new QLineEdit(panel), QStringLiteral("txtConfirmationText%1").arg(line + 1));
        SelectAllOnFocus(*lines[line]);
        connect(*lines[line], &QLineEdit::textEdited, this, &frmPrintOpt::makeSaveDefault);
        form->addRow(QStringLiteral("Heading Line %1:").arg(line + 1), *lines[line]);
    }
    // Left empty here; Form_Load adds the font families the first time it runs.
    cboFontNames = named(new QComboBox(panel), QStringLiteral("cboFontNames"));
    InstallComboAutoComplete(cboFontNames);
    connect(cboFontNames, &QComboBox::activated, this, [this] { cboFontNames_Click(); });
    cboFontSize = named(new QComboBox(panel), QStringLiteral("cboFontSize"));
    // Sizes are matched as text against this list. A stored size that is not in it cannot be
    // selected, and with no selection Save writes "10".
    cboFontSize->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14")});
    cboFontSize->setCurrentIndex(-1);
    connect(cboFontSize, &QComboBox::activated, this, [this] { cboFontSize_Click(); });
    cmdPreview = named(new QPushButton(QStringLiteral("Preview"), panel), QStringLiteral("cmdPreview"));
    connect(cmdPreview, &QPushButton::clicked, this, &frmPrintOpt::cmdPreview_Click);
    auto* font = new QHBoxLayout;
    font->addWidget(cboFontNames, 1);
    font->addWidget(new QLabel(QStringLiteral("and Font Size:"), panel));
    font->addWidget(cboFontSize);
    font->addWidget(cmdPreview);
    form->addRow(QStringLiteral("Select Your Letterhead Font:"), font);
    picPreview = named(new QWidget(panel), QStringLiteral("picPreview"));
    rtfOne = named(new QTextEdit(picPreview), QStringLiteral("rtfOne"));
    rtfOne->setReadOnly(true);
    auto* sample = new QVBoxLayout(picPreview);
    sample->setContentsMargins(0, 0, 0, 0);
    sample->addWidget(rtfOne);
    picPreview->hide();
    form->addRow(picPreview);
    cmdMaintainIHF = named(new QPushButton(QStringLiteral("Maintain Header and Footer Text "), panel),
                           QStringLiteral("cmdMaintainIHF"));
    connect(cmdMaintainIHF, &QPushButton::clicked, this, &frmPrintOpt::cmdMaintainIHF_Click);
    form->addRow(cmdMaintainIHF);
    cmdInternationalize = named(new QPushButton(QStringLiteral("Internationalize the Guest Forms"), panel),
                                QStringLiteral("cmdInternationalize"));
    connect(cmdInternationalize, &QPushButton::clicked, this, &frmPrintOpt::cmdInternationalize_Click);
    form->addRow(cmdInternationalize);
}

// Positions carry meaning here. Paper list 0 is the letterhead and list 1 the reports; in both
// margin sets 0 to 3 are top, bottom, left and right. Form_Load, Save and the logo preview count
// the same way, so a new order has to be made in all of them together.
void frmPrintOpt::buildPaperTab(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    const QString paperCaptions[2] = {QStringLiteral("What is your Letterhead Paper Size:"),
                                      QStringLiteral("What is your Report Style Paper Size:")};
    for (int list = 0; list < 2; ++list) {
        cboPaperSize[list] = named(new QComboBox(panel), QStringLiteral("cboPaperSize"));
        for (const Paper& paper : kPapers)
            cboPaperSize[list]->addItem(QString::fromUtf8(paper.name), paper.code);
        cboPaperSize[list]->setCurrentIndex(-1);
        grid->addWidget(new QLabel(paperCaptions[list], panel), list, 0, 1, 2);
        grid->addWidget(cboPaperSize[list], list, 2, 1, 3);
    }
    const QString sides[4] = {QStringLiteral("Top:"), QStringLiteral("Bottom:"), QStringLiteral("Left:"),
                              QStringLiteral("Right:")};
    grid->addWidget(new QLabel(QStringLiteral("Your Letterhead Margins:"), panel), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Your Confirmation Form Margins:"), panel), 2, 3);
    for (int side = 0; side < 4; ++side) {
        txtLHMargin[side] = named(numberBox(panel), QStringLiteral("txtLHMargin"));
        txtCFMargin[side] = named(numberBox(panel), QStringLiteral("txtCFMargin"));
        connect(txtLHMargin[side], &QLineEdit::textEdited, this, &frmPrintOpt::makeSaveDefault);
        connect(txtCFMargin[side], &QLineEdit::textEdited, this, &frmPrintOpt::makeSaveDefault);
        grid->addWidget(new QLabel(sides[side], panel), 3 + side, 0);
        grid->addWidget(txtLHMargin[side], 3 + side, 1);
        grid->addWidget(new QLabel(sides[side], panel), 3 + side, 3);
        grid->addWidget(txtCFMargin[side], 3 + side, 4);
    }
    const QString reporting[4] = {QStringLiteral("ZIDIRI Code:"), QStringLiteral("To Email Address:"),
                                  QStringLiteral("CC Email Address:"),
                                  QStringLiteral("Davazaze Reporting Information")};
    // Labels 21, 22 and 23 belong to the three boxes below, and 24 is the heading above them. The
    // whole group starts hidden and is shown by Form_Load only when gMaskedMode is set.
    for (int index = 0; index < 4; ++index)
        lblCaption[21 + index] = named(new QLabel(reporting[index], panel), QStringLiteral("lblCaption"));
    txtZIDIRICode = named(new QLineEdit(panel), QStringLiteral("txtZIDIRICode"));
    txtEmail[0] = named(new QLineEdit(panel), QStringLiteral("txtEmail"));
    txtEmail[1] = named(new QLineEdit(panel), QStringLiteral("txtEmail"));
    grid->addWidget(lblCaption[24], 8, 0, 1, 3);
    QLineEdit* boxes[3] = {txtZIDIRICode, txtEmail[0], txtEmail[1]};
    for (int index = 0; index < 3; ++index) {
        grid->addWidget(lblCaption[21 + index], 9 + index, 0);
        grid->addWidget(boxes[index], 9 + index, 1, 1, 4);
        boxes[index]->hide();
        lblCaption[21 + index]->hide();
    }
    lblCaption[24]->hide();
    grid->setRowStretch(12, 1);
}

// The index of a style button is the value kept in gConfirmationStyle, while the grid shows the
// buttons in the order 0, 2, 1. To rearrange them on screen, change the grid rows and not the
// indexes, or stored choices will mean another style.
void frmPrintOpt::buildConfirmationTab(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Select Your Confirmation Style:"), panel), 0, 0);
    const QString styles[3] = {QStringLiteral("Envelope with Window"), QStringLiteral("Standard Report"),
                               QStringLiteral("Letterhead")};
    for (int index = 0; index < 3; ++index) {
        optStyle[index] = named(new QRadioButton(styles[index], panel), QStringLiteral("optStyle"));
        connect(optStyle[index], &QRadioButton::clicked, this, &frmPrintOpt::makeSaveDefault);
    }
    grid->addWidget(optStyle[0], 1, 0);
    grid->addWidget(optStyle[2], 2, 0);
    grid->addWidget(optStyle[1], 3, 0);
    // The last argument decides whether a click on the box also makes Save the default button.
    // Boxes created with false are still saved and still count in optionValues.
    const auto check = [this, panel](const QString& name, const QString& caption, bool defaults) {
        auto* box = named(new QCheckBox(caption, panel), name);
        if (defaults)
            connect(box, &QCheckBox::clicked, this, &frmPrintOpt::makeSaveDefault);
        return box;
    };
    chkPrintRoom = check(QStringLiteral("chkPrintRoom"), QStringLiteral("Print Room Number"), true);
    chkPrintRoomItin = check(QStringLiteral("chkPrintRoomItin"), QStringLiteral("Also on Itinerary"), true);
    chkPrintRmNO = check(QStringLiteral("chkPrintRmNO"), QStringLiteral("ONLY if Numeric"), true);
    chkPrintLogID = check(QStringLiteral("chkPrintLogID"), QStringLiteral("Print Logbook ID"), true);
    chkPrintID = check(QStringLiteral("chkPrintID"),
                       QStringLiteral("Print the Logbook ID as \"Our Confirmation Number\" "), true);
    chkPrintTeam = check(QStringLiteral("chkPrintTeam"),
                         QStringLiteral("Do Not Print Zedodidur Name on Confirmation Forms"), true);
    chkSignatureSpacing = check(QStringLiteral("chkSignatureSpacing"),
                                QStringLiteral("Allow Enough Space for Signature After Valediction"), false);
    chkNoTime =
        check(QStringLiteral("chkNoTime"), QStringLiteral("Do Not Print Refer Time on Confirmation Forms"), false);
    chkSpouse =
        check(QStringLiteral("chkSpouse"), QStringLiteral("Print the Spouse Name on Selected Guest Reports"), false);
    chkUpdateBulkPrint =
        check(QStringLiteral("chkUpdateBulkPrint"), QStringLiteral("Update Guest Notification"), false);
    chkUnNotifiedOnly =
        check(QStringLiteral("chkUnNotifiedOnly"), QStringLiteral("Print Only if Guest Notification is Blank"), false);
    chkNoPrintPreview = check(QStringLiteral("chkNoPrintPreview"),
                              QStringLiteral("Do Not Use Print Preview  (Print Directly to Default Printer)"), true);
    chkShowReport =
        check(QStringLiteral("chkShowReport"), QStringLiteral("Show Link to this Option on the \"Others\" Tab"), true);
    chkPrintRoomItin->setToolTip(QStringLiteral("Print the Room Number on Guest Itineraries"));
    chkPrintRmNO->setToolTip(QStringLiteral("Print the Room Number ONLY if it is Numeric"));
    // The eleven boxes fill rows 4 to 14 and the report writer button takes row 15, which leaves
    // row at 16. The stretch at the end then goes to max(16, 13) = 16, an empty row below both
    // columns, so spare height collects at the bottom.
    int row = 4;
    for (QCheckBox* box : {chkPrintRoom, chkPrintRoomItin, chkPrintRmNO, chkPrintLogID, chkPrintID, chkPrintTeam,
                           chkSignatureSpacing, chkNoTime, chkSpouse, chkNoPrintPreview, chkShowReport})
        grid->addWidget(box, row++, 0, 1, 2);
    cmdCreateVC = named(new QPushButton(QStringLiteral("Launch the Logbook Report Writer"), panel),
                        QStringLiteral("cmdCreateVC"));
    connect(cmdCreateVC, &QPushButton::clicked, this, &frmPrintOpt::cmdCreateVC_Click);
    grid->addWidget(cmdCreateVC, row++, 0, 1, 2, Qt::AlignLeft);
    txtValediction = named(new QLineEdit(panel), QStringLiteral("txtValediction"));
    txtValediction->setPlaceholderText(QStringLiteral("eg: Sincerely, Thank You, Merci, Grazie, Mahalo ..."));
    SelectAllOnFocus(txtValediction);
    connect(txtValediction, &QLineEdit::textEdited, this, &frmPrintOpt::makeSaveDefault);
    grid->addWidget(new QLabel(QStringLiteral("Your Confirmation Form Valediction:"), panel), 0, 2);
    grid->addWidget(txtValediction, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("When \"Bulk-Printing\" Confirmation Forms:"), panel), 2, 2);
    grid->addWidget(chkUpdateBulkPrint, 3, 2);
    cboNotified = named(new QComboBox(panel), QStringLiteral("cboNotified"));
    // The text need not be one from the list, so it is read with currentText and restored with
    // setEditText instead of by index.
    cboNotified->setEditable(true);
    InstallComboAutoComplete(cboNotified);
    cmdOther = named(new QPushButton(QStringLiteral("..."), panel), QStringLiteral("cmdOther"));
    cmdOther->setToolTip(QStringLiteral("Maintain the List of Notification Methods"));
    connect(cmdOther, &QPushButton::clicked, this, &frmPrintOpt::cmdOther_Click);
    auto* notified = new QHBoxLayout;
    notified->addWidget(new QLabel(QStringLiteral("Guest Notification:"), panel));
    notified->addWidget(cboNotified, 1);
    notified->addWidget(cmdOther);
    grid->addLayout(notified, 4, 2);
    grid->addWidget(chkUnNotifiedOnly, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Select Your Event Reporting Print Sequence:"), panel), 7, 2);
    const QString orders[4] = {QStringLiteral("Location then Event"), QStringLiteral("Event at Location"),
                               QStringLiteral("Date, Location then Event"), QStringLiteral("Date, Event at Location")};
    // Qt makes radio buttons exclusive among those with the same parent. The event order buttons
    // get a parent of their own, because directly on the panel they would share one group with the
    // confirmation styles and only one of all seven could be chosen.
    auto* fraOption = named(new QWidget(panel), QStringLiteral("fraOption"));
    auto* events = new QGridLayout(fraOption);
    for (int index = 0; index < 4; ++index) {
        optEventStyle[index] = named(new QRadioButton(orders[index], fraOption), QStringLiteral("optEventStyle"));
        connect(optEventStyle[index], &QRadioButton::clicked, this, &frmPrintOpt::makeSaveDefault);
        // Fills two columns row by row: index 1 goes to row 0, column 1, and index 2 to row 1,
        // column 0. The index itself is the value stored as EventStyle.
        events->addWidget(optEventStyle[index], index / 2, index % 2);
    }
    grid->addWidget(fraOption, 8, 2, 2, 1);
    cmdAllContacts = named(new QPushButton(QStringLiteral("Export All Contacts to a .csv File"), panel),
                           QStringLiteral("cmdAllContacts"));
    cmdAllEvents = named(new QPushButton(QStringLiteral("Export All Events to a .csv File"), panel),
                         QStringLiteral("cmdAllEvents"));
    cmdAllProfiles = named(new QPushButton(QStringLiteral("Export All Profiles to a .csv File"), panel),
                           QStringLiteral("cmdAllProfiles"));
    connect(cmdAllContacts, &QPushButton::clicked, this, &frmPrintOpt::cmdAllContacts_Click);
    connect(cmdAllEvents, &QPushButton::clicked, this, &frmPrintOpt::cmdAllEvents_Click);
    connect(cmdAllProfiles, &QPushButton::clicked, this, &frmPrintOpt::cmdAllProfiles_Click);
    grid->addWidget(cmdAllContacts, 10, 2);
    grid->addWidget(cmdAllEvents, 11, 2);
    grid->addWidget(cmdAllProfiles, 12, 2);
    grid->setRowStretch(std::max(row, 13), 1);
}

// Logo 0 is the primary picture in grid columns 0 and 1, logo 1 the alternate in columns 2 and 3.
// The same index picks the boxes in Form_Load, in Save and in the preview.
void frmPrintOpt::buildLogoTab(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    chkUseLHLogo =
        named(new QCheckBox(QStringLiteral("Use Logo Graphic on Letterhead"), panel), QStringLiteral("chkUseLHLogo"));
    // The clicked signal comes from the user only. When Form_Load sets the box, it calls the
    // handler itself to have the file checked.
    connect(chkUseLHLogo, &QCheckBox::clicked, this, [this] { chkUseLHLogo_Click(); });
    grid->addWidget(new QLabel(QStringLiteral("Options for Using a Graphic on Letterhead Style Reports:"), panel), 0, 0,
                    1, 4);
    grid->addWidget(chkUseLHLogo, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Position of Logo on Page:"), panel), 2, 0, 1, 4);
    const QString headings[2] = {QStringLiteral("Primary Logo (picQRLogo.gif):"),
                                 QStringLiteral("Alternate Logo (picQRLogo1.gif):")};
    for (int logo = 0; logo < 2; ++logo) {
        const int column = logo * 2;
        txtLogoLeft[logo] = named(numberBox(panel), QStringLiteral("txtLogoLeft"));
        txtLogoTop[logo] = named(numberBox(panel), QStringLiteral("txtLogoTop"));
        txtLogoAspect[logo] = named(numberBox(panel), QStringLiteral("txtLogoAspect"));
        imgArtWork[logo] = named(new QLabel(panel), QStringLiteral("imgArtWork"));
        imgArtWork[logo]->setFixedSize(200, 90);
        // The picture is stretched to fill 200 by 90 pixels, so its proportions here need not be
        // those on the printed page.
        imgArtWork[logo]->setScaledContents(true);
        grid->addWidget(new QLabel(headings[logo], panel), 3, column, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Left:"), panel), 4, column);
        grid->addWidget(txtLogoLeft[logo], 4, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("Top:"), panel), 5, column);
        grid->addWidget(txtLogoTop[logo], 5, column + 1);
        grid->addWidget(new QLabel(QStringLiteral("Size of Logo:"), panel), 6, column);
        grid->addWidget(txtLogoAspect[logo], 6, column + 1);
        grid->addWidget(imgArtWork[logo], 7, column, 1, 2);
    }
    cmdLogoPreview =
        named(new QPushButton(QStringLiteral("Preview Logo Position"), panel), QStringLiteral("cmdLogoPreview"));
    connect(cmdLogoPreview, &QPushButton::clicked, this, &frmPrintOpt::cmdLogoPreview_Click);
    grid->addWidget(cmdLogoPreview, 8, 0, 1, 2);
    grid->setRowStretch(9, 1);
}

// The dates on this tab only limit the logbook file. They are not part of the saved options, and
// Form_Load sets them afresh each time it runs.
void frmPrintOpt::buildHandHeldTab(QWidget* panel)
{
    auto* form = new QFormLayout(panel);
    cmdPalmContacts = named(new QPushButton(QStringLiteral("Build Palm\u00ae Contact Synchronization File"), panel),
                            QStringLiteral("cmdPalmContacts"));
    cmdPalmContacts->setToolTip(QStringLiteral("Extract All Contact Entries"));
    cmdPalmSync = named(new QPushButton(QStringLiteral("Build Palm\u00ae Logbook Synchronization File"), panel),
                        QStringLiteral("cmdPalmSync"));
    cmdPalmSync->setToolTip(QStringLiteral("Extract Current Logbook Entries"));
    connect(cmdPalmContacts, &QPushButton::clicked, this, &frmPrintOpt::cmdPalmContacts_Click);
    connect(cmdPalmSync, &QPushButton::clicked, this, &frmPrintOpt::cmdPalmSync_Click);
    form->addRow(cmdPalmContacts);
    form->addRow(
        new QLabel(QStringLiteral("This button will rebuild the Palm Synchronization file with all Contacts."), panel));
    form->addRow(cmdPalmSync);
    auto* note = new QLabel(QStringLiteral("This button will rebuild the Palm Synchronization file with all Logbook "
                                           "entries having a reference date that is in the range of the dates "
                                           "selected below"),
                            panel);
    note->setWordWrap(true);
    form->addRow(note);
    const QString captions[2] = {QStringLiteral("From:"), QStringLiteral("Through:")};
    for (int index = 0; index < 2; ++index) {
        txtSelect[index] = named(new QLineEdit(panel), QStringLiteral("txtSelect"));
        SelectAllOnFocus(txtSelect[index]);
        connect(txtSelect[index], &QLineEdit::textEdited, this, &frmPrintOpt::makeSaveDefault);
        // The window itself watches the keys and the focus of the date boxes and the arrows;
        // eventFilter recognises each of them by its pointer.
        txtSelect[index]->installEventFilter(this);
        txtSelect[index]->setMaximumWidth(120);
        picDropDown[index] = named(new ClickLabel(QString(), panel), QStringLiteral("picDropDown(%1)").arg(index));
        picDropDown[index]->setPixmap(DropDownArrow(false));
        // The arrow has to be able to take the focus, because losing it again is one of the two
        // events that draw it unpressed.
        picDropDown[index]->setFocusPolicy(Qt::ClickFocus);
        picDropDown[index]->installEventFilter(this);
        // The index is captured by value, since the loop variable no longer exists when the click
        // arrives.
        connect(picDropDown[index], &ClickLabel::clicked, this, [this, index] { picDropDown_Click(index); });
        auto* dateRow = new QHBoxLayout;
        dateRow->setSpacing(2);
        dateRow->addWidget(txtSelect[index]);
        dateRow->addWidget(picDropDown[index]);
        dateRow->addStretch();
        form->addRow(captions[index], dateRow);
    }
}

// Sends the events of the two date boxes and their arrows to the handlers below. It only listens:
// the result is that of the base class, so a key that moved the date still reaches the box as
// well.
bool frmPrintOpt::eventFilter(QObject* watched, QEvent* event)
{
    for (int index = 0; index < 2; ++index) {
        if (watched == picDropDown[index]) {
            if (event->type() == QEvent::MouseButtonPress)
                picDropDown_MouseDown(index);
            else if (event->type() == QEvent::MouseButtonRelease)
                picDropDown_MouseUp(index);
            else if (event->type() == QEvent::FocusOut)
                picDropDown_LostFocus(index);
            continue;
        }
        if (watched != txtSelect[index])
            continue;
        if (event->type() == QEvent::KeyPress) {
            // A local copy. The handler takes it by reference, but a change to it would not reach
            // the event.
            int key = VirtualKeyCode(static_cast<QKeyEvent*>(event));
            txtSelect_KeyDown(index, key);
        } else if (event->type() == QEvent::FocusOut) {
            txtSelect_LostFocus(index);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Moves the date in a box by one day: Up or Page Up goes forward, Down or Page Down goes back.
// With 31 January in the box, Up gives 1 February, as addDays carries over month ends. Other keys
// and text that is no date leave the box untouched.
void frmPrintOpt::txtSelect_KeyDown(int index, int& keyCode)
{
    constexpr int kPageUp = 33, kPageDown = 34, kUp = 38, kDown = 40;
    int step = 0;
    if (keyCode == kUp || keyCode == kPageUp)
        step = 1;
    else if (keyCode == kDown || keyCode == kPageDown)
        step = -1;
    const auto date = Vb::CDateTime(txtSelect[index]->text().trimmed());
    if (step == 0 || !date)
        return;
    txtSelect[index]->setText(Vb::Format(date->date().addDays(step), QStringLiteral("Short Date")));
}

// Leaving the second box empty copies the first date into it, so that the range is that single
// day. A box holding only spaces does not count as empty here, and the first box is never filled
// from the second.
void frmPrintOpt::txtSelect_LostFocus(int index)
{
    if (index == 1 && txtSelect[1]->text().isEmpty() && !txtSelect[0]->text().trimmed().isEmpty())
        txtSelect[1]->setText(txtSelect[0]->text());
}

// The calendar for the second date starts at the first date, when there is one. A first date that
// cannot be read, or a click on the first arrow, passes a null date, which means no starting date
// is suggested.
void frmPrintOpt::picDropDown_Click(int index)
{
    QLineEdit* box = txtSelect[index];
    QDate start;
    if (index == 1 && !txtSelect[0]->text().trimmed().isEmpty())
        start = Vb::CDate(txtSelect[0]->text().trimmed()).value_or(QDate());
    // Above and to the left of the box, so the calendar covers neither date.
    const QPoint boxCorner = box->mapToGlobal(QPoint(0, 0));
    // The offsets are lengths in twips and are divided by kTwipsPerPixel to get screen pixels,
    // counted from the top left corner of the box.
    DropDownDateBox(box, this, boxCorner - QPoint(1200 / kTwipsPerPixel, 3495 / kTwipsPerPixel), start);
}

void frmPrintOpt::picDropDown_MouseDown(int index)
{
    picDropDown[index]->setPixmap(DropDownArrow(true));
}

void frmPrintOpt::picDropDown_MouseUp(int index)
{
    picDropDown[index]->setPixmap(DropDownArrow(false));
}

// Draws the arrow unpressed also when the focus moves away, so the picture does not depend on the
// mouse release alone.
void frmPrintOpt::picDropDown_LostFocus(int index)
{
    picDropDown_MouseUp(index);
}

// Shared by the three .csv buttons, each with its own busy flag, so a second click on a button
// during its own export is ignored. The build function returns only success or failure, so the
// caller has to name the same file that the function writes. It is a plain function pointer, which
// means the lambdas passed in cannot capture anything.
void frmPrintOpt::exportCsv(bool& busy, bool (*build)(), const QString& file)
{
    if (busy)
        return;
    busy = true;
    // Kept as a named object so that it lives until the function returns; an unnamed one would be
    // gone before the build starts.
    const clsMousePtr hourglass;
    // Only a file that was written is opened.
    if (build())
        OpenCreatedFile(file);
    busy = false;
}

// The counterpart of exportCsv for the hand-held files: nothing is opened at the end, the user is
// told what to do next. It takes a std::function because the logbook build needs the window for
// its dates. A failed build shows no message from here.
void frmPrintOpt::buildHandHeld(bool& busy, const std::function<bool()>& build)
{
    if (busy)
        return;
    busy = true;
    const clsMousePtr hourglass;
    if (build())
        Prompt::msgBox(QStringLiteral("Place the Palm in the Cradle and Press the HotSync Button.  Thank you."));
    busy = false;
}

// The one check in front of the exports, the hand-held builds, the notification list, the guest
// form texts and Save. It is a free function so that it can also be handed to the windows opened
// from here, which then ask for the same right.
bool PrintOptionsRightAtClick()
{
    return RightAtClick(QStringLiteral("Administration"), kPrintOptionsRight, kAdministrationRefusal);
}

void frmPrintOpt::cmdAllContacts_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    exportCsv(
        m_contactsBusy, [] { return Exporter().BuildAllContactCSV(); }, QStringLiteral("AllContacts.csv"));
}

void frmPrintOpt::cmdAllEvents_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    exportCsv(
        m_eventsBusy, [] { return Exporter().BuildAllEventsCSV(); }, QStringLiteral("AllEvents.csv"));
}

void frmPrintOpt::cmdAllProfiles_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    exportCsv(
        m_profilesBusy, [] { return Exporter().BuildAllProfileCSV(); }, QStringLiteral("AllProfiles.csv"));
}

void frmPrintOpt::cmdPalmContacts_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    buildHandHeld(m_palmContactsBusy, [] { return Exporter().BuildContactTable(); });
}

void frmPrintOpt::cmdPalmSync_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    // The dates are read when the build runs. A box that is empty or holds no date is passed on as
    // a null QDate, not as today's date.
    buildHandHeld(m_palmSyncBusy, [this] {
        const auto from = Vb::CDateTime(txtSelect[0]->text().trimmed());
        const auto through = Vb::CDateTime(txtSelect[1]->text().trimmed());
        return Exporter().BuildHostTable(from ? from->date() : QDate(), through ? through->date() : QDate());
    });
}

// After an edit, pressing Enter in the dialog saves. The user's edits reach this through the
// textEdited and clicked connections made while the tabs were built.
void frmPrintOpt::makeSaveDefault()
{
    cmdSaveOptions2->setDefault(true);
}

// Fills every tab from the stored options. The order matters in places: the fonts must be listed
// before one is chosen, the lists filled before their text is set, and the snapshots taken last,
// so that the loaded values themselves do not count as changes.
void frmPrintOpt::Form_Load()
{
    // Set before the tab bar moves, so that tbsTab_Click finds page 1 already visible and does
    // nothing; the stack is then switched directly.
    m_visibleTab = 1;
    tbsTab->setCurrentIndex(0);
    m_stack->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("The Quorvel Print Options - ") + gConciergeName + QStringLiteral(" - ") +
                   Vb::Format(Clock::today(), QStringLiteral("Long Date")));
    // Guards against listing each family twice when the window is loaded again.
    if (cboFontNames->count() == 0)
        cboFontNames->addItems(DesktopFontFamilies());
    chooseData(cboLanguage, gLanguageID);
    // Choosing the item from code sends no activated signal, so the handler is called by hand.
    // When the current language is not in the list it is skipped, and the calls to
    // loadHeadingLines and chooseFont below still show the texts and the font.
    if (cboLanguage->currentIndex() >= 0)
        cboLanguage_Click();
    // The suggested range runs from three days ago to a week ahead: on 10 May it is 7 May to 17
    // May.
    txtSelect[0]->setText(Vb::Format(Clock::today().addDays(-3), QStringLiteral("Short Date")));
    txtSelect[1]->setText(Vb::Format(Clock::today().addDays(7), QStringLiteral("Short Date")));
    loadHeadingLines();
    chooseFont();
    txtValediction->setText(GetStringValue(QStringLiteral("Valediction")));
    const QString logos[2] = {kLogoFile, kLogo1File};
    for (int logo = 0; logo < 2; ++logo) {
        // Clears a picture left from an earlier load, so that a file removed since then leaves an
        // empty frame.
        imgArtWork[logo]->clear();
        if (FileExists(gNetworkPath + logos[logo]))
            imgArtWork[logo]->setPixmap(QPixmap::fromImage(ReadSharedPicture(gNetworkPath + logos[logo])));
    }
    // Save passes this on with the entry, so the store can tell reporting boxes that were never
    // filled from boxes the user emptied.
    m_reportingLoaded = gMaskedMode;
    if (gMaskedMode) {
        txtZIDIRICode->setText(GetStringValue(QStringLiteral("ZidiriCode")));
        txtEmail[0]->setText(GetStringValue(QStringLiteral("DavazazeEmail1")));
        txtEmail[1]->setText(GetStringValue(QStringLiteral("DavazazeEmail2")));
        for (int index = 21; index <= 24; ++index)
            lblCaption[index]->show();
        txtZIDIRICode->show();
        txtEmail[0]->show();
        txtEmail[1]->show();
    }
    // These two switches are stored as the texts "True" and "False". Any case and surrounding
    // spaces are accepted, and a missing key counts as off.
    const auto keySwitch = [](const QString& key) {
        return GetValueFromKey(key, QStringLiteral("False")).trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    };
    chkSpouse->setChecked(keySwitch(QStringLiteral("PrintSpouseName")));
    chkNoTime->setChecked(keySwitch(QStringLiteral("NoReferTime")));
    chkPrintID->setChecked(GetBooleanValue(BoolOption::kPrintMasterID));
    chkShowReport->setChecked(GetBooleanValue(BoolOption::kShowReport));
    chkNoPrintPreview->setChecked(gNoPrintPreview);
    chkUnNotifiedOnly->setChecked(GetBooleanValue(BoolOption::kUnNotifiedOnly));
    chkPrintRoom->setChecked(GetBooleanValue(BoolOption::kPrintRoom));
    chkPrintRoomItin->setChecked(GetBooleanValue(BoolOption::kPrintRoomItin));
    chkPrintRmNO->setChecked(GetBooleanValue(BoolOption::kPrintRmNO));
    chkPrintLogID->setChecked(GetBooleanValue(BoolOption::kPrintLogID));
    chkSignatureSpacing->setChecked(GetBooleanValue(BoolOption::kSignatureSpacing));
    chkPrintTeam->setChecked(GetBooleanValue(BoolOption::kPrintTeam));
    // While this is set, chkUseLHLogo_Click keeps its message to itself. It still unticks the box
    // when the picture is missing, so the window opens quietly with the logo off.
    m_loading = true;
    chkUseLHLogo->setChecked(gUseLHLogo);
    chkUseLHLogo_Click();
    m_loading = false;
    chkUpdateBulkPrint->setChecked(GetBooleanValue(BoolOption::kBulkPrint));
    for (int index = 0; index < 3; ++index)
        optStyle[index]->setChecked(index == gConfirmationStyle);
    const qint16 eventStyle = GetIntegerValue(QStringLiteral("EventStyle"));
    for (int index = 0; index < 4; ++index)
        optEventStyle[index]->setChecked(index == eventStyle);
    // Both arrays are in the box order top, bottom, left, right.
    const double lh[4] = {gLHTopMargin, gLHBottomMargin, gLHLeftMargin, gLHRightMargin};
    const double cf[4] = {gCFTopMargin, gCFBottomMargin, gCFLeftMargin, gCFRightMargin};
    for (int side = 0; side < 4; ++side) {
        txtCFMargin[side]->setText(Vb::FormatNumber(cf[side], QStringLiteral("#.0")));
        txtLHMargin[side]->setText(Vb::FormatNumber(lh[side], QStringLiteral("#.0")));
    }
    for (int logo = 0; logo < 2; ++logo) {
        // Gives the keys LogoLeftMargin for the primary logo and Logo1LeftMargin for the alternate
        // one.
        const QString prefix = logo == 0 ? QStringLiteral("Logo") : QStringLiteral("Logo1");
        txtLogoLeft[logo]->setText(
            Vb::FormatNumber(GetDoubleValue(prefix + QStringLiteral("LeftMargin")), QStringLiteral("#.0")));
        // The value stored under RightMargin is the distance from the top of the page. Save keeps
        // the same pairing, putting the top box into gLogoRightMargin.
        txtLogoTop[logo]->setText(
            Vb::FormatNumber(GetDoubleValue(prefix + QStringLiteral("RightMargin")), QStringLiteral("0.0")));
        txtLogoAspect[logo]->setText(
            Vb::FormatNumber(GetDoubleValue(prefix + QStringLiteral("Aspect")), QStringLiteral("#.00")));
    }
    // The list is filled first and the stored text set afterwards, so that filling cannot replace
    // the text.
    GetOtherData(cboNotified, QStringLiteral("Notified"), false, false, false);
    cboNotified->setEditText(GetStringValue(QStringLiteral("BulkPrintNotify")));
    chooseData(cboPaperSize[0], gLHPaperSize);
    chooseData(cboPaperSize[1], gReportPaperSize);
    // Filling the controls counts as a change, as it always has.
    makeSaveDefault();
    m_savedLanguage = languageValues();
    m_savedOptions = optionValues();
}

void frmPrintOpt::loadHeadingLines()
{
    QLineEdit* lines[3] = {txtConfirmationText1, txtConfirmationText2, txtConfirmationText3};
    for (int line = 0; line < 3; ++line) {
        const QString number = QString::number(line + 1);
        lines[line]->setText(gLanguageID != 0 ? GetValueFromKey(QStringLiteral("CFText") + number +
                                                                    QStringLiteral("_") + QString::number(gLanguageID),
                                                                QString())
                                              : GetStringValue(QStringLiteral("ConfirmationText") + number));
    }
}

void frmPrintOpt::chooseFont()
{
    // The stored name, or the family the letterhead prints in where the desktop has not that one.
    ChooseFontFamily(cboFontNames, gReportFontName);
    // With a size that is not listed the selection stays as it was; on the first load that means
    // no size is chosen.
    const int size = cboFontSize->findText(gReportFontSize, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (size >= 0)
        cboFontSize->setCurrentIndex(size);
}

// Makes the picked language current for the program at once, without waiting for Save.
// GetFontSettings comes after the new gLanguageID and before chooseFont, because chooseFont shows
// what the global font name and size hold.
void frmPrintOpt::cboLanguage_Click()
{
    if (cboLanguage->currentIndex() < 0)
        return;
    gLanguageID = cboLanguage->currentData().toInt();
    loadHeadingLines();
    GetFontSettings();
    chooseFont(); // Another language shows its own stored lines and font.
    // Only the language snapshot is renewed, as these boxes have just been loaded afresh. The
    // option snapshot stays, so an unsaved margin on another tab still counts as a change.
    m_savedLanguage = languageValues();
}

void frmPrintOpt::cboFontNames_Click()
{
    makeSaveDefault();
    if (picPreview->isVisibleTo(this))
        cmdPreview_Click();
}

void frmPrintOpt::cboFontSize_Click()
{
    if (picPreview->isVisibleTo(this))
        cmdPreview_Click();
}

// Each call flips between showing and hiding the sample, with m_previewShown remembering the state
// and the button caption following it.
void frmPrintOpt::cmdPreview_Click()
{
    m_previewShown = !m_previewShown;
    if (m_previewShown) {
        QFont font(cboFontNames->currentText());
        // No size chosen gives an empty text, which reads as 0 and falls back to 10 points.
        font.setPointSize(cboFontSize->currentText().toInt() > 0 ? cboFontSize->currentText().toInt() : 10);
        rtfOne->setCurrentFont(font);
        rtfOne->setPlainText(kFontSample);
        // setCurrentFont formats the selected text, so everything is selected to give both
        // paragraphs the font. Moving the cursor to the start then drops the selection and shows
        // the sample from its top.
        rtfOne->selectAll();
        rtfOne->setCurrentFont(font);
        rtfOne->moveCursor(QTextCursor::Start);
        picPreview->show();
        cmdPreview->setText(QStringLiteral("Close"));
    } else {
        rtfOne->clear();
        picPreview->hide();
        cmdPreview->setText(QStringLiteral("Preview"));
    }
}

void frmPrintOpt::tbsTab_Click()
{
    // Ignores a tab change reported while an earlier one is still being handled.
    if (m_tabBusy)
        return;
    m_tabBusy = true;
    // The tab bar counts from 0 and m_visibleTab from 1: the third tab has index 2, becomes 3 here
    // and shows stack page 2. A bar without a current tab gives 0, which the range check rejects.
    const int selected = tbsTab->currentIndex() + 1;
    if (selected != m_visibleTab && selected >= 1 && selected <= 5) {
        m_stack->setCurrentIndex(selected - 1);
        m_visibleTab = selected;
    }
    m_tabBusy = false;
}

// Allows the logo only while the primary picture file exists; switching it off needs no check. The
// alternate picture is not looked for.
void frmPrintOpt::chkUseLHLogo_Click()
{
    if (!chkUseLHLogo->isChecked() || FileExists(gNetworkPath + kLogoFile))
        return;
    if (!m_loading) {
        const QString support = GetValueFromKey(QStringLiteral("SupportEmailAddress"), QStringLiteral("support"));
        Prompt::msgBox(QStringList{QStringLiteral("To use this feature you must have a file named"),
                                   QStringLiteral("picQRLogo.gif in your Database folder on the network."), QString(),
                                   QStringLiteral("If you have a graphic file containing your"),
                                   QStringLiteral("letterhead logo in .gif format please rename the file to"),
                                   QStringLiteral("picQRLogo.gif and copy it to ") + gNetworkPath, QString(),
                                   QStringLiteral("If you have a graphic file containing your"),
                                   QStringLiteral("letterhead logo that is not in .gif format please send the"),
                                   QStringLiteral("file to ") + support + QStringLiteral(" and we will be happy to"),
                                   QStringLiteral("convert the file for you at no charge.")}
                           .join(u'\r'));
    }
    // setChecked sends no clicked signal, so this does not bring the handler back in.
    chkUseLHLogo->setChecked(false);
}

void frmPrintOpt::cmdLogoPreview_Click()
{
    // The report name selects the drawing function added by RegisterLogoPreview.
    PrintRequest request =
        MakePrintRequest({.reportName = QStringLiteral("PrintPreview"), .reportTitle = QStringLiteral("Logo Preview")});
    // The boxes as they stand now, before anything is saved.
    QHash<QString, QString> boxes;
    for (int index = 0; index < 4; ++index)
        boxes.insert(QStringLiteral("txtCFMargin(%1)").arg(index), txtCFMargin[index]->text());
    for (int logo = 0; logo < 2; ++logo) {
        boxes.insert(QStringLiteral("txtLogoLeft(%1)").arg(logo), txtLogoLeft[logo]->text());
        boxes.insert(QStringLiteral("txtLogoTop(%1)").arg(logo), txtLogoTop[logo]->text());
        boxes.insert(QStringLiteral("txtLogoAspect(%1)").arg(logo), txtLogoAspect[logo]->text());
    }
    // The lambda holds its own copy of the texts, so the report can ask for them after this
    // function has returned and later typing does not alter the preview. A name that was not put
    // in gives an empty text.
    request.context.add(QStringLiteral("frmPrintOpt"),
                        [boxes](const QString& control) { return QVariant(boxes.value(control)); });
    ShowPrintWindow<frmPrintLH>(request);
}

void frmPrintOpt::cmdOther_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    // The right is passed as a function, so the list window can ask again for its own actions.
    // When the list has changed it is read anew, and the text typed before is put back because
    // refilling could replace it.
    if (EditPickList(this, QStringLiteral("Notified"), PrintOptionsRightAtClick)) {
        const QString text = cboNotified->currentText();
        GetOtherData(cboNotified, QStringLiteral("Notified"), false, false, false);
        cboNotified->setEditText(text);
    }
}

namespace {

std::function<void(QWidget*)>& itineraryTextOpener()
{
    // Created on first use, so another source file can set the opener during program start without
    // depending on the order in which globals are built. It is empty until SetItineraryTextOpener
    // is called.
    static std::function<void(QWidget*)> opener;
    return opener;
}

} // namespace

// Lets another part of the program supply the header and footer text window, so this file needs no
// knowledge of it. A later call replaces the earlier opener, and the options window is passed to
// it as the owner.
void SetItineraryTextOpener(std::function<void(QWidget* owner)> opener)
{
    itineraryTextOpener() = std::move(opener);
}

namespace {

std::function<void(QWidget*)>& reportWriterOpener()
{
    // Works like the holder for the itinerary texts, with a slot of its own for the report writer.
    static std::function<void(QWidget*)> opener;
    return opener;
}

} // namespace

void SetReportWriterOpener(std::function<void(QWidget* owner)> opener)
{
    reportWriterOpener() = std::move(opener);
}

void frmPrintOpt::cmdCreateVC_Click()
{
    gLastActivity = Clock::now();
    // Without a registered opener the button does nothing; calling an empty std::function would
    // throw.
    if (reportWriterOpener())
        reportWriterOpener()(this);
}

void frmPrintOpt::cmdMaintainIHF_Click()
{
    if (itineraryTextOpener())
        itineraryTextOpener()(this);
}

void frmPrintOpt::cmdInternationalize_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    // Lives on the stack, so it exists only while showModal runs. The right check is set before
    // Form_Load, so that it is in place before the window starts working.
    frmInternational window(this);
    window.setRightAtClick(PrintOptionsRightAtClick);
    window.Form_Load();
    Prompt::showModal(&window);
}

// The texts that belong to one language, kept apart from optionValues so that picking another
// language can renew this snapshot alone.
QStringList frmPrintOpt::languageValues() const
{
    return {txtConfirmationText1->text(), txtConfirmationText2->text(), txtConfirmationText3->text(),
            cboFontNames->currentText(), cboFontSize->currentText()};
}

// Lists the state of the other saved controls in a fixed order, so two lists are equal only when
// every control reads the same. A new option has to be added here as well, or changing it will not
// count as unsaved. The export dates are left out because Save does not store them.
QStringList frmPrintOpt::optionValues() const
{
    QStringList values;
    for (const QComboBox* paper : cboPaperSize)
        values << QString::number(paper->currentIndex());
    // Copies the two arrays of pointers, not the boxes, so the texts read are those on screen.
    for (const auto& boxes : {txtLHMargin, txtCFMargin}) {
        for (const QLineEdit* box : boxes)
            values << box->text();
    }
    for (int logo = 0; logo < 2; ++logo)
        values << txtLogoLeft[logo]->text() << txtLogoTop[logo]->text() << txtLogoAspect[logo]->text();
    values << txtZIDIRICode->text() << txtEmail[0]->text() << txtEmail[1]->text() << txtValediction->text()
           << cboNotified->currentText();
    for (const QCheckBox* box :
         {chkPrintRoom, chkPrintRoomItin, chkPrintRmNO, chkPrintLogID, chkPrintID, chkPrintTeam, chkSignatureSpacing,
          chkNoTime, chkSpouse, chkUpdateBulkPrint, chkUnNotifiedOnly, chkNoPrintPreview, chkShowReport, chkUseLHLogo})
        values << QString::number(box->isChecked());
    for (const QRadioButton* option : optStyle)
        values << QString::number(option->isChecked());
    for (const QRadioButton* option : optEventStyle)
        values << QString::number(option->isChecked());
    return values;
}

void frmPrintOpt::cmdExit_Click()
{
    reject();
}

// Close, the Escape key and the title bar all come through here, since QDialog calls reject for
// the last two. MayCloseWindow receives the test for changes and the way to save them; when it
// answers no, the window simply stays open.
void frmPrintOpt::reject()
{
    if (!MayCloseWindow(
            m_closing, [this] { return hasUnsavedChanges(); }, [this] { cmdSaveOptions2_Click(); }))
        return;
    gLastActivity = Clock::now();
    QDialog::reject();
}

// Works in a fixed order: clean the boxes, fill in defaults, update the globals, store, and only
// then renew the snapshots. The cleaned texts are written back into the boxes, so the snapshots
// and the screen both match what was stored.
void frmPrintOpt::cmdSaveOptions2_Click()
{
    if (!PrintOptionsRightAtClick())
        return;
    // Decimal commas become points in the number boxes only; texts keep their commas.
    std::vector<QLineEdit*> numbers(txtLHMargin.begin(), txtLHMargin.end());
    numbers.insert(numbers.end(), txtCFMargin.begin(), txtCFMargin.end());
    for (int logo = 0; logo < 2; ++logo)
        numbers.insert(numbers.end(), {txtLogoLeft[logo], txtLogoTop[logo], txtLogoAspect[logo]});
    for (QLineEdit* box : numbers) {
        QString text = box->text();
        // replace changes the text itself, so the box receives the version with points, "2,3"
        // becoming "2.3". Where that gives no number the box is left alone: "1,234.5" would turn
        // into "1.234.5", so it stays as typed and gets its default further down.
        if (numberIn(text.replace(u',', u'.')))
            box->setText(text);
    }

    // With no style button chosen the earlier gConfirmationStyle is kept, whereas the event order
    // below falls back to 0.
    for (int index = 0; index < 3; ++index)
        if (optStyle[index]->isChecked())
            gConfirmationStyle = static_cast<qint16>(index);
    qint16 eventStyle = 0;
    for (int index = 0; index < 4; ++index)
        if (optEventStyle[index]->isChecked())
            eventStyle = static_cast<qint16>(index);

    for (QLineEdit* box : {txtConfirmationText1, txtConfirmationText2, txtConfirmationText3, txtValediction}) {
        QString text = box->text();
        box->setText(PrepareSQLText(text, false));
    }
    // Drops one comma at the end, so "Sincerely," is stored as "Sincerely". Commas inside the text
    // stay.
    if (txtValediction->text().endsWith(u','))
        txtValediction->setText(txtValediction->text().chopped(1));

    // A font name that is not chosen from the list keeps the earlier one, while a size that is not
    // chosen becomes "10".
    if (cboFontNames->currentIndex() >= 0)
        gReportFontName = cboFontNames->currentText();
    gReportFontSize = cboFontSize->currentIndex() >= 0 ? cboFontSize->currentText() : QStringLiteral("10");
    if (cboPaperSize[0]->currentIndex() >= 0)
        gLHPaperSize = cboPaperSize[0]->currentData().toInt();
    if (cboPaperSize[1]->currentIndex() >= 0)
        gReportPaperSize = cboPaperSize[1]->currentData().toInt();

    // In the box order top, bottom, left, right, and used for both margin sets. After these loops
    // each number box holds a readable number, so the value_or(0) calls further down have nothing
    // to replace.
    const QString marginDefaults[4] = {QStringLiteral("2.3"), QStringLiteral("1.5"), QStringLiteral("1.0"),
                                       QStringLiteral("1.0")};
    for (int side = 0; side < 4; ++side)
        defaultWhenUnusable(txtLHMargin[side], marginDefaults[side]);
    for (int side = 0; side < 4; ++side)
        defaultWhenUnusable(txtCFMargin[side], marginDefaults[side]);
    for (int logo = 0; logo < 2; ++logo) {
        defaultWhenUnusable(txtLogoTop[logo], QStringLiteral("0.5"));
        defaultWhenUnusable(txtLogoLeft[logo], QStringLiteral("3.5"));
        defaultWhenUnusable(txtLogoAspect[logo], QStringLiteral("1.00"));
    }

    PrintOptionsEntry entry;
    for (int side = 0; side < 4; ++side) {
        entry.lhMargins[side] = numberIn(txtLHMargin[side]->text()).value_or(0);
        entry.cfMargins[side] = numberIn(txtCFMargin[side]->text()).value_or(0);
    }
    gLHTopMargin = entry.lhMargins[0];
    gLHBottomMargin = entry.lhMargins[1];
    gLHLeftMargin = entry.lhMargins[2];
    gLHRightMargin = entry.lhMargins[3];
    gCFTopMargin = entry.cfMargins[0];
    gCFBottomMargin = entry.cfMargins[1];
    gCFLeftMargin = entry.cfMargins[2];
    gCFRightMargin = entry.cfMargins[3];
    for (int logo = 0; logo < 2; ++logo)
        entry.logos[logo] = {numberIn(txtLogoLeft[logo]->text()).value_or(0),
                             numberIn(txtLogoTop[logo]->text()).value_or(0),
                             numberIn(txtLogoAspect[logo]->text()).value_or(0)};
    // Both logos go into the entry, but the globals hold one position only, that of the logo in
    // use. Element 1 is the top distance, kept in gLogoRightMargin.
    const int logo = gUseLogo1 ? 1 : 0;
    gLogoLeftMargin = entry.logos[logo][0];
    gLogoRightMargin = entry.logos[logo][1];
    gLogoAspect = entry.logos[logo][2];
    gUseLHLogo = chkUseLHLogo->isChecked();
    gNoPrintPreview = chkNoPrintPreview->isChecked();

    // The heading lines and the font belong to the current language, so its number travels with
    // them.
    entry.languageId = static_cast<qint16>(gLanguageID);
    entry.headingLines = {txtConfirmationText1->text(), txtConfirmationText2->text(), txtConfirmationText3->text()};
    entry.fontName = gReportFontName;
    entry.fontSize = gReportFontSize;
    entry.notified = cboNotified->currentText();
    entry.valediction = txtValediction->text();
    entry.reportingLoaded = m_reportingLoaded;
    entry.zidiriCode = txtZIDIRICode->text();
    entry.email1 = txtEmail[0]->text();
    entry.email2 = txtEmail[1]->text();
    entry.confirmationStyle = gConfirmationStyle;
    entry.eventStyle = eventStyle;
    // The texts are the names the switches are stored under, and some differ from the control:
    // chkPrintID is stored as PrintMasterID and chkUpdateBulkPrint as BulkPrint. The spouse and
    // refer time boxes are not in this list; they are written by key once the entry has been
    // stored.
    entry.switches = {{QStringLiteral("ShowReport"), chkShowReport->isChecked()},
                      {QStringLiteral("PrintRoom"), chkPrintRoom->isChecked()},
                      {QStringLiteral("PrintLogID"), chkPrintLogID->isChecked()},
                      {QStringLiteral("PrintRmNO"), chkPrintRmNO->isChecked()},
                      {QStringLiteral("SignatureSpacing"), chkSignatureSpacing->isChecked()},
                      {QStringLiteral("PrintRoomItin"), chkPrintRoomItin->isChecked()},
                      {QStringLiteral("BulkPrint"), chkUpdateBulkPrint->isChecked()},
                      {QStringLiteral("UnNotifiedOnly"), chkUnNotifiedOnly->isChecked()},
                      {QStringLiteral("PrintTeam"), chkPrintTeam->isChecked()},
                      {QStringLiteral("PrintMasterID"), chkPrintID->isChecked()},
                      {QStringLiteral("NoPrintPreview"), gNoPrintPreview},
                      {QStringLiteral("UseLHLogo"), gUseLHLogo}};
    entry.lhPaperSize = gLHPaperSize;
    entry.reportPaperSize = gReportPaperSize;
    // A failed save was told by its box; the options stay unsaved, and the window with them.
    if (!SetOptions2(entry))
        return;
    SetValueFromKey(QStringLiteral("PrintSpouseName"),
                    chkSpouse->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    SetValueFromKey(QStringLiteral("NoReferTime"),
                    chkNoTime->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    // Taken only after the store has succeeded. On the early return above the old snapshots
    // remain, so the changes still count as unsaved when the window is closed.
    m_savedLanguage = languageValues();
    m_savedOptions = optionValues();
    gLastActivity = Clock::now();
    // Moves the focus from Save to Close, so that the next key press that triggers a button closes
    // the window instead of saving again.
    cmdExit->setFocus();
}
