// The generation road: the engine's entry points that the program's commands call. Adding
// FrameMaker documents and books to a project, bringing every document's scan up to date,
// pre-converting, and generating the output of one document or of the whole project.
//
// A project's documents are the rows 1 to n-1 of its file list; row 0 holds the defaults and is
// never scanned, pre-converted or converted. Each entry borrows the project for the call, runs
// the MIF steps (framepRoadSteps) document by document and reports through the application
// object: nested progress levels, each closed on every path; a status text naming the document
// being worked on, popped on every path; the generation log; and the abort poll.
//
// A document's three work flags: NeedScan (set when it is loaded or copied and when its
// conditions were pushed; cleared here after a successful scan), NeedSync (the project's tables
// must be reconciled with the last scan; cleared by that reconciliation) and NeedConvertScan
// (it must be pre-converted again; set on every document whenever one is inserted, a MIF was
// made, conditions were pushed or a scan was reconciled; cleared here after a successful
// pre-conversion).
//
// A cancel (the abort poll answering true) ends every entry with false and the error text
// "User cancelled last operation.", the text of a pass the user cancelled. Every `error` is the
// caller's and receives the failing step's text.
#pragma once

#include "bInt.h"
#include "bString.h"
#include "files/bFile.h"
#include "files/bFileContainers.h"

class vdtFileSet;

// Generate All: clears the log and logs "Generate All began at ...", brings every scan up to
// date, pre-converts every document that needs it, then converts the documents in row order,
// each after a copy of the support files when the project asks for one. A failing or cancelled
// stage ends the road; its text is logged as an error. "Generate All finished at ..." is logged
// last on every path. The convert-all flag is set for the call. The error text is the last
// conversion's (empty after a success), else the failing stage's.
bool frameConvertAll(vdtFileSet& project, bString& error);
// Generates the document in `row` (1 to n-1; any other row gives false at once with an empty
// error text and changes nothing): clears the log and the convert-all flag, brings every
// document's scan and pre-conversion up to date, then converts the one document. A failure is
// logged as an error.
bool frameConvert(vdtFileSet& project, const bInt& row, bString& error);
// Whether a Generate All is running: the conversion pass runs the project-wide start and end
// styles only then.
bool frameConvertAllInProgress();

// Brings the scan of every document up to date in row order, stopping at the first failure or
// cancel. True for a project without documents.
bool frameUpdateAllScan(vdtFileSet& project, bString& error);
// Brings the scan of the document in `row` up to date. A temporary MIF that is no longer valid
// is removed first. A valid MIF of a document that needs no scan is only reconciled with the
// project (when NeedSync is set): `scanned` false, the error text empty. Otherwise the scan
// runs, unless the user cancelled; `scanned` tells whether it ran and succeeded. A row outside
// 1 to n-1 gives false at once with an empty error text.
bool frameUpdateScan(vdtFileSet& project, const bInt& row, bool& scanned, bString& error);
// Pre-converts every document that needs it in row order, stopping at the first failure or
// cancel. True for a project without documents.
bool framePreConvertAll(vdtFileSet& project, bString& error);
// Pre-converts the document in `row` when NeedConvertScan is set; `converted` tells whether
// the pass ran and succeeded. A row outside 1 to n-1 gives false at once with an empty error
// text.
bool framePreConvertFile(vdtFileSet& project, const bInt& row, bool& converted, bString& error);

// Copies the files below SupportDir whose names match a pattern of CopyFilesExtensions (blank
// separated wildcard patterns) to the same relative places below OutputDir, each only when it
// is newer than the copy already there, creating the folders on the way. When OutputDir lies
// inside SupportDir, nothing found inside OutputDir is copied: those are earlier copies. Failed
// copies are silent; nothing is reported.
void frameCopySupportFiles(vdtFileSet& project);

// Adds a file to the project at `row` under the status text "The application is adding
// document <name>. Please wait...": frameAddFMDocument.
void frameAddDocument(vdtFileSet& project, const bInt& row, const bFile& file, bool& failed,
                      bString& error);
// Adds a file to the project at `row`: a book (FrameMaker or MIF) as its components in book
// order, nested books in place; a document as itself. Nothing is added twice in one operation,
// and no file the project holds already. A file that does not exist, and project or template
// files, are passed over without a word. `failed` and `error` tell of a book that could not be
// read (its components are not added; those of other books are).
void frameAddFMDocument(vdtFileSet& project, const bInt& row, const bFile& file, bool& failed,
                        bString& error);
// Adds the components of a book at `row`, recursing into nested books; `nextRow` is the row
// after the last document added. The book joins `visited`, the set of documents and books this
// operation has seen. False, without a message, when the book was visited already; false with
// `failed` set and the reader's text in `error` when its components could not be listed.
bool frameAddBookDocument(vdtFileSet& project, bSetbFile& visited, const bInt& row,
                          const bFile& book, bInt& nextRow, bool& failed, bString& error);
// Inserts a document for the file at `row` unless `visited` holds it. When the project took the
// document (it refuses a row outside 1 to n), the file joins `visited` and `nextRow` advances
// by one.
void frameAddNormalDocument(vdtFileSet& project, bSetbFile& visited, const bInt& row,
                            const bFile& file, bInt& nextRow);
