// The check list on Qt: a scroll area whose viewport holds the rows, fed to
// the list's state and painted from it; to screen readers a list of check
// boxes (checklistaccess.cpp).
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWheelEvent>

#include <optional>

#include "checklistview.h"
#include "qtwidgets.h"

namespace {

// The list's own key for a Qt key; without one, keyPressEvent hands the event to the base class.
// Both Enter keys count as one.
std::optional<checkkey> key(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return checkkey::up;
    case Qt::Key_Down:
        return checkkey::down;
    case Qt::Key_Home:
        return checkkey::home;
    case Qt::Key_End:
        return checkkey::end;
    case Qt::Key_PageUp:
        return checkkey::pageup;
    case Qt::Key_PageDown:
        return checkkey::pagedown;
    case Qt::Key_Space:
        return checkkey::space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return checkkey::enter;
    case Qt::Key_Left:
        return checkkey::left;
    case Qt::Key_Right:
        return checkkey::right;
    default:
        return std::nullopt;
    }
}

}  // namespace

checklistview::checklistview(TCheckList& list, QWidget* parent) : QAbstractScrollArea(parent), list_(list)
{
    setFocusPolicy(Qt::StrongFocus);
    // No sideways scrolling: paintEvent cuts a text that is too long with an ellipsis instead.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
}

// Carries the state over to the scroll bar, whose unit is rows, not pixels, then repaints. The
// flag is up meanwhile because setting the bar can call scrollContentsBy at once, which would feed
// the value back as if the user had scrolled.
void checklistview::sync()
{
    const checkliststate& s = list_.State();
    syncing_ = true;
    // The range goes before the value, which Qt clamps to it: with an old maximum of 3, a top row
    // of 5 would end up as 3.
    verticalScrollBar()->setRange(0, s.MaxTopRow());
    verticalScrollBar()->setPageStep(s.FullRows());
    verticalScrollBar()->setValue(s.TopRow());
    syncing_ = false;
    invalidate();
}

void checklistview::invalidate()
{
    viewport()->update();
    if (tellsdue_)
        return;
    // Several changes in one turn of the event loop make one report to screen readers. The flag
    // drops before the report, so a change during it queues another; the timer dies with the view.
    tellsdue_ = true;
    QTimer::singleShot(0, this, [this] {
        tellsdue_ = false;
        tellchecklist(this, list_);
    });
}

void checklistview::resizeEvent(QResizeEvent*)
{
    list_.State().resize(viewport()->width(), viewport()->height());
}

// The bar's value is the new top row itself, so the distances are not needed and no pixels are
// moved here.
void checklistview::scrollContentsBy(int, int)
{
    if (!syncing_)
        list_.State().scroll(verticalScrollBar()->value());
}

void checklistview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    list_.State().press(event->position().toPoint().x(), event->position().toPoint().y());
}

void checklistview::keyPressEvent(QKeyEvent* event)
{
    const std::optional<checkkey> k = key(event->key());
    // Shift makes no difference; with Ctrl or Alt even a key of the list goes to the base class.
    if (!k || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    list_.State().key(*k);
}

void checklistview::wheelEvent(QWheelEvent* event)
{
    // Accepted even when the list can't scroll further, so the wheel doesn't go on to the parent.
    event->accept();
    list_.State().wheel(event->angleDelta().y());
}

void checklistview::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The state is unchanged, so no sync: only the highlight and what screen readers hear depend
    // on the focus.
    invalidate();
}

void checklistview::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    invalidate();
}

// Each row in view: the focused row highlighted while the list has the
// focus (framed without it), its check box, its text (bold when marked)
// and its value at the right end.
void checklistview::paintEvent(QPaintEvent*)
{
    const checkliststate& s = list_.State();
    QPainter p(viewport());
    const QPalette& pal = palette();
    const int h = s.RowHeight(), w = s.Width();
    // A row cut off at the bottom is painted too: with rows of 16 in a height of 40, those at 0,
    // 16 and 32 are, the one at 48 is not.
    for (int row = s.TopRow(); row < s.Count() && (row - s.TopRow()) * h < viewport()->height(); ++row) {
        const checkrow r = list_.Row(row);
        const QRect line(0, (row - s.TopRow()) * h, w, h);
        const bool focused = row == s.Focus();
        const bool lit = focused && hasFocus();
        if (lit)
            p.fillRect(line, pal.highlight());
        QStyleOptionButton box;
        box.initFrom(this);
        box.rect = QRect(line.left() + 2, line.top() + 2, h - 4, h - 4);
        box.state = (r.checked ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, this);
        QFont font = this->font();
        font.setBold(r.marked);
        p.setFont(font);
        p.setPen(lit ? pal.highlightedText().color() : pal.text().color());
        // The text ends 2 pixels before the value: with w 200, h 16 and a value width of 40 it
        // runs from 18 to 158, the value from 160. In a very narrow list its width stops at 0.
        const QRect text(h + 2, line.top(), std::max(0, w - h - s.ValueWidth() - 4), h);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(qstring(r.text), Qt::ElideRight, text.width()));
        p.drawText(QRect(w - s.ValueWidth(), line.top(), s.ValueWidth() - 4, h), Qt::AlignRight | Qt::AlignVCenter,
                   qstring(r.value));
        // An outline is drawn one pixel wider and higher than its rectangle, so it is shrunk to
        // stay within the row.
        if (focused && !lit)
            p.drawRect(line.adjusted(0, 0, -1, -1));
    }
}

TCheckList* checklistof(QObject* object)
{
    auto* view = dynamic_cast<checklistview*>(object);
    return view ? &view->list() : nullptr;
}

void TCheckList::create(TForm& parent)
{
    installchecklistaccess();
    checklistview* widget = attach<checklistview>(parent, impl_, *this);
    // The form can delete the widget, its child, before the list goes; the pointer is then null
    // and the callback does nothing.
    QPointer<checklistview> w(widget);
    state_.changed = [w] {
        if (w)
            w->sync();
    };
    // the rows' height and the value's width at the screen's scale are
    // Qt's: the designed sizes
    state_.RowHeight(rowheight);
    state_.ValueWidth(valuewidth);
    widget->sync();
}

void TCheckList::invalidate()
{
    if (auto* w = qtwidget<checklistview>(*this))
        w->invalidate();
}
