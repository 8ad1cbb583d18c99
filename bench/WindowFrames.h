#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/ui/FrameSurface.h"

namespace ui {
class Control;
class HeadlessHost;
class TableView;
}

namespace bench {

// Draws a headless host's window frame by frame as the window host does after an event: lays out what
// asked for it, then brings the window's kept picture (ui::FrameSurface) up to date, which draws again
// only what changed. Scrolling frames turn the mouse wheel over the window's centre first, turning back
// at the content's edges, so a long run keeps scrolling. The whole window can also be drawn afresh into
// a surface of its own, the cost that the kept picture saves.
class WindowFrames {
public:
    // Points the wheel moves per frame: 1,200 points a second at 60 Hz, a brisk flick through the list.
    static constexpr double scrollStep = 20;

    // The host outlives this object. The kept picture is drawn whole once here.
    explicit WindowFrames(ui::HeadlessHost& host);
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // Nothing changed: lay out and update the picture (which draws nothing).
    void drawAtRest();
    // The table under the window's centre moves by scrollStep, then lay out and update the picture.
    void drawScrolling(const ui::TableView& table);
    // The control's highlight turns on, or back off (as a touch going down on it and up again does), then
    // lay out and update the picture.
    void drawHighlightToggled(ui::Control& control);
    // Lay out, then draw the whole window afresh, as the first frame or an exposed window needs.
    void drawWholeWindow();

    // Pixels the last frame drew.
    long pixelsDrawn() const { return m_pixelsDrawn; }

private:
    void update();

    ui::HeadlessHost& m_host;
    ui::FrameSurface m_picture;
    ui::Bitmap m_wholeWindow;
    double m_direction { 1 };
    long m_pixelsDrawn { 0 };
};

}
