// The token-dictionary pattern over two class levels written for these tests: defaults, steps
// between members, the construct status by level and by a class's own rule, incomplete stored
// objects that keep what they hold and say so, members that cannot be built, copies, and what
// the build deletes staying out of reach of the rest of the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "RWCollectableAssociation.h"
#include "RWFactory.h"
#include "RWxmsg.h"
#include "bSlist.h"
#include "containers/vdtLists.h"
#include "project/vdtGeometry.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtpObject.h"

namespace {

// The lower level holds a bInt under eIndex that counts toward the construct status and a bString
// under eName that does not. Their defaults, 7 and "none", differ from the values stored() writes,
// so a test can tell which one it sees.
class probeLower : public vdtpObject {
    VDT_DECLARE_DICTIONARY(probeLower, vdtpObject)

  public:
    probeLower() = default;
    VDT_MEMBER_ACCESSOR(bInt, Count, count_)
    VDT_MEMBER_ACCESSOR(bString, Label, label_)

  private:
    // Null until a build sets it through the member table, so Count() may be used only on an
    // object that was built, read, copied or assigned to.
    bInt* count_ = nullptr;
    bString* label_ = nullptr;
};

// The upper level adds two counting members and an optional one, and puts into its table what can
// stand there besides members: a step between them, a closing step and its own status rule.
// fCopyCleanUp() runs on copy construction and on assignment, which is how copies goes up by one
// each time.
class probeUpper : public probeLower {
    VDT_DECLARE_DICTIONARY(probeUpper, probeLower)

  public:
    probeUpper() = default;
    VDT_MEMBER_ACCESSOR(vdtList_bString, Data, data_)
    VDT_MEMBER_ACCESSOR(vdtGeometry, Shape, shape_)
    VDT_MEMBER_ACCESSOR(bString, Summary, summary_)

    void fCopyCleanUp(const probeUpper& other) { copies = other.copies + 1; }
    // Transient state: how many assignments led to this object.
    int copies = 0;

  private:
    vdtList_bString* data_ = nullptr;
    vdtGeometry* shape_ = nullptr;
    bString* summary_ = nullptr;
};

}  // namespace

// The probes' ids lie above the model's range, which ends at 0x548, so they cannot take the place
// of a model class in the factory.
RW_DEFINE_PERSISTENT(probeLower, 0x5f0)
RW_DEFINE_PERSISTENT(probeUpper, 0x5f1)

const vdtpMemberTable<probeLower>& probeLower::sfMembers() {
    // Built on the first call and shared by later ones. A default runs only when its member has to
    // be created: a stored Index of 9 is left alone, a missing one becomes 7.
    static const vdtpMemberTable<probeLower> table{{
        vdtpMemberOf<&probeLower::count_>(
            vdtFSToken::eIndex, eMemberCounts,
            [](probeLower& o, const vdtpLevel&) { o.Count().aValue() = 7; }),
        vdtpMemberOf<&probeLower::label_>(
            vdtFSToken::eName, eMemberOptional,
            [](probeLower& o, const vdtpLevel&) { o.Label() = "none"; }),
    }};
    return table;
}

const vdtpMemberTable<probeUpper>& probeUpper::sfMembers() {
    // Entries run from top to bottom, so their order matters: Summary's default reads Data(),
    // which must already be built. After them come the closing step and the rule that turns the
    // level's outcome into a status.
    static const vdtpMemberTable<probeUpper> table{
        {
            vdtpMemberOf<&probeUpper::data_>(vdtFSToken::eData, eMemberCounts,
                                             [](probeUpper& o, const vdtpLevel&) {
                                                 o.Data().fInsert(bString("a"));
                                                 o.Data().fInsert(bString("b"));
                                             }),
            // A retired token goes between two members.
            vdtpStepOf<probeUpper>([](probeUpper& o, const vdtpLevel&) {
                o.fDelete(vdtFSToken(vdtFSToken::eUsesStyleSet));
            }),
            vdtpMemberOf<&probeUpper::shape_>(vdtFSToken::eGeometry, eMemberCounts),
            // A default made from a member built before it.
            vdtpMemberOf<&probeUpper::summary_>(vdtFSToken::eTitle, eMemberOptional,
                                                [](probeUpper& o, const vdtpLevel&) {
                                                    // The default rows a and b give "2"; stored rows a,
                                                    // b and c with no title give "3".
                                                    o.Summary() = bString(
                                                        std::to_string(o.Data().fEntries()));
                                                }),
        },
        [](probeUpper& o, const vdtpLevel&) { o.fDelete(vdtFSToken(vdtFSToken::eGenerate)); },
        // The document list's rule: Data created over an incomplete lower level is a failure.
        [](const vdtpLevel& level, vdtpObject::ConstructMessage below) {
            // When Index and Data were both missing, below arrives as eConstructDefaulted and Data
            // has just been created, so the result is eConstructFailed. This path returns before
            // sfStatus(), so it marks the level missing itself; the log line then names both Index
            // and Data.
            if (below == vdtpObject::eConstructDefaulted && level.fCreated(vdtFSToken::eData)) {
                level.fMarkMissing();
                return vdtpObject::eConstructFailed;
            }
            return vdtpLevel::sfStatus(level, below);
        },
    };
    return table;
}

