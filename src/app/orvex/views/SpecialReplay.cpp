/*
 * Plays back a special that arrived as a game step and makes its change on the board. Control runs
 * from play, which checks the step and starts loading the graphic, to replay, which checks again
 * and hands over to one routine per kind of special. Each routine mixes changes to the board's
 * data with animations timed through game_.later, and ends the step by next(), either from its
 * last timer or from a callback given to the effects. A step that cannot be played goes through
 * skip, which marks the board stale and still ends the step, so the game never waits on it.
 */
#include "orvex/views/SpecialReplay.h"

#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/utils/constants/Specials.h"
#include "orvex/views/GameView.h"
#include "orvex/views/LastingEffects.h"
#include "orvex/views/SpecialEffects.h"
#include "runtime/art/Loader.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweens.h"

namespace orvex {

namespace {

constexpr const char* logClass = "SpecialReplay";

// The middle of the board in the pieces layer's units.
runtime::Point boardCentre() {
    // Halfway between the centres of two opposite corner cells. Columns run from 0 to columnCount
    // - 1 here, while the rows given to cellCentre run from 1 to rowCount.
    const auto low = MatchBoard::cellCentre(0, 1);
    const auto high = MatchBoard::cellCentre(MatchBoard::columnCount - 1, MatchBoard::rowCount);
    return {(low.x + high.x) / 2, (low.y + high.y) / 2};
}

} // namespace

// Only references are kept, and the timers and callbacks below capture this, so the four objects
// and the replay itself must outlive whatever is still scheduled.
SpecialReplay::SpecialReplay(GameView& game, SpecialEffects& effects, LastingEffects& lasting,
                             SpecialGraphic& graphics)
    : game_(game)
    , effects_(effects)
    , lasting_(lasting)
    , graphics_(graphics) {}

void SpecialReplay::next() {
    game_.gotoNextStep();
}

// The board is marked stale before the step is ended, so whatever runs next already finds the
// mark.
void SpecialReplay::skip(const std::string& why) {
    runtime::Log::warn(logClass, "play", why + "; the next turn's board is the truth");
    game_.markBoardStale();
    next();
}

// Checks the fields that the routine for this kind will later read without asking, such as
// *step.r, *step.nc and *step.d. A new kind needs a case here as well as in replay, or it is
// refused by the default.
bool SpecialReplay::validTarget(const GameStep& step) const {
    const auto& board = game_.BOARD;
    const auto pieceAt = [&board](int column, std::optional<int> index) {
        // A missing row counts as no piece, so the optional is dereferenced only when it holds a
        // value.
        return index && board.getPieceOnBoard(column, *index) != nullptr;
    };
    switch (step.type) {
    case Specials::ANVIL:
        return board.validColumn(step.c);
    case Specials::FART:
    case Specials::INVISIBLE:
    case Specials::INKSHOT:
        // These kinds drop a new piece, so the column needs a free cell, and the seat must be 0 or
        // 1 because the piece is dressed for it.
        return board.validColumn(step.c) && !board.full(step.c) && (step.p == 0 || step.p == 1);
    case Specials::KILLONEZIB:
    case Specials::WOLOLO:
        return pieceAt(step.c, step.r);
    case Specials::TELEPORT:
        // The piece leaves its old cell before it lands, so it is not counted against its own
        // column: a full column can take back its own piece (rowCount - 1 others), but not one
        // from elsewhere.
        return pieceAt(step.c, step.r) && step.nc && board.validColumn(*step.nc) &&
               board.count(*step.nc) - (*step.nc == step.c ? 1 : 0) < MatchBoard::rowCount;
    case Specials::SWITCH:
        return pieceAt(step.c, step.r) && step.nc && pieceAt(*step.nc, step.nr);
    case Specials::WIND:
        return step.d && (*step.d == 0 || *step.d == 1);
    case Specials::WOLOLOALL:
    case Specials::ZEROG:
        return true;
    default:
        return false;
    }
}

// The checks go from cheap to costly and each failure ends the step through skip. Past them, the
// step ends in replay or in the failure callback of the load.
void SpecialReplay::play(const GameStep& step) {
    const auto special = Specials::byId(step.type);
    if (!special) {
        skip("special " + std::to_string(step.type) + " is none of the table");
        return;
    }
    if (!game_.BOARD.hasColumns() || !validTarget(step)) {
        skip("special " + std::to_string(step.type) + " with a target off the board (column " +
             std::to_string(step.c) + ")");
        return;
    }
    if (game_.ROOT == nullptr) {
        skip("no asset loader");
        return;
    }
    runtime::Log::info(logClass, "play",
                       "special " + std::to_string(step.type) + " of seat " + std::to_string(step.p) +
                           " on column " + std::to_string(step.c));
    std::shared_ptr<runtime::Node> overlay;
    // The lasting effects are told before the graphic is asked for, so they hold even when the
    // load fails and no animation is shown.
    if (step.type == Specials::INVISIBLE) {
        lasting_.opponentHid();
    } else if (step.type == Specials::INKSHOT) {
        lasting_.opponentInked();
        auto loader = std::make_shared<runtime::Loader>(game_.ROOT->myLoaderContext);
        loader->setTappable(false);
        loader->setChildrenTappable(false);
        loader->load(Specials::INKSHOTGROUP_URL);
        // Only the ink shot has an overlay; for the other kinds it stays null and is passed along
        // unused.
        overlay = loader;
    }
    // The callbacks may run after play has returned, so the step is copied into them rather than
    // referred to.
    graphics_.load(
        *game_.ROOT, std::string(special->url),
        [this, step, overlay](const SpecialGraphic::Maker& make) { replay(step, make, overlay); },
        [this](const std::string& error) {
            if (game_.ROOT != nullptr) {
                game_.ROOT->showAlertWarning("error >> " + error);
            }
            // Same ending as skip, with an alert for the player in place of the log line.
            game_.markBoardStale();
            next();
        });
}

void SpecialReplay::replay(const GameStep& step, const SpecialGraphic::Maker& make,
                           const std::shared_ptr<runtime::Node>& overlay) {
    // The board may have changed while the graphic loaded from a fresh file.
    if (!validTarget(step)) {
        skip("special " + std::to_string(step.type) + " no longer fits the board");
        return;
    }
    auto clip = make();
    clip->setName("special");
    clip->setTappable(false);
    clip->setChildrenTappable(false);
    switch (step.type) {
    case Specials::ANVIL: {
        auto pieces = effects_.layer("zibsSpace");
        if (pieces) {
            // Starts centred over the column and one clip height above the layer's origin, so that
            // it can fall in from above the board.
            clip->setPosition(MatchBoard::cellCentre(step.c, 1).x, -clip->height());
            pieces->addChild(clip);
        }
        // The effects get the ending as a callback: the step lasts as long as their animation, not
        // a time fixed here.
        effects_.anvil(clip, step.c, [this] { next(); });
        break;
    }
    case Specials::FART:
    case Specials::INVISIBLE:
    case Specials::INKSHOT:
        columnPiece(step, clip, overlay);
        break;
    case Specials::KILLONEZIB:
        kill(step, clip);
        break;
    case Specials::WOLOLO:
        convert(step, clip);
        break;
    case Specials::WOLOLOALL: {
        const auto centre = boardCentre();
        inAnimations(clip, centre.x, centre.y);
        effects_.convertAll([this] { next(); });
        break;
    }
    case Specials::TELEPORT:
        teleport(step, clip);
        break;
    case Specials::SWITCH:
        switchPieces(step, clip);
        break;
    case Specials::WIND:
        wind(step, clip);
        break;
    // validTarget lets through just one kind without a case above, ZEROG, so the default stands
    // for it.
    default:
        zeroGravity(clip);
        break;
    }
}

// Without an animations layer the clip is simply not shown; the callers still change the board and
// end the step on time.
void SpecialReplay::inAnimations(const std::shared_ptr<runtime::Node>& clip, double x, double y) {
    if (auto animations = effects_.layer("animations")) {
        clip->setPosition(x, y);
        animations->addChild(clip);
        animations->setVisible(true);
    }
}

void SpecialReplay::columnPiece(const GameStep& step, const std::shared_ptr<runtime::Node>& clip,
                                const std::shared_ptr<runtime::Node>& overlay) {
    auto pieces = effects_.layer("zibsSpace");
    auto piece = game_.newPiece();
    if (!pieces || !piece) {
        skip("no piece to replay a special with");
        return;
    }
    // The seat is set before the piece is dressed, and the special's clip is added to the skin
    // after that, once the piece is in the layer.
    piece->seat = step.p;
    piece->activateEyes();
    game_.dressPiece(*piece, step.p);
    piece->setPosition(0, 0);
    pieces->addChild(piece);
    piece->addToSkin(clip);
    piece->special = true;
    auto finish = [this] { next(); };
    if (step.type == Specials::FART) {
        effects_.fart(piece, step.c, finish);
    } else if (step.type == Specials::INVISIBLE) {
        effects_.invisible(piece, step.c, finish);
    } else {
        effects_.inkShot(piece, step.c, overlay, finish);
    }
}

// The piece leaves the board's data at once, while the pointer kept here lets it go on dying on
// screen. Two clocks run side by side: the dying animation ends the step, and a timer at 1500
// clears the spell's clip.
void SpecialReplay::kill(const GameStep& step, const std::shared_ptr<runtime::Node>& clip) {
    auto piece = game_.BOARD.removeAt(step.c, *step.r);
    game_.BOARD.updateColIndex(step.c);
    inAnimations(clip, piece->x(), piece->y());
    effects_.showPieceDying(piece, [this] { next(); });
    effects_.sound("killSpell");
    game_.later(1500, [this] { effects_.removeAnimations(); });
}

void SpecialReplay::convert(const GameStep& step, const std::shared_ptr<runtime::Node>& clip) {
    auto piece = game_.BOARD.getPieceOnBoard(step.c, *step.r);
    inAnimations(clip, piece->x(), piece->y());
    effects_.sound("convertSpell");
    effects_.flashWhite(piece, 2.5, true);
    // The piece changes sides at 2500, just as the flash of 2.5 ends, so the white hides the swap.
    // The step then stays open until 6000.
    game_.later(2500, [this, piece] { effects_.convertPiece(*piece); });
    game_.later(6000, [this] {
        effects_.removeAnimations();
        next();
    });
}

// Runs in four beats: at 0 the piece leaves its column and flashes, at 1000 the pieces left behind
// move to their places, at 3000 it lands in the new column, and at 4000 the clip goes and the step
// ends. Between 0 and 3000 the piece is in no column, and only the captured pointer keeps hold of
// it.
void SpecialReplay::teleport(const GameStep& step, const std::shared_ptr<runtime::Node>& clip) {
    effects_.sound("teleportOut");
    auto piece = game_.BOARD.removeAt(step.c, *step.r);
    game_.BOARD.updateColIndex(step.c);
    inAnimations(clip, piece->x(), piece->y());
    // The graphic may be a plain node without a timeline; then the frame jumps are left out and
    // the rest runs unchanged.
    auto timeline = std::dynamic_pointer_cast<runtime::Clip>(clip);
    if (timeline) {
        timeline->playFrom(2);
    }
    effects_.flashWhite(piece, 1, false);
    game_.later(1000, [this, timeline] {
        if (timeline) {
            timeline->stopAt(27);
        }
        game_.BOARD.updatePiecePositionsOnBoard(game_.runtime().tweens());
    });
    // Taken out as a plain number because the step is only a reference and may be gone when the
    // timer fires.
    const int destination = *step.nc;
    game_.later(3000, [this, piece, clip, timeline, destination] {
        // The piece is appended first, because the cell is worked out from its row in the new
        // column.
        game_.BOARD.append(destination, piece);
        const auto cell = MatchBoard::cellCentre(destination, piece->row);
        piece->setPosition(cell.x, cell.y);
        // Starts the piece as solid white, so the tween to a default transform below brings its
        // own colours back.
        piece->setColorTransform(runtime::ColorTransform::solid(0xFFFFFF));
        piece->setVisible(true);
        clip->setPosition(cell.x, cell.y);
        if (timeline) {
            timeline->playFrom(28);
        }
        effects_.sound("teleportIn");
        runtime::TweenOptions fade;
        game_.runtime().tweens().to(piece, 1, runtime::TweenProps().colorTransform(runtime::ColorTransform{}),
                                    fade);
        game_.later(1000, [this] {
            effects_.removeAnimations();
            next();
        });
    });
}

// The data is swapped at once and the picture follows: the clip shows on the first piece, travels
// to the second from 1000 to 2000, chimes, and the pieces trade places from 3000 to 4000. Until
// then their positions on screen disagree with the columns.
void SpecialReplay::switchPieces(const GameStep& step, const std::shared_ptr<runtime::Node>& clip) {
    auto first = game_.BOARD.getPieceOnBoard(step.c, *step.r);
    auto second = game_.BOARD.getPieceOnBoard(*step.nc, *step.nr);
    inAnimations(clip, first->x(), first->y());
    auto timeline = std::dynamic_pointer_cast<runtime::Clip>(clip);
    if (timeline) {
        timeline->stopAt(1);
    }
    auto& columns = game_.BOARD.columns();
    // Both pointers were fetched beforehand, so the two writes cannot lose a piece, even when both
    // cells are in one column.
    columns[static_cast<std::size_t>(step.c)][static_cast<std::size_t>(*step.r)] = second;
    columns[static_cast<std::size_t>(*step.nc)][static_cast<std::size_t>(*step.nr)] = first;
    second->col = step.c;
    first->col = *step.nc;
    game_.later(1000, [this, clip, timeline, second] {
        runtime::TweenOptions arrive;
        game_.runtime().tweens().to(clip, 1, runtime::TweenProps().x(second->x()).y(second->y()), arrive);
        game_.later(1000, [this, timeline] {
            if (timeline) {
                timeline->stopAt(2);
            }
            effects_.sound("successChime");
        });
    });
    game_.later(3000, [this, first, second] {
        auto& tweens = game_.runtime().tweens();
        // The first piece's position is saved before its tween is set up, so the second one's
        // target cannot depend on what that tween has already moved.
        const double fx = first->x();
        const double fy = first->y();
        tweens.to(first, 1, runtime::TweenProps().x(second->x()).y(second->y()));
        tweens.to(second, 1, runtime::TweenProps().x(fx).y(fy));
    });
    game_.later(4000, [this] {
        effects_.removeAnimations();
        next();
    });
}

// A direction of 1 blows from the right and 0 from the left. The rows are packed at 2000 and the
// step ends at 6000, which leaves 4000 for the pieces to settle.
void SpecialReplay::wind(const GameStep& step, const std::shared_ptr<runtime::Node>& clip) {
    const bool fromRight = *step.d == 1;
    const double boardWidth = MatchBoard::cellWidth * MatchBoard::columnCount;
    const double boardHeight = MatchBoard::cellHeight * MatchBoard::rowCount;
    if (fromRight) {
        // The graphic is mirrored for wind from the right; multiplying by the present scale keeps
        // its size.
        clip->setScaleX(-clip->scaleX());
    }
    // Starts outside the board on the side the wind comes from, halfway down.
    inAnimations(clip, fromRight ? boardWidth + clip->width() : -clip->width(), boardHeight / 2);
    auto timeline = std::dynamic_pointer_cast<runtime::Clip>(clip);
    if (timeline) {
        timeline->stopAt(1);
    }
    game_.later(2000, [this, timeline, fromRight] {
        if (timeline) {
            timeline->stopAt(2);
        }
        effects_.packRows(fromRight);
    });
    game_.later(6000, [this] {
        effects_.removeAnimations();
        next();
    });
}

void SpecialReplay::zeroGravity(const std::shared_ptr<runtime::Node>& clip) {
    const auto centre = boardCentre();
    inAnimations(clip, centre.x, centre.y);
    effects_.sound("zeroGravity");
    effects_.updatePiecePositionsOnBoardWithZeroG(true);
    // What happens after the float depends on the step behind this one, so the ending waits for
    // whenStepBehindHead. A score step ends the replay at once and leaves the pieces as they are;
    // any other answer, null included, rebuilds the board and allows 2000 more before the step
    // ends.
    game_.later(2000, [this] {
        game_.whenStepBehindHead([this](const GameStep* behind) {
            const bool scores =
                behind != nullptr && (behind->stepType == "scoresUp" || behind->stepType == "scoresDown");
            if (scores) {
                effects_.removeAnimations();
                next();
                return;
            }
            game_.BOARD.rebuildBoard(game_.runtime().tweens());
            game_.later(2000, [this] {
                effects_.removeAnimations();
                next();
            });
        });
    });
}

} // namespace orvex
