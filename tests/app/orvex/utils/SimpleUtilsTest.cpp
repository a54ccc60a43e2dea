/*
 * Exercises the static load request of SimpleUtils with real loaders on a virtual clock, then its
 * small helpers for colours, system names, random numbers and lists. The fixture writes two item
 * files under a temporary root and hands SimpleUtils the clock. A test passes a loader and an
 * address to load, then runs the scheduler by hand, so whatever is answered before the first tick
 * was answered inside the call itself. Callbacks land in one list and I/O errors in another, and
 * the tests compare both. The helper tests at the end need no fixture.
 */
#include "orvex/utils/SimpleUtils.h"

#include "runtime/art/LoadEvent.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/SequenceRandom.h"
#include "runtime/core/VirtualClock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvex {
namespace {

using runtime::Loader;
namespace fs = std::filesystem;

// An item graphic as the store and the profile load it: a class named after the file.
constexpr const char* itemFile =
    R"({"symbols": [{"class": "skin01", "children": [{"name": "face", "shape": []}]}]})";

// Holds everything a load needs, built anew for each test. The function given to SimpleUtils and
// the listeners on the loaders capture this object, so TearDown has to take the clock function
// back before the members go.
class SimpleUtilsLoad : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "assets/collections/items");
        std::ofstream(root / "assets/collections/items/skin01.json") << itemFile;
        std::ofstream(root / "assets/collections/items/soon.json") << R"({"root": {}})";
        // Fixes the reading that the address tests rely on: a fresh address ends in "?5000", and
        // "?4990" is a reading taken 10 ms earlier.
        clock.advanceTo(5000);
        SimpleUtils::configure([this] { return clock.nowMs(); });
        runtime::Log::setSink([](runtime::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        SimpleUtils::configure({});
        runtime::Log::setSink({});
        fs::remove_all(root);
    }

    // The listener keeps a raw pointer, since a shared one stored inside the loader's own listener
    // would keep the loader alive for good. The pointers in failed serve only for comparing
    // identity.
    std::shared_ptr<Loader> newLoader() {
        auto loader = std::make_shared<Loader>(context);
        loader->addListener(runtime::LoadEvent::ioError,
                            [this, raw = loader.get()](runtime::Event&) { failed.push_back(raw); });
        return loader;
    }

    // Records each answer: whether it came with an event, and the loaders at the end of the params.
    struct Answer {
        // True for the request whose own load finished, false for one answered from an earlier
        // loader.
        bool withEvent;
        SimpleUtils::Params params;
    };
    SimpleUtils::LoadCallback recorder() {
        return [this](runtime::Event* event, SimpleUtils::Params& params) {
            // Params arrive by reference, so a copy is stored. The shared pointers inside it also
            // keep the answering loaders alive until the list is cleared.
            answers.push_back({event != nullptr, params});
        };
    }
    // Counts from 1 at the back: with four params, 2 reads index 2, the earlier loader, and 1
    // reads index 3, the loader just passed in. A fromEnd of 0 or above the size would index
    // outside the list, and an entry of another type makes any_cast throw.
    static std::shared_ptr<Loader> loaderAt(const Answer& answer, std::size_t fromEnd) {
        return std::any_cast<std::shared_ptr<Loader>>(answer.params[answer.params.size() - fromEnd]);
    }

    // Runs what is due without moving the clock, so the time stays at 5000 throughout a test.
    void tick() { scheduler.runDue(); }

    // The order of these members matters: the scheduler takes the clock, and the context takes the
    // scheduler, the library and the root, so each must be declared before its user. The process
    // id keeps test processes running side by side out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("zibos-utils-" + std::to_string(::getpid()));
    runtime::VirtualClock clock;
    runtime::Scheduler scheduler{clock};
    runtime::ArtLibrary library;
    runtime::LoaderContext context{scheduler, library, root};
    std::vector<Answer> answers;
    std::vector<Loader*> failed;
};

const std::string item = "assets/collections/items/skin01";

TEST_F(SimpleUtilsLoad, aSecondRequestIsAnsweredAtOnceFromTheFirstLoad) {
    auto first = newLoader();
    SimpleUtils::load(first, item, recorder());
    // Even the first request for a local file is answered only from the scheduler, not from inside
    // load.
    EXPECT_TRUE(answers.empty());
    tick();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].withEvent);
    EXPECT_TRUE(answers[0].params.empty());

    auto second = newLoader();
    // The two params passed here come back first and the two loaders are appended, which makes the
    // four checked below.
    SimpleUtils::load(second, item, recorder(), SimpleUtils::Params{std::string("seat"), 1});
    ASSERT_EQ(answers.size(), 2u); // before load returned
    EXPECT_FALSE(answers[1].withEvent);
    ASSERT_EQ(answers[1].params.size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(answers[1].params[0]), "seat");
    EXPECT_EQ(loaderAt(answers[1], 2), first);
    EXPECT_EQ(loaderAt(answers[1], 1), second);
    // Gives a wrongly queued load the chance to run, so that the two checks after it prove
    // something.
    tick();
    EXPECT_FALSE(second->content()); // the new loader loads nothing
    EXPECT_FALSE(second->loading());
}

