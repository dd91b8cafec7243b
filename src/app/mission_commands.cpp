/*
 * Plays a mission from typed commands: it lists what surrounds the player, turns orders into
 * per-frame player commands and can let a bot take over. AddMissionCommands registers handlers
 * that share one MissionCommands object. Most of them find the running player anew, check their
 * arguments and go through Drive, which replaces the player's input while the console runs frames.
 * hold and stick work the on-screen controls instead, and time only reads the mission controller.
 * Frames can destroy the player or a control, so Drive, Fire, Bot and the control commands watch
 * them through engine::Ref, which tests false once its object is gone.
 */
#include "app/mission_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "app/console.h"
#include "app/landing_pilot.h"
#include "level/destructible.h"
#include "level/hitable_object_handler.h"
#include "level/tutorial_handler.h"
#include "mission/gameplay_script_handler.h"
#include "mission/mission_results.h"
#include "platform/engine/engine.h"
#include "platform/joystick/touch_joystick.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/shooter/bot.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace app {
namespace {

using shooter::PlayerCommand;

// Where the bot and the listing aim at a practice target: the middle of its board while it stands.
constexpr float kBoardMiddle = 0.9f;
// Feet this far over the player's: an enemy in the air (a parachuter).
constexpr float kAirborne = 2.0f;

// The height is added to the object's own position: a target at y 2 is aimed at y 2.9. The listing
// and the bot's sight test share this point, so the pitch that world prints leads to the spot the
// bot marks.
glm::vec3 BoardMiddle(const engine::GameObject& target) {
  return target.transform().position() + glm::vec3(0, kBoardMiddle, 0);
}

// Part of the practice range: a target or a practice weapon.
bool OnTheRange(const engine::GameObject& object) {
  return object.CompareTag("aiming_board") || object.GetComponent<tutorial_handler>() != nullptr;
}

// Walks up the parents from the object itself, so an object counts as within itself.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// Ammunition is not looked at: an owned pistol with no rounds left still counts as a firearm.
// Without a weapon manager the answer is no.
bool HasFirearm(const shooter::WeaponManager* weapons) {
  if (!weapons) return false;
  for (const shooter::Weapon& w : weapons->weapons())
    if (w.owned && w.holdable() && !w.tuning.melee) return true;
  return false;
}

// Accepts only text that is a number from its first to its last character. "12x" stops early, an
// empty argument has no digits, and "inf" or "nan" would parse but fail the finite test, so the
// range checks in the handlers never meet a NaN, which would slip through comparisons such as
// fabs(x) > 1.
bool ParseNumber(const std::string& text, double& value) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
}

// Rounds for display only: 3.14159 with two decimals gives "3.14", and -0.3 with none gives "-0".
// Text longer than the buffer is cut short by snprintf, not written past its end.
std::string Fixed(double value, int decimals = 1) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

// The player of the running mission, with what the commands act through.
struct Mission {
  // Plain pointers, looked up for one command and not kept for the next. Code that has to notice
  // their going while frames run makes an engine::Ref from them.
  engine::GameObject* object = nullptr;
  shooter::FirstPersonPlayer* player = nullptr;
  shooter::PlayerInput* input = nullptr;
  // May be null, since FindMission does not insist on a weapon manager; handlers that use weapons
  // test it first.
  shooter::WeaponManager* weapons = nullptr;
};

// Takes the first player that also has a PlayerInput, because Drive needs one to steer through. A
// player without it is passed over, and nullopt makes the command answer that no mission is
// running.
std::optional<Mission> FindMission(engine::Engine& engine) {
  for (shooter::FirstPersonPlayer* player : engine.FindObjectsOfType<shooter::FirstPersonPlayer>()) {
    engine::GameObject& o = player->gameObject();
    if (auto* input = o.GetComponent<shooter::PlayerInput>())
      return Mission{&o, player, input, o.GetComponent<shooter::WeaponManager>()};
  }
  return std::nullopt;
}

class MissionCommands {
 public:
  MissionCommands(Console& console, engine::Engine& engine) : console_(console), engine_(engine) {}
  using Handler = void (MissionCommands::*)(const Console::Args&, Mission&, std::ostream&);

