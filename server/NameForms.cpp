/*
 * Brings names to composed Unicode text before comparing, measuring or checking them, so a letter
 * with its accent counts the same whether it arrived as one code point or two. The three public
 * functions share composed() and keep no state.
 */
#include "server/NameForms.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace server {

namespace {

icu::UnicodeString composed(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    const auto text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // If ICU's normaliser is not available or fails, the text goes on uncomposed rather than being
    // lost.
    if (U_FAILURE(status)) {
        return text;
    }
    auto out = nfc->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

bool refused(UChar32 c) {
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string NameForms::key(std::string_view utf8) {
    // Folding may undo the composition of some characters: composed again.
    std::string folded;
    composed(utf8).foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(folded);
    std::string out;
    composed(folded).toUTF8String(out);
    return out;
}

std::size_t NameForms::length(std::string_view utf8) {
    const auto text = composed(utf8);
    return static_cast<std::size_t>(text.countChar32());
}

bool NameForms::printable(std::string_view utf8) {
    const auto text = composed(utf8);
    bool onlyBlank = true;
    // Steps by code point, so a surrogate pair is judged as one character.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const auto c = text.char32At(i);
        if (refused(c)) {
            return false;
        }
        onlyBlank = onlyBlank && (u_isUWhiteSpace(c) || u_charType(c) == U_SPACE_SEPARATOR);
    }
    // Empty text leaves onlyBlank true and is refused too.
    return !onlyBlank;
}

} // namespace server
