#pragma once

#include <memory>
#include <vector>

namespace runtime {

class Node;

// Nodes taken off the display list are held here until the end of the tick,
// so a handler, timer or tween that removed its own node never runs on a
// destroyed one.
class ReleaseQueue {
public:
    static void hold(std::shared_ptr<Node> node);
    // Lets go of every held node; run by the tick once its work is done.
    static void flush();
    static std::size_t size();

private:
    static std::vector<std::shared_ptr<Node>>& held();
};

} // namespace runtime
