// orvik-calc: the window's calculation on the command line (see command_line.h).
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "system_separators.h"
#include "wording.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "text_encoding.h"
#endif

namespace {

#ifdef _WIN32

// To the console as UTF-16 (whatever its code page), elsewhere (a pipe, a file) the UTF-8
// bytes as they are.
bool Write(DWORD which, std::string_view text) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode) != 0) {
        // In pieces, as older consoles take no more than 64 KiB at once; a piece does not
        // end between the two halves of a surrogate pair.
        const std::u16string wide = orvik::Utf16OfUtf8(text);
        constexpr std::size_t kPiece = 8192;
        for (std::size_t done = 0; done < wide.size();) {
            std::size_t piece = std::min(wide.size() - done, kPiece);
            if (piece == kPiece && wide[done + piece - 1] >= 0xD800 &&
                wide[done + piece - 1] <= 0xDBFF) {
                --piece;
            }
            DWORD written = 0;
            if (WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(piece), &written,
                              nullptr) == 0 ||
                written == 0) {
                return false;
            }
            done += written;
        }
        return true;
    }
    for (std::size_t done = 0; done < text.size();) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1U << 20U));
        if (WriteFile(handle, text.data() + done, chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}
bool WriteOutput(std::string_view text) {
    return Write(STD_OUTPUT_HANDLE, text);
}
bool WriteError(std::string_view text) {
    return Write(STD_ERROR_HANDLE, text);
}

#else

bool WriteTo(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}
bool WriteOutput(std::string_view text) {
    return WriteTo(stdout, text);
}
bool WriteError(std::string_view text) {
    return WriteTo(stderr, text);
}

#endif

// The standard input whole, as bytes: on Windows without the C library's turning CR LF
// into LF and stopping at Ctrl-Z, so that every list is read as its file holds it.
std::string ReadStandardInput() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::string bytes;
    std::vector<char> piece(1U << 16U);
    std::size_t read = 0;
    while ((read = std::fread(piece.data(), 1, piece.size(), stdin)) > 0) {
        bytes.append(piece.data(), read);
    }
    return bytes;
}

int Run(const std::vector<std::string>& arguments) {
    const orvik::cli::SystemRegion region = orvik::cli::ReadSystemRegion();
    if (region.missing) {
        WriteError(orvik::ui::MissingRegionLine(*region.missing) + '\n');
    }
    const orvik::cli::ProgramRun run =
        orvik::cli::RunCommandLine(arguments, region.separators, ReadStandardInput);
    if (!WriteOutput(run.output)) {
        // Nothing to say it on but the error output; a closed pipe is no answer.
        WriteError(orvik::ui::OutputLostLine() + '\n');
        return orvik::cli::kOutputLost;
    }
    WriteError(run.error);
    return run.exitStatus;
}

}  // namespace

#ifdef _WIN32
// The command line as Windows has it, in UTF-16, whatever the code page.
int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        arguments.push_back(orvik::Utf8OfUtf16(std::u16string(argument.begin(), argument.end())));
    }
    return Run(arguments);
}
#else
int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return Run(arguments);
}
#endif
