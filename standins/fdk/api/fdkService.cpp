// The service step: the only place the library calls the client's callbacks, kept apart so that
// a program that never serves (the stand-in itself) need not define them.
#include "fdkApi.h"
#include "fdkHost.h"

int F_ApiService(long* mask) {
    fdkHost* host = fdkCurrentHost();
    const long wanted = mask == nullptr ? 0 : *mask;
    if (mask != nullptr) {
        *mask = 0;
    }
    // The mask has one bit for each of the descriptors 0 to 31 and no more.
    if ((static_cast<unsigned long>(wanted) >> 32) != 0) {
        FA_errno = fdkErrBadParameter;
        return -1;
    }
    if (host == nullptr) {
        FA_bailout = 1;
        return 0;
    }
    long ready = 0;
    for (const fdkEvent& event : host->fService(wanted, ready)) {
        switch (event.kind) {
            case fdkEvent::Initialize:
                F_ApiInitialize(event.number);
                break;
            case fdkEvent::Command:
                F_ApiCommand(event.number);
                break;
            case fdkEvent::Quit:
                FA_bailout = 1;
                break;
        }
        host->fEventDone(event);
    }
    if (mask != nullptr) {
        *mask = ready & wanted;
    }
    return __builtin_popcountl(static_cast<unsigned long>(ready & wanted));
}
