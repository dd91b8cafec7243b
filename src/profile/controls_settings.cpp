/*
 * Reads the PC settings from the profile, checks each one, changes key bindings on request and
 * writes the settings back. Load replaces a value it can't use with a default, while Bind refuses
 * a bad key and leaves the bindings as they were. Both ask ReservedKeyReason, so a stored name
 * can't bring in a key that Bind would refuse, and both keep two actions from sharing a key. One
 * table, indexed by ControlAction, supplies each action's name, label and profile key.
 */
#include "profile/controls_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <variant>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

namespace {

// A row's position in the table is its ControlAction value, so the rows must follow the enum's
// order. With a row too few the table still compiles, and the last action gets empty texts and an
// empty profile key.
struct ActionEntry {
  std::string_view name;
  std::string_view label;
  std::string_view profileKey;
};

// By ControlAction.
constexpr std::array<ActionEntry, kControlActionCount> kActions{{
    {"moveForward", "Move Forward", ProfileLiterals::KeyMoveForward},
    {"moveBack", "Move Back", ProfileLiterals::KeyMoveBack},
    {"moveLeft", "Move Left", ProfileLiterals::KeyMoveLeft},
    {"moveRight", "Move Right", ProfileLiterals::KeyMoveRight},
    {"jump", "Jump", ProfileLiterals::KeyJump},
    {"reload", "Reload", ProfileLiterals::KeyReload},
    {"grenade", "Grenade", ProfileLiterals::KeyGrenade},
    {"sprint", "Sprint", ProfileLiterals::KeySprint},
}};

// The index is not checked: `action` must be one of the enum's own values.
const ActionEntry& Entry(ControlAction action) {
  return kActions[static_cast<std::size_t>(action)];
}

// Strings are put in quotes so that a log line tells the number 1 from the text "1".
std::string Quoted(const store::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(*f));
    return text;
  }
  return "\"" + std::get<std::string>(value) + "\"";
}

void LogDefault(engine::Log& log, std::string_view key, const store::Value& value, std::string_view why) {
  log.Write("Controls: " + std::string(key) + " = " + Quoted(value) + " " + std::string(why) +
            ": the default is used");
}

// A stored number inside its range, else the default. An absent key is simply the default.
float ReadNumber(const store::ProfileStore& profile, engine::Log& log, std::string_view key,
                 const SettingRange& range) {
  const std::optional<store::Value> stored = profile.Find(key);
  if (!stored) return range.defaultValue;
  // Only a float is accepted, the type Save writes; an int or a string is logged and gives the
  // default.
  const float* value = std::get_if<float>(&*stored);
  if (!value) {
    LogDefault(log, key, *stored, "is not a number");
    return range.defaultValue;
  }
  if (!range.Contains(*value)) {  // NaN is never contained
    LogDefault(log, key, *stored, "is out of range");
    return range.defaultValue;
  }
  return *value;
}

bool ReadFlag(const store::ProfileStore& profile, engine::Log& log, std::string_view key,
              bool default_value) {
  const std::optional<store::Value> stored = profile.Find(key);
  if (!stored) return default_value;
  const int* value = std::get_if<int>(&*stored);
  // An int other than 0 and 1 is not taken as true: a stored 2 is logged and gives the default.
  if (!value || (*value != 0 && *value != 1)) {
    LogDefault(log, key, *stored, "is not 0 or 1");
    return default_value;
  }
  return *value == 1;
}

engine::Key ReadKey(const store::ProfileStore& profile, engine::Log& log, std::string_view key,
                    engine::Key default_key) {
  const std::optional<store::Value> stored = profile.Find(key);
  if (!stored) return default_key;
  const std::string* name = std::get_if<std::string>(&*stored);
  // A value that is not a string leaves `bound` empty, as an unknown name does, so the test below
  // handles both together with the reserved keys.
  const std::optional<engine::Key> bound = name ? engine::KeyFromName(*name) : std::nullopt;
  if (!bound || ReservedKeyReason(*bound)) {
    LogDefault(log, key, *stored, "is not a key that can be bound");
    return default_key;
  }
  return *bound;
}

bool ShareAKey(const std::array<engine::Key, kControlActionCount>& bindings) {
  for (std::size_t i = 0; i < bindings.size(); ++i)
    for (std::size_t j = i + 1; j < bindings.size(); ++j)
      if (bindings[i] == bindings[j]) return true;
  return false;
}

}  // namespace

std::string_view ControlActionName(ControlAction action) {
  return Entry(action).name;
}

std::string_view ControlActionLabel(ControlAction action) {
  return Entry(action).label;
}

