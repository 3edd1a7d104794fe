// Printing a pane: the set-up dialog through the modal handler, a job of several pages into a
// PDF file with its progress box, the order of the pane's printing calls, and Cancel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "KitTestTable.h"
#include "zApp.h"
#include "zKitTest.h"
#include "zPane.h"
#include "zPrintJob.h"
#include "zPrinterDisplay.h"

namespace {

// Lays out `lines` lines of text 10 points high and prints as many pages as they fill.
class LinesPane : public zPane {
  public:
    LinesPane(zWindow* parent, int lines) : zPane(parent, nullptr), lines_(lines) {}

    int printSetup(zPrinterDisplay* display, zPrintJob* job) override {
        calls += "setup;";
        job_ = job;
        // A point is 1/72 inch, so 10 points at 300 dots per inch give 3000 / 72 = 41 dots,
        // rounded down.
        lineHeight_ = 10 * display->resolution() / 72;
        // At least one line per page, even if the area is lower than a line. The next line divides
        // by this.
        perPage_ = std::max(1, display->visibleArea().height() / lineHeight_);
        // Rounds up so that a partly filled last page counts: 130 lines at 60 per page give (130 +
        // 59) / 60 = 3.
        pages = (lines_ + perPage_ - 1) / perPage_;
        // Narrows the job's page range to the pages that exist, then starts at its first page.
        // This has to happen here, since the page count is not known before the layout.
        job->setFirstPage(std::max(job->firstPage(), 1));
        job->setLastPage(std::min(job->lastPage(), pages));
        job->setCurrentPage(job->firstPage());
        return 1;
    }
    // Uses `job_` and the line sizes from printSetup, so it may run only between printSetup and
    // printCleanup.
    int print(zPrinterDisplay* display, const zRect& area) override {
        // The number comes from the display while the lines below are chosen by the job's page, so
        // the log checks the display's own count.
        calls += "print " + std::to_string(display->currentPage()) + ";";
        const int first = (job_->currentPage() - 1) * perPage_;
        for (int line = first; line < std::min(lines_, first + perPage_); ++line) {
            display->text(zPoint{area.left, (line - first) * lineHeight_},
                          ("Line " + std::to_string(line + 1)).c_str(), zColor{0, 0, 0});
        }
        // Lets a test act in the middle of a page, while the job is still running.
        if (onPrint) {
            onPrint();
        }
        return 0;
    }
    int morePages() override {
        ++morePagesAsked;
        // The pane does not advance the current page itself; that is left to the job. Outside a
        // job the answer is no.
        return job_ != nullptr && job_->currentPage() < job_->lastPage();
    }
    int printCleanup() override {
        calls += "cleanup;";
        // The job may be destroyed before the pane, as in the tests below, so the pointer is
        // dropped as soon as printing ends.
        job_ = nullptr;
        return 0;
    }

    std::string calls;
    int pages = 0;
    int morePagesAsked = 0;
    std::function<void()> onPrint;

  private:
    int lines_;
    zPrintJob* job_ = nullptr;
    int lineHeight_ = 1;
    int perPage_ = 1;
};

std::string contents(const std::filesystem::path& file) {
    // Binary mode keeps the PDF's bytes as they are. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrintTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("kitprint." + std::to_string(::getpid()) + "." +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Chooses `target` in the set-up dialog through the modal handler.
    bool chooseFile(zPrinterDisplay& display, const std::filesystem::path& target) {
        zKitTest::HandlerScope scope([&](zModalRun& run) {
            kinds.push_back(run.kind);
            // The handler fills in the path and then confirms, as a user would who picks a file
            // and presses OK.
            run.path = target.string();
            return zModalRun::confirm;
        });
        return display.setup(nullptr);
    }

    std::filesystem::path folder;
    std::vector<zModalRun::Kind> kinds;
};

}  // namespace

TEST_F(PrintTest, PagesOfAPaneIntoAPdfFile) {
    zWindow parent(nullptr);
    LinesPane pane(&parent, 130);
    zPrinterDisplay display;
    ASSERT_TRUE(display.isValid());
    EXPECT_TRUE(display.isPrinter());
    EXPECT_GE(display.resolution(), 300);
    const auto target = folder / "log.pdf";
    ASSERT_TRUE(chooseFile(display, target));
    EXPECT_EQ(kinds, std::vector<zModalRun::Kind>{zModalRun::Kind::printSetup});

    bString message;
    zPrintJob job(&pane, &display, new zPrintJobDialog(nullptr, zResId(kitTestPrintDialog)),
                  "Generation Log");
    ASSERT_TRUE(job.go(message)) << message.data();
    // With a single page the checks on page order below would pass without testing anything.
    ASSERT_GT(pane.pages, 1) << "130 lines of 10 points fill more than one page";
    EXPECT_EQ(job.pagesPrinted(), pane.pages);
    // Builds the exact call sequence: one setup, each page once in rising order, one cleanup. For
    // three pages that is "setup;print 1;print 2;print 3;cleanup;".
    std::string expected = "setup;";
    for (int page = 1; page <= pane.pages; ++page) {
        expected += "print " + std::to_string(page) + ";";
    }
    EXPECT_EQ(pane.calls, expected + "cleanup;");
    EXPECT_EQ(display.currentPage(), 0) << "no page outside a job";

    const std::string pdf = contents(target);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(zKitTest::pdfPages(pdf), pane.pages);
}

TEST_F(PrintTest, CancelEndsTheJobAfterThePageBeingPrinted) {
    zWindow parent(nullptr);
    LinesPane pane(&parent, 400);
    zPrinterDisplay display;
    ASSERT_TRUE(chooseFile(display, folder / "cancelled.pdf"));
    // Kept in a variable, since the hook below has to look into the box while the job runs.
    auto* progress = new zPrintJobDialog(nullptr, zResId(kitTestPrintDialog));
    pane.onPrint = [&] {
        EXPECT_EQ(zKitTest::widget(progress)->isVisible(), true);
        QWidget* pageText = zKitTest::control(progress, 102);
        // ASSERT macros leave the function with a plain return, so they work here only because
        // this lambda returns void.
        ASSERT_NE(pageText, nullptr);
        if (display.currentPage() == 2) {
            EXPECT_EQ(qobject_cast<QLabel*>(pageText)->text().toStdString(), "Page 2");
            // Pressed while page 2 is being drawn. That page is still finished and counted, page 3
            // is not started, and cleanup runs as usual.
            QTest::mouseClick(zKitTest::control(progress, 2), Qt::LeftButton);
        }
    };
    zPrintJob job(&pane, &display, progress, "Generation Log");
    bString message;
    // A cancelled job still returns true from go, so only wasCancelled tells it from one that ran
    // to its end.
    ASSERT_TRUE(job.go(message));
    EXPECT_TRUE(job.wasCancelled());
    EXPECT_EQ(job.pagesPrinted(), 2);
    EXPECT_EQ(pane.calls, "setup;print 1;print 2;cleanup;");
}

TEST_F(PrintTest, SetUpCancelledOrGivenAFolderPrintsNothing) {
    zPrinterDisplay display;
    {
        zKitTest::HandlerScope scope([](zModalRun&) { return zModalRun::closeRequest; });
        EXPECT_FALSE(display.setup(nullptr));
    }
    // Both targets are confirmed by the handler, so the refusal comes from setup looking at the
    // path: first an existing folder, then a file whose folder does not exist.
    EXPECT_FALSE(chooseFile(display, folder));
    EXPECT_FALSE(chooseFile(display, folder / "missing" / "out.pdf"));
}
