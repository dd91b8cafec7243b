#pragma once

#include <functional>

#include "platform/adsdk/simulated_ad_network.h"

namespace adsdk {

// Starts the SDK. `on_complete` runs on the network's worker thread once initialisation is done, one
// latency after the call. Each call initialises again and notifies again.
void Initialize(SimulatedAdNetwork& network, std::function<void()> on_complete);

}  // namespace adsdk
