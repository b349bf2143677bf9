// The set-up tabs driven as the desk does: services, providers with their default week, and the
// services each provider performs.
#include "MissingTable.h"
#include "StaffLogon.h"
#include "TimedServicesFixture.h"
#include "PickListEdit.h"

#include <common/MSFlexGrid.h>
#include <common/frmOtherData.h>
#include <common/modDatabaseOther.h>
#include <platform/db/Sql.h>
#include <timedservices/frmTimedService.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// The tests work on the tabs numbered 3 for services, 4 for providers and 5 for the services a
// provider performs, counted from 1. Records are put in through the fixture's helpers before a tab
// is shown, as showing it fills its lists. The handlers are then called and the boxes, the lists
// and the database compared. The prompt comes from the fixture and gathers texts until it is
// cleared.
class frmTimedServiceSetupTest : public TimedServicesFixture
{
protected:
    void SetUp() override
    {
        TimedServicesFixture::SetUp();
        StoreLogonFlags(true, gRestricted);
        gConciergeName = QStringLiteral("Ann Member");
    }
    void TearDown() override
    {
        // The logon made in SetUp lives in a global session, so it is cleared here and does not
        // carry over into the next test.
        gSession.clearLogon();
        TimedServicesFixture::TearDown();
    }
    std::unique_ptr<frmTimedService> openOn(int tab)
    {
        auto window = std::make_unique<frmTimedService>();
        window->Form_Load();
        // The callers count tabs from 1 as mShownTab does, while QTabBar counts from 0. Tab 1 is
        // therefore index 0. The check after it is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        window->tbsTab->setCurrentIndex(tab - 1);
        EXPECT_EQ(window->mShownTab, tab);
        return window;
    }
    // Sets the index so that the box's change signal runs the window's handler. A text that is not
    // in the list fails here, but the ASSERT only leaves this helper and the test goes on.
    static void choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    // Leaves out the heading, so index 0 of the result is row 1 of the grid. Callers that look up
    // a row with indexOf add 1 for this.
    static QStringList column(const MSFlexGrid* grid, int col)
    {
        QStringList cells;
        for (int row = 1; row < grid->Rows(); ++row)
            cells << grid->TextMatrix(row, col);
        return cells;
    }
    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    static void clickHeader(MSFlexGrid* grid, int col)
    {
        // Row 0 under the mouse is what makes this a click on a heading. The signal is emitted
        // instead of calling a handler, so the window's connection to the grid is used as well.
        grid->setMouseCell(0, col);
        Q_EMIT grid->Click();
    }
    // Answers the next box with OK and gives its text.
    QString nextBox(const std::function<void()>& action)
    {
        // Texts of earlier boxes are dropped first, so the result belongs to this action. When no
        // box appears, value(0) gives an empty string, and a comparison with a message fails
        // without a crash.
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        action();
        return prompt.texts().value(0);
    }
    // Ticks the days and chooses the four times on the providers tab.
    static void setTimes(frmTimedService& w, const QStringList& hoursAndMinutes)
    {
        // The eight boxes are four pairs of hour and minute: start, end, meal start, meal end.
        // "09", "00", "17", "30", "12", "00", "12", "40" means 09:00 to 17:30 with a meal from
        // 12:00 to 12:40. The handler is called by hand so that it runs even where the box already
        // showed that entry.
        for (int i = 0; i < 8; ++i) {
            choose(w.cboTime[i], hoursAndMinutes.at(i));
            w.cboTime_Click(i);
        }
    }
    // Days run from 1 for Sunday to 7 for Saturday, and day n is the check box at n - 1. Days that
    // are not listed are unticked, so a call sets the whole week: {2, 6} gives 0100010.
    static void tick(frmTimedService& w, std::initializer_list<int> days)
    {
        for (int day = 1; day <= 7; ++day)
            w.chkOnOff[day - 1]->setChecked(std::find(days.begin(), days.end(), day) != days.end());
    }
    static void typeProvider(frmTimedService& w, const QString& name, int gender, const QString& commission)
    {
        w.txtNameP->setText(name);
        // A negative gender leaves the buttons as they are.
        if (gender >= 0)
            w.optGender[gender]->setChecked(true);
        w.txtCommission->setText(commission);
    }
    QString storedWeek(const QString& name)
    {
        // The name is bound as a parameter, so D'Arcy needs no doubled apostrophe. It has to match
        // exactly, leading spaces included.
        QSqlQuery query = Sql::run(db(),
                                   QStringLiteral("SELECT WorkSchedule, StartArray, EndArray, StartMeal, EndMeal FROM "
                                                  "Providers WHERE ProviderName = ?"),
                                   {name});
        // A provider that is not found gives an empty string, while a stored one gives five fields
        // with '|' between them, even where a field is blank.
        if (!query.next())
            return QString();
        QStringList fields;
        for (int i = 0; i < 5; ++i)
            fields << query.value(i).toString();
        return fields.join(QLatin1Char('|'));
    }
};

