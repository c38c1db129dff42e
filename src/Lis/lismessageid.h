#pragma once

// The message control id (MSH-10) of the LIS messages: unique per message
// and increasing across restarts, so a LIS that drops repeated ids keeps
// every result. Ids are reserved in blocks in "initFile/lisMessageId", so
// the file is written once per block, not once per message; a restart
// continues after the last reserved block.
namespace LisMessageId {

int next();

// Tests: forget what this process reserved, as a restart does.
void resetForTest();

} // namespace LisMessageId
