#pragma once

#include <ostream>
#include <string>

#include "platform/engine/device.h"

namespace app {

// The console's way to open a link: it says which link a player would see open, and opens nothing (a
// headless run has nobody at a browser, and scripts must not start one).
class ConsoleLinkOpener : public engine::LinkOpener {
 public:
  explicit ConsoleLinkOpener(std::ostream& out) : out_(out) {}
  void Open(const std::string& url) override { out_ << "link " << url << "\n"; }

 private:
  std::ostream& out_;
};

}  // namespace app
