#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {
class Event;
class Node;
class TextField;
} // namespace runtime

namespace app {

class ZiboMobileiOS;

// The taps and forms of the login box on the start-up layer: the choice of
// frame 1, the nick and password form of frame 3 (log in or register), the
// new player's nickname of frame 4, and what the box does when the server
// accepts or refuses a login. Every attempt it starts is a new controller of
// the root object, which reads the login fields of the root object.
class LoginBoxController {
public:
    explicit LoginBoxController(ZiboMobileiOS& root);
    ~LoginBoxController();
    LoginBoxController(const LoginBoxController&) = delete;
    LoginBoxController& operator=(const LoginBoxController&) = delete;

    // Frame 1's taps; adding them again has no further effect.
    void setListeners();

    void onFacebookPress();
    void onLoginTap();
    void showAlertLogin();
    void onRegisterTap();
    // Without an option, or with the second, the own-account registration
    // form; another option is the Google sign-in. Register gives none.
    void onRegisterModeSelection(std::optional<int> option = std::nullopt);
    void onBackLogin();
    void onSliceRemember();
    // The send button of frame 3: Enter in the login form, Create in the registration form.
    void onSendRegisterTap();
    void onCloseLoginDialog();
    void sendRegister();

    // Frame 4: the new player's nickname.
    void initNickRegister();
    void sendNewUser();

    // The server's outcomes.
    void onLogin();
    void onLoginForTheFirstTime();
    void showLoginBoxAgain();

    bool registrationFormOpen() const { return form_ == Form::Register; }

private:
    enum class Form { None, Login, Register };

    void openForm(Form form, std::string_view sendKey, std::string_view titleKey);
    void armForm();
    void onFieldFocusIn(runtime::Event& event);
    void onFieldFocusOut(runtime::Event& event);
    // The field's text, or empty while it shows its placeholder.
    std::string typed(std::string_view name) const;
    std::string placeholderOf(const runtime::TextField& field) const;
    void showPlaceholder(runtime::TextField& field) const;
    bool fieldsFilled();
    void storeCredentials();
    void slideBoxBackIn();
    std::shared_ptr<runtime::TextField> field(std::string_view name) const;

    ZiboMobileiOS& root_;
    Form form_ = Form::None;
    // From Enter until the server's answer: the box slides away meanwhile.
    bool attemptOut_ = false;
};

} // namespace app
