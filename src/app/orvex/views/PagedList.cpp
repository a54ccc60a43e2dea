/*
 * Keeps the pages of an area that the caller owns and moves between them. A rebuild starts with
 * clear, then adds pages, fills them and gives the elements their rest places, and ends with show,
 * which reads those places back from fields on the elements themselves. Pages are held by weak
 * pointers, so one that has left its area and has no other owner is skipped when showing, though
 * it still counts.
 */
#include "orvex/views/PagedList.h"

#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweens.h"

#include <string>

namespace orvex {

namespace {

constexpr double slideFrom = 20;
constexpr double fadeSeconds = 0.5;
constexpr double stagger = 0.2;

void setVisible(const std::shared_ptr<runtime::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

} // namespace

void PagedList::clear(runtime::Container& area) {
    area.removeAllChildren();
    pages_.clear();
    index_ = 0;
}

std::shared_ptr<runtime::Container> PagedList::addPage(runtime::Container& area) {
    auto page = std::make_shared<runtime::Container>();
    page->setName("page" + std::to_string(pages_.size()));
    page->setVisible(false);
    area.addChild(page);
    pages_.push_back(page);
    return page;
}

void PagedList::rest(runtime::Node& element, double x, double y, double alpha) {
    element.setPosition(x, y);
    // The place is kept apart from the element's own x because show moves x during a slide;
    // reading x back halfway would shift the element for good.
    element.setField("restX", x);
    element.setField("restAlpha", alpha);
}

void PagedList::show(int page, runtime::Tweens& tweens, const Controls& controls) {
    index_ = page;
    for (int i = 0; i < count(); ++i) {
        auto holder = pages_[static_cast<std::size_t>(i)].lock();
        if (!holder) {
            continue;
        }
        holder->setVisible(i == page);
        if (i != page) {
            continue;
        }
        for (std::size_t k = 0; k < holder->numChildren(); ++k) {
            auto element = holder->childAt(k);
            const double restX = element->fieldOr("restX", element->x());
            // A slide still running from an earlier show would go on moving this element against
            // the new one.
            tweens.killTweensOf(element.get());
            element->setAlpha(0);
            element->setX(restX + slideFrom);
            runtime::TweenOptions options;
            // The third element, k = 2, starts after 0.4 seconds and is at rest after 0.9.
            options.delaySeconds = stagger * static_cast<double>(k);
            tweens.to(element, fadeSeconds,
                      runtime::TweenProps().alpha(element->fieldOr("restAlpha", 1.0)).x(restX), options);
        }
    }
    // For page 0 of 3 the right arrow shows alone, beside the counter's "1/3"; a single page shows
    // neither arrow nor counter.
    const bool left = page > 0;
    const bool right = page + 1 < count();
    setVisible(controls.left, left);
    setVisible(controls.right, right);
    if (controls.counter) {
        controls.counter->setVisible(left || right);
        if (auto txt = controls.counter->childAs<runtime::TextField>("txt")) {
            txt->setText(std::to_string(page + 1) + "/" + std::to_string(count()));
        }
    }
}

bool PagedList::next(runtime::Tweens& tweens, const Controls& controls) {
    if (index_ + 1 >= count()) {
        return false;
    }
    show(index_ + 1, tweens, controls);
    return true;
}

bool PagedList::prev(runtime::Tweens& tweens, const Controls& controls) {
    if (index_ <= 0) {
        return false;
    }
    show(index_ - 1, tweens, controls);
    return true;
}

void PagedList::hideControls(const Controls& controls) {
    setVisible(controls.left, false);
    setVisible(controls.right, false);
    setVisible(controls.counter, false);
}

} // namespace orvex
