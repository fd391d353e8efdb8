/*
 * Changes the file type and act by exchanging them with the pair held in the change object, so the
 * same swap serves undo and redo.
 */
#include "edits/headerstep.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "format/fields.h"

namespace {

// The values that the document does not hold: undo and redo swap them in.
class headerchange : public wholechange {
public:
    headerchange(std::uint8_t filetype, std::uint8_t act) : filetype_(filetype), act_(act) {}
    void undo(ds1t& ds1) override { swap(ds1); }
    void redo(ds1t& ds1) override { swap(ds1); }
    std::size_t bytes() const override { return sizeof *this; }

private:
    void swap(ds1t& ds1)
    {
        std::swap(ds1.filetype, filetype_);
        std::swap(ds1.act, act_);
    }
    std::uint8_t filetype_, act_;
};

}  // namespace

editstep headerstep(ds1t& ds1, int filetype, int act, const editview& shown)
{
    // Both checks run before any write, so a refused act leaves the file type as it was too.
    checkvalue(field::filetype, filetype);
    checkvalue(field::act, act);
    if (filetype == ds1.filetype && act == ds1.act)
        return emptystep(shown);
    auto change = std::make_unique<headerchange>(std::uint8_t(filetype), std::uint8_t(act));
    // This first redo applies the edit and leaves the old pair in the change, ready for undo.
    change->redo(ds1);
    return wholestep(std::move(change), shown, shown);
}
