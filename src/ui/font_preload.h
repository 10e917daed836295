// Start-up: the font configuration is read on a thread of its own while the program
// connects to the window system, instead of afterwards when the first text is laid out.
#pragma once

#include <thread>

namespace orvik::ui {

// Starts reading the font configuration when made; Wait() (or the destructor) returns once
// it is read. Make it before the QApplication and wait before the first font is used. On
// platforms without fontconfig it does nothing.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload(FontConfigurationPreload&&) = delete;
    FontConfigurationPreload& operator=(FontConfigurationPreload&&) = delete;

    void Wait();

private:
    std::thread thread_;
};

}  // namespace orvik::ui
