// vdtNameTypeList: one item that a scan found (a new file, a table or an anchored frame): a list
// of exactly four elements addressed by position: 0 Name (bString, the item's key text, a
// number in decimal), 1 ImportedFacets (vdtList_bString, facet names of the graphics it
// imports), 2 ImportedFiles (bSlistbFile, the files of those graphics), 3 HasCallOuts (bInt,
// non-zero when the frame has call-outs). Stored, it is a bSlist of the four in position order;
// a stored body with other elements is a malformed stream.
#pragma once

#include "bInt.h"
#include "bSlist.h"
#include "bString.h"
#include "bpValueOrder.h"
#include "containers/vdtLists.h"
#include "files/bSlistbFile.h"

class vdtNameTypeList : public bSlist {
    RW_DECLARE_PERSISTENT(vdtNameTypeList)

  public:
    // The four elements with their initial values: an empty name, no facets, no files, 0.
    vdtNameTypeList();
    vdtNameTypeList(const vdtNameTypeList& other) : bSlist(other) {}
    vdtNameTypeList& operator=(const vdtNameTypeList& other) {
        bSlist::operator=(other);
        return *this;
    }

    // The elements, changed in place by the caller. A list whose elements a generic operation
    // changed stops the program here.
    bString& Name() { return fElement<bString>(0); }
    const bString& Name() const { return fElement<bString>(0); }
    vdtList_bString& ImportedFacets() { return fElement<vdtList_bString>(1); }
    const vdtList_bString& ImportedFacets() const { return fElement<vdtList_bString>(1); }
    bSlistbFile& ImportedFiles() { return fElement<bSlistbFile>(2); }
    const bSlistbFile& ImportedFiles() const { return fElement<bSlistbFile>(2); }
    bInt& HasCallOuts() { return fElement<bInt>(3); }
    const bInt& HasCallOuts() const { return fElement<bInt>(3); }

    // Reads the four elements. A body that does not hold exactly four of the right classes
    // fails the stream; the list then holds what it read, completed with initial values.
    void restoreGuts(RWvistream& in) override;

  protected:
    void restoreInsert(RWvistream& in, RWCollectable* object, bool fresh) override;

  private:
    static constexpr int smElements = 4;

    // Whether an object may stand at a position.
    static bool sfFitsAt(std::size_t position, const RWCollectable* object);
    // Appends the initial values of the positions from the current count on.
    void fComplete();

    template <class T>
    T& fElement(std::size_t position) const {
        auto* element = bpAsValue<T>(at(position));
        if (element == nullptr) {
            sfStop();
        }
        return *element;
    }
    [[noreturn]] static void sfStop();
};
