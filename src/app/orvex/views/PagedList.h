#pragma once

#include <memory>
#include <vector>

namespace runtime {
class Container;
class Node;
class Tweens;
} // namespace runtime

namespace orvex {

// Elements built into hidden page holders "page0", "page1"... of an area,
// one page on show at a time: its elements slide in from 20 px right while
// fading in, one after the other; an arrow shows where a page lies on its
// side, and the counter reads "2/3" whenever an arrow shows.
class PagedList {
public:
    struct Controls {
        std::shared_ptr<runtime::Node> left;
        std::shared_ptr<runtime::Node> right;
        std::shared_ptr<runtime::Container> counter; // with its text "txt"
    };

    // Empties the area and forgets the pages.
    void clear(runtime::Container& area);
    // A new hidden page at the end of the area.
    std::shared_ptr<runtime::Container> addPage(runtime::Container& area);
    // Remembers where an element rests on its page, the place it slides to, and the opacity it fades to.
    static void rest(runtime::Node& element, double x, double y, double alpha = 1);

    int count() const { return static_cast<int>(pages_.size()); }
    int index() const { return index_; }
    // The page to show after a rebuild: the one on show while it is neither the first nor gone.
    int keptIndex(int before) const { return before > 0 && before < count() ? before : 0; }

    void show(int page, runtime::Tweens& tweens, const Controls& controls);
    // One page on or back; false (and nothing done) past either end.
    bool next(runtime::Tweens& tweens, const Controls& controls);
    bool prev(runtime::Tweens& tweens, const Controls& controls);
    // No page: arrows and counter hidden.
    static void hideControls(const Controls& controls);

private:
    std::vector<std::weak_ptr<runtime::Container>> pages_;
    int index_ = 0;
};

} // namespace orvex
