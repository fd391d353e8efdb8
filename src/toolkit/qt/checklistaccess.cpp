// The check list to screen readers: a list whose children are its rows,
// each a check box named by the owner (checkrow::name), checked by its box,
// made when a reader asks for it; the focused row focused. After changes
// the list tells what changed: the rows anew, a row's name or check, the
// focus.
#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

#include "checklistview.h"
#include "leafaccessible.h"
#include "qtwidgets.h"

namespace {

// Presents the check list's widget to Qt's accessibility layer as a list object with one object
// per row. A row object holds just its number and a plain pointer to the list object, and reads
// name, check, place and state from the TCheckList when asked. The list object remembers the ids
// of the rows it made and deletes them in its destructor, since a row must not outlive it.
// installchecklistaccess registers the factory through which Qt makes the list object, and
// tellchecklist turns the list's news into events, dropping the old rows first when the order
// changed.
class checklistaccessible;

class checkrowaccessible : public leafaccessible {
public:
    checkrowaccessible(checklistaccessible* list, int row) : list_(list), row_(row) {}

    bool isValid() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override;
    int row() const { return row_; }

private:
    checklistaccessible* list_;
    int row_;
};

class checklistaccessible : public QAccessibleWidget {
public:
    explicit checklistaccessible(checklistview* view) : QAccessibleWidget(view, QAccessible::List) {}
    ~checklistaccessible() override { forget(); }

    checklistview* view() const { return static_cast<checklistview*>(widget()); }
    const TCheckList& list() const { return view()->list(); }

    int childCount() const override { return list().Count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // An id of 0 marks a row not made yet. Qt's cache may also no longer know an id; then a
        // new object takes over the slot.
        if (std::size_t(index) < rows_.size() && rows_[std::size_t(index)])
            if (QAccessibleInterface* kept = QAccessible::accessibleInterface(rows_[std::size_t(index)]))
                return kept;
        // Grows no further than the row asked for: row 7 asked first gives 8 slots, the first
        // seven holding 0.
        if (rows_.size() <= std::size_t(index))
            rows_.resize(std::size_t(index) + 1, 0);
        auto* row = new checkrowaccessible(const_cast<checklistaccessible*>(this), index);
        // Registering hands the object to Qt's cache, which owns it from then on; the id is what
        // forget() needs to delete it.
        rows_[std::size_t(index)] = QAccessible::registerAccessibleInterface(row);
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const checkrowaccessible*>(child);
        // A null child fails the cast, and a row of another list fails the parent test; both give
        // -1.
        return row && row->parent() == this ? row->row() : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return view()->hasFocus() ? child(list().ItemIndex()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The reader asks in screen coordinates, while rowat counts from the top of the viewport.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        return child(list().State().rowat(at.y()));
    }

    // The rows made so far go: the list is new.
    void forget()
    {
        for (QAccessible::Id id : rows_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        rows_.clear();
    }

private:
    mutable std::vector<QAccessible::Id> rows_;
};

bool checkrowaccessible::isValid() const
{
    // A reader may still hold a row object after the list has become shorter, so text() and
    // state() ask this before they read the row.
    return row_ < list_->list().Count();
}

QWindow* checkrowaccessible::window() const
{
    return list_->window();
}

QAccessibleInterface* checkrowaccessible::parent() const
{
    return list_;
}

QString checkrowaccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? qstring(list_->list().Row(row_).name) : QString();
}

QRect checkrowaccessible::rect() const
{
    const checkliststate& s = list_->list().State();
    const QWidget* rows = list_->view()->viewport();
    // Rows are placed relative to the first one shown: with TopRow 3 and a height of 20, row 5
    // starts at 40 and row 1 at -40, above the viewport.
    return QRect(rows->mapToGlobal(QPoint(0, (row_ - s.TopRow()) * s.RowHeight())), QSize(s.Width(), s.RowHeight()));
}

QAccessible::State checkrowaccessible::state() const
{
    QAccessible::State st;
    const TCheckList& l = list_->list();
    const checkliststate& s = l.State();
    st.focusable = true;
    st.selectable = true;
    st.checkable = true;
    st.checked = isValid() && l.Row(row_).checked;
    st.selected = row_ == l.ItemIndex();
    st.focused = st.selected && list_->view()->hasFocus();
    // With TopRow 3 and FullRows 4, rows 3 to 6 are in view and row 7 is not.
    const bool inview = row_ >= s.TopRow() && row_ < s.TopRow() + s.FullRows();
    st.invisible = !inview;
    st.offscreen = !inview;
    return st;
}

QAccessibleInterface* checklistfactory(const QString&, QObject* object)
{
    // Qt offers the factory objects of other classes too; null leaves those to other factories.
    // The view declares no Q_OBJECT, so qobject_cast would not do here.
    auto* view = dynamic_cast<checklistview*>(object);
    return view ? new checklistaccessible(view) : nullptr;
}

}  // namespace

void installchecklistaccess()
{
    static const bool installed = [] {
        QAccessible::installFactory(checklistfactory);
        return true;
    }();
    (void)installed;
}

void tellchecklist(checklistview* view, TCheckList& list)
{
    const TCheckList::news news = list.News(view->hasFocus());
    auto* rows = dynamic_cast<checklistaccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!rows)
        return;
    if (news.reorder) {
        // Must come before the loops below, which fetch rows by number through child() and would
        // otherwise get objects of the old order.
        rows->forget();
        QAccessibleEvent reorder(view, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    for (const int row : news.renamed)
        if (QAccessibleInterface* r = rows->child(row)) {
            QAccessibleEvent name(r, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&name);
        }
    for (const int row : news.rechecked)
        if (QAccessibleInterface* r = rows->child(row)) {
            QAccessible::State changed;
            // In a state change event the flag says that the check changed, not that it is now
            // set; the reader gets the new value from state().
            changed.checked = true;
            QAccessibleStateChangeEvent check(r, changed);
            QAccessible::updateAccessibility(&check);
        }
    if (news.focus >= 0)
        if (QAccessibleInterface* r = rows->child(news.focus)) {
            QAccessibleEvent focused(r, QAccessible::Focus);
            QAccessible::updateAccessibility(&focused);
        }
}
