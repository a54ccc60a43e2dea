/*
 * Checks what each special does to a board and which targets are refused, using two tables of
 * cases. Boards are written as strings and built by dropping pieces, and requests come from one
 * helper that fills in the target fields. An accepted request goes through check and then apply,
 * and the result is compared with a second board built from the expected strings. A refused
 * request only goes through check, so no board is changed there.
 */
#include "server/match/SpecialEffects.h"

#include <gtest/gtest.h>

namespace server::match {
namespace {

using Columns = std::array<std::string, 7>;

// Each string is one column read from the bottom up, and each digit is the seat that owns the
// piece. "011" puts seat 0's piece in row 0 and seat 1's in rows 1 and 2. Because pieces are
// dropped, a board written this way cannot contain a gap.
Board boardOf(const Columns& columns) {
    Board board;
    for (int c = 0; c < 7; ++c) {
        for (char ch : columns[c]) {
            board.drop(c, ch - '0');
        }
    }
    return board;
}

// The argument order is column, row, new column, new row, direction. Every optional field is
// overwritten, so an omitted argument or {} leaves it unset, which the refusal table uses to test
// missing targets. Specials without a column, such as Wind and ConvertAll, are given -1 as c.
DropRequest special(Special which, int c, std::optional<int> r = {}, std::optional<int> nc = {},
                    std::optional<int> nr = {}, std::optional<int> d = {}) {
    DropRequest request = DropRequest::plain(c, 0);
    request.type = static_cast<int>(which);
    request.r = r;
    request.nc = nc;
    request.nr = nr;
    request.d = d;
    return request;
}

// name becomes the test's name through the generator at the end of the table, so it must be unique
// within the table and use only letters, digits and underscores.
struct EffectCase {
    const char* name;
    Columns before;
    DropRequest request; // played by seat 0
    Columns after;
};

class SpecialEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SpecialEffect, ChangesTheBoardAsTheClientDoes) {
    const auto& param = GetParam();
    Board board = boardOf(param.before);
    // An assertion that ends the test, since apply is only meant to see a request that check has
    // accepted.
    ASSERT_EQ(SpecialEffects::check(board, param.request), "");
    // The board is changed in place. Seat 0 plays each case, so any new piece is a 0, while a
    // moved piece keeps its digit: teleporting row 2 of "011" back onto its own column gives "011"
    // again, not "010".
    SpecialEffects::apply(board, param.request, 0);
    // The whole board is compared, so a change in a column the special should not touch fails the
    // case too.
    EXPECT_EQ(board, boardOf(param.after));
}

// Fart drops a piece, then removes the pieces of other columns in the row where it landed. In
// column 0 without pieces that is row 0, so "10" becomes "0" and "011" becomes "11"; on top of
// "11" it is row 2, which no other column reaches. Teleport removes before it drops, so a full
// column can take its own piece back: "0101010" loses its bottom 0 and gains one on top,
// "1010100". Wind slides each row separately and keeps its order: row 0 of wind_keeps_rows holds
// 1, 0, 1 and moves to columns 0, 1, 2, while rows 1 and 2 both move to column 0, giving "110".
INSTANTIATE_TEST_SUITE_P(Table, SpecialEffect,
                         ::testing::Values(EffectCase{"anvil_clears_a_full_column",
                                                      {"0101010", "1", "", "", "", "", ""},
                                                      special(Special::Anvil, 0),
                                                      {"", "1", "", "", "", "", ""}},
                                           EffectCase{"anvil_on_an_empty_column",
                                                      {"", "1", "", "", "", "", ""},
                                                      special(Special::Anvil, 0),
                                                      {"", "1", "", "", "", "", ""}},
                                           EffectCase{"fart_into_an_empty_column_takes_every_bottom_piece",
                                                      {"", "10", "1", "011", "", "", "0"},
                                                      special(Special::Fart, 0),
                                                      {"0", "0", "", "11", "", "", ""}},
                                           EffectCase{"fart_whose_row_no_column_reaches",
                                                      {"11", "1", "", "", "", "", ""},
                                                      special(Special::Fart, 0),
                                                      {"110", "1", "", "", "", "", ""}},
                                           EffectCase{"kill_one_lets_the_pieces_above_fall",
                                                      {"", "", "0111", "", "", "", ""},
                                                      special(Special::KillOne, 2, 0),
                                                      {"", "", "111", "", "", "", ""}},
                                           EffectCase{"convert_flips_one_owner",
                                                      {"", "", "0111", "", "", "", ""},
                                                      special(Special::Convert, 2, 2),
                                                      {"", "", "0101", "", "", "", ""}},
                                           EffectCase{"convert_all_flips_every_owner",
                                                      {"01", "1", "", "", "", "", "0"},
                                                      special(Special::ConvertAll, -1),
                                                      {"10", "0", "", "", "", "", "1"}},
                                           EffectCase{"teleport_keeps_the_owner",
                                                      {"", "", "011", "", "", "", "0"},
                                                      special(Special::Teleport, 2, 0, 6),
                                                      {"", "", "11", "", "", "", "00"}},
                                           EffectCase{"teleport_back_onto_its_own_column",
                                                      {"", "", "011", "", "", "", ""},
                                                      special(Special::Teleport, 2, 2, 2),
                                                      {"", "", "011", "", "", "", ""}},
                                           EffectCase{"teleport_out_of_a_full_column_into_itself",
                                                      {"0101010", "", "", "", "", "", ""},
                                                      special(Special::Teleport, 0, 0, 0),
                                                      {"1010100", "", "", "", "", "", ""}},
                                           EffectCase{"switch_in_one_column",
                                                      {"01", "", "", "", "", "", ""},
                                                      special(Special::Switch, 0, 0, 0, 1),
                                                      {"10", "", "", "", "", "", ""}},
                                           EffectCase{"switch_on_a_diagonal",
                                                      {"00", "11", "", "", "", "", ""},
                                                      special(Special::Switch, 0, 1, 1, 0),
                                                      {"01", "01", "", "", "", "", ""}},
                                           // Columns 0 = [a], 1 = [b, e]: packed left 0 = [a, e], 1 = [b];
                                           // right 5 = [a], 6 = [b, e].
                                           EffectCase{"wind_from_the_right_fan_packs_left",
                                                      {"0", "10", "", "", "", "", ""},
                                                      special(Special::Wind, -1, {}, {}, {}, 1),
                                                      {"00", "1", "", "", "", "", ""}},
                                           EffectCase{"wind_from_the_left_fan_packs_right",
                                                      {"0", "10", "", "", "", "", ""},
                                                      special(Special::Wind, -1, {}, {}, {}, 0),
                                                      {"", "", "", "", "", "0", "10"}},
                                           EffectCase{"wind_keeps_rows",
                                                      {"", "1", "", "010", "", "1", ""},
                                                      special(Special::Wind, -1, {}, {}, {}, 1),
                                                      {"110", "0", "1", "", "", "", ""}},
                                           EffectCase{"zero_gravity_leaves_the_board",
                                                      {"01", "1", "", "", "", "", ""},
                                                      special(Special::ZeroGravity, -1),
                                                      {"01", "1", "", "", "", "", ""}},
                                           EffectCase{"invisible_drops_a_piece",
                                                      {"1", "", "", "", "", "", ""},
                                                      special(Special::Invisible, 0),
                                                      {"10", "", "", "", "", "", ""}},
                                           EffectCase{"ink_shot_drops_a_piece",
                                                      {"", "", "", "", "", "", ""},
                                                      special(Special::InkShot, 6),
                                                      {"", "", "", "", "", "", "0"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    Columns board;
    DropRequest request;
};

class SpecialRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Any reason passes, as the text itself is not compared. A new case should therefore break just
// one rule, or it may be refused for something other than what its name says.
TEST_P(SpecialRefusal, NamesWhyTheTargetDoesNotFit) {
    const auto& param = GetParam();
    EXPECT_NE(SpecialEffects::check(boardOf(param.board), param.request), "");
}

// Column 0 is full with seven pieces, column 1 has rows 0 and 1 filled, column 3 has row 0 only,
// and the rest have none. The cases depend on these heights, so changing one string can turn a
// refusal into a legal move.
const Columns kSample{"0101010", "01", "", "1", "", "", ""};

// The rows and columns are picked so that the rest of the target fits. switch_two_apart names rows
// 0 and 2 of the full column, both occupied, so only the distance is wrong;
// switch_with_an_empty_cell names neighbours, rows 0 and 1 of column 3, of which row 1 is vacant.
// Teleporting from column 1 into full column 0 is refused, although a full column may receive its
// own piece.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialRefusal,
    ::testing::Values(
        RefusalCase{"unknown_special", kSample,
                    [] {
                        // The helper takes a Special, so the type is patched afterwards. The
                        // eleven specials have ids 0 to 10, which makes 11 the first value out of
                        // range.
                        auto q = special(Special::Anvil, 0);
                        q.type = 11;
                        return q;
                    }()},
        RefusalCase{"anvil_off_the_board", kSample, special(Special::Anvil, 7)},
        RefusalCase{"fart_into_a_full_column", kSample, special(Special::Fart, 0)},
        RefusalCase{"invisible_into_a_full_column", kSample, special(Special::Invisible, 0)},
        RefusalCase{"ink_off_the_board", kSample, special(Special::InkShot, -1)},
        RefusalCase{"kill_without_a_row", kSample, special(Special::KillOne, 1)},
        RefusalCase{"kill_an_empty_cell", kSample, special(Special::KillOne, 1, 2)},
        RefusalCase{"convert_below_the_board", kSample, special(Special::Convert, 3, -1)},
        RefusalCase{"convert_all_needs_minus_one", kSample, special(Special::ConvertAll, 0)},
        RefusalCase{"teleport_into_a_full_column", kSample, special(Special::Teleport, 1, 0, 0)},
        RefusalCase{"teleport_without_destination", kSample, special(Special::Teleport, 1, 0)},
        RefusalCase{"switch_two_apart", kSample, special(Special::Switch, 0, 0, 0, 2)},
        RefusalCase{"switch_two_columns_apart", kSample, special(Special::Switch, 1, 0, 3, 0)},
        RefusalCase{"switch_with_an_empty_cell", kSample, special(Special::Switch, 3, 0, 3, 1)},
        RefusalCase{"wind_without_direction", kSample, special(Special::Wind, -1)},
        RefusalCase{"wind_with_direction_two", kSample, special(Special::Wind, -1, {}, {}, {}, 2)},
        RefusalCase{"zero_gravity_on_a_column", kSample, special(Special::ZeroGravity, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace server::match
