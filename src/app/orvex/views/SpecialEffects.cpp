/*
 * Plays the special moves of a match: they change the column lists in game_.BOARD, move or swap
 * pieces on screen and hand control back through a done callback. The column effects slide their
 * clip to its cell and follow a fixed timetable of game_.later calls. Two of them also run a hit
 * test on each frame, which explodes the pieces the clip touches, taken either from a live board
 * column or from rowHits_. Only one hit test runs at a time, and a sweep at its end explodes
 * whatever it did not touch. Effects that outlast their own move are recognised by the names of
 * their clips in the animations layer.
 */
#include "orvex/views/SpecialEffects.h"

#include "Piece.h"
#include "ZiboMobileiOS.h"
#include "orvex/views/GameView.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Random.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr double zeroGSeconds = 1;
// Multiplied by the distance from the top row, so each piece in a column starts 0.2 s after the
// one above it.
constexpr double zeroGStagger = 0.2;
constexpr double windSeconds = 2;
// Multiplied by the target column's index: pieces bound for column 3 start 0.9 s after those for
// column 0.
constexpr double windStagger = 0.3;
constexpr double inkScale = 3.5;

// rfind from position 0 is a prefix test. It has to be one, because the names end in a seat
// number, as in "allInvisible1".
bool isLasting(const std::string& name) {
    return name.rfind("inkshotGroup", 0) == 0 || name.rfind("allInvisible", 0) == 0;
}

} // namespace

SpecialEffects::SpecialEffects(GameView& game)
    : game_(game) {}

// The frame listener captures this and sits on a clip that may live longer, so it must come off
// here.
SpecialEffects::~SpecialEffects() {
    stopHitTest();
}

std::shared_ptr<runtime::Container> SpecialEffects::layer(std::string_view name) const {
    return game_.partAs<runtime::Container>(name);
}

// Without a ROOT the effect goes on in silence.
void SpecialEffects::sound(const std::string& name) const {
    if (game_.ROOT != nullptr) {
        game_.ROOT->playSound(name);
    }
}

// Tween and arrival call are started side by side with the same length, 0.5 s and 500 ms. An empty
// arrived schedules nothing.
void SpecialEffects::moveTo(const std::shared_ptr<runtime::Node>& node, int column, int row, Done arrived) {
    const auto cell = MatchBoard::cellCentre(column, row);
    game_.runtime().tweens().to(node, moveSeconds, runtime::TweenProps().x(cell.x).y(cell.y));
    // On the match's calls, so that leaving the match ends the effect here.
    if (arrived) {
        game_.later(static_cast<std::int64_t>(moveSeconds * 1000), std::move(arrived));
    }
}

// --- the column specials -----------------------------------------------------------

void SpecialEffects::anvil(const std::shared_ptr<runtime::Node>& anvil, int column, Done done) {
    for (const auto& piece : game_.BOARD.columns()[static_cast<std::size_t>(column)]) {
        piece->desactivateRandomExpression();
        piece->desactivateEyes();
    }
    // Passing the column makes the hit test work on the board's own list, so a piece touched on
    // the way down leaves the model in the same frame.
    startHitTest(anvil, nullptr, column);
    moveTo(anvil, column, 1, {});
    game_.later(1500, [this, anvil, column, done] {
        stopHitTest();
        // Takes the pieces the anvil never overlapped, so the column is empty whatever the frame
        // rate.
        explodeAll(game_.BOARD.columns()[static_cast<std::size_t>(column)]);
        anvil->removeFromParent();
        done();
    });
    game_.later(2000, [this] { removeAnimations(); });
}

