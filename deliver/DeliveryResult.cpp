/*
 * Builds the results that carry a message; from passes its text through failure, so a failed
 * result always has words to show.
 */
#include "deliver/DeliveryResult.h"

namespace tintwright {

DeliveryResult DeliveryResult::failure(std::string message)
{
    DeliveryResult result;
    result.m_failed = true;
    result.m_message = message.empty() ? "failed" : std::move(message);
    return result;
}

DeliveryResult DeliveryResult::from(std::string_view action, const core::FileError& error)
{
    if (!error)
        return success();
    return failure(std::string(action) + " " + error.path().string() + ": " + error.reason());
}

}
