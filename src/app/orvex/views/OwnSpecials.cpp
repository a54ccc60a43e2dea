/*
 * Carries a special of the player from its selection to the end of the turn step. setUp chooses a
 * phase, and that phase decides which input counts: a column, a tap on the board or a tap on a
 * fan. The chosen path changes the board, passes its request through send, starts the effect and
 * finally reaches done, which drops the turn piece and moves the step queue on. Teleport passes
 * through two phases, first lifting a piece and then waiting for a column. leave abandons a
 * selection without sending anything, while reset only clears the state held here.
 */
#include "orvex/views/OwnSpecials.h"

#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/constants/Specials.h"
#include "orvex/views/GameView.h"
#include "orvex/views/SpecialEffects.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>

namespace orvex {

namespace {

constexpr const char* logClass = "OwnSpecials";

// These are aimed by choosing a column straight after setUp. Teleport is not among them because it
// needs a piece first; lift moves it into the column phase later.
bool columnSpecial(int id) {
    return id == Specials::ANVIL || id == Specials::FART || id == Specials::INVISIBLE ||
           id == Specials::INKSHOT;
}

} // namespace

OwnSpecials::OwnSpecials(GameView& game, SpecialEffects& effects)
    : game_(game)
    , effects_(effects) {}

// The tap listeners are bound to this object and sit on nodes owned elsewhere, so they have to
// come off before it goes.
OwnSpecials::~OwnSpecials() {
    disarmBoardTaps();
    removeFans();
}

void OwnSpecials::setUp(int id, const std::shared_ptr<runtime::Node>& clip,
                        const SpecialGraphic::Maker& make) {
    id_ = id;
    clip->setName("special");
    auto pieces = effects_.layer("zibsSpace");
    auto turnPiece = std::dynamic_pointer_cast<app::Piece>(game_.TURN_PIECE);
    if (columnSpecial(id)) {
        phase_ = Phase::column;
        // The anvil takes the place of the turn piece altogether. From here TURN_PIECE is a plain
        // clip rather than an app::Piece, which is why playOnColumn handles the anvil before it
        // casts.
        if (id == Specials::ANVIL) {
            if (game_.TURN_PIECE) {
                game_.TURN_PIECE->removeFromParent();
            }
            if (pieces) {
                pieces->addChild(clip);
            }
            game_.TURN_PIECE = clip;
            return;
        }
        if (turnPiece) {
            turnPiece->addToSkin(clip);
            turnPiece->special = true;
            if (id == Specials::INKSHOT && game_.ROOT != nullptr) {
                auto overlay = std::make_shared<runtime::Loader>(game_.ROOT->myLoaderContext);
                overlay->setTappable(false);
                overlay->setChildrenTappable(false);
                overlay->load(Specials::INKSHOTGROUP_URL);
                // The overlay travels with the turn piece: playOnColumn takes it from the front of
                // clipsArray and hands it to the ink effect. Creating it here starts its loading
                // while the player is still choosing a column.
                turnPiece->clipsArray = {overlay};
            }
        }
        return;
    }
    // Teleport only hides the turn piece, since lift still marks it as special and land removes
    // it. The other specials that reach this line take it off the display at once.
    enterMode(id == Specials::TELEPORT);
    if (id == Specials::WIND) {
        makeFans(clip, make);
        return;
    }
    phase_ = Phase::pick;
    // The two specials that strike the whole board accept a tap anywhere on it, so the board's
    // front and back listen too. The others need a piece as their target.
    armBoardTaps(id == Specials::WOLOLOALL || id == Specials::ZEROG);
}

// Hands input over from the normal turn to the special: the game's listeners go and the column
// zones are hidden. endMode and leave show the zones again, and so does lift once teleport needs a
// column. For wind the animations layer keeps its taps.
void OwnSpecials::enterMode(bool keepTurnPiece) {
    game_.removeListeners();
    if (auto bar = game_.part("specials")) {
        bar->setChildrenTappable(true);
    }
    if (auto zones = game_.part("activeZones")) {
        zones->setVisible(false);
    }
    if (auto animations = game_.part("animations"); animations && id_ != Specials::WIND) {
        animations->setChildrenTappable(false);
    }
    if (game_.TURN_PIECE) {
        if (keepTurnPiece) {
            game_.TURN_PIECE->setVisible(false);
        } else {
            game_.TURN_PIECE->removeFromParent();
        }
    }
}

void OwnSpecials::armBoardTaps(bool withFront) {
    if (auto pieces = game_.part("zibsSpace")) {
        pieces->setTappable(true);
        pieces->setChildrenTappable(true);
        pieces->addListener(runtime::EventType::tap, this, &OwnSpecials::onBoardTap);
    }
    if (!withFront) {
        return;
    }
    // The front is a rim: a tap on an empty cell lands on the back through its holes.
    for (const char* name : {"boardFront", "boardBack"}) {
        if (auto board = game_.part(name)) {
            board->setTappable(true);
            board->setChildrenTappable(false);
            board->addListener(runtime::EventType::tap, this, &OwnSpecials::onBoardTap);
        }
    }
}

// Also runs from reset, leave and the destructor, whether or not taps were armed, so it must not
// rely on armBoardTaps having been called.
void OwnSpecials::disarmBoardTaps() {
    for (const char* name : {"zibsSpace", "boardFront"}) {
        if (auto node = game_.part(name)) {
            node->setTappable(false);
            node->setChildrenTappable(false);
        }
    }
    for (const char* name : {"zibsSpace", "boardFront", "boardBack"}) {
        if (auto node = game_.part(name)) {
            node->removeListener(runtime::EventType::tap, this, &OwnSpecials::onBoardTap);
        }
    }
}

// The target is chosen: only the effect runs on, and the turn's clock has no say any more.
void OwnSpecials::endMode() {
    phase_ = Phase::none;
    disarmBoardTaps();
    game_.stopGameTimer();
    if (auto zones = game_.part("activeZones")) {
        zones->setVisible(true);
    }
    if (auto animations = game_.part("animations")) {
        animations->setChildrenTappable(true);
    }
    effects_.removeAnimations();
    if (auto bar = game_.part("specials")) {
        // The skill bar is closed because the special is now spent. leave does not touch the bar,
        // as nothing was played there.
        bar->setChildrenTappable(false);
    }
}

// The last call of every path that plays a special out. TURN_PIECE is cleared before the queue
// moves on, so the next step does not find the old piece there.
void OwnSpecials::done() {
    game_.TURN_PIECE.reset();
    // The tutorial's special plays outside any step: its script queues what follows.
    if (!game_.TUTORIAL_MODE) {
        game_.gotoNextStep();
    }
}

// Undoes the targeting when the special is not played: marks, fans and taps go, the zones come
// back and nothing is sent. Neither the game timer nor the step queue is touched, so the caller
// stays in charge of how the turn ends.
void OwnSpecials::leave() {
    disarmBoardTaps();
    removeFans();
    unmarkSwitch();
    if (auto pieces = effects_.layer("zibsSpace"); pieces && game_.TURN_PIECE) {
        // The turn piece is taken off the display only while it hangs directly in the pieces
        // layer; under another parent it is merely forgotten here.
        if (game_.TURN_PIECE->parent() == pieces.get()) {
            game_.TURN_PIECE->removeFromParent();
        }
    }
    game_.TURN_PIECE.reset();
    if (auto zones = game_.part("activeZones")) {
        zones->setVisible(true);
    }
    if (auto animations = game_.part("animations")) {
        animations->setChildrenTappable(true);
    }
    effects_.removeAnimations();
    phase_ = Phase::none;
    id_ = -1;
    lifted_ = false;
}

// Drops references without starting any tween, unlike leave, which animates the switch marks back
// to normal. The turn piece, the zones and the skill bar are left to the caller.
void OwnSpecials::reset() {
    disarmBoardTaps();
    removeFans();
    target_.reset();
    affected_.clear();
    glow_.reset();
    phase_ = Phase::none;
    id_ = -1;
    lifted_ = false;
}

// Nothing leaves once the turn has passed or the match has ended here.
void OwnSpecials::send(int column, SrvGameBusiness::SpecialData data) {
    // Specials without a single source column pass -1: the whole-board conversion, zero gravity
    // and wind. A refusal is only logged, so the effect on screen runs on even though no request
    // went out. The checks apply at the moment of the call, which matters to callers that send
    // after a delay.
    auto* cont = game_.ROOT != nullptr ? game_.ROOT->_srv.get() : nullptr;
    if (game_.TUTORIAL_MODE) {
        return;
    }
    if (!game_.queue().isOpen() || game_.TURN_SEAT != game_.MY_SEAT || cont == nullptr) {
        runtime::Log::info(logClass, "send",
                           "special " + std::to_string(data.id) + " not sent: the turn is over");
        return;
    }
    cont->sendStepDrop(column, game_.MY_SEAT, true, data);
}

// --- the column specials ---------------------------------------------------------------

void OwnSpecials::playOnColumn(int column) {
    if (phase_ != Phase::column) {
        runtime::Log::warn(logClass, "playOnColumn", "no column special is targeted; nothing played");
        return;
    }
    // Cleared before anything is played, so a second column choice during the effect stops at the
    // check above instead of sending another request.
    phase_ = Phase::none;
    if (id_ == Specials::TELEPORT) {
        land(column);
        return;
    }
    const int id = id_;
    // Handed to the effect as its finishing callback, so the step is ended from the effect's side
    // and not when this method returns.
    auto finish = [this] { done(); };
    send(column, SrvGameBusiness::SpecialData{id, {}, {}, {}, {}});
    if (id == Specials::ANVIL) {
        effects_.anvil(game_.TURN_PIECE, column, finish);
        return;
    }
    auto piece = std::dynamic_pointer_cast<app::Piece>(game_.TURN_PIECE);
    if (!piece) {
        return;
    }
    if (id == Specials::FART) {
        effects_.fart(piece, column, finish);
    } else if (id == Specials::INVISIBLE) {
        effects_.invisible(piece, column, finish);
    } else {
        auto overlay = piece->clipsArray.empty() ? nullptr : piece->clipsArray.front();
        effects_.inkShot(piece, column, overlay, finish);
    }
}

// --- the piece specials -------------------------------------------------------------------

std::shared_ptr<app::Piece> OwnSpecials::tappedPiece(runtime::Event& event, int& column, int& index) const {
    // Climbs from the node that was hit, perhaps a part of the piece's artwork, to the nearest
    // app::Piece, then looks that pointer up in the column lists. A piece that is not on the
    // board, such as the turn piece, gives null and leaves column and index untouched.
    for (auto* node = event.targetAs<runtime::Node>(); node != nullptr; node = node->parent()) {
        auto* piece = dynamic_cast<app::Piece*>(node);
        if (piece == nullptr) {
            continue;
        }
        const auto& columns = game_.BOARD.columns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto& list = columns[c];
            const auto hit =
                std::find_if(list.begin(), list.end(), [piece](const auto& p) { return p.get() == piece; });
            if (hit != list.end()) {
                column = static_cast<int>(c);
                index = static_cast<int>(hit - list.begin());
                return *hit;
            }
        }
        return nullptr;
    }
    return nullptr;
}

