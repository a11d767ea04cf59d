#include "platform/workers.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Enough for the work ahead of a long log to keep pace with the program's
// own thread, which takes the lines in order: with three the log reader
// took 13 % longer.
constexpr int kMostHelpers = 7;

// The parts being run and the helpers; every field is guarded by lock.
struct Workers {
    std::mutex lock;
    std::condition_variable wake;                    // parts to take have come
    std::condition_variable done;                    // a part is finished
    const std::function<void(int)>* work = nullptr;  // the parts' work, null between calls
    int parts = 0;                                   // their count
    int next = 0;                                    // the first one not taken yet
    int running = 0;                                 // parts taken and not finished
    std::vector<bool> finished;                      // [part]
    bool started = false;                            // the helpers run
};
// Never destroyed: the helpers wait on it while the program ends.
Workers* workers = new Workers;
// Set on the helpers' own threads.
thread_local bool onHelper = false;

bool PartsLeft() { return workers->work != nullptr && workers->next < workers->parts; }

// Takes the next part and runs it; hold holds the lock before and after.
void TakeOne(std::unique_lock<std::mutex>& hold) {
    const std::function<void(int)>& work = *workers->work;
    int part = workers->next++;
    ++workers->running;
    hold.unlock();
    work(part);
    hold.lock();
    --workers->running;
    workers->finished[part] = true;
    workers->done.notify_all();
}

void Help() {
    onHelper = true;
    std::unique_lock<std::mutex> hold(workers->lock);
    for (;;) {
        workers->wake.wait(hold, PartsLeft);
        TakeOne(hold);
    }
}

// A child process made by fork has none of the helpers: it starts its own,
// around state of its own, and never touches the parent's.
void BeforeFork() { workers->lock.lock(); }
void AfterForkInParent() { workers->lock.unlock(); }
void AfterForkInChild() { workers = new Workers; }

// The cores the program may run on: those of its affinity (taskset, a
// container's CPU set), which may be fewer than the machine has; more
// helpers than cores would only take turns with the program's thread.
int UsableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores);
    return static_cast<int>(std::thread::hardware_concurrency());
}

void StartHelpers() {
    static bool forkHandled = pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild) == 0;
    // Without the handlers a child would wait on the parent's helpers.
    if (!forkHandled) return;
    int helpers = std::min(kMostHelpers, UsableCores() - 1);
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    // They wait for work until the program ends.
    for (int n = 0; n < helpers; ++n) std::thread(Help).detach();
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    workers->started = true;
}

}  // namespace

void StartParts(int parts, const std::function<void(int)>& work) {
    std::lock_guard<std::mutex> hold(workers->lock);
    if (!workers->started && parts > 1) StartHelpers();
    workers->work = &work;
    workers->parts = parts;
    workers->next = 0;
    workers->finished.assign(static_cast<std::size_t>(parts), false);
    workers->wake.notify_all();
}

void AwaitPart(int part) {
    std::unique_lock<std::mutex> hold(workers->lock);
    while (!workers->finished[static_cast<std::size_t>(part)]) {
        if (workers->next <= part)
            TakeOne(hold);
        else
            workers->done.wait(hold);
    }
}

void FinishParts() {
    std::unique_lock<std::mutex> hold(workers->lock);
    while (PartsLeft()) TakeOne(hold);
    workers->done.wait(hold, [] { return workers->running == 0; });
    workers->work = nullptr;
}

void StopParts() {
    std::unique_lock<std::mutex> hold(workers->lock);
    if (workers->work == nullptr) return;
    workers->next = workers->parts;
    int own = onHelper ? 1 : 0;
    workers->done.wait(hold, [own] { return workers->running == own; });
}

}  // namespace platform
