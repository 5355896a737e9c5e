#pragma once

// The program started as a process by a test: the runs a test leaves behind when it fails half-way.

#include <QObject>
#include <QProcess>

namespace korvane::testing {

// Kills and deletes every QProcess child of `owner` that still runs, so the next test finds none.
inline void end_leftover_runs(QObject& owner)
{
    for (QProcess* process : owner.findChildren<QProcess*>()) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(30000);
        }
        delete process;
    }
}

} // namespace korvane::testing
