/*
 * Shows a scrolling ranking list with a period menu, a friends filter and a month calendar for
 * picking a week. A request goes out through `ROOT->_srv`, and `updateRanking` takes rows into
 * `ALL`, resets the filter and draws if the screen is visible. Drawing reads just `LIST`, which is
 * either a copy of `ALL` or its friends, starting at `FIRST_ROW`; filter and drag change those two
 * and call `drawRows` again. The calendar works apart from the list: a tapped day becomes a week
 * label, a week number and a year, and a delayed call then sends the request. `init` has to run
 * before the calendar is used, because it sets the language, on which day names and first weekday
 * depend.
 */
#include "orvex/views/RankingView.h"

#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/views/ViewParts.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/TweenProps.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orvex {

namespace {

constexpr std::string_view logClass = "RankingView";
constexpr std::uint32_t ownGlow = 0xFFFF00;
constexpr std::uint32_t headerColour = 0xFFFFFF;
// Leaves time for the week marker's slide in `onSelectDay` to be seen before `setRankingDate`
// hides the calendar.
constexpr std::int64_t dayPickDelayMs = 500;

// Empty pieces in the middle are kept, while a trailing separator adds none: "a||b" gives three
// pieces, "a|b|" gives two, and an empty text gives an empty vector.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);) {
        out.push_back(part);
    }
    return out;
}

std::string dayAndMonth(const WeekCalendar::Day& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month);
}

} // namespace

// The art is built once and starts hidden and off the stage, so `updateRanking` can already store
// rows before the first opening without drawing them.
RankingView::RankingView(std::shared_ptr<runtime::Container> layer, app::ZiboMobileiOS* root)
    : ROOT(root)
    , layer_(std::move(layer)) {
    _art = root->createClip("RankingViewArt");
    _art->setY(20);
    _art->setAlpha(0);
    _art->setVisible(false);
    const auto now = today();
    // `MONTH` counts from 0 while `WeekCalendar::Day` counts months from 1. Each crossing between
    // the two adds or takes one, so May is 4 here and 5 in a `Day`.
    MONTH = now.month - 1;
    YEAR = now.year;
    setHandlers();
}

// Delayed calls and stage listeners are registered with `this` as owner. Both must go here, or a
// pending day pick or an unfinished drag could call into a destroyed view.
RankingView::~RankingView() {
    ROOT->runtime().scheduler().cancelAll(this);
    ROOT->runtime().stage().removeListenersOf(this);
}

// Visibility has to be part of the test: `onBtnClose` hides the art but leaves it a child of
// `_clipTop`, so the parent alone would report a closed screen as open.
bool RankingView::isOpen() const {
    return _art->visible() && ROOT->_clipTop->indexOf(_art.get()).has_value();
}

std::shared_ptr<runtime::Container> RankingView::calendarPart() const {
    return parts::container(*_art, "calendar");
}

// The order matters. `rect_` must be set before `setPositions`, and `setLanguageTexts` must run
// before both calendar calls, since it fills `daysNames` and `MONDAY_FIRST`.
void RankingView::init(runtime::Rect rect) {
    // A second tap on an opener finds the screen open: nothing more to do, nothing sent twice.
    if (isOpen()) {
        return;
    }
    rect_ = rect;
    _art->setVisible(true);
    ROOT->createBlackBackground(*ROOT->_clipTop);
    ROOT->_clipTop->addChild(_art);
    _art->setAlpha(1);
    for (const char* name : {"bg", "frame"}) {
        if (auto part = _art->childByName(name)) {
            part->setWidth(rect.width);
            // The art sits 20 down from the top, so its background and frame are 20 shorter than
            // the given area to end at the same bottom edge.
            part->setHeight(rect.height - 20);
        }
    }
    if (auto bg = _art->childByName("bg")) {
        bg->setAlpha(0);
    }
    setPositions();
    setLanguageTexts();
    if (ROOT->_srv) {
        ROOT->_srv->getRankingInfo("current");
    }
    parts::setVisible(*_art, "btnCalendar", true);
    parts::setVisible(*_art, "filterButtons", true);
    showCalendar(false);
    showMenu(false);
    // The slots stay blank until `updateRanking` supplies rows, so a reopened screen doesn't show
    // those of its last visit.
    for (int k = 0; k < slots; ++k) {
        parts::setVisible(*_art, "listadoUsers.user" + std::to_string(k), false);
    }
    initCalendar();
    createCalendar(MONTH, YEAR);
    parts::setVisible(*_art, "calendar.weekSelector", false);
    setPeriodText(ROOT->lang("THIS_WEEK"));
}

