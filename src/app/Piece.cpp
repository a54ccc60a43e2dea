/*
 * Builds a piece as a stack of clips inside emptySkin and runs a timed cycle of random expressions
 * on it. A build empties the stack and adds back layers, face, front layers, the form's clips,
 * smile, hands and the bright clip in that order, so the order of the calls is the drawing order.
 * A normal-form build then starts a timer, which shows one expression and schedules both the
 * return to the rest face and the next round. Leaving the stage stops the cycle, and joining it
 * again restarts the cycle if it is still wanted.
 */
#include "Piece.h"

#include "PieceExpression005.h"
#include "runtime/art/ArtLibrary.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Timer.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr std::string_view logClass = "Piece";
constexpr int expressionCount = 5;
// The hand-waving expression keeps the smile.
constexpr int wavingExpression = 4;
constexpr double expressionOffset = -30;
// The wait before an expression is 2000 ms plus a random share of 1000 ms, so a draw of 0.5 gives
// 2500 ms.
constexpr std::int64_t firstFaceMinMs = 2000;
constexpr std::int64_t firstFaceSpreadMs = 1000;
constexpr std::int64_t faceHeldMs = 3000;
// Counted from the moment an expression shows, like faceHeldMs. The face rests from 3 s to 10 s,
// then a new wait of 2 to 3 s begins, so expressions start about 12 to 13 s apart.
constexpr std::int64_t cycleRestartMs = 10000;

runtime::BevelFilter faceBevel() {
    runtime::BevelFilter bevel;
    bevel.distance = 5;
    bevel.angle = 45;
    bevel.highlightColor = 0xFFFFFF;
    bevel.highlightAlpha = 0.3;
    bevel.shadowColor = 0x000000;
    bevel.shadowAlpha = 0.3;
    bevel.blurX = 5;
    bevel.blurY = 5;
    bevel.strength = 5;
    bevel.quality = 1;
    bevel.inner = true;
    bevel.knockout = false;
    return bevel;
}

// Every pixel in the colour, its alpha kept.
runtime::ColorTransform solidColour(std::uint32_t rgb) {
    // Zero multipliers drop the drawn colour, and the offsets then supply the new one. 0xFF6699
    // gives offsets of 255, 102 and 153.
    runtime::ColorTransform transform;
    transform.redMultiplier = 0;
    transform.greenMultiplier = 0;
    transform.blueMultiplier = 0;
    transform.redOffset = static_cast<double>((rgb >> 16) & 0xFF);
    transform.greenOffset = static_cast<double>((rgb >> 8) & 0xFF);
    transform.blueOffset = static_cast<double>(rgb & 0xFF);
    return transform;
}

// Gives null for a null node, for one that is not a container and for a missing child, so lookups
// can be chained without checks.
std::shared_ptr<runtime::Node> childOf(const std::shared_ptr<runtime::Node>& node, std::string_view name) {
    const auto container = std::dynamic_pointer_cast<runtime::Container>(node);
    return container ? container->childByName(name) : nullptr;
}

void setVisibleIfPresent(const std::shared_ptr<runtime::Node>& node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// Holds for single digits: 5 gives "PieceExpression005", the class that defineClasses registers
// with its own code.
std::string expressionClass(int number) {
    return "PieceExpression00" + std::to_string(number);
}

} // namespace

Piece::Piece(runtime::Runtime& runtime, runtime::ArtLibrary& library, runtime::Random& random)
    : runtime_(runtime)
    , library_(library)
    , random_(random)
    , bevel_(faceBevel()) {
    // The container has to exist before buildSkin, which fills it.
    emptySkin = std::make_shared<runtime::Clip>();
    emptySkin->setName("emptySkin");
    addChild(emptySkin);
    defaultHands_ = makeClip("PieceNormalHands");
    hands = defaultHands_;
    bright = makeClip("PieceNormalBright");
    // The bright, fart and death clips are made once here. Builds put the same instances back, so
    // a reference to one of them stays good across builds.
    bright->stopAt(1);
    fartExp = makeClip("PieceFart");
    deathExp = makeClip("PieceNormalDeath");
    buildSkin();
}

