#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>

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
    default:
        return 0;
    }
}

// The form's window: the face colour of buttons, OnResize, and what reaches
// any of its widgets first: the keys of OnKeyDown and dropped files
// (OnDropFiles; other drops, such as text on Memo2, go on to the widget).
class formwidget : public QWidget {
public:
    explicit formwidget(TForm& form) : form_(form)
    {
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
        setAcceptDrops(true);
        qApp->installEventFilter(this);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        placecontrols(this);
        Application.Handle(form_.OnResize);
    }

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
        Application.Handle([this, &press] { form_.OnKeyDown(press); });
        return press.Handled;
    }

    TForm& form_;
};

}  // namespace

TForm::TForm() : impl_(new impl{std::make_unique<formwidget>(*this)})
{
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
    impl_->widget->setFont(qtfont(font));
}

void TForm::Position(int left, int top)
{
    impl_->widget->move(left, top);
}

void TForm::ClientSize(int width, int height)
{
    impl_->widget->resize(width, height);
}

int TForm::ClientWidth() const
{
    return impl_->widget->width();
}

int TForm::ClientHeight() const
{
    return impl_->widget->height();
}

void TForm::MinClientSize(int width, int height)
{
    impl_->widget->setMinimumSize(width, height);
}

void TForm::Show()
{
    impl_->widget->show();
}