// Dispatches by special. The whole-board ones ignore what was hit, while the rest need a piece
// from the lists. The kill and single conversion play their sound even when the tap hits no piece,
// and then stay in targeting.
void OwnSpecials::onBoardTap(runtime::Event& event) {
    if (game_.TURN_SEAT != game_.MY_SEAT) {
        return;
    }
    int column = -1;
    int index = -1;
    auto piece = tappedPiece(event, column, index);
    if (id_ == Specials::WOLOLOALL) {
        convertAll();
    } else if (id_ == Specials::ZEROG) {
        zeroGravity();
    } else if (id_ == Specials::KILLONEZIB) {
        effects_.sound("killSpell");
        // In the tutorial only the piece it points at can be taken.
        if (piece && (!game_.TUTORIAL_MODE || game_.tutorial().acceptsKillTarget(column, index))) {
            kill(piece, column, index);
        }
    } else if (id_ == Specials::WOLOLO) {
        effects_.sound("convertSpell");
        if (piece) {
            convert(piece, column, index);
        }
    } else if (piece && id_ == Specials::TELEPORT) {
        lift(piece, column, index);
    } else if (piece && id_ == Specials::SWITCH) {
        // The first pick moves the phase to secondPick, so the same listener serves both taps of a
        // switch.
        phase_ == Phase::pick ? firstSwitchPick(piece, column, index)
                              : secondSwitchPick(piece, column, index);
    }
}

