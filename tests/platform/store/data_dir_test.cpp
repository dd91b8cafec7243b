/*
 * Checks the folder that DefaultDataDir() derives from XDG_DATA_HOME and HOME. ScopedEnv sets a
 * variable for one scope and puts the old value back, so the cases do not leak into one another.
 */
#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/profile_store.h"

namespace store {
namespace {

// Sets an environment variable (or unsets it for nullopt) and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied, since the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgDataHomeElseTheHomeFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg_data_home;
    const char* expected;
  };
  const Case cases[] = {
      {"set", "/data/home", "/data/home/steeldrop"},
      {"empty", "", "/home/player/.local/share/steeldrop"},
      {"unset", std::nullopt, "/home/player/.local/share/steeldrop"},
      {"relative, which the XDG rules call invalid", "relative/data", "/home/player/.local/share/steeldrop"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed at the end of each pass, so the next case starts from the outer value again.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace store