// The piece clears the row it lands in across the other columns, then turns into a plain piece.
// Landing takes 0.5 s, the explosions end 1.5 s later and the board gets another 1.5 s to settle,
// so done runs 3.5 s after the start.
void SpecialEffects::fart(const std::shared_ptr<app::Piece>& piece, int column, Done done) {
    const int landing = game_.BOARD.count(column) + 1;
    // Must come before the append below. With two pieces in the column, landing is 3 and the
    // column is too short to be picked; once appended, the special piece would itself be taken as
    // part of row 3.
    auto row = getZibsInSameRow(landing);
    game_.BOARD.append(column, piece);
    moveTo(piece, column, landing, [this, piece, column, row, done] {
        piece->desactivateRandomExpression();
        if (piece->fartExp) {
            piece->fartExp->setVisible(true);
            piece->fartExp->playFrom(2);
        }
        for (const auto& part : {piece->eyes, piece->smile}) {
            if (part) {
                part->setVisible(false);
            }
        }
        sound("fartSpell");
        // The hit test reads rowHits_, so the list is filled before the test starts half a second
        // later.
        rowHits_ = row;
        game_.later(500, [this, piece] { startHitTest(piece, &rowHits_, -1); });
        game_.later(1500, [this, piece, column, done] { finishFart(piece, column, done); });
        game_.later(2000, [this] { removeAnimations(); });
    });
}

void SpecialEffects::finishFart(const std::shared_ptr<app::Piece>& piece, int column, Done done) {
    stopHitTest();
    explodeAll(rowHits_);
    auto& list = game_.BOARD.columns()[static_cast<std::size_t>(column)];
    // The special piece was appended on its way down, so it has to leave the list before its
    // replacement is appended, or the column would count both.
    if (!list.empty() && list.back() == piece) {
        list.pop_back();
    }
    // The replacement copies the special piece's place on screen; the settling tweens that follow
    // then close the gaps left in the row.
    replaceSpecialPiece(piece, column, piece->seat, 1);
    game_.BOARD.updatePiecePositionsOnBoard(game_.runtime().tweens());
    game_.later(1500, done);
}

// Unlike in fart, the piece is not appended to the board, so it does not fade with the others and
// needs no removal from the list before it is replaced.
void SpecialEffects::invisible(const std::shared_ptr<app::Piece>& piece, int column, Done done) {
    const int landing = game_.BOARD.count(column) + 1;
    moveTo(piece, column, landing, [this, piece, column, done] {
        const auto fuse = piece->frontClips.size() > 1 ? piece->frontClips[1] : nullptr;
        sound("invisibleSpell");
        setAllZibsInvisible();
        // The marker draws nothing; its name records which seat's turn made the pieces invisible,
        // and it survives removeAnimations.
        addMarker("allInvisible" + std::to_string(game_.TURN_SEAT));
        game_.later(2500, [fuse] {
            if (fuse) {
                fuse->setVisible(false);
            }
        });
        // Alpha 0 lets the new piece join the board as hidden as the pieces already there.
        game_.later(4000, [this, piece, column] { replaceSpecialPiece(piece, column, piece->seat, 0); });
        game_.later(5000, done);
    });
}

// Covers the scene with the overlay 2.6 s after landing, swaps in a visible plain piece at 4.1 s
// and calls done at 5.1 s. The special piece never enters the column list; only its replacement
// does.
void SpecialEffects::inkShot(const std::shared_ptr<app::Piece>& piece, int column,
                             std::shared_ptr<runtime::Node> overlay, Done done) {
    const int landing = game_.BOARD.count(column) + 1;
    moveTo(piece, column, landing, [this, piece, column, overlay, done] {
        const auto fuse = piece->frontClips.size() > 2 ? piece->frontClips[2] : nullptr;
        if (fuse) {
            fuse->play();
        }
        sound("inkshot");
        game_.later(2600, [this, fuse, overlay] {
            auto animations = layer("animations");
            if (overlay && animations) {
                // This name keeps the overlay in the layer when removeAnimations runs, so the ink
                // stays after the move is over.
                overlay->setName("inkshotGroup" + std::to_string(game_.TURN_SEAT));
                overlay->setPosition(0, 0);
                overlay->setScale(inkScale * (game_.ROOT != nullptr ? game_.ROOT->GLOBAL_SCALE : 1));
                // The overlay lies above the board, so it, its children and the layer are all
                // closed to taps; convertAll opens the layer's children again.
                overlay->setTappable(false);
                overlay->setChildrenTappable(false);
                animations->addChild(overlay);
                animations->setVisible(true);
                animations->setTappable(false);
                animations->setChildrenTappable(false);
            }
            if (fuse) {
                fuse->setVisible(false);
            }
        });
        game_.later(4100, [this, piece, column] { replaceSpecialPiece(piece, column, piece->seat, 1); });
        game_.later(5100, done);
    });
}

