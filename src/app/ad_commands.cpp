/*
 * Connects the console to the simulated ad network. It installs a full-screen cover, through which
 * the console learns that an ad is showing, and two commands: one reports or answers that ad, the
 * other sets the network's fill rate, latency and answer mode. The lambdas keep references to the
 * console and the network, so both must live as long as the commands can run.
 */
#include "app/ad_commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/app_options.h"
#include "app/console.h"
#include "platform/adsdk/simulated_ad_network.h"

namespace app {
namespace {

// from_chars stops at the first character it cannot use, so the pointer test is what refuses
// "0.5x". It does accept "inf" and "nan", which isfinite then refuses.
bool ParseNumber(const std::string& text, double& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

void AddAdCommands(Console& console, adsdk::SimulatedAdNetwork& network) {
  console.SetFullScreenCover(
      [&network]() -> std::string {
        // An empty string is how the console is told that nothing covers the game.
        auto showing = network.Showing();
        return showing ? std::string(adsdk::ToString(showing->format)) + " ad" : std::string();
      },
      [&network] { network.AnswerClose(); });
  // Answering an ad runs one frame so its notifications (reward, close) reach the game.
  console.AddCommand("ad", "ad [watch | close]      the ad showing; watch it to the end or close it early",
                     [&console, &network](const Console::Args& a, std::ostream& out) {
                       if (a.size() == 1) {
                         auto showing = network.Showing();
                         if (!showing) {
                           out << "no ad\n";
                           return;
                         }
                         out << adsdk::ToString(showing->format) << " " << showing->unit_id << "\n";
                         return;
                       }
                       if (a.size() == 2 && (a[1] == "watch" || a[1] == "close")) {
                         const bool ok = a[1] == "watch" ? network.AnswerWatch() : network.AnswerClose();
                         if (!ok) {
                           out << "error: no ad is showing\n";
                           return;
                         }
                         // The network answers on its own thread: once it has, the frame hands the notices
                         // (and a reward) to the game, the same way every run.
                         network.WaitIdle();
                         console.Execute("frames 1", out);
                         out << (a[1] == "watch" ? "watched to the end\n" : "closed early\n");
                         return;
                       }
                       out << "error: usage: ad [watch | close]\n";
                     });
  console.AddCommand(
      "ads", "ads fill RATE | answer watch|close|ask | latency SECONDS   the simulated ad network",
      [&network](const Console::Args& a, std::ostream& out) {
        double value = 0;
        // The tests run left to right: the number is parsed before the network sees it, and a
        // value the network refuses ends in the usage error like a misspelt word.
        if (a.size() == 3 && a[1] == "fill" && ParseNumber(a[2], value) && network.SetFillRate(value)) {
          // Echoes the text as typed, not the parsed number, so "0.50" is answered with "ads fill
          // 0.50".
          out << "ads fill " << a[2] << "\n";
        } else if (a.size() == 3 && a[1] == "latency" && ParseNumber(a[2], value) &&
                   value <= kMaxAdLatencySeconds && network.SetLatency(value)) {
          out << "ads latency " << a[2] << "\n";
        } else if (a.size() == 3 && a[1] == "answer" && adsdk::ParseAnswerMode(a[2])) {
          // The condition has already parsed this word successfully, so the second parse has a
          // value to dereference.
          network.SetAnswerMode(*adsdk::ParseAnswerMode(a[2]));
          out << "ads answer " << a[2] << "\n";
        } else {
          out << "error: usage: ads fill RATE (0 to 1) | ads answer watch|close|ask | ads latency SECONDS (0 "
                 "to "
              << kMaxAdLatencySeconds << ")\n";
        }
      });
}

}  // namespace app
