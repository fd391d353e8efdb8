/*
 * Routes the events of checkliststate to the owner's handlers through Application.Handle, and
 * works out what screen readers need to hear. Rows are fetched from OnRow on demand; only News
 * keeps a copy, to compare with the next time.
 */
#include "tchecklist.h"

#include <utility>

#include "tapplication.h"

TCheckList::TCheckList(TForm& parent)
{
    state_.fire = [this](checkevent e, int row) {
        switch (e) {
        case checkevent::check:
            return Application.Handle([this, row] {
                if (OnCheck)
                    OnCheck(row);
            });
        case checkevent::choose:
            return Application.Handle([this, row] {
                if (OnChoose)
                    OnChoose(row);
            });
        case checkevent::turn:
        case checkevent::stepup:
        case checkevent::stepdown:
            return Application.Handle([this, row,
                                       by = e == checkevent::turn     ? 0
                                            : e == checkevent::stepup ? 1
                                                                      : -1] {
                if (OnStep)
                    OnStep(row, by);
            });
        }
    };
    // Comes after fire is set, so input that reaches the state from here on finds its handler.
    create(parent);
}

void TCheckList::Count(int count)
{
    state_.Count(count);
    invalidate();
}

void TCheckList::Refresh()
{
    invalidate();
}

void TCheckList::ItemIndex(int row)
{
    state_.Focus(row);
}

// Each call replaces the remembered rows and focus, so a second call with nothing changed reports
// nothing.
TCheckList::news TCheckList::News(bool focused)
{
    news n;
    std::vector<checkrow> now;
    for (int row = 0; row < Count(); ++row)
        now.push_back(Row(row));
    // A new count makes row-by-row comparison pointless: going from 3 rows to 4 sets only reorder.
    if (now.size() != told_.size())
        n.reorder = true;
    else
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].name != told_[i].name)
                n.renamed.push_back(int(i));
            if (now[i].checked != told_[i].checked)
                n.rechecked.push_back(int(i));
        }
    // Without the keyboard focus -1 is remembered, so when the list regains it on the same row 2,
    // 2 differs from -1 and is reported again.
    const int focus = focused ? ItemIndex() : -1;
    if (focus >= 0 && focus != toldfocus_)
        n.focus = focus;
    told_ = std::move(now);
    toldfocus_ = focus;
    return n;
}

checkrow TCheckList::Row(int row) const
{
    return OnRow && row >= 0 && row < Count() ? OnRow(row) : checkrow{};
}
