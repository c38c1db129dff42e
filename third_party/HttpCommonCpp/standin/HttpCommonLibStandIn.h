#pragma once

// Test control of the stand-in libHttpCommonCpp.so (tests only).
//
// The stand-in has no network: it records every call of the library's free
// functions, answers them from the values set here and runs callbacks of the
// registered object on a thread of its own, as the maker's library does.

#include "HttpCommonLib.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace HttpCommonStandIn {

// One call of a free function: its name and its arguments as text.
struct Call
{
    std::string name;
    std::vector<std::string> args;
};

// Forgets the calls, the reports and the registered object and sets every
// answer back to its default (version "V0.0.0-standin", pings false,
// signal 0, time empty, no ping delay).
void reset();

std::vector<Call> calls();
// The names of the calls, in order.
std::vector<std::string> callNames();
// Number of calls of the named function.
int callCount(const std::string& name);

// The object passed to setHttpCommonLib last (null before).
HttpCommonLib* registeredLib();
bool businessStarted();
bool netWorkControlStarted();
bool reading4gSignal();

// Every setUpdateStatus call, in order.
struct StatusReport
{
    std::string packageName;
    UpgradeStateInfo info;
};
std::vector<StatusReport> statusReports();

void setVersion(const std::string& version);
void setPingStates(bool fourG, bool wifi, bool wired);
// Each ping function blocks this long before it answers.
void setPingDelayMs(int ms);
void setSignalValue(int value);
void setCurrentTime(const std::string& time);

// Runs task with the registered object on the library's own thread and
// waits for it. False, without running it, when no object is registered.
bool runOnLibraryThread(const std::function<void(HttpCommonLib&)>& task);
// The id of that thread (started on first use).
std::thread::id libraryThreadId();
// Ends that thread (a later task starts a new one). A test calls it before
// its application object goes, so the thread's Qt data go with it.
void stopLibraryThread();

} // namespace HttpCommonStandIn
