// Style properties: setting, removing and reading, the stored form, and the value rules of the
// validating CSS setters with the messages they refuse with.
#include <gtest/gtest.h>

#include <string>

#include "ModelTestSupport.h"
#include "styles/vdtStyleProps.h"

namespace {

vdtStyleProps madeProps() {
    vdtStyleProps props;
    props.fConstruct();
    return props;
}

TEST(vdtStylePropsTest, AnEmptyValueRemovesTheProperty) {
    vdtStyleProps props = madeProps();
    props.fSetProp("raz:extension", "gif");
    props.fSetProp("raz:extension", "png");
    bString value;
    ASSERT_TRUE(props.fGetProp("raz:extension", value));
    EXPECT_EQ(value, "png");
    EXPECT_FALSE(props.fGetProp("RAZ:extension", value)) << "names compare exactly";

    props.fSetProp("raz:extension", "");
    EXPECT_FALSE(props.fGetProp("raz:extension", value));
    EXPECT_EQ(props.Hash().fEntries(), 0u);
    props.fDeleteProp("absent");
}

TEST(vdtStylePropsTest, TheStoredFormKeepsPropertiesAndUnknownTokens) {
    vdtStyleProps props = madeProps();
    props.fSetProp("raz:device", "png16m");
    props.insertKeyAndValue(new vdtFSToken(static_cast<vdtFSToken::Tokens>(88)), new bString("x"));
    const auto read = modeltest::roundTrip(props);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isEqual(&props));
    EXPECT_EQ(objecttest::written(*read), objecttest::written(props));
}

TEST(vdtStylePropsTest, AStoredDictionaryWithAWrongHashGetsAnEmptyOne) {
    vdtStyleProps props = madeProps();
    const vdtFSToken hash(vdtFSToken::eHash);
    props.removeAndDestroy(&hash);
    props.insertKeyAndValue(new vdtFSToken(hash), new bString("not a map"));
    const auto read = modeltest::roundTrip(props);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Hash().fEntries(), 0u);
    EXPECT_EQ(read->aConstructStatus(), vdtpObject::eConstructComplete);
}

using Setter = bool (vdtStyleProps::*)(const bString&, const bString&, bString&);

struct CssCase {
    const char* setter;
    Setter call;
    const char* value;
    // The stored value; null when the property is removed; "!5300" and the like for a refusal
    // with that message.
    const char* result;
};

#define SETTER(name) #name, &vdtStyleProps::name

const CssCase cssCases[] = {
    {SETTER(fSetCSSLengthOrPercentage), "12 pt", "12pt"},
    {SETTER(fSetCSSLengthOrPercentage), "0", "0"},
    {SETTER(fSetCSSLengthOrPercentage), "-0.00", "-0.00"},
    {SETTER(fSetCSSLengthOrPercentage), "+1.5em", "+1.5em"},
    {SETTER(fSetCSSLengthOrPercentage), "50 %", "50%"},
    {SETTER(fSetCSSLengthOrPercentage), "  ", nullptr},
    {SETTER(fSetCSSLengthOrPercentage), "12", "!5300"},
    {SETTER(fSetCSSLengthOrPercentage), "1.5 em x", "!5300"},
    {SETTER(fSetCSSLengthOrPercentage), "12PT", "!5300"},
    {SETTER(fSetCSSLengthOrPercentage), ".5em", "!5300"},
    {SETTER(fSetCSSLengthOrPercentage), "0.1", "!5300"},
    {SETTER(fSetCSSLineHeight), "12", "12"},
    {SETTER(fSetCSSLineHeight), "1.2em", "1.2em"},
    {SETTER(fSetCSSLineHeight), "1.5", "!5300"},
    {SETTER(fSetCSSFontSize), "10 pt", "10pt"},
    {SETTER(fSetCSSFontSize), " x-large and more", "x-large"},
    {SETTER(fSetCSSFontSize), "huge", "!5302"},
    {SETTER(fSetCSSTextAlign), "justify", "justify"},
    {SETTER(fSetCSSTextAlign), "Left", "!5302"},
    {SETTER(fSetCSSFontWeight), "bold italic", "bold"},
    {SETTER(fSetCSSFontWeight), "900", "900"},
    {SETTER(fSetCSSFontWeight), "950", "!5302"},
    {SETTER(fSetCSSFontStyle), "oblique", "oblique"},
    {SETTER(fSetCSSFontVariant), "small-caps", "small-caps"},
    {SETTER(fSetCSSFontVariant), "", nullptr},
    {SETTER(fSetCSSColor), "#FF0000", "#FF0000"},
    {SETTER(fSetCSSColor), "Red", "Red"},
    {SETTER(fSetCSSColor), "#ff0000", "!5301"},
    {SETTER(fSetCSSColor), "red", "!5301"},
    {SETTER(fSetCSSColor), "#FF00001", "!5301"},
    {SETTER(fSetCSSTextTransform), "uppercase", "uppercase"},
    {SETTER(fSetCSSTextDecoration), "line-through", "line-through"},
    {SETTER(fSetCSSTextDecoration), "strike", "!5302"},
    {SETTER(fSetCSSVerticalAlign), "text-bottom", "text-bottom"},
    {SETTER(fSetCSSVerticalAlign), "center", "!5302"},
};

#undef SETTER

TEST(vdtStylePropsTest, CssSettersStoreWhatTheirRuleAcceptsAndRefuseTheRest) {
    modeltest::LogApp app;
    for (const CssCase& c : cssCases) {
        SCOPED_TRACE(std::string(c.setter) + " \"" + c.value + "\"");
        vdtStyleProps props = madeProps();
        props.fSetProp("p", "before");
        bString message;
        const bool stored = (props.*c.call)("p", c.value, message);
        bString value;
        const bool present = props.fGetProp("p", value);
        if (c.result != nullptr && c.result[0] == '!') {
            EXPECT_FALSE(stored);
            const unsigned id = static_cast<unsigned>(std::stoul(c.result + 1));
            EXPECT_EQ(message, vdtMsg::sfEnglish(id));
            EXPECT_EQ(value, "before") << "a refusal changes nothing";
        } else if (c.result == nullptr) {
            EXPECT_TRUE(stored);
            EXPECT_FALSE(present);
        } else {
            EXPECT_TRUE(stored);
            EXPECT_EQ(value, c.result);
        }
    }
}

}  // namespace