Piece::~Piece() {
    // Both delayed calls capture this piece, so neither may outlive it.
    restFaceCall_.cancel();
    restartCall_.cancel();
}

void Piece::defineClasses(runtime::ArtLibrary& library, runtime::Runtime& runtime, runtime::Random& random) {
    library.defineClass(
        "Piece", [&library, &runtime, &random] { return std::make_shared<Piece>(runtime, library, random); });
    // The name must match what expressionClass gives for 5, because buildNormalForm creates its
    // expressions by name.
    library.defineClass("PieceExpression005", [&tweens = runtime.tweens()] {
        return std::make_shared<PieceExpression005>(tweens);
    });
}

// Never returns null: a class that yields no clip gives an empty one and a warning, so callers use
// the result unchecked.
std::shared_ptr<runtime::Clip> Piece::makeClip(std::string_view className) const {
    auto node = library_.create(className);
    if (auto clip = std::dynamic_pointer_cast<runtime::Clip>(node)) {
        return clip;
    }
    std::string details = "\"";
    details.append(className).append("\" is not a clip; an empty one used");
    runtime::Log::warn(logClass, "makeClip", details);
    return std::make_shared<runtime::Clip>();
}

void Piece::buildSkin(const std::shared_ptr<runtime::Node>& benefitSkin, int win, bool resetSkin) {
    const auto skin = std::dynamic_pointer_cast<runtime::Container>(benefitSkin);
    // Checked before anything is touched, so a refused skin leaves the piece as it was. A null
    // skin passes and means the default look.
    if (benefitSkin && !skin) {
        runtime::Log::warn(logClass, "buildSkin",
                           "the skin '" + benefitSkin->name() + "' is not a clip; ignored");
        return;
    }
    // A waving expression gives the hands back before it leaves.
    hideExpressions();
    // When the lists are kept, layers of this skin join the earlier ones and are sorted together
    // with them.
    if (resetSkin) {
        backClips.clear();
        frontClips.clear();
    }
    // Clips still needed survive the emptying because the members and layer lists share ownership
    // of them.
    emptySkin->removeAllChildren();
    const Layers parts = skin ? layersOf(*skin) : Layers{};
    takeLayers(parts, "back", backClips);
    addSorted(backClips);
    buildFace(skin != nullptr, parts);
    // Taken after the back layers, so hands found in a front layer replace those found in a back
    // layer.
    takeLayers(parts, "front", frontClips);
    addSorted(frontClips);
    if (win == -1) {
        buildNormalForm();
    } else {
        emptySkin->addChild(makeClip(win == 1 ? "PieceNormalWinner" : "PieceNormalLooser"));
    }
    addDefaultSmileAndHands(skin != nullptr);
    // On top of everything, so the flash the match plays is seen.
    emptySkin->addChild(bright);
    // Has to follow the form and the face, since either may have put new eyes in place.
    findEyeParts();
    setChildrenTappable(false);
    emptySkin->setChildrenTappable(false);
    if (win == -1) {
        cycleWanted_ = true;
        startExpressionCycle();
    }
}

void Piece::addToSkin(const std::shared_ptr<runtime::Node>& mc) {
    buildSkin(mc, -1, false);
}

// Collects the layers into a list of their own, so the build does not walk the skin's children
// while adding them to emptySkin.
Piece::Layers Piece::layersOf(const runtime::Container& skin) const {
    Layers layers;
    for (const auto& child : skin.children()) {
        if (auto clip = std::dynamic_pointer_cast<runtime::Clip>(child)) {
            layers.push_back(std::move(clip));
        } else {
            runtime::Log::warn(logClass, "buildSkin",
                               "the skin's child '" + child->name() + "' is not a clip; skipped");
        }
    }
    return layers;
}

// The kind may stand anywhere in the name. If several layers hold hands, the last one taken
// supplies the hands in use.
void Piece::takeLayers(const Layers& parts, std::string_view kind, Layers& into) {
    for (const auto& part : parts) {
        if (part->name().find(kind) == std::string::npos) {
            continue;
        }
        // A name holding both words is a back layer only.
        if (kind != "back" && part->name().find("back") != std::string::npos) {
            continue;
        }
        part->setPosition(0, 0);
        if (auto ownHands = part->childByName("hands")) {
            hands = ownHands;
            skinHandsPresent = true;
        }
        into.push_back(part);
    }
}

