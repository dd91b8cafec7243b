/*
 * Turns a collision group into its filter; since Meets checks both sides, kDebris and kDynamic
 * pass through each other: kDynamic's mask holds every bit, but kDebris's mask is kStatic alone.
 */
#include "platform/physics/collision_groups.h"

namespace physics {

Filter DefaultFilter(Group group) {
  switch (group) {
    case kStatic:
      return {kStatic, static_cast<std::uint16_t>(kAll & ~kStatic)};
    case kDynamic:
      return {kDynamic, kAll};
    case kPlayer:
      return {kPlayer, kStatic | kDynamic | kEnemy | kTrigger};
    case kEnemy:
      return {kEnemy, kStatic | kDynamic | kPlayer | kEnemy | kTrigger | kRay};
    case kTrigger:
      return {kTrigger, kDynamic | kPlayer | kEnemy};
    case kRay:
      return {kRay, kStatic | kDynamic | kEnemy};
    case kDebris:
      return {kDebris, kStatic};
    case kAll:
      break;
  }
  return {kAll, kAll};
}

}  // namespace physics
