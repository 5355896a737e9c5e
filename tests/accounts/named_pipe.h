#pragma once

// A named pipe (FIFO) where a file belongs: opening it for writing waits for a reader, and for
// reading waits for a writer, so code that opens it without looking would hang. The pipe opens its
// own other end once `patience` has passed, so such code returns and its test can fail instead.

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane::testing {

// How the pipe frees code that opened it, once its patience runs out.
enum class PipeRelease {
    // Opens both ends once and keeps them: the waiting open returns and what it writes fills the
    // pipe (a reader would wait on for data).
    hold_open,
    // Opens and closes both ends each time the patience runs out again while the pipe is there:
    // every waiting open returns and a read finds the end of the data at once (a write would fail).
    open_and_close,
};

class NamedPipe {
public:
    explicit NamedPipe(QString path, std::chrono::milliseconds patience = std::chrono::seconds(5),
        PipeRelease release = PipeRelease::hold_open)
        : m_path(std::move(path)), m_made(::mkfifo(m_path.toLocal8Bit().constData(), 0600) == 0)
    {
        if (!m_made)
            return;
        if (release == PipeRelease::hold_open)
            m_watch = std::thread([this, patience] { watch(patience); });
        else
            m_watch = std::thread([this, patience] { open_and_close_each(patience); });
    }

    ~NamedPipe()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        if (m_end >= 0)
            ::close(m_end);
        if (m_made)
            ::unlink(m_path.toLocal8Bit().constData());
    }

    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    [[nodiscard]] bool made() const { return m_made; }
    // Whether the patience ran out while the pipe was there: what the test ran on it waited.
    [[nodiscard]] bool ran_out_of_patience() const { return m_released; }

private:
    void watch(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
            return;
        // Read and write at once: frees an open waiting for either end, and never waits itself.
        // Held open to the end, so a line written after all fills the pipe instead of breaking it.
        m_end = ::open(m_path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
        m_released = m_end >= 0;
    }

    void open_and_close_each(std::chrono::milliseconds patience)
    {
        const QByteArray path = m_path.toLocal8Bit();
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, patience, [this] { return m_done; })) {
            // Only while it is still the pipe: closing a file that took its place would drop this
            // process's locks on it.
            struct stat entry {};
            if (::lstat(path.constData(), &entry) != 0 || !S_ISFIFO(entry.st_mode))
                continue;
            const int end = ::open(path.constData(), O_RDWR | O_NONBLOCK);
            if (end < 0)
                continue;
            m_released = true;
            ::close(end);
        }
    }

    QString m_path;
    bool m_made = false;
    int m_end = -1;
    std::atomic<bool> m_released{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watch;
};

} // namespace korvane::testing
