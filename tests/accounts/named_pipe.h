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

class NamedPipe {
public:
    explicit NamedPipe(QString path, std::chrono::milliseconds patience = std::chrono::seconds(5))
        : m_path(std::move(path)), m_made(::mkfifo(m_path.toLocal8Bit().constData(), 0600) == 0)
    {
        if (m_made)
            m_watch = std::thread([this, patience] { watch(patience); });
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
