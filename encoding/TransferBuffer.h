// The growable output of the transfer-form converters: always zero-terminated, growing in steps
// of 20 bytes.
#pragma once

#include <cstdlib>
#include <cstring>

class TransferBuffer {
  public:
    explicit TransferBuffer(unsigned long capacity)
        : mCapacity(capacity > 0 ? capacity : 1),
          mData(static_cast<unsigned char*>(std::malloc(mCapacity))) {
        if (mData != nullptr) {
            mData[0] = 0;
        }
    }
    TransferBuffer(const TransferBuffer&) = delete;
    TransferBuffer& operator=(const TransferBuffer&) = delete;
    ~TransferBuffer() { std::free(mData); }

    bool fValid() const { return mData != nullptr; }

    // Returns false only when memory runs out; the buffer then stays as it was.
    bool fAppend(const unsigned char* bytes, unsigned long count) {
        if (mData == nullptr) {
            return false;
        }
        unsigned long capacity = mCapacity;
        while (mLength + count + 1 > capacity) {
            capacity += 20;
        }
        if (capacity != mCapacity) {
            auto* grown = static_cast<unsigned char*>(std::realloc(mData, capacity));
            if (grown == nullptr) {
                return false;
            }
            mData = grown;
            mCapacity = capacity;
        }
        std::memcpy(mData + mLength, bytes, count);
        mLength += count;
        mData[mLength] = 0;
        return true;
    }

    bool fAppend(unsigned char byte) { return fAppend(&byte, 1); }

    unsigned long aCapacity() const { return mCapacity; }

    // Hands the string over to the caller.
    unsigned char* fRelease() {
        unsigned char* data = mData;
        mData = nullptr;
        return data;
    }

  private:
    unsigned long mCapacity;
    unsigned long mLength = 0;
    unsigned char* mData;
};
