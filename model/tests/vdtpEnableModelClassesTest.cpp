// Every stored class of the model is made by the object factory, by id and by class name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ModelTestSupport.h"
#include "RWFactory.h"
#include "tokens/vdtClassIds.h"
#include "tokens/vdtpObject.h"

TEST(vdtpEnableModelClassesTest, TheFactoryMakesEveryModelClassByIdAndByName) {
    modeltest::enable();
    const struct {
        RWClassID id;
        const char* name;
    } classes[] = {
        {vdtClassId::vdtFSToken, "vdtFSToken"},
        {vdtClassId::vdtHash_bString, "vdtHash_bString"},
        {vdtClassId::vdtHash_bString_bInt, "vdtHash_bString_bInt"},
        {vdtClassId::vdtList_bString, "vdtList_bString"},
        {vdtClassId::vdtSelection_Base, "vdtSelection_Base"},
        {vdtClassId::vdtSelection_FSToken, "vdtSelection_FSToken"},
        {vdtClassId::vdtList_FSToken, "vdtList_FSToken"},
        {vdtClassId::vdtList_Files, "vdtList_Files"},
        {vdtClassId::vdtList_StyleSets, "vdtList_StyleSets"},
        {vdtClassId::vdtList_CharMapSets, "vdtList_CharMapSets"},
        {vdtClassId::vdtFileSet, "vdtFileSet"},
        {vdtClassId::vdtFileSet_Options, "vdtFileSet_Options"},
        {vdtClassId::vdtScan, "vdtScan"},
        {vdtClassId::vdtScan_Styles, "vdtScan_Styles"},
        {vdtClassId::vdtScan_Styles_Set, "vdtScan_Styles_Set"},
        {vdtClassId::vdtScan_Files, "vdtScan_Files"},
        {vdtClassId::vdtConditions, "vdtConditions"},
        {vdtClassId::vdtConditions_Entry, "vdtConditions_Entry"},
        {vdtClassId::vdtMacros, "vdtMacros"},
        {vdtClassId::vdtMacros_Entry, "vdtMacros_Entry"},
        {vdtClassId::vdtGeometry, "vdtGeometry"},
        {vdtClassId::vdtNameTypeList, "vdtNameTypeList"},
        {vdtClassId::vdtList_NameTypeList, "vdtList_NameTypeList"},
        {vdtClassId::vdtTagInfo, "vdtTagInfo"},
        {vdtClassId::vdtHashbStringvdtTagInfo, "vdtHashbStringvdtTagInfo"},
        {vdtClassId::vdtHashbFilevdtHbSvdtTagInfo, "vdtHashbFilevdtHbSvdtTagInfo"},
        {vdtClassId::vdtSelection_StyleSets, "vdtSelection_StyleSets"},
        {vdtClassId::vdtNameAndType, "vdtNameAndType"},
        {vdtClassId::vdtStyleSet, "vdtStyleSet"},
        {vdtClassId::vdtStyleSet_Entry, "vdtStyleSet_Entry"},
        {vdtClassId::vdtStyleSet_Entry_Hash, "vdtStyleSet_Entry_Hash"},
        {vdtClassId::vdtStyle_Data, "vdtStyle_Data"},
        {vdtClassId::vdtSlistvdtStyle_Data, "vdtSlistvdtStyle_Data"},
        {vdtClassId::vdtGraphicOptions, "vdtGraphicOptions"},
        {vdtClassId::vdtSlistvdtFileSet, "vdtSlistvdtFileSet"},
        {vdtClassId::vdtStyleProps, "vdtStyleProps"},
        {vdtClassId::vdtOrderedHash, "vdtOrderedHash"},
        {vdtClassId::vdtHashbFilevdtSlvdtFileSet, "vdtHashbFilevdtSlvdtFileSet"},
        {vdtClassId::vdtSlistvdtMappings, "vdtSlistvdtMappings"},
        {vdtClassId::vdtSlistvdtConditions, "vdtSlistvdtConditions"},
        {vdtClassId::vdtSlistvdtMacros, "vdtSlistvdtMacros"},
        {vdtClassId::vdtListvdtOrderedHash, "vdtListvdtOrderedHash"},
    };
    for (const auto& c : classes) {
        std::unique_ptr<RWCollectable> byId(rwCreateFromFactory(c.id));
        ASSERT_NE(byId, nullptr) << c.name;
        EXPECT_EQ(byId->isA(), c.id) << c.name;
        std::unique_ptr<RWCollectable> byName(rwCreateFromFactory(c.name));
        ASSERT_NE(byName, nullptr) << c.name;
        EXPECT_EQ(byName->isA(), c.id) << c.name;
        if (auto* dictionary = dynamic_cast<vdtpObject*>(byId.get())) {
            EXPECT_STREQ(dictionary->aClassName(), c.name);
        }
    }
}

// The model's whole id range: every stored class of its own is made by id, the ids that belong
// to no class make nothing, and the macro processor's ids wait for its own start-up step.
TEST(vdtpEnableModelClassesTest, TheFactoryKnowsTheModelsIdsAndNoGaps) {
    modeltest::enable();
    std::vector<RWClassID> made;
    std::vector<RWClassID> none;
    for (RWClassID id = 0x500; id <= 0x548; ++id) {
        std::unique_ptr<RWCollectable> object(rwCreateFromFactory(id));
        if (object == nullptr) {
            none.push_back(id);
            continue;
        }
        EXPECT_EQ(object->isA(), id) << std::hex << id;
        made.push_back(id);
    }
    // 0x528 and 0x530 are the macro processor's (registered by its step), 0x53d, 0x53e and
    // 0x543 its unregistered records, 0x545 the sorted vector whose element class does not exist.
    const std::vector<RWClassID> expectedNone = {0x528, 0x52a, 0x52b, 0x52c, 0x52d, 0x52e, 0x52f,
                                                 0x530, 0x53d, 0x53e, 0x543, 0x544, 0x545, 0x546};
    EXPECT_EQ(none, expectedNone);
    // The 57 registered classes and the ordered map with its list, which register themselves.
    EXPECT_EQ(made.size(), 57u + 2u);
}