// The names, prices and durations are picked so that a plain comparison of texts would give a
// different order from the one expected under the headings.
TEST_P(frmTimedServiceSetupTest, TheServicesListByCategoryThenNameAndSortByTheClickedHeading)
{
    const qint32 skin = addOther("TService", QStringLiteral("skin"));
    const qint32 massage = addOther("TService", QStringLiteral("Massage"));
    const qint32 room = addOther("TSVenue", QStringLiteral("Room 1"));
    addService(QStringLiteral("Facial"), skin, room, 10, 30);
    addService(QStringLiteral("back Massage"), massage, room, 9, 60);
    addService(QStringLiteral("Aroma Massage"), massage, room, 0.5, 240);
    const auto w = openOn(3);
    EXPECT_EQ(column(w->grdServices, 1), TextList({"Aroma Massage", "back Massage", "Facial"}));
    // The price is shown with two decimals and without a zero before the point, so a half reads
    // .50.
    EXPECT_EQ(column(w->grdServices, 3), TextList({".50", "9.00", "10.00"}));

    // Prices and durations sort as numbers: as text, 10.00 would come before 9.00 and 240 before
    // 30. Names sort without regard to case, or "Facial" would come before "back Massage".
    const std::pair<int, const char*> sorts[] = {{3, "Aroma Massage,back Massage,Facial"},
                                                 {4, "Facial,back Massage,Aroma Massage"},
                                                 {1, "Aroma Massage,back Massage,Facial"},
                                                 {0, "Aroma Massage,back Massage,Facial"}};
    for (const auto& [col, order] : sorts) {
        clickHeader(w->grdServices, col);
        EXPECT_EQ(column(w->grdServices, 1).join(QLatin1Char(',')), QLatin1String(order)) << col;
    }
    // A click on a row loads it; saved again the price stays a half.
    w->grdServices->setMouseCell(1, 2);
    w->grdServices_Click();
    EXPECT_EQ(w->txtNameS->text(), QStringLiteral("Aroma Massage"));
    EXPECT_EQ(w->txtPriceS->text(), QStringLiteral(".50"));
    EXPECT_EQ(w->cboCategoryS->currentText(), QStringLiteral("Massage"));
    EXPECT_EQ(w->cboDurationS->currentText(), QStringLiteral("240"));
    w->txtNameS->setText(QStringLiteral("Aroma's Massage"));
    w->cmdSaveS_Click();
    // Finds the record by its price below 1, which also shows that the shown ".50" was read back
    // as a half and not as 50 or 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT ServiceName, Price, Duration FROM Services WHERE Price < 1")),
              TextList({"Aroma's Massage|0.5|240"}));
    // After a save the tab is ready for a new service. The id of 0 matters most, as a kept id
    // would make the next save overwrite the service just stored.
    EXPECT_EQ(w->lblServiceID->text(), QStringLiteral("0"));
    EXPECT_EQ(w->txtPriceS->text(), QStringLiteral(".00"));
    EXPECT_EQ(w->cboCategoryS->currentIndex(), -1);
    EXPECT_EQ(column(w->grdServices, 1), TextList({"Aroma's Massage", "back Massage", "Facial"}));
}

