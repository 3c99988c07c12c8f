// ResourceLint: reads every JSON resource of a tree on its own and collects what does not hold together
// (unknown types, values of the wrong shape, references that do not resolve, missing required fields),
// plus content rules registered by the game and its tools.
#pragma once

#include <functional>

#include <map>
#include <string>
#include <vector>
#include "platform/reflect/TypeInfo.h"  // ENGINE_CONCAT

namespace engine {

class GameObject;
class ResourceStore;

class ResourceLint {
 public:
  // A content rule gets a fresh store over the tree and returns its problems (none when all is well).
  struct Rule {
    std::string name;
    std::function<std::vector<std::string>(ResourceStore& store)> check;
  };
  static void AddRule(Rule rule);
  // For rules about templates: calls `visit` with every object of every template in the store (each
  // template's tree depth first) and the template's path.
  static void EachTemplateObject(
      ResourceStore& store,
      const std::function<void(const GameObject& object, const std::string& path)>& visit);
  // For rules about whole templates: calls `visit` with every template's root object and its path.
  static void EachTemplateRoot(
      ResourceStore& store,
      const std::function<void(const GameObject& root, const std::string& path)>& visit);

  struct Report {
    size_t resources = 0;
    std::map<std::string, std::vector<std::string>> problems;  // by resource path or rule name
    size_t ProblemCount() const;
  };
  static Report Check(const std::string& root);
};

struct ResourceLintRuleRegistrar {
  ResourceLintRuleRegistrar(std::string name, std::function<std::vector<std::string>(ResourceStore&)> check) {
    ResourceLint::AddRule({std::move(name), std::move(check)});
  }
};

}  // namespace engine

#define ENGINE_LINT_RULE(name, ...) \
  static const ::engine::ResourceLintRuleRegistrar ENGINE_CONCAT(lintRule_, __COUNTER__)(name, __VA_ARGS__)
