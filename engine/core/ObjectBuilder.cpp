/*
 * Turns parsed JSON into scene objects in two passes. buildScene() or buildPrefab() creates the
 * objects and fills their components, while resolveLater() queues references whose targets may not
 * exist yet; finish() then looks up the paths and applies them. frame_ runs through both passes:
 * it holds the file, object path and field at hand, fail() reports them, and each fix-up keeps a
 * copy. A throw leaves frame_ and the depth counters as they stood, so a failed build is ended
 * with discard().
 */
#include "engine/core/ObjectBuilder.h"

#include <set>

#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace ws {
namespace {
// A key outside this set is an error, so a misspelt one is reported instead of ignored. "include"
// is absent because buildListed() takes such entries first; a prefab's root goes straight to
// buildEntry() and so cannot be one.
const std::set<std::string, std::less<>> kObjectKeys = {"name",  "tag",        "layer",    "active",
                                                        "position", "euler",   "scale",    "components",
                                                        "children", "prefab",  "overrides", "//"};
// Sixteen prefabs may be open inside each other; the seventeenth fails, which ends a cycle before
// the stack runs out.
constexpr int kMaxPrefabDepth = 16;
constexpr int kMaxIncludeDepth = 16;
// Far past any level, near enough that physics and rendering keep their precision.
constexpr FieldRange kPositionRange{-1e5, 1e5, false};
// A hundred full turns either way.
constexpr FieldRange kEulerRange{-36000, 36000, false};
// Zero is a hidden object that grows in (the parachute); colliders refuse sizes of zero themselves.
constexpr FieldRange kScaleRange{-1e5, 1e5, false};
}  // namespace

ObjectBuilder::ObjectBuilder(Engine& engine, Scene& scene, std::string file) : engine_(engine), scene_(scene) {
    // The root stays null, which makes references from this file resolve among the scene's roots.
    frame_.file = std::move(file);
}

// Reports whatever frame_ holds, so callers set objectPath and field before a check that may fail.
void ObjectBuilder::fail(const std::string& problem) const {
    throw ContentError(frame_.file, frame_.objectPath, frame_.field, problem);
}

void ObjectBuilder::resolveLater(std::string path, std::function<void(Object&)> fixup) {
    // The frame is copied now because frame_ will have moved on by the time finish() needs the
    // place for a message.
    fixups_.push_back({frame_, std::move(path), std::move(fixup)});
}

std::shared_ptr<const Prefab> ObjectBuilder::loadPrefab(const std::string& name) {
    auto p = engine_.prefab(name);
    if (!p) fail("no prefab named '" + name + "'");
    return p;
}

// For a prefab that is named but not built here: it also goes through engine_.checkPrefab(), while
// buildEntry() needs only loadPrefab() because it builds the prefab at once.
std::shared_ptr<const Prefab> ObjectBuilder::referencePrefab(const std::string& name) {
    auto p = loadPrefab(name);
    engine_.checkPrefab(*p);
    return p;
}

void ObjectBuilder::buildScene(const nlohmann::json& sceneJson) {
    if (!sceneJson.is_object()) fail("a scene file must be a JSON object with an \"objects\" array");
    // Unknown keys are looked for first, so a misspelt "objects" is reported by its name rather
    // than as missing.
    for (auto it = sceneJson.begin(); it != sceneJson.end(); ++it) {
        if (it.key() != "objects" && it.key() != "//") fail("unknown scene key '" + it.key() + "'");
    }
    auto objs = sceneJson.find("objects");
    if (objs == sceneJson.end() || !objs->is_array()) fail("a scene file needs an \"objects\" array");
    for (const auto& entry : *objs) buildListed(entry, nullptr, "");
}

void ObjectBuilder::buildListed(const nlohmann::json& entry, Object* parent, const std::string& parentPath) {
    if (entry.is_object() && entry.contains("include")) {
        buildInclude(entry, parent, parentPath);
    } else {
        buildEntry(entry, parent, parentPath);
    }
}

