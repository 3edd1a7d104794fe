// One-shot timers fire once, never after they were deleted, and may be deleted by their own
// handler.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "zOneShotTimer.h"

namespace {

class Owner {
  public:
    void fire() { ++fired; }
    int fired = 0;
};

}  // namespace

TEST(zOneShotTimer, FiresOnceWhenItsTimeHasCome) {
    Owner owner;
    zOneShotTimer timer(&owner, &Owner::fire, 5);
    EXPECT_FALSE(timer.hasFired());
    QTRY_COMPARE(owner.fired, 1);
    // Ten times the timer's interval, with events still handled, so a timer that repeated would be
    // caught here.
    QTest::qWait(50);
    EXPECT_EQ(owner.fired, 1);
    EXPECT_TRUE(timer.hasFired());
}

TEST(zOneShotTimer, ADeletedTimerNeverFires) {
    int fired = 0;
    auto timer = std::make_unique<zOneShotTimer>([&fired] { ++fired; }, 1);
    // No events are handled between creation and deletion, so the timer cannot have fired yet. The
    // wait below then gives a leftover event its chance.
    timer.reset();
    QTest::qWait(50);
    EXPECT_EQ(fired, 0);
}

TEST(zOneShotTimer, TheHandlerMayDeleteItsTimer) {
    std::unique_ptr<zOneShotTimer> timer;
    int fired = 0;
    timer = std::make_unique<zOneShotTimer>(
        [&] {
            ++fired;
            // This destroys the timer while its own handler is still running. The count is raised
            // first, and nothing captured is touched afterwards, since the closure may go with the
            // timer.
            timer.reset();
        },
        1);
    QTRY_VERIFY(timer == nullptr);
    QTest::qWait(20);
    EXPECT_EQ(fired, 1);
}
