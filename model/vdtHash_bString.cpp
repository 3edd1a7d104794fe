/*
 * Registers two hash containers as persistent classes and steps a typed iterator over string keys
 * and integer values. fAdvance keeps both casts, which fKey and fValue then hand out.
 */
#include "vdtHash_bString.h"

#include "RWFactory.h"

RW_REGISTER_PERSISTENT(vdtHash_bString)
RW_REGISTER_PERSISTENT(vdtHash_bString_bInt)

void vdtHash_bString_bInt_Iterator::fReset() {
    walk_.reset();
    key_ = nullptr;
    value_ = nullptr;
    current_ = false;
}

bool vdtHash_bString_bInt_Iterator::fAdvance() {
    RWCollectable* key = walk_();
    current_ = key != nullptr;
    // A key of another class casts to null while current_ stays true, which lets fKey name the
    // right cause.
    key_ = dynamic_cast<bString*>(key);
    value_ = current_ ? dynamic_cast<bInt*>(walk_.value()) : nullptr;
    return current_;
}

bString& vdtHash_bString_bInt_Iterator::fKey() const {
    if (key_ == nullptr) {
        vdtpStop(vdtHash_bString_bInt::smName, current_ ? "key of another class" : "no entry");
    }
    return *key_;
}

bInt& vdtHash_bString_bInt_Iterator::fValue() const {
    if (value_ == nullptr) {
        vdtpStop(vdtHash_bString_bInt::smName, current_ ? "value of another class" : "no entry");
    }
    return *value_;
}
