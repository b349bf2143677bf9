#pragma once

#include <QLibrary>
#include <QString>

// A library of the system whose C functions the program looks up the first time it needs them
// rather than linking it, so a start that never uses it does not load it. It stays loaded for the
// life of the process: what it hands out (handles, fetched algorithms) outlives every caller.
class SystemLibrary
{
public:
    // Loads the library of that name and major version, as QLibrary takes them ("pq", 5 for
    // "libpq.so.5").
    SystemLibrary(const QString& name, int majorVersion);
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // Sets the function pointer to the library's symbol, or to nullptr when it is not there.
    template <typename Function> void resolve(Function& function, const char* symbol)
    {
        function = reinterpret_cast<Function>(address(symbol));
    }

    // Whether the library loaded and every symbol asked for so far was found.
    bool loaded() const { return m_loaded; }
    // Why not: the loader's reason, or the first symbol that was not found.
    const QString& errorString() const { return m_error; }

private:
    QFunctionPointer address(const char* symbol);

    QLibrary m_file;
    QString m_error;
    bool m_loaded = false;
};
