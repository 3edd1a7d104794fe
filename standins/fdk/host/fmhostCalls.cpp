#include "fmhostCalls.h"

#include <string_view>

namespace {

// One host call: reads its arguments and adds its results; false for malformed arguments.
struct Call {
    std::string_view name;
    bool (*answer)(fdkHost& session, fdkMessageReader& in, fdkMessage& out);
};

// The calls' arguments, read in the order the client writes them.
struct Args {
    fdkMessageReader& in;
    bool ok = true;
    int fInt() {
        int number = 0;
        ok = ok && in.fInt(number);
        return number;
    }
    fdkObj fObj() {
        fdkObj object = 0;
        ok = ok && in.fObj(object);
        return object;
    }
    std::string fText() {
        std::string text;
        ok = ok && in.fText(text);
        return text;
    }
    fdkValues fValues() {
        fdkValues values;
        ok = ok && in.fValues(values);
        return values;
    }
    fdkTextLoc fLoc() {
        fdkTextLoc loc{0, 0};
        ok = ok && in.fLoc(loc);
        return loc;
    }
    fdkTextRange fRange() {
        fdkTextRange range{};
        ok = ok && in.fRange(range);
        return range;
    }
    // Whether every argument was read and none is left over.
    bool fComplete() const { return ok && in.fEnd(); }
};

// Each entry reads every argument before it calls the session: a malformed call changes
// nothing.
constexpr Call kCalls[] = {
    {"StartUp",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         if (!in.fEnd()) {
             return false;
         }
         out.fAdd(std::string_view(s.fStartUp()));
         return true;
     }},
    {"Console",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         Args a{in};
         const std::string text = a.fText();
         if (!a.fComplete()) {
             return false;
         }
         s.fConsole(text);
         return true;
     }},
    {"Control",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         Args a{in};
         const int taking = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         s.fControl(taking != 0);
         return true;
     }},
    {"OpenDefaults",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         if (!in.fEnd()) {
             return false;
         }
         out.fAdd(s.fOpenDefaults());
         return true;
     }},
    {"SaveDefaults",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         if (!in.fEnd()) {
             return false;
         }
         out.fAdd(s.fSaveDefaults());
         return true;
     }},
    {"PathKind",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const std::string path = a.fText();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fPathKind(path));
         return true;
     }},
    {"Open",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const std::string path = a.fText();
         const fdkValues settings = a.fValues();
         if (!a.fComplete()) {
             return false;
         }
         fdkValues status;
         const fdkObj doc = s.fOpen(path, settings, status);
         out.fAdd(doc).fAdd(status);
         return true;
     }},
    {"Save",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const std::string path = a.fText();
         const fdkValues settings = a.fValues();
         if (!a.fComplete()) {
             return false;
         }
         fdkValues status;
         const fdkObj saved = s.fSave(doc, path, settings, status);
         out.fAdd(saved).fAdd(status);
         return true;
     }},
    {"StatusText",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const int save = a.fInt();
         const fdkValues status = a.fValues();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(std::string_view(s.fStatusText(save != 0, status)));
         return true;
     }},
    {"Close",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const int flags = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fClose(doc, flags));
         return true;
     }},
    {"Print",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fPrint(doc));
         return true;
     }},
    {"Set",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         const fdkValues value = a.fValues();
         const std::string call = a.fText();
         if (!a.fComplete() || value.size() != 1) {
             return false;
         }
         s.fSet(doc, obj, value.front(), call);
         return true;
     }},
    {"GetInt",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         const int property = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fGetInt(doc, obj, property));
         return true;
     }},
    {"GetId",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         const int property = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fGetId(doc, obj, property));
         return true;
     }},
    {"GetString",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         const int property = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         std::string value;
         const bool found = s.fGetString(doc, obj, property, value);
         out.fAdd(found ? 1 : 0).fAdd(std::string_view(value));
         return true;
     }},
    {"GetTextRange",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         const int property = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fGetTextRange(doc, obj, property));
         return true;
     }},
    {"GetText",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         const int flags = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fGetText(doc, obj, flags));
         return true;
     }},
    {"AddText",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkTextLoc loc = a.fLoc();
         const std::string text = a.fText();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fAddText(doc, loc, text));
         return true;
     }},
    {"GetTextProps",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkTextLoc loc = a.fLoc();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fGetTextProps(doc, loc));
         return true;
     }},
    {"SetTextProps",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkTextRange range = a.fRange();
         const fdkValues props = a.fValues();
         if (!a.fComplete()) {
             return false;
         }
         s.fSetTextProps(doc, range, props);
         return true;
     }},
    {"Delete",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const fdkObj obj = a.fObj();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fDelete(doc, obj));
         return true;
     }},
    {"UpdateXRefs",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const int flags = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fUpdateXRefs(doc, flags));
         return true;
     }},
    {"ClientName",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         if (!in.fEnd()) {
             return false;
         }
         out.fAdd(std::string_view(s.fClientName()));
         return true;
     }},
    {"Notification",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const int notification = a.fInt();
         const int state = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fNotification(notification, state));
         return true;
     }},
    {"NamedObject",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj doc = a.fObj();
         const int type = a.fInt();
         const std::string name = a.fText();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fNamedObject(doc, type, name));
         return true;
     }},
    {"DefineMenu",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const std::string tag = a.fText();
         const std::string label = a.fText();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fDefineMenu(tag, label));
         return true;
     }},
    {"DefineCommand",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const int command = a.fInt();
         const std::string tag = a.fText();
         const std::string label = a.fText();
         const std::string shortcut = a.fText();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fDefineCommand(command, tag, label, shortcut));
         return true;
     }},
    {"AddToMenu",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const fdkObj menu = a.fObj();
         const fdkObj item = a.fObj();
         const int isMenu = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fAddToMenu(menu, item, isMenu != 0));
         return true;
     }},
    {"Alert",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         Args a{in};
         const std::string message = a.fText();
         const int type = a.fInt();
         if (!a.fComplete()) {
             return false;
         }
         out.fAdd(s.fAlert(message, type));
         return true;
     }},
};

}  // namespace

bool fmhostAnswerCall(fdkHost& session, const fdkMessage& call, fdkMessage& answer) {
    if (call.aName() != "CALL" || call.aFields().size() < 2) {
        return false;
    }
    const std::string_view name = call.aFields()[1];
    for (const Call& entry : kCalls) {
        if (entry.name == name) {
            fdkMessageReader in(call, 2);
            fdkMessage results;
            if (!entry.answer(session, in, results)) {
                return false;
            }
            answer = fdkMessage("RET");
            answer.fAdd(session.fErrno());
            for (const std::string& field : results.aFields()) {
                answer.fAdd(std::string_view(field));
            }
            return true;
        }
    }
    return false;
}
