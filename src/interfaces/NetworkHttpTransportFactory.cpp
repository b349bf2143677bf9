#include "HttpTransport.h"
#include "NetworkHttpTransport.h"

#include <platform/OnDemandModule.h>

namespace {

// What stands in for the transport when its module is missing: nothing can be sent, which the
// callers already tell the desk as a connection that cannot be made.
class MissingHttpTransport final : public HttpTransport
{
public:
    explicit MissingHttpTransport(QString error) : m_error(std::move(error)) {}

    bool canAttemptConnect() override { return true; }
    int send(const Request&) override { return kCannotConnect; }
    QByteArray read(int) override { return {}; }
    Failure failure() const override { return Failure::None; }
    QString statusCode() const override { return {}; }
    QByteArray charset() const override { return {}; }
    void close() override {}
    QString errorText() const override { return m_error; }

private:
    // The code the transport answers when a connection is refused.
    static constexpr int kCannotConnect = 12029;
    QString m_error;
};

std::unique_ptr<Prompt::Waiting> beginWait(const QString& text, std::function<void()> cancel, const QString& title)
{
    return Prompt::beginWait(text, std::move(cancel), title);
}

} // namespace

std::unique_ptr<HttpTransport> MakeNetworkHttpTransport(int timeoutMs, qint64 maxBytes)
{
    return MakeNetworkHttpTransport(QString::fromLatin1(kHttpModule), timeoutMs, maxBytes);
}

std::unique_ptr<HttpTransport> MakeNetworkHttpTransport(const QString& module, int timeoutMs, qint64 maxBytes)
{
    QString error;
    if (const auto make = reinterpret_cast<NewNetworkHttpTransport>(
            OnDemandModule::resolve(module, kNewNetworkHttpTransport, &error)))
        return std::unique_ptr<HttpTransport>(make(timeoutMs, maxBytes, &beginWait));
    return std::make_unique<MissingHttpTransport>(error);
}
