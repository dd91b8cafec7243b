#pragma once

namespace adsdk {
class SimulatedAdNetwork;
}

namespace app {

class Console;

// `ad`, `ad watch`, `ad close`, `ads fill RATE`, `ads answer watch|close|ask`, `ads latency SECONDS`.
void AddAdCommands(Console& console, adsdk::SimulatedAdNetwork& network);

}  // namespace app
