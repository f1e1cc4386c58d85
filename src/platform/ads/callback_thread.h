#pragma once
// The thread on which the second network calls its listeners. The network's
// own timing runs on the main thread; each event is handed to this thread and
// the network waits until the listeners have run, so events keep their order
// and a run at a fixed frame time plays the same every time, while the
// listeners still run off the main thread as the real SDK's do. Builds
// without threads (the web build) call the listeners in place.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(TIDEBITE_NO_THREADS)
#define TIDEBITE_NO_THREADS 1
#endif

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tb::sdk {

class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Runs `fn` on the callback thread and returns once it has run.
    void runAndWait(std::function<void()> fn);
    void stop();

private:
    void loop();
#ifndef TIDEBITE_NO_THREADS
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::function<void()>> jobs_;
    std::uint64_t queued_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::atomic<std::thread::id> workerId_{};
    std::thread thread_;
#endif
};

}  // namespace tb::sdk
