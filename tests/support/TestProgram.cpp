#include "TestProgram.h"

#include "DbTest.h"

#include <common/WindowHelpers.h>
#include <platform/Prompt.h>
#include <platform/db/Schema.h>
#include <schema/AllSchemas.h>

#include <QApplication>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The files named in the variable (paths below the test folder, joined by commas).
QStringList namedFiles(const char* variable)
{
    return qEnvironmentVariable(variable).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool definedIn(const ::testing::TestInfo& test, const QString& file)
{
    return QString::fromUtf8(test.file()).endsWith(QLatin1Char('/') + file);
}

// A ctest entry runs the tests of some of the program's files (QUORVEL_TEST_FILES) or of all
// but some (QUORVEL_TEST_FILES_BUT): the filter named them one by one. A filter given to the
// program itself, as to a copy a test starts, stands. False when a file named holds no test,
// which would leave its tests run by no entry.
bool selectTestsOfFiles()
{
    const QStringList only = namedFiles("QUORVEL_TEST_FILES");
    const QStringList but = namedFiles("QUORVEL_TEST_FILES_BUT");
    if ((only.isEmpty() && but.isEmpty()) || GTEST_FLAG_GET(filter) != "*")
        return true;
    const QStringList named = only.isEmpty() ? but : only;
    QSet<QString> found;
    std::string filter;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            bool inNamed = false;
            for (const QString& file : named) {
                if (definedIn(test, file)) {
                    found.insert(file);
                    inNamed = true;
                }
            }
            if (inNamed != only.isEmpty())
                filter += std::string(filter.empty() ? "" : ":") + suite.name() + '.' + test.name();
        }
    }
    bool whole = true;
    for (const QString& file : named) {
        if (file.endsWith(QLatin1String(".cpp")) && !found.contains(file)) {
            std::fprintf(stderr, "%s is named among the program's test files but holds no test\n", qPrintable(file));
            whole = false;
        }
    }
    // An empty filter would run every test.
    GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
    return whole;
}

} // namespace

void UseTestFolders()
{
    // Settings, site keys, instance locks and sockets that the tests write never reach the
    // user's own folders. A test program started by a test shares its starter's folders, as
    // programs of one workstation do.
    if (!qEnvironmentVariableIsEmpty("QUORVEL_TEST_FOLDERS"))
        return;
    qputenv("QUORVEL_TEST_FOLDERS", "1");
    qputenv("XDG_CONFIG_HOME", TestScratchFolder(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", TestScratchFolder(QStringLiteral("data")).toUtf8());
    const QString runtime = TestScratchFolder(QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}

int RunTestProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The windows are kept on the screen as the programs keep them.
    KeepWindowsOnScreen();
    UseTestFolders();
    Schema::setCatalogue(&QuorvelSchema);
    Prompt::setApplicationTitle(QStringLiteral("The Quorvel"));
    ::testing::InitGoogleMock(&argc, argv);
    if (!selectTestsOfFiles())
        return 1;
    if (qEnvironmentVariableIsEmpty("QUORVEL_TEST_PG"))
        std::printf("The PostgreSQL variants of the database tests are not run: QUORVEL_TEST_PG is not set.\n");
    return RUN_ALL_TESTS();
}
