// The mnemonics of a table's menus: within one drop-down no two items may share one, or Alt and
// the letter reaches only the first of them.
#pragma once

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "zMenuRecord.h"

// One line for each mnemonic that two or more entries of one drop-down of menu `id` share,
// naming the drop-down and the commands; empty when each is used once. Letters compare without
// case; a byte outside ASCII compares as it is.
inline std::vector<std::string> sharedMnemonics(int id) {
    std::vector<std::string> shared;
    for (const ziMenuEntry& dropDown : ziReadMenu(id)) {
        std::map<unsigned char, std::vector<int>> users;
        for (const ziMenuEntry& entry : dropDown.entries) {
            const std::string text(entry.text.view().substr(0, entry.text.view().find('\t')));
            for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size();
                 at = text.find('&', at + 2)) {
                if (text[at + 1] != '&') {
                    const auto key = static_cast<unsigned char>(text[at + 1]);
                    users[key < 0x80 ? std::tolower(key) : key].push_back(entry.command);
                    break;
                }
            }
        }
        for (const auto& [key, commands] : users) {
            if (commands.size() < 2) {
                continue;
            }
            std::string line = "menu " + std::to_string(id) + " \"" +
                               std::string(dropDown.text.view()) + "\": &" +
                               std::string(1, static_cast<char>(key)) + " on";
            for (int command : commands) {
                line += " " + std::to_string(command);
            }
            shared.push_back(line);
        }
    }
    return shared;
}
