// The stand-in libHttpCommonCpp.so: no network, every call recorded, every
// answer set by a test (HttpCommonLibStandIn.h).

#include "HttpCommonLibStandIn.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>

namespace {

// Answers the library's free functions from one shared, mutex-guarded state: each call is logged
// by name and arguments, then reads or changes a field. The HttpCommonStandIn functions work on
// the same state from the test's side, presetting answers and handing back what was recorded.
// Calls towards the program take another path: runOnLibraryThread fetches the registered object
// and has a dedicated worker thread run the task while the caller waits. An object must therefore
// be registered before tasks can run.
struct State
{
    std::mutex mutex;
    std::vector<HttpCommonStandIn::Call> calls;
    std::vector<HttpCommonStandIn::StatusReport> reports;
    HttpCommonLib* lib = nullptr;
    bool business = false;
    bool netControl = false;
    bool reading4g = false;
    std::string version = "V0.0.0-standin";
    bool ping4g = false;
    bool pingWifi = false;
    bool pingWired = false;
    int pingDelayMs = 0;
    int signal = 0;
    std::string currentTime;
};

// The function-local static is built on first use, with thread-safe initialisation, so no caller
// can meet it unconstructed.
State& state()
{
    static State s;
    return s;
}

// Takes the state's mutex itself, and that mutex is not recursive: callers must record before they
// lock, or they deadlock. The log entry and the state change that follows are thus two separate
// steps, and another thread can see the first without the second.
void record(std::string name, std::vector<std::string> args = {})
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.push_back({std::move(name), std::move(args)});
}

// The library's own thread: runs queued tasks one after the other.
class LibraryThread
{
public:
    LibraryThread() : m_thread([this] { loop(); }) {}
    // Tasks already queued still run before the join returns. Must not run on the worker itself,
    // which cannot join itself.
    ~LibraryThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Blocks until the task has finished; an exception thrown by the task reaches the caller
    // through the future. Calling it from a task on the same worker would wait forever, as that
    // worker is busy with the caller.
    void run(std::function<void()> task)
    {
        std::packaged_task<void()> job(std::move(task));
        std::future<void> done = job.get_future();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(job));
        }
        m_wake.notify_all();
        done.get();
    }

    std::thread::id id() const { return m_thread.get_id(); }

private:
    void loop()
    {
        for (;;) {
            std::packaged_task<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The predicate covers spurious wake-ups and a notification sent before the wait
                // began.
                m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
                // An empty queue here means m_stop is set, so the loop ends only once the
                // remaining tasks are done.
                if (m_tasks.empty())
                    return;
                job = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            // Runs without the lock, so other threads can queue tasks meanwhile.
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<void()>> m_tasks;
    bool m_stop = false;
    // Must stay the last member: the thread starts in the constructor and uses the members above
    // at once.
    std::thread m_thread;
};

// Started on first use; stopLibraryThread ends it (before the test's
// application object goes), otherwise it ends with the process.
std::mutex threadMutex;
// Callers hold threadMutex while they touch the slot.
std::unique_ptr<LibraryThread>& libraryThreadSlot()
{
    static std::unique_ptr<LibraryThread> t;
    return t;
}

// Also starts a fresh worker after stopLibraryThread has emptied the slot. The reference is valid
// only until the next stop.
LibraryThread& libraryThread()
{
    std::lock_guard<std::mutex> lock(threadMutex);
    std::unique_ptr<LibraryThread>& t = libraryThreadSlot();
    if (!t)
        t.reset(new LibraryThread);
    return *t;
}

// The member pointer picks which of the three answers to return. Answer and delay are copied
// before the sleep, so with a delay of 200 ms and an answer of false, a setPingStates call 50 ms
// in does not change this result.
bool ping(const char* name, bool State::*answer)
{
    record(name);
    int delay;
    bool value;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        delay = s.pingDelayMs;
        value = s.*answer;
    }
    // Sleeps with the mutex released, so other calls are not held up.
    if (delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return value;
}

} // namespace

// ---- The library's interface ------------------------------------------------

HttpCommonLib::HttpCommonLib() = default;
HttpCommonLib::~HttpCommonLib() = default;

bool HttpCommonLib::getIsSyncItemStatus()
{
    return false;
}

void HttpCommonLib::setIsSyncItemStatus(bool) {}

