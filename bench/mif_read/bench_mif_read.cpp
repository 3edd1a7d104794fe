// bench_mif_read: a whole read of MIF documents (the scanner, the reader, the pass base's steps
// and a pass that receives every hook) next to a plain read of the same files.
//
//   bench_mif_read [--min-ratio R] FILE...
//   bench_mif_read --memory
//
// Throughput: four sides each go over the files in turn, each from its start, until about 50 MB
// have been read: the plain read (read() alone), the old baseline and the scanner exactly as
// bench_mif_scan measures them, and the whole read, which runs for each file a new reader over one
// project made once, through the reader's pass procedure, with a pass that counts the calls it
// receives. The four are measured five times, in turns, in the same run, and the best time of
// each counts. The ratio is the whole read's throughput over the plain read's; with --min-ratio
// the exit status is 1 when it is below R. The ratio against the old baseline (the reads with
// every '<' counted by memchr) is printed beside it, labelled "old".
//
// Memory: a generated document of about 128 MB and one of about 1 MB of the same shape are each
// read by a child process; the difference of their peak resident sets shows what the reader
// keeps that grows with the document rather than with the statement being read. The exit status
// is 1 when it reaches 16 MiB.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MifScanSides.h"
#include "app/bpTextTableApp.h"
#include "bpEnablePlatformRuntimeObjects.h"
#include "bpEnableRuntimeObjects.h"
#include "frameApp.h"
#include "passes/framePass.h"
#include "paths/bPathType.h"
#include "project/vdtFileSet.h"
#include "read/frameMif.h"
#include "read/frameMifReadMessages.h"
#include "tokens/vdtpEnableModelClasses.h"

namespace {

constexpr const char* kProgram = "bench_mif_read";
constexpr std::uint64_t kVolume = 50'000'000;
constexpr int kRounds = 5;
constexpr std::uint64_t kLargeDocument = 128'000'000;
constexpr std::uint64_t kSmallDocument = 1'000'000;
constexpr long kMemoryBarKiB = 16 * 1024;

using mifbench::Pass;
using mifbench::sfRate;

// A pass that does nothing but count the calls of its operations, so that the reader and the
// base's steps are all that is measured. The file it names outlives it.
class CountPass : public framePass {
  public:
    CountPass(vdtFileSet& project, const bFile& file) : framePass(project, 0), mFile(file) {}

    std::uint64_t aCalls() const { return mCalls; }

    bool fSetup() override { return ++mCalls != 0; }
    bool fCleanup() override { return ++mCalls != 0; }
    const bFile& FileToScan() override {
        ++mCalls;
        return mFile;
    }

