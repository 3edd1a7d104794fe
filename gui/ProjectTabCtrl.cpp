/*
 * Moves the selection one tab either way: from number 2, selectTabAt gets 0 or 2.
 */
#include "ProjectTabCtrl.h"

bool ProjectTabCtrl::selectPrev() {
    const int number = selectedIndex() + 1;
    return number > 1 && selectTabAt(number - 2);
}

bool ProjectTabCtrl::selectNext() {
    const int number = selectedIndex() + 1;
    return number < count() && selectTabAt(number);
}
