// Steps through unsigned counts (a day number, seconds since 1901) that stop at their ends
// instead of wrapping: a step below the first gives 0, the invalid value, and a step beyond
// the last gives the last.
#pragma once

#include <climits>
#include <cstdint>

// value + step.
template <class Count>
Count bpClampedStep(Count value, long step, Count last) {
    if (step < 0) {
        // -(step + 1) + 1 is the step's size, also for the most negative step.
        const std::uint64_t back = static_cast<std::uint64_t>(-(step + 1)) + 1;
        return back >= value ? 0 : static_cast<Count>(value - back);
    }
    const std::uint64_t forward = static_cast<std::uint64_t>(step);
    return forward >= last - value ? last : static_cast<Count>(value + forward);
}

// value - step. The most negative step has no negation: it goes forward in two steps.
template <class Count>
Count bpClampedStepBack(Count value, long step, Count last) {
    if (step == LONG_MIN) {
        return bpClampedStep(bpClampedStep(value, LONG_MAX, last), 1, last);
    }
    return bpClampedStep(value, -step, last);
}
