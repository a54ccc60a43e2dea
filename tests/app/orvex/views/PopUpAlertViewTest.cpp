/*
 * Checks the pop-ups that the root object puts over the screen: which buttons and labels they get,
 * what a tap on them does, how they are fitted to the screen and how they block what lies below. A
 * test calls a show method on the root, usually finds the new pop-up through topAlert and taps its
 * buttons by name. The shared state is the _clipTop layer, where a backdrop normally sits just
 * below its pop-up, so many tests read the outcome from that layer's child count and order.
 */
#include "orvex/views/PopUpAlertView.h"

#include "AppFixture.h"
#include "runtime/core/EventType.h"
#include "runtime/display/Shape.h"

namespace app::testing {
namespace {

class PopUpAlertViewTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        start();
        // The language file and the effects arrive on later ticks.
        advance(200);
        ASSERT_NE(root().XMLLang, nullptr);
    }

    // Which labelled buttons show, by name, with their labels.
    std::vector<std::pair<std::string, std::string>>
    shownButtons(const std::shared_ptr<runtime::Clip>& alert) {
        // The result follows this fixed list of names, not the order of the children, so it can be
        // compared directly with an expected list. An absent or hidden button is left out.
        std::vector<std::pair<std::string, std::string>> shown;
        for (const auto* name : {"btnUnique", "btn00", "btn01", "btn000", "btn001", "btn002"}) {
            auto button = alert->childByName(name);
            if (button && button->visible()) {
                shown.emplace_back(name, textOf(button, "txt"));
            }
        }
        return shown;
    }

    // Taps a button and tells whether the button sound (or any effect) played.
    bool tapAndHear(const std::shared_ptr<runtime::Node>& button) {
        // Emptied first, or a channel left by an earlier effect would count as the sound of this
        // tap.
        root().EFFECTS_CHANNEL = {};
        tap(button);
        return static_cast<bool>(root().EFFECTS_CHANNEL);
    }

    // A pop-up and its backdrop count as two, so two stacked warnings give 4 and one without a
    // backdrop gives 1.
    std::size_t topCount() { return root()._clipTop->numChildren(); }
};

using Buttons = std::vector<std::pair<std::string, std::string>>;

struct ButtonCase {
    // Also the suffix of the generated test name, so it has to be unique and without spaces or
    // punctuation.
    const char* what;
    std::optional<std::string> myType;
    std::optional<std::vector<std::string>> buttons;
    Buttons expected;

    friend void PrintTo(const ButtonCase& c, std::ostream* out) { *out << c.what; }
};

class PopUpButtonsTest : public PopUpAlertViewTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PopUpButtonsTest, LabelsGoToTheNamedButtonsInOrder) {
    const auto& param = GetParam();
    orvex::PopUpOptions options;
    options.myType = param.myType;
    options.buttons = param.buttons;
    root().showAlertWarning("message", options);
    auto alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(shownButtons(alert), param.expected);
}

