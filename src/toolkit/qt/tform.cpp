#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "qtwidgets.h"
#include "tapplication.h"

namespace {

// The local files that a drag carries, as UTF-8 names; none when it carries
// anything else too.
std::vector<std::string> droppedfiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.push_back(url.toLocalFile().toStdString());
    }
    return files;
}

// The key of a key event as OnKeyDown names it; 0 for the keys it does not
// see.
char formkey(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return char('A' + (key - Qt::Key_A));
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return '+';
    case Qt::Key_Minus:
        return '-';
    case Qt::Key_0:
        return '0';
    case Qt::Key_Menu:
        return TKeyPress::Menu;
    case Qt::Key_F10:
        return TKeyPress::F10;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKeyPress::Return;
    case Qt::Key_Delete:
        return TKeyPress::Delete;
    case Qt::Key_F2:
        return TKeyPress::F2;
    case Qt::Key_F3:
        return TKeyPress::F3;
    case Qt::Key_F1:
        return TKeyPress::F1;
    case Qt::Key_F9:
        return TKeyPress::F9;
    case Qt::Key_F8:
        return TKeyPress::F8;
    case Qt::Key_Escape:
        return TKeyPress::Escape;
    case Qt::Key_Space:
        return TKeyPress::Space;
    case Qt::Key_PageUp:
        return TKeyPress::PageUp;
    case Qt::Key_PageDown:
        return TKeyPress::PageDown;
    default:
        return 0;
    }
}

// The form's client area: the face colour of buttons, the controls kept in
// place by their anchors, and OnResize.
class clientwidget : public QWidget {
public:
    explicit clientwidget(TForm& form) : form_(form)
    {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        placecontrols(this);
        Application.Handle(form_.OnResize);
    }

private:
    TForm& form_;
};

