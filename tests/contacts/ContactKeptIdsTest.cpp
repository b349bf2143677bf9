/*
 * Checks that four contact windows save and delete by the ids they keep themselves, whatever their
 * hidden labels say. Each case loads a window, picks an entry, writes a wrong id into the label
 * and then calls save or delete. The tables are read afterwards to see which row was touched. A
 * second contact with a phone value of its own shows up work done on the wrong contact. The cases
 * run one after another on the same database, so rows written by one are still there for the next.
 */
#include <contacts/ContactDocOwner.h>
#include <contacts/ContactStore.h>
#include <contacts/frmContactDoc.h>
#include <contacts/frmContactForm.h>
#include <contacts/frmContactType.h>
#include <contacts/frmTickler.h>

#include "ContactFormFixture.h"

#include <common/DocumentLinks.h>
#include <common/MSFlexGrid.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

#include <gtest/gtest.h>

namespace {

class ContactKeptIdsTest : public ContactFormFixture
{
protected:
    void SetUp() override
    {
        ContactFormFixture::SetUp();
        kept = storedContact();
        ContactRecord other;
        other.contactName = QStringLiteral("Decoy Diner");
        other.otRestaurantId = QStringLiteral("0");
        // A failed insert gives 0, which the next line turns into a stop before any case can run
        // on contact 0.
        decoy = InsertContact(other).value_or(0);
        ASSERT_NE(decoy, 0);
        phone =
            Sql::scalar(db(), QStringLiteral("SELECT TypeID FROM ContactType WHERE ContactType = 'Phone'"))->toInt();
        // Differs from the 305-555-0100 of 'kept', so the test can tell whose value a deletion
        // took.
        InsertContactData(decoy, phone, QStringLiteral("305-555-0199"), false);
    }
    // Gives one string per row with its cells joined by "|", such as "Phone|5|E". A failed query
    // also returns an empty list, so the activity check is what tells it from a query without
    // rows.
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        QSqlQuery query = Sql::run(db(), sql, values);
        EXPECT_TRUE(query.isActive()) << sql.toStdString();
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells << query.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    qint32 kept = 0;
    qint32 decoy = 0;
    qint32 phone = 0;
};

// The label is falsified after the entry is picked, since picking fills it. An ASSERT inside a
// case leaves just that lambda, and the remaining windows are still tried.
TEST_P(ContactKeptIdsTest, TheIdKeptNotItsHiddenLabelIsWhatTheWindowWorksOn)
{
    // Each window picks a row of 'kept'; its hidden labels are then made to say another row, or none.
    struct Case
    {
        const char* window;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"frmContactForm deletes the value of its chosen type from its contact",
         [this] {
             list.ids = {kept};
             // Counts from 1: in a list of one id, 1 is that id.
             list.current = 1;
             frmContactForm form(list);
             form.Form_Load();
             EXPECT_EQ(form.contactId(), kept);
             form.cboContactType->setCurrentIndex(form.cboContactType->findText(QStringLiteral("Phone")));
             EXPECT_EQ(form.lblContactTypeID->text(), QString::number(phone));
             const QString values = QStringLiteral("SELECT ContactData FROM ContactData WHERE ContactID = ?");
             ASSERT_EQ(rows(values, {kept}), QStringList{QStringLiteral("305-555-0100")});
             // Read from the labels, the contact would be 'decoy' and the type 0: the value of
             // 'kept' would stay, or the 0199 of 'decoy' would go.
             form.lblContactID->setText(QString::number(decoy));
             form.lblContactTypeID->setText(QStringLiteral("0"));
             prompt.answer(Prompt::Answer::Yes);
             form.cmdDeleteType_Click();
             EXPECT_EQ(rows(values, {kept}), QStringList());
             EXPECT_EQ(rows(values, {decoy}), QStringList{QStringLiteral("305-555-0199")});
         }},
        {"frmTickler changes its chosen message with its day mask",
         [this] {
             const QString owner = QStringLiteral("C") + QString::number(kept);
             ASSERT_TRUE(Sql::exec(db(),
                                   QStringLiteral("INSERT INTO TicklerNotes (FromType, FromID, StartingDate, "
                                                  "ThroughDate, TDayOfWeek, TMessage) VALUES ('C', ?, '2026/12/24', "
                                                  "'9999/12/31', 'MonWedFri', 'Brunch only.')"),
                                   {kept}));
             frmTickler window(owner);
             window.Form_Load();
             window.grdTickler->setMouseCell(1, 3);
             window.grdTickler_DblClick();
             ASSERT_NE(window.ticklerId(), 0);
             // One digit per day from Sunday on: Monday, Wednesday and Friday set the second,
             // fourth and sixth.
             EXPECT_EQ(window.workSchedule(), QStringLiteral("0101010"));
             window.lblTicklerID->setText(QStringLiteral("0"));
             window.lblWorkSchedule->setText(QStringLiteral("0000000"));
             window.txtTMessage->setPlainText(QStringLiteral("Brunch daily."));
             window.cmdSave_Click();
             EXPECT_EQ(rows(QStringLiteral("SELECT TDayOfWeek, TMessage FROM TicklerNotes WHERE FromID = ?"), {kept}),
                       QStringList{QStringLiteral("MonWedFri|Brunch daily.")});
         }},
        {"frmContactType saves its chosen type in place, of the kind chosen",
         [this] {
             frmContactType window;
             window.Form_Load();
             window.grdTypes->setRow(1);
             window.grdTypes_Click();
             EXPECT_EQ(window.typeId(), phone);
             window.lblTypeID->setText(QStringLiteral("0"));
             // The caption now says something else, yet E is saved: the kind follows the button's
             // place in the array.
             window.optTypeType[1]->setText(QStringLiteral("Other"));
             window.optTypeType[1]->click();
             window.txtSequence->setText(QStringLiteral("5"));
             window.cmdSave_Click();
             // No WHERE clause, so a save that added a type instead of changing Phone would show
             // as a second row.
             EXPECT_EQ(rows(QStringLiteral("SELECT ContactType, Sequence, TypeOfType FROM ContactType")),
                       QStringList{QStringLiteral("Phone|5|E")});
         }},
        {"frmContactDoc deletes its loaded link",
         [this] {
             const ContactDocOwner owner = ContactDocOwner::Contact(kept, QStringLiteral("Harbor Grill"));
             InsertCDocument(owner.link, QStringLiteral("Map"), QStringLiteral("/map.pdf"));
             frmContactDoc window(owner);
             window.Form_Load();
             const QString links =
                 QStringLiteral("SELECT Description FROM ContactDocs WHERE SourceType = 'C' AND ContactID = ? "
                                "ORDER BY Description");
             ASSERT_EQ(rows(links, {kept}), TextList({"Map", "Menu"}));
             // Which of the two links stands in row 1 is left open, so the end checks just how
             // many remain.
             window.grdDocument->setRow(1);
             window.grdDocument_DblClick();
             ASSERT_NE(window.documentId(), 0);
             window.lblDocumentID->setText(QStringLiteral("0"));
             prompt.answer(Prompt::Answer::Yes);
             window.cmdDelete_Click();
             EXPECT_EQ(rows(links, {kept}).size(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Drops answers and messages of the case before.
        prompt.clear();
        c.run();
    }
}

} // namespace

QUORVEL_DB_TEST_SUITE(ContactKeptIdsTest);
