/*
 * Prints typed objects as one line of text and checks that values under secret keys are replaced.
 * describe() hands the printer a predicate that judges by key name, and the printer applies it
 * inside nested objects and arrays too. The tests therefore build such nests and search the
 * finished line for what must not be there.
 */
#include "netclient/TypedText.h"

#include "netclient/TypedValue.h"
#include "runtime/core/Redact.h"

#include <gtest/gtest.h>

namespace netclient {
namespace {

std::string describe(const TypedObject& o) {
    return TypedText::describe(o, runtime::Redact::isSecretKey);
}

TEST(TypedText, PrintsEveryKindOnOneLine) {
    TypedObject inner;
    inner.putByte("p", 1);
    TypedArray row;
    row.add(inner);
    row.add(TypedValue::ofBool(false));
    TypedObject o;
    o.putText("cmd", "step.turn");
    o.putTextArray("s", {"*", "0"});
    o.putLongArray("g", {5});
    o.putArray("rows", row);
    EXPECT_EQ(describe(o), R"({cmd: "step.turn", s: ["*", "0"], g: [5], rows: [{p: 1}, false]})");
}

// The debug traffic log prints whole frames: a login request carries the
// password at the top, inside "newUser", and tokens in its parameters.
TEST(TypedText, SecretsAreMaskedAtAnyDepth) {
    TypedObject newUser;
    newUser.putText("password", "hunter2-reg");
    newUser.putText("email", "");
    TypedObject params;
    params.putText("pl", "ORVEX");
    params.putObject("newUser", newUser);
    params.putText("accessToken", "EAAB-token");
    params.putText("signed", "4/auth-code");
    TypedArray list;
    // The same params now also sits inside an array, so the search covers that route as well as
    // the direct one.
    list.add(params);
    TypedObject frame;
    frame.putText("m", "login");
    frame.putText("user", "ana");
    frame.putText("password", "hunter2");
    frame.putObject("params", params);
    frame.putArray("deeper", list);

    const std::string line = describe(frame);

    // Searching for hunter2 also catches hunter2-reg, the password inside newUser, as it begins
    // with the same letters.
    for (const char* secret : {"hunter2", "EAAB-token", "4/auth-code"}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " leaked: " << line;
    }
    EXPECT_NE(line.find(R"(user: "ana")"), std::string::npos);
    EXPECT_NE(line.find(R"(pl: "ORVEX")"), std::string::npos);
    EXPECT_NE(line.find("password: <redacted>"), std::string::npos);
}

TEST(TypedText, SecretKeyHoldingAnObjectIsMaskedWhole) {
    // Masking goes by the outer key and stops there, so nothing of the inner object is printed,
    // not even its braces.
    TypedObject token;
    token.putText("value", "abc123");
    TypedObject o;
    o.putObject("token", token);
    EXPECT_EQ(describe(o), "{token: <redacted>}");
}

} // namespace
} // namespace netclient