    void Para_Unique2(int) override { ++mCalls; }
    void Para_PgfNumString(const bString&) override { ++mCalls; }
    void Para_End2() override { ++mCalls; }
    void Condition_End(const bString&, MIFKeyword) override { ++mCalls; }
    void Document_DShowAllConditions(MIFKeyword) override { ++mCalls; }
    void ParaLine_String(const bString&) override { ++mCalls; }
    void ParaLine_Char(MIFKeyword, const bString&) override { ++mCalls; }
    void ParaLine_AFrame(int) override { ++mCalls; }
    void ParaLine_ATbl1(int) override { ++mCalls; }
    void ParaLine_FNote(int) override { ++mCalls; }
    void ParaLine_End() override { ++mCalls; }
    void Font_End2() override { ++mCalls; }
    void Frame_Unique(int, int) override { ++mCalls; }
    void Frame_End(int, bool, MIFKeyword, MIFKeyword) override { ++mCalls; }
    void TblCatalog_TblTag(const bString&) override { ++mCalls; }
    void TblCatalog_TblAlignment(MIFKeyword) override { ++mCalls; }
    void Tbl_Unique() override { ++mCalls; }
    void Tbl_TblAlignment(MIFKeyword) override { ++mCalls; }
    void Tbl_End() override { ++mCalls; }
    void Row_Begin() override { ++mCalls; }
    void Row_End() override { ++mCalls; }
    void TblTitleContent_Begin() override { ++mCalls; }
    void TblTitleContent_End() override { ++mCalls; }
    void CellContent_Begin() override { ++mCalls; }
    void CellContent_End(int, int) override { ++mCalls; }
    void ImportObject_ShapeRect(int, const bFloat&, const bFloat&) override { ++mCalls; }
    void ImportObject_ImportObFileDI(const bString&, int, int) override { ++mCalls; }
    void ImportObject_BitMapDpi(int, int) override { ++mCalls; }
    void ImportObject_RasterDpi(int, const bFloat&) override { ++mCalls; }
    void ImportObject_ImportObFile(const bString&, int) override { ++mCalls; }
    void ImportImageDump_Begin() override { ++mCalls; }
    void ImportImageDump_Data(const bString&) override { ++mCalls; }
    void ImportImageDump_End() override { ++mCalls; }
    void RAZImportPSFile(const bString&, int) override { ++mCalls; }
    void Marker_End() override { ++mCalls; }
    void BookComponent_FileName(const bString&) override { ++mCalls; }
    void BookComponent_DeriveType(MIFKeyword) override { ++mCalls; }
    void Conditional_End(const bSetbString&) override { ++mCalls; }
    void Unconditional() override { ++mCalls; }
    void XRefFormat_End(const bString&, const bString&) override { ++mCalls; }
    void XRef_XRefName(const bString&) override { ++mCalls; }
    void XRef_XRefSrcText(const bString&) override { ++mCalls; }
    void XRef_XRefSrcFile(const bString&) override { ++mCalls; }
    void XRef_End() override { ++mCalls; }
    void XRefEnd() override { ++mCalls; }
    void TextFlow_End() override { ++mCalls; }
    void Notes_Begin2() override { ++mCalls; }
    void FNote_Begin(int) override { ++mCalls; }
    void FNote_End() override { ++mCalls; }
    void Tbl_TblTag2() override { ++mCalls; }
    void ShapeRect(int, const bFloat&, const bFloat&) override { ++mCalls; }
    void Tbl_TblColumnWidth(const bFloat&) override { ++mCalls; }
    void Element_Attribute(const bString&, const bString&) override { ++mCalls; }
    void Element_Unique(int) override { ++mCalls; }
    void TextRect_ShapeRect(int, const bFloat&, const bFloat&, const bFloat&,
                            const bFloat&) override {
        ++mCalls;
    }
    void ElementDef_End(const bString&, const bHashbStringbString&, const bString&) override {
        ++mCalls;
    }
    void ElementBegin_End() override { ++mCalls; }
    void ElementEnd_Begin(MIFToken) override { ++mCalls; }
    void ObjectAttribute_End(const bString&, const bString&) override { ++mCalls; }
    void RubiComposite_End(const bString&, const bString&) override { ++mCalls; }
    void Variable_Unexpanded(const bString&) override { ++mCalls; }

  private:
    const bFile& mFile;
    std::uint64_t mCalls = 0;
};

bFile sfNative(const std::string& path, const bString& type = bString()) {
    return bFile(bPathType::eNative, bString(path), type);
}

// What every whole read shares: the application objects the reader reports through and one
// project, whose temporary folder is a new folder of its own.
struct Setting {
    Setting()
        : app("Velmora", "Bench", "7.0.4", frameMifReadMsg::sfEnglish),
          engine(vdtApp::eMainProgram) {
        bpEnableRuntimeObjects();
        bpEnablePlatformRuntimeObjects();
        vdtpEnableModelClasses();
        const char* tmp = std::getenv("TMPDIR");
        folder =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/bench_mif_read-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            std::perror(kProgram);
            std::exit(2);
        }
        project.fConstruct();
        project.Options().fSetTempDir(sfNative(folder, bFile::directory));
    }
    ~Setting() {
        // The project's temporary folder, and the generated documents of --memory, are all it
        // holds.
        for (const std::string& name : made) {
            ::unlink(name.c_str());
        }
        ::rmdir(folder.c_str());
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    bpTextTableApp app;
    frameApp engine;
    vdtFileSet project;
    std::string folder;
    std::vector<std::string> made;
};

// One whole read of `file`; false, with the reader's message on stderr, when it fails.
bool sfReadWhole(Setting& setting, const bFile& file, std::uint64_t& calls) {
    CountPass pass(setting.project, file);
    frameMif reader(setting.project);
    if (!reader.fRunPass(pass)) {
        std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.aAbsPath().data(), reader.error.data());
        return false;
    }
    calls += pass.aCalls();
    return true;
}

