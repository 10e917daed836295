#include "font_preload.h"

#ifdef ORVIK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace orvik::ui {

FontConfigurationPreload::FontConfigurationPreload() {
#ifdef ORVIK_HAVE_FONTCONFIG
    // Parsing the configuration files is most of what fontconfig costs at start. Qt's font
    // database calls FcInit() again when it is first used, and then finds it done.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontConfigurationPreload::~FontConfigurationPreload() {
    Wait();
}

void FontConfigurationPreload::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace orvik::ui
