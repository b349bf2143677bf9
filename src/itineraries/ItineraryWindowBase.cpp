/*
 * Builds and drives what the itinerary windows have in common, and turns the entry grid and the
 * options into a print request or an e-mail. The constructor only makes the controls; buildLayout
 * then places them around the search controls of the deriving window. For a print the window hands
 * itself over as the form, and its values are read back through itineraryValues, while the e-mail
 * path collects its input directly from the controls. The chosen language is held in the
 * program-wide gLanguageID, which both paths read instead of the list.
 */
#include "ItineraryWindowBase.h"

#include "ItineraryMail.h"

#include <common/ClickLabel.h>
#include <common/Files.h>
#include <common/KeyHandling.h>
#include <common/MSFlexGrid.h>
#include <common/MailHandOff.h>
#include <options/frmAbout.h>
#include <common/Clock.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <printing/frmPrintLH.h>
#include <printing/engine/PrintOptions.h>
#include <printing/frmPrintObj.h>
#include <startup/CardNumbers.h>
#include <startup/Options.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kLogoFile = QStringLiteral("picQRLogo.gif");

// A window name other than frmPrintObj falls through to the letterhead window.
ItineraryWindowBase::Hooks defaultHooks()
{
    ItineraryWindowBase::Hooks hooks;
    hooks.showPrintWindow = [](const QString& window, const PrintAsk& ask) {
        if (window == u"frmPrintObj")
            frmPrintObj::Show(ask);
        else
            frmPrintLH::Show(ask);
    };
    return hooks;
}

} // namespace

ItineraryWindowBase::Hooks& ItineraryWindowBase::hooks()
{
    // Made on the first call and handed out by reference, so a replaced function stays in force
    // for later prints.
    static Hooks instance = defaultHooks();
    return instance;
}

QList<QStringList> GridDataRows(const MSFlexGrid* grid)
{
    QList<QStringList> rows;
    // Row 0 is the header, so a grid without entries gives an empty list.
    for (int row = 1; row < grid->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid->Cols(); ++col)
            cells << grid->TextMatrix(row, col);
        rows << cells;
    }
    return rows;
}

QList<QPair<QString, int>> ItineraryWindowBase::languageList(const QString& userLanguage, bool userLanguageLast)
{
    QList<QPair<QString, int>> list = {{QStringLiteral("English"), 0},    {QStringLiteral("French"), 1},
                                       {QStringLiteral("German"), 2},     {QStringLiteral("Italian"), 3},
                                       {QStringLiteral("Portuguese"), 5}, {QStringLiteral("Spanish"), 6}};
    // Position 4 lies between Italian and Portuguese, where each position equals its id. Placed
    // last, id 4 stands at position 6 and Portuguese (5) at position 4, so the list has to be
    // searched by id and not by position.
    list.insert(userLanguageLast ? list.size() : 4, {userLanguage, 4});
    return list;
}

