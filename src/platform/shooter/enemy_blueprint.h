#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/blueprint.h"
#include "platform/shooter/tuning.h"

namespace shooter {

// An enemy standing at `feet`, facing `yaw` degrees: the root (tag "Enemy") with EnemyHealth,
// EnemyController, MinimapMarker and a kinematic Rigidbody; the hit colliders "Body" (a capsule) and "Head"
// (a sphere on top), each with a BodyPart; and a gun held forward so the silhouette reads at a distance.
// `patrol` is walked in a loop while the enemy is unaware. The level builder sets the controller's graph.
engine::Blueprint EnemyBlueprint(const EnemySpec& tuning, glm::vec3 feet, float yaw,
                                 std::vector<glm::vec3> patrol = {});

}  // namespace shooter
