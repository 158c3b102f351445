/*
 * Hands out controller definitions by name, loading a file on first use and returning the shared
 * copy afterwards.
 */
#include "engine/anim/AnimControllerLibrary.h"

#include "engine/anim/AnimControllerLoader.h"

namespace ws {

std::shared_ptr<const AnimControllerDef> AnimControllerLibrary::get(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    std::filesystem::path rel(name);
    // Content names a file inside the folder; nothing may reach outside it.
    bool escapes = name.empty() || rel.is_absolute() || rel.has_root_name();
    // Normalising first lets "a/../b" through as "b", while "a/../../b" becomes "../b" and is
    // refused.
    for (const auto& part : rel.lexically_normal()) escapes = escapes || part == "..";
    if (escapes)
        throw AnimLoadError("anim controller \"" + name + "\": not a file name in " + dir_.string());
    if (!rel.has_extension()) rel += ".json";
    auto def = files_ ? AnimControllerLoader::load(*files_, dir_ / rel) : AnimControllerLoader::load(dir_ / rel);
    // Reached only when loading did not throw, so a failure leaves no entry behind.
    loaded_[name] = def;
    return def;
}

}  // namespace ws
