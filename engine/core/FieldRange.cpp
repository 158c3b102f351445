/*
 * Words a range for error messages: min 0, max 5 with aboveMin gives "must be above 0 and at most
 * 5".
 */
#include "engine/core/FieldRange.h"

#include <sstream>

namespace ws {

std::string FieldRange::describe() const {
    std::ostringstream s;
    s << (aboveMin ? "must be above " : "must be from ") << min << (aboveMin ? " and at most " : " to ") << max;
    return s.str();
}

}  // namespace ws