namespace {

class vdtpObjectTest : public ::testing::Test {
  protected:
    // A complete stored object with values other than the defaults, lacking the members given.
    static std::string stored(std::vector<vdtFSToken::Tokens> lacking = {},
                              void (*change)(probeUpper&) = nullptr) {
        // The object is built first and altered afterwards, because a build would put missing
        // members back and delete retired tokens. The bytes therefore hold exactly the damage
        // asked for.
        probeUpper object;
        object.fConstruct();
        object.Count().aValue() = 9;
        object.Label() = "kept";
        object.Data().fInsert(bString("c"));
        object.Shape() = vdtGeometry(1, 2, 3, 4);
        object.Summary() = "three";
        // Token 89 has no member in either table, so its entry shows whether a build keeps or
        // drops what it does not know.
        object.fInsert(vdtFSToken(static_cast<vdtFSToken::Tokens>(89)), bString("other"));
        // Once its entry is deleted, a member's accessor must not be used, neither in change nor
        // before the object is written.
        for (vdtFSToken::Tokens token : lacking) {
            object.fDelete(vdtFSToken(token));
        }
        if (change != nullptr) {
            change(object);
        }
        return objecttest::written(object);
    }

    modeltest::LogApp app;
};

// Joins the rows with no separator, which is unambiguous here because the tests use one-letter
// rows: a, b and c give "abc".
std::string rows(const vdtList_bString& list) {
    std::string text;
    for (unsigned i = 0; i < list.fEntries(); ++i) {
        text += std::string(list.fAt(static_cast<int>(i)).view());
    }
    return text;
}

}  // namespace

TEST_F(vdtpObjectTest, ConstructGivesEveryMemberItsDefault) {
    probeUpper object;
    EXPECT_EQ(object.fConstruct(), vdtpObject::eConstructComplete);
    EXPECT_EQ(object.aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(object.Count().aValue(), 7);
    EXPECT_EQ(object.Label().view(), "none");
    EXPECT_EQ(rows(object.Data()), "ab");
    const vdtGeometry empty;
    EXPECT_TRUE(object.Shape().isEqual(&empty));
    EXPECT_EQ(object.Summary().view(), "2");
    // Five members and nothing else: the two deleting steps leave no entry behind.
    EXPECT_EQ(object.fEntries(), 5u);
    EXPECT_STREQ(object.aClassName(), "probeUpper");
}

TEST_F(vdtpObjectTest, ACompleteStoredObjectKeepsEveryValueAndUnknownEntries) {
    const std::string bytes = stored();
    auto object = objecttest::readBack<probeUpper>(bytes);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->aConstructStatus(), vdtpObject::eConstructComplete);
    EXPECT_EQ(object->Count().aValue(), 9);
    EXPECT_EQ(object->Label().view(), "kept");
    EXPECT_EQ(rows(object->Data()), "abc");
    EXPECT_EQ(object->Summary().view(), "three");
    EXPECT_EQ(objecttest::written(*object), bytes);
    EXPECT_TRUE(app.logged.empty());
}

TEST_F(vdtpObjectTest, StepsAndRetiredTokensRunOnEveryBuild) {
    const std::string bytes = stored({}, [](probeUpper& o) {
        // These entries go in after stored() has run its own build, so only the build made on
        // reading can remove them.
        o.fInsert(vdtFSToken(vdtFSToken::eUsesStyleSet), bString("retired"));
        o.fInsert(vdtFSToken(vdtFSToken::eGenerate), bString("retired"));
    });
    auto object = objecttest::readBack<probeUpper>(bytes);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->fContains(vdtFSToken(vdtFSToken::eUsesStyleSet)));
    EXPECT_FALSE(object->fContains(vdtFSToken(vdtFSToken::eGenerate)));
    EXPECT_EQ(object->aConstructStatus(), vdtpObject::eConstructComplete);
}

