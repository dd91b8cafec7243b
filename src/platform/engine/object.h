#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
  bool alive = true;
};

// Base of everything a scene holds (game objects and components): a name and a liveness token that Refs
// watch, so a reference to a destroyed object tests false instead of dangling.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  const std::shared_ptr<Liveness>& liveness() const { return life_; }
  bool alive() const { return life_->alive; }
  std::uint64_t instance_id() const { return id_; }

 private:
  static std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
  }
  std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
  std::uint64_t id_ = NextId();
};

}  // namespace engine