// Sizes derive from the width, each part placed from the one before. With a width of 400, the
// close button is 50 square at x 350, the filter 120 wide at x 280 and y 60, and the calendar 320
// wide at x 40. If one of the parts is missing, nothing is moved.
void RankingView::setPositions() {
    const double w = rect_.width;
    const double h = rect_.height;
    const auto close = _art->childByName("btnClose");
    const auto logo = _art->childByName("logoRanking");
    const auto period = _art->childByName("btnCalendar");
    const auto filter = _art->childByName("filterButtons");
    const auto calendar = _art->childByName("calendar");
    const auto list = _art->childByName("listadoUsers");
    if (!close || !logo || !period || !filter || !calendar || !list) {
        runtime::Log::warn(logClass, "setPositions", "the art lacks a part of the screen");
        return;
    }
    _art->setPosition(rect_.x, 20);
    close->setWidth(w / 8);
    close->setHeight(w / 8);
    close->setPosition(w - close->width(), 0);
    logo->setWidthKeepAspect(w / 3);
    logo->setPosition((w - logo->width()) / 2, h / 80);
    // The closed drop-down is not part of the button's size.
    showMenu(false);
    period->setWidthKeepAspect(w / 3);
    period->setPosition(0, 0.2 * period->height());
    filter->setWidthKeepAspect(0.3 * w);
    filter->setPosition(w - filter->width(), close->y() + 1.2 * close->height());
    calendar->setWidthKeepAspect(0.8 * w);
    calendar->setPosition(0.1 * w, filter->y() + 1.5 * filter->height());
    // The list's height is the Part's; its width may not run past the screen's edge on a tall screen.
    list->setScale(1);
    // Both factors are measured at scale 1, which is why the scale is reset first; otherwise a
    // second opening would measure the already scaled list. The smaller factor wins and the rest
    // of the width is split evenly: at width 400, a list that ends up 240 wide gets x = 40 + (320
    // - 240) / 2 = 80.
    const double byHeight = (h - ROOT->adSize.height - filter->y() - filter->height()) / list->height();
    const double byWidth = 0.8 * w / list->width();
    list->setScale(std::min(byHeight, byWidth));
    list->setPosition(0.1 * w + (0.8 * w - list->width()) / 2, calendar->y());
}

void RankingView::setLanguageTexts() {
    parts::setText(*_art, "logoRanking.txt", ROOT->lang("RANKING"));
    parts::setText(*_art, "btnCalendar.menu.options.current", ROOT->lang("THIS_WEEK"));
    parts::setText(*_art, "btnCalendar.menu.options.select", ROOT->lang("SELECT_WEEK"));
    parts::setText(*_art, "btnCalendar.menu.options.total", ROOT->lang("TOTAL"));
    for (const char* name : {"current", "select", "total"}) {
        if (auto field = _art->findPath(std::string("btnCalendar.menu.options.") + name)) {
            // Keeps the label from taking the tap meant for the entry's button.
            field->setTappable(false);
        }
    }
    // The day names and `MONDAY_FIRST` must agree: `initCalendar` places the names by their index,
    // while `createCalendar` places the days by `WeekCalendar::column` with this flag.
    MONDAY_FIRST = ROOT->LANGUAGE == "es_ES";
    daysNames = split(ROOT->lang(MONDAY_FIRST ? "DAYS_ARRAY_1" : "DAYS_ARRAY_0"), '|');
}

