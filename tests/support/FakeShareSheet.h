// FakeShareSheet: a share sheet for tests. It records every text offered and answers as the test sets
// it; it installs itself while it lives.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ShareSheet.h"

namespace testing_support {

class FakeShareSheet final : public engine::ShareSheet {
 public:
  struct Share {
    std::string title;
    std::string message;
  };

  explicit FakeShareSheet(bool accepts = true) : accept(accepts) { engine::ShareSheet::SetCurrent(this); }
  ~FakeShareSheet() override { engine::ShareSheet::SetCurrent(nullptr); }

  bool ShareText(const std::string& title, const std::string& message) override {
    shares.push_back({title, message});
    return accept;
  }

  std::vector<Share> shares;
  bool accept;
};

}  // namespace testing_support
