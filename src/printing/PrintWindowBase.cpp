#include "PrintWindowBase.h"

#include "PrintRequest.h"

#include <printing/engine/ReportDispatch.h>

#include <common/BoundedRead.h>
#include <common/CardMasking.h>
#include <common/Clock.h>
#include <common/Files.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>

#include <common/ClickLabel.h>
#include <common/MailHandOff.h>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// Twips of the window's scale to pixels.
int twips(int value)
{
    return value / 15;
}

// The report names whose recipient is the guest of the requesting window, per window.
QString recipientProfileId(PrintWindow window, const PrintRequest& request)
{
    const QString& name = request.reportName;
    const QString logbookProfile = request.context.text(QStringLiteral("frmLogbook"), QStringLiteral("lblProfileID"));
    if (window == PrintWindow::LH) {
        if (name == u"PrintGuestConfirmation")
            return logbookProfile;
        if (name == u"PrintGuestItinerary")
            return request.printForm.profileId;
    } else if (window == PrintWindow::Obj) {
        if (name == u"PrintConfirmationReport" || name == u"PrintGuestServiceRequest")
            return logbookProfile;
    }
    return QString();
}

} // namespace

PrintWindowBase::PrintWindowBase(PrintWindow window, const PrintRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_window(window), m_job{vp->builder(), m_request, m_state, window, {}, {}}
{
    setObjectName(printWindowName(window));
    setWindowTitle(QStringLiteral("Print Preview"));
    // Within a laptop's screen with its task bar and the window's title bar.
    resize(900, 680);

    picFrame = new QWidget(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    vp->setParent(picFrame);
    // A document printed from the preview has left the desk, as a written PDF has.
    connect(vp, &PreviewControl::printed, this, [this] { RunAfterOutput(m_state); });

    lblCaption = new QLabel(QStringLiteral("The Quorvel Print Preview"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    lblCaption->setFont(captionFont);
    const QString pdfCaptions[2] = {QStringLiteral("Create PDF"), QStringLiteral("PDF && Email")};
    const QString labelCaptions[2] = {QStringLiteral("PDF Created as: "), QString()};
    for (int index = 0; index < 2; ++index) {
        cmdPDF[index] = new QPushButton(pdfCaptions[index], this);
        cmdPDF[index]->setObjectName(QStringLiteral("cmdPDF"));
        connect(cmdPDF[index], &QPushButton::clicked, this, [this, index] { cmdPDF_Click(index); });
        auto* label = new ClickLabel(labelCaptions[index], this);
        label->setObjectName(QStringLiteral("lblPDF"));
        label->hide();
        connect(label, &ClickLabel::clicked, this, [this, index] { lblPDF_Click(index); });
        lblPDF[index] = label;
    }
    QFont linkFont = lblPDF[1]->font();
    linkFont.setUnderline(true);
    lblPDF[1]->setFont(linkFont);
    lblPDF[1]->setCursor(Qt::PointingHandCursor);
    cmdRTF = new QPushButton(QStringLiteral("Create RTF"), this);
    cmdRTF->setObjectName(QStringLiteral("cmdRTF"));
    cmdRTF->hide();
    connect(cmdRTF, &QPushButton::clicked, this, &PrintWindowBase::cmdRTF_Click);
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, &PrintWindowBase::cmdExit_Click);
    picMap = new QLabel(this);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->hide();
    picGraphic = new QLabel(this);
    picGraphic->setObjectName(QStringLiteral("picGraphic"));
    picGraphic->hide();
    // Tab takes the commands along the top edge as they stand, left to right.
    setTabOrder(cmdRTF, cmdPDF[1]);
    setTabOrder(cmdPDF[1], cmdPDF[0]);
    setTabOrder(cmdPDF[0], cmdExit);

    // The commands along the top edge, the preview below them, the PDF labels along the bottom.
    lblCaption->setGeometry(twips(120), twips(225), twips(3600), twips(300));
    // Wide enough for "PDF & Email" under a skin's button padding too.
    const int buttonWidth = twips(1400);
    cmdRTF->setGeometry(0, twips(135), buttonWidth, twips(420));
    cmdPDF[1]->setGeometry(0, twips(135), buttonWidth, twips(420));
    cmdPDF[0]->setGeometry(0, twips(135), buttonWidth, twips(420));
    cmdExit->setGeometry(0, twips(135), twips(window == PrintWindow::Panel ? 1035 : 1005), twips(420));
    lblPDF[0]->setGeometry(twips(120), 0, twips(1500), twips(300));
    lblPDF[1]->setGeometry(twips(1650), 0, twips(9000), twips(300));
    picFrame->move(0, twips(570));
    vp->move(twips(window == PrintWindow::Panel ? 180 : 60), twips(window == PrintWindow::Panel ? 180 : 150));

    job().openFile = [this](const QString& path) { openWrittenFile(path); };
    Form_Resize();

    // Rows left for later are laid out a slice at a time between the window's events.
    m_layoutTimer.setInterval(0);
    connect(&m_layoutTimer, &QTimer::timeout, this, [this] { layOutSlice(); });
    vp->builder().setLayoutHandlers([this] { layoutDeferred(); }, [this] { layoutSettled(); });
}

void PrintWindowBase::setStreaming(bool on)
{
    vp->builder().setStreaming(on);
    if (on && !m_heapKept)
        m_heapKept = std::make_unique<PagePainter::HeapKept>();
    else if (!on)
        m_heapKept.reset();
}

ReportJob& PrintWindowBase::pageStartJob()
{
    return vp->builder().layingOutLater() && m_runJob ? *m_runJob : m_job;
}

void PrintWindowBase::layoutDeferred()
{
    m_runState = std::make_unique<PrintWindowState>(m_state);
    m_runJob = std::make_unique<ReportJob>(ReportJob{vp->builder(), m_request, *m_runState, m_window, {}, {}});
    m_leftPageFlag = m_state.mPageFlag;
    m_leftLocationIndex = m_state.mLocationIndex;
    m_layoutTimer.start();
}

void PrintWindowBase::layoutSettled()
{
    m_layoutTimer.stop();
    // Rows the report itself waited for: what their page starts changed is the report's state now,
    // as when they were laid out at once.
    if (m_dispatching && m_runState) {
        if (m_runState->mPageFlag != m_leftPageFlag)
            m_state.mPageFlag = m_runState->mPageFlag;
        if (m_runState->mLocationIndex != m_leftLocationIndex)
            m_state.mLocationIndex = m_runState->mLocationIndex;
    }
    m_runJob.reset();
    m_runState.reset();
}

bool PrintWindowBase::layOutSlice()
{
    if (!layingOut())
        return false;
    bool left = false;
    try {
        left = vp->builder().continueLayout(kSliceMilliseconds);
    } catch (const ReportError& error) {
        // A page start that stops the report: the document ends where it stands, as the report's would.
        vp->builder().stopLayout();
        Prompt::errorBoxProcedure(error.number, error.description, QStringLiteral("vp_PageStart"),
                                  QStringLiteral("Form ") + printWindowName(m_window));
    }
    vp->refresh();
    return left;
}

PrintWindowBase::~PrintWindowBase() = default;

void PrintWindowBase::cmdExit_Click()
{
    m_closed = true;
    done(QDialog::Accepted);
}

QString PrintWindowBase::PdfPath(const QString& workFolder, const QString& title)
{
    // A title the desk typed names the file that leaves with a mail: masked like the page's text.
    QString name = title.trimmed().isEmpty() ? QStringLiteral("Report") : MaskOutgoingText(title);
    // The title names a file in the work folder and nothing else.
    for (QChar& c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            c = u'_';
    }
    name.replace(QStringLiteral(".."), QStringLiteral("_"));
    return workFolder + name + QStringLiteral(".pdf");
}

void PrintWindowBase::cmdPDF_Click(int index)
{
    if (m_request.reportTitle.trimmed().isEmpty())
        m_request.reportTitle = QStringLiteral("Report");
    const QString path = PdfPath(m_request.options.workAreaPath, m_request.reportTitle);
    m_pdfPath = path;
    lblPDF[1]->setText(path);
    lblPDF[0]->show();
    lblPDF[1]->show();
    QString error;
    if (!ctlPDF.ConvertDocument(vp, path, &error)) {
        Prompt::msgBox(QStringLiteral("The PDF file could not be written:\r\n") + path +
                           (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error),
                       Prompt::Buttons::Ok, Prompt::Icon::Exclamation);
    } else {
        // The document has left the desk as a file.
        RunAfterOutput(m_state);
        if (index == 1)
            SendEMail(path);
    }
    // A second PDF of this preview is named "Report".
    m_request.reportTitle.clear();
}

void PrintWindowBase::lblPDF_Click(int index)
{
    Q_UNUSED(index) // either label opens the file
    // The label names the file; the user hears of it again only when nothing opens it.
    openWrittenFile(m_pdfPath, WrittenFileNotice::WhenNotOpened);
}

void PrintWindowBase::openWrittenFile(const QString& path, WrittenFileNotice notice)
{
    if (path.isEmpty() || !FileExists(path)) {
        Prompt::msgBox(QStringLiteral("The file could not be opened:\r\n") + path, Prompt::Buttons::Ok,
                       Prompt::Icon::Exclamation);
        return;
    }
    OpenWrittenFile(path, notice);
}

void PrintWindowBase::cmdRTF_Click()
{
    if (m_window == PrintWindow::Panel)
        return;
    // The report runs again from its start: the rows of the document shown are not needed.
    vp->builder().stopLayout();
    m_state.mRTFMode = true;
    m_state.mRTFCreated = true;
    const ReportEntry* entry = FindReport(m_window, m_request.reportName);
    if (entry && entry->rtf && entry->run) {
        entry->run(m_job);
        vp->refresh();
    }
    m_state.mRTFMode = false;
}

void PrintWindowBase::SendEMail(const QString& path)
{
    // "From:  " and the property's first heading line; a site whose print options name none yet sends
    // the document's name rather than a bare "From:  ".
    const QString from = ReportStringValue(QStringLiteral("ConfirmationText1"));
    const QString subject =
        from.trimmed().isEmpty() ? QFileInfo(path).completeBaseName() : QStringLiteral("From:  ") + from;
    const QString body = QStringLiteral(" \r\n");
    QString recipient = m_window == PrintWindow::LH ? QStringLiteral("Receipient") : QString();
    const QString profileId = recipientProfileId(m_window, m_request);
    if (profileId > u"0") // "0": no guest profile
        recipient = ReportEmailAddress(profileId);
    SendMapiMessage(recipient, subject, body, path);
}

void PrintWindowBase::Form_Resize()
{
    const int width = this->width();
    const int height = this->height();
    const bool panel = m_window == PrintWindow::Panel;
    cmdExit->move(width - twips(1500), cmdExit->y());
    cmdPDF[0]->move(width - twips(3000), cmdPDF[0]->y());
    cmdPDF[1]->move(width - twips(4500), cmdPDF[1]->y());
    if (!panel)
        cmdRTF->move(width - twips(6000), cmdRTF->y());
    // Sizes below zero, when the window is made very small, are left as they were.
    const int frameHeight = height - twips(840);
    const int frameWidth = width - twips(30);
    if (frameHeight > 0 && frameWidth > 0)
        picFrame->resize(frameWidth, frameHeight);
    const int vpHeight = picFrame->height() - twips(panel ? 360 : 300);
    const int vpWidth = picFrame->width() - twips(panel ? 360 : 120);
    if (vpHeight > 0 && vpWidth > 0)
        vp->resize(vpWidth, vpHeight);
    const int labelTop = height - twips(panel ? 330 : 360);
    lblPDF[0]->move(lblPDF[0]->x(), labelTop);
    lblPDF[1]->move(lblPDF[1]->x(), labelTop);
    lblPDF[0]->raise();
    lblPDF[1]->raise();
}

void PrintWindowBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void PrintWindowBase::done(int result)
{
    // Closing stops the laying out of the rows left.
    vp->builder().stopLayout();
    m_closed = true;
    QDialog::done(result);
}

void PrintWindowBase::loadLogo(bool allowed)
{
    // With the alternate logo chosen only its own file will do.
    const QString folder = m_request.options.networkPath;
    const QString file =
        folder + (m_request.options.useLogo1 ? QStringLiteral("picQRLogo1.gif") : QStringLiteral("picQRLogo.gif"));
    if ((m_request.options.useLogo1 || allowed) && FileExists(file))
        m_state.picLogo = ReadSharedPicture(file);
}

void PrintWindowBase::readDateFormats()
{
    const auto format = [](const QString& key) {
        const QString value = ReportValueFromKey(key, QString());
        return value.isEmpty() ? QStringLiteral("Long Date") : value;
    };
    m_state.mReferenceDateFormat = format(QStringLiteral("ReferenceDateFormat"));
    m_state.mArrivalDateFormat = format(QStringLiteral("ArrivalDateFormat"));
}

bool PrintWindowBase::dispatch()
{
    const ReportEntry* entry = FindReport(m_window, m_request.reportName);
    if (!entry)
        return false;
    if (entry->rtf && !(m_request.reportName == u"PrintContactD" && m_request.options.mapPointInstalled))
        cmdRTF->show();
    if (entry->run) {
        m_dispatching = true;
        try {
            entry->run(m_job);
        } catch (...) {
            m_dispatching = false;
            throw;
        }
        m_dispatching = false;
    }
    if (m_state.previewShown)
        vp->refresh();
    return true;
}

QString PrintWindowBase::previewCaption() const
{
    return QStringLiteral("The Quorvel Print Preview - ") + m_request.options.conciergeName + QStringLiteral(" - ") +
           Vb::Format(Clock::today(), QStringLiteral("Long Date"));
}
