#include "tmainmenu.h"

#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "qtwidgets.h"
#include "tapplication.h"

struct TMainMenu::impl {
    TForm& form;
    QPointer<QMenuBar> bar;
};

namespace {

// One menu of the bar: the actions of the item's shown items, each running
// the item's OnClick; their state from the items as the menu opens.
QMenu* addmenu(QMenuBar* bar, TMenuItem& menu)
{
    QMenu* popup = bar->addMenu(qstring(menu.Caption));
    std::vector<std::pair<QAction*, const TMenuItem*>> actions;
    for (const TMenuItem* item : shownitems(menu.Items)) {
        if (item->Caption == "-") {
            popup->addSeparator();
            continue;
        }
        QAction* action = addmenuaction(popup, *item);
        QObject::connect(action, &QAction::triggered, action, [item] { Application.Handle(item->OnClick); });
        actions.emplace_back(action, item);
    }
    QObject::connect(popup, &QMenu::aboutToShow, popup, [&menu, actions] {
        Application.Handle(menu.OnClick);
        for (const auto& [action, item] : actions) {
            action->setEnabled(item->Enabled);
            action->setCheckable(item->Checked);
            action->setChecked(item->Checked);
        }
    });
    return popup;
}

}  // namespace

TMainMenu::TMainMenu(TForm& form, std::vector<TMenuItem> items) : Items(std::move(items)), impl_(new impl{form, {}})
{
    // the client area keeps its size: the window grows by the bar's height
    const int width = form.ClientWidth(), height = form.ClientHeight();
    auto* bar = new QMenuBar(qt(form));
    bar->setNativeMenuBar(false);
    for (TMenuItem& menu : Items)
        addmenu(bar, menu);
    qt(form)->layout()->setMenuBar(bar);
    impl_->bar = bar;
    form.ClientSize(width, height);
}

TMainMenu::~TMainMenu()
{
    if (impl_->bar) {
        const int width = impl_->form.ClientWidth(), height = impl_->form.ClientHeight();
        qt(impl_->form)->layout()->setMenuBar(nullptr);
        delete impl_->bar.data();
        impl_->form.ClientSize(width, height);
    }
}
