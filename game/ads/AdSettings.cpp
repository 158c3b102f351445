#include "game/ads/AdSettings.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

// Kept as a service, so each run reads its file once.
struct AdSettingsHolder {
    AdSettings settings;
};

void take(const nlohmann::json& j, const char* key, std::string& into, std::string_view source) {
    auto it = j.find(key);
    if (it == j.end()) {
        Log::warning(std::string(source) + ": no \"" + key + "\", using \"" + into + "\"");
        return;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        Log::warning(std::string(source) + ": \"" + key + "\" is not a text, using \"" + into + "\"");
        return;
    }
    into = it->get<std::string>();
}

}  // namespace

const AdSettings& AdSettings::of(Engine& engine) {
    if (auto* held = engine.services().get<AdSettingsHolder>()) return held->settings;
    auto held = std::make_shared<AdSettingsHolder>();
    held->settings = read(engine.contentDir() / "settings.json");
    return engine.services().add<AdSettingsHolder>(held)->settings;
}

AdSettings AdSettings::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warning(file.string() + ": cannot be read, using the built-in store settings");
        return AdSettings{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

AdSettings AdSettings::parse(std::string_view json, std::string_view source) {
    AdSettings s;
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::warning(std::string(source) + ": not a JSON object, using the built-in store settings");
        return s;
    }
    AdSettings fallback;
    take(j, "StoreHost", s.storeHost, source);
    take(j, "PackageName", s.packageName, source);
    take(j, "DeveloperAccount", s.developerAccount, source);
    if (!isHostName(s.storeHost)) {
        Log::error(std::string(source) + ": \"StoreHost\" \"" + s.storeHost + "\" is not a host name, using \"" +
                   fallback.storeHost + "\"");
        s.storeHost = fallback.storeHost;
    }
    return s;
}

bool AdSettings::isHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace ws
