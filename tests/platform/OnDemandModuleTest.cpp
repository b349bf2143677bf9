/*
 * Checks both ends of loading libraries late: a module asked for by name gives a function pointer
 * or an error text, and the built programs do not list the late libraries as needed at start. The
 * first test calls the resolver directly. The second runs readelf on each program and searches the
 * dynamic section it prints.
 */
#include <platform/OnDemandModule.h>

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(OnDemandModule, FindsTheGraphsModuleAndNamesWhatIsMissing)
{
    QString error;
    EXPECT_NE(OnDemandModule::resolve(QStringLiteral("quorvel_graphs"), "QuorvelNewGraphDrawing", &error), nullptr)
        << error.toStdString() << " in " << OnDemandModule::folders().join(QStringLiteral(", ")).toStdString();

    EXPECT_EQ(OnDemandModule::resolve(QStringLiteral("quorvel_none"), "QuorvelNewGraphDrawing", &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("quorvel_none"))) << error.toStdString();

    // The failure above left its text in the string, which would satisfy the check for a non-empty
    // error below.
    error.clear();
    EXPECT_EQ(OnDemandModule::resolve(QStringLiteral("quorvel_graphs"), "QuorvelNoSuchFunction", &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// Every library the programs load only when a window first needs it stays out of what the loader
// maps at start: linked in, it would be loaded, relocated and initialised before the splash.
TEST(OnDemandModule, TheProgramsLinkNoneOfTheLibrariesLoadedOnDemand)
{
    const QStringList onDemand{QStringLiteral("libQt6Charts"), QStringLiteral("libQt6OpenGLWidgets"),
                               QStringLiteral("libhunspell"), QStringLiteral("libpq"), QStringLiteral("libcrypto"),
                               QStringLiteral("libQt6Network")};
    for (const char* program : {"Kestal", "Vantor"}) {
        SCOPED_TRACE(program);
        QProcess readelf;
        readelf.start(QStringLiteral("readelf"),
                      {QStringLiteral("--dynamic"), QStringLiteral(QUORVEL_PROGRAMS_DIR "/") + QLatin1String(program)});
        // This is also false when readelf cannot be started, so a machine without it fails here.
        ASSERT_TRUE(readelf.waitForFinished(30000));
        const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
        // From "(NEEDED) Shared library: [libpq.so]" the group captures libpq.so.
        static const QRegularExpression needed(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
        QStringList linked;
        for (auto match = needed.globalMatch(dynamic); match.hasNext();)
            linked << match.next().captured(1);
        // With an empty list, as when readelf found no program to read, the loops below would
        // compare nothing and pass.
        ASSERT_FALSE(linked.isEmpty()) << dynamic.toStdString();
        // Names are compared by their beginning, so any version suffix still matches.
        for (const QString& library : onDemand) {
            for (const QString& name : linked)
                EXPECT_FALSE(name.startsWith(library)) << name.toStdString();
        }
    }
}
