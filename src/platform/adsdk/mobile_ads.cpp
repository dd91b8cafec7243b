/*
 * Queues a job that calls the completion callback, or does nothing if it is empty.
 */
#include "platform/adsdk/mobile_ads.h"

namespace adsdk {

void Initialize(SimulatedAdNetwork& network, std::function<void()> on_complete) {
  network.core()->PostAfterLatency([on_complete = std::move(on_complete)] {
    if (on_complete) on_complete();
  });
}

}  // namespace adsdk