ItineraryWindowBase::ItineraryWindowBase(const QString& objectName, const QList<QPair<QString, int>>& languages,
                                         bool recipientWordIsEmpty, QWidget* parent)
    : QDialog(parent), m_recipientWordIsEmpty(recipientWordIsEmpty)
{
    setObjectName(objectName);
    // All eight labels are made, but only 1 to 4 get a text here and a place in buildLayout.
    for (int i = 0; i < int(lblCaption.size()); ++i) {
        lblCaption[i] = new QLabel(this);
        lblCaption[i]->setObjectName(QStringLiteral("lblCaption_") + QString::number(i));
    }
    lblCaption[1]->setText(QStringLiteral("Create a Guest Itinerary"));
    lblCaption[2]->setText(QStringLiteral("Note:  Double-Click to Remove an Entry from the Itinerary."));
    lblCaption[3]->setText(QStringLiteral("Optional:  Text to print after all itinerary items and following the "
                                          "signature and date line, if selected and before the default footer text:"));
    lblCaption[3]->setWordWrap(true);
    lblCaption[4]->setText(QStringLiteral("---- >"));
    lblSelectedGuest = new QLabel(QStringLiteral("Double-Click Guest Name to Select -->"), this);
    lblSelectedGuest->setObjectName(QStringLiteral("lblSelectedGuest"));
    lblProfileID = new QLabel(QStringLiteral("0"), this);
    lblProfileID->setObjectName(QStringLiteral("lblProfileID"));
    lblProfileID->hide();
    grdGuestSearch = new MSFlexGrid(this);
    grdGuestSearch->setObjectName(QStringLiteral("grdGuestSearch"));
    grdGuestSearch->setFixedCols(0);
    grdGuestSearch->setSelectionMode(MSFlexGrid::SelectionMode::ByRow);

    fraFrame = new QGroupBox(QStringLiteral("Select Paper Type and Option"), this);
    fraFrame->setObjectName(QStringLiteral("fraFrame"));
    optPaperType[0] = new QRadioButton(QStringLiteral("Letterhead"), fraFrame);
    optPaperType[1] = new QRadioButton(QStringLiteral("Plain Paper"), fraFrame);
    for (int i = 0; i < 2; ++i) {
        optPaperType[i]->setObjectName(QStringLiteral("optPaperType_") + QString::number(i));
        // The clicked signal comes from the user and not from setChecked, so code that checks a
        // button has to set m_paperType itself, as resetOptions does.
        connect(optPaperType[i], &QRadioButton::clicked, this, [this, i] { optPaperType_Click(i); });
    }
    auto check = [this](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromLatin1(caption), fraFrame);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    chkNoTime = check("chkNoTime", "Do Not Print Refer Time");
    chkUseLHLogo = check("chkUseLHLogo", "Use Logo Graphic");
    chkUseHeadFoot = check("chkUseHeadFoot", "Use Default Heading and Footer");
    chkFontPlus = check("chkFontPlus", "Facsimile Style (Increase Font Size)");
    chkExta = check("chkExta", "Print a Signature and Date Line");
    auto* options = new QVBoxLayout(fraFrame);
    for (QWidget* control : std::initializer_list<QWidget*>{optPaperType[0], optPaperType[1], chkNoTime, chkUseLHLogo,
                                                            chkUseHeadFoot, chkFontPlus, chkExta})
        options->addWidget(control);

    cboLanguage = new QComboBox(this);
    cboLanguage->setObjectName(QStringLiteral("cboLanguage"));
    for (const auto& [name, id] : languages)
        cboLanguage->addItem(name, id);
    // Adding the first entry selects it, so the selection is taken back until
    // selectCurrentLanguage runs. The activated signal answers only to the user, which keeps
    // changes made by code from writing gLanguageID.
    cboLanguage->setCurrentIndex(-1);
    connect(cboLanguage, &QComboBox::activated, this, &ItineraryWindowBase::cboLanguage_Click);
    txtValediction = new QTextEdit(this);
    txtValediction->setObjectName(QStringLiteral("txtValediction"));
    // Pasted text loses its formatting, which would be dropped anyway because the text is read
    // with toPlainText.
    txtValediction->setAcceptRichText(false);

    cmdPrintItinerary = new QPushButton(QStringLiteral("Print the Guest Itinerary"), this);
    cmdPrintItinerary->setObjectName(QStringLiteral("cmdPrintItinerary"));
    cmdEmailItinerary = new QPushButton(QStringLiteral("Email the Guest Itinerary"), this);
    cmdEmailItinerary->setObjectName(QStringLiteral("cmdEmailItinerary"));
    connect(cmdPrintItinerary, &QPushButton::clicked, this, &ItineraryWindowBase::cmdPrintItinerary_Click);
    connect(cmdEmailItinerary, &QPushButton::clicked, this, &ItineraryWindowBase::cmdEmailItinerary_Click);
    for (int i = 0; i < 2; ++i) {
        // No handler is connected to the Close buttons here, and buildLayout places only the
        // first, so a deriving window has to connect the one it uses.
        cmdClose[i] = new QPushButton(QStringLiteral("Close"), this);
        cmdClose[i]->setObjectName(QStringLiteral("cmdClose_") + QString::number(i));
    }
    imgIcon = new ClickLabel(QString(), this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(windowIcon().pixmap(32, 32));
    imgIcon->setFixedSize(32, 32);
    connect(imgIcon, &ClickLabel::clicked, this, &ItineraryWindowBase::imgIcon_Click);
    ForwardFunctionKeys(this);
}

ItineraryWindowBase::~ItineraryWindowBase() = default;

// Call this once, after the deriving window has filled 'top': the dialog takes a single layout,
// 'top' becomes part of it, and the Tab order is taken from the controls 'top' holds at that
// moment.
void ItineraryWindowBase::buildLayout(QLayout* top)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* title = new QHBoxLayout;
    title->addWidget(imgIcon);
    title->addWidget(lblCaption[1], 1);
    left->addLayout(title);
    left->addLayout(top);
    left->addWidget(grdGuestSearch, 1);
    left->addWidget(lblCaption[2]);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose[0]);
    left->addLayout(closeRow);
    layout->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    right->addWidget(fraFrame);
    right->addWidget(new QLabel(QStringLiteral("Language:"), this));
    right->addWidget(cboLanguage);
    right->addWidget(lblCaption[3]);
    right->addWidget(lblCaption[4]);
    right->addWidget(txtValediction, 1);
    right->addWidget(cmdPrintItinerary);
    right->addWidget(cmdEmailItinerary);
    layout->addLayout(right, 2);

    // The window's own search controls are made after these, so Tab is led through the left
    // column (search, guests, Close) before the paper options and texts on the right.
    QList<QWidget*> order;
    // A std::function is used because the lambda calls itself for nested layouts. The walk goes
    // depth first in layout order and passes over spacers and controls that take no Tab focus,
    // such as labels.
    const std::function<void(QLayout*)> collect = [&](QLayout* within) {
        for (int i = 0; i < within->count(); ++i) {
            QLayoutItem* item = within->itemAt(i);
            if (item->layout())
                collect(item->layout());
            else if (QWidget* control = item->widget(); control && (control->focusPolicy() & Qt::TabFocus))
                order << control;
        }
    };
    collect(top);
    order << grdGuestSearch << cmdClose[0] << optPaperType[0] << optPaperType[1] << chkNoTime << chkUseLHLogo
          << chkUseHeadFoot << chkFontPlus << chkExta << cboLanguage << txtValediction << cmdPrintItinerary
          << cmdEmailItinerary;
    // setTabOrder links two controls at a time, so the chain is built from its front: each control
    // has its place before the next one is put behind it.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// This can show the box but never hides it, so resetOptions hides it before asking. The path and
