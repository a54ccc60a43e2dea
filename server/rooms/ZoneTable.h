#pragma once

#include <string>

namespace server {

// The island's 18 zones as the client's table has them: names, and the
// pieces to capture to win each of a zone's four stages.
class ZoneTable {
public:
    static constexpr int kZones = 18;
    static constexpr int kStages = 4;

    static bool valid(int zone, int stage) {
        return zone >= 0 && zone < kZones && stage >= 0 && stage < kStages;
    }
    static const std::string& name(int zone);
    static int piecesToWin(int zone, int stage);
};

} // namespace server
