#pragma once

#include <functional>
#include <utility>
#include <vector>

// Listeners of one notification. Add returns an id for Remove, so that a component can unsubscribe when it
// is disabled and never be called after it is gone. A listener may add or remove listeners while it runs:
// the notification goes to those that were there when it began and are still there.
template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  int Add(Callback callback) {
    callbacks_.emplace_back(++last_id_, std::move(callback));
    return last_id_;
  }
  void Remove(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
  }
  void Notify(Args... args) {
    const auto snapshot = callbacks_;
    for (const auto& [id, callback] : snapshot)
      if (Contains(id)) callback(args...);
  }
  std::size_t size() const { return callbacks_.size(); }

 private:
  bool Contains(int id) const {
    for (const auto& entry : callbacks_)
      if (entry.first == id) return true;
    return false;
  }
  std::vector<std::pair<int, Callback>> callbacks_;
  int last_id_ = 0;
};
