// Runs a fuzz target over files or folders of inputs, without libFuzzer: the corpus in the
// repository becomes a regression test in every build. A path that cannot be read fails
// the run, so that a mistyped corpus folder cannot pass as an empty one.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
bool RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}
}  // namespace

int main(int argc, char* argv[]) {
    int runs = 0;
    int failures = 0;
    const auto run = [&](const std::filesystem::path& path) {
        if (RunFile(path)) {
            ++runs;
        } else {
            ++failures;
        }
    };
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
                run(entry.path());
            }
            if (error) {
                std::fprintf(stderr, "cannot read %s: %s\n", argv[i], error.message().c_str());
                ++failures;
            }
        } else {
            run(path);
        }
    }
    std::printf("%d inputs run\n", runs);
    return runs > 0 && failures == 0 ? 0 : 1;
}