// Only alpha changes: the pieces stay in their columns and still count in the board model. Each
// gets its own random delay, so they do not vanish together.
void SpecialEffects::setAllZibsInvisible() {
    auto& random = game_.runtime().random();
    for (const auto& piece : game_.BOARD.pieces()) {
        runtime::TweenOptions options;
        options.delaySeconds = 2 * random.next();
        options.ease = runtime::Ease::BounceOut;
        game_.runtime().tweens().to(piece, 1, runtime::TweenProps().alpha(0), options);
    }
}

void SpecialEffects::addMarker(const std::string& name) {
    auto animations = layer("animations");
    if (!animations) {
        return;
    }
    auto marker = std::make_shared<runtime::Container>();
    marker->setName(name);
    animations->addChild(marker);
    animations->setVisible(true);
    animations->setTappable(false);
    animations->setChildrenTappable(false);
}

// Rows count from 1 and list indexes from 0, so row 3 is index 2, and columns with fewer than
// three pieces are passed over. The pieces leave the board model at once, but are taken off the
// screen only when they explode; until then the returned list keeps them.
std::vector<std::shared_ptr<app::Piece>> SpecialEffects::getZibsInSameRow(int row) {
    std::vector<std::shared_ptr<app::Piece>> taken;
    for (int column = 0; column < MatchBoard::columnCount; ++column) {
        if (game_.BOARD.count(column) >= row) {
            if (auto piece = game_.BOARD.removeAt(column, row - 1)) {
                game_.BOARD.updateColIndex(column);
                taken.push_back(piece);
            }
        }
    }
    return taken;
}

// The special piece must still stand in its cell, since its coordinates are copied, and must not
// be in the column list, since the new piece is appended on top. It is removed even when no new
// piece could be placed, and the result is null when newPiece gives none.
std::shared_ptr<app::Piece> SpecialEffects::replaceSpecialPiece(const std::shared_ptr<runtime::Node>& special,
                                                                int column, int seat, double alpha) {
    auto pieces = layer("zibsSpace");
    auto piece = game_.newPiece();
    if (piece && pieces) {
        piece->activateEyes();
        piece->setPosition(special->x(), special->y());
        pieces->addChild(piece);
        piece->seat = seat;
        game_.BOARD.append(column, piece);
        game_.dressPiece(*piece, seat);
        piece->setAlpha(alpha);
    }
    special->removeFromParent();
    return piece;
}

// --- hits and explosions ------------------------------------------------------------

void SpecialEffects::startHitTest(const std::shared_ptr<runtime::Node>& clip,
                                  std::vector<std::shared_ptr<app::Piece>>* hits, int boardColumn) {
    // Ends an earlier test first, as there is room for only one clip and one listener key.
    stopHitTest();
    if (hits == nullptr && boardColumn < 0) {
        return;
    }
    // A column of 0 or more selects that board column; -1 selects rowHits_. The clip is held
    // weakly, so the test does not keep it alive.
    hitClip_ = clip;
    hitColumn_ = boardColumn;
    hitKey_ = clip->addListener(runtime::EventType::enterFrame, [this](runtime::Event&) { checkZibHit(); });
}

// May be called with no test running or after the clip is gone: the lock then fails and only the
// fields are reset. The pieces in rowHits_ are left for the caller to sweep.
void SpecialEffects::stopHitTest() {
    if (auto clip = hitClip_.lock()) {
        clip->removeListener(runtime::EventType::enterFrame, hitKey_);
    }
    hitClip_.reset();
    hitColumn_ = -1;
}

void SpecialEffects::checkZibHit() {
    auto clip = hitClip_.lock();
    if (!clip) {
        return;
    }
    // A reference, not a copy: erasing below takes the piece out of the board column itself.
    auto& hits = hitColumn_ >= 0 ? game_.BOARD.columns()[static_cast<std::size_t>(hitColumn_)] : rowHits_;
    for (std::size_t i = 0; i < hits.size();) {
        if (runtime::Node::overlaps(*clip, *hits[i])) {
            // Copied before the erase, which moves the next piece into this slot. The index then
            // stays put: if pieces 0 and 1 are both touched, the second is tested at index 0 in
            // the same frame.
            auto piece = hits[i];
            hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
            explode(piece);
        } else {
            ++i;
        }
    }
    if (hitColumn_ >= 0) {
        game_.BOARD.updateColIndex(hitColumn_);
    }
}

