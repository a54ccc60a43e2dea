#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/Timeline.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace runtime {

// A container with a timeline of numbered frames (from 1). A clip of several
// frames plays from its creation unless frame 1 is a stop point; it advances
// one frame per tick while on the stage, loops at the end, and stops by itself
// on arriving at a stop point. On every frame change the children that frame
// brings are present and reachable by name before the call returns.
//
// A code class may override stopAt(int) and playFrom(int); the label forms go
// through them. (Add `using Clip::stopAt; using Clip::playFrom;` to keep the
// label forms visible in the derived class.)
class Clip : public Container {
public:
    Clip() = default;
    explicit Clip(std::shared_ptr<const Timeline> timeline);

    // Shows frame 1 of the new timeline.
    void setTimeline(std::shared_ptr<const Timeline> timeline);
    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    std::string currentLabel() const;
    bool playing() const { return playing_; }

    void play();
    void stop();
    // Frames outside 1..totalFrames are clamped into it.
    virtual void stopAt(int frame);
    virtual void playFrom(int frame);
    // An unknown label is logged and changes nothing.
    void stopAt(std::string_view label);
    void playFrom(std::string_view label);
    void nextFrame();
    void prevFrame();

    void advanceTimeline() override;

protected:
    // Shows a frame without touching the play state.
    void showFrame(int frame);

private:
    int clampFrame(int frame) const;
    int frameOfLabelOrLog(std::string_view label, std::string_view operation) const;
    std::shared_ptr<Node> instanceNode(std::size_t index);
    void placeFrameChildren(const Timeline::Frame& frame);

    std::shared_ptr<const Timeline> timeline_;
    int frame_ = 1;
    bool playing_ = false;
    std::map<std::size_t, std::shared_ptr<Node>> instances_;
    std::map<std::size_t, Timeline::Props> applied_;
};

} // namespace runtime