// Descending by name, so the layer whose name sorts lowest lies on top.
void Piece::addSorted(Layers& layers) {
    // The comparison is by text: "back1", "back10" and "back2" are added as "back2", "back10",
    // "back1". Equal names keep their order of arrival, so a layer from a later build lies over
    // its namesake.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a->name() > b->name(); });
    for (const auto& layer : layers) {
        emptySkin->addChild(layer);
    }
}

void Piece::buildFace(bool withSkin, const Layers& parts) {
    if (!withSkin) {
        face = makeClip("PieceNormalFace");
        emptySkin->addChild(face);
        return;
    }
    bool found = false;
    for (const auto& part : parts) {
        if (part->name() == "face") {
            takeSkinFace(part);
            found = true;
        }
    }
    // A skin without a face keeps the current one. There is always one, because the constructor's
    // first build has no skin and makes it.
    if (!found) {
        emptySkin->addChild(face);
    }
}

// The flags set here keep later steps of the build from adding the default smile and eyes over the
// skin's own.
void Piece::takeSkinFace(const std::shared_ptr<runtime::Clip>& part) {
    setVisibleIfPresent(part->childByName("eyesNo"), false);
    setVisibleIfPresent(part->childByName("smileNo"), false);
    if (auto ownSmile = part->childByName("smile")) {
        smile = ownSmile;
        skinSmilePresent = true;
    }
    if (auto ownEyes = part->childByName("eyes")) {
        eyes = ownEyes;
        skinEyesPresent = true;
    }
    face = part;
    face->setPosition(0, 0);
    emptySkin->addChild(face);
}

void Piece::buildNormalForm() {
    expressions.clear();
    for (int number = 1; number <= expressionCount; ++number) {
        auto expression = makeClip(expressionClass(number));
        // Names count from 1 and the list from 0, so "exp5" is at index 4, the value of
        // wavingExpression.
        expression->setName("exp" + std::to_string(number));
        expression->setPosition(expressionOffset, expressionOffset);
        emptySkin->addChild(expression);
        expressions.push_back(std::move(expression));
    }
    // Frame 1 is the rest frame; none shows until the cycle picks it.
    hideExpressions();
    for (const auto& clip : {fartExp, deathExp}) {
        clip->setPosition(expressionOffset, expressionOffset);
        clip->setVisible(false);
        emptySkin->addChild(clip);
    }
    // Added after the expressions, so the default eyes lie over them.
    if (!skinEyesPresent) {
        eyes = makeClip("PieceNormalEyes");
        emptySkin->addChild(eyes);
    }
}

void Piece::addDefaultSmileAndHands(bool withSkin) {
    if (!skinSmilePresent) {
        smile = makeClip("PieceNormalSmile");
        emptySkin->addChild(smile);
    }
    if (!skinHandsPresent) {
        emptySkin->addChild(hands);
        // Without a skin the hands stay hidden until the waving expression shows them.
        if (!withSkin) {
            hands->setVisible(false);
        }
    }
}

// The eyes operations act on the eyes in use, a skin's included.
void Piece::findEyeParts() {
    // These pointers are kept, so they must be looked up again whenever the eyes are replaced.
    eye0 = childOf(eyes, "eye0");
    eye1 = childOf(eyes, "eye1");
}

void Piece::setFaceColor(std::uint32_t color) {
    faceColor = color;
    // A face with a "bg" child has just that part tinted, which leaves its other drawing in its
    // own colours; otherwise the whole face takes the colour. The tint belongs to the face in use
    // now, so a build that brings in another face needs this call again.
    const auto bg = face->childByName("bg");
    (bg ? *bg : static_cast<runtime::Node&>(*face)).setColorTransform(solidColour(color));
    face->setFilters({bevel_});
    face->setChildrenTappable(false);
}

