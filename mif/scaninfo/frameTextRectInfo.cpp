#include "scaninfo/frameTextRectInfo.h"

#include <memory>

#include "RWpstream.h"

RW_DEFINE_PERSISTENT(frameTextRectInfo, frameClassId::frameTextRectInfo)
RW_REGISTER_PERSISTENT(frameHashbIntTextRectInfo)

template class bTypedHash<bInt, frameTextRectInfo, frameClassId::frameHashbIntTextRectInfo>;

namespace {

// Reads one value record into `value`. Only a new bFloat record will do: the value is copied
// out and the object read dropped at once, so nothing later in the stream may refer to it.
void readValue(RWvistream& in, bFloat& value) {
    if (!in.good()) {
        return;
    }
    RWCollectable* object = nullptr;
    RWRestoreResult result;
    RWCollectable::tryRecursiveRestore(in, object, &result);
    if (object == nullptr) {
        in.setFail();
        return;
    }
    if (!result.fresh) {
        // A reference to an object that another owner holds or that this body read before.
        in.setFail();
        return;
    }
    std::unique_ptr<RWCollectable> owned(object);
    RWCollectable::forgetRestored(in, object);
    const auto* read = dynamic_cast<const bFloat*>(object);
    if (read == nullptr) {
        in.setFail();
        return;
    }
    value = *read;
}

}  // namespace

frameTextRectInfo::frameTextRectInfo(const bFloat& x, const bFloat& y, const bFloat& width,
                                     const bFloat& height)
    : x_(x), y_(y), width_(width), height_(height) {}

void frameTextRectInfo::saveGuts(RWvostream& out) const {
    RWCollectable::saveGuts(out);
    out << x_ << y_ << width_ << height_;
}

void frameTextRectInfo::restoreGuts(RWvistream& in) {
    RWCollectable::restoreGuts(in);
    for (bFloat* value : {&x_, &y_, &width_, &height_}) {
        readValue(in, *value);
    }
}