  // Each command's handler holds `self` (this), so the commands live as long as the console.
  static void Add(const std::shared_ptr<MissionCommands>& self) {
    // `self` is captured by reference here because Define is used only inside Add. The lambda
    // given to the console outlives Add, so it copies the shared pointer, the name pointer and the
    // handler; the names are string literals and stay valid.
    const auto Define = [&self](const char* name, const char* usage, Handler handler) {
      self->console_.AddCommand(name, usage,
                                [self, name, handler](const Console::Args& args, std::ostream& out) {
                                  // Looked up at each call and not at registration: the commands
                                  // are registered once, while missions come and go.
                                  std::optional<Mission> mission = FindMission(self->engine_);
                                  if (!mission) {
                                    out << "error: " << name << " needs a mission, and none is running\n";
                                    return;
                                  }
                                  (self.get()->*handler)(args, *mission, out);
                                });
    };
    Define("world", "world                   what the player sees ahead: enemies, pickups, objectives",
           &MissionCommands::World);
    Define("player", "player                  the player's position, heading, health and weapon",
           &MissionCommands::Player);
    Define("look", "look YAW [PITCH]        face a heading (degrees, 0 north, positive right)",
           &MissionCommands::Look);
    Define("turn", "turn DEGREES            turn right (negative: left)", &MissionCommands::Turn);
    Define("move", "move FORWARD RIGHT SECONDS   walk (each from -1 to 1) for SECONDS",
           &MissionCommands::Move);
    Define("jump", "jump                    jump", &MissionCommands::Jump);
    Define("fire", "fire [N]                fire N shots (1)", &MissionCommands::Fire);
    Define("reload", "reload                  reload the weapon in hand", &MissionCommands::Reload);
    Define("weapon", "weapon SLOT             take up the weapon of SLOT (1 knife .. 8 machine gun)",
           &MissionCommands::Weapon);
    Define("grenade", "grenade                 throw a grenade", &MissionCommands::Grenade);
    Define("bot",
           "bot [SECONDS]           let the bot play until the mission is decided or SECONDS (180) pass",
           &MissionCommands::Bot);
    // The held controls: a button kept down, a stick kept deflected, while the game runs.
    self->console_.AddCommand(
        "hold", "hold NAME SECONDS       press a control (object name or label) and keep it down for SECONDS",
        [self](const Console::Args& args, std::ostream& out) { self->Hold(args, out); });
    self->console_.AddCommand(
        "stick", "stick NAME DX DY SECONDS   deflect a joystick (each from -1 to 1) for SECONDS",
        [self](const Console::Args& args, std::ostream& out) { self->Stick(args, out); });
    // Still answers once the level is switched off under an end dialog.
    self->console_.AddCommand(
        "time", "time                    time scale, fixed step and the mission's state",
        [self](const Console::Args& args, std::ostream& out) { self->Time(args, out); });
  }

 private:
  // Runs frames with `next` giving the player's command for each, until `done` says so or `frames` have run.
  // The player's own input (keyboard and mouse) is set aside meanwhile, and comes back afterwards.
  long Drive(Mission& m, long frames, const std::function<PlayerCommand(long frame)>& next,
             const std::function<bool()>& done = {}) {
    long frame = 0;
    engine::Ref<shooter::PlayerInput> input = m.input;
    // The driver refers to `frame` and `next` in this call, so it must not outlive it. That is why
    // ClearDriver follows the loop on every way out where the input still exists, including an
    // early `done`.
    input->SetDriver([&] { return next(frame); });
    for (; frame < frames; ++frame) {
      // Asked before each frame, the first one included, so a condition that already holds runs no
      // frame at all. It is not asked again once the frame limit is reached.
      if (done && done()) break;
      console_.RunFrames(1);
      // The frame that removed the input did run, hence the +1: losing it during the very first
      // frame returns 1. There is no driver left to clear on this path.
      if (!input) return frame + 1;  // the mission ended under the command
    }
    input->ClearDriver();
    return frame;
  }
  // Suits turns and single presses. The driver is gone after the frame, so the press is not
  // repeated and the turn is not added a second time.
  long DriveOnce(Mission& m, PlayerCommand command) {
    return Drive(m, 1, [command](long) { return command; });
  }

