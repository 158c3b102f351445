#pragma once
#include <string>
#include <variant>

namespace ws {

// The one argument a method called by name may take: none, an int, a float or a bool.
using MethodArg = std::variant<std::monostate, int, float, bool>;

enum class ArgKind { None, Int, Float, Bool };

ArgKind argKindOf(const MethodArg& arg);
const char* argKindName(ArgKind kind);
std::string describeArg(const MethodArg& arg);

}  // namespace ws
