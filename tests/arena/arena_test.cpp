/*
 * Drives the game through typed console commands and checks the text that comes back, along with
 * the state of the world behind it. Each test builds its own ArenaGame, so nothing carries over
 * between tests, while the commands inside one test build on each other and their order matters.
 * Tests that pass false for the arena ask for commands outside a mission; the others start with a
 * player and enemies in place.
 */
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "arena/arena_game.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"

namespace {

using arena_testing::ArenaGame;

// Every body's pose and velocity, and every hit point of the player and the enemies.
std::uint64_t WorldHash(engine::Engine& engine) {
  // Bytes are folded in by xor and then multiply, so their order counts as well as their values.
  // Players and enemies therefore have to be found in the same order in both games for the hashes
  // to agree.
  std::uint64_t hash = 1469598103934665603ull;
  const auto mix = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  if (const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine)) {
    const std::uint64_t bodies = world->StateHash();
    mix(&bodies, sizeof bodies);
  }
  for (auto* player : engine.FindObjectsOfType<shooter::FirstPersonPlayer>(true)) {
    // The floats are hashed by their bits, so even a last-digit rounding difference counts as a
    // different world.
    const float values[] = {player->hitPoints(),  player->position().x, player->position().y,
                            player->position().z, player->yaw(),        player->pitch()};
    mix(values, sizeof values);
  }
  for (auto* enemy : engine.FindObjectsOfType<shooter::EnemyHealth>(true)) {
    const glm::vec3 p = enemy->transform().position();
    const float values[] = {enemy->hitPoints(), p.x, p.y, p.z};
    mix(values, sizeof values);
  }
  return hash;
}

TEST(Arena, TheSameSeedAndCommandsEndInTheSameWorld) {
  // Every call builds a fresh game and destroys it on return, so two calls share nothing but the
  // seed they are given.
  const auto play = [](std::uint32_t seed) {
    ArenaGame game(seed);
    game.Run("move 1 0.3 1.5");
    game.Run("turn 20");
    game.Run("fire 5");
    game.Run("grenade");
    game.Run("bot 20");
    return WorldHash(game.runtime.engine());
  };
  const std::uint64_t first = play(7);
  EXPECT_EQ(play(7), first);
  EXPECT_NE(play(8), first) << "a different seed plays out differently (enemy aim, spread)";
}

TEST(Arena, TheBotWinsTheFightThroughThePlayersInput) {
  ArenaGame game;
  const std::string answer = game.Run("bot 180");
  // The win is checked twice, in the bot's own answer and in the enemy count that the separate
  // world command reports.
  EXPECT_NE(answer.find("every enemy is down"), std::string::npos) << answer;
  const std::string world = game.Run("world");
  EXPECT_NE(world.find("enemies 0 alive of 3"), std::string::npos) << world;
}

TEST(AdCommands, TakeTheLatencyRangeOfTheCommandLine) {
  ArenaGame game(1, /*arena=*/false);
  EXPECT_EQ(game.Run("ads latency 3600"), "ads latency 3600\n");
  // rfind with position 0 can match just at the start of the string, so comparing it with 0 is a
  // starts-with test.
  EXPECT_EQ(game.Run("ads latency 3601").rfind("error: usage: ", 0), 0u);
  EXPECT_EQ(game.Run("ads latency -1").rfind("error: usage: ", 0), 0u);
  // Still 3600 after the two refused commands, which shows that a refused value leaves the setting
  // alone.
  EXPECT_DOUBLE_EQ(game.runtime.ads().Settings().latency, 3600);
}

TEST(HeadlessLinks, ArePrintedInsteadOfOpeningABrowser) {
  ArenaGame game(1, /*arena=*/false);
  game.Run("wait 1");
  testing::internal::CaptureStdout();
  const std::string pressed = game.Run("press openPrivacyPolicy");
  const std::string printed = testing::internal::GetCapturedStdout();
  // The assertions wait until the capture has ended; a fatal one placed earlier would return with
  // stdout still redirected.
  ASSERT_EQ(pressed, "pressed openPrivacyPolicy\n");
  EXPECT_EQ(printed.rfind("link https://", 0), 0u) << printed;
}

TEST(MissionCommands, AnswerAnErrorOutsideAMission) {
  ArenaGame game(1, /*arena=*/false);
  // These lines are well formed, so the error each one gets comes from the lack of a mission and
  // not from its arguments.
  for (const char* line : {"world", "player", "look 90", "turn 10", "move 1 0 1", "jump", "fire", "reload",
                           "weapon 2", "grenade", "bot 1"})
    EXPECT_EQ(game.Run(line).rfind("error: ", 0), 0u) << line;
}

TEST(MissionCommands, RefuseBadArgumentsWithAnError) {
  ArenaGame game;
  // The list mixes missing arguments, words in place of numbers, values out of range such as a
  // pitch of 95 or a walk of -1 seconds, and a fractional shot count. One game serves them all.
  for (const char* line : {"look", "look north", "look 10 95", "turn", "move 2 0 1", "move 1 0 -1",
                           "move 1 0", "fire 0", "fire 2.5", "weapon 8", "weapon 4", "bot -1", "bot 9999"})
    EXPECT_EQ(game.Run(line).rfind("error: ", 0), 0u) << line;
}

TEST(MissionCommands, TurnAndWalkThePlayer) {
  ArenaGame game;
  EXPECT_EQ(game.Run("look 90"), "looking 90 pitch 0\n");
  // look sets the heading while turn adds to it: 90 - 45 = 45.
  EXPECT_EQ(game.Run("turn -45"), "looking 45 pitch 0\n");
  // The walk below is measured along z, so the heading has to be back at 0 before it starts.
  game.Run("look 0");
  const std::string before = game.Run("player");
  EXPECT_NE(before.find("player at 0.00 0.00 -12.00 heading 0"), std::string::npos) << before;
  // One second forward at walking pace: about 4.5 m north.
  const std::string moved = game.Run("move 1 0 1");
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(std::sscanf(moved.c_str(), "at %lf %lf %lf", &x, &y, &z), 3) << moved;
  EXPECT_NEAR(x, 0.0, 0.05);
  // Walking north raises z, from -12 to about -7.5; anything from -8 to -7 passes.
  EXPECT_NEAR(z, -12.0 + 4.5, 0.5);
}

TEST(MissionCommands, FireReloadAndChangeWeapons) {
  ArenaGame game;
  EXPECT_NE(game.Run("player").find("weapon AK47 slot 5 clip 30/120"), std::string::npos);
  EXPECT_EQ(game.Run("fire 3").rfind("fired 3: ", 0), 0u);
  EXPECT_NE(game.Run("player").find("clip 27/120"), std::string::npos);
  // The reload moves just the three missing rounds out of the reserve: 27 + 3 = 30 and 120 - 3 =
  // 117.
  EXPECT_EQ(game.Run("reload"), "reloaded: clip 30/117\n");
  EXPECT_EQ(game.Run("weapon 2"), "weapon Pistol\n");
  EXPECT_EQ(game.Run("fire 2").rfind("fired 2: ", 0), 0u) << "a pistol fires a shot a press";
  EXPECT_EQ(game.Run("grenade"), "grenade thrown, 2 left\n");
  const std::string world = game.Run("world");
  EXPECT_EQ(world.rfind("enemies 3 alive of 3\n", 0), 0u) << world;
  EXPECT_NE(world.find("enemy Enemy[0]"), std::string::npos) << world;
}

}  // namespace