void ObjectBuilder::buildInclude(const nlohmann::json& entry, Object* parent, const std::string& parentPath) {
    // An include has no object of its own, so its errors are placed at the parent.
    frame_.objectPath = parentPath;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        frame_.field = it.key();
        if (it.key() != "include" && it.key() != "//") fail("an include entry holds only \"include\"");
    }
    frame_.field = "include";
    const auto& name = entry["include"];
    if (!name.is_string()) fail("expected the name of a file in content/parts");
    // A prefab's references are its own; a part's are its scene's, so it has none to include into.
    if (prefabDepth_ > 0) fail("a prefab cannot include a part; make it a child prefab");
    if (includeDepth_ >= kMaxIncludeDepth) fail("includes nest too deeply (a file including itself?)");
    std::shared_ptr<const nlohmann::json> part;
    try {
        part = engine_.partOrThrow(name.get<std::string>());
    } catch (const ContentError& e) {
        // Wraps the part's own error, so the message names both the including entry and the cause.
        fail(std::string("cannot include it: ") + e.what());
    }
    Frame saved = frame_;
    // Messages now name the part's file, but the root stays null, so its references resolve as the
    // scene's own.
    frame_ = Frame{"content/parts/" + name.get<std::string>() + ".json", nullptr, parentPath, ""};
    ++includeDepth_;
    if (part->is_object() && part->contains("objects")) {
        for (auto it = part->begin(); it != part->end(); ++it) {
            if (it.key() != "objects" && it.key() != "//") fail("unknown key '" + it.key() + "' beside \"objects\"");
        }
        const auto& objs = (*part)["objects"];
        if (!objs.is_array()) fail("\"objects\" must be an array of object entries");
        for (const auto& e : objs) buildListed(e, parent, parentPath);
    } else {
        // A lone entry goes through buildListed() too, so a part may itself be an include.
        buildListed(*part, parent, parentPath);
    }
    --includeDepth_;
    frame_ = saved;
}

// Builds the template in a frame of its own, so errors and references belong to the prefab's file,
// then returns to the caller's frame.
Object* ObjectBuilder::buildPrefab(const Prefab& prefab, Object* parent) {
    if (prefabDepth_ >= kMaxPrefabDepth) fail("prefab '" + prefab.name() + "' nests too deeply (a cycle?)");
    Frame saved = frame_;
    frame_ = Frame{prefab.file(), nullptr, "", ""};
    ++prefabDepth_;
    std::string parentPath = parent ? parent->path() : std::string();
    Object* root = buildEntry(prefab.root(), parent, parentPath);
    --prefabDepth_;
    // Fix-ups recorded inside the prefab resolve against its root.
    for (auto& f : fixups_) {
        // The root is known only once the tree is built, so it is filled in afterwards. Fix-ups
        // that already have one belong to nested prefabs or earlier instances and keep it; those
        // of the including file differ in file name.
        if (f.where.file == prefab.file() && !f.where.root) f.where.root = root;
    }
    frame_ = saved;
    return root;
}

// Builds one object and everything below it. The order matters: the prefab or new object first,
// then its own values, components, overrides and last the children. Nested builds move
// frame_.objectPath, so it is set back after each.
Object* ObjectBuilder::buildEntry(const nlohmann::json& entry, Object* parent, const std::string& parentPath) {
    frame_.field.clear();
    if (!entry.is_object()) fail("an object entry must be a JSON object");
    std::string name = "Object";
    if (auto n = entry.find("name"); n != entry.end()) {
        if (!n->is_string()) {
            frame_.field = "name";
            fail("expected a string");
        }
        name = n->get<std::string>();
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    frame_.objectPath = path;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (!kObjectKeys.count(it.key())) {
            frame_.field = it.key();
            fail("unknown object key");
        }
    }

    Object* o = nullptr;
    if (auto pf = entry.find("prefab"); pf != entry.end()) {
        frame_.field = "prefab";
        if (!pf->is_string()) fail("expected a prefab name");
        auto prefab = loadPrefab(pf->get<std::string>());
        o = buildPrefab(*prefab, parent);
        frame_.objectPath = path;
        // Without a "name" the instance keeps the name from the prefab.
        if (entry.contains("name")) o->setName(name);
        frame_.field.clear();
    } else {
        o = scene_.adopt(std::make_unique<Object>(engine_, name));
        // Recorded before its children are built, which gives built_ its parents-first order. A
        // prefab's root is recorded by the nested call, so it is not added twice.
        built_.push_back(o);
        if (parent) o->transform().setParent(&parent->transform(), false);
    }

    // Looks up a key and, if it is there, also makes it the field that fail() will name.
    auto get = [&](const char* key) -> const nlohmann::json* {
        auto it = entry.find(key);
        if (it == entry.end()) return nullptr;
        frame_.field = key;
        return &*it;
    };
    if (auto* t = get("tag")) {
        if (!t->is_string()) fail("expected a string");
        o->setTag(t->get<std::string>());
    }
    if (auto* l = get("layer")) {
        if (!l->is_number_integer()) fail("expected a layer 0..31");
        const int layer = codec::integer(*l, *this);
        // Checked here because setLayer() clamps: a layer of 40 would quietly become 31.
        if (layer < 0 || layer > 31) fail("expected a layer 0..31, got " + std::to_string(layer));
        o->setLayer(layer);
    }
    if (auto* a = get("active")) {
        if (!a->is_boolean()) fail("expected true or false");
        o->activeSelf_ = a->get<bool>();
        o->refreshActiveInHierarchy();
    }
    applyTransform(*o, entry);
    frame_.field.clear();
    if (auto* c = get("components")) {
        frame_.field.clear();
        applyComponents(*o, *c);
    }
    // Overrides come after the components, so they can change those listed in this entry, and
    // before the children, so their paths do not reach this entry's own children.
    if (auto* ov = get("overrides")) {
        frame_.field.clear();
        applyOverrides(*o, *ov);
    }
    if (auto* ch = get("children")) {
        if (!ch->is_array()) fail("expected an array of objects");
        // One counter runs through prefabs and includes alike, so nesting is limited over the
        // whole tree. Empty arrays do not count, and siblings share a level.
        if (!ch->empty() && ++depth_ > kMaxContentNesting) {
            fail("objects nest more than " + std::to_string(kMaxContentNesting) + " deep");
        }
        for (const auto& child : *ch) buildListed(child, o, path);
        if (!ch->empty()) --depth_;
        frame_.objectPath = path;
    }
    frame_.field.clear();
    return o;
}

