/*
 * Works the login box by taps and typed text, from its first screen through the form to the login
 * or registration that follows. Frame 1 of the box is the start, frame 3 the form that login and
 * registration share, and frame 4 the choice of a nickname, so the tests read the frame to see
 * where the box stands. Whether a form was really sent shows in controllersMade_, the count of
 * controllers that the app has made.
 */
#include "LoginBoxController.h"
#include "orvex/views/AppFixture.h"
#include "runtime/display/InputEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStore.h"

#include <gtest/gtest.h>

namespace app::testing {
namespace {

// The login box of a first start (nothing stored), laid out and on frame 1.
class LoginBoxTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        start();
        ASSERT_GE(untilMatchScreen(), 0);
        ASSERT_GE(advanceUntil([this] { return laidOut() && box().visible(); }, 10000), 0);
        ASSERT_EQ(box().currentFrame(), 1);
    }

    runtime::Clip& box() { return *root()._loginBox; }
    std::shared_ptr<runtime::Node> part(std::string_view path) { return box().findPath(path); }
    std::string text(std::string_view path) { return textOf(root()._loginBox, path); }

    // The tap gives the field the focus, which clears its placeholder, so the typed text stands
    // alone. The text is queued like any input and needs some app time to arrive.
    void type(std::string_view field, const std::string& typed) {
        tap(part(field));
        rt().queueInput(runtime::InputEvent::typed(typed));
        advance(50);
    }

    void fillForm(const std::string& nick, const std::string& password) {
        type("nick", nick);
        type("pass", password);
        // The last tap lands outside both fields.
        tap(box().findPath("registerTab"));
    }

    // Gives false both when no alert is open and when the open one bears another text. The key is
    // looked up in the app's current language.
    bool alertShows(std::string_view key) {
        const auto alert = topAlert();
        return alert && textOf(alert, "txt") == root().lang(key);
    }
};

TEST_F(LoginBoxTest, RegisterOpensTheCreateFormAndCreateSendsARegistration) {
    // Something has to be in the store first, or its absence after the tap would prove nothing.
    root().SO->set("musicOn", false);
    tap(part("btnRegister"));
    EXPECT_EQ(box().currentFrame(), 3);
    EXPECT_TRUE(root().registerMode);
    EXPECT_TRUE(root().registerModeProccess);
    EXPECT_FALSE(root().SO->has("musicOn")) << "the Register tap clears the store";
    EXPECT_EQ(text("registerTab"), root().lang("REGISTER"));
    EXPECT_EQ(text("btnSendRegister.txt"), root().lang("CREATE"));
    EXPECT_EQ(text("nick"), root().lang("YOUR_NICK"));

    fillForm("Rosa", "s3cret-pw");
    tap(part("btnSendRegister"));
    // A registration has its controller as soon as the tap is done, whereas a plain login makes it
    // half a second later.
    EXPECT_EQ(controllersMade_, 1);
    EXPECT_TRUE(root().registerMode);
    EXPECT_EQ(root().par_userName, "Rosa");
    EXPECT_EQ(root().par_pwd, "s3cret-pw");
    EXPECT_EQ(root().par_lang, "en_US");
    EXPECT_EQ(root().par_zone, "rizarazAvad");
    EXPECT_EQ(root().SO->getText("u"), "Rosa");
    // The password has to reach par_pwd, but no line of the log may carry it.
    EXPECT_FALSE(loggedContains("s3cret-pw"));
}

// Placeholder texts are no nick and no password, in either form.
TEST_F(LoginBoxTest, AFormStillShowingItsPlaceholdersIsRefused) {
    struct Case {
        const char* button;
        const char* nick;
        const char* password;
    };
    // A null entry leaves that field untouched, with its placeholder. The cases leave both fields
    // alone in either form, then the password alone in the login form and the nick alone in the
    // registration form.
    const Case cases[] = {{"btnRegister", nullptr, nullptr},
                          {"btnLogin", nullptr, nullptr},
                          {"btnLogin", "Rosa", nullptr},
                          {"btnRegister", nullptr, "pw"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + (c.nick ? c.nick : "-") + " " +
                     (c.password ? c.password : "-"));
        tap(part(c.button));
        if (c.nick) {
            type("nick", c.nick);
        }
        if (c.password) {
            type("pass", c.password);
        }
        tap(part("btnSendRegister"));
        // Longer than the half second that a login waits before it makes its controller, so a form
        // that was wrongly let through would show in the count.
        advance(1000);
        EXPECT_TRUE(alertShows("FILL_NICKNAME_PASSWORD"));
        EXPECT_EQ(controllersMade_, 0);
        EXPECT_EQ(box().currentFrame(), 3) << "the form stays";
        // The cases share one box, so the alert is closed and Back leads to frame 1, where the
        // next case begins.
        root().onRemoveTopPopup();
        tap(part("btnBack"));
        ASSERT_EQ(box().currentFrame(), 1);
    }
}