// Each case takes tokens out of a complete object, reads it back and checks status, log text and
// values together. Even the eConstructFailed case keeps its stored entries, unlike an object with
// a member that cannot be built, which is emptied.
TEST_F(vdtpObjectTest, IncompleteStoredObjectsKeepWhatTheyHoldAndSaySo) {
    const struct {
        const char* name;
        std::vector<vdtFSToken::Tokens> lacking;
        vdtpObject::ConstructMessage status;
        const char* logged;  // empty: nothing logged
    } cases[] = {
        {"optional members only",
         {vdtFSToken::eName, vdtFSToken::eTitle},
         vdtpObject::eConstructComplete,
         ""},
        {"a counting member of the upper level",
         {vdtFSToken::eGeometry},
         vdtpObject::eConstructDefaulted,
         "Geometry"},
        {"a counting member of the lower level",
         {vdtFSToken::eIndex},
         vdtpObject::eConstructDefaulted,
         "Index"},
        {"both levels",
         {vdtFSToken::eIndex, vdtFSToken::eGeometry},
         vdtpObject::eConstructDefaulted,
         "Index, Geometry"},
        {"the class's own rule",
         {vdtFSToken::eIndex, vdtFSToken::eData},
         vdtpObject::eConstructFailed,
         "Index, Data"},
        // A level of which nothing was stored is built from defaults: nothing is missing there.
        {"a whole level",
         {vdtFSToken::eIndex, vdtFSToken::eName},
         vdtpObject::eConstructComplete,
         ""},
    };
    for (const auto& c : cases) {
        app.logged.clear();
        auto object = objecttest::readBack<probeUpper>(stored(c.lacking));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->aConstructStatus(), c.status) << c.name;
        // Missing members are named lower level first: lacking Index and Geometry gives "Index,
        // Geometry" in the one expected line.
        const std::vector<std::string> expected =
            *c.logged == '\0'
                ? std::vector<std::string>{}
                : std::vector<std::string>{std::string("1 A stored probeUpper was incomplete: ") +
                                           c.logged + " received default values."};
        EXPECT_EQ(app.logged, expected) << c.name;
        // Whatever was stored stays; only what was missing gets its default.
        EXPECT_EQ(object->fContains(vdtFSToken(static_cast<vdtFSToken::Tokens>(89))), true)
            << c.name;
        const auto lacks = [&](vdtFSToken::Tokens token) {
            return std::find(c.lacking.begin(), c.lacking.end(), token) != c.lacking.end();
        };
        EXPECT_EQ(object->Count().aValue(), lacks(vdtFSToken::eIndex) ? 7 : 9) << c.name;
        EXPECT_EQ(object->Label().view(), lacks(vdtFSToken::eName) ? "none" : "kept") << c.name;
        EXPECT_EQ(rows(object->Data()), lacks(vdtFSToken::eData) ? "ab" : "abc") << c.name;
    }
}

// An entry under the right token is not enough; its value must also have the member's class.
// Otherwise it is treated like a missing counting member: the default 7, the status
// eConstructDefaulted and one log line.
TEST_F(vdtpObjectTest, AValueOfTheWrongClassOrNullIsReplacedByTheDefault) {
    const struct {
        const char* name;
        void (*change)(probeUpper&);
    } cases[] = {
        {"a string for an integer",
         [](probeUpper& o) {
             o.fDelete(vdtFSToken(vdtFSToken::eIndex));
             o.fInsert(vdtFSToken(vdtFSToken::eIndex), bString("9"));
         }},
        {"a token for an integer",
         [](probeUpper& o) {
             o.fDelete(vdtFSToken(vdtFSToken::eIndex));
             o.fInsert(vdtFSToken(vdtFSToken::eIndex), vdtFSToken(vdtFSToken::eIndex));
         }},
        {"null",
         [](probeUpper& o) {
             o.fDelete(vdtFSToken(vdtFSToken::eIndex));
             o.fInsertReference(new vdtFSToken(vdtFSToken::eIndex), nullptr);
         }},
    };
    for (const auto& c : cases) {
        app.logged.clear();
        auto object = objecttest::readBack<probeUpper>(stored({}, c.change));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->Count().aValue(), 7) << c.name;
        EXPECT_EQ(object->Count().isA(), bClassId::bInt) << c.name;
        EXPECT_EQ(object->aConstructStatus(), vdtpObject::eConstructDefaulted) << c.name;
        EXPECT_EQ(app.logged.size(), 1u) << c.name;
    }
}

