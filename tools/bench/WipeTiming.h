#pragma once

#include <platform/Prompt.h>
#include <toolkit/ToolDatabase.h>

#include <QElapsedTimer>

#include <memory>
#include <utility>

// The console's answers, and the time a run spends in the wipe's progress box (RemovedCopies), so
// that a benchmark tells a purge's deletes apart from the wipe of what they left in the files.
class WipeTimingPrompt final : public Prompt::Handler
{
public:
    Prompt::Answer message(const Prompt::Message& message) override { return m_console.message(message); }
    std::optional<QString> input(const Prompt::InputRequest& request) override { return m_console.input(request); }
    QString file(const Prompt::FileRequest& request) override { return m_console.file(request); }
    int showModal(QObject* window) override { return m_console.showModal(window); }
    std::unique_ptr<Prompt::Waiting> wait(const Prompt::WaitRequest& request, std::function<void()>) override
    {
        if (!request.text.startsWith(QLatin1String("Wiping")))
            return std::make_unique<Prompt::Waiting>();
        return std::make_unique<Timed>(m_wiping);
    }
    // The nanoseconds spent wiping since the last call.
    qint64 takeWiping() { return std::exchange(m_wiping, 0); }

private:
    class Timed final : public Prompt::Waiting
    {
    public:
        explicit Timed(qint64& total) : m_total(total) { m_timer.start(); }
        ~Timed() override { m_total += m_timer.nsecsElapsed(); }

    private:
        qint64& m_total;
        QElapsedTimer m_timer;
    };
    Tool::ConsolePrompt m_console;
    qint64 m_wiping = 0;
};
