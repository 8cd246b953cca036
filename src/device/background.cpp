/*
 * Runs queued work on one lazily started thread and hands each follow-up back to the main thread.
 * Each item sits in two queues: `waiting` until it is taken to run, and `undelivered` until
 * Deliver calls its follow-up. One mutex guards both queues and the flags, and is released while
 * work or follow-ups run. While held, the items stay in `waiting` until RunHeld runs them on the
 * calling thread.
 */
#include "device/background.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace zendalo::background {
namespace {

struct Item {
    std::function<void()> work;
    Then then;
    std::exception_ptr error;
    bool isDone = false;
};

// Keeps an exception in the item, for on a thread it would end the program; the follow-up receives
// it later.
void Run(Item& item) {
    try {
        item.work();
    } catch (...) {
        item.error = std::current_exception();
    }
    item.work = nullptr;  // What it held goes with the work, on the thread that ran it.
}

class Worker {
public:
    // Work still waiting is run before the thread ends, since Serve returns only on an empty queue
    // or while held. Its follow-ups are not called; for those, Finish must come first.
    ~Worker() {
        {
            const std::scoped_lock lock(mutex);
            isStopping = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
    }

    void Queue(std::function<void()> work, Then then) {
        auto item = std::make_shared<Item>(Item{std::move(work), std::move(then)});
        {
            const std::scoped_lock lock(mutex);
            waiting.push_back(item);
            undelivered.push_back(std::move(item));
            // The thread starts with the first work queued while not held, so a run that is held
            // throughout never has one.
            if (!isHeld && !thread.joinable()) thread = std::thread([this] { Serve(); });
        }
        changed.notify_all();
    }

    void Deliver() {
        std::vector<std::shared_ptr<Item>> done;
        {
            const std::scoped_lock lock(mutex);
            // Stops at the first item not yet done, which keeps follow-ups in queue order. They
            // are called after the lock is released, so a follow-up may queue more work.
            while (!undelivered.empty() && undelivered.front()->isDone) {
                done.push_back(std::move(undelivered.front()));
                undelivered.pop_front();
            }
        }
        for (const auto& item : done) {
            if (item->then) item->then(item->error);
        }
    }

    void Finish() {
        if (isHeld) RunHeld();
        std::unique_lock lock(mutex);
        // An empty `waiting` is not enough: the last item has left it while it still runs, which
        // `isRunning` shows.
        changed.wait(lock, [&] { return waiting.empty() && !isRunning; });
        lock.unlock();
        Deliver();
    }

    void SetHeld(bool held) {
        Finish();
        const std::scoped_lock lock(mutex);
        isHeld = held;
    }

    void RunHeld() {
        std::deque<std::shared_ptr<Item>> queued;
        {
            const std::scoped_lock lock(mutex);
            if (!isHeld) return;
            // Takes the whole batch at once, so work queued from now on waits for the next
            // RunHeld.
            queued.swap(waiting);
        }
        for (const auto& item : queued) {
            Run(*item);
            const std::scoped_lock lock(mutex);
            item->isDone = true;
        }
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Item>> waiting;      ///< Not yet run, in order.
    std::deque<std::shared_ptr<Item>> undelivered;  ///< Whose follow-ups have not run, in order.
    bool isRunning = false;
    bool isStopping = false;
    bool isHeld = false;  ///< Only the main thread changes it, under the lock and only with nothing queued.
    std::thread thread;

    void Serve() {
        std::unique_lock lock(mutex);
        while (true) {
            // Once held, the thread leaves what is queued to RunHeld, though it was started before.
            changed.wait(lock, [&] { return isStopping || (!isHeld && !waiting.empty()); });
            if (isHeld || waiting.empty()) return;
            const std::shared_ptr<Item> item = std::move(waiting.front());
            waiting.pop_front();
            isRunning = true;
            lock.unlock();
            Run(*item);
            lock.lock();
            item->isDone = true;
            isRunning = false;
            changed.notify_all();
        }
    }
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void Queue(std::function<void()> work, Then then) { TheWorker().Queue(std::move(work), std::move(then)); }
void Deliver() { TheWorker().Deliver(); }
void Finish() { TheWorker().Finish(); }
void SetHeld(bool isHeld) { TheWorker().SetHeld(isHeld); }
void RunHeld() { TheWorker().RunHeld(); }

}  // namespace zendalo::background
