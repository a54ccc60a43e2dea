/*
 * Runs the invitation screen against a scripted social network and an in-process server. A test
 * queues the network's answers, opens the screen, taps its parts by path and advances the clock.
 * It then compares the items shown, the selection, the dialogs the network was asked for and the
 * command lines the client logged. SetUp must bring a logged-in player into the lobby first, and
 * the network's answers have to be in place before the step that asks for them.
 */
#include "orvex/views/SocialFriendsView.h"

#include "../../FakeSocialNetwork.h"
#include "ScreenSnapshot.h"
#include "ServerAppFixture.h"
#include "orvex/business/SrvSocialBusiness.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

using app::testing::FakeSocialNetwork;

// The network's invitable friends: ids 1001 on, named "Friend N" unless named here.
nlohmann::json friends(int count, const std::vector<std::string>& names = {}) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        data.push_back({{"id", std::to_string(1001 + i)},
                        {"name", n < names.size() ? names[n] : "Friend " + std::to_string(i)},
                        {"picture", {{"data", {{"url", "https://pictures.invalid/" + std::to_string(i)}}}}}});
    }
    return {{"data", data}};
}

// A dialog answer naming that many recipients.
std::string sentTo(std::size_t count) {
    // Builds a query string with percent-encoded brackets, so two recipients give request=77,
    // to[0]=1001 and to[1]=1002. The ids start at 1001 for every group, so it is the number of
    // recipients that tells one answer from another.
    std::string params = "request=77";
    for (std::size_t i = 0; i < count; ++i) {
        params += "&to%5B" + std::to_string(i) + "%5D=" + std::to_string(1001 + i);
    }
    return params;
}

// The invitation screen over the lobby of a logged-in player whose social
// network the test scripts, against the in-process server.
class SocialFriendsViewTest : public ::testing::Test {
protected:
    SocialFriendsViewTest()
        : app(480, 800, [this](::app::AppHost::Settings& settings) {
            // The factory keeps one share in the fixture, through which tests script answers and
            // read requests, and hands the other to the app. The session is opened here, so a test
            // that needs it closed has to change that before it calls open.
            settings.makeFacebook = [this](runtime::Scheduler& scheduler) {
                network = std::make_shared<FakeSocialNetwork>(scheduler);
                network->sessionOpen = true;
                return network;
            };
        }) {}

    void SetUp() override {
        // The steps depend on each other: the root needs its GAME before the controller logs in,
        // and the player must be known to the server before the zone can join him to the lobby.
        // The later wait ends only when the client itself has a room that is not a game.
        ASSERT_TRUE(app.runUntil([&] { return app.root().GAME != nullptr; }));
        auto& controller = app.newController();
        ASSERT_TRUE(app.logIn(controller, "anaplayer"));
        app.server->zone().join(*app.server->zone().findUserByName("anaplayer"), app.server->zone().lobby());
        ASSERT_TRUE(app.runUntil([&] { return controller.ROOM && !controller.ROOM->isGame(); }));
        app.root().clipLoader->setVisible(false);
        app.advance(3000);
        // Clears whatever the start left on top, because several tests read an empty _clipTop as
        // proof that the screen has closed.
        app.root().removeBackground(*app.root()._clipTop);
        SrvSocialBusiness::SocialAction invite;
        invite.id = 7;
        invite.desc = "invite";
        // SOCIAL_INVITE is static and would outlive this fixture, which is why TearDown resets it
        // for the next test.
        SrvSocialBusiness::SOCIAL_INVITE = invite;
    }

    void TearDown() override {
        SrvSocialBusiness::SOCIAL_INVITE.reset();
        // The network must go before the clock it schedules on; the app holds the other share.
        network.reset();
    }

    // Replaces the whole queue of answers, so nothing left from an earlier open in the same test
    // is used. Tests pass several answers where the screen may ask for the friends more than once.
    // The view and its parts can be reached only after this call, since view() dereferences
    // INVITE.
    void open(std::deque<nlohmann::json> answers, int mode = SocialFriendsView::invitationMode) {
        network->graphAnswers = std::move(answers);
        if (mode == SocialFriendsView::invitationMode) {
            app.root().openSocialFriendsView();
        } else {
            // The gift mode has no opener: the screen is made as the root object makes it.
            app.root().INVITE = std::make_shared<SocialFriendsView>(&app.root());
            view().init(runtime::Rect::of(5, 5, 445, 800), mode);
        }
        app.advance(1200);
    }

