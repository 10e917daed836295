// Times a program from its start to its first painted frame as the X server shows it. It
// looks from outside, at the screen, so that programs that cannot report it themselves
// (Notepad, any Windows program under Wine) are timed exactly as ours.
//
// Usage: first_frame REFERENCE.ppm COMMAND [ARGUMENT...]
//   Without a file at REFERENCE.ppm: starts COMMAND, waits for its window, and once nothing
//   has been drawn into the window for two seconds (its settled look) writes the window's
//   pixels there as a PPM picture and prints "settled_us N".
//   With it: starts COMMAND and prints "first_frame_us N", the time from the start to the
//   first moment the window shows exactly the pixels of REFERENCE.ppm.
// Either way it then ends COMMAND (SIGKILL to its process id) and exits.
//
// The program's window is the first window mapped on the root after the start that is as
// large as the reference (without one: at least 64 × 64 pixels). The tool is woken by the X
// DAMAGE extension whenever anything is drawn into a window, and then reads the window's
// pixels back, so it neither polls nor misses a frame.
#include <signal.h>
#include <sys/select.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr long long kSettledNs = 2'000'000'000;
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
    bool operator==(const Picture&) const = default;
    [[nodiscard]] std::size_t Pixels() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
};

std::optional<Picture> ReadPpm(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string magic;
    int maximum = 0;
    Picture picture;
    file >> magic >> picture.width >> picture.height >> maximum;
    file.get();
    if (magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) {
        Fail(std::string(path) + " is not a picture this tool wrote");
    }
    picture.rgb.resize(picture.Pixels() * 3);
    file.read(reinterpret_cast<char*>(picture.rgb.data()),
              static_cast<std::streamsize>(picture.rgb.size()));
    if (!file) {
        Fail(std::string(path) + " is cut short");
    }
    return picture;
}

void WritePpm(const char* path, const Picture& picture) {
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    file.write(reinterpret_cast<const char*>(picture.rgb.data()),
               static_cast<std::streamsize>(picture.rgb.size()));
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
        std::free(xcb_damage_query_version_reply(
            connection_,
            xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION,
                                     XCB_DAMAGE_MINOR_VERSION),
            nullptr));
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
                                xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                              0, geometry->width, geometry->height, ~0U),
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
    pid_t pid = 0;
    if (posix_spawnp(&pid, command[0], nullptr, nullptr, command, environ) != 0) {
        Fail(std::string("cannot start ") + command[0]);
    }
    return pid;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame REFERENCE.ppm COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const char* referencePath = argv[1];
    const std::optional<Picture> reference = ReadPpm(referencePath);
    Display display;

    const long long startNs = MonotonicNs();
    const pid_t program = Start(argv + 2);
    const long long giveUpNs = startNs + kGiveUpNs;

    std::optional<xcb_window_t> window;  // the program's, once mapped
    long long lastDrawnNs = 0;
    std::optional<long long> resultNs;
    // Whether `candidate` shows what is looked for: the reference, or (without one) a
    // window of some size at all.
    const auto check = [&](xcb_window_t candidate) {
        const std::optional<Picture> pixels = display.PixelsOf(candidate);
        if (!pixels) {
            return;
        }
        if (!window) {
            const bool fits = reference ? pixels->width == reference->width &&
                                              pixels->height == reference->height
                                        : pixels->width >= kSmallestWindow &&
                                              pixels->height >= kSmallestWindow;
            if (!fits) {
                return;
            }
            window = candidate;
        }
        lastDrawnNs = MonotonicNs();
        if (reference && *pixels == *reference) {
            resultNs = lastDrawnNs;
        }
    };

    while (!resultNs) {
        // Without a reference: the window's look once it has settled.
        const long long deadline = (!reference && window) ? lastDrawnNs + kSettledNs : giveUpNs;
        const auto event = display.NextEvent(std::min(deadline, giveUpNs));
        if (!event) {
            if (!reference && window && MonotonicNs() < giveUpNs) {
                const std::optional<Picture> settled = display.PixelsOf(*window);
                if (!settled) {
                    Fail("the window went away before it settled");
                }
                WritePpm(referencePath, *settled);
                resultNs = lastDrawnNs;
                break;
            }
            kill(program, SIGKILL);
            Fail(reference ? "the window never showed the reference picture"
                           : "no window appeared");
        }
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, so that no drawing before the mapping is missed.
            display.WatchDrawing(reinterpret_cast<xcb_create_notify_event_t*>(event.get())->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t mapped =
                reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
            if (!window || *window == mapped) {
                check(mapped);
            }
        } else if (type == display.damageEvent()) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
            display.Acknowledge(damage->damage);
            if (!window || *window == damage->drawable) {
                check(damage->drawable);
            }
        }
    }

    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    std::printf("%s %lld\n", reference ? "first_frame_us" : "settled_us",
                (*resultNs - startNs) / 1000);
    return EXIT_SUCCESS;
}
