// The frame the kit's frame tests build, as the program's main window does: menu bar 566 with
// the Window drop-down of menu 562 inserted at position 2 under string 510, children's ids from
// 1000. It records what reaches its command hook and its handlers, and its hook may grey
// commands as the program's enabling does.
#pragma once

#include <set>
#include <string>

#include "KitTestTable.h"
#include "zMDIAppFrame.h"
#include "zMDIChildFrame.h"
#include "zMenu.h"
#include "zResourceRecords.h"

class KitFrame : public zMDIAppFrame {
  public:
    KitFrame()
        : zMDIAppFrame(nullptr, nullptr, WS_OVERLAPPEDWINDOW, "bzMDIApp",
                       new zMenu(zResId(kitTestWindowMenu)), defaultFirstChildId) {
        setText("Velmora Rezivizer Ivadadoz Uziziza");
        setMenu(new zMenu(zResId(kitTestMenuBar)));
        insertWindowMenu(2, zResId(510).loadStr());
    }

    // "hook N;" for a command event, "hook;" for a call with none, then "handler N;".
    int command(zCommandEvt* event) override {
        log += event != nullptr ? "hook " + std::to_string(event->cmd()) + ";" : "hook;";
        for (int id : greyed) {
            menu()->enableItem(id, false);
        }
        return 0;
    }
    int handler(zCommandEvt* event) {
        log += "handler " + std::to_string(event->cmd()) + ";";
        return 0;
    }
    void bindAll(std::initializer_list<int> ids) {
        for (int id : ids) {
            bindCommand(id, this, &KitFrame::handler);
        }
    }

    std::string log;
    std::set<int> greyed;
};

// A child that counts its close requests and says when it is deleted.
class KitChild : public zMDIChildFrame {
  public:
    KitChild(zMDIAppFrame* frame, const char* caption, bool* deleted = nullptr)
        : zMDIChildFrame(frame, nullptr, WS_OVERLAPPEDWINDOW, caption), deleted_(deleted) {}
    ~KitChild() override {
        if (deleted_ != nullptr) {
            *deleted_ = true;
        }
    }
    int kill(zEvent*) override {
        ++kills;
        return keepOpen;
    }

    int kills = 0;
    int keepOpen = 0;

  private:
    bool* deleted_;
};
