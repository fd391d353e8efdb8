#include <QFont>
#include <QVariant>

#include <algorithm>
#include <vector>

#include "qtwidgets.h"

namespace {

constexpr const char* taborder = "taborder";

}  // namespace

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
    font.setPixelSize(f.Height);
    font.setBold(f.Bold);
    return font;
}

TControl::TControl() = default;

TControl::~TControl()
{
    if (impl_)
        delete impl_->widget.data();
}

void TControl::Name(const std::string& name)
{
    impl_->widget->setObjectName(qstring(name));
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    impl_->widget->setGeometry(left, top, width, height);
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
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

bool TControl::Focused() const
{
    return impl_->widget && impl_->widget->hasFocus();
}
