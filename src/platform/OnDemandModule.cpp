#include "OnDemandModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>

#include <memory>

namespace OnDemandModule {
namespace {

// Set by the build: the modules' folder relative to the programs' once installed, and the build
// folder with its modules.
const QString kInstalledFromProgram = QStringLiteral(QUORVEL_MODULES_FROM_PROGRAM);
const QString kBuildFolder = QStringLiteral(QUORVEL_BUILD_FOLDER);
const QString kBuildModules = QStringLiteral(QUORVEL_BUILD_MODULES);

} // namespace

QStringList folders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList result{QDir::cleanPath(program + QLatin1Char('/') + kInstalledFromProgram)};
    // Only a program that lies in the build folder looks there: an installed one never loads code
    // from a path it was merely built at.
    if (QDir::cleanPath(program).startsWith(QDir::cleanPath(kBuildFolder) + QLatin1Char('/')))
        result << kBuildModules;
    return result;
}

QFunctionPointer resolve(const QString& name, const char* symbol, QString* error)
{
    // The modules stay loaded, and their QLibrary objects known, to the program's very end: the table
    // is never destroyed, so nothing is lost track of at exit while functions resolved from it run.
    static auto& loaded = *new QHash<QString, QLibrary*>;
    QLibrary* library = loaded.value(name);
    if (!library) {
        for (const QString& folder : folders()) {
            auto candidate = std::make_unique<QLibrary>(folder + QLatin1Char('/') + name);
            if (candidate->load()) {
                library = candidate.release();
                loaded.insert(name, library);
                break;
            }
        }
    }
    if (!library) {
        if (error)
            *error = QStringLiteral("The program's library ") + name + QStringLiteral(" is missing.");
        return nullptr;
    }
    const QFunctionPointer function = library->resolve(symbol);
    if (!function && error)
        *error = library->errorString();
    return function;
}

} // namespace OnDemandModule
