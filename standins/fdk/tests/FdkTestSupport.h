// Shared by the stand-in's tests: a session installed as the API's host for one test, a
// scratch folder, files read and written whole, and the client's side of turning variables
// into text, made with the calls the client makes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fdkApi.h"
#include "fdkSession.h"

// What the client callbacks of the test program received.
struct FdkCallbacks {
    static std::vector<int> initializations;
    static std::vector<int> commands;
};

inline std::string fdkReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void fdkWriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class FdkSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("fdk-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        fdkSetHost(&session);
        FdkCallbacks::initializations.clear();
        FdkCallbacks::commands.clear();
        FA_bailout = 0;
    }
    void TearDown() override {
        fdkSetHost(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::string fPath(const std::string& name) const { return (folder / name).string(); }
    std::string fWrite(const std::string& name, const std::string& bytes) const {
        fdkWriteAll(fPath(name), bytes);
        return fPath(name);
    }

    // A silent open as the client makes it; the handle and its status list.
    fdkObj fOpen(const std::string& path, std::vector<int>* status = nullptr) {
        fdkPropVals settings = F_ApiGetOpenDefaultParams();
        fdkPropVals* returned = nullptr;
        const fdkObj doc = F_ApiOpen(path.c_str(), &settings, &returned);
        for (unsigned i = 0; status != nullptr && i < returned->len; ++i) {
            status->push_back(returned->val[i].val.ival);
        }
        F_ApiDeallocatePropVals(returned);
        F_Free(returned);
        F_ApiDeallocatePropVals(&settings);
        return doc;
    }
    bool fSave(fdkObj doc, const std::string& path, std::vector<int>* status = nullptr) {
        fdkPropVals settings = F_ApiGetSaveDefaultParams();
        fdkPropVals* returned = nullptr;
        const fdkObj saved = F_ApiSave(doc, path.c_str(), &settings, &returned);
        for (unsigned i = 0; status != nullptr && i < returned->len; ++i) {
            status->push_back(returned->val[i].val.ival);
        }
        F_ApiDeallocatePropVals(returned);
        F_Free(returned);
        F_ApiDeallocatePropVals(&settings);
        return saved != 0;
    }
    // Every variable turned into text: the items inserted behind its range, then deleted.
    void fConvertVariables(fdkObj doc) {
        fdkObj variable = F_ApiGetId(doc, doc, 115);
        while (variable != 0) {
            fdkTextItems items = F_ApiGetText(doc, variable, 0x1000001);
            const fdkTextRange range = F_ApiGetTextRange(doc, variable, 1071);
            fdkTextLoc at{range.end.objId, range.end.offset + 1};
            for (unsigned i = 0; i < items.len; ++i) {
                if (items.val[i].dataType == fdkTextString) {
                    at = F_ApiAddText(doc, &at, items.val[i].sdata);
                }
            }
            F_ApiDeallocateTextItems(&items);
            const fdkObj next = F_ApiGetId(doc, variable, 1046);
            EXPECT_EQ(F_ApiDelete(doc, variable), 0);
            variable = next;
        }
    }

    std::filesystem::path folder;
    fdkSession session;
};
