// Writes the seed corpus of the decoder's fuzzer: a few valid streams of
// frames as client and server exchange them. Run by hand after a change of
// the format; its output is committed under fuzz/corpus/decoder/.

#include "netclient/Codec.h"
#include "netclient/SystemMessages.h"
#include "netclient/TypedValue.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using netclient::TypedArray;
using netclient::TypedObject;

// Starts a frame with its kind under netclient::msg::kind; the builders below add their own fields
// to the result. Used alone, it gives a frame that has nothing but the kind, as for logout.
TypedObject named(std::string_view message) {
    TypedObject frame;
    frame.putText(netclient::msg::kind, std::string(message));
    return frame;
}

// Nests three levels deep: newUser sits in params, and params in the frame. Each inner object is
// filled completely before it is put into the one around it.
TypedObject loginRequest() {
    TypedObject newUser;
    newUser.putText("password", "seed");
    newUser.putText("lang", "es_ES");
    TypedObject params;
    params.putText("pl", "ORVEX");
    params.putObject("newUser", newUser);
    params.putBool("plLogin", true);
    // A negative value puts the sign of a 64-bit integer into the corpus.
    params.putLong("tokenExpires", -1);
    TypedObject frame = named(netclient::msg::login);
    frame.putText("user", "ana");
    frame.putText("password", "seed");
    frame.putText("zone", "rizarazAvad");
    frame.putObject("params", params);
    return frame;
}

TypedObject stepTurn() {
    TypedObject params;
    params.putByte("p", 1);
    params.putInt("r", 4);
    // Seven strings of seven characters each.
    params.putTextArray("s", {"*******", "*******", "*******", "*******", "*******", "0******", "01*****"});
    TypedObject frame = named(netclient::msg::extension);
    frame.putText("cmd", "step.turn");
    frame.putObject("params", params);
    frame.putInt("room", 2);
    return frame;
}

// The deepest nesting among the seeds: params holds the array scores, its one score holds the
// array lines, and that holds one line, itself an array of three cells. The cells run over r = 0,
// 1, 2 with c fixed at 2.
TypedObject stepScore() {
    TypedArray line;
    for (int r = 0; r < 3; ++r) {
        TypedObject cell;
        cell.putInt("r", r);
        cell.putInt("c", 2);
        line.add(cell);
    }
    TypedArray lines;
    lines.add(line);
    TypedObject score;
    score.putInt("points", 30);
    score.putInt("combo", 1);
    score.putArray("lines", lines);
    TypedArray scores;
    scores.add(score);
    TypedObject params;
    params.putInt("player", 0);
    params.putInt("zib", 3);
    params.putInt("total", 30);
    params.putArray("scores", scores);
    TypedObject frame = named(netclient::msg::extension);
    frame.putText("cmd", "step.score");
    frame.putObject("params", params);
    return frame;
}

// Besides nested objects and int arrays, this frame carries containers of length zero: the array
// "ben" and the room's own "vars".
TypedObject lobbyJoined() {
    TypedObject u;
    u.putInt("c", 250);
    u.putIntArray("p", {120, 2, 20});
    u.putIntArray("a", {3, 40});
    TypedObject vars;
    vars.putObject("u", u);
    vars.putDouble("userId", 1234567.0);
    vars.putArray("ben", TypedArray());
    TypedObject member;
    member.putInt("id", 5);
    member.putText("name", "ana");
    member.putInt("priv", 1);
    member.putObject("vars", vars);
    member.putInt("playerId", 0);
    member.putBool("player", false);
    member.putBool("spectator", false);
    TypedArray users;
    users.add(member);
    TypedObject room;
    room.putInt("id", 1);
    room.putText("name", "lobby");
    room.putText("group", "lobby");
    room.putBool("game", false);
    room.putInt("max", 500);
    room.putObject("vars", TypedObject());
    room.putArray("users", users);
    TypedObject frame = named(netclient::msg::roomJoined);
    frame.putObject("room", room);
    return frame;
}

// Brings in the short, the float, the long array and the double array, which no other builder here
// uses. -300 needs both bytes of a short, and 0.5 and 2.5 are exact in binary.
TypedObject everyScalar() {
    TypedObject frame = named("userVars");
    frame.putShort("s", -300);
    frame.putFloat("f", 0.5f);
    frame.putLongArray("g", {1, -2});
    frame.putDoubleArray("faceIds", {1.0, 2.5});
    frame.putTextArray("removed", {"$GS"});
    return frame;
}

// Joins the encoded frames in vector order with nothing added between them, since the fuzz target
// finds where a frame ends from the length in its header.
std::vector<std::uint8_t> stream(const std::vector<TypedObject>& frames) {
    std::vector<std::uint8_t> bytes;
    for (const TypedObject& frame : frames) {
        netclient::EncodeResult encoded = netclient::Codec::encodeFrame(frame);
        bytes.insert(bytes.end(), encoded.bytes.begin(), encoded.bytes.end());
    }
    return bytes;
}

// Replaces a file of the same name. Binary mode keeps byte 10 from being expanded on Windows, and
// the temporary stream closes the file at the end of the statement.
void write(const std::filesystem::path& dir, const std::string& name,
           const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " CORPUS_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Must come before the writes, because an ofstream does not create directories. An existing
    // directory is no error, so the program can be run again on the same corpus.
    std::filesystem::create_directories(dir);
    write(dir, "logout", stream({named(netclient::msg::logout)}));
    write(dir, "login-registration", stream({loginRequest()}));
    write(dir, "step-turn", stream({stepTurn()}));
    write(dir, "step-score", stream({stepScore()}));
    write(dir, "lobby-joined", stream({lobbyJoined()}));
    write(dir, "every-scalar", stream({everyScalar()}));
    // Five frames in one file, so that a replay has to go on from one frame to the next; the files
    // above hold one frame each.
    write(dir, "session",
          stream({loginRequest(), lobbyJoined(), stepTurn(), stepScore(), named("logoutOk")}));
    return 0;
}
