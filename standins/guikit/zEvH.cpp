/*
 * Looks up the event's id and returns its handler's result.
 */
#include "zEvH.h"

int zEvH::dispatchCommand(zCommandEvt* event) {
    const auto found = commands_.find(event->cmd());
    return found != commands_.end() ? found->second(event) : 0;
}
