#include "TabStrip.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Tabs drawn as raised cards; the selected one in the page's own colour, joined to the page, and
// its caption in bold (set as the tab's font, so that its size counts the bold).
const QString kTabStyle = QStringLiteral(
    "QToolButton { border: 1px solid palette(mid); border-bottom: none; border-top-left-radius: 4px;"
    " border-top-right-radius: 4px; padding: 4px 10px; margin-top: 2px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 palette(light), stop:1 palette(button)); }"
    " QToolButton:checked { background: palette(window); margin-top: 0px; }"
    " QToolButton:hover:!checked { background: palette(light); }");

} // namespace

TabStrip::TabStrip(QWidget* parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        // The click has checked its tab already; the strip shows the page still shown until the
        // window has taken the new one (asked its question, said its refusal).
        showCurrent();
        setCurrentIndex(id);
    });
}

int TabStrip::addTab(const QString& text)
{
    auto* tab = new QToolButton(this);
    tab->setText(text);
    tab->setCheckable(true);
    tab->setAutoRaise(false);
    tab->setFocusPolicy(Qt::TabFocus);
    tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tab->setStyleSheet(kTabStyle);
    // Each tab keeps the room of its caption in bold, so that choosing it cuts nothing.
    tab->ensurePolished();
    const QFont plain = tab->font();
    QFont bold = plain;
    bold.setBold(true);
    tab->setFont(bold);
    tab->setMinimumWidth(tab->sizeHint().width());
    tab->setFont(plain);
    const int index = count();
    m_tabs.append(tab);
    m_group->addButton(tab, index);
    arrange();
    if (m_current < 0)
        setCurrentIndex(index);
    return index;
}

void TabStrip::removeTab(int index)
{
    if (index < 0 || index >= count())
        return;
    QToolButton* tab = m_tabs.takeAt(index);
    m_group->removeButton(tab);
    delete tab;
    for (int id = index; id < count(); ++id)
        m_group->setId(m_tabs[id], id);
    arrange();
    if (m_current >= count())
        setCurrentIndex(count() - 1);
    else if (m_current > index)
        m_current -= 1;
}

QString TabStrip::tabText(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index]->text() : QString();
}

void TabStrip::setTabData(int index, const QVariant& data)
{
    if (index >= 0 && index < count())
        m_tabs[index]->setProperty("tabData", data);
}

QVariant TabStrip::tabData(int index) const
{
    return index >= 0 && index < count() ? m_tabs[index]->property("tabData") : QVariant();
}

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    if (index != m_current) {
        m_current = index;
        // The window may ask or refuse here, and set another tab: the strip shows the tab it
        // ends on, not one the user is still being asked about.
        Q_EMIT currentChanged(index);
    }
    showCurrent();
}

void TabStrip::showCurrent()
{
    if (m_current < 0 || m_current >= count())
        return;
    m_tabs[m_current]->setChecked(true);
    for (int tab = 0; tab < count(); ++tab) {
        QFont font = m_tabs[tab]->font();
        font.setBold(tab == m_current);
        m_tabs[tab]->setFont(font);
    }
}

void TabStrip::arrange()
{
    // The tabs leave their rows, which are then rebuilt: the first row takes the larger half.
    while (QLayoutItem* row = m_rows->takeAt(0)) {
        if (QLayout* layout = row->layout()) {
            while (QLayoutItem* item = layout->takeAt(0))
                delete item;
        }
        delete row;
    }
    const int firstRow = (count() + 1) / 2;
    for (int start = 0; start < count(); start += firstRow) {
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        for (int index = start; index < std::min(count(), start + firstRow); ++index)
            row->addWidget(m_tabs[index]);
        m_rows->addLayout(row);
    }
}

void ShowTabChosen(QTabBar* bar, int index)
{
    const QSignalBlocker quiet(bar);
    bar->setCurrentIndex(index);
}

void ShowTabChosen(QTabWidget* tabs, int index)
{
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(index);
}
