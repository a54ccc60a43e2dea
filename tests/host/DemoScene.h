#pragma once

#include "runtime/art/ArtFile.h"
#include "runtime/art/ArtLibrary.h"

#include <filesystem>
#include <memory>

namespace runtime {
class Runtime;
class Event;
} // namespace runtime

namespace host {

// A scene the host tests draw and tap: the demo art file's clip that blinks,
// text, an input field and a zib bouncing in on the sea. Scaled to fit the
// stage, the sea filling it all.
class DemoScene {
public:
    DemoScene() = default;
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Loads dataDir/assets/demo/demo.json onto the stage; false (logged)
    // when the art cannot be read, leaving the stage as it was.
    bool show(runtime::Runtime& runtime, const std::filesystem::path& dataDir);
    const std::shared_ptr<runtime::Clip>& root() const { return root_; }

private:
    void fit();
    void onPlay();

    runtime::Runtime* runtime_ = nullptr;
    runtime::ArtLibrary library_;
    std::shared_ptr<runtime::ArtFile> file_;
    std::shared_ptr<runtime::Clip> root_;
};

} // namespace host
