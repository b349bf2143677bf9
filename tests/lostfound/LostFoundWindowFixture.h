/*
 * Prepares the surroundings that item window tests need and records what a window asks for. SetUp
 * fills the pick lists and replaces the shared item hooks with lambdas that write into this
 * fixture's members; a test then drives a window and reads those members. TearDown puts the
 * default hooks back.
 */
#pragma once

#include "LostFoundFixture.h"
#include "StaffLogon.h"

#include <common/modDatabaseOther.h>
#include <lostfound/LostFoundItemParts.h>
#include <printing/PrintRequest.h>
#include <startup/OptionReaders.h>

#include <QFile>

// The item windows' desk: the office's pick lists, the user's add-on rights, and the match
// window and print request recorded instead of shown.
class LostFoundWindowFixture : public LostFoundFixture
{
protected:
    void SetUp() override
    {
        LostFoundFixture::SetUp();
        gConciergeName = QStringLiteral("Ann Bell");
        gComputerName = QStringLiteral("DESK1");
        StoreLogonFlags(false, gRestricted);
        // The first text of each row is the OtherType, the other two its values, so the inner loop
        // starts at 1.
        const char* lists[][3] = {{"LFCategory", "Jewelry", "Clothing"},
                                  {"LFLocation", "Lobby", "Pool"},
                                  {"LFStorage", "Safe", "Closet"},
                                  {"Disposal", "Held", "Donated"}};
        for (const auto& list : lists) {
            for (int i = 1; i < 3; ++i)
                EXPECT_TRUE(Sql::exec(db(), QStringLiteral("INSERT INTO Other (OtherType, OtherValue) VALUES (?, ?)"),
                                      {QLatin1String(list[0]), QLatin1String(list[i])}));
        }
        LostFoundItemHooks& hooks = lostFoundItemHooks();
        // Rights in areas other than AddOns are refused, whatever the list holds.
        hooks.userRight = [this](const QString& area, int position) {
            return area == QLatin1String("AddOns") && rights.contains(position);
        };
        hooks.openMatch = [this](const MatchRequest& request, QWidget*) {
            requests.append(request);
            return matchRecorded;
        };
        // The context is copied at the moment of the request, so later changes to the registered
        // one do not alter it.
        hooks.showPrint = [this](const PrintAsk& ask) {
            printed.append(ask.reportTitle + QLatin1Char('|') + ask.reportName);
            printedContext = registeredPrintContext();
        };
    }
    void TearDown() override
    {
        // The lambdas hold this fixture's address, so they must not outlive it.
        lostFoundItemHooks() = defaultLostFoundItemHooks();
        gConciergeName.clear();
        gComputerName.clear();
        gAuthorized = false;
        LostFoundFixture::TearDown();
    }

    void setOption(const QString& key, const QString& value)
    {
        SetValueFromKey(key, value);
    }
    QString activityLog() const
    {
        QFile log(gNetworkPath + QStringLiteral("TheQRS.mdb"));
        // A log that cannot be opened reads as empty text.
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }

    QList<int> rights{10, 11};
    // A test sets this to choose the answer the window gets from the match hook.
    bool matchRecorded = false;
    QList<MatchRequest> requests;
    QStringList printed;
    PrintContext printedContext; // what the window handed with its last print request
};
