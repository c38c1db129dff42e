#pragma once

// Watches one of the program's named loggers (set up by spdlog_init) while
// it lives: every line written to it is kept (cut to its first 1000
// characters) with its full length, beside the logger's own file. Attach it
// before the threads that log start and let it go after they end.

#include <QString>
#include <QStringList>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tqtest {

class LogCount
{
public:
    explicit LogCount(const char* logger)
        : m_logger(spdlog::get(logger))
        , m_sink(std::make_shared<Sink>())
    {
        if (m_logger)
            m_logger->sinks().push_back(m_sink);
    }
    ~LogCount()
    {
        if (!m_logger)
            return;
        auto& sinks = m_logger->sinks();
        for (auto it = sinks.begin(); it != sinks.end(); ++it) {
            if (*it == m_sink) {
                sinks.erase(it);
                break;
            }
        }
    }
    LogCount(const LogCount&) = delete;
    LogCount& operator=(const LogCount&) = delete;

    bool attached() const { return bool(m_logger); }
    int lines() const
    {
        std::lock_guard<std::mutex> lock(m_sink->m);
        return int(m_sink->starts.size());
    }
    // The lines holding text within their first 1000 characters.
    QStringList linesHolding(const QString& text) const
    {
        std::lock_guard<std::mutex> lock(m_sink->m);
        QStringList out;
        for (const QString& l : m_sink->starts)
            if (l.contains(text))
                out << l;
        return out;
    }
    // Bytes of every message, and of the longest.
    qint64 bytes() const
    {
        std::lock_guard<std::mutex> lock(m_sink->m);
        return m_sink->total;
    }
    qint64 longest() const
    {
        std::lock_guard<std::mutex> lock(m_sink->m);
        return m_sink->longest;
    }

private:
    struct Sink : spdlog::sinks::sink
    {
        void log(const spdlog::details::log_msg& msg) override
        {
            const qint64 size = qint64(msg.payload.size());
            std::lock_guard<std::mutex> lock(m);
            starts << QString::fromUtf8(msg.payload.data(), int(qMin<qint64>(size, 1000)));
            total += size;
            longest = qMax(longest, size);
        }
        void flush() override {}
        void set_pattern(const std::string&) override {}
        void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

        mutable std::mutex m;
        QStringList starts;
        qint64 total = 0;
        qint64 longest = 0;
    };

    std::shared_ptr<spdlog::logger> m_logger;
    std::shared_ptr<Sink> m_sink;
};

} // namespace tqtest
