/*
 * Takes the player through the login box and turns what is typed there into the root object's
 * login fields, which the next server controller then works from. openForm puts both log-in and
 * registration on frame 3 and records the choice in form_, and the shared send button branches on
 * it. Enter slides the box away and makes the controller after a delay, while registration makes
 * it at once. attemptOut_ holds back a second send until openForm, onBackLogin or
 * showLoginBoxAgain clears it. Listeners and the delayed call are registered under this object, so
 * the root's box and scheduler must still exist when it is destroyed.
 */
#include "LoginBoxController.h"

#include "OAuth2Google.h"
#include "ZiboMobileiOS.h"
#include "orvex/controllers/SrvController.h"
#include "orvex/utils/constants/Platforms.h"
#include "runtime/core/EventType.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/store/LocalStore.h"

#include <array>
#include <cctype>

namespace app {

namespace {

constexpr std::string_view logClass = "LoginBoxController";
// The wait between a tap on Enter and the new controller, during which the box starts to slide
// away.
constexpr std::int64_t enterDelayMs = 500;
// The server zone a registration logs in to.
constexpr std::string_view registrationZone = "rizarazAvad";

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char may hold for bytes above 127.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

LoginBoxController::LoginBoxController(ZiboMobileiOS& root)
    : root_(root) {}

// The delayed login captures a bare this, so it is cancelled before the object goes. The names
// below are the nodes that setListeners, armForm and initNickRegister listen on; a node wired
// there later belongs in this list too.
LoginBoxController::~LoginBoxController() {
    root_.runtime().scheduler().cancelAll(this);
    constexpr std::array names = {"btnLogin", "btnRegister", "btnFacebook",     "sliceRemember", "nick",
                                  "pass",     "btnBack",     "btnSendRegister", "btnSendNewUser"};
    for (const char* name : names) {
        if (auto node = root_._loginBox->findPath(name)) {
            node->removeListenersOf(this);
        }
    }
}

// Gives null both when the path finds nothing and when the node found is not a text field, so
// callers test the result before use.
std::shared_ptr<runtime::TextField> LoginBoxController::field(std::string_view name) const {
    return std::dynamic_pointer_cast<runtime::TextField>(root_._loginBox->findPath(name));
}

void LoginBoxController::setListeners() {
    auto& box = *root_._loginBox;
    auto wire = [&](std::string_view name, std::string_view type, void (LoginBoxController::*handler)()) {
        if (auto button = box.findPath(name)) {
            button->setChildrenTappable(false);
            button->addListener(type, this, handler);
        }
    };
    wire("btnFacebook", runtime::EventType::press, &LoginBoxController::onFacebookPress);
    wire("btnRegister", runtime::EventType::tap, &LoginBoxController::onRegisterTap);
    wire("sliceRemember", runtime::EventType::tap, &LoginBoxController::onSliceRemember);
    wire("btnLogin", runtime::EventType::tap, &LoginBoxController::onLoginTap);
}

void LoginBoxController::onFacebookPress() {
    root_.onLoginWithFacebook(true);
}

// ---- frame 3: the nick and password form --------------------------------

void LoginBoxController::onLoginTap() {
    if (!root_.checkConnection()) {
        runtime::Log::info(logClass, "onLoginTap", "no network; the login form stays closed");
        return;
    }
    showAlertLogin();
}

void LoginBoxController::showAlertLogin() {
    root_.SO->clear();
    openForm(Form::Login, "ENTER", "LOGIN");
    root_.playSound("buttonTap");
}

void LoginBoxController::onRegisterTap() {
    root_.SO->clear();
    // While registerModeProccess is set, onLogin shows no interstitial. onCloseLoginDialog clears
    // both flags when the player logs in with an existing nick instead.
    root_.registerMode = true;
    root_.registerModeProccess = true;
    onRegisterModeSelection();
}

void LoginBoxController::onRegisterModeSelection(std::optional<int> option) {
    // An absent option and option 1 both fall through to the form below; 0 or 2, for example, goes
    // to Google. That branch leaves form_ and the frame as they are and makes no server
    // controller.
    if (option && *option != 1) {
        root_.platform = orvex::Platforms::GOOGLE;
        root_.SO->set("googleCred", true);
        const auto& stage = root_.runtime().stage();
        // shared_from_this needs the root object to be owned by a shared_ptr already; otherwise it
        // throws.
        root_.newOAuth2Google().init(root_.shared_from_this(),
                                     runtime::Rect::of(0, 0, stage.stageWidth(), stage.stageHeight()));
        return;
    }
    root_.platform = "ORVEX";
    openForm(Form::Register, "CREATE", "REGISTER");
}

void LoginBoxController::openForm(Form form, std::string_view sendKey, std::string_view titleKey) {
    auto& box = *root_._loginBox;
    // The frame comes first, since the fields looked up below belong to frame 3. The two forms
    // differ there just in their captions and in form_.
    box.stopAt(3);
    form_ = form;
    attemptOut_ = false;
    if (auto nick = field("nick")) {
        nick->setText(root_.lang("YOUR_NICK"));
    }
    if (auto pass = field("pass")) {
        showPlaceholder(*pass);
    }
    if (auto send = field("btnSendRegister.txt")) {
        send->setText(root_.lang(sendKey));
    }
    if (auto title = field("registerTab")) {
        title->setText(root_.lang(titleKey));
    }
    armForm();
}

// Runs each time a form opens, so it counts on a repeated addListener having no further effect.
void LoginBoxController::armForm() {
    for (const char* name : {"nick", "pass"}) {
        if (auto input = field(name)) {
            input->addListener(runtime::EventType::focusIn, this, &LoginBoxController::onFieldFocusIn);
            input->addListener(runtime::EventType::focusOut, this, &LoginBoxController::onFieldFocusOut);
        }
    }
    auto& box = *root_._loginBox;
    if (auto back = box.findPath("btnBack")) {
        back->setChildrenTappable(false);
        back->addListener(runtime::EventType::tap, this, &LoginBoxController::onBackLogin);
    }
    if (auto send = box.findPath("btnSendRegister")) {
        send->setChildrenTappable(false);
        send->addListener(runtime::EventType::tap, this, &LoginBoxController::onSendRegisterTap);
    }
}

// Serves both for showing the placeholder and for recognising it, so the two must go on using the
// same texts. A field with a name other than "pass" gets the nick's text.
std::string LoginBoxController::placeholderOf(const runtime::TextField& input) const {
    return root_.lang(input.name() == "pass" ? "PASSWORD" : "YOUR_NICK");
}

void LoginBoxController::showPlaceholder(runtime::TextField& input) const {
    input.setText(placeholderOf(input));
    // The placeholder reads as words, not as a password already typed.
    if (input.name() == "pass") {
        input.setKind(runtime::TextKind::Input);
    }
}

void LoginBoxController::onFieldFocusIn(runtime::Event& event) {
    auto* input = event.currentTargetAs<runtime::TextField>();
    // Text the player typed earlier stays when the field regains focus; just the placeholder is
    // cleared. The password kind is set at that moment, so what is typed next is masked.
    if (input != nullptr && input->text() == placeholderOf(*input)) {
        input->setText("");
        if (input->name() == "pass") {
            input->setKind(runtime::TextKind::Password);
        }
    }
}

void LoginBoxController::onFieldFocusOut(runtime::Event& event) {
    auto* input = event.currentTargetAs<runtime::TextField>();
    if (input != nullptr && input->text().empty()) {
        showPlaceholder(*input);
    }
}

// A missing field also gives an empty string, which fieldsFilled then treats as not filled in. A
// nick identical to the placeholder text counts as empty as well.
std::string LoginBoxController::typed(std::string_view name) const {
    const auto input = field(name);
    if (!input || input->text() == placeholderOf(*input)) {
        return {};
    }
    return input->text();
}

bool LoginBoxController::fieldsFilled() {
    if (!typed("nick").empty() && !typed("pass").empty()) {
        return true;
    }
    root_.showAlertWarning(root_.lang("FILL_NICKNAME_PASSWORD"), std::nullopt, root_.lang("ERROR_TITLE"));
    return false;
}

void LoginBoxController::onSendRegisterTap() {
    // The box is still on screen while it slides, so a second tap on Enter can arrive. Without
    // this check it would schedule a second controller.
    if (attemptOut_) {
        runtime::Log::info(logClass, "onSendRegisterTap", "a login is under way; ignored");
        return;
    }
    // With Form::None neither branch applies and the tap does nothing.
    if (form_ == Form::Login) {
        onCloseLoginDialog();
    } else if (form_ == Form::Register) {
        sendRegister();
    }
}

void LoginBoxController::onCloseLoginDialog() {
    if (!fieldsFilled()) {
        return;
    }
    // The values are copied at the tap, so later changes to the fields do not alter this attempt.
    root_.par_userName = typed("nick");
    root_.par_pwd = typed("pass");
    auto& tweens = root_.runtime().tweens();
    tweens.to(root_._loginBox, 1, runtime::TweenProps().x(-1000).alpha(0));
    const auto device = root_.deviceRect();
    // The text starts far to the right and slides in to the middle of the device, a little under
    // the logo: with the logo at y 100 and 200 high, it sits at 100 + 1.25 * 200 = 350.
    root_._loadingText->setPosition(2500, root_._logo->y() + 1.25 * root_._logo->height());
    root_._loadingText->setVisible(true);
    tweens.to(root_._loadingText, 1, runtime::TweenProps().x(device.width / 2));
    root_.platform = "ORVEX";
    root_.registerMode = false;
    root_.registerModeProccess = false;
    root_.loginFacebookMode = false;
    attemptOut_ = true;
    // Passing this as the owner lets the destructor cancel the call. The login is stored before
    // the controller is made, as in sendRegister.
    root_.runtime().callLater(
        enterDelayMs,
        [this] {
            storeCredentials();
            root_.newSrvController();
        },
        this);
}

void LoginBoxController::sendRegister() {
    if (!fieldsFilled()) {
        return;
    }
    root_.platform = "ORVEX";
    root_.registerMode = true;
    root_.par_userName = typed("nick");
    root_.par_pwd = typed("pass");
    // Emptied so that values left from an earlier attempt do not go with this registration, whose
    // form asks for a nick and password alone.
    root_.par_email.clear();
    root_.par_bday.clear();
    std::string language = root_.LANGUAGE;
    // The first dash becomes an underscore, so "en-US" turns into "en_US"; a code without a dash
    // passes unchanged.
    if (const auto dash = language.find('-'); dash != std::string::npos) {
        language[dash] = '_';
    }
    root_.par_lang = language;
    root_.par_zone = registrationZone;
    storeCredentials();
    root_.newSrvController();
}

void LoginBoxController::storeCredentials() {
    root_.rememberLogin(root_.par_userName, root_.par_pwd);
}

void LoginBoxController::onBackLogin() {
    // Form::None also makes registrationFormOpen false again. The box returns to frame 1 before
    // setListeners looks up that frame's buttons.
    form_ = Form::None;
    attemptOut_ = false;
    root_._loginBox->stopAt(1);
    root_.onLangLoaded();
    setListeners();
}

void LoginBoxController::onSliceRemember() {
    if (auto toggle = std::dynamic_pointer_cast<runtime::Clip>(root_._loginBox->findPath("sliceRemember"))) {
        toggle->play();
    }
}

// ---- frame 4: the new player's nickname ---------------------------------

void LoginBoxController::initNickRegister() {
    auto& box = *root_._loginBox;
    if (auto welcome = field("txtWelcome")) {
        welcome->setText(root_.lang("REGISTER_TITLE"));
    }
    if (auto choose = field("txtChoose")) {
        choose->setText(root_.lang("REGISTER_CAPTION"));
    }
    if (auto send = box.findPath("btnSendNewUser")) {
        send->setChildrenTappable(false);
        send->addListener(runtime::EventType::tap, this, &LoginBoxController::sendNewUser);
    }
    slideBoxBackIn();
    root_._loadingText->setVisible(false);
    root_._logo->setVisible(false);
}

void LoginBoxController::sendNewUser() {
    root_._loadingText->setVisible(true);
    root_._logo->setVisible(true);
    root_.onRemoveTopPopup();
    const auto nick = field("txtNick");
    if (!root_._srv || !nick) {
        runtime::Log::warn(logClass, "sendNewUser", "no controller or no nick field; nothing sent");
        return;
    }
    // The nickname goes out in lower case: "Zibo9" is sent as "zibo9".
    root_._srv->sendNewUser(lowerCase(nick->text()));
}

// ---- the server's outcomes ----------------------------------------------

void LoginBoxController::slideBoxBackIn() {
    const auto device = root_.deviceRect();
    auto& box = root_._loginBox;
    root_.runtime().tweens().to(box, 1,
                                runtime::TweenProps().x(device.width / 2 - box->width() / 2).alpha(1));
}

void LoginBoxController::onLogin() {
    // An interstitial appears only when nothing lies on the top layer, the login box is hidden and
    // neither a registration nor the tutorial is running, so it never interrupts one of those.
    const bool quiet = root_._clipTop->numChildren() == 0 && !root_._loginBox->visible() &&
                       !root_.registerModeProccess && !root_.TUTORIAL_MODE;
    if (quiet) {
        root_.showInterstitialAds();
    }
    root_.IS_LOGGED = true;
}

void LoginBoxController::onLoginForTheFirstTime() {
    if (root_.platform == "FACEBOOK") {
        root_.SO->set("facebookLink", true);
    }
    root_._loginBox->setVisible(false);
    root_.IS_LOGGED = true;
    // Cleared before the new controller is made, so that this one starts as a login and not as
    // another registration.
    root_.registerMode = false;
    root_.newSrvController();
}

void LoginBoxController::showLoginBoxAgain() {
    root_.SO->clear();
    // A refused login is no login: the next layout must show the box, and the
    // form as the player left it takes the next attempt.
    root_.IS_LOGGED = false;
    attemptOut_ = false;
    root_._loginBox->setVisible(true);
    root_._loadingText->setVisible(false);
    slideBoxBackIn();
}

} // namespace app
