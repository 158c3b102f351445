/*
 * Builds store links by joining a fixed path to the configured host and a percent-encoded query
 * value. The host goes in unencoded, so it relies on the check made when settings are parsed.
 */
#include "game/ads/StoreLinks.h"

#include "game/ads/AdSettings.h"

namespace ws {

std::string StoreLinks::percentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            // High half first: a space is 0x20, so "Wingsuit Studio" becomes "Wingsuit%20Studio".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string StoreLinks::rateUrl(const AdSettings& settings, std::string_view packageName) {
    return "https://" + settings.storeHost + "/store/apps/details?id=" + percentEncode(packageName);
}

std::string StoreLinks::moreGamesUrl(const AdSettings& settings) {
    return "https://" + settings.storeHost + "/store/apps/developer?id=" + percentEncode(settings.developerAccount);
}

std::string StoreLinks::marketRateUrl(std::string_view packageName) {
    return "market://details?id=" + percentEncode(packageName);
}

}  // namespace ws
