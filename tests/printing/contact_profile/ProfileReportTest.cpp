// The profile report: the profile window's fields, notes, lists and do-not-use flags as they stand.
#include "ContactPrintFixture.h"

namespace {

using Rows = QList<QStringList>;

class ProfileReport : public ContactPrintTest
{
public:
    void SetUp() override
    {
        ContactPrintTest::SetUp();
        window = {
            {QStringLiteral("cboSalutation"), QStringLiteral("Dr.")},
            {QStringLiteral("txtLastName"), QStringLiteral("Lee")},
            {QStringLiteral("txtFirstName"), QStringLiteral("Ann")},
            {QStringLiteral("txtUnit"), QStringLiteral("12B")},
            {QStringLiteral("txtCompanyName"), QStringLiteral("Harbor Ltd")},
            {QStringLiteral("txtEmailAddress"), QStringLiteral("ann@mail.test")},
            {QStringLiteral("txtHomePhone"), QStringLiteral("555-0100")},
            {QStringLiteral("cboProType"), QStringLiteral("VIP")},
            {QStringLiteral("txtAddress(0)"), QStringLiteral("1 Main St")},
            {QStringLiteral("txtCity(0)"), QStringLiteral("Bayport")},
            {QStringLiteral("txtState(0)"), QStringLiteral("CA")},
            {QStringLiteral("txtPostalCode(0)"), QStringLiteral("94001")},
            {QStringLiteral("txtCountry(0)"), QStringLiteral("USA")},
            {QStringLiteral("txtAssociate(0)"), QStringLiteral("Bob Reyes")},
            {QStringLiteral("txtAssociate(4)"), QStringLiteral("555-0199")},
            {QStringLiteral("txtNotes"), QStringLiteral("  Window seat\r\nNo feathers  ")},
        };
        for (const char* grid : {"grdProfiler", "grdContactHistory", "grdGroupLogs", "grdLogbook", "grdCreditCards"})
            setList(grid, {{QStringLiteral("heading"), QStringLiteral("only")}});
        request.context.add(QStringLiteral("frmProfileEdit"),
                            [this](const QString& control) { return window.value(control); });
    }
    void setList(const char* grid, const Rows& rows) { window.insert(QLatin1String(grid), QVariant::fromValue(rows)); }
    const ReportDocument& run()
    {
        obj = printObj(QStringLiteral("PrintProfileReport"));
        return obj->vp->document();
    }
    // The bold paragraphs: the section headings.
    static QStringList headings(const ReportDocument& document)
    {
        QStringList found;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Paragraph && !block.runs.isEmpty() && block.runs[0].font.bold)
                found << block.runs[0].text;
        }
        return found;
    }

    QHash<QString, QVariant> window;
    std::unique_ptr<frmPrintObj> obj;
};

struct FieldCase
{
    const char* name;
    QHash<QString, QString> boxes; // changed from the standard window
    bool residential;
    QStringList rows; // filledRows of the field table, row count last
};

const QString kStandardTail[] = {
    QStringLiteral("4 Company:|Harbor Ltd"),
    QStringLiteral("5 Job/Title:|"),
    QStringLiteral("6 Home Address:|1 Main St"),
    QStringLiteral("7 Address 2:|"),
    QStringLiteral("8 City, State, Postal Code:|Bayport, CA  94001"),
    QStringLiteral("9 Country:|USA"),
    QStringLiteral("10 Home EMail:|ann@mail.test"),
    QStringLiteral("11 Business EMail:|"),
    QStringLiteral("12 Home Telephone:|555-0100"),
    QStringLiteral("13 Cellular Telephone:|"),
    QStringLiteral("14 Business Telephone:|"),
    QStringLiteral("15 Fax Telephone:|"),
    QStringLiteral("16 Other Telephone:|"),
    QStringLiteral("17 Group Name:|"),
    QStringLiteral("18 Profile Type:|VIP"),
    QStringLiteral("20 Business Address:|"),
    QStringLiteral("21 Address 2:|"),
    QStringLiteral("22 City, State, Postal Code:|"), // an empty address: no lone comma
    QStringLiteral("23 Country:|"),
    QStringLiteral("25 Other Address:|"),
    QStringLiteral("26 Address 2:|"),
    QStringLiteral("27 City, State, Postal Code:|"),
    QStringLiteral("28 Country:|"),
    QStringLiteral("30 Assistant Name:|Bob Reyes"),
    QStringLiteral("31 Email Address:|"),
    QStringLiteral("32 Cell Phone:|"),
    QStringLiteral("33 Business Phone:|"),
    QStringLiteral("34 Fax Phone:|555-0199"),
    QStringLiteral("36 Notes:|"),
    QStringLiteral("rows 36"),
};

QStringList fieldRows(const QString& last, const QString& unit)
{
    QStringList rows = {QStringLiteral("1 Last Name:|") + last, QStringLiteral("2 First Name:|Ann")};
    if (!unit.isNull())
        rows << QStringLiteral("3 Unit Number:|") + unit;
    for (const QString& row : kStandardTail)
        rows << row;
    return rows;
}

