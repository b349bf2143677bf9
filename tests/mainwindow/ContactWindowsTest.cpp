// The contact area's windows that the main window plugs into other windows: the document links
// of a logbook entry and of a profile, and the contact manager's new logbook entry.
#include <contacts/ContactFormOpeners.h>
#include <contacts/frmContactDoc.h>
#include <logbook/LogbookHandOff.h>
#include <logbook/LogbookOpening.h>
#include <mainwindow/LogbookWindows.h>
#include <profiles/ProfileStore.h>
#include <profiles/ProfileWindow.h>

#include "MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

using ContactWindowsTest = MainWindowTest;

// The title and name the document-link window shows when it is opened.
std::function<int(QObject*)> recordLinkWindow(QStringList& shown)
{
    return [&shown](QObject* opened) {
        auto* links = qobject_cast<frmContactDoc*>(opened);
        shown << (links ? links->windowTitle() + QStringLiteral(" | ") + links->lblContactName->text() : QString());
        return 0;
    };
}

TEST_P(ContactWindowsTest, TheLinkWindowOfAnEntryOrAProfileShowsThatOwner)
{
    load();
    logOn(UserKind::Administrator);
    QStringList shown;
    prompt.onModal(recordLinkWindow(shown));
    LogbookWindowRequest request;
    request.window = QStringLiteral("frmContactDoc");
    request.logId = 41;
    request.firstName = QStringLiteral("Ann");
    request.lastName = QStringLiteral("Lee & Co");
    gCurrentTab = 0; // opened from the contact manager: the links are still the entry's
    OpenLogbookWindow(request, window.get());

    ProfileRecord profile;
    profile.firstName = QStringLiteral("Bo");
    profile.lastName = QStringLiteral("Diaz");
    const qint32 profileId = InsertProfile(profile);
    ASSERT_GT(profileId, 0);
    ASSERT_TRUE(profileWindowOpeners().showContactDoc);
    prompt.onModal(recordLinkWindow(shown));
    profileWindowOpeners().showContactDoc(window.get(), profileId);

    const QString user = gConciergeName;
    EXPECT_EQ(
        shown,
        (QStringList{QStringLiteral("Maintain Logbook Document Links - ") + user + QStringLiteral(" | Ann Lee & Co"),
                     QStringLiteral("Maintain Profile Document Links - ") + user + QStringLiteral(" | Bo Diaz")}));
}

TEST_P(ContactWindowsTest, TheContactManagerStartsANewCurrentEntryForItsContact)
{
    QList<LogbookOpening> openings;
    frmSearch::hooks().showLogbook = [&](const LogbookOpening& opening, LogbookListHost*) { openings << opening; };
    load();
    logOn(UserKind::Administrator);
    window->setWhich(LogSource::Archive);
    ASSERT_TRUE(contactFormOpeners().showNewLogbookEntry);
    contactFormOpeners().showNewLogbookEntry(nullptr, 23);
    ASSERT_EQ(openings.size(), 1);
    EXPECT_EQ(openings[0].pickedContactId, 23);
    EXPECT_EQ(openings[0].source, LogSource::Current);
    EXPECT_EQ(openings[0].logId, 0);
    EXPECT_EQ(openings[0].list, nullptr);
}

QUORVEL_DB_TEST_SUITE(ContactWindowsTest);

} // namespace
