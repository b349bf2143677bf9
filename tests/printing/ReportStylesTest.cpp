#include <printing/engine/ReportStyles.h>

#include <common/Clock.h>

#include "DbTest.h"

#include <platform/db/Sql.h>

#include <gtest/gtest.h>

namespace {

struct StyleCase
{
    PrintWindow window;
    const char* style;
    const char* font;
    double size;
    bool bold;
    double spacing; // twips
    int align;
    double left, right; // twips
    bool header;        // carries a page header
};

// Every style in every window, the settings carried over from earlier styles included.
const StyleCase kStyles[] = {
    {PrintWindow::LH, "Normal", "Garamond", 12, false, 0, 0, 1440, 1440, false},
    {PrintWindow::LH, "NormalCenter", "Garamond", 12, false, 0, 1, 1440, 1440, false},
    {PrintWindow::LH, "NormalRight", "Garamond", 12, false, 0, 2, 1440, 1440, false},
    {PrintWindow::LH, "Table", "Garamond", 12, false, 0, 0, 1440, 1440, false},
    {PrintWindow::LH, "TableCenter", "Garamond", 12, false, 0, 1, 1440, 1440, false},
    {PrintWindow::LH, "TableRight", "Garamond", 12, false, 0, 2, 1440, 1440, false},
    {PrintWindow::LH, "Title", "Garamond", 14, false, 144, 7, 1440, 1440, false},
    {PrintWindow::LH, "Title10", "Tahoma", 10, false, 144, 7, 1440, 1440, false},
    {PrintWindow::LH, "SubTitle", "Tahoma", 8, false, 144, 7, 1440, 1440, false},
    {PrintWindow::LH, "LegalSignUp", "Times New Roman", 8, false, 144, 0, 1440, 1440, false},
    {PrintWindow::LH, "EntertainmentTitle", "Garamond", 11, true, 144, 7, 1440, 1440, false},
    {PrintWindow::Obj, "Header", "Arial", 10, false, 0, 9, 1440, 1440, true},
    {PrintWindow::Obj, "LandHeader", "Arial", 10, false, 0, 1, 720, 720, true},
    {PrintWindow::Obj, "Title", "Tahoma", 14, false, 144, 7, 720, 720, true},
    {PrintWindow::Obj, "Title10", "Tahoma", 10, false, 144, 7, 720, 720, true},
    {PrintWindow::Obj, "SubTitle", "Tahoma", 8, false, 144, 7, 720, 720, true},
    {PrintWindow::Obj, "EntertainmentTitle", "Tahoma", 11, true, 144, 7, 720, 720, true},
    {PrintWindow::Obj, "Normal", "Arial", 10, false, 0, 0, 1512, 720, true},
    {PrintWindow::Obj, "GridTable", "Arial", 10, false, 0, 0, 720, 720, true},
    {PrintWindow::Obj, "Table", "Arial", 10, false, 0, 0, 1440, 720, true},
    {PrintWindow::Panel, "LandHeader", "Arial", 10, false, 0, 1, 720, 720, true},
    {PrintWindow::Panel, "Header", "Arial", 10, false, 0, 1, 720, 720, true},
    {PrintWindow::Panel, "Normal", "Arial", 10, false, 0, 0, 1512, 720, true},
    {PrintWindow::Panel, "Table", "Arial", 10, false, 0, 0, 1440, 720, true},
};

class ReportStylesTest : public ::testing::Test
{
protected:
    void define(PrintWindow window)
    {
        request.options.reportFontName = QStringLiteral("Garamond");
        request.options.reportFontSize = QStringLiteral("12");
        request.options.lhPaperSize = 9;
        request.options.reportPaperSize = 7;
        ReportJob job{vp, request, state, window, {}, {}};
        if (window == PrintWindow::LH)
            DefineReportStyles(job);
        else if (window == PrintWindow::Obj)
            DefineReportHeaderObj(job);
        else
            DefineReportHeaderPanel(job);
    }
    PrintRequest request;
    PrintWindowState state;
    ReportBuilder vp;
};

TEST_F(ReportStylesTest, EachWindowDefinesItsStylesWithTheCarriedSettings)
{
    for (PrintWindow window : {PrintWindow::LH, PrintWindow::Obj, PrintWindow::Panel}) {
        vp.reset();
        define(window);
        EXPECT_EQ(vp.PaperSize(), window == PrintWindow::LH ? 9 : 7);
        EXPECT_TRUE(vp.skippedErrors().isEmpty());
        int defined = 0;
        for (const StyleCase& c : kStyles) {
            if (c.window != window)
                continue;
            ++defined;
            const QString name = QString::fromLatin1(c.style);
            SCOPED_TRACE(QString(printWindowName(window) + QLatin1Char(' ') + name).toStdString());
            vp.setFontName(QStringLiteral("Courier"));
            vp.setMarginLeft(0);
            vp.setHeader(QString());
            vp.ApplyStyle(name);
            EXPECT_EQ(vp.FontName(), QString::fromLatin1(c.font));
            EXPECT_EQ(vp.FontSize(), c.size);
            EXPECT_EQ(vp.FontBold(), c.bold);
            EXPECT_EQ(vp.ParagraphSpacing(), c.spacing);
            EXPECT_EQ(vp.TextAlign(), c.align);
            EXPECT_EQ(vp.MarginLeft(), c.left);
            EXPECT_EQ(vp.MarginRight(), c.right);
            EXPECT_EQ(!vp.Header().isEmpty(), c.header);
            if (c.header) {
                EXPECT_EQ(vp.HdrFontName(), QStringLiteral("Arial"));
                EXPECT_EQ(vp.HdrFontSize(), 10);
                EXPECT_TRUE(vp.HdrFontBold());
            }
        }
        EXPECT_EQ(defined, window == PrintWindow::LH ? 11 : window == PrintWindow::Obj ? 9 : 4);
    }
}

TEST_F(ReportStylesTest, ALetterheadFontSizeThatIsNoNumberStopsTheDefinitions)
{
    request.options.reportFontSize = QString();
    ReportJob job{vp, request, state, PrintWindow::LH, {}, {}};
    try {
        DefineReportStyles(job);
        FAIL() << "the definitions stop";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.number, 13);
    }
    EXPECT_FALSE(vp.hasStyle(QStringLiteral("Normal")));
}

