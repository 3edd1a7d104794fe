// What the main window's tests share: a clean option store per test, stored options written
// before the window reads them, and a main window whose command hook records what reaches it.
#pragma once

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WMain.h"
#include "WMainOptions.h"
#include "app/bAppInfo.h"
#include "bClassIds.h"
#include "bpEnableRuntimeObjects.h"
#include "bzpEnableRuntimeObjects.h"
#include "zKitTest.h"

// A main window that notes the command ids reaching its hook.
class RecordingMain : public WMain {
  public:
    int command(zCommandEvt* event) override {
        if (event != nullptr) {
            hooked.push_back(event->cmd());
        }
        return WMain::command(event);
    }
    std::vector<int> hooked;
};

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bpEnableRuntimeObjects();
        bzpEnableRuntimeObjects();
        // The option store of the main program under the test home.
        fRemoveStore();
        const char* install = std::getenv("ZUVEZIZUDEZ");
        savedInstall_ = install != nullptr ? install : "";
        hadInstall_ = install != nullptr;
        setenv("ZUVEZIZUDEZ", "/opt/velmora", 1);
    }
    void TearDown() override {
        fRemoveStore();
        if (hadInstall_) {
            setenv("ZUVEZIZUDEZ", savedInstall_.c_str(), 1);
        } else {
            unsetenv("ZUVEZIZUDEZ");
        }
    }

    // Writes options into the main program's store, as an earlier run would have.
    static void fStore(std::initializer_list<std::pair<const char*, const RWCollectable*>> values) {
        bApp earlier(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                     WMainIdentity::optionsName, WMainOptions);
        for (const auto& [name, value] : values) {
            earlier.fSetOption(name, *value);
        }
        ASSERT_TRUE(earlier.fSaveOptions());
    }
    static std::string fStoreDir() {
        bApp probe(WMainIdentity::family, WMainIdentity::product, WMainIdentity::version,
                   WMainIdentity::optionsName, WMainOptions);
        return std::string(probe.aOptionsDir().view());
    }
    static void fRemoveStore() {
        std::error_code ignored;
        std::filesystem::remove_all(fStoreDir(), ignored);
    }
    // A new application object of the main program reading the store, the framework's geometry
    // options declared too.
    static std::unique_ptr<bApp> fNextRun() {
        static const bpOption geometry[] = {{"x", "0", bClassId::bInt},
                                            {"y", "0", bClassId::bInt},
                                            {"w", "0", bClassId::bInt},
                                            {"h", "0", bClassId::bInt},
                                            {nullptr, nullptr, 0}};
        static const bpOption* const tables[] = {geometry, WMainOptions, nullptr};
        return std::make_unique<bApp>(WMainIdentity::family, WMainIdentity::product,
                                      WMainIdentity::version, WMainIdentity::optionsName, tables);
    }
    static int fIntOption(const bApp& app, const char* name) {
        bInt value(-999);
        app.fGetOption(name, value);
        return value.aValue();
    }

  private:
    std::string savedInstall_;
    bool hadInstall_ = false;
};

// Answers every file dialog and folder chooser with the path in `answer`, as a user who picks
// it and presses OK, or cancels while `answer` is empty; every run is kept.
struct FileDialogAnswers {
    FileDialogAnswers()
        : scope([this](zModalRun& run) {
              runs.push_back(run);
              if (answer.empty()) {
                  return zModalRun::closeRequest;
              }
              run.path = answer;
              return zModalRun::confirm;
          }) {}
    std::vector<zModalRun> runs;
    std::string answer;
    zKitTest::HandlerScope scope;
};

// Answers a save dialog as a user who types `path` into its name field and presses OK.
inline int typeIntoSaveDialog(zModalRun& run, const std::string& path) {
    auto* dialog = static_cast<QFileDialog*>(run.toolkitWindow);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (field == nullptr) {
        ADD_FAILURE() << "the save dialog has no name field";
        return zModalRun::closeRequest;
    }
    field->setText(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    return 0;
}

inline std::string fileContents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