void OwnSpecials::kill(const std::shared_ptr<app::Piece>& piece, int column, int index) {
    // The index sent is the one the piece had before removal. removeAt then shifts the pieces
    // above down by one, and updateColIndex brings their row in line. The caller's shared_ptr
    // keeps the piece alive for its dying animation.
    send(column, SrvGameBusiness::SpecialData{Specials::KILLONEZIB, index, {}, {}, {}});
    game_.BOARD.removeAt(column, index);
    game_.BOARD.updateColIndex(column);
    endMode();
    game_.TURN_PIECE.reset();
    effects_.showPieceDying(piece, [this] { done(); });
}

// Timeline from the tap: the request goes out at once, the piece changes side at 2.5 s, when the
// white flash has run its length, and the step ends at 6 s. The delayed callback holds its own
// shared_ptr to the piece.
void OwnSpecials::convert(const std::shared_ptr<app::Piece>& piece, int column, int index) {
    effects_.flashWhite(piece, 2.5, true);
    game_.later(2500, [this, piece] { effects_.convertPiece(*piece); });
    send(column, SrvGameBusiness::SpecialData{Specials::WOLOLO, index, {}, {}, {}});
    endMode();
    game_.later(6000, [this] { done(); });
}

void OwnSpecials::convertAll() {
    // Ending the mode first removes the tap listeners and stops the clock, so further taps cannot
    // start a second conversion. The request follows 1.5 s later, and send checks the turn at that
    // time.
    endMode();
    effects_.convertAll([this] { done(); });
    game_.later(1500, [this] {
        send(-1, SrvGameBusiness::SpecialData{Specials::WOLOLOALL, {}, {}, {}, {}});
    });
}

