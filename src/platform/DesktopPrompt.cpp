#include "DesktopPrompt.h"

#include "AppPaths.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QFileDialog>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

#include <limits>

using Prompt::Answer;
using Prompt::Buttons;
using Prompt::Icon;

namespace {

constexpr int kWaitShownAfterMs = 500;

class DesktopWaiting final : public Prompt::Waiting
{
public:
    DesktopWaiting(const Prompt::WaitRequest& request, std::function<void()> cancel)
        : m_box(request.text, QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow())
    {
        m_box.setWindowTitle(request.title);
        m_box.setWindowModality(Qt::ApplicationModal);
        m_box.setMinimumDuration(kWaitShownAfterMs);
        m_box.setAutoClose(false);
        m_box.setAutoReset(false);
        if (!request.cancellable)
            m_box.setCancelButton(nullptr);
        QObject::connect(&m_box, &QProgressDialog::canceled, &m_box, [cancel = std::move(cancel)] {
            if (cancel)
                cancel();
        });
        m_box.setValue(0);
        m_since.start();
    }

    void progress(qint64 done, qint64 total, const QString& text) override
    {
        if (total <= 0) {
            // How far is not known: the bar moves to and fro. The box would show itself only as a
            // count moves on, so it is shown once the work has lasted as long, and its events run here.
            m_box.setLabelText(text);
            m_box.setRange(0, 0);
            if (!m_box.isVisible() && m_since.elapsed() >= kWaitShownAfterMs)
                m_box.show();
            QApplication::processEvents();
            return;
        }
        // The box counts in whole numbers; a count past their range is told in thousands.
        const qint64 scale = total > std::numeric_limits<int>::max() ? 1000 : 1;
        m_box.setLabelText(text);
        m_box.setMaximum(int(qMax<qint64>(1, total / scale)));
        // A modal box runs the program's events as it takes the value.
        m_box.setValue(int(qMin(done, total) / scale));
    }

private:
    QProgressDialog m_box;
    QElapsedTimer m_since;
};

} // namespace

Answer DesktopPrompt::message(const Prompt::Message& message)
{
    QMessageBox box;
    box.setWindowTitle(message.title);
    box.setText(QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (message.icon) {
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::None:
        break;
    }
    switch (message.buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    case Buttons::AbortRetryIgnore:
        box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        break;
    }
    switch (message.defaultButton) {
    case Answer::Ok:
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Answer::Cancel:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case Answer::Yes:
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Answer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    case Answer::Retry:
        box.setDefaultButton(QMessageBox::Retry);
        break;
    case Answer::Abort:
        box.setDefaultButton(QMessageBox::Abort);
        break;
    case Answer::Ignore:
        box.setDefaultButton(QMessageBox::Ignore);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

std::optional<QString> DesktopPrompt::input(const Prompt::InputRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, request.title, request.prompt, QLineEdit::Normal,
                                               request.defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString DesktopPrompt::file(const Prompt::FileRequest& request)
{
    // Without a folder of its own the choice starts among the user's files, never at the folder
    // the program happens to run in (the root, for a desktop entry).
    const QString directory = request.directory.isEmpty() ? AppPaths::documentsFolder() : request.directory;
    // A window that saves asks its own question before replacing a file that exists.
    return request.save ? QFileDialog::getSaveFileName(nullptr, request.title, directory, request.filter, nullptr,
                                                       QFileDialog::DontConfirmOverwrite)
                        : QFileDialog::getOpenFileName(nullptr, request.title, directory, request.filter);
}

int DesktopPrompt::showModal(QObject* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec();
    // A pop-up menu opens where its owner placed it; the chosen action fires its own signal.
    if (auto* menu = qobject_cast<QMenu*>(window))
        menu->exec(menu->pos());
    return 0;
}

std::unique_ptr<Prompt::Waiting> DesktopPrompt::wait(const Prompt::WaitRequest& request, std::function<void()> cancel)
{
    return std::make_unique<DesktopWaiting>(request, std::move(cancel));
}
