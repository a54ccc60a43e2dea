/*
 * Checks that the sound files the app names are present and begin like MP3 files. The names come
 * from two sources: the id lists in SoundIds, with .mp3 added, and the urls in musicList.xml,
 * which are first checked as paths. Only the first three bytes of a track are read, not the whole
 * of it.
 */
#include "app/SoundIds.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path soundsDir = std::filesystem::path(ZIBOS_DATA_ROOT) / "sounds";

// An encoder that failed half way leaves a file without a frame: an ID3 tag
// or an MPEG audio frame sync must open every track.
bool looksLikeMp3(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A missing file reads no bytes and ends here too, so this doubles as the check that it
    // exists.
    if (in.gcount() != sizeof head) {
        return false;
    }
    const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    // A frame starts with eleven set bits: 0xFF, then the top three of the next byte. 0xFB passes,
    // as 0xFB & 0xE0 is 0xE0.
    const bool frameSync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    return id3 || frameSync;
}

bool staysInsideSounds(const std::string& url) {
    const std::filesystem::path path(url);
    if (url.empty() || path.is_absolute() || url.find('\\') != std::string::npos ||
        url.find(':') != std::string::npos) {
        return false;
    }
    // Compared part by part, so "a..b.mp3" passes, but "x/../y.mp3" is refused although it would
    // end inside.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

TEST(SoundFilesTest, EveryEffectIsAnMp3InTheSoundsFolder) {
    std::vector<std::string> ids(app::SoundIds::effects.begin(), app::SoundIds::effects.end());
    ids.insert(ids.end(), app::SoundIds::tutorialEffects.begin(), app::SoundIds::tutorialEffects.end());
    for (const auto& id : ids) {
        const auto path = soundsDir / (id + ".mp3");
        EXPECT_TRUE(looksLikeMp3(path)) << path;
    }
}

TEST(SoundFilesTest, EveryVoiceIsAnMp3InBothVoiceFolders) {
    for (const char* folder : {"es", "en"}) {
        for (const char* id : app::SoundIds::voices) {
            const auto path = soundsDir / "voices" / folder / (std::string(id) + ".mp3");
            EXPECT_TRUE(looksLikeMp3(path)) << path;
        }
    }
}

TEST(SoundFilesTest, MusicListNamesDistinctTracksInsideTheSoundsFolder) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((soundsDir / "musicList.xml").c_str()));
    const pugi::xml_node music = document.child("music");
    ASSERT_TRUE(music.child("node")) << "the list names no track";
    std::set<std::string> urls;
    for (const pugi::xml_node node : music.children("node")) {
        const std::string url = node.attribute("url").value();
        // ASSERT, so that no path leading elsewhere is opened below. A node without a url gives an
        // empty string and stops here.
        ASSERT_TRUE(staysInsideSounds(url)) << url;
        EXPECT_TRUE(urls.insert(url).second) << "listed twice: " << url;
        EXPECT_TRUE(looksLikeMp3(soundsDir / url)) << url;
    }
}

} // namespace
