// Scan synchronisation: once a document has been scanned, the project learns where the document's
// output splits into files and in which file each of its link targets lands, before any document
// is converted, so that links from every document resolve against that knowledge.
//
// Paragraph numbers are the paragraphs' MIF Unique numbers; file numbers count the document's
// output files from 0, the text before the first split. A link name is a frameLinks link string.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "files/bFile.h"

class frameScanInfo;
class vdtFile;
class vdtFileSet;

// Brings the project in line with the document's scan: reconciles the document with its scan
// (vdtFile::fSyncScan); then, when the document has a scan record, numbers the output file of
// every body paragraph (ParaPages), records the paragraphs that start a file (PageStartParas),
// sets the place of every paragraph (frameScanInfo::aParaPlaces),
// replaces the document's registered link targets with those of the record (the document
// itself, "firstpage" and "lastpage" under kind 0, then the body, frame, table and footnote
// targets); in every case marks every document of the project for a conversion scan. A target
// that cannot be resolved to a body paragraph is left out.
void frameSyncScanInfo(vdtFileSet& project, vdtFile& document);

// Finds the body paragraph under which a paragraph is placed in the output, walking outwards
// from a paragraph in a table cell, a footnote or an anchored frame's text through the
// paragraphs that anchor them. Paragraph 0 stands for the frame `frameId` itself, else for the
// table `tableId` (0: none), and starts at the paragraph that anchors it.
//
// `body` is the body paragraph reached and `file` its file number. `anchor` is the paragraph a
// link lands on: the paragraph itself when it is converted in place (body text, table cells,
// footnotes), else the paragraph that anchors the outermost frame passed on the way out, since
// a frame's text becomes part of an image. False, the outputs untouched, when the walk meets a
// frame, table or footnote without an anchor, a paragraph that lies nowhere, or a paragraph it
// has already passed (anchors that enclose each other in a damaged document). A paragraph the
// record's places list costs one look-up; any other is walked.
bool frameResolveBodyParaInfo(const frameScanInfo& scan, const bInt& paragraph, const bInt& frameId,
                              const bInt& tableId, bInt& body, bInt& anchor, bInt& file);

// The object whose target map a frame or table target came from.
struct frameInFrame {
    bInt id;
};
struct frameInTable {
    bInt id;
};

// Registers the link target `linkName` of the document file at the paragraph, with the anchor
// and file number that frameResolveBodyParaInfo finds; registers nothing and gives false when
// the paragraph does not resolve. A name the document already has keeps its first record. The
// frame and table forms are for targets of the frame and table target maps, whose paragraph 0
// stands for the frame or the table itself.
bool frameRegisterLinkTarget(const frameScanInfo& scan, const bFile& document,
                             const bString& linkName, const bInt& paragraph, vdtFileSet& project);
bool frameRegisterLinkTarget(const frameScanInfo& scan, const bFile& document,
                             const bString& linkName, const bInt& paragraph, vdtFileSet& project,
                             const frameInFrame& frame);
bool frameRegisterLinkTarget(const frameScanInfo& scan, const bFile& document,
                             const bString& linkName, const bInt& paragraph, vdtFileSet& project,
                             const frameInTable& table);
