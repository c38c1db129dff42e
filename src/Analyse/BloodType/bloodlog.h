#pragma once

#include "log/Log.h"

// The image analysis, the image pruning and the offline re-analysis print
// each message on standard output and log it on "main"; a line for "main"
// is printed by the logger itself.
#define BLOOD_LOG(message) LOG_INFO("main", (message))
