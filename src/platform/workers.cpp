#include "platform/workers.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr int kMostHelpers = 3;

// The call being run and its helpers; every field is guarded by lock.
struct Workers {
    std::mutex lock;
    std::condition_variable wake;                    // a call with parts left has come
    std::condition_variable done;                    // the last part taken is finished
    const std::function<void(int)>* work = nullptr;  // the call's work, null between calls
    int parts = 0;                                   // its parts
    int next = 0;                                    // the first one not taken yet
    int running = 0;                                 // parts taken and not finished
    bool started = false;                            // the helpers run
};
// Never destroyed: the helpers wait on it while the program ends.
Workers& workers = *new Workers;

bool PartsLeft() { return workers.work != nullptr && workers.next < workers.parts; }

// Takes parts until none is left; hold holds the lock before and after.
void TakeParts(std::unique_lock<std::mutex>& hold) {
    while (PartsLeft()) {
        const std::function<void(int)>& work = *workers.work;
        int part = workers.next++;
        ++workers.running;
        hold.unlock();
        work(part);
        hold.lock();
        if (--workers.running == 0 && !PartsLeft()) workers.done.notify_all();
    }
}

void Help() {
    std::unique_lock<std::mutex> hold(workers.lock);
    for (;;) {
        workers.wake.wait(hold, PartsLeft);
        TakeParts(hold);
    }
}

void StartHelpers() {
    int helpers = std::min(kMostHelpers, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    // They wait for work until the program ends.
    for (int n = 0; n < helpers; ++n) std::thread(Help).detach();
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    workers.started = true;
}

}  // namespace

void RunInParts(int parts, const std::function<void(int)>& work) {
    std::unique_lock<std::mutex> hold(workers.lock);
    if (!workers.started && parts > 1) StartHelpers();
    workers.work = &work;
    workers.parts = parts;
    workers.next = 0;
    workers.wake.notify_all();
    TakeParts(hold);
    workers.done.wait(hold, [] { return workers.running == 0; });
    workers.work = nullptr;
}

}  // namespace platform