// Called once, from the constructor, because the art outlives each opening; calling it again in
// `init` would add a second set of listeners. A button that the art lacks is skipped.
void RankingView::setHandlers() {
    const auto hook = [this](const std::string& path, std::function<void()> action) {
        if (auto node = parts::button(*_art, path)) {
            node->addListener(runtime::EventType::tap,
                              [action = std::move(action)](runtime::Event&) { action(); });
        }
    };
    hook("btnClose", [this] { onBtnClose(); });
    hook("btnCalendar.active", [this] { showMenu(!_art->findPath("btnCalendar.menu")->visible()); });
    hook("btnCalendar.menu.options.btnCurrent", [this] { onPeriodEntry("current"); });
    hook("btnCalendar.menu.options.btnSelect", [this] { onPeriodEntry("select"); });
    hook("btnCalendar.menu.options.btnTotal", [this] { onPeriodEntry("total"); });
    hook("filterButtons", [this] { onFilterRank(); });
    hook("calendar.btnPrevious", [this] { getPreviousMonth(); });
    hook("calendar.btnNext", [this] { getNextMonth(); });
    if (auto list = parts::container(*_art, "listadoUsers")) {
        // With the children not tappable, a press on a row counts as a press on the list, which
        // starts the drag.
        list->setChildrenTappable(false);
        list->addListener(runtime::EventType::press, this, &RankingView::onDragStart);
    }
}

void RankingView::setPeriodText(const std::string& text) {
    parts::setText(*_art, "btnCalendar.txt", text);
}

void RankingView::showMenu(bool shown) {
    parts::setVisible(*_art, "btnCalendar.menu", shown);
}

void RankingView::showCalendar(bool shown) {
    parts::setVisible(*_art, "calendar", shown);
}

// Frame 1 stands for the full list and frame 2 for friends only. Names that aren't clips are
// passed over.
void RankingView::setFilterFrame(int frame) {
    for (const char* name : {"filterButtons.all", "filterButtons.friends"}) {
        if (auto clip = std::dynamic_pointer_cast<runtime::Clip>(_art->findPath(name))) {
            clip->stopAt(frame);
        }
    }
}

// Doesn't redraw or touch `FIRST_ROW`; callers do that where they need it.
void RankingView::filterOff() {
    LIST = ALL;
    FRIENDS_ONLY = false;
    setFilterFrame(1);
}

void RankingView::updateRanking(const std::vector<RankingRow>& rows, const std::string& type, int, int) {
    if (type == "current") {
        setPeriodText(ROOT->lang("THIS_WEEK"));
    } else if (type == "total") {
        setPeriodText(ROOT->lang("TOTAL"));
    }
    // `ALL` must be replaced before `filterOff`, which copies it into `LIST`.
    ALL = rows;
    filterOff();
    FIRST_ROW = 0;
    const std::string nick = ROOT->_srv ? ROOT->_srv->NICKNAME : std::string();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The empty check stops a row without a nick from being taken for the player when no
        // nickname is known. Positions count from 1, so index 4 is written to the lobby as "5".
        if (!nick.empty() && rows[i].nick == nick) {
            OWN_POS = static_cast<int>(i) + 1;
            parts::setText(*ROOT->_clipLobby, "userRanking.txt", std::to_string(*OWN_POS));
        }
    }
    if (_art->visible()) {
        drawRows();
    }
}

