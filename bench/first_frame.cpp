// Times a program from its start to its first painted frame as the X server shows it. It
// looks from outside, at the screen, so that programs that cannot report it themselves
// (Notepad, any Windows program under Wine) are timed exactly as ours.
//
// Usage: first_frame REFERENCE.pam COMMAND [ARGUMENT...]
//   Without a file at REFERENCE.pam: starts COMMAND, waits for its window, and records its
//   settled look: the window's pixels three seconds after it appeared, and which of them
//   still change in the two seconds after that (a blinking caret), which are left out of
//   the comparison. Writes both as a PAM picture (RGB, alpha 0 where the pixels change)
//   and prints "changing_pixels N".
//   With it: starts COMMAND and prints "first_frame_us N", the time from the start to the
//   first moment the window shows the pixels of REFERENCE.pam (all but the changing ones);
//   if it never does, what it showed last goes to REFERENCE.pam.shown.pam.
// Either way it then ends COMMAND (SIGKILL to its process id) and exits.
//
// The program's window is the first window mapped on the root after the start that is as
// large as the reference (without one: at least 64 × 64 pixels). The tool is woken by the X
// DAMAGE extension whenever anything is drawn into a window and then reads the window's
// pixels back, so it neither polls nor misses a frame.
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr long long kSettlingNs = 3'000'000'000;  // from the window's first pixels
constexpr long long kWatchingNs = 2'000'000'000;  // for what still changes after that
constexpr long long kGiveUpNs = 120'000'000'000;
constexpr int kSmallestWindow = 64;

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "first_frame: %s\n", why.c_str());
    std::exit(EXIT_FAILURE);
}

// A picture as RGB bytes, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    [[nodiscard]] std::size_t Pixels() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

// A window's settled look: its pixels, and which of them keep changing.
struct Look {
    Picture picture;
    std::vector<bool> changing;  // one per pixel

    [[nodiscard]] bool ShownBy(const Picture& pixels) const {
        if (pixels.width != picture.width || pixels.height != picture.height) {
            return false;
        }
        for (std::size_t i = 0; i < picture.Pixels(); ++i) {
            if (!changing[i] && (pixels.rgb[3 * i] != picture.rgb[3 * i] ||
                                 pixels.rgb[3 * i + 1] != picture.rgb[3 * i + 1] ||
                                 pixels.rgb[3 * i + 2] != picture.rgb[3 * i + 2])) {
                return false;
            }
        }
        return true;
    }
};

std::optional<Look> ReadPam(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::istringstream header(bytes);
    Look look;
    int depth = 0;
    int maximum = 0;
    std::string tupleType;
    std::string word;
    while (header >> word && word != "ENDHDR") {
        if (word == "WIDTH") {
            header >> look.picture.width;
        } else if (word == "HEIGHT") {
            header >> look.picture.height;
        } else if (word == "DEPTH") {
            header >> depth;
        } else if (word == "MAXVAL") {
            header >> maximum;
        } else if (word == "TUPLTYPE") {
            header >> tupleType;
        }
    }
    if (word != "ENDHDR" || depth != 4 || maximum != 255 || tupleType != "RGB_ALPHA" ||
        look.picture.width <= 0 || look.picture.height <= 0) {
        Fail(std::string(path) + " is not a picture this tool wrote");
    }
    const auto data = static_cast<std::size_t>(header.tellg()) + 1;  // after "ENDHDR\n"
    if (bytes.size() < data + look.picture.Pixels() * 4) {
        Fail(std::string(path) + " is cut short");
    }
    std::vector<std::uint8_t> rgba(bytes.begin() + static_cast<std::ptrdiff_t>(data), bytes.end());
    look.picture.rgb.resize(look.picture.Pixels() * 3);
    look.changing.resize(look.picture.Pixels());
    for (std::size_t i = 0; i < look.picture.Pixels(); ++i) {
        std::copy_n(&rgba[4 * i], 3, &look.picture.rgb[3 * i]);
        look.changing[i] = rgba[4 * i + 3] == 0;
    }
    return look;
}