TEST_F(LoginBoxTest, EnterAfterRegisterAndBackIsAPlainLoginHalfASecondLater) {
    // The visit to the registration form sets both registration flags. They must be off again when
    // the login form is sent, or the login would count as a registration.
    tap(part("btnRegister"));
    tap(part("btnBack"));
    EXPECT_EQ(box().currentFrame(), 1);
    EXPECT_EQ(text("btnLogin.txt"), root().lang("LOGIN")) << "Back sets the texts again";
    tap(part("btnLogin"));
    EXPECT_EQ(text("btnSendRegister.txt"), root().lang("ENTER"));
    EXPECT_EQ(text("registerTab"), root().lang("LOGIN"));
    fillForm("Rosa", "pw-rosa");
    tap(part("btnSendRegister"));
    EXPECT_FALSE(root().registerMode);
    EXPECT_FALSE(root().registerModeProccess);
    EXPECT_EQ(root().platform, "ORVEX");
    // No controller 400 ms after the tap and one at 600 ms: the delay of half a second is tested
    // from both sides.
    advance(400);
    EXPECT_EQ(controllersMade_, 0);
    advance(200);
    EXPECT_EQ(controllersMade_, 1);
    EXPECT_EQ(root().SO->getText("u"), "Rosa");
    advance(1000);
    EXPECT_DOUBLE_EQ(box().alpha(), 0);
    EXPECT_DOUBLE_EQ(box().x(), -1000);
}

TEST_F(LoginBoxTest, FocusClearsAPlaceholderAndAnEmptyFieldGetsItBack) {
    tap(part("btnLogin"));
    tap(part("nick"));
    EXPECT_EQ(text("nick"), "");
    tap(part("pass"));
    EXPECT_EQ(text("nick"), root().lang("YOUR_NICK"));
    EXPECT_EQ(text("pass"), "");
}

TEST_F(LoginBoxTest, AnEmptyPasswordShowsItsPlaceholderAsWordsAndTypingHidesIt) {
    tap(part("btnLogin"));
    auto pass = std::dynamic_pointer_cast<runtime::TextField>(part("pass"));
    ASSERT_TRUE(pass);
    // text() gives the content and displayText() what the field shows. A typed password may appear
    // in the first only, while the placeholder must be readable in the second.
    EXPECT_EQ(pass->displayText(), root().lang("PASSWORD")) << "not bullets";
    type("pass", "s3cret");
    EXPECT_EQ(pass->text(), "s3cret");
    EXPECT_EQ(pass->displayText().find("s3cret"), std::string::npos) << "typed, it is hidden";
    // The field is emptied while it still has the focus; the tap on nick takes the focus away and
    // so brings the placeholder back.
    pass->setText("");
    tap(part("nick"));
    EXPECT_EQ(pass->displayText(), root().lang("PASSWORD")) << "emptied, the placeholder is back";
}

TEST_F(LoginBoxTest, WithoutANetworkTheLoginTapOpensNothing) {
    device().setOffline(true);
    tap(part("btnLogin"));
    EXPECT_EQ(box().currentFrame(), 1);
    device().setOffline(false);
    // The same tap works once the device is online again, so it was the network that held it back.
    tap(part("btnLogin"));
    EXPECT_EQ(box().currentFrame(), 3);
}

TEST_F(LoginBoxTest, RememberPlaysItsToggle) {
    auto toggle = std::dynamic_pointer_cast<runtime::Clip>(part("sliceRemember"));
    ASSERT_TRUE(toggle);
    const int before = toggle->currentFrame();
    tap(toggle);
    EXPECT_NE(toggle->currentFrame(), before);
}

TEST_F(LoginBoxTest, TheNicknameFormSlidesInAndARefusalBringsTheBoxBackLoggedOut) {
    // Puts the box straight on the nickname frame, so the form can be tested without a login
    // before it.
    box().stopAt(4);
    root().initNickRegister();
    EXPECT_EQ(text("txtWelcome"), root().lang("REGISTER_TITLE"));
    EXPECT_EQ(text("txtChoose"), root().lang("REGISTER_CAPTION"));
    EXPECT_FALSE(root()._logo->visible());
    advance(1000);
    EXPECT_DOUBLE_EQ(box().alpha(), 1);
    // The middle of the box must meet the middle of the device: a box 400 wide on a device 480
    // wide would stand at x 40.
    EXPECT_NEAR(box().x() + box().width() / 2, root().deviceRect().width / 2, 0.5);

    // Builds the state of a login under way, with the flag on, the name stored and the box faded
    // out. showLoginBoxAgain has to undo all three.
    root().IS_LOGGED = true;
    root().SO->set("u", "Rosa");
    box().setAlpha(0);
    root().showLoginBoxAgain();
    EXPECT_FALSE(root().IS_LOGGED);
    EXPECT_FALSE(root().SO->has("u"));
    advance(1000);
    EXPECT_DOUBLE_EQ(box().alpha(), 1);
    EXPECT_EQ(box().currentFrame(), 4) << "on the frame where it stood";
}

TEST_F(LoginBoxTest, AFirstTimeLoginLogsInAgainWithoutRegistration) {
    // Switched on first, so that finding it off afterwards is the work of onLoginForTheFirstTime.
    root().registerMode = true;
    root().onLoginForTheFirstTime();
    EXPECT_TRUE(root().IS_LOGGED);
    EXPECT_FALSE(root().registerMode);
    EXPECT_FALSE(box().visible());
    EXPECT_EQ(controllersMade_, 1);
}

// As soon as the box shows at the first layout, not a moment later.
TEST_F(AppFixture, NothingLoadsBesideTheFinishedLoginBox) {
    start();
    // The wait ends as soon as the box is visible, and the loading text is read at that moment.
    // Any more app time in between would let a late hiding pass unnoticed.
    ASSERT_GE(advanceUntil([this] { return root()._loginBox->visible(); }, 20000), 0);
    EXPECT_FALSE(root()._loadingText->visible());
}

} // namespace
} // namespace app::testing
