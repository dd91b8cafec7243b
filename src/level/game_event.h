#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A notification other components listen to (a key panel's key codes, a checkpoint reached). Listeners are
// told in the order they joined; one that leaves while the event is being raised is not told again.
template <class... Args>
class GameEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Id AddListener(Listener listener) {
    listeners_.push_back({++last_id_, std::move(listener)});
    return last_id_;
  }
  void RemoveListener(Id id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  bool hasListeners() const { return !listeners_.empty(); }

  void Raise(Args... args) {
    const auto snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (Listening(e.id)) e.listener(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener listener;
  };
  bool Listening(Id id) const {
    for (const Entry& e : listeners_)
      if (e.id == id) return true;
    return false;
  }
  std::vector<Entry> listeners_;
  Id last_id_ = 0;
};
