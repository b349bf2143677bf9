#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class QButtonGroup;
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
    // Selects the tab; currentChanged follows when the selection changed (by code or a click).
    void setCurrentIndex(int index);
    // The tab's button, for pictures and tests.
    QToolButton* tabButton(int index) const { return m_tabs.value(index); }

Q_SIGNALS:
    void currentChanged(int index);

private:
    void arrange();

    QList<QToolButton*> m_tabs;
    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_rows = nullptr;
    int m_current = -1;
};