// Each refusal names the first thing missing, and the test then supplies only that, so the
// messages fix the order of the checks: name, category, location, duration, price. Later saves
// reuse what is still in the boxes, which shows that no refusal cleared them.
TEST_P(frmTimedServiceSetupTest, AServiceSaveChecksInOrderAndARefusedOrFailedSaveKeepsWhatWasTyped)
{
    addOther("TService", QStringLiteral("Massage"));
    addOther("TSVenue", QStringLiteral("Room 1"));
    const auto w = openOn(3);
    const auto save = [&] { return nextBox([&] { w->cmdSaveS_Click(); }); };
    EXPECT_EQ(save(), QStringLiteral("The Service Name is Required.  Thank you."));
    w->txtNameS->setText(QStringLiteral("Chef's Facial"));
    EXPECT_EQ(save(), QStringLiteral("Must select a Category for this Service."));
    choose(w->cboCategoryS, QStringLiteral("Massage"));
    EXPECT_EQ(save(), QStringLiteral("Must select a Location for this Service."));
    choose(w->cboVenueS, QStringLiteral("Room 1"));
    EXPECT_EQ(save(), QStringLiteral("Must select a Duration for this Service."));
    choose(w->cboDurationS, QStringLiteral("30"));
    // "twelve" is no number, and 1e309 is beyond the largest double, about 1.8e308. Both get as
    // far as InsertService and come back as its error box, still without a record.
    for (const char* price : {"twelve", "1e309"}) {
        w->txtPriceS->setText(QLatin1String(price));
        EXPECT_TRUE(save().contains(QStringLiteral("InsertService of Module modDatabaseTS"))) << price;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Services")), 0) << price;
    }
    // A negative price, or one beyond the box's ten characters however briefly typed, is told by name.
    for (const char* price : {"-5", "-0.01", "1e22", "1e18", "10000000"}) {
        w->txtPriceS->setText(QLatin1String(price));
        EXPECT_TRUE(save().contains(QStringLiteral(" is not taken: the Price must be "))) << price;
        EXPECT_EQ(w->focusWidget(), w->txtPriceS);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Services")), 0) << price;
    }
    w->txtPriceS->setText(QStringLiteral("45"));
    {
        // The table is away only inside this block, so the insert itself fails after all checks
        // have passed. Once the block is left, the same save is tried again with nothing typed
        // anew.
        const MissingTable away(db(), QStringLiteral("Services"));
        EXPECT_TRUE(save().contains(QStringLiteral("Occurred at:  InsertService of Module modDatabaseTS")));
    }
    EXPECT_EQ(w->txtNameS->text(), QStringLiteral("Chef's Facial"));
    EXPECT_EQ(w->cboVenueS->currentText(), QStringLiteral("Room 1"));
    prompt.clear();
    w->cmdSaveS_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT ServiceName, Price, Duration FROM Services")),
              TextList({"Chef's Facial|45|30"}));
}

// Editing a pick list from the services tab can make the box's choice stale. A changed list is
// refilled and its choice dropped, while an unchanged list must leave the choice alone.
TEST_P(frmTimedServiceSetupTest, APickListEditRefillsItsBoxAndTheSaveThenAsksForTheCategoryAgain)
{
    addOther("TService", QStringLiteral("Massage"));
    addOther("TSVenue", QStringLiteral("Room 1"));
    const auto w = openOn(3);
    choose(w->cboCategoryS, QStringLiteral("Massage"));
    // Stands in for the user in the list editor, which opens inside cmdOther_Click and so must be
    // prepared before it. Index 0 opens the category list and index 1 the locations.
    prompt.onModal([](QObject* window) {
        if (const frmOtherData* editor = AddInPickListEditor(window, QStringLiteral("Body Wrap")))
            EXPECT_EQ(editor->list(), QStringLiteral("TService"));
        return 0;
    });
    w->cmdOther_Click(0);
    EXPECT_EQ(w->cboCategoryS->count(), 2);
    EXPECT_EQ(w->cboCategoryS->itemText(0), QStringLiteral("Body Wrap"));
    // The old index 0 was Massage and is now Body Wrap. Keeping the index would have moved the
    // service to another category without a word, so nothing is chosen.
    EXPECT_EQ(w->cboCategoryS->currentIndex(), -1);
    // The location list was not changed: the box keeps its choice.
    choose(w->cboVenueS, QStringLiteral("Room 1"));
    prompt.onModal([](QObject*) { return 0; });
    w->cmdOther_Click(1);
    EXPECT_EQ(w->cboVenueS->currentText(), QStringLiteral("Room 1"));
    w->txtNameS->setText(QStringLiteral("Wrap"));
    // The name is filled and the location still chosen, so the question for the category shows
    // that only the refilled box lost its choice.
    EXPECT_EQ(nextBox([&] { w->cmdSaveS_Click(); }), QStringLiteral("Must select a Category for this Service."));
}