void WritePam(const char* path, const Look& look) {
    std::ofstream file(path, std::ios::binary);
    file << "P7\nWIDTH " << look.picture.width << "\nHEIGHT " << look.picture.height
         << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (std::size_t i = 0; i < look.picture.Pixels(); ++i) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            file.put(static_cast<char>(look.picture.rgb[3 * i + channel]));
        }
        file.put(static_cast<char>(look.changing[i] ? 0 : 255));
    }
    if (!file) {
        Fail(std::string("cannot write ") + path);
    }
}

class Display {
public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            Fail("no X display (DISPLAY)");
        }
        screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        if (screen_->root_depth != 24) {
            Fail("the screen must have a depth of 24 bits");
        }
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            Fail("the X server has no DAMAGE extension");
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension is not used before its version is agreed on.
        const std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
            xcb_damage_query_version_reply(
                connection_,
                xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                         XCB_DAMAGE_MINOR_VERSION),
                nullptr),
            &std::free);
        if (!version) {
            Fail("the X server's DAMAGE extension does not answer");
        }
        // New top-level windows and their mapping.
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, screen_->root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    Display(Display&&) = delete;
    Display& operator=(Display&&) = delete;

    [[nodiscard]] xcb_connection_t* connection() const { return connection_; }
    [[nodiscard]] std::uint8_t damageEvent() const { return damageEvent_; }

    // Reports everything drawn into `window` from now on.
    void WatchDrawing(xcb_window_t window) {
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
    }
    // Takes back what was reported, so that the next drawing is reported anew.
    void Acknowledge(xcb_damage_damage_t damage) {
        xcb_damage_subtract(connection_, damage, XCB_NONE, XCB_NONE);
    }

    [[nodiscard]] std::optional<Picture> PixelsOf(xcb_window_t window) const {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
            &std::free);
        if (!geometry) {
            return std::nullopt;  // gone
        }
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection_,
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              geometry->width, geometry->height, ~0U),
                                nullptr),
            &std::free);
        if (!image) {
            return std::nullopt;  // not viewable
        }
        Picture picture{geometry->width, geometry->height, {}};
        const std::uint8_t* pixels = xcb_get_image_data(image.get());
        const std::size_t count = picture.Pixels();
        if (static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < count * 4) {
            Fail("the screen's pixels are not 32 bits each");
        }
        picture.rgb.resize(count * 3);
        for (std::size_t i = 0; i < count; ++i) {  // little-endian BGRX
            picture.rgb[3 * i] = pixels[4 * i + 2];
            picture.rgb[3 * i + 1] = pixels[4 * i + 1];
            picture.rgb[3 * i + 2] = pixels[4 * i];
        }
        return picture;
    }

    // The next event, or none once `deadlineNs` has passed.
    [[nodiscard]] std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> NextEvent(
        long long deadlineNs) const {
        xcb_flush(connection_);
        for (;;) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (event != nullptr) {
                return {event, &std::free};
            }
            if (xcb_connection_has_error(connection_) != 0) {
                Fail("the X connection broke");
            }
            const long long left = deadlineNs - MonotonicNs();
            if (left <= 0) {
                return {nullptr, &std::free};
            }
            fd_set readable;
            FD_ZERO(&readable);
            const int fd = xcb_get_file_descriptor(connection_);
            FD_SET(fd, &readable);
            timeval wait{static_cast<time_t>(left / 1'000'000'000),
                         static_cast<suseconds_t>(left % 1'000'000'000 / 1000)};
            select(fd + 1, &readable, nullptr, nullptr, &wait);
        }
    }

private:
    xcb_connection_t* connection_;
    xcb_screen_t* screen_ = nullptr;
    std::uint8_t damageEvent_ = 0;
};

pid_t Start(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    if (pid < 0) {
        Fail("cannot start a process");
    }
    return pid;
}

// The event as what its type says it is (xcb hands every event out as the generic one).
template <typename Event>
const Event& As(const xcb_generic_event_t& event) {
    return *reinterpret_cast<const Event*>(&event);  // NOLINT(*-reinterpret-cast): xcb's C API
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame REFERENCE.pam COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const char* referencePath = argv[1];
    const std::optional<Look> reference = ReadPam(referencePath);
    Display display;

    const long long startNs = MonotonicNs();
    const pid_t program = Start(argv + 2);
    const long long giveUpNs = startNs + kGiveUpNs;
    const auto giveUp = [&](const char* why) {
        kill(program, SIGKILL);
        Fail(why);
    };

    std::optional<xcb_window_t> window;  // the program's, once it has shown pixels
    long long foundNs = 0;
    std::optional<long long> firstFrameNs;
    std::optional<Look> settled;  // being recorded, without a reference
    std::optional<Picture> lastSeen;
    bool recorded = false;
    // A look at `candidate` after it was mapped or drawn into.
    const auto look = [&](xcb_window_t candidate) {
        if (window && *window != candidate) {
            return;
        }
        const std::optional<Picture> pixels = display.PixelsOf(candidate);
        if (!pixels) {
            return;
        }
        if (!window) {
            const bool fits =
                reference ? pixels->width == reference->picture.width &&
                                pixels->height == reference->picture.height
                          : pixels->width >= kSmallestWindow && pixels->height >= kSmallestWindow;
            if (!fits) {
                return;
            }
            window = candidate;
            foundNs = MonotonicNs();
        }
        lastSeen = pixels;
        if (reference && reference->ShownBy(*pixels)) {
            firstFrameNs = MonotonicNs();
        } else if (settled) {
            for (std::size_t i = 0; i < settled->picture.Pixels(); ++i) {
                if (!std::equal(&pixels->rgb[3 * i], &pixels->rgb[3 * i + 3],
                                &settled->picture.rgb[3 * i])) {
                    settled->changing[i] = true;
                }
            }
        }
    };

    while (!firstFrameNs && !recorded) {
        long long deadline = giveUpNs;
        if (!reference && window) {
            deadline = foundNs + (settled ? kSettlingNs + kWatchingNs : kSettlingNs);
        }
        const auto event = display.NextEvent(std::min(deadline, giveUpNs));
        if (!event) {
            if (MonotonicNs() >= giveUpNs) {
                if (!reference || !lastSeen) {
                    giveUp(reference ? "no window as large as the reference appeared"
                                     : "no window appeared");
                }
                // What it showed instead, for a look beside the reference.
                const std::string shown = std::string(referencePath) + ".shown.pam";
                WritePam(shown.c_str(), Look{*lastSeen, std::vector<bool>(lastSeen->Pixels())});
                giveUp(
                    ("the window never showed the reference picture; it showed " + shown).c_str());
            }
            if (!settled) {  // settled: its look, and from now on what still changes
                const std::optional<Picture> pixels = display.PixelsOf(*window);
                if (!pixels) {
                    giveUp("the window went away");
                }
                settled = Look{*pixels, std::vector<bool>(pixels->Pixels())};
            } else {
                recorded = true;
            }
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, so that no drawing before the mapping is missed.
            display.WatchDrawing(As<xcb_create_notify_event_t>(*event).window);
        } else if (type == XCB_MAP_NOTIFY) {
            look(As<xcb_map_notify_event_t>(*event).window);
        } else if (type == display.damageEvent()) {
            const auto& damage = As<xcb_damage_notify_event_t>(*event);
            display.Acknowledge(damage.damage);
            look(damage.drawable);
        }
    }

    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    if (reference) {
        std::printf("first_frame_us %lld\n", (*firstFrameNs - startNs) / 1000);
    } else {
        WritePam(referencePath, *settled);
        std::printf("changing_pixels %zu\n",
                    static_cast<std::size_t>(std::ranges::count(settled->changing, true)));
    }
    return EXIT_SUCCESS;
}
