#include "font_preload.h"

#ifdef ORVIK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace orvik::ui {

namespace {
std::thread StartReading() {
#ifdef ORVIK_HAVE_FONTCONFIG
    // Parsing the configuration files is most of what fontconfig costs at start. Qt's font
    // database calls FcInit() again when it is first used, and then finds it done.
    return std::thread([] { FcInit(); });
#else
    return {};
#endif
}
}  // namespace

FontConfigurationPreload::FontConfigurationPreload() : thread_(StartReading()) {}

FontConfigurationPreload::~FontConfigurationPreload() {
    Wait();
}

void FontConfigurationPreload::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace orvik::ui
