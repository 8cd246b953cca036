/*
 * Runs the work of several products on a pool of threads. Make flattens the work into one queue,
 * from which workers take entries by an atomic counter, and a Status for each product counts what
 * is left and keeps its first failure. The worker that finishes a product's last piece publishes
 * it, unless something failed. One mutex guards the statuses and the progress bar.
 */
#include "builder/jobs.h"

#include <fmt/core.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace zendalo::content {
namespace {

class ProgressBar {
public:
    explicit ProgressBar(std::size_t total) : total(total) {}

    void Advance(const std::string& name) {
        constexpr std::size_t width = 30;
        // `before` must be worked out ahead of `++done`. With 60 pieces, the sixth moves the bar
        // from 2 to 3 marks, and a log gets a line because it enters a new tenth.
        const std::size_t before = width * done / total, filled = width * ++done / total;
        // A log gets a line now and then; a terminal has one line redrawn.
        if (!isTerminal && filled / 3 == before / 3) return;
        fmt::print(stderr, "{}[{:<{}}] {}/{} {:<20}{}", isTerminal ? "\r" : "", std::string(filled, '#'), width, done,
                   total, name, !isTerminal || done == total ? "\n" : "");
    }

private:
    std::size_t total, done = 0;
    bool isTerminal = isatty(STDERR_FILENO);
};

}  // namespace

std::vector<std::string> Make(const std::vector<Product>& products, int threadCount) {
    struct Status {
        std::size_t left;
        std::string failure;
    };
    std::vector<Status> statuses;
    // Points into `products`, which outlives the threads.
    std::vector<std::pair<std::size_t, const std::function<void()>*>> queue;
    for (const Product& product : products) {
        for (const auto& work : product.work) queue.emplace_back(statuses.size(), &work);
        statuses.push_back({product.work.size()});
    }

    std::mutex mutex;
    ProgressBar bar(queue.size());
    const auto attempt = [&](const std::function<void()>& work, Status& status) {
        try {
            work();
        } catch (const std::exception& error) {
            const std::lock_guard lock(mutex);
            // Keeps the first message; later failures of the same product are dropped.
            if (status.failure.empty()) status.failure = error.what();
        }
    };
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t i = next++; i < queue.size(); i = next++) {
            const auto [index, work] = queue[i];
            Status& status = statuses[index];
            attempt(*work, status);
            std::unique_lock lock(mutex);
            bar.Advance(products[index].name);
            // Failed work counts down too. Only the worker that reaches zero goes on, so a product
            // is published at most once, and one without work not at all.
            if (--status.left > 0 || !status.failure.empty()) continue;
            // `attempt` takes this same mutex on failure, so holding it here would deadlock; it
            // also lets other workers go on meanwhile.
            lock.unlock();
            attempt(products[index].publish, status);
        }
    };
    {
        // The jthreads join at the end of this block, so the failures below are read when no
        // worker is left.
        std::vector<std::jthread> threads;
        for (int i = 0; i < threadCount; ++i) threads.emplace_back(worker);
    }

    std::vector<std::string> failures;
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (!statuses[i].failure.empty()) failures.push_back(products[i].name + ": " + statuses[i].failure);
    }
    return failures;
}

}  // namespace zendalo::content
