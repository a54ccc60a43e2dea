#pragma once

#include "runtime/core/CallHandle.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Filter.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {
class ArtLibrary;
class Random;
class Runtime;
class Stage;
class Timer;
class Tween;
} // namespace runtime

namespace app {

// The display of one game piece, a zib. It draws nothing itself: it stacks
// clips of the art library, or of a skin, in a fixed order of layers inside
// `emptySkin`, tints the face with the player's colour and plays random
// expressions while it is on the display list.
//
// A skin is a clip whose direct children are the layers: names containing
// "back" lie under the face, the child named "face" is the face (its own
// `eyes` and `smile` replace the defaults; `eyesNo` and `smileNo` are hidden),
// names containing "front" lie over it; a back or front layer may hold `hands`.
//
// Taps on any layer reach the caller with the piece as the target.
class Piece : public runtime::Clip {
public:
    static constexpr std::uint32_t defaultFaceColor = 0xFF6699;

    // Builds the default piece, which starts the expression cycle.
    Piece(runtime::Runtime& runtime, runtime::ArtLibrary& library, runtime::Random& random);
    ~Piece() override;

    // Makes `Piece` and `PieceExpression005` classes of the library. Call it
    // before any art file joins, so a file's copies never take their place.
    // All three must outlive the library's pieces.
    static void defineClasses(runtime::ArtLibrary& library, runtime::Runtime& runtime,
                              runtime::Random& random);

    // Composes every layer again, from the skin when one is given. win -1
    // gives the normal form, 1 the winner form, any other value the loser
    // form. resetSkin false keeps the back and front layers of earlier builds.
    // A skin that is not a clip is logged and changes nothing.
    void buildSkin(const std::shared_ptr<runtime::Node>& benefitSkin = nullptr, int win = -1,
                   bool resetSkin = true);
    // Lays a special item's look over the piece, among the layers already there.
    void addToSkin(const std::shared_ptr<runtime::Node>& mc);
    void setFaceColor(std::uint32_t color);

    void activateEyes();
    void desactivateEyes(bool eyesVisible = true);
    // Ends the cycle: no further expression, and one on show gives way to the rest face at once.
    void desactivateRandomExpression();
    void hideExpressions();

    std::uint32_t faceColor = defaultFaceColor;
    int seat = -1;
    int col = -1;
    int row = -1;
    // Kept for the match: a special the piece carries, and what it brings or hits.
    bool special = false;
    std::any obj;
    std::vector<std::shared_ptr<runtime::Node>> clipsArray;
    std::shared_ptr<runtime::Tween> tmax;

    std::shared_ptr<runtime::Clip> emptySkin;
    std::shared_ptr<runtime::Clip> face;
    std::shared_ptr<runtime::Node> eyes;
    // The two eyes of the eyes in use; null when those eyes have no such parts.
    std::shared_ptr<runtime::Node> eye0;
    std::shared_ptr<runtime::Node> eye1;
    std::shared_ptr<runtime::Node> smile;
    std::shared_ptr<runtime::Node> hands;
    std::shared_ptr<runtime::Clip> bright;
    std::shared_ptr<runtime::Clip> fartExp;
    std::shared_ptr<runtime::Clip> deathExp;
    std::vector<std::shared_ptr<runtime::Clip>> expressions;
    std::vector<std::shared_ptr<runtime::Clip>> backClips;
    std::vector<std::shared_ptr<runtime::Clip>> frontClips;
    // Set by a build whose skin brought its own; never cleared by a build.
    bool skinSmilePresent = false;
    bool skinEyesPresent = false;
    bool skinHandsPresent = false;

protected:
    // A piece off the display list keeps no timer or tween running.
    void attachToStage(runtime::Stage* stage) override;

private:
    using Layers = std::vector<std::shared_ptr<runtime::Clip>>;

    std::shared_ptr<runtime::Clip> makeClip(std::string_view className) const;
    Layers layersOf(const runtime::Container& skin) const;
    void takeLayers(const Layers& parts, std::string_view kind, Layers& into);
    void addSorted(Layers& layers);
    void buildFace(bool withSkin, const Layers& parts);
    void takeSkinFace(const std::shared_ptr<runtime::Clip>& part);
    void buildNormalForm();
    void addDefaultSmileAndHands(bool withSkin);
    void findEyeParts();

    void setEyesVisible(bool visible);
    void centrePupils();
    void startExpressionCycle();
    void stopExpressionCycle();
    void showRandomExpression();
    int pickExpression();

    runtime::Runtime& runtime_;
    runtime::ArtLibrary& library_;
    runtime::Random& random_;
    runtime::BevelFilter bevel_;
    std::shared_ptr<runtime::Node> defaultHands_;
    std::unique_ptr<runtime::Timer> expressionTimer_;
    runtime::CallHandle restFaceCall_;
    runtime::CallHandle restartCall_;
    // From a normal-form build until desactivateRandomExpression.
    bool cycleWanted_ = false;
};

} // namespace app
