// A mozfake running for the length of a test: a browser window on the display in DISPLAY that
// takes remote commands, with the window's id and the commands it has received.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. Passing it to posix_spawn hands the child this
// process's DISPLAY, so both use the same X server.
extern char** environ;

class FakeBrowserWindow {
  public:
    // Starts mozfake with the options and waits until it has printed its window's id.
    explicit FakeBrowserWindow(const std::vector<std::string>& options) {
        // Together with the process id this gives each fake its own output file, even when several
        // live at once or test programs run side by side.
        static int serial = 0;
        output_ = (std::filesystem::temp_directory_path() /
                   ("mozfake." + std::to_string(getpid()) + "." + std::to_string(++serial)))
                      .string();
        const std::string program = std::string(PAGESMITH_BINARY_DIR) + "/bin/mozfake";
        std::vector<std::string> words{program};
        words.insert(words.end(), options.begin(), options.end());
        // The pointers lead into the strings of words, so they are taken only after the last
        // insertion; a growing vector would move the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes to the file. mozfake flushes after each line, so the
        // file can be read while it runs.
        posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            // The pid is unspecified after a failed spawn; -1 keeps the loop below and the
            // destructor from using it.
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Polls up to 500 times, 10 ms apart, so a fake that never prints costs about five
        // seconds. The id is printed after the window's properties are set, so they can be relied
        // on from here.
        for (int i = 0; i < 500 && window_ == None && pid_ > 0; ++i) {
            const std::vector<std::string> lines = fLines();
            if (!lines.empty()) {
                window_ = std::strtoul(lines.front().c_str(), nullptr, 16);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        EXPECT_NE(window_, None) << "mozfake did not start";
    }
    ~FakeBrowserWindow() {
        // The check matters because kill with -1 would signal every process the user may signal.
        // waitpid also reaps a fake that has already ended by itself.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove(output_);
    }
    // A copy would end the same process and remove the same file a second time.
    FakeBrowserWindow(const FakeBrowserWindow&) = delete;
    FakeBrowserWindow& operator=(const FakeBrowserWindow&) = delete;

    Window aWindow() const { return window_; }

    // The commands received so far, in order.
    std::vector<std::string> fCommands() const {
        std::vector<std::string> lines = fLines();
        // The first line is the window's id, not a command.
        if (!lines.empty()) {
            lines.erase(lines.begin());
        }
        return lines;
    }

  private:
    // Reads the file from the start at every call, so each result is a fresh snapshot.
    std::vector<std::string> fLines() const {
        std::ifstream in(output_, std::ios::binary);
        std::vector<std::string> lines;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream split(text);
        for (std::string line; std::getline(split, line);) {
            lines.push_back(line);
        }
        // A line still being written is not a line yet.
        if (!text.empty() && text.back() != '\n' && !lines.empty()) {
            // A half-written id such as "0x1a" would otherwise parse as a valid but wrong window.
            lines.pop_back();
        }
        return lines;
    }

    pid_t pid_ = -1;
    std::string output_;
    Window window_ = None;
};

// The 8-bit text of a window's property; `present` false when the window has none.
inline std::string windowText(Display* display, Window window, const char* name,
                              bool* present = nullptr) {
    const Atom atom = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    // Reads up to 4 MiB, the length being counted in 4-byte units, and leaves the property in
    // place. A missing property is still Success, with type None, which is why presence needs both
    // tests.
    const int status =
        XGetWindowProperty(display, window, atom, 0, 1L << 20, False, AnyPropertyType, &type,
                           &format, &items, &remaining, &data);
    if (present != nullptr) {
        *present = status == Success && type != None;
    }
    if (data != nullptr) {
        // A property of another format counts as present but gives empty text.
        if (format == 8) {
            text.assign(reinterpret_cast<const char*>(data), items);
        }
        XFree(data);
    }
    return text;
}
