// Normalised paths and file-reference scope records, with their stored forms.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "RWpstream.h"
#include "bpEnableRuntimeObjects.h"
#include "paths/bPath.h"
#include "paths/bcPathAlgorithms.h"
#include "paths/bpFileRefCmpnts.h"
#include "paths/bpSlistbpFRefCs.h"

namespace {

// Writing through the base pointer records the object's class with its data, which lets readBack()
// create the right class without being told.
std::string written(const RWCollectable* object) {
    std::ostringstream bytes;
    RWpostream out(bytes);
    out << object;
    return bytes.str();
}

std::unique_ptr<RWCollectable> readBack(const std::string& bytes, bool& failed) {
    bpEnableRuntimeObjects();
    std::istringstream input(bytes);
    RWpistream in(input);
    // Starts null so that a restore that creates nothing hands an empty pointer to the unique_ptr.
    // The caller owns whatever does come back, even when the stream has failed.
    RWCollectable* object = nullptr;
    RWCollectable::tryRecursiveRestore(in, object);
    failed = in.fail();
    return std::unique_ptr<RWCollectable>(object);
}

std::string textOf(const bPath& path) {
    return std::string(path.aText().data(), path.aText().length());
}

bPathComponentList unixList(const char* text) {
    bPathComponentList out;
    bcListComponents(bPathType::eUNIX, bString(text), out, false);
    return out;
}

// The reverse of unixList(), so tests can compare component lists as plain path text.
std::string unixText(const bPathComponentList& list) {
    bString out;
    bcGeneratePath(bPathType::eUNIX, list, out);
    return std::string(out.data(), out.length());
}

}  // namespace

TEST(bPathTest, NormalisesThroughComponents) {
    // Empty names and "." are dropped while the path is split and joined again. The same step
    // removes the trailing slash and the leading Mac colon below.
    EXPECT_EQ(textOf(bPath(bPathType::eUNIX, "/a//b/./c")), "/a/b/c");
    EXPECT_EQ(textOf(bPath(bPathType::eUNIX, "a/./b/")), "a/b");
    EXPECT_EQ(textOf(bPath(bPathType::eMac, ":x")), "x");
    // The notation is kept exactly as given, including the 20 that marks plain text.
    EXPECT_EQ(bPath(bPathType::eUNIX + 20, "/a").aNotation(), bPathType::eUNIX + 20);
    bPath kept;
    // This route skips normalisation, so the doubled slash survives. The caller vouches for the
    // form of the text.
    kept.fConstructFromNormalized(bPathType::eUNIX, "/a//b");
    EXPECT_EQ(textOf(kept), "/a//b");
}

TEST(bPathTest, OrderAndEquality) {
    const bPath lower(bPathType::eUNIX, "/a");
    const bPath upper(bPathType::eUNIX, "/A");
    EXPECT_FALSE(lower.fIsEqual(upper));
    EXPECT_GT(lower.compareTo(&upper), 0);
    // The ".." cancels "x", which leaves "/a". Equal paths must also hash alike, or a hashed
    // collection would miss one of them.
    const bPath same(bPathType::eUNIX, "/x/../a");
    EXPECT_TRUE(lower.fIsEqual(same));
    EXPECT_EQ(lower.hash(), same.hash());
    std::ostringstream out;
    // The stream operator ends the path with a newline of its own.
    out << lower;
    EXPECT_EQ(out.str(), "/a\n");
}

TEST(bPathTest, InHierarchy) {
    const bPath a(bPathType::eUNIX, "/a");
    // The relation is strict and works on whole components: "/a" contains "/a/b", but neither
    // "/ab", which merely begins with the same text, nor itself.
    EXPECT_TRUE(a.fIsInHier(bPath(bPathType::eUNIX, "/a/b")));
    EXPECT_FALSE(a.fIsInHier(bPath(bPathType::eUNIX, "/ab")));
    EXPECT_FALSE(a.fIsInHier(a));
    // The root already ends in a separator. Adding another before comparing would look for "//"
    // and miss "/x".
    EXPECT_TRUE(bPath(bPathType::eUNIX, "/").fIsInHier(bPath(bPathType::eUNIX, "/x")));
    // The dot has to match literally and must not stand for the "X".
    EXPECT_FALSE(bPath(bPathType::eUNIX, "/a.b").fIsInHier(bPath(bPathType::eUNIX, "/aXb/c")));
    EXPECT_TRUE(bPath(bPathType::eMac, "Disk:a").fIsInHier(bPath(bPathType::eMac, "Disk:a:b")));
    // A text taken unchanged is compared in its normal form: it does not climb out unseen.
    bPath climbing;
    // In normal form this is "/x", outside "/a", although the raw text begins with "/a/".
    climbing.fConstructFromNormalized(bPathType::eUNIX, "/a/../x");
    EXPECT_FALSE(a.fIsInHier(climbing));
    bPath within;
    within.fConstructFromNormalized(bPathType::eUNIX, "/a/./b");
    EXPECT_TRUE(a.fIsInHier(within));
}

