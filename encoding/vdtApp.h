// vdtApp: the model's application object. It records which kind of program runs the model, so
// that model and engine code can ask; the engine's application object derives from it.
#pragma once

#include <cstdint>

class vdtApp {
  public:
    // Type 1 is a program kind that this system does not build; code keeps its branch for
    // files and settings shared with that program.
    enum EAppType : std::int32_t { eMainProgram = 0, eOtherProgram = 1 };

    // Becomes the object that vdtAppInfo() returns (the last one built wins).
    explicit vdtApp(EAppType type);
    // Forgets the object, so that vdtAppInfo() never hands out one that has ended; when it was
    // the current one, the one current before it, if still alive, is current again.
    virtual ~vdtApp();
    vdtApp(const vdtApp&) = delete;
    vdtApp& operator=(const vdtApp&) = delete;

    EAppType aAppType() const { return type_; }

  private:
    EAppType type_;
};

// The current model application object. Calling it while none exists is a programming error:
// the process ends with a message on standard error.
vdtApp& vdtAppInfo();
// True while a model application object exists.
bool vdtAppExists();
