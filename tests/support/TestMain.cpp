// The one main of every test program: a QApplication on the offscreen platform, the
// whole schema catalogue, configuration and data folders of its own, and GoogleTest.

#include "DbTest.h"

#include <platform/Prompt.h>
#include <platform/db/Schema.h>
#include <schema/AllSchemas.h>

#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings and site keys that the tests write never reach the user's own folders.
    qputenv("XDG_CONFIG_HOME", TestScratchFolder(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", TestScratchFolder(QStringLiteral("data")).toUtf8());
    Schema::setCatalogue(&QuorvelSchema);
    Prompt::setApplicationTitle(QStringLiteral("The Quorvel"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
