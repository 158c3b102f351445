#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ws {

// Parses the text of a content file. Every fault of the reader (malformed text, a number
// past the double range) becomes a ContentError naming `shown`, never a stray exception.
nlohmann::json parseContentJson(std::string_view text, const std::string& shown);

// Limits every loader shares, so no file can exhaust the stack or the name length of the disk.
inline constexpr int kMaxContentNesting = 64;         // object entries inside each other
inline constexpr std::size_t kMaxContentNameBytes = 200;  // scene and prefab names

}  // namespace ws
