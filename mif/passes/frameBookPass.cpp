#include "passes/frameBookPass.h"

#include <cstddef>
#include <iterator>
#include <vector>

#include "files/bcFileOperations.h"
#include "project/vdtFileSet.h"
#include "read/frameDIString.h"
#include "read/frameMif.h"

namespace {

// The copy of a read-only book is a private work file, and FrameMaker must be able to open it
// for writing.
constexpr unsigned long kCopyMode = 0600;

// The derive types a book's components are ordered by.
struct DeriveName {
    frameMifTokens::MIFKeyword keyword;
    const char* name;
};
constexpr DeriveName kDeriveNames[] = {
    {frameMifTokens::kwTOC, frameBookPass::DeriveTOC},
    {frameMifTokens::kwIDX, frameBookPass::DeriveIDX},
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

}  // namespace

bool frameMif::ScanMIFBook(const bFile& book, bSlistbFile& files) {
    frameBookPass pass(mProject, book, files);
    return fRunPass(pass);
}

frameBookPass::frameBookPass(vdtFileSet& project, const bFile& book, bSlistbFile& components)
    : framePass(project, 0), mComponents(components), mBook(book) {}

frameBookPass::~frameBookPass() {
    fRemoveBookMif();
}

bool frameBookPass::fSetup() {
    // Decided once: the components' paths are relative to whichever file was made into MIF.
    mBookWritable = mBook.IsWritable();
    const bool made = mBookWritable ? CreateMifFile(mBook, mBookMif) : fMakeMifOfCopy();
    // The value names the file before it was made: the read goes by what is on disk now.
    mBookMif.QueryStat();
    return made;
}

bool frameBookPass::fMakeMifOfCopy() {
    const bFile temp = mProject.fTempFolder();
    bFile copy;
    if (!bcMakeTemp(temp, mBook.aAbsPath(), bString("mif"), copy)) {
        mMifReady = false;
        mError = "No name for a copy of the book " + mBook.aAbsPath() +
                 " could be made in the temporary folder " + temp.aAbsPath() + ".";
        return false;
    }
    // The name was chosen before the file existed; bcChmod needs the value to know it is there.
    if (bcLocalCopy(mBook, copy) && copy.QueryStat() && bcChmod(copy, kCopyMode)) {
        CreateMifFile(copy, mBookMif);
    } else {
        mMifReady = false;
        mError =
            "The book " + mBook.aAbsPath() + " could not be copied to " + copy.aAbsPath() + ".";
    }
    // Also what a failed copy wrote of it.
    bcRemove(copy);
    return mMifReady;
}

void frameBookPass::fRemoveBookMif() {
    // An empty value would name the working folder, and bcRemove removes whole trees.
    if (mBookMif.aAbsPath().isNull() || mBookMif == mBook) {
        return;
    }
    bcRemove(mBookMif);
    mBookMif = bFile();
}

void frameBookPass::BookComponent_FileName(const bString& name) {
    // Resolved, an empty path would name the folder the book lies in, which is no component.
    if (name.isNull()) {
        mCurrentComponent = bFile();
        return;
    }
    frameConvertDIString(name, mCurrentComponent, mBookWritable ? mBookMif : mBook, aMIFTextUTF8());
    if (!mComponents.fContains(mCurrentComponent)) {
        mComponents.fInsert(mCurrentComponent);
    }
}

void frameBookPass::BookComponent_DeriveType(MIFKeyword type) {
    if (mCurrentComponent.aAbsPath().isNull()) {
        return;
    }
    for (const DeriveName& derive : kDeriveNames) {
        if (derive.keyword == type) {
            // Never replaces: the first type given for a file stays.
            mDeriveTypes.fInsert(mCurrentComponent, bString(derive.name));
            return;
        }
    }
}

bool frameBookPass::fCleanup() {
    fRemoveBookMif();
    const vdtFileSet& project = mProject;
    if (project.Options().BookRemoveFrontMatter().aValue() != 0) {
        fRemoveFrontMatter();
    }
    if (project.Options().BookReorderTOCIX().aValue() != 0) {
        fReorderTOCIX();
    }
    return true;
}

const bString* frameBookPass::fDeriveType(const bFile& component) const {
    return mDeriveTypes.fLookup(component) ? &mDeriveTypes.aValue() : nullptr;
}

void frameBookPass::fRemoveFrontMatter() {
    std::vector<std::size_t> plain;
    bool tocFound = false;
    for (std::size_t i = 0; i < mComponents.entries() && !tocFound; ++i) {
        const bString* type = fDeriveType(mComponents.fFileAt(i));
        if (type == nullptr) {
            plain.push_back(i);
        } else {
            tocFound = type->fIsEqual(bString(DeriveTOC));
        }
    }
    // Without a table of contents nothing marks where the front matter ends: every chapter
    // would count as front matter.
    if (!tocFound) {
        return;
    }
    for (auto at = plain.rbegin(); at != plain.rend(); ++at) {
        mComponents.fDeleteAt(bInt(static_cast<int>(*at)));
    }
}

void frameBookPass::fReorderTOCIX() {
    std::size_t toc = kNone;
    std::size_t idx = kNone;
    for (std::size_t i = 0; i < mComponents.entries(); ++i) {
        const bString* type = fDeriveType(mComponents.fFileAt(i));
        if (type == nullptr) {
            continue;
        }
        if (toc == kNone && type->fIsEqual(bString(DeriveTOC))) {
            toc = i;
        } else if (idx == kNone && type->fIsEqual(bString(DeriveIDX))) {
            idx = i;
        }
    }
    // The members themselves move: a copied file value would stat its file again.
    if (idx != kNone) {
        mComponents.append(mComponents.removeAt(idx));
        if (toc != kNone && toc > idx) {
            --toc;
        }
    }
    if (toc != kNone) {
        mComponents.prepend(mComponents.removeAt(toc));
    }
}
