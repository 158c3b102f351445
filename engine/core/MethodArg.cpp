/*
 * Turns a MethodArg into its ArgKind and into words for messages, with argKindOf() as the one
 * place that reads the variant's index.
 */
#include "engine/core/MethodArg.h"

namespace ws {

ArgKind argKindOf(const MethodArg& arg) {
    // The cases follow the order of the alternatives in MethodArg, so reordering the variant means
    // changing them too.
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        default: return ArgKind::None;
    }
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
    }
    return "?";
}

std::string describeArg(const MethodArg& arg) {
    switch (argKindOf(arg)) {
        case ArgKind::Int: return "int " + std::to_string(std::get<int>(arg));
        // std::to_string prints six decimals, so 1.5 reads "float 1.500000".
        case ArgKind::Float: return "float " + std::to_string(std::get<float>(arg));
        case ArgKind::Bool: return std::get<bool>(arg) ? "bool true" : "bool false";
        case ArgKind::None: break;
    }
    return "no argument";
}

}  // namespace ws
