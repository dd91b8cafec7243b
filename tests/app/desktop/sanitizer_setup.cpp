// What the leak checker (AddressSanitizer builds) is told about the system libraries a window loads.
#include <dlfcn.h>
#include <link.h>

#include <string_view>

#include "window_fixture.h"

// libdbus keeps a small cache for the whole process that SDL 2.26 does not free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace desktop_testing {

// The OpenGL driver unloads itself when the window closes, which orphans the allocations its globals still
// hold and makes them look leaked; kept loaded, they stay reachable as they are.
void KeepGlDriverLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        const bool gl = path.find("/dri/") != std::string_view::npos ||
                        path.find("libGLX_mesa") != std::string_view::npos ||
                        path.find("libgallium") != std::string_view::npos;
        if (gl) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace desktop_testing