// the file name are joined without a separator, so gNetworkPath has to end with one.
void ItineraryWindowBase::offerLogoChoice()
{
    if (!gUseLHLogo && FileExists(gNetworkPath + kLogoFile))
        chkUseLHLogo->show();
}

void ItineraryWindowBase::resetOptions()
{
    // Set directly, because checking the button in code does not run optPaperType_Click.
    m_paperType = 0;
    optPaperType[0]->setChecked(true);
    chkUseLHLogo->hide();
    offerLogoChoice();
    chkUseHeadFoot->setChecked(gUseHeadFoot);
}

void ItineraryWindowBase::selectCurrentLanguage()
{
    // findData gives -1 for an id the list lacks, which clears the selection. gLanguageID keeps
    // its value even then, since this change does not run cboLanguage_Click.
    cboLanguage->setCurrentIndex(cboLanguage->findData(gLanguageID));
}

void ItineraryWindowBase::cboLanguage_Click()
{
    if (cboLanguage->currentIndex() >= 0)
        gLanguageID = cboLanguage->currentData().toInt();
}

// Plain paper hides the logo box without clearing its tick. printItinerary asks for the logo only
// on letterhead, so a hidden tick has no effect, and it is there again when the user returns to
// letterhead.
void ItineraryWindowBase::optPaperType_Click(int index)
{
    m_paperType = index;
    optPaperType[index]->setChecked(true);
    if (index == 0)
        offerLogoChoice();
    else
        chkUseLHLogo->hide();
}

void ItineraryWindowBase::screenClosingText()
{
    if (!gCardScreening)
        return;
    const QString text = txtValediction->toPlainText();
    const QString screened = ScreenOutEveryCard(text, false);
    // The text is written back only when something was masked, because setPlainText resets the
    // cursor and the undo history.
    if (screened != text)
        txtValediction->setPlainText(screened);
}

void ItineraryWindowBase::printItinerary(const QString& title, bool noPreviewOnce)
{
    const bool letterhead = m_paperType == 0;
    const bool logo = letterhead && chkUseLHLogo->isChecked();
    // Whatever the print window does, the logo is asked for this one print.
    struct OnePrint
    {
        QCheckBox* logoBox;
        bool logo;
        ~OnePrint()
        {
            if (logo)
                logoBox->setChecked(false);
        }
    } onePrint{chkUseLHLogo, logo};
    hooks().showPrintWindow(letterhead ? QStringLiteral("frmPrintLH") : QStringLiteral("frmPrintObj"),
                            {.reportName = QStringLiteral("PrintGuestItinerary"),
                             .reportTitle = title,
                             .form = this,
                             .noPreviewOnce = noPreviewOnce,
                             .useLHLogoOnce = logo});
}

// A click that arrives while a print is still being handled is dropped. Screening comes first
// because the print window reads the closing text from the box. A std::exception ends in
// reportPrintFailure, so the lines after the try block still run and release the flag.
void ItineraryWindowBase::cmdPrintItinerary_Click()
{
    if (m_printBusy)
        return;
    m_printBusy = true;
    try {
        screenClosingText();
        printItinerary(QStringLiteral("Guest Itinerary"));
    } catch (const std::exception& failure) {
        reportPrintFailure(QString::fromLocal8Bit(failure.what()));
    }
    gLastActivity = Clock::now();
    m_printBusy = false;
}

// Does nothing by default; a deriving window overrides it to tell the user.
void ItineraryWindowBase::reportPrintFailure(const QString&) {}

