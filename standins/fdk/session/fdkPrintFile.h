// The PostScript file a print writes: directly under its name, as a print job spools it, so
// that whoever waits for the file sees it grow there. A print that fails part-way removes what
// it wrote, when that is a regular file.
#pragma once

#include <string>
#include <string_view>

#include "fdkPostScript.h"

class fdkPrintFile {
  public:
    fdkPrintFile() = default;
    fdkPrintFile(const fdkPrintFile&) = delete;
    fdkPrintFile& operator=(const fdkPrintFile&) = delete;
    // Closes a file still open, as it stands.
    ~fdkPrintFile();

    // Creates the file, or empties the one there.
    bool fOpen(const std::string& path, std::string& message);
    // Each false removes the file, with the reason in `message`.
    bool fWrite(std::string_view bytes, std::string& message);
    bool fClose(std::string& message);
    const std::string& aPath() const { return path; }

  private:
    bool fFail(std::string& message);

    int fd = -1;
    bool regular = false;
    std::string path;
};

// Prints the document's body pages into the file at `path` at once.
bool fdkPrintToFile(fdkDocument& document, const fdkPaper& paper, const std::string& path,
                    std::string& message);