// Touches only the keys that are present, so a prefab instance keeps the template's other values.
void ObjectBuilder::applyTransform(Object& o, const nlohmann::json& entry) {
    if (auto p = entry.find("position"); p != entry.end()) {
        frame_.field = "position";
        Vec3 v;
        FieldCodec<Vec3>::load(*p, v, *this);
        codec::checkRange(*p, kPositionRange, *this);
        o.transform().setLocalPosition(v);
    }
    if (auto e = entry.find("euler"); e != entry.end()) {
        frame_.field = "euler";
        Vec3 v;
        FieldCodec<Vec3>::load(*e, v, *this);
        codec::checkRange(*e, kEulerRange, *this);
        o.transform().setLocalEulerAngles(v);
    }
    if (auto s = entry.find("scale"); s != entry.end()) {
        frame_.field = "scale";
        Vec3 v;
        if (s->is_number()) {
            // A single number scales evenly: 2 gives (2, 2, 2).
            v = Vec3(codec::number(*s, *this));
        } else {
            FieldCodec<Vec3>::load(*s, v, *this);
        }
        codec::checkRange(*s, kScaleRange, *this);
        o.transform().setLocalScale(v);
    }
}

// Each component is attached first, then filled, then checked, so its fields load with its object
// already known and the rules see the finished values.
void ObjectBuilder::applyComponents(Object& o, const nlohmann::json& list) {
    frame_.field = "components";
    if (!list.is_array()) fail("expected an array of components");
    for (const auto& c : list) {
        frame_.field = "components";
        if (!c.is_object()) fail("a component must be a JSON object with a \"type\"");
        auto t = c.find("type");
        if (t == c.end() || !t->is_string()) fail("a component needs a \"type\" string");
        const std::string typeName = t->get<std::string>();
        const TypeInfo* info = TypeRegistry::instance().find(typeName);
        frame_.field = "type";
        if (!info) fail("unknown component type '" + typeName + "'");
        auto comp = info->create();
        if (!comp) fail("component type '" + typeName + "' cannot be created from content");
        Component* raw = o.addComponent(std::move(comp));
        applyFields(*raw, c, true);
        checkRules(*raw);
    }
}

// Keys arrive in sorted order, not file order, because nlohmann::json keeps objects in a std::map;
// no field may count on another being loaded before it. In overrides allowType is false, so "type"
// is an unknown field there.
void ObjectBuilder::applyFields(Component& c, const nlohmann::json& fields, bool allowType) {
    const TypeInfo* info = c.type();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        frame_.field = key;
        if (allowType && key == "type") continue;
        if (key == "//") continue;
        if (key == "enabled") {
            if (!it->is_boolean()) fail("expected true or false");
            c.setEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* f = info ? info->field(key) : nullptr;
        if (!f) fail("unknown field of '" + (info ? info->name() : std::string("?")) + "'");
        if (!f->load) fail("a class-level value of '" + info->name() + "', not set by content");
        f->load(c, *it, *this);
        // The range is checked after the value is stored; a failure throws, so the build does not
        // go on with it.
        if (f->range) codec::checkRange(*it, *f->range, *this);
    }
    frame_.field.clear();
}

void ObjectBuilder::checkRules(Component& c) {
    if (!c.type()) return;
    // An empty problem means the component is in order; otherwise the pair names the field to
    // blame.
    auto [field, problem] = c.type()->problem(c);
    if (!problem.empty()) {
        frame_.field = field;
        fail(problem);
    }
}

