/*
 * Plays a timeline by making its children on demand and placing them frame by frame. Jumps and
 * ticks alike go through showFrame, which records the frame number and lets placeFrameChildren
 * match the children to it. instances_ holds the nodes made for the current placements, and
 * applied_ the properties the timeline last gave them; both are keyed by instance index and must
 * be dropped together.
 */
#include "runtime/display/Clip.h"

#include "runtime/core/Log.h"

#include <algorithm>
#include <set>

namespace runtime {

namespace {

void applyProps(Node& node, const Timeline::Props& props) {
    node.setPosition(props.x, props.y);
    node.setScaleX(props.scaleX);
    node.setScaleY(props.scaleY);
    node.setRotation(props.rotation);
    node.setAlpha(props.alpha);
    node.setVisible(props.visible);
    // A placement without a colour transform resets the node to the identity, so an earlier
    // frame's colour does not linger.
    node.setColorTransform(props.color.value_or(ColorTransform{}));
}

} // namespace

Clip::Clip(std::shared_ptr<const Timeline> timeline) {
    setTimeline(std::move(timeline));
}

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    // Only instances still under this clip are removed; one that code moved elsewhere stays there
    // and is merely forgotten.
    for (auto& [index, node] : instances_) {
        if (node->parent() == this) {
            removeChild(node.get());
        }
    }
    instances_.clear();
    applied_.clear();
    timeline_ = std::move(timeline);
    showFrame(1);
    const Timeline::Frame* first = timeline_ ? timeline_->frame(1) : nullptr;
    // Showing a frame leaves playing_ alone, so the play state for the new timeline is worked out
    // here.
    playing_ = totalFrames() > 1 && !(first && first->stop);
}

int Clip::totalFrames() const {
    return timeline_ ? timeline_->totalFrames() : 1;
}

std::string Clip::currentLabel() const {
    return timeline_ ? timeline_->labelAt(frame_) : std::string();
}

void Clip::play() {
    playing_ = totalFrames() > 1;
}

void Clip::stop() {
    playing_ = false;
}

void Clip::stopAt(int frame) {
    playing_ = false;
    showFrame(clampFrame(frame));
}

void Clip::playFrom(int frame) {
    // The stop flag of the target frame is not consulted, so playing from a stop point moves on at
    // the next advance.
    showFrame(clampFrame(frame));
    playing_ = totalFrames() > 1;
}

void Clip::stopAt(std::string_view label) {
    if (const int frame = frameOfLabelOrLog(label, "stopAt")) {
        // The int form is virtual, so an override in a derived class also handles labels.
        stopAt(frame);
    }
}

void Clip::playFrom(std::string_view label) {
    if (const int frame = frameOfLabelOrLog(label, "playFrom")) {
        playFrom(frame);
    }
}

void Clip::nextFrame() {
    // On the last of 10 frames this is min(11, 10) = 10: the clip stays there, stopped, and does
    // not loop.
    stopAt(std::min(frame_ + 1, totalFrames()));
}

void Clip::prevFrame() {
    stopAt(std::max(frame_ - 1, 1));
}

void Clip::advanceTimeline() {
    // Without a timeline totalFrames() is 1, so this return also covers a null timeline_.
    if (!playing_ || totalFrames() <= 1) {
        return;
    }
    const int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
    showFrame(next);
    const Timeline::Frame* arrived = timeline_->frame(next);
    if (arrived && arrived->stop) {
        playing_ = false;
    }
}

int Clip::clampFrame(int frame) const {
    return std::clamp(frame, 1, totalFrames());
}

int Clip::frameOfLabelOrLog(std::string_view label, std::string_view operation) const {
    const int frame = timeline_ ? timeline_->frameOfLabel(label) : 0;
    if (frame == 0) {
        Log::warn("Clip", operation, "no frame labelled '" + std::string(label) + "' in '" + name() + "'");
    }
    return frame;
}

void Clip::showFrame(int frame) {
    frame_ = frame;
    if (const Timeline::Frame* shown = timeline_ ? timeline_->frame(frame) : nullptr) {
        placeFrameChildren(*shown);
    }
    markChanged();
}

std::shared_ptr<Node> Clip::instanceNode(std::size_t index) {
    if (const auto it = instances_.find(index); it != instances_.end()) {
        return it->second;
    }
    // Failures are not stored, so the next frame that places this instance tries, and logs, again.
    if (index >= timeline_->instances.size() || !timeline_->instances[index].make) {
        Log::warn("Clip", "showFrame", "'" + name() + "' places an instance it does not describe");
        return nullptr;
    }
    const auto& described = timeline_->instances[index];
    auto node = described.make();
    if (!node) {
        Log::warn("Clip", "showFrame",
                  "instance '" + described.name + "' of '" + name() + "' could not be made");
        return nullptr;
    }
    if (!described.name.empty()) {
        node->setName(described.name);
    }
    instances_.emplace(index, node);
    return node;
}

void Clip::placeFrameChildren(const Timeline::Frame& frame) {
    std::set<std::size_t> wanted;
    for (const auto& placement : frame.placements) {
        wanted.insert(placement.instance);
    }
    // Instances this frame does not place are forgotten as well as removed: one placed on frames 1
    // and 3 but not on 2 is made anew on reaching 3.
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (wanted.count(it->first) != 0) {
            ++it;
            continue;
        }
        if (it->second->parent() == this) {
            removeChild(it->second.get());
        }
        applied_.erase(it->first);
        it = instances_.erase(it);
    }
    std::size_t slot = 0;
    for (const auto& placement : frame.placements) {
        // Must be read before instanceNode, which stores a new instance and would make it look
        // old.
        const bool isNew = instances_.count(placement.instance) == 0;
        auto node = instanceNode(placement.instance);
        // An instance that code moved elsewhere (a skin giving up its parts) stays where code put it.
        if (!node || (!isNew && node->parent() != this)) {
            continue;
        }
        if (isNew) {
            addChildAt(node, slot);
        } else {
            // Placed instances take the lowest slots, so children added by code end up above them:
            // with [extra, A] and placements A, B the list becomes [A, extra], then [A, B, extra].
            setChildIndex(node.get(), slot);
        }
        // Counts only the instances really placed, so a skipped one leaves no gap.
        ++slot;
        const auto applied = applied_.find(placement.instance);
        // Compares with what the timeline last applied, not with the node's present state. If code
        // moves a node from x 10 to 50, frames repeating the same properties leave it at 50; the
        // first that differs in any property rewrites them all.
        if (applied == applied_.end() || applied->second != placement.props) {
            // Unanimated instances keep what code set on them.
            applyProps(*node, placement.props);
            applied_.insert_or_assign(placement.instance, placement.props);
        }
    }
}

} // namespace runtime