// Maps slot k to row `FIRST_ROW` + k and hides slots past the end of `LIST`. The position shown is
// the place in `LIST`, so the friends view is numbered from 1 as well.
void RankingView::drawRows() {
    const std::string nick = ROOT->_srv ? ROOT->_srv->NICKNAME : std::string();
    const int count = static_cast<int>(LIST.size());
    for (int k = 0; k < slots; ++k) {
        const auto slot = parts::container(*_art, "listadoUsers.user" + std::to_string(k));
        if (!slot) {
            continue;
        }
        const int index = FIRST_ROW + k;
        slot->setVisible(index < count);
        if (index >= count) {
            continue;
        }
        const auto& row = LIST[static_cast<std::size_t>(index)];
        // Nicks come from other players: plain text.
        parts::setText(*slot, "nameUser_txt", row.nick);
        parts::setText(*slot, "position_txt", std::to_string(index + 1));
        parts::setText(*slot, "pointsUser_txt", std::to_string(row.wonPoints));
        parts::setText(*slot, "levelUser_txt", std::to_string(row.level));
        if (auto bg = slot->childByName("bg")) {
            // Slots are reused for other players while scrolling. A glow still running from the
            // previous row has to be stopped first, or it would go on changing the filters of a
            // slot that now shows someone else.
            ROOT->runtime().tweens().killTweensOf(bg.get());
            if (!nick.empty() && row.nick == nick) {
                ROOT->runtime().tweens().to(bg, 0.5, runtime::TweenProps().glow(ownGlow, 1, 50, 50, 1));
            } else {
                bg->setFilters({});
            }
        }
    }
}

void RankingView::onFilterRank() {
    showCalendar(false);
    showMenu(false);
    if (!FRIENDS_ONLY) {
        LIST.clear();
        // Filters from `ALL`, so switching back needs no request, and keeps the ranking order.
        // Friends are matched by nickname.
        std::copy_if(ALL.begin(), ALL.end(), std::back_inserter(LIST), [](const RankingRow& row) {
            const auto& friends = SrvController::rootLink.LIST_FRIENDS;
            return std::any_of(friends.begin(), friends.end(),
                               [&row](const MyFriendObject& f) { return f.nickname == row.nick; });
        });
        setFilterFrame(2);
    } else {
        LIST = ALL;
        setFilterFrame(1);
    }
    FRIENDS_ONLY = !FRIENDS_ONLY;
    FIRST_ROW = 0;
    drawRows();
}

// An entry that is neither "current" nor "select" is treated as the total. "select" sends nothing
// yet: the request follows from the day picked in the calendar.
void RankingView::onPeriodEntry(const std::string& entry) {
    filterOff();
    if (entry == "current") {
        setPeriodText(ROOT->lang("THIS_WEEK"));
        if (ROOT->_srv) {
            ROOT->_srv->getRankingInfo("current");
        }
    } else if (entry == "select") {
        setPeriodText(ROOT->lang("SELECT_WEEK"));
        showCalendar(true);
    } else {
        setPeriodText(ROOT->lang("TOTAL"));
        if (ROOT->_srv) {
            ROOT->_srv->getRankingInfo("total");
        }
    }
    showMenu(false);
}

void RankingView::onDragStart(runtime::Event& event) {
    dragStartY_ = event.stageY;
    dragStartRow_ = FIRST_ROW;
    dragging_ = true;
    auto& stage = ROOT->runtime().stage();
    // Move and release are heard on the stage rather than the list, so the drag goes on when the
    // finger leaves the list.
    stage.addListener(runtime::EventType::move, this, &RankingView::onDragMove);
    stage.addListener(runtime::EventType::release, this, &RankingView::onDragEnd);
}

void RankingView::onDragMove(runtime::Event& event) {
    const auto list = _art->childByName("listadoUsers");
    if (!dragging_ || !list || list->height() <= 0) {
        return;
    }
    // The finger's position is in stage coordinates, so the row height is taken from the list's
    // outer bounds and not from its own scaled-down units.
    const double rowHeight = list->boundsIn(nullptr).height / slots;
    // Rounds to the nearest whole row, counted from the start of the drag so that small moves add
    // up. With rows 40 high, dragging up by 70 gives floor(1.75 + 0.5) = 2 rows forward; dragging
    // down by 70 gives floor(-1.25) = -2.
    const int moved = static_cast<int>(std::floor((dragStartY_ - event.stageY) / rowHeight + 0.5));
    // The last allowed first row still fills all slots. A list shorter than the slots gives 0,
    // which prevents scrolling and keeps the bounds of `std::clamp` in order.
    const int last = std::max(0, static_cast<int>(LIST.size()) - slots);
    const int first = std::clamp(dragStartRow_ + moved, 0, last);
    if (first != FIRST_ROW) {
        FIRST_ROW = first;
        drawRows();
    }
}

