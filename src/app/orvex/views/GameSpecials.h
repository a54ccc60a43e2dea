#pragma once

#include "orvex/objects/PlayerSkill.h"
#include "orvex/views/LastingEffects.h"
#include "orvex/views/MatchSpecials.h"
#include "orvex/views/OwnSpecials.h"
#include "orvex/views/SkillBar.h"
#include "orvex/views/SpecialEffects.h"
#include "orvex/views/SpecialGraphic.h"
#include "orvex/views/SpecialReplay.h"

#include <cstddef>
#include <optional>

namespace orvex {

class GameView;

// The specials of the match screen: the skill bar, selecting and cancelling
// a skill with the server's check, the player's own specials, the
// opponent's replays and the lasting effects.
class GameSpecials : public MatchSpecials {
public:
    // Where the player's selection stands, from the tap on its item to its effect.
    enum class State { idle, checking, loading, targeting, playing };

    explicit GameSpecials(GameView& game);
    ~GameSpecials() override;

    void setSpecialsContainer(int seat, int energy) override;
    void showSkills(int seat) override;
    void onSpecialBags(const std::vector<SpecialBag>& bags) override;
    void onSpecialSelected(bool allowed) override;
    void onSpecialEnergy(int seat, int energy) override;
    void resetSpecialContainer(int seat) override;
    void checkSpecialsExceedsTurn() override;
    void checkWatchedTurn() override { lasting_.checkWatchedTurn(); }
    bool selectionPending() const override;
    void playOwnSpecial(int column) override;
    void endTargeting() override;
    void columnRefused() override;
    void playSpecialDrop(const GameStep& step) override;
    bool updatePiecePositionsOnBoardWithZeroG() override;
    void reset() override;

    State state() const { return state_; }
    SkillBar& bar() { return bar_; }

private:
    void onSpecialselect(std::size_t index, bool cancelShows);
    void select(std::size_t index);
    void cancel(std::size_t index);
    void showSpecial(const SpecialGraphic::Maker& make);
    void onBtnRefillClick();
    static std::optional<PlayerSkill> skillOf(const BagItem& item);

    GameView& game_;
    SkillBar bar_;
    SpecialEffects effects_;
    LastingEffects lasting_;
    SpecialGraphic graphics_;
    OwnSpecials own_;
    SpecialReplay replay_;
    State state_ = State::idle;
    // The skill being played and its item in the row.
    std::optional<PlayerSkill> selected_;
    std::size_t selectedIndex_ = 0;
};

} // namespace orvex
