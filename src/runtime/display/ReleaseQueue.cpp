#include "runtime/display/ReleaseQueue.h"

#include "runtime/display/Node.h"

namespace runtime {

std::vector<std::shared_ptr<Node>>& ReleaseQueue::held() {
    static std::vector<std::shared_ptr<Node>> nodes;
    return nodes;
}

void ReleaseQueue::hold(std::shared_ptr<Node> node) {
    if (node) {
        held().push_back(std::move(node));
    }
}

void ReleaseQueue::flush() {
    // Destructors may remove further nodes; swap first so those land in a fresh list.
    while (!held().empty()) {
        std::vector<std::shared_ptr<Node>> releasing;
        releasing.swap(held());
        releasing.clear();
    }
}

std::size_t ReleaseQueue::size() {
    return held().size();
}

} // namespace runtime
