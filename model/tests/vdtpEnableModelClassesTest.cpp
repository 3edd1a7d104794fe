// Every stored class of the model is made by the object factory, by id and by class name.
#include <gtest/gtest.h>

#include <memory>

#include "ModelTestSupport.h"
#include "RWFactory.h"
#include "vdtClassIds.h"
#include "vdtpObject.h"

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
