#pragma once

// Watches an X display for a program's first picture: the moment a good part of the screen,
// compared with how it looked before the program started, turns into something lit (a felt,
// cards) rather than the black of a window not drawn yet. It reads the screen as any player
// sees it, so it times every program alike, ours and others'.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

class ScreenWatch {
public:
    // Null display(): no X display to watch.
    ScreenWatch() : display_(XOpenDisplay(nullptr)) {}
    ~ScreenWatch() {
        if (display_) XCloseDisplay(display_);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    Display* display() const { return display_; }

    // The screen as it is now becomes the "before".
    void takeBaseline() { baseline_ = grab(); }

    // About how many pixels are lit now and were not so before (every fourth row and column
    // is looked at).
    long changedLitPixels() {
        std::vector<uint32_t> now = grab();
        if (now.size() != baseline_.size()) return 0;
        long count = 0;
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != baseline_[i] && lit(now[i])) ++count;
        return count * step * step;
    }

private:
    static constexpr int step = 4;

    static bool lit(uint32_t pixel) {
        uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return r >= 48 || g >= 48 || b >= 48;
    }

    std::vector<uint32_t> grab() {
        std::vector<uint32_t> out;
        if (!display_) return out;
        Window root = DefaultRootWindow(display_);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, root, &attributes);
        width_ = attributes.width;
        height_ = attributes.height;
        XImage* image = XGetImage(display_, root, 0, 0, static_cast<unsigned>(width_),
                                  static_cast<unsigned>(height_), AllPlanes, ZPixmap);
        if (!image) return out;
        out.reserve(static_cast<size_t>(width_ / step + 1) * static_cast<size_t>(height_ / step + 1));
        for (int y = 0; y < height_; y += step)
            for (int x = 0; x < width_; x += step)
                out.push_back(image->bits_per_pixel == 32
                        ? *reinterpret_cast<const uint32_t*>(image->data + y * image->bytes_per_line + x * 4)
                        : static_cast<uint32_t>(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return out;
    }

    Display* display_;
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> baseline_;
};

}  // namespace bench
