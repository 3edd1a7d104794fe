// bench_abort_poll: what a long operation pays per abort poll. With an outermost progress run
// open and its dialog shown, N calls of bAppInfo().fUpdateAbort() with nothing pending run
// against N bare passes of the toolkit's event processing with the same flags (the baseline),
// in the same run; then the same two loops with one repaint of a 300 by 200 pane posted before
// each call. The MIF reader polls once per paragraph: the time per call is what a paragraph pays.
//
//   bench_abort_poll [--calls N] [--paint-calls N] [--min-ratio R]
//
// N defaults to 1,000,000 for the idle loops and 20,000 for the repaint loops. Each ratio is
// the poll's rate over the baseline's. With --min-ratio the exit status is 1 when either ratio
// is below R.
#include <QApplication>
#include <QEventLoop>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/bAppInfo.h"
#include "bzApp.h"
#include "bzProgressIndicator.h"
#include "zApp.h"
#include "zPane.h"

namespace {

// A pane that paints itself white, as the GUI's panes paint their background.
class Canvas : public zPane {
  public:
    explicit Canvas(zWindow* parent) : zPane(parent, nullptr) {}
    int draw(zDrawEvt*) override {
        display()->fill(interior(), zColor{255, 255, 255});
        ++draws;
        return 1;
    }
    long draws = 0;
};

double sfNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The seconds that `calls` runs of `body` take.
template <class Body>
double sfTime(long calls, Body body) {
    const double start = sfNow();
    for (long i = 0; i < calls; ++i) {
        body();
    }
    return sfNow() - start;
}

void sfBarePass() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

struct Pair {
    const char* name;
    double poll;
    double bare;
};

double sfReport(const Pair& pair, long calls) {
    const double ratio = pair.bare / pair.poll;
    std::printf(
        "%s: poll %.0f calls/s (%.3f us/call), bare pass %.0f calls/s (%.3f us/call), "
        "ratio %.2f\n",
        pair.name, calls / pair.poll, pair.poll * 1e6 / calls, calls / pair.bare,
        pair.bare * 1e6 / calls, ratio);
    return ratio;
}

bool sfParseArguments(int argc, char** argv, long& calls, long& paintCalls, double& minRatio) {
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) {
            return false;
        }
        char* end = nullptr;
        if (std::strcmp(argv[i], "--calls") == 0) {
            calls = std::strtol(argv[++i], &end, 10);
        } else if (std::strcmp(argv[i], "--paint-calls") == 0) {
            paintCalls = std::strtol(argv[++i], &end, 10);
        } else if (std::strcmp(argv[i], "--min-ratio") == 0) {
            minRatio = std::strtod(argv[++i], &end);
        } else {
            return false;
        }
        if (end == nullptr || *end != '\0') {
            return false;
        }
    }
    return calls > 0 && paintCalls > 0;
}

}  // namespace

int main(int argc, char** argv) {
    long calls = 1'000'000;
    long paintCalls = 20'000;
    double minRatio = 0;
    if (!sfParseArguments(argc, argv, calls, paintCalls, minRatio)) {
        std::fprintf(stderr,
                     "usage: bench_abort_poll [--calls N] [--paint-calls N] [--min-ratio R]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    zApp kit(argc, argv);

    zWindow main(nullptr);
    main.resize(320, 220);
    Canvas pane(&main);
    pane.move(zRect{0, 0, 300, 200});
    pane.show();
    kit.setRootWindow(&main);
    main.show();

    bzApp gui("Velmora", "Pagesmith", "7.0.4", "", static_cast<const bpOption*>(nullptr), false,
              false);
    gui.fStartProgress(1);
    for (int i = 0; i < 100; ++i) {
        sfBarePass();
    }
    bApp& polled = bAppInfo();

    const Pair idle{"idle", sfTime(calls, [&] { polled.fUpdateAbort(); }),
                    sfTime(calls, sfBarePass)};
    const long drawsBefore = pane.draws;
    const Pair painting{"repaint",
                        sfTime(paintCalls,
                               [&] {
                                   pane.invalidate();
                                   polled.fUpdateAbort();
                               }),
                        sfTime(paintCalls, [&] {
                            pane.invalidate();
                            sfBarePass();
                        })};
    gui.fEndProgress();
    kit.setRootWindow(nullptr);

    std::printf("abort poll, %ld idle calls and %ld repaint calls per loop (%ld repaints)\n", calls,
                paintCalls, pane.draws - drawsBefore);
    const double idleRatio = sfReport(idle, calls);
    const double paintRatio = sfReport(painting, paintCalls);
    if (idleRatio < minRatio || paintRatio < minRatio) {
        std::printf("below the bar: both ratios must be at least %.2f\n", minRatio);
        return 1;
    }
    return 0;
}