std::string KeyLabel(engine::Key key) {
  switch (key) {
    case engine::Key::LeftShift:
      return "Shift";
    case engine::Key::LeftControl:
      return "Ctrl";
    default:
      break;
  }
  std::string label(engine::KeyName(key));
  // Letters and function keys read in capitals ("W", "F1"), words with a capital first ("Space").
  const bool word =
      label.size() > 1 && !(label[0] == 'f' && std::isdigit(static_cast<unsigned char>(label[1])));
  // The size is tested first, so an empty name never has its first character touched; it takes the
  // other branch, where the loop has nothing to do.
  if (word) {
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  } else {
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return label;
}

// With the sensitivity range (0.01 to 1, step 0.01), position 0.25 runs from step 1 to step 100: 1
// + round(99 * 0.25) = 26, and 26 / 100 gives 0.26.
float SettingRange::FromSlider(float position) const {
  // NaN has to be replaced before the clamp, which would let it through because its comparisons
  // are all false.
  const double t = std::clamp(std::isnan(position) ? 0.0 : static_cast<double>(position), 0.0, 1.0);
  // Counted in whole steps from zero, so that a stored value is the float nearest its decimal (0.26, not
  // 0.26000002).
  const double first = std::round(min / step), last = std::round(max / step);
  const double steps = first + std::round((last - first) * t);
  // A step below 1 is turned into a whole number of steps per unit and divided by, since 0.01 has
  // no exact float and multiplying by it would carry its error into the value.
  const double value = step >= 1 ? steps * step : steps / std::round(1.0 / step);
  return std::clamp(static_cast<float>(value), min, max);
}

// The default sensitivity 0.12 gives 0.11 / 0.99, about 0.111, which FromSlider turns back into
// step 12. A value outside the range shows at the nearer end.
float SettingRange::ToSlider(float value) const {
  return std::clamp((value - min) / (max - min), 0.0f, 1.0f);
}

std::optional<std::string> ReservedKeyReason(engine::Key key) {
  using engine::Key;
  switch (key) {
    case Key::Escape:
      return "Escape is the back key";
    case Key::F11:
      return "F11 switches full screen";
    case Key::F3:
      return "F3 shows the frame times";
    case Key::Num1:
    case Key::Num2:
    case Key::Num3:
    case Key::Num4:
    case Key::Num5:
    case Key::Num6:
    case Key::Num7:
      return KeyLabel(key) + " selects a weapon";
    default:
      // The pad's buttons keep their own actions; only the keyboard is rebound.
      if (engine::IsPadKey(key)) return "The pad's buttons keep their own actions";
      return std::nullopt;
  }
}

ControlsSettings ControlsSettings::Load(const store::ProfileStore& profile, engine::Log& log) {
  ControlsSettings s;
  s.mouseSensitivity = ReadNumber(profile, log, ProfileLiterals::MouseSensitivity, kMouseSensitivityRange);
  s.invertY = ReadFlag(profile, log, ProfileLiterals::InvertY, s.invertY);
  s.fieldOfView = ReadNumber(profile, log, ProfileLiterals::FieldOfView, kFieldOfViewRange);
  // `s.bindings[i]` still holds its default when it is passed in, so it serves as the fallback for
  // its own key.
  for (std::size_t i = 0; i < kControlActionCount; ++i)
    s.bindings[i] = ReadKey(profile, log, kActions[i].profileKey, s.bindings[i]);
  // Keys that are valid one by one can still clash: if "r" is stored for moving forward and
  // nothing for reload, reload falls back to R as well. All are reset because restoring just one
  // default could clash with another stored key.
  if (ShareAKey(s.bindings)) {
    log.Write("Controls: two actions share a key: every binding is back to its default");
    s.bindings = DefaultBindings();
  }
  s.fullScreen = ReadFlag(profile, log, ProfileLiterals::FullScreen, s.fullScreen);
  s.vsync = ReadFlag(profile, log, ProfileLiterals::VSync, s.vsync);
  return s;
}

// Writes every setting, also those still at their default, in the types that Load expects.
void ControlsSettings::Save(store::ProfileStore& profile) const {
  profile.SetFloat(ProfileLiterals::MouseSensitivity, mouseSensitivity);
  profile.SetInt(ProfileLiterals::InvertY, invertY ? 1 : 0);
  profile.SetFloat(ProfileLiterals::FieldOfView, fieldOfView);
  for (std::size_t i = 0; i < kControlActionCount; ++i)
    profile.SetString(kActions[i].profileKey, engine::KeyName(bindings[i]));
  profile.SetInt(ProfileLiterals::FullScreen, fullScreen ? 1 : 0);
  profile.SetInt(ProfileLiterals::VSync, vsync ? 1 : 0);
}

// Changes only this object; the profile keeps the old key until Save. Swapping two keys takes a
// spare one: with W forward and S back, forward can't take S until back has moved off it.
BindResult ControlsSettings::Bind(ControlAction action, engine::Key key) {
  if (std::optional<std::string> reason = ReservedKeyReason(key)) return {false, std::move(*reason)};
  // An action may be given the key it already has, which counts as bound and changes nothing.
  if (const std::optional<ControlAction> other = ActionOn(key); other && *other != action)
    return {false, std::string(ControlActionLabel(*other)) + " already uses " + KeyLabel(key)};
  bindings[static_cast<std::size_t>(action)] = key;
  return {true, {}};
}

// The position found is the action, as `bindings` is indexed by ControlAction. The search stops at
// the first match, which is the only one while no key is shared.
std::optional<ControlAction> ControlsSettings::ActionOn(engine::Key key) const {
  const auto it = std::find(bindings.begin(), bindings.end(), key);
  if (it == bindings.end()) return std::nullopt;
  return static_cast<ControlAction>(it - bindings.begin());
}

// Each action is copied by name, so a new one reaches the player's input only once it has a line
// here. The field of view and the display flags are not part of the result.
shooter::ControlSettings ControlsSettings::ToControlSettings() const {
  shooter::ControlSettings c;
  c.mouseSensitivity = mouseSensitivity;
  c.invertY = invertY;
  c.forward = binding(ControlAction::MoveForward);
  c.back = binding(ControlAction::MoveBack);
  c.left = binding(ControlAction::MoveLeft);
  c.right = binding(ControlAction::MoveRight);
  c.jump = binding(ControlAction::Jump);
  c.reload = binding(ControlAction::Reload);
  c.grenade = binding(ControlAction::Grenade);
  c.sprint = binding(ControlAction::Sprint);
  return c;
}