// The header texts come from the settings stores and the language's captions.
class PageHeaderTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });
        SetReportOptionSource(
            {[this](const QString& key, const QString& fallback) { return keys.value(key, fallback); },
             [this](const QString& name) { return strings.value(name); },
             [this](const QString&) { return printTeam; }});
    }
    void TearDown() override
    {
        Clock::setNow({});
        SetReportOptionSource({});
        DbTest::TearDown();
    }
    void caption(int language, int sequence, const QString& text)
    {
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("DELETE FROM EvConText WHERE EvConKey = ? AND EvConType = 'I' "
                                             "AND Sequence = ?"),
                              {language, sequence}));
        ASSERT_TRUE(Sql::exec(db(),
                              QStringLiteral("INSERT INTO EvConText (EvConKey, EvConType, Sequence, NoteField) "
                                             "VALUES (?, 'I', ?, ?)"),
                              {language, sequence, text}));
    }
    QHash<QString, QString> keys;
    QHash<QString, QString> strings;
    bool printTeam = false;
};

TEST_P(PageHeaderTest, ClosingLinesPageWordAndTeamLine)
{
    strings = {{QStringLiteral("ConfirmationText1"), QStringLiteral("Grand Hotel")},
               {QStringLiteral("ConfirmationText2"), QStringLiteral("1 Main St")},
               {QStringLiteral("ConfirmationText3"), QStringLiteral("Springfield")}};
    keys = {{QStringLiteral("CFText1_3"), QStringLiteral("Grand Hôtel")},
            {QStringLiteral("CFText2_3"), QStringLiteral("1 rue Principale")},
            {QStringLiteral("CFText3_3"), QStringLiteral("Springfield")}};
    caption(3, 27, QStringLiteral("Seite:"));
    caption(3, 17, QStringLiteral("Das Team"));
    caption(5, 27, QStringLiteral("   "));
    caption(6, 27, QStringLiteral("@~~"));
    caption(6, 17, QStringLiteral("@~~"));

    struct HeaderCase
    {
        int language;
        bool team;
        QString expected;
    };
    const QString time = QStringLiteral("3/5/2024\n02:07 pm\n|");
    const HeaderCase cases[] = {
        {0, false, time + QStringLiteral("Grand Hotel\n1 Main St\nSpringfield|Page: %d\nManager\n")},
        {3, true, time + QStringLiteral("Grand Hôtel\n1 rue Principale\nSpringfield|Seite: %d\nDas Team\n")},
        {5, false, time + QStringLiteral("\n\n|Page: %d\nManager\n")},
        {6, true, time + QStringLiteral("\n\n|Page: %d\n\n")},
    };
    for (const HeaderCase& c : cases) {
        PrintRequest request;
        request.options.languageId = c.language;
        request.options.conciergeName = QStringLiteral("Manager");
        printTeam = c.team;
        EXPECT_EQ(PageHeaderText(request, PageWord(c.language)), c.expected) << c.language;
    }
}

QUORVEL_DB_TEST_SUITE(PageHeaderTest);

} // namespace
