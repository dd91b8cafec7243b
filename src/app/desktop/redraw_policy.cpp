/*
 * Compares picture fingerprints to choose how long to wait; Due only reads what the latest Drawn
 * stored, so Drawn must follow each picture shown.
 */
#include "app/desktop/redraw_policy.h"

namespace app::desktop {

bool RedrawPolicy::Due(double now, std::uint64_t picture) const {
  if (stale_) return true;
  const double since = now - shown_at_;
  return since >= (shown_ == picture ? kIdlePeriod : kChangePeriod);
}

void RedrawPolicy::Drawn(double now, std::uint64_t picture) {
  stale_ = false;
  shown_ = picture;
  shown_at_ = now;
}

}  // namespace app::desktop