  void World(const Console::Args&, Mission& m, std::ostream& out) {
    struct Line {
      float distance;
      std::string text;
    };
    std::vector<Line> lines;
    int alive = 0;
    // Sight lines and pitches start at the eyes, while the distances to enemies and markers are
    // measured from the player's position. The two origins differ by the eye height.
    const glm::vec3 eyes = m.player->position() + glm::vec3(0, m.player->tuning.eyeHeight, 0);
    for (shooter::EnemyHealth* health : engine_.FindObjectsOfType<shooter::EnemyHealth>()) {
      engine::GameObject& enemy = health->gameObject();
      const glm::vec3 to = enemy.transform().position() - m.player->position();
      const float distance = glm::length(to);
      // The bearing is relative to where the player faces now, so its value can be given straight
      // to the turn command.
      const float bearing = shooter::TurnBetween(m.player->yaw(), shooter::HeadingOf(to));
      std::string text = "enemy " + enemy.name() + " " + Fixed(distance) + " m bearing " + Fixed(bearing, 0);
      if (health->dead()) {
        text += " dead";
      } else {
        ++alive;
        const auto* controller = enemy.GetComponent<shooter::EnemyController>();
        text += ' ';
        text += controller ? shooter::EnemyController::StateName(controller->state()) : "idle";
        text += " health " + Fixed(health->hitPoints(), 0);
        if (shooter::InClearSight(physics::PhysicsWorld::Of(engine_), eyes, enemy)) text += " in sight";
        // One coming down from the sky: how high, and the pitch that aims at its chest.
        if (const glm::vec3 feet = enemy.transform().position();
            feet.y > m.player->position().y + kAirborne) {
          // The aim runs from the eyes to the chest, not to the feet whose height is printed.
          const glm::vec3 aim = shooter::EnemyChest(enemy) - eyes;
          // Height over horizontal distance: an aim of (3, 5, 4) has a horizontal length of 5 and
          // gives a pitch of 45 degrees. atan2 also copes with an enemy straight overhead, where
          // the horizontal length is 0.
          const float pitch = glm::degrees(std::atan2(aim.y, glm::length(glm::vec2(aim.x, aim.z))));
          text += " in the air at " + Fixed(feet.y) + " m pitch " + Fixed(pitch, 0);
        }
      }
      lines.push_back({distance, text});
    }
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.distance < b.distance; });
    // The second number includes the dead, which stay in the list as long as their objects exist:
    // one dead and two living print as "2 alive of 3".
    out << "enemies " << alive << " alive of " << lines.size() << "\n";
    for (const Line& line : lines) out << line.text << "\n";
    // A scene seen through a camera of its own (the drop, the landing, the blast, the skeleton).
    if (const render::Camera* camera = render::Camera::Active(engine_);
        camera && !IsWithin(camera->gameObject(), *m.object))
      out << "view from " << camera->gameObject().name() << "\n";
    // A landing in progress: the paratrooper's height, and the zone as seen from it.
    if (const std::optional<LandingInView> landing = LandingInProgress(engine_))
      out << "landing at " << Fixed(landing->body.x) << " " << Fixed(landing->body.y) << " "
          << Fixed(landing->body.z) << ", zone " << Fixed(landing->HorizontalDistance()) << " m bearing "
          << Fixed(landing->BearingToZone(), 0) << "\n";
    // What the minimap shows besides the enemies: objectives and pickups still to take.
    std::vector<Line> items;
    for (shooter::MinimapMarker* marker : shooter::MinimapMarker::Visible(engine_)) {
      // Enemies are already listed above with more detail, so other kinds of marker are dropped
      // here.
      if (marker->kind != shooter::MarkerKind::Objective && marker->kind != shooter::MarkerKind::Pickup)
        continue;
      if (marker->gameObject().CompareTag("aiming_board")) continue;  // listed with the range below
      const glm::vec3 to = marker->transform().position() - m.player->position();
      const float distance = glm::length(to);
      const float bearing = shooter::TurnBetween(m.player->yaw(), shooter::HeadingOf(to));
      items.push_back(
          {distance, std::string(marker->kind == shooter::MarkerKind::Objective ? "objective " : "pickup ") +
                         marker->gameObject().name() + " " + Fixed(distance) + " m bearing " +
                         Fixed(bearing, 0)});
    }
    std::sort(items.begin(), items.end(),
              [](const Line& a, const Line& b) { return a.distance < b.distance; });
    for (const Line& line : items) out << line.text << "\n";
    // The practice range's targets and the crates still standing, with the pitch to aim at them.
    const auto aimed = [&](const glm::vec3& at) {
      // Unlike the lines above, these are measured from the eyes, so that bearing and pitch can be
      // typed into look as an aim: bearing is added to the present heading, pitch is used as it
      // stands.
      const glm::vec3 to = at - eyes;
      return Fixed(glm::length(to)) + " m bearing " +
             Fixed(shooter::TurnBetween(m.player->yaw(), shooter::HeadingOf(to)), 0) + " pitch " +
             Fixed(shooter::ElevationOf(to), 0);
    };
    std::vector<Line> things;
    for (HitableObjectHandler* target : engine_.FindObjectsOfType<HitableObjectHandler>()) {
      const engine::GameObject& o = target->gameObject();
      // The order of the tests matters: a target whose tutorial is completed reads "done" even
      // when its board is also marked as hit.
      const char* state = target->_isTuorialCompleted ? "done" : target->_isHitBoard ? "down" : "up";
      things.push_back({glm::distance(BoardMiddle(o), eyes),
                        "target " + o.name() + " " + aimed(BoardMiddle(o)) + " " + state});
    }
    for (Destructible* crate : engine_.FindObjectsOfType<Destructible>()) {
      if (crate->broken()) continue;
      // A crate is aimed at half a unit above its own position: one standing at y 0 is aimed at y
      // 0.5.
      const glm::vec3 middle = crate->transform().position() + glm::vec3(0, 0.5f, 0);
      things.push_back(
          {glm::distance(middle, eyes), "crate " + crate->gameObject().name() + " " + aimed(middle)});
    }
    std::sort(things.begin(), things.end(),
              [](const Line& a, const Line& b) { return a.distance < b.distance; });
    for (const Line& line : things) out << line.text << "\n";
  }

  void Player(const Console::Args&, Mission& m, std::ostream& out) {
    const glm::vec3 p = m.player->position();
    out << "player at " << Fixed(p.x, 2) << " " << Fixed(p.y, 2) << " " << Fixed(p.z, 2) << " heading "
        << Fixed(m.player->yaw(), 0) << " pitch " << Fixed(m.player->pitch(), 0) << " health "
        << Fixed(m.player->hitPoints(), 0) << "/" << Fixed(m.player->maxHitPoints(), 0)
        << (m.player->dead() ? " dead" : "") << (m.player->grounded() ? " grounded" : " airborne");
    // Without a weapon manager the line simply ends after the stance. With one but nothing in hand
    // it says "weapon none" and still gives the grenades.
    if (m.weapons) {
      if (const shooter::Weapon* w = m.weapons->current())
        out << " weapon " << w->tuning.name << " slot " << w->tuning.slot << " clip " << w->clip << "/"
            << w->spare << (m.weapons->reloading() ? " reloading" : "");
      else
        out << " weapon none";
      out << " grenades " << m.weapons->grenades();
    }
    out << "\n";
  }

  void Look(const Console::Args& args, Mission& m, std::ostream& out) {
    // Pitch starts from the present one, so leaving out PITCH gives a change of 0 and the view
    // keeps its height.
    double yaw = 0, pitch = m.player->pitch();
    if (args.size() < 2 || args.size() > 3 || !ParseNumber(args[1], yaw) ||
        (args.size() == 3 && (!ParseNumber(args[2], pitch) || std::fabs(pitch) > 90))) {
      out << "error: usage: look YAW [PITCH] (degrees; PITCH from -90 to 90)\n";
      return;
    }
    PlayerCommand c;
    // look takes absolute angles, but a PlayerCommand carries changes. With the pitch at 10,
    // asking for -5 sends -15; the yaw goes through TurnBetween in the same spirit.
    c.yawDegrees = shooter::TurnBetween(m.player->yaw(), static_cast<float>(yaw));
    c.pitchDegrees = static_cast<float>(pitch) - m.player->pitch();
    DriveOnce(m, c);
    out << "looking " << Fixed(m.player->yaw(), 0) << " pitch " << Fixed(m.player->pitch(), 0) << "\n";
  }

  void Turn(const Console::Args& args, Mission& m, std::ostream& out) {
    double degrees = 0;
    if (args.size() != 2 || !ParseNumber(args[1], degrees) || std::fabs(degrees) > 3600) {
      out << "error: usage: turn DEGREES (-3600 to 3600)\n";
      return;
    }
    PlayerCommand c;
    // The whole turn is sent in a single frame, however large. The limit of 3600 allows ten full
    // turns.
    c.yawDegrees = static_cast<float>(degrees);
    DriveOnce(m, c);
    out << "looking " << Fixed(m.player->yaw(), 0) << " pitch " << Fixed(m.player->pitch(), 0) << "\n";
  }

  void Move(const Console::Args& args, Mission& m, std::ostream& out) {
    double forward = 0, right = 0, seconds = 0;
    if (args.size() != 4 || !ParseNumber(args[1], forward) || !ParseNumber(args[2], right) ||
        !ParseNumber(args[3], seconds) || std::fabs(forward) > 1 || std::fabs(right) > 1 || seconds < 0 ||
        seconds > 600) {
      out << "error: usage: move FORWARD RIGHT SECONDS (FORWARD and RIGHT from -1 to 1, SECONDS up to 600)\n";
      return;
    }
    PlayerCommand c;
    // The stick's x is sideways and its y is forward, the reverse of the order in which the
    // arguments are typed.
    c.move = {static_cast<float>(right), static_cast<float>(forward)};
    // Keeps diagonal walking from being faster: 1 and 1 have a length of about 1.41 and become
    // about 0.71 each. Shorter input such as 0.5 and 0.5 is left alone, so slow walking stays
    // possible.
    if (const float length = glm::length(c.move); length > 1.0f) c.move /= length;
    Drive(m, FramesFor(seconds), [c](long) { return c; });
    const glm::vec3 p = m.player->position();
    out << "at " << Fixed(p.x, 2) << " " << Fixed(p.y, 2) << " " << Fixed(p.z, 2) << "\n";
  }

  void Jump(const Console::Args& args, Mission& m, std::ostream& out) {
    if (args.size() != 1) {
      out << "error: usage: jump\n";
      return;
    }
    PlayerCommand c;
    c.jump = true;
    DriveOnce(m, c);
    // Judged after the one frame has run: a player still grounded then did not take off.
    out << "jump" << (m.player->grounded() ? " (not off the ground)" : "") << "\n";
  }

  void Fire(const Console::Args& args, Mission& m, std::ostream& out) {
    double count = 1;
    if (args.size() > 2 || (args.size() == 2 && (!ParseNumber(args[1], count) || count < 1 || count > 1000 ||
                                                 count != std::floor(count)))) {
      out << "error: usage: fire [N] (1 to 1000)\n";
      return;
    }
    if (!m.weapons || !m.weapons->current()) {
      out << "error: no weapon in hand\n";
      return;
    }
    const int shots = m.weapons->shotsFired(), hits = m.weapons->hits(), kills = m.weapons->kills();
    // The weapon manager's counters run on between commands, so the goal is set from their present
    // value: after 12 shots, `fire 3` waits for 15. Hits and kills are reported as differences in
    // the same way.
    const int wanted = shots + static_cast<int>(count);
    engine::Ref<shooter::WeaponManager> weapons = m.weapons;
    // A semi-automatic weapon fires once a press: press on every other frame.
    Drive(
        m, FramesFor(30.0),
        [&](long frame) {
          PlayerCommand c;
          const shooter::Weapon* w = weapons ? weapons->current() : nullptr;
          // An automatic weapon keeps the trigger down. Others get it on frames 0, 2, 4 and so on,
          // and the released frame between makes the next one a new press.
          c.fire = w && (w->tuning.automatic || frame % 2 == 0);
          return c;
        },
        [&] {
          // Stops early when the weapon is gone or when clip and spare are both empty, as no more
          // shots can come. An empty clip with spare rounds goes on, up to the limit of 30 seconds
          // of frames.
          const shooter::Weapon* w = weapons ? weapons->current() : nullptr;
          return !w || weapons->shotsFired() >= wanted || (w->usesAmmo() && w->clip + w->spare == 0);
        });
    // The counters went with the weapon manager, so there is nothing to report.
    if (!weapons) return;
    out << "fired " << weapons->shotsFired() - shots << ": " << weapons->hits() - hits << " on target, "
        << weapons->kills() - kills << " killed";
    if (const shooter::Weapon* w = weapons->current(); w && w->usesAmmo())
      out << ", clip " << w->clip << "/" << w->spare;
    out << "\n";
  }

  void Reload(const Console::Args& args, Mission& m, std::ostream& out) {
    if (args.size() != 1 || !m.weapons) {
      out << "error: usage: reload\n";
      return;
    }
    PlayerCommand c;
    c.reload = true;
    DriveOnce(m, c);
    // The request has had its one frame by now; if no reload is under way, the weapon did not
    // accept it, and the spare rounds decide which reason is given.
    if (!m.weapons->reloading()) {
      out << "no reload: " << (m.weapons->spare() == 0 ? "no spare rounds" : "the clip is full") << "\n";
      return;
    }
    engine::Ref<shooter::WeaponManager> weapons = m.weapons;
    // Empty commands keep the player still while the reload runs. The wait ends after 10 seconds
    // of frames at the latest, and the line below then prints the clip as it is.
    Drive(
        m, FramesFor(10.0), [](long) { return PlayerCommand{}; },
        [&] { return !weapons || !weapons->reloading(); });
    if (weapons) out << "reloaded: clip " << weapons->clip() << "/" << weapons->spare() << "\n";
  }

  void Weapon(const Console::Args& args, Mission& m, std::ostream& out) {
    double slot = 0;
    if (args.size() != 2 || !ParseNumber(args[1], slot) || slot < 1 || slot > 10 ||
        slot != std::floor(slot) || !m.weapons) {
      out << "error: usage: weapon SLOT (1 knife, 2 pistol, 3 shotgun, 4 MP5, 5 AK47, 6 M4, 7 sniper, 8 "
             "machine gun)\n";
      return;
    }
    // Slots above the usage list pass the number check and are settled here by ownership. The
    // grenade slot is refused even when owned, since grenades are thrown by their own command and
    // not held.
    if (!m.weapons->owned(static_cast<int>(slot)) || slot == shooter::kGrenadeSlot) {
      out << "error: the player has no weapon in slot " << slot << "\n";
      return;
    }
    PlayerCommand c;
    c.selectSlot = static_cast<int>(slot);
    DriveOnce(m, c);
    const shooter::Weapon* w = m.weapons->current();
    // Reports what is really in hand after the frame, which need not be the slot asked for.
    out << "weapon " << (w ? w->tuning.name : "none") << "\n";
  }

  void Grenade(const Console::Args& args, Mission& m, std::ostream& out) {
    if (args.size() != 1 || !m.weapons) {
      out << "error: usage: grenade\n";
      return;
    }
    if (m.weapons->grenades() == 0) {
      out << "error: no grenades left\n";
      return;
    }
    PlayerCommand c;
    c.throwGrenade = true;
    DriveOnce(m, c);
    out << "grenade thrown, " << m.weapons->grenades() << " left\n";
  }

  void Bot(const Console::Args& args, Mission& m, std::ostream& out) {
    double seconds = 180;
    if (args.size() > 2 ||
        (args.size() == 2 && (!ParseNumber(args[1], seconds) || seconds <= 0 || seconds > 3600))) {
      out << "error: usage: bot [SECONDS] (up to 3600)\n";
      return;
    }
    shooter::Bot bot(engine_);
    // Its destructor lets go of the stick and buttons, so when the time runs out in the middle of
    // a landing no control stays pressed.
    LandingPilot pilot(engine_);
    // Refs, because the mission can end and take the player with it during the run; both callbacks
    // and the report test them before use.
    engine::Ref<engine::GameObject> object = m.object;
    engine::Ref<shooter::FirstPersonPlayer> player = m.player;
    // Counts the scene directly for the report. The stop condition uses the bot's own count
    // instead, which comes from its thinking.
    const auto enemies_left = [this] {
      int alive = 0;
      for (shooter::EnemyHealth* health : engine_.FindObjectsOfType<shooter::EnemyHealth>())
        alive += !health->dead();
      return alive;
    };
    const double start = engine_.time().realtimeSinceStartup;
    // The stop condition is asked before the first frame, ahead of any Think. Without this flag a
    // count of 0 from a bot that has not looked yet could end the run at once.
    bool started = false;  // the bot has looked at the world once
    // In a mission the bot plays on to the objective (props, the bone) until the outcome is decided.
    const bool mission = static_cast<bool>(Gameplay_Script_Handler::gsh);
    engine::Ref<shooter::MinimapMarker> heading_for;
    // A controller that has disappeared counts as decided, so the run does not go on against a
    // mission that no longer exists.
    const auto decided = [] {
      return !Gameplay_Script_Handler::gsh || Gameplay_Script_Handler::gsh->outcomeDecided();
    };
    Drive(
        m, FramesFor(seconds),
        [&](long) {
          started = true;
          if (!object) return PlayerCommand{};
          // One objective at a time: the nearest, kept until it is taken (going for whichever is nearest each
          // frame would turn back and forth between two).
          if (mission && !(heading_for && heading_for->visible()))
            heading_for = NearestObjective(object->transform().position());
          // Read again each frame, so an objective that moves is followed. Once its marker is gone
          // the bot gets no objective instead of an old position.
          bot.objective =
              heading_for ? std::optional<glm::vec3>(heading_for->transform().position()) : std::nullopt;
          // The range comes before the base, and a weapon before the fight: while the player holds nothing
          // but the knife, or the range is still in play, the bot goes for the objectives first, and shoots
          // the practice targets standing in its sight.
          bot.mark = mission && HasFirearm(m.weapons) ? StandingTargetInSight(m) : std::nullopt;
          // With only a knife any objective comes first. With a firearm only one on the range
          // does, so a pistol in hand and a prop as the goal leave the fight first.
          bot.objectiveFirst =
              mission && heading_for && (!HasFirearm(m.weapons) || OnTheRange(heading_for->gameObject()));
          return bot.Think(*object);
        },
        [&] {
          // Tested before the scenes are touched: a dead or vanished player ends the run without
          // any more clicks.
          if (!player || player->dead()) return true;
          if (mission) PlayTheScenes(pilot);
          // Between frames, as a player's click comes: offered a revive, the bot turns it down (a video is
          // the player's own choice) and plays on.
          if (mission && Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->reviveOffered())
            if (ui::Button* skip = ui::FindVisibleButton(engine_, "skipRevive")) skip->Click();
          // In a mission, clearing the enemies is not enough, as the objective may remain;
          // elsewhere, as in the arena, the last enemy down ends the run.
          return mission ? decided() : started && bot.enemiesLeft() == 0;
        });
    // Measured on the game's clock, so it shows the time played and not the SECONDS asked for.
    const double played = engine_.time().realtimeSinceStartup - start;
    out << "bot played " << Fixed(played) << " s: ";
    if (mission && Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->outcomeDecided())
      out << (Gameplay_Script_Handler::gsh->outcome() == MissionOutcome::Complete ? "the mission is complete"
                                                                                  : "the mission has failed")
          << ", health " << (player ? Fixed(player->hitPoints(), 0) : std::string("0")) << "\n";
    else if (!player)
      out << "the mission ended\n";
    else if (player->dead())
      out << "the player died, " << enemies_left() << " enemies left\n";
    else if (enemies_left() == 0)
      out << "every enemy is down, health " << Fixed(player->hitPoints(), 0) << "\n";
    else
      out << "time is up, " << enemies_left() << " enemies left, health " << Fixed(player->hitPoints(), 0)
          << "\n";
  }

  // What the bot does outside the fight, between frames as a player's clicks come: it reads the drop's
  // story to its end and goes on, flies the landing, and closes a briefing.
  void PlayTheScenes(LandingPilot& pilot) {
    // Each step looks for its own control and does nothing when that is absent, so the method can
    // be called before every frame whatever scene is showing.
    if (ui::Button* story_ok = ui::FindVisibleButton(engine_, "OKObjective")) story_ok->Click();
    // The result is not needed: without a landing in progress Steer touches nothing.
    pilot.Steer();
    const auto* controller = Gameplay_Script_Handler::gsh.get();
    if (controller && controller->state() == MissionState::Briefing)
      if (ui::Button* ok = ui::FindVisibleButton(engine_, "Ok_dailoug_pressed")) ok->Click();
  }

  // The middle of the nearest practice target standing up in clear sight of the player, if any.
  std::optional<glm::vec3> StandingTargetInSight(const Mission& m) const {
    const physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine_);
    const engine::GameObject* camera = m.object->Find(shooter::FirstPersonPlayer::kCameraName);
    if (!world || !camera) return std::nullopt;
    // Sight starts at the player's camera, found by name under the player, and not at the position
    // plus eye height that the listing uses.
    const glm::vec3 eyes = camera->transform().position();
    std::optional<glm::vec3> best;
    for (HitableObjectHandler* target : engine_.FindObjectsOfType<HitableObjectHandler>()) {
      // A board that is down or done is no longer worth a shot; marking it would hold the bot on a
      // finished target.
      if (target->_isHitBoard || target->_isTuorialCompleted) continue;
      const glm::vec3 middle = BoardMiddle(target->gameObject());
      const glm::vec3 to = middle - eyes;
      // The ray goes half a unit past the middle so that it still meets a board whose surface lies
      // slightly behind that point. The player's own object is passed along so that the ray does
      // not stop at the shooter.
      const auto hit =
          world->Raycast(eyes, to, glm::length(to) + 0.5f, physics::DefaultFilter(physics::kRay), m.object);
      // The first thing hit must belong to this very target. The collider may sit on a child
      // object, so the search goes up through the parents; a wall or another board in front rules
      // the target out.
      if (!hit || shooter::FindInParents<HitableObjectHandler>(hit->gameObject) != target) continue;
      if (!best || glm::distance(middle, eyes) < glm::distance(*best, eyes)) best = middle;
    }
    return best;
  }

  // The nearest objective on the minimap (a prop, the bone, the briefcase), or nullptr when none shows.
  shooter::MinimapMarker* NearestObjective(const glm::vec3& from) const {
    shooter::MinimapMarker* best = nullptr;
    float best_distance = 0;
    for (shooter::MinimapMarker* marker : shooter::MinimapMarker::Visible(engine_)) {
      if (marker->kind != shooter::MarkerKind::Objective) continue;
      const float d = glm::distance(marker->transform().position(), from);
      // The first candidate is taken whatever its distance, so best_distance needs no large
      // starting value. On a tie the earlier marker stays.
      if (!best || d < best_distance) {
        best = marker;
        best_distance = d;
      }
    }
    return best;
  }

  void Hold(const Console::Args& args, std::ostream& out) {
    double seconds = 0;
    if (args.size() != 3 || !ParseNumber(args[2], seconds) || seconds < 0 || seconds > 600) {
      out << "error: usage: hold NAME SECONDS (SECONDS up to 600)\n";
      return;
    }
    // Asks for the mission controller only, not for a player with input, so controls can be held
    // in scenes where FindMission would find nobody.
    if (!Gameplay_Script_Handler::gsh) {
      out << "error: hold needs a mission, and none is running\n";
      return;
    }
    engine::Ref<ui::Button> button = ui::FindVisibleButton(engine_, args[1]);
    if (!button) {
      out << "error: no visible button " << args[1] << "\n";
      return;
    }
    // Copied before any frame runs, because the button may no longer exist when the result is
    // printed. It also gives the object's name when the player typed a label.
    const std::string name = button->gameObject().name();
    if (!button->Press()) {
      out << "error: " << name << " is not interactable\n";
      return;
    }
    console_.RunFrames(FramesFor(seconds));
    // A control hidden meanwhile has let go by itself.
    const bool still_held = button && button->held();
    // Read `held` first, release second: after the release it could no longer tell whether the
    // press lasted to the end.
    if (button) button->Release();
    out << "held " << name << " for " << Fixed(seconds) << " s" << (still_held ? "" : " (it went away)")
        << "\n";
  }

  void Stick(const Console::Args& args, std::ostream& out) {
    double dx = 0, dy = 0, seconds = 0;
    if (args.size() != 5 || !ParseNumber(args[2], dx) || !ParseNumber(args[3], dy) ||
        !ParseNumber(args[4], seconds) || std::fabs(dx) > 1 || std::fabs(dy) > 1 || seconds < 0 ||
        seconds > 600) {
      out << "error: usage: stick NAME DX DY SECONDS (DX and DY from -1 to 1, SECONDS up to 600)\n";
      return;
    }
    if (!Gameplay_Script_Handler::gsh) {
      out << "error: stick needs a mission, and none is running\n";
      return;
    }
    // Only an active joystick with exactly this object name matches. The search does not stop at a
    // match, so of several with one name the last found is used.
    engine::Ref<joystick::TouchJoystick> stick;
    for (joystick::TouchJoystick* candidate : engine_.FindObjectsOfType<joystick::TouchJoystick>())
      if (candidate->isActiveAndEnabled() && candidate->gameObject().name() == args[1]) stick = candidate;
    if (!stick) {
      out << "error: no visible joystick " << args[1] << "\n";
      return;
    }
    const glm::vec2 deflection{static_cast<float>(dx), static_cast<float>(dy)};
    // Kept deflected every frame: content may centre a stick it reads (a direction button lets go).
    for (long frame = FramesFor(seconds); frame > 0 && stick; --frame) {
      stick->Deflect(deflection);
      console_.RunFrames(1);
    }
    // Noted before centring, so the message can tell a stick that was destroyed or hidden on the
    // way from one that stayed. With 0 seconds no frame runs and the stick is only centred.
    const bool still_there = static_cast<bool>(stick);
    if (stick) stick->Centre();
    out << "stick " << args[1] << " at " << Fixed(dx, 2) << " " << Fixed(dy, 2) << " for " << Fixed(seconds)
        << " s" << (still_there && stick->isActiveAndEnabled() ? "" : " (it went away)") << "\n";
  }

  void Time(const Console::Args& args, std::ostream& out) {
    if (args.size() != 1) {
      out << "error: usage: time\n";
      return;
    }
    const auto* controller = Gameplay_Script_Handler::gsh.get();
    if (!controller) {
      out << "error: time needs a mission, and none is running\n";
      return;
    }
    char scale[32];
    // %g leaves out needless zeros: a scale of 1 prints as "1" and a half as "0.5".
    std::snprintf(scale, sizeof scale, "%g", engine_.time().timeScale);
    out << "time scale " << scale << ", fixed step " << Fixed(engine_.time().fixedDeltaTime, 2)
        << " s, mission " << NameOf(controller->state()) << "\n";
    // Once the complete dialog is open: the results it shows.
    if (controller->state() == MissionState::Ended && controller->outcome() == MissionOutcome::Complete) {
      const MissionResults& r = controller->missionResults();
      // A missing time is shown as "-", so that a mission without a recorded time does not read as
      // one finished in zero seconds.
      const auto time = [](std::optional<double> seconds) {
        return seconds ? mission_results::TimeText(*seconds) : std::string("-");
      };
      out << "results kills " << r.kills << ", time " << time(r.seconds) << ", accuracy "
          << mission_results::AccuracyText(r.shots, r.hits) << ", headshots " << r.headshots << ", best "
          << time(controller->bestTime()) << (controller->newBestTime() ? " (new best)" : "") << "\n";
    }
  }

  static long FramesFor(double seconds) {
    // Part of a frame counts as a whole one: 2.5 frames become 3. The small subtraction absorbs
    // rounding in the division, so a quotient of 120.0000000001 stays 120 instead of becoming 121.
    // Zero seconds give 0 frames.
    return std::lround(std::ceil(seconds / Console::kFrameSeconds - 1e-6));
  }

  Console& console_;
  engine::Engine& engine_;
};

}  // namespace

void AddMissionCommands(Console& console, engine::Engine& engine) {
  // The local pointer ends with this function; the copies inside the registered commands keep the
  // object alive. It holds plain references, so the engine must outlive any use of those commands.
  auto commands = std::make_shared<MissionCommands>(console, engine);
  MissionCommands::Add(commands);
}

}  // namespace app
