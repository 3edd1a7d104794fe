// frameConvertNotes: the footnotes of one document's conversion. The footnote hooks keep each
// converted footnote's text (and, in element output, the element it holds) by footnote id; a
// reference adds the id to the notes of the current output page. When the page (or a table or
// element that collects its own) is written, its notes go in reference order into a private
// work file, which the template reads as "NOTES" (or "TABLENOTES").
#pragma once

#include <cstddef>

#include "bInt.h"
#include "bString.h"
#include "bTypedContainers.h"
#include "files/bFile.h"
#include "files/bOfstream.h"

class frameScanInfo;

class frameConvertNotes {
  public:
    // What writing the notes needs of the conversion.
    class Writer {
      public:
        // Makes the private "notes" work file and opens it on `stream`; false when it cannot be,
        // the writer having reported why.
        virtual bool fMakeNotesFile(bFile& file, bOfstream& stream) = 0;
        // The element building block's macro text; false when notes holding an element are
        // written as their plain text.
        virtual bool fNoteElementBlock(bString& blockText) = 0;
        // Writes a note that holds an element into `stream`: the building block `blockText`
        // expanded over the element's text. `tag` and `number` are the note's paragraph tag and
        // number as the scan recorded them.
        virtual void fExpandNoteElement(const bString& tag, const bInt& number, const bString& text,
                                        const bString& element,
                                        const bHashbStringbString& attributes,
                                        const bString& blockText, bOfstream& stream) = 0;
        // Output meant for the notes' reader was lost.
        virtual void fNoteLostOutput() = 0;

      protected:
        ~Writer() = default;
    };

    frameConvertNotes() = default;
    frameConvertNotes(const frameConvertNotes&) = delete;
    frameConvertNotes& operator=(const frameConvertNotes&) = delete;

    // Keeps the converted text of footnote `id`; an id that already has a text keeps its first.
    void fKeepNoteText(const bInt& id, const bString& text);
    // The converted text of footnote `id`; empty when it has none.
    bString fNoteText(const bInt& id) const;
    // Keeps the element that footnote `id` holds: its text, name and attributes, replacing an
    // element kept before.
    void fKeepNoteElement(const bInt& id, const bString& text, const bString& element,
                          const bHashbStringbString& attributes);
    // Adds a reference to footnote `id` to the notes of the current page; gives the number of
    // references the page now holds, which numbers the note.
    std::size_t fAddPageNote(const bInt& id);
    // Forgets the references of the current page once its notes went out.
    void fClearPageNotes();

    // Writes the referenced notes, in reference order, into a new work file that `notesFile`
    // then names: plain notes as their text, notes holding an element through the writer's
    // building block. Notes without text, and notes for which `scan` lacks the paragraph tag
    // or number, are left out. The file is made only when there are references: false,
    // `notesFile` unchanged, when there are none or the file cannot be made. The references stay
    // for the caller to clear.
    bool fCollectNotes(frameScanInfo* scan, Writer& writer, bFile& notesFile);

    // Whether an element's building block is being expanded over a note's or an element's text
    // (whose paragraph is not the current one). Set here while a note holding an element is
    // written; the element end sets it around its own expansion.
    bool aCollectingNotes() const { return mCollectingNotes; }
    void fSetCollectingNotes(bool collecting) { mCollectingNotes = collecting; }

  private:
    // Tests reach the collections as the footnote hooks fill them.
    friend struct frameConvertPassProbe;

    bHashbIntbString mNoteTexts;
    bHashbIntbString mNoteElementText;
    bHashbIntbString mNoteElementName;
    bHashbIntbHbSbS mNoteElementAttrs;
    // The footnote ids referenced on the current output page, in reference order.
    bSlistbInt mPageNotes;
    bool mCollectingNotes = false;
};
