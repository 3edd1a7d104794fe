// A growable array of fixed-size elements for the scanners' stacks (the stack of open input
// files): room for 8 elements at first, doubled when full. Growth that finds no memory is
// reported to the caller and leaves the array as it was.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <type_traits>

template <typename T>
class frameScanArray {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

  public:
    static constexpr std::size_t kInitialRoom = 8;

    frameScanArray() = default;
    frameScanArray(const frameScanArray&) = delete;
    frameScanArray& operator=(const frameScanArray&) = delete;
    ~frameScanArray() { std::free(mItems); }

    // False when the array was full and could not grow.
    bool fPush(const T& item) {
        if (mCount == mRoom) {
            std::size_t room = mRoom == 0 ? kInitialRoom : mRoom * 2;
            void* grown = std::realloc(mItems, room * sizeof(T));
            if (grown == nullptr) {
                return false;
            }
            mItems = static_cast<T*>(grown);
            mRoom = room;
        }
        mItems[mCount++] = item;
        return true;
    }

    void fPop() {
        if (mCount > 0) {
            --mCount;
        }
    }

    T& aTop() { return mItems[mCount - 1]; }
    std::size_t aCount() const { return mCount; }
    std::size_t aRoom() const { return mRoom; }
    bool aEmpty() const { return mCount == 0; }

  private:
    T* mItems = nullptr;
    std::size_t mCount = 0;
    std::size_t mRoom = 0;
};
