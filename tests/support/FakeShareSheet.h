// FakeShareSheet: a share sheet for tests. It records every text offered and answers as the test sets
// it; it installs itself while it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/sdk/ShareSheet.h"

namespace testing_support {

class FakeShareSheet final : public engine::ShareSheet {
 public:
  struct Share {
    std::string title;
    std::string message;
  };

 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::ShareSheet> choice{this};

 public:
  explicit FakeShareSheet(bool accepts = true) : accept(accepts) {}
  ~FakeShareSheet() override = default;

  bool ShareText(const std::string& title, const std::string& message) override {
    shares.push_back({title, message});
    return accept;
  }

  std::vector<Share> shares;
  bool accept;
};

}  // namespace testing_support
