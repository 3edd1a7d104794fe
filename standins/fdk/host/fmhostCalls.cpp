/*
 * Turns a client's "CALL" message into one call on the session and packs what comes back into a
 * "RET". fmhostAnswerCall looks the name up in kCalls and runs that entry's function, which hands
 * the remaining fields to answerWith to be read as typed arguments and then passed to the session.
 * Results gather in a message of their own, and the error number is put in front of them once the
 * call has run. A call fails as a whole: on an unknown name or arguments that do not fit, the
 * caller gets false and no answer.
 */
#include "fmhostCalls.h"

#include <string_view>
#include <tuple>

namespace {

// One host call: reads its arguments and adds its results; false for malformed arguments.
struct Call {
    std::string_view name;
    // A plain function pointer, so the entries' lambdas can capture nothing and take the session,
    // the arguments and the results as parameters.
    bool (*answer)(fdkHost& session, fdkMessageReader& in, fdkMessage& out);
};

// Overloads on the type of `value` pick the reader method, so the type list given to answerWith
// alone decides how the fields are read. A new argument type needs its own overload here.
bool readArgument(fdkMessageReader& in, int& value) {
    return in.fInt(value);
}
bool readArgument(fdkMessageReader& in, fdkObj& value) {
    return in.fObj(value);
}
bool readArgument(fdkMessageReader& in, std::string& value) {
    return in.fText(value);
}
bool readArgument(fdkMessageReader& in, fdkValues& value) {
    return in.fValues(value);
}
bool readArgument(fdkMessageReader& in, fdkTextLoc& value) {
    return in.fLoc(value);
}
bool readArgument(fdkMessageReader& in, fdkTextRange& value) {
    return in.fRange(value);
}

// Reads the arguments of the types given, in order, then runs `body` on them: only a call whose
// arguments are all there, and nothing more, reaches the session, so a malformed call changes
// nothing.
template <typename... Arguments, typename Body>
bool answerWith(fdkMessageReader& in, Body body) {
    std::tuple<Arguments...> arguments{};
    const bool read = std::apply(
        [&](Arguments&... each) { return (readArgument(in, each) && ... && true); }, arguments);
    if (!read || !in.fEnd()) {
        return false;
    }
    // What `body` returns is dropped: true means that the arguments fitted and the call was made,
    // not that the host call succeeded. A failure there can show only in the results or the
    // session's error number.
    std::apply(body, arguments);
    return true;
}

// The types given to answerWith must stand in the order in which the client sends the arguments,
// and `body` takes them in that order. The order of the entries themselves is free as long as no
// name occurs twice, since the first match is used.
constexpr Call kCalls[] = {
    {"StartUp",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<>(in, [&] { out.fAdd(std::string_view(s.fStartUp())); });
     }},
    {"Console",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         // No result is added, so the "RET" for this call holds the error number alone.
         return answerWith<std::string>(in, [&](const std::string& text) { s.fConsole(text); });
     }},
    {"Control",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         // Flags travel as int, there being no bool overload of readArgument: 0 is false, any
         // other number true.
         return answerWith<int>(in, [&](int taking) { s.fControl(taking != 0); });
     }},
    {"OpenDefaults",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<>(in, [&] { out.fAdd(s.fOpenDefaults()); });
     }},
    {"SaveDefaults",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<>(in, [&] { out.fAdd(s.fSaveDefaults()); });
     }},
    {"PathKind",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<std::string>(
             in, [&](const std::string& path) { out.fAdd(s.fPathKind(path)); });
     }},
    {"Open",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<std::string, fdkValues>(
             in, [&](const std::string& path, const fdkValues& settings) {
                 fdkValues status;
                 const fdkObj doc = s.fOpen(path, settings, status);
                 // Both results are added whatever fOpen returned, so the client finds the status
                 // at the same place either way.
                 out.fAdd(doc).fAdd(status);
             });
     }},
    {"Save",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, std::string, fdkValues>(
             in, [&](fdkObj doc, const std::string& path, const fdkValues& settings) {
                 fdkValues status;
                 const fdkObj saved = s.fSave(doc, path, settings, status);
                 out.fAdd(saved).fAdd(status);
             });
     }},
    {"StatusText",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<int, fdkValues>(in, [&](int save, const fdkValues& status) {
             out.fAdd(std::string_view(s.fStatusText(save != 0, status)));
         });
     }},
    {"Close",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, int>(
             in, [&](fdkObj doc, int flags) { out.fAdd(s.fClose(doc, flags)); });
     }},
    {"Print",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj>(in, [&](fdkObj doc) { out.fAdd(s.fPrint(doc)); });
     }},
    {"Set",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         // Declared out here since answerWith drops what the body returns; the && below reads it
         // only after answerWith has run the body.
         bool one = false;
         return answerWith<fdkObj, fdkObj, fdkValues, std::string>(
                    in,
                    [&](fdkObj doc, fdkObj obj, const fdkValues& value, const std::string& call) {
                        // Exactly one value is asked for. With a list of 0 or 2 values the session
                        // is not touched and the call counts as malformed, so no "RET" is made.
                        one = value.size() == 1;
                        if (one) {
                            s.fSet(doc, obj, value.front(), call);
                        }
                    }) &&
                one;
     }},
    {"GetInt",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj, int>(in, [&](fdkObj doc, fdkObj obj, int property) {
             out.fAdd(s.fGetInt(doc, obj, property));
         });
     }},
    {"GetId",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj, int>(in, [&](fdkObj doc, fdkObj obj, int property) {
             out.fAdd(s.fGetId(doc, obj, property));
         });
     }},
    {"GetString",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj, int>(in, [&](fdkObj doc, fdkObj obj, int property) {
             std::string value;
             const bool found = s.fGetString(doc, obj, property, value);
             // The 1 or 0 in front lets the client tell an empty string from one that was not
             // found.
             out.fAdd(found ? 1 : 0).fAdd(std::string_view(value));
         });
     }},
    {"GetTextRange",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj, int>(in, [&](fdkObj doc, fdkObj obj, int property) {
             out.fAdd(s.fGetTextRange(doc, obj, property));
         });
     }},
    {"GetText",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj, int>(
             in, [&](fdkObj doc, fdkObj obj, int flags) { out.fAdd(s.fGetText(doc, obj, flags)); });
     }},
    {"AddText",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkTextLoc, std::string>(
             in, [&](fdkObj doc, fdkTextLoc loc, const std::string& text) {
                 out.fAdd(s.fAddText(doc, loc, text));
             });
     }},
    {"GetTextProps",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkTextLoc>(
             in, [&](fdkObj doc, fdkTextLoc loc) { out.fAdd(s.fGetTextProps(doc, loc)); });
     }},
    {"SetTextProps",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage&) {
         return answerWith<fdkObj, fdkTextRange, fdkValues>(
             in, [&](fdkObj doc, fdkTextRange range, const fdkValues& props) {
                 s.fSetTextProps(doc, range, props);
             });
     }},
    {"Delete",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj>(
             in, [&](fdkObj doc, fdkObj obj) { out.fAdd(s.fDelete(doc, obj)); });
     }},
    {"UpdateXRefs",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, int>(
             in, [&](fdkObj doc, int flags) { out.fAdd(s.fUpdateXRefs(doc, flags)); });
     }},
    {"ClientName",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<>(in, [&] { out.fAdd(std::string_view(s.fClientName())); });
     }},
    {"Notification",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<int, int>(in, [&](int notification, int state) {
             out.fAdd(s.fNotification(notification, state));
         });
     }},
    {"NamedObject",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, int, std::string>(
             in, [&](fdkObj doc, int type, const std::string& name) {
                 out.fAdd(s.fNamedObject(doc, type, name));
             });
     }},
    {"DefineMenu",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<std::string, std::string>(
             in, [&](const std::string& tag, const std::string& label) {
                 out.fAdd(s.fDefineMenu(tag, label));
             });
     }},
    {"DefineCommand",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         // Tag, label and shortcut share one type, so only their order tells them apart; swapping
         // two of them in the body would compile unnoticed.
         return answerWith<int, std::string, std::string, std::string>(
             in, [&](int command, const std::string& tag, const std::string& label,
                     const std::string& shortcut) {
                 out.fAdd(s.fDefineCommand(command, tag, label, shortcut));
             });
     }},
    {"AddToMenu",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<fdkObj, fdkObj, int>(in, [&](fdkObj menu, fdkObj item, int isMenu) {
             out.fAdd(s.fAddToMenu(menu, item, isMenu != 0));
         });
     }},
    {"Alert",
     [](fdkHost& s, fdkMessageReader& in, fdkMessage& out) {
         return answerWith<std::string, int>(
             in, [&](const std::string& message, int type) { out.fAdd(s.fAlert(message, type)); });
     }},
};

}  // namespace

bool fmhostAnswerCall(fdkHost& session, const fdkMessage& call, fdkMessage& answer) {
    // The size check has to come before aFields()[1] is read; the arguments start behind it, at
    // index 2.
    if (call.aName() != "CALL" || call.aFields().size() < 2) {
        return false;
    }
    const std::string_view name = call.aFields()[1];
    for (const Call& entry : kCalls) {
        if (entry.name == name) {
            fdkMessageReader in(call, 2);
            // Kept apart from `answer`: the error number has to come first but is settled only
            // once the call has run, and a failed call must leave `answer` as it was. For "Open"
            // the finished fields are the error number, the document, then the status.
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
