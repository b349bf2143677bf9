// The event window over the main window's Events grid.
#include <common/ClickLabel.h>
#include <common/MSFlexGrid.h>
#include <events/EventStore.h>
#include <events/EventTypeStore.h>
#include <events/frmEvent.h>

#include "MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class EventWindowsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        frmSearch::hooks().showEventManager = &ShowEventManager;
        load();
        logOn(UserKind::Administrator);
        InsertEventType(QStringLiteral("Concert"));
    }
    qint32 storeEvent(const QString& name)
    {
        EventRecord e;
        e.eventName = name;
        e.startingDate = QStringLiteral("7/1/2026");
        e.throughDate = QStringLiteral("7/1/2026");
        e.eventType = QStringLiteral("Concert");
        const EventInsertResult result = InsertEvent(e);
        EXPECT_EQ(result.outcome, EventInsertResult::Outcome::Inserted);
        return result.eventId;
    }
    // The Events grid listing the events, 13 columns as the search writes them.
    void listEvents(const QList<qint32>& ids, const QStringList& names)
    {
        QList<QStringList> rows;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            QStringList cells(13);
            cells[0] = names[i];
            cells[11] = QString::number(ids[i]);
            cells[12] = QStringLiteral("2026/07/01");
            rows << cells;
        }
        fillRows(window->grdSearch[1], rows);
    }
};

TEST_P(EventWindowsTest, TheWindowStepsPatchesAndRemovesRowsOfTheEventsGrid)
{
    const QList<qint32> ids = {storeEvent(QStringLiteral("First")), storeEvent(QStringLiteral("Second")),
                               storeEvent(QStringLiteral("Third"))};
    listEvents(ids, {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
    MSFlexGrid* grid = window->grdSearch[1];
    gCurrentTab = 1;
    grid->setRow(2);
    prompt.onModal([&](QObject* shown) {
        auto* event = qobject_cast<frmEvent*>(shown);
        EXPECT_NE(event, nullptr);
        if (!event)
            return 0;
        EXPECT_EQ(event->txtName->text(), QStringLiteral("Second"));
        event->txtName->setText(QStringLiteral("Second Show"));
        prompt.answer(Prompt::Answer::Yes);
        event->imgNext_DblClick(0);
        prompt.answer(Prompt::Answer::Yes);
        event->cmdDelete_Click();
        return 0;
    });
    window->grdSearch_DblClick(1);
    EXPECT_EQ(grid->TextMatrix(2, 0), QStringLiteral("Second Show"));
    EXPECT_EQ(grid->TextMatrix(2, 12), QStringLiteral("2026/07/01")) << "columns beyond 9 stay";
    EXPECT_EQ(grid->Rows(), 3) << "the third event's row is gone";
    EXPECT_FALSE(GetTheEvent(ids[2]));
    EXPECT_EQ(window->lblEventID->text(), QString::number(ids[2]));

    // The last event of a list leaves the heading row only.
    listEvents({ids[0]}, {QStringLiteral("First")});
    grid->setRow(1);
    prompt.onModal([&](QObject* shown) {
        auto* event = qobject_cast<frmEvent*>(shown);
        EXPECT_FALSE(event->imgNext[0]->isVisibleTo(event));
        prompt.answer(Prompt::Answer::Yes);
        event->cmdDelete_Click();
        return 0;
    });
    window->grdSearch_DblClick(1);
    EXPECT_EQ(grid->Rows(), 1);
}

QUORVEL_DB_TEST_SUITE(EventWindowsTest);

} // namespace
