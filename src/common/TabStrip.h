#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
class QTabBar;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

// A strip of page tabs laid out in two rows, for windows with more pages than one row of tabs
// holds. Each row spreads its tabs over the whole width. Indexes count from 0, as QTabBar's do.
class TabStrip : public QWidget
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int addTab(const QString& text);
    void removeTab(int index);
    int count() const { return static_cast<int>(m_tabs.size()); }
    QString tabText(int index) const;
    // A value the window keeps with the tab (the page it stands for, where tabs are removed).
    void setTabData(int index, const QVariant& data);
    QVariant tabData(int index) const;
    int currentIndex() const { return m_current; }
    // Selects the tab; currentChanged follows when the selection changed (by code or a click). The
    // strip shows the tab as chosen only once the handlers of currentChanged have returned.
    void setCurrentIndex(int index);
    // The tab's button, for pictures and tests.
    QToolButton* tabButton(int index) const { return m_tabs.value(index); }

Q_SIGNALS:
    void currentChanged(int index);

private:
    void arrange();
    // Shows the current tab as the chosen one: checked, its caption bold.
    void showCurrent();

    QList<QToolButton*> m_tabs;
    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_rows = nullptr;
    int m_current = -1;
};

// Shows the tab as the bar's chosen one without telling the window. A tab bar has moved to the
// picked tab before its window hears of it; the window puts the bar back on the page still shown
// while it asks or refuses, and on the picked tab once it has taken it.
void ShowTabChosen(QTabBar* bar, int index);
// The same for a tab control: its tab and its page.
void ShowTabChosen(QTabWidget* tabs, int index);
