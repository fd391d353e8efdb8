#include "tmainmenu.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

#include "qtwidgets.h"
#include "tapplication.h"

struct TMainMenu::impl {
    TForm& form;
    QPointer<QMenuBar> bar;
};

namespace {

// In an open menu a plain letter is the menu's, to choose the entry it
// underlines: the keys that the actions carry as their shortcuts (a tool's
// letter) stay the form's, never taken from the menu.
class menukeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (!(key->modifiers() & ~Qt::ShiftModifier) && !key->text().isEmpty() && key->text()[0].isPrint())
                e->accept();
        }
        return false;
    }
};

// The actions of a menu's shown items, each running the item's OnClick (a
// menu within the menu: a menu of its own); their state from the items as
// the menu opens, after the menu's OnClick.
void fill(QMenu* popup, TMenuItem& menu)
{
    popup->installEventFilter(new menukeys(popup));
    std::vector<std::pair<QAction*, TMenuItem*>> actions;
    QActionGroup* group = nullptr;  // of the radio items in a row
    for (TMenuItem& item : menu.Items) {
        if (!item.Radio)
            group = nullptr;
        if (item.Caption == "-") {
            actions.emplace_back(popup->addSeparator(), &item);
            continue;
        }
        QAction* action;
        if (!item.Items.empty()) {
            QMenu* sub = popup->addMenu(qstring(item.Caption));
            fill(sub, item);
            action = sub->menuAction();
        } else {
            action = addmenuaction(popup, item);
            QObject::connect(action, &QAction::triggered, action, [&item] { Application.Handle(item.OnClick); });
        }
        if (item.Radio) {
            // a radio item's mark: the style's own, for one of a group
            if (!group) {
                group = new QActionGroup(popup);
                group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            action->setCheckable(true);
            group->addAction(action);
        }
        actions.emplace_back(action, &item);
    }
    QObject::connect(popup, &QMenu::aboutToShow, popup, [&menu, actions] {
        Application.Handle(menu.OnClick);
        // lines only between shown items, as shownitems gives them
        const std::vector<const TMenuItem*> shown = shownitems(menu.Items);
        for (const auto& [action, item] : actions) {
            action->setVisible(std::find(shown.begin(), shown.end(), item) != shown.end());
            if (item->Caption == "-")
                continue;
            action->setEnabled(item->Enabled);
            action->setCheckable(item->Checked || item->Radio);
            action->setChecked(item->Checked);
        }
    });
}

}  // namespace

TMainMenu::TMainMenu(TForm& form, std::vector<TMenuItem> items) : Items(std::move(items)), impl_(new impl{form, {}})
{
    // the client area keeps its size: the window grows by the bar's height
    const int width = form.ClientWidth(), height = form.ClientHeight();
    auto* bar = new QMenuBar(qt(form));
    bar->setNativeMenuBar(false);
    for (TMenuItem& menu : Items)
        fill(bar->addMenu(qstring(menu.Caption)), menu);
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
