// Every place that stores a panel line known to hold a card (a card line) keeps each card on it out
// of the clear, whatever else the line's label says and however many cards the line holds: the
// entry window enciphers them all and shows them masked, a group's entry set keeps them masked. The
// stored rows are read, and so are the database's own files, for the planted digits. A source sweep
// names every place that writes panel lines into a stored text, so a new one fails here until it is
// in the sweep.
#include "LogbookWindowFixture.h"
#include "StoredBytes.h"

#include <groups/GroupHandOffs.h>
#include <groups/GroupLogStore.h>
#include <groups/GroupStore.h>
#include <groups/frmGroupLog.h>
#include <common/frmInputBox.h>
#include <logbook/DataEntryPanel.h>
#include <startup/cards/CardViewerPassword.h>
#include <startup/modCryption.h>

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>

#include "CardKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A card line's label and what the desk typed on it, made of the cards planted for the case.
struct CardLineCase
{
    const char* name;
    const char* label;
    int cards;
    std::function<QString(const QList<PlantedCard>&)> typed;
};

const CardLineCase kCases[] = {
    {"two cards, a slash between", "Credit Card Number", 2,
     [](const QList<PlantedCard>& c) -> QString { return c[0].typed + QStringLiteral(" / ") + c[1].typed; }},
    {"taken by phone", "Credit Card (taken by phone)", 1,
     [](const QList<PlantedCard>& c) -> QString { return c[0].typed; }},
    {"label naming a tracking number", "Credit Card / Tracking", 1,
     [](const QList<PlantedCard>& c) -> QString { return c[0].digits + QStringLiteral(" exp 12/29"); }},
    {"a shipment's label after the card", "credit card", 1,
     [](const QList<PlantedCard>& c) -> QString { return c[0].digits + QStringLiteral(" Tracking Number"); }},
    {"three cards on three lines", "CREDIT CARDS ON FILE", 3,
     [](const QList<PlantedCard>& c) -> QString {
         return QStringLiteral("Visa ") + c[0].typed + QStringLiteral("\nMC ") + c[1].digits +
                QStringLiteral("\nDiscover ") + c[2].typed;
     }},
    {"no line labelled for a card", "Guarantee", 2,
     [](const QList<PlantedCard>& c) -> QString { return c[0].digits + QStringLiteral(" or ") + c[1].typed; }},
};

// The tables a save of either place writes the panel's lines to, or a copy of them.
const QStringList kWrittenTables{QStringLiteral("Logbook"),    QStringLiteral("LogText"),
                                 QStringLiteral("LogElement"), QStringLiteral("LogbookHistory"),
                                 QStringLiteral("Suspicious"), QStringLiteral("GroupLog")};

// The places that store a card line, each saving one panel of a category whose lines are the
// case's and "Notes": what it stores and what the desk then sees on the line.
class CardLinesStoredTest : public LogbookWindowTest
{
protected:
    struct Saved
    {
        QString text;  // the stored text of the entry or template
        QString shown; // the card line's value on the window after the save
        QString cipher;
        qint32 id = 0;
    };

    Saved saveInEntryWindow(const QString& category)
    {
        frmLogbook* w = open(fromLogbookTab({}, 0));
        w->txtLastName->setText(QStringLiteral("Smith"));
        w->txtFirstName->setText(QStringLiteral("Ann"));
        chooseCategory(category);
        w->DoDEPanel(false);
        w->dePanel->setValue(0, m_typed);
        w->dePanel->setValue(1, QStringLiteral("room 1204"));
        w->cmdSave_Click(0);
        Saved saved;
        saved.id = w->entry().logId;
        saved.text = storedText(saved.id);
        saved.shown = w->dePanel->value(0);
        saved.cipher = column(QStringLiteral("SELECT EncCC FROM Logbook WHERE LogID = ?"), {saved.id}).value(0);
        window.reset();
        return saved;
    }

    Saved saveInGroupEntrySet(const QString& category)
    {
        StoreLogonFlags(true, false);
        GroupRecord group;
        group.groupName = QStringLiteral("Medics");
        group.arrivalDate = {2024, 12, 20};
        group.departureDate = {2024, 12, 24};
        GroupLogOpening opening;
        opening.groupId = InsertGroup(group).value_or(0);
        opening.groupName = group.groupName;
        auto w = std::make_unique<frmGroupLog>(opening);
        w->Form_Load();
        w->txtLogName->setText(QStringLiteral("Guarantee"));
        w->cboTypes->setCurrentIndex(w->cboTypes->findText(category));
        w->cboTypes_Click();
        w->txtSelect[0]->setText(QStringLiteral("12/21/2024"));
        w->dePanel->setValue(0, m_typed);
        w->dePanel->setValue(1, QStringLiteral("room 1204"));
        w->cmdSave_Click(0);
        Saved saved;
        for (const QStringList& row : GetGroupLogsI(opening.groupId))
            saved.text += row.join(QLatin1Char('|'));
        saved.shown = w->dePanel->value(0);
        StoreLogonFlags(false, false);
        return saved;
    }

    QString m_typed;
};

