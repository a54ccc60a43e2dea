#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace runtime {
class Container;
class Event;
class LoadQueue;
class Node;
} // namespace runtime

namespace orvex {
struct Zone;
}

namespace app {

class ZiboMobileiOS;

// The lobby's island: a vertical strip of zone scenes in the lobby clip's
// `island`, one zone on screen with its neighbours above and below as
// pictures. The current scene's four stage markers are numbered, tinted,
// opened or greyed by the scenario progress, and open the stage's tooltip,
// whose play button asks the server for a two-player room in that stage.
class IslandMap {
public:
    static constexpr int lastZone = 17;

    explicit IslandMap(ZiboMobileiOS& root);
    ~IslandMap();
    IslandMap(const IslandMap&) = delete;
    IslandMap& operator=(const IslandMap&) = delete;

    void setScenario(int scenario, int zone = 0, int subZone = 0);
    void loadIslandZones(int zone, int subZone = 0);
    void showIslandZones();
    // Numbers, colours and wires the markers of the scene on screen.
    void addListenersToIslandZones();
    bool checkZoneRequirements(const runtime::Node& marker) const;
    void onSelectZone(runtime::Event& event);
    void onSelectZoneToPlay(const runtime::Node& marker);
    void onSelectZoneNotAvailable();
    void onNewRoomByZone(orvex::Zone& zone);
    void onBtnIslandMoveTap(runtime::Event* event = nullptr, const std::string& direction = "");
    void moveIslandBegin(runtime::Event& event);
    void moveIslandEnd(runtime::Event& event);
    void onZoneCompleteMove(int zone);

    int _zone = 0;
    // The markers were marked before the own piece was known.
    bool waitsForOwnPiece = false;
    double visibleHeight() const;
    // The holder of the scene on screen; null before the first display.
    std::shared_ptr<runtime::Container> currentScene() const { return current_; }

private:
    void onArrowTap(runtime::Event& event);
    void onSceneError(runtime::Event& event);
    void armMoves();
    void disarmMoves();
    void showArrows();
    std::shared_ptr<runtime::Container> sceneHolder(int zone, double y, bool picture);
    void markMarker(runtime::Node& marker, int label, int subZone);
    // The markers of a scene holder's scene, with their stage numbers from 1.
    static void forEachMarker(const runtime::Container* holder, int zone,
                              const std::function<void(runtime::Container&, int label, int subZone)>& fn);
    static void numberMarkers(const runtime::Container& holder, int zone);
    void fillToolTip(runtime::Container& tip, const orvex::Zone& zone, int label, int subZone);
    std::shared_ptr<runtime::Node> island() const;
    std::shared_ptr<runtime::Node> arrow(const char* name) const;

    ZiboMobileiOS& root_;
    std::unique_ptr<runtime::LoadQueue> _zonesQueue;
    std::shared_ptr<runtime::Container> current_;
    int sceneCounter_ = 0;
    double swipeStart_ = 0;
    int moveRunning_ = 0;
};

} // namespace app
