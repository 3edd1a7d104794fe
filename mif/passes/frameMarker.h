// frameMarker: a marker link item that the conversion collects for the paragraph it writes:
// the marker's text, the file its link names and the target in that file. frameSlistframeMarker
// is the typed list the conversion keeps them in.
//
// Neither is written to a project: a stored frameMarker is its class record alone, so one read
// back has empty members.
#pragma once

#include "RWFactory.h"
#include "bString.h"
#include "bTypedContainer.h"
#include "files/bFile.h"
#include "scaninfo/frameClassIds.h"

class frameMarker : public RWCollectable {
    RW_DECLARE_PERSISTENT(frameMarker)

  public:
    frameMarker() = default;
    frameMarker(const bString& text, const bFile& file, const bString& target);
    frameMarker(const frameMarker&) = default;
    frameMarker& operator=(const frameMarker&) = default;
    ~frameMarker() override = default;

    // Comparison, hash and equality stay those of the persistent base: markers are told apart
    // by identity, so a list may hold two with equal members.

    const bString& aText() const { return text_; }
    const bFile& aFile() const { return file_; }
    const bString& aTarget() const { return target_; }

  private:
    bString text_;
    bFile file_;
    bString target_;
};

using frameSlistframeMarker = bTypedSlist<frameMarker, frameClassId::frameSlistframeMarker>;
using frameSlistframeMarkerIter = bTypedSlistIter<frameSlistframeMarker>;
