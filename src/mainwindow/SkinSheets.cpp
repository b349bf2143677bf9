#include "SkinSheets.h"

#include <QHash>

namespace {

// One sheet per skin from a small palette: window, bar, accent, selected tab and text colours.
// The "..." buttons beside the pick lists and the panel's "->" buttons are narrow: they keep no
// side padding, else their caption shows as one dot or not at all. A frame is as wide as its title plus a blank, and the title stands
// 6 pixels in, so the frame keeps 6 pixels on its right as well, else a frame no wider than its
// title cuts the title's end.
QString sheet(const QString& window, const QString& bar, const QString& accent, const QString& tab, const QString& text)
{
    return QStringLiteral(
               "QMainWindow, QDialog { background: %1; }\n"
               "QMenuBar, QToolBar, QStatusBar { background: %2; color: %5; }\n"
               "QMenuBar::item:selected, QMenu::item:selected { background: %3; color: white; }\n"
               "QTabWidget::pane { border: 1px solid %3; background: %1; }\n"
               "QTabBar::tab { background: %2; color: %5; border: 1px solid %3; padding: 3px 1px; }\n"
               "QTabBar::tab:selected { background: %4; }\n"
               "QPushButton { background: %2; border: 1px solid %3; border-radius: 3px; padding: 3px 8px; }\n"
               "QPushButton[text=\"...\"], QPushButton[text=\"->\"] { padding: 3px 0px; }\n"
               "QPushButton:hover { background: %4; }\n"
               "QGroupBox { border: 1px solid %3; margin-top: 1.2em; padding-right: 6px; }\n"
               "QGroupBox::title { subcontrol-origin: margin; left: 6px; color: %5; }\n")
        .arg(window, bar, accent, tab, text);
}

} // namespace

QString BuiltInSkinSheet(const QString& skinName)
{
    static const QHash<QString, QString> sheets = {
        {QStringLiteral("WinXPLuna"),
         sheet(QStringLiteral("#ece9d8"), QStringLiteral("#d6dff7"), QStringLiteral("#316ac5"), QStringLiteral("#ffffff"),
               QStringLiteral("#000000"))},
        {QStringLiteral("WinXPRoyale"),
         sheet(QStringLiteral("#ebe9ed"), QStringLiteral("#dfe6f5"), QStringLiteral("#335ea8"), QStringLiteral("#f7f7fa"),
               QStringLiteral("#000000"))},
        {QStringLiteral("Vista"),
         sheet(QStringLiteral("#f0f0f0"), QStringLiteral("#dde8f5"), QStringLiteral("#3c7fb1"), QStringLiteral("#ffffff"),
               QStringLiteral("#1e1e1e"))},
        {QStringLiteral("Office2007"),
         sheet(QStringLiteral("#dfe9f5"), QStringLiteral("#c4d8f0"), QStringLiteral("#6593cf"), QStringLiteral("#fff3c9"),
               QStringLiteral("#15428b"))},
    };
    return sheets.value(skinName);
}
