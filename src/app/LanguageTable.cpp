/*
 * Turns the XML of one language file into a key-to-text map and picks the file code that suits a
 * device language. Lookups afterwards work on the map alone, which owns copies of all keys and
 * texts.
 */
#include "LanguageTable.h"

#include <pugixml.hpp>

namespace app {

std::optional<LanguageTable> LanguageTable::parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    // No entity or doctype processing: the file is data, nothing in it is fetched or expanded.
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;
    const auto parsed = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        error = parsed.description();
        return std::nullopt;
    }
    const auto root = doc.child("items");
    if (!root) {
        error = "no items element";
        return std::nullopt;
    }
    LanguageTable table;
    // Each child element's name is its key. When a key occurs twice the later text wins, and an
    // element without text is stored as empty.
    for (const auto& item : root.children()) {
        if (item.type() == pugi::node_element) {
            table.texts_.insert_or_assign(item.name(), item.text().get());
        }
    }
    return table;
}

std::string LanguageTable::fileCodeFor(std::string_view language) {
    if (language == "es-ES" || language == "es-LA" || language == "en-US") {
        std::string code(language);
        code[2] = '_';
        return code;
    }
    if (language == "es_ES") {
        return "es_ES";
    }
    // The exact codes must be tested before this: "es-ES" would otherwise end as "es_LA". What is
    // left, such as "es-MX", belongs here.
    if (language.find("es") != std::string_view::npos) {
        return "es_LA";
    }
    if (language.find("en") != std::string_view::npos) {
        return "en_US";
    }
    if (language == "ca" || language == "ca_ES" || language == "ca-ES") {
        return "ca";
    }
    return "en_US";
}

std::string LanguageTable::text(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

// Tells an absent key from one stored with an empty text, which text() cannot.
bool LanguageTable::has(std::string_view key) const {
    return texts_.find(key) != texts_.end();
}

} // namespace app
