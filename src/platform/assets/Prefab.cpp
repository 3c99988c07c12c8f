/*
 * Turns template JSON into a tree of game objects inside the prefab's own scene, and writes such a
 * tree back out as JSON. Build works in two passes: BuildObject recurses through the entries,
 * creating or cloning each object and reading its fields, then ResolveReferences fills in the
 * references waiting in the context, which needs the finished tree. Problems go to the context and
 * reading carries on with the next key or entry, so one mistake costs as little of the tree as
 * possible. SaveTemplate walks a tree the same way in reverse.
 */
#include "platform/assets/Prefab.h"

#include <nlohmann/json.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Layers.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/NearestName.h"

namespace engine {

const TypeInfo& Prefab::StaticType() {
  static const TypeInfo info = TypeInfo::Plain("Prefab", TypeKind::Asset);
  return info;
}

Prefab::Prefab() = default;
Prefab::~Prefab() = default;

namespace {

// Applies a component list to an object that already has its final name, since the problem texts
// and locations quote it. A bad entry is reported and skipped; those after it still apply.
void ApplyComponents(GameObject* go, const Json& list, ReadContext& context) {
  if (!list.is_array()) {
    context.Problem("\"components\" must be a list");
    return;
  }
  for (const Json& entry : list) {
    const auto typeIt = entry.find("$type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
      context.Problem("a component needs a \"$type\"");
      continue;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeInfo::Find(typeName);
    // A name that belongs to a type which is not a component, such as a data asset, has no
    // `createComponent` and is refused just like an unknown one.
    if (!type || !type->createComponent) {
      context.Problem("unknown component type '" + typeName + "' on '" + go->name + "'");
      continue;
    }
    // A component already on the object (from a nested template) is overridden, not duplicated.
    Component* component = go->GetComponent(*type);
    // The type must match exactly for an override. If the lookup answers with a component of
    // another type, such as a derived one, the entry gets a component of its own.
    if (!component || &component->GetType() != type) component = go->AddComponent(*type);
    if (!component) continue;
    // The location labels problems found while reading the fields: "Door:Light" for a Light entry
    // on the object Door. The outer label is put back afterwards so later problems are not blamed
    // on this component.
    const std::string outer = context.location;
    context.location = go->name + ":" + typeName;
    type->ReadFields(component, entry, context);
    context.location = outer;
  }
}

// The keys of an object entry; the rest of the file is components' and transforms' own fields.
constexpr std::string_view kObjectKeys[] = {"name",          "active",     "layer",   "transform",
                                            "rectTransform", "components", "children"};

// Catches misspelt keys, which would otherwise be ignored without a word. Keys beginning with '$',
// such as "$template", are directives and pass; for the rest the known keys are offered as
// candidates for a suggestion.
void ReportUnknownObjectKeys(const GameObject* go, const Json& json, ReadContext& context) {
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (key.starts_with('$') ||
        std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys))
      continue;
    NearestName nearest(key);
    for (std::string_view known : kObjectKeys) nearest.Consider(known);
    context.UnknownKey(go->name, key, nearest.Best());
  }
}

}  // namespace

