#include <common/FilePlaceLine.h>
#include <common/WindowHelpers.h>
#include <startup/Globals.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WindowHelpers, CenterFormUsesTheWorkAreaEvenForALargerWindow)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(area.width() / 2, area.height() / 2);
    CenterForm(&window);
    EXPECT_EQ(window.pos().x(), area.left() + (area.width() - window.frameGeometry().width()) / 2);

    QWidget large;
    large.resize(area.width() + 200, area.height() + 100);
    CenterForm(&large);
    EXPECT_LT(large.pos().x(), area.left());
    EXPECT_LT(large.pos().y(), area.top());
}

namespace {

// Counts the standard icons the style is asked to read.
class IconCountingStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        ++reads;
        return QProxyStyle::standardIcon(which, option, widget);
    }
    mutable int reads = 0;
};

} // namespace

// A tab given a standard icon asks at once whether it is null; the style's image file is read only
// when the icon is drawn, and once.
TEST(WindowHelpers, AStandardIconIsReadWhenFirstDrawnAndNotWhenGiven)
{
    const QString before = QApplication::style()->name();
    auto* style = new IconCountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    {
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("Contacts"));
        const QIcon icon = CachedStandardIcon(QStyle::SP_DirOpenIcon);
        tabs.setTabIcon(0, icon);
        EXPECT_FALSE(icon.isNull());
        EXPECT_EQ(style->reads, 0);
        EXPECT_FALSE(icon.pixmap(16, 16).isNull());
        EXPECT_FALSE(CachedStandardIcon(QStyle::SP_DirOpenIcon).pixmap(32, 32).isNull());
        EXPECT_EQ(style->reads, 1);
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

// Without a desktop's icon theme the style's own pictures are read without asking the base theme,
// and they are the pictures the style gives; a theme a desktop names is still asked first.
TEST(WindowHelpers, StandardIconsAskOnlyTheDesktopsIconTheme)
{
    const QString themeBefore = QIcon::themeName();
    const QStringList pathsBefore = QIcon::themeSearchPaths();

    QIcon::setThemeName(QStringLiteral("hicolor"));
    for (int which = QStyle::SP_TitleBarMenuButton; which < int(QStyle::NStandardPixmap); ++which) {
        const auto pixmap = QStyle::StandardPixmap(which);
        const QIcon read = StyleStandardIcon(pixmap);
        const QIcon styles = QApplication::style()->standardIcon(pixmap);
        for (const int size : {16, 32})
            EXPECT_EQ(read.pixmap(size, size).toImage(), styles.pixmap(size, size).toImage())
                << "pixmap " << which << " at " << size;
    }
    EXPECT_TRUE(QGuiApplication::desktopSettingsAware());

    QTemporaryDir themes;
    ASSERT_TRUE(QDir(themes.path()).mkpath(QStringLiteral("Desk/16x16/places")));
    QFile index(themes.filePath(QStringLiteral("Desk/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Desk\nDirectories=16x16/places\n\n[16x16/places]\nSize=16\nType=Fixed\n");
    index.close();
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(themes.filePath(QStringLiteral("Desk/16x16/places/user-home.png"))));
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(QStringLiteral("Desk"));
    EXPECT_EQ(StyleStandardIcon(QStyle::SP_DirHomeIcon).pixmap(16, 16).toImage().pixel(8, 8), qRgb(255, 0, 0));

    QIcon::setThemeSearchPaths(pathsBefore);
    QIcon::setThemeName(themeBefore);
}

// Every window takes its standard icons through CachedStandardIcon, so none asks the base theme or
// decodes the style's image files again; a window that asks the style itself fails here.
TEST(WindowHelpers, EveryWindowTakesItsStandardIconsThroughTheCache)
{
    const QString helpers = QStringLiteral("common/WindowHelpers.cpp");
    QStringList asking;
    QDirIterator sources(QStringLiteral(QUORVEL_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                         QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        const QString path = sources.next();
        if (path.endsWith(helpers))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        if (file.readAll().contains("standardIcon("))
            asking << path;
    }
    EXPECT_TRUE(asking.isEmpty()) << asking.join(QLatin1Char(' ')).toStdString();
}

TEST(WindowHelpers, OnlyCaptionsThatBeginWithThePrefixCount)
{
    QWidget match;
    match.setWindowTitle(QStringLiteral("The Quorvel - Ann - Saturday"));
    QWidget further;
    further.setWindowTitle(QStringLiteral("Welcome to The Quorvel"));
    const QString prefix = QStringLiteral("The Quorvel");
    bool found = false;
    EXPECT_TRUE(FindPrevInstanceWindow(&further, prefix, &found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(FindPrevInstanceWindow(&further, QString(), &found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(FindPrevInstanceWindow(&match, prefix, &found));
    EXPECT_TRUE(found);
    EXPECT_TRUE(match.isVisible());
}

TEST(WindowHelpers, TextFitsWhenNarrowerThanTheBox)
{
    QWidget window;
    QLineEdit box(&window);
    box.resize(80, 20);
    box.setText(QStringLiteral("ab"));
    EXPECT_TRUE(TextFitInView(&box, &window));
    box.setText(QString(200, QLatin1Char('W')));
    EXPECT_FALSE(TextFitInView(&box, &window));
}

TEST(WindowHelpers, FontListFallsBackToFiveNamesWithoutAPrinter)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    LoadFontNames(&combo);
    ASSERT_EQ(combo.count(), 5); // the test machine has no printer
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Arial"));
    EXPECT_EQ(combo.itemText(4), QStringLiteral("Haettenschweiler"));
}

// The letterhead's and the forms' font lists name each family once, as the desktop names it, and a
// stored font the desktop has not shows as the family it prints in, never as nothing or as a
// foundry's mark ("C059 [UKWN]").
TEST(WindowHelpers, FontFamiliesAreNamedAsTheDesktopNamesThemAndAMissingOneByItsStandIn)
{
    QStringList families = DesktopFontFamilies();
    ASSERT_FALSE(families.isEmpty());
    for (const QString& family : families)
        EXPECT_FALSE(family.contains(QLatin1Char('['))) << family.toStdString();
    for (const QString& marked : QFontDatabase::families()) {
        if (marked.contains(QLatin1String(" [")))
            EXPECT_EQ(families.count(marked.section(QStringLiteral(" ["), 0, 0)), 1) << marked.toStdString();
    }
    QComboBox combo;
    combo.addItems(families);
    EXPECT_EQ(families.removeDuplicates(), 0);

    ChooseFontFamily(&combo, families.constLast());
    EXPECT_EQ(combo.currentText(), families.constLast());
    // A name of another desktop's fonts: the family the desktop prints it in, one of the list.
    for (const char* missing : {"Arial", "Times New Roman", "No Such Face 9"}) {
        ChooseFontFamily(&combo, QLatin1String(missing));
        EXPECT_GE(combo.currentIndex(), 0) << missing;
        EXPECT_FALSE(combo.currentText().contains(QLatin1Char('['))) << missing;
    }
    ChooseFontFamily(&combo, QString());
    EXPECT_EQ(combo.currentIndex(), -1);
    // A listed name is taken as it stands, even where the desktop would print it in another.
    QComboBox fallback;
    fallback.addItems({QStringLiteral("Arial"), QStringLiteral("Georgia")});
    ChooseFontFamily(&fallback, QStringLiteral("Georgia"));
    EXPECT_EQ(fallback.currentText(), QStringLiteral("Georgia"));
}

// A window opened beside its owner covers none of it where the screen has room on a side, and the
// least of it where none has; it stays within the work area either way.
TEST(WindowHelpers, AWindowOpensBesideItsOwnerWithinTheWorkArea)
{
    const QRect area(0, 0, 1366, 728); // the desk's screen above its panel
    const QSize calendar(792, 545);
    struct Case
    {
        const char* what;
        QRect owner;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", QRect(0, 0, 500, 400), QPoint(500, 0)},
        {"room on the left only", QRect(800, 100, 560, 400), QPoint(8, 100)},
        {"room below only", QRect(0, 0, 1366, 180), QPoint(0, 180)},
        {"nearly room above", QRect(0, 540, 1366, 188), QPoint(0, 0)},
        {"an owner of the same size, centred", QRect(287, 91, 792, 545), QPoint(574, 91)},
        {"an owner over the whole area", area, QPoint(574, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = BesideOwner(c.owner, calendar, area);
        EXPECT_EQ(at, c.expected);
        EXPECT_TRUE(area.contains(QRect(at, calendar)));
    }
    // Nothing of the owner is covered where a side has room for the whole window.
    EXPECT_FALSE(QRect(BesideOwner(QRect(0, 0, 500, 400), calendar, area), calendar).intersects(QRect(0, 0, 500, 400)));
}

TEST(WindowHelpers, GrabFormImageHasTheClientSize)
{
    QWidget window;
    window.resize(120, 80);
    const QPixmap picture = GrabFormImage(&window);
    EXPECT_EQ(picture.size(), QSize(120, 80));
}

// A window whose panes stand beside its page, one level down as the entry window holds them.
struct PanedWindow
{
    PanedWindow()
    {
        auto* outer = new QHBoxLayout(&window);
        auto* holder = new QWidget;
        auto* inner = new QHBoxLayout(holder);
        auto* page = new QLabel(QStringLiteral("page"));
        page->setMinimumWidth(300);
        inner->addWidget(page);
        pane->setMinimumWidth(400);
        pane->hide();
        inner->addWidget(pane);
        outer->addWidget(holder);
        window.resize(500, 300);
        MakeRoomForPanes(&window, {pane});
        window.show();
    }
    QWidget window;
    QLabel* pane = new QLabel(QStringLiteral("pane"));
};

TEST(WindowHelpers, PanesGiveBackTheSizeTheWindowHadBeforeTheyShowed)
{
    PanedWindow w;
    const QSize own = w.window.size();
    for (int round = 0; round < 2; ++round) {
        w.pane->show();
        EXPECT_GE(w.window.width(), 700) << round;
        w.pane->hide();
        EXPECT_EQ(w.window.size(), own) << round;
    }
}

TEST(WindowHelpers, PanesNeverWidenTheWindowPastTheWorkArea)
{
    PanedWindow w;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    w.pane->setText(QString(400, QLatin1Char('W')));
    w.pane->show();
    EXPECT_EQ(w.window.frameGeometry().width(), area.width());
    EXPECT_TRUE(area.contains(w.window.frameGeometry()));
}

TEST(WindowHelpers, AFilesPlaceStandsWholeAcrossTheFootOfTheWindow)
{
    const QString path = QStringLiteral("The file: /home/ann/.local/share/Tolvane/Quorvel/AB/QRContacts.csv has "
                                        "been created.");
    for (const QSize size : {QSize(1300, 700), QSize(300, 200)}) {
        QWidget window;
        window.resize(size);
        window.show();
        ShowFilePlace(&window, QStringLiteral("first"));
        ShowFilePlace(&window, path);
        const QList<QLabel*> lines = window.findChildren<QLabel*>();
        ASSERT_EQ(lines.size(), 1);
        const QLabel* line = lines.first();
        EXPECT_EQ(line->text(), path);
        EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(window.rect().contains(line->geometry())) << size.width();
        EXPECT_GT(line->geometry().top(), window.height() / 2);
        // Wrapped where the window is narrow, so the whole path can be read.
        EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    }
    ShowFilePlace(nullptr, path); // no window the user works in: nothing to say it in
}
