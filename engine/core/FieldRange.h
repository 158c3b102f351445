#pragma once
#include <string>

namespace ws {

// The sane values of a numeric field (each number of a vector or list field alike),
// checked when content sets it and by --validate.
struct FieldRange {
    double min = 0;
    double max = 0;
    bool aboveMin = false;  // min itself is refused (sizes, which must be above 0)

    bool contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
    std::string describe() const;
};

}  // namespace ws
