#pragma once

#include <QString>

// One reading of a process's CPU time and resident memory from /proc (Linux only).
struct ProcSample {
    double cpuSeconds = -1; // user + system time so far; negative when unreadable
    double residentMb = -1; // VmRSS; negative when unreadable

    static ProcSample of(qint64 pid);
};