// Takes the delete through its three answers: nothing chosen, still booked, and done. The second
// service is there to show that neither a refusal nor the delete touches it.
TEST_P(frmTimedServiceSetupTest, AServiceIsDeletedOnlyWhenChosenAndUnbooked)
{
    const qint32 massage = addOther("TService", QStringLiteral("Massage"));
    const qint32 facial = addService(QStringLiteral("Facial"), massage);
    addService(QStringLiteral("Wrap"), massage);
    const qint32 ann = addProvider(QStringLiteral("Ann"), {}, false);
    link(ann, QStringLiteral("Facial"));
    book(ann, facial);
    // Booked twice so that the number in the message is a real count and not just a sign that some
    // booking exists.
    book(ann, facial);
    const auto w = openOn(3);
    EXPECT_EQ(nextBox([&] { w->cmdDeleteS_Click(); }), QStringLiteral("Please select the Service to Delete."));
    w->grdServices->setMouseCell(1, 1);
    w->grdServices_Click();
    ASSERT_EQ(w->lblServiceID->text().toInt(), facial);
    EXPECT_EQ(nextBox([&] { w->cmdDeleteS_Click(); }),
              QStringLiteral("This Service has 2 Timed Services in the Database.  We will not be able to delete this "
                             "Service until all Timed Services have been deleted."));
    // The heading and both services: a refused delete takes nothing out of the list.
    EXPECT_EQ(w->grdServices->Rows(), 3);

    ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM TimedService")));
    // The links go by the stored name, not by an edited name box.
    w->txtNameS->setText(QStringLiteral("Wrap"));
    prompt.clear();
    w->cmdDeleteS_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(column(w->grdServices, 1), TextList({"Wrap"}));
    // Had the delete gone by the name box, which says Wrap at this point, Ann's link to Facial
    // would still be here.
    EXPECT_EQ(links(ann), QStringList());
    EXPECT_EQ(w->lblServiceID->text(), QStringLiteral("0"));
}

// Builds a week in the schedule grid, stores it and loads it again. cmdSaveP_Click takes the
// button's index: 0 is Set Day, 1 is Set All and 2 stores the provider. The grid has a row for
// each day from Sunday in row 1, with start, end, meal start and meal end in columns 1 to 4.
TEST_P(frmTimedServiceSetupTest, SetDayAndSetAllFillTheTickedDaysAndTheSaveStoresTheWeekAtItsWidths)
{
    const auto w = openOn(4);
    setTimes(*w, TextList({"09", "00", "17", "30", "12", "00", "12", "40"}));
    EXPECT_EQ(w->lblEndP->text(), QStringLiteral("17:30"));
    // Before any click Set Day takes Sunday, when ticked.
    EXPECT_EQ(nextBox([&] { w->cmdSaveP_Click(0); }),
              QStringLiteral("The Provider is not scheduled to work on this day of the week.  Thank you."));
    tick(*w, {1});
    EXPECT_EQ(w->lblWS->text(), QStringLiteral("1000000"));
    w->cmdSaveP_Click(0);
    EXPECT_EQ(w->grdSchedule->TextMatrix(1, 2), QStringLiteral("17:30"));

    // Set All with Monday and Friday: their rows get the times, the rest are emptied.
    tick(*w, {2, 6});
    EXPECT_EQ(w->lblWS->text(), QStringLiteral("0100010"));
    w->cmdSaveP_Click(1);
    // Sunday was filled a moment ago and is empty now: Set All clears the days that are not ticked
    // and does not just skip them.
    EXPECT_EQ(column(w->grdSchedule, 1), TextList({"", "09:00", "", "", "", "09:00", ""}));
    // Wednesday is ticked but gets a day without meal, as the desk clears it; Thursday carries
    // hours without being ticked.
    tick(*w, {2, 4, 6});
    setTimes(*w, TextList({"08", "00", "16", "00", "00", "00", "00", "00"}));
    // The click on row 4 makes Wednesday the day that Set Day works on. Without it the times would
    // go to the day chosen before.
    w->grdSchedule->setMouseCell(4, 2);
    w->grdSchedule_Click();
    w->cmdSaveP_Click(0);
    w->grdSchedule->setTextMatrix(4, 3, QString());
    w->grdSchedule->setTextMatrix(5, 1, QStringLiteral("10:00"));
    w->grdSchedule->setTextMatrix(5, 2, QString());
    // The leading spaces are kept when stored, so the later lookups need them too. The empty
    // commission is stored as 0.
    typeProvider(*w, QStringLiteral("  D'Arcy"), 1, QString());
    prompt.clear();
    w->cmdSaveP_Click(2);
    EXPECT_TRUE(prompt.messages().isEmpty());
    // Five spaces, the width of a time such as 09:00. A day without a time takes up this room, so
    // the days after it keep their place.
    const QString b = QStringLiteral("     ");
    // The four time fields hold seven times of five characters, 35 in all, with day n starting at
    // (n - 1) * 5. Wednesday's 08:00 thus starts at 15. Thursday keeps its start of 10:00 although
    // it is not ticked: the ticks are stored separately, as 0101010.
    EXPECT_EQ(storedWeek(QStringLiteral("  D'Arcy")),
              QStringLiteral("0101010|") + b + QStringLiteral("09:00") + b + QStringLiteral("08:00") +
                  QStringLiteral("10:00") + QStringLiteral("09:00") + b + QLatin1Char('|') + b +
                  QStringLiteral("17:30") + b + QStringLiteral("16:00") + b + QStringLiteral("17:30") + b +
                  QLatin1Char('|') + b + QStringLiteral("12:00") + b + b + b + QStringLiteral("12:00") + b +
                  QLatin1Char('|') + b + QStringLiteral("12:40") + b + b + b + QStringLiteral("12:40") + b);
    // A provider saved for the first time is set to perform all services, though nothing on this
    // tab was chosen for it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Providers WHERE AllServices = 1 AND Commission = 0")), 1);
    // The tab is cleared and the list holds the new provider.
    EXPECT_EQ(w->lblWS->text(), QStringLiteral("0000000"));
    EXPECT_EQ(w->txtNameP->text(), QString());
    EXPECT_EQ(items(w->lstProvider), TextList({"  D'Arcy"}));
    EXPECT_EQ(w->lblProviderID->text(), QStringLiteral("0"));

    // Chosen again, the week comes back as stored.
    w->lstProvider->setCurrentRow(0);
    EXPECT_EQ(w->txtNameP->text(), QStringLiteral("  D'Arcy"));
    EXPECT_TRUE(w->optGender[1]->isChecked());
    EXPECT_EQ(w->txtCommission->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblWS->text(), QStringLiteral("0101010"));
    // Days without a time come back as the five stored spaces, not as the empty text that Set All
    // leaves in the grid.
    EXPECT_EQ(column(w->grdSchedule, 1), (QStringList{b, QStringLiteral("09:00"), b, QStringLiteral("08:00"),
                                                      QStringLiteral("10:00"), QStringLiteral("09:00"), b}));
}

