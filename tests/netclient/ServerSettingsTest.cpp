/*
 * Writes small XML settings files, has the client load them, and checks the events, log and
 * settings that result. A table of broken files drives one parameterised test, in which each must
 * end in a single failure event and a log line naming the cause. The other tests load good files
 * and look at the values kept. Settings can be read as soon as loadConfig() returns, while events
 * arrive later, through settle().
 */
#include "ClientFixture.h"

namespace netclient::test {
namespace {

struct SettingsCase {
    const char* name;
    const char* body; // nullptr: no file at all
    const char* logged;
};

// GoogleTest finds this function by argument lookup and uses it to show a failing case by name
// instead of dumping the struct's bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

// The port goes in as raw text, so it can be empty or no number at all, and extra adds whole
// elements just before the root closes.
std::string settingsWith(const std::string& port, const std::string& extra = {}) {
    return "<SrvNetConfig><ip>127.0.0.1</ip><port>" + port + "</port><zone>rizarazAvad</zone>" + extra +
           "</SrvNetConfig>";
}

class SettingsFailure : public ClientFixture, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFailure, RaisesFailureAloneWithALogLine) {
    if (GetParam().body) {
        writeSettings(GetParam().body);
    }
    recordAllEvents();
    client.loadConfig("srv-config.xml", true);
    settle();
    EXPECT_EQ(eventTypes(), std::vector<EventType>{EventType::ConfigLoadFailure});
    EXPECT_TRUE(logContains(std::string("ServerSettings >> load >> ")) && logContains(GetParam().logged))
        << testing::PrintToString(logLines);
    EXPECT_EQ(client.state(), ClientState::Closed);
}

// SettingsCase keeps bare pointers, so the built strings live at namespace scope, where their
// c_str() stays valid for the whole run.
const std::string portAbc = settingsWith("abc");
const std::string portZero = settingsWith("0");
// One past the highest port; 65535 itself is accepted further down.
const std::string portHigh = settingsWith("65536");
// Too large for 32 bits as well, so the digits must not wrap round into some valid port.
const std::string portHuge = settingsWith("99999999999");
const std::string portSigned = settingsWith("-80");
const std::string portTail = settingsWith("80x");
const std::string portEmpty = settingsWith("");
const std::string httpBad = settingsWith("9934", "<httpPort>http</httpPort>");
const std::string debugBad = settingsWith("9934", "<debug>maybe</debug>");

// The last argument turns each case's name into part of its test name, so the names must be unique
// and free of spaces. NotXml leaves its root element open, and EmptyIp holds one space, which
// counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFailure,
    testing::Values(SettingsCase{"MissingFile", nullptr, "file not found"},
                    SettingsCase{"NotXml", "<SrvNetConfig><ip>1.2.3.4</ip>", "srv-config.xml"},
                    SettingsCase{"WrongRoot", "<Config><ip>127.0.0.1</ip><port>9934</port></Config>",
                                 "no SrvNetConfig root"},
                    SettingsCase{"EmptyIp", "<SrvNetConfig><ip> </ip><port>9934</port></SrvNetConfig>",
                                 "ip is empty"},
                    SettingsCase{"PortNotANumber", portAbc.c_str(), "port is not a number"},
                    SettingsCase{"PortZero", portZero.c_str(), "port is not a number"},
                    SettingsCase{"PortAbove65535", portHigh.c_str(), "port is not a number"},
                    SettingsCase{"PortHuge", portHuge.c_str(), "port is not a number"},
                    SettingsCase{"PortNegative", portSigned.c_str(), "port is not a number"},
                    SettingsCase{"PortWithTail", portTail.c_str(), "port is not a number"},
                    SettingsCase{"PortEmpty", portEmpty.c_str(), "port is not a number"},
                    SettingsCase{"HttpPortNotANumber", httpBad.c_str(), "httpPort is not a number"},
                    SettingsCase{"DebugNotAFlag", debugBad.c_str(), "debug is neither"}),
    [](const auto& info) { return std::string(info.param.name); });

class SettingsLoaded : public ClientFixture {};

TEST_F(SettingsLoaded, ReadsEveryFieldAndRaisesSuccess) {
    // The spaces around ip and caFile are there to be trimmed, as the values compared below have
    // none.
    writeSettings("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SrvNetConfig>\n <ip> game.example </ip>\n"
                  " <port>9934</port>\n <zone>rizarazAvad</zone>\n <debug>true</debug>\n"
                  " <httpPort>8081</httpPort>\n <caFile> game-ca.pem </caFile>\n</SrvNetConfig>\n");
    recordAllEvents();
    client.loadConfig("srv-config.xml", false);
    EXPECT_TRUE(events.empty()) << "delivered inside the call";
    settle();
    EXPECT_EQ(eventTypes(), std::vector<EventType>{EventType::ConfigLoadSuccess});
    EXPECT_EQ(client.settings().ip, "game.example");
    EXPECT_EQ(client.settings().port, 9934);
    EXPECT_EQ(client.settings().zone, "rizarazAvad");
    EXPECT_TRUE(client.settings().debug);
    EXPECT_EQ(client.settings().httpPort, 8081);
    EXPECT_EQ(client.settings().caFile, "game-ca.pem");
}

TEST_F(SettingsLoaded, OptionalFieldsTakeTheirDefaults) {
    // The lowest port taken, zero being refused in the table above. None of debug, httpPort and
    // caFile is given.
    writeSettings(settingsWith("1"));
    client.loadConfig("srv-config.xml", false);
    EXPECT_EQ(client.settings().port, 1);
    EXPECT_FALSE(client.settings().debug);
    EXPECT_EQ(client.settings().httpPort, 8080);
    EXPECT_EQ(client.settings().caFile, "") << "the system's trust store";
}

TEST_F(SettingsLoaded, FailedReloadKeepsTheEarlierSettings) {
    writeSettings(settingsWith("65535"));
    client.loadConfig("srv-config.xml", false);
    // The file now fails on its port, so the 65535 read below can only come from the first load.
    writeSettings(settingsWith("nope"));
    client.loadConfig("srv-config.xml", false);
    EXPECT_EQ(client.settings().port, 65535);
}

} // namespace
} // namespace netclient::test
