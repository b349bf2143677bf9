// Opening the profile window from the Profiles page, and the list it steps through.
#include <common/MSFlexGrid.h>
#include <common/SearchStatus.h>
#include <mainwindow/CommandIds.h>
#include <profiles/ProfileWindow.h>

#include "MainWindowFixture.h"

#include <platform/db/Sql.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

class frmSearchProfilesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frmSearch::hooks().showProfile = [this](const ProfileOpening& opening) {
            openings << opening;
            if (opening.list && onOpen)
                onOpen(*opening.list);
        };
        load();
    }

    QList<ProfileOpening> openings;
    std::function<void(ProfileList&)> onOpen;
};

TEST_P(frmSearchProfilesTest, AddOpensANewProfileAndARowItsProfileOverTheList)
{
    window->pbAddProfile->click();
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(openings[0].profileId, 0);
    EXPECT_EQ(openings[0].list, nullptr);

    MSFlexGrid* grid = window->grdProfiler;
    grid->setRows(1);
    window->grdProfiler_DblClick();
    EXPECT_EQ(openings.size(), 1); // an empty list opens nothing

    for (const char* id : {"11", "12", "13"}) {
        const int row = grid->Rows();
        grid->setRows(row + 1);
        grid->setTextMatrix(row, 0, QStringLiteral("Guest ") + QLatin1String(id));
        grid->setTextMatrix(row, 8, QLatin1String(id));
    }
    grid->setRow(2);
    onOpen = [](ProfileList& list) {
        EXPECT_EQ(list.SelectedRow(), 2);
        EXPECT_EQ(list.RowCount(), 4);
        EXPECT_EQ(list.ProfileIdOfRow(3), 13);
        // What the window does after deleting the guest of row 2.
        list.RemoveRow(2);
        list.SetCountLine(QStringLiteral(" 2 Entries were selected."));
    };
    window->grdProfiler_DblClick();
    ASSERT_EQ(openings.size(), 2);
    EXPECT_EQ(openings[1].profileId, 12);
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 8), QStringLiteral("13"));
    EXPECT_EQ(window->statusPane(StatusPane::SearchStatus)->text(), QStringLiteral(" 2 Entries were selected."));
    EXPECT_EQ(gProfileSearchStatus, QStringLiteral(" 2 Entries were selected."));
}

TEST_P(frmSearchProfilesTest, TheProfileWindowRefillsTheTypeFilterKeepingItsChoice)
{
    for (const char* type : {"VIP", "Staff"})
        Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', ?)"),
                  {QLatin1String(type)});
    QComboBox* filter = window->cboProfileFilter;
    window->RefillProfileFilter();
    filter->setCurrentIndex(filter->findText(QStringLiteral("VIP")));
    Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES ('ProType', 'Guest')"));
    ASSERT_TRUE(profileWindowOpeners().refillProfileTypeFilter);
    profileWindowOpeners().refillProfileTypeFilter();
    EXPECT_GE(filter->findText(QStringLiteral("Guest")), 0);
    EXPECT_EQ(filter->currentText(), QStringLiteral("VIP"));
    // A type that was removed falls back to the first entry.
    Sql::exec(db(), QStringLiteral("DELETE FROM Other WHERE OtherValue = 'VIP'"));
    profileWindowOpeners().refillProfileTypeFilter();
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(filter->currentText(), QStringLiteral("No Filter"));
}

QUORVEL_DB_TEST_SUITE(frmSearchProfilesTest);

} // namespace
