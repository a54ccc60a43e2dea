/*
 * Loads the demo art, puts its root clip on the runtime's stage and keeps it scaled and centred
 * there. show() has to succeed first: it sets runtime_ and root_, which fit() and onPlay() use
 * without checking. From then on the stage's resize event drives fit() and a tap on the play
 * button drives onPlay(), until the destructor detaches both.
 */
#include "DemoScene.h"

#include "runtime/art/ArtParser.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// The size the art is drawn for.
constexpr double designWidth = 450;
constexpr double designHeight = 800;
constexpr double zibRestY = 540;

} // namespace

// runtime_ is set only once the art has loaded, so a scene whose show() failed has nothing to
// detach. The runtime must still be alive at this point.
DemoScene::~DemoScene() {
    // The stage may outlive the scene; its listeners must not.
    if (runtime_ != nullptr) {
        runtime_->stage().removeListenersOf(this);
        if (root_) {
            root_->removeListenersOf(this);
            if (auto button = root_->childByName("btnPlay")) {
                button->removeListenersOf(this);
            }
        }
    }
}

bool DemoScene::show(runtime::Runtime& runtime, const std::filesystem::path& dataDir) {
    const auto path = dataDir / "assets" / "demo" / "demo.json";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        runtime::Log::error("DemoScene", "show", "cannot read " + path.string());
        return false;
    }
    auto parsed = runtime::ArtParser::parse(text.str());
    // Carries the parser's reason when there is no data; otherwise addFile() gets the same string
    // to report its own.
    std::string error = parsed.error;
    if (parsed.data) {
        file_ = library_.addFile(std::move(*parsed.data), {}, error);
    }
    if (!file_) {
        runtime::Log::error("DemoScene", "show", path.string() + ": " + error);
        return false;
    }
    runtime_ = &runtime;
    root_ = file_->createRoot();
    root_->setName("demo");
    runtime.stage().addChild(root_);
    fit();
    runtime.stage().addListener(runtime::EventType::resize, this, &DemoScene::fit);
    if (auto button = root_->childByName("btnPlay")) {
        button->setChildrenTappable(false);
        button->addListener(runtime::EventType::tap, this, &DemoScene::onPlay);
    }
    if (auto zib = root_->childByName("zib")) {
        zib->setY(-150);
        runtime::TweenOptions bounce;
        bounce.ease = runtime::Ease::BounceOut;
        runtime.tweens().to(zib, 1.2, runtime::TweenProps().y(zibRestY), bounce);
    }
    return true;
}

void DemoScene::fit() {
    const auto& stage = runtime_->stage();
    // The smaller ratio keeps the whole design visible. A 900 by 800 stage gives min(2, 1) = 1, so
    // the root moves to x 225 and the sea, undoing that offset, starts at -225 with width 900.
    const double scale = std::min(stage.stageWidth() / designWidth, stage.stageHeight() / designHeight);
    // A stage without area keeps the last layout; a zero scale would also be a divisor for the sea
    // below.
    if (scale <= 0) {
        return;
    }
    root_->setScale(scale);
    root_->setPosition((stage.stageWidth() - designWidth * scale) / 2,
                       (stage.stageHeight() - designHeight * scale) / 2);
    // The sea reaches every edge, whatever the stage's shape.
    if (auto sea = root_->childByName("sea")) {
        sea->setPosition(-root_->x() / scale, -root_->y() / scale);
        sea->setWidth(stage.stageWidth() / scale);
        sea->setHeight(stage.stageHeight() / scale);
    }
}

void DemoScene::onPlay() {
    const auto status = std::dynamic_pointer_cast<runtime::TextField>(root_->findPath("panel.txtStatus"));
    const auto nick = std::dynamic_pointer_cast<runtime::TextField>(root_->findPath("panel.txtNick"));
    if (status && nick) {
        status->setText("Have fun, " + nick->text() + "!\nThe game is on its way.");
    }
    if (auto zib = root_->childByName("zib")) {
        // Starts the hop from the rest line: up from 540 to 480, then the one yoyo repeat brings
        // it back.
        zib->setY(zibRestY);
        runtime::TweenOptions hop;
        hop.repeat = 1;
        hop.yoyo = true;
        runtime_->tweens().to(zib, 0.25, runtime::TweenProps().y(zibRestY - 60), hop);
    }
}

} // namespace host
