/*
 * Checks a resource tree by loading its JSON files one by one through ResourceStore and keeping
 * what the store's observer hears, then runs the registered rules. The listing store supplies the
 * paths and applies the project's layer settings before a template is read. Findings from files
 * and rules meet in one map, keyed by resource path or rule name, which is sorted and freed of
 * repeats before it is returned.
 */
#include "platform/assets/ResourceLint.h"

#include <algorithm>

#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSettings.h"

namespace engine {

namespace {
// A function-local static is built at its first use, so rule registrars that run during static
// initialisation in other source files find the list ready.
std::vector<ResourceLint::Rule>& Rules() {
  static std::vector<ResourceLint::Rule> rules;
  return rules;
}
}  // namespace

void ResourceLint::AddRule(Rule rule) {
  Rules().push_back(std::move(rule));
}

size_t ResourceLint::Report::ProblemCount() const {
  size_t count = 0;
  for (const auto& [where, list] : problems) count += list.size();
  return count;
}

namespace {

void VisitTree(const GameObject& object, const std::string& path,
               const std::function<void(const GameObject&, const std::string&)>& visit) {
  visit(object, path);
  for (const Transform* child : object.transform->Children()) VisitTree(*child->gameObject, path, visit);
}

}  // namespace

void ResourceLint::EachTemplateRoot(ResourceStore& store,
                                    const std::function<void(const GameObject&, const std::string&)>& visit) {
  std::string last;
  for (const auto& [path, file] : store.Files()) {
    if (path == last || !file.ends_with(".json")) continue;
    last = path;
    const auto prefab = std::dynamic_pointer_cast<Prefab>(store.LoadAs(path, nullptr));
    if (prefab && prefab->Root()) visit(*prefab->Root(), path);
  }
}

void ResourceLint::EachTemplateObject(
    ResourceStore& store, const std::function<void(const GameObject&, const std::string&)>& visit) {
  EachTemplateRoot(store,
                   [&](const GameObject& root, const std::string& path) { VisitTree(root, path, visit); });
}

ResourceLint::Report ResourceLint::Check(const std::string& root) {
  Report report;
  ResourceStore listing(root);
  // The project's layer names first: templates name their layers.
  // Applying them is what counts here: a missing or broken file is the "ProjectSettings/Physics" rule's
  // to report, with the other problems.
  (void)PhysicsSettings::LoadProject(listing);
  for (const auto& [path, file] : listing.Files()) {
    if (!file.ends_with(".json")) continue;
    // A fresh store per file, so every file is read (and reported) on its own.
    ResourceStore store(root);
    store.SetProblemObserver([&](const std::string& where, const std::string& problem) {
      report.problems[where].push_back(problem);
    });
    // A file that yields nothing gets this entry besides the reason the store reported, so text
    // that does not parse counts as two problems.
    if (!store.LoadAs(path, nullptr)) report.problems[path].push_back("does not load");
    ++report.resources;
  }
  for (const Rule& rule : Rules()) {
    ResourceStore store(root);
    for (std::string& problem : rule.check(store)) report.problems[rule.name].push_back(std::move(problem));
  }
  for (auto& [where, list] : report.problems) {
    // Loading a file also loads what it refers to, so a problem in B is heard once for B and again
    // for a file that leads to it. std::unique drops only neighbours, hence the sort.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return report;
}

}  // namespace engine