// With at least one eye part found, the parts are switched and their container is left alone. Eyes
// without parts are switched as a whole.
void Piece::setEyesVisible(bool visible) {
    if (!eye0 && !eye1) {
        setVisibleIfPresent(eyes, visible);
        return;
    }
    setVisibleIfPresent(eye0, visible);
    setVisibleIfPresent(eye1, visible);
}

void Piece::centrePupils() {
    for (const auto& eye : {eye0, eye1}) {
        if (const auto pupil = childOf(eye, "pupil")) {
            pupil->setPosition(0, 0);
        }
    }
}

void Piece::activateEyes() {
    setEyesVisible(true);
    hideExpressions();
    setVisibleIfPresent(smile, true);
}

// Passing false clears the eyes away for an expression. Unlike activateEyes, this also centres the
// pupils.
void Piece::desactivateEyes(bool eyesVisible) {
    setEyesVisible(eyesVisible);
    centrePupils();
    hideExpressions();
    setVisibleIfPresent(smile, true);
}

void Piece::hideExpressions() {
    for (const auto& expression : expressions) {
        // The call is virtual: for the waving expression it also ends the wave and restores the
        // hands' visibility.
        expression->stopAt(1);
        expression->setVisible(false);
    }
}

void Piece::desactivateRandomExpression() {
    // Without this, attachToStage would start the cycle again when the piece next joins the stage.
    cycleWanted_ = false;
    stopExpressionCycle();
    hideExpressions();
}

void Piece::startExpressionCycle() {
    // A build may arrive while a restart is still waiting. Cancelling it and replacing the timer
    // keeps a single cycle running.
    restartCall_.cancel();
    expressionTimer_ = std::make_unique<runtime::Timer>(
        runtime_.scheduler(),
        firstFaceMinMs + static_cast<std::int64_t>(static_cast<double>(firstFaceSpreadMs) * random_.next()),
        1);
    expressionTimer_->addListener(runtime::EventType::timer, this, &Piece::showRandomExpression);
    expressionTimer_->start();
}

// An expression on show gives way to the rest face now rather than later.
void Piece::stopExpressionCycle() {
    expressionTimer_.reset();
    restartCall_.cancel();
    // The call is pending exactly while an expression is held, so a face already at rest is not
    // touched.
    if (restFaceCall_.pending()) {
        restFaceCall_.cancel();
        activateEyes();
    }
}

void Piece::showRandomExpression() {
    // Hides the eyes and stops the previous expression but turns the smile on, so the smile has to
    // be hidden afterwards for the expressions that bring no use for it.
    desactivateEyes(false);
    const int chosen = pickExpression();
    if (chosen != wavingExpression) {
        setVisibleIfPresent(smile, false);
    }
    centrePupils();
    for (int index = 0; index < static_cast<int>(expressions.size()); ++index) {
        const auto& expression = expressions[static_cast<std::size_t>(index)];
        if (index == chosen) {
            expression->playFrom(1);
            expression->setVisible(true);
        } else {
            expression->stopAt(1);
            expression->setVisible(false);
        }
    }
    // The rest face returns after 3 s and the next wait starts after 10 s, so one expression is
    // over before another is chosen.
    restFaceCall_ = runtime_.callLater(faceHeldMs, [this] { activateEyes(); });
    restartCall_ = runtime_.callLater(cycleRestartMs, [this] { startExpressionCycle(); });
}

// Each of the five equally likely; a draw of exactly 0 counts as the first.
int Piece::pickExpression() {
    // A draw of 0.5 gives ceil(2.5) - 1 = 2, the third expression. A draw of 0 gives -1, which the
    // clamp raises to 0.
    const int index = static_cast<int>(std::ceil(expressionCount * random_.next())) - 1;
    return std::clamp(index, 0, expressionCount - 1);
}

void Piece::attachToStage(runtime::Stage* stage) {
    // Both are worked out before the base call, which changes the stage they compare with.
    const bool leaving = this->stage() != nullptr && stage == nullptr;
    const bool joining = this->stage() == nullptr && stage != nullptr;
    runtime::Clip::attachToStage(stage);
    if (leaving) {
        stopExpressionCycle();
    } else if (joining && cycleWanted_ && !expressionTimer_) {
        startExpressionCycle();
    }
}

} // namespace app
