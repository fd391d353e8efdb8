/*
 * Puts a form on a Qt widget that TForm keeps in its impl: the setters and getters pass straight
 * to it, and its resize events come back as the form's OnResize, run through Application.Handle.
 */
#include <QResizeEvent>

#include "qtwidgets.h"
#include "tapplication.h"

namespace {

// The form's window: the face colour of buttons, and OnResize.
class formwidget : public QWidget {
public:
    explicit formwidget(TForm& form) : form_(form)
    {
        // The role only picks the colour; the fill below makes Qt paint it.
        setBackgroundRole(QPalette::Button);
        setAutoFillBackground(true);
    }

protected:
    void resizeEvent(QResizeEvent*) override { Application.Handle(form_.OnResize); }

private:
    TForm& form_;
};

}  // namespace

// The widget keeps a reference to this form, so the form must not move.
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

void TForm::Show()
{
    impl_->widget->show();
}