// First half of a teleport. The piece leaves the lists immediately but stays visible for one
// second while it flashes. Nothing is sent yet: the source index waits in payload_ and the source
// column in liftedColumn_ until land knows the destination. The game timer is not stopped, because
// the player still has a column to choose.
void OwnSpecials::lift(const std::shared_ptr<app::Piece>& piece, int column, int index) {
    effects_.sound("teleportOut");
    payload_ = SrvGameBusiness::SpecialData{Specials::TELEPORT, index, {}, {}, {}};
    liftedSeat_ = piece->seat;
    liftedColumn_ = column;
    lifted_ = true;
    game_.BOARD.removeAt(column, index);
    game_.BOARD.updateColIndex(column);
    effects_.flashWhite(piece, 1, false);
    disarmBoardTaps();
    // For the second of the flash no phase is active, so a column cannot be played before the
    // lifted piece has gone from the display.
    phase_ = Phase::none;
    if (auto zones = game_.part("activeZones")) {
        zones->setVisible(true);
    }
    if (auto animations = game_.part("animations")) {
        animations->setChildrenTappable(true);
    }
    game_.later(1000, [this, piece] {
        piece->removeFromParent();
        game_.BOARD.updatePiecePositionsOnBoard(game_.runtime().tweens());
        if (auto turnPiece = std::dynamic_pointer_cast<app::Piece>(game_.TURN_PIECE)) {
            turnPiece->special = true;
        }
        phase_ = Phase::column;
        game_.activeBoardZones();
    });
}

// Second half of a teleport. The lifted piece is not reused: a new one is made with the remembered
// seat and appended to the chosen column.
void OwnSpecials::land(int column) {
    auto pieces = effects_.layer("zibsSpace");
    auto piece = game_.newPiece();
    lifted_ = false;
    if (piece && pieces) {
        piece->seat = liftedSeat_;
        piece->activateEyes();
        game_.BOARD.append(column, piece);
        // Relies on append having just set row to the new length. Landing in column 3 on top of
        // two pieces gives row 3, and so the centre x 257, y 302.
        const auto cell = MatchBoard::cellCentre(column, piece->row);
        piece->setPosition(cell.x, cell.y);
        pieces->addChild(piece);
        game_.dressPiece(*piece, liftedSeat_);
        // Starts solid white and fades to its normal colours within a second, mirroring the flash
        // with which lift took the piece away.
        piece->setColorTransform(runtime::ColorTransform::solid(0xFFFFFF));
        game_.runtime().tweens().to(piece, 1,
                                    runtime::TweenProps().colorTransform(runtime::ColorTransform{}));
    }
    if (game_.TURN_PIECE) {
        game_.TURN_PIECE->removeFromParent();
    }
    effects_.sound("teleportIn");
    // The request names the source column as the step's column and the destination in nc, so nc
    // must be filled in before send.
    payload_.nc = column;
    send(liftedColumn_, payload_);
    game_.later(1000, [this] {
        effects_.removeAnimations();
        done();
    });
}

