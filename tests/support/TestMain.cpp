// The one main of every test program: a QApplication on the offscreen platform, the
// whole schema catalogue, and GoogleTest.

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
    Schema::setCatalogue(&QuorvelSchema);
    Prompt::setApplicationTitle(QStringLiteral("The Quorvel"));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
