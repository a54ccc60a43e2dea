#pragma once

#include "orvex/objects/RankingRow.h"
#include "orvex/views/BasicView.h"
#include "orvex/views/WeekCalendar.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {
class ZiboMobileiOS;
}

namespace runtime {
class Event;
}

namespace orvex {

// Players by the points they won this week, in a week picked on a calendar,
// or in all; all of them or the player's friends only; ten rows that a drag
// scrolls. Made once and opened again and again; every answer also keeps
// the lobby's rank label on the player's place.
class RankingView : public BasicView {
public:
    static constexpr int slots = 10;

    RankingView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root);
    ~RankingView() override;

    app::ZiboMobileiOS* ROOT = nullptr;
    // Set by the opener right after construction: the lobby clip and the match layer.
    std::shared_ptr<runtime::Container> LOBBY;
    std::shared_ptr<runtime::Container> GAME;
    std::shared_ptr<runtime::Clip> _art;
    std::vector<RankingRow> LIST;
    std::vector<RankingRow> ALL;
    bool FRIENDS_ONLY = false;
    int FIRST_ROW = 0;
    // The player's place in the last answer that held the player.
    std::optional<int> OWN_POS;
    int MONTH = 0; // 0 to 11
    int YEAR = 1970;
    bool MONDAY_FIRST = false;
    std::vector<std::string> daysNames;
    // Today on the device; tests set their own.
    std::function<WeekCalendar::Day()> today = &WeekCalendar::localToday;

    void init(runtime::Rect rect);
    void updateRanking(const std::vector<RankingRow>& rows, const std::string& type = "current",
                       int monthAct = 99, int monthAnt = 99);
    void setRankingDate(const std::string& label, int weekOfYear, int year);
    void initCalendar();
    void createCalendar(int month, int year);
    void getPreviousMonth();
    void getNextMonth();
    void onFilterRank();
    void onSelectDay(const WeekCalendar::Day& day);
    void onBtnClose();
    bool isOpen() const;

private:
    void setPositions();
    void setLanguageTexts();
    void setHandlers();
    void drawRows();
    void setPeriodText(const std::string& text);
    void showMenu(bool shown);
    void showCalendar(bool shown);
    void filterOff();
    void setFilterFrame(int frame);
    void onPeriodEntry(const std::string& entry);
    void onDragStart(runtime::Event& event);
    void onDragMove(runtime::Event& event);
    void onDragEnd(runtime::Event& event);
    void stopDrag();
    std::shared_ptr<runtime::Container> calendarPart() const;

    std::shared_ptr<runtime::Container> layer_;
    runtime::Rect rect_;
    double dragStartY_ = 0;
    int dragStartRow_ = 0;
    bool dragging_ = false;
    std::vector<std::shared_ptr<runtime::Node>> header_;
    std::vector<std::shared_ptr<runtime::Node>> grid_;
};

} // namespace orvex