void ObjectBuilder::applyOverrides(Object& root, const nlohmann::json& overrides) {
    frame_.field = "overrides";
    if (!overrides.is_object()) fail("expected an object of paths");
    std::string rootPath = frame_.objectPath;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& p = it.key();
        // "" and "." mean the root itself; other paths are looked up below it.
        Object* target = (p.empty() || p == ".") ? &root : nullptr;
        if (!target) {
            if (Transform* t = root.transform().find(p)) target = &t->object();
        }
        frame_.objectPath = p.empty() ? rootPath : rootPath + "/" + p;
        frame_.field = "overrides";
        if (!target) fail("no object at override path '" + p + "'");
        if (!it->is_object()) fail("expected an object of component types");
        for (auto c = it->begin(); c != it->end(); ++c) {
            frame_.field = c.key();
            if (c.key() == "active") {
                if (!c->is_boolean()) fail("expected true or false");
                target->activeSelf_ = c->get<bool>();
                target->refreshActiveInHierarchy();
                continue;
            }
            if (c.key() == "position" || c.key() == "euler" || c.key() == "scale") {
                // Wrapped as a one-key entry, so an overridden value passes the same parsing and
                // range checks as an ordinary one.
                applyTransform(*target, nlohmann::json{{c.key(), *c}});
                continue;
            }
            Component* comp = codec::findComponentByTypeName(*target, c.key());
            if (!comp) fail("the object has no component '" + c.key() + "' to override");
            if (!c->is_object()) fail("expected an object of fields");
            applyFields(*comp, *c, false);
            // Checked again, since a new value can break a rule that the prefab's values met.
            checkRules(*comp);
        }
    }
    frame_.objectPath = rootPath;
}

// Finds a reference's target, or nullptr. A leading '/' tries this scene, then the engine's wider
// lookup; a prefab's path starts below its root, whose own name is left out; a scene's path starts
// with the name of a root.
Object* ObjectBuilder::resolve(const Frame& where, const std::string& path) const {
    if (!path.empty() && path.front() == '/') {
        if (Object* o = scene_.find(path)) return o;
        return engine_.findObject(path);
    }
    if (where.root) {
        if (path.empty() || path == ".") return where.root;
        Transform* t = where.root->transform().find(path);
        return t ? &t->object() : nullptr;
    }
    // The scene's roots by name, made once per finish: a scene of n objects referring to
    // each other resolves in n lookups, not n scans of the scene.
    std::string_view rest = path;
    if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    // "Canvas/Controls/Boostbtn" has its slash at 6, so "Canvas" picks the root and
    // "Controls/Boostbtn" is searched below it. With no slash the whole path is a root's name.
    const size_t slash = rest.find('/');
    auto it = rootsByName_.find(rest.substr(0, slash));
    if (it == rootsByName_.end()) return nullptr;
    if (slash == std::string_view::npos) return it->second;
    Transform* t = it->second->transform().find(rest.substr(slash + 1));
    return t ? &t->object() : nullptr;
}

void ObjectBuilder::finish() {
    rootsByName_.clear();
    for (const auto& o : scene_.objects()) {
        // The keys are views into the objects' names, so a root must not be renamed while the map
        // is in use.
        if (!o->transform().parent() && !o->destroying()) rootsByName_.emplace(o->name(), o.get());  // the first wins
    }
    // Fix-ups may add none; apply in order so messages follow the file.
    for (size_t i = 0; i < fixups_.size(); ++i) {
        // Moved out, so no reference into fixups_ is held while apply() runs.
        Fixup f = std::move(fixups_[i]);
        // Goes back to where the reference was written, so fail() names that place.
        frame_ = f.where;
        Object* target = resolve(f.where, f.path);
        // Only paths with a leading '/' are let through; a relative one must resolve even in a
        // test build.
        if (!target && testBuild_ && !f.path.empty() && f.path.front() == '/') continue;
        if (!target) fail("dangling reference: no object at path '" + f.path + "'");
        f.apply(*target);
    }
    fixups_.clear();
}

// Walks built_ backwards, so children go before their parents. Each object is detached and its
// tokens are cleared before the scene releases it, so holders of a token do not take it for alive.
void ObjectBuilder::discard() {
    for (auto it = built_.rbegin(); it != built_.rend(); ++it) {
        Object* o = *it;
        o->transform().setParent(nullptr, false);
        for (auto& c : o->components_) c->life_->alive = false;
        o->life_->alive = false;
        scene_.release(o);
    }
    built_.clear();
    fixups_.clear();
}

}  // namespace ws
