/*
 * Shortens a count to its leading three digits and a letter for its power of a thousand, by
 * cutting the decimal text instead of dividing.
 */
#include "game/counter_text.h"

#include <algorithm>
#include <string_view>

#include "platform/host/culture.h"

std::string DxFormatNumber::FormatNumber(std::uint32_t n) {
    constexpr std::size_t kShownDigits = 3;
    constexpr std::string_view kLetters = " KMB";

    std::string text = std::to_string(n);
    const std::size_t thousands = (text.size() - 1) / 3;
    if (thousands == 0) return text;

    // 12345678 has 8 digits, so thousands is 2 and wholeDigits is 2: "123" becomes "12.3M". For
    // 100000 wholeDigits is 3, which keeps the zeros: "100K".
    const std::size_t wholeDigits = text.size() - thousands * 3;
    text.resize(kShownDigits);
    while (text.size() > wholeDigits && text.back() == '0') text.pop_back();
    if (text.size() > wholeDigits) text.insert(wholeDigits, 1, Qwyn::Culture::DecimalSeparator());
    return text + kLetters[thousands];
}

std::string DxFormatNumber::FormatNumber(std::int32_t n) {
    return FormatNumber(static_cast<std::uint32_t>(std::max(n, 0)));
}

std::string CounterText(std::int32_t count) { return "x" + DxFormatNumber::FormatNumber(count); }
