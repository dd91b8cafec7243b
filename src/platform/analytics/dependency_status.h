#pragma once

#include <string_view>

namespace analytics {

// Outcome of the analytics service's dependency check. UnavailableOther is the catch-all, and what a
// caller holds until its check has completed.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,  // the service is turned off on this device
  UnavailableInvalid,   // the installed service is corrupt
  UnavailableMissing,   // the service is not installed
  UnavailableUpdating,  // the service is being updated
  UnavailableOther,
};

// The enumerator's name, e.g. "UnavailableMissing".
std::string_view ToString(DependencyStatus status);

}  // namespace analytics