// Remembers the first piece and collects its neighbours, diagonals included, as the permitted
// partners. getPieceOnBoard returns null outside the lists, so the offsets need no bounds checks.
// From column 0, index 0 only (0,1), (1,1) and (1,0) can exist: three partners at most, against
// eight in the middle.
void OwnSpecials::firstSwitchPick(const std::shared_ptr<app::Piece>& piece, int column, int index) {
    effects_.sound("scaleNote");
    target_ = piece;
    targetColumn_ = column;
    targetIndex_ = index;
    affected_.clear();
    const auto add = [this](int c, int i) {
        if (auto neighbour = game_.BOARD.getPieceOnBoard(c, i)) {
            affected_.push_back(neighbour);
        }
    };
    add(column, index + 1);
    add(column, index - 1);
    for (const int side : {column - 1, column + 1}) {
        for (const int i : {index + 1, index, index - 1}) {
            add(side, i);
        }
    }
    phase_ = Phase::secondPick;
    if (affected_.empty()) {
        return;
    }
    auto filters = piece->filters();
    // The glow is added with a strength of 0, and the tween below takes it to 1 and back. Its
    // handle is kept in glow_ so that unmarkSwitch can run it backwards.
    filters.push_back(runtime::GlowFilter{0x00FF00, 0, 30, 30, 3});
    piece->setFilters(filters);
    runtime::TweenOptions glow;
    glow.repeat = 5;
    glow.yoyo = true;
    glow_ = game_.runtime().tweens().to(piece, 1, runtime::TweenProps().glow(0x00FF00, 1, 30, 30, 3), glow);
    for (const auto& neighbour : affected_) {
        runtime::TweenOptions pulse;
        pulse.repeat = 11;
        pulse.yoyo = true;
        game_.runtime().tweens().to(neighbour, 0.5, runtime::TweenProps().scale(0.5), pulse);
    }
}

void OwnSpecials::secondSwitchPick(const std::shared_ptr<app::Piece>& piece, int column, int index) {
    // Only a marked neighbour completes the switch. A tap on the first piece again or on a distant
    // one is ignored, and the marks stay.
    if (std::find(affected_.begin(), affected_.end(), piece) == affected_.end()) {
        return;
    }
    effects_.sound("successChime");
    auto first = target_;
    auto& tweens = game_.runtime().tweens();
    tweens.to(piece, 1, runtime::TweenProps().x(first->x()).y(first->y()));
    tweens.to(first, 1, runtime::TweenProps().x(piece->x()).y(piece->y()));
    for (const auto& neighbour : affected_) {
        tweens.to(neighbour, 0.5, runtime::TweenProps().scale(1));
    }
    auto& columns = game_.BOARD.columns();
    // The two slots are overwritten in place, so column lengths and all other indexes hold. With
    // the first pick at column 2, index 1 and the second at column 3, index 0, the first goes to
    // [3][0] and the second to [2][1]; the request carries column 2, then 1, 0 and 3.
    columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)] = first;
    columns[static_cast<std::size_t>(targetColumn_)][static_cast<std::size_t>(targetIndex_)] = piece;
    first->col = column;
    piece->col = targetColumn_;
    send(targetColumn_, SrvGameBusiness::SpecialData{Specials::SWITCH, targetIndex_, index, column, {}});
    affected_.clear();
    target_.reset();
    endMode();
    game_.TURN_PIECE.reset();
    game_.later(2000, [this] { done(); });
}

// Does nothing when no pick was made, so leave can call it for any special. The neighbours' pulses
// have no stored handle; a new tween brings their scale back to 1.
void OwnSpecials::unmarkSwitch() {
    if (glow_) {
        glow_->reverse();
        glow_.reset();
    }
    for (const auto& neighbour : affected_) {
        game_.runtime().tweens().to(neighbour, 0.5, runtime::TweenProps().scale(1));
    }
    affected_.clear();
    target_.reset();
}

// --- the board specials --------------------------------------------------------------------