TEST_F(SimpleUtilsLoad, aRequestWhileTheFirstLoadRunsWaitsForIt) {
    auto first = newLoader();
    auto second = newLoader();
    SimpleUtils::load(first, item, recorder(), SimpleUtils::Params{std::string("mine")});
    bool classReady = false;
    // No params are passed, so the list holds just the two loaders and size() - 2 is index 0. The
    // lambda writes to a local by reference, which works because the answer comes during the tick
    // below.
    SimpleUtils::load(second, item, [&](runtime::Event* event, SimpleUtils::Params& params) {
        // The earlier loader holds the file's classes by the time the answer comes.
        auto earlier = std::any_cast<std::shared_ptr<Loader>>(params[params.size() - 2]);
        classReady =
            event == nullptr && earlier->hasClass("skin01") && earlier->createClass("skin01") != nullptr;
    });
    EXPECT_FALSE(classReady);
    tick();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].withEvent);
    // The request that did the loading gets its own params back with no loaders appended.
    EXPECT_EQ(answers[0].params.size(), 1u);
    EXPECT_TRUE(classReady);
}

// A waiter shares the outcome of the load it waits for: its callback stays silent and its own
// loader reports the error. The failure must not remain as an entry, or later requests for that
// address could never load.
TEST_F(SimpleUtilsLoad, aFailedLoadFailsItsWaitersAndIsTriedAgain) {
    const std::string missing = "assets/collections/items/skin99";
    auto first = newLoader();
    auto second = newLoader();
    SimpleUtils::load(first, missing, recorder());
    SimpleUtils::load(second, missing, recorder());
    tick();
    // Both failures are required only after this second pass; the test leaves open in which pass
    // each one arrives. Their order is fixed, the first loader before its waiter.
    tick();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(failed, (std::vector<Loader*>{first.get(), second.get()}));
    EXPECT_EQ(second->errorText(), "no such file");

    // The store's way out: the placeholder into the same loader, which the earlier request no longer hears.
    SimpleUtils::load(first, "assets/collections/items/soon", recorder());
    tick();
    EXPECT_TRUE(first->loaded());
    EXPECT_TRUE(answers.empty());

    auto third = newLoader();
    SimpleUtils::load(third, missing, recorder());
    // A new load has started, so the earlier failure neither answered this request nor left it
    // waiting.
    EXPECT_TRUE(third->loading());
    tick();
    EXPECT_EQ(failed.back(), third.get());
}

TEST_F(SimpleUtilsLoad, whatIsNotRecorded) {
    // Without a callback: fresh content, nothing recorded, nothing called.
    auto plain = newLoader();
    SimpleUtils::load(plain, item);
    EXPECT_EQ(plain->address(), item + "?5000");
    // The placeholder is never an entry, and its callback is not called.
    auto soon = newLoader();
    SimpleUtils::load(soon, "assets/collections/items/soon", recorder());
    EXPECT_EQ(soon->address(), "assets/collections/items/soon?5000");
    // A caller's own "?" + ms query is not recorded either.
    auto fresh = newLoader();
    SimpleUtils::load(fresh, item + "?4990", recorder());
    tick();
    // Three loads have run and one answer came: the one for "?4990". The plain request had no
    // callback and the placeholder's was not called.
    EXPECT_EQ(answers.size(), 1u);

    const std::string requests[] = {item, "assets/collections/items/soon", item + "?4990"};
    // Each address was loaded above, yet a new loader has to start loading again, which shows that
    // none of them left an entry.
    for (const auto& address : requests) {
        auto again = newLoader();
        SimpleUtils::load(again, address, recorder());
        EXPECT_TRUE(again->loading()) << address;
    }
    // A query that is no fresh clock reading is an entry of its own.
    auto counted = newLoader();
    SimpleUtils::load(counted, item + "?v=3", recorder());
    tick();
    // Drops the answers so far, so the next count covers only what is answered inside the
    // following calls, with no tick between them.
    answers.clear();
    SimpleUtils::load(newLoader(), item + "?v=3", recorder());
    EXPECT_EQ(answers.size(), 1u);
    // Another query is another address, so this request starts a load of its own and the count
    // stays at 1.
    SimpleUtils::load(newLoader(), item + "?v=4", recorder());
    EXPECT_EQ(answers.size(), 1u);
}

