#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Copies text into a fixed UTF-16 field, cutting it so that the terminating
// zero always fits: "--------" into eight units keeps seven hyphens. The rest
// of the field is zero-filled so that written records carry no stale units.
template <std::size_t N>
void CopyUtf16Truncated(char16_t (&field)[N], std::u16string_view text) {
    static_assert(N > 0);
    std::size_t i = 0;
    for (; i + 1 < N && i < text.size() && text[i] != u'\0'; ++i) {
        field[i] = text[i];
    }
    for (; i < N; ++i) {
        field[i] = u'\0';
    }
}

// The text of a fixed field, up to its first zero or its end.
template <std::size_t N>
std::u16string_view Utf16FieldText(const char16_t (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != u'\0') {
        ++n;
    }
    return std::u16string_view(field, n);
}
