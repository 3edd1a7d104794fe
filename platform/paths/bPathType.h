// The notation of a path: value = 4 x group + flavour. Values 20-39 are the same notations with
// the plain-names flag: the text has the notation's syntax but holds raw names.
#pragma once

struct bPathType {
    // A fixed underlying type: values outside the table pass through the reduction unchanged.
    enum TypeEnum : int {
        eNative = 0,
        eDOS = 1,
        eMac = 2,
        eUNIX = 3,
        eMIFNative = 4,
        eMIFDOS = 5,
        eMIFMac = 6,
        eMIFUNIX = 7,
        eMIFStringNative = 8,
        eMIFStringDOS = 9,
        eMIFStringMac = 10,
        eMIFStringUNIX = 11,
        eURLNative = 12,
        eURLDOS = 13,
        eURLMac = 14,
        eURLUNIX = 15,
        eFileURLNative = 16,
        eFileURLDOS = 17,
        eFileURLMac = 18,
        eFileURLUNIX = 19
    };

    enum GroupEnum {
        ePlainGroup = 0,
        eMIFGroup = 1,
        eMIFStringGroup = 2,
        eURLGroup = 3,
        eFileURLGroup = 4
    };

    // Drops the plain-names flag (reported through `plainNames`) and turns the native flavour
    // into UNIX, the host's notation. Values outside 0-39 pass through with the flag false.
    static void sfTransPathType(int type, TypeEnum& out, bool& plainNames) {
        plainNames = type >= 20 && type <= 39;
        if (plainNames) {
            type -= 20;
        }
        if (type >= 0 && type < 20 && type % 4 == eNative) {
            type += eUNIX;
        }
        out = static_cast<TypeEnum>(type);
    }

    static int sfGroup(TypeEnum type) { return static_cast<int>(type) / 4; }
    static int sfFlavour(TypeEnum type) { return static_cast<int>(type) % 4; }
    // True for the reduced values a component may hold: 1-3, 5-7, 9-11, 13-15, 17-19.
    static bool sfIsReduced(TypeEnum type) {
        return type >= 0 && type < 20 && sfFlavour(type) != eNative;
    }
    // DOS and Mac flavours compare names ignoring case.
    static bool sfIgnoresCase(TypeEnum type) {
        return sfIsReduced(type) && (sfFlavour(type) == eDOS || sfFlavour(type) == eMac);
    }
};
