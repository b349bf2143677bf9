#include "SystemLibrary.h"

SystemLibrary::SystemLibrary(const QString& name, int majorVersion) : m_file(name, majorVersion)
{
    m_file.setLoadHints(QLibrary::PreventUnloadHint);
    m_loaded = m_file.load();
    if (!m_loaded)
        m_error = m_file.errorString();
}

QFunctionPointer SystemLibrary::address(const char* symbol)
{
    if (!m_file.isLoaded())
        return nullptr;
    const QFunctionPointer found = m_file.resolve(symbol);
    if (!found && m_loaded) {
        m_loaded = false;
        // QLibrary gives no text of its own for a symbol it does not find.
        m_error = QStringLiteral("The function ") + QLatin1String(symbol) + QStringLiteral(" was not found in ") +
                  m_file.fileName() + QLatin1Char('.');
    }
    return found;
}
