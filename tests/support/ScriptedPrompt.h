#pragma once

#include <platform/Prompt.h>

#include <QList>
#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

// Installs itself as the prompt handler for its lifetime. Every box is recorded; message
// boxes take their answers from a queue, and a box that nobody queued an answer for fails
// the running test (unless unexpected boxes are allowed), so no test ever blocks.
class ScriptedPrompt final : public Prompt::Handler
{
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    // Queues the answer of the next message box.
    ScriptedPrompt& answer(Prompt::Answer answer);
    // Queues the answer of the next input box (nothing = Cancel).
    ScriptedPrompt& answerInput(std::optional<QString> text);
    ScriptedPrompt& answerFile(const QString& path);
    // Queues what happens at the next modal show: the callback drives the window and returns its result.
    ScriptedPrompt& onModal(std::function<int(QObject* window)> callback);
    // Presses Cancel of the next wait box once it has been shown for 'ms' (a wait with nothing
    // queued runs its course).
    ScriptedPrompt& cancelWaitAfter(int ms);
    // Lets boxes without a queued answer through with their default answer.
    void allowUnexpected(bool allow = true) { m_allowUnexpected = allow; }
    // Runs at every message box while it is open, to look at the screen behind it (kept by clear()).
    void whileShown(std::function<void()> look) { m_whileShown = std::move(look); }

    const QList<Prompt::Message>& messages() const { return m_messages; }
    QStringList texts() const;
    QStringList inputPrompts() const { return m_inputPrompts; }
    const QList<Prompt::FileRequest>& fileRequests() const { return m_fileRequests; }
    QList<QObject*> modalWindows() const { return m_modals; }
    QStringList waitTexts() const { return m_waitTexts; }
    // What the wait boxes were told of their progress, in order ("done of total: text").
    QStringList progressTexts() const { return m_progressTexts; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

    Prompt::Answer message(const Prompt::Message& message) override;
    std::optional<QString> input(const Prompt::InputRequest& request) override;
    QString file(const Prompt::FileRequest& request) override;
    int showModal(QObject* window) override;
    std::unique_ptr<Prompt::Waiting> wait(const Prompt::WaitRequest& request, std::function<void()> cancel) override;
    // A box off the window thread or inside a transaction fails the running test.
    bool misplaced(const QString& why) override;

private:
    Prompt::Handler* m_previous = nullptr;
    bool m_allowUnexpected = false;
    std::deque<Prompt::Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_files;
    std::deque<std::function<int(QObject*)>> m_modalCallbacks;
    std::function<void()> m_whileShown;
    QList<Prompt::Message> m_messages;
    QStringList m_inputPrompts;
    QList<Prompt::FileRequest> m_fileRequests;
    QList<QObject*> m_modals;
    std::deque<int> m_waitCancels;
    QStringList m_waitTexts;
    QStringList m_progressTexts;
};