void RankingView::onDragEnd(runtime::Event&) {
    stopDrag();
}

// Also called on closing, since a screen closed in mid-drag would otherwise keep its stage
// listeners.
void RankingView::stopDrag() {
    dragging_ = false;
    auto& stage = ROOT->runtime().stage();
    stage.removeListener(runtime::EventType::move, this, &RankingView::onDragMove);
    stage.removeListener(runtime::EventType::release, this, &RankingView::onDragEnd);
}

// Builds the row of day names, kept apart from `grid_` so that changing the month leaves it alone.
// The old cells are removed first because each opening runs this again, perhaps in another
// language.
void RankingView::initCalendar() {
    const auto calendar = calendarPart();
    const auto previous = calendar ? calendar->childByName("btnPrevious") : nullptr;
    const auto bg = calendar ? calendar->childByName("bg") : nullptr;
    if (!calendar || !previous || !bg) {
        return;
    }
    for (const auto& cell : header_) {
        calendar->removeChild(cell);
    }
    header_.clear();
    // Below the month's arrows, centred on the calendar's background.
    const auto sample = ROOT->createArt("LobbyCalendarDayView");
    const double rowWidth = 7 * (sample->width() + 2);
    const double left = bg->x() + (bg->width() - rowWidth) / 2;
    for (std::size_t i = 0; i < daysNames.size() && i < 7; ++i) {
        auto cell = ROOT->createClip("LobbyCalendarDayView");
        parts::setText(*cell, "texto", daysNames[i]);
        if (auto field = std::dynamic_pointer_cast<runtime::TextField>(cell->childByName("texto"))) {
            field->setTextColor(headerColour);
        }
        parts::setVisible(*cell, "bg", false);
        cell->setTappable(false);
        cell->setChildrenTappable(false);
        cell->setPosition(left + 1 + static_cast<double>(i) * (cell->width() + 2),
                          previous->y() + previous->height() + 1);
        cell->setCacheAsBitmap(true);
        calendar->addChild(cell);
        header_.push_back(cell);
    }
}

// Takes a month from 0 to 11 and replaces the day cells. `MONTH` and `YEAR` are set here, so the
// arrows step from the month on show.
void RankingView::createCalendar(int month, int year) {
    const auto calendar = calendarPart();
    const auto previous = calendar ? calendar->childByName("btnPrevious") : nullptr;
    const auto bg = calendar ? calendar->childByName("bg") : nullptr;
    if (!calendar || !previous || !bg) {
        return;
    }
    for (const auto& cell : grid_) {
        calendar->removeChild(cell);
    }
    grid_.clear();
    MONTH = month;
    YEAR = year;
    const auto sample = ROOT->createArt("LobbyCalendarDayView");
    const double cellWidth = sample->width();
    const double cellHeight = sample->height();
    const double left = bg->x() + (bg->width() - 7 * (cellWidth + 2)) / 2;
    // Leaves room for the header row: one cell height plus the 2 of spacing used between cells.
    const double top = previous->y() + previous->height() + 1 + cellHeight + 2;
    const int days = WeekCalendar::daysInMonth(year, month + 1);
    int row = 0;
    for (int d = 1; d <= days; ++d) {
        const WeekCalendar::Day day{year, month + 1, d};
        const int column = WeekCalendar::column(day, MONDAY_FIRST);
        // A new row starts at column 0, except on day 1, which would otherwise leave the first row
        // empty. If day 1 falls in column 3, day 5 opens row 1 and day 31 lands in row 4, column
        // 5.
        if (d > 1 && column == 0) {
            ++row;
        }
        auto cell = ROOT->createClip("LobbyCalendarDayView");
        // `onSelectDay` finds the cell again by this name.
        cell->setName("day" + std::to_string(d));
        parts::setText(*cell, "texto", std::to_string(d));
        parts::setVisible(*cell, "bg", false);
        cell->setChildrenTappable(false);
        cell->setPosition(left + 1 + column * (cellWidth + 2), top + 1 + row * (cellHeight + 2));
        cell->setCacheAsBitmap(true);
        cell->addListener(runtime::EventType::tap, [this, day](runtime::Event&) { onSelectDay(day); });
        calendar->addChild(cell);
        grid_.push_back(cell);
    }
    parts::setText(*calendar, "monthYear", std::to_string(month + 1) + " / " + std::to_string(year));
    if (auto selector = calendar->childByName("weekSelector")) {
        selector->setPosition(left, 0);
    }
}