TEST_P(ProfileReport, TheFieldTableHoldsItsThirtySixRowsBySalutationAndSite)
{
    const FieldCase cases[] = {
        {"salutation and last name", {}, false, fieldRows(QStringLiteral("Dr. Lee"), QString())},
        {"a salutation of blanks leaves the last name alone",
         {{QStringLiteral("cboSalutation"), QStringLiteral("   ")}},
         false,
         fieldRows(QStringLiteral("Lee"), QString())},
        {"a salutation without a last name keeps its blank",
         {{QStringLiteral("txtLastName"), QString()}},
         false,
         fieldRows(QStringLiteral("Dr. "), QString())},
        {"the unit row on a residential site", {}, true, fieldRows(QStringLiteral("Dr. Lee"), QStringLiteral("12B"))},
    };
    const QHash<QString, QVariant> standard = window;
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        window = standard;
        for (auto it = c.boxes.cbegin(); it != c.boxes.cend(); ++it)
            window.insert(it.key(), it.value());
        setOption("IsResidential", c.residential);
        const ReportDocument& document = run();
        EXPECT_EQ(filledRows(document), c.rows);
        const FlowBlock* table = nullptr;
        for (const FlowBlock& block : document.flow) {
            if (block.kind == FlowBlock::Kind::Table && !table)
                table = &block;
        }
        ASSERT_NE(table, nullptr);
        EXPECT_NEAR(table->widths.value(0), 1.8 * 1440, 1);
        EXPECT_NEAR(table->widths.value(1), 5 * 1440, 1);
        EXPECT_TRUE(table->rows[0][1].font.bold);
        EXPECT_FALSE(table->rows[0][0].font.bold);
        EXPECT_TRUE(table->rows[35][0].font.bold) << "the notes label";
    }
}

TEST_P(ProfileReport, NotesPrintCleanedAndOnlyListsWithRecordsFollowInTheirOrder)
{
    setList("grdProfiler", {{QStringLiteral("Preference"), QStringLiteral("Selection")},
                            {QStringLiteral("Pillow"), QStringLiteral("Foam")}});
    setList("grdLogbook", {{QStringLiteral("Refer Date"), QStringLiteral("Logbook Type"), QStringLiteral("Group Name"),
                            QStringLiteral("hidden")},
                           {QStringLiteral("3/5/2024"), QStringLiteral("Dinner"), QString(), QStringLiteral("77")},
                           {QStringLiteral("3/6/2024"), QStringLiteral("Spa"), QStringLiteral("Smith Wedding"),
                            QStringLiteral("78")}});
    window.insert(QStringLiteral("chkEmail"), 1);
    window.insert(QStringLiteral("chkFaxPhone"), 2); // greyed
    window.insert(QStringLiteral("chkOtherPhone"), 1);
    const ReportDocument& document = run();
    EXPECT_EQ(paragraphsAfterTable(document).value(0), QStringLiteral("Window seat\nNo feathers"));
    EXPECT_EQ(headings(document),
              (QStringList{QStringLiteral("Profile Indicators:"), QStringLiteral("Profiled Logbook Entries:"),
                           QStringLiteral("Flagged As \"Do Not Use\" Contact Information:")}));
    const auto all = tables(document);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all[1], (Rows{{QStringLiteral("Preference"), QStringLiteral("Selection")},
                            {QStringLiteral("Pillow"), QStringLiteral("Foam")}}));
    EXPECT_EQ(all[2],
              (Rows{{QStringLiteral("Refer Date"), QStringLiteral("Logbook Type"), QStringLiteral("Group Name")},
                    {QStringLiteral("3/5/2024"), QStringLiteral("Dinner"), QString()},
                    {QStringLiteral("3/6/2024"), QStringLiteral("Spa"), QStringLiteral("Smith Wedding")}}));
    const QString no = QStringLiteral("No"), yes = QStringLiteral("Yes");
    EXPECT_EQ(all[3], (Rows{{QStringLiteral("Postal Mail Address:"), no},
                            {QStringLiteral("Home EMail:"), yes},
                            {QStringLiteral("Business EMail:"), no},
                            {QStringLiteral("Home Telephone:"), no},
                            {QStringLiteral("Cellular Telephone:"), no},
                            {QStringLiteral("Business Telephone:"), no},
                            {QStringLiteral("Fax Telephone:"), no},
                            {QStringLiteral("Other Telephone:"), yes}}));
    EXPECT_TRUE(LayoutFaults(document).isEmpty()) << LayoutFaults(document).join(u'|').toStdString();
    for (int page = 0; page < document.pages.size(); ++page)
        SavePageShot(document.pages[page], QStringLiteral("PrintProfileReport_page%1").arg(page + 1));

    // Without any record and with empty notes: the field table, an empty notes paragraph, the flags.
    for (const char* grid : {"grdProfiler", "grdLogbook"})
        setList(grid, {{QStringLiteral("heading")}});
    window.insert(QStringLiteral("txtNotes"), QString());
    const ReportDocument& bare = run();
    EXPECT_EQ(tables(bare).size(), 2);
    EXPECT_EQ(headings(bare), QStringList{QStringLiteral("Flagged As \"Do Not Use\" Contact Information:")});
    EXPECT_EQ(paragraphsAfterTable(bare).value(0), QString());
}

QUORVEL_DB_TEST_SUITE(ProfileReport);

} // namespace