    SocialFriendsView& view() { return *app.root().INVITE; }
    std::shared_ptr<runtime::Node> part(std::string_view path) { return view()._art->findPath(path); }
    // A part that does not exist counts as not shown. Only the node's own flag is read, not those
    // of its parents.
    bool shows(std::string_view path) {
        auto node = part(path);
        return node && node->visible();
    }
    std::string text(std::string_view path) {
        auto field = std::dynamic_pointer_cast<runtime::TextField>(part(path));
        // The marker keeps a missing field apart from a field whose text is empty.
        return field ? field->text() : "<none>";
    }
    std::vector<std::shared_ptr<runtime::Node>> items() {
        std::vector<std::shared_ptr<runtime::Node>> out;
        for (const auto& child : view().gallery()->children()) {
            // Items of the previous page stay in the gallery while they fade out. They carry the
            // field "leaving" and are skipped, so the result holds just the current page.
            if (!child->hasField("leaving")) {
                out.push_back(child);
            }
        }
        return out;
    }
    std::size_t pageNumbers() {
        return std::dynamic_pointer_cast<runtime::Container>(part("container.pagesmc"))->numChildren();
    }
    void tap(const std::shared_ptr<runtime::Node>& node) {
        ASSERT_TRUE(node);
        // The tap is only queued here; the 50 ms that follow let the app handle it. Tests that
        // measure a delay have to count them in.
        app.runtime->queueTapOn(*node);
        app.advance(50);
    }
    void search(const std::string& typed) {
        tap(part("searchFriends.txt"));
        auto field = std::dynamic_pointer_cast<runtime::TextField>(part("searchFriends.txt"));
        field->setText(typed);
        // Tapping the title leaves the field, as a person would after typing, and the wait gives
        // the filter time to rebuild the items.
        tap(part("title"));
        app.advance(500);
    }
    int boxFrame(std::string_view path) {
        auto clip = std::dynamic_pointer_cast<runtime::Clip>(part(path));
        // No real frame is -1, so a wrong path fails a comparison instead of passing for an
        // unticked box.
        return clip ? clip->currentFrame() : -1;
    }
    std::vector<std::string> fired() { return app.clientLines("cmd: \"social.fired\""); }
    std::vector<std::string> topTexts() { return app.topTexts(); }
    bool topSays(const std::string& key) {
        const auto texts = topTexts();
        // The whole text must equal the translation; a text that merely contains it does not
        // count.
        return std::find(texts.begin(), texts.end(), app.root().lang(key)) != texts.end();
    }
    void useLanguage(const std::string& code) { app.useLanguage(code); }

    // Declared before app, so that it already exists when the app's construction calls the factory
    // that assigns it.
    std::shared_ptr<FakeSocialNetwork> network;
    ServerAppFixture app;
};

TEST_F(SocialFriendsViewTest, FriendsArePagedByThirtyFiveWithTheirPageButtons) {
    struct Case {
        int friends;
        std::size_t firstPage;
        std::size_t numbers;
        bool next;
    };
    // The cases sit on the edge of a page: 35 friends fill one page and need no numbers, while the
    // 36th brings two numbers and the next button.
    for (const Case c : {Case{0, 0, 0, false}, Case{35, 35, 0, false}, Case{36, 35, 2, true}}) {
        SCOPED_TRACE(c.friends);
        open({friends(c.friends)});
        EXPECT_EQ(network->graphPaths.back(), "GET /v2.2/me/invitable_friends");
        EXPECT_EQ(items().size(), c.firstPage);
        EXPECT_EQ(pageNumbers(), c.numbers);
        EXPECT_EQ(shows("container.btnNext"), c.next);
        EXPECT_FALSE(shows("container.btnPrev"));
        view().closePanel();
        EXPECT_TRUE(app.root()._clipTop->children().empty());
    }
    open({friends(36)});
    const auto first = items();
    EXPECT_EQ(first[7]->x(), first[0]->x()) << "seven to a row";
    EXPECT_GT(first[7]->y(), first[0]->y());
    tap(part("container.btnNext"));
    // With the 50 ms inside tap, 350 ms have passed, just short of the 400 ms delay. The next wait
    // brings the total to 750 ms.
    app.advance(300);
    EXPECT_EQ(view()._currentPage, 1) << "the next page waits 400 ms";
    app.advance(400);
    // 36 friends less the 35 of the first page leave one, at index 35.
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0]->name(), "Friend 35");
    EXPECT_TRUE(shows("container.btnPrev"));
    EXPECT_FALSE(shows("container.btnNext"));
    app.advance(500);
    // Counts the gallery's raw children, unlike items(), so it also notices faded items that were
    // never removed.
    EXPECT_EQ(view().gallery()->numChildren(), 1u) << "the first page's items faded out and went";
}

