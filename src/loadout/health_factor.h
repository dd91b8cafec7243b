#pragma once

// The supplies store's double health, applied when a mission's player is set up: after the level has set
// the player's hit points and maximum, both are multiplied by the factor stored under
// "HealthmultiplyFactor" (1 unless double health was bought, then 2).
void ApplyHealthFactor(int& hitPoints, int& maxHitPoints);
