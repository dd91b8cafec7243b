/*
 * Accepts a link only if it passes a length and character check and then starts with a listed
 * scheme.
 */
#include "platform/engine/device.h"

namespace engine {

bool IsOpenableLink(std::string_view url) {
  constexpr std::size_t kMaxLength = 2048;
  if (url.empty() || url.size() > kMaxLength || url.front() == '-') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  for (std::string_view scheme : {"http://", "https://", "mailto:"}) {
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

}  // namespace engine
