#include "frmDEForm.h"

#include <common/BoundedRead.h>
#include <common/Clock.h>
#include <common/KeyHandling.h>
#include <common/TextChunkStore.h>
#include <common/WindowHelpers.h>
#include <platform/ProgramState.h>
#include <platform/Prompt.h>
#include <printing/PrintRequest.h>
#include <printing/engine/PrintOptions.h>
#include <printing/engine/ReportBuilder.h>
#include <printing/engine/ReportFrame.h>
#include <printing/preview/PreviewControl.h>
#include <staff/StaffLists.h>
#include <startup/OptionReaders.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kOwner = QStringLiteral("Form frmDEForm");
const QString kPrint = QStringLiteral("PrintDEForm");
const QString kPreview = QStringLiteral("PrintDEFormPreview");
constexpr int kJobTitleCaption = 18;

} // namespace

frmDEForm::frmDEForm(const QString& reportName, qint32 logTypeId, const DEFormEntry* entry, const DEFormDraft* draft,
                     bool noPreviewOnce, QWidget* parent)
    : QDialog(parent), m_reportName(reportName), m_logTypeId(logTypeId), m_entry(entry), m_noPreviewOnce(noPreviewOnce)
{
    if (draft)
        m_draft = *draft;
    setObjectName(QStringLiteral("frmDEForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    resize(9870 / 15, 8190 / 15);

    lblCaption = new QLabel(QStringLiteral("The Quorvel Print Preview"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    lblCaption->setFont(font);
    lblCaption->move(8, 8);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // Working controls behind the frame.
    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->hide();
    lstDeElements = new QListWidget(this);
    lstDeElements->setObjectName(QStringLiteral("lstDeElements"));
    lstDeElements->hide();
    picFrame = new QFrame(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setFrameShape(QFrame::StyledPanel);
    vp = new PreviewControl(picFrame);
    vp->setObjectName(QStringLiteral("vp"));
    vp->hide();
    ForwardFunctionKeys(this);
}

frmDEForm::~frmDEForm() = default;

void frmDEForm::Show(const QString& reportName, qint32 logTypeId, const DEFormEntry* entry, const DEFormDraft* draft,
                     bool noPreviewOnce, QWidget* parent)
{
    frmDEForm window(reportName, logTypeId, entry, draft, noPreviewOnce, parent);
    if (window.Form_Load())
        Prompt::showModal(&window);
}

template <typename Step> bool frmDEForm::step(const QString& procedure, Step work)
{
    try {
        work();
        return true;
    } catch (const ReportError& error) {
        if (error.number == kSkippableError)
            return true;
        if (!TellMissingPrinter(error))
            Prompt::errorBoxOccurredAt(error.number, procedure, kOwner, error.description);
        return false;
    }
}

bool frmDEForm::Form_Load()
{
    PlaceAtScreenTop(this);
    m_design = GetFormDesign(m_logTypeId, m_draft && m_draft->useLogo);
    if (m_reportName == kPrint && !m_design.exists()) {
        Prompt::msgBox(QStringLiteral("I cannot find the forms definition for this type of Logbook entry.  Please "
                                      "verify that the form has been defined.  Thank you."));
        m_closedItself = true;
        return false;
    }
    if (m_design.LogoYesNo) {
        const QString file =
            gNetworkPath + (gUseLogo1 ? QStringLiteral("picQRLogo1.gif") : QStringLiteral("picQRLogo.gif"));
        if (QFile::exists(file) && !(m_logo = ReadSharedPicture(file)).isNull())
            picLogo->setPixmap(QPixmap::fromImage(m_logo));
    }
    if (m_reportName == kPrint && m_entry) {
        PrintDEForm();
        if (m_noPreviewOnce || gNoPrintPreview) {
            cmdExit_Click();
            m_closedItself = true;
            return false;
        }
    } else if (m_reportName == kPreview && m_draft) {
        for (int i = 0; i < 4; ++i) {
            double* margin[4] = {&m_design.TopMargin, &m_design.BottomMargin, &m_design.LeftMargin,
                                 &m_design.RightMargin};
            *margin[i] = m_draft->margins[i].toDouble();
        }
        m_design.FontName = m_draft->fontName;
        m_design.FontSize = m_draft->fontSize;
        m_design.PageHeight = m_draft->height.toDouble();
        m_design.PageWidth = m_draft->width.toDouble();
        PrintDEFormPreview();
    }
    return true;
}

void frmDEForm::PrintDEForm()
{
    ReportBuilder& builder = vp->builder();
    builder.setPreviewMode(!(m_noPreviewOnce || gNoPrintPreview));
    const DEFormEntryValues entry = m_entry->deFormValues();
    lstDeElements->clear();
    const QStringList elements = GetDEFormElements(m_design.DEFormSID).value_or(QStringList());
    lstDeElements->addItems(elements);
    DEFormClosing closing;
    if (m_design.Valediction == 3)
        closing.siteValediction = GetStringValue(QStringLiteral("Valediction"));
    if (m_design.Valediction == 0 || m_design.Valediction == 1 || m_design.Valediction == 3) {
        closing.jobTitle = GetJobTitle(entry.whoEntered);
        if (closing.jobTitle.isEmpty())
            closing.jobTitle = GetECTLine(gLanguageID, QStringLiteral("I"), kJobTitleCaption, false);
    }
    const DEFormRows rows = FilledDEFormRows(m_design, elements, entry, closing);
    if (!step(kPrint, [&] { LayoutDEForm(builder, PrintedDEFormPage(m_design), m_logo, rows); }))
        return;
    step(kPrint, [&] {
        if (!builder.PreviewMode())
            builder.PrintDocument(false);
        builder.EndDocument();
    });
    vp->show();
    vp->refresh();
}

void frmDEForm::PrintDEFormPreview()
{
    ReportBuilder& builder = vp->builder();
    const DEFormDraft& draft = *m_draft;
    const QString site = draft.valediction == 3 ? GetStringValue(QStringLiteral("Valediction")) : QString();
    bool numbers = false;
    const DEFormPage page = PreviewDEFormPage(draft, &numbers);
    step(kPreview, [&] { LayoutDEForm(builder, page, m_logo, SampleDEFormRows(draft, site)); });
    step(kPreview, [&] { builder.EndDocument(); });
    vp->show();
    vp->refresh();
}

void frmDEForm::cmdExit_Click()
{
    gLastActivity = Clock::now();
    accept();
}

void frmDEForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    cmdExit->move(w - 100, 6);
    picFrame->setGeometry(0, 34, qMax(0, w - 2), qMax(0, h - 34));
    vp->setGeometry(4, 4, qMax(0, picFrame->width() - 8), qMax(0, picFrame->height() - 20));
}