// The number of labels picks the buttons: one goes to btnUnique, two to btn00 and btn01, three to
// btn000 to btn002. "yesno" and "buyCoins" bring two labels of their own, the declining one first,
// and labels given in the options replace a preset.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopUpButtonsTest,
    ::testing::Values(
        ButtonCase{"NoTypeNoButtons", std::nullopt, std::nullopt, {{"btnUnique", "OK"}}},
        ButtonCase{"YesNo", "yesno", std::nullopt, {{"btn00", "NO"}, {"btn01", "YES"}}},
        ButtonCase{"BuyCoins", "buyCoins", std::nullopt, {{"btn00", "CANCEL"}, {"btn01", "GET MORE!"}}},
        ButtonCase{"TypeNonePresetsNothing", "none", std::nullopt, {{"btnUnique", "OK"}}},
        ButtonCase{"ButtonsBeatThePreset",
                   "yesno",
                   std::vector<std::string>{"Later", "Now"},
                   {{"btn00", "Later"}, {"btn01", "Now"}}},
        ButtonCase{"OneLabel", std::nullopt, std::vector<std::string>{"Fine"}, {{"btnUnique", "Fine"}}},
        ButtonCase{"ThreeLabels",
                   std::nullopt,
                   std::vector<std::string>{"A", "B", "C"},
                   {{"btn000", "A"}, {"btn001", "B"}, {"btn002", "C"}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PopUpAlertViewTest, WarningWithoutOptionsClearsEverythingWithoutASound) {
    root().showAlertWarning("first");
    root().showAlertWarning("second");
    ASSERT_EQ(topCount(), 4u);
    EXPECT_EQ(root()._clipTop->childAt(0)->name(), "alertSquare");
    auto alert = topAlert();
    EXPECT_EQ(textOf(alert, "title"), "Zibos Rururi");
    EXPECT_EQ(textOf(alert, "txt"), "second");
    EXPECT_FALSE(tapAndHear(alert->childByName("btnUnique")));
    EXPECT_EQ(topCount(), 0u);
}

TEST_F(PopUpAlertViewTest, OptionsWithoutCallbackCloseEverythingWithTheButtonSound) {
    root().showAlertWarning("message", orvex::PopUpOptions{}, std::string("Title"));
    auto alert = topAlert();
    EXPECT_EQ(textOf(alert, "title"), "Title");
    // Options that are present but empty already bring the sound; the call without options in the
    // test above stays silent.
    EXPECT_TRUE(tapAndHear(alert->childByName("btnUnique")));
    EXPECT_EQ(topCount(), 0u);
}

TEST_F(PopUpAlertViewTest, CallbackHearsTheTappedButtonAndThePopUpStaysUntilItCloses) {
    std::vector<std::string> tapped;
    orvex::PopUpOptions options;
    options.myType = "yesno";
    options.callback = [&tapped](runtime::Event& event) {
        auto* button = event.currentTargetAs<runtime::Node>();
        tapped.push_back(button->name());
        EXPECT_EQ(button->parent()->name(), "alert");
    };
    root().showAlertWarning("sure?", options);
    auto alert = topAlert();
    tap(alert->childByName("btn01"));
    tap(alert->childByName("btn00"));
    EXPECT_EQ(tapped, (std::vector<std::string>{"btn01", "btn00"}));
    // Both taps reached the callback and neither closed anything, the backdrop and the alert are
    // still there: with a callback set, closing is left to it.
    EXPECT_EQ(topCount(), 2u);
}

TEST_F(PopUpAlertViewTest, CloseButtonClearsTheWholeLayerWithoutTheCallback) {
    bool called = false;
    orvex::PopUpOptions options;
    options.callback = [&called](runtime::Event&) { called = true; };
    root().showAlertWarning("lower");
    root().showAlertWarning("upper", options);
    tap(topAlert()->childByName("btnClose"));
    EXPECT_FALSE(called);
    EXPECT_EQ(topCount(), 0u);
}

TEST_F(PopUpAlertViewTest, BackgroundKeyOfAnyValueSuppressesTheBackdrop) {
    orvex::PopUpOptions options;
    // Setting the option at all is what counts: even false leaves out the backdrop, and the alert
    // is then child 0.
    options.background = false;
    root().showAlertWarning("no dim", options);
    ASSERT_EQ(topCount(), 1u);
    EXPECT_EQ(root()._clipTop->childAt(0)->name(), "alert");
}

TEST_F(PopUpAlertViewTest, TextInputPopUpIsNamedAlertAndShowsItsInput) {
    orvex::PopUpOptions options;
    options.prompt = "name";
    root().showAlertWithTextInput("Add a friend", options, std::string("Friends"));
    ASSERT_EQ(topCount(), 2u);
    EXPECT_EQ(root()._clipTop->childAt(0)->name(), "square");
    auto alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->childByName("textInput")->visible());
    // The clip carries its view in a named field; field() gives a pointer to the stored
    // shared_ptr, hence the null check and the double dereference below.
    auto* popup = alert->field<std::shared_ptr<orvex::PopUpAlertView>>("popUp");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)->prompt, "name");
}

