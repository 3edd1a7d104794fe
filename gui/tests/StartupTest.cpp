// The program's start-up: what the temporary application object tells it about the language
// and the module folder, the module a language chooses, install mode, and the entry run
// in-process up to its event loop with the project launcher's timer.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <string>

#include "InstallLayout.h"
#include "MainWindowFixture.h"
#include "WProject.h"
#include "WStartup.h"
#include "zApp.h"
#include "zMDIChildFrame.h"
#include "zOneShotTimer.h"
#include "zTextCodec.h"

namespace {

std::string startupText(const bString& value) {
    return std::string(value.view());
}

// $LANG unset for one test: the system language is then "unknown".
class StartupTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        const char* lang = std::getenv("LANG");
        hadLang_ = lang != nullptr;
        savedLang_ = hadLang_ ? lang : "";
        unsetenv("LANG");
    }
    void TearDown() override {
        if (hadLang_) {
            setenv("LANG", savedLang_.c_str(), 1);
        }
        MainWindowTest::TearDown();
    }

    static WStartup::Language fLanguageOf(const char* langpref) {
        const bString value(langpref);
        fStore({{"langpref", &value}});
        const std::unique_ptr<bApp> temporary = WStartup::sfMakeTemporaryApp();
        return WStartup::sfReadLanguage(*temporary);
    }

    // What the entry leaves while its event loop runs, seen from the loop's first turn.
    struct Seen {
        bool mainWindow = false;
        bool launcherArmed = false;
        std::size_t projectWindows = 0;
        std::size_t projects = 0;
    };
    static Seen fRunEntry(const char* commandLine) {
        Seen seen;
        zOneShotTimer look(
            [&seen] {
                WMain* main = mainWindow();
                seen.mainWindow = main != nullptr;
                if (main != nullptr) {
                    seen.launcherArmed = main->aStartupTimer() != nullptr;
                    seen.projectWindows = main->mdiChildren().size();
                }
                seen.projects = WProject::fFileSets().fEntries();
                app->quit();
            },
            0);
        WStartup::sfRun(*app, bString(commandLine));
        return seen;
    }

  private:
    std::string savedLang_;
    bool hadLang_ = false;
};

}  // namespace

TEST_F(StartupTest, LanguageCodeDisplayEncodingAndModuleFolder) {
    const struct {
        const char* langpref;
        const char* code;
        FTextEncodingT display;
    } cases[] = {
        {"DE_de", "de", FMUEncISOLatin1},
        {"German", "ge", FMUEncISOLatin1},
        {"fr", "fr", FMUEncISOLatin1},
        {"ja_JP.eucJP", "ja", FMUEncEUCJP},
        {"system", "un", FMUEncISOLatin1},
        // Only exactly "system" means the system language for the module; the engine's rules
        // read it in any case, and $LANG is unset.
        {"System", "sy", FMUEncISOLatin1},
        {"", "", FMUEncISOLatin1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.langpref);
        const WStartup::Language language = fLanguageOf(c.langpref);
        EXPECT_EQ(startupText(language.code), c.code);
        EXPECT_EQ(language.displayEncoding, c.display);
        EXPECT_EQ(startupText(language.moduleFolder), "/opt/velmora/bin/" + installProgramFolder());
    }
}

TEST_F(StartupTest, SystemLanguageComesFromLang) {
    setenv("LANG", "ja_JP.eucJP", 1);
    const WStartup::Language language = fLanguageOf("system");
    EXPECT_EQ(startupText(language.code), "ja");
    EXPECT_EQ(language.displayEncoding, FMUEncEUCJP);
}

// The kit's display codec after the language is applied decodes the texts of that language's
// module, projects and the engine alike, and gives any byte back unchanged.
TEST_F(StartupTest, TheLanguageSetsTheDisplayCodec) {
    WStartup::sfApplyLanguage(fLanguageOf("ja"));
    const zTextCodec japanese = zTextCodec::display();
    EXPECT_EQ(japanese.decode("\xA4\xA2"), u"\u3042");
    const std::string mixed = "\xA4\xA2\xFF\xA4";
    EXPECT_EQ(startupText(japanese.encode(japanese.decode(mixed))), mixed);

    WStartup::sfApplyLanguage(fLanguageOf("de"));
    EXPECT_EQ(zTextCodec::display().decode("\x96"), u"\u2013");
    EXPECT_EQ(zApp::resourceModulePath().length(), 0U) << "the root holds no modules";
}

TEST_F(StartupTest, EachLanguageChoosesItsModuleAndOthersTheBuiltInTable) {
    const struct {
        const char* code;
        const char* module;
    } cases[] = {
        {"ja", "/m/pagesmithja.so"},
        {"de", "/m/pagesmithde.so"},
        {"fr", "/m/pagesmithfr.so"},
        {"ge", ""},
        {"un", ""},
        {"en", ""},
        {"", ""},
        {"j", ""},
        {"jap", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(startupText(WStartup::sfModuleFor(bString(c.code), bString("/m"))), c.module)
            << c.code;
    }
}

TEST(StartupInstallMode, AnyCommandLineHoldingInstall) {
    const struct {
        const char* commandLine;
        bool install;
    } cases[] = {
        {"-install", true}, {"reinstall", true}, {"a b install", true}, {"uninstaller", true},
        {"", false},        {"Install", false},  {"guide.vdt", false},  {"inst all", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WStartup::sfIsInstallMode(bString(c.commandLine)), c.install) << c.commandLine;
    }
}

TEST_F(StartupTest, EntryArmsTheLauncherOnlyWithAnEmptyCommandLine) {
    const Seen plain = fRunEntry("");
    EXPECT_TRUE(plain.mainWindow);
    EXPECT_TRUE(plain.launcherArmed);
    EXPECT_EQ(mainWindow(), nullptr) << "the entry deletes the main window after its loop";

    // A file named on the command line is not opened; it only keeps the launcher away.
    const Seen named = fRunEntry("guide.vdt");
    EXPECT_TRUE(named.mainWindow);
    EXPECT_FALSE(named.launcherArmed);
    EXPECT_EQ(named.projectWindows, 0U);
    EXPECT_EQ(named.projects, 0U);
}

TEST_F(StartupTest, EntryArmsNoLauncherWhenItIsSwitchedOff) {
    const bInt off(0);
    fStore({{"autolauncher", &off}});
    const Seen seen = fRunEntry("");
    EXPECT_TRUE(seen.mainWindow);
    EXPECT_FALSE(seen.launcherArmed);
    EXPECT_EQ(seen.projectWindows, 0U);
}

TEST_F(StartupTest, LauncherTimerGoesWhenItFires) {
    // The launcher it runs is closed at once.
    const zKitTest::HandlerScope closing([](zModalRun&) { return zModalRun::closeRequest; });
    auto main = std::make_unique<WMain>();
    main->fArmAutoLaunch(0);
    ASSERT_NE(main->aStartupTimer(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->aStartupTimer() == nullptr; }, 5000));
}
