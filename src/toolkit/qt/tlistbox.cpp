/*
 * Shows a list box as a Qt list view whose model keeps no items of its own: when the view wants a
 * row, the model calls the list's handlers for its text and colour. What the user chooses goes
 * back to the list as OnClick, run through Application.Handle. The program's own changes of the
 * chosen item raise the view's setting flag first, so that they do not come back as OnClick.
 */
#include "tlistbox.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QColor>
#include <QListView>

#include "qtwidgets.h"
#include "tapplication.h"

namespace {

// The items as a model that asks the list for each one when the view shows
// or a reader reads it.
class itemmodel : public QAbstractListModel {
public:
    explicit itemmodel(TListBox& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : list_.Count(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= list_.Count())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return list_.OnItemText ? qstring(list_.OnItemText(index.row())) : QString();
        // QColor takes the value as 0xRRGGBB and ignores its top byte.
        if (role == Qt::DecorationRole && list_.OnItemColour)
            return QColor(QRgb(list_.OnItemColour(index.row())));
        return {};
    }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TListBox& list_;
};

struct listview : QListView {
    listview(TListBox& list, QWidget* parent) : QListView(parent), model(new itemmodel(list, this))
    {
        setModel(model);
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QListView::clicked, this, [&list] { Application.Handle(list.OnClick); });
        // the keys move the item chosen; a click tells it once, above
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this, &list] {
            // A press changes the current item while the button is down, so it is passed over here
            // and told by clicked.
            if (!setting && QApplication::mouseButtons() == Qt::NoButton)
                Application.Handle(list.OnClick);
        });
    }

    itemmodel* model;
    bool setting = false;  // the program sets the item chosen
};

listview* viewof(const TListBox& list)
{
    return qtwidget<listview>(list);
}

}  // namespace

TListBox::TListBox(TForm& parent)
{
    create(parent);
}

void TListBox::create(TForm& parent)
{
    attach<listview>(parent, impl_, *this);
}

void TListBox::recount()
{
    listview* view = viewof(*this);
    if (!view)
        return;
    // The model's reset clears the view's current item, so it is read first and set again only if
    // its row still exists: with row 4 chosen and 3 items left, none is chosen.
    const int chosen = ItemIndex();
    view->setting = true;
    view->model->reset();
    if (chosen >= 0 && chosen < count_)
        view->setCurrentIndex(view->model->index(chosen));
    view->setting = false;
}

int TListBox::ItemIndex() const
{
    const listview* view = viewof(*this);
    return view && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

void TListBox::ItemIndex(int index)
{
    listview* view = viewof(*this);
    if (!view)
        return;
    view->setting = true;
    // An index out of range, such as -1, leaves no item chosen.
    view->setCurrentIndex(index >= 0 && index < count_ ? view->model->index(index) : QModelIndex());
    view->setting = false;
}
