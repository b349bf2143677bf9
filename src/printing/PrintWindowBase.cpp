#include "PrintWindowBase.h"

#include <printing/engine/ReportDispatch.h>

#include <common/Clock.h>
#include <common/Files.h>
#include <platform/ProgramState.h>
#include <platform/VbCompat.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PrintWindowBase::PrintWindowBase(PrintWindow window, const PrintRequest& request, QWidget* parent)
    : QDialog(parent), m_request(request), m_window(window), m_job{vp->builder(), m_request, m_state, window, {}, {}}
{
    setObjectName(printWindowName(window));
    setWindowTitle(QStringLiteral("Print Preview"));
    resize(900, 760);

    picFrame = new QWidget(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    auto* frame = new QVBoxLayout(picFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(vp);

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
        lblPDF[index] = new QLabel(labelCaptions[index], this);
        lblPDF[index]->setObjectName(QStringLiteral("lblPDF"));
        lblPDF[index]->hide();
    }
    cmdRTF = new QPushButton(QStringLiteral("Create RTF"), this);
    cmdRTF->setObjectName(QStringLiteral("cmdRTF"));
    cmdRTF->hide();
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExit, &QPushButton::clicked, this, &PrintWindowBase::cmdExit_Click);
    picMap = new QLabel(this);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->hide();
    picGraphic = new QLabel(this);
    picGraphic->setObjectName(QStringLiteral("picGraphic"));
    picGraphic->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCaption);
    buttons->addSpacing(12);
    buttons->addWidget(lblPDF[0]);
    buttons->addWidget(lblPDF[1], 1);
    buttons->addStretch();
    buttons->addWidget(cmdPDF[0]);
    buttons->addWidget(cmdPDF[1]);
    buttons->addWidget(cmdRTF);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(picFrame, 1);
    layout->addLayout(buttons);
}

PrintWindowBase::~PrintWindowBase() = default;

void PrintWindowBase::cmdExit_Click()
{
    m_closed = true;
    done(QDialog::Accepted);
}

void PrintWindowBase::done(int result)
{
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
        m_state.picLogo.load(file);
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
    if (entry->run)
        entry->run(m_job);
    if (m_state.previewShown)
        vp->refresh();
    return true;
}

QString PrintWindowBase::previewCaption() const
{
    return QStringLiteral("The Quorvel Print Preview - ") + m_request.options.conciergeName + QStringLiteral(" - ") +
           Vb::Format(Clock::today(), QStringLiteral("Long Date"));
}
