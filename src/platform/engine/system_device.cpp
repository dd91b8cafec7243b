/*
 * Starts a link opener as a child process without waiting for it, and logs device requests that a
 * console cannot carry out. Finished children are collected at the next Open or in the destructor,
 * neither of which blocks.
 */
#include "platform/engine/system_device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"

extern char** environ;

namespace engine {

SystemLinkOpener::~SystemLinkOpener() {
  Reap(false);
}

void SystemLinkOpener::Open(const std::string& url) {
  Reap(false);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log_.Write("Could not open link " + url + ": " + std::strerror(rc));
    return;
  }
  children_.push_back(pid);
}

void SystemLinkOpener::Reap(bool wait) {
  std::erase_if(children_, [&](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    // With WNOHANG, 0 means still running, so the pid stays listed; ECHILD means there is nothing
    // left to collect.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void ConsoleDevice::Vibrate() {
  log_.Write("Device: vibrate");
}

void ConsoleDevice::SetNeverSleep(bool never_sleep) {
  log_.Write(never_sleep ? "Device: screen never sleeps" : "Device: screen may sleep");
}

void ConsoleDevice::PlayFullScreen(const std::string& file, const std::string&, bool) {
  log_.Write("Device: full-screen video " + file + " (no screen: skipped)");
}

void ConsoleDevice::UnloadUnused() {
  log_.Write("Device: unused assets freed");
}

}  // namespace engine
