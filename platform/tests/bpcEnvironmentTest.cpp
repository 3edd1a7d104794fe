// Environment variables: reading, setting, expanding references, and the search path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/bApp.h"
#include "app/bpcEnvironment.h"

// Checks the environment helpers against the live process environment: reference expansion inside
// a string, reading and setting variables, and splitting the search path into a list. The first
// test sets the root variable before it constructs the application object, because expansion keeps
// using the value found then. The second swaps the process's search path for its own and puts the
// old text back at the end.
TEST(bpcEnvironmentTest, ExpandsReferencesWithTheInstallationRootOfTheApplication) {
    setenv("ZUVEZIZUDEZ", "/opt/velmora/", 1);
    bApp app("Fam", "Prod", "7.0");
    // The root found at start-up wins over a later change of the variable.
    bpcPutEnv("ZUVEZIZUDEZ", "/elsewhere");
    bpcPutEnv("H9_VALUE", "$H9_OTHER:x");
    unsetenv("H9_UNSET");
    struct Case {
        const char* text;
        const char* expanded;
    };
    // Substituted text is not scanned again, so "$H9_VALUE/y" stops at "$H9_OTHER:x/y". A dot or
    // brace does not end a name: "$H9_VALUE.txt" looks up "H9_VALUE.txt", which is unset, and
    // gives nothing.
    const Case cases[] = {
        {"$ZUVEZIZUDEZ/projects/", "/opt/velmora/projects/"},
        {"a$H9_UNSET/b", "a/b"},
        {"$H9_VALUE/y", "$H9_OTHER:x/y"},
        {"${H9_VALUE}", ""},
        {"$H9_VALUE.txt", ""},
        {"cost $", "cost $"},
        {"$$H9_VALUE", "$$H9_OTHER:x"},
    };
    for (const Case& c : cases) {
        bString text(c.text);
        bpcUserEnvExpand(text);
        EXPECT_EQ(text, bString(c.expanded)) << c.text;
    }
    bString value;
    bpcGetEnv("ZUVEZIZUDEZ", value);
    EXPECT_EQ(value, bString("/elsewhere"));
    bpcGetEnv("H9_UNSET", value);
    EXPECT_EQ(value, bString(""));
}

TEST(bpcEnvironmentTest, PathListSkipsEmptyComponents) {
    const char* saved = std::getenv("PATH");
    const std::string oldPath = saved != nullptr ? saved : "";
    // Splitting at the colons gives five pieces, three of them empty; the two named directories
    // remain, in order.
    setenv("PATH", ":/bin::/usr/local/bin:", 1);
    bSlistbString dirs;
    // The old entry must be gone afterwards: the call replaces the list's contents rather than
    // appending.
    dirs.fInsert(bString("stale"));
    bpcGetPathList(dirs);
    std::vector<std::string> texts;
    bSlistbStringIter walk(dirs);
    while (const RWCollectable* dir = walk()) {
        texts.emplace_back(static_cast<const bString*>(dir)->view());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"/bin", "/usr/local/bin"}));
    setenv("PATH", oldPath.c_str(), 1);
}
