/*
 * Puts a status bar on a form and shows the parts' texts in labels, made as more parts are needed
 * and kept for reuse.
 */
#include "tstatusbar.h"

#include <QLabel>
#include <QStatusBar>

#include "qtwidgets.h"

struct TStatusBar::impl {
    TForm& form;
    // The form's window is the bar's parent and may delete it first; this pointer then turns null,
    // while those in labels do not, so the bar is tested before they are used.
    QPointer<QStatusBar> bar;
    std::vector<QLabel*> labels;
};

TStatusBar::TStatusBar(TForm& form) : impl_(new impl{form, {}, {}})
{
    auto* bar = new QStatusBar(qt(form));
    bar->setSizeGripEnabled(false);
    bar->setAccessibleName(QString());
    impl_->bar = bar;
    addformbar(form, bar, false);
}

TStatusBar::~TStatusBar()
{
    if (impl_->bar) {
        removeformbar(impl_->form, impl_->bar);
        delete impl_->bar.data();
    }
}

void TStatusBar::showparts()
{
    QStatusBar* bar = impl_->bar;
    if (!bar)
        return;
    // the first part takes the room the others leave
    while (impl_->labels.size() < parts_.size()) {
        auto* label = new QLabel(bar);
        label->setTextFormat(Qt::PlainText);
        if (impl_->labels.empty())
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        impl_->labels.push_back(label);
    }
    // Labels beyond the parts are emptied, not removed: after three parts, one part leaves two
    // blank labels.
    for (std::size_t i = 0; i < impl_->labels.size(); ++i)
        impl_->labels[i]->setText(i < parts_.size() ? qstring(parts_[i]) : QString());
    // what screen readers read, told as a change of its name
    bar->setAccessibleName(qstring(Text()));
}

void TStatusBar::show(bool on)
{
    if (impl_->bar)
        showformbar(impl_->form, impl_->bar, on);
}
