#pragma once
#include <string>

namespace ws {

// Opens a web page outside the game (store page, credits). The desktop and
// phone openers are separate implementations; tests install a recorder.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace ws
