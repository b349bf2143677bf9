#include <startup/frmStatus.h>

#include "WindowShot.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(StatusWindow, ShowsTheConversionWhileItRuns)
{
    StatusWindowProgress progress;
    progress.open();
    frmStatus* window = progress.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Update Status"));
    EXPECT_EQ(window->lblHeader->text(), QStringLiteral("Updating Database.  Please stand by..."));

    progress.setProcess(QStringLiteral("Updating LogBook entries"));
    progress.setStatus(QStringLiteral("Updating 12 of 3400"));
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Updating LogBook entries"));
    EXPECT_EQ(window->lblStatus->text(), QStringLiteral("Updating 12 of 3400"));
    SaveWindowShot(window, QStringLiteral("frmStatus"));

    progress.close();
    EXPECT_EQ(progress.window(), nullptr);
    progress.close(); // the failure path closes it once more
}

} // namespace
