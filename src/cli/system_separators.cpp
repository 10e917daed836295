#include "system_separators.h"

#ifdef _WIN32
#include <windows.h>

#include <array>

#include "text_encoding.h"
#else
#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>
#endif

namespace orvik::cli {

namespace {

#ifdef _WIN32

std::string LocaleText(LCTYPE what) {
    std::array<wchar_t, 16> text{};  // LOCALE_SDECIMAL and LOCALE_STHOUSAND hold at most 4
    const int length =
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text.data(), static_cast<int>(text.size()));
    if (length <= 1) {
        return "";
    }
    std::u16string utf16;
    for (int i = 0; i + 1 < length; ++i) {
        utf16 += static_cast<char16_t>(text[static_cast<std::size_t>(i)]);
    }
    return Utf8OfUtf16(utf16);
}

#else

// `text` of the character set `codeset` as UTF-8; empty where it cannot be converted.
std::string AsUtf8(const char* text, const char* codeset) {
    const std::string_view original(text);
    if (original.empty() || std::strcmp(codeset, "UTF-8") == 0 ||
        std::strcmp(codeset, "ANSI_X3.4-1968") == 0) {
        return std::string(original);
    }
    iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(*-reinterpret-cast,*-int-to-ptr)
        return "";
    }
    std::vector<char> in(original.begin(), original.end());
    std::vector<char> out(original.size() * 4 + 4);
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    constexpr auto kNotConverted = static_cast<std::size_t>(-1);  // iconv's (size_t) -1
    const std::size_t converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (converted == kNotConverted || inLeft != 0) {
        return "";
    }
    return {out.data(), out.size() - outLeft};
}

// The name the environment gives the numbers' category, in the C library's order.
std::string NamedRegion() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): one thread
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "";
}

#endif

}  // namespace

SystemRegion ReadSystemRegion() {
#ifdef _WIN32
    return {Separators(LocaleText(LOCALE_SDECIMAL), LocaleText(LOCALE_STHOUSAND)), std::nullopt};
#else
    SystemRegion region;
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has one thread
    if (std::setlocale(LC_ALL, "") == nullptr &&
        // The numbers' category may still exist on its own.
        std::setlocale(LC_NUMERIC, "") == nullptr) {  // NOLINT(concurrency-mt-unsafe)
        region.missing = NamedRegion();
    }
    const char* codeset = nl_langinfo(CODESET);  // NOLINT(concurrency-mt-unsafe)
    region.separators = Separators(AsUtf8(nl_langinfo(RADIXCHAR), codeset),  // NOLINT(*-mt-unsafe)
                                   AsUtf8(nl_langinfo(THOUSEP), codeset));   // NOLINT(*-mt-unsafe)
    return region;
#endif
}

}  // namespace orvik::cli