TEST_F(vdtpObjectTest, AMemberThatCannotBeBuiltEmptiesTheObject) {
    // Written before the class leaves the factory, since stored() builds a vdtGeometry itself.
    const std::string bytes = stored({vdtFSToken::eGeometry});
    rwRemoveFromFactory(vdtClassId::vdtGeometry);
    auto object = objecttest::readBack<probeUpper>(bytes);
    // The class goes back before the first ASSERT can leave the test, so later tests find it
    // registered.
    modeltest::enable();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->aConstructStatus(), vdtpObject::eConstructFailed);
    // Rebuilt from defaults as far as the factory allowed; nothing stored is left.
    EXPECT_EQ(object->Count().aValue(), 7);
    // The stored rows were a, b and c, so "ab" shows that the list was made anew rather than kept.
    EXPECT_EQ(rows(object->Data()), "ab");
    EXPECT_FALSE(object->fContains(vdtFSToken(static_cast<vdtFSToken::Tokens>(89))));
    EXPECT_TRUE(app.logged.empty());

    // The pointer starts out at a live value, so the null checked below must come from the failing
    // fAddAggregate().
    RWCollectable* member = &object->Count();
    rwRemoveFromFactory(vdtClassId::vdtGeometry);
    EXPECT_EQ(
        object->fAddAggregate(member, vdtClassId::vdtGeometry, vdtFSToken(vdtFSToken::eSelection)),
        vdtpObject::eAddFailed);
    modeltest::enable();
    EXPECT_EQ(member, nullptr);
}

TEST_F(vdtpObjectTest, AKeyThatStandsInTheTokensPlaceFailsTheMemberWithoutALeak) {
    // A damaged stored object: the token's entry holds a value of another class, and a later
    // entry's key is itself an entry keyed by the token, which compares equal to the token
    // though the token does not compare equal to it. Replacing the value finds no place for the
    // new member; it must fail and free what it made (the leak check of this build sees it).
    probeUpper object;
    object.fConstruct();
    const vdtFSToken token(vdtFSToken::eSelection);
    object.insertKeyAndValue(new vdtFSToken(token), new bString("wrong class"));
    // This insert must make a second entry beside the first; a null result would mean the damaged
    // state was not reached.
    ASSERT_NE(object.insertKeyAndValue(
                  new RWCollectableAssociation(new vdtFSToken(token), new bString("inner")),
                  new bString("other")),
              nullptr);
    RWCollectable* member = &object.Count();
    EXPECT_EQ(object.fAddAggregate(member, bClassId::bInt, token), vdtpObject::eAddFailed);
    EXPECT_EQ(member, nullptr);
}

TEST_F(vdtpObjectTest, CopiesOwnTheirMembersAndTakeTheStatus) {
    // Geometry is left out so that the status to copy is eConstructDefaulted, which a plain build
    // of defaults would not give.
    auto read = objecttest::readBack<probeUpper>(stored({vdtFSToken::eGeometry}));
    ASSERT_NE(read, nullptr);
    // The counter traces the path: 4 here, 5 in copy, 6 in assigned, and still 6 after the
    // self-assignment, which must not run fCopyCleanUp().
    read->copies = 4;
    probeUpper copy(*read);
    EXPECT_EQ(copy.aConstructStatus(), vdtpObject::eConstructDefaulted);
    EXPECT_EQ(copy.copies, 5);
    EXPECT_EQ(objecttest::written(copy), objecttest::written(*read));
    copy.Count().aValue() = 11;
    copy.Data().fInsert(bString("d"));
    // The source keeps 9 and "abc" while the copy holds 11 and a fourth row, so the two share
    // neither member.
    EXPECT_EQ(read->Count().aValue(), 9);
    EXPECT_EQ(rows(read->Data()), "abc");

    probeUpper assigned;
    assigned = copy;
    EXPECT_EQ(assigned.Count().aValue(), 11);
    EXPECT_EQ(assigned.copies, 6);
    const std::string before = objecttest::written(assigned);
    const probeUpper& self = assigned;
    assigned = self;
    EXPECT_EQ(objecttest::written(assigned), before);
    EXPECT_EQ(assigned.copies, 6);
    EXPECT_EQ(assigned.Count().aValue(), 11);
}

TEST_F(vdtpObjectTest, WhatABuildDeletesCannotBeReachedLaterInTheStream) {
    // A list that holds the object and, written after it, a reference to the entry under the
    // retired token that the object's build deletes.
    const vdtFSToken retired(vdtFSToken::eUsesStyleSet);
    auto* object = new probeUpper;
    object->fConstruct();
    // Inserted after fConstruct(), which would have deleted it.
    object->fInsert(retired, bString("retired"));
    bSlist list;
    list.fInsertReference(object);
    // This is the very value the object's dictionary holds, so the stream stores it once and then
    // refers back to it.
    list.fInsertReference(object->findValue(&retired));
    const std::string bytes = objecttest::written(list);
    // The object's dictionary still holds this value, so the list gives up its reference once the
    // bytes are written.
    list.fRemoveReference(list.at(1));
    // On reading, the object comes first and its build deletes the entry. The reference that
    // follows has nothing left to resolve to and must raise RWInternalErr instead of yielding a
    // dangling pointer.
    EXPECT_THROW(objecttest::readBack<bSlist>(bytes), RWInternalErr);
}
