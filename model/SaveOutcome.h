#pragma once

#include "platform/core/Failure.h"

#include <string>
#include <string_view>

namespace tintwright {

// How a save ended, as the user is told in the alert that follows it: "Saved" only when every file was
// written and put in place, otherwise "Not Saved" with the path that failed and the system's reason.
class SaveOutcome {
public:
    static constexpr std::string_view savedTitle = "Saved";
    static constexpr std::string_view savedMessage
        = "Your theme has been saved. Check biteSMS for \"Tintwright\" under themes then select \"Apply Theme\".";
    static constexpr std::string_view notSavedTitle = "Not Saved";
    // The alert's one button, which closes it.
    static constexpr std::string_view okButtonTitle = "OK";

    // The default theme's alert says savedMessage; another theme's names that theme in its place.
    static SaveOutcome saved(std::string_view themeName = "Tintwright");
    // "The theme could not be written to <path>: <message>.", from the failure's path and message.
    static SaveOutcome notSaved(const core::Failure& failure);

    bool succeeded() const { return m_succeeded; }
    std::string alertTitle() const { return std::string(m_succeeded ? savedTitle : notSavedTitle); }
    const std::string& alertMessage() const { return m_message; }

private:
    SaveOutcome(bool succeeded, std::string message) : m_succeeded(succeeded), m_message(std::move(message)) { }

    bool m_succeeded;
    std::string m_message;
};

}
