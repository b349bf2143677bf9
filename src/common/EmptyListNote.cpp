#include "EmptyListNote.h"

#include "MSFlexGrid.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace {

// The note's label over the view's viewport, sized to it and shown while the view has no rows.
class EmptyNoteLabel final : public QLabel
{
public:
    explicit EmptyNoteLabel(QAbstractItemView* view) : QLabel(view->viewport()), m_view(view)
    {
        setObjectName(QStringLiteral("EmptyListNote"));
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setMargin(12);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette quiet = palette();
        quiet.setColor(QPalette::WindowText, quiet.color(QPalette::Disabled, QPalette::WindowText));
        setPalette(quiet);
        view->viewport()->installEventFilter(this);
        watchModel();
    }

    void setNote(const QString& note)
    {
        setText(note);
        refresh();
    }

    bool empty() const
    {
        const QAbstractItemModel* model = m_view->model();
        if (!model)
            return true;
        const int headingRows =
            qobject_cast<const MSFlexGrid*>(m_view) ? static_cast<const MSFlexGrid*>(m_view)->FixedRows() : 0;
        return model->rowCount() <= headingRows;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view->viewport() && event->type() == QEvent::Resize)
            fitToViewport();
        return false;
    }

    void refresh()
    {
        // A view may be given another model after the note was set.
        if (m_view->model() != m_model)
            watchModel();
        const bool show = !text().isEmpty() && empty();
        if (show)
            fitToViewport();
        setVisible(show);
    }

private:
    void watchModel()
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = m_view->model();
        if (!m_model)
            return;
        for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_model, signal, this, [this] { refresh(); });
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
        connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { refresh(); });
    }

    void fitToViewport()
    {
        // Below a grid's heading rows, so the headings stay readable.
        int top = 0;
        if (const auto* grid = qobject_cast<const MSFlexGrid*>(m_view)) {
            for (int row = 0; row < grid->FixedRows() && row < grid->Rows(); ++row)
                top += grid->rowHeight(row);
        }
        setGeometry(0, top, m_view->viewport()->width(), std::max(0, m_view->viewport()->height() - top));
    }

    QAbstractItemView* m_view;
    QAbstractItemModel* m_model = nullptr;
};

EmptyNoteLabel* labelOf(const QAbstractItemView* view)
{
    return view ? view->viewport()->findChild<EmptyNoteLabel*>(QStringLiteral("EmptyListNote"),
                                                               Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace

void SetEmptyListNote(QAbstractItemView* view, const QString& note)
{
    if (!view)
        return;
    EmptyNoteLabel* label = labelOf(view);
    if (!label) {
        if (note.isEmpty())
            return;
        label = new EmptyNoteLabel(view);
    }
    label->setNote(note);
}

QString EmptyListNoteShown(const QAbstractItemView* view)
{
    const EmptyNoteLabel* label = labelOf(view);
    return label && !label->text().isEmpty() && label->empty() ? label->text() : QString();
}
