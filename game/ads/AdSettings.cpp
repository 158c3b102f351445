/*
 * Turns settings.json into store details, falling back to built-in values piece by piece. of()
 * reads through the engine's file source and keeps the result as a service; both read() overloads
 * end in parse(), which starts from the defaults and overwrites what is usable. Problems go to the
 * log and, when given, to the caller's list, so a bad file does not stop the run.
 */
#include "game/ads/AdSettings.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FileSource.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

// Kept as a service, so each run reads its file once.
struct AdSettingsHolder {
    AdSettings settings;
};

void refuse(std::vector<std::string>* problems, const std::string& message, bool error = false) {
    if (error) {
        Log::error(message);
    } else {
        Log::warning(message);
    }
    if (problems) problems->push_back(message);
}

// Replaces the value only with a non-empty string; otherwise it stays as it came in, which is why
// the messages can quote it as the one used.
void take(const nlohmann::json& j, const char* key, std::string& into, std::string_view source,
          std::vector<std::string>* problems) {
    auto it = j.find(key);
    if (it == j.end()) {
        refuse(problems, std::string(source) + ": no \"" + key + "\", using \"" + into + "\"");
        return;
    }
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        refuse(problems, std::string(source) + ": \"" + key + "\" is not a text, using \"" + into + "\"");
        return;
    }
    into = it->get<std::string>();
}

}  // namespace

const AdSettings& AdSettings::of(Engine& engine) {
    // Later calls return the held copy, so edits to the file during a run are not picked up.
    if (auto* held = engine.services().get<AdSettingsHolder>()) return held->settings;
    auto held = std::make_shared<AdSettingsHolder>();
    held->settings = read(engine.files(), engine.contentDir() / "settings.json");
    return engine.services().add<AdSettingsHolder>(held)->settings;
}

AdSettings AdSettings::read(const std::filesystem::path& file, std::vector<std::string>* problems) {
    return read(PlainFileSource(), file, problems);
}

AdSettings AdSettings::read(const FileSource& files, const std::filesystem::path& file,
                            std::vector<std::string>* problems) {
    const std::optional<std::string> text = files.read(file);
    if (!text) {
        refuse(problems, file.string() + ": cannot be read, using the built-in store settings");
        return AdSettings{};
    }
    return parse(*text, file.string(), problems);
}

AdSettings AdSettings::parse(std::string_view json, std::string_view source, std::vector<std::string>* problems) {
    AdSettings s;
    // The false turns exceptions off: malformed text gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        refuse(problems, std::string(source) + ": not a JSON object, using the built-in store settings");
        return s;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Keys are case-sensitive: "storeHost" is reported here as unknown, then by take() as
        // missing.
        if (it.key() != "StoreHost" && it.key() != "PackageName" && it.key() != "DeveloperAccount") {
            refuse(problems, std::string(source) + ": unknown field \"" + it.key() + "\", ignored");
        }
    }
    AdSettings fallback;
    take(j, "StoreHost", s.storeHost, source, problems);
    take(j, "PackageName", s.packageName, source, problems);
    take(j, "DeveloperAccount", s.developerAccount, source, problems);
    if (!isHostName(s.storeHost)) {
        refuse(problems,
               std::string(source) + ": \"StoreHost\" \"" + s.storeHost + "\" is not a host name, using \"" +
                   fallback.storeHost + "\"",
               true);
        // Only the host falls back; the package and account already taken are kept.
        s.storeHost = fallback.storeHost;
    }
    return s;
}

bool AdSettings::isHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        // Leaves out ':', '/', '@' and '?', so the host cannot carry a port, path, user or query:
        // "play.google.com/x" fails at the slash.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace ws
