#pragma once

typedef struct _cairo_surface cairo_surface_t;

namespace ui {
class HeadlessHost;
class TableView;
}

namespace bench {

// Draws a headless host's window frame by frame as the window host does after an event: lays out what
// asked for it, then draws the whole window at the main screen's scale into one surface kept from frame
// to frame. Scrolling frames turn the mouse wheel over the window's centre first, turning back at the
// content's edges, so a long run keeps scrolling.
class WindowFrames {
public:
    // Points the wheel moves per frame: 1,200 points a second at 60 Hz, a brisk flick through the list.
    static constexpr double scrollStep = 20;

    // The host outlives this object.
    explicit WindowFrames(ui::HeadlessHost& host);
    ~WindowFrames();
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;

    // Nothing changed: lay out and draw.
    void drawAtRest();
    // The table under the window's centre moves by scrollStep, then lay out and draw.
    void drawScrolling(const ui::TableView& table);

private:
    void draw();

    ui::HeadlessHost& m_host;
    cairo_surface_t* m_surface;
    double m_direction { 1 };
};

}