TEST(bPathTest, StoredFormRoundTrip) {
    const bPath path(bPathType::eURLUNIX, "http://h/a%20b");
    bool failed = true;
    const auto back = readBack(written(&path), failed);
    EXPECT_FALSE(failed);
    const auto* restored = dynamic_cast<const bPath*>(back.get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->aNotation(), bPathType::eURLUNIX);
    // The %20 comes back still coded, so storing and restoring neither decodes nor escapes the
    // text a second time.
    EXPECT_EQ(textOf(*restored), "http://h/a%20b");
}

TEST(bpFileRefCmpntsTest, BuildAssignAndCopy) {
    bpFileRefCmpnts record;
    EXPECT_EQ(record.fConstruct(unixList("/p/q")), bpObject::eConstructComplete);
    ASSERT_NE(record.baseList, nullptr);
    EXPECT_EQ(unixText(*record.baseList), "/p/q");
    // Building from one list leaves rebase at 0 and still creates secondList, empty. Building from
    // two, as below, sets rebase to 1 and fills it.
    EXPECT_EQ(record.rebase->aValue(), 0);
    EXPECT_TRUE(record.secondList->isEmpty());

    bpFileRefCmpnts copy(record);
    ASSERT_NE(copy.baseList, nullptr);
    // The copy owns a list of its own, so appending "r" to it must leave the original at "/p/q".
    EXPECT_NE(copy.baseList, record.baseList);
    copy.baseList->fAppend(bPathType::eUNIX, bComponentType::eEntry, "r");
    EXPECT_EQ(unixText(*copy.baseList), "/p/q/r");
    EXPECT_EQ(unixText(*record.baseList), "/p/q");

    bpFileRefCmpnts rebasing;
    EXPECT_EQ(rebasing.fConstruct(unixList("/a"), unixList("/b/c")), bpObject::eConstructComplete);
    EXPECT_EQ(rebasing.rebase->aValue(), 1);
    EXPECT_EQ(unixText(*rebasing.secondList), "/b/c");
    // A second build finds every member.
    EXPECT_EQ(rebasing.fHashToMembers(), bpObject::eConstructComplete);
}

TEST(bpFileRefCmpntsTest, ReadBackKeepsLengthsNotNames) {
    bpFileRefCmpnts record;
    record.fConstruct(unixList("/p/q/doc.fm"));
    bool failed = true;
    const auto back = readBack(written(&record), failed);
    EXPECT_FALSE(failed);
    const auto* restored = dynamic_cast<const bpFileRefCmpnts*>(back.get());
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->baseList, nullptr);
    // Four components: the root, "p", "q" and "doc.fm". Their number survives storage but their
    // names come back empty, so the path text cannot be recovered from a restored record.
    ASSERT_EQ(restored->baseList->fEntries(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(restored->baseList->fComponentAt(i).name.length(), 0u);
    }
    EXPECT_EQ(restored->rebase->aValue(), 0);
}

TEST(bpFileRefCmpntsTest, WrongMemberClassFails) {
    bpFileRefCmpnts record;
    RWCollectable* member = nullptr;
    // A bInt is put in slot 0, where the record needs another class. fHashToMembers() then has to
    // fail and leave baseList null, not pointing at an object of the wrong type.
    EXPECT_EQ(record.fAddAggregate(member, bClassId::bInt, 0), bpObject::eAddCreated);
    EXPECT_EQ(record.fHashToMembers(), bpObject::eConstructFailed);
    EXPECT_EQ(record.baseList, nullptr);
    // No object can be made for this class number, and the pointer passed in must end up null, not
    // still set from the add above.
    EXPECT_EQ(record.fAddAggregate(member, 0x7fff, 9), bpObject::eAddFailed);
    EXPECT_EQ(member, nullptr);
}

TEST(bpFileRefCmpntsTest, ScopeStackOwnsCopies) {
    bpSlistbpFRefCs stack;
    bpFileRefCmpnts record;
    record.fConstruct(unixList("/p"));
    stack.fInsert(record);
    // Moves the cursor to the last entry, which aKey() then returns, so it has to succeed before
    // aKey() is used.
    ASSERT_TRUE(stack.fLast());
    ASSERT_NE(stack.aKey().baseList, nullptr);
    // Insertion copies the record deeply: the entry has its own component list, independent of the
    // local record.
    EXPECT_NE(stack.aKey().baseList, record.baseList);
    EXPECT_EQ(unixText(*stack.aKey().baseList), "/p");
    bool failed = true;
    const auto back = readBack(written(&stack), failed);
    EXPECT_FALSE(failed);
    const auto* restored = dynamic_cast<const bpSlistbpFRefCs*>(back.get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->fEntries(), 1u);
}
