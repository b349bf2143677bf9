// The guest contact list of a keyword, on letterhead and on plain paper.
#include "ContactPrintFixture.h"

#include <contacts/GuestList.h>
#include <platform/ProgramState.h>
#include <printing/engine/ReportFrame.h>

#include <QFile>

namespace {

class GuestContactList : public ContactPrintTest
{
public:
    void SetUp() override
    {
        ContactPrintTest::SetUp();
        gAuthorized = true;
        search = {{GuestListKeys::kKeyword, QStringLiteral("Seafood")},
                  {GuestListKeys::kLanguage, 0},
                  {GuestListKeys::kCity, QString()},
                  {GuestListKeys::kByArea, false}};
        request.context.add(QStringLiteral("frmSearch"),
                            [this](const QString& control) { return search.value(control); });
    }
    void TearDown() override
    {
        gAuthorized = false;
        ContactPrintTest::TearDown();
    }
    // A contact on the guest list with its guest-list text ("": none); closed ones never qualify.
    void addContact(const QString& name, const QString& keywords, const QString& text, bool closed = false,
                    const QString& city = QStringLiteral("Bayport"))
    {
        const auto id = Sql::insertId(db(),
                                      QStringLiteral("INSERT INTO Contact (ContactName, KeywordSet, City, "
                                                     "Commissionable, IsClosed, CommissionType) "
                                                     "VALUES (?, ?, ?, 1, ?, '0') RETURNING ContactID"),
                                      {name, keywords, city, closed ? 1 : 0});
        ASSERT_TRUE(id.has_value());
        if (!text.isEmpty())
            ASSERT_TRUE(InsertECT(*id, QStringLiteral("G"), text));
    }
    const ReportDocument& run(bool letterhead)
    {
        if (letterhead) {
            lh = print(QStringLiteral("PrintContactGL"));
            return lh->vp->document();
        }
        obj = printObj(QStringLiteral("PrintContactGL"));
        return obj->vp->document();
    }

    QHash<QString, QVariant> search;
    std::unique_ptr<frmPrintLH> lh;
    std::unique_ptr<frmPrintObj> obj;
};

TEST_P(GuestContactList, TwoRowsPerContactNameBoldUnderTheKeyword)
{
    addContact(QStringLiteral("Oyster Bar"), QStringLiteral("Seafood, Bar"), QStringLiteral("Happy hour 4-6\r\nDaily"));
    addContact(QStringLiteral("Crab Shack"), QStringLiteral("Seafood"), QString());
    addContact(QStringLiteral("Marina Grill"), QStringLiteral("Grill, seafood"), QStringLiteral("Terrace seating"));
    addContact(QStringLiteral("Old Pier"), QStringLiteral("Seafood"), QStringLiteral("closed"), true);
    addContact(QStringLiteral("Steak House"), QStringLiteral("Steaks"), QStringLiteral("not listed"));
    for (const bool letterhead : {true, false}) {
        SCOPED_TRACE(letterhead ? "letterhead" : "plain paper");
        const ReportDocument& document = run(letterhead);
        EXPECT_EQ(flow(document), (QStringList{QStringLiteral("Seafood"), QStringLiteral("<table 6>")}));
        const QList<QStringList> table = tables(document).value(0);
        const QList<QStringList> expected = {
            {QStringLiteral("Crab Shack"), QString()},
            {QString(), QString()},
            {QStringLiteral("Marina Grill"), QStringLiteral("Terrace seating")},
            {QString(), QString()},
            {QStringLiteral("Oyster Bar"), QStringLiteral("Happy hour 4-6\r\nDaily")},
            {QString(), QString()},
        };
        EXPECT_EQ(table, expected);
        for (const FlowBlock& block : document.flow) {
            if (block.kind != FlowBlock::Kind::Table)
                continue;
            EXPECT_TRUE(block.rows[0][0].font.bold);
            EXPECT_FALSE(block.rows[0][1].font.bold);
        }
        EXPECT_TRUE(LayoutFaults(document).isEmpty());
    }
    SavePageShot(run(true).pages.value(0), QStringLiteral("guest-contact-list-lh"));
    SavePageShot(run(false).pages.value(0), QStringLiteral("guest-contact-list-plain"));
}

TEST_P(GuestContactList, TheCountedCriteriaChooseTheRows)
{
    addContact(QStringLiteral("Oyster Bar"), QStringLiteral("Seafood"), QString(), false, QStringLiteral("Bayport"));
    addContact(QStringLiteral("Crab Shack"), QStringLiteral("Seafood"), QString(), false, QStringLiteral("Eastport"));
    search.insert(GuestListKeys::kCity, QStringLiteral("Eastport"));
    EXPECT_EQ(tables(run(false)).value(0).value(0).value(0), QStringLiteral("Crab Shack"));
    EXPECT_EQ(tables(run(false)).value(0).size(), 2);
    // No contact delivered: nothing to print, on either paper, rather than the keyword alone.
    search.insert(GuestListKeys::kKeyword, QStringLiteral("Opera"));
    for (const bool letterhead : {true, false}) {
        prompt.clear();
        prompt.answer(Prompt::Answer::Ok);
        EXPECT_TRUE(run(letterhead).pages.isEmpty());
        EXPECT_EQ(prompt.texts(), QStringList{NothingToPrintText()});
    }
}

TEST_P(GuestContactList, LetterheadLogoOnEveryPageAndRtf)
{
    QImage logo(240, 96, QImage::Format_RGB32);
    logo.fill(QColor(0x20, 0x40, 0x80));
    ASSERT_TRUE(logo.save(folder + QStringLiteral("picQRLogo.gif"), "PNG"));
    request.options.useLHLogo = true;
    for (int index = 0; index < 40; ++index)
        addContact(QStringLiteral("Seafood Place %1").arg(index, 2, 10, QLatin1Char('0')), QStringLiteral("Seafood"),
                   QStringLiteral("Fresh catch daily\r\nAsk the concierge for a table"));
    const ReportDocument& document = run(true);
    ASSERT_GE(document.pages.size(), 2);
    QSet<int> pagesWithLogo;
    for (const auto& [page, box] : PlacedPictures(document))
        pagesWithLogo.insert(page);
    EXPECT_EQ(pagesWithLogo.size(), document.pages.size());
    EXPECT_TRUE(LayoutFaults(document).isEmpty());
    SavePageShot(document.pages.value(1), QStringLiteral("guest-contact-list-lh-2"));

    for (const bool letterhead : {true, false}) {
        SCOPED_TRACE(letterhead ? "letterhead" : "plain paper");
        run(letterhead);
        PrintWindowBase& window = letterhead ? static_cast<PrintWindowBase&>(*lh) : *obj;
        ASSERT_FALSE(window.cmdRTF->isHidden());
        const QString rtf = folder + QStringLiteral("work/Export.rtf");
        QFile::remove(rtf);
        window.cmdRTF_Click();
        ASSERT_TRUE(QFile::exists(rtf));
        const QString text = UnrtfText(rtf);
        if (!text.isEmpty())
            EXPECT_TRUE(text.contains(QStringLiteral("Seafood Place 39")));
    }
}

QUORVEL_DB_TEST_SUITE(GuestContactList);

} // namespace
