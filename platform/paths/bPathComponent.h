// One component of a notation-neutral path: its kind and its name in the escaped form of the
// notation it came from. The path functions read and set the three fields directly.
#pragma once

#include "RWCollectable.h"
#include "bString.h"
#include "paths/bPathType.h"

struct bComponentType {
    enum TypeEnum {
        eScheme = 0,
        eAuthority = 1,
        eRoot = 2,
        eDriveRoot = 3,
        eVolume = 4,
        eEntry = 5,
        eUp = 6,
        eCurrent = 7,
        eServer = 8,
        eShare = 9,
        ePort = 10,
        eFragment = 11,
        eQuery = 12
    };
};

class bPathComponent : public RWCollectable {
    RW_DECLARE_PERSISTENT(bPathComponent)

  public:
    // Notation and kind are left for a later assignment.
    bPathComponent() = default;
    bPathComponent(const bPathComponent& other) = default;
    bPathComponent& operator=(const bPathComponent& other) = default;
    // With the plain-names flag in `notation` the text is a raw name and is escaped here;
    // otherwise it is taken as already escaped. Kinds without a name keep an empty one.
    bPathComponent(int notation, bComponentType::TypeEnum kind, const bString& text);
    ~bPathComponent() override = default;

    // The name in the escaped form of `target` (its plain-names flag is ignored).
    void fComponent(int target, bString& out) const;

    int compareTo(const RWCollectable* other) const override;
    bool isEqual(const RWCollectable* other) const override;
    // The stored body is empty: components live only for the length of one path operation.
    void saveGuts(RWvostream& out) const override;
    void restoreGuts(RWvistream& in) override;

    static void fpRemoveIllegalMacChars(bString& text);
    static void fpExpandMIFEscChar(bString& text);
    static void fpExpandMIFEscapedEscChar(bString& text);
    static void fpExpandMIFEscapedHex(bString& text);
    static void fpExpandURLPercentChars(bString& text);
    static void fpRemoveMIFEscChar(bString& text);
    static void fpRemoveMIFEscapedHex(bString& text);
    static void fpRemoveMIFEscapedEscChar(bString& text);
    static void fpRemoveURLPercentChars(bString& text);
    static void fTranslateToHex(unsigned char byte, bString& out);

    bPathType::TypeEnum notation = bPathType::eUNIX;
    bComponentType::TypeEnum kind = bComponentType::eEntry;
    bString name;
};

bool operator==(const bPathComponent& a, const bPathComponent& b);
bool operator!=(const bPathComponent& a, const bPathComponent& b);
