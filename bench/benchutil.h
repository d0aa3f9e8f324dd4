#pragma once
// What the benchmarks share: their arguments, a program folder with a new embedded database, and the memory
// figures of the process.
#include "core/appenv.h"
#include "core/dbcreate.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// "--rows N" and the folder to keep the output in (the last other argument), if any.
struct Args {
    int rows;
    QString keepIn;
};
inline Args parseArgs(const QStringList& args, int defaultRows) {
    Args a{defaultRows, {}};
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            a.rows = std::max(1, args[++i].toInt());
        else
            a.keepIn = args[i];
    }
    return a;
}

// Makes `dir` the program folder: a new database in data/vanor.fdb, opened embedded by vanor.ini.
inline bool makeProgramFolder(const QTemporaryDir& dir) {
    core::setProgramDir(dir.path());
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    fb::ConnectParams p;
    p.path = dir.filePath(QStringLiteral("data/vanor.fdb"));
    core::createDatabase(p);
    QFile ini(dir.filePath(QStringLiteral("vanor.ini")));
    return ini.open(QIODevice::WriteOnly) && ini.write("[db]\nmode=fbembed\n") >= 0;
}

// A figure of /proc/self/status ("VmRSS", "VmHWM") in MB; peak resident memory from getrusage when the
// file cannot be read.
inline double statusMb(const char* key) {
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(key);
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
                std::fclose(f);
                return std::atof(line + n + 1) / 1024.0;
            }
        }
        std::fclose(f);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// Starts the peak ("VmHWM") again from the present resident memory.
inline void resetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The processor time of the process so far, user and system and every thread (the embedded engine's work
// included), in seconds: on a shared machine the clock alone says little.
inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace bench
