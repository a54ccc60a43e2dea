/*
 * Lists the base names of the app's sounds as compile-time arrays in a struct that has no state
 * and no methods. A reader walks an array and adds folder and extension itself, so an entry holds
 * neither. The same strings serve as keys at the places that play a sound: the root class asks for
 * "buttonTap" and "success1" by these exact spellings, so renaming an entry means changing the
 * file on disk and those calls too.
 */
#pragma once

#include <array>

namespace app {

// The effects and voices the app preloads at start, by file name without
// ".mp3": effects in sounds/, voices in sounds/voices/es and sounds/voices/en.
// The shipped-data checks read the same lists, so a missing file shows up
// there and not only as a silent effect.
struct SoundIds {
    // The array's length and element type are deduced from the list, so an added or removed line
    // needs no other edit here. The elements are plain const char pointers: == between two of them
    // compares addresses, so compare through std::string or std::string_view.
    static constexpr std::array effects{"608418desconexion",
                                        "invisibleSpell",
                                        "successChime",
                                        "windGust",
                                        "zeroGravity",
                                        "spareEffect2",
                                        "teleportOut",
                                        "teleportIn",
                                        "inkshot",
                                        "convertAllSpell",
                                        "convertSpell",
                                        "spareEffect1",
                                        "scaleNote",
                                        "buttonTap",
                                        "tada",
                                        "success1",
                                        "success2",
                                        "fartSpell",
                                        "killSpell",
                                        "explosion",
                                        "nooo",
                                        "countdownStart",
                                        "captureSeat0",
                                        "captureSeat1",
                                        "roomsTournamentsMenu",
                                        "knock3",
                                        "knock4",
                                        "knock7"};
    // Not preloaded: the tutorial match loads these when it first plays them.
    static constexpr std::array tutorialEffects{"tutorialChime1", "tutorialChime2", "cheering"};
    // One list serves both language folders, so a name added here needs a recording in Spanish and
    // one in English. Near twins such as "yees", "yess" and "yesYes" are separate entries, each
    // with its own file.
    static constexpr std::array voices{"why",
                                       "comeOn",
                                       "dao",
                                       "dontDoThat",
                                       "giveMeMore",
                                       "gogogo",
                                       "jajaje",
                                       "jiji",
                                       "just1More",
                                       "lalala",
                                       "nonono",
                                       "ohNo",
                                       "ohYeah",
                                       "thatsAmazing",
                                       "thatsGreat",
                                       "thatsPerfect",
                                       "tryingToWin",
                                       "uMakeMeFeelInLove",
                                       "uPlayLikeABaby",
                                       "uRMyBestFriend",
                                       "uRNotAZib",
                                       "uRTheBest",
                                       "wellDone",
                                       "whatRUdoing",
                                       "yees",
                                       "yess",
                                       "yesYes"};
};

} // namespace app
