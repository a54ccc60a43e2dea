/*
 * Checks how the controller treats a server reply that carries an error: checkStatus returns false
 * and opens an alert, whose words come from the language table when the code has an entry and from
 * the reply otherwise. Each test builds its replies, closes the alert left by the reply before,
 * and looks at the texts on top of the app. The expected words are read from the English data
 * file, apart from the app's own table.
 */
#include "LanguageTable.h"
#include "ServerAppFixture.h"
#include "netclient/TypedValue.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace orvex::test {
namespace {

using netclient::TypedObject;
using netclient::TypedValue;

class ErrorEnvelopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = &app.newController();
        // The alerts take their words from the app's own table, so no test may start before it is
        // loaded.
        ASSERT_TRUE(app.runUntil([&] { return app.root().XMLLang != nullptr; }));
        std::ifstream file(std::filesystem::path(ZIBOS_DATA_ROOT) / "data" / "en_US.xml");
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        english = app::LanguageTable::parse(text.str(), error);
        ASSERT_TRUE(english) << error;
    }

    // The code is a TypedValue and not an int, so that a test can also send one of the wrong type.
    TypedObject failure(TypedValue code, std::string message = "server words") {
        TypedObject out;
        out.putBool("error", true);
        out.put("idMessage", std::move(code));
        out.putText("message", std::move(message));
        return out;
    }

    bool shows(const std::string& text) {
        const auto texts = app.topTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    ServerAppFixture app;
    SrvController* controller = nullptr;
    std::optional<app::LanguageTable> english;
};

TEST_F(ErrorEnvelopeTest, EveryCodeShowsItsLanguageEntry) {
    for (int code = 0; code <= 30; ++code) {
        const auto expected = english->text("msgServer" + std::to_string(code));
        ASSERT_FALSE(expected.empty()) << code;
        // Closes the alert of the code before, which could otherwise still be on top when shows()
        // looks.
        app.root().onRemoveTopPopup();
        EXPECT_FALSE(controller->checkStatus(failure(TypedValue::ofInt(code)))) << code;
        EXPECT_TRUE(shows(expected)) << code;
        EXPECT_FALSE(shows("server words")) << code;
    }
    EXPECT_EQ(english->text("msgServer15"), "Invitation has been canceled");
}

TEST_F(ErrorEnvelopeTest, ACodeWithoutAnEntryFallsBackToTheServersWords) {
    // The text "7" falls back although msgServer7 exists, because only a whole number counts as a
    // code. The last reply has neither code nor message: its error text is empty, yet an alert
    // opens.
    const std::pair<TypedObject, std::string> cases[] = {
        {failure(TypedValue::ofInt(31)), "server words"},
        {failure(TypedValue::ofInt(-1)), "server words"},
        {failure(TypedValue("7")), "server words"},
        {[] {
             TypedObject o;
             o.putBool("error", true);
             return o;
         }(),
         ""},
    };
    for (const auto& [answer, text] : cases) {
        app.root().onRemoveTopPopup();
        EXPECT_FALSE(controller->checkStatus(answer));
        EXPECT_EQ(controller->errorText(answer), text);
        EXPECT_FALSE(app.topTexts().empty()) << "an alert opens";
    }
}

TEST_F(ErrorEnvelopeTest, AnswersWithoutAnErrorShowNothing) {
    TypedObject noError;
    noError.putBool("error", false);
    noError.putInt("idMessage", 4);
    // An "error" sent as the text "true" is no boolean, so the reply counts as a success.
    TypedObject mistyped;
    mistyped.putText("error", "true");
    for (const auto& answer : {TypedObject(), noError, mistyped}) {
        app.root().onRemoveTopPopup();
        EXPECT_TRUE(controller->checkStatus(answer));
        EXPECT_TRUE(app.topTexts().empty());
    }
    EXPECT_FALSE(app.clientLogged("\"error\" absent")) << "an answer without \"error\" is a plain success";
}

} // namespace
} // namespace orvex::test
