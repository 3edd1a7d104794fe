// Owners of what the FrameMaker API hands its caller: each frees its list, text or path the way
// the API asks, once, on every way out of an operation.
#pragma once

#include <memory>

#include "fdkApi.h"

// A list the API returns by value (settings, text properties, text items), freed by `Free`.
template <typename List, void (*Free)(List*)>
class framepOwnedList {
  public:
    explicit framepOwnedList(List list) : list(list) {}
    ~framepOwnedList() { Free(&list); }
    framepOwnedList(const framepOwnedList&) = delete;
    framepOwnedList& operator=(const framepOwnedList&) = delete;

    List& operator*() { return list; }
    List* operator->() { return &list; }

  private:
    List list;
};

using framepPropVals = framepOwnedList<fdkPropVals, F_ApiDeallocatePropVals>;
using framepTextItems = framepOwnedList<fdkTextItems, F_ApiDeallocateTextItems>;

// The status list an open or a save fills in: its entries and the list itself.
struct framepFreeStatus {
    void operator()(fdkPropVals* status) const {
        F_ApiDeallocatePropVals(status);
        F_Free(status);
    }
};
using framepStatus = std::unique_ptr<fdkPropVals, framepFreeStatus>;

// A text the API returns, null when the object has no such property.
struct framepFreeText {
    void operator()(char* text) const { F_Free(text); }
};
using framepApiText = std::unique_ptr<char, framepFreeText>;

struct framepFreeStrList {
    void operator()(fdkStrList list) const { F_StrListFree(list); }
};
using framepStrList = std::unique_ptr<fdkStrListRec, framepFreeStrList>;

struct framepFreeFilePath {
    void operator()(fdkFilePath* path) const { F_FilePathFree(path); }
};
using framepFilePath = std::unique_ptr<fdkFilePath, framepFreeFilePath>;
