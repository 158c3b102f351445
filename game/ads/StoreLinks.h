#pragma once
#include <string>
#include <string_view>

namespace ws {

struct AdSettings;

// The store links the game opens. Query values are percent-encoded (every byte but
// letters, digits and "-._~"), so a value can never add or change a query parameter.
class StoreLinks {
public:
    static std::string percentEncode(std::string_view value);
    // https://<host>/store/apps/details?id=<package>
    static std::string rateUrl(const AdSettings& settings, std::string_view packageName);
    // https://<host>/store/apps/developer?id=<developer account>
    static std::string moreGamesUrl(const AdSettings& settings);
    // market://details?id=<package>: the store app's own page for rating.
    static std::string marketRateUrl(std::string_view packageName);
};

}  // namespace ws
