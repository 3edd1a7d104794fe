// guiprobe over an installation holding the real language modules: the texts and menus that
// the program shows once start-up has bound the module of the stored language.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "InstallLayout.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using tooltest::runTool;

class ModulesInstalled : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(root.path().empty());
        const std::string modules = root / ("bin/" + installProgramFolder());
        std::filesystem::create_directories(modules);
        for (const char* language : {"de", "fr", "ja"}) {
            const std::string name = std::string("pagesmith") + language + ".so";
            const std::string module = std::string(PAGESMITH_BINARY_DIR) + "/lib/" + name;
            ASSERT_TRUE(std::filesystem::exists(module)) << module;
            std::filesystem::copy_file(module, modules + "/" + name);
        }
    }
    std::string probe(const std::string& language, const std::string& command,
                      const std::vector<std::string>& rest = {},
                      const std::string& environment = "") {
        std::vector<std::string> arguments = {"--install", root.path(), "--lang", language,
                                              command};
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        return runTool("guiprobe", arguments, environment).output;
    }
    std::string firstMenu(const std::string& language, const std::string& environment = "") {
        const std::string menus = probe(language, "menus", {}, environment);
        return menus.substr(0, menus.find('\n'));
    }

    ScratchFolder root{"install"};
};

}  // namespace

TEST_F(ModulesInstalled, StringsReadInTheirLanguage) {
    struct Row {
        const char* language;
        int id;
        const char* shown;
    };
    const Row cases[] = {
        // The Windows-1252 en dash of the German table reads as an en dash.
        {"de", 5500,
         "string \"Tabellen – die Online-Hilfeformate zeigen die Linien einer Tabelle nur, wo "
         "der Betrachter sie zeichnen kann.\"\n"},
        {"de", 10001, "string \"Abbrechen\"\n"},
        {"fr", 10001, "string \"Annuler\"\n"},
        {"ja", 10001, "string \"キャンセル\"\n"},
        {"ja", 2116, "string \"プロジェクトの保存\"\n"},
        {"fr", 511, "string \"Velmora Publisher\"\n"},
        // Escaped as the tools escape, line ends included.
        {"fr", 2036, "string \"Voulez-vous vraiment supprimer\\n%s ?\"\n"},
        {"en", 10001, "string \"Cancel\"\n"},
        // An id no table holds reads as the empty text.
        {"de", 10125, "string \"\"\n"},
    };
    // One start of the program per language, for all of its ids.
    std::map<std::string, std::vector<const Row*>> byLanguage;
    for (const Row& row : cases) {
        byLanguage[row.language].push_back(&row);
    }
    for (const auto& [language, rows] : byLanguage) {
        std::vector<std::string> ids;
        for (const Row* row : rows) {
            ids.push_back(std::to_string(row->id));
        }
        const std::string shown = probe(language, "string", ids);
        std::size_t from = 0;
        for (const Row* row : rows) {
            const std::size_t end = std::min(shown.find('\n', from), shown.size() - 1);
            EXPECT_EQ(shown.substr(from, end + 1 - from), row->shown) << language << " " << row->id;
            from = end + 1;
        }
    }
}

TEST_F(ModulesInstalled, MenuBarFollowsTheLanguage) {
    EXPECT_EQ(firstMenu("de"), "menu \"&Datei\"");
    EXPECT_EQ(firstMenu("fr"), "menu \"&Fichier\"");
    EXPECT_EQ(firstMenu("ja"), "menu \"ファイル(&F)\"");
    // "system" takes the session's language.
    EXPECT_EQ(firstMenu("system", "LANG=de_DE.UTF-8"), "menu \"&Datei\"");
    EXPECT_EQ(firstMenu("system", "LANG=C"), "menu \"&File\"");
}
