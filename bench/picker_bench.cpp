// Times opening a folder of 100,000 subfolders in the folder list against a
// bare QListView over a QStringList of the same names. Both read the folder
// the same way (names, hidden ones left out, sorted without regard to case),
// so the ratio is what the list's own rows cost. Each timed run ends with the
// view laid out and painted, on Qt's offscreen platform; the two take turns,
// and each is set back to an empty folder outside the timed part.
//
// Usage: picker_bench [--runs N]   (N >= 5, default 9)

#include <sys/stat.h>
#include <time.h>

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_folders.h"
#include "samples.h"
#include "vcl/directory_list_box.h"
#include "vcl/folder_listing.h"

namespace kazeruno {
namespace {

constexpr int kSubfolders = 100000;
constexpr int kWidth = 233;
constexpr int kHeight = 289;

double CpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// Runs fill, then lets the view lay out its rows and paint, as a shown window does.
template <class TFill>
TSample Measure(QAbstractItemView& view, TFill&& fill) {
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    fill();
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    const auto wall = std::chrono::steady_clock::now() - start;
    return {std::chrono::duration<double>(wall).count(), CpuSeconds() - cpuStart};
}

void MakeFolders(const std::string& root) {
    char name[32];
    for (int i = 0; i < kSubfolders; ++i) {
        // Mixed letter case, so that the sort has to fold it.
        std::snprintf(name, sizeof name, "/%s%06d", i % 2 == 0 ? "BackUP" : "backup", i);
        if (mkdir((root + name).c_str(), 0777) != 0) {
            std::perror((root + name).c_str());
            std::exit(1);
        }
    }
}

int RunsFromArguments(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0 && std::atoi(argv[2]) >= 5)
        return std::atoi(argv[2]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--runs N]   (N >= 5)\n", argv[0]);
        std::exit(2);
    }
    return 9;
}

}  // namespace

// The program itself, apart from the global entry point.
int Main(int argc, char** argv) {
    const int runs = RunsFromArguments(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    const TBenchFolder folder("/dev/shm");
    const std::string big = folder.Path() + "/big";
    const std::string empty = folder.Path() + "/empty";
    for (const std::string& path : {big, empty}) {
        if (mkdir(path.c_str(), 0777) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    MakeFolders(big);
    const QByteArray bigFolder = QByteArray::fromStdString(big);
    const QByteArray emptyFolder = QByteArray::fromStdString(empty);

    vcl::TDirectoryListBox list(nullptr);
    QListView bare;
    QStringListModel bareModel;
    bare.setModel(&bareModel);
    bare.setUniformItemSizes(true);
    for (QWidget* view : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&bare)}) {
        view->resize(kWidth, kHeight);
        view->show();
    }
    QCoreApplication::processEvents();

    std::vector<TSample> listTimes;
    std::vector<TSample> bareTimes;
    for (int round = 0; round < 2 * runs; ++round) {
        // Each goes first in half of the rounds.
        if ((round % 2 == 0) == (round / 2 % 2 == 0)) {
            list.Open(emptyFolder);
            QCoreApplication::processEvents();
            listTimes.push_back(Measure(list, [&] { list.Open(bigFolder); }));
        } else {
            bareModel.setStringList({});
            QCoreApplication::processEvents();
            bareTimes.push_back(Measure(bare, [&] {
                QStringList names;
                for (const QByteArray& name : vcl::ListSubfolders(bigFolder))
                    names.append(vcl::ShownText(name));
                bareModel.setStringList(names);
            }));
        }
    }
    if (bareModel.rowCount() != kSubfolders || list.model()->rowCount() <= kSubfolders) {
        std::fprintf(stderr, "the views do not show the %d subfolders\n", kSubfolders);
        return 1;
    }

    std::printf("Opening a folder of %d subfolders, median of %d runs, milliseconds\n", kSubfolders,
                runs);
    std::printf("  %-14s %9s %6s %9s %6s\n", "", "cpu", "ratio", "wall", "ratio");
    const double bareCpu = Median(bareTimes, &TSample::Cpu);
    const double bareWall = Median(bareTimes, &TSample::Wall);
    for (const auto& [name, times] :
         {std::pair{"picker", &listTimes}, std::pair{"bare-listview", &bareTimes}}) {
        const double cpu = Median(*times, &TSample::Cpu);
        const double wall = Median(*times, &TSample::Wall);
        std::printf("  %-14s %9.1f %6.3f %9.1f %6.3f\n", name, cpu * 1e3, cpu / bareCpu, wall * 1e3,
                    wall / bareWall);
    }
    std::printf("\npicker/bare-listview %.3f\n", Median(listTimes, &TSample::Cpu) / bareCpu);
    return 0;
}

}  // namespace kazeruno

int main(int argc, char** argv) {
    return kazeruno::Main(argc, argv);
}
