/*
 * Builds a Qt tool bar from button descriptions and keeps each action's check mark equal to its
 * button's Down. A click passes through Application.Handle to the button's OnClick, so an error
 * there ends in the error box. Buttons and the stored actions run in parallel, index for index.
 */
#include "ttoolbar.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>

#include "qtwidgets.h"
#include "tapplication.h"

struct TToolBar::impl {
    TForm& form;
    // Becomes null when Qt destroys the bar first, for instance along with its parent window, so
    // the destructor doesn't delete it twice.
    QPointer<QToolBar> bar;
    std::vector<QAction*> actions;
};

TToolBar::TToolBar(TForm& form, std::vector<TToolButton> buttons)
    : Buttons(std::move(buttons)), impl_(new impl{form, {}, {}})
{
    auto* bar = new QToolBar(qt(form));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    bar->setAccessibleName(QStringLiteral("Tools"));
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const TToolButton& b = Buttons[i];
        QIcon icon;
        for (const TImage& image : b.Images) {
            QPixmap pixmap;
            if (pixmap.loadFromData(image.Png.data(), uint(image.Png.size()), "PNG"))
                icon.addPixmap(pixmap);
        }
        QAction* action = bar->addAction(icon, qstring(b.Caption));
        action->setToolTip(qstring(b.Hint));
        action->setCheckable(true);
        action->setChecked(b.Down);
        // Update runs before OnClick, so a Down that the handler changes shows only after another
        // Update.
        QObject::connect(action, &QAction::triggered, action, [this, i] {
            // the button shows what the program says, not the click's toggle
            Update();
            Application.Handle(Buttons[i].OnClick);
        });
        impl_->actions.push_back(action);
    }
    impl_->bar = bar;
    addformbar(form, bar, true);
}

TToolBar::~TToolBar()
{
    if (impl_->bar) {
        removeformbar(impl_->form, impl_->bar);
        delete impl_->bar.data();
    }
}

void TToolBar::Update()
{
    // Stops at the shorter list, should Buttons have changed size since the constructor.
    for (std::size_t i = 0; i < impl_->actions.size() && i < Buttons.size(); ++i)
        impl_->actions[i]->setChecked(Buttons[i].Down);
}
