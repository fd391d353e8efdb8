/*
 * Ties every control to its Qt widget and does what all kinds of control share: place, font, tab
 * order, spoken name, visibility and focus. The widget carries the address of its control's record
 * as a property, which lets placecontrols go from a form's child widgets back to their records
 * when the client area is resized. SetBounds stores the place together with the client size of
 * that moment, and anchoring works from both. The setters need the record that attach makes.
 */
#include <QFont>
#include <QVariant>

#include <algorithm>
#include <vector>

#include "qtwidgets.h"
#include "tlabel.h"

namespace {

constexpr const char* taborder = "taborder";
constexpr const char* controlproperty = "ds1.control";

void place(TControl::impl& c, int width, int height)
{
    const rectangle r = anchored(c.place, width, height);
    if (c.autosize)
        c.widget->move(r.left, r.top);
    else
        c.widget->setGeometry(r.left, r.top, r.width, r.height);
}

}  // namespace

// Only the address is kept, not ownership, and as void*: controlof must cast it back to this same
// type.
void keepcontrol(QWidget* widget, TControl::impl* control)
{
    widget->setProperty(controlproperty, QVariant::fromValue(static_cast<void*>(control)));
}

// A widget without the property yields an invalid variant, and so null.
TControl::impl* controlof(const QWidget* widget)
{
    return static_cast<TControl::impl*>(widget->property(controlproperty).value<void*>());
}

void placecontrols(QWidget* client)
{
    // Direct children only, as places are relative to the client area; a docked control has placed
    // off and is left to its layout.
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (TControl::impl* c = controlof(child); c && c->placed)
            place(*c, client->width(), client->height());
}

QFont qtfont(const TFont& f)
{
    QFont font;
    QStringList families{qstring(f.Name)};
    // Stand-ins where the designed faces are missing; their widths fit the
    // designed captions.
    if (f.Name == "MS Sans Serif") {
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arial");
        font.setStyleHint(QFont::SansSerif);
    } else if (f.Name == "Courier New") {
        families << QStringLiteral("Liberation Mono");
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setFamilies(families);
    // The height is in pixels, so the font doesn't grow with the screen's DPI.
    font.setPixelSize(f.Height);
    font.setBold(f.Bold);
    return font;
}

TControl::TControl() = default;

TControl::~TControl()
{
    // Null if no widget was attached, or if the form has already deleted it; deleting null does
    // nothing.
    if (impl_)
        delete impl_->widget.data();
}

void TControl::Name(const std::string& name)
{
    impl_->widget->setObjectName(qstring(name));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const QSize client = clientsize(impl_->widget->parentWidget());
    // Anchors set earlier are kept, so SetBounds and Anchors may come in either order; new anchors
    // move nothing until the next placing.
    impl_->place = {left, top, width, height, client.width(), client.height(), impl_->place.anchors};
    impl_->placed = true;
    impl_->widget->setGeometry(left, top, width, height);
}

void TControl::Anchors(const TAnchors& anchors)
{
    impl_->place.anchors = anchors;
}

void TControl::Font(const TFont& font)
{
    impl_->widget->setFont(qtfont(font));
}

void TControl::TabOrder(int order)
{
    QWidget* widget = impl_->widget;
    widget->setProperty(taborder, order);
    // the form's controls that have a tab order, chained in that order
    std::vector<QWidget*> chain;
    for (QWidget* sibling : widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling->property(taborder).isValid())
            chain.push_back(sibling);
    std::stable_sort(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
        return a->property(taborder).toInt() < b->property(taborder).toInt();
    });
    // The whole chain is linked anew on each call: orders 2, 0, 1 give the links 0 to 1 and 1 to
    // 2. Equal orders stay as the children stand.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TControl::AccessibleName(const std::string& name)
{
    impl_->accessiblename = name;
    // A label's spoken name is made from the name and its text as it is now.
    if (auto* label = qobject_cast<QLabel*>(impl_->widget.data()))
        label->setAccessibleName(qstring(spokenlabel(name, label->text().toStdString())));
    else
        impl_->widget->setAccessibleName(qstring(name));
}

bool TControl::Visible() const
{
    // Asks for hidden, not for visible: a control on a form not yet shown counts as visible.
    return impl_->widget && !impl_->widget->isHidden();
}

void TControl::Visible(bool on)
{
    QWidget* widget = impl_->widget;
    if (!widget || on == !widget->isHidden())
        return;
    // A docked control also changes the column's width and the window's, which setVisible alone
    // would not.
    if (impl_->docked)
        showdocked(widget, on);
    else
        widget->setVisible(on);
}

void TControl::SetFocus()
{
    if (impl_->widget)
        impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const
{
    return impl_->widget && impl_->widget->hasFocus();
}
