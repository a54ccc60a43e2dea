#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The texts of the one language file loaded at start-up, by key. A key the
// file lacks reads as the empty text.
class LanguageTable {
public:
    // Nothing when the text is not a language file (root `items`); the reason goes to `error`.
    static std::optional<LanguageTable> parse(std::string_view xml, std::string& error);

    // The file code for the device's first language, by the first rule that
    // matches (case-sensitive): "es-ES", "es-LA", "en-US" with "_" for "-";
    // "es_ES"; anything holding "es" is "es_LA", "en" is "en_US"; "ca",
    // "ca_ES", "ca-ES" are "ca"; the rest "en_US".
    static std::string fileCodeFor(std::string_view language);

    std::string text(std::string_view key) const;
    bool has(std::string_view key) const;
    std::size_t size() const { return texts_.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace app
