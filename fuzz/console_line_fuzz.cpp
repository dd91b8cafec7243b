// Any console line splits without fault, and the words it gives, written back in quotes, split into the same
// words: what a script quotes is what a command receives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/console_words.h"

namespace {

std::string Quoted(const std::string& word) {
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto words = app::SplitConsoleLine(line);
  std::string again;
  for (const std::string& word : words) again += Quoted(word) + " ";
  if (app::SplitConsoleLine(again) != words) std::abort();
  return 0;
}