// The files are named once, as a project names its documents once for all its reads.
Pass sfWholeRead(Setting& setting, const std::vector<bFile>& files,
                 const std::vector<std::uint64_t>& sizes) {
    Pass pass;
    double start = mifbench::sfNow();
    while (pass.bytes < kVolume && pass.ok) {
        for (std::size_t i = 0; i < files.size() && pass.ok; ++i) {
            pass.ok = sfReadWhole(setting, files[i], pass.count);
            pass.bytes += sizes[i];
        }
    }
    pass.seconds = mifbench::sfNow() - start;
    return pass;
}

int sfThroughput(const std::vector<std::string>& files, double minRatio) {
    std::vector<std::uint64_t> sizes;
    std::uint64_t total = 0;
    for (const std::string& path : files) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            std::perror(path.c_str());
            return 1;
        }
        sizes.push_back(static_cast<std::uint64_t>(info.st_size));
        total += sizes.back();
    }
    if (total == 0) {
        std::fprintf(stderr, "%s: the files are empty\n", kProgram);
        return 1;
    }
    Setting setting;
    std::vector<bFile> named;
    for (const std::string& path : files) {
        named.push_back(sfNative(path));
    }
    Pass bestRead, bestCounting, bestScan, bestWhole;
    for (int round = 0; round < kRounds; ++round) {
        Pass read = mifbench::sfPlainRead(files, kVolume);
        Pass counting = mifbench::sfCountingRead(files, kVolume);
        Pass scan = mifbench::sfScan(files, kVolume, kProgram);
        Pass whole = sfWholeRead(setting, named, sizes);
        if (!read.ok || !counting.ok || !scan.ok || !whole.ok) {
            std::fprintf(stderr, "%s: a file could not be read\n", kProgram);
            return 1;
        }
        mifbench::sfKeepBest(bestRead, read, round);
        mifbench::sfKeepBest(bestCounting, counting, round);
        mifbench::sfKeepBest(bestScan, scan, round);
        mifbench::sfKeepBest(bestWhole, whole, round);
    }
    std::printf("files          %zu\n", files.size());
    mifbench::sfPrintSide("plain read", bestRead, bestRead.bytes, "bytes");
    mifbench::sfPrintSide("old baseline", bestCounting, bestCounting.count, "'<'");
    mifbench::sfPrintSide("mif scanner", bestScan, bestScan.count, "tokens");
    mifbench::sfPrintSide("whole read", bestWhole, bestWhole.count, "hook calls");
    mifbench::sfPrintRatio(sfRate(bestWhole) / sfRate(bestCounting), 0, "old ratio");
    return mifbench::sfPrintRatio(sfRate(bestWhole) / sfRate(bestRead), minRatio);
}

