// An application object whose numbered strings come from a compiled-in table of texts, for the
// tools and tests that run the libraries before a resource table is bound.
#pragma once

#include "app/bApp.h"

class bpTextTableApp : public bApp {
  public:
    // The table's text of an id, or null where the table has none.
    using Lookup = const char* (*)(unsigned id);

    bpTextTableApp(const bString& family, const bString& product, const bString& version,
                   Lookup lookup)
        : bApp(family, product, version), lookup_(lookup) {}

    // An id the table lacks gives the empty text, as the base does.
    const bString& fLoadString(unsigned id) override {
        const char* text = lookup_(id);
        text_ = text != nullptr ? text : "";
        return text_;
    }

  private:
    Lookup lookup_;
    bString text_;
};
