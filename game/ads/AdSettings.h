#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class FileSource;

class Engine;

// The store details behind the rate and more-games links, from content/settings.json:
// {"StoreHost": ..., "PackageName": ..., "DeveloperAccount": ...}.
struct AdSettings {
    std::string storeHost = "play.google.com";
    std::string packageName = "com.example.wingsuit";
    std::string developerAccount = "Wingsuit Studio";

    // The run's settings, read from the engine's content folder the first time they are asked for.
    static const AdSettings& of(Engine& engine);

    // A missing or unreadable file, or a missing value, keeps the built-in value (logged).
    // A host that is not a plain host name would change where the links lead: it is refused.
    // Each refusal is also added to `problems` when given (--validate lists them).
    static AdSettings read(const std::filesystem::path& file, std::vector<std::string>* problems = nullptr);
    static AdSettings read(const FileSource& files, const std::filesystem::path& file,
                           std::vector<std::string>* problems = nullptr);
    static AdSettings parse(std::string_view json, std::string_view source,
                            std::vector<std::string>* problems = nullptr);

    static bool isHostName(std::string_view host);
};

}  // namespace ws