bool HttpCommonLib::isSequenceLanguageNeedDown(const std::string&)
{
    return false;
}

bool HttpCommonLib::copySequenceLanguageToSystem(const std::string&)
{
    return false;
}

// Keeps the bare pointer without owning it; null makes runOnLibraryThread refuse tasks.
void setHttpCommonLib(HttpCommonLib* lib)
{
    record("setHttpCommonLib");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lib = lib;
}

void startNetWorkControl()
{
    record("startNetWorkControl");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.netControl = true;
}

std::string getHttpCommonLibVersions()
{
    record("getHttpCommonLibVersions");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.version;
}

void setYunServerPlatform(unsigned char type, std::string ip, std::string port)
{
    record("setYunServerPlatform", {std::to_string(int(type)), ip, port});
}

void setDNSHandling(int mode)
{
    record("setDNSHandling", {std::to_string(mode)});
}

void startHttpBusiness()
{
    record("startHttpBusiness");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.business = true;
}

bool getPingState()
{
    return ping("getPingState", &State::ping4g);
}

bool getPingWifiState()
{
    return ping("getPingWifiState", &State::pingWifi);
}

bool getPingWiredState()
{
    return ping("getPingWiredState", &State::pingWired);
}

void startRead4gSignal()
{
    record("startRead4gSignal");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reading4g = true;
}

void stopRead4gSignal()
{
    record("stopRead4gSignal");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reading4g = false;
}

int getSignalValue()
{
    record("getSignalValue");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.signal;
}

std::string getCurrentTime()
{
    record("getCurrentTime");
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.currentTime;
}

// Kept twice: as texts in the call log, where status 3 becomes "3", and as the whole structure for
// statusReports.
void setUpdateStatus(std::string packageName, UpgradeStateInfo info)
{
    record("setUpdateStatus", {packageName, std::to_string(info.status), info.errorText, info.time});
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reports.push_back({packageName, info});
}

// ---- Test control -----------------------------------------------------------

namespace HttpCommonStandIn {

// Repeats State's initial values by hand, so a new field needs a line here too. The worker thread
// keeps running.
void reset()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
    s.reports.clear();
    s.lib = nullptr;
    s.business = false;
    s.netControl = false;
    s.reading4g = false;
    s.version = "V0.0.0-standin";
    s.ping4g = s.pingWifi = s.pingWired = false;
    s.pingDelayMs = 0;
    s.signal = 0;
    s.currentTime.clear();
}

// Returns a copy, which the caller can walk without the lock while further calls are recorded.
std::vector<Call> calls()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

std::vector<std::string> callNames()
{
    std::vector<std::string> names;
    for (const Call& c : calls())
        names.push_back(c.name);
    return names;
}

int callCount(const std::string& name)
{
    int n = 0;
    for (const Call& c : calls())
        n += c.name == name ? 1 : 0;
    return n;
}

HttpCommonLib* registeredLib()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lib;
}

bool businessStarted()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.business;
}

bool netWorkControlStarted()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.netControl;
}

bool reading4gSignal()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.reading4g;
}

std::vector<StatusReport> statusReports()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.reports;
}

void setVersion(const std::string& version)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.version = version;
}

void setPingStates(bool fourG, bool wifi, bool wired)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.ping4g = fourG;
    s.pingWifi = wifi;
    s.pingWired = wired;
}

void setPingDelayMs(int ms)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.pingDelayMs = ms;
}

void setSignalValue(int value)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.signal = value;
}

void setCurrentTime(const std::string& time)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.currentTime = time;
}

// Returns false without running the task when no object is registered. Capturing by reference
// works because run blocks until the task ends. The state's mutex is free by then, so the task may
// call the library's functions.
bool runOnLibraryThread(const std::function<void(HttpCommonLib&)>& task)
{
    HttpCommonLib* lib = registeredLib();
    if (!lib)
        return false;
    libraryThread().run([&] { task(*lib); });
    return true;
}

std::thread::id libraryThreadId()
{
    return libraryThread().id();
}

// The worker is moved out under the lock but destroyed after its release, so a task still
// finishing can take threadMutex without blocking the join. Does nothing if no worker was started.
void stopLibraryThread()
{
    std::unique_ptr<LibraryThread> t;
    {
        std::lock_guard<std::mutex> lock(threadMutex);
        t = std::move(libraryThreadSlot());
    }
}

} // namespace HttpCommonStandIn