void OwnSpecials::zeroGravity() {
    disarmBoardTaps();
    effects_.sound("zeroGravity");
    effects_.updatePiecePositionsOnBoardWithZeroG(true);
    send(-1, SrvGameBusiness::SpecialData{Specials::ZEROG, {}, {}, {}, {}});
    phase_ = Phase::none;
    game_.stopGameTimer();
    game_.TURN_PIECE.reset();
    game_.later(2000, [this] {
        game_.whenStepBehindHead([this](const GameStep* behind) {
            // If a score step comes next, the lists stay in their floating order and this step
            // ends now, leaving the fall for later.
            const bool scores =
                behind != nullptr && (behind->stepType == "scoresUp" || behind->stepType == "scoresDown");
            if (scores) {
                endMode();
                done();
                return;
            }
            // Passing true turns the lists bottom-first again before the pieces drop. That tween
            // takes 1 s of delay plus 0.3 s, which fits in the 2 s wait below.
            game_.BOARD.updatePiecePositionsOnBoard(game_.runtime().tweens(), true);
            game_.later(2000, [this] {
                endMode();
                done();
            });
        });
    });
}

void OwnSpecials::makeFans(const std::shared_ptr<runtime::Node>& clip, const SpecialGraphic::Maker& make) {
    auto area = game_.partAs<runtime::Container>("specials");
    if (!area) {
        return;
    }
    phase_ = Phase::fans;
    const double w = game_._deviceSize.width;
    leftFan_ = clip;
    // A node can hang in only one place, so the second fan is a fresh copy from the maker, while
    // the first is the clip given to setUp.
    rightFan_ = make();
    leftFan_->setName("leftWind");
    rightFan_->setName("rightWind");
    for (const auto& fan : {leftFan_, rightFan_}) {
        fan->setWidthKeepAspect(w / 6);
        fan->setY(-fan->height());
        fan->setChildrenTappable(false);
        fan->addListener(runtime::EventType::tap, this, &OwnSpecials::onFanTap);
        if (auto fanClip = std::dynamic_pointer_cast<runtime::Clip>(fan)) {
            fanClip->stopAt(1);
        }
        area->addChild(fan);
    }
    leftFan_->setX(w / 2 - leftFan_->width());
    // The right fan is mirrored by a negative scale and draws leftwards from its x, so x is set
    // one fan width beyond the middle. With w = 600 the fans are 100 wide: the left one starts at
    // 200, the right one sits at 400 and reaches back to 300.
    rightFan_->setX(w / 2 + rightFan_->width());
    rightFan_->setScaleX(-rightFan_->scaleX());
}

void OwnSpecials::removeFans() {
    // Iterates over pointers to the members, so that the reset clears the members themselves and
    // not copies. A fan that is already gone is skipped.
    for (auto* fan : {&leftFan_, &rightFan_}) {
        if (*fan) {
            (*fan)->removeListener(runtime::EventType::tap, this, &OwnSpecials::onFanTap);
            (*fan)->removeFromParent();
            fan->reset();
        }
    }
}

void OwnSpecials::onFanTap(runtime::Event& event) {
    if (phase_ != Phase::fans || game_.TURN_SEAT != game_.MY_SEAT) {
        return;
    }
    const auto* tapped = event.currentTargetAs<runtime::Node>();
    const bool right = tapped != nullptr && tapped == rightFan_.get();
    // Local copies keep both fans alive after the members are reset below. The tapped one stays on
    // screen while the wind blows, owned by the delayed callback, and removeFans no longer reaches
    // it.
    auto fan = right ? rightFan_ : leftFan_;
    auto other = right ? leftFan_ : rightFan_;
    effects_.sound("windGust");
    if (auto fanClip = std::dynamic_pointer_cast<runtime::Clip>(fan)) {
        fanClip->stopAt(2);
    }
    fan->removeListener(runtime::EventType::tap, this, &OwnSpecials::onFanTap);
    other->removeListener(runtime::EventType::tap, this, &OwnSpecials::onFanTap);
    other->removeFromParent();
    leftFan_.reset();
    rightFan_.reset();
    effects_.packRows(right);
    // The last value gives the direction, 1 for the right fan and 0 for the left, matching the
    // flag passed to packRows.
    send(-1, SrvGameBusiness::SpecialData{Specials::WIND, {}, {}, {}, right ? 1 : 0});
    phase_ = Phase::none;
    game_.stopGameTimer();
    game_.TURN_PIECE.reset();
    if (auto bar = game_.part("specials")) {
        bar->setChildrenTappable(false);
    }
    // The step stays open for 4 s while the rows are packed; only then does the fan vanish, the
    // zones return and the queue move on.
    game_.later(4000, [this, fan] {
        fan->removeFromParent();
        endMode();
        done();
    });
}

} // namespace orvex