void SpecialEffects::explode(const std::shared_ptr<app::Piece>& piece) {
    sound("explosion");
    piece->removeFromParent();
}

void SpecialEffects::explodeAll(std::vector<std::shared_ptr<app::Piece>>& pieces) {
    // The list may be a live board column, so it is emptied before any piece explodes; clear makes
    // the moved-from vector reliably empty.
    auto left = std::move(pieces);
    pieces.clear();
    for (const auto& piece : left) {
        explode(piece);
    }
}

// --- pieces ---------------------------------------------------------------------------

void SpecialEffects::showPieceDying(const std::shared_ptr<app::Piece>& piece, Done done) {
    piece->desactivateRandomExpression();
    piece->desactivateEyes();
    for (const auto& part : {piece->eyes, piece->smile}) {
        if (part) {
            part->setVisible(false);
        }
    }
    if (piece->deathExp) {
        piece->deathExp->setVisible(true);
        piece->deathExp->play();
    }
    runtime::TweenOptions options;
    options.delaySeconds = 0.5;
    options.ease = runtime::Ease::ExpoIn;
    game_.later(3500, [this, piece, done] {
        piece->removeFromParent();
        game_.BOARD.updatePiecePositionsOnBoard(game_.runtime().tweens());
        game_.later(1500, done);
    });
    game_.runtime().tweens().to(piece, 3,
                                runtime::TweenProps()
                                    .curveThrough(piece->x(), piece->y() - 10)
                                    .x(300)
                                    .y(piece->y() + 300)
                                    .scaleX(0.5)
                                    .scaleY(0),
                                options);
}

void SpecialEffects::convertPiece(app::Piece& piece) {
    // Seat 0 becomes 1, and any other value becomes 0. The owner is looked up afterwards, so the
    // skin and colour are those of the new side.
    piece.seat = piece.seat == 0 ? 1 : 0;
    piece.skinSmilePresent = false;
    piece.skinEyesPresent = false;
    piece.skinHandsPresent = false;
    const auto* owner = game_.player(piece.seat);
    if (owner != nullptr && owner->zibSkinWithFace && owner->zibSkinClass) {
        piece.buildSkin(owner->zibSkinClass());
        // With equal skins the face colour is laid over at 0.4 to show the side; otherwise the
        // colour transform is cleared, so no tint from the former owner remains.
        if (owner->zibEqualSkin) {
            piece.setTint(owner->faceColor, 0.4);
        } else {
            piece.clearColorTransform();
        }
        return;
    }
    // Reached when the seat has no player or the player has no skin with a face; the colour then
    // comes from the player or, failing that, from the seat.
    piece.buildSkin();
    piece.setFaceColor(owner != nullptr ? owner->faceColor : app::Player::seatColor(piece.seat));
}

void SpecialEffects::flashWhite(const std::shared_ptr<app::Piece>& piece, double seconds, bool andBack) {
    runtime::TweenOptions options;
    // One repeat with yoyo plays the tween forward and then backward, so 0.5 s takes 1 s in all.
    // Without it the piece stays white.
    if (andBack) {
        options.repeat = 1;
        options.yoyo = true;
    }
    game_.runtime().tweens().to(piece, seconds, runtime::TweenProps().tint(0xFFFFFF, 1), options);
}

// The scene dims at once, every piece changes seat at 1.5 s, and the look returns at 2.5 s, just
// before done. A board with five pieces of seat 0 and three of seat 1 ends with three and five.
void SpecialEffects::convertAll(Done done) {
    sound("convertAllSpell");
    for (const char* name : {"boardFront", "boardBack", "bg"}) {
        game_.tweenLook(game_.part(name), 0.1, 0.5, 0.5);
    }
    game_.later(1500, [this] {
        for (const auto& piece : game_.BOARD.pieces()) {
            convertPiece(*piece);
        }
    });
    game_.later(2500, [this, done] {
        for (const char* name : {"boardFront", "boardBack", "bg"}) {
            game_.tweenLook(game_.part(name), 1, 1, 0.5);
        }
        if (auto zones = game_.part("activeZones")) {
            zones->setVisible(true);
        }
        if (auto animations = game_.part("animations")) {
            animations->setChildrenTappable(true);
        }
        removeAnimations();
        done();
    });
}

