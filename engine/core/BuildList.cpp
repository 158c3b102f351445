/*
 * Reads the scene names of a content folder in file order and maps between position and name.
 * load() throws ContentError on an unreadable file or a wrong shape, so a list it returns is
 * complete.
 */
#include "engine/core/BuildList.h"


#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/FileSource.h"

namespace ws {

BuildList BuildList::load(const std::filesystem::path& contentDir) { return load(PlainFileSource(), contentDir); }

BuildList BuildList::load(const FileSource& files, const std::filesystem::path& contentDir) {
    const std::string shown = "content/build.json";
    std::optional<std::string> text = files.read(contentDir / "build.json");
    if (!text) throw ContentError(shown, "", "", "cannot read the file");
    const nlohmann::json j = parseContentJson(*text, shown);
    auto scenes = j.is_object() ? j.find("scenes") : j.end();
    // A top level that is no object and a missing key end in the same error; an empty array passes
    // and gives an empty list.
    if (!j.is_object() || scenes == j.end() || !scenes->is_array()) {
        throw ContentError(shown, "", "scenes", "expected an array of scene names");
    }
    BuildList list;
    for (const auto& s : *scenes) {
        if (!s.is_string()) throw ContentError(shown, "", "scenes", "expected scene names (strings)");
        list.scenes_.push_back(s.get<std::string>());
    }
    return list;
}

std::optional<std::string> BuildList::nameAt(int index) const {
    // Also catches the -1 that indexOf() returns for an unknown name.
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return std::nullopt;
    return scenes_[static_cast<size_t>(index)];
}

int BuildList::indexOf(const std::string& name) const {
    // The first match wins: in a, b, a the name a gives 0, though nameAt(2) returns it too.
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ws
