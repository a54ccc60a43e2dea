/*
 * Starts from the seat's own colour and lets each benefit in turn overwrite the one field its desc
 * names.
 */
#include "orvex/views/SeatBenefits.h"

#include "Player.h"
#include "orvex/utils/SimpleUtils.h"

namespace orvex {

SeatBenefits SeatBenefits::read(const std::vector<Benefit>& benefits, int seat) {
    SeatBenefits out;
    out.faceColor = app::Player::seatColor(seat);
    for (const auto& benefit : benefits) {
        if (benefit.desc == "zib.skin" && benefit.graph && !benefit.graph->empty()) {
            out.skin = *benefit.graph;
        } else if (benefit.desc == "zib.color" && benefit.strval) {
            out.faceColor = SimpleUtils::getColorFromString(*benefit.strval);
        } else if (benefit.desc == "zib.bar" && benefit.intval && *benefit.intval >= 0) {
            // Zero counts, but a negative value changes nothing: 40 followed by -5 leaves the
            // energy at 40.
            out.energy = *benefit.intval;
        }
    }
    return out;
}

} // namespace orvex