TEST_F(SocialFriendsViewTest, TickingAndTheFirstFiftyShortcutMakeTheSelection) {
    open({friends(30), friends(30), friends(30)});
    tap(items()[2]);
    tap(items()[4]);
    // The second tap on the same item takes its tick back, which drops id 1003 and leaves only
    // index 4, id 1005.
    tap(items()[2]);
    EXPECT_EQ(view()._friendsToInvite, (std::vector<std::string>{"1005"}));
    EXPECT_EQ(text("btnFBInvite.friendsCounterTxt"), "1");
    tap(part("select50"));
    app.advance(100);
    EXPECT_EQ(view()._friendsToInvite.size(), 30u) << "fewer than 50: all of them";
    EXPECT_EQ(text("btnFBInvite.friendsCounterTxt"), "30");
    // Frame 2 is the ticked state of a checkbox and frame 1 the unticked one.
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::Clip>(
                  std::dynamic_pointer_cast<runtime::Container>(items()[29])->childByName("checkbox"))
                  ->currentFrame(),
              2);
    tap(part("select50"));
    app.advance(100);
    EXPECT_TRUE(view()._friendsToInvite.empty());
    EXPECT_EQ(boxFrame("select50.ch"), 1);
}

TEST_F(SocialFriendsViewTest, ASearchOfMoreThanThreeCharactersFiltersAndKeepsTheTicks) {
    // The three names tell the rules of the search apart: "Zoe Martin" lacks the y, "zoey park"
    // differs in case, and "Ana Zoeyla" has the match inside the name. Searching for ZOEY
    // therefore leaves two items.
    const auto named = friends(40, {"Zoe Martin", "zoey park", "Ana Zoeyla"});
    open({named, named});
    tap(items()[1]);
    tap(part("selectAll"));
    app.advance(100);
    // One friend was ticked before selectAll, and 40 rather than 41 shows that nobody is selected
    // twice.
    EXPECT_EQ(view()._friendsToInvite.size(), 40u);
    search("zo");
    EXPECT_EQ(items().size(), 35u) << "two characters change nothing";
    EXPECT_FALSE(view().FILTERED);
    search("ZOEY");
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0]->name(), "zoey park");
    EXPECT_EQ(view()._friendsToInvite.size(), 40u) << "the selection stays";
    // The box goes back to unticked although all 40 friends remain selected: it speaks for the
    // list now shown, not for the selection.
    EXPECT_EQ(boxFrame("selectAll.ch"), 1);
    EXPECT_FALSE(view().SELECT_ALL);
    search("");
    EXPECT_EQ(items().size(), 35u);
    EXPECT_EQ(text("searchFriends.txt"), app.root().lang("SEARCH_DOTS"));
}

TEST_F(SocialFriendsViewTest, OneHundredTwentyGoOutInGroupsOfFiftyAndACancelledGroupEndsTheRound) {
    open({friends(120), friends(120), friends(120)});
    tap(part("selectAll"));
    app.advance(100);
    ASSERT_EQ(view()._friendsToInvite.size(), 120u);
    // The third dialog is cancelled.
    network->dialogAnswers = {sentTo(50), sentTo(50)};
    tap(part("btnFBInvite"));
    app.advance(100);
    ASSERT_EQ(network->dialogs.size(), 3u);
    EXPECT_FALSE(topSays("INVITATIONS_DONE"));
    EXPECT_TRUE(topSays("INVITATIONS_NOT_DONE"));
    const std::vector<std::size_t> sizes = {50, 50, 20};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& [name, params] = network->dialogs[i];
        EXPECT_EQ(name, "apprequests");
        EXPECT_EQ(params["title"], "Zibos Rururi");
        const auto to = params["to"].get<std::string>();
        // The recipients are joined by commas, so 49 commas mean 50 ids.
        EXPECT_EQ(static_cast<std::size_t>(std::count(to.begin(), to.end(), ',')) + 1, sizes[i]) << i;
    }
    // The second group starts at index 50, which is id 1051. This shows that the groups follow one
    // another without overlap.
    EXPECT_EQ(network->dialogs[1].second["to"].get<std::string>().substr(0, 4), "1051");
    const auto reports = fired();
    ASSERT_EQ(reports.size(), 2u) << "the cancelled group is not reported";
    EXPECT_NE(reports[0].find("amount: 50"), std::string::npos) << reports[0];
    EXPECT_EQ(view().START_INDEX, 0u);
    EXPECT_FALSE(view().SELECT_ALL);
}