// --- the board specials' moves --------------------------------------------------------

void SpecialEffects::packRows(bool toLeft) {
    auto& old = game_.BOARD.columns();
    std::vector<MatchBoard::Column> packed(MatchBoard::columnCount);
    for (int step = 0; step < static_cast<int>(old.size()); ++step) {
        // Source columns are read from the packing side too, which keeps the pieces of a row in
        // their order.
        const int from = toLeft ? step : static_cast<int>(old.size()) - 1 - step;
        const auto& list = old[static_cast<std::size_t>(from)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            for (int k = 0; k < MatchBoard::columnCount; ++k) {
                const int to = toLeft ? k : MatchBoard::columnCount - 1 - k;
                auto& target = packed[static_cast<std::size_t>(to)];
                if (target.size() != i) {
                    continue;
                }
                target.push_back(list[i]);
                // The model is updated at once, even for a piece that does not slide; only x
                // follows over time.
                list[i]->col = to;
                list[i]->row = static_cast<int>(i) + 1;
                const double x = MatchBoard::cellCentre(to, 1).x;
                if (std::abs(list[i]->x() - x) > 1e-6) {
                    runtime::TweenOptions options;
                    options.delaySeconds = windStagger * to;
                    game_.runtime().tweens().to(list[i], windSeconds, runtime::TweenProps().x(x), options);
                }
                break;
            }
        }
    }
    // Swapped in last, since the loop reads the old lists while it fills the new ones.
    old = std::move(packed);
}

// Both ways the loop sees a column bottom-first and leaves it top-first. With reverse false, a
// list already top-first is turned, placed and turned back; with reverse true, a bottom-first list
// is placed and then turned once. Passing the wrong flag would therefore put the pieces in
// upside-down order.
bool SpecialEffects::updatePiecePositionsOnBoardWithZeroG(bool reverse) {
    bool moved = false;
    for (std::size_t column = 0; column < game_.BOARD.columns().size(); ++column) {
        auto& list = game_.BOARD.columns()[column];
        if (!reverse) {
            std::reverse(list.begin(), list.end());
        }
        const int length = static_cast<int>(list.size());
        for (int i = 0; i < length; ++i) {
            // A column of two gets rows rowCount - 1 and rowCount, so its last piece touches the
            // ceiling.
            const auto cell =
                MatchBoard::cellCentre(static_cast<int>(column), MatchBoard::rowCount - length + i + 1);
            auto& piece = list[static_cast<std::size_t>(i)];
            if (std::abs(piece->y() - cell.y) > 1e-6) {
                runtime::TweenOptions options;
                options.delaySeconds = zeroGStagger * (MatchBoard::rowCount - i);
                game_.runtime().tweens().to(piece, zeroGSeconds, runtime::TweenProps().y(cell.y), options);
                moved = true;
            }
        }
        std::reverse(list.begin(), list.end());
    }
    return moved;
}

void SpecialEffects::restoreLooks() {
    for (const char* name : {"boardFront", "boardBack", "bg"}) {
        auto node = game_.part(name);
        if (!node || !node->filterOf<runtime::ColorMatrixFilter>()) {
            continue;
        }
        // A look tween still running would overwrite the restored filter on its next step, so it
        // is stopped first.
        game_.runtime().tweens().killTweensOf(node.get());
        auto filters = node->filters();
        for (auto& filter : filters) {
            if (std::holds_alternative<runtime::ColorMatrixFilter>(filter)) {
                // Only the colour matrix is replaced; the node's other filters are set back as
                // they were.
                filter = runtime::ColorMatrixFilter::saturationBrightness(1, 1);
            }
        }
        node->setFilters(filters);
    }
}

void SpecialEffects::removeAnimations() {
    auto animations = layer("animations");
    if (!animations) {
        return;
    }
    for (const auto& child : animations->children()) {
        if (!isLasting(child->name())) {
            child->removeFromParent();
        }
    }
}

} // namespace orvex
