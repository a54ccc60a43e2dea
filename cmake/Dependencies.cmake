# Every third-party library comes from a Debian -dev package; this file turns
# each into one imported target so the layers link by name and never by path.
find_package(PkgConfig REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)

find_package(pugixml REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
# TLS beyond loopback, through Asio's SSL stream.
find_package(OpenSSL 1.1.1 REQUIRED)

# Standalone Asio is header-only and ships no CMake config.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(deps_asio INTERFACE)
target_include_directories(deps_asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
# Asio decides on aligned allocation from what the standard headers seen
# before it defined, so a file that included Asio first chose differently
# from the others and its per-thread memory cache freed with the wrong call.
# Set here, every file of every target sees one choice (C++17's aligned_alloc).
target_compile_definitions(deps_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED ASIO_HAS_STD_ALIGNED_ALLOC=1)
target_link_libraries(deps_asio INTERFACE Threads::Threads)
add_library(deps::asio ALIAS deps_asio)

add_library(deps::sdl2 ALIAS PkgConfig::SDL2)
add_library(deps::sdl2_mixer ALIAS PkgConfig::SDL2_MIXER)
add_library(deps::cairo ALIAS PkgConfig::CAIRO)
add_library(deps::pangocairo ALIAS PkgConfig::PANGOCAIRO)
add_library(deps::curl ALIAS PkgConfig::CURL)
add_library(deps::sqlite3 ALIAS PkgConfig::SQLITE3)
add_library(deps::sodium ALIAS PkgConfig::SODIUM)
add_library(deps::icu ALIAS PkgConfig::ICU)

if(ZIBOS_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZIBOS_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
