/*
 * Logs the request and returns false, since nothing is opened.
 */
#include "engine/core/Device.h"

#include "engine/core/Log.h"

namespace ws {

bool Device::openUrl(const std::string& url) {
    Log::info("no browser in this run, not opening " + url);
    return false;
}

}  // namespace ws
