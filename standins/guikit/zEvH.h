// The base of every object that binds handlers by id: a window binds the commands it answers
// (menu items, accelerators, tool buttons) and the notifications of its controls.
#pragma once

#include <functional>
#include <map>

#include "zEvent.h"

class zEvH {
  public:
    using Handler = std::function<int(zEvent*)>;

    zEvH() = default;
    virtual ~zEvH() = default;
    zEvH(const zEvH&) = delete;
    zEvH& operator=(const zEvH&) = delete;

    // Binds command `id` to a member handler of `target` (usually this object); a second
    // binding of the id replaces the first. Several ids may share one handler.
    template <class T, class E>
    void bindCommand(int id, T* target, int (T::*handler)(E*)) {
        commands_[id] = [target, handler](zEvent* event) {
            return (target->*handler)(static_cast<E*>(event));
        };
    }
    void bindCommand(int id, Handler handler) { commands_[id] = std::move(handler); }
    void unbindCommand(int id) { commands_.erase(id); }
    bool hasCommand(int id) const { return commands_.count(id) != 0; }

    // Runs the handler bound to the event's id; 0 when none is bound.
    int dispatchCommand(zCommandEvt* event);

  private:
    std::map<int, Handler> commands_;
};
