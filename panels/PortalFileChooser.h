#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tintwright {

// Asks the desktop's own file chooser for a photo, through the XDG desktop portal
// (org.freedesktop.portal.FileChooser on the session bus, over GIO's D-Bus). The portal answers later, on
// the main thread: while a request is open, a timer of the application lets GLib deliver the answer.
class PortalFileChooser {
public:
    struct Answer {
        enum class Kind {
            Chosen,
            // The user closed the chooser without choosing.
            Cancelled,
            // No portal answers here (no session bus, no portal running, or it refused the request).
            NoPortal,
        };
        Kind kind;
        std::filesystem::path path; // when chosen
        std::string why;            // when no portal answered
    };
    using Completion = std::function<void(const Answer&)>;

    PortalFileChooser();
    ~PortalFileChooser();
    PortalFileChooser(const PortalFileChooser&) = delete;
    PortalFileChooser& operator=(const PortalFileChooser&) = delete;

    // Opens the chooser titled `title`, offering JPEG, PNG, WebP and HEIC files; the completion is called
    // once, on the main thread: later, or at once when no portal can be asked. A request made while one is
    // open is answered as the open one's.
    void choosePhoto(const std::string& title, Completion completion);
    bool isOpen() const;

private:
    struct Request;
    std::shared_ptr<Request> m_request;
};

}
