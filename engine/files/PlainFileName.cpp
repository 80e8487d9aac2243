/*
 * One template applies the same name rules to UTF-16 units and to bytes, in a single pass that
 * remembers the previous character to catch "..".
 */
#include "engine/files/PlainFileName.h"

namespace {
template <class Char>
bool IsPlain(std::basic_string_view<Char> name) {
    if (name.empty() || name.size() > kMaxPlainFileName) {
        return false;
    }
    if (name.size() == 1 && name[0] == Char('.')) {
        return false;
    }
    Char before = 0;
    for (Char c : name) {
        // A negative char becomes a very large value here, so UTF-8 bytes from 0x80 up pass.
        const auto u = static_cast<unsigned>(c);
        if (u < 0x20 || u == 0x7F || c == Char('/') || c == Char('\\') || c == Char(':') ||
            (c == Char('.') && before == Char('.'))) {
            return false;
        }
        before = c;
    }
    return true;
}
}  // namespace

bool IsPlainFileName(std::u16string_view name) { return IsPlain(name); }
bool IsPlainFileName(std::string_view name) { return IsPlain(name); }
