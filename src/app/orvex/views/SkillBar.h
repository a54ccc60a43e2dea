#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace runtime {
class ArtLibrary;
class Container;
class Event;
class Node;
} // namespace runtime

namespace orvex {

class GameView;

// The skill bar under the board: the player's skill items, the ten energy
// segments with the energy number, and the refill button. It shows what the
// specials decide; a tap on an item or on the refill button goes to its hook.
class SkillBar {
public:
    struct Hooks {
        // A tap on the item at that index of the row.
        std::function<void(std::size_t index, bool cancelShows)> itemTapped;
        std::function<void()> refillTapped;
    };

    static constexpr std::uint32_t fullColor = 0x00FF00;
    static constexpr std::uint32_t emptyColor = 0xFF0000;
    static constexpr int segments = 10;

    SkillBar(GameView& game, runtime::ArtLibrary& library, Hooks hooks);
    ~SkillBar();

    // The row of the seat's skills, in their list order.
    void showSkills(int seat);
    // Colours and energy at the match's start; another seat's bar is hidden.
    void setSpecialsContainer(int seat, int energy);
    void updateEnergyBar(int energy);
    // Every item back to full colour without its cancel button; the player's own take taps.
    void resetSpecialContainer(int seat);

    // A selection: the uses label down by one, the other items greyed and closed, the cancel shown.
    void markSelected(std::size_t index);
    // A cancel: the uses label back up, every item open again, the cancel hidden.
    void markCancelled(std::size_t index);
    // The uses label of the item up by one (a refused selection).
    void giveUseBack(std::size_t index);
    // The items' rings flash as the player's turn begins.
    void playBright();
    bool cancelShows(std::size_t index) const;
    std::size_t itemCount() const;
    std::shared_ptr<runtime::Node> item(std::size_t index) const;
    int shownEnergy() const { return energy_; }

private:
    std::shared_ptr<runtime::Container> part(const char* path) const;
    std::shared_ptr<runtime::Node> makeItem(std::size_t index, int seat);
    void drawSegments(int energy);
    void addUses(std::size_t index, int delta);
    void setItemOpen(runtime::Node& item, bool open);
    void onItemTap(runtime::Event& event);
    void onRefillTap();

    GameView& game_;
    runtime::ArtLibrary& library_;
    Hooks hooks_;
    int energy_ = 0;
};

} // namespace orvex