void RankingView::getPreviousMonth() {
    createCalendar(MONTH == 0 ? 11 : MONTH - 1, MONTH == 0 ? YEAR - 1 : YEAR);
}

// Stops at the present month, so later months can't be reached. From December, 11, it goes to 0 of
// the next year.
void RankingView::getNextMonth() {
    const auto now = today();
    if (MONTH == now.month - 1 && YEAR == now.year) {
        return;
    }
    createCalendar(MONTH == 11 ? 0 : MONTH + 1, MONTH == 11 ? YEAR + 1 : YEAR);
}

void RankingView::onSelectDay(const WeekCalendar::Day& day) {
    const auto now = today();
    const int column = WeekCalendar::column(day, MONDAY_FIRST);
    // Stepping back by the column gives the first day of the week: a tap on 1/5 in column 2 gives
    // 29/4 to 5/5, across the month's edge.
    const auto start = WeekCalendar::addDays(day, -column);
    const auto end = WeekCalendar::addDays(day, 6 - column);
    const auto currentEnd = WeekCalendar::addDays(now, 6 - WeekCalendar::column(now, MONDAY_FIRST));
    // Compares with the end of the present week, not with today, so the remaining days of this
    // week can still be picked while later weeks are ignored.
    if (WeekCalendar::before(currentEnd, day)) {
        return;
    }
    const bool thisWeek = !WeekCalendar::before(now, start) && !WeekCalendar::before(end, now);
    const std::string label =
        thisWeek ? ROOT->lang("THIS_WEEK")
                 : dayAndMonth(start) + " " + ROOT->lang("FROM_TO_TO") + " " + dayAndMonth(end);
    const auto calendar = calendarPart();
    const auto selector = calendar ? calendar->childByName("weekSelector") : nullptr;
    const auto cell = calendar ? calendar->childByName("day" + std::to_string(day.day)) : nullptr;
    // A missing marker or cell costs only the highlight; the request below is still scheduled.
    if (selector && cell) {
        selector->setVisible(true);
        ROOT->runtime().tweens().to(selector, 0.3, runtime::TweenProps().y(cell->y() - 1));
    }
    const int week = WeekCalendar::getWeek(day);
    // Label, week and year are captured by value because they are locals that are gone when the
    // call runs. Passing `this` as owner lets the destructor cancel it.
    ROOT->runtime().callLater(
        dayPickDelayMs, [this, label, week, year = day.year] { setRankingDate(label, week, year); }, this);
}

void RankingView::setRankingDate(const std::string& label, int weekOfYear, int year) {
    setPeriodText(label);
    if (ROOT->_srv) {
        ROOT->_srv->getRankingInfo("current", weekOfYear, year);
    }
    showCalendar(false);
}

void RankingView::onBtnClose() {
    stopDrag();
    ROOT->removeBackground(*ROOT->_clipTop);
    _art->setVisible(false);
}

} // namespace orvex