TEST_F(SocialFriendsViewTest, EveryGroupAnsweredEndsWithTheDoneAlertAndFiftyNeedOneDialog) {
    for (const std::size_t ticked : {std::size_t{120}, std::size_t{50}}) {
        SCOPED_TRACE(ticked);
        open({friends(static_cast<int>(ticked)), friends(static_cast<int>(ticked)), friends(1)});
        // The network object serves both rounds, so its dialogs are cleared. The client's log is
        // not, which is why the reports are counted from the value in before.
        network->dialogs.clear();
        // With 50 ticked only the first answer is used, since a full group leaves no remainder for
        // a second dialog.
        network->dialogAnswers = {sentTo(50), sentTo(50), sentTo(20)};
        tap(part("selectAll"));
        app.advance(100);
        const auto before = fired().size();
        tap(part("btnFBInvite"));
        app.advance(100);
        EXPECT_EQ(network->dialogs.size(), ticked > 50 ? 3u : 1u);
        EXPECT_EQ(fired().size() - before, network->dialogs.size());
        EXPECT_NE(fired().back().find(ticked > 50 ? "amount: 20" : "amount: 50"), std::string::npos);
        EXPECT_TRUE(topSays("INVITATIONS_DONE"));
        EXPECT_TRUE(view()._friendsToInvite.empty()) << "the friends asked again start a new selection";
        app.root().removeBackground(*app.root()._clipTop);
    }
}

TEST_F(SocialFriendsViewTest, NothingTickedWarnsAGiftGoesToTheStoreAndNoFriendsCloseTheScreen) {
    open({friends(3)});
    tap(part("btnFBInvite"));
    EXPECT_TRUE(topSays("INVITATIONS_NOT_ENOUGH"));
    EXPECT_TRUE(topSays("ATTENTION"));
    EXPECT_TRUE(network->dialogs.empty());
    app.root().removeBackground(*app.root()._clipTop);

    open({friends(3)}, SocialFriendsView::giftMode);
    tap(items()[0]);
    tap(items()[2]);
    tap(part("btnFBInvite"));
    app.advance(100);
    EXPECT_TRUE(network->dialogs.empty());
    std::vector<std::string> gifts;
    for (const auto& line : app.clientLines("cmd: \"store.sendGift\"")) {
        // The log holds lines for both directions with the same command, so only those the client
        // sent are counted.
        if (line.find("Client >> send") != std::string::npos) {
            gifts.push_back(line);
        }
    }
    ASSERT_EQ(gifts.size(), 1u) << "the server's answer is not a second gift";
    EXPECT_NE(gifts[0].find("id: 9999"), std::string::npos) << gifts[0];
    // Items 0 and 2 were ticked, so the list has to skip 1002.
    EXPECT_NE(gifts[0].find("rec: [1001, 1003]"), std::string::npos) << gifts[0];
    app.root().removeBackground(*app.root()._clipTop);

    // The answer has no "data" list at all, unlike friends(0), which has an empty one and leaves
    // the screen open.
    open({nlohmann::json{{"error", "no permission"}}});
    EXPECT_TRUE(app.root()._clipTop->children().empty()) << "an answer without friends closes the screen";
}

TEST_F(SocialFriendsViewTest, WithoutAnOpenSessionNothingIsAskedAndTheCloseButtonStillCloses) {
    // Set before open, because the session is looked at when the screen starts to load its
    // friends.
    network->sessionOpen = false;
    open({});
    EXPECT_TRUE(network->graphPaths.empty());
    EXPECT_TRUE(items().empty());
    tap(part("btnClose"));
    EXPECT_TRUE(app.root()._clipTop->children().empty());
}

// The screen as a person sees it in each language: the title with its
// numbers, the counter, the shortcuts, the friends' frames and the page row,
// no text cut off.
TEST_F(SocialFriendsViewTest, SnapshotsInEveryLanguageShowTheGridAndNoTextIsCut) {
    for (const std::string language : {"en_US", "es_ES", "es_LA", "ca", "ru_RU"}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        // 40 friends make a second page, without which the next button and the page numbers
        // checked below would not be there.
        open({friends(40)});
        tap(items()[0]);
        // Seven items fill a row, so index 8 puts the second tick in the second row and the
        // counter at 2.
        tap(items()[8]);
        app.advance(1000);
        // The frame is taken once, after the fades, and the language in its name gives each run a
        // picture of its own.
        ScreenSnapshot shot(app.runtime->stage(), "invitation-" + language);
        for (const auto& item : items()) {
            EXPECT_TRUE(shot.drawnAt(*item)) << item->name();
        }
        for (const char* name : {"title", "btnFBInvite", "searchFriends", "select50", "selectAll", "btnClose",
                                 "container.btnNext", "container.pagesmc"}) {
            EXPECT_TRUE(shot.drawnAt(*part(name))) << name;
        }
        const auto title = text("title.txt");
        EXPECT_NE(title.find("50"), std::string::npos) << title;
        EXPECT_NE(title.find("500"), std::string::npos) << title;
        EXPECT_EQ(text("btnFBInvite.friendsCounterTxt"), "2");
        // Walks everything below the art, so texts not named in the list above are checked too.
        // Comparing with an empty list makes a failure print the cut texts.
        EXPECT_EQ(ScreenSnapshot::cutTexts(*view()._art), std::vector<std::string>{});
        view().closePanel();
    }
}

} // namespace
} // namespace orvex::test
