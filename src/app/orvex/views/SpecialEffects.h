#pragma once

#include "runtime/core/ListenerKey.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace app {
class Piece;
}

namespace runtime {
class Container;
class Node;
} // namespace runtime

namespace orvex {

class GameView;

// What the specials do to the board model and the pieces on screen, the same
// for the player's own specials and the opponent's replays: each effect runs
// on the match's delayed calls and ends by calling its done hook at the time
// the match keeps for it.
class SpecialEffects {
public:
    using Done = std::function<void()>;

    // Cells of the pieces layer are this far apart; a piece moves to a landing cell in this time.
    static constexpr double moveSeconds = 0.5;

    explicit SpecialEffects(GameView& game);
    ~SpecialEffects();

    // The column specials, once their piece (or the anvil) stands above the column.
    void anvil(const std::shared_ptr<runtime::Node>& anvil, int column, Done done);
    void fart(const std::shared_ptr<app::Piece>& piece, int column, Done done);
    void invisible(const std::shared_ptr<app::Piece>& piece, int column, Done done);
    void inkShot(const std::shared_ptr<app::Piece>& piece, int column, std::shared_ptr<runtime::Node> overlay,
                 Done done);

    // The piece has left its column's list: it dies, the board settles, done 1.5 s later.
    void showPieceDying(const std::shared_ptr<app::Piece>& piece, Done done);
    // Gives the piece to the other seat, dressed for it; it keeps its place.
    void convertPiece(app::Piece& piece);
    void convertAll(Done done);
    // Packs every row to one side (the wind); the pieces slide to their new columns.
    void packRows(bool toLeft);
    // Every column against the ceiling; reverse true starts from bottom-first lists. True when any moves.
    bool updatePiecePositionsOnBoardWithZeroG(bool reverse);
    // Flashes the piece to white over the seconds, and back over as long again when asked.
    void flashWhite(const std::shared_ptr<app::Piece>& piece, double seconds, bool andBack);

    // The board and the scene back in full colour at once (a match left during convert all).
    void restoreLooks();
    // Every clip of the animation layer goes, but the lasting effects'.
    void removeAnimations();
    void stopHitTest();
    // A plain piece of the seat takes the special piece's place at the top of the column.
    std::shared_ptr<app::Piece> replaceSpecialPiece(const std::shared_ptr<runtime::Node>& special, int column,
                                                    int seat, double alpha);
    std::shared_ptr<runtime::Container> layer(std::string_view name) const;
    void sound(const std::string& name) const;

private:
    std::vector<std::shared_ptr<app::Piece>> getZibsInSameRow(int row);
    void explode(const std::shared_ptr<app::Piece>& piece);
    void startHitTest(const std::shared_ptr<runtime::Node>& clip,
                      std::vector<std::shared_ptr<app::Piece>>* hits, int boardColumn);
    void checkZibHit();
    void explodeAll(std::vector<std::shared_ptr<app::Piece>>& pieces);
    void moveTo(const std::shared_ptr<runtime::Node>& node, int column, int row, Done arrived);
    void finishFart(const std::shared_ptr<app::Piece>& piece, int column, Done done);
    void setAllZibsInvisible();
    void addMarker(const std::string& name);

    GameView& game_;
    // The running hit test: the clip, the pieces it may hit and the board column they stand in (-1: none).
    std::weak_ptr<runtime::Node> hitClip_;
    runtime::ListenerKey hitKey_;
    std::vector<std::shared_ptr<app::Piece>> rowHits_;
    int hitColumn_ = -1;
};

} // namespace orvex
