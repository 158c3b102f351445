#include "engine/core/ContentJson.h"

#include "engine/core/ContentError.h"

namespace ws {

nlohmann::json parseContentJson(std::string_view text, const std::string& shown) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(shown, "", "", std::string("malformed JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        // A number such as 1e400 is "out_of_range", not a parse error.
        throw ContentError(shown, "", "", std::string("unreadable JSON: ") + e.what());
    }
}

}  // namespace ws
