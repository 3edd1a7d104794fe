// A project built through the model in a folder of a test's own: the folder is the project
// folder, with Output (pages), Output/images (graphics), Temp and Support below it. Documents,
// generated-file records, support files and added files are made on disk as the test asks, and
// the project is saved as a project file the program and the tools load.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/bApp.h"
#include "app/bAppInfo.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "files/bFile.h"
#include "project/vdtFileSet.h"
#include "tokens/vdtpEnableModelClasses.h"

class ProjectOnDisk {
  public:
    explicit ProjectOnDisk(const std::string& folder) : root_(folder) {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        for (const char* sub : {"Output/images", "Temp", "Support"}) {
            std::filesystem::create_directories(root_ + "/" + sub);
        }
        project_ = std::make_unique<vdtFileSet>();
        project_->fConstruct();
        vdtFileSet_Options& options = project_->Options();
        options.fSetProjectDir(folder_(""));
        options.fSetOutputDir(folder_("Output"));
        options.fSetGraphicsDir(folder_("Output/images"));
        options.fSetTempDir(folder_("Temp"));
        options.fSetSupportDir(folder_("Support"));
        project_->FileInfo() = file("guide.vdt");
        project_->aName() = "guide";
    }

    vdtFileSet& project() { return *project_; }
    // The project, for a window that takes it over.
    vdtFileSet* release() { return project_.release(); }
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    bFile file(const std::string& relative) const {
        return bFile(bPathType::eNative, bString(path(relative)), bString());
    }

    // Writes a small file (its folder made first).
    void touch(const std::string& relative, const std::string& text = "x") const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::ofstream(path(relative)) << text;
    }

    // Appends a document of the file (relative to the project folder), made on disk, with its
    // temporary MIF in Temp when `temporary` names one; gives its row.
    int addDocument(const std::string& relative, const std::string& temporary = "") {
        touch(relative, "<MIFFile 2019> # a document of the test\n");
        project_->fAddNormalDocumentToEnd(file(relative));
        const int row = project_->Files().aRows() - 1;
        if (!temporary.empty()) {
            touch("Temp/" + temporary);
            project_->Files().Data().fAt(row).TempFile() = file("Temp/" + temporary);
        }
        return row;
    }
    // Appends a page record named `name` in Output, the file made when `present`.
    void addPage(int row, const std::string& name, bool present) {
        addRecord(row, vdtFSToken::eNewFiles, "Output/" + name, present);
    }
    // Appends a graphic record named `name` in Output/images, recorded relative to Output.
    void addGraphic(int row, const std::string& name, bool present) {
        addRecord(row, vdtFSToken::eAnchoredFrames, "Output/images/" + name, present);
    }
    // Records an added file (relative to the project folder) under the tree folder `folder`.
    void addAddedFile(const std::string& relative, const std::string& folder, bool present) {
        if (present) {
            touch(relative);
        }
        const bFile base(bPathType::eNative, bString(root_), bFile::directory);
        project_->AddedFiles().fInsert(bFile(base, bPathType::eNative, bString(relative), ""),
                                       bString(folder));
    }

    // Saves the project as `relative`; false when the model could not write it.
    bool save(const std::string& relative = "guide.vdt") {
        // The writer takes the creator from the application object: a test that has none
        // saves as a program of its own would.
        std::unique_ptr<bApp> writer;
        if (!bAppExists()) {
            writer = std::make_unique<bApp>("Velmora", "Test", "1.0");
        }
        bool openFailed = false;
        bool writeFailed = false;
        return vdtFileSet::fSaveToVDTFile(file(relative), bFile::vdtFileSet70, *project_,
                                          openFailed, writeFailed);
    }

  private:
    bFile folder_(const std::string& relative) const {
        return bFile(bPathType::eNative, bString(relative.empty() ? root_ : path(relative)),
                     bFile::directory);
    }
    void addRecord(int row, vdtFSToken::Tokens category, const std::string& relative,
                   bool present) {
        if (present) {
            touch(relative);
        }
        vdtFile& document = project_->Files().Data().fAt(row);
        const vdtFSToken token(category);
        vdtExternFiles_Entry* table = document.ExternFiles().fEntry(token);
        auto* record = new vdtExternFile_Data;
        record->fConstruct();
        record->RegFileInfo() = file(relative);
        record->DOSFileInfo() = file(relative);
        auto* name = new bString(std::to_string(table->aRows()).c_str());
        if (table->fInsertData(name, record, token, document) == 0) {
            delete name;
            delete record;
        }
    }

    std::string root_;
    std::unique_ptr<vdtFileSet> project_;
};