// Builds one entry and, recursively, its children. The name is settled first because later problem
// texts use it, and children come last because they attach to this object's transform. Null means
// the entry gave no object: for a child just that branch is missing, for the top entry the whole
// prefab stays without a root.
GameObject* Prefab::BuildObject(const Json& json, Transform* parent, ReadContext& context) {
  if (!json.is_object()) {
    context.Problem("an object entry must be a JSON object");
    return nullptr;
  }
  GameObject* go = nullptr;
  if (auto it = json.find("$template"); it != json.end() && it->is_string()) {
    // A nested template: its tree is cloned here, then this entry's keys override it.
    std::string path = it->get<std::string>();
    // The path may be written as a reference, so "@Menus/Button" and "Menus/Button" name the same
    // template.
    if (path.starts_with("@")) path.erase(0, 1);
    // A resource that exists but is not a template fails the cast and is reported as missing too.
    auto nested = std::dynamic_pointer_cast<Prefab>(context.LoadResource(path));
    if (!nested || !nested->Root()) {
      context.Problem("nested template '" + path + "' is missing");
      return nullptr;
    }
    go = InstantiateInto(holder, nested->Root(), parent, false);
    // An entry without a "name" key keeps the name of the nested template's root.
    go->name = nested->Root()->name;
  } else {
    // The kind of transform is fixed when the object is created, so the key's presence has to be
    // checked before any field is read. A clone has the kind its template gave it, hence the
    // mismatch check further down.
    const bool rect = json.contains("rectTransform");
    go = holder.CreateObject("GameObject", rect);
    if (parent) go->transform->SetParent(parent, false);
  }
  if (auto it = json.find("name"); it != json.end()) {
    if (it->is_string()) {
      go->name = it->get<std::string>();
    } else {
      context.Problem("the name of '" + go->name + "' is not a string");
    }
  }
  if (auto it = json.find("active"); it != json.end() && it->is_boolean()) go->SetActive(it->get<bool>());
  if (auto it = json.find("layer"); it != json.end()) {
    if (it->is_string()) {
      const int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0) context.Problem("unknown layer '" + it->get<std::string>() + "'");
      // An unknown layer name falls back to layer 0, while a number that cannot be read leaves the
      // layer alone, so a clone keeps its template's.
      go->layer = layer < 0 ? 0 : layer;
    } else {
      const std::string outer = context.location;
      context.location = go->name + ".layer";
      if (auto layer = json::ReadInteger(*it, 0, Layers::kCount - 1, context))
        go->layer = static_cast<int>(*layer);
      context.location = outer;
    }
  }
  ReportUnknownObjectKeys(go, json, context);
  // When an entry has both keys, "rectTransform" is the one read.
  const char* transformKey = json.contains("rectTransform") ? "rectTransform" : "transform";
  if (auto it = json.find(transformKey); it != json.end()) {
    if (std::string(transformKey) == "rectTransform" && !dynamic_cast<RectTransform*>(go->transform)) {
      context.Problem("'" + go->name + "' has a rectTransform key but a plain transform");
    } else {
      const std::string outer = context.location;
      context.location = go->name + ":" + transformKey;
      go->transform->GetType().ReadFields(go->transform, *it, context);
      context.location = outer;
      // The fields were just set through reflection, so the transform has to be told that what it
      // derived from the old values is stale.
      go->transform->MarkDirty();
    }
  }
  if (auto it = json.find("components"); it != json.end()) ApplyComponents(go, *it, context);
  if (auto it = json.find("children"); it != json.end()) {
    if (!it->is_array()) {
      context.Problem("\"children\" must be a list");
    } else {
      for (const Json& child : *it) BuildObject(child, go->transform, context);
    }
  }
  return go;
}

// References wait until the tree is complete because one may point at an object that comes later
// in the file.
void Prefab::Build(const Json& json, ReadContext& context) {
  root = BuildObject(json, nullptr, context);
  ResolveReferences(context);
}

// Paths start at the root of this template: an empty path or "." is the root itself, and
// "Panel/Title" is looked up below it. A target that is not found is reported and its slot is not
// assigned. Without a root nothing can be resolved, and the waiting list is just emptied.
void Prefab::ResolveReferences(ReadContext& context) {
  for (const ReadContext::PendingReference& ref : context.pending) {
    if (!root) break;
    Transform* target = root->transform;
    if (!ref.path.empty() && ref.path != ".") target = root->transform->Find(ref.path);
    if (!target) {
      context.Problem(ref.location + ": no object at '#" + ref.path + "'");
      continue;
    }
    ref.assign(ref.slot, target->gameObject, ref.component);
  }
  context.pending.clear();
}

namespace {

// Leaves out what a plain object has anyway: an active object on layer 0 without components or
// children becomes just a name and a transform. Objects cloned from a nested template are written
// out in full, with no "$template" key.
Json SaveObject(const GameObject* go, WriteContext& context) {
  Json out = Json::object();
  out["name"] = go->name;
  if (!go->ActiveSelf()) out["active"] = false;
  if (go->layer != 0) out["layer"] = Layers::LayerToName(go->layer);
  Json transform = Json::object();
  go->transform->GetType().WriteFields(go->transform, transform, context);
  transform.erase("enabled");
  out[dynamic_cast<RectTransform*>(go->transform) ? "rectTransform" : "transform"] = std::move(transform);
  Json components = Json::array();
  // Starts at 1 because the transform, written above under its own key, takes slot 0 of the
  // component list.
  for (size_t i = 1; i < go->Components().size(); ++i) {
    const Component* c = go->Components()[i].get();
    Json entry = Json::object();
    entry["$type"] = c->GetType().name;
    c->GetType().WriteFields(c, entry, context);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) out["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : go->transform->Children())
    children.push_back(SaveObject(child->gameObject, context));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

}  // namespace

Json SaveTemplate(const GameObject* root) {
  WriteContext context;
  // The cast just fits the context's pointer type; the tree is walked as const.
  context.root = const_cast<GameObject*>(root);
  return SaveObject(root, context);
}

}  // namespace engine
