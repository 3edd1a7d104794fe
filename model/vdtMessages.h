// Numbers of the messages the model logs through the application object. The texts live in the
// resource tables of the program that runs the model.
#pragma once

namespace vdtMsg {
// "A stored %s was incomplete: %s received default values." (class name, member names)
inline constexpr unsigned eIncompleteObject = 5200;
}  // namespace vdtMsg
