/*
 * Gives store tests a throwaway folder plus helpers to plant files, read them back and search a
 * log. TempDir owns its folder for the length of a scope, WriteBytes and ReadBytes move raw bytes,
 * and Snapshot captures a folder's direct entries in a map, so two states can be compared with ==.
 * The log helpers match plain substrings, which leaves a message's remaining wording free to
 * change.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace store::testing {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six trailing X characters in place, so the pattern must be a mutable
    // string that ends in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "steeldrop-store-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other owner might still be using it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file name in `folder` with its contents (folders map to "<folder>").
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Subfolders are not descended into, so a change inside one doesn't show in the map.
    files[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
  }
  return files;
}

// Names in `folder` that start with `prefix`.
inline std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder,
                                                  std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

// True when some logged line contains every one of `parts`.
inline bool Logged(const engine::Log& log, std::initializer_list<std::string_view> parts) {
  for (const std::string& line : log.All()) {
    bool all = true;
    // The parts may stand in any order but must share one line; an empty list matches the first
    // line.
    for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

inline std::size_t CountLogged(const engine::Log& log, std::string_view part) {
  std::size_t count = 0;
  // Counts lines, so a part that occurs twice in one line adds one.
  for (const std::string& line : log.All()) count += line.find(part) != std::string::npos ? 1 : 0;
  return count;
}

}  // namespace store::testing
