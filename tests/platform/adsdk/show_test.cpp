/*
 * Runs simulated ads from loading to dismissal and compares the notifications they send with a
 * table of expected ones. A SimulatedAdNetwork keeps the time and the answer mode, ads load and
 * show on it, and a Transcript records what their handlers receive. StepTo moves the network's
 * time forward, so notifications are read after a step. One screen serves all ads of a network,
 * which is why a second show, destruction while showing and a reload from inside a handler are
 * tested as well.
 */
#include <gtest/gtest.h>

#include "ad_test_support.h"

namespace adsdk {
namespace {

using testing::kFullScreenFormats;
using testing::StepTo;
using testing::TestAd;
using testing::Transcript;
using Events = std::vector<std::string>;

// The notifications after "loaded" for each format and answer: when the ad shows, and when it is answered.
struct AnswerCase {
  AdFormat format;
  bool watched;
  Events on_show;
  Events on_answer;
};
const AnswerCase kAnswerCases[] = {
    {AdFormat::Interstitial, true, {"opening"}, {"closed"}},
    {AdFormat::Interstitial, false, {"opening"}, {"closed"}},
    {AdFormat::Rewarded, true, {"opening"}, {"reward", "closed"}},
    {AdFormat::Rewarded, false, {"opening"}, {"closed"}},
    {AdFormat::RewardedInterstitial, true, {"opening", "paid"}, {"reward", "closed"}},
    {AdFormat::RewardedInterstitial, false, {"opening", "paid"}, {"closed"}},
};

// Takes the first list by value, so appending changes a copy and leaves the shared table row as it
// was.
Events Concat(Events a, const Events& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Describe(const AnswerCase& c) {
  return std::string(ToString(c.format)) + (c.watched ? " watched" : " closed early");
}

// Strips the load notification so that the rest can be compared with a table row. It goes only
// from the front: a "loaded" anywhere later stays in and makes the comparison fail.
Events AfterLoaded(Transcript& transcript) {
  Events events = transcript.Events();
  if (!events.empty() && events.front() == "loaded") events.erase(events.begin());
  return events;
}

TEST(AdShow, WatchAndCloseModesAnswerAtOnceAndUseTheAdUp) {
  for (const AnswerCase& c : kAnswerCases) {
    SCOPED_TRACE(Describe(c));
    SimulatedAdNetwork network({.latency = 0.0, .answer = c.watched ? AnswerMode::Watch : AnswerMode::Close});
    Transcript transcript;
    TestAd ad(network, c.format, "unit", transcript);
    ad.Load();
    StepTo(network, 0.1);
    ASSERT_TRUE(ad.IsLoaded());

    ad.Show();
    // Show itself uses the ad up, before the network's time moves again.
    EXPECT_FALSE(ad.IsLoaded());
    StepTo(network, 0.2);
    EXPECT_EQ(AfterLoaded(transcript), Concat(c.on_show, c.on_answer));
    EXPECT_EQ(network.Showing(), std::nullopt);

    // Clearing first leaves just the second Show in the transcript. It must fail, because the
    // single load was spent on the first one.
    transcript.Clear();
    ad.Show();
    StepTo(network, 0.3);
    EXPECT_EQ(transcript.Events(), Events{"failed_to_show: The ad is not ready"});
  }
}

TEST(AdShow, AskModeKeepsTheAdShowingUntilThePlayerAnswers) {
  for (const AnswerCase& c : kAnswerCases) {
    SCOPED_TRACE(Describe(c));
    SimulatedAdNetwork network({.latency = 0.0, .answer = AnswerMode::Ask});
    Transcript transcript;
    TestAd ad(network, c.format, "unit-7", transcript);
    ad.Load();
    StepTo(network, 1.0);
    ad.Show();
    StepTo(network, 3.5);

    const auto showing = network.Showing();
    ASSERT_TRUE(showing.has_value());
    EXPECT_EQ(showing->format, c.format);
    EXPECT_EQ(showing->unit_id, "unit-7");
    // Shown at 1.0 and stepped to 3.5, so the ad has been up for 2.5 seconds.
    EXPECT_DOUBLE_EQ(showing->seconds_shown, 2.5);
    // No reward or close yet: those wait for the answer, however long the ad is up.
    EXPECT_EQ(AfterLoaded(transcript), c.on_show);

    EXPECT_TRUE(c.watched ? network.AnswerWatch() : network.AnswerClose());
    EXPECT_EQ(network.Showing(), std::nullopt);
    // The first answer emptied the screen, so further answers find nothing to act on and return
    // false.
    EXPECT_FALSE(network.AnswerWatch());
    EXPECT_FALSE(network.AnswerClose());
    StepTo(network, 3.6);
    EXPECT_EQ(AfterLoaded(transcript), Concat(c.on_show, c.on_answer));
  }
}

TEST(AdShow, AnAdShownOverAnotherFailsAndStaysLoaded) {
  for (AdFormat first : kFullScreenFormats) {
    // Covers a format over itself too, since the screen is shared within a format as well as
    // across formats.
    for (AdFormat second : kFullScreenFormats) {
      SCOPED_TRACE(std::string(ToString(second)) + " over " + std::string(ToString(first)));
      SimulatedAdNetwork network({.latency = 0.0, .answer = AnswerMode::Ask});
      Transcript first_transcript, second_transcript;
      TestAd a(network, first, "a", first_transcript);
      TestAd b(network, second, "b", second_transcript);
      a.Load();
      b.Load();
      StepTo(network, 0.1);
      a.Show();
      b.Show();
      StepTo(network, 0.2);
      EXPECT_EQ(second_transcript.Events(), (Events{"loaded", "failed_to_show: An ad is already showing"}));
      // A refused Show does not cost the ad its load, unlike a successful one.
      EXPECT_TRUE(b.IsLoaded());
      EXPECT_EQ(network.Showing()->unit_id, "a");

      // Closing the first ad frees the screen, and the second then shows from its original load,
      // with no new Load call.
      ASSERT_TRUE(network.AnswerClose());
      b.Show();
      StepTo(network, 0.3);
      EXPECT_EQ(network.Showing()->unit_id, "b");
    }
  }
}

TEST(AdShow, DestroyingTheShowingAdTakesItOffTheScreenWithoutNotifying) {
  for (AdFormat format : kFullScreenFormats) {
    SCOPED_TRACE(std::string(ToString(format)));
    SimulatedAdNetwork network({.latency = 0.0, .answer = AnswerMode::Ask});
    Transcript transcript;
    TestAd ad(network, format, "unit", transcript);
    ad.Load();
    StepTo(network, 0.1);
    ad.Show();
    StepTo(network, 0.2);
    // Counted after the show notifications have arrived, so any growth from here on would come
    // from Destroy.
    const std::size_t before = transcript.Events().size();
    ad.Destroy();
    EXPECT_EQ(network.Showing(), std::nullopt);
    EXPECT_FALSE(network.AnswerWatch());
    StepTo(network, 0.3);
    EXPECT_EQ(transcript.Events().size(), before);
  }
}

TEST(AdShow, WaitIdleAlsoDeliversWhatHandlersCauseWhenItIsDueByThen) {
  SimulatedAdNetwork network({.latency = 0.0});
  Transcript transcript;
  InterstitialAd ad(network, "unit");
  ad.SetHandlers({.loaded = [&] { transcript.Add("loaded"); },
                  .closed =
                      [&] {
                        transcript.Add("closed");
                        ad.Load({});  // reload from the closed notification, as the game does
                      }});
  ad.Load({});
  // With zero latency the load is due at 0.0, so a step to that same time is enough to deliver it.
  StepTo(network, 0.0);
  ad.Show();
  // Closing runs the handler, the handler loads again, and that load is due at once. WaitIdle must
  // therefore deliver work that was queued while it was already delivering, which gives the second
  // "loaded".
  network.WaitIdle();
  EXPECT_EQ(transcript.Events(), (Events{"loaded", "closed", "loaded"}));
  EXPECT_TRUE(ad.IsLoaded());
}

}  // namespace
}  // namespace adsdk