// The generated document: catalogs of a few formats, one body page with text rectangle 1, and one
// text flow of paragraphs until the file holds about `size` bytes. Every paragraph has the same
// shape, so the two sizes differ only in the number of paragraphs.
bool sfWriteDocument(const std::string& path, std::uint64_t size) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    static constexpr const char* kColors[] = {"Black", "White", "Red", "Blue"};
    static constexpr const char* kPgfs[] = {"Body", "Heading1", "Heading2", "Bulleted"};
    static constexpr const char* kFonts[] = {"Emphasis", "Code", "Strong"};
    std::fputs("<MIFFile 9.00> # generated for the memory measurement\n<ColorCatalog\n", out);
    for (const char* color : kColors) {
        std::fprintf(out,
                     " <Color\n  <ColorTag `%s'>\n  <ColorCyan  0.000000>\n"
                     "  <ColorMagenta  0.000000>\n  <ColorYellow  0.000000>\n"
                     "  <ColorBlack  100.000000>\n > # end of Color\n",
                     color);
    }
    std::fputs("> # end of ColorCatalog\n<PgfCatalog\n", out);
    for (const char* tag : kPgfs) {
        std::fprintf(out,
                     " <Pgf\n  <PgfTag `%s'>\n  <PgfLIndent  0.5\">\n  <PgfFIndent  0.25\">\n"
                     "  <PgfSpBefore  4.0 pt>\n  <PgfFont\n   <FTag `'>\n"
                     "   <FFamily `Times New Roman'>\n   <FSize  11.0 pt>\n"
                     "   <FColor `Black'>\n  > # end of PgfFont\n > # end of Pgf\n",
                     tag);
    }
    std::fputs("> # end of PgfCatalog\n<FontCatalog\n", out);
    for (const char* tag : kFonts) {
        std::fprintf(out,
                     " <Font\n  <FTag `%s'>\n  <FWeight `Bold'>\n  <FColor `Red'>\n"
                     " > # end of Font\n",
                     tag);
    }
    std::fputs(
        "> # end of FontCatalog\n"
        "<Page\n <PageType BodyPage>\n <PageNum `1'>\n"
        " <TextRect\n  <ID 1>\n  <ShapeRect  1.0\" 1.0\" 6.5\" 9.0\">\n"
        " > # end of TextRect\n> # end of Page\n"
        "<TextFlow\n <TFTag `A'>\n <TFAutoConnect Yes>\n",
        out);
    std::uint64_t unique = 1000;
    for (std::uint64_t paragraph = 0;
         std::ftell(out) >= 0 && static_cast<std::uint64_t>(std::ftell(out)) < size; ++paragraph) {
        std::fprintf(out,
                     " <Para\n  <Unique %llu>\n  <PgfTag `%s'>\n  <ParaLine\n"
                     "   <TextRectID 1>\n   <String `Paragraph %llu begins plainly, '>\n"
                     "   <Font\n    <FTag `%s'>\n    <FLocked No>\n   > # end of Font\n"
                     "   <String `then goes on in a character format.'>\n   <Char Tab>\n"
                     "   <Marker\n    <MType 2>\n    <MText `entry %llu'>\n"
                     "    <Unique %llu>\n   > # end of Marker\n"
                     "  > # end of ParaLine\n > # end of Para\n",
                     static_cast<unsigned long long>(unique), kPgfs[paragraph % std::size(kPgfs)],
                     static_cast<unsigned long long>(paragraph),
                     kFonts[paragraph % std::size(kFonts)],
                     static_cast<unsigned long long>(paragraph),
                     static_cast<unsigned long long>(unique + 1));
        unique += 2;
    }
    std::fputs("> # end of TextFlow\n# End of MIFFile\n", out);
    const bool written = std::ferror(out) == 0;
    return std::fclose(out) == 0 && written;
}

// The peak resident set of a new process of this program that reads `path` whole (--read), in
// KiB; -1 when the read failed. A process of its own, not a fork, so that the peak is the read's
// and not the parent's pages the fork would count.
long sfPeakOfRead(const std::string& path) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror(kProgram);
        return -1;
    }
    if (child == 0) {
        char* const argv[] = {const_cast<char*>(kProgram), const_cast<char*>("--read"),
                              const_cast<char*>(path.c_str()), nullptr};
        ::execv("/proc/self/exe", argv);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

// One whole read of one file, for the memory measurement.
int sfReadOne(const std::string& path) {
    Setting setting;
    std::uint64_t calls = 0;
    return sfReadWhole(setting, sfNative(path), calls) ? 0 : 1;
}

int sfMemory() {
    Setting setting;
    const std::string large = setting.folder + "/large.mif";
    const std::string small = setting.folder + "/small.mif";
    setting.made = {large, small};
    if (!sfWriteDocument(large, kLargeDocument) || !sfWriteDocument(small, kSmallDocument)) {
        return 1;
    }
    const long smallPeak = sfPeakOfRead(small);
    const long largePeak = sfPeakOfRead(large);
    if (smallPeak < 0 || largePeak < 0) {
        std::fprintf(stderr, "%s: a generated document could not be read\n", kProgram);
        return 1;
    }
    const long difference = largePeak - smallPeak;
    const bool met = difference < kMemoryBarKiB;
    std::printf(
        "memory         %llu MB: %ld KiB, %llu MB: %ld KiB, difference %ld KiB"
        "  bar 16 MiB: %s\n",
        static_cast<unsigned long long>(kSmallDocument / 1'000'000), smallPeak,
        static_cast<unsigned long long>(kLargeDocument / 1'000'000), largePeak, difference,
        met ? "met" : "MISSED");
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    double minRatio = 0;
    bool memory = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--min-ratio") == 0 && i + 1 < argc) {
            minRatio = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--memory") == 0) {
            memory = true;
        } else if (std::strcmp(argv[i], "--read") == 0 && i + 1 < argc) {
            return sfReadOne(argv[i + 1]);
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (memory == !files.empty()) {
        std::fputs(
            "usage: bench_mif_read [--min-ratio R] FILE...\n"
            "       bench_mif_read --memory\n",
            stderr);
        return 2;
    }
    return memory ? sfMemory() : sfThroughput(files, minRatio);
}
