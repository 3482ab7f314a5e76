/*
 * Holds the process-wide number and letter conventions and formats text by them. `Set` reduces a
 * culture's name to a decimal separator and a flag for the dotless i, and the formatting methods
 * read just these two.
 */
#include "platform/host/culture.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/host/unicode.h"

namespace Qwyn {
namespace {

// The C library's locales cannot serve here: most devices have only the user's own installed, and phones none.
constexpr std::string_view kDecimalCommaLanguages =
    "af az be bg bs ca cs da de el es et eu fi fr gl hr hu hy id is it ka kk ky lt lv mk nb nl nn no pl pt ro ru sk sl "
    "sq sr sv tr uk uz vi";
// Countries that write a point although their language is in the list above.
constexpr std::string_view kDecimalPointExceptions =
    "de-CH de-LI it-CH es-DO es-GT es-HN es-MX es-NI es-PA es-PE es-US";

char decimalSeparator = '.';
bool hasDotlessI = false;

/// All words of the list are `wordLength` long.
bool IsListed(std::string_view word, std::size_t wordLength, std::string_view list) {
    // The length check keeps fragments out: "d" would otherwise be found inside "da", and an empty
    // word at the very start.
    return word.size() == wordLength && list.find(word) != std::string_view::npos;
}

std::string Localised(std::string number) {
    std::ranges::replace(number, '.', decimalSeparator);
    return number;
}

std::string NonFinite(double value) { return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"; }

}  // namespace

void Culture::Set(std::string_view name) {
    const std::string_view language = name.substr(0, name.find('-'));
    // For "de-CH" the language "de" is listed, but so is the whole name among the exceptions, so
    // it gets a point. "de" or "de-AT" gets a comma.
    const bool hasComma = IsListed(language, 2, kDecimalCommaLanguages) && !IsListed(name, 5, kDecimalPointExceptions);
    decimalSeparator = hasComma ? ',' : '.';
    hasDotlessI = language == "tr" || language == "az";
}

void Culture::SetFromDevice() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // The library's list ends with an entry that has no language, so this also covers an empty
    // list. The culture then stays as it was.
    if (locales && locales->language) {
        Set(locales->country ? fmt::format("{}-{}", locales->language, locales->country) : locales->language);
    }
    SDL_free(locales);
}

char Culture::DecimalSeparator() { return decimalSeparator; }

std::string Culture::General(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::string number = fmt::format("{}", value);
    std::ranges::replace(number, 'e', 'E');
    return Localised(std::move(number));
}

std::string Culture::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Formatting alone would round an exact half to the even digit: 0.125 to two decimals would be
    // "0.12". Scaled, it is 12.5, which `std::round` makes 13, so the result is "0.13".
    const double scale = std::pow(10.0, decimals);
    // Adding zero turns a negative zero into a plain one.
    return Localised(fmt::format("{:.{}f}", std::round(value * scale) / scale + 0.0, decimals));
}

std::string Culture::ToLower(std::string_view text) {
    std::string lower;
    for (const char32_t letter : Unicode::Decode(text)) {
        lower += Unicode::Encode(hasDotlessI && letter == 'I' ? U'ı' : Unicode::ToLower(letter));
    }
    return lower;
}

}  // namespace Qwyn
