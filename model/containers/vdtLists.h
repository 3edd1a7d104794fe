// The model's typed lists: generic lists (bSlist, everything of it, stored form included) under
// a class id of the model's range, with a typed accessor of their elements. In memory the
// generic insertions take any object, so that fSelfCheck keeps its meaning; a stored body must
// hold elements of the element class (or of a class derived from it), never nil, or the stream
// is malformed.
#pragma once

#include "bClassIds.h"
#include "bInt.h"
#include "bSlist.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "bpValueOrder.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtFSToken.h"
#include "tokens/vdtpStop.h"

class bFile;
class vdtFile;
class vdtStyleSet;
class vdtCharMapSet;
class vdtNameTypeList;

// `Derived` names the list; `Element` is its element class, whose stored class id is
// `ElementId`. Derived::sfFits(object) tells whether a stored element may stand in it.
template <class Derived, class Element, RWClassID Id, RWClassID ElementId>
class vdtpTypedList : public bSlist {
    B_TYPED_PERSISTENT(Derived, Id)

  public:
    // The element at a position from 0. A position outside the list, or an element of another
    // class (put there by a generic insertion), stops the program.
    Element& fAt(int position) { return fElement(position); }
    const Element& fAt(int position) const { return fElement(position); }

    // True when every element's class id is exactly the element class's; an empty list is
    // true. The arguments change nothing.
    bool fSelfCheck(bool = false, int = 0) const {
        bool fits = true;
        for (const RWCollectable* member : members_) {
            fits = (member != nullptr && member->isA() == ElementId) && fits;
        }
        return fits;
    }

  protected:
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override {
        if (!Derived::sfFits(object)) {
            in.setFail();
            dropRestored(in, object, fresh);
            return;
        }
        bSlist::restoreInsert(in, object, fresh);
    }

  private:
    Element& fElement(int position) const {
        if (static_cast<unsigned>(position) >= members_.size()) {
            vdtpStop(Derived::smName, "position outside the list");
        }
        auto* element = bpAsValue<Element>(members_[static_cast<unsigned>(position)]);
        if (element == nullptr) {
            vdtpStop(Derived::smName, "element of another class");
        }
        return *element;
    }
};

class vdtList_bString : public vdtpTypedList<vdtList_bString, bString, vdtClassId::vdtList_bString,
                                             bClassId::bString> {
  public:
    static constexpr const char* smName = "vdtList_bString";
    static bool sfFits(const RWCollectable* object);
};

class vdtList_FSToken : public vdtpTypedList<vdtList_FSToken, vdtFSToken,
                                             vdtClassId::vdtList_FSToken, vdtClassId::vdtFSToken> {
  public:
    static constexpr const char* smName = "vdtList_FSToken";
    static bool sfFits(const RWCollectable* object);

    // True when a token of that number is in the list.
    bool fContainsToken(const vdtFSToken::Tokens& token) const;
};

// A project's documents; row 0 holds the defaults document.
class vdtList_Files
    : public vdtpTypedList<vdtList_Files, vdtFile, vdtClassId::vdtList_Files, vdtClassId::vdtFile> {
  public:
    static constexpr const char* smName = "vdtList_Files";
    static bool sfFits(const RWCollectable* object);

    // The document of a row (from 0), which must be one of the list's.
    vdtFile& fAtIndex(int row);
    const vdtFile& fAtIndex(int row) const;
    // The last row's document; the list must not be empty.
    vdtFile& fLast();
    const vdtFile& fLast() const;
    // The first document from row 1 on whose file is `file`: true with the document and its
    // row; false, both left as they were, when none is. Row 0 holds no document of its own.
    bool fLookup(const bFile& file, vdtFile*& document, bInt& row) const;
};

class vdtList_StyleSets
    : public vdtpTypedList<vdtList_StyleSets, vdtStyleSet, vdtClassId::vdtList_StyleSets,
                           vdtClassId::vdtStyleSet> {
  public:
    static constexpr const char* smName = "vdtList_StyleSets";
    static bool sfFits(const RWCollectable* object);
};

class vdtList_CharMapSets
    : public vdtpTypedList<vdtList_CharMapSets, vdtCharMapSet, vdtClassId::vdtList_CharMapSets,
                           vdtClassId::vdtCharMapSet> {
  public:
    static constexpr const char* smName = "vdtList_CharMapSets";
    static bool sfFits(const RWCollectable* object);
};

class vdtList_NameTypeList
    : public vdtpTypedList<vdtList_NameTypeList, vdtNameTypeList, vdtClassId::vdtList_NameTypeList,
                           vdtClassId::vdtNameTypeList> {
  public:
    static constexpr const char* smName = "vdtList_NameTypeList";
    static bool sfFits(const RWCollectable* object);
};

// The generic walk of a list, under the names the model's callers use.
using vdtList_bStringIter = bSlistIterator;
using vdtList_CharMapSetsIter = bSlistIterator;
