/*
 * Carries a player's skill from the tap on its item to its effect. The selection passes through
 * checking while the server is asked, loading while the graphic arrives, targeting while a column
 * is awaited, and playing; then it returns to idle. The skill bar, the graphics, the player's own
 * specials, the replays and the lasting effects are handled by helper members, while state_ and
 * selected_ decide here which of them may act. Answers come back later, so their handlers compare
 * state_ first and drop whatever no longer fits.
 */
#include "orvex/views/GameSpecials.h"

#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/SimpleUtils.h"
#include "orvex/utils/constants/Specials.h"
#include "orvex/views/GameView.h"
#include "runtime/art/Loader.h"
#include "runtime/core/Log.h"

namespace orvex {

namespace {

constexpr const char* logClass = "GameSpecials";

} // namespace

// Members are built in the order the header declares them: effects_ must precede lasting_, own_
// and replay_, and graphics_ must precede replay_, since each is handed a reference to the earlier
// one. The bar's hooks capture this.
GameSpecials::GameSpecials(GameView& game)
    : game_(game)
    , bar_(game, game.library(),
           SkillBar::Hooks{
               [this](std::size_t index, bool cancelShows) { onSpecialselect(index, cancelShows); },
               [this] { onBtnRefillClick(); }})
    , effects_(game)
    , lasting_(game, effects_)
    , own_(game, effects_)
    , replay_(game, effects_, lasting_, graphics_) {}

GameSpecials::~GameSpecials() = default;

// --- bags, the bar and energy -------------------------------------------------------------

std::optional<PlayerSkill> GameSpecials::skillOf(const BagItem& item) {
    // Items of other kinds share the bag, so they are passed over without a warning.
    if (!item.isMatchSkill()) {
        return std::nullopt;
    }
    const std::string url = item.graph.value_or("");
    const std::string name = SimpleUtils::baseName(url);
    if (!Specials::isItemAddress(url) || !Specials::getSpecialByName(name)) {
        runtime::Log::warn(logClass, "onSpecialBags",
                           "skill \"" + url + "\" is no special of the table; skipped");
        return std::nullopt;
    }
    // Missing uses or energy count as 0. The id is still that of the bag item; select() puts the
    // table's id in its own copy.
    return PlayerSkill{item.id, name, url, item.remUses.value_or(0), item.energy.value_or(0)};
}

void GameSpecials::onSpecialBags(const std::vector<SpecialBag>& bags) {
    for (const auto& bag : bags) {
        auto* record = game_.player(bag.seat);
        if (record == nullptr) {
            runtime::Log::warn(logClass, "onSpecialBags",
                               "a bag of seat " + std::to_string(bag.seat) + "; skipped");
            continue;
        }
        // A bag replaces the seat's skills, so receiving the same bag twice leaves no duplicates.
        record->skills.clear();
        for (const auto& item : bag.inv) {
            if (auto skill = skillOf(item)) {
                if (game_.ROOT != nullptr) {
                    // Asks for the graphic ahead of any tap. Both callbacks are empty because
                    // nothing is shown yet; onSpecialSelected() asks again when the graphic is
                    // needed.
                    graphics_.load(
                        *game_.ROOT, skill->url, [](const SpecialGraphic::Maker&) {},
                        [](const std::string&) {});
                }
                record->skills.push_back(*skill);
            }
        }
    }
    if (!game_.GUEST && (game_.MY_SEAT == 0 || game_.MY_SEAT == 1)) {
        bar_.showSkills(game_.MY_SEAT);
    }
}

void GameSpecials::showSkills(int seat) {
    bar_.showSkills(seat);
}

void GameSpecials::setSpecialsContainer(int seat, int energy) {
    bar_.setSpecialsContainer(seat, energy);
}

// The energy bar follows only in the player's own turn, while the seat's container is reset in
// either case.
void GameSpecials::onSpecialEnergy(int seat, int energy) {
    if (game_.TURN_SEAT == game_.MY_SEAT) {
        bar_.updateEnergyBar(energy);
    }
    resetSpecialContainer(seat);
}

void GameSpecials::resetSpecialContainer(int seat) {
    bar_.resetSpecialContainer(seat);
    // This is where a played special finishes. A selection still in checking, loading or targeting
    // outlives the reset.
    if (state_ == State::playing) {
        state_ = State::idle;
        selected_.reset();
    }
}

void GameSpecials::onBtnRefillClick() {
    if (auto* cont = game_.ROOT != nullptr ? game_.ROOT->_srv.get() : nullptr) {
        cont->sendEnergyRefill();
    }
}

// --- selecting and cancelling -----------------------------------------------------------------

void GameSpecials::onSpecialselect(std::size_t index, bool cancelShows) {
    if (game_.GUEST || game_.TURN_SEAT != game_.MY_SEAT || game_.MY_SEAT < 0) {
        runtime::Log::info(logClass, "onSpecialselect", "not the player's turn; the tap is ignored");
        return;
    }
    if (cancelShows) {
        cancel(index);
    } else if (state_ == State::idle) {
        // With one selection under way, a tap on another skill does nothing until the first is
        // cancelled or over.
        select(index);
    }
}

void GameSpecials::select(std::size_t index) {
    auto* record = game_.player(game_.MY_SEAT);
    if (record == nullptr || index >= record->skills.size()) {
        return;
    }
    auto skill = record->skills[index];
    const auto id = Specials::getSpecialByName(skill.name);
    if (!id) {
        return;
    }
    bar_.markSelected(index);
    effects_.sound("buttonTap");
    // Changes the local copy only; the record in the seat's skills keeps the bag item's id.
    skill.id = *id;
    selected_ = skill;
    selectedIndex_ = index;
    // Must be set before the answer, because the tutorial gives its answer at once, inside this
    // call, and onSpecialSelected() accepts it only in checking.
    state_ = State::checking;
    if (game_.TUTORIAL_MODE) {
        // The tutorial's one skill is always allowed, and the server knows nothing of that match.
        onSpecialSelected(true);
        return;
    }
    if (auto* cont = game_.ROOT != nullptr ? game_.ROOT->_srv.get() : nullptr) {
        cont->sendSpecialSelected(game_.MY_SEAT, *id);
    }
}

void GameSpecials::cancel(std::size_t index) {
    // An effect already playing can't be taken back.
    if (state_ == State::playing || state_ == State::idle) {
        return;
    }
    bar_.markCancelled(index);
    // Asked before leave(), so the answer describes the selection that is being cancelled.
    const bool lifted = own_.lifted();
    own_.leave();
    state_ = State::idle;
    selected_.reset();
    if (lifted) {
        // The lifted piece has left this board only; the turn's status has it where it was.
        game_.rebuildGameFromSever();
    }
    game_.TURN_PIECE.reset();
    game_.addListeners();
}

void GameSpecials::onSpecialSelected(bool allowed) {
    // An answer can outlast its selection: tap a skill, cancel it, and the server's reply then
    // finds the state idle and is ignored.
    if (state_ != State::checking || game_.TURN_SEAT != game_.MY_SEAT || !selected_) {
        runtime::Log::info(logClass, "onSpecialSelected", "no selection waits for this answer; ignored");
        return;
    }
    if (!allowed) {
        if (game_.ROOT != nullptr) {
            game_.ROOT->showAlertWarning(game_.ROOT->lang("NOT_ENOUGH_ENERGY_MSG"));
        }
        // A refusal returns the use through selectedIndex_, which still names the item that was
        // tapped.
        bar_.giveUseBack(selectedIndex_);
        state_ = State::idle;
        selected_.reset();
        bar_.resetSpecialContainer(game_.MY_SEAT);
        return;
    }
    // Set before the load starts, since showSpecial() accepts a graphic only in loading, even one
    // delivered immediately.
    state_ = State::loading;
    if (game_.ROOT == nullptr) {
        return;
    }
    graphics_.load(
        *game_.ROOT, selected_->url, [this](const SpecialGraphic::Maker& make) { showSpecial(make); },
        [](const std::string& error) {
            runtime::Log::warn(logClass, "onSpecialSelected", "the special's graphic failed: " + error);
        });
}

void GameSpecials::showSpecial(const SpecialGraphic::Maker& make) {
    // The selection may have been cancelled while the graphic was on its way.
    if (state_ != State::loading || !selected_) {
        return;
    }
    auto clip = make();
    own_.setUp(static_cast<int>(selected_->id), clip, make);
    // The turn's piece carries the skill and the seat from here on, so it stands for the special
    // instead of an ordinary drop.
    if (auto* piece = dynamic_cast<app::Piece*>(game_.TURN_PIECE.get())) {
        piece->obj = *selected_;
        piece->seat = game_.MY_SEAT;
    }
    if (game_.TURN_PIECE) {
        game_.TURN_PIECE->setPosition(0, -game_.TURN_PIECE->height());
    }
    state_ = State::targeting;
    if (game_.TUTORIAL_MODE) {
        // Moves the script on to aiming, but only if it was waiting for this skill.
        game_.tutorial().onSpecialReady();
    }
}

bool GameSpecials::selectionPending() const {
    return state_ == State::checking || state_ == State::loading || state_ == State::targeting;
}

void GameSpecials::playOwnSpecial(int column) {
    // Leaves the pending states before the effect starts, so an endTargeting() during the play
    // changes nothing.
    state_ = State::playing;
    own_.playOnColumn(column);
}

// Drops a pending selection without touching the bar, the board or the listeners, unlike cancel().
// In idle or playing it does nothing.
void GameSpecials::endTargeting() {
    if (!selectionPending()) {
        return;
    }
    own_.leave();
    state_ = State::idle;
    selected_.reset();
}

// Matters only once a piece has been lifted: that piece is missing from this board, so the board
// is rebuilt. Without a lift the selection stays as it is and another column can be tried.
void GameSpecials::columnRefused() {
    if (!own_.lifted()) {
        return;
    }
    bar_.markCancelled(selectedIndex_);
    own_.leave();
    state_ = State::idle;
    selected_.reset();
    game_.rebuildGameFromSever();
}

// --- the match's turns, replays and rest ----------------------------------------------------------

void GameSpecials::checkSpecialsExceedsTurn() {
    if (state_ != State::idle) {
        // A selection of an earlier turn that never played out.
        own_.reset();
        state_ = State::idle;
        selected_.reset();
        bar_.resetSpecialContainer(game_.MY_SEAT);
    }
    bar_.playBright();
    lasting_.checkSpecialsExceedsTurn();
}

void GameSpecials::playSpecialDrop(const GameStep& step) {
    replay_.play(step);
}

bool GameSpecials::updatePiecePositionsOnBoardWithZeroG() {
    return effects_.updatePiecePositionsOnBoardWithZeroG(false);
}

// Clears the own special, hit testing, changed looks and lasting effects, then empties the
// animations layer, so nothing of one match is drawn over the next. The bar itself is not touched.
void GameSpecials::reset() {
    own_.reset();
    effects_.stopHitTest();
    effects_.restoreLooks();
    lasting_.reset();
    state_ = State::idle;
    selected_.reset();
    if (auto animations = effects_.layer("animations")) {
        animations->removeAllChildren();
    }
}

} // namespace orvex