TEST_P(CardLinesStoredTest, EveryCardOnACardLineIsKeptOutOfTheClearWhateverItsLabel)
{
    QString unreadable;
    int round = 0;
    for (const CardLineCase& c : kCases) {
        for (const bool screening : {false, true}) {
            for (const bool entryWindow : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (screening ? ", screening on" : ", screening off") +
                             (entryWindow ? ", entry window" : ", group entry set"));
                gCardScreening = screening;
                QList<PlantedCard> cards;
                QStringList traces;
                const QStringList prefixes{QStringLiteral("4"), QStringLiteral("51"), QStringLiteral("6011")};
                for (int i = 0; i < c.cards; ++i) {
                    cards << PlantCard(prefixes.at(i));
                    traces << cards.last().traces();
                }
                m_typed = c.typed(cards);
                const QString category = QStringLiteral("Card") + QString::number(++round);
                const qint32 type = addCategory(category);
                addLine(type, 0, QLatin1String(c.label));
                addLine(type, 1, QStringLiteral("Notes"));

                const Saved saved = entryWindow ? saveInEntryWindow(category) : saveInGroupEntrySet(category);
                ASSERT_TRUE(saved.text.contains(QLatin1String("Notes room 1204"))) << saved.text.toStdString();
                EXPECT_TRUE(prompt.modalWindows().isEmpty()) << "a card line is never asked about";
                // Each card is masked; where the groups of two read as a card of their own too (a
                // stretch across the slash that passes the check), they are masked as one cluster.
                for (const PlantedCard& card : cards) {
                    EXPECT_FALSE(LeaksCard(saved.text, card.digits)) << saved.text.toStdString();
                    EXPECT_FALSE(LeaksCard(saved.shown, card.digits)) << saved.shown.toStdString();
                }
                EXPECT_TRUE(saved.shown.contains(cards.last().lastFour()) ||
                            saved.shown.contains(cards.first().lastFour()))
                    << saved.shown.toStdString();
                if (entryWindow) {
                    // Every digit typed of every card is held, cluster or not.
                    QString digits;
                    for (const PlantedCard& card : cards)
                        digits += card.digits;
                    EXPECT_EQ(DecryptCCData(saved.cipher, saved.id).remove(QLatin1Char(' ')), digits);
                }
                const QStringList inRows = TextsInRows(db(), kWrittenTables, traces);
                EXPECT_TRUE(inRows.isEmpty()) << inRows.join(QLatin1Char('\n')).toStdString();
                const StoredBytes bytes = SearchStoredBytes(db(), traces);
                EXPECT_TRUE(bytes.found.isEmpty()) << bytes.found.join(QLatin1Char('\n')).toStdString();
                unreadable = bytes.unreadable;
            }
        }
    }
    if (!unreadable.isEmpty())
        GTEST_SKIP() << "The server's files were not read (" << unreadable.toStdString()
                     << "); the stored rows were read through SQL only.";
}

// A cloned entry carries its cards, or, without them, keeps no line showing one of them masked.
TEST_P(CardLinesStoredTest, AnEntryOfSeveralCardsIsClonedWithThemAllOrWithoutAnyOfThem)
{
    ASSERT_TRUE(UpdatePasswordCC(QStringLiteral("Secret9")));
    const QList<PlantedCard> cards{PlantCard(QStringLiteral("4")), PlantCard(QStringLiteral("51"))};
    // A comma parts the two: each is a card of its own, never one cluster with the other.
    m_typed = cards[0].typed + QStringLiteral(", ") + cards[1].typed;
    const qint32 type = addCategory(QStringLiteral("Guarantee"));
    addLine(type, 0, QStringLiteral("Credit Card Number"));
    addLine(type, 1, QStringLiteral("Notes"));
    const Saved saved = saveInEntryWindow(QStringLiteral("Guarantee"));
    ASSERT_GT(saved.id, 0);
    rights.insert(QStringLiteral("Logbook:18"));
    for (const bool withCards : {true, false}) {
        SCOPED_TRACE(withCards);
        frmLogbook* w = open(fromLogbookTab({saved.id}, 1));
        w->cmdOK_Click();
        ASSERT_FALSE(w->cmdShowEncCC[0]->isHidden());
        prompt.onModal([withCards](QObject* shown) {
            auto* box = qobject_cast<frmInputBox*>(shown);
            if (!box)
                return 0;
            box->txtText->setText(withCards ? QStringLiteral("secret9") : QStringLiteral("SKIP"));
            box->cmdOK_Click();
            return 1;
        });
        w->cmdCloneEntry_Click();
        EXPECT_EQ(w->heldCardNumber(), withCards ? cards[0].digits + QLatin1Char(' ') + cards[1].digits : QString());
        for (const PlantedCard& card : cards)
            EXPECT_EQ(w->noteText().contains(QString(12, QLatin1Char('x')) + card.lastFour()), withCards)
                << w->noteText().toStdString();
        window.reset();
    }
}

// Every source that writes a panel's lines into a stored text (DEElementLine, BuildDEElementBlock)
// is one of the places above, or its lines are none the desk types on a card line.
TEST(CardLinePlaces, EveryWriterOfPanelLinesIsInTheSweep)
{
    const QMap<QString, QString> places{
        {QStringLiteral("src/logbook/LogbookSavePart.cpp"), QStringLiteral("the entry window, swept above")},
        {QStringLiteral("src/groups/frmGroupLogPanel.cpp"), QStringLiteral("the group entry set, swept above")},
        {QStringLiteral("src/logbook/DataEntryLines.cpp"), QStringLiteral("the writers themselves")},
        {QStringLiteral("src/timedservices/TSLogText.cpp"),
         QStringLiteral("a booking's lines are the service's details and the lines stored before, which the entry "
                        "window wrote")},
    };
    QStringList unnamed;
    QDirIterator files(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll());
        const QString relative = QDir(QStringLiteral(QUORVEL_SOURCE_DIR)).relativeFilePath(path);
        if ((text.contains(QLatin1String("DEElementLine(")) || text.contains(QLatin1String("BuildDEElementBlock("))) &&
            !places.contains(relative))
            unnamed << relative;
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QLatin1Char('\n')).toStdString();
}

QUORVEL_DB_TEST_SUITE(CardLinesStoredTest);

} // namespace