// The first half goes through the checks of a new provider, the second through a failed and then a
// good save of an existing one. Bob is stored beforehand with two schedules so that there is
// something a failed save could damage.
TEST_P(frmTimedServiceSetupTest, AProviderSaveChecksInOrderAndARefusedOrFailedSaveKeepsTheTab)
{
    const qint32 bob = addProvider(QStringLiteral("Bob"), MakeWeek({{2, Hours("09:00", "17:00")}}), false, 0, 10);
    addSchedule(bob, QStringLiteral("2030/03/01"), kOpenEndDate, WeekSchedule());
    // This schedule has a name where the other has an end date. The list of dates must leave it
    // out, which is why only 9999/12/31 is expected once Bob is loaded.
    addSchedule(bob, kMasterStartDate, QStringLiteral("Summer"), WeekSchedule());
    const auto w = openOn(4);
    const auto save = [&] { return nextBox([&] { w->cmdSaveP_Click(2); }); };
    // A name of spaces alone counts as missing, although spaces in front of a real name are kept.
    w->txtNameP->setText(QStringLiteral("   "));
    EXPECT_EQ(save(), QStringLiteral("The Provider is Required.  Thank you."));
    w->txtNameP->setText(QStringLiteral("O'Brien"));
    EXPECT_EQ(save(), QStringLiteral("You must select the Provider Gender to continue."));
    EXPECT_EQ(prompt.messages().value(0).title, QStringLiteral("Form Incomplete"));
    EXPECT_EQ(prompt.messages().value(0).icon, Prompt::Icon::Information);
    w->optGender[0]->setChecked(true);
    // A lone minus sign is no number, and 1e309 is one too large for a double. The values in the
    // next loop are proper numbers but out of range, and get a different message that names the
    // limits.
    for (const char* commission : {"-", "1e309"}) {
        w->txtCommission->setText(QLatin1String(commission));
        EXPECT_EQ(save(), QStringLiteral("Please enter the Commission Percentage as a number.  Thank you."));
    }
    for (const char* commission : {"-5", "-0.01", "1e18", "1000"}) {
        w->txtCommission->setText(QLatin1String(commission));
        EXPECT_TRUE(save().contains(QStringLiteral(" is not taken: the Commission Percentage must be "))) << commission;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Providers")), 1);

    // Bob loaded, renamed, and his save fails: the box, and the tab as typed.
    w->lstProvider->setCurrentRow(0);
    EXPECT_EQ(w->lblProviderID->text().toInt(), bob);
    EXPECT_EQ(w->txtCommission->text(), QStringLiteral("10"));
    EXPECT_EQ(column(w->grdScheduleDates, 1), TextList({"9999/12/31"}));
    w->txtNameP->setText(QStringLiteral("Bob's"));
    {
        // The failure is reported from UpdateProvider and not from an insert, since a stored
        // provider is chosen.
        const MissingTable away(db(), QStringLiteral("Providers"));
        EXPECT_TRUE(save().contains(QStringLiteral("Occurred at:  UpdateProvider of Module modDatabaseTS")));
    }
    EXPECT_EQ(w->txtNameP->text(), QStringLiteral("Bob's"));
    // The id must survive the failure. If it fell back to 0, trying again would add a second
    // provider instead of renaming Bob.
    EXPECT_EQ(w->lblProviderID->text().toInt(), bob);
    prompt.clear();
    w->cmdSaveP_Click(2);
    EXPECT_TRUE(prompt.messages().isEmpty());
    // One record, and its AllServices is still 0: the setting that a new provider gets is not
    // given again on a change.
    EXPECT_EQ(rows(QStringLiteral("SELECT ProviderName, AllServices FROM Providers")), TextList({"Bob's|0"}));
    EXPECT_EQ(items(w->lstProvider), TextList({"Bob's"}));
}

// Ann and Bob are given the same link and schedule, and only Ann has bookings. Her delete is
// refused, and after Bob's the records that are left must be hers.
TEST_P(frmTimedServiceSetupTest, AProviderIsDeletedOnlyWhenChosenAndUnbookedWithItsLinksAndSchedules)
{
    const qint32 ann = addProvider(QStringLiteral("Ann"), {}, false);
    const qint32 bob = addProvider(QStringLiteral("Bob"), {}, false);
    const qint32 facial = addService(QStringLiteral("Facial"));
    for (qint32 provider : {ann, bob}) {
        link(provider, QStringLiteral("Facial"));
        addSchedule(provider, QStringLiteral("2030/03/01"), kOpenEndDate, WeekSchedule());
    }
    for (int i = 0; i < 3; ++i)
        book(ann, facial);
    const auto w = openOn(4);
    EXPECT_EQ(nextBox([&] { w->cmdDeleteP_Click(); }), QStringLiteral("Please select the Provider to Delete."));
    w->lstProvider->setCurrentRow(0);
    EXPECT_EQ(nextBox([&] { w->cmdDeleteP_Click(); }),
              QStringLiteral("This provider has 3 Timed Services in the Database.  We will not be able to delete this "
                             "provider until all Timed Services have been deleted."));
    w->lstProvider->setCurrentRow(1);
    ASSERT_EQ(w->lblProviderID->text().toInt(), bob);
    prompt.clear();
    w->cmdDeleteP_Click();
    EXPECT_TRUE(prompt.messages().isEmpty());
    EXPECT_EQ(items(w->lstProvider), TextList({"Ann"}));
    EXPECT_EQ(w->lblProviderID->text(), QStringLiteral("0"));
    EXPECT_EQ(links(bob), QStringList());
    // Two schedules were stored, one for each provider, so one left means that Bob's went with him
    // and Ann's stayed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ProviderSchedule")), 1);
}

TEST_P(frmTimedServiceSetupTest, EachSetUpTabWorksOnTheRecordItKeptWhateverItsHiddenLabelsSay)
{
    // Each tab is shown 'Kept' the way the desk chooses it; its hidden labels are then made to name
    // 'Decoy' (and the providers tab's days every day); what the tab stores or deletes is still Kept's.
    struct Case
    {
        const char* tab;
        // Receives the ids of the two providers made for the case. The two service cases leave
        // them unnamed, because they add services of their own called Kept and Decoy.
        std::function<void(frmTimedService& w, qint32 kept, qint32 decoy)> run;
    };
    const auto providerNames = [this] { return rows(QStringLiteral("SELECT ProviderName FROM Providers ORDER BY 1")); };
    const auto serviceNames = [this] { return rows(QStringLiteral("SELECT ServiceName FROM Services ORDER BY 1")); };
    const Case cases[] = {
        {"services: save",
         [&](frmTimedService& w, qint32, qint32) {
             const qint32 spa = addOther("TService", QStringLiteral("Spa"));
             const qint32 room = addOther("TSVenue", QStringLiteral("Room"));
             const qint32 kept = addService(QStringLiteral("Kept"), spa, room);
             const qint32 decoy = addService(QStringLiteral("Decoy"), spa, room);
             w.tbsTab->setCurrentIndex(2);
             // column() leaves out the heading, so the index found is one less than the grid's
             // row. The row is searched for by name because the list is sorted and Decoy comes
             // first.
             w.grdServices->setMouseCell(int(column(w.grdServices, 1).indexOf(QStringLiteral("Kept"))) + 1, 1);
             w.grdServices_Click();
             // Written after the click, since the click fills this label itself. The same order
             // holds in the other cases.
             w.lblServiceID->setText(QString::number(decoy));
             w.txtNameS->setText(QStringLiteral("Kept again"));
             w.cmdSaveS_Click();
             EXPECT_EQ(serviceNames(), TextList({"Decoy", "Kept again"}));
             EXPECT_EQ(
                 rows(QStringLiteral("SELECT ServiceName FROM Services WHERE ServicesID = ") + QString::number(kept)),
                 TextList({"Kept again"}));
         }},
        {"services: delete",
         [&](frmTimedService& w, qint32, qint32) {
             addService(QStringLiteral("Kept"));
             const qint32 decoy = addService(QStringLiteral("Decoy"));
             w.tbsTab->setCurrentIndex(2);
             w.grdServices->setMouseCell(int(column(w.grdServices, 1).indexOf(QStringLiteral("Kept"))) + 1, 1);
             w.grdServices_Click();
             w.lblServiceID->setText(QString::number(decoy));
             w.cmdDeleteS_Click();
             EXPECT_EQ(serviceNames(), TextList({"Decoy"}));
         }},
        {"providers: save with the ticked days",
         [&](frmTimedService& w, qint32 kept, qint32 decoy) {
             w.tbsTab->setCurrentIndex(3);
             w.lstProvider->setCurrentRow(int(items(w.lstProvider).indexOf(QStringLiteral("Kept"))));
             // The days are ticked first and the label is then made to say the whole week. The
             // stored 0010000 shows that the save takes the ticks, here Tuesday alone.
             tick(w, {3});
             w.lblProviderID->setText(QString::number(decoy));
             w.lblWS->setText(QStringLiteral("1111111"));
             typeProvider(w, QStringLiteral("Kept again"), 1, QStringLiteral("5"));
             w.cmdSaveP_Click(2);
             EXPECT_EQ(providerNames(), TextList({"Decoy", "Kept again"}));
             EXPECT_EQ(storedWeek(QStringLiteral("Kept again")).section(QLatin1Char('|'), 0, 0),
                       QStringLiteral("0010000"));
             EXPECT_EQ(rows(QStringLiteral("SELECT ProviderName FROM Providers WHERE ProvidersID = ") +
                            QString::number(kept)),
                       TextList({"Kept again"}));
         }},
        {"providers: delete",
         [&](frmTimedService& w, qint32, qint32 decoy) {
             w.tbsTab->setCurrentIndex(3);
             w.lstProvider->setCurrentRow(int(items(w.lstProvider).indexOf(QStringLiteral("Kept"))));
             w.lblProviderID->setText(QString::number(decoy));
             w.cmdDeleteP_Click();
             EXPECT_EQ(providerNames(), TextList({"Decoy"}));
         }},
        {"provider services: save",
         [&](frmTimedService& w, qint32 kept, qint32 decoy) {
             addService(QStringLiteral("Facial"));
             w.tbsTab->setCurrentIndex(4);
             // The box carries the provider's id as item data, so the entry is found by id and not
             // by its name or place.
             w.cboProvider->setCurrentIndex(w.cboProvider->findData(kept));
             w.lblProvidersID->setText(QString::number(decoy));
             w.lstCategories->item(0)->setSelected(true);
             w.lstCategories_DblClick();
             w.cmdSave_Click(3);
             EXPECT_EQ(links(kept), TextList({"Facial"}));
             EXPECT_EQ(links(decoy), QStringList());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        // The cases share one database and expect exactly Kept and Decoy in the lists, so the
        // records of the case before have to go first.
        for (const char* table : {"EvConText", "ProviderSchedule", "Providers", "Services", "Other"})
            ASSERT_TRUE(Sql::exec(db(), QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        const qint32 kept = addProvider(QStringLiteral("Kept"), {}, false);
        const qint32 decoy = addProvider(QStringLiteral("Decoy"), {}, false);
        // Opened on the first tab, with the case switching to its own tab later. That way the tab
        // is filled after the case has added its services.
        const auto w = openOn(1);
        prompt.clear();
        c.run(*w, kept, decoy);
        EXPECT_TRUE(prompt.messages().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// One provider performs all services and the other has a list, and the test moves between them. It
// ends by making the second one perform all, which must remove the links it stored earlier.
TEST_P(frmTimedServiceSetupTest, TheProviderServicesTabMovesSavesAndFollowsARenamedService)
{
    const qint32 spa = addOther("TService", QStringLiteral("Spa"));
    const qint32 room = addOther("TSVenue", QStringLiteral("Room"));
    for (const char* name : {"Aroma", "Back", "Facial", "Wrap"})
        addService(QLatin1String(name), spa, room);
    const qint32 ann = addProvider(QStringLiteral("Ann"), {}, true);
    const qint32 bob = addProvider(QStringLiteral("Bob"), {}, false);
    link(bob, QStringLiteral("Facial"));
    link(bob, QStringLiteral("Aroma"));
    const auto w = openOn(5);

    w->cboProvider->setCurrentIndex(w->cboProvider->findData(ann));
    EXPECT_EQ(w->lblProvidersID->text().toInt(), ann);
    EXPECT_TRUE(w->chkAll->isChecked());
    // For a provider who performs all services the lists are locked, with all services on the left
    // and none selected, since there are no single links to show.
    EXPECT_FALSE(w->lstCategories->isEnabled());
    EXPECT_EQ(items(w->lstCategories), TextList({"Aroma", "Back", "Facial", "Wrap"}));
    EXPECT_EQ(items(w->lstSelected), QStringList());

    w->cboProvider->setCurrentIndex(w->cboProvider->findData(bob));
    EXPECT_FALSE(w->chkAll->isChecked());
    EXPECT_TRUE(w->lstSelected->isEnabled());
    EXPECT_EQ(items(w->lstCategories), TextList({"Back", "Wrap"}));
    // Selected services stand in the order in which they were linked, Facial before Aroma, and not
    // by name. Those on the left are the services not linked.
    EXPECT_EQ(items(w->lstSelected), TextList({"Facial", "Aroma"}));
    // Double-clicks move the chosen entry to the end of the other list; none chosen, nothing.
    w->lstSelected->clearSelection();
    w->lstSelected_DblClick();
    EXPECT_EQ(w->lstSelected->count(), 2);
    // Facial moves to the end of the left list, giving Back, Wrap, Facial. Item 1 is then Wrap,
    // which moves to the end of the right list. That leaves Back and Facial on the left, Aroma and
    // Wrap on the right.
    w->lstSelected->item(0)->setSelected(true);
    w->lstSelected_DblClick();
    w->lstCategories->item(1)->setSelected(true);
    w->lstCategories_DblClick();
    EXPECT_EQ(items(w->lstCategories), TextList({"Back", "Facial"}));
    EXPECT_EQ(items(w->lstSelected), TextList({"Aroma", "Wrap"}));
    w->cmdSave_Click(3);
    EXPECT_EQ(links(bob), TextList({"Aroma", "Wrap"}));

    // Renamed on the services tab, Wrap stays Bob's.
    w->tbsTab->setCurrentIndex(2);
    // The four services share a category and so stand by name, which puts Wrap in row 4. The
    // ASSERT below guards this, as the rename would otherwise hit another service.
    w->grdServices->setMouseCell(4, 1);
    w->grdServices_Click();
    ASSERT_EQ(w->txtNameS->text(), QStringLiteral("Wrap"));
    w->txtNameS->setText(QStringLiteral("Body Wrap"));
    prompt.clear();
    w->cmdSaveS_Click();
    ASSERT_TRUE(prompt.messages().isEmpty()) << prompt.texts().join(QLatin1Char('\n')).toStdString();
    w->tbsTab->setCurrentIndex(4);
    // Ann is chosen first so that choosing Bob is a change. If he were still the current entry, no
    // signal would come and the list would keep the old name.
    w->cboProvider->setCurrentIndex(w->cboProvider->findData(ann));
    w->cboProvider->setCurrentIndex(w->cboProvider->findData(bob));
    EXPECT_EQ(items(w->lstSelected), TextList({"Aroma", "Body Wrap"}));

    // Able to perform all: the links go and the names left in the list are not stored.
    w->chkAll->setChecked(true);
    EXPECT_FALSE(w->lstSelected->isEnabled());
    w->cmdSave_Click(3);
    EXPECT_EQ(links(bob), QStringList());
    EXPECT_EQ(count(QStringLiteral("SELECT AllServices FROM Providers WHERE ProviderName = 'Bob'")), 1);
}

// The cases above are TEST_P and need their suite instantiated to run, so a fixture added to this
// file would need a line of its own.
QUORVEL_DB_TEST_SUITE(frmTimedServiceSetupTest);

} // namespace