TEST_F(PopUpAlertViewTest, PopUpIsFittedToFourFifthsOfTheRectangleAndCentred) {
    root().showAlertWarning("fit");
    auto alert = topAlert();
    // The stage is 450 by 800, so the width is 0.8 * 450 = 360. The position is half of each side,
    // (225, 400), as the alert is placed by its centre.
    EXPECT_NEAR(alert->width(), 0.8 * 450, 0.5);
    EXPECT_DOUBLE_EQ(alert->x(), 225);
    EXPECT_DOUBLE_EQ(alert->y(), 400);
}

TEST_F(PopUpAlertViewTest, PopUpFollowsTheDeviceAfterAResize) {
    for (auto [width, height] : {std::pair{720, 1280}, std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        rt().stage().resize(width, height);
        advance(50);
        root().handleResize(true);
        // Takes away the previous round's pop-up, so that topAlert finds the one laid out for this
        // size: at 720 by 1280 a width of 576 around (360, 640).
        root()._clipTop->removeAllChildren();
        root().showAlertWarning("fit");
        auto alert = topAlert();
        ASSERT_TRUE(alert);
        EXPECT_NEAR(alert->width(), 0.8 * width, 0.5);
        EXPECT_DOUBLE_EQ(alert->x(), width / 2.0);
        EXPECT_DOUBLE_EQ(alert->y(), height / 2.0);
    }
}

TEST_F(PopUpAlertViewTest, RemoveTopPopupRemovesOnlyListedClipsStillThere) {
    root().showAlertWarning("one");
    root().showAlertWarning("two");
    auto upper = root()._clipTop->childAt(3);
    auto upperBackdrop = root()._clipTop->childAt(2);
    // Never added to the layer: the list may name clips that are not there, and they are passed
    // over.
    auto gone = std::make_shared<runtime::Clip>();
    root().onRemoveTopPopup({upper, upperBackdrop, gone});
    EXPECT_EQ(topCount(), 2u);
    EXPECT_EQ(textOf(topAlert(), "txt"), "one");
}

TEST_F(PopUpAlertViewTest, BackdropSwallowsTapsMeantForWhatLiesBeneath) {
    int beneath = 0;
    auto target = std::make_shared<runtime::Shape>();
    target->beginFill(0xFF0000);
    target->drawRect(0, 0, 450, 800);
    target->endFill();
    root().clipLoader->addChild(target);
    target->addListener(runtime::EventType::tap, [&beneath](runtime::Event&) { ++beneath; });
    // Proves that the target can be hit at all; without this tap the unchanged count under the
    // backdrop would prove nothing.
    tap(target);
    EXPECT_EQ(beneath, 1);
    root().createBlackBackground(*root()._clipTop);
    tap(target);
    EXPECT_EQ(beneath, 1);
}

TEST_F(PopUpAlertViewTest, ScenarioCompleteShowsBothNumbersAndItsOkClears) {
    // The argument is the scenario just finished: 7 appears as the old zone and 7 + 1 = 8 as the
    // new one.
    root().showAlertScenarioComplete(7);
    ASSERT_EQ(topCount(), 2u);
    auto popup = std::dynamic_pointer_cast<runtime::Clip>(root()._clipTop->childAt(1));
    EXPECT_EQ(textOf(popup, "oldZone.circle.txt"), "7");
    EXPECT_EQ(textOf(popup, "newZone.circle.txt"), "8");
    EXPECT_EQ(textOf(popup, "title"), root().lang("NEXT_SCENARIO_UNLOCK"));
    tap(popup->childByName("btnUnique"));
    EXPECT_EQ(topCount(), 0u);
}

} // namespace
} // namespace app::testing