// The form's window: the client area under the menu bar and the tool bar
// (when the form has them), above the status bar and left of a docked
// control, and what reaches any of its widgets first: the keys of OnKeyDown
// (and F10 for the menu bar, when OnKeyDown leaves it) and dropped files
// (OnDropFiles; other drops, such as text on Memo2, go on to the widget).
class formwidget : public QWidget {
public:
    explicit formwidget(TForm& form) : form_(form)
    {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        setAcceptDrops(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* middle = new QWidget(this);
        row_ = new QHBoxLayout(middle);
        row_->setContentsMargins(0, 0, 0, 0);
        row_->setSpacing(0);
        client_ = new clientwidget(form);
        row_->addWidget(client_);
        layout->addWidget(middle, 1);
        qApp->installEventFilter(this);
    }

    QWidget* client() const { return client_; }

    // A bar above the client area (top) or under it, and the control at the
    // right edge.
    void addbar(QWidget* bar, bool top)
    {
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        if (top)
            layout->insertWidget(0, bar);
        else
            layout->addWidget(bar);
        (top ? topbars_ : bottombars_).push_back(bar);
    }
    void removebar(QWidget* bar)
    {
        layout()->removeWidget(bar);
        std::erase(topbars_, bar);
        std::erase(bottombars_, bar);
    }
    // The controls docked at the right stand in a column, top to bottom in
    // the order docked, as wide as the widest shown; a control of a height
    // keeps it, the others share what is left.
    void dock(QWidget* widget, int width, int height)
    {
        if (!dock_) {
            dock_ = new QWidget(row_->parentWidget());
            auto* column = new QVBoxLayout(dock_);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            row_->addWidget(dock_);
        }
        widget->setParent(dock_);
        widget->setMinimumWidth(0);
        widget->setMaximumWidth(QWIDGETSIZE_MAX);
        if (height > 0)
            widget->setFixedHeight(height);
        static_cast<QVBoxLayout*>(dock_->layout())->addWidget(widget, height > 0 ? 0 : 1);
        docked_.push_back({widget, width});
        fitdock();
    }

    // The height of the bars above and under the client area for the
    // window's width, as the layout gives them room; the width of the
    // docked control while it shows.
    int barheight(int width) const
    {
        int height = 0;
        if (const QMenuBar* bar = menubar()) {
            int h = bar->heightForWidth(width);
            if (h < 0)
                h = bar->sizeHint().height();
            height += std::max(h, bar->minimumSize().height());
        }
        for (const auto* bars : {&topbars_, &bottombars_})
            for (const QWidget* bar : *bars)
                if (!bar->isHidden())
                    height += std::max(bar->sizeHint().height(), bar->minimumSize().height());
        return height;
    }
    int dockwidth() const { return dock_ && !dock_->isHidden() ? dock_->width() : 0; }
    // The layouts' least sizes from the widgets shown now, the row's first.
    void settle() const
    {
        row_->activate();
        layout()->activate();
    }
    void showdock(QWidget* widget, bool on)
    {
        const QSize client = clientsize(client_);
        widget->setVisible(on);
        fitdock();
        form_.ClientSize(client.width(), client.height());
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || widget->window() != this)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            // once, at the widget that gets it first: the focused one
            return widget == (QApplication::focusWidget() ? QApplication::focusWidget() : this) &&
                   key(static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (droppedfiles(drag->mimeData()).empty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::string> files = droppedfiles(drop->mimeData());
            if (files.empty())
                return false;
            drop->acceptProposedAction();
            Application.Handle([this, &files] {
                if (form_.OnDropFiles)
                    form_.OnDropFiles(files);
            });
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool key(QKeyEvent* event)
    {
        TKeyPress press;
        press.Key = formkey(event);
        if (!form_.OnKeyDown || !press.Key)
            return false;
        press.Ctrl = event->modifiers() & Qt::ControlModifier;
        press.Shift = event->modifiers() & Qt::ShiftModifier;
        press.Alt = event->modifiers() & Qt::AltModifier;
        Application.Handle([this, &press] { form_.OnKeyDown(press); });
        if (press.Handled)
            return true;
        // F10 alone opens the menu bar's first menu at its first entry, as
        // Alt with the menu's letter does; the arrows go on from there
        QMenuBar* bar = menubar();
        if (press.Key != TKeyPress::F10 || press.Ctrl || press.Shift || press.Alt || !bar || bar->actions().isEmpty())
            return false;
        bar->setActiveAction(bar->actions().first());
        if (QMenu* menu = bar->actions().first()->menu())
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator() && entry->isEnabled()) {
                    menu->setActiveAction(entry);
                    break;
                }
        return true;
    }

    QMenuBar* menubar() const { return layout() ? qobject_cast<QMenuBar*>(layout()->menuBar()) : nullptr; }

    // The column shown while a control in it is, as wide as the widest of
    // those.
    void fitdock()
    {
        int width = 0;
        for (const auto& [widget, w] : docked_)
            if (widget && !widget->isHidden())
                width = std::max(width, w);
        dock_->setFixedWidth(std::max(width, 1));
        dock_->setVisible(width > 0);
    }

    TForm& form_;
    QWidget* client_;
    QHBoxLayout* row_;
    std::vector<QWidget*> topbars_, bottombars_;
    QPointer<QWidget> dock_;  // the column of docked controls
    std::vector<std::pair<QPointer<QWidget>, int>> docked_;
};

}  // namespace

TForm::TForm() : impl_(new impl)
{
    auto window = std::make_unique<formwidget>(*this);
    impl_->client = window->client();
    impl_->widget = std::move(window);
}

TForm::~TForm() = default;

void TForm::Name(const std::string& name)
{
    impl_->widget->setObjectName(qstring(name));
}

void TForm::Caption(const std::string& caption)
{
    impl_->widget->setWindowTitle(qstring(caption));
}

void TForm::Font(const TFont& font)
{
    // the controls' font; the menu bar keeps the toolkit's
    impl_->client->setFont(qtfont(font));
}

void TForm::Position(int left, int top)
{
    impl_->widget->move(left, top);
}

void TForm::ClientSize(int width, int height)
{
    const auto* window = static_cast<const formwidget*>(impl_->widget.get());
    const int outer = width + window->dockwidth();
    // the least size follows a bar or the docked control shown or hidden
    // just now before the window takes its new size
    window->settle();
    impl_->widget->resize(outer, height + window->barheight(outer));
}

// The client area's size as the window's layout gives it, also while the
// window is hidden and not laid out yet: the window without the bars and
// the docked control.
QSize clientsize(const QWidget* client)
{
    const auto* window = dynamic_cast<const formwidget*>(client->window());
    if (!window || window->client() != client)
        return client->size();
    return {window->width() - window->dockwidth(), window->height() - window->barheight(window->width())};
}

void addformbar(TForm& form, QWidget* bar, bool top)
{
    const int width = form.ClientWidth(), height = form.ClientHeight();
    static_cast<formwidget*>(qt(form))->addbar(bar, top);
    form.ClientSize(width, height);
}

void removeformbar(TForm& form, QWidget* bar)
{
    const int width = form.ClientWidth(), height = form.ClientHeight();
    static_cast<formwidget*>(qt(form))->removebar(bar);
    form.ClientSize(width, height);
}

void showformbar(TForm& form, QWidget* bar, bool on)
{
    const int width = form.ClientWidth(), height = form.ClientHeight();
    bar->setVisible(on);
    form.ClientSize(width, height);
}

void showdocked(QWidget* widget, bool on)
{
    if (auto* window = dynamic_cast<formwidget*>(widget->window()))
        window->showdock(widget, on);
    else
        widget->setVisible(on);
}

void TForm::DockRight(TControl& control, int width, int height)
{
    const int w = ClientWidth(), h = ClientHeight();
    control.Impl().placed = false;
    control.Impl().docked = true;
    static_cast<formwidget*>(impl_->widget.get())->dock(control.Impl().widget, width, height);
    ClientSize(w, h);
}

int TForm::ClientWidth() const
{
    return clientsize(impl_->client).width();
}

int TForm::ClientHeight() const
{
    return clientsize(impl_->client).height();
}

// The window's layout makes its own least size that of the client area
// and the menu bar above it.
void TForm::MinClientSize(int width, int height)
{
    impl_->client->setMinimumSize(width, height);
}

void TForm::Show()
{
    impl_->widget->show();
}

void TForm::Close()
{
    impl_->widget->close();
}
