// The current object of a kind whose objects make themselves current when they are built, as
// the application objects do: the most recently built one that is still alive. When the current
// object ends, the one that was current before it, if it still lives, becomes current again, so
// a short-lived object built while an older one lives never leaves the program without one.
// Used from the program's one thread.
#pragma once

#include <algorithm>
#include <vector>

template <class T>
class bpCurrentObject {
  public:
    void fEnter(T& object) { live_.push_back(&object); }

    // Forgets the object, wherever it stands among the living ones.
    void fLeave(const T& object) {
        const auto found = std::find(live_.rbegin(), live_.rend(), &object);
        if (found != live_.rend()) {
            live_.erase(std::next(found).base());
        }
    }

    // Null while none lives.
    T* aCurrent() const { return live_.empty() ? nullptr : live_.back(); }

  private:
    std::vector<T*> live_;
};