// Case is ignored but spaces are not trimmed, so "grey " is unknown. An unknown name gives
// 0x000000, the same value as "black", so a caller can't tell the two apart by the result.
TEST(SimpleUtils, colourNames) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"green", 0x23A800}, {"orange", 0xFF6707}, {"yellow", 0xEAB82A}, {"black", 0x000000},
        {"white", 0xFFFFFF}, {"purple", 0xB777FF}, {"blue", 0x2E6EFF},   {"red", 0xFF2700},
        {"brown", 0xA95420}, {"grey", 0xCCCCCC},   {"GREY", 0xCCCCCC},   {"Red", 0xFF2700},
        {"", 0x000000},      {"pink", 0x000000},   {"grey ", 0x000000},
    };
    for (const auto& [name, rgb] : cases) {
        EXPECT_EQ(SimpleUtils::getColorFromString(name), rgb) << name;
    }
}

// The match is case-sensitive, and whatever isn't recognised counts as android, the empty
// description included.
TEST(SimpleUtils, mobileOperatingSystem) {
    const std::pair<const char*, const char*> cases[] = {
        {"iPhone OS 8.1", "iOS"}, {"iPad3,4", "iOS"}, {"Linux 6.1", "android"},
        {"iphone", "android"},    {"", "android"},
    };
    for (const auto& [description, os] : cases) {
        EXPECT_EQ(SimpleUtils::getMobileOS(description), os) << description;
    }
}

TEST(SimpleUtils, randomNumbersReachBothBounds) {
    // The draws are picked for the edges. Over 0 to 5000 there are 5001 whole numbers: 0.99999999
    // * 5001 is just under 5001 and gives 5000, and 0.0002 * 5001 is 1.0002, which gives 10001
    // when counted from 10000. Cutting off the fraction with a span of 5000 would never reach the
    // upper bound.
    runtime::SequenceRandom random({0.0, 0.99999999, 0.5, 0.0002});
    SimpleUtils utils(random);
    EXPECT_EQ(utils.randomNumber(0, 5000), 0);
    EXPECT_EQ(utils.randomNumber(0, 5000), 5000);
    EXPECT_EQ(utils.randomNumber(0, 5000), 2500);
    EXPECT_EQ(utils.randomNumber(10000, 15000), 10001);
    EXPECT_EQ(utils.randomNumber(), 0);
}

// These calls change nicks in place and each builds on the one before, so their order can't be
// altered. Removing "bo" takes out both copies.
TEST(SimpleUtils, listsOfTexts) {
    runtime::SequenceRandom random({0.5});
    SimpleUtils utils(random);
    std::vector<std::string> nicks = {"ana", "bo", "bo", "cy"};
    EXPECT_EQ(utils.removeIfExist(nicks, "bo"), (std::vector<std::string>{"ana", "cy"}));
    EXPECT_EQ(utils.addIfNotExist(nicks, "ana"), (std::vector<std::string>{"ana", "cy"}));
    EXPECT_EQ(utils.addIfNotExist(nicks, "dee"), (std::vector<std::string>{"ana", "cy", "dee"}));
    // True means the text was already there. For "eve" the answer is false and the text is
    // appended, which is why it is found at index 3 two lines on.
    EXPECT_TRUE(SimpleUtils::addIfNotExistBoolean(nicks, "cy"));
    EXPECT_FALSE(SimpleUtils::addIfNotExistBoolean(nicks, "eve"));
    EXPECT_EQ(SimpleUtils::exitsInArray(nicks, "eve"), 3);
    EXPECT_EQ(SimpleUtils::exitsInArray(nicks, "zed"), -1);
    EXPECT_EQ(utils.stringToArray("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(utils.stringToArray("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    // A value already in the wanted form passes through: the list isn't split at its comma, and
    // the plain text at the end comes back unchanged.
    EXPECT_EQ(utils.stringToArray(std::vector<std::string>{"x,y"}), (std::vector<std::string>{"x,y"}));
    EXPECT_EQ(utils.arrayToString(std::vector<std::string>{"a", "b", "c"}), "a,b,c");
    EXPECT_EQ(utils.arrayToString(std::vector<std::string>{"a", "b"}, " | "), "a | b");
    EXPECT_EQ(utils.arrayToString(std::string("as,is")), "as,is");
}

} // namespace
} // namespace orvex
