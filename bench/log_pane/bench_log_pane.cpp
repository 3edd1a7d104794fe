// bench_log_pane: what a long generation log costs. First, N lines of 60 to 120 characters are
// inserted into a shown pane with every level shown (each laid out, shown and scrolled to), and
// the same texts are measured alone in the pane's font (the baseline); the insert ratio is the
// insertion rate over the measuring rate. Then one screenful of a pane of N lines and of a pane
// of N / 100 lines, each scrolled to its middle, is repainted R times; the repaint ratio is the
// long log's time over the short log's.
//
//   bench_log_pane [--lines N] [--repaints R] [--min-insert-ratio A] [--max-repaint-ratio B]
//
// N defaults to 100,000 and R to 500. The exit status is 1 when the insert ratio is below A or
// the repaint ratio above B.
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bzLogPane.h"
#include "zApp.h"

namespace {

double sfNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lines of words, 60 to 120 characters each, the same in every run.
std::vector<bString> sfLines(long count) {
    std::mt19937 random(4006);
    std::uniform_int_distribution<int> length(60, 120);
    std::uniform_int_distribution<int> word(2, 9);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::vector<bString> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) {
        const std::size_t wanted = static_cast<std::size_t>(length(random));
        std::string line;
        while (line.size() < wanted) {
            for (int n = word(random); n > 0 && line.size() < wanted; --n) {
                line += static_cast<char>(letter(random));
            }
            if (line.size() < wanted) {
                line += ' ';
            }
        }
        lines.emplace_back(line);
    }
    return lines;
}

// The log pane, counting its draws.
class CountedPane : public bzLogPane {
  public:
    using bzLogPane::bzLogPane;
    int draw(zDrawEvt* event) override {
        ++draws;
        return bzLogPane::draw(event);
    }
    long draws = 0;
};

// Lets the toolkit show what was made and carry out what was posted.
void sfSettle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
}

// A shown pane in a window of its own, in the log window's font.
struct Shown {
    zWindow window{nullptr};
    CountedPane pane{&window, nullptr};
    Shown() {
        window.resize(620, 420);
        pane.move(zRect{0, 0, 600, 400});
        pane.fSetFont(bzFontSpec("", 120, 400, 0, zFontSpec::fixedPitch));
        pane.show();
        window.show();
    }
};

// The seconds R repaints of the pane's visible part take, scrolled to the middle of its log.
// False when the pane did not draw each time.
bool sfRepaints(Shown& shown, long repaints, double& seconds) {
    sfSettle();
    shown.pane.setScrollPos(zPoint{0, shown.pane.aExtent().height / 2});
    shown.pane.drawNow();
    const long before = shown.pane.draws;
    const double start = sfNow();
    for (long i = 0; i < repaints; ++i) {
        shown.pane.drawNow();
    }
    seconds = sfNow() - start;
    return shown.pane.draws - before == repaints;
}

bool sfParseArguments(int argc, char** argv, long& lines, long& repaints, double& minInsert,
                      double& maxRepaint) {
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) {
            return false;
        }
        char* end = nullptr;
        if (std::strcmp(argv[i], "--lines") == 0) {
            lines = std::strtol(argv[++i], &end, 10);
        } else if (std::strcmp(argv[i], "--repaints") == 0) {
            repaints = std::strtol(argv[++i], &end, 10);
        } else if (std::strcmp(argv[i], "--min-insert-ratio") == 0) {
            minInsert = std::strtod(argv[++i], &end);
        } else if (std::strcmp(argv[i], "--max-repaint-ratio") == 0) {
            maxRepaint = std::strtod(argv[++i], &end);
        } else {
            return false;
        }
        if (end == nullptr || *end != '\0') {
            return false;
        }
    }
    return lines >= 100 && repaints > 0;
}

}  // namespace

int main(int argc, char** argv) {
    long count = 100'000;
    long repaints = 500;
    double minInsert = 0;
    double maxRepaint = 0;
    if (!sfParseArguments(argc, argv, count, repaints, minInsert, maxRepaint)) {
        std::fprintf(stderr,
                     "usage: bench_log_pane [--lines N] [--repaints R] [--min-insert-ratio A] "
                     "[--max-repaint-ratio B]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zApp kit(argc, argv);
    const std::vector<bString> lines = sfLines(count);

    Shown longLog;
    sfSettle();
    zDisplay* display = longLog.pane.display();
    long measured = 0;
    double start = sfNow();
    for (const bString& line : lines) {
        measured += display->textExtent(line).width;
    }
    const double measuring = sfNow() - start;
    start = sfNow();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        longLog.pane.fInsert(bInt(static_cast<int>(i % 3)), lines[i]);
    }
    const double inserting = sfNow() - start;

    Shown shortLog;
    for (long i = 0; i < count / 100; ++i) {
        shortLog.pane.fInsert(bInt(0), lines[static_cast<std::size_t>(i)]);
    }
    double longRepaints = 0;
    double shortRepaints = 0;
    if (!sfRepaints(longLog, repaints, longRepaints) ||
        !sfRepaints(shortLog, repaints, shortRepaints)) {
        std::fprintf(stderr, "bench_log_pane: the pane did not repaint when asked\n");
        return 1;
    }

    const double insertRatio = measuring / inserting;
    const double repaintRatio = longRepaints / shortRepaints;
    std::printf("log pane, %ld lines of 60 to 120 characters (%ld pixels measured)\n", count,
                measured);
    std::printf("insert: %.0f lines/s, measuring alone %.0f lines/s, ratio %.2f\n",
                count / inserting, count / measuring, insertRatio);
    std::printf("repaint of one screenful: %ld lines %.3f ms, %ld lines %.3f ms, ratio %.2f\n",
                count, longRepaints * 1e3 / repaints, count / 100, shortRepaints * 1e3 / repaints,
                repaintRatio);
    if (insertRatio < minInsert || (maxRepaint > 0 && repaintRatio > maxRepaint)) {
        std::printf("below the bar: insert ratio at least %.2f, repaint ratio at most %.2f\n",
                    minInsert, maxRepaint);
        return 1;
    }
    return 0;
}
