/*
 * Checks the text that frmPrintLH gives for a custom title part of an itinerary. A stored kind and
 * value choose the text, which comes from the value itself, the guest's name, a profile preference
 * or the date. The fixture answers the settings and preferences through an OptionSource, and
 * title() stores one pair, opens a new window and asks for part 1. An unusable set-up must give an
 * empty text and one error box.
 */
#include <printing/frmPrintLH.h>

#include <common/Clock.h>

#include "ScriptedPrompt.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

class ItineraryTitleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(9, 30)); });
        OptionSource source;
        // Looks in the settings at the time of the call, so pairs that title() stores later are
        // seen. A key that is not stored gives the caller's default.
        source.valueFromKey = [this](const QString& key, const QString& defaultValue) {
            return settings.value(key, defaultValue);
        };
        // Knows a single answer, under the name without a colon. The case "Spouse Name:" thus
        // finds Maria only if the colon is taken off before the lookup.
        source.profilePreference = [](const QString& id, const QString& type) {
            if (id == u"42" && type == u"Spouse Name")
                return QStringLiteral("Maria");
            return QString();
        };
        SetReportOptionSource(source);
        request.printForm.present = true;
        request.printForm.selectedGuest = QStringLiteral("Mr John Smith");
        request.printForm.profileId = QStringLiteral("42");
    }
    void TearDown() override
    {
        // The source's function holds a pointer to this fixture, so it is replaced before the
        // fixture goes.
        SetReportOptionSource({});
        Clock::setNow({});
    }
    QString title(const QString& kind, const QString& value)
    {
        settings.insert(QStringLiteral("CustomItineraryType1"), kind);
        settings.insert(QStringLiteral("CustomItineraryValue1"), value);
        frmPrintLH window(request);
        return window.GetTitleText(1);
    }

    ScriptedPrompt prompt;
    QHash<QString, QString> settings;
    PrintRequest request;
};

TEST_F(ItineraryTitleTest, EachKindGivesItsText)
{
    // Kind 3 gives label and answer, kind 4 the answer alone. A preference without an answer still
    // prints its label, as in "Room Type: ". Kind 5 takes the value as a date pattern for the
    // fixed day, and 9 shows that a kind without a rule of its own gives the value back.
    const struct
    {
        QString kind;
        QString value;
        QString text;
    } cases[] = {
        {QStringLiteral("0"), QStringLiteral("ignored"), QString()},
        {QStringLiteral("1"), QString(), QStringLiteral("Mr John Smith")},
        {QStringLiteral("2"), QStringLiteral("  Welcome to Vienna  "), QStringLiteral("Welcome to Vienna")},
        {QStringLiteral("3"), QStringLiteral("Spouse Name:"), QStringLiteral("Spouse Name: Maria")},
        {QStringLiteral("3"), QStringLiteral("Spouse Name"), QStringLiteral("Spouse Name: Maria")},
        {QStringLiteral("3"), QStringLiteral("Room Type"), QStringLiteral("Room Type: ")},
        {QStringLiteral("4"), QStringLiteral("Spouse Name"), QStringLiteral("Maria")},
        {QStringLiteral("5"), QStringLiteral("DD.MM.YY"), QStringLiteral("05.03.24")},
        {QStringLiteral("5"), QStringLiteral("YYYY/MM/DD"), QStringLiteral("2024/03/05")},
        {QStringLiteral("9"), QStringLiteral("Bon voyage"), QStringLiteral("Bon voyage")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(title(c.kind, c.value), c.text) << c.kind.toStdString() << " " << c.value.toStdString();
    EXPECT_TRUE(prompt.texts().isEmpty());

    // Nothing stored: every part is empty.
    settings.clear();
    // The request still names a guest and a profile, so the empty texts come from the missing
    // settings alone.
    frmPrintLH window(request);
    for (qint16 part = 0; part < 3; ++part)
        EXPECT_EQ(window.GetTitleText(part), QString());
}

TEST_F(ItineraryTitleTest, AnUnusableSetUpShowsTheBoxAndGivesNothing)
{
    const auto failing = [this](const QString& kind, const QString& profileId, bool withWindow) {
        request.printForm.present = withWindow;
        request.printForm.profileId = profileId;
        // The answer is set before the title is asked for, because the box comes up during that
        // call.
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_EQ(title(kind, QStringLiteral("Spouse Name")), QString());
        ASSERT_EQ(prompt.texts().size(), 1);
        EXPECT_TRUE(prompt.texts().first().contains(QStringLiteral("Occurred at:  GetTitleText of Form frmPrintLH")));
        prompt.clear();
    };
    // In turn: a kind that is not a number, a profile id that is not a number, and a guest's name
    // wanted while no print form is present.
    failing(QStringLiteral("x"), QStringLiteral("42"), true);
    failing(QStringLiteral("4"), QStringLiteral("abc"), true);
    failing(QStringLiteral("1"), QStringLiteral("42"), false);
}

} // namespace
