// The logbook links of the timed-service categories and the text they give a booking's entry.
#include "TimedServicesFixture.h"

#include <timedservices/TSLogText.h>

#include <gtest/gtest.h>

namespace {

QString logText(const char* text)
{
    return QLatin1String(text);
}

// A category with the lines Guest:, Treatment:, Room & Bed:, Therapist:, Notes: in slots 0, 1,
// 2, 4 and 5 (slot 3 empty), linked so that the service name goes to Treatment:.
TSLogLinkPanel Panel(std::initializer_list<std::pair<int, const char*>> mappings)
{
    TSLogLinkPanel panel;
    panel.logType = logText("Spa");
    panel.labels[0] = logText("Guest:");
    panel.labels[1] = logText("Treatment:");
    panel.labels[2] = logText("Room & Bed:");
    panel.labels[4] = logText("Therapist:");
    panel.labels[5] = logText("Notes:");
    for (int k = 0; k < kTSLinkDetails; ++k)
        panel.captions[k] = kTSLinkCaptions.at(k);
    for (const auto& [position, label] : mappings)
        panel.mapped[position - 1] = QLatin1String(label);
    return panel;
}

TSLogValues Details()
{
    return {logText("Massage"), logText("Garden"),     logText("Bea"),   logText("Female"),   logText(".10"),
            logText("5"),       logText("60 Minutes"), logText("80.00"), logText("10:00 AM"), logText("Quiet\nroom")};
}

TEST(TSLogTextTest, TheBookingsDetailsGoOnTheirLinesInTheCategorysOrder)
{
    struct Case
    {
        const char* name;
        TSLogLinkPanel panel;
        TSLogValues details;
        const char* text;
    };
    TSLogValues blankGratuity = Details();
    blankGratuity[5] = logText("  ");
    TSLogValues crlf = Details();
    crlf[9] = logText("a\r\nb");
    TSLogLinkPanel noCaption = Panel({{1, "Treatment:"}});
    noCaption.captions[0].clear();
    const Case cases[] = {
        {"positions in slot order", Panel({{3, "Therapist:"}, {1, "Treatment:"}}), Details(),
         "Treatment: Massage\r\nTherapist: Bea\r\n"},
        {"a later position wins the same line", Panel({{1, "Treatment:"}, {3, "Treatment:"}}), Details(),
         "Treatment: Bea\r\n"},
        {"nothing mapped", Panel({}), Details(), ""},
        {"a blank value is left out", Panel({{6, "Notes:"}}), blankGratuity, ""},
        {"line breaks become bare line feeds", Panel({{10, "Notes:"}}), crlf, "Notes: a\nb\r\n"},
        {"instructions keep their line feed", Panel({{10, "Notes:"}}), Details(), "Notes: Quiet\nroom\r\n"},
        {"a doubled ampersand shows single", Panel({{2, "Room & Bed:"}}), Details(), "Room & Bed: Garden\r\n"},
        {"the duration's minutes", Panel({{7, "Guest:"}}), Details(), "Guest: 60 Minutes\r\n"},
        {"a position without its caption carries nothing", noCaption, Details(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildTSLogText(c.panel, c.details), logText(c.text)) << c.name;

    TSLogLinkPanel doubled = Panel({{2, "Room && Bed:"}});
    doubled.labels[2] = logText("Room && Bed:");
    EXPECT_EQ(BuildTSLogText(doubled, Details()), logText("Room & Bed: Garden\r\n"));
}

TEST(TSLogTextTest, AnUpdateReplacesTheLinesAndKeepsTheStampAndNotesByteForByte)
{
    const TSLogLinkPanel panel = Panel({{1, "Treatment:"}, {3, "Therapist:"}});
    TSLogValues details = Details();
    details[0] = logText("Facial");
    const QString stamp =
        logText(" (AB 2030/03/04 10:00 Entry was added by Timed Services.) ~~~ Called (CD 2030/03/05 09:00)");
    struct Case
    {
        const char* name;
        QString old;
        QString updated;
    };
    const Case cases[] = {
        {"lines the booking does not feed are kept",
         logText("Guest: Ann Lee\r\nTreatment: Massage\r\nTherapist: Bea\r\n") + stamp,
         logText("Guest: Ann Lee\r\nTreatment: Facial\r\nTherapist: Bea\r\n") + stamp},
        {"labels in other letter case are found", logText("GUEST: Ann\r\ntreatment: Massage\r\n") + stamp,
         logText("Guest: Ann\r\nTreatment: Facial\r\nTherapist: Bea\r\n") + stamp},
        {"a value holding a label-like word",
         logText("Guest: Therapist: Bob (friend)\r\nTreatment: Massage\r\n") + stamp,
         logText("Guest: Therapist: Bob (friend)\r\nTreatment: Facial\r\nTherapist: Bea\r\n") + stamp},
        {"a text without lines is kept whole after the new ones", stamp,
         logText("Treatment: Facial\r\nTherapist: Bea\r\n") + stamp},
        {"a last line without its line end", logText("Treatment: Massage"),
         logText("Treatment: Facial\r\nTherapist: Bea\r\n")},
        {"a last line running into the stamp", logText("Guest: Ann (VIP)") + stamp,
         logText("Guest: Ann (VIP)\r\nTreatment: Facial\r\nTherapist: Bea\r\n") + stamp},
        {"an empty text", QString(), logText("Treatment: Facial\r\nTherapist: Bea\r\n")},
    };
    for (const Case& c : cases) {
        const TSOldLogText old = TakeBackTSLogText(panel, c.old);
        EXPECT_EQ(BuildTSLogText(panel, details, old.boxes) + old.tail, c.updated) << c.name;
    }
}

class TSLogLinksTest : public TimedServicesFixture
{
protected:
    void TearDown() override
    {
        gLanguageID = 0;
        TimedServicesFixture::TearDown();
    }
    qint32 addCategory(const QString& name, const QStringList& labels)
    {
        const auto id =
            Sql::insertId(db(), QStringLiteral("INSERT INTO LogType (LogType) VALUES (?) RETURNING LogTypeID"), {name});
        EXPECT_TRUE(id);
        for (int i = 0; i < labels.size(); ++i)
            EXPECT_TRUE(Sql::exec(db(),
                                  QStringLiteral("INSERT INTO DEDesign (LogTypeID, SequenceNo, LabelText) VALUES (?, "
                                                 "?, ?)"),
                                  {*id, i, labels.at(i)}));
        return qint32(id.value_or(0));
    }
};

TEST_P(TSLogLinksTest, ALinkIsSavedReloadedAndChangedInItsOneRow)
{
    const qint32 spa = addOther("TService", QStringLiteral("Spa"));
    const qint32 first = addCategory(QStringLiteral("Spa Visits"), {logText("Treatment:"), logText("Therapist:")});
    const qint32 second = addCategory(QStringLiteral("Wellness"), {logText("What:")});
    TSLogLink link;
    link.categoryId = spa;
    link.categoryName = QStringLiteral("Spa");
    link.logTypeId = first;
    link.logType = QStringLiteral("Spa Visits");
    link.elements[0] = logText("Treatment:");
    link.elements[2] = logText("Therapist:");
    const TSInsertResult inserted = InsertTSLogLink(link);
    ASSERT_TRUE(inserted.status.ok()) << inserted.status.error.text().toStdString();

    auto loaded = GetTSLogLink(spa);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->linkId, inserted.id);
    EXPECT_EQ(loaded->languageCode, logText("0"));
    EXPECT_EQ(loaded->captions[9], logText("Special Instructions:"));
    EXPECT_EQ(loaded->captions[10], QString());
    EXPECT_EQ(loaded->elements[2], logText("Therapist:"));

    loaded->logTypeId = second;
    loaded->logType = QStringLiteral("Wellness");
    loaded->elements = {};
    loaded->elements[0] = logText("What:");
    ASSERT_TRUE(UpdateTSLogLink(*loaded).ok());
    EXPECT_EQ(rows(QStringLiteral("SELECT IFTranslateID, LogType, LogTypeID, DEElement1, DEElement3, TypeOfRequest "
                                  "FROM IFTranslate")),
              QStringList({QString::number(inserted.id) + QStringLiteral("|Wellness|") + QString::number(second) +
                           QStringLiteral("|What:||Spa")}));

    const auto panel = LoadTSLogLinkPanel(spa, 0);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->logType, logText("Wellness"));
    EXPECT_EQ(panel->mapped[0], logText("What:"));

    Sql::exec(db(), QStringLiteral("DELETE FROM IFTranslate"));
    TSLogLink gone = *loaded;
    EXPECT_FALSE(UpdateTSLogLink(gone).ok());
}

TEST_P(TSLogLinksTest, ABookingUsesTheLinkOfThePrintLanguageAndFallsBackToLanguageZero)
{
    const qint32 spa = addOther("TService", QStringLiteral("Spa"));
    const qint32 english = addCategory(QStringLiteral("Spa Visits"), {logText("Treatment:")});
    const qint32 french = addCategory(QStringLiteral("Visites"), {logText("Soin:")});
    const auto addLink = [&](const char* language, qint32 logType, const QString& name) {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO IFTranslate (TypeOfInterface, LanguageCode, CategoryID, "
                                             "LogTypeID, LogType, IFDE1) VALUES ('TimedService', ?, ?, ?, ?, "
                                             "'Service Name:')"),
                              {QLatin1String(language), spa, logType, name}));
    };
    addLink("0", english, QStringLiteral("Spa Visits"));
    EXPECT_EQ(LoadTSLogLinkPanel(spa, 3)->logType, logText("Spa Visits"));
    addLink("3", french, QStringLiteral("Visites"));
    EXPECT_EQ(LoadTSLogLinkPanel(spa, 3)->logType, logText("Visites"));
    EXPECT_EQ(LoadTSLogLinkPanel(spa, 0)->logType, logText("Spa Visits"));
    // Another category's link is never borrowed.
    TSStoreStatus status;
    EXPECT_FALSE(LoadTSLogLinkPanel(addOther("TService", QStringLiteral("Golf")), 0, &status));
    EXPECT_TRUE(status.ok());
}

QUORVEL_DB_TEST_SUITE(TSLogLinksTest);

} // namespace
