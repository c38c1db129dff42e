#pragma once

#include "log/Log.h"

#include <QString>

#include <cstdio>

// The image analysis, the image pruning and the offline re-analysis print
// each message on standard output first, then log it on "main".
namespace bloodlog {
inline void print(const QString& message)
{
    const QByteArray bytes = message.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace bloodlog

#define BLOOD_LOG(message)                          \
    do {                                            \
        const QString bloodLogText_ = (message);    \
        ::bloodlog::print(bloodLogText_);           \
        LOG_INFO("main", bloodLogText_);            \
    } while (0)
