/*
 * Walks a type's chain of bases to read, write, copy and look up the fields of an object, and
 * keeps a registry of types by name. The object pointer goes through toBase at each step up, so a
 * field receives a pointer to the type that declared it. Reading records trouble in the
 * ReadContext and carries on with the next field. The contexts at the end gather problems and
 * pending references, turn objects into reference text and number the clone passes.
 */
#include "platform/reflect/TypeInfo.h"

#include <map>
#include <mutex>

#include "platform/assets/Resource.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/NearestName.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Built on first use, so registrars running during static initialisation find the map ready
// whatever order the source files start in.
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> registry;
  return registry;
}

}  // namespace

// Compares addresses, not names, so a type must be represented by one TypeInfo object.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::ForEachField(void* object, const std::function<void(const FieldBase&, void*)>& fn) const {
  if (base) base->ForEachField(toBase(object), fn);
  for (const auto& field : fields) fn(*field, object);
}

void TypeInfo::ForEachField(const void* object,
                            const std::function<void(const FieldBase&, const void*)>& fn) const {
  if (base) base->ForEachField(static_cast<const void*>(toBase(const_cast<void*>(object))), fn);
  for (const auto& field : fields) fn(*field, object);
}

// Searches from the derived type upwards, so its field hides a base field of the same name.
const FieldBase* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& field : t->fields)
      if (field->name == fieldName) return field.get();
  return nullptr;
}

// Looks at this type's own handlers; unlike FindField it does not climb to the base.
const MessageHandler* TypeInfo::FindMessage(std::string_view messageName) const {
  for (const auto& m : messages)
    if (m.name == messageName) return &m;
  return nullptr;
}

// Unknown keys are checked here once, against the whole chain. Inside the recursive ReadOwnFields,
// each base would report the derived type's keys as unknown.
void TypeInfo::ReadFields(void* object, const Json& json, ReadContext& context) const {
  ReadOwnFields(object, json, context);
  if (!json.is_object()) return;
  for (auto it = json.begin(); it != json.end(); ++it) {
    const std::string& key = it.key();
    if (key.starts_with('$') || FindField(key)) continue;
    context.UnknownKey(context.location.empty() ? name : context.location, key, NearestField(key));
  }
}

void TypeInfo::ReadOwnFields(void* object, const Json& json, ReadContext& context) const {
  // The base finishes first, including its afterRead, before any field of this type is read.
  if (base) base->ReadOwnFields(toBase(object), json, context);
  if (!json.is_object()) return;
  for (const auto& field : fields) {
    auto it = json.find(field->name);
    if (it == json.end()) {
      if (field->required) context.Problem(name + "." + field->name + " is required");
      continue;
    }
    const std::string outer = context.location;
    // With location "Mover.path", field "speed" is read under "Mover.path.speed"; with an empty
    // location the type name starts the path.
    context.location = outer.empty() ? name + "." + field->name : outer + "." + field->name;
    try {
      field->Read(object, *it, context);
    } catch (const std::exception& e) {
      // A value of the wrong shape keeps the field as it was.
      context.Problem(e.what());
    }
    // Reached after a caught exception too, so the next field does not inherit this one's path.
    context.location = outer;
  }
  // Runs even when fields were missing or failed, so the hook must cope with values left as they
  // were.
  if (afterRead) afterRead(object);
}

std::string TypeInfo::NearestField(std::string_view key) const {
  NearestName nearest(key);
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& field : t->fields) nearest.Consider(field->name);
  return nearest.Best();
}

void TypeInfo::WriteFields(const void* object, Json& out, WriteContext& context) const {
  if (base) base->WriteFields(toBase(const_cast<void*>(object)), out, context);
  for (const auto& field : fields) {
    if (!field->writable) continue;
    Json value;
    field->Write(object, value, context);
    out[field->name] = std::move(value);
  }
}

void TypeInfo::WriteObject(const void* object, Json& out, WriteContext& context) const {
  // A type with nothing to write therefore gives an empty object instead of null.
  out = Json::object();
  WriteFields(object, out, context);
}

void TypeInfo::CopyFields(void* destination, const void* source, CloneContext& context) const {
  if (base) base->CopyFields(toBase(destination), toBase(const_cast<void*>(source)), context);
  for (const auto& field : fields) field->Copy(destination, source, context);
}

TypeInfo TypeInfo::Plain(std::string typeName, TypeKind typeKind) {
  TypeInfo t;
  t.name = std::move(typeName);
  t.kind = typeKind;
  return t;
}

const TypeInfo* TypeInfo::Find(std::string_view typeName) {
  auto& registry = Registry();
  auto it = registry.find(typeName);
  return it == registry.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, info] : Registry()) all.push_back(info);
  return all;
}

void TypeInfo::Register(const TypeInfo& info) {
  if (info.kind == TypeKind::Record) return;  // records are reached through their owners
  // The map keeps the address, so info must outlive it. On a name clash the first type stays
  // registered; registering the same TypeInfo again is silent.
  auto [it, added] = Registry().emplace(info.name, &info);
  if (!added && it->second != &info) Log::Error("TypeInfo: two types are named '{}'", info.name);
}

// ---- Contexts ------------------------------------------------------------------------------------

std::shared_ptr<Resource> ReadContext::LoadResource(std::string_view path) {
  Problem("resource references are not available here: " + std::string(path));
  return nullptr;
}

void ReadContext::AddReference(void* slot, std::string_view reference, AssignReference assign) {
  PendingReference p;
  p.slot = slot;
  p.assign = assign;
  p.location = location;
  // Splits at the last colon: "#Body/Arm:Light" gives path "#Body/Arm" and component "Light".
  // Without a colon, component stays empty.
  const size_t colon = reference.rfind(':');
  if (colon != std::string_view::npos) {
    p.path = std::string(reference.substr(0, colon));
    p.component = std::string(reference.substr(colon + 1));
  } else {
    p.path = std::string(reference);
  }
  pending.push_back(std::move(p));
}

void ReadContext::Problem(std::string message) {
  problems.push_back(location.empty() ? std::move(message) : location + ": " + message);
}

void ReadContext::UnknownKey(std::string_view record, std::string_view key, std::string_view nearest) {
  std::string message = std::string(record) + ": unknown key '" + std::string(key) + "'";
  if (!nearest.empty()) message += " (nearest: " + std::string(nearest) + ")";
  unknownKeys.push_back(std::move(message));
}

std::string WriteContext::ReferenceTo(const Object* target) const {
  if (!target || !root) return {};
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  const Component* component = dynamic_cast<const Component*>(target);
  if (component) go = component->gameObject;
  // Objects outside root's hierarchy get an empty reference, and the climb below relies on this to
  // meet root.
  if (!go || !go->transform->IsChildOf(root->transform)) return {};
  std::string path;
  // Names are prepended while climbing, and root's own name is left out: Arm under Body under root
  // gives "Body/Arm".
  for (const Transform* t = go->transform; t != root->transform; t = t->Parent())
    path = path.empty() ? t->gameObject->name : t->gameObject->name + "/" + path;
  std::string reference = "#" + path;
  // A transform is written as its object's path alone; other components add their type name after
  // a colon.
  if (component && component != go->transform) reference += ":" + component->GetType().name;
  return reference;
}

CloneContext::CloneContext() {
  static uint32_t nextEpoch = 0;
  epoch = ++nextEpoch;
  // When the counter wraps round, 0 is skipped, so no context carries epoch 0.
  if (epoch == 0) epoch = ++nextEpoch;
}

}  // namespace engine
