#include "ScriptedPrompt.h"

#include <QTimer>

#include <gtest/gtest.h>

ScriptedPrompt::ScriptedPrompt() { m_previous = Prompt::setHandler(this); }

ScriptedPrompt::~ScriptedPrompt() { Prompt::setHandler(m_previous); }

ScriptedPrompt& ScriptedPrompt::answer(Prompt::Answer answer)
{
    m_answers.push_back(answer);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answerInput(std::optional<QString> text)
{
    m_inputs.push_back(std::move(text));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answerFile(const QString& path)
{
    m_files.push_back(path);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::onModal(std::function<int(QObject*)> callback)
{
    m_modalCallbacks.push_back(std::move(callback));
    return *this;
}

QStringList ScriptedPrompt::texts() const
{
    QStringList result;
    for (const Prompt::Message& message : m_messages)
        result << message.text;
    return result;
}

void ScriptedPrompt::clear()
{
    m_answers.clear();
    m_inputs.clear();
    m_files.clear();
    m_modalCallbacks.clear();
    m_messages.clear();
    m_inputPrompts.clear();
    m_fileRequests.clear();
    m_modals.clear();
    m_waitCancels.clear();
    m_waitTexts.clear();
    m_progressTexts.clear();
}

ScriptedPrompt& ScriptedPrompt::cancelWaitAfter(int ms)
{
    m_waitCancels.push_back(ms);
    return *this;
}

namespace {

// Presses Cancel from the waiting code's own event loop, as a click on the box would.
class ScriptedWaiting final : public Prompt::Waiting
{
public:
    ScriptedWaiting(std::optional<int> cancelAfter, std::function<void()> cancel, QStringList& progressTexts)
        : m_progressTexts(progressTexts)
    {
        if (!cancelAfter || !cancel)
            return;
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(cancel));
        m_timer.start(*cancelAfter);
    }

    void progress(qint64 done, qint64 total, const QString& text) override
    {
        m_progressTexts << QString::number(done) + QStringLiteral(" of ") + QString::number(total) +
                               QStringLiteral(": ") + text;
    }

private:
    QTimer m_timer;
    QStringList& m_progressTexts;
};

} // namespace

std::unique_ptr<Prompt::Waiting> ScriptedPrompt::wait(const Prompt::WaitRequest& request, std::function<void()> cancel)
{
    m_waitTexts << request.text;
    std::optional<int> cancelAfter;
    if (!m_waitCancels.empty()) {
        cancelAfter = m_waitCancels.front();
        m_waitCancels.pop_front();
    }
    return std::make_unique<ScriptedWaiting>(cancelAfter, std::move(cancel), m_progressTexts);
}

Prompt::Answer ScriptedPrompt::message(const Prompt::Message& message)
{
    m_messages << message;
    if (m_whileShown)
        m_whileShown();
    if (!m_answers.empty()) {
        const Prompt::Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    if (!m_allowUnexpected)
        ADD_FAILURE() << "Unexpected message box: " << message.text.toStdString();
    return Prompt::defaultAnswer(message.buttons);
}

std::optional<QString> ScriptedPrompt::input(const Prompt::InputRequest& request)
{
    m_inputPrompts << request.prompt;
    if (!m_inputs.empty()) {
        auto text = m_inputs.front();
        m_inputs.pop_front();
        return text;
    }
    if (!m_allowUnexpected)
        ADD_FAILURE() << "Unexpected input box: " << request.prompt.toStdString();
    return std::nullopt;
}

QString ScriptedPrompt::file(const Prompt::FileRequest& request)
{
    m_fileRequests << request;
    if (!m_files.empty()) {
        const QString path = m_files.front();
        m_files.pop_front();
        return path;
    }
    if (!m_allowUnexpected)
        ADD_FAILURE() << "Unexpected file choice: " << request.title.toStdString();
    return QString();
}

int ScriptedPrompt::showModal(QObject* window)
{
    m_modals << window;
    if (!m_modalCallbacks.empty()) {
        auto callback = std::move(m_modalCallbacks.front());
        m_modalCallbacks.pop_front();
        return callback(window);
    }
    if (!m_allowUnexpected)
        ADD_FAILURE() << "Unexpected modal window: " << window->objectName().toStdString();
    return 0;
}

bool ScriptedPrompt::misplaced(const QString& why)
{
    ADD_FAILURE() << why.toStdString();
    return true;
}