void ItineraryWindowBase::cmdEmailItinerary_Click()
{
    // Has to run before the input is collected, so that the body is composed from the masked text.
    screenClosingText();
    ItineraryMailInput input;
    input.rows = GridDataRows(grdGuestSearch);
    input.selectedGuest = lblSelectedGuest->text();
    input.useHeadFoot = chkUseHeadFoot->isChecked();
    input.signatureLine = chkExta->isChecked();
    input.closingText = txtValediction->toPlainText();
    input.languageId = gLanguageID;
    input.recipientWordIsEmpty = m_recipientWordIsEmpty;
    const ItineraryMail mail = BuildItinerary(input);
    // The composed rows end selected, the last one highlighted.
    if (grdGuestSearch->Rows() > 1) {
        // Setting the row and column first anchors the selection, and setColSel then stretches it.
        // The limit keeps it inside a narrow grid: with four columns it ends at 3 instead of 4.
        grdGuestSearch->setRow(grdGuestSearch->Rows() - 1);
        grdGuestSearch->setCol(0);
        grdGuestSearch->setColSel(std::min(4, grdGuestSearch->Cols() - 1));
    }
    SendMapiMessage(MailMessage{mail.recipient, mail.subject, mail.body, QString(), mail.spared});
    gLastActivity = Clock::now();
}

void ItineraryWindowBase::imgIcon_Click()
{
    frmAbout about(this);
    Prompt::showModal(&about);
}

void ItineraryWindowBase::Form_KeyDown(int keyCode)
{
    HandleFunctionKeys(keyCode, this);
}

QString ItineraryWindowBase::selectedGuestCaption() const
{
    return lblSelectedGuest->text();
}

QString ItineraryWindowBase::profileIdCaption() const
{
    return m_profileId;
}

void ItineraryWindowBase::showProfileId(const QString& profileId)
{
    m_profileId = profileId;
    lblProfileID->setText(profileId);
}

// Reads the controls as they stand at the moment of the call. The closing text is not screened
// here, so screenClosingText has to run before a print is asked for.
ItineraryFormValues ItineraryWindowBase::itineraryValues() const
{
    ItineraryFormValues values;
    values.rows = GridDataRows(grdGuestSearch);
    values.closingText = txtValediction->toPlainText();
    values.signatureLine = chkExta->isChecked();
    values.useHeadFoot = chkUseHeadFoot->isChecked();
    values.fontPlus = chkFontPlus->isChecked();
    values.noReferTime = chkNoTime->isChecked();
    values.languageId = gLanguageID;
    return values;
}

bool ItineraryWindowBase::removeRowUnderMouse(MSFlexGrid* grid)
{
    if (grid->Rows() < 2)
        return false;
    const int row = grid->MouseRow();
    // A position off the rows leaves the selection untouched, while a hit on the header gets past
    // this check, is highlighted and then removes nothing.
    if (row < 0 || row >= grid->Rows())
        return false;
    grid->setRow(row);
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
    if (row < 1)
        return false;
    // Two rows mean the header and one entry. That last entry goes by shrinking the grid to its
    // header; RemoveItem is used while other entries remain.
    if (grid->Rows() == 2)
        grid->setRows(1);
    else
        grid->RemoveItem(row);
    return true;
}

void ItineraryWindowBase::formatGrid(MSFlexGrid* grid, const QList<GridColumn>& columns)
{
    // Shrinking to one row first drops the old entries, so no data is left under the new columns.
    grid->setRows(1);
    grid->setCols(int(columns.size()));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    for (int col = 0; col < columns.size(); ++col) {
        grid->setTextMatrix(0, col, QString::fromLatin1(columns[col].header));
        // A negative width is passed over, which leaves the column at the grid's own width.
        if (columns[col].width >= 0)
            grid->setColWidth(col, columns[col].width);
        grid->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void ItineraryWindowBase::fillEntries(const QList<ItineraryEntryRow>& rows, ItineraryGrid grid)
{
    // Old entries go first, so a second fill replaces the list instead of adding to it. The new
    // rows are collected and handed over in a single call; an empty list leaves just the header
    // and skips the selection below.
    grdGuestSearch->setRows(1);
    QList<MSFlexGrid::RowFill> fills;
    for (const ItineraryEntryRow& row : rows)
        fills.append({ItineraryEntryCells(row, grid), row.statusColor, -1, 4});
    grdGuestSearch->AppendRows(fills);
    // The selection stays on the status cells of the last row, as the fill leaves it.
    if (grdGuestSearch->Rows() > 1) {
        grdGuestSearch->setRow(grdGuestSearch->Rows() - 1);
        grdGuestSearch->setCol(0);
        grdGuestSearch->setColSel(3);
    }
}

void ItineraryWindowBase::setDefaultButton(QPushButton* button)
{
    // The search reaches nested children, so buttons made by the deriving window are covered too.
    // Each button but the given one loses the default mark, and a null button clears it on all of
    // them.
    for (QPushButton* each : findChildren<QPushButton*>())
        each->setDefault(each == button);
}
